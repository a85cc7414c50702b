# Three columns whose pairs all take rows 1 to 6: b's far larger value in row 7, where a and c
# are missing, takes part in no pair but b with itself. Pearson's r, the covariances, the pairs,
# the P-values of r and the partial correlations of the pairwise matrix, row after row; NA for
# b's variance, which is past the largest double.
# Run from this folder: Rscript far_outlier.R > far_outlier_ref.txt
d <- read.csv("far_outlier.csv")
pw <- "pairwise.complete.obs"
out <- function(key, values) cat(key, ifelse(is.finite(values), sprintf("%.17g", values), "NA"), "\n")
r <- cor(d, use = pw)
out("pearson", r)
out("covariance", cov(d, use = pw))
n <- crossprod(!is.na(d))
out("pairs", n)
t <- r * sqrt((n - 2) / (1 - r^2))
out("pvalue", 2 * pt(-abs(t), n - 2))
ri <- solve(r)
out("partial", -ri / sqrt(outer(diag(ri), diag(ri))))

# B within A with three cells of a single row (rows 4, 7 and 10): their leverage is exactly 1,
# and their studentized residual, DFITS and Mahalanobis distance do not exist (R: NaN, Inf).
# The other rows' leverages, studentized residuals, DFITS, Mahalanobis distances
# n (h - 1/n)(n - 2) / ((1 - h)(n - 1)) and Cook's distances, NA for the single rows.
# Run from this folder: Rscript nested_singles.R > nested_singles_ref.txt
d <- read.csv("nested_singles.csv")
d$A <- factor(d$A)
d$B <- factor(d$B)
fit <- lm(y ~ A / B, data = d)
h <- hatvalues(fit)
n <- nrow(d)
single <- h == 1
out <- function(key, values) cat(key, ifelse(single, "NA", sprintf("%.17g", values)), "\n")
cat("hat", sprintf("%.17g", h), "\n")
out("rstudent", rstudent(fit))
out("dffits", dffits(fit))
out("mahalanobis", n * (h - 1 / n) * (n - 2) / ((1 - h) * (n - 1)))
out("cook", cooks.distance(fit))

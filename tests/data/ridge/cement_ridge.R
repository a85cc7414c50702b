# The cement data (cement of the MASS package), copied to cement.csv, and the ridge regression's
# R-squared r'(R + kI)^-1 r in percent (R the correlations of x1 to x4, r theirs with y) at
# k = 0, 0.05 and 0.1, with 1 - RSS/TSS of the ridge fit at 0.05 beside it, which it is not.
# Run from this folder: Rscript cement_ridge.R > cement_ridge.txt
library(MASS)
write.csv(cement, "cement.csv", row.names = FALSE)
x <- as.matrix(cement[, 1:4]); y <- cement$y; n <- nrow(x)
R <- cor(x); r <- cor(x, y)
out <- function(key, values) cat(key, sprintf("%.17g", values), "\n")
ks <- c(0, 0.05, 0.1)
out("k", ks)
out("rsquared", sapply(ks, function(k) 100 * drop(t(r) %*% solve(R + k * diag(4)) %*% r)))
sx <- apply(x, 2, sd) * sqrt(n - 1); sy <- sd(y) * sqrt(n - 1)
beta <- solve(R + 0.05 * diag(4), r)
b <- drop(beta) * sy / sx
fitted <- mean(y) + sweep(x, 2, colMeans(x)) %*% b
out("fit_rsquared_005", 100 * (1 - sum((y - fitted)^2) / sum((y - mean(y))^2)))

# Ridge regression of Employed on the six other longley columns, for the ridge tests: at k = 0
# the least-squares fit (coefficients, variance inflation factors, R-squared, standard error),
# at k = 0.01 in the correlation form (lm.ridge's lambda = n k): coefficients, the
# variance inflation factors diag((R + kI)^-1 R (R + kI)^-1), R-squared r'(R + kI)^-1 r (r the
# correlations of the x's with y; 1 - RSS/TSS at k = 0 only) and the standard error
# sqrt(RSS / (n - p - 1)) of the ridge fit; then a weighted fit at k = 0
# against lm(weights =), the weights 1 + (row mod 3).
# Run from this folder: Rscript longley_ridge.R > longley_ridge.txt
library(MASS)
d <- read.csv("../shared/data/longley.csv")
x <- as.matrix(d[, c("GNP.deflator", "GNP", "Unemployed", "Armed.Forces", "Population", "Year")])
y <- d$Employed
n <- nrow(x)
p <- ncol(x)
out <- function(key, values) cat(key, sprintf("%.17g", values), "\n")
R <- cor(x)
ridgeAt <- function(k, w = rep(1, n)) {
    mx <- colSums(x * w) / sum(w)
    my <- sum(y * w) / sum(w)
    sx <- sqrt(colSums(w * sweep(x, 2, mx)^2))
    sy <- sqrt(sum(w * (y - my)^2))
    zx <- sweep(sweep(x, 2, mx), 2, sx, "/") * sqrt(w)
    zy <- (y - my) / sy * sqrt(w)
    C <- crossprod(zx)
    A <- solve(C + k * diag(p))
    beta <- A %*% crossprod(zx, zy)
    b <- as.vector(beta) * sy / sx
    b0 <- my - sum(b * mx)
    fitted <- b0 + x %*% b
    rss <- sum(w * (y - fitted)^2)
    tss <- sum(w * (y - my)^2)
    r <- crossprod(zx, zy)
    list(b0 = b0, b = b, vif = diag(A %*% C %*% A), r2 = 100 * drop(t(r) %*% A %*% r), se = sqrt(rss / (n - p - 1)))
}
for (k in c(0, 0.01)) {
    r <- ridgeAt(k)
    key <- if (k == 0) "k0" else "k001"
    out(paste0(key, "_coefficients"), c(r$b0, r$b))
    out(paste0(key, "_vif"), r$vif)
    out(paste0(key, "_rsquared"), r$r2)
    out(paste0(key, "_se"), r$se)
}
f <- lm(y ~ x)
out("lm_coefficients", unname(coef(f)))
out("lm_vif", diag(solve(R)))
g <- lm.ridge(y ~ x, lambda = n * 0.01)
out("lmridge_coefficients", unname(coef(g)))
w <- 1 + (seq_len(n) %% 3)
fw <- lm(y ~ x, weights = w)
out("weighted_coefficients", unname(coef(fw)))
out("weighted_ridge_coefficients", with(ridgeAt(0, w), c(b0, b)))
out("weighted_rsquared", 100 * summary(fw)$r.squared)
out("weighted_se", summary(fw)$sigma)
# What the analysis prints and saves at k = 0.01 from lm.ridge's coefficients: the fitted values
# and residuals of every row, the adjusted R-squared, the mean absolute error and the
# Durbin-Watson statistic; and the trace's second row (k = 0.005 of the range 0 to 0.1 in 20).
fr <- as.vector(cbind(1, x) %*% coef(g))
er <- y - fr
r1 <- ridgeAt(0.01)
out("lmridge_fitted", fr)
out("lmridge_residuals", er)
out("k001_adjusted", 100 * (1 - (1 - r1$r2 / 100) * (n - 1) / (n - p - 1)))
out("k001_mae", mean(abs(er)))
out("k001_dw", sum(diff(er)^2) / sum(er^2))
r2 <- ridgeAt(0.005)
out("k0005_coefficients", r2$b)
out("k0005_vif", r2$vif)
out("k0005_rsquared", r2$r2)
# The data with those weights as a column, for the runs of the whole analysis.
write.csv(cbind(d, w = w), "longley_weighted.csv", row.names = FALSE)

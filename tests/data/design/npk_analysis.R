# Reference values of the analysis of R's npk experiment typed into a user-specified design
# (factors N, P, K from 0 to 1, blocks, response yield): the analysis of variance, the
# saved statistics of each run and the prediction and confidence limits at 95%.
# Run: Rscript npk_analysis.R (writes the files beside it).
npk <- read.csv("../shared/data/npk.csv")
npk$block <- factor(npk$block)
a <- summary(aov(yield ~ block + (N + P + K)^2, data = npk))[[1]]
anova <- data.frame(source = trimws(rownames(a)), ss = a[["Sum Sq"]], df = a[["Df"]])
write.csv(format(anova, digits = 17), "npk_anova.csv", row.names = FALSE, quote = FALSE)
fit <- lm(yield ~ block + (N + P + K)^2, data = npk)
p <- predict(fit, interval = "prediction")
cl <- predict(fit, interval = "confidence")
rows <- data.frame(fitted = fitted(fit), residuals = residuals(fit), rstudent = rstudent(fit),
                   hatvalues = hatvalues(fit), dffits = dffits(fit), plower = p[, "lwr"], pupper = p[, "upr"],
                   clower = cl[, "lwr"], cupper = cl[, "upr"])
write.csv(format(rows, digits = 17), "npk_saved.csv", row.names = FALSE, quote = FALSE)
# The correlations of the estimated effects in the fit's own columns: the constant, the coded
# effects, then each block after the first against the first (-1, +1, 0).
N <- 2 * npk$N - 1; P <- 2 * npk$P - 1; K <- 2 * npk$K - 1
b <- as.integer(npk$block)
blocks <- sapply(2:6, function(v) ifelse(b == 1, -1, ifelse(b == v, 1, 0)))
X <- cbind(1, N, P, K, N * P, N * K, P * K, blocks)
coded <- lm(npk$yield ~ X - 1)
write.table(format(cov2cor(vcov(coded)), digits = 17), "npk_correlations.txt", row.names = FALSE,
            col.names = FALSE, quote = FALSE)
# The path of steepest ascent from the centre, N stepped by 0.05 for 20 steps per printed row,
# the other factors following the gradient of the fitted model (blocks left out) in 0/1 units.
cf <- coef(fit)
f <- function(x) cf["(Intercept)"] + mean(c(0, cf[2:6])) + sum(cf[c("N", "P", "K")] * x) +
  cf["N:P"] * x[1] * x[2] + cf["N:K"] * x[1] * x[3] + cf["P:K"] * x[2] * x[3]
x <- c(0.5, 0.5, 0.5)
path <- c(x, f(x))
for (step in 1:100) {
  g <- sapply(1:3, function(j) { y <- x; y[j] <- y[j] + 0.05; f(y) - f(x) })
  x <- x + 0.05 * g / g[1]
  if (step %% 20 == 0) path <- rbind(path, c(x, f(x)))
}
write.table(format(unname(path), digits = 17), "npk_path.txt", row.names = FALSE, col.names = FALSE, quote = FALSE)
# Without the NP interaction: the effects (twice the coded coefficients) and the error SS.
d <- data.frame(block = npk$block, N = N, P = P, K = K, y = npk$yield)
reduced <- lm(y ~ block + N + P + K + N:K + P:K, data = d)
out <- c(2 * coef(reduced)[c("N", "P", "K", "N:K", "P:K")], sum(residuals(reduced)^2), reduced$df.residual)
writeLines(sprintf("%.17g", out), "npk_without_np.txt")

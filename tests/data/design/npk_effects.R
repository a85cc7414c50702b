# Reference values of the effects fit on R's npk experiment: factors N, P and K coded -1/+1,
# six blocks, the model of main effects and two-factor interactions.
# Run: Rscript npk_effects.R (writes the files beside it).
npk <- read.csv("../shared/data/npk.csv")
d <- data.frame(block = factor(npk$block), N = 2 * npk$N - 1, P = 2 * npk$P - 1, K = 2 * npk$K - 1,
                y = npk$yield)
fit <- lm(y ~ block + N + P + K + N:P + N:K + P:K, data = d)
s <- summary(fit)
terms <- c("N", "P", "K", "N:P", "N:K", "P:K")
mse <- s$sigma^2
# The effect of a change from -1 to +1 is twice the coefficient; each effect's partial sum of
# squares is t^2 times the error mean square; the blocks' the rise in the residual sum of
# squares when they are left out.
noBlocks <- lm(y ~ N + P + K + N:P + N:K + P:K, data = d)
out <- data.frame(
  name = c(paste0("effect_", terms), paste0("se_", terms), paste0("ss_", terms), "ss_blocks", "error_ss",
           "error_df", "total_ss", "constant", "mean", "mean_absolute_error", "durbin_watson"),
  value = c(2 * coef(fit)[terms], 2 * s$coefficients[terms, 2], s$coefficients[terms, 3]^2 * mse,
            sum(residuals(noBlocks)^2) - sum(residuals(fit)^2), sum(residuals(fit)^2), fit$df.residual,
            sum((d$y - mean(d$y))^2), mean(d$y), mean(d$y), mean(abs(residuals(fit))),
            sum(diff(residuals(fit))^2) / sum(residuals(fit)^2)))
out$value <- sprintf("%.17g", out$value)
write.csv(out, "npk_effects.csv", row.names = FALSE, quote = FALSE)
rows <- data.frame(fitted = fitted(fit), residual = residuals(fit), leverage = hatvalues(fit))
write.csv(format(rows, digits = 17), "npk_rows.csv", row.names = FALSE, quote = FALSE)

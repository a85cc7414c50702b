# Writes the reference values of the trend models on near-exact trends (run here: Rscript
# near_exact_trends.R): y1 is 1e6 t + N(0, 1) for t = 1 .. 50, ne is 1e6 t + N(0, 1e-4) for
# t = 1 .. 48. For each series and the linear and quadratic trends: the standard errors of the
# constant and the trend terms, then the residual variance. They are lm's of y - 1e6 t, which has
# the same residuals and standard errors: the difference is exact (y lies within a factor of 2 of
# 1e6 t), and lm's QR of the series itself leaves round-off of its values, 5e7, in residuals of
# 1e-4 (lm's slope error of ne is 9.24429e-7 where exact arithmetic gives 9.24430e-7).
series <- read.csv("near_exact_trends.csv")
columns <- list()
for (name in names(series)) {
  y <- series[[name]]
  y <- y[!is.na(y)]
  t <- seq_along(y)
  stopifnot(all(y / (1e6 * t) >= 0.5 & y / (1e6 * t) <= 2))
  d <- y - 1e6 * t
  fits <- list(linear = lm(d ~ t), quadratic = lm(d ~ t + I(t^2)))
  for (kind in names(fits)) {
    s <- summary(fits[[kind]])
    columns[[paste0(name, "_", kind)]] <- c(s$coefficients[, 2], s$sigma^2)
  }
}
n <- max(lengths(columns))
text <- lapply(columns, function(v) sprintf("%.17g", c(v, rep(NA, n - length(v)))))
text <- lapply(text, function(v) ifelse(v == "NA", "NA", v))
write.table(as.data.frame(text), "near_exact_trend_errors.csv", sep = ",", quote = FALSE, row.names = FALSE)

# The one-step error statistics of the same fits, in the order MSE, MAE, MAPE, ME, MPE of the
# estimation period, then those of the validation period: fitted to every value (validation NA),
# and fitted to all but the last 8 with those 8 withheld (column suffix _withheld). The errors are
# again those of y - 1e6 t, which equal y's.
measures <- function(e, y) c(mean(e^2), mean(abs(e)), 100 * mean(abs(e / y)), mean(e), 100 * mean(e / y))
accuracy <- list()
for (name in names(series)) {
  y <- series[[name]]
  y <- y[!is.na(y)]
  t <- seq_along(y)
  d <- y - 1e6 * t
  formulas <- list(linear = d ~ t, quadratic = d ~ t + I(t^2))
  for (kind in names(formulas)) {
    all <- lm(formulas[[kind]], data = data.frame(d = d, t = t))
    accuracy[[paste0(name, "_", kind)]] <- c(measures(residuals(all), y), rep(NA, 5))
    fitted <- seq_len(length(y) - 8)
    part <- lm(formulas[[kind]], data = data.frame(d = d[fitted], t = t[fitted]))
    held <- data.frame(t = t[-fitted])
    accuracy[[paste0(name, "_", kind, "_withheld")]] <-
      c(measures(residuals(part), y[fitted]), measures(d[-fitted] - predict(part, held), y[-fitted]))
  }
}
text <- lapply(accuracy, function(v) ifelse(is.na(v), "NA", sprintf("%.17g", v)))
write.table(as.data.frame(text), "near_exact_trend_accuracy.csv", sep = ",", quote = FALSE, row.names = FALSE)

# The residuals of ne's linear and quadratic trends, period by period.
y <- series$ne[!is.na(series$ne)]
t <- seq_along(y)
d <- y - 1e6 * t
residual <- list(ne_linear = residuals(lm(d ~ t)), ne_quadratic = residuals(lm(d ~ t + I(t^2))))
text <- lapply(residual, function(v) sprintf("%.17g", v))
write.table(as.data.frame(text), "near_exact_trend_residuals.csv", sep = ",", quote = FALSE, row.names = FALSE)

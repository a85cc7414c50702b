# Eight rows of y on x, and two rows outside the fit far from the data: row 9 (x = 20, no y) to
# predict, row 10 (x = -12) excluded. Their leverages x0 (X'X)^-1 x0' are above 1 (R's
# predict() gives the same from se.fit^2 / sigma^2).
#   linear     y on x: Simple and Multiple Regression, General Linear Models, Calibration
#              Models, and Nonlinear Regression with y = a + b*x
#   quadratic  y on x and x^2: Polynomial Regression
# The leverages of all ten rows (by the triangle of a QR of the fitted rows, to every digit), and
# row 9's forecast standard error, prediction limits (95 %) and mean standard error of the
# linear fit.
# Run from this folder: Rscript far_row.R > far_row_ref.txt
d <- read.csv("far_row.csv")
used <- seq_len(nrow(d)) <= 8
leverage <- function(X) {
    R <- qr.R(qr(X[used, , drop = FALSE]))
    rowSums(t(backsolve(R, t(X), transpose = TRUE))^2)
}
out <- function(key, values) cat(key, sprintf("%.17g", values), "\n")
out("linear", leverage(cbind(1, d$x)))
out("quadratic", leverage(cbind(1, d$x, d$x^2)))
fit <- lm(y ~ x, data = d[used, ])
p <- predict(fit, d[9, , drop = FALSE], se.fit = TRUE, interval = "prediction")
out("forecast_error", sqrt(p$se.fit^2 + p$residual.scale^2))
out("forecast_limits", p$fit[, c("lwr", "upr")])
out("mean_error", p$se.fit)

# Reference values of the calibration models, from R on public data sets. Run from this folder:
#   Rscript calib_reference.R > calib_reference.txt
# Each line: a key, then its values.
options(digits = 17)
shared <- "../shared/data"
cars <- read.csv(file.path(shared, "cars.csv"))
trees <- read.csv(file.path(shared, "trees.csv"))
pressure <- read.csv(file.path(shared, "pressure.csv"))
put <- function(key, values) cat(key, format(values, digits = 17), "\n")

fit <- lm(dist ~ speed, data = cars)
co <- summary(fit)$coefficients
put("cars_coefficients", co[, 1])
put("cars_errors", co[, 2])
put("cars_t", co[, 3])
put("cars_p", co[, 4])
lof <- anova(fit, lm(dist ~ factor(speed), data = cars))
put("cars_lack_of_fit", c(lof$"Sum of Sq"[2], lof$Df[2], lof$F[2], lof$"Pr(>F)"[2]))
put("cars_pure_error", c(lof$RSS[2], lof$Res.Df[2]))
put("cars_anova", c(sum(anova(fit)$"Sum Sq"[1]), anova(fit)$"Sum Sq"[2], anova(fit)$F[1], anova(fit)$"Pr(>F)"[1]))
put("cars_r_rsquared_s", c(cor(cars$speed, cars$dist), 100 * summary(fit)$r.squared, summary(fit)$sigma))

# The classical calibration interval for a measured 50 (one measurement).
b <- coef(fit); s <- summary(fit)$sigma; n <- nrow(cars)
tq <- qt(0.975, n - 2); sxx <- sum((cars$speed - mean(cars$speed))^2)
x0 <- (50 - b[1]) / b[2]
half <- tq * s / b[2] * sqrt(1 + 1 / n + (x0 - mean(cars$speed))^2 / sxx)
put("cars_inverse_50", c(x0, x0 - half, x0 + half))
# The same from the mean of 4 measurements, 0 to 1 against 1.
half4 <- tq * s / b[2] * sqrt(1 / 4 + 1 / n + (x0 - mean(cars$speed))^2 / sxx)
put("cars_inverse_50_m4", c(x0 - half4, x0 + half4))

# Intervals, tests and predictions of the panes.
put("cars_confint", as.vector(t(confint(fit))))
put("cars_test_slope_1", c((b[2] - 1) / co[2, 2], 2 * pt(-abs((b[2] - 1) / co[2, 2]), n - 2)))
put("cars_predict_25", c(predict(fit, data.frame(speed = 25), interval = "prediction"),
                         predict(fit, data.frame(speed = 25), interval = "confidence")[2:3]))

# Every row: the fitted value, both kinds of limits, residual, Studentized residual, leverage.
pp <- predict(fit, interval = "prediction")
pc <- predict(fit, interval = "confidence")
put("cars_fitted", pp[, 1])
put("cars_plower", pp[, 2])
put("cars_pupper", pp[, 3])
put("cars_clower", pc[, 2])
put("cars_cupper", pc[, 3])
put("cars_residuals", residuals(fit))
put("cars_rstudent", rstudent(fit))
put("cars_hat", hatvalues(fit))

# The models compared on cars: r of each transformed line (NA where the model cannot be fitted).
tr <- function(v, type, y) {
  if (y) switch(type + 1, v, log(v), 1 / v, v, 1 / v, v, log(v), v, sqrt(v), log(v), log(v / (1 - v)), qnorm(v))
  else switch(type + 1, v, v, v, 1 / v, 1 / v, log(v), log(v), sqrt(v), v, 1 / v, v, log(v))
}
r <- sapply(0:11, function(type) {
  yy <- suppressWarnings(tr(cars$dist, type, TRUE)); xx <- suppressWarnings(tr(cars$speed, type, FALSE))
  if (any(!is.finite(yy)) || any(!is.finite(xx))) return(NA)
  f <- lm(yy ~ xx)
  if (type %in% c(2, 8)) { v <- -coef(f)[1] / coef(f)[2]; if (v >= min(cars$speed) && v <= max(cars$speed)) return(NA) }
  abs(cor(xx, yy))
})
put("cars_model_r", ifelse(is.na(r), -32768, r))

# The multiplicative model on trees and the exponential model on pressure.
m <- lm(log(Volume) ~ log(Girth), data = trees)
put("trees_multiplicative", c(coef(m), summary(m)$coefficients[, 2], summary(m)$sigma, 100 * summary(m)$r.squared))
e <- lm(log(pressure) ~ temperature, data = pressure)
put("pressure_exponential", c(coef(e), summary(e)$coefficients[, 2], summary(e)$sigma, 100 * summary(e)$r.squared))
# Inverse prediction far from zero: a pressure of 500 read back on the exponential model.
be <- coef(e); se <- summary(e)$sigma; ne <- nrow(pressure); te <- qt(0.975, ne - 2)
sxe <- sum((pressure$temperature - mean(pressure$temperature))^2)
xe <- (log(500) - be[1]) / be[2]
he <- te * se / be[2] * sqrt(1 + 1 / ne + (xe - mean(pressure$temperature))^2 / sxe)
put("pressure_inverse_500", c(xe, xe - he, xe + he))

# P-values far out in their tails, each taken from its own tail: the cars slope against 0 (both
# sides, then greater than) and against 8 (less than); the women's weight on height against 0.
tFar <- function(b, se, null, df) { t <- (b - null) / se; c(t, 2 * pt(-abs(t), df), pt(t, df, lower.tail = FALSE), pt(t, df)) }
put("cars_slope_far_0", tFar(b[2], co[2, 2], 0, n - 2))
put("cars_slope_far_8", tFar(b[2], co[2, 2], 8, n - 2))
women <- read.csv(file.path(shared, "women.csv"))
wo <- summary(lm(weight ~ height, data = women))$coefficients
put("women_slope_far_0", tFar(wo[2, 1], wo[2, 2], 0, nrow(women) - 2))

# Writes the reference values of the forecasting models of kinds 1 to 7 from R (run here:
# Rscript forecasting.R): each model's one-step forecasts, its error statistics and its
# forecasts with their limits, on the Nile flows by years from 1871.
d <- "../shared/data/"
nile <- read.csv(paste0(d, "Nile.csv"))$flow
n <- length(nile)
year <- 1871 + seq_len(n) - 1
ahead <- 1971:1982
h <- seq_along(ahead)

put <- function(columns, file) {
  text <- lapply(columns, function(v) ifelse(is.na(v), "NA", sprintf("%.17g", v)))
  write.table(as.data.frame(text, check.names = FALSE), file, sep = ",", quote = FALSE, row.names = FALSE)
}

# Error statistics of one-step forecasts f over the periods where both are present; the MSE
# divided by the count less the parameters.
stats <- function(y, f, k) {
  e <- (y - f)[!is.na(f)]
  yy <- y[!is.na(f)]
  c(mse = sum(e^2) / (length(e) - k), mae = mean(abs(e)), mape = mean(100 * abs(e / yy)),
    me = mean(e), mpe = mean(100 * e / yy), rmse = sqrt(sum(e^2) / (length(e) - k)))
}

walk <- c(NA, nile[-n])
average <- sapply(seq_len(n), function(t) if (t > 5) mean(nile[(t - 5):(t - 1)]) else NA)
linear <- lm(nile ~ year)
mean_fit <- lm(nile ~ 1)
quadratic <- lm(nile ~ year + I(year^2))
exponential <- lm(log(nile) ~ year)
scurve <- lm(log(nile) ~ I(1 / year))

put(data.frame(rbind(walk = stats(nile, walk, 0), mean = stats(nile, fitted(mean_fit), 1),
                     linear = stats(nile, fitted(linear), 2), average = stats(nile, average, 0),
                     quadratic = stats(nile, fitted(quadratic), 3),
                     exponential = stats(nile, exp(fitted(exponential)), 2),
                     scurve = stats(nile, exp(fitted(scurve)), 2))),
    "nile_forecast_accuracy.csv")

z <- qnorm(0.975)
sw <- sqrt(sum(diff(nile)^2) / (n - 1))
sa <- sqrt(sum((nile[6:n] - average[6:n])^2) / (n - 5))
p <- function(fit, new) predict(fit, newdata = new, interval = "prediction")
pl <- p(linear, data.frame(year = ahead))
pm <- p(mean_fit, data.frame(year = ahead))
pq <- p(quadratic, data.frame(year = ahead))
pe <- exp(p(exponential, data.frame(year = ahead)))
ps <- exp(p(scurve, data.frame(year = ahead)))
last5 <- mean(nile[(n - 4):n])
put(list(walk = rep(nile[n], 12), walk_lower = nile[n] - z * sw * sqrt(h), walk_upper = nile[n] + z * sw * sqrt(h),
         mean = pm[, 1], mean_lower = pm[, 2], mean_upper = pm[, 3],
         linear = pl[, 1], linear_lower = pl[, 2], linear_upper = pl[, 3],
         quadratic = pq[, 1], quadratic_lower = pq[, 2], quadratic_upper = pq[, 3],
         exponential = pe[, 1], exponential_lower = pe[, 2], exponential_upper = pe[, 3],
         scurve = ps[, 1], scurve_lower = ps[, 2], scurve_upper = ps[, 3],
         average = rep(last5, 12), average_lower = last5 - z * sa * sqrt(1 + 1 / 5),
         average_upper = last5 + z * sa * sqrt(1 + 1 / 5)),
    "nile_forecasts.csv")
put(list(linear = coef(linear), quadratic = coef(quadratic)[1:2], exponential = coef(exponential),
         scurve = coef(scurve)), "nile_trend_coefficients.csv")
put(list(quadratic_c = coef(quadratic)[3], mean = coef(mean_fit)), "nile_trend_extra.csv")

# The linear trend fitted on the first 90 years, ten withheld.
fit90 <- lm(flow ~ year, data = data.frame(flow = nile[1:90], year = year[1:90]))
f90 <- predict(fit90, newdata = data.frame(year = year))
e <- nile - f90
put(list(a = coef(fit90)[1], b = coef(fit90)[2], est_mse = sum(e[1:90]^2) / 88, est_mae = mean(abs(e[1:90])),
         val_mse = mean(e[91:100]^2), val_mae = mean(abs(e[91:100])), val_mape = mean(100 * abs(e[91:100] / nile[91:100])),
         val_me = mean(e[91:100]), val_mpe = mean(100 * e[91:100] / nile[91:100])), "nile_withheld.csv")

# The five tests on the random walk's residuals (the differences), coded 0 to 3 by P-value:
# runs up and down, runs above and below the median, Box-Pierce on 24 lags, the halves' means
# (t.test) and variances (var.test, two-sided on the upper tail of F).
e <- diff(nile)
code <- function(p) if (p < 0.01) 3 else if (p < 0.05) 2 else if (p < 0.1) 1 else 0
m <- length(e)
med <- median(e)
s <- sign(e - med); s <- s[s != 0]
na <- sum(e > med); nb <- sum(e < med); ss <- na + nb
z <- function(r, E, V) (abs(r - E) - 0.5) / sqrt(V)
p_median <- 2 * (1 - pnorm(z(1 + sum(diff(s) != 0), 2 * na * nb / ss + 1,
                             2 * na * nb * (2 * na * nb - ss) / (ss^2 * (ss - 1)))))
u <- sign(diff(e)); u <- u[u != 0]
p_updown <- 2 * (1 - pnorm(z(1 + sum(diff(u) != 0), (2 * m - 1) / 3, (16 * m - 29) / 90)))
r <- acf(e, lag.max = 24, plot = FALSE)$acf[-1]
p_box <- 1 - pchisq(m * sum(r^2), 24)
h1 <- e[1:(m %/% 2)]; h2 <- e[(m %/% 2 + 1):m]
p_mean <- t.test(h2, h1, var.equal = TRUE)$p.value
p_var <- var.test(h1, h2)$p.value
put(list(runs = code(p_updown), runm = code(p_median), auto = code(p_box), mean = code(p_mean),
         var = code(p_var)), "nile_walk_tests.csv")

# Simple and Holt's smoothing started from the first values are HoltWinters() with its SSE
# minimised tightly; the forecasts with the constants rounded to four decimals, and the simple
# smoothing's 95% limits from the mean square of its 99 one-step errors.
x <- ts(nile, start = 1871)
simple <- HoltWinters(x, gamma = FALSE, beta = FALSE, optim.control = list(reltol = 1e-14))
simple4 <- HoltWinters(x, alpha = round(simple$alpha, 4), gamma = FALSE, beta = FALSE)
f <- predict(simple4, 1)
half <- qnorm(0.975) * sqrt(simple4$SSE / (n - 1))
holt <- suppressWarnings(HoltWinters(x, gamma = FALSE, optim.start = c(alpha = 0.4, beta = 0.06)))
holt4 <- HoltWinters(x, alpha = round(holt$alpha, 4), beta = round(holt$beta, 4), gamma = FALSE)
put(list(simple_alpha = round(simple$alpha, 4), simple_forecast = as.numeric(f), simple_lower = as.numeric(f - half),
         simple_upper = as.numeric(f + half),
         holt_alpha = round(holt$alpha, 4), holt_beta = round(holt$beta, 4),
         holt_forecast1 = as.numeric(predict(holt4, 3))[1], holt_forecast2 = as.numeric(predict(holt4, 3))[2],
         holt_forecast3 = as.numeric(predict(holt4, 3))[3]), "nile_holt_winters.csv")

# Writes the reference values of the ARIMA fits without backforecasting from R (run here:
# Rscript arima.R). Without backforecasting and without AR terms the conditional sum of squares
# is arima(method = "CSS", optim.control = tight)'s, whose MA coefficients carry the other sign; the forecasts' standard
# errors over sigma are the square roots of the cumulative squared psi weights. The search is
# held to a tight tolerance: its default stops a few units of the sixth digit short.
d <- "../shared/data/"
put <- function(columns, file) {
  text <- lapply(columns, function(v) ifelse(is.na(v), "NA", sprintf("%.17g", v)))
  write.table(as.data.frame(text, check.names = FALSE), file, sep = ",", quote = FALSE, row.names = FALSE)
}
one <- function(fit, name, h) {
  p <- predict(fit, h)
  list(coef = unname(coef(fit)), css = fit$sigma2 * (length(fit$residuals) - fit$arma[6] - fit$arma[7] * fit$arma[5]),
       psi = p$se / sqrt(fit$sigma2), forecast = p$pred)
}
nile <- read.csv(paste0(d, "Nile.csv"))$flow
lh <- read.csv(paste0(d, "lh.csv"))$hormone
air <- ts(log(read.csv(paste0(d, "AirPassengers.csv"))$passengers), frequency = 12)
tight <- list(reltol = 1e-15, maxit = 1000) # the least sum of squares to all the digits compared
fits <- list(
  nile = arima(nile, c(0, 1, 1), method = "CSS", optim.control = tight),
  lh = arima(lh, c(0, 0, 2), method = "CSS", optim.control = tight),
  air = arima(air, c(0, 1, 1), seasonal = list(order = c(0, 1, 1), period = 12), method = "CSS", optim.control = tight))
for (name in names(fits)) {
  r <- one(fits[[name]], name, 12)
  k <- length(r$coef)
  put(list(coef = c(r$coef, rep(NA, 12 - k)), css = c(r$css, rep(NA, 11)), psi = r$psi,
           forecast = as.numeric(r$forecast)), paste0("arima_", name, ".csv"))
}

# AR(1) with mean on the logarithm of lynx, the last 10 periods withheld, without
# backforecasting: the backcast periods hold the mean, so the sum of squares is that of the first
# residual x_1 - mu and of x_t - mu - phi (x_(t-1) - mu) over the 104 estimation periods, made
# least by Gauss-Newton steps. The white-noise variance is that sum over 104 - 2; the limits of
# the first forecast take the t quantile of all 114 - 2 degrees of freedom.
lynx <- log(read.csv(paste0(d, "lynx.csv"))$trappings)
n <- length(lynx); used <- n - 10
residual <- function(b) c(lynx[1] - b[2], lynx[2:used] - b[2] - b[1] * (lynx[1:(used - 1)] - b[2]))
slopes <- function(b) cbind(c(0, -(lynx[1:(used - 1)] - b[2])), c(-1, rep(b[1] - 1, used - 1)))
b <- c(0.7, 6.5)
for (i in 1:50) b <- b - qr.solve(slopes(b), residual(b))
variance <- sum(residual(b)^2) / (used - 2)
ahead <- b[2] + b[1] * (lynx[n] - b[2])
half <- qt(0.975, n - 2) * sqrt(variance)
put(list(phi = b[1], mu = b[2], variance = variance, df = n - 2, forecast = exp(ahead),
         lower = exp(ahead - half), upper = exp(ahead + half)), "arima_lynx_withheld.csv")

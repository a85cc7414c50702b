# Writes the reference values of the time-series adjustments from R (run here: Rscript
# adjustments.R): each step as R computes it, on the Nile flows (yearly from 1871) and the
# airline passengers (monthly, seasonality 12, indexed from 1 as the input dialog's "Other").
d <- "../shared/data/"
nile <- read.csv(paste0(d, "Nile.csv"))$flow
air <- read.csv(paste0(d, "AirPassengers.csv"))$passengers
year <- 1871 + seq_along(nile) - 1
period <- seq_along(air)

put <- function(columns, file) {
  text <- lapply(columns, function(v) ifelse(is.na(v), "NA", sprintf("%.17g", v)))
  write.table(as.data.frame(text, check.names = FALSE), file, sep = ",", quote = FALSE, row.names = FALSE)
}

boxcox <- function(y, power, addend) {
  g <- exp(mean(log(y + addend)))
  if (power == 0) g * log(y + addend) else ((y + addend)^power - 1) / (power * g^(power - 1))
}
figure <- function(type) decompose(ts(air, frequency = 12), type = type)$figure[(period - 1) %% 12 + 1]

put(list(linear = residuals(lm(nile ~ year)),
         quadratic = residuals(lm(nile ~ year + I(year^2))),
         exponential = nile - exp(fitted(lm(log(nile) ~ year))),
         scurve = nile - exp(fitted(lm(log(nile) ~ I(1 / year)))),
         inflation_end = nile / 1.05^(seq_along(nile)),
         inflation_middle = nile / 1.05^(seq_along(nile) - 0.5),
         differenced2 = c(NA, NA, diff(nile, differences = 2))),
    "nile_adjustments.csv")
put(list(log_seasonal_diff = c(rep(NA, 12), diff(log(air), 12)),
         log10 = log10(air), sqrt = sqrt(air), reciprocal = 1 / air, power = air^1.5,
         boxcox_half = boxcox(air, 0.5, 10), boxcox_zero = boxcox(air, 0, 10),
         seasonal_multiplicative = air / figure("multiplicative"),
         seasonal_additive = air - figure("additive"),
         both_differenced = c(rep(NA, 13), diff(diff(air), 12))),
    "air_adjustments.csv")

# The smoothers of the Smoothing procedure on the Nile flows: a centred average of 5, and
# Henderson's 13-term average followed by the EWMA of constant 0.3 started at its first value
# (the one-step forecasts, as HoltWinters fits them).
henderson <- function(length) {
  p <- (length + 3) / 2; j <- seq(-(length - 1) / 2, (length - 1) / 2)
  315 * (p^2 - j^2) * ((p + 1)^2 - j^2) * (3 * p^2 - 16 - 11 * j^2) * ((p - 1)^2 - j^2) /
    (8 * p * (p^2 - 1) * (4 * p^2 - 25) * (4 * p^2 - 9) * (4 * p^2 - 1))
}
h <- as.numeric(filter(nile, henderson(13)))
defined <- which(!is.na(h))
fit <- HoltWinters(h[defined], alpha = 0.3, beta = FALSE, gamma = FALSE, l.start = h[defined[1]])
ewma <- rep(NA, length(nile))
ewma[defined] <- c(h[defined[1]], fit$fitted[, "xhat"])[seq_along(defined)]
put(list(ma5 = filter(nile, rep(1 / 5, 5)), henderson13_ewma = ewma), "nile_smoothing.csv")

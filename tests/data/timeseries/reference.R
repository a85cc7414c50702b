# Writes the reference values of the time-series routines from R (run here: Rscript reference.R).
d <- "../shared/data/"
nile <- read.csv(paste0(d, "Nile.csv"))$flow
air <- read.csv(paste0(d, "AirPassengers.csv"))$passengers

put <- function(columns, file) {
  text <- lapply(columns, function(v) ifelse(is.na(v), "NA", sprintf("%.17g", v)))
  write.table(as.data.frame(text, check.names = FALSE), file, sep = ",", quote = FALSE, row.names = FALSE)
}

# Window smoothers on the Nile flows.
spencer15 <- c(-3, -6, -5, 3, 21, 46, 67, 74, 67, 46, 21, 3, -5, -6, -3) / 320
spencer21 <- c(-1, -3, -5, -5, -2, 6, 18, 33, 47, 57, 60, 57, 47, 33, 18, 6, -2, -5, -5, -3, -1) / 350
henderson <- function(length) {
  p <- (length + 3) / 2; j <- seq(-(length - 1) / 2, (length - 1) / 2)
  315 * (p^2 - j^2) * ((p + 1)^2 - j^2) * (3 * p^2 - 16 - 11 * j^2) * ((p - 1)^2 - j^2) /
    (8 * p * (p^2 - 1) * (4 * p^2 - 25) * (4 * p^2 - 9) * (4 * p^2 - 1))
}
inside <- function(v, h) { v[c(seq_len(h), length(v) - seq_len(h) + 1)] <- NA; v }
put(list(trailing5 = filter(nile, rep(1 / 5, 5), sides = 1),
         centred5 = filter(nile, rep(1 / 5, 5)),
         centred4 = filter(nile, c(0.5, 1, 1, 1, 0.5) / 4),
         spencer15 = filter(nile, spencer15), spencer21 = filter(nile, spencer21),
         henderson13 = filter(nile, henderson(13)), henderson23 = filter(nile, henderson(23)),
         median5 = inside(runmed(nile, 5, endrule = "keep"), 2),
         median7 = inside(runmed(nile, 7, endrule = "keep"), 3),
         smooth3RSR = as.numeric(smooth(nile, "3RSR", endrule = "Tukey"))),
    "nile_windows.csv")

# Exponential smoothing of the Nile flows: the fitted values from the second value on (the
# first forecast is the first value) and eight forecasts after the data. Holt's smoothing that
# starts from the first value with no trend is R's started one period earlier.
after <- function(fit, skip) c(rep(NA, skip), as.numeric(fitted(fit)[, "xhat"]), as.numeric(predict(fit, 8)))
simple <- HoltWinters(nile, alpha = 0.3, beta = FALSE, gamma = FALSE, l.start = nile[1])
holt <- HoltWinters(c(nile[1], nile), alpha = 0.3, beta = 0.1, gamma = FALSE, l.start = nile[1], b.start = 0)
holtStandard <- HoltWinters(nile, alpha = 0.3, beta = 0.1, gamma = FALSE)
brown <- function(a) HoltWinters(c(nile[1], nile), alpha = a * (2 - a), beta = a / (2 - a), gamma = FALSE,
                                 l.start = nile[1], b.start = 0)
put(list(simple = after(simple, 1), holt = after(holt, 1), holtStandard = after(holtStandard, 2),
         brown2 = after(brown(0.2), 1), brown5 = after(brown(0.5), 1)),
    "nile_exponential.csv")

# Winters' multiplicative smoothing of the air passengers from the routine's own start: factors
# of the first season over the mean, the mean change per period from the first season to the
# second, the level of the first season's middle. R starts one season earlier.
s <- 12
f <- air[1:s] / mean(air); f <- f * s / sum(f)
trend <- mean(air[(s + 1):(2 * s)] - air[1:s]) / s
level <- mean(air[1:s]) - (s %/% 2) * trend
winters <- HoltWinters(ts(c(air[1:s], air), frequency = s), alpha = 0.3, beta = 0.1, gamma = 0.2,
                       seasonal = "multiplicative", l.start = level, b.start = trend, s.start = f)
put(list(winters = after(winters, 0)), "air_winters.csv")

# Decomposition of the air passengers; indices and irregular values in percent.
m <- decompose(ts(air, frequency = s), "multiplicative")
a <- decompose(ts(air, frequency = s), "additive")
put(list(trendCycle = m$trend, irregular = 100 * m$random, adjusted = air / m$seasonal,
         additiveIrregular = a$random, additiveAdjusted = air - a$seasonal),
    "air_decomposition.csv")
put(list(multiplicative = 100 * m$figure, additive = a$figure), "air_indices.csv")

# Periodograms of the Nile flows, mean removed, on 100 (even), 99 (odd) and 64 (a power of 2)
# values: twice the squared transform over n, once at frequency 0.5.
periodogram <- function(x) {
  n <- length(x)
  k <- 1:floor(n / 2)
  z <- fft(x - colMeans(as.matrix(x)))[k + 1]
  power <- Re(z * Conj(z)) / n
  ordinate <- 2 * power
  if (n %% 2 == 0) ordinate[length(k)] <- power[length(k)]
  list(frequency = seq.int(from = 1 / n, by = 1 / n, length.out = length(k)), ordinate = ordinate)
}
for (n in c(100, 99, 64)) put(periodogram(nile[1:n]), sprintf("nile_periodogram_%d.csv", n))

# A small wave beside a large one at frequency 0.5, on 1000 values: the small ordinates keep
# their digits.
x <- 1000 * (-1)^(0:999) + sin(0.7 * (0:999))
put(list(x = x), "alternating_series.csv")
put(periodogram(x), "alternating_periodogram.csv")

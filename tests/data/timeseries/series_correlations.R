# Writes the reference values of the correlation, periodogram and randomness panes of
# Descriptive Methods from R (run here: Rscript series_correlations.R).
d <- "../shared/data/"
lh <- read.csv(paste0(d, "lh.csv"))$hormone
deaths <- read.csv(paste0(d, "UKLungDeaths.csv"))
nile <- read.csv(paste0(d, "Nile.csv"))$flow

put <- function(columns, file) {
  text <- lapply(columns, function(v) ifelse(is.na(v), "NA", sprintf("%.17g", v)))
  write.table(as.data.frame(text, check.names = FALSE), file, sep = ",", quote = FALSE, row.names = FALSE)
}

# Autocorrelations of lh on a third of its 48 values, with Bartlett's standard errors as
# plot(acf(x), ci.type = "ma") draws them, and the partial autocorrelations.
lags <- length(lh) %/% 3
r <- acf(lh, lag.max = lags, plot = FALSE)$acf[-1]
bartlett <- sqrt((1 + 2 * c(0, cumsum(r^2)[-lags])) / length(lh))
put(list(lag = seq_len(lags), acf = r, bartlett = bartlett,
         pacf = as.numeric(pacf(lh, lag.max = lags, plot = FALSE)$acf)),
    "lh_correlations.csv")

# Runs above and below the median (continuity corrected) and up and down, and Box-Pierce on
# the 16 autocorrelations the test can use (min(24, n / 2, lags computed)).
runsTest <- function(runs, expected, variance) {
  z <- max((abs(runs - expected) - 0.5) / sqrt(variance), 0)
  c(expected, if (runs < expected) -z else z, 2 * pnorm(-z))
}
m <- median(lh)
side <- sign(lh - m); side <- side[side != 0]
medianRuns <- 1 + sum(diff(side) != 0)
a <- sum(lh > m); b <- sum(lh < m); N <- a + b
medianTest <- runsTest(medianRuns, 1 + 2 * a * b / N, 2 * a * b * (2 * a * b - N) / (N^2 * (N - 1)))
steps <- sign(diff(lh)); steps <- steps[steps != 0]
upDownRuns <- 1 + sum(diff(steps) != 0)
n <- length(lh)
upDownTest <- runsTest(upDownRuns, (2 * n - 1) / 3, (16 * n - 29) / 90)
box <- Box.test(lh, lag = min(24, n %/% 2, lags), type = "Box-Pierce")
put(list(median = m, medianRuns = medianRuns, medianExpected = medianTest[1], medianZ = medianTest[2],
         medianP = medianTest[3], upDownRuns = upDownRuns, upDownExpected = upDownTest[1],
         upDownZ = upDownTest[2], upDownP = upDownTest[3], boxPierce = unname(box$statistic),
         boxPierceP = box$p.value),
    "lh_randomness.csv")

# Crosscorrelations of mdeaths with fdeaths: lag k is cor(mdeaths[t + k], fdeaths[t]).
cross <- ccf(deaths$mdeaths, deaths$fdeaths, lag.max = 24, plot = FALSE)
put(list(lag = as.numeric(cross$lag), ccf = as.numeric(cross$acf)), "deaths_ccf.csv")

# The 24 autocorrelations of mdeaths that Save Results writes.
put(list(acf = acf(deaths$mdeaths, lag.max = 24, plot = FALSE)$acf[-1]), "mdeaths_acf.csv")

# The periodogram table of Nile: ordinates 2 / n |sum x e^(-2 pi i k t / n)|^2 about the mean,
# their running sums and the integrated periodogram, frequency 0 first.
# (About the mean the ordinate at frequency 0 is 0; fft leaves rounding there.)
pgram <- function(x, meanRemoved) {
  n <- length(x); k <- 0:(n %/% 2)
  ordinate <- 2 / n * Mod(fft(x))[k + 1]^2
  if (meanRemoved) ordinate[1] <- 0
  if (n %% 2 == 0) ordinate[length(ordinate)] <- ordinate[length(ordinate)] / 2
  list(frequency = k / n, ordinate = ordinate, cumulative = cumsum(ordinate),
       integrated = cumsum(ordinate) / sum(ordinate))
}
put(pgram(nile - mean(nile), TRUE), "nile_periodogram_table.csv")
# lh with the mean kept and 10% tapered by the split cosine bell, half at each end: the
# first and last floor(n p) values weighted by 0.5 (1 - cos(pi (2 j - 1) / (2 m))).
cosineBell <- function(x, p) {
  m <- floor(length(x) * p)
  w <- 0.5 * (1 - cos(pi * seq.int(1, 2 * m - 1, by = 2) / (2 * m)))
  x * c(w, rep_len(1, length(x) - 2 * m), rev(w))
}
put(pgram(cosineBell(lh, 0.05), FALSE), "lh_periodogram_taper10.csv")

# The autocorrelation plot of Nile: 24 bars (a third of 100 is 33, 24 asked) and limits at
# 1.96 times Bartlett's standard errors, as plot(acf(Nile), ci.type = "ma") draws them.
r <- acf(nile, lag.max = 24, plot = FALSE)$acf[-1]
put(list(lag = 1:24, acf = r, limit = qnorm(0.975) * sqrt((1 + 2 * c(0, cumsum(r^2)[-24])) / length(nile))),
    "nile_acf_plot.csv")

# The runs tests of a trending series, the monthly co2: its few runs lie so far out that the
# P-values are below 1e-90, each the normal's upper tail beyond z computed directly.
co2 <- read.csv(paste0(d, "co2monthly.csv"))$co2
m <- median(co2)
side <- sign(co2 - m); side <- side[side != 0]
medianRuns <- 1 + sum(diff(side) != 0)
a <- sum(co2 > m); b <- sum(co2 < m); N <- a + b
medianTest <- runsTest(medianRuns, 1 + 2 * a * b / N, 2 * a * b * (2 * a * b - N) / (N^2 * (N - 1)))
steps <- sign(diff(co2)); steps <- steps[steps != 0]
upDownRuns <- 1 + sum(diff(steps) != 0)
n <- length(co2)
upDownTest <- runsTest(upDownRuns, (2 * n - 1) / 3, (16 * n - 29) / 90)
put(list(median = m, medianRuns = medianRuns, medianZ = medianTest[2], medianP = medianTest[3],
         upDownRuns = upDownRuns, upDownZ = upDownTest[2], upDownP = upDownTest[3]),
    "co2_randomness.csv")

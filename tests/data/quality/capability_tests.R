# The tests of a capability fit on public data: the normality tests of airquality's Temp (the
# chi-square over equally likely classes, shapiro.test, D'Agostino's skewness and Anscombe and
# Glynn's kurtosis scores) and ks.test against the fitted normal and Weibull. Writes
# capability_tests.csv (case, name, value) beside this script: Rscript capability_tests.R.
suppressMessages(library(MASS))
out <- data.frame(case = character(), name = character(), value = numeric())
put <- function(case, name, value) out[nrow(out) + 1, ] <<- list(case, name, value)

normality <- function(case, x) {
  x <- x[!is.na(x)]; n <- length(x); m <- mean(x); s <- sd(x)
  k <- min(100, ceiling(3.7653 * (n - 1)^0.4))
  bounds <- c(m + s * qnorm((1:(k - 1)) / k), Inf)
  counts <- tabulate(findInterval(x, bounds, left.open = TRUE) + 1, k)
  chi <- sum((counts - n / k)^2 / (n / k))
  put(case, "classes", k); put(case, "chisq", chi); put(case, "chisq_p", pchisq(chi, k - 3, lower.tail = FALSE))
  sw <- shapiro.test(x); put(case, "w", sw$statistic); put(case, "w_p", sw$p.value)
  d <- x - mean(x); m2 <- mean(d^2); m3 <- mean(d^3); m4 <- mean(d^4)
  y <- abs(m3) / m2^1.5 * sqrt((n + 1) * (n + 3) / (6 * (n - 2)))
  b <- 3 * (n^2 + 27 * n - 70) * (n + 1) * (n + 3) / ((n - 2) * (n + 5) * (n + 7) * (n + 9))
  w2 <- sqrt(2 * (b - 1)) - 1; delta <- 1 / sqrt(log(sqrt(w2))); alpha <- sqrt(2 / (w2 - 1))
  zs <- delta * asinh(y / alpha)
  put(case, "skew_z", zs); put(case, "skew_p", 2 * pnorm(-abs(zs)))
  b2 <- m4 / m2^2; e <- 3 * (n - 1) / (n + 1); v <- 24 * n * (n - 2) * (n - 3) / ((n + 1)^2 * (n + 3) * (n + 5))
  xs <- (b2 - e) / sqrt(v)
  s6 <- 6 * (n^2 - 5 * n + 2) / ((n + 7) * (n + 9)) * sqrt(6 * (n + 3) * (n + 5) / (n * (n - 2) * (n - 3)))
  a <- 6 + 8 / s6 * (2 / s6 + sqrt(1 + 4 / s6^2))
  q <- (1 - 2 / a) / (1 + xs * sqrt(2 / (a - 4)))
  zk <- ((1 - 2 / (9 * a)) - q^(1 / 3)) / sqrt(2 / (9 * a))
  put(case, "kurt_z", zk); put(case, "kurt_p", 2 * pnorm(-abs(zk)))
}

kolmogorov <- function(case, x, cdf, ...) {
  x <- x[!is.na(x)]
  put(case, "dplus", suppressWarnings(ks.test(x, cdf, ..., alternative = "greater", exact = FALSE))$statistic)
  put(case, "dminus", suppressWarnings(ks.test(x, cdf, ..., alternative = "less", exact = FALSE))$statistic)
  t <- suppressWarnings(ks.test(x, cdf, ..., exact = FALSE))
  put(case, "dn", t$statistic); put(case, "ks_p", t$p.value)
}

# The chi-square of item 4 over given rows (upper limits of the rows but the last).
grouped <- function(case, x, cdf, limits, parameters, ...) {
  x <- x[!is.na(x)]; n <- length(x)
  o <- tabulate(findInterval(x, limits, left.open = TRUE) + 1, length(limits) + 1)
  p <- diff(c(0, cdf(limits, ...), 1))
  chi <- sum((o - n * p)^2 / (n * p)); df <- length(o) - 1 - parameters
  put(case, "fit_chisq", chi); put(case, "fit_df", df); put(case, "fit_p", pchisq(chi, df, lower.tail = FALSE))
}

temp <- airquality$Temp; wind <- airquality$Wind
normality("temp", temp)
kolmogorov("temp", temp, "pnorm", mean(temp), sd(temp))
# The automatic histogram, 9 classes from 53 to 103: the rows that grouping the classes to
# expected counts of 5 makes end at its edges 2 to 7.
grouped("temp", temp, pnorm, 53 + 50 / 9 * (2:7), 2, mean(temp), sd(temp))
k <- uniroot(function(k) sum(wind^k * log(wind)) / sum(wind^k) - 1 / k - mean(log(wind)), c(0.1, 50), tol = 1e-15)$root
scale <- mean(wind^k)^(1 / k)
kolmogorov("wind_weibull", wind, "pweibull", k, scale)

# The non-normal indices of Temp (limits 60, 80, 100): the Pearson curve of its skewness and
# kurtosis (the bias-corrected sample ones) is of the first type, the beta distribution with those
# moments; its 0.135, 50 and 99.865 percentiles by qbeta.
pearson <- function(case, x, lsl, usl) {
  n <- length(x); m <- mean(x); s <- sd(x)
  g <- n * sum((x - m)^3) / ((n - 1) * (n - 2) * s^3)
  k <- n * (n + 1) * sum((x - m)^4) / ((n - 1) * (n - 2) * (n - 3) * s^4) - 3 * (n - 1)^2 / ((n - 2) * (n - 3))
  b1 <- g^2; b2 <- k + 3
  r <- 6 * (b2 - b1 - 1) / (6 + 3 * b1 - 2 * b2)
  root <- (r + 2) * sqrt(b1 / (b1 * (r + 2)^2 + 16 * (r + 1)))
  a <- r / 2 * (1 - root); b <- r / 2 * (1 + root)
  if (g < 0) { t <- a; a <- b; b <- t }
  mu <- a / (a + b); sb <- sqrt(a * b / ((a + b)^2 * (a + b + 1)))
  at <- function(p) m + s * (qbeta(p, a, b) - mu) / sb
  up <- at(0.99865); med <- at(0.5); lo <- at(0.00135)
  put(case, "pearson_upper", up); put(case, "pearson_median", med); put(case, "pearson_lower", lo)
  put(case, "pearson_cp", (usl - lsl) / (up - lo))
  put(case, "pearson_cpk", min((usl - med) / (up - med), (med - lsl) / (med - lo)))
}
pearson("temp", temp, 60, 100)

here <- dirname(sub("--file=", "", grep("--file=", commandArgs(FALSE), value = TRUE)))
write.csv(data.frame(case = out$case, name = out$name, value = sprintf("%.17g", out$value)),
          file.path(here, "capability_tests.csv"), row.names = FALSE, quote = FALSE)

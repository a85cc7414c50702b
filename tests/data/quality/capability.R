# Process capability on public data: fitted parameters, tails beyond the limits, their
# normal-equivalent Z-scores, the indices with their intervals, the tolerance factors and the
# distribution-free coverage. Writes capability.csv (case, name, value) beside this script: Rscript capability.R.
suppressMessages(library(MASS))
out <- data.frame(case = character(), name = character(), value = numeric())
put <- function(case, name, value) out[nrow(out) + 1, ] <<- list(case, name, value)

exactTwoSided <- function(n, p, g) {
  r <- function(z) uniroot(function(r) pnorm(z + r) - pnorm(z - r) - p, c(0, 50 + z), tol = 1e-15)$root
  cover <- function(k) {
    f <- function(z) sapply(z, function(zz) pchisq((n - 1) * r(zz)^2 / k^2, n - 1, lower.tail = FALSE)) *
      exp(-n * z^2 / 2)
    sqrt(2 * n / pi) * integrate(f, 0, 12 / sqrt(n), rel.tol = 1e-13)$value
  }
  uniroot(function(k) cover(k) - g, c(1, 20), tol = 1e-13)$root
}

weibullMle <- function(x) {
  lx <- log(x)
  f <- function(k) sum(x^k * lx) / sum(x^k) - 1 / k - mean(lx)
  k <- uniroot(f, c(0.01, 100), tol = 1e-15)$root
  c(shape = k, scale = mean(x^k)^(1 / k))
}

capability <- function(case, x, usl, nominal, lsl, kind, multiple = 6, conf = 95) {
  x <- x[!is.na(x)]
  n <- length(x); m <- mean(x); s <- sd(x)
  put(case, "count", n); put(case, "mean", m); put(case, "sd", s)
  if (kind == "normal") {
    p1 <- m; p2 <- s
    up <- function(q) pnorm(q, m, s, lower.tail = FALSE); lo <- function(q) pnorm(q, m, s)
  } else if (kind == "weibull") {
    w <- weibullMle(x); p1 <- w[["shape"]]; p2 <- w[["scale"]]
    fd <- fitdistr(x, "weibull")$estimate
    put(case, "fitdistr_shape", fd[["shape"]]); put(case, "fitdistr_scale", fd[["scale"]])
    up <- function(q) pweibull(q, p1, p2, lower.tail = FALSE); lo <- function(q) pweibull(q, p1, p2)
  } else if (kind == "lognormal") {
    v <- var(log(x)); ml <- mean(log(x))
    p1 <- exp(ml + v / 2); p2 <- sqrt((exp(v) - 1) * exp(2 * ml + v))
    # the log parameters from the fitted mean and standard deviation
    s2 <- log(1 + (p2 / p1)^2); mu <- log(p1) - s2 / 2
    up <- function(q) plnorm(q, mu, sqrt(s2), lower.tail = FALSE); lo <- function(q) plnorm(q, mu, sqrt(s2))
  } else if (kind == "exponential") {
    p1 <- m; p2 <- NA
    up <- function(q) pexp(q, 1 / m, lower.tail = FALSE); lo <- function(q) pexp(q, 1 / m)
  } else if (kind == "extreme") {
    p2 <- sqrt(6) * s / pi; p1 <- m + 0.57721 * p2
    # the smallest extreme value: P(X > q) = exp(-exp((q - mode) / scale))
    up <- function(q) exp(-exp((q - p1) / p2)); lo <- function(q) -expm1(-exp((q - p1) / p2))
  }
  put(case, "param1", p1); put(case, "param2", p2)
  above <- if (is.na(usl)) 0 else up(usl)
  below <- if (is.na(lsl)) 0 else lo(lsl)
  put(case, "observed_above", if (is.na(usl)) 0 else 100 * mean(x > usl))
  put(case, "observed_below", if (is.na(lsl)) 0 else 100 * mean(x < lsl))
  put(case, "estimated_above", 100 * above); put(case, "estimated_below", 100 * below)
  if (kind == "normal") {
    zu <- if (is.na(usl)) NA else (usl - p1) / p2
    zl <- if (is.na(lsl)) NA else (lsl - p1) / p2
  } else {
    zu <- if (is.na(usl)) NA else qnorm(above, lower.tail = FALSE)
    zl <- if (is.na(lsl)) NA else qnorm(below)
  }
  put(case, "z_upper", zu); put(case, "z_lower", zl)
  if (kind == "normal") {
    cp <- (usl - lsl) / (multiple * s); cpu <- (usl - m) / (multiple * s / 2); cpl <- (m - lsl) / (multiple * s / 2)
    tau <- sqrt(sum((x - nominal)^2) / (n - 1)); cpm <- (usl - lsl) / (multiple * tau)
    k <- (m - nominal) / ((usl - lsl) / 2)
  } else {
    cp <- (zu - zl) / multiple; cpu <- zu / (multiple / 2); cpl <- -zl / (multiple / 2); cpm <- NA
    k <- (m - nominal) / ((usl - lsl) / 2)
  }
  cpk <- min(c(cpu, cpl), na.rm = TRUE)
  put(case, "cp", cp); put(case, "cpk", cpk); put(case, "cpk_upper", cpu); put(case, "cpk_lower", cpl)
  put(case, "cr", 1 / cp); put(case, "cpm", cpm); put(case, "k", k)
  if (kind == "normal") {
    a <- 1 - conf / 100; z <- qnorm(1 - a / 2)
    put(case, "cp_lower", cp * sqrt(qchisq(a / 2, n - 1) / (n - 1)))
    put(case, "cp_upper", cp * sqrt(qchisq(1 - a / 2, n - 1) / (n - 1)))
    h <- z * sqrt(cpk^2 / (2 * n - 2) + 1 / (9 * n))
    put(case, "cpk_lower_limit", cpk - h); put(case, "cpk_upper_limit", cpk + h)
    # n (1 + a^2)^2 / (1 + 2 a^2), the ratio first so that a large a does not overflow
    aa <- (m - nominal) / s; nu <- n * (1 + aa^2) * ((1 + aa^2) / (1 + 2 * aa^2))
    put(case, "cpm_lower", cpm * sqrt(qchisq(a / 2, nu) / nu))
    put(case, "cpm_upper", cpm * sqrt(qchisq(1 - a / 2, nu) / nu))
  }
  # Normal tolerance limits (95 % confidence, 99.73 % of the population) about the sample.
  two <- !is.na(usl) && !is.na(lsl)
  # qt's noncentral warning aside, it agrees with the integral of pnorm over the chi-square to 12 digits.
  kt <- if (two) exactTwoSided(n, 0.9973, 0.95) else
    suppressWarnings(qt(0.95, n - 1, ncp = qnorm(0.9973) * sqrt(n))) / sqrt(n)
  c1 <- if (kind == "normal") p1 else m; s1 <- if (kind == "normal") p2 else s
  put(case, "tolerance_factor", kt)
  put(case, "tolerance_upper", if (is.na(usl)) NA else c1 + kt * s1)
  put(case, "tolerance_lower", if (is.na(lsl)) NA else c1 - kt * s1)
  # Distribution-free limits at depth 1: coverage Beta(n - r + 1, r), r = 1 or 2.
  r <- if (two) 2 else 1
  put(case, "free_upper", if (is.na(usl)) NA else sort(x)[n])
  put(case, "free_lower", if (is.na(lsl)) NA else sort(x)[1])
  put(case, "free_proportion", 100 * qbeta(0.05, n - r + 1, r))
  put(case, "free_confidence", 100 * pbeta(0.95, n - r + 1, r, lower.tail = FALSE))
}

capability("temp_normal", airquality$Temp, 100, 80, 60, "normal")
capability("wind_weibull", airquality$Wind, 20, 10, 2, "weibull")
capability("ozone_lognormal", airquality$Ozone, 150, 40, 2, "lognormal")
capability("temp_exponential", airquality$Temp, 100, 80, 60, "exponential")
capability("temp_extreme", airquality$Temp, 100, 80, 60, "extreme")
capability("temp_upper_only", airquality$Temp, 100, 80, NA, "normal")
capability("temp_lower_only", airquality$Temp, NA, 80, 60, "normal")
# A tail far beyond the data: 1 - CDF would lose every digit.
capability("wind_weibull_far", airquality$Wind, 40, 10, 2, "weibull")
# One limit alone with a fitted non-normal curve: the indices that need the other limit are
# missing, and Cpk is the one-sided index.
capability("wind_weibull_upper_only", airquality$Wind, 60, 10, NA, "weibull")
capability("wind_exponential_upper_only", airquality$Wind, 60, 10, NA, "exponential")
capability("ozone_lognormal_lower_only", airquality$Ozone, NA, 40, 2, "lognormal")
# A spread tiny beside the distance to the nominal: Cpm's degrees of freedom near 1e304.
capability("temp_tiny_spread", airquality$Temp * 1e-150, 100, 80, 60, "normal")
out <- out[!is.na(out$value), ]
here <- dirname(sub("--file=", "", grep("--file=", commandArgs(FALSE), value = TRUE)))
write.csv(data.frame(case = out$case, name = out$name, value = sprintf("%.17g", out$value)),
          file.path(here, "capability.csv"), row.names = FALSE, quote = FALSE)

# Reference sample sizes of the first sample-size procedure, written to samsize_cases.csv: each
# parameter, mode and alternative by the procedure's rules (the normal start raised by the t
# quantiles for a mean, the chi-square tails for a deviation, the arcsine for a proportion),
# the margins of given sizes, and for the mean's power sizes power.t.test's n beside them.
# Run: Rscript samsize_cases.R (from this folder).

rows <- list()
add <- function(...) rows[[length(rows) + 1]] <<- data.frame(...)
NOSIZE <- -32768
record <- function(parameter, mode, alt, conf, mean, sigma, p, rate, diff, tol, pct, power, given, size,
                   margin = -32768, powert = -32768)
  add(parameter = parameter, mode = mode, alternative = alt, confidence = conf, mean = mean, sigma = sigma,
      proportion = p, rate = rate, difference = diff, tolerance = tol, percent = pct, power = power,
      given = given, size = size, margin = margin, powert = powert)

risks <- function(conf, alt, power) {
  alpha <- (1 - conf / 100) / (if (alt == 0) 2 else 1); beta <- 1 - power / 100
  list(alpha = alpha, beta = beta, za = qnorm(alpha, lower.tail = FALSE), zb = qnorm(beta, lower.tail = FALSE))
}
refine <- function(n, bound) { while (n < bound(n)) n <- n + 1; n }
meanTol <- function(r, s, E) refine(max(2, ceiling((r$za * s / E)^2)), function(n) (qt(r$alpha, n - 1, lower.tail = FALSE) * s / E)^2)
sigmaPct <- function(conf, pct) {
  # From 100 % on the lower bound of the deviation is 0 or below: no sample falls under it.
  lo <- if (pct >= 100) 0 else (1 - pct / 100)^2; hi <- (1 + pct / 100)^2; n <- 2
  while (pchisq((n - 1) * lo, n - 1) + pchisq((n - 1) * hi, n - 1, lower.tail = FALSE) > 1 - conf / 100) n <- n + 1
  n
}
sigmaPower <- function(conf, alt, v, d, power) {
  a <- 1 - conf / 100; x <- if (alt == 1) v - d else v + d; r <- v^2 / x^2
  pw <- function(n) {
    m <- n - 1
    if (alt == 0) pchisq(r * qchisq(a / 2, m), m) + pchisq(r * qchisq(a / 2, m, lower.tail = FALSE), m, lower.tail = FALSE)
    else if (alt == 1) pchisq(r * qchisq(a, m), m)
    else pchisq(r * qchisq(a, m, lower.tail = FALSE), m, lower.tail = FALSE)
  }
  n <- 2; while (pw(n) < power / 100) n <- n + 1; n
}

for (alt in 0:2) for (conf in c(95, 90)) {
  power <- 80
  r <- risks(conf, alt, power)
  # Normal mean: mean 10, sigma 2.
  record(0, 0, alt, conf, 10, 2, 0.5, 1, 1, 0.5, 10, power, 30, meanTol(r, 2, 0.5))
  record(0, 1, alt, conf, 10, 2, 0.5, 1, 1, 0.5, 3, power, 30, meanTol(r, 2, 0.3))
  n <- refine(max(2, ceiling(((r$za + r$zb) * 2 / 1)^2)),
              function(n) ((qt(r$alpha, n - 1, lower.tail = FALSE) + qt(r$beta, n - 1, lower.tail = FALSE)) * 2 / 1)^2)
  pt_ <- power.t.test(delta = 1, sd = 2, sig.level = 1 - conf / 100, power = power / 100, type = "one.sample",
                      alternative = if (alt == 0) "two.sided" else "one.sided")$n
  record(0, 2, alt, conf, 10, 2, 0.5, 1, 1, 0.5, 10, power, 30, n, powert = pt_)
  record(0, 3, alt, conf, 10, 2, 0.5, 1, 1, 0.5, 10, power, 30, 30,
         margin = qt(r$alpha, 29, lower.tail = FALSE) * 2 / sqrt(30))
  # Normal sigma 2: tolerance 0.2 (10 %), percent 15, power against 2.5 (1.5 below).
  record(1, 0, alt, conf, 0, 2, 0.5, 1, 0.5, 0.2, 10, power, 30, sigmaPct(conf, 10))
  record(1, 1, alt, conf, 0, 2, 0.5, 1, 0.5, 0.2, 15, power, 30, sigmaPct(conf, 15))
  record(1, 2, alt, conf, 0, 2, 0.5, 1, if (alt == 1) 0.5 else 0.5, 0.2, 10, power, 30,
         sigmaPower(conf, alt, 2, 0.5, power))
  # Binomial proportion 0.3 and Poisson rate 4.
  for (parameter in 2:3) {
    v <- if (parameter == 2) 0.3 else 4; s <- if (parameter == 2) sqrt(v * (1 - v)) else sqrt(v)
    tol <- if (parameter == 2) 0.04 else 0.3; d <- if (parameter == 2) 0.1 else 0.5
    record(parameter, 0, alt, conf, 0, 1, 0.3, 4, d, tol, 10, power, 30, max(1, ceiling((r$za * s / tol)^2)))
    record(parameter, 1, alt, conf, 0, 1, 0.3, 4, d, tol, 12, power, 30, max(1, ceiling((r$za * s / (0.12 * v))^2)))
    # The power at the true value on the alternative's side: below the null value for "less than".
    x <- if (alt == 1) v - d else v + d
    n <- if (parameter == 2) ceiling(((r$za + r$zb) / (2 * abs(asin(sqrt(x)) - asin(sqrt(v)))))^2)
         else ceiling((r$za + r$zb)^2 * sqrt(v * x) / d^2)
    record(parameter, 2, alt, conf, 0, 1, 0.3, 4, d, tol, 10, power, 30, max(1, n))
    record(parameter, 3, alt, conf, 0, 1, 0.3, 4, d, tol, 10, power, 200, 200, margin = r$za * s / sqrt(200))
  }
}
# The examples: a mean to 0.5 with sigma 1 (18), a proportion 0.5 to 10 % (385), a rate 1 to
# 0.5 (16), and a deviation 2 against 2.5, greater, 80 % (61; the closed formula gives 60).
record(0, 0, 0, 95, 0, 1, 0.5, 1, 1, 0.5, 10, 95, 30, 18)
record(2, 1, 0, 95, 0, 1, 0.5, 1, 0.05, 0.05, 10, 95, 30, 385)
record(3, 0, 0, 95, 0, 1, 0.5, 1, 0.1, 0.5, 10, 95, 30, 16)
record(1, 2, 2, 95, 0, 2, 0.5, 1, 0.5, 0.2, 10, 80, 30, sigmaPower(95, 2, 2, 0.5, 80))
# A percent of a negative mean is that percent of its size; a tolerance of a deviation of 125 %
# leaves no lower bound to fall under.
record(0, 1, 0, 95, -10, 2, 0.5, 1, 1, 0.5, 3, 95, 30, meanTol(risks(95, 0, 95), 2, 0.3))
record(1, 0, 0, 95, 0, 2, 0.5, 1, 1, 2.5, 10, 95, 30, sigmaPct(95, 125))
# Settings no size can meet: a less-than proportion or rate whose true value is 0 or below.
record(2, 2, 1, 95, 0, 1, 0.05, 1, 0.1, 0.5, 10, 95, 30, NOSIZE)
record(3, 2, 1, 95, 0, 1, 0.5, 1, 1, 0.5, 10, 95, 30, NOSIZE)
record(0, 0, 0, 95, 0, 1, 0.5, 1, 1, 0, 10, 95, 30, NOSIZE)
record(0, 1, 0, 95, 0, 1, 0.5, 1, 1, 0.5, 10, 95, 30, NOSIZE)
record(0, 2, 0, 95, 0, 1, 0.5, 1, -1, 0.5, 10, 95, 30, NOSIZE)
record(1, 0, 0, 95, 0, 1, 0.5, 1, 1, 0, 10, 95, 30, NOSIZE)
record(1, 1, 0, 95, 0, 1, 0.5, 1, 1, 0.5, 0, 95, 30, NOSIZE)
record(1, 2, 1, 95, 0, 1, 0.5, 1, 1, 0.5, 10, 95, 30, NOSIZE)
record(2, 2, 0, 95, 0, 1, 0.5, 1, 0.6, 0.5, 10, 95, 30, NOSIZE)
record(3, 0, 0, 95, 0, 1, 0.5, 1, 1, 0.00001, 10, 95, 30, NOSIZE)
out <- do.call(rbind, rows)
write.csv(format(out, digits = 17), "samsize_cases.csv", row.names = FALSE, quote = FALSE)

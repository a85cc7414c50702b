# Reference values of the 22 distributions by kind:
#   Rscript distribution_kinds.R > distribution_kinds.csv
# Each row is kind, q0, q1, q2, p, x, density, lower, upper, quantile: x is the kind's quantile
# at p (R's own where R has the family, polished as below), lower = P(X <= x), upper = P(X > x), each computed
# directly, and quantile the smallest x with P(X <= x) >= p. Families R lacks are written out
# from their closed forms with log1p and expm1, so that each tail keeps its digits.
options(digits = 17)
rows <- list()
add <- function(kind, q, p, x, d, lo, up, qu) {
  q <- c(q, NA, NA, NA)[1:3]
  rows[[length(rows) + 1]] <<- data.frame(kind = kind, q0 = q[1], q1 = q[2], q2 = q[3], p = p, x = x,
                                          density = d, lower = lo, upper = up, quantile = qu)
}
ps <- c(1e-10, 1e-6, 0.001, 0.1, 0.5, 0.9, 0.999, 1 - 1e-6)

# The smallest whole k >= from with lower(k) >= p, by doubling then bisection, judged on the
# smaller tail with an allowance of 64 roundings.
smallest <- function(p, lower, upper, from) {
  fuzz <- 64 * .Machine$double.eps
  covered <- function(k) if (p <= 0.5) lower(k) >= p * (1 - fuzz) else upper(k) <= (1 - p) * (1 + fuzz)
  lo <- from - 1; step <- 1; hi <- from
  while (!covered(hi)) { lo <- hi; hi <- hi + step; step <- 2 * step }
  while (hi - lo > 1) { mid <- floor((lo + hi) / 2); if (covered(mid)) hi <- mid else lo <- mid }
  hi
}

# R's quantile polished by Newton steps on the smaller tail: qf and qbeta lose digits far out
# (qf(1e-6, 1, 1) is 2.46736e-12 where tan(pi / 2 * 1e-6)^2 is 2.46740e-12, and qf takes
# df2 above 4e5 as infinite), while pf, pbeta and the densities keep theirs.
polish <- function(x, p, dens, lower, upper) {
  for (step in 1:8) {
    d <- dens(x)
    if (!is.finite(d) || d <= 0) break
    nx <- if (p <= 0.5) x - (lower(x) - p) / d else x + (upper(x) - (1 - p)) / d
    if (!is.finite(nx) || nx == x) break
    x <- nx
  }
  x
}
continuous <- function(kind, q, dens, lower, upper, quant) {
  for (p in ps) {
    x <- polish(quant(p), p, dens, lower, upper)
    # A quantile that R cannot reach (qf(1e-10, 1, 1) is 0) is left out.
    if (abs(if (p <= 0.5) lower(x) / p - 1 else upper(x) / (1 - p) - 1) > 1e-9) next
    add(kind, q, p, x, dens(x), lower(x), upper(x), x)
  }
}
discrete <- function(kind, q, dens, lower, upper, from, quant = NULL) {
  for (p in ps) {
    x <- smallest(p, lower, upper, from)
    if (!is.null(quant)) stopifnot(quant(p) == x)
    add(kind, q, p, x, dens(x), lower(x), upper(x), x)
  }
}

# 0 exponential (mean)
for (m in c(1e-3, 1, 10, 1e6))
  continuous(0, m, function(x) dexp(x, 1 / m), function(x) pexp(x, 1 / m), function(x) pexp(x, 1 / m, lower.tail = FALSE),
             function(p) qexp(p, 1 / m))
# 1 extreme value, smallest (mode, scale)
for (q in list(c(1, 1), c(-50, 0.01), c(1000, 250)))
  continuous(1, q, function(x) { z <- (x - q[1]) / q[2]; exp(z - exp(z)) / q[2] },
             function(x) -expm1(-exp((x - q[1]) / q[2])), function(x) exp(-exp((x - q[1]) / q[2])),
             function(p) q[1] + q[2] * log(-log1p(-p)))
# 2 lognormal (mean and standard deviation of the variable)
for (q in list(c(10, 1), c(1, 5), c(1e4, 100))) {
  s <- sqrt(log1p((q[2] / q[1])^2)); mu <- log(q[1]) - s^2 / 2
  continuous(2, q, function(x) dlnorm(x, mu, s), function(x) plnorm(x, mu, s), function(x) plnorm(x, mu, s, lower.tail = FALSE),
             function(p) qlnorm(p, mu, s))
}
# 3 normal
for (q in list(c(0, 1), c(-5, 0.001), c(1e6, 3e4)))
  continuous(3, q, function(x) dnorm(x, q[1], q[2]), function(x) pnorm(x, q[1], q[2]),
             function(x) pnorm(x, q[1], q[2], lower.tail = FALSE), function(p) qnorm(p, q[1], q[2]))
# 4 Weibull (shape, scale)
for (q in list(c(1, 1), c(0.3, 2), c(8, 100)))
  continuous(4, q, function(x) dweibull(x, q[1], q[2]), function(x) pweibull(x, q[1], q[2]),
             function(x) pweibull(x, q[1], q[2], lower.tail = FALSE), function(p) qweibull(p, q[1], q[2]))
# 5 Poisson (mean)
for (m in c(1e-3, 0.5, 10, 1000, 1e6))
  discrete(5, m, function(x) dpois(x, m), function(x) ppois(x, m), function(x) ppois(x, m, lower.tail = FALSE), 0)
# 6 beta
for (q in list(c(1, 1), c(0.05, 200), c(3, 0.5), c(1e3, 2e3)))
  continuous(6, q, function(x) dbeta(x, q[1], q[2]), function(x) pbeta(x, q[1], q[2]),
             function(x) pbeta(x, q[1], q[2], lower.tail = FALSE), function(p) qbeta(p, q[1], q[2]))
# 7 chi-square
for (df in c(1, 2, 10, 150, 1e6))
  continuous(7, df, function(x) dchisq(x, df), function(x) pchisq(x, df), function(x) pchisq(x, df, lower.tail = FALSE),
             function(p) qchisq(p, df))
# 8 Erlang (shape, rate) and 12 gamma (shape, rate)
for (q in list(c(1, 1), c(5, 0.01), c(200, 3)))
  continuous(8, q, function(x) dgamma(x, q[1], q[2]), function(x) pgamma(x, q[1], q[2]),
             function(x) pgamma(x, q[1], q[2], lower.tail = FALSE), function(p) qgamma(p, q[1], q[2]))
for (q in list(c(0.01, 1), c(2.5, 0.2), c(1e5, 1e3)))
  continuous(12, q, function(x) dgamma(x, q[1], q[2]), function(x) pgamma(x, q[1], q[2]),
             function(x) pgamma(x, q[1], q[2], lower.tail = FALSE), function(p) qgamma(p, q[1], q[2]))
# 9 Bernoulli and 10 binomial (probability, trials)
for (pr in c(1e-6, 0.1, 0.75))
  discrete(9, pr, function(x) dbinom(x, 1, pr), function(x) pbinom(x, 1, pr), function(x) pbinom(x, 1, pr, lower.tail = FALSE), 0)
for (q in list(c(0.1, 10), c(0.5, 1e8), c(1e-6, 1e6), c(0.999, 500)))
  discrete(10, q, function(x) dbinom(x, q[2], q[1]), function(x) pbinom(x, q[2], q[1]),
           function(x) pbinom(x, q[2], q[1], lower.tail = FALSE), 0)
# 11 F
for (q in list(c(1, 1), c(4, 10), c(1, 1e6), c(300, 3), c(1e6, 1e6)))
  continuous(11, q, function(x) df(x, q[1], q[2]), function(x) pf(x, q[1], q[2]),
             function(x) pf(x, q[1], q[2], lower.tail = FALSE), function(p) qf(p, q[1], q[2]))
# 13 Laplace (mean, rate)
for (q in list(c(0, 1), c(-3, 20), c(1e4, 0.001)))
  continuous(13, q, function(x) q[2] / 2 * exp(-q[2] * abs(x - q[1])),
             function(x) ifelse(x <= q[1], exp(-q[2] * (q[1] - x)) / 2, 1 - exp(-q[2] * (x - q[1])) / 2),
             function(x) ifelse(x >= q[1], exp(-q[2] * (x - q[1])) / 2, 1 - exp(-q[2] * (q[1] - x)) / 2),
             function(p) ifelse(p <= 0.5, q[1] + log(2 * p) / q[2], q[1] - log(2 * (1 - p)) / q[2]))
# 14 logistic (mean, standard deviation)
for (q in list(c(0, 1), c(5, 0.01), c(-1e3, 50))) {
  s <- q[2] * sqrt(3) / pi
  continuous(14, q, function(x) dlogis(x, q[1], s), function(x) plogis(x, q[1], s),
             function(x) plogis(x, q[1], s, lower.tail = FALSE), function(p) qlogis(p, q[1], s))
}
# 15 discrete uniform (lower, upper)
for (q in list(c(0, 2), c(-3, -1), c(-1e7, 1e8))) {
  n <- q[2] - q[1] + 1
  discrete(15, q, function(x) ifelse(x >= q[1] & x <= q[2], 1 / n, 0),
           function(x) min(max(x - q[1] + 1, 0), n) / n, function(x) (n - min(max(x - q[1] + 1, 0), n)) / n, q[1])
}
# 16 geometric (probability; failures before the first success)
for (pr in c(1e-6, 0.1, 0.9))
  discrete(16, pr, function(x) dgeom(x, pr), function(x) pgeom(x, pr), function(x) pgeom(x, pr, lower.tail = FALSE), 0)
# 17 Student's t
for (df in c(1, 3, 10, 1e7))
  continuous(17, df, function(x) dt(x, df), function(x) pt(x, df), function(x) pt(x, df, lower.tail = FALSE),
             function(p) qt(p, df))
# 18 Pareto (shape), x >= 1
for (a in c(0.1, 1, 10))
  continuous(18, a, function(x) a * x^(-a - 1), function(x) -expm1(-a * log(x)), function(x) exp(-a * log(x)),
             function(p) exp(-log1p(-p) / a))
# 19 triangular (lower, mode, upper)
for (q in list(c(0, 1, 2), c(-5, -5, 5), c(10, 30, 30))) {
  a <- q[1]; c <- q[2]; b <- q[3]
  continuous(19, q, function(x) ifelse(x < c, 2 * (x - a) / ((b - a) * (c - a)), 2 * (b - x) / ((b - a) * (b - c))),
             function(x) ifelse(x < c, (x - a)^2 / ((b - a) * (c - a)), 1 - (b - x)^2 / ((b - a) * (b - c))),
             function(x) ifelse(x < c, 1 - (x - a)^2 / ((b - a) * (c - a)), (b - x)^2 / ((b - a) * (b - c))),
             function(p) ifelse(p <= (c - a) / (b - a), a + sqrt(p * (b - a) * (c - a)), b - sqrt((1 - p) * (b - a) * (b - c))))
}
# 20 uniform
for (q in list(c(0, 2), c(-1e6, 1e6)))
  continuous(20, q, function(x) dunif(x, q[1], q[2]), function(x) punif(x, q[1], q[2]),
             function(x) punif(x, q[1], q[2], lower.tail = FALSE), function(p) qunif(p, q[1], q[2]))
# 21 negative binomial (probability, successes k): trials up to the k-th success
for (q in list(c(0.1, 10), c(0.5, 1), c(1e-4, 1e3), c(0.9, 1e6)))
  discrete(21, q, function(x) dnbinom(x - q[2], q[2], q[1]), function(x) pnbinom(x - q[2], q[2], q[1]),
           function(x) pnbinom(x - q[2], q[2], q[1], lower.tail = FALSE), q[2])

out <- do.call(rbind, rows)
cat("# R", paste(R.version$major, R.version$minor, sep = "."), "values of the distributions by kind; made by distribution_kinds.R\n")
g <- function(v) ifelse(is.na(v), "", sprintf("%.17g", v))
cat(paste(names(out), collapse = ","), "\n", sep = "")
cat(paste(out$kind, g(out$q0), g(out$q1), g(out$q2), g(out$p), g(out$x), g(out$density), g(out$lower), g(out$upper),
          g(out$quantile), sep = ","), sep = "\n")
cat("\n")

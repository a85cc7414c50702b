# Reference values of the modules' chi-square, gamma, Poisson and binomial routines:
#   Rscript distribution_tails.R > distribution_tails.csv
# Each row is fn, a1, a2, a3, value with the routine's own argument order. Points are chosen
# from R's quantiles at probabilities down to 1e-300 in both tails, then rounded to 12 digits
# so that the table holds them exactly; tails below 1e-290 are left out (subnormal ranges).
rows <- list()
add <- function(fn, a1, a2, a3, value) {
  n <- length(value)
  keep <- is.finite(value) & (value >= 1e-290 | grepl("Quantile|Inverse", fn))
  if (any(keep))
    rows[[length(rows) + 1]] <<- data.frame(fn = fn, a1 = rep_len(a1, n)[keep], a2 = rep_len(a2, n)[keep],
                                             a3 = rep_len(a3, n)[keep], value = value[keep])
}
g <- function(x) signif(x, 12)

# The smallest count k with P(X <= k) >= p, found by bisection on R's distribution function,
# judged on its smaller tail with an allowance of 64 roundings of that tail: qpois and qbinom
# allow 64 roundings of p on the lower tail, which near p = 1 is a large part of the upper
# tail, and qbinom of R 4.2 answers n for success probabilities near 1. Where they differ the
# row is noted on stderr.
smallest <- function(p, lower, upper, hi) {
  fuzz <- 64 * .Machine$double.eps
  covered <- function(k) if (p <= 0.5) lower(k) >= p * (1 - fuzz) else upper(k) <= (1 - p) * (1 + fuzz)
  lo <- -1
  while (!covered(hi)) { lo <- hi; hi <- 2 * hi + 1 }
  while (hi - lo > 1) {
    mid <- floor((lo + hi) / 2)
    if (covered(mid)) hi <- mid else lo <- mid
  }
  hi
}
counts <- function(fn, p, q, lower, upper, hi, what) {
  v <- sapply(p, function(pp) smallest(pp, lower, upper, hi))
  off <- v != q
  if (any(off))
    message(fn, " ", what, ": R's quantile ", paste(q[off], collapse = " "), " at ", paste(p[off], collapse = " "),
            ", its distribution function ", paste(v[off], collapse = " "))
  v
}
probs <- c(1e-300, 1e-100, 1e-20, 1e-6, 0.01, 0.3, 0.5)

for (df in c(0.1, 0.5, 1, 2, 3, 7.5, 30, 150, 1000, 1e4, 1e5, 1e8, 1e12)) {
  x <- unique(g(c(qchisq(probs, df), qchisq(probs, df, lower.tail = FALSE))))
  x <- x[x > 0 & is.finite(x)]
  add("ChiSquareCdf", x, df, NA, pchisq(x, df))
  add("ChiSquareUpperTail", x, df, NA, pchisq(x, df, lower.tail = FALSE))
  p <- c(1e-300, 1e-100, 1e-10, 0.025, 0.5, 0.975)
  add("ChiSquareQuantile", p, df, NA, qchisq(p, df))
  add("ChiSquareUpperQuantile", p, df, NA, qchisq(p, df, lower.tail = FALSE))
}

for (shape in c(0.01, 0.05, 0.5, 1, 2.5, 10, 99.5, 1e4, 1e6, 1e7, 1e9, 1e12)) {
  x <- unique(g(c(qgamma(probs, shape), qgamma(probs, shape, lower.tail = FALSE))))
  x <- x[x > 0 & is.finite(x)]
  add("GammaLowerTail", x, shape, NA, pgamma(x, shape))
  add("GammaUpperTail", x, shape, NA, pgamma(x, shape, lower.tail = FALSE))
  p <- c(1e-200, 1e-10, 0.001, 0.5, 0.999, 1 - 1e-10)
  add("GammaQuantile", p, shape, NA, qgamma(p, shape))
}

# Poisson: P(X <= k) and P(X >= k) at counts around the body and far out in both tails.
for (mean in c(1e-3, 0.1, 1, 7.5, 100, 1e4, 1e6, 1e7, 1e9, 1e11, 1e13)) {
  s <- sqrt(mean)
  k <- unique(round(c(0, 1, 2, 5, 30, mean, mean - c(3, 10, 30) * s, mean + c(3, 10, 30, 100) * s,
                      qpois(c(1e-12, 0.1, 0.9, 1 - 1e-12), mean))))
  k <- k[k >= 0]
  add("PoissonLowerTail", k, mean, NA, ppois(k, mean))
  add("PoissonUpperTail", k, mean, NA, ppois(k - 1, mean, lower.tail = FALSE))
  p <- c(1e-12, 0.001, 0.3, 0.5, 0.999, 1 - 1e-12)
  add("PoissonInverse", p, mean, NA,
      counts("PoissonInverse", p, qpois(p, mean), function(k) ppois(k, mean),
             function(k) ppois(k, mean, lower.tail = FALSE), ceiling(mean + 50 * sqrt(mean) + 50), mean))
}

# Binomial: P(X <= k) and P(X >= k) with n up to 1e9, success probabilities from 1e-9 to
# 1 - 1e-6.
for (n in c(1, 12, 500, 1e4, 1e6, 1e9)) {
  for (pr in c(1e-9, 1e-3, 0.25, 0.5, 0.9, 1 - 1e-6)) {
    m <- n * pr
    s <- sqrt(n * pr * (1 - pr))
    k <- unique(round(c(0, 1, 2, m, m - c(3, 10, 30) * s, m + c(3, 10, 30) * s, n - 1, n,
                        qbinom(c(1e-12, 0.1, 0.9, 1 - 1e-12), n, pr))))
    k <- k[k >= 0 & k <= n]
    add("BinomialLowerTail", k, n, pr, pbinom(k, n, pr))
    add("BinomialUpperTail", k, n, pr, pbinom(k - 1, n, pr, lower.tail = FALSE))
    p <- c(1e-12, 0.001, 0.3, 0.5, 0.999, 1 - 1e-12)
    add("BinomialInverse", p, n, pr,
        counts("BinomialInverse", p, qbinom(p, n, pr), function(k) pbinom(k, n, pr),
               function(k) pbinom(k, n, pr, lower.tail = FALSE), n, paste(n, pr)))
  }
}

out <- do.call(rbind, rows)
cat("# R", paste(R.version$major, R.version$minor, sep = "."),
    "pchisq/qchisq, pgamma/qgamma, ppois (P(X >= k) as ppois(k - 1, lower.tail = FALSE)), pbinom;",
    "the inverses by bisection on ppois and pbinom; made by distribution_tails.R\n")
cat("fn,a1,a2,a3,value\n")
num <- function(v) ifelse(is.na(v), "", sprintf("%.17g", v + 0))
cat(paste0(paste(out$fn, num(out$a1), num(out$a2), num(out$a3), num(out$value), sep = ","), "\n"), sep = "")

# One-sided normal tolerance factors k = t / sqrt(n), t the g quantile of the noncentral t with
# n - 1 degrees of freedom and noncentrality qnorm(p) sqrt(n), over many sample sizes,
# proportions and confidences. The distribution function is the integral of
# pnorm(t sqrt(u / df) - ncp) over the chi-square density of u: pt and qt with a noncentrality
# above 37.62 answer from a normal approximation that is off in the fourth digit (n = 272,
# p = 0.9973, g = 0.95: qt gives 3.020498, the integral 3.019005). Below that noncentrality
# the two agree, which the script checks. Run from this folder: Rscript one_sided_tolerance.R
pnt <- function(t, df, ncp) {
  f <- function(u) pnorm(t * sqrt(u / df) - ncp) * dchisq(u, df)
  m <- df; s <- sqrt(2 * df)
  integrate(f, max(0, m - 40 * s), m + 40 * s, rel.tol = 2e-14, abs.tol = 0, subdivisions = 1000)$value
}
onesided <- function(p, g, n) {
  d <- qnorm(p) * sqrt(n)
  uniroot(function(t) pnt(t, n - 1, d) - g, c(d * 0.5, d * 3 + 10), tol = 1e-13)$root / sqrt(n)
}
out <- data.frame()
for (n in c(5, 7, 12, 20, 30, 50, 75, 100, 153, 200, 272, 400, 700, 1000, 2500))
  for (p in c(0.9, 0.95, 0.99, 0.9973, 0.999))
    for (g in c(0.75, 0.9, 0.95, 0.99)) {
      k <- onesided(p, g, n)
      ncp <- qnorm(p) * sqrt(n)
      if (ncp < 37) {
        byQt <- qt(g, n - 1, ncp = ncp) / sqrt(n)
        stopifnot(abs(byQt - k) < 1e-7 * k)
      }
      out <- rbind(out, data.frame(n = n, p = p, g = g, k = sprintf("%.15g", k)))
    }
write.csv(out, "one_sided_tolerance.csv", row.names = FALSE, quote = FALSE)

# Exact normal tolerance factors and distribution-free coverages (run from this folder:
# Rscript tolerance_reference.R). Two-sided: the integral of Odeh and Owen solved for k;
# one-sided: the noncentral t quantile, its distribution function integrated over the
# chi-square (qt with ncp switches to an approximation beyond a noncentrality of 37.6 that is
# off in the fourth digit: n = 272, p = 0.9973, g = 0.95 gives 3.020498 by qt, 3.019005 by the
# integral). one_sided_tolerance.csv sweeps the one-sided factor over many sample sizes,
# proportions and confidences; below that noncentrality qt agrees, which the script checks.
f17 <- function(x) sprintf("%.15g", x)
halfwidth <- function(z, p) uniroot(function(r) pnorm(z + r) - pnorm(z - r) - p, c(0, z + 10), tol = 1e-15)$root
confidence <- function(k, p, n) {
  f <- function(u) sapply(u, function(v) dnorm(v) * pchisq((n - 1) * halfwidth(v / sqrt(n), p)^2 / k^2, n - 1, lower.tail = FALSE))
  2 * integrate(f, 0, Inf, rel.tol = 1e-13, abs.tol = 0, subdivisions = 1000)$value
}
pnt <- function(t, df, ncp) {
  f <- function(u) pnorm(t * sqrt(u / df) - ncp) * dchisq(u, df)
  m <- df; s <- sqrt(2 * df)
  integrate(f, max(0, m - 40 * s), m + 40 * s, rel.tol = 2e-14, abs.tol = 0, subdivisions = 1000)$value
}
onesided <- function(p, g, n) {
  d <- qnorm(p) * sqrt(n)
  uniroot(function(t) pnt(t, n - 1, d) - g, c(d * 0.5, d * 3 + 10), tol = 1e-13)$root / sqrt(n)
}
twosided <- function(p, g, n) uniroot(function(k) confidence(k, p, n) - g, c(0.5, 60), tol = 1e-13)$root
out <- data.frame()
for (n in c(5, 6, 10, 25, 31, 100, 250, 1000)) for (pg in list(c(0.9973, 0.95), c(0.95, 0.95), c(0.99, 0.99), c(0.9, 0.75))) {
  p <- pg[1]; g <- pg[2]
  out <- rbind(out, data.frame(n = n, p = p, g = g, two = f17(twosided(p, g, n)),
                               one = f17(onesided(p, g, n))))
}
write.csv(out, "tolerance_factors.csv", row.names = FALSE, quote = FALSE)
df <- data.frame()
for (c in list(c(21, 1, 0.95), c(31, 1, 0.95), c(100, 3, 0.99), c(1000, 10, 0.9)))
  df <- rbind(df, data.frame(n = c[1], depth = c[2], g = c[3], coverage = f17(qbeta(1 - c[3], c[1] - 2 * c[2] + 1, 2 * c[2])),
                             confidenceAt95 = f17(pbeta(0.95, c[1] - 2 * c[2] + 1, 2 * c[2], lower.tail = FALSE))))
write.csv(df, "distribution_free.csv", row.names = FALSE, quote = FALSE)
sweep <- data.frame()
for (n in c(5, 7, 12, 20, 30, 50, 75, 100, 153, 200, 272, 400, 700, 1000, 2500))
  for (p in c(0.9, 0.95, 0.99, 0.9973, 0.999))
    for (g in c(0.75, 0.9, 0.95, 0.99)) {
      k <- onesided(p, g, n)
      ncp <- qnorm(p) * sqrt(n)
      if (ncp < 37) stopifnot(abs(qt(g, n - 1, ncp = ncp) / sqrt(n) - k) < 1e-7 * k)
      sweep <- rbind(sweep, data.frame(n = n, p = p, g = g, k = f17(k)))
    }
write.csv(sweep, "one_sided_tolerance.csv", row.names = FALSE, quote = FALSE)

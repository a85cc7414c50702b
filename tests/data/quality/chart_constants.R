# Control-chart constants for subgroup sizes 2 to 25 from their defining integrals: d2 and d3
# are the mean and the standard deviation of the range of n standard normal observations,
# c4 the mean of the sample standard deviation over sigma.
#   d2 = integral of 1 - Phi(x)^n - Phi(-x)^n
#   E(W^2) = 2 * double integral over x < y of 1 - Phi(y)^n - Phi(-x)^n + (Phi(y) - Phi(x))^n
# Run: Rscript chart_constants.R > chart_constants.csv
d2 <- function(n) integrate(function(x) 1 - pnorm(x)^n - pnorm(-x)^n, -Inf, Inf,
                            rel.tol = 1e-12)$value
w2 <- function(n) {
  inner <- function(y) sapply(y, function(yy)
    integrate(function(t) 1 - pnorm(yy)^n - pnorm(t - yy)^n + (pnorm(yy) - pnorm(yy - t))^n,
              0, Inf, rel.tol = 1e-12)$value)
  2 * integrate(inner, -Inf, Inf, rel.tol = 1e-11)$value
}
c4 <- function(n) sqrt(2 / (n - 1)) * exp(lgamma(n / 2) - lgamma((n - 1) / 2))
cat("n,d2,d3,c4\n")
for (n in 2:25) {
  m <- d2(n)
  s <- sqrt(w2(n) - m^2)
  cat(sprintf("%d,%.12f,%.12f,%.15f\n", n, m, s, c4(n)))
}
for (n in c(30, 50, 100)) cat(sprintf("%d,,,%.15f\n", n, c4(n)))

# Reference values of the distribution-fitting runs (run from this folder:
# Rscript distfit_run_reference.R): the fitted parameters the summaries print and the tail
# areas and critical values of the fitted distributions.
library(MASS)
library(survival)
d <- "../shared/data/"
col <- function(set, name) { x <- read.csv(paste0(d, set, ".csv"))[[name]]; x[!is.na(x)] }
f17 <- function(x) sprintf("%.15g", x)
out <- data.frame()
add <- function(case, what, x) out <<- rbind(out, data.frame(case = case, what = what, value = f17(x)))

x <- col("trees", "Girth")
add("girth", "mean", mean(x)); add("girth", "sd", sd(x))

# The gamma's maximum: the likelihood equation solved tightly, which fitdistr's optimum agrees with.
x <- col("trees", "Volume")
y <- log(mean(x)) - mean(log(x))
a <- uniroot(function(a) log(a) - digamma(a) - y, c(1e-3, 1e4), tol = 1e-15)$root
r <- a / mean(x)
f <- fitdistr(x, "gamma", control = list(reltol = 1e-14))$estimate
stopifnot(abs(f[1] / a - 1) < 1e-5, abs(f[2] / r - 1) < 1e-5)
add("volume", "shape", a); add("volume", "rate", r)
for (v in c(20, 30.5, 60)) add("volume", paste0("below ", v), pgamma(v, a, r))
for (p in c(0.05, 0.5, 0.95)) add("volume", paste0("quantile ", p), qgamma(p, a, r))

# Stack loss above 30 right-censored, lognormal by survreg.
x <- col("stackloss", "stack.loss")
s <- survreg(Surv(x, x <= 30) ~ 1, dist = "lognormal", control = survreg.control(rel.tolerance = 1e-13))
m <- coef(s); v <- s$scale^2
add("stackloss", "mean", exp(m + v / 2)); add("stackloss", "sd", sqrt(exp(2 * m + v) * (exp(v) - 1)))
for (q in c(10, 25)) add("stackloss", paste0("below ", q), plnorm(q, m, s$scale))
for (p in c(0.01, 0.9)) add("stackloss", paste0("quantile ", p), qlnorm(p, m, s$scale))

# The normality, goodness-of-fit and tolerance panes of tree heights.
x <- col("trees", "Height"); n <- length(x); m <- mean(x); s <- sd(x)
k <- ceiling(3.7653 * (n - 1)^0.4)
counts <- table(cut(x, qnorm(seq(0, 1, length.out = k + 1), m, s)))
chi <- sum((counts - n / k)^2 / (n / k))
add("height", "chi-square", chi); add("height", "chi-square P", pchisq(chi, k - 3, lower.tail = FALSE))
w <- shapiro.test(x); add("height", "W", w$statistic); add("height", "W P", w$p.value)
d <- x - m; b1 <- mean(d^3) / mean(d^2)^1.5; b2 <- mean(d^4) / mean(d^2)^2
# D'Agostino's skewness and Anscombe and Glynn's kurtosis transformations.
y <- b1 * sqrt((n + 1) * (n + 3) / (6 * (n - 2)))
beta2 <- 3 * (n^2 + 27 * n - 70) * (n + 1) * (n + 3) / ((n - 2) * (n + 5) * (n + 7) * (n + 9))
w2 <- sqrt(2 * (beta2 - 1)) - 1; delta <- 1 / sqrt(log(sqrt(w2))); alpha <- sqrt(2 / (w2 - 1))
zs <- delta * log(y / alpha + sqrt((y / alpha)^2 + 1))
add("height", "skewness z", zs); add("height", "skewness P", 2 * pnorm(-abs(zs)))
e <- 3 * (n - 1) / (n + 1); v <- 24 * n * (n - 2) * (n - 3) / ((n + 1)^2 * (n + 3) * (n + 5))
sb <- 6 * (n^2 - 5 * n + 2) / ((n + 7) * (n + 9)) * sqrt(6 * (n + 3) * (n + 5) / (n * (n - 2) * (n - 3)))
A <- 6 + 8 / sb * (2 / sb + sqrt(1 + 4 / sb^2)); t <- (1 - 2 / A) / (1 + (b2 - e) / sqrt(v) * sqrt(2 / (A - 4)))
zk <- (1 - 2 / (9 * A) - sign(t) * abs(t)^(1 / 3)) / sqrt(2 / (9 * A))
add("height", "kurtosis z", zk); add("height", "kurtosis P", 2 * pnorm(-abs(zk)))
ks <- suppressWarnings(ks.test(x, "pnorm", m, s, exact = FALSE))
add("height", "DN", ks$statistic); add("height", "DN P", ks$p.value)
# The exact two-sided factor: Odeh and Owen's integral solved for k.
halfwidth <- function(z, p) uniroot(function(r) pnorm(z + r) - pnorm(z - r) - p, c(0, z + 10), tol = 1e-15)$root
confidence <- function(k, p, n) {
  f <- function(u) sapply(u, function(v) dnorm(v) * pchisq((n - 1) * halfwidth(v / sqrt(n), p)^2 / k^2, n - 1, lower.tail = FALSE))
  2 * integrate(f, 0, Inf, rel.tol = 1e-13, abs.tol = 0, subdivisions = 1000)$value
}
kf <- uniroot(function(k) confidence(k, 0.9973, n) - 0.95, c(0.5, 60), tol = 1e-13)$root
add("height", "factor", kf); add("height", "lower", m - kf * s); add("height", "upper", m + kf * s)
add("height", "coverage", 100 * qbeta(0.05, n - 1, 2))
write.csv(out, "distfit_run.csv", row.names = FALSE, quote = FALSE)

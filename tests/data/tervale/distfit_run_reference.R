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
write.csv(out, "distfit_run.csv", row.names = FALSE, quote = FALSE)

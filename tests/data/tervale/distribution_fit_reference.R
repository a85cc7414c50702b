# Reference estimates of the 22 fitted distributions (run from this folder:
# Rscript distribution_fit_reference.R). Moments and closed forms by their formulas; maximum
# likelihood by survreg, fitdistr, or the likelihood equations solved with a tight tolerance.
library(survival)
library(MASS)
d <- "../shared/data/"
col <- function(set, name) { x <- read.csv(paste0(d, set, ".csv"))[[name]]; x[!is.na(x)] }
f17 <- function(x) sprintf("%.15g", x)
out <- data.frame()
add <- function(kind, set, column, count, p) {
  p <- c(p, rep(0, 4 - length(p)))
  out <<- rbind(out, data.frame(kind = kind, set = set, column = column, count = count,
                                p0 = f17(p[1]), p1 = f17(p[2]), p2 = f17(p[3]), p3 = f17(p[4])))
}
gammaShape <- function(x) {
  y <- log(mean(x)) - mean(log(x))
  uniroot(function(a) log(a) - digamma(a) - y, c(1e-3, 1e4), tol = 1e-15)$root
}
x <- col("trees", "Volume"); add(0, "trees", "Volume", 0, mean(x))
x <- col("trees", "Height"); b <- sqrt(6) * sd(x) / pi; add(1, "trees", "Height", 0, c(mean(x) + 0.57721 * b, b))
x <- col("trees", "Volume"); m <- mean(log(x)); v <- var(log(x))
add(2, "trees", "Volume", 0, c(exp(m + v / 2), sqrt(exp(2 * m + v) * (exp(v) - 1)), m, sqrt(v)))
x <- col("trees", "Girth"); add(3, "trees", "Girth", 0, c(mean(x), sd(x)))
x <- col("trees", "Volume")
s <- survreg(Surv(x) ~ 1, dist = "weibull", control = survreg.control(rel.tolerance = 1e-13, iter.max = 200))
add(4, "trees", "Volume", 0, c(1 / s$scale, exp(coef(s))))
x <- col("warpbreaks", "breaks"); add(5, "warpbreaks", "breaks", 0, mean(x))
x <- col("rock", "shape"); m <- mean(x); a <- m * (m * (1 - m) / var(x) - 1); add(6, "rock", "shape", 0, c(a, (1 - m) * a / m))
x <- col("trees", "Girth"); add(7, "trees", "Girth", 0, mean(x))
x <- col("trees", "Volume"); k <- floor(gammaShape(x) + 0.5); add(8, "trees", "Volume", 0, c(k, k / mean(x)))
x <- col("mtcars", "am"); add(9, "mtcars", "am", 0, mean(x))
x <- col("mtcars", "carb"); add(10, "mtcars", "carb", 8, c(mean(x) / 8, 8))
x <- col("iris", "Petal.Width"); m <- mean(x); d2 <- 2 * m / (m - 1)
add(11, "iris", "Petal.Width", 0, c(2 * d2^2 * (d2 - 2) / (var(x) * (d2 - 2)^2 * (d2 - 4) - 2 * d2^2), d2))
x <- col("trees", "Volume"); a <- gammaShape(x); add(12, "trees", "Volume", 0, c(a, a / mean(x)))
x <- col("trees", "Height"); add(13, "trees", "Height", 0, c(median(x), length(x) / sum(abs(x - median(x)))))
x <- col("trees", "Height")
f <- fitdistr(x, "logistic", control = list(reltol = 1e-15, maxit = 5000))$estimate
# Newton's method on the score equations polishes the simplex's estimate.
score <- function(p) { z <- (x - p[1]) / p[2]; c(sum(tanh(z / 2)), sum(z * tanh(z / 2)) - length(x)) }
for (i in 1:20) {
  h <- 1e-6 * abs(f); J <- cbind((score(f + c(h[1], 0)) - score(f - c(h[1], 0))) / (2 * h[1]),
                                 (score(f + c(0, h[2])) - score(f - c(0, h[2]))) / (2 * h[2]))
  f <- f - solve(J, score(f))
}
add(14, "trees", "Height", 0, c(f[1], f[2] * pi / sqrt(3)))
x <- col("warpbreaks", "breaks"); add(15, "warpbreaks", "breaks", 0, c(min(x), max(x)))
x <- col("warpbreaks", "breaks"); add(16, "warpbreaks", "breaks", 0, 1 / (1 + mean(x)))
x <- col("sleep", "extra"); q <- mean(x^2); add(17, "sleep", "extra", 0, 2 * q / (q - 1))
x <- col("trees", "Girth"); add(18, "trees", "Girth", 0, length(x) / sum(log(x)))
x <- col("trees", "Height"); add(19, "trees", "Height", 0, c(min(x), min(max(3 * mean(x) - min(x) - max(x), min(x)), max(x)), max(x)))
x <- col("trees", "Height"); add(20, "trees", "Height", 0, c(min(x), max(x)))
x <- col("warpbreaks", "breaks"); add(21, "warpbreaks", "breaks", 5, c(5 / mean(x), 5))
write.csv(out, "distribution_fits.csv", row.names = FALSE, quote = FALSE)

# Censored maximum likelihood. Codes: -1 left-censored, 1 right-censored, 0 exact.
cens <- data.frame()
addc <- function(kind, set, column, rule, p) {
  p <- c(p, rep(0, 2 - length(p)))
  cens <<- rbind(cens, data.frame(kind = kind, set = set, column = column, rule = rule, p0 = f17(p[1]), p1 = f17(p[2])))
}
ctl <- survreg.control(rel.tolerance = 1e-13, iter.max = 500)
sr <- function(x, code, dist) {
  lo <- ifelse(code > 0, x, ifelse(code < 0, NA, x)); hi <- ifelse(code < 0, x, ifelse(code > 0, NA, x))
  survreg(Surv(lo, hi, type = "interval2") ~ 1, dist = dist, control = ctl)
}
x <- col("stackloss", "stack.loss"); code <- as.numeric(x > 30)
s <- sr(x, code, "lognormal"); m <- coef(s); v <- s$scale^2
addc(2, "stackloss", "stack.loss", ">30", c(exp(m + v / 2), sqrt(exp(2 * m + v) * (exp(v) - 1))))
s <- sr(x, code, "weibull"); addc(4, "stackloss", "stack.loss", ">30", c(1 / s$scale, exp(coef(s))))
s <- sr(x, code, "exponential"); addc(0, "stackloss", "stack.loss", ">30", exp(coef(s)))
x <- col("airquality", "Temp"); code <- ifelse(x < 60, -1, ifelse(x > 90, 1, 0))
s <- sr(x, code, "gaussian"); addc(3, "airquality", "Temp", "<60;>90", c(coef(s), s$scale))
s <- sr(x, code, "logistic"); addc(14, "airquality", "Temp", "<60;>90", c(coef(s), s$scale * pi / sqrt(3)))
s <- sr(x, code, "extreme"); addc(1, "airquality", "Temp", "<60;>90", c(coef(s), s$scale))
x <- col("trees", "Volume"); code <- as.numeric(x > 50)
nll <- function(p) -sum(ifelse(code == 0, dgamma(x, p[1], p[2], log = TRUE), pgamma(x, p[1], p[2], lower.tail = FALSE, log.p = TRUE)))
o <- optim(c(3, 0.1), nll, method = "BFGS", control = list(reltol = 1e-16, maxit = 10000))
o <- optim(o$par, nll, method = "Nelder-Mead", control = list(reltol = 1e-16, maxit = 10000))
addc(12, "trees", "Volume", ">50", o$par)
x <- col("warpbreaks", "breaks"); code <- as.numeric(x > 40)
nll <- function(m) -sum(ifelse(code == 0, dpois(x, m, log = TRUE), ppois(x - 1, m, lower.tail = FALSE, log.p = TRUE)))
addc(5, "warpbreaks", "breaks", ">40", optimize(nll, c(1, 100), tol = 1e-13)$minimum)
write.csv(cens, "censored_fits.csv", row.names = FALSE, quote = FALSE)

# The distribution functions of each kind at its fitted parameters: P(X <= x) and the upper
# tail (P(X > x), for a continuous kind also P(X >= x)).
fits <- read.csv("distribution_fits.csv")
lap <- function(x, m, r, lower) { d <- r * (x - m); if ((d < 0) == lower) 0.5 * exp(-abs(d)) else 1 - 0.5 * exp(-abs(d)) }
tri <- function(x, a, c, b) ifelse(x <= c, (x - a)^2 / ((b - a) * (c - a)), 1 - (b - x)^2 / ((b - a) * (b - c)))
cdf <- function(kind, p, x, lower) {
  switch(as.character(kind),
    "0" = pexp(x, 1 / p[1], lower.tail = lower),
    "1" = if (lower) -expm1(-exp((x - p[1]) / p[2])) else exp(-exp((x - p[1]) / p[2])),
    "2" = plnorm(x, p[3], p[4], lower.tail = lower),
    "3" = pnorm(x, p[1], p[2], lower.tail = lower),
    "4" = pweibull(x, p[1], p[2], lower.tail = lower),
    "5" = ppois(x, p[1], lower.tail = lower),
    "6" = pbeta(x, p[1], p[2], lower.tail = lower),
    "7" = pchisq(x, p[1], lower.tail = lower),
    "8" = pgamma(x, p[1], p[2], lower.tail = lower),
    "9" = pbinom(x, 1, p[1], lower.tail = lower),
    "10" = pbinom(x, p[2], p[1], lower.tail = lower),
    "11" = pf(x, p[1], p[2], lower.tail = lower),
    "12" = pgamma(x, p[1], p[2], lower.tail = lower),
    "13" = lap(x, p[1], p[2], lower),
    "14" = plogis(x, p[1], p[2] * sqrt(3) / pi, lower.tail = lower),
    "15" = { k <- floor(x) - p[1] + 1; N <- p[2] - p[1] + 1; if (lower) k / N else (N - k) / N },
    "16" = pgeom(x, p[1], lower.tail = lower),
    "17" = pt(x, p[1], lower.tail = lower),
    "18" = if (lower) 1 - x^-p[1] else x^-p[1],
    "19" = if (lower) tri(x, p[1], p[2], p[3]) else 1 - tri(x, p[1], p[2], p[3]),
    "20" = punif(x, p[1], p[2], lower.tail = lower),
    "21" = pnbinom(x - p[2], p[2], p[1], lower.tail = lower))
}
points <- list("0" = c(5, 80), "1" = c(65, 85), "2" = c(10, 70), "3" = c(9, 20), "4" = c(12, 60), "5" = c(20, 45),
               "6" = c(0.1, 0.5), "7" = c(8, 25), "8" = c(10, 70), "9" = c(0, 0.5), "10" = c(1, 5), "11" = c(0.5, 4),
               "12" = c(10, 90), "13" = c(70, 85), "14" = c(60, 80), "15" = c(30, 55), "16" = c(3, 60),
               "17" = c(-3, 1.5), "18" = c(2, 30), "19" = c(70, 84), "20" = c(64, 80), "21" = c(12, 40))
fn <- data.frame()
for (i in seq_len(nrow(fits))) {
  p <- as.numeric(fits[i, c("p0", "p1", "p2", "p3")]); kind <- fits$kind[i]
  for (x in points[[as.character(kind)]])
    fn <- rbind(fn, data.frame(kind = kind, x = x, cdf = f17(cdf(kind, p, x, TRUE)), upper = f17(cdf(kind, p, x, FALSE))))
}
write.csv(fn, "distribution_functions.csv", row.names = FALSE, quote = FALSE)

# Winters' seasonal smoothing of the monthly accidental deaths (USAccDeaths, 72 months) started
# from the first values as the forecasting models start it: seasonal factors from the first
# season over the mean of the series (scaled to sum to 12), the trend the mean change per month
# from the first season to the second, the level the first season's mean less six months of
# trend. The sum of squared one-step errors over every month, and the constants in
# [0.0001, 0.9999] that make it least (L-BFGS-B from several starts), rounded to four decimals.
# Run from this folder: Rscript winters_constants.R
x <- read.csv("../shared/data/USAccDeaths.csv")$deaths
sumsq <- function(p, s = 12) {
  a <- p[1]; b <- p[2]; g <- p[3]
  f <- x[1:s] / mean(x); f <- f * s / sum(f)
  trend <- sum((x[s + 1:s] - x[1:s]) / s) / s
  level <- mean(x[1:s]) - (s %/% 2) * trend
  e <- 0
  for (t in seq_along(x)) {
    j <- (t - 1) %% s + 1
    e <- e + (x[t] - f[j] * (level + trend))^2
    next_level <- (1 - a) * (level + trend) + a * x[t] / f[j]
    trend <- (1 - b) * trend + b * (next_level - level)
    f[j] <- (1 - g) * f[j] + g * x[t] / next_level
    level <- next_level
  }
  e
}
best <- NULL
for (a in c(0.2, 0.5, 0.8)) for (b in c(0.05, 0.3)) for (g in c(0.2, 0.5, 0.8)) {
  o <- optim(c(a, b, g), sumsq, method = "L-BFGS-B", lower = 1e-4, upper = 0.9999,
             control = list(factr = 1e2, pgtol = 0))
  if (is.null(best) || o$value < best$value) best <- o
}
r <- round(best$par, 4)
write.csv(data.frame(alpha = r[1], beta = r[2], gamma = r[3], least = sprintf("%.17g", best$value),
                     at_rounded = sprintf("%.17g", sumsq(r)),
                     at_other = sprintf("%.17g", sumsq(c(0.4514, 0.05, 0.5337)))),
          "winters_constants.csv", row.names = FALSE, quote = FALSE)

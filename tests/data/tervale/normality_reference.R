# Reference values of the normality tests (run from this folder: Rscript normality_reference.R).
# A column "a|b" is the first column followed by the second.
d <- "../shared/data/"
col <- function(set, name) {
  parts <- strsplit(name, "|", fixed = TRUE)[[1]]
  x <- unlist(lapply(parts, function(p) read.csv(paste0(d, set, ".csv"))[[p]]))
  x[!is.na(x)]
}
f17 <- function(x) sprintf("%.15g", x)
cases <- list(c("trees", "Height", 3), c("trees", "Height", 4), c("trees", "Girth", 5), c("trees", "Volume", 6),
              c("women", "weight", 7), c("sleep", "extra", 8), c("sleep", "extra", 11), c("morley", "Speed", 12),
              c("sleep", "extra", 20), c("stackloss", "stack.loss", 21), c("trees", "Height", 31),
              c("cars", "dist", 50), c("morley", "Speed", 100), c("airquality", "Temp", 153),
              c("faithful", "eruptions", 272), c("quakes", "mag", 500), c("quakes", "stations", 1000),
              c("quakes", "depth|stations", 2000))
sw <- data.frame()
for (cs in cases) {
  x <- col(cs[1], cs[2])[1:as.integer(cs[3])]
  t <- shapiro.test(x)
  sw <- rbind(sw, data.frame(set = cs[1], column = cs[2], n = cs[3], w = f17(t$statistic), p = f17(t$p.value)))
}
write.csv(sw, "shapiro_wilk.csv", row.names = FALSE, quote = FALSE)

# Chi-square on equiprobable normal classes, the z scores of skewness (D'Agostino) and kurtosis
# (Anscombe-Glynn), and Kolmogorov-Smirnov's asymptotic P against the fitted normal.
other <- data.frame()
for (cs in list(c("trees", "Height"), c("airquality", "Temp"), c("quakes", "mag"))) {
  x <- col(cs[1], cs[2]); n <- length(x)
  k <- min(100, ceiling(3.7653 * (n - 1)^0.4))
  breaks <- c(-Inf, qnorm((1:(k - 1)) / k, mean(x), sd(x)), Inf)
  o <- table(cut(x, breaks, right = TRUE)); e <- n / k
  chi <- sum((o - e)^2 / e)
  m <- x - mean(x); m2 <- mean(m^2); m3 <- mean(m^3); m4 <- mean(m^4)
  y <- m3 / m2^1.5 * sqrt((n + 1) * (n + 3) / (6 * (n - 2)))
  beta2 <- 3 * (n^2 + 27 * n - 70) * (n + 1) * (n + 3) / ((n - 2) * (n + 5) * (n + 7) * (n + 9))
  w2 <- sqrt(2 * (beta2 - 1)) - 1; delta <- 1 / sqrt(log(sqrt(w2))); alpha <- sqrt(2 / (w2 - 1))
  zs <- delta * log(y / alpha + sqrt((y / alpha)^2 + 1))
  b2 <- m4 / m2^2; E <- 3 * (n - 1) / (n + 1); V <- 24 * n * (n - 2) * (n - 3) / ((n + 1)^2 * (n + 3) * (n + 5))
  xx <- (b2 - E) / sqrt(V)
  sb <- 6 * (n^2 - 5 * n + 2) / ((n + 7) * (n + 9)) * sqrt(6 * (n + 3) * (n + 5) / (n * (n - 2) * (n - 3)))
  A <- 6 + 8 / sb * (2 / sb + sqrt(1 + 4 / sb^2))
  T <- (1 - 2 / A) / (1 + xx * sqrt(2 / (A - 4)))
  zk <- (1 - 2 / (9 * A) - sign(T) * abs(T)^(1 / 3)) / sqrt(2 / (9 * A))
  ks <- suppressWarnings(ks.test(x, "pnorm", mean(x), sd(x), exact = FALSE))
  other <- rbind(other, data.frame(set = cs[1], column = cs[2], classes = k, chi = f17(chi),
                                   chiP = f17(pchisq(chi, k - 3, lower.tail = FALSE)),
                                   skewZ = f17(zs), skewP = f17(2 * pnorm(-abs(zs))),
                                   kurtZ = f17(zk), kurtP = f17(2 * pnorm(-abs(zk))),
                                   dn = f17(ks$statistic), ksP = f17(ks$p.value)))
}
write.csv(other, "normality.csv", row.names = FALSE, quote = FALSE)

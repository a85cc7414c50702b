# Reference values of the one- and two-sample hypothesis tests from summary figures, written to
# hyptest_cases.csv and hyptest_power.csv. Samples with a given mean and deviation are built
# exactly (scaled normal scores), so t.test and var.test see those figures. The two-sided
# binomial and Poisson P-values are twice the smaller exact tail.
# Run: Rscript hyptest_cases.R (from this folder).

alts <- c("two.sided", "less", "greater")
sampleWith <- function(n, m, s) { z <- qnorm(ppoints(n)); m + s * (z - mean(z)) / sd(z) }
rows <- list()
add <- function(...) rows[[length(rows) + 1]] <<- data.frame(...)
blank <- list(mean1 = 0, sigma1 = 1, p1 = 0.5, rate1 = 1, n2 = 0, mean2 = 0, sigma2 = 1, p2 = 0.5, rate2 = 1)
row <- function(two, kind, alt, equal, alpha, null, n1, stat, df, p, lo, up, ...) {
  v <- modifyList(blank, list(...))
  add(two = two, kind = kind, alternative = alt, equal = equal, alpha = alpha, null = null, n1 = n1,
      mean1 = v$mean1, sigma1 = v$sigma1, p1 = v$p1, rate1 = v$rate1, n2 = v$n2, mean2 = v$mean2,
      sigma2 = v$sigma2, p2 = v$p2, rate2 = v$rate2, statistic = stat, df = df, pvalue = p, lower = lo, upper = up)
}
NAv <- -32768
twoTail <- function(lower, upper) min(1, 2 * min(lower, upper))

# One mean: t.test.
for (a in 0:2) for (alpha in c(0.05, 0.01, 0.2)) {
  n <- 10; m <- 5.3; s <- 1.7; mu <- 4.2
  tt <- t.test(sampleWith(n, m, s), mu = mu, alternative = alts[a + 1], conf.level = 1 - alpha)
  h <- qt(1 - if (a == 0) alpha / 2 else alpha, n - 1) * s / sqrt(n)
  row(0, 0, a, 1, alpha, mu, n, tt$statistic, tt$parameter, tt$p.value, m - h, m + h, mean1 = m, sigma1 = s)
}
# One deviation: chi-square.
for (a in 0:2) for (alpha in c(0.05, 0.1)) {
  n <- 15; s <- 2.3; s0 <- 1.8; df <- n - 1
  x2 <- s^2 * df / s0^2
  lo <- pchisq(x2, df); up <- pchisq(x2, df, lower.tail = FALSE)
  tail <- if (a == 0) alpha / 2 else alpha
  L <- sqrt(s^2 * df / qchisq(tail, df, lower.tail = FALSE)); U <- sqrt(s^2 * df / qchisq(tail, df))
  if (a == 1) L <- NAv
  if (a == 2) U <- NAv
  row(0, 1, a, 1, alpha, s0, n, x2, df, c(twoTail(lo, up), lo, up)[a + 1], L, U, sigma1 = s)
}
# One proportion: binom.test (one-sided P-values and the exact limits), twice the smaller tail.
for (case in list(c(500, 0.28, 0.25), c(40, 0.3, 0.5), c(10000, 0.5063, 0.5), c(20, 0.05, 0.2))) {
  n <- case[1]; p <- case[2]; p0 <- case[3]; k <- round(n * p)
  for (a in 0:2) for (alpha in c(0.05, 0.1)) {
    bt <- binom.test(k, n, p0, alternative = alts[a + 1], conf.level = 1 - alpha)
    lo <- binom.test(k, n, p0, "less")$p.value; up <- binom.test(k, n, p0, "greater")$p.value
    pv <- if (a == 0) twoTail(lo, up) else bt$p.value
    row(0, 2, a, 1, alpha, p0, n, NAv, 0, pv, bt$conf.int[1], bt$conf.int[2], p1 = p)
  }
}
# One Poisson rate: poisson.test, twice the smaller tail.
for (case in list(c(4, 3, 2), c(10, 0.2, 0.5), c(1000, 5.03, 5), c(2, 40, 30))) {
  n <- case[1]; r <- case[2]; r0 <- case[3]; k <- round(n * r)
  for (a in 0:2) for (alpha in c(0.05, 0.1)) {
    pt_ <- poisson.test(k, n, r0, alternative = alts[a + 1], conf.level = 1 - alpha)
    lo <- poisson.test(k, n, r0, alternative = "less")$p.value; up <- poisson.test(k, n, r0, alternative = "greater")$p.value
    pv <- if (a == 0) twoTail(lo, up) else pt_$p.value
    row(0, 3, a, 1, alpha, r0, n, NAv, 0, pv, pt_$conf.int[1], if (is.finite(pt_$conf.int[2])) pt_$conf.int[2] else NAv, rate1 = r)
  }
}
# Two means: t.test, pooled and Welch.
for (equal in c(1, 0)) for (a in 0:2) for (alpha in c(0.05, 0.1)) {
  x <- sampleWith(12, 5.1, 1.3); y <- sampleWith(15, 4.4, 0.9); d0 <- 0.25
  tt <- t.test(x, y, mu = d0, var.equal = equal == 1, alternative = alts[a + 1], conf.level = 1 - alpha)
  tq <- qt(1 - if (a == 0) alpha / 2 else alpha, tt$parameter)
  h <- tq * tt$stderr
  row(1, 0, a, equal, alpha, d0, 12, tt$statistic, tt$parameter, tt$p.value, 0.7 - h, 0.7 + h,
      mean1 = 5.1, sigma1 = 1.3, n2 = 15, mean2 = 4.4, sigma2 = 0.9)
}
# Two variances: var.test.
for (a in 0:2) for (alpha in c(0.05, 0.1)) for (r0 in c(1, 2.5)) {
  x <- sampleWith(21, 0, 2.2); y <- sampleWith(9, 0, 1.1)
  vt <- var.test(x, y, ratio = r0, alternative = alts[a + 1], conf.level = 1 - alpha)
  L <- vt$conf.int[1]; U <- vt$conf.int[2]
  if (a == 1) L <- NAv
  if (a == 2) U <- NAv
  row(1, 1, a, 1, alpha, r0, 21, vt$statistic, 20, vt$p.value, L, U, sigma1 = 2.2, n2 = 9, sigma2 = 1.1)
}
# Two proportions: prop.test without correction (null difference 0, the pooled error); with a
# null difference the unpooled error, from pnorm.
for (a in 0:2) for (alpha in c(0.05, 0.1)) {
  n1 <- 200; n2 <- 150; p1 <- 0.42; p2 <- 0.3
  pt2 <- prop.test(c(n1 * p1, n2 * p2), c(n1, n2), alternative = alts[a + 1], conf.level = 1 - alpha, correct = FALSE)
  se <- sqrt(p1 * (1 - p1) / n1 + p2 * (1 - p2) / n2); d <- p1 - p2
  h <- qnorm(1 - if (a == 0) alpha / 2 else alpha) * se
  z <- sign(d) * sqrt(pt2$statistic)
  row(1, 2, a, 1, alpha, 0, n1, z, 0, pt2$p.value, d - h, d + h, p1 = p1, n2 = n2, p2 = p2)
  z <- (d - 0.05) / se
  row(1, 2, a, 1, alpha, 0.05, n1, z, 0, c(2 * pnorm(-abs(z)), pnorm(z), pnorm(-z))[a + 1], d - h, d + h,
      p1 = p1, n2 = n2, p2 = p2)
}
# Two Poisson rates: the normal approximation, from pnorm.
for (a in 0:2) for (null in c(0, 0.4)) {
  n1 <- 30; n2 <- 45; r1 <- 3.1; r2 <- 2.4; alpha <- 0.05
  d <- r1 - r2; se <- sqrt(r1 / n1 + r2 / n2); pooled <- (r1 * n1 + r2 * n2) / (n1 + n2)
  se0 <- sqrt(pooled * (1 / n1 + 1 / n2))
  z <- (d - null) / (if (null == 0) se0 else se)
  h <- qnorm(1 - if (a == 0) alpha / 2 else alpha) * se
  row(1, 3, a, 1, alpha, null, n1, z, 0, c(2 * pnorm(-abs(z)), pnorm(z), pnorm(-z))[a + 1], d - h, d + h,
      rate1 = r1, n2 = n2, rate2 = r2)
}
out <- do.call(rbind, rows)
write.csv(format(out, digits = 17), "hyptest_cases.csv", row.names = FALSE, quote = FALSE)

# Power curves: the rejection probability at true values x. Means: the shifted central t with
# the critical value of the alternative; counts: the exact tails beyond the critical counts
# (kL the largest count whose lower tail is at most alpha (or alpha/2), kU likewise at 1 - it;
# rejection below kL + 1 or from kU + 2 up).
critical <- function(q, cdf, quant) { k <- quant(q); if (cdf(k) <= q) k else k - 1 }
power <- list()
addp <- function(...) power[[length(power) + 1]] <<- data.frame(...)
for (a in 0:2) {
  n <- 25; mu0 <- 10; sigma <- 2; alpha <- 0.05; e <- sigma / sqrt(n); df <- n - 1
  tc <- qt(1 - if (a == 0) alpha / 2 else alpha, df)
  for (x in c(9, 9.7, 10, 10.4, 11.2)) {
    d <- (x - mu0) / e
    lo <- pt(-tc - d, df); up <- pt(d - tc, df)
    addp(two = 0, kind = 0, alternative = a, equal = 1, alpha = alpha, null = mu0, n1 = n, n2 = 0, parameter = sigma,
         sigma2 = 0, x = x, power = c(lo + up, lo, up)[a + 1])
  }
  n <- 500; p0 <- 0.25; tail <- if (a == 0) alpha / 2 else alpha
  kL <- critical(tail, function(k) pbinom(k, n, p0), function(q) qbinom(q, n, p0))
  kU <- critical(1 - tail, function(k) pbinom(k, n, p0), function(q) qbinom(q, n, p0))
  for (x in c(0.2, 0.24, 0.25, 0.27, 0.31)) {
    lo <- pbinom(kL, n, x); up <- pbinom(kU + 1, n, x, lower.tail = FALSE)
    addp(two = 0, kind = 2, alternative = a, equal = 1, alpha = alpha, null = p0, n1 = n, n2 = 0, parameter = 0,
         sigma2 = 0, x = x, power = c(lo + up, lo, up)[a + 1])
  }
  n <- 40; r0 <- 2
  kL <- critical(tail, function(k) ppois(k, n * r0), function(q) qpois(q, n * r0))
  kU <- critical(1 - tail, function(k) ppois(k, n * r0), function(q) qpois(q, n * r0))
  for (x in c(1.5, 1.9, 2, 2.3, 2.6)) {
    lo <- ppois(kL, n * x); up <- ppois(kU + 1, n * x, lower.tail = FALSE)
    addp(two = 0, kind = 3, alternative = a, equal = 1, alpha = alpha, null = r0, n1 = n, n2 = 0, parameter = 0,
         sigma2 = 0, x = x, power = c(lo + up, lo, up)[a + 1])
  }
  # Two means, Welch's curve with the samples' own deviations.
  n1 <- 12; n2 <- 15; s1 <- 1.3; s2 <- 0.9; A <- s1^2 / n1; B <- s2^2 / n2; se <- sqrt(A + B)
  cc <- A / (A + B); df <- 1 / (cc^2 / (n1 - 1) + (1 - cc)^2 / (n2 - 1)); tc <- qt(1 - tail, df)
  for (x in c(-1, 0, 0.5, 1.5)) {
    d <- x / se; lo <- pt(-tc - d, df); up <- pt(d - tc, df)
    addp(two = 1, kind = 0, alternative = a, equal = 0, alpha = alpha, null = 0, n1 = n1, n2 = n2, parameter = s1,
         sigma2 = s2, x = x, power = c(lo + up, lo, up)[a + 1])
  }
  # Two variances: F's tails beyond the critical values at the true ratio x.
  n1 <- 21; n2 <- 9; r0 <- 1.5
  fu <- qf(tail, n1 - 1, n2 - 1, lower.tail = FALSE); fl <- qf(tail, n1 - 1, n2 - 1)
  for (x in c(0.5, 1.5, 4, 9)) {
    rho <- x / r0; lo <- pf(fl / rho, n1 - 1, n2 - 1); up <- pf(fu / rho, n1 - 1, n2 - 1, lower.tail = FALSE)
    addp(two = 1, kind = 1, alternative = a, equal = 1, alpha = alpha, null = r0, n1 = n1, n2 = n2, parameter = 0,
         sigma2 = 0, x = x, power = c(lo + up, lo, up)[a + 1])
  }
}
write.csv(format(do.call(rbind, power), digits = 17), "hyptest_power.csv", row.names = FALSE, quote = FALSE)

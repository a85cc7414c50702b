# Reference sizes of the two-sample and k-means sample-size rules, written to
# samsize2_cases.csv: the t refinement of two means, the F tails of two deviations and the F
# test's power against a ratio of them, the arcsine and rate formulas, and for k means the
# studentized range (qtukey) and the noncentral F (pf with ncp), with the achieved tolerances of
# given sizes.
# Run: Rscript samsize2_cases.R (from this folder).

rows <- list()
NOSIZE <- -32768
add <- function(cmp, crit, alt, conf, k, alloc, sigma, p, rate, diff, tol, pct, power, null, given, n1, n2, total,
                achieved = -32768)
  rows[[length(rows) + 1]] <<- data.frame(comparison = cmp, criterion = crit, alternative = alt, confidence = conf,
    groups = k, allocation = alloc, sigma = sigma, proportion = p, rate = rate, difference = diff, tolerance = tol,
    percent = pct, power = power, null = null, given = given, n1 = n1, n2 = n2, total = total, achieved = achieved)
# qtukey stops some 1e-9 short of the quantile; the achieved tolerances take it to full accuracy.
qtk <- function(p, k, df) uniroot(function(q) ptukey(q, k, df) - p, qtukey(p, k, df) + c(-0.01, 0.01), tol = 1e-14)$root
split <- function(N, f) c(max(2, ceiling(N * f)), max(2, ceiling(N * (1 - f))))

for (alt in c(0, 2)) for (conf in c(95, 90)) for (alloc in c(50, 30)) {
  f <- alloc / 100; share <- f * (1 - f)
  alpha <- (1 - conf / 100) / (if (alt == 0) 2 else 1); power <- 80; beta <- 1 - power / 100
  za <- qnorm(alpha, lower.tail = FALSE); zb <- qnorm(beta, lower.tail = FALSE)
  # Two means, sigma 2: tolerance 0.8, power against 1.5.
  for (crit in c(0, 2)) {
    target <- if (crit == 0) 0.8 else 1.5; z <- if (crit == 0) za else za + zb
    N <- max(4, ceiling((z * 2 / target)^2 / share))
    repeat {
      n <- split(N, f); T <- sum(n)
      t <- qt(alpha, T - 2, lower.tail = FALSE) + (if (crit == 2) qt(beta, T - 2, lower.tail = FALSE) else 0)
      if (T >= (t * 2 / target)^2 / share) break
      N <- T + 2
    }
    add(0, crit, alt, conf, 3, alloc, 2, 0.5, 1, 1.5, 0.8, 10, power, 0, 30, n[1], n[2], T)
  }
  # Two deviations: 25 % of the ratio, power against a ratio 1.6.
  r <- 0.25; lo <- (1 - r)^2; hi <- (1 + r)^2; N <- 2
  repeat { n <- split(N, f); if (pf(lo, n[1] - 1, n[2] - 1) + pf(hi, n[1] - 1, n[2] - 1, lower.tail = FALSE) <= 1 - conf / 100) break; N <- N + 2 }
  add(1, 1, alt, conf, 3, alloc, 1, 0.5, 1, 0.6, 0.25, 25, power, 1, 30, n[1], n[2], sum(n))
  # Two proportions 0.4 and two rates 3: tolerance, percent of a null difference 0.5, power.
  for (cmp in 2:3) {
    s <- if (cmp == 2) sqrt(0.4 * 0.6) else sqrt(3); d <- if (cmp == 2) 0.08 else 0.6; delta <- if (cmp == 2) 0.2 else 1.2
    n <- split(max(2, ceiling((za * s / d)^2 / share)), f)
    add(cmp, 0, alt, conf, 3, alloc, 1, 0.4, 3, delta, d, 10, power, 0.5, 30, n[1], n[2], sum(n))
    n <- split(max(2, ceiling((za * s / (20 * 0.5 / 100))^2 / share)), f)
    add(cmp, 1, alt, conf, 3, alloc, 1, 0.4, 3, delta, d, 20, power, 0.5, 30, n[1], n[2], sum(n))
    M <- if (cmp == 2) ((za + zb) / (2 * asin(sqrt(0.4 + delta / 2)) - 2 * asin(sqrt(0.4 - delta / 2))))^2
         else (za + zb)^2 * sqrt(3 + delta) * sqrt(3 - delta) / delta^2
    n <- split(max(2, ceiling(M / share)), f)
    add(cmp, 2, alt, conf, 3, alloc, 1, 0.4, 3, delta, d, 10, power, 0.5, 30, n[1], n[2], sum(n))
    n <- c(40, 40)
    add(cmp, 3, alt, conf, 3, alloc, 1, 0.4, 3, delta, d, 10, power, 0.5, 40, 40, 40, 80,
        achieved = za * s * sqrt(1 / 40 + 1 / 40))
  }
  add(0, 3, alt, conf, 3, alloc, 2, 0.5, 1, 1.5, 0.8, 10, power, 0, 25, 25, 25, 50,
      achieved = qt(alpha, 48, lower.tail = FALSE) * 2 * sqrt(2 / 25))
}
# k means (alpha never halved): the studentized range and the noncentral F.
for (k in c(3, 5)) for (conf in c(95, 99)) {
  alpha <- 1 - conf / 100; sigma <- 1.5; d <- 1; delta <- 1.2
  N <- max(2 * k, ceiling(2 * k * (qnorm(alpha, lower.tail = FALSE) * sigma / d)^2))
  while (N < 2 * k * (qtukey(1 - alpha, k, N - k) * sigma / (sqrt(2) * d))^2) N <- N + k
  n <- N %/% k
  add(4, 0, 0, conf, k, 50, sigma, 0.5, 1, delta, d, 10, 90, 0, 30, n, n, n * k)
  beta <- 0.1; c <- qchisq(alpha, k - 1, lower.tail = FALSE)
  n <- ceiling(2 * sigma^2 * (qnorm(beta, lower.tail = FALSE) + sqrt(c - k + 2))^2 / delta^2)
  repeat {
    N <- n * k; fc <- qf(1 - alpha, k - 1, N - k); phi <- sqrt(n / (2 * k)) * abs(delta) / sigma
    if (pf(fc, k - 1, N - k, ncp = k * phi^2) <= beta) break
    n <- n + 1
  }
  add(4, 2, 0, conf, k, 50, sigma, 0.5, 1, delta, d, 10, 90, 0, 30, n, n, n * k)
  add(4, 3, 0, conf, k, 50, sigma, 0.5, 1, delta, d, 10, 90, 0, 12, 12, 12, 12 * k,
      achieved = qtk(1 - alpha, k, 12 * k - k) / sqrt(2) * sigma * sqrt(2 / 12))
}
# Two deviations against a true ratio 1 + delta (times the null ratio): the smallest total whose
# split reaches the power in the F test the power curve draws; none when the ratio lies on the
# side the one-sided test does not reject.
ratioPower <- function(n, alt, conf, rho) {
  a <- 1 - conf / 100; tail <- if (alt == 0) a / 2 else a; df1 <- n[1] - 1; df2 <- n[2] - 1
  below <- pf(qf(tail, df1, df2) / rho^2, df1, df2)
  above <- pf(qf(tail, df1, df2, lower.tail = FALSE) / rho^2, df1, df2, lower.tail = FALSE)
  if (alt == 1) below else if (alt == 2) above else below + above
}
for (alt in 0:2) for (conf in c(95, 90)) for (alloc in c(50, 30, 25)) for (delta in c(0.6, -0.4, -0.5, 0.25))
  for (power in c(80, 95)) for (null in c(1, 2.5)) {
    rho <- 1 + delta
    if ((alt == 1 && rho > 1) || (alt == 2 && rho < 1)) {
      add(1, 2, alt, conf, 3, alloc, 1, 0.5, 1, delta, 0.25, 25, power, null, 30, NOSIZE, NOSIZE, NOSIZE)
      next
    }
    N <- 2
    repeat { n <- split(N, alloc / 100); if (ratioPower(n, alt, conf, rho) >= power / 100) break; N <- N + 1 }
    add(1, 2, alt, conf, 3, alloc, 1, 0.5, 1, delta, 0.25, 25, power, null, 30, n[1], n[2], sum(n))
  }
# The examples: the defaults (9 and 9); three means, sigma 1, difference 1, power 90 % (27, the
# ceiling of the exact 26.3); two proportions 0.5 against a difference 0.2 at 80 % (97 each).
add(0, 0, 0, 95, 3, 50, 1, 0.5, 1, 1, 1, 10, 95, 0, 30, 9, 9, 18)
n26 <- uniroot(function(n) pf(qf(0.95, 2, 3 * n - 3), 2, 3 * n - 3, ncp = n / 2, lower.tail = FALSE) - 0.9, c(3, 100))$root
add(4, 2, 0, 95, 3, 50, 1, 0.5, 1, 1, 1, 10, 90, 0, 30, ceiling(n26), ceiling(n26), 3 * ceiling(n26))
add(2, 2, 0, 95, 3, 50, 1, 0.5, 1, 0.2, 0.1, 10, 80, 0, 30, 97, 97, 194)
# A tolerance of 150 % of the null ratio: its lower end lies below 0, where no ratio falls, so
# only the upper tail counts (6 and 6; the squared lower end would count a tail of 0.25 too).
N <- 2
repeat { n <- split(N, 0.5); if (pf(2.5^2, n[1] - 1, n[2] - 1, lower.tail = FALSE) <= 0.05) break; N <- N + 2 }
add(1, 0, 0, 95, 3, 50, 1, 0.5, 1, 0.1, 1.5, 10, 95, 1, 30, n[1], n[2], sum(n))
# Settings no size meets: no tolerance, a percent of a null difference 0, a rate difference
# not below the rate, a proportion leaving 0 to 1.
add(0, 0, 0, 95, 3, 50, 1, 0.5, 1, 1, 0, 10, 95, 0, 30, NOSIZE, NOSIZE, NOSIZE)
add(0, 1, 0, 95, 3, 50, 1, 0.5, 1, 1, 1, 10, 95, 0, 30, NOSIZE, NOSIZE, NOSIZE)
add(1, 0, 0, 95, 3, 50, 1, 0.5, 1, 1, -1, 10, 95, 1, 30, NOSIZE, NOSIZE, NOSIZE)
add(3, 2, 0, 95, 3, 50, 1, 0.5, 1, 1, 1, 10, 95, 0, 30, NOSIZE, NOSIZE, NOSIZE)
add(2, 2, 0, 95, 3, 50, 1, 0.9, 1, 0.4, 1, 10, 95, 0, 30, NOSIZE, NOSIZE, NOSIZE)
add(4, 0, 0, 95, 3, 50, 1, 0.5, 1, 1, 0.0001, 10, 95, 0, 30, NOSIZE, NOSIZE, NOSIZE)
write.csv(format(do.call(rbind, rows), digits = 17), "samsize2_cases.csv", row.names = FALSE, quote = FALSE)
cat("exact k-means size", n26, "\n")

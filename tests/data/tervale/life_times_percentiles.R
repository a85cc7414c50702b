# The percentiles of Life Tables (Times) where the survival reaches a level exactly: the OJ
# group of ToothGrowth, its lengths as failure times without withdrawals. With n = 30 and no
# withdrawal, S after the failures up to t is (30 - failures) / 30 exactly, so it meets the
# levels 0.2, 0.3, 0.5, 0.7 and 0.8; every comparison is made here in whole numbers. The estimate
# is the first failure time with S <= q, the upper point the last with S >= q + 0.05, the lower
# the first with S <= q - 0.05 (q = p / 100); the error is Greenwood's at the estimate over the
# slope (S_u - S_l) / (t_l - t_u). Run from this folder: Rscript life_times_percentiles.R
tg <- read.csv("../shared/data/ToothGrowth.csv")
t <- sort(tg$len[tg$supp == "OJ"])
n <- length(t)
failed <- sapply(t, function(x) sum(t <= x))            # failures up to each row's time, the run included
greenwood <- cumsum(1 / ((n - seq_len(n)) * (n - seq_len(n) + 1)))
greenwood[n] <- greenwood[n - 1]                        # the last row adds nothing (one at risk)
last <- sapply(t, function(x) max(which(t == x)))      # each row carries the end of its run
se <- (n - failed) / n * sqrt(greenwood[last])
rows <- lapply(c(75, 70, 50, 30, 25, 20), function(p) {
  # S <= level with S = (n - failed) / n and level = (p + 5 k) / 100, in whole numbers.
  below <- function(k) 100 * (n - failed) <= (p + 5 * k) * n
  above <- function(k) 100 * (n - failed) >= (p + 5 * k) * n
  e <- which(below(0))[1]
  u <- tail(which(above(1)), 1)
  l <- which(below(-1))[1]
  density <- ((n - failed[u]) / n - (n - failed[l]) / n) / (t[l] - t[u])
  data.frame(percent = p, estimate = t[e], error = sprintf("%.15g", se[e] / density))
})
write.csv(do.call(rbind, rows), "life_times_percentiles.csv", row.names = FALSE, quote = FALSE)

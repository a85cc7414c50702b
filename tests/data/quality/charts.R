# Control-chart limits by their definitions, for the quality module's tests.
# Run: Rscript charts.R > charts.csv   (reads the shared data copies of the project)
d2 <- c(NA, 1.128, 1.693, 2.059, 2.326, 2.534, 2.704, 2.847, 2.970, 3.078, 3.173, 3.258, 3.336,
        3.407, 3.472, 3.532, 3.588, 3.640, 3.689, 3.735, 3.778, 3.819, 3.858, 3.895, 3.931)
d3 <- c(NA, 0.853, 0.888, 0.880, 0.864, 0.848, 0.833, 0.820, 0.808, 0.797, 0.787, 0.778, 0.770,
        0.763, 0.756, 0.750, 0.744, 0.739, 0.733, 0.729, 0.724, 0.720, 0.716, 0.712, 0.708)
c4 <- function(n) sqrt(2 / (n - 1)) * exp(lgamma(n / 2) - lgamma((n - 1) / 2))
cat("key,index,value\n")
out <- function(key, v) for (i in seq_along(v)) cat(sprintf("%s,%d,%.15g\n", key, i, v[i]))

m <- read.csv("../shared/data/morley.csv")
g <- split(m$Speed, m$Expt)
n <- 20; xbar <- sapply(g, mean); r <- sapply(g, function(x) diff(range(x))); s <- sapply(g, sd)
xx <- mean(xbar)
# X-bar and R
sig <- mean(r) / d2[n]
out("R.first", c(xx + 3 * sig / sqrt(n), xx, xx - 3 * sig / sqrt(n)))
out("R.second", c(mean(r) + 3 * d3[n] * sig, mean(r), max(mean(r) - 3 * d3[n] * sig, 0)))
out("R.sigma", sig)
# X-bar and S
sig <- mean(s) / c4(n); cc <- c4(n)
out("S.first", c(xx + 3 * sig / sqrt(n), xx, xx - 3 * sig / sqrt(n)))
out("S.second", c(mean(s) + 3 / cc * mean(s) * sqrt(1 - cc^2), mean(s), max(mean(s) - 3 / cc * mean(s) * sqrt(1 - cc^2), 0)))
out("S.sigma", sig)
# X-bar and S-squared: the pooled variance and chi-square quantiles at the normal tails of 3
v <- sum(s^2 * (n - 1)) / sum(rep(n - 1, 5)); sig <- sqrt(v)
out("S2.first", c(xx + 3 * sig / sqrt(n), xx, xx - 3 * sig / sqrt(n)))
out("S2.second", c(v / (n - 1) * qchisq(pnorm(-3), n - 1, lower.tail = FALSE), v,
                   v / (n - 1) * qchisq(pnorm(-3), n - 1)))
out("S2.sigma", sig)
# Moving average (order 5), EWMA (lambda 0.1) and CuSum charts of the subgroup means
sig <- mean(r) / d2[n]
ma <- sapply(1:5, function(i) mean(xbar[max(1, i - 4):i]))
out("MA.stat", ma)
w <- 3 * sig / sqrt(n * 5)
out("MA.upper", xx + w * sqrt(5 / pmin(1:5, 5)) * c(1, 1, 1, 1, 1))
z <- Reduce(function(z, x) 0.1 * x + 0.9 * z, xbar, accumulate = TRUE, xx)[-1]
out("EWMA.stat", z)
w <- 3 * sig / sqrt(n * 1.9 / 0.1)
out("EWMA.upper", xx + w * sqrt(1 - 0.9^(2 * (1:5))))
out("CUSUM.stat", cumsum(xbar - xx))
lead <- log(2 * 0.95 / 0.05) * 2 / n
out("CUSUM.upper", cumsum(xbar - xx)[5] + sig / 2 * (lead + 4:0))

# Individuals on the Nile: X and MR(2), and the EWMA individuals chart
x <- read.csv("../shared/data/Nile.csv")$flow
mr <- abs(diff(x)); sig <- mean(mr) / 1.128
out("X.first", c(mean(x) + 3 * sig, mean(x), mean(x) - 3 * sig))
out("X.second", c(mean(mr) + 3 * 0.853 * sig, mean(mr), max(mean(mr) - 3 * 0.853 * sig, 0)))
out("X.sigma", sig)
out("X.beyond", sum(x > mean(x) + 3 * sig | x < mean(x) - 3 * sig))

# c chart of discoveries
k <- read.csv("../shared/data/discoveries.csv")$count
out("C.first", c(mean(k) + 3 * sqrt(mean(k)), mean(k), max(mean(k) - 3 * sqrt(mean(k)), 0)))
# p, np and u charts on esoph: cases among cases and controls, per-row sizes
e <- read.csv("../shared/data/esoph.csv"); size <- e$ncases + e$ncontrols
p <- e$ncases / size; pbar <- sum(e$ncases) / sum(size); nbar <- mean(size)
out("P.first", c(pbar + 3 * sqrt(pbar * (1 - pbar) / nbar), pbar, max(pbar - 3 * sqrt(pbar * (1 - pbar) / nbar), 0)))
out("P.upperEach", pmin(pbar + 3 * sqrt(pbar * (1 - pbar) / size), 1))
npbar <- mean(e$ncases)
out("NP.first", c(npbar + 3 * sqrt(npbar * (1 - npbar / nbar)), npbar, max(npbar - 3 * sqrt(npbar * (1 - npbar / nbar)), 0)))
# u: cases per subject
u <- e$ncases / size; ubar <- sum(e$ncases) / sum(size); nu <- nbar
out("U.first", c(ubar + 3 * sqrt(ubar / nu), ubar, max(ubar - 3 * sqrt(ubar / nu), 0)))

# Subgroups of 5 in run order: capability against USL 1000, nominal 850, LSL 700, and the limits
# with subgroup 2 left out.
x <- m$Speed; g5 <- split(x, rep(1:20, each = 5))
r5 <- sapply(g5, function(v) diff(range(v))); sig <- mean(r5) / d2[5]; mu <- mean(x)
cp <- 300 / (6 * sig); up <- (1000 - mu) / (3 * sig); lo <- (mu - 700) / (3 * sig)
cpm <- 300 / (6 * sqrt(sum((x - 850)^2) / (length(x) - 1)))
out("CAP", c(cp, min(up, lo), up, lo, 1 / cp, cpm, (mu - 850) / 150))
keep <- setdiff(1:20, 2); xb <- sapply(g5[keep], mean); sig <- mean(r5[keep]) / d2[5]
out("EXCL.first", c(mean(xb) + 3 * sig / sqrt(5), mean(xb), mean(xb) - 3 * sig / sqrt(5)))

# Control to standard (mean 850, sigma 60) of X-bar and R in subgroups of 5; the normalized
# X-bar statistics; the Nile's EWMA individuals chart with lambda 0.2 and its moving-average
# individuals chart of order 7.
out("STD.first", c(850 + 3 * 60 / sqrt(5), 850, 850 - 3 * 60 / sqrt(5)))
out("STD.second", c((d2[5] + 3 * d3[5]) * 60, d2[5] * 60, max((d2[5] - 3 * d3[5]) * 60, 0)))
xb5 <- sapply(g5, mean); sig <- mean(r5) / d2[5]
out("NORM.stat", (xb5 - mean(x)) / (sig / sqrt(5)))
x <- read.csv("../shared/data/Nile.csv")$flow; sig <- mean(abs(diff(x))) / 1.128
out("EWMA2.first", c(mean(x) + 3 * sig * sqrt(0.2 / 1.8), mean(x), mean(x) - 3 * sig * sqrt(0.2 / 1.8)))
out("MA7.first", c(mean(x) + 3 * sig / sqrt(7), mean(x), mean(x) - 3 * sig / sqrt(7)))

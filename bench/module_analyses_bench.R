# R computing what the heavier module analyses compute, on the data module_analyses_bench writes
# (ORVAN_BENCH_DATA names the file it writes too). Prints one line per computation: its name and
# the median milliseconds of the rounds.
#   Rscript bench/module_analyses_bench.R FILE [ROUNDS]
args <- commandArgs(TRUE)
d <- read.csv(args[1])
rounds <- if (length(args) > 1) as.integer(args[2]) else 3

# The processor time (user and system), as the benchmark counts its own, and the wall time.
timed <- function(name, f) {
  ms <- replicate(rounds, {
    t0 <- proc.time()
    f()
    t <- proc.time() - t0
    1000 * c(t[["user.self"]] + t[["sys.self"]], t[["elapsed"]])
  })
  cat(sprintf("%s cpu_ms=%.1f wall_ms=%.1f\n", name, median(ms[1, ]), median(ms[2, ])))
}

# Regression Model Selection: the best subsets of each size among the 20 candidates.
timed("RegressionModelSelection", function()
  summary(leaps::regsubsets(response ~ x1 + x2 + x3 + x4 + x5 + x6 + I(x1^2) + I(x2^2) + I(x3^2) + I(x4^2) + I(x5^2) +
                              I(x6^2) + x1:x2 + x1:x3 + x2:x3 + x4:x5 + x4:x6 + x5:x6 + x1:x4 + x2:x5,
                            data = d, nvmax = 20, method = "exhaustive")))

# Nonlinear regression: the logistic curve the benchmark fits, from the same starting values
# (timed whether or not nls converges).
timed("NonlinearRegression", function()
  try(nls(response ~ p1 / (1 + exp((p2 - x1) / p3)), data = d, start = list(p1 = 15, p2 = 10, p3 = 2)),
      silent = TRUE))

# Logistic regression: the fit by maximum likelihood of b on x1 to x3 and the levels of g4, the
# constant-only model's deviance, and each term's test (the deviance without it).
timed("LogisticRegression", function() {
  fit <- glm(b ~ x1 + x2 + x3 + factor(g4), family = binomial, data = d)
  summary(fit)
  drop1(fit, test = "Chisq")
})

# Forecasting: the airline model of the logarithms, with 12 forecasts.
timed("Forecasting/Airline", function() {
  fit <- arima(ts(log(d$series), frequency = 12), order = c(0, 1, 1),
               seasonal = list(order = c(0, 1, 1), period = 12))
  predict(fit, n.ahead = 12)
})

# Time series descriptive methods: autocorrelations and the periodogram.
timed("TimeSeriesDescriptiveMethods", function() {
  acf(d$series, lag.max = 24, plot = FALSE)
  pacf(d$series, lag.max = 24, plot = FALSE)
  spec.pgram(d$series, taper = 0, detrend = FALSE, plot = FALSE)
})

# Distribution fitting: maximum likelihood fits of the continuous distributions MASS offers.
timed("DistributionFitting/Uncensored", function()
  for (family in c("normal", "lognormal", "exponential", "gamma", "weibull", "logistic", "cauchy"))
    suppressWarnings(if (family == "gamma") MASS::fitdistr(d$life / 100, family) else MASS::fitdistr(d$life, family)))

# Censored distribution fitting: the maximum likelihood fits survreg offers (6 of the analysis'
# 22), 1 in cens marking a censored life.
timed("DistributionFitting/Censored", function()
  for (family in c("weibull", "exponential", "gaussian", "logistic", "lognormal", "loglogistic"))
    survival::survreg(survival::Surv(life, cens == 0) ~ 1, data = d, dist = family))

# Cluster Analysis: Ward's method on the first 16384 rows, standardized, squared Euclidean.
if (rounds > 0 && Sys.getenv("ORVAN_BENCH_R_CLUSTER") != "")
  timed("ClusterAnalysis/Ward/16384", function() {
    x <- scale(d[d$t <= 16384, c("x1", "x2", "x3", "x4", "x5", "x6")])
    cutree(hclust(dist(x)^2, method = "ward.D"), 5)
  })

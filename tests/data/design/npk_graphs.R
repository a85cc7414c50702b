# Reference values of the graph panes of the analysis of R's npk experiment: factors N, P and K
# from 0 to 1 (coded -1/+1), six blocks, main effects and two-factor interactions; and the
# fitted line of a normal plot of seven effects.
# Run: Rscript npk_graphs.R (writes npk_graphs.csv beside it).
npk <- read.csv("../shared/data/npk.csv")
d <- data.frame(block = factor(npk$block), N = 2 * npk$N - 1, P = 2 * npk$P - 1, K = 2 * npk$K - 1,
                y = npk$yield)
fit <- lm(y ~ block + N + P + K + N:P + N:K + P:K, data = d)
s <- summary(fit)
terms <- c("N", "P", "K", "N:P", "N:K", "P:K")
# Standardized effects: |t|, in ascending order with their names.
t <- abs(s$coefficients[terms, 3])
names(t) <- c("A:N", "B:P", "C:K", "AB", "AC", "BC")
o <- order(t)
out <- data.frame(name = paste0("pareto_", names(t)[o]), value = t[o])
# The block-free model gives the predictions the plots draw (blocks balanced: the same effects).
free <- lm(y ~ N + P + K + N:P + N:K + P:K, data = d)
at <- function(N, P, K) predict(free, data.frame(N = N, P = P, K = K))
add <- function(name, value) out <<- rbind(out, data.frame(name = name, value = value))
add("critical_t12", qt(0.975, 12))
add("critical_normal", qnorm(0.975))
add("critical_t16", qt(0.975, 16))
add("main_N_low", at(-1, 0, 0))
add("main_N_high", at(1, 0, 0))
for (p in list(c("N", "P"), c("N", "K"), c("P", "K"))) {
  for (h in c(-1, 1)) for (x in c(-1, 1)) {
    v <- c(N = 0, P = 0, K = 0)
    v[p[1]] <- x
    v[p[2]] <- h
    add(sprintf("pair_%s%s_held%d_at%d", p[1], p[2], h, x), at(v["N"], v["P"], v["K"]))
  }
}
# Square of N and P with K at its centre, corners (0,0), (1,0), (1,1), (0,1); the cube's eight.
corners <- list(c(-1, -1), c(1, -1), c(1, 1), c(-1, 1))
for (k in seq_along(corners)) add(sprintf("square_%d", k - 1), at(corners[[k]][1], corners[[k]][2], 0))
for (z in c(-1, 1)) for (k in seq_along(corners))
  add(sprintf("cube_%d", (z > 0) * 4 + k - 1), at(corners[[k]][1], corners[[k]][2], z))
# Seven effects, two of them large: the normal plot's line through the four left when the three
# farthest from zero are dropped, as score = a + b v.
v <- c(0.3, -6.0, 0.1, -0.4, 5.0, 0.6, -0.2)
sv <- sort(v)
z <- qnorm((seq_along(sv) - 0.375) / (length(sv) + 0.25))
keep <- c(2, 3, 4, 5)  # -0.4, -0.2, 0.1, 0.3: -6, 5 and 0.6 dropped
line <- lm(sv[keep] ~ z[keep])
add("seven_intercept", -coef(line)[1] / coef(line)[2])
add("seven_slope", 1 / coef(line)[2])
# The power curve of N: its effect's standard error s, the t test at 5% on 12 d.f.; the power
# of an effect of 4 s, and at 1.5 s, -2.5 s.
sN <- 2 * s$coefficients["N", 2]
c12 <- qt(0.975, 12)
power <- function(x) 1 + pt(-c12 - x / sN, 12) - pt(c12 - x / sN, 12)
add("power_se", sN)
add("power_at_4se", power(4 * sN))
add("power_at_1.5se", power(1.5 * sN))
add("power_at_-2.5se", power(-2.5 * sN))
# The residuals' median and quartiles (type 2, the averaged inverse of the distribution
# function, as the summary statistics compute them).
r <- residuals(fit)
add("residual_median", median(r))
add("residual_q1", quantile(r, 0.25, type = 2))
add("residual_q3", quantile(r, 0.75, type = 2))
out$value <- sprintf("%.17g", out$value)
write.csv(out, "npk_graphs.csv", row.names = FALSE, quote = FALSE)

# Reference values of the gage studies (tests/quality/gage_test.cpp), from their definitions:
# the ANOVA of a crossed operator-by-part study by lm, the average-and-range estimates with the
# d2* of averaged ranges, the range method on paired columns, and box-plot quartiles of type 2.
# Run from the project's top folder: Rscript tests/data/quality/gage.R
tg <- read.csv("tests/data/shared/data/ToothGrowthTrials.csv")
k <- 5.15
out <- data.frame(name = character(), value = numeric())
put <- function(name, value) out[nrow(out) + 1, ] <<- list(name, value)

# The chart factors as the module tables them (three decimals).
d2 <- c(NA, 1.128, 1.693, 2.059, 2.326, 2.534, 2.704, 2.847, 2.970, 3.078)
d3 <- c(NA, 0.853, 0.888, 0.880, 0.864, 0.848, 0.833, 0.820, 0.808, 0.797)
d2star <- function(m, g) {
  fixed <- list("1 2" = c(1.41, 1.0), "1 3" = c(1.91, 2.0), "1 4" = c(2.24, 2.9),
                "2 2" = c(1.28, 1.9), "2 3" = c(1.81, 3.8), "2 4" = c(2.15, 5.7))
  key <- paste(g, m)
  if (!is.null(fixed[[key]])) return(fixed[[key]])
  nu <- 1 / (2 * (sqrt(1 + 2 * (d3[m] / d2[m])^2 / g) - 1))
  c(d2[m] * (1 + 1 / (4 * nu)), nu)
}

# ANOVA method with the interaction.
fit <- anova(lm(len ~ supp * factor(dose), data = tg))
O <- 2; P <- 3; T <- 10
ms <- fit[["Mean Sq"]]
put("anova.ss.operators", fit[["Sum Sq"]][1]); put("anova.ss.parts", fit[["Sum Sq"]][2])
put("anova.ss.interaction", fit[["Sum Sq"]][3]); put("anova.ss.residual", fit[["Sum Sq"]][4])
put("anova.interaction.f", ms[3] / ms[4])
put("anova.interaction.p", pf(ms[3] / ms[4], 2, 54, lower.tail = FALSE))
ev <- k * sqrt(ms[4]); av <- k * sqrt(max(ms[1] - ms[3], 0) / (T * P))
iv <- k * sqrt(max(ms[3] - ms[4], 0) / T); pv <- k * sqrt(max(ms[2] - ms[3], 0) / (T * O))
put("anova.ev", ev); put("anova.av", av); put("anova.iv", iv)
put("anova.rr", sqrt(ev^2 + av^2 + iv^2)); put("anova.pv", pv)
put("anova.ev.lower", ev / sqrt(qchisq(0.975, 54) / 54)); put("anova.ev.upper", ev / sqrt(qchisq(0.025, 54) / 54))
# Without the interaction: pooled into the residual.
fit2 <- anova(lm(len ~ supp + factor(dose), data = tg))
ms2 <- fit2[["Mean Sq"]]
put("additive.df.residual", fit2$Df[3]); put("additive.ev", k * sqrt(ms2[3]))
put("additive.av", k * sqrt(max(ms2[1], 0) / (T * P))); put("additive.pv", k * sqrt(ms2[2] / (T * O)))

# Average-and-range method.
cells <- aggregate(len ~ supp + dose, data = tg, FUN = function(x) diff(range(x)))
rbar <- mean(cells$len)
om <- tapply(tg$len, tg$supp, mean); pm <- tapply(tg$len, tg$dose, mean)
de <- d2star(T, O * P); do <- d2star(O, 1); dp <- d2star(P, 1)
ev <- rbar * k / de[1]
a <- (diff(range(om)) * k / do[1])^2 - ev^2 / (P * T)
av <- if (a > 0) sqrt(a) else 0
pv <- diff(range(pm)) * k / dp[1]
put("ar.average.range", rbar); put("ar.xbar.range", diff(range(om))); put("ar.d2star", de[1]); put("ar.nu", de[2])
put("ar.ev", ev); put("ar.av", av); put("ar.rr", sqrt(ev^2 + av^2)); put("ar.pv", pv)
put("ar.ev.lower", ev / sqrt(qchisq(0.975, de[2]) / de[2]))
put("ar.ev.upper", ev / sqrt(qchisq(0.025, de[2]) / de[2]))
put("coverage", (2 * pnorm(k / 2) - 1) * 100)

# Range method on the paired sleep columns.
sw <- read.csv("tests/data/shared/data/sleepwide.csv")
r <- abs(sw$drug1 - sw$drug2)
ds <- d2star(2, length(r))
put("range.mean", mean(r)); put("range.d2star", ds[1]); put("range.sigma", mean(r) / ds[1])
put("range.grr", k * mean(r) / ds[1]); put("range.percent", 100 * k * mean(r) / ds[1] / 8)

# Box-plot quartiles (type 2) of small samples, with their fences' outside and far outside counts.
samples <- list(c(1, 2, 3, 4, 100), c(5, 1, 4, 2, 3, 6), c(1, 2, 2, 3, 3, 3, 9, 14),
                c(10, 11, 12, 13, 14, 15, 16, 40, -20, 22))
for (i in seq_along(samples)) {
  x <- samples[[i]]
  q <- quantile(x, c(0.25, 0.75), type = 2)
  iqr <- q[2] - q[1]
  far <- sum(x < q[1] - 3 * iqr | x > q[2] + 3 * iqr)
  outside <- sum(x < q[1] - 1.5 * iqr | x > q[2] + 1.5 * iqr) - far
  put(paste0("box", i, ".lower"), q[1]); put(paste0("box", i, ".upper"), q[2])
  put(paste0("box", i, ".outside"), outside); put(paste0("box", i, ".far"), far)
}
write.csv(out, "tests/data/quality/gage.csv", row.names = FALSE)

# Writes means.txt (from the copy of R's ToothGrowth in ../shared/data): the table of
# least-squares means and the range-test limits of ToothGrowth
# (len on supp and dose with their interaction, sum-to-zero contrasts): per row the count, the
# least-squares mean L'b, its standard error sqrt(L'VL) and the 95 percent limits; per factor the
# LSD, Tukey HSD, Scheffe and Bonferroni limits of a difference of two level means.
options(contrasts = c("contr.sum", "contr.poly"))
tg <- read.csv("../shared/data/ToothGrowth.csv")
tg$supp <- factor(tg$supp); tg$dose <- factor(tg$dose)
fit <- lm(len ~ supp * dose, tg)
V <- vcov(fit); b <- coef(fit); dfE <- df.residual(fit); mse <- deviance(fit) / dfE
grid <- expand.grid(supp = levels(tg$supp), dose = levels(tg$dose))
X <- model.matrix(~ supp * dose, grid)
out <- file("means.txt", "w")
row <- function(label, L, n) {
  m <- sum(L * b); se <- sqrt(drop(t(L) %*% V %*% L)); t <- qt(0.975, dfE)
  cat(label, n, sprintf("%.17g", c(m, se, m - t * se, m + t * se)), "\n", file = out)
}
for (a in levels(tg$supp)) row(paste0("supp:", a), colMeans(X[grid$supp == a, ]), sum(tg$supp == a))
for (d in levels(tg$dose)) row(paste0("dose:", d), colMeans(X[grid$dose == d, ]), sum(tg$dose == d))
for (a in levels(tg$supp)) for (d in levels(tg$dose))
  row(paste0("cell:", a, ":", d), X[grid$supp == a & grid$dose == d, ], sum(tg$supp == a & tg$dose == d))
for (f in c("supp", "dose")) {
  k <- nlevels(tg[[f]]); n <- nrow(tg) / k
  se <- sqrt(mse * 2 / n)
  cat("limits", f, sprintf("%.17g", c(qt(0.975, dfE) * se, qtukey(0.95, k, dfE) / sqrt(2) * se,
    sqrt((k - 1) * qf(0.95, k - 1, dfE)) * se, qt(1 - 0.05 / (k * (k - 1)), dfE) * se)), "\n", file = out)
}
# Sequential sums of squares (anova), and A tested against AB: F = MS(A) / MS(AB) on (1, 2).
a <- anova(fit)
cat("sequential", sprintf("%.17g", a[["Sum Sq"]]), "\n", file = out)
cat("AoverAB", sprintf("%.17g", c(a["supp", "Mean Sq"] / a["supp:dose", "Mean Sq"],
  pf(a["supp", "Mean Sq"] / a["supp:dose", "Mean Sq"], 1, 2, lower.tail = FALSE))), "\n", file = out)
cat("residuals", sprintf("%.17g", residuals(fit)), "\n", file = out)
cat("msB", sprintf("%.17g", a["dose", "Mean Sq"]), "mse", sprintf("%.17g", mse), "\n", file = out)
# An unbalanced design: warpbreaks without its rows of 60 breaks or more; the sequential sums
# of anova() and the adjusted ones of drop1() (wool, tension, wool:tension, residual).
wb <- subset(read.csv("../shared/data/warpbreaks.csv"), breaks < 60)
wfit <- lm(breaks ~ wool * tension, wb)
wa <- anova(wfit)
wd <- drop1(wfit, scope = ~ wool + tension + wool:tension)
cat("wbsequential", sprintf("%.17g", wa[["Sum Sq"]]), "\n", file = out)
cat("wbadjusted", sprintf("%.17g", c(wd[-1, "Sum of Sq"], deviance(wfit))), "\n", file = out)
close(out)

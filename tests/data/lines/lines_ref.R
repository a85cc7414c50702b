# Reference values of the comparison of regression lines on ToothGrowth: len on dose, one line
# per supplement, from R's lm. Run from this folder: Rscript lines_ref.R > lines_ref.txt
options(digits = 17)
emit <- function(name, v) cat(name, formatC(as.numeric(v), digits = 17, format = "g"), "\n")
tg <- read.csv("../shared/data/ToothGrowth.csv")
dw <- function(e) sum(diff(e)^2) / sum(e^2)
fits <- list(separate = len ~ dose + supp + dose:supp, intercept = len ~ dose + dose:supp, single = len ~ dose)
for (name in names(fits)) {
  m <- lm(fits[[name]], data = tg)
  emit(paste0(name, "_coef"), coef(m))
  emit(paste0(name, "_se"), sqrt(diag(vcov(m))))
  emit(paste0(name, "_seqss"), anova(m)[["Sum Sq"]])
  emit(paste0(name, "_stats"), c(summary(m)$r.squared, sigma(m), dw(residuals(m)), mean(abs(residuals(m)))))
  emit(paste0(name, "_leverage"), hatvalues(m))
  emit(paste0(name, "_fitted"), fitted(m))
}
# The intercept and slope tests, and the forecast at dose 2 for OJ with its limits.
m <- lm(len ~ dose + supp + dose:supp, data = tg)
a <- anova(m)
emit("separate_tests", c(a[["F value"]][2:3], a[["Pr(>F)"]][2:3]))
nd <- data.frame(dose = 2, supp = "OJ")
emit("forecast_dose2_oj", c(predict(m, nd, interval = "prediction")[1, ], predict(m, nd, interval = "confidence")[1, 2:3]))

# Reference values of the logistic regression fits, from R's glm(binomial) and lm on public data.
# Run from this folder: Rscript logistic_ref.R > logistic_ref.txt
options(digits = 17)
emit <- function(name, v) cat(name, formatC(as.numeric(v), digits = 17, format = "g"), "\n")
# Iterations run until the estimates settle to every digit, so that the standard errors are
# those at the maximum.
tight <- glm.control(epsilon = 1e-14, maxit = 100)
lastRef <- function(x) { x <- as.character(x); l <- sort(unique(x)); factor(x, levels = c(l[length(l)], l[-length(l)])) }

# A 0/1 response with quantitative and categorical factors; the last sorted level is the reference.
infert <- read.csv("../shared/data/infert.csv")
infert$education <- lastRef(infert$education)
m <- glm(case ~ spontaneous + induced + education, family = binomial, data = infert, control = tight)
emit("infert_coef", coef(m))
emit("infert_se", sqrt(diag(vcov(m))))
emit("infert_deviance", c(deviance(m), df.residual(m), m$null.deviance, m$df.null))
d <- drop1(m, test = "Chisq")
emit("infert_drop1_lrt", d$LRT[-1])
emit("infert_drop1_p", d[-1, "Pr(>Chi)"])
emit("infert_fitted", fitted(m))
emit("infert_leverage", hatvalues(m))
emit("infert_cov2cor", cov2cor(vcov(m)))
ci <- coef(m) + outer(sqrt(diag(vcov(m))), qt(c(0.025, 0.975), df.residual(m)))
emit("infert_ci_t", t(ci))

# Proportions with sample sizes.
esoph <- read.csv("../shared/data/esoph.csv")
esoph$agegp <- lastRef(esoph$agegp)
esoph$n <- esoph$ncases + esoph$ncontrols
esoph$y <- esoph$ncases / esoph$n
esoph$alc <- match(esoph$alcgp, c("0-39g/day", "40-79", "80-119", "120+"))
p <- glm(cbind(ncases, ncontrols) ~ alc + agegp, family = binomial, data = esoph, control = tight)
emit("esoph_coef", coef(p))
emit("esoph_se", sqrt(diag(vcov(p))))
emit("esoph_deviance", c(deviance(p), df.residual(p), p$null.deviance, p$df.null))
# Weighted least squares on the empirical logits, proportions clamped to [0.5/n, 1 - 0.5/n].
yc <- pmin(pmax(esoph$y, 0.5 / esoph$n), 1 - 0.5 / esoph$n)
w <- lm(qlogis(yc) ~ alc + agegp, weights = esoph$n * yc * (1 - yc), data = esoph)
emit("esoph_wls_coef", coef(w))
emit("esoph_wls_se", sqrt(diag(vcov(w))))
emit("esoph_wls_rss", sum(esoph$n * yc * (1 - yc) * residuals(w)^2))

# The same data with the age groups alone, as orvan-run fits them from expressions of the columns.
a <- glm(cbind(ncases, ncontrols) ~ agegp, family = binomial, data = esoph, control = tight)
emit("esoph_age_coef", coef(a))
emit("esoph_age_se", sqrt(diag(vcov(a))))
emit("esoph_age_deviance", c(deviance(a), a$null.deviance))
aw <- lm(qlogis(yc) ~ agegp, weights = esoph$n * yc * (1 - yc), data = esoph)
emit("esoph_age_wls_coef", coef(aw))
emit("esoph_age_wls_se", sqrt(diag(vcov(aw))))

# Backward selection by likelihood-ratio P-values, P-to-remove 0.05.
mt <- read.csv("../shared/data/infert.csv")
terms <- c("age", "parity", "induced", "spontaneous")
removed <- c()
repeat {
  f <- glm(reformulate(terms, "case"), family = binomial, data = mt, control = tight)
  d <- drop1(f, test = "Chisq")
  pv <- d[-1, "Pr(>Chi)"]
  k <- max(which(pv == max(pv)))
  if (pv[k] < 0.05) break
  removed <- c(removed, terms[k]); terms <- terms[-k]
}
cat("infert_backward_removed", removed, "\n")
emit("infert_backward_final_coef", coef(f))
emit("infert_backward_final_deviance", deviance(f))

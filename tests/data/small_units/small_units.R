# Reference values of the regression-type analyses on responses in small units: R's mtcars with
# mpg scaled by 1e-6 and 1e-9, R's npk experiment with yield scaled by the same, and the augmented
# simplex-centroid mixture of tests/data/design/mixture_fits.R with its responses scaled by 1e-6
# and 1e-9. At 1e-9 every sum of squares is below 1e-10 and some residuals too, all of them real.
# Nonlinear Regression fits mpg = a exp(b wt) by R's nls, Logistic Regression am on wt and hp scaled
# by the same by R's glm, and the linear trend taken out of R's Nile flows scaled by 1e-9 leaves
# lm's residuals, some of them below 1e-8. The multivariate tests by cyl of mpg and qsec, and by
# species of three of R's iris measurements, scaled by the same, are R's manova's. Names carry the scale: simple9.se is the standard errors of the simple fit of mpg * 1e-9.
# Run: Rscript small_units.R (writes references.txt beside it).
out <- character()
put <- function(name, v) out <<- c(out, paste(name, paste(sprintf("%.15g", v), collapse = " ")))
mt <- read.csv("../shared/data/mtcars.csv")
npk <- read.csv("../shared/data/npk.csv")
iris <- read.csv("../shared/data/iris.csv")
for (scale in c(6, 9)) {
  y <- mt$mpg * 10^-scale
  fits <- list(simple = lm(y ~ wt, mt), multiple = lm(y ~ wt + hp, mt), poly = lm(y ~ wt + I(wt^2), mt),
               lines = lm(y ~ wt * am, mt))
  for (name in names(fits)) {
    f <- fits[[name]]
    e <- resid(f)
    tag <- paste0(name, scale)
    put(paste0(tag, ".se"), summary(f)$coefficients[, 2])
    put(paste0(tag, ".sigma"), summary(f)$sigma)
    put(paste0(tag, ".r2"), 100 * summary(f)$r.squared)
    put(paste0(tag, ".residuals"), e)
    put(paste0(tag, ".mae"), mean(abs(e)))
    put(paste0(tag, ".dw"), sum(diff(e)^2) / sum(e^2))
  }
  put(paste0("multiple", scale, ".coef"), coef(fits$multiple))

  f <- nls(y ~ a * exp(b * wt), mt, start = list(a = 40 * 10^-scale, b = -0.3))
  tag <- paste0("exp", scale)
  put(paste0(tag, ".coef"), coef(f))
  put(paste0(tag, ".se"), summary(f)$coefficients[, 2])
  put(paste0(tag, ".sigma"), summary(f)$sigma)
  put(paste0(tag, ".mae"), mean(abs(resid(f))))
  put(paste0(tag, ".dw"), sum(diff(resid(f))^2) / sum(resid(f)^2))

  scaled <- data.frame(am = mt$am, wt = mt$wt * 10^-scale, hp = mt$hp * 10^-scale)
  f <- glm(am ~ wt + hp, binomial, scaled)
  tag <- paste0("logit", scale)
  put(paste0(tag, ".coef"), coef(f))
  put(paste0(tag, ".se"), summary(f)$coefficients[, 2])
  put(paste0(tag, ".deviance"), deviance(f))

  # The multivariate tests of General Linear Models and Discriminant Analysis invert and factor
  # cross-product matrices of the responses, of 1e-18 at 1e-9.
  m <- manova(cbind(mpg, qsec) * 10^-scale ~ factor(cyl), mt)
  tests <- c("Wilks", "Pillai", "Hotelling-Lawley", "Roy")
  put(paste0("manova", scale, ".tests"), sapply(tests, function(t) summary(m, test = t)$stats[1, 2]))
  m <- manova(cbind(Sepal.Length, Sepal.Width, Petal.Length) * 10^-scale ~ Species, iris)
  put(paste0("discrim", scale, ".eigenvalues"), summary(m)$Eigenvalues[1, 1:2])
  put(paste0("discrim", scale, ".wilks"), summary(m, test = "Wilks")$stats[1, 2])

  coded <- data.frame(yield = npk$yield * 10^-scale, block = factor(npk$block), N = 2 * npk$N - 1,
                      P = 2 * npk$P - 1, K = 2 * npk$K - 1)
  f <- lm(yield ~ block + (N + P + K)^2, coded)
  tag <- paste0("npk", scale)
  # An effect is twice its coefficient on the coded levels, and so is its standard error.
  put(paste0(tag, ".effect.se"), 2 * summary(f)$coefficients["N", 2])
  put(paste0(tag, ".sigma"), summary(f)$sigma)
  put(paste0(tag, ".r2"), 100 * summary(f)$r.squared)
  put(paste0(tag, ".mae"), mean(abs(resid(f))))
}

t3 <- 1/3
X <- rbind(c(1,0,0),c(0,1,0),c(0,0,1),c(.5,.5,0),c(.5,0,.5),c(0,.5,.5),c(t3,t3,t3),c(2/3,1/6,1/6),c(1/6,2/3,1/6),c(1/6,1/6,2/3))
responses <- c(11.8, 14.9, 8.3, 16.6, 8.1, 12.4, 13.2, 12.9, 14.7, 10.2)
for (scale in c(6, 9)) {
  d <- data.frame(A = X[, 1], B = X[, 2], C = X[, 3], y = responses * 10^-scale)
  f <- lm(y ~ -1 + A + B + C + A:B + A:C + B:C, d)
  tag <- paste0("mixture", scale)
  put(paste0(tag, ".se"), summary(f)$coefficients[, 2])
  put(paste0(tag, ".sigma"), summary(f)$sigma)
  put(paste0(tag, ".r2"), 100 * (1 - deviance(f) / sum((d$y - mean(d$y))^2)))
  put(paste0(tag, ".residuals"), resid(f))
}
flow <- read.csv("../shared/data/Nile.csv")$flow * 1e-9
put("nile9.trend", resid(lm(flow ~ seq_along(flow))))
writeLines(out, "references.txt")

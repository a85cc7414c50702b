# Reference values of the regression-type analyses on responses in small units: R's mtcars with
# mpg scaled by 1e-6 and 1e-9, R's npk experiment with yield scaled by the same, and the augmented
# simplex-centroid mixture of tests/data/design/mixture_fits.R with its responses scaled by 1e-6
# and 1e-9. At 1e-9 every sum of squares is below 1e-10 and some residuals too, all of them real.
# Names carry the scale: simple9.se is the standard errors of the simple fit of mpg * 1e-9.
# Run: Rscript small_units.R (writes references.txt beside it).
out <- character()
put <- function(name, v) out <<- c(out, paste(name, paste(sprintf("%.15g", v), collapse = " ")))
mt <- read.csv("../shared/data/mtcars.csv")
npk <- read.csv("../shared/data/npk.csv")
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
writeLines(out, "references.txt")

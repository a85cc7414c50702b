# Writes reference.csv: what R 4 gives for the fits the simple regression tests check.
# Run from this folder: Rscript reference.R (needs cars.csv and trees.csv of the shared data).
cars <- read.csv("../shared/data/cars.csv")
trees <- read.csv("../shared/data/trees.csv")
out <- character()
put <- function(case, quantity, index, value)
  out <<- c(out, sprintf("%s,%s,%d,%s", case, quantity, index, ifelse(is.na(value), "NA", sprintf("%.17g", value))))

T <- list(
  function(x, y) list(x, y), function(x, y) list(x, log(y)), function(x, y) list(x, 1/y),
  function(x, y) list(1/x, y), function(x, y) list(1/x, 1/y), function(x, y) list(log(x), y),
  function(x, y) list(log(x), log(y)), function(x, y) list(sqrt(x), y), function(x, y) list(x, sqrt(y)),
  function(x, y) list(1/x, log(y)), function(x, y) list(x, log(y/(1-y))), function(x, y) list(log(x), qnorm(y)))
B <- list(identity, exp, function(v) 1/v, identity, function(v) 1/v, identity, exp, identity,
          function(v) ifelse(v >= 0, v^2, 0), exp, plogis, pnorm)

fitCase <- function(case, x, y, model, at) {
  t <- T[[model + 1]](x, y); tx <- t[[1]]; ty <- t[[2]]
  f <- lm(ty ~ tx); s <- summary(f)
  co <- s$coefficients
  for (k in 1:2) {
    put(case, "estimate", k - 1, co[k, 1]); put(case, "stderr", k - 1, co[k, 2])
    put(case, "t", k - 1, co[k, 3]); put(case, "p", k - 1, co[k, 4])
  }
  a <- anova(f)
  put(case, "ssr", 0, a[1, 2]); put(case, "sse", 0, a[2, 2]); put(case, "syy", 0, sum(a[, 2]))
  put(case, "f", 0, a[1, 4]); put(case, "r", 0, cor(tx, ty)); put(case, "s", 0, s$sigma)
  nt <- T[[model + 1]](at, rep(0.5, length(at)))[[1]]
  for (kind in c("prediction", "confidence")) {
    p <- predict(f, data.frame(tx = nt), interval = kind)
    for (i in seq_along(at)) {
      b <- B[[model + 1]](p[i, ])
      put(case, "x", i - 1, at[i]); put(case, "fit", i - 1, b[1])
      put(case, paste0(kind, "_lower"), i - 1, min(b[2], b[3]))
      put(case, paste0(kind, "_upper"), i - 1, max(b[2], b[3]))
    }
  }
  rs <- rstudent(f); h <- hatvalues(f)
  for (i in seq_along(rs)) { put(case, "rstudent", i - 1, rs[i]); put(case, "hat", i - 1, h[i]) }
  fitted <- B[[model + 1]](fitted(f))
  for (i in seq_along(fitted)) put(case, "fitted", i - 1, fitted[i])
}

fitCase("cars_linear", cars$speed, cars$dist, 0, c(4, 25))
lof <- anova(lm(dist ~ speed, cars), lm(dist ~ factor(speed), cars))
put("cars_linear", "pure_ss", 0, lof[2, 2]); put("cars_linear", "pure_df", 0, lof[2, 1])
put("cars_linear", "lof_ss", 0, lof[2, 4]); put("cars_linear", "lof_df", 0, lof[2, 3])
put("cars_linear", "lof_f", 0, lof[2, 5]); put("cars_linear", "lof_p", 0, lof[2, 6])
fitCase("trees_multiplicative", trees$Girth, trees$Volume, 6, c(8.3, 20.6))
fitCase("trees_reciprocal_y", trees$Girth, trees$Volume, 2, c(8.3, 20.6))
fitCase("trees_log_probit", trees$Height / 100, trees$Volume / 100, 11, c(0.7, 0.8))
e <- lm(dist ~ speed, cars[-2, ])
put("cars_without_row_2", "estimate", 0, coef(e)[1]); put("cars_without_row_2", "estimate", 1, coef(e)[2])
put("cars_without_row_2", "s", 0, summary(e)$sigma)
for (pair in list(list("cars", cars$speed, cars$dist), list("trees", trees$Girth, trees$Volume),
                  list("trees_height", trees$Height / 100, trees$Volume / 100)))
  for (m in 0:11) {
    t <- T[[m + 1]](pair[[2]], pair[[3]])
    put(paste0(pair[[1]], "_compare"), "r", m,
        if (all(is.finite(t[[1]])) && all(is.finite(t[[2]]))) cor(t[[1]], t[[2]]) else NA)
  }
writeLines(c("case,quantity,index,value", out), "reference.csv")

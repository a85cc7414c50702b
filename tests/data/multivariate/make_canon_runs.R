# R's values for the Canonical Correlations runs: the correlations, their tests and the
# standardized coefficients of each case, and every canonical variable of every row (empty in
# a row with a missing value), as the long table canon_runs.csv (case, what, row, col, value).
# Run from the checkout's root:
#   Rscript tests/data/multivariate/make_canon_runs.R
# The coefficients are cancor's times sqrt(n - 1), so that each canonical variable of the
# standardized columns has variance 1; each pair is determined up to its sign.

rows <- list()
add_case <- function(case, data, first, second) {
  complete <- complete.cases(data[, c(first, second)])
  x <- scale(as.matrix(data[complete, first, drop = FALSE]))
  y <- scale(as.matrix(data[complete, second, drop = FALSE]))
  n <- nrow(x)
  p1 <- ncol(x)
  q <- ncol(y)
  cc <- cancor(x, y)
  xcoef <- cc$xcoef[, 1:q, drop = FALSE] * sqrt(n - 1)
  ycoef <- cc$ycoef[, 1:q, drop = FALSE] * sqrt(n - 1)
  r <- cc$cor
  lambda <- sapply(1:q, function(i) prod(1 - r[i:q]^2))
  chi <- -(n - 1 - (p1 + q + 1) / 2) * log(lambda)
  df <- (q - 1:q + 1) * (p1 - 1:q + 1)
  u <- matrix(NA, nrow(data), q)
  w <- matrix(NA, nrow(data), q)
  u[complete, ] <- x %*% xcoef
  w[complete, ] <- y %*% ycoef
  long <- function(what, m) data.frame(case = case, what = what, row = as.vector(row(m)) - 1,
                                       col = as.vector(col(m)) - 1, value = as.vector(m))
  rows[[length(rows) + 1]] <<- rbind(
    long("n", matrix(n)), long("eigenvalue", matrix(r^2)), long("correlation", matrix(r)),
    long("wilks", matrix(lambda)), long("chisquare", matrix(chi)), long("df", matrix(df)),
    long("p", matrix(pchisq(chi, df, lower.tail = FALSE))),
    long("first", xcoef), long("second", ycoef), long("u", u), long("w", w))
}

life <- read.csv("tests/data/shared/data/LifeCycleSavings.csv")
add_case("life", life, c("sr", "dpi", "ddpi"), c("pop15", "pop75"))
# The first set without the constant column that the runs add to it as 0*ddpi+1.
add_case("life2", life, c("sr", "dpi"), c("pop15", "pop75"))
air <- read.csv("tests/data/shared/data/airquality.csv")
add_case("air", air, c("Ozone", "Solar.R", "Wind"), c("Temp", "Month"))
mtcars <- read.csv("tests/data/shared/data/mtcars.csv")
add_case("mtcars1", mtcars, "mpg", "wt")

out <- do.call(rbind, rows)
out$value <- ifelse(is.na(out$value), "", sprintf("%.17g", out$value))
write.csv(out, "tests/data/multivariate/canon_runs.csv", row.names = FALSE, quote = FALSE)

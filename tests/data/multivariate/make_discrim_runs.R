# R's values for the Discriminant Analysis runs, as the long table discrim_runs.csv (case, what,
# row, col, value): the eigenvalues and tests of the discriminant functions, the classification
# functions (the pooled covariance's linear rule with log(prior) in the constant),
# MASS::lda's scaling and scores, the classification table of predict(lda()), and the Wilks'
# lambdas and F-to-enter of a forward selection's steps. Run from the checkout's root:
#   Rscript tests/data/multivariate/make_discrim_runs.R
library(MASS)

rows <- list()
long <- function(case, what, m) {
  m <- as.matrix(m)
  data.frame(case = case, what = what, row = as.vector(row(m)) - 1, col = as.vector(col(m)) - 1,
             value = as.vector(m))
}
add_case <- function(case, x, group, prior) {
  x <- as.matrix(x)
  group <- factor(group)
  g <- nlevels(group)
  n <- nrow(x)
  means <- t(sapply(levels(group), function(l) colMeans(x[group == l, , drop = FALSE])))
  W <- Reduce(`+`, lapply(levels(group), function(l) {
    d <- scale(x[group == l, , drop = FALSE], scale = FALSE)
    crossprod(d)
  }))
  Tm <- crossprod(scale(x, scale = FALSE))
  S <- W / (n - g)
  coef <- solve(S, t(means))
  const <- -0.5 * colSums(t(means) * coef) + log(prior)
  ev <- Re(eigen(solve(W, Tm - W))$values)[1:min(g - 1, ncol(x))]
  m <- ncol(x)
  lambda <- sapply(seq_along(ev), function(i) prod(1 / (1 + ev[i:length(ev)])))
  chi <- -(n - 1 - (m + g) / 2) * log(lambda)
  df <- (g - seq_along(ev)) * (m - seq_along(ev) + 1)
  fit <- lda(x, group, prior = prior)
  pred <- predict(fit)
  rows[[length(rows) + 1]] <<- rbind(
    long(case, "eigenvalue", ev), long(case, "wilks", lambda), long(case, "chisquare", chi),
    long(case, "df", df), long(case, "p", pchisq(chi, df, lower.tail = FALSE)),
    long(case, "coefficients", coef), long(case, "constant", const),
    long(case, "scaling", fit$scaling), long(case, "scores", pred$x),
    long(case, "table", unclass(table(group, pred$class))))
}
forward <- function(case, x, group) {
  x <- as.matrix(x)
  group <- factor(group)
  n <- nrow(x)
  g <- nlevels(group)
  wilks <- function(vars) {
    W <- Reduce(`+`, lapply(levels(group), function(l)
      crossprod(scale(x[group == l, vars, drop = FALSE], scale = FALSE))))
    det(W) / det(crossprod(scale(x[, vars, drop = FALSE], scale = FALSE)))
  }
  chosen <- c()
  before <- 1
  step <- 0
  repeat {
    left <- setdiff(seq_len(ncol(x)), chosen)
    if (length(left) == 0) break
    k <- length(chosen)
    f <- sapply(left, function(v) (n - g - k) / (g - 1) * (before / wilks(c(chosen, v)) - 1))
    if (max(f) < 4) break
    best <- left[which.max(f)]
    chosen <- c(chosen, best)
    before <- wilks(chosen)
    rows[[length(rows) + 1]] <<- rbind(long(case, "entered", best - 1), long(case, "f", max(f)),
                                       long(case, "lambda", before))
    rows[[length(rows)]]$row <<- step
    step <- step + 1
  }
}

iris <- read.csv("tests/data/shared/data/iris.csv")
add_case("iris", iris[, 1:4], iris$Species, rep(1 / 3, 3))
forward("iris_forward", iris[, 1:4], iris$Species)
mtcars <- read.csv("tests/data/shared/data/mtcars.csv")
cyl <- factor(mtcars$cyl)
add_case("mtcars_size", mtcars[, c("mpg", "disp", "hp", "wt")], mtcars$cyl, as.vector(table(cyl)) / nrow(mtcars))

out <- do.call(rbind, rows)
out$value <- sprintf("%.17g", out$value)
write.csv(out, "tests/data/multivariate/discrim_runs.csv", row.names = FALSE, quote = FALSE)

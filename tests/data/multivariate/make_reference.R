# Reference values of the multivariate tests, written by R from the public data sets in
# tests/data/shared/data. Run from the checkout's root:
#   Rscript tests/data/multivariate/make_reference.R
# Every file is a long table: a case name, indexes, a value with 17 significant digits.

library(MASS)

data_dir <- "tests/data/shared/data"
out_dir <- "tests/data/multivariate"
read_data <- function(name) read.csv(file.path(data_dir, paste0(name, ".csv")))
g17 <- function(x) sprintf("%.17g", x)
write_table <- function(frame, file) {
  for (k in seq_along(frame)) if (is.double(frame[[k]])) frame[[k]] <- g17(frame[[k]])
  write.csv(frame, file.path(out_dir, file), row.names = FALSE, quote = FALSE)
}
long_matrix <- function(case, m) {
  data.frame(case = case, row = rep(seq_len(nrow(m)) - 1, ncol(m)),
             col = rep(seq_len(ncol(m)) - 1, each = nrow(m)), value = as.vector(m))
}

# ---- Eigen decomposition of symmetric matrices of a minimal-standard generator's numbers ----
# a[i][j] for i <= j row by row from x <- 16807 x mod (2^31 - 1), starting at the order,
# as u = x / (2^31 - 1) - 0.5.
random_symmetric <- function(n) {
  x <- n
  a <- matrix(0, n, n)
  for (i in 1:n) for (j in i:n) {
    x <- (16807 * x) %% 2147483647
    a[i, j] <- a[j, i] <- x / 2147483647 - 0.5
  }
  a
}
eigen_rows <- list()
for (n in c(10, 64, 100)) {
  e <- eigen(random_symmetric(n), symmetric = TRUE)
  eigen_rows[[length(eigen_rows) + 1]] <- data.frame(order = n, k = seq_len(n) - 1, value = e$values)
  if (n == 10) write_table(long_matrix("order10", e$vectors), "eigen_vectors.csv")
}
write_table(do.call(rbind, eigen_rows), "eigen_values.csv")

# ---- Principal components: eigenvalues of correlation and covariance matrices ----
usa <- read_data("USArrests")[, c("Murder", "Assault", "UrbanPop", "Rape")]
air <- read_data("airquality")[, c("Ozone", "Solar.R", "Wind", "Temp")]
swiss <- read_data("swiss")[, -1]
mtcars <- read_data("mtcars")[, -1]
life <- read_data("LifeCycleSavings")[, -1]
iris <- read_data("iris")
pca_cases <- list(
  list("usarrests_cor", cor(usa)),
  list("usarrests_cov", cov(usa)),
  list("airquality_pairwise_cor", cor(air, use = "pairwise.complete.obs")),
  list("airquality_complete_cor", cor(air, use = "complete.obs")),
  list("airquality_pairwise_cov", cov(air, use = "pairwise.complete.obs")),
  list("swiss_cor", cor(swiss)),
  list("mtcars_cor", cor(mtcars)),
  list("lifecyclesavings_cov", cov(life)),
  list("iris_cor", cor(iris[, 1:4])))
pca_rows <- lapply(pca_cases, function(c) {
  v <- eigen(c[[2]], symmetric = TRUE)$values
  data.frame(case = c[[1]], k = seq_along(v) - 1, value = pmax(v, 0))
})
write_table(do.call(rbind, pca_rows), "pca_eigenvalues.csv")
pc <- prcomp(usa, scale. = TRUE)
write_table(rbind(long_matrix("rotation", pc$rotation), long_matrix("scores", pc$x)), "pca_usarrests.csv")

# ---- Factor analysis by principal factors, rotated to the optimum of each criterion ----
# Orthomax criterion sum_j [sum_i l_ij^4 - gamma/p (sum_i l_ij^2)^2] (quartimax gamma 0,
# varimax 1, equamax m/2), maximized by gradient projection over orthogonal matrices, with the
# rows normalized to unit length first.
orthomax <- function(a, gamma, eps = 1e-12, maxit = 5000) {
  p <- nrow(a)
  h <- sqrt(rowSums(a^2))
  a <- a / h
  crit <- function(l) {
    l2 <- l^2
    list(f = -sum(l2^2) / 4 + gamma / (4 * p) * sum(colSums(l2)^2),
         g = -(l^3) + gamma / p * l %*% diag(colSums(l2), ncol(l)))
  }
  tm <- diag(ncol(a))
  l <- a %*% tm
  q <- crit(l)
  grad <- crossprod(a, q$g)
  f <- q$f
  al <- 1
  for (iter in 1:maxit) {
    m <- crossprod(tm, grad)
    s <- (m + t(m)) / 2
    gp <- grad - tm %*% s
    if (sqrt(sum(gp^2)) < eps) break
    al <- 2 * al
    for (i in 0:40) {
      x <- tm - al * gp
      sv <- svd(x)
      tmt <- sv$u %*% t(sv$v)
      lt <- a %*% tmt
      qt <- crit(lt)
      if (qt$f < f - 0.5 * sum(gp^2) * al) break
      al <- al / 2
    }
    # No step improves the criterion as rounded: the rest is left to fixed steps below.
    if (i == 40) break
    tm <- tmt
    f <- qt$f
    grad <- crossprod(a, qt$g)
  }
  # The criterion is flat at its optimum, so its rounding stops the search some 1e-8 short in
  # the loadings; fixed projected-gradient steps drive the gradient itself to rounding.
  for (k in 1:100000) {
    l <- a %*% tm
    grad <- crossprod(a, crit(l)$g)
    m <- crossprod(tm, grad)
    gp <- grad - tm %*% ((m + t(m)) / 2)
    if (sqrt(sum(gp^2)) < 1e-15) break
    sv <- svd(tm - 0.1 * gp)
    tm <- sv$u %*% t(sv$v)
  }
  stopifnot(sqrt(sum(gp^2)) < 1e-14)
  (a %*% tm) * h
}
principal_factors <- function(x, m, smc) {
  r <- cor(x)
  h0 <- if (smc) 1 - 1 / diag(solve(r)) else rep(1, ncol(r))
  diag(r) <- h0
  e <- eigen(r, symmetric = TRUE)
  values <- pmax(e$values, 0)
  list(initial = h0, values = values,
       loadings = e$vectors[, 1:m, drop = FALSE] %*% diag(sqrt(values[1:m]), m))
}
factor_rows <- list()
factor_values <- list()
add_factor_case <- function(case, x, m, smc, rotations) {
  pf <- principal_factors(x, m, smc)
  final <- rowSums(pf$loadings^2)
  factor_values[[length(factor_values) + 1]] <<- rbind(
    data.frame(case = case, what = "initial", k = seq_along(pf$initial) - 1, value = pf$initial),
    data.frame(case = case, what = "eigenvalue", k = seq_along(pf$values) - 1, value = pf$values),
    data.frame(case = case, what = "final", k = seq_along(final) - 1, value = final))
  for (rotation in rotations) {
    l <- switch(rotation,
      varimax = {
        # stats::varimax stops on a relative change of its criterion, which leaves the
        # loadings some 1e-8 from the optimum: the gradient method goes on to rounding.
        l <- orthomax(pf$loadings, 1)
        v <- unclass(varimax(pf$loadings, normalize = TRUE, eps = 1e-15)$loadings)
        stopifnot(max(abs(sort(abs(l)) - sort(abs(v)))) < 1e-6)
        l
      },
      quartimax = orthomax(pf$loadings, 0),
      equamax = orthomax(pf$loadings, m / 2))
    factor_rows[[length(factor_rows) + 1]] <<- long_matrix(paste(case, rotation, sep = "_"), l)
  }
}
add_factor_case("swiss2", swiss, 2, TRUE, c("varimax"))
add_factor_case("swiss3", swiss, 3, TRUE, c("varimax", "quartimax", "equamax"))
add_factor_case("mtcars3", mtcars, 3, FALSE, c("varimax", "quartimax", "equamax"))
write_table(do.call(rbind, factor_values), "factor_values.csv")
write_table(do.call(rbind, factor_rows), "factor_loadings.csv")

# ---- Canonical correlations ----
canon_rows <- list()
add_canon_case <- function(case, x, y) {
  n <- nrow(x)
  cc <- cancor(scale(x), scale(y))
  q <- ncol(y)
  p1 <- ncol(x)
  xcoef <- cc$xcoef[, 1:q, drop = FALSE] * sqrt(n - 1)
  ycoef <- cc$ycoef[, 1:q, drop = FALSE] * sqrt(n - 1)
  r <- cc$cor
  lambda <- sapply(1:q, function(i) prod(1 - r[i:q]^2))
  chi <- -(n - 1 - (p1 + q + 1) / 2) * log(lambda)
  df <- (q - 1:q + 1) * (p1 - 1:q + 1)
  u1 <- scale(x) %*% xcoef[, 1]
  w1 <- scale(y) %*% ycoef[, 1]
  canon_rows[[length(canon_rows) + 1]] <<- rbind(
    data.frame(case = case, what = "correlation", row = 1:q - 1, col = 0, value = r),
    data.frame(case = case, what = "wilks", row = 1:q - 1, col = 0, value = lambda),
    data.frame(case = case, what = "chisquare", row = 1:q - 1, col = 0, value = chi),
    data.frame(case = case, what = "df", row = 1:q - 1, col = 0, value = df),
    data.frame(case = case, what = "p", row = 1:q - 1, col = 0, value = pchisq(chi, df, lower.tail = FALSE)),
    cbind(what = "first", long_matrix(case, xcoef)),
    cbind(what = "second", long_matrix(case, ycoef)),
    data.frame(case = case, what = "u1", row = seq_len(n) - 1, col = 0, value = as.vector(u1)),
    data.frame(case = case, what = "w1", row = seq_len(n) - 1, col = 0, value = as.vector(w1)))
}
add_canon_case("lifecyclesavings", life[, c("sr", "dpi", "ddpi")], life[, c("pop15", "pop75")])
add_canon_case("mtcars", mtcars[, c("mpg", "disp", "hp", "wt")], mtcars[, c("drat", "qsec", "gear")])
add_canon_case("iris", iris[, c("Sepal.Length", "Sepal.Width")], iris[, c("Petal.Length", "Petal.Width")])
write_table(do.call(rbind, canon_rows), "canonical.csv")

# ---- Discriminant analysis ----
discrim_rows <- list()
add_discrim_case <- function(case, x, group, prior_by_size) {
  x <- as.matrix(x)
  group <- factor(group)
  n <- nrow(x)
  g <- nlevels(group)
  means <- sapply(levels(group), function(l) colMeans(x[group == l, , drop = FALSE]))
  w <- Reduce(`+`, lapply(levels(group), function(l) {
    d <- scale(x[group == l, , drop = FALSE], scale = FALSE)
    crossprod(d)
  }))
  t <- crossprod(scale(x, scale = FALSE))
  e <- eigen(solve(w) %*% (t - w))
  values <- Re(e$values)
  sizes <- as.vector(table(group))
  prior <- if (prior_by_size) sizes / n else rep(1 / g, g)
  coef <- (n - g) * solve(w) %*% means
  const <- log(prior) - 0.5 * colSums(means * coef)
  fit <- lda(x, group, prior = prior)
  counts <- table(group, predict(fit)$class)
  f <- min(g - 1, ncol(x))
  # Bartlett's test of each function and those after it.
  lambda <- sapply(1:f, function(i) prod(1 / (1 + values[i:ncol(x)])))
  chi <- -(n - 1 - (ncol(x) + g) / 2) * log(lambda)
  df <- (g - 1:f) * (ncol(x) - 1:f + 1)
  discrim_rows[[length(discrim_rows) + 1]] <<- rbind(
    data.frame(case = case, what = "eigenvalue", row = seq_len(f) - 1, col = 0, value = values[1:f]),
    data.frame(case = case, what = "chisquare", row = seq_len(f) - 1, col = 0, value = chi),
    data.frame(case = case, what = "p", row = seq_len(f) - 1, col = 0, value = pchisq(chi, df, lower.tail = FALSE)),
    cbind(what = "coefficients", long_matrix(case, coef)),
    data.frame(case = case, what = "constant", row = seq_len(g) - 1, col = 0, value = const),
    cbind(what = "scaling", long_matrix(case, fit$scaling)),
    cbind(what = "counts", long_matrix(case, matrix(as.vector(counts), g))),
    cbind(what = "scores", long_matrix(case, predict(fit)$x)))
}
add_discrim_case("iris", iris[, 1:4], iris$Species, FALSE)
add_discrim_case("mtcars_cyl", mtcars[, c("mpg", "disp", "hp", "drat", "wt")], mtcars$cyl, TRUE)
write_table(do.call(rbind, discrim_rows), "discriminant.csv")

# Stepwise selection by partial F statistics from Wilks' lambda, whose ratio for a variable
# entering or leaving gives its F-to-enter or F-to-remove; Rao's F approximation of the
# model's lambda.
wilks <- function(x, group, vars) {
  if (length(vars) == 0) return(1)
  x <- as.matrix(x[, vars, drop = FALSE])
  w <- Reduce(`+`, lapply(levels(group), function(l) crossprod(scale(x[group == l, , drop = FALSE], scale = FALSE))))
  det(w) / det(crossprod(scale(x, scale = FALSE)))
}
step_rows <- list()
add_step_case <- function(case, x, group, backward, f_enter, f_remove, max_steps = 50) {
  group <- factor(group)
  n <- nrow(x)
  g <- nlevels(group)
  p <- ncol(x)
  model <- if (backward) 1:p else integer(0)
  for (step in 0:(max_steps - 1)) {
    k <- length(model)
    lam <- wilks(x, group, model)
    if (k > 0) {
      q <- g - 1
      t <- if (k^2 + q^2 == 5) 1 else sqrt((k^2 + q^2 - 5) / (k^2 * q^2 - 4))
      ws <- n - 1 - (k + g) / 2
      y <- lam^t
      df1 <- q * k
      df2 <- ws / t - q * k / 2 + 1
      fa <- (1 - y) * df2 / (y * df1)
      step_rows[[length(step_rows) + 1]] <<- data.frame(case = case, step = step, what = c("size", "wilks", "f", "p"),
        value = c(k, lam, fa, pf(fa, df1, df2, lower.tail = FALSE)))
    }
    remove_f <- sapply(model, function(v) (wilks(x, group, setdiff(model, v)) / lam - 1) * (n - k - g + 1) / (g - 1))
    outside <- setdiff(1:p, model)
    enter_f <- sapply(outside, function(v) (lam / wilks(x, group, c(model, v)) - 1) * (n - k - g) / (g - 1))
    if (length(model) > 0 && min(remove_f) < f_remove) {
      v <- model[which.min(remove_f)]
      step_rows[[length(step_rows) + 1]] <<- data.frame(case = case, step = step, what = c("removed", "f_change"),
        value = c(v - 1, min(remove_f)))
      model <- setdiff(model, v)
    } else if (length(outside) > 0 && max(enter_f) >= f_enter) {
      v <- outside[max(which(enter_f == max(enter_f)))]
      step_rows[[length(step_rows) + 1]] <<- data.frame(case = case, step = step, what = c("entered", "f_change"),
        value = c(v - 1, max(enter_f)))
      model <- sort(c(model, v))
    } else {
      break
    }
  }
  step_rows[[length(step_rows) + 1]] <<- data.frame(case = case, step = -1, what = "model", value = model - 1)
}
add_step_case("iris_forward", iris[, 1:4], iris$Species, FALSE, 4, 4)
add_step_case("iris_forward5", iris[, 1:4], iris$Species, FALSE, 5, 5)
add_step_case("iris_backward", iris[, 1:4], iris$Species, TRUE, 4, 4)
add_step_case("mtcars_forward", mtcars[, c("mpg", "disp", "hp", "drat", "wt", "qsec", "vs", "am", "gear", "carb")],
              mtcars$cyl, FALSE, 2, 2)
write_table(do.call(rbind, step_rows), "stepwise.csv")

# ---- Cluster analysis of the standardized arrests ----
z <- scale(as.matrix(usa))
n <- nrow(z)
pair_distance <- function(metric) {
  d <- matrix(0, n, n)
  for (i in 1:n) for (j in 1:n) {
    diff <- z[i, ] - z[j, ]
    d[i, j] <- switch(metric, sqeuclidean = sum(diff^2), euclidean = sqrt(sum(diff^2)), cityblock = sum(abs(diff)))
  }
  as.dist(d)
}
methods <- c(single = "single", complete = "complete", centroid = "centroid", median = "median",
             average = "average", ward = "ward.D")
cluster_rows <- list()
for (metric in c("sqeuclidean", "euclidean", "cityblock")) {
  d <- pair_distance(metric)
  for (name in names(methods)) {
    h <- hclust(d, methods[[name]])
    # Each cluster is labelled by its smallest member, counted from 0.
    members <- list()
    first <- second <- integer(n - 1)
    for (s in 1:(n - 1)) {
      sides <- lapply(h$merge[s, ], function(m) if (m < 0) -m else members[[m]])
      members[[s]] <- unlist(sides)
      labels <- sort(sapply(sides, min))
      first[s] <- labels[1] - 1
      second[s] <- labels[2] - 1
    }
    case <- paste(name, metric, sep = "_")
    cluster_rows[[length(cluster_rows) + 1]] <- rbind(
      data.frame(case = case, what = "first", k = 1:(n - 1) - 1, value = first),
      data.frame(case = case, what = "second", k = 1:(n - 1) - 1, value = second),
      data.frame(case = case, what = "height", k = 1:(n - 1) - 1, value = h$height),
      data.frame(case = case, what = "cut4", k = 1:n - 1, value = cutree(h, 4) - 1))
  }
}
distance_rows <- list(
  data.frame(case = "euclidean", what = "distance", k = seq_len(n * (n - 1) / 2) - 1,
             value = as.vector(dist(z, "euclidean"))),
  data.frame(case = "manhattan", what = "distance", k = seq_len(n * (n - 1) / 2) - 1,
             value = as.vector(dist(z, "manhattan"))))
ward4 <- cutree(hclust(pair_distance("sqeuclidean"), "ward.D"), 4)
centroids <- aggregate(usa, list(ward4), mean)[, -1]
# Variable v, cluster c at v * 4 + c.
cluster_rows[[length(cluster_rows) + 1]] <- data.frame(case = "ward4", what = "centroid", k = 0:15,
  value = as.vector(as.matrix(centroids)))

# k-means as this system runs it: each item to its nearest seed, clusters numbered by their
# seed rows, then items scanned in order, each moved to the first cluster whose centroid is
# strictly nearer than its own (never the last member of a cluster), the scan starting again
# after every item that moved.
part_kmeans <- function(z, seeds, metric) {
  distance <- function(a, b) switch(metric, sqeuclidean = sum((a - b)^2), euclidean = sqrt(sum((a - b)^2)),
                                    cityblock = sum(abs(a - b)))
  n <- nrow(z)
  k <- length(seeds)
  nearest <- integer(n)
  for (i in 1:n) {
    best <- Inf
    for (c in 1:k) {
      d <- if (i == seeds[c]) -1 else distance(z[i, ], z[seeds[c], ])
      if (d < best) { best <- d; nearest[i] <- c }
    }
  }
  membership <- rank(seeds)[nearest]
  centroid <- function(c) colMeans(z[membership == c, , drop = FALSE])
  centres <- t(sapply(1:k, centroid))
  passes <- 0
  repeat {
    passes <- passes + 1
    moved <- FALSE
    for (i in 1:n) {
      for (c in 1:k) {
        current <- membership[i]
        if (c == current || sum(membership == current) < 2) next
        if (distance(z[i, ], centres[c, ]) < distance(z[i, ], centres[current, ])) {
          membership[i] <- c
          centres[current, ] <- centroid(current)
          centres[c, ] <- centroid(c)
          moved <- TRUE
        }
      }
      if (moved) break
    }
    if (!moved) break
  }
  list(membership = membership - 1, passes = passes)
}
kmeans_cases <- list(
  list("usarrests_sqeuclidean", z, c(5, 10, 23, 36), "sqeuclidean"),
  list("usarrests_cityblock", z, c(5, 10, 23, 36), "cityblock"),
  list("iris_euclidean", as.matrix(iris[, 1:4]), c(1, 51, 101), "euclidean"))
for (c in kmeans_cases) {
  km <- part_kmeans(c[[2]], c[[3]], c[[4]])
  cluster_rows[[length(cluster_rows) + 1]] <- rbind(
    data.frame(case = c[[1]], what = "kmeans", k = seq_along(km$membership) - 1, value = km$membership),
    data.frame(case = c[[1]], what = "passes", k = 0, value = km$passes))
}
macqueen <- kmeans(z, centers = z[c(5, 10, 23, 36), ], algorithm = "MacQueen")
cluster_rows[[length(cluster_rows) + 1]] <- data.frame(case = "usarrests_macqueen", what = "kmeans",
  k = 1:n - 1, value = macqueen$cluster - 1)
write_table(do.call(rbind, c(cluster_rows, distance_rows)), "cluster.csv")

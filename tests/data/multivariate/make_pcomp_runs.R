# The data the Principal Components and Factor Analysis runs read besides the public data sets
# and make_reference.R's values: swiss's correlation
# matrix typed as six columns of six rows (the columns named as swiss's). Run from the
# checkout's root:
#   Rscript tests/data/multivariate/make_pcomp_runs.R
# Its eigenvalues are the case swiss_cor of pca_eigenvalues.csv (make_reference.R).

swiss <- read.csv("tests/data/shared/data/swiss.csv")[, -1]
r <- cor(swiss)
frame <- as.data.frame(apply(r, 2, function(x) sprintf("%.17g", x)))
write.csv(frame, "tests/data/multivariate/swiss_correlations.csv", row.names = FALSE, quote = FALSE)

# Factor scores of swiss's two classical factors after varimax: the standardized data times the
# rotated loadings of make_reference.R (case swiss2_varimax).
loadings <- read.csv("tests/data/multivariate/factor_loadings.csv")
l <- loadings[loadings$case == "swiss2_varimax", ]
L <- matrix(0, 6, 2)
L[cbind(l$row + 1, l$col + 1)] <- l$value
scores <- scale(as.matrix(swiss)) %*% L
write.csv(data.frame(row = rep(seq_len(nrow(scores)) - 1, 2), col = rep(0:1, each = nrow(scores)),
                     value = sprintf("%.17g", as.vector(scores))),
          "tests/data/multivariate/swiss_factor_scores.csv", row.names = FALSE, quote = FALSE)

# The data the Principal Components runs read besides the public data sets: swiss's correlation
# matrix typed as six columns of six rows (the columns named as swiss's). Run from the
# checkout's root:
#   Rscript tests/data/multivariate/make_pcomp_runs.R
# Its eigenvalues are the case swiss_cor of pca_eigenvalues.csv (make_reference.R).

swiss <- read.csv("tests/data/shared/data/swiss.csv")[, -1]
r <- cor(swiss)
frame <- as.data.frame(apply(r, 2, function(x) sprintf("%.17g", x)))
write.csv(frame, "tests/data/multivariate/swiss_correlations.csv", row.names = FALSE, quote = FALSE)

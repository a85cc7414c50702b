# Three columns of 1884 rows: a holds the neighbours of 0.1, 0.1 + k 2^-56 for k = -4..4 in turn
# (written with 17 digits, so that each is read back as the same double), b and c one-decimal
# values. Their correlations depend on a's deviations from its mean, a few units of the last
# digit of 0.1: a mean off by a few units leaves them nothing. R's cor and the partial
# correlations of a with b given c, from solve(cor), with every row complete (both data modes
# take the same pairs).
# Run from this folder: Rscript neighbours.R > neighbours_ref.txt (writes neighbours.csv)
set.seed(172)
n <- 1884
k <- rep(-4:4, length.out = n)
a <- 0.1 + k * 2^-56
b <- round(10 + rnorm(n) - 0.05 * k, 1)
c <- round(5 + rnorm(n) + 0.3 * b, 1)
d <- data.frame(a = sprintf("%.17g", a), b = sprintf("%.1f", b), c = sprintf("%.1f", c))
write.csv(d, "neighbours.csv", row.names = FALSE, quote = FALSE)
back <- read.csv("neighbours.csv")
stopifnot(identical(back$a, a))
r <- cor(back)
inverse <- solve(r)
partial <- -inverse / sqrt(outer(diag(inverse), diag(inverse)))
cat("pearson", sprintf("%.17g", r), "\n")
cat("partial", sprintf("%.17g", partial[upper.tri(partial)]), "\n")

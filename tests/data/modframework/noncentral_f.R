# Reference values of the noncentral F distribution:
#   Rscript noncentral_f.R > noncentral_f.csv
# Each row is f, df1, df2, ncp, lower, upper. R's pf(f, df1, df2, ncp) gives the lower tail to
# about 1e-9 absolutely and its upper tail as 1 minus that, so both tails are written from the
# Poisson mixture of pbeta's two tails, summed over every weight that counts; where a tail is
# above 1e-6 the script checks it against pf(ncp) to 1e-8.
options(digits = 17)
series <- function(f, d1, d2, ncp, lower) {
  x <- d1 * f / (d1 * f + d2)
  j <- 0:max(200, ceiling(ncp / 2 + 60 * sqrt(ncp / 2 + 1)))
  sum(dpois(j, ncp / 2) * pbeta(x, d1 / 2 + j, d2 / 2, lower.tail = lower))
}
cat("# R", paste(R.version$major, R.version$minor, sep = "."), "noncentral F tails; made by noncentral_f.R\n")
cat("f,df1,df2,ncp,lower,upper\n")
for (d in list(c(1, 10), c(4, 10), c(3, 40), c(10, 3), c(50, 200)))
  for (ncp in c(0.5, 4, 25, 400))
    for (p in c(1e-8, 0.01, 0.5, 0.99, 1 - 1e-8)) {
      f <- signif(qf(p, d[1], d[2], ncp), 10)
      lo <- series(f, d[1], d[2], ncp, TRUE)
      up <- series(f, d[1], d[2], ncp, FALSE)
      r <- pf(f, d[1], d[2], ncp)
      if (lo > 1e-6 && up > 1e-6) stopifnot(abs(lo - r) < 1e-8)
      if (lo > 1e-300 && up > 1e-300)
        cat(sprintf("%.17g,%g,%g,%g,%.17g,%.17g\n", f, d[1], d[2], ncp, lo, up))
    }

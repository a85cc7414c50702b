# Reference values of the modules' upper tails of the normal, t and F distributions, and of the
# noncentral t distribution function far into its lower tail:
#   Rscript upper_tails.R > upper_tails.csv
# Each row is fn, a1, a2, a3, value with the routine's own argument order. The points reach from
# the body to tails near 1e-300, where a tail taken as 1 minus the distribution function would
# be 0 or lose its digits.
rows <- list()
add <- function(fn, a1, a2, a3, value) {
  n <- length(value)
  rows[[length(rows) + 1]] <<- data.frame(fn = fn, a1 = rep_len(a1, n), a2 = rep_len(a2, n),
                                           a3 = rep_len(a3, n), value = value)
}
z <- c(-3, 0, 1.5, 8.25, 20.9623881055448, 25.5023896, 37.5)
add("NormalUpperTail", z, NA, NA, pnorm(z, lower.tail = FALSE))
for (df in c(1, 4, 14, 48, 1000)) {
  t <- c(-2, 0, 0.5, 9.46398999, 23.64, 63.69, 1e4)
  add("TDistUpperTail", t, df, NA, pt(t, df, lower.tail = FALSE))
}
for (dfs in list(c(1, 14), c(2, 48), c(5, 30), c(30, 5))) {
  f <- c(0.2, 1, 89.5671065, 4056.4, 1e6, 1e12)
  add("FDistUpperTail", f, dfs[1], dfs[2], pf(f, dfs[1], dfs[2], lower.tail = FALSE))
}
# NoncentralTCdf(df, delta, t) below 0, as the integral over the chi-square variable v of
# P(Z <= t sqrt(v / df) - delta): pt with ncp takes 1 minus the upper tail there and keeps only
# about 1e-12 of it.
noncentral <- function(t, df, delta)
  integrate(function(v) pnorm(t * sqrt(v / df) - delta) * dchisq(v, df), 0, Inf,
            rel.tol = 1e-13, abs.tol = 0, subdivisions = 1000)$value
for (df in c(4, 19, 99)) {
  for (delta in c(-1.5, 0.5, 3)) {
    t <- c(-30, -12, -6, -1)
    add("NoncentralTCdf", df, delta, t, sapply(t, noncentral, df = df, delta = delta))
  }
}
out <- do.call(rbind, rows)
cat("# R", paste(R.version$major, R.version$minor, sep = "."),
    "pnorm, pt and pf with lower.tail = FALSE; the noncentral t by integrate(); made by upper_tails.R\n")
cat("fn,a1,a2,a3,value\n")
num <- function(v) ifelse(is.na(v), "", sprintf("%.17g", v + 0))
cat(paste0(paste(out$fn, num(out$a1), num(out$a2), num(out$a3), num(out$value), sep = ","), "\n"), sep = "")

# Reference curves for the smoothing tests: R's lowess without interpolation (delta = 0) on the
# monthly sunspot numbers (2820 months), by month and by year (runs of twelve equal x), with
# neighbourhoods of 1410 and 2792 points (spans 50 and 99 of 2820), plain and with one
# robustness pass. Run from this folder: Rscript sunspots_lowess.R
x <- as.numeric(time(sunspots))
y <- as.numeric(sunspots)
n <- length(x)
out <- data.frame(month = sprintf("%.17g", x), year = floor(x), y = sprintf("%.17g", y))
for (xs in c("month", "year")) {
  xv <- if (xs == "month") x else floor(x)
  for (points in c(1410, 2792)) {
    for (iter in 0:1) {
      fit <- lowess(xv, y, f = points / n, iter = iter, delta = 0)
      # lowess returns the curve in x order; x is already ascending, so rows line up.
      stopifnot(all(fit$x == xv))
      out[[sprintf("%s_%d_%d", xs, points, iter)]] <- sprintf("%.17g", fit$y)
    }
  }
}
write.csv(out, "sunspots_lowess.csv", row.names = FALSE, quote = FALSE)

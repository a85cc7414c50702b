# Reference values of the multivariate analyses on variables in units far apart: 20 rows in four
# groups g, x1 and x4 correlating -0.03, y and yb (about 1e10) two responses. The pairs are taken
# as given (x1, x4), in units 1e-9 and 1e9 (x1s, x4b; ys = y 1e-9, yb) and in units 1e-150 and
# 1e150. The discriminant functions of x1 and x4 by g and the multivariate tests of y and yb by g
# are R's manova's, the canonical correlations of (x1, x4) with (y, yw) cancor's; names carry
# the units: manova150.tests is the four tests of y 1e-150 and yb 1e140; in 150small every
# variable is in units of 1e-150, whose cross products' determinants lie below the doubles'.
# Run: Rscript mixed_units.R (writes references.txt beside it).
out <- character()
put <- function(name, v) out <<- c(out, paste(name, paste(sprintf("%.15g", v), collapse = " ")))
d <- read.csv("mixed_units.csv")
d$g <- factor(d$g)
tests <- c("Wilks", "Pillai", "Hotelling-Lawley", "Roy")
# The units of the first and second variable, and of yb.
pairs <- list("1" = c(1, 1, 1e-10), "9" = c(1e-9, 1e9, 1), "150" = c(1e-150, 1e150, 1e140),
              "150small" = c(1e-150, 1e-150, 1e-160))
for (tag in names(pairs)) {
  u <- pairs[[tag]]
  m <- manova(cbind(d$x1 * u[1], d$x4 * u[2]) ~ d$g)
  put(paste0("discrim", tag, ".eigenvalues"), summary(m)$Eigenvalues[1, 1:2])
  put(paste0("discrim", tag, ".wilks"), summary(m, test = "Wilks")$stats[1, 2])
  m <- manova(cbind(d$y * u[1], d$yb * u[3]) ~ d$g)
  put(paste0("manova", tag, ".tests"), sapply(tests, function(t) summary(m, test = t)$stats[1, 2]))
  put(paste0("canon", tag, ".correlations"),
      cancor(cbind(d$x1 * u[1], d$x4 * u[2]), cbind(d$y * u[1], d$yw * u[2]))$cor)
}
writeLines(out, "references.txt")

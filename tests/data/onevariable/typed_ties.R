# Decimals beside a value far larger than they are: the typed column x, and the paired columns
# first and second, whose differences are the same decimals (0.01, 0.02 twice, 0.03 three times
# and one far larger). As decimals the mode is 0.03; against a null value of 0.025, 3 values lie
# below and 4 above. The sign test by its normal approximation with continuity correction, and
# wilcox.test(exact = FALSE, correct = TRUE) of the decimal differences from the null value
# (rounded to 10 digits, so that the decimals that are equal tie).
# Printed as key and numbers: the sign line holds below, above, z and P.
# Run from this folder: Rscript typed_ties.R > typed_ties_ref.txt
d <- read.csv("typed_ties.csv")
null <- 0.025
report <- function(key, x) {
    counts <- table(x)
    cat(paste0(key, "_mode"), names(counts)[counts == max(counts)], "\n")
    below <- sum(x < null)
    above <- sum(x > null)
    m <- below + above
    z <- max(0, (max(below, above) - 0.5 - m / 2) / (sqrt(m) / 2))
    cat(paste0(key, "_sign"), below, above, sprintf("%.17g", z), sprintf("%.17g", 2 * pnorm(z, lower.tail = FALSE)), "\n")
    w <- wilcox.test(round(x - null, 10), exact = FALSE, correct = TRUE)
    cat(paste0(key, "_rankp"), sprintf("%.17g", w$p.value), "\n")
}
report("typed", d$x)
report("paired", round(d$first - d$second, 10))

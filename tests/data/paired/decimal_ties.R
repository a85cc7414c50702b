# Nine pairs whose differences are -0.3 four times (each a different double: 10.9 - 11.2,
# 9.5 - 9.8, 3.2 - 3.5 and 2.4 - 2.7 differ in their last digits) and -0.5 twice. As decimals
# the mode is -0.3; the signed rank test ties the four -0.3 as well (wilcox.test of the decimal
# differences, normal approximation with continuity correction, and its statistic's z).
# Run from this folder: Rscript decimal_ties.R > decimal_ties_ref.txt
d <- read.csv("decimal_ties.csv")
x <- round(d$first - d$second, 10)
counts <- table(x)
cat("mode", names(counts)[counts == max(counts)], "\n")
w <- wilcox.test(x, exact = FALSE, correct = TRUE)
cat("rankp", sprintf("%.17g", w$p.value), "\n")

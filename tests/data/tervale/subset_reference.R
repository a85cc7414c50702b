# Reference values of Subset Analysis and Row-Wise Statistics (subset_stats.csv): the summary
# statistics of each group and of the Total. Quartiles and medians as quantile(type = 2).
# Run from this folder: Rscript subset_reference.R
d <- "../shared/data/"
stats <- function(x) {
  x <- x[!is.na(x)]
  n <- length(x)
  q <- quantile(x, c(0.25, 0.5, 0.75), type = 2, names = FALSE)
  v <- if (n > 1) var(x) else 0
  c(count = n, mean = mean(x), median = q[2],
    geomean = if (all(x > 0)) exp(mean(log(x))) else NA,
    variance = v, sd = sqrt(v), se = sqrt(v / n), min = min(x), max = max(x),
    range = max(x) - min(x), q1 = q[1], q3 = q[3], iqr = q[3] - q[1],
    cv = 100 * sqrt(v) / mean(x), sum = sum(x))
}
rows <- list()
add <- function(case, group, x) {
  s <- stats(x)
  rows[[length(rows) + 1]] <<- data.frame(case = case, group = group, statistic = names(s), value = unname(s))
}
iris <- read.csv(paste0(d, "iris.csv"))
for (sp in sort(unique(iris$Species))) add("iris", sp, iris$Petal.Length[iris$Species == sp])
add("iris", "Total", iris$Petal.Length)
# The Means Table at 90 %: each group's own t limits.
for (sp in c(sort(unique(iris$Species)), "Total")) {
  x <- if (sp == "Total") iris$Petal.Length else iris$Petal.Length[iris$Species == sp]
  h <- qt(0.95, length(x) - 1) * sd(x) / sqrt(length(x))
  rows[[length(rows) + 1]] <- data.frame(case = "iris", group = sp, statistic = c("lower90", "upper90"),
                                         value = mean(x) + c(-h, h))
}
trees <- read.csv(paste0(d, "trees.csv"))
for (i in seq_len(nrow(trees))) add("trees", i, unlist(trees[i, ]))
add("trees", "Total", unlist(trees))
# Ozone and Solar.R: rows 5 and 27 hold no value at all, other rows one or two.
air <- read.csv(paste0(d, "airquality.csv"))[, c("Ozone", "Solar.R")]
for (i in seq_len(nrow(air))) if (any(!is.na(air[i, ]))) add("air", i, unlist(air[i, ]))
add("air", "Total", unlist(air))
out <- do.call(rbind, rows)
write.csv(transform(out, value = sprintf("%.17g", value)), "subset_stats.csv", row.names = FALSE, quote = FALSE)

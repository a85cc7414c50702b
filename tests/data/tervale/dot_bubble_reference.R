# Reference values of the dot diagram and the bubble chart: Rscript dot_bubble_reference.R
# writes dot_bubble.csv (case, value).
f <- faithful$eruptions
rows <- list()
add <- function(case, value) rows[[length(rows) + 1]] <<- data.frame(case = case, value = format(value, digits = 15))
add("faithful count", length(f))
add("faithful distinct", length(unique(f)))
add("faithful mean", mean(f))
add("faithful sd", sd(f))
small <- c(1, 2, 2, 3, 3, 3)
add("small mean", mean(small))
add("small sd", sd(small))
# Ten intervals of the axis 1.6 to 5.1: (lo, hi], the first closed below.
counts <- table(cut(f, breaks = 1.6 + (0:10) * 3.5 / 10, include.lowest = TRUE))
for (j in seq_along(counts)) add(paste("faithful interval", j - 1), counts[[j]])
# Bubble chart of USArrests: the rows plotted and the drawn size of the largest and smallest
# Assault at a maximum size of 10.
a <- USArrests$Assault
add("usarrests rows", sum(complete.cases(USArrests[, c("Murder", "UrbanPop", "Assault")])))
add("usarrests smallest size", sqrt(min(a)) * 10 / sqrt(max(a)))
write.csv(do.call(rbind, rows), "dot_bubble.csv", row.names = FALSE, quote = FALSE)

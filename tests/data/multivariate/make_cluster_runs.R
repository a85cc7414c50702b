# R's values for the Cluster Analysis runs on USArrests, standardized, as the long table
# cluster_runs.csv (case, what, row, col, value): for each hierarchical method the merge heights
# of hclust on squared Euclidean distances (Ward's as the running sums of half the heights) and
# cutree's four clusters with their centroids (aggregate of the raw columns), and the partition
# of MacQueen's k-means from rows 5, 10, 23 and 36. Run from the checkout's root:
#   Rscript tests/data/multivariate/make_cluster_runs.R

x <- read.csv("tests/data/shared/data/USArrests.csv")[, c("Murder", "Assault", "UrbanPop", "Rape")]
z <- scale(x)
d2 <- dist(z)^2
rows <- list()
long <- function(case, what, m) {
  m <- as.matrix(m)
  data.frame(case = case, what = what, row = as.vector(row(m)) - 1, col = as.vector(col(m)) - 1,
             value = as.vector(m))
}
for (method in c("single", "complete", "centroid", "median", "average", "ward.D")) {
  h <- hclust(d2, method)
  heights <- if (method == "ward.D") cumsum(h$height / 2) else h$height
  cl <- cutree(h, 4)
  centroids <- as.matrix(aggregate(x, list(cl), mean)[, -1])
  rows[[length(rows) + 1]] <- rbind(long(method, "height", heights), long(method, "cluster", cl),
                                    long(method, "centroid", centroids))
}
km <- kmeans(z, centers = z[c(5, 10, 23, 36), ], algorithm = "MacQueen")
rows[[length(rows) + 1]] <- rbind(long("kmeans", "cluster", km$cluster), long("kmeans", "size", km$size))

out <- do.call(rbind, rows)
out$value <- sprintf("%.17g", out$value)
write.csv(out, "tests/data/multivariate/cluster_runs.csv", row.names = FALSE, quote = FALSE)

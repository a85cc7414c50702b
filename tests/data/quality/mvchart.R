# T-squared of trees' three columns against their own means and covariance (R's mahalanobis),
# the upper control limit from the F distribution, and the chi-square limit of four variables.
# Writes mvchart.csv: name,value.
d <- read.csv("../shared/data/trees.csv")
x <- as.matrix(d[, c("Girth", "Height", "Volume")])
t2 <- mahalanobis(x, colMeans(x), cov(x))
m <- nrow(x); p <- ncol(x)
ucl <- p * (m - 1) / (m - p) * qf(0.95, p, m - p)
out <- data.frame(name = c(paste0("t2_", seq_len(m)), "ucl", "chisq_4"),
                  value = c(t2, ucl, qchisq(0.95, 4)))
write.csv(out, "mvchart.csv", row.names = FALSE, quote = FALSE)

# Four columns of trees (Girth, Height, Volume and Volume over Girth, row 5's Height left out)
# with standard means and covariances in two further columns, the T-squared of every complete
# row against them (R's mahalanobis) and the chi-square limit of four variables. Writes
# mvchart_standard.csv (the data) and mvchart_standard_ref.csv (name,value):
# Rscript mvchart_standard.R
d <- read.csv("../shared/data/trees.csv")
x <- data.frame(Girth = d$Girth, Height = d$Height, Volume = d$Volume, Ratio = round(d$Volume / d$Girth, 4))
x$Height[5] <- NA
m <- round(colMeans(x, na.rm = TRUE), 1)
s <- round(cov(x, use = "complete.obs"), 2)
n <- nrow(x)
x$StdMean <- c(m, rep(NA, n - 4))
x$StdCov <- c(as.vector(t(s)), rep(NA, n - 16))
write.csv(x, "mvchart_standard.csv", row.names = FALSE, quote = FALSE, na = "")
t2 <- mahalanobis(as.matrix(x[, 1:4]), m, s)
out <- data.frame(name = c(paste0("t2_", seq_len(n)), "ucl"), value = sprintf("%.17g", c(t2, qchisq(0.95, 4))))
out$value[out$value == "NA"] <- ""
write.csv(out, "mvchart_standard_ref.csv", row.names = FALSE, quote = FALSE, na = "")

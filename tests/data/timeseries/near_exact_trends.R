# Writes the reference values of the trend models on near-exact trends (run here: Rscript
# near_exact_trends.R): y1 is 1e6 t + N(0, 1) for t = 1 .. 50, ne is 1e6 t + N(0, 1e-4) for
# t = 1 .. 48. For each series and the linear and quadratic trends: the standard errors of the
# constant and the trend terms, then the residual variance, as lm gives them.
series <- read.csv("near_exact_trends.csv")
columns <- list()
for (name in names(series)) {
  y <- series[[name]]
  y <- y[!is.na(y)]
  t <- seq_along(y)
  fits <- list(linear = lm(y ~ t), quadratic = lm(y ~ t + I(t^2)))
  for (kind in names(fits)) {
    s <- summary(fits[[kind]])
    columns[[paste0(name, "_", kind)]] <- c(s$coefficients[, 2], s$sigma^2)
  }
}
n <- max(lengths(columns))
text <- lapply(columns, function(v) sprintf("%.17g", c(v, rep(NA, n - length(v)))))
text <- lapply(text, function(v) ifelse(v == "NA", "NA", v))
write.table(as.data.frame(text), "near_exact_trend_errors.csv", sep = ",", quote = FALSE, row.names = FALSE)

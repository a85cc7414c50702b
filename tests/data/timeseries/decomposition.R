# Writes what Seasonal Decomposition's panes print, from R's decompose() (run here: Rscript
# decomposition.R): the air passengers multiplicatively, the female lung deaths additively, and
# additively a positive series whose seasonal swing grows, so that its adjusted values go below 0. Each
# file holds the data, the trend-cycle, the seasonality column (100 x / trend or x - trend), the
# irregular part (100 random or random), the seasonally adjusted data and, in its first s rows,
# the indices (100 figure or figure).
d <- "../shared/data/"
put <- function(x, type, file) {
  m <- decompose(ts(x, frequency = 12), type)
  mult <- type == "multiplicative"
  scale <- if (mult) 100 else 1
  indices <- c(scale * m$figure, rep(NA, length(x) - 12))
  columns <- list(data = x, trend = m$trend,
                  seasonality = if (mult) 100 * x / m$trend else x - m$trend,
                  irregular = scale * m$random,
                  adjusted = if (mult) x / m$seasonal else x - m$seasonal,
                  indices = indices)
  text <- lapply(columns, function(v) ifelse(is.na(v), "NA", sprintf("%.17g", v)))
  write.table(as.data.frame(text, check.names = FALSE), file, sep = ",", quote = FALSE, row.names = FALSE)
  dev <- if (mult) abs(scale * m$random - 100) else abs(m$random)
  k <- which.max(dev)
  cat(file, ": indices from", scale * min(m$figure), "in season", which.min(m$figure), "to",
      scale * max(m$figure), "in season", which.max(m$figure), "; largest residual",
      scale * m$random[k], "at", k, "\n")
}
put(read.csv(paste0(d, "AirPassengers.csv"))$passengers, "multiplicative", "air_decomposed.csv")
put(read.csv(paste0(d, "UKLungDeaths.csv"))$fdeaths, "additive", "fdeaths_decomposed.csv")
t <- 0:47
swing <- round((1 + t / 4) * (1 + 0.9 * cos(2 * pi * t / 12)), 2)
write.csv(data.frame(swing = swing), "growing_swing.csv", row.names = FALSE, quote = FALSE)
put(swing, "additive", "growing_swing_decomposed.csv")

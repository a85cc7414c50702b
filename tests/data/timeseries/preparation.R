# Writes the reference values of the series preparation from R (run here: Rscript preparation.R):
# missing values replaced, in order, by the polynomial of lowest degree through the neighbours
# one and two steps away (a step being the season, or 1), and the median of the Nile flows.
d <- "../shared/data/"
nile <- read.csv(paste0(d, "Nile.csv"))$flow
deaths <- read.csv(paste0(d, "UKLungDeaths.csv"))$mdeaths

fill <- function(x, step) {
  n <- length(x)
  for (i in seq_len(n)) {
    if (!is.na(x[i])) next
    at <- c(-2, -1, 1, 2) * step + i
    ok <- at >= 1 & at <= n
    ok[ok] <- !is.na(x[at[ok]])
    if (sum(ok) < 2) stop("too many missing values")
    t <- c(-2, -1, 1, 2)[ok]
    y <- x[at[ok]]
    # The constant term of the interpolating polynomial is its value at 0.
    x[i] <- solve(outer(t, seq_along(t) - 1, "^"), y)[1]
  }
  x
}

put <- function(columns, file) {
  text <- lapply(columns, function(v) ifelse(is.na(v), "NA", sprintf("%.17g", v)))
  write.table(as.data.frame(text, check.names = FALSE), file, sep = ",", quote = FALSE, row.names = FALSE)
}

# Gaps inside a short series, and monthly deaths with a whole season's gap, filled from the
# same months one and two years away (the first values extrapolated from the years after).
short <- c(5, NA, 7, 9, NA, NA, 14, 15, 16, 18)
months <- deaths
months[c(1, 2, 30, 31, 42)] <- NA
put(list(short = short, short_filled = fill(short, 1)), "fill_short.csv")
put(list(deaths = months, deaths_filled = fill(months, 12)), "fill_deaths.csv")
put(list(nile_median = median(nile), deaths_median = median(deaths)), "medians.csv")

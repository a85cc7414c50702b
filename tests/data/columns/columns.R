# Writes extreme.csv, the data of the sweep of every analysis' panes, and references.csv, R's
# values of the numbers that ran into their neighbours or lost digits (run here: Rscript
# columns.R). glass.csv is mlbench's Glass; glm-huge-f.csv is x = 1..10 and y = 2x plus a few
# thousandths; forecast-tiny-trend.csv is 40 values 1 - 8.7654321e-6 t + 1e-9 noise.

# The sweep's data: values near 1e-7 and 1e9, groups far apart (huge F-ratios, tiny P-values),
# small negative values whose six digits fill a field, and ones with a trend of -8.8e-6 a step.
n <- 24
x <- 1:n
# A fixed wobble with many digits, so that every statistic has six significant digits to show.
w <- sin(x * 1.7) * 0.37 + cos(x * 0.9) * 0.21
g <- rep(1:3, length.out = n)
d <- data.frame(
  x = x,
  g = g,
  xr = (x + 1) %/% 2,
  tiny = signif(1.234567e-7 * x + 1.1e-9 * w, 9),
  huge = signif(1.234567e9 * x + 3.3e7 * w, 9),
  gtiny = signif(1e-7 * (100 * g + w), 9),
  ghuge = signif(1e9 * (100 * g + w), 9),
  neg = signif(-1.0e-5 - 1.2345e-6 * w - 4.1e-7 * x, 9),
  cnt = round(1e6 + 2e5 * w + 1000 * x),
  drift = signif(1 - 8.7654321e-6 * x + 1e-9 * w, 15)
)
write.csv(d, "extreme.csv", row.names = FALSE, quote = FALSE)

out <- data.frame(case = character(), quantity = character(), value = numeric())
add <- function(case, quantity, value) out[nrow(out) + 1, ] <<- list(case, quantity, value)

glass <- read.csv("glass.csv")
a <- anova(lm(RI ~ type, glass))
add("glass", "between mean square", a$"Mean Sq"[1])
add("glass", "within mean square", a$"Mean Sq"[2])

huge <- read.csv("glm-huge-f.csv")
a <- anova(lm(y ~ x, huge))
add("glm", "mean square", a$"Mean Sq"[1])
add("glm", "F-ratio", a$"F value"[1])

# The random walk's one-step errors.
y <- read.csv("forecast-tiny-trend.csv")[[1]]
e <- diff(y)
later <- y[-1]
add("random walk", "MSE", mean(e^2))
add("random walk", "MAE", mean(abs(e)))
add("random walk", "MAPE", 100 * mean(abs(e / later)))
add("random walk", "ME", mean(e))
add("random walk", "MPE", 100 * mean(e / later))
add("random walk", "RMSE", sqrt(mean(e^2)))

out$value <- sprintf("%.10g", out$value)
write.csv(out, "references.csv", row.names = FALSE, quote = FALSE)

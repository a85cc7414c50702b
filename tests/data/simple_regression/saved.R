# Writes saved.csv: R's per-row values that Simple Regression's Save Results and graphs are
# checked against. Run from this folder: Rscript saved.R (needs cars.csv of the shared data).
cars <- read.csv("../shared/data/cars.csv")
out <- character()
put <- function(case, quantity, index, value)
  out <<- c(out, sprintf("%s,%s,%d,%s", case, quantity, index, ifelse(is.na(value), "NA", sprintf("%.17g", value))))
rows <- function(case, f, newdata) {
  p <- predict(f, newdata, interval = "prediction")
  m <- predict(f, newdata, interval = "confidence")
  for (i in seq_len(nrow(p))) {
    put(case, "fitted", i - 1, p[i, 1])
    put(case, "prediction_lower", i - 1, p[i, 2]); put(case, "prediction_upper", i - 1, p[i, 3])
    put(case, "confidence_lower", i - 1, m[i, 2]); put(case, "confidence_upper", i - 1, m[i, 3])
  }
}
f <- lm(dist ~ speed, cars)
rows("cars", f, cars)
for (i in 1:50) {
  put("cars", "residual", i - 1, residuals(f)[i]); put("cars", "rstudent", i - 1, rstudent(f)[i])
  put("cars", "hat", i - 1, hatvalues(f)[i])
}
rows("cars_at_21", f, data.frame(speed = 21))
# Row 2 left out: every row's fitted value and limits from the fit without it.
e <- lm(dist ~ speed, cars[-2, ])
rows("cars_without_row_2", e, cars)
put("cars_without_row_2", "residual", 1, cars$dist[2] - predict(e, cars[2, ]))
for (i in 1:49) {
  r <- if (i < 2) i else i + 1
  put("cars_without_row_2", "rstudent", r - 1, rstudent(e)[i]); put("cars_without_row_2", "hat", r - 1, hatvalues(e)[i])
}
g <- lm(log(dist) ~ log(speed), cars)
put("cars_multiplicative", "estimate", 0, coef(g)[1]); put("cars_multiplicative", "estimate", 1, coef(g)[2])
# The reciprocal-Y models: the limits of 1/Y turned back by the reciprocal, smaller first.
reciprocal <- function(case, f) {
  p <- predict(f, cars, interval = "prediction")
  m <- predict(f, cars, interval = "confidence")
  for (i in 1:50) {
    put(case, "prediction_lower", i - 1, min(1 / p[i, 2:3])); put(case, "prediction_upper", i - 1, max(1 / p[i, 2:3]))
    put(case, "confidence_lower", i - 1, min(1 / m[i, 2:3])); put(case, "confidence_upper", i - 1, max(1 / m[i, 2:3]))
  }
}
reciprocal("cars_reciprocal_y", lm(I(1 / dist) ~ speed, cars))
reciprocal("cars_double_reciprocal", lm(I(1 / dist) ~ I(1 / speed), cars))
writeLines(c("case,quantity,index,value", out), "saved.csv")

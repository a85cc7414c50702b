# Writes the reference values of a forecasting model with a regressor from R (run here: Rscript
# regressors.R): the Longley employment of 1947 to 1958 on a linear trend in the year and on the
# GNP, with the forecasts and 95% prediction limits of 1959 to 1962 from the GNP of those years.
# The data file keeps the employment of the first twelve years only, so that the GNP runs on.
longley <- read.csv("../shared/data/longley.csv")
known <- longley[1:12, ]
write.table(data.frame(Year = longley$Year, Employed = c(known$Employed, rep(NA, 4)), GNP = longley$GNP),
            "longley_known.csv", sep = ",", quote = FALSE, row.names = FALSE, na = "")
fit <- lm(Employed ~ Year + GNP, data = known)
p <- predict(fit, longley[13:16, ], interval = "prediction")
s <- summary(fit)$coefficients
put <- function(v) sprintf("%.17g", v)
write.table(data.frame(estimate = put(s[, 1]), se = put(s[, 2]), p = put(s[, 4]), forecast = put(p[1:3, 1]),
                       lower = put(p[1:3, 2]), upper = put(p[1:3, 3])),
            "longley_regression.csv", sep = ",", quote = FALSE, row.names = FALSE)

# A short series whose regressor w runs two periods past it: the third forecast takes w where the
# data sheet ends as the module estimates a missing value from the two before it, 2 * 7 - 9 = 5.
inputs <- read.csv("forecast_inputs.csv")
inputs$t <- seq_len(nrow(inputs))
trend <- lm(y ~ t + w, data = inputs[1:12, ])
ahead <- predict(trend, data.frame(t = 13:15, w = c(9, 7, 5)), interval = "prediction")
write.table(data.frame(forecast = put(ahead[, 1]), lower = put(ahead[, 2]), upper = put(ahead[, 3])),
            "forecast_inputs_regression.csv", sep = ",", quote = FALSE, row.names = FALSE)

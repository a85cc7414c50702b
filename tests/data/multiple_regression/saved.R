# Writes saved.csv: R's per-row values that Multiple Regression's Save Results is checked
# against, and state.csv, the state data it fits weighted by population (Wyoming's life
# expectancy left out: a prediction). Run from this folder: Rscript saved.R (reads the shared
# data).
trees <- read.csv("../shared/data/trees.csv")
mtcars <- read.csv("../shared/data/mtcars.csv")
out <- character()
put <- function(case, quantity, values)
    out <<- c(out, sprintf("%s,%s,%d,%.17g", case, quantity, seq_along(values) - 1, values))
influence <- function(case, fit, w) {
    h <- hatvalues(fit)
    n <- length(h)
    q <- if (is.null(w)) 1 / n else w / sum(w)
    put(case, "fitted", fitted(fit))
    put(case, "residual", residuals(fit))
    put(case, "studentized", rstudent(fit))
    put(case, "leverage", h)
    put(case, "dfits", dffits(fit))
    put(case, "mahalanobis", (h - q) * (n - 2) * n / ((1 - h) * (n - 1)))
}
fit <- lm(Volume ~ Girth + Height, data = trees)
influence("trees", fit, NULL)
p <- predict(fit, interval = "prediction", se.fit = TRUE)
m <- predict(fit, interval = "confidence", se.fit = TRUE)
put("trees", "forecast_error", sqrt(p$se.fit^2 + p$residual.scale^2))
put("trees", "forecast_lower", p$fit[, "lwr"])
put("trees", "forecast_upper", p$fit[, "upr"])
put("trees", "mean_error", m$se.fit)
put("trees", "mean_lower", m$fit[, "lwr"])
put("trees", "mean_upper", m$fit[, "upr"])
weighted <- lm(mpg ~ wt + hp + qsec, data = mtcars, weights = cyl)
influence("mtcars_weighted", weighted, mtcars$cyl)
# Weighted: a mean's standard error does not depend on the row's weight, a forecast's carries
# the row's own weight as that of the new observation.
state <- data.frame(State = rownames(state.x77), state.x77, check.names = TRUE, row.names = NULL)
state$Life.Exp[50] <- NA
write.csv(state, "state.csv", row.names = FALSE, na = "")
fit <- lm(Life.Exp ~ Income + Illiteracy + Murder + HS.Grad, data = state, weights = Population)
w <- state$Population
p <- predict(fit, state, interval = "prediction", se.fit = TRUE, weights = w)
m <- predict(fit, state, interval = "confidence", se.fit = TRUE)
put("state_weighted", "fitted", p$fit[, "fit"])
put("state_weighted", "forecast_error", sqrt(p$se.fit^2 + p$residual.scale^2 / w))
put("state_weighted", "forecast_lower", p$fit[, "lwr"])
put("state_weighted", "forecast_upper", p$fit[, "upr"])
put("state_weighted", "mean_error", m$se.fit)
put("state_weighted", "mean_lower", m$fit[, "lwr"])
put("state_weighted", "mean_upper", m$fit[, "upr"])
cat("case,quantity,index,value\n", paste0(out, collapse = "\n"), "\n", file = "saved.csv", sep = "")

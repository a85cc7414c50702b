# Writes state_weighted_ref.txt: the state data of ../multiple_regression/state.csv fitted
# weighted by population, Wyoming's life expectancy left out (a prediction). A mean's standard
# error does not depend on the row's weight; a forecast's carries the row's own weight as that
# of the new observation. Run from this folder: Rscript state_weighted.R
state <- read.csv("../multiple_regression/state.csv")
fit <- lm(Life.Exp ~ Income + Illiteracy + Murder + HS.Grad, data = state, weights = Population)
w <- state$Population
p <- predict(fit, state, interval = "prediction", se.fit = TRUE, weights = w)
m <- predict(fit, state, interval = "confidence", se.fit = TRUE)
line <- function(key, values) paste(key, paste(sprintf("%.17g", values), collapse = " "))
writeLines(c(line("fitted", p$fit[, "fit"]), line("seforecast", sqrt(p$se.fit^2 + p$residual.scale^2 / w)),
             line("lowerp", p$fit[, "lwr"]), line("upperp", p$fit[, "upr"]), line("semean", m$se.fit),
             line("lowerc", m$fit[, "lwr"]), line("upperc", m$fit[, "upr"])),
           "state_weighted_ref.txt")

# Reference values of the comparison of regression lines' residual panes and Save Results on
# ToothGrowth (len on dose, one line per supplement), from R's lm: the rows the unusual-residuals
# pane lists (|rstudent| > 2) with their studentized residuals, the rows the influential-points
# pane lists (leverage above 3 p / n, |dffits| above 2 sqrt(p / n) or Cook's distance above the
# median of F(p, n - p)) with leverage, dffits and Cook's distance, and per row the predictions'
# standard errors and 95% limits, the studentized residuals, dffits and the Mahalanobis distance
# (h - 1/n) (n - 2) n / ((1 - h) (n - 1)); the fit without rows 22 and 50; 90% coefficient
# limits and the 90% forecast at dose 1 for VC.
# Run from this folder: Rscript lines_run.R > lines_run.txt
emit <- function(name, v) cat(name, formatC(as.numeric(v), digits = 17, format = "g"), "\n")
tg <- read.csv("../shared/data/ToothGrowth.csv")
m <- lm(len ~ dose + supp + dose:supp, data = tg)
n <- nrow(tg)
p <- length(coef(m))
h <- hatvalues(m)
r <- rstudent(m)
d <- dffits(m)
cook <- cooks.distance(m)
a <- p / n
unusual <- which(abs(r) > 2)
emit("unusual_rows", unusual)
emit("unusual_rstudent", r[unusual])
influential <- which(h > 3 * a | abs(d) > 2 * sqrt(a) | cook > qf(0.5, p, n - p))
emit("influential_rows", influential)
emit("influential_leverage", h[influential])
emit("influential_dffits", d[influential])
emit("influential_cook", cook[influential])
s <- sigma(m)
pr <- predict(m, se.fit = TRUE)
t <- qt(0.975, n - p)
emit("saved_pstderr", sqrt(pr$se.fit^2 + s^2))
emit("saved_lowerplim", fitted(m) - t * sqrt(pr$se.fit^2 + s^2))
emit("saved_upperclim", fitted(m) + t * pr$se.fit)
emit("saved_cstderr", pr$se.fit)
emit("saved_residuals", residuals(m))
emit("saved_rstudent", r)
emit("saved_dffits", d)
emit("saved_mahalanobis", (h - 1 / n) * (n - 2) * n / ((1 - h) * (n - 1)))
# Rows 22 and 50 excluded: the coefficients and the studentized residuals above 2.
e <- lm(len ~ dose + supp + dose:supp, data = tg[-c(22, 50), ])
emit("excluded_coef", coef(e))
re <- rstudent(e)
emit("excluded_unusual_rows", as.integer(names(re)[abs(re) > 2]))
# 90% intervals for the coefficients, and the 90% forecast at dose 1 for VC.
emit("coef_limits90", t(confint(m, level = 0.9)))
nd <- data.frame(dose = 1, supp = "VC")
emit("forecast90_dose1_vc", c(predict(m, nd, interval = "prediction", level = 0.9)[1, ],
                              predict(m, nd, interval = "confidence", level = 0.9)[1, 2:3]))

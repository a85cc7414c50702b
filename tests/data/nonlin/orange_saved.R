# Save Results of the orange trees' logistic growth curve, for the nonlinear regression tests:
# per row the prediction, the lower 95% prediction limit (t on n - p df, standard error
# sqrt((1 + h) MSE)), the deleted studentized residual and the leverage h from the final
# Jacobian, then the estimates. Fitted once on every row ("all") and once on the rows of trees
# 1 to 4 only ("select", Tree<5): rows of tree 5 keep their prediction, limit and leverage
# against the fit of the others but have no residual.
# Run from this folder: Rscript orange_saved.R > orange_saved.txt
d <- read.csv("../shared/data/Orange.csv")
fitOn <- function(use) {
    y <- d$circumference[use]
    x <- d$age[use]
    f <- nls(y ~ Asym / (1 + exp((xmid - x) / scal)), start = list(Asym = 200, xmid = 700, scal = 350))
    b <- unname(coef(f))
    jacobian <- function(b, x) {
        e <- exp((b[2] - x) / b[3])
        cbind(1 / (1 + e), -b[1] * e / (1 + e)^2 / b[3], b[1] * e * (b[2] - x) / (1 + e)^2 / b[3]^2)
    }
    fitted <- function(b, x) b[1] / (1 + exp((b[2] - x) / b[3]))
    for (i in 1:50) b <- b + qr.coef(qr(jacobian(b, x)), y - fitted(b, x))
    J <- jacobian(b, x)
    inverse <- solve(crossprod(J))
    n <- length(y)
    p <- 3
    sse <- sum((y - fitted(b, x))^2)
    mse <- sse / (n - p)
    t <- qt(0.975, n - p)
    Jall <- jacobian(b, d$age)
    h <- rowSums((Jall %*% inverse) * Jall)
    pred <- fitted(b, d$age)
    e <- d$circumference - pred
    studentized <- e / (sqrt(1 - h) * sqrt((sse - e^2 / (1 - h)) / (n - p - 1)))
    studentized[!use] <- NA
    list(pred = pred, lower = pred - t * sqrt((1 + h) * mse), studentized = studentized, leverage = h, b = b)
}
out <- function(key, values) cat(key, ifelse(is.na(values), "NA", sprintf("%.17g", values)), "\n")
for (case in c("all", "select")) {
    r <- fitOn(if (case == "all") rep(TRUE, nrow(d)) else d$Tree < 5)
    out(paste0(case, "_predicted"), r$pred)
    out(paste0(case, "_lower"), r$lower)
    out(paste0(case, "_studentized"), r$studentized)
    out(paste0(case, "_leverage"), r$leverage)
    out(paste0(case, "_coefficients"), r$b)
}

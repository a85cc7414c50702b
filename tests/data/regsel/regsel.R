# Every subset of the candidates fitted by lm, for the model selection tests: per model, in the
# order the analysis lists them (by size, then alphabetically by the candidates' letters), the
# residual sum of squares, the MSE, R-squared and adjusted R-squared in percent (0 where it would
# be negative) and Mallows' Cp (from the full model's MSE). Longley's Employed on its six other
# columns, the same weighted by 1 + (row mod 3), the same without a constant (sums of squares
# about 0, R-squared adjusted by (n - 1) / (n - p) as with one), and mtcars' mpg on its ten other
# columns.
# Run from this folder: Rscript regsel.R > regsel.txt
out <- function(key, values) cat(key, sprintf("%.17g", values), "\n")
subsets <- function(y, x, w, key, constant = TRUE) {
    n <- ncol(x)
    h <- length(y)
    models <- list(integer(0))
    for (k in seq_len(n)) {
        cm <- combn(n, k)
        for (j in seq_len(ncol(cm))) models[[length(models) + 1]] <- cm[, j]
    }
    sst <- if (constant) sum(w * (y - sum(w * y) / sum(w))^2) else sum(w * y^2)
    fit <- function(m) {
        f <- if (constant) {
            if (length(m) == 0) lm(y ~ 1, weights = w) else lm(y ~ x[, m, drop = FALSE], weights = w)
        } else {
            if (length(m) == 0) lm(y ~ 0, weights = w) else lm(y ~ 0 + x[, m, drop = FALSE], weights = w)
        }
        sum(w * residuals(f)^2)
    }
    sse <- sapply(models, fit)
    p <- sapply(models, length) + constant
    msefull <- sse[length(sse)] / (h - n - constant)
    r2 <- 1 - sse / sst
    out(paste0(key, "_sse"), sse)
    out(paste0(key, "_mse"), sse / (h - p))
    out(paste0(key, "_rsquared"), 100 * r2)
    out(paste0(key, "_adjusted"), pmax(0, 100 * (1 - (1 - r2) * (h - 1) / (h - p))))
    out(paste0(key, "_cp"), sse / msefull + 2 * p - h)
    out(paste0(key, "_sst"), sst)
}
d <- read.csv("../shared/data/longley.csv")
x <- as.matrix(d[, c("GNP.deflator", "GNP", "Unemployed", "Armed.Forces", "Population", "Year")])
subsets(d$Employed, x, rep(1, nrow(x)), "longley")
w <- 1 + (seq_len(nrow(x)) %% 3)
subsets(d$Employed, x, w, "weighted")
subsets(d$Employed, x, rep(1, nrow(x)), "noconstant", constant = FALSE)
m <- read.csv("../shared/data/mtcars.csv")
subsets(m$mpg, as.matrix(m[, c("cyl", "disp", "hp", "drat", "wt", "qsec", "vs", "am", "gear", "carb")]),
        rep(1, nrow(m)), "mtcars")
# A small set with a candidate unrelated to y (its model's adjusted R-squared is negative), an
# exact response (the full model fits without error) and a constant column. Written once:
#   set.seed(84); n <- 12; x1 <- round(runif(n, 0, 10), 2); x2 <- round(runif(n, 0, 5), 2)
#   x3 <- round(rnorm(n), 2); y <- round(1 + 2 * x1 - x2 + rnorm(n, 0, 3), 2)
#   write.csv(data.frame(y, x1, x2, x3, exact = 1 + 2 * x1 - x2, k = 4), "small.csv", row.names = FALSE)
s <- read.csv("small.csv")
subsets(s$y, as.matrix(s[, c("x3", "x1", "x2")]), rep(1, nrow(s)), "small")

# What orvan-run computes and draws for one of five analyses of the comparison file, done in R:
# the file read, the panes' statistics printed and the graph panes drawn as PNG files.
#   Rscript headless_vs_r.R ANALYSIS FILE.csv FOLDER
# ANALYSIS: onevariable, twosample, simpleregression, multipleregression, multivariable.
arguments <- commandArgs(trailingOnly = TRUE)
analysis <- arguments[1]
data <- read.csv(arguments[2])
folder <- arguments[3]
graph <- function(name, draw) {
    png(file.path(folder, paste0(name, ".png")), width = 640, height = 480)
    draw()
    invisible(dev.off())
}
moments <- function(x) {
    x <- x[!is.na(x)]
    n <- length(x); m <- mean(x); s <- sd(x)
    c(n = n, mean = m, median = median(x), var = var(x), sd = s, se = s / sqrt(n), min = min(x),
      max = max(x), range = diff(range(x)), quantile(x, c(0.25, 0.75)), iqr = IQR(x),
      skew = n * sum((x - m)^3) / ((n - 1) * (n - 2) * s^3),
      kurt = (n * (n + 1) * sum((x - m)^4) / ((n - 1) * s^4) - 3 * (n - 1)^2) / ((n - 2) * (n - 3)),
      cv = 100 * s / m, sum = sum(x))
}

if (analysis == "onevariable") {
    x <- data$x1[!is.na(data$x1)]
    print(moments(x))
    print(quantile(x, c(0.01, 0.05, 0.1, 0.25, 0.5, 0.75, 0.9, 0.95, 0.99)))
    print(t.test(x)$conf.int)
    n <- length(x)
    print(sqrt((n - 1) * var(x) / qchisq(c(0.975, 0.025), n - 1)))
    print(t.test(x, mu = 0))
    print(wilcox.test(x, mu = 0, exact = FALSE))
    print(binom.test(sum(x > 0), sum(x != 0)))
    print(table(cut(x, 16)))
    graph("scatter", function() plot(x))
    graph("box", function() boxplot(x, horizontal = TRUE))
    graph("histogram", function() hist(x, 16))
    graph("density", function() plot(density(x)))
    graph("normal", function() qqnorm(x))
    graph("quantile", function() plot(sort(x), ppoints(n)))
    graph("symmetry", function() {
        s <- sort(x); m <- median(x); h <- seq_len(n %/% 2)
        plot(m - s[h], s[n + 1 - h] - m)
    })
} else if (analysis == "twosample") {
    x <- data$x1[!is.na(data$x1)]
    y <- data$x2[!is.na(data$x2)]
    print(moments(x)); print(moments(y))
    print(t.test(x, y, var.equal = TRUE)); print(t.test(x, y))
    print(var.test(x, y))
    print(c(median(x), median(y))); print(wilcox.test(x, y, exact = FALSE))
    print(ks.test(x, y, exact = FALSE))
    graph("histogram", function() { hist(x, 16); hist(y, 16, add = TRUE) })
    graph("density", function() { plot(density(x)); lines(density(y)) })
    graph("box", function() boxplot(list(x, y), horizontal = TRUE))
    graph("quantile", function() {
        plot(sort(x), ppoints(length(x)), type = "l"); lines(sort(y), ppoints(length(y)))
    })
    graph("qq", function() qqplot(x, y))
} else if (analysis == "simpleregression") {
    d <- data[!is.na(data$x1) & !is.na(data$x2), c("x1", "x2")]
    fit <- lm(x1 ~ x2, d)
    print(summary(fit)); print(anova(fit))
    print(predict(fit, data.frame(x2 = range(d$x2)), interval = "prediction"))
    transforms <- list(identity, log, sqrt, function(v) 1 / v)
    for (f in transforms) for (g in transforms) {
        ok <- is.finite(f(d$x1)) & is.finite(g(d$x2))
        print(cor(f(d$x1)[ok], g(d$x2)[ok]))
    }
    r <- rstudent(fit); h <- hatvalues(fit)
    print(which(abs(r) > 3)); print(which(h > 3 * mean(h)))
    grid <- data.frame(x2 = seq(min(d$x2), max(d$x2), length.out = 100))
    graph("fitted", function() {
        plot(d$x2, d$x1)
        matlines(grid$x2, predict(fit, grid, interval = "prediction"))
        matlines(grid$x2, predict(fit, grid, interval = "confidence"))
    })
    graph("observed", function() plot(fitted(fit), d$x1))
    graph("residuals-x", function() { plot(d$x2, r); lines(lowess(d$x2, r)) })
    graph("residuals-fitted", function() { plot(fitted(fit), r); lines(lowess(fitted(fit), r)) })
    graph("residuals-row", function() { plot(r); lines(lowess(seq_along(r), r)) })
} else if (analysis == "multipleregression") {
    d <- na.omit(data)
    fit <- lm(x1 ~ ., d)
    print(summary(fit)); print(anova(fit)); print(confint(fit)); print(cov2cor(vcov(fit)))
    r <- rstudent(fit); h <- hatvalues(fit)
    print(which(abs(r) > 2)); print(which(h > 3 * mean(h)))
    graph("observed", function() plot(fitted(fit), d$x1))
    graph("residuals-fitted", function() plot(fitted(fit), r))
    graph("residuals-row", function() plot(r))
    graph("residuals-x", function() plot(d$x2, r))
    graph("component", function() plot(d$x2, coef(fit)["x2"] * d$x2 + residuals(fit)))
    graph("normal", function() qqnorm(r))
} else if (analysis == "multivariable") {
    d <- na.omit(data[, c("x1", "x2", "x3", "x4", "x5")])
    print(sapply(d, moments))
    print(sapply(d, function(v) t.test(v)$conf.int))
    print(cor(d)); print(cov(d)); print(cor(d, method = "spearman"))
    print(solve(cor(d)))
    graph("matrix", function() pairs(d))
    graph("star", function() stars(d[1:100, ]))
    graph("sunray", function() stars(d[1:100, ], draw.segments = TRUE))
}

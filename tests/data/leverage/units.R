# Rows whose leverage is 1, one fit of each regression analysis on units.csv:
#   simple     y on x1 (row 6 alone has another x1): Simple Regression, Calibration Models
#   multiple   y on x1 and x2 (row 6)
#   quadratic  y on x3 and x3^2 (row 10 alone at x3 = 13.71): Polynomial Regression, and
#              Nonlinear Regression with y = a + b*x3 + c*x3^2
#   lines      y on x2 with a line for each code of g (rows 4 and 5 are the two of code 2):
#              Comparison of Regression Lines, and General Linear Models with g, x2 and g*x2
#   logistic   k of m on x1 (row 6), binomial, R's glm
#   mixture    the quadratic mixture model of the blends of mixture.csv, typed into a simplex
#              design: rows 4, 5 and 6 are the only blends of two components each
# hatvalues of each, printed with 17 digits.
# Run from this folder: Rscript units.R > units_ref.txt
d <- read.csv("units.csv")
d$g <- factor(d$g)
show <- function(key, fit) cat(key, sprintf("%.17g", hatvalues(fit)), "\n")
show("simple", lm(y ~ x1, data = d))
show("multiple", lm(y ~ x1 + x2, data = d))
show("quadratic", lm(y ~ x3 + I(x3^2), data = d))
show("lines", lm(y ~ g * x2, data = d))
show("logistic", glm(cbind(k, m - k) ~ x1, family = binomial, data = d))
m <- read.csv("mixture.csv")
show("mixture", lm(y ~ -1 + A + B + C + A:B + A:C + B:C, data = m))

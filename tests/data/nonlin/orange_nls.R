# The logistic growth curve of the orange trees, for the nonlinear regression tests: R's nls,
# then Gauss-Newton steps with the model's analytic derivatives (R's QR) until the estimates stop
# moving, since nls's default tolerance stops a few units short in the sixth digit of scal.
# Estimates, standard errors, t-based intervals, the residual standard deviation, the sums of
# squares, R-squared, MAE, Durbin-Watson and the correlations of the estimates.
# Run from this folder: Rscript orange_nls.R > orange_ref.txt
d <- read.csv("../shared/data/Orange.csv")
y <- d$circumference
x <- d$age
f <- nls(y ~ Asym / (1 + exp((xmid - x) / scal)), start = list(Asym = 200, xmid = 700, scal = 350))
b <- unname(coef(f))
jacobian <- function(b) {
    e <- exp((b[2] - x) / b[3])
    cbind(1 / (1 + e), -b[1] * e / (1 + e)^2 / b[3], b[1] * e * (b[2] - x) / (1 + e)^2 / b[3]^2)
}
fitted <- function(b) b[1] / (1 + exp((b[2] - x) / b[3]))
for (i in 1:50) b <- b + qr.coef(qr(jacobian(b)), y - fitted(b))
r <- y - fitted(b)
n <- length(y)
p <- length(b)
sse <- sum(r^2)
covariance <- sse / (n - p) * solve(crossprod(jacobian(b)))
se <- sqrt(diag(covariance))
t <- qt(0.975, n - p)
corrected <- sum((y - mean(y))^2)
out <- function(key, values) cat(key, sprintf("%.17g", values), "\n")
out("estimates", b)
out("errors", se)
out("lower", b - t * se)
out("upper", b + t * se)
out("residual_sd", sqrt(sse / (n - p)))
out("model", sum(y^2) - sse)
out("sse", sse)
out("total", sum(y^2))
out("corrected", corrected)
out("r_squared", 100 * (1 - sse / corrected))
out("adjusted", 100 * (1 - (sse / (n - p)) / (corrected / (n - 1))))
out("mae", mean(abs(r)))
out("durbin_watson", sum(diff(r)^2) / sum(r^2))
cc <- cov2cor(covariance)
out("correlations", c(cc[1, 2], cc[1, 3], cc[2, 3]))

# Mahalanobis distances of every row of puromycin_gaps.csv (Puromycin with three rows that have
# a concentration and no rate) as Save Results writes them, for three analyses whose fits share
# the saved values: n (h - 1/n)(n - 2) / ((1 - h)(n - 1)), n the 23 rows fitted and h the
# leverage of any row with X, x0 (X'X)^-1 x0' from the model matrix (the gradient of the
# nonlinear model at its estimates).
#   glm:    rate on conc (a straight line)
#   lines:  rate on conc, one line for each state; a row without a rate has no level code in
#           that analysis, hence no fitted value, leverage or distance (NA)
#   nonlin: rate = Vm conc / (K + conc), by nls and then Gauss-Newton steps to every digit
# Run from this folder: Rscript prediction_rows.R > prediction_rows.txt
d <- read.csv("puromycin_gaps.csv")
used <- !is.na(d$rate)
n <- sum(used)
mahalanobis <- function(X) {
    h <- rowSums((X %*% solve(crossprod(X[used, , drop = FALSE]))) * X)
    n * (h - 1 / n) * (n - 2) / ((1 - h) * (n - 1))
}
out <- function(key, values) cat(key, ifelse(is.na(values), "NA", sprintf("%.17g", values)), "\n")
out("glm", mahalanobis(cbind(1, d$conc)))
treated <- as.numeric(d$state == "treated")
lines <- mahalanobis(cbind(1, d$conc, treated, d$conc * treated))
lines[!used] <- NA
out("lines", lines)
x <- d$conc[used]
y <- d$rate[used]
f <- nls(y ~ Vm * x / (K + x), start = list(Vm = 200, K = 0.1))
b <- unname(coef(f))
gradient <- function(b, x) cbind(x / (b[2] + x), -b[1] * x / (b[2] + x)^2)
for (i in 1:50) b <- b + qr.coef(qr(gradient(b, x)), y - b[1] * x / (b[2] + x))
out("nonlin_estimates", b)
out("nonlin", mahalanobis(gradient(b, d$conc)))

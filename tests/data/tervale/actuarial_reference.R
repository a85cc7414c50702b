# Reference values of the actuarial life table, by the Cutler-Ederer formulas as KMsurv's
# lifetab states them (run from this folder: Rscript actuarial_reference.R).
f17 <- function(x) sprintf("%.15g", x)
lifetab <- function(width, nevent, nlost) {
  n <- rev(cumsum(rev(nevent + nlost)))
  nrisk <- n - nlost / 2
  q <- nevent / nrisk; p <- 1 - q
  surv <- cumprod(c(1, p))[seq_along(p)]
  v <- cumsum(c(0, q / (nrisk * p)))[seq_along(p)]
  hazard <- nevent / (width * (nrisk - nevent / 2))
  data.frame(entering = n, atrisk = f17(nrisk), surv = f17(surv), se.surv = f17(surv * sqrt(v)),
             hazard = f17(hazard), se.hazard = f17(hazard * sqrt((1 - (hazard * width / 2)^2) / nevent)),
             pdf = f17(surv * q / width), se.pdf = f17(surv * q / width * sqrt(v + p / (nrisk * q))))
}
write.csv(lifetab(c(10, 10, 10), c(5, 3, 2), c(2, 1, 0)), "actuarial.csv", row.names = FALSE, quote = FALSE)

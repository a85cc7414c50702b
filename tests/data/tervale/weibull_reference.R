# Reference values of the Weibull fits (run from this folder: Rscript weibull_reference.R).
library(survival)
d <- "../shared/data/"
aq <- read.csv(paste0(d, "airquality.csv"))
trees <- read.csv(paste0(d, "trees.csv"))
fit <- function(t, cens) {
  s <- survreg(Surv(t, 1 - cens) ~ 1, dist = "weibull", control = survreg.control(rel.tolerance = 1e-13, iter.max = 200))
  c(shape = 1 / s$scale, scale = exp(unname(coef(s))))
}
out <- data.frame()
add <- function(name, group, t, cens) {
  p <- fit(t, cens)
  out <<- rbind(out, data.frame(case = name, group = group, n = length(t), failures = sum(cens == 0),
                                shape = sprintf("%.15g", p[1]), scale = sprintf("%.15g", p[2])))
}
add("trees.Girth", "all", trees$Girth, rep(0, nrow(trees)))
w <- aq$Wind
add("airquality.Wind", "all", w, rep(0, length(w)))
s <- aq[!is.na(aq$Solar.R), ]
add("airquality.Solar.R>300", "all", s$Solar.R, as.numeric(s$Solar.R > 300))
for (m in sort(unique(s$Month))) {
  g <- s[s$Month == m, ]
  add("airquality.Solar.R>250.byMonth", m, g$Solar.R, as.numeric(g$Solar.R > 250))
}
write.csv(out, "weibull_ml.csv", row.names = FALSE, quote = FALSE)

# Reference values of the Weibull analysis' tail areas, critical values and density plots (run
# from this folder: Rscript weibull_functions_reference.R). Parameters: the survreg fit of
# trees$Girth (weibull_ml.csv).
shape <- 4.5388216694953
scale <- 14.4877910742751
x <- c(8.3, 12, 20.6)
p <- c(0.01, 0.1, 0.5, 0.9, 0.99)
out <- rbind(
  data.frame(kind = "cdf", at = x, value = sprintf("%.15g", pweibull(x, shape, scale))),
  data.frame(kind = "survival", at = x, value = sprintf("%.15g", pweibull(x, shape, scale, lower.tail = FALSE))),
  data.frame(kind = "density", at = x, value = sprintf("%.15g", dweibull(x, shape, scale))),
  data.frame(kind = "quantile", at = p, value = sprintf("%.15g", qweibull(p, shape, scale))))
write.csv(out, "weibull_functions.csv", row.names = FALSE, quote = FALSE)

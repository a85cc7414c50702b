# The motorcycle accelerations (mcycle of the MASS package), copied to mcycle.csv, and R's
# order-8 polynomial on them at three new times: the fitted value, the leverage (se.fit / sigma)^2
# and the 95 % prediction and confidence limits. R fits by orthogonal polynomials, which keep
# their digits at this order. Run: Rscript preg_mcycle.R (from this folder).
library(MASS)
write.csv(mcycle, "mcycle.csv", row.names = FALSE)
f <- lm(accel ~ poly(times, 8), data = mcycle)
at <- data.frame(times = c(2.4, 30, 57.6))
p <- predict(f, at, interval = "prediction")
m <- predict(f, at, interval = "confidence", se.fit = TRUE)
out <- data.frame(x = at$times, fitted = p[, 1], leverage = (m$se.fit / summary(f)$sigma)^2,
                  plo = p[, 2], phi = p[, 3], clo = m$fit[, 2], chi = m$fit[, 3])
out[] <- lapply(out, function(v) sprintf("%.17g", v))
write.csv(out, "preg_mcycle.csv", row.names = FALSE, quote = FALSE)

# Reference values of the Life Tables (Times) panes (run from this folder: Rscript
# life_times_reference.R): a small set with tied failures, a withdrawal among them and a last
# row withdrawn, and the airquality Wind by Month comparison.
library(survival)
t <- c(3, 5, 5, 5, 8, 10, 12)
status <- c(1, 1, 1, 0, 1, 1, 0)
s <- survfit(Surv(t, status) ~ 1)
out <- data.frame(case = "ties", time = s$time, risk = s$n.risk, surv = sprintf("%.15g", s$surv),
                  se = sprintf("%.15g", s$std.err * s$surv))
write.csv(out, "life_times_ties.csv", row.names = FALSE, quote = FALSE)

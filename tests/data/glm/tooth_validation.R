# Writes tooth_validation.csv and tooth_validation_ref.txt: tooth length on supplement and dose
# (a categorical factor whose levels 0.5, 1 and 2 are fractions and whole numbers) and their
# interaction, every sixth row a validation row (sel = 0): fitted on the others, predicted and
# reported. The Residual Analysis of the estimation rows (n, MSE = SSE / residual df, MAE, MAPE,
# ME, MPE in percent) and of the validation rows (MSE = mean squared error), the residual sum of
# squares and the least squares means of the dose levels.
# Run from this folder: Rscript tooth_validation.R
d <- read.csv("../shared/data/ToothGrowth.csv")
d$sel <- ifelse(seq_len(nrow(d)) %% 6 == 0, 0, 1)
write.csv(d, "tooth_validation.csv", row.names = FALSE, quote = FALSE)
d$dose <- factor(d$dose)
fit <- lm(len ~ supp * dose, data = d[d$sel == 1, ], contrasts = list(supp = "contr.sum", dose = "contr.sum"))
e <- d$len - predict(fit, d)
stats <- function(e, y, mse) c(length(e), mse, mean(abs(e)), 100 * mean(abs(e / y)), mean(e), 100 * mean(e / y))
est <- d$sel == 1
val <- d$sel == 0
means <- sapply(levels(d$dose), function(l) {
    grid <- expand.grid(supp = levels(factor(d$supp)), dose = factor(l, levels = levels(d$dose)))
    mean(predict(fit, grid))
})
line <- function(key, values) paste(key, paste(sprintf("%.17g", values), collapse = " "))
writeLines(c(line("residual_ss", deviance(fit)),
             line("estimation", stats(e[est], d$len[est], deviance(fit) / df.residual(fit))),
             line("validation", stats(e[val], d$len[val], mean(e[val]^2))),
             line("dose_means", means)),
           "tooth_validation_ref.txt")

# Reference values of the lack-of-fit test of a second-order model on a rotatable central
# composite design of two factors with two centre points. The response of each design point is
# a value of R's trees data (Volume, rows 1 to 10), given to the points in the order of their
# coded levels (A, then B).
trees <- read.csv("../shared/data/trees.csv")
a <- sqrt(2)
points <- data.frame(A = c(-a, -1, -1, 0, 0, 0, 0, 1, 1, a), B = c(0, -1, 1, -a, 0, 0, a, -1, 1, 0))
points$y <- trees$Volume[1:10]
fit <- lm(y ~ A + B + I(A^2) + A:B + I(B^2), data = points)
cells <- lm(y ~ factor(paste(A, B)), data = points)
t <- anova(fit, cells)
out <- data.frame(name = c("lack_of_fit_ss", "lack_of_fit_df", "pure_error_ss", "pure_error_df", "f", "p"),
                  value = c(t[2, "Sum of Sq"], t[2, "Df"], t[2, "RSS"], t[2, "Res.Df"], t[2, "F"], t[2, "Pr(>F)"]))
out$value <- sprintf("%.17g", out$value)
write.csv(out, "ccd_lack_of_fit.csv", row.names = FALSE, quote = FALSE)

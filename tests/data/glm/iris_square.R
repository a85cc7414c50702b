# Writes iris_square_ref.txt: sepal length on species (effect coded, the last level the
# reference) and a quadratic in petal length, the square written in the model as B*B.
# Run from this folder: Rscript iris_square.R
d <- read.csv("../shared/data/iris.csv")
fit <- lm(Sepal.Length ~ Species + Petal.Length + I(Petal.Length^2), data = d,
          contrasts = list(Species = "contr.sum"))
co <- summary(fit)$coefficients
line <- function(key, values) paste(key, paste(sprintf("%.17g", values), collapse = " "))
writeLines(c(line("coefficients", co[, 1]), line("errors", co[, 2]),
             line("residual_ss", deviance(fit)), line("sequential_ss", anova(fit)[["Sum Sq"]][1:3])),
           "iris_square_ref.txt")

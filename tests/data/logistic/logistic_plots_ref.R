# Reference values of the logistic regression's plots and Commentator on public data, from R's
# glm(binomial). Run from this folder: Rscript logistic_plots_ref.R > logistic_plots_ref.txt
options(digits = 17)
emit <- function(name, v) cat(name, formatC(as.numeric(v), digits = 17, format = "g"), "\n")
tight <- glm.control(epsilon = 1e-14, maxit = 100)
lastRef <- function(x) { x <- as.character(x); l <- sort(unique(x)); factor(x, levels = c(l[length(l)], l[-length(l)])) }

infert <- read.csv("../shared/data/infert.csv")
infert$education <- lastRef(infert$education)
m <- glm(case ~ spontaneous + induced + education, family = binomial, data = infert, control = tight)
p <- fitted(m)
y <- infert$case
# Prediction capability: at cutoff c a probability below c predicts FALSE; percentages of all,
# TRUE and FALSE cases classified correctly at 0, 0.02, ..., 1.
cut <- seq(0, 1, by = 0.02)
tr <- sapply(cut, function(c) 100 * sum(y == 1 & p >= c) / sum(y == 1))
fa <- sapply(cut, function(c) 100 * sum(y == 0 & p < c) / sum(y == 0))
to <- sapply(cut, function(c) 100 * (sum(y == 1 & p >= c) + sum(y == 0 & p < c)) / length(y))
emit("infert_capability_true", tr)
emit("infert_capability_false", fa)
emit("infert_capability_total", to)
# The Predictions pane's table, cutoffs 0 to 1 by 0.05: the first with the highest total.
cut5 <- seq(0, 1, by = 0.05)
to5 <- sapply(cut5, function(c) 100 * (sum(y == 1 & p >= c) + sum(y == 0 & p < c)) / length(y))
best <- which.max(to5)
emit("infert_best_cutoff", c(cut5[best], 100 * sum(y == 1 & p >= cut5[best]) / sum(y == 1),
                            100 * sum(y == 0 & p < cut5[best]) / sum(y == 0), to5[best]))
# Prediction histograms: ten classes over (0, 1], each case in the first class whose upper
# limit reaches its probability.
k <- pmax(1, ceiling(p * 10))
emit("infert_histogram_true", tabulate(k[y == 1], 10))
emit("infert_histogram_false", tabulate(k[y == 0], 10))
# The fitted curve of spontaneous with induced and education held (induced at its mean, the
# first education level, 0-5yrs).
nd <- data.frame(spontaneous = c(0, 1, 2), induced = mean(infert$induced),
                 education = factor("0-5yrs", levels = levels(infert$education)))
emit("infert_curve_spontaneous", predict(m, nd, type = "link"))

# Twelve coefficients: three categorical factors of proportions.
esoph <- read.csv("../shared/data/esoph.csv")
for (v in c("agegp", "alcgp", "tobgp")) esoph[[v]] <- lastRef(esoph[[v]])
e <- glm(cbind(ncases, ncontrols) ~ agegp + alcgp + tobgp, family = binomial, data = esoph, control = tight)
r <- cov2cor(vcov(e))[-1, -1]
emit("esoph_coefficients", length(coef(e)))
emit("esoph_large_correlations", sum(abs(r[upper.tri(r)]) > 0.5))

# Without a constant: the first coefficient negative.
n <- glm(case ~ 0 + induced + spontaneous, family = binomial, data = infert, control = tight)
emit("infert_noconstant_coef", coef(n))

# Writes ChickWeight.csv and chickweight_ref.txt: weight on diet and chick within diet, where
# 150 of the model's 200 columns are aliased and 50 are estimable. R's studentized residuals,
# leverages, DFITS and Cook's distances, with the rules of the Unusual Residuals (|t| > 2) and
# Influential Points (h > 3p/n, |DFITS| > 2 sqrt(p/n), D above the median of F) panes.
# Run from this folder: Rscript chickweight.R
cw <- as.data.frame(ChickWeight)
cw$Chick <- as.integer(as.character(cw$Chick))
cw$Diet <- as.integer(as.character(cw$Diet))
write.csv(cw[, c("weight", "Time", "Chick", "Diet")], "ChickWeight.csv", row.names = FALSE)
fit <- lm(weight ~ factor(Diet) + factor(Diet):factor(Chick), data = cw)
p <- fit$rank
n <- nrow(cw)
t <- rstudent(fit)
h <- hatvalues(fit)
d <- dffits(fit)
cook <- cooks.distance(fit)
a <- p / n
unusual <- which(abs(t) > 2)
influential <- which(h > 3 * a | abs(d) > 2 * sqrt(a) | cook > qf(0.5, p, n - p))
line <- function(key, values) paste(key, paste(sprintf("%.17g", values), collapse = " "))
writeLines(c(line("average_leverage", a),
             line("unusual_rows", unusual), line("unusual_t", t[unusual]),
             line("influential_rows", influential), line("influential_h", h[influential]),
             line("influential_dfits", d[influential]), line("influential_cook", cook[influential])),
           "chickweight_ref.txt")

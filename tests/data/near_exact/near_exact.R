# Reference values of the least-squares fits on near-exact, collinear, mixed-unit and scaled data.
# nearexact3.csv: a line measured to 1e-4 (SSE / SST 1.6e-11); nearexact.csv: y1 = 1e6 t + N(0, 1)
# (4.7e-15); nearexact4.csv and tslin.csv's ne: 1e6 t + N(0, 1e-4) (4e-23); base.csv and combo.csv:
# exactly collinear columns (x6 = 1000 x1 + 0.001 x4, x7 = 1e6 x1 + x4); mixed-units.csv: x1 in
# 1e-9 (x1s) beside x4 in 1e9 (x4b). near.csv (written here): xn, nearly collinear with x1 and x4
# (it keeps some 1e-8 of its centred sum of squares after them, above the 1e-10 at which a term is
# aliased), and ysx = 1e-12 (3 + 2 t), an exact line. design.csv: the runs of the steepest-ascent
# design with a near-exact response. Responses scaled by 1e-150 and 1e150 are fitted
# as R fits them scaled.
# Run: Rscript near_exact.R (writes near.csv and references.txt beside it).
out <- character()
put <- function(name, v) out <<- c(out, paste(name, paste(sprintf("%.15g", v), collapse = " ")))
ne3 <- read.csv("nearexact3.csv")
ne <- read.csv("nearexact.csv")
ne4 <- read.csv("nearexact4.csv")
ts <- read.csv("tslin.csv")
base <- read.csv("base.csv")
mu <- read.csv("mixed-units.csv")

fitted <- function(tag, f) {
  put(paste0(tag, ".coef"), coef(f))
  put(paste0(tag, ".se"), summary(f)$coefficients[, 2])
  put(paste0(tag, ".sigma"), summary(f)$sigma)
  put(paste0(tag, ".mae"), mean(abs(resid(f))))
}
for (s in c("1e-150", "1", "1e150")) {
  k <- as.numeric(s)
  d <- data.frame(y = ne3$y3 * k, x = ne3$x3)
  fitted(paste0("ne3_", s), lm(y ~ x, d))
  fitted(paste0("ne3poly_", s), lm(y ~ x + I(x^2), d))
}
fitted("ne1", lm(y1 ~ t, ne))
fitted("ne1lines", lm(y1 ~ t * g, ne))

# Model selection: none, t, t2, t + t2.
full <- lm(y1 ~ t + t2, ne)
msefull <- sum(resid(full)^2) / full$df.residual
n <- nrow(ne)
models <- list(lm(y1 ~ 1, ne), lm(y1 ~ t, ne), lm(y1 ~ t2, ne), full)
put("regsel.mse", sapply(models, function(f) sum(resid(f)^2) / f$df.residual))
put("regsel.cp", sapply(models, function(f) sum(resid(f)^2) / msefull + 2 * length(coef(f)) - n))

# Exact least squares of the doubles: 1e6 t taken off first (exactly, the two within a factor of
# 2), which leaves the residuals as they are; lm on the values themselves loses their fifth digit.
put("ne4.residuals", resid(lm(I(y - 1e6 * t) ~ t, ne4)))
t <- seq_along(ts$ne)
put("tsne.residuals", resid(lm(I(ne - 1e6 * t) ~ t, ts)))

# Nearly collinear: xn = x6 + noise, scaled so that it keeps about 1e-8 of its centred sum of
# squares after x1 and x4.
set.seed(192)
noise <- rnorm(nrow(base))
noise <- resid(lm(noise ~ x1 + x4, base))
x6 <- 1000 * base$x1 + 0.001 * base$x4
scale <- sqrt(1e-8 * sum((x6 - mean(x6))^2) / sum(noise^2))
near <- data.frame(y = base$y, x1 = base$x1, x4 = base$x4, xn = signif(x6 + scale * noise, 15), g = base$g,
                   t = seq_len(nrow(base)), ysx = 1e-12 * (3 + 2 * seq_len(nrow(base))))
written <- near
for (column in c("y", "x1", "x4", "xn", "ysx")) written[[column]] <- sprintf("%.17g", near[[column]])
write.csv(written, "near.csv", row.names = FALSE, quote = FALSE)
near <- read.csv("near.csv")
kept <- resid(lm(xn ~ x1 + x4, near))
put("near.kept", sum(kept^2) / sum((near$xn - mean(near$xn))^2))
for (s in c("1e-150", "1", "1e150")) {
  k <- as.numeric(s)
  d <- data.frame(y = near$y * k, xn = near$xn, x1 = near$x1, x4 = near$x4, g = factor(near$g))
  f <- lm(y ~ xn + x1 + x4, d)
  fitted(paste0("near_", s), f)
  a <- lm(y ~ g + xn + x1 + x4, d)
  put(paste0("nearanova_", s, ".typeIII"), drop1(a)[c("xn", "x1", "x4"), "Sum of Sq"])
  put(paste0("nearanova_", s, ".residual"), sum(resid(a)^2))
}
# Exactly collinear: R leaves one term out in every order.
for (order in list(c("x6", "x1", "x4"), c("x1", "x4", "x6"), c("x4", "x6", "x1")))
  put(paste0("collinear.", paste(order, collapse = "")),
      sum(is.na(coef(lm(reformulate(order, "y"), base)))))
f <- lm(ysx ~ t + I(t^2), near)
put("exactpoly.coef", coef(f))

# Mixed units.
fitted("mixed", lm(y ~ x1s + x4b, mu))
fitted("mixedsimple", lm(y ~ x4b, mu))

# The steepest-ascent design (tests/data/columns/steepest-ascent-design.kdx) with a near-exact
# response y = 100 + 3 Ph - 2 Salt + 0.01 Hours + 1e-5 N(0, 1): its full quadratic model.
design <- read.csv("design.csv")
f <- lm(yne ~ (Ph + Salt + Hours)^2 + I(Ph^2) + I(Salt^2) + I(Hours^2), design)
put("design.sse", sum(resid(f)^2))
put("design.sigma", summary(f)$sigma)

# The augmented simplex-centroid mixture of three components (as in small_units.R) with a
# near-exact quadratic response, typed with nine decimals.
t3 <- 1/3
X <- rbind(c(1,0,0),c(0,1,0),c(0,0,1),c(.5,.5,0),c(.5,0,.5),c(0,.5,.5),c(t3,t3,t3),c(2/3,1/6,1/6),c(1/6,2/3,1/6),c(1/6,1/6,2/3))
set.seed(1920)
d <- data.frame(A = X[, 1], B = X[, 2], C = X[, 3])
d$y <- round(10 * d$A + 14 * d$B + 8 * d$C + 6 * d$A * d$B - 4 * d$A * d$C + 3 * d$B * d$C + rnorm(10, 0, 1e-5), 9)
f <- lm(y ~ -1 + A + B + C + A:B + A:C + B:C, d)
put("mixture.y", d$y)
put("mixture.se", summary(f)$coefficients[, 2])
put("mixture.sigma", summary(f)$sigma)
writeLines(out, "references.txt")

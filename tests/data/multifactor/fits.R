# Writes fits.txt: the reference fits (anova(lm()) sequential, drop1 with sum contrasts adjusted).
options(contrasts = c("contr.sum", "contr.poly"), digits = 17)
d <- "../../../../shared/data/"
out <- file("fits.txt", "w")
emit <- function(name, y, fac, cov, order, drop = character(0)) {
  fac <- lapply(fac, factor)
  nf <- length(fac); names(fac) <- LETTERS[seq_len(nf)]
  df <- data.frame(y = y, fac)
  cn <- character(0)
  if (length(cov)) { for (i in seq_along(cov)) df[[paste0("x", i)]] <- cov[[i]]; cn <- paste0("x", seq_along(cov)) }
  rhs <- paste0("(", paste(LETTERS[seq_len(nf)], collapse = "+"), ")", if (order > 1) paste0("^", order) else "")
  if (length(cn)) rhs <- paste(paste(cn, collapse = "+"), "+", rhs)
  f <- as.formula(paste("y ~", rhs))
  if (length(drop)) f <- update(f, as.formula(paste(". ~ . -", paste(drop, collapse = "-"))))
  fit <- lm(f, df)
  a <- anova(fit)
  labs <- attr(terms(fit), "term.labels")
  d1 <- drop1(fit, scope = labs, test = "F")
  # all terms of the order, in the program's order
  all <- c(cn)
  for (k in 1:min(order, nf)) { cm <- combn(nf, k); for (j in seq_len(ncol(cm))) all <- c(all, paste(LETTERS[cm[, j]], collapse = ":")) }
  seqv <- sapply(all, function(t) if (t %in% rownames(a)) a[t, "Sum Sq"] else 0)
  adjv <- sapply(all, function(t) if (t %in% rownames(d1)) d1[t, "Sum of Sq"] else 0)
  inm <- as.integer((all %in% labs))[(length(cn) + 1):length(all)]
  cat("case", name, "\norder", order, "\nlevels", sapply(fac, nlevels), "\ncovariates", length(cn),
      "\ninmodel", inm, "\nrows", nrow(df), "\n", file = out)
  m <- cbind(df$y, sapply(fac, function(x) as.integer(x) - 1))
  if (length(cn)) m <- cbind(m, as.matrix(df[cn]))
  write.table(format(m, digits = 17), out, row.names = FALSE, col.names = FALSE, quote = FALSE)
  cat("sequential", sprintf("%.17g", seqv), "\nadjusted", sprintf("%.17g", adjv),
      "\nresidual", sprintf("%.17g", deviance(fit)), df.residual(fit), "\n", file = out)
  # Least-squares means with equal weights over a full grid of the factors, covariates at
  # their means: L'b, and sqrt(L' (X'X)^-1 L) without the residual standard deviation.
  grid <- expand.grid(lapply(fac, levels))
  for (c in cn) grid[[c]] <- mean(df[[c]])
  X <- model.matrix(delete.response(terms(fit)), grid)
  XtXi <- summary(fit)$cov.unscaled
  lsm <- numeric(0); lse <- numeric(0)
  one <- function(L) { lsm <<- c(lsm, sum(L * coef(fit))); lse <<- c(lse, sqrt(drop(t(L) %*% XtXi %*% L))) }
  for (f in seq_len(nf)) for (a in levels(fac[[f]])) one(colMeans(X[grid[[f]] == a, , drop = FALSE]))
  if (order > 1 && nf > 1) for (f in 1:(nf - 1)) for (g in (f + 1):nf)
    for (a in levels(fac[[f]])) for (b in levels(fac[[g]]))
      one(colMeans(X[grid[[f]] == a & grid[[g]] == b, , drop = FALSE]))
  cat("lsmeans", sprintf("%.17g", lsm), "\nlsfactors", sprintf("%.17g", lse), "\n", file = out)
  if (df.residual(fit) > 0) {
    cat("F", sprintf("%.17g", d1[-1, "F value"]), "\nP", sprintf("%.17g", d1[-1, "Pr(>F)"]), "\n", file = out)
  }
  cat("end\n", file = out)
}
wb <- read.csv(paste0(d, "warpbreaks.csv"))
emit("warpbreaks", wb$breaks, list(wb$wool, wb$tension), list(), 2)
tg <- read.csv(paste0(d, "ToothGrowth.csv"))
emit("toothgrowth1", tg$len, list(tg$supp, tg$dose), list(), 1)
emit("toothgrowth2", tg$len, list(tg$supp, tg$dose), list(), 2)
co <- read.csv(paste0(d, "CO2.csv"))
emit("co2", co$uptake, list(co$Type, co$Treatment), list(co$conc), 1)
emit("co2order2", co$uptake, list(co$Type, co$Treatment), list(co$conc), 2)
npk <- read.csv(paste0(d, "npk.csv"))[-c(3, 10, 17), ]
emit("npk3", npk$yield, list(npk$N, npk$P, npk$K), list(), 3)
set.seed(54)
n <- 80
A <- c(rep(0:1, each = 12), sample(0:1, n - 24, TRUE)); B <- c(rep(rep(0:1, each = 6), 2), sample(0:1, n - 24, TRUE))
C <- c(rep(rep(0:1, each = 3), 4), sample(0:1, n - 24, TRUE)); D <- c(rep(0:2, 8), sample(0:2, n - 24, TRUE))
x <- round(rnorm(n, 10, 2), 2)
y <- round(5 + A + 2 * B * C - D + 0.3 * x + A * B * C * D + rnorm(n), 2)
emit("synthetic4", y, list(A, B, C, D), list(x), 4)
# A term left out that no higher term holds: the same model under any coding.
emit("synthetic3noABD", y, list(A, B, C, D), list(x), 3, drop = c("A:B:D"))
ec <- wb[!(wb$wool == "B" & wb$tension == "M"), ]
emit("emptycell", ec$breaks, list(ec$wool, ec$tension), list(), 2, drop = c("A:B"))
one <- wb[!duplicated(wb[c("wool", "tension")]), ]
emit("onepercell", one$breaks, list(one$wool, one$tension), list(), 2)
close(out)

# Reference values of the variance components tests: the moment estimates of a nested design
# from the projection matrices of its levels (E(y'Ay) = sum_j sigma_j^2 tr(A Z_j Z_j')),
# negative estimates set to zero from the innermost source outward. Writes varcomp_oxide.csv
# (nlme's Oxide with rows and values taken out, so that it is unbalanced) and varcomp_cases.csv.
nested <- function(y, fs) {
  ok <- !is.na(y) & Reduce(`&`, lapply(fs, function(f) !is.na(f)))
  y <- y[ok]; fs <- lapply(fs, function(f) f[ok]); n <- length(y)
  ids <- list(); cur <- rep("", n)
  for (f in fs) { cur <- paste(cur, f, sep = "|"); ids[[length(ids) + 1]] <- factor(cur) }
  proj <- function(g) { Z <- model.matrix(~ g - 1); Z %*% solve(crossprod(Z)) %*% t(Z) }
  P <- c(list(matrix(1 / n, n, n)), lapply(ids, proj))
  k <- length(fs); A <- list(); Zs <- list()
  for (s in 1:k) { A[[s]] <- P[[s + 1]] - P[[s]]; Zs[[s]] <- model.matrix(~ ids[[s]] - 1) }
  if (nlevels(ids[[k]]) < n) { A[[k + 1]] <- diag(n) - P[[k + 1]]; Zs[[k + 1]] <- diag(n) }
  S <- length(A); df <- sapply(A, function(a) round(sum(diag(a))))
  ss <- sapply(A, function(a) drop(t(y) %*% a %*% y)); ms <- ss / df
  C <- matrix(0, S, S)
  for (s in 1:S) for (j in 1:S) C[s, j] <- sum(diag(A[[s]] %*% Zs[[j]] %*% t(Zs[[j]]))) / df[s]
  sig <- numeric(S)
  for (s in S:1) {
    rest <- if (s < S) sum(C[s, (s + 1):S] * sig[(s + 1):S]) else 0
    sig[s] <- max((ms[s] - rest) / C[s, s], 0)
  }
  data.frame(source = 1:S, ss = ss, df = df, ms = ms, component = sig)
}
library(nlme)
d <- as.data.frame(Oxide)[, c("Source", "Lot", "Wafer", "Site", "Thickness")]
d$Source <- as.integer(as.character(d$Source)); d$Lot <- as.character(d$Lot)
d$Wafer <- as.integer(as.character(d$Wafer))
d$Thickness[c(5, 17, 18, 40, 41, 42, 66)] <- NA
d <- d[-c(25:27, 50), ]
write.csv(d, "varcomp_oxide.csv", row.names = FALSE, na = "")
cases <- rbind(
  cbind(set = 1, nested(CO2$uptake, list(CO2$Treatment, CO2$Plant))),
  cbind(set = 2, nested(InsectSprays$count, list(InsectSprays$spray))),
  cbind(set = 3, nested(d$Thickness, list(d$Source, d$Lot, d$Wafer))))
write.csv(format(cases, digits = 15, trim = TRUE), "varcomp_cases.csv", row.names = FALSE, quote = FALSE)

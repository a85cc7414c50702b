# Reference values of the polynomial regression, written to preg_cases.csv (one fit per line)
# and preg_rows.csv (fitted values and leverages of the used rows). The weights of the weighted
# cases are 1 + (row %% 4) / 4 with rows 5 and 17 at weight 0, or a column named; "excluded" rows are left out.
# Per row also residuals, rstudent, dffits, predict(se.fit = TRUE) with its prediction and
# confidence limits (95 %), and the Mahalanobis distance n (n - 2) (h - 1/n) / ((n - 1) (1 - h)).
# Lack of fit: anova against the model with one mean per distinct x, weighted alike.
# Run: Rscript preg_cases.R (from this folder).

cars <- read.csv("../shared/data/cars.csv")
pressure <- read.csv("../shared/data/pressure.csv")
lakeHuron <- read.csv("../shared/data/LakeHuron.csv")
rowWeights <- function(n) { w <- 1 + (seq_len(n) %% 4) / 4; w[c(5, 17)] <- 0; w }
cases <- list(
  list(name = "cars2", data = cars, y = "dist", x = "speed", order = 2, weighted = FALSE, excluded = integer(0)),
  list(name = "cars2w", data = cars, y = "dist", x = "speed", order = 2, weighted = TRUE, excluded = c(49L)),
  list(name = "cars3x", data = cars, y = "dist", x = "speed", order = 3, weighted = FALSE, excluded = c(23L)),
  list(name = "cars0", data = cars, y = "dist", x = "speed", order = 0, weighted = FALSE, excluded = integer(0)),
  list(name = "pressure4w", data = pressure, y = "pressure", x = "temperature", order = 4, weighted = TRUE,
       excluded = integer(0)),
  list(name = "cars2speed", data = cars, y = "dist", x = "speed", order = 2, weighted = "speed", excluded = integer(0)),
  list(name = "lakehuron3", data = lakeHuron, y = "level", x = "year", order = 3, weighted = FALSE,
       excluded = integer(0), centre = 1920))
NAv <- -32768
out <- list(); rowsOut <- list()
for (id in seq_along(cases)) {
  cs <- cases[[id]]
  d <- cs$data; n <- nrow(d)
  w <- if (is.character(cs$weighted)) d[[cs$weighted]] else if (cs$weighted) rowWeights(n) else rep(1, n)
  keep <- setdiff(seq_len(n), cs$excluded)
  y <- d[[cs$y]][keep]; x <- d[[cs$x]][keep]; ww <- w[keep]
  # Powers of a year lose digits in lm's own QR: such a case is fitted in x - centre and its
  # coefficients and their covariance turned back to the powers of x.
  centre <- if (is.null(cs$centre)) 0 else cs$centre
  z <- x - centre
  fit <- if (cs$order == 0) lm(y ~ 1, weights = ww) else lm(y ~ poly(z, cs$order, raw = TRUE), weights = ww)
  s <- summary(fit); a <- anova(fit)
  back <- outer(0:cs$order, 0:cs$order, function(i, j) ifelse(j >= i, choose(j, i) * (-centre)^(j - i), 0))
  used <- ww > 0
  e <- sqrt(ww[used]) * residuals(fit)[used]
  b <- drop(back %*% coef(fit)); se <- sqrt(diag(back %*% vcov(fit) %*% t(back)))
  k <- cs$order
  seqss <- if (k > 0) { v <- a[["Sum Sq"]][1]; c(v, rep(NAv, 4 - 1)) } else rep(NAv, 4)
  # sequential sums of squares of each power: refit with the powers one by one
  if (k > 0) for (j in 1:k) {
    f1 <- lm(y ~ poly(z, j, raw = TRUE), weights = ww)
    f0 <- if (j == 1) lm(y ~ 1, weights = ww) else lm(y ~ poly(z, j - 1, raw = TRUE), weights = ww)
    seqss[j] <- deviance(f0) - deviance(f1)
  }
  full <- lm(y ~ factor(x), weights = ww)
  lof <- anova(fit, full)
  peDf <- full$df.residual
  lofF <- if (peDf > 0 && fit$df.residual > peDf) lof$F[2] else NAv
  lofP <- if (peDf > 0 && fit$df.residual > peDf) lof[["Pr(>F)"]][2] else NAv
  tss <- sum(ww * (y - weighted.mean(y, ww))^2)
  r <- data.frame(case = cs$name, id = id, order = k, n = sum(used), rss = deviance(fit), tss = tss,
                  dw = sum(diff(e)^2) / sum(e^2), mae = mean(abs(e)),
                  r2 = 100 * s$r.squared, adjr2 = 100 * s$adj.r.squared, sigma = s$sigma,
                  lofF = lofF, lofP = lofP, peDf = peDf, peSS = deviance(full))
  tq <- qt(0.975, fit$df.residual)
  ci <- cbind(b - tq * se, b + tq * se)
  for (j in 0:4) {
    r[[paste0("lo", j)]] <- if (j <= k) ci[j + 1, 1] else NAv
    r[[paste0("hi", j)]] <- if (j <= k) ci[j + 1, 2] else NAv
    r[[paste0("b", j)]] <- if (j <= k) unname(b[j + 1]) else NAv
    r[[paste0("se", j)]] <- if (j <= k) unname(se[j + 1]) else NAv
    if (j >= 1) r[[paste0("seq", j)]] <- if (j <= k) seqss[j] else NAv
  }
  out[[length(out) + 1]] <- r
  # hatvalues leaves out the rows of weight 0: match by name
  h <- hatvalues(fit)[names(fitted(fit))[used]]
  # predict uses the fit's weights for the prediction variance; rstudent and dffits by name too
  pr <- suppressWarnings(predict(fit, se.fit = TRUE, interval = "prediction"))
  cf <- predict(fit, interval = "confidence")
  nm <- names(fitted(fit))[used]
  nu <- sum(used); hh <- unname(h)
  rowsOut[[length(rowsOut) + 1]] <- data.frame(case = cs$name, id = id, row = keep[used], fitted = unname(fitted(fit)[used]),
                                               leverage = hh, residual = unname(residuals(fit)[used]),
                                               rstudent = unname(rstudent(fit)[nm]), dffits = unname(dffits(fit)[nm]),
                                               sefit = unname(pr$se.fit[used]), plo = unname(pr$fit[used, 2]),
                                               phi = unname(pr$fit[used, 3]), clo = unname(cf[used, 2]), chi = unname(cf[used, 3]),
                                               maha = nu * (nu - 2) * (hh - 1 / nu) / ((nu - 1) * (1 - hh)))
}
write.csv(do.call(rbind, out), "preg_cases.csv", row.names = FALSE, quote = FALSE)
write.csv(do.call(rbind, rowsOut), "preg_rows.csv", row.names = FALSE, quote = FALSE)

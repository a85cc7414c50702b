# Reference values of the life tables (run from this folder: Rscript life_tables_reference.R).
library(survival)
d <- "../shared/data/"
aq <- read.csv(paste0(d, "airquality.csv"))
f17 <- function(x) sprintf("%.15g", x)

# Product-limit estimates per group: Wind by Month without censoring, and Ozone by Month with the
# values above 80 withdrawn.
km <- data.frame()
means <- data.frame()
tests <- data.frame()
gehan <- function(time, status, group) {
  groups <- sort(unique(group)); G <- length(groups)
  U <- rep(0, G); V <- matrix(0, G, G)
  for (t in sort(unique(time[status == 1]))) {
    r <- sapply(groups, function(g) sum(time[group == g] >= t))
    dd <- sapply(groups, function(g) sum(time[group == g] == t & status[group == g] == 1))
    R <- sum(r); D <- sum(dd)
    U <- U + R * (dd - D * r / R)
    if (R > 1) V <- V + R^2 * (diag(r) - outer(r, r) / R) * (R - D) * D / (R * (R - 1))
  }
  k <- G - 1
  chi <- drop(t(U[1:k]) %*% solve(V[1:k, 1:k, drop = FALSE]) %*% U[1:k])
  c(chi, pchisq(chi, k, lower.tail = FALSE))
}
run <- function(name, time, status, group) {
  fit <- survfit(Surv(time, status) ~ group)
  s <- summary(fit, censored = FALSE)
  km <<- rbind(km, data.frame(case = name, group = sub("group=", "", as.character(s$strata)), time = s$time,
                              risk = s$n.risk, events = s$n.event, surv = f17(s$surv), se = f17(s$std.err)))
  tab <- summary(fit, rmean = "individual")$table
  means <<- rbind(means, data.frame(case = name, group = sub("group=", "", rownames(tab)),
                                    failures = tab[, "events"], mean = f17(tab[, "rmean"]), se = f17(tab[, "se(rmean)"])))
  lr <- survdiff(Surv(time, status) ~ group)
  w <- gehan(time, status, group)
  tests <<- rbind(tests, data.frame(case = name, logrank = f17(lr$chisq),
                                    logrankP = f17(pchisq(lr$chisq, length(lr$n) - 1, lower.tail = FALSE)),
                                    wilcoxon = f17(w[1]), wilcoxonP = f17(w[2])))
}
run("Wind", aq$Wind, rep(1, nrow(aq)), aq$Month)
oz <- aq[!is.na(aq$Ozone), ]
run("Ozone>80", oz$Ozone, as.numeric(oz$Ozone <= 80), oz$Month)
write.csv(km, "product_limit.csv", row.names = FALSE, quote = FALSE)
write.csv(means, "product_limit_means.csv", row.names = FALSE, quote = FALSE)
write.csv(tests, "group_comparisons.csv", row.names = FALSE, quote = FALSE)

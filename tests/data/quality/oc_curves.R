# The OC curves of tests/quality/chart_graphs_test.cpp: the chance that the next point falls
# within the first chart's 3-sigma limits, at the 51 levels of each curve's axis (start and
# length as the axis is scaled). Writes oc_curves.csv (kind, level, chance).
x <- c(10.2, 9.8, 10.5, 10.1, 9.6, 10.4, 10.9, 9.7, 10.0, 10.3,
       9.9, 10.6, 10.2, 9.5, 10.1, 10.8, 10.0, 9.9, 10.4, 10.2)
levels <- function(start, end) start + (end - start) * (0:50) * 0.02
# The charts' factor d2 as tabled (three decimals), as charts.R has it.
d2 <- c(NA, 1.128, 1.693, 2.059, 2.326)
within <- function(at, u, l, s) pnorm((u - at) / s) - pnorm((l - at) / s)
out <- data.frame()
add <- function(kind, at, pa) out <<- rbind(out, data.frame(kind = kind, x = at, pa = pa))

# X-bar and R, subgroups of 5.
g <- matrix(x, nrow = 5)
centre <- mean(g); sigma <- mean(apply(g, 2, function(v) diff(range(v)))) / d2[5]
s <- sigma / sqrt(5)
at <- levels(8.5, 11.5)
add(0, at, within(at, centre + 3 * s, centre - 3 * s, s))

# Individuals: sigma from the mean moving range.
sigma <- mean(abs(diff(x))) / d2[2]
at <- levels(6, 14)
add(3, at, within(at, mean(x) + 3 * sigma, mean(x) - 3 * sigma, sigma))

# p and np, 50 per subgroup: whole counts from the limits inward.
p <- c(0.06, 0.10, 0.04, 0.08, 0.12, 0.06, 0.02, 0.10, 0.08, 0.04)
pbar <- mean(p); sp <- sqrt(pbar * (1 - pbar) / 50)
at <- levels(0, 0.3)
add(4, at, pbinom(floor(50 * (pbar + 3 * sp)), 50, at) - pbinom(ceiling(50 * (pbar - 3 * sp)) - 1, 50, at))
np <- c(3, 5, 2, 4, 6, 3, 1, 5, 4, 2)
nbar <- mean(np); snp <- sqrt(nbar * (1 - nbar / 50))
at <- levels(0, 15)
add(5, at, pbinom(floor(nbar + 3 * snp), 50, at / 50) - pbinom(ceiling(nbar - 3 * snp) - 1, 50, at / 50))

# u (4 units per subgroup) and c: Poisson counts.
u <- c(1.25, 2.0, 0.75, 1.5, 2.5, 1.0, 1.75, 0.5, 1.25, 2.0)
ubar <- mean(u); su <- sqrt(ubar / 4)
at <- levels(0, 6)
add(6, at, ppois(floor(4 * (ubar + 3 * su)), 4 * at) - ppois(ceiling(4 * (ubar - 3 * su)) - 1, 4 * at))
cc <- c(4, 7, 3, 5, 9, 2, 6, 4, 5, 3)
cbar <- mean(cc); sc <- sqrt(cbar)
at <- levels(0, 20)
add(7, at, ppois(floor(cbar + 3 * sc), at) - ppois(ceiling(cbar - 3 * sc) - 1, at))

write.csv(format(out, digits = 17), "oc_curves.csv", row.names = FALSE, quote = FALSE)

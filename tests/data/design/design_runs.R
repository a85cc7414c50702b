# Reference values of the design builder's runs, from base R.
# Run: Rscript design_runs.R (writes the files beside it).

# The full 2^3 factorial in standard order (factor A changing fastest).
full <- expand.grid(A = c(-1, 1), B = c(-1, 1), C = c(-1, 1))
write.csv(full, "factorial_2_3.csv", row.names = FALSE)

# Error degrees of freedom of designs as the summary counts them: the residual d.f. of the
# model the analysis fits first (blocks, main effects and two-factor interactions for a
# screening design; blocks and the full quadratic for a response surface) on the runs.
set.seed(1)
y <- function(n) rnorm(n)
# 2^3 with 2 centre points, replicated once with its centre points: 2 blocks of 10 runs.
rep2 <- rbind(full, data.frame(A = 0, B = 0, C = 0)[c(1, 1), ])
rep2 <- rbind(rep2, rep2)
rep2$block <- factor(rep(1:2, each = 10))
df_rep <- lm(y(20) ~ block + (A + B + C)^2, data = rep2)$df.residual
# 2^3 with 2 centre points in the first replicate only: 18 runs.
rep1 <- rbind(full, data.frame(A = 0, B = 0, C = 0)[c(1, 1), ], full)
rep1$block <- factor(rep(1:2, times = c(10, 8)))
df_rep1 <- lm(y(18) ~ block + (A + B + C)^2, data = rep1)$df.residual
# Rotatable central composite design of 2 factors with 2 centre points: 10 runs.
a <- 4^(1/4)
cc <- rbind(expand.grid(A = c(-1, 1), B = c(-1, 1)),
            data.frame(A = c(-a, a, 0, 0), B = c(0, 0, -a, a)),
            data.frame(A = c(0, 0), B = c(0, 0)))
df_cc <- lm(y(10) ~ A + B + I(A^2) + A:B + I(B^2), data = cc)$df.residual
out <- data.frame(name = c("replicated_2_3_runs", "replicated_2_3_error_df", "first_replicate_centres_runs",
                           "first_replicate_centres_error_df", "ccd2_runs", "ccd2_error_df", "ccd2_alpha"),
                  value = c(nrow(rep2), df_rep, nrow(rep1), df_rep1, nrow(cc), df_cc, a))
out$value <- sprintf("%.17g", out$value)
write.csv(out, "design_counts.csv", row.names = FALSE, quote = FALSE)

# The orthogonal axial distance of the 2^3 central composite design with 9 centre points: the
# distance at which the centred squared columns of two factors are uncorrelated.
orthogonality <- function(a) {
  d <- rbind(as.matrix(full), rbind(c(-a, 0, 0), c(a, 0, 0), c(0, -a, 0), c(0, a, 0), c(0, 0, -a), c(0, 0, a)),
             matrix(0, 9, 3))
  s <- d^2
  sum((s[, 1] - mean(s[, 1])) * (s[, 2] - mean(s[, 2])))
}
orthogonal <- uniroot(orthogonality, c(1, 2), tol = 1e-14)$root
writeLines(sprintf("%.17g", orthogonal), "ccd3_orthogonal_alpha.txt")

# The correlations of the effects of the rotatable two-factor central composite design with
# 2 centre points, in the order A, B, AA, AB, BB.
m <- model.matrix(~ A + B + I(A^2) + A:B + I(B^2), data = cc)[, -1]
m <- m[, c("A", "B", "I(A^2)", "A:B", "I(B^2)")]
r <- cor(m)
write.table(format(r, digits = 17), "ccd2_correlations.txt", row.names = FALSE, col.names = FALSE, quote = FALSE)

# The power of the tests at an effect of 4 standard deviations, 5% level, for 1, 2, 5 and 12
# error degrees of freedom: 1 + pt(-t - 4, df) - pt(t - 4, df).
power <- sapply(c(1, 2, 5, 12), function(df) {
  t <- qt(0.975, df)
  1 + pt(-t - 4, df) - pt(t - 4, df)
})
writeLines(sprintf("%d %.17g", c(1, 2, 5, 12), power), "power_at_four.txt")

# The axial distance of star points added to a cube as a block of their own: the distance at
# which every block has the same mean of each squared factor, so that the blocks stay
# orthogonal to the quadratic terms. The 2^3 cube with 2 centre points in one block, and the
# 2^3 cube in 2 blocks of 4 runs with 2 centre points each; the star block has 2 centre points.
starAlpha <- function(cubeBlocks) {
  centre <- matrix(0, 2, 3)
  halves <- split(as.data.frame(full), full$A * full$B * full$C)
  cubes <- if (cubeBlocks == 1) list(as.matrix(full)) else lapply(halves, as.matrix)
  blockMean <- function(d) mean(d[, 1]^2)
  gap <- function(a) {
    star <- rbind(c(-a, 0, 0), c(a, 0, 0), c(0, -a, 0), c(0, a, 0), c(0, 0, -a), c(0, 0, a), centre)
    blockMean(rbind(cubes[[1]], centre)) - blockMean(star)
  }
  uniroot(gap, c(1, 3), tol = 1e-14)$root
}
writeLines(sprintf("%.17g", c(starAlpha(1), starAlpha(2))), "star_alpha.txt")

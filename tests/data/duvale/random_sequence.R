# The module's random sequence written out independently of the program:
#   Rscript random_sequence.R > random_sequence.csv
# The C run-time generator seeded with the clock 17 (state = 17; state * 214013 + 2531011 mod
# 2^32; values bits 16 to 30), S = -((rand() rand()) mod 99999), the shuffled combination of
# three linear congruential generators started from S (entries (ix1 + ix2 / 134456) / 259200
# with the two reciprocals as doubles), and normal values with mean 10 and
# standard deviation 2 by the polar method (both values of each pair, the first returned
# first). Rows: index, the first uniforms from the start of the table (the one draw that starts
# the table dropped), then the 1000 normal values that a Save of one set draws; the last line
# is R's Kolmogorov-Smirnov statistic of those values against pnorm(q, 10, 2).
options(digits = 17)
state <- 17
crand <- function() {
  state <<- (state * 214013 + 2531011) %% 2^32
  floor(state / 65536) %% 32768
}
a <- crand(); b <- crand()
S <- -((a * b) %% 99999)

m1 <- 259200; m2 <- 134456; m3 <- 243000
ix1 <- (54773 - S) %% m1
ix1 <- (7141 * ix1 + 54773) %% m1
ix2 <- ix1 %% m2
ix1 <- (7141 * ix1 + 54773) %% m1
ix3 <- ix1 %% m3
tab <- numeric(97)
for (j in 1:97) {
  ix1 <- (7141 * ix1 + 54773) %% m1
  ix2 <- (8121 * ix2 + 28411) %% m2
  tab[j] <- (ix1 + ix2 * (1 / m2)) * (1 / m1)
}
uniform <- function() {
  repeat {
    ix1 <<- (7141 * ix1 + 54773) %% m1
    ix2 <<- (8121 * ix2 + 28411) %% m2
    ix3 <<- (4561 * ix3 + 51349) %% m3
    j <- floor(97 * ix3 / m3) + 1
    t <- tab[j]
    tab[j] <<- (ix1 + ix2 * (1 / m2)) * (1 / m1)
    if (t > 0 && t < 1) return(t)
  }
}
invisible(uniform())  # the draw that starts the table
saved <- list(ix1 = ix1, ix2 = ix2, ix3 = ix3, tab = tab)
uniforms <- sapply(1:20, function(i) uniform())
ix1 <- saved$ix1; ix2 <- saved$ix2; ix3 <- saved$ix3; tab <- saved$tab

normals <- numeric(1000)
i <- 1
while (i <= 1000) {
  repeat {
    v1 <- 2 * uniform() - 1
    v2 <- 2 * uniform() - 1
    r <- v1^2 + v2^2
    if (r <= 1 && r > 0) break
  }
  f <- sqrt(-2 * log(r) / r)
  normals[i] <- 10 + 2 * v1 * f
  if (i < 1000) normals[i + 1] <- 10 + 2 * v2 * f
  i <- i + 2
}
cat("# The clock 17's uniforms and normal(10, 2) values; made by random_sequence.R\n")
cat("kind,index,value\n")
cat(sprintf("uniform,%d,%.17g\n", 1:20, uniforms), sep = "")
cat(sprintf("normal,%d,%.17g\n", 1:1000, normals), sep = "")
cat(sprintf("ks,0,%.17g\n", ks.test(normals, "pnorm", 10, 2)$statistic))

# Reference values of the mixture fit: the augmented simplex-centroid design of three
# components with ten responses (sequential sums of squares by order, the quadratic Scheffe
# model's coefficients, errors, P-values, fitted values, leverages, studentized residuals, DFITS
# and coefficient correlations from lm), the same with four replicated blends in three blocks
# coded -1/+1/0 against the first, and the lack-of-fit test of the replicates without blocks.
# Run: Rscript mixture_fits.R (writes mixture_fits.csv beside it).
t3 <- 1/3
X <- rbind(c(1,0,0),c(0,1,0),c(0,0,1),c(.5,.5,0),c(.5,0,.5),c(0,.5,.5),c(t3,t3,t3),c(2/3,1/6,1/6),c(1/6,2/3,1/6),c(1/6,1/6,2/3))
y <- c(11.8, 14.9, 8.3, 16.6, 8.1, 12.4, 13.2, 12.9, 14.7, 10.2)
out <- list()
put <- function(name, v) { for (i in seq_along(v)) out[[length(out)+1]] <<- data.frame(name=name, i=i, value=sprintf("%.15g", v[i])) }
fitset <- function(tag, X, y, blk=NULL) {
  d <- data.frame(A=X[,1],B=X[,2],C=X[,3],y=y)
  n <- length(y)
  if (is.null(blk)) { B <- matrix(0, n, 0) } else { B <- blk }
  Bm <- B; f0 <- if (ncol(B)) lm(y ~ Bm, d) else lm(y ~ 1, d)
  Bm <- B
  f1 <- if (ncol(B)) lm(y ~ -1 + A + B + C + Bm, d) else lm(y ~ -1 + A + B + C, d)
  f2 <- update(f1, . ~ . + A:B + A:C + B:C)
  f3 <- update(f2, . ~ . + A:B:C)
  rss <- c(sum((y-mean(y))^2), deviance(f0), deviance(f1), deviance(f2), deviance(f3))
  put(paste0(tag,".seq"), c(sum(y)^2/n, rss[1]-rss[2], rss[2]-rss[3], rss[3]-rss[4], rss[4]-rss[5], rss[5], sum(y^2)))
  s <- summary(f2)
  put(paste0(tag,".coef"), coef(f2)); put(paste0(tag,".se"), s$coefficients[,2])
  put(paste0(tag,".p"), s$coefficients[,4])
  put(paste0(tag,".fitted"), fitted(f2)); put(paste0(tag,".hat"), hatvalues(f2))
  put(paste0(tag,".rstudent"), rstudent(f2)); put(paste0(tag,".dffits"), dffits(f2))
  put(paste0(tag,".corr"), as.vector(cov2cor(vcov(f2))))
  put(paste0(tag,".anova"), c(rss[1]-deviance(f2), n-1-df.residual(f2), deviance(f2), df.residual(f2)))
}
fitset("simplex", X, y)
# Blocked: four replicates, three blocks coded -1/+1/0 against the first.
X2 <- rbind(X, X[c(1,2,3,7),]); y2 <- c(y, 12.1, 15.3, 8.0, 13.5)
b <- c(1,1,1,1,1,2,2,2,2,2,3,3,3,3)
blk <- cbind(ifelse(b==1,-1,ifelse(b==2,1,0)), ifelse(b==1,-1,ifelse(b==3,1,0)))
fitset("blocked", X2, y2, blk)
# The replicates without blocks: lack of fit against pure error.
d <- data.frame(A=X2[,1],B=X2[,2],C=X2[,3],y=y2)
f2 <- lm(y ~ -1 + A + B + C + A:B + A:C + B:C, d)
pe <- lm(y ~ factor(paste(A,B,C)), d)
put("replicates.lof", c(deviance(f2), df.residual(f2), deviance(pe), df.residual(pe), anova(f2, pe)[2,"Pr(>F)"]))
r <- do.call(rbind, out)
write.csv(r, "mixture_fits.csv", row.names=FALSE, quote=FALSE)

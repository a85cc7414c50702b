# Pareto classes of chickwts' feed: the counts of table() ordered from the largest down, equal
# counts the later class first (rev of a stable ascending order), with their cumulative counts
# and percents. Writes pareto_chickwts.csv.
d <- read.csv("../shared/data/chickwts.csv")
tab <- table(d$feed)
o <- rev(order(as.vector(tab)))
counts <- as.vector(tab)[o]
out <- data.frame(label = names(tab)[o], count = counts, cumulative = cumsum(counts),
                  percent = 100 * counts / sum(counts), cumpercent = 100 * cumsum(counts) / sum(counts))
write.csv(out, "pareto_chickwts.csv", row.names = FALSE, quote = FALSE)

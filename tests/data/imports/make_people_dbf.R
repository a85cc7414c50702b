# Writes people.dbf with R's foreign package: text, whole numbers, decimals, dates, and missing
# values in each (R writes a missing number as asterisks and a missing text as blanks).
library(foreign)
people <- data.frame(
  NAME = c("Ann", "Bob Smith", NA, "Dee"),
  AGE = c(34L, NA, 51L, 7L),
  PAY = c(1234.5, NA, 99.25, -0.125),
  BORN = as.Date(c("1997-03-07", "1949-12-31", NA, "2049-01-02")),
  stringsAsFactors = FALSE)
write.dbf(people, "people.dbf")

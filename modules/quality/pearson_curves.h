#pragma once

// The Pearson family of curves with mean 0 and standard deviation 1, chosen by skewness and
// excess kurtosis, and the three table files the non-normal capability indices read: the
// distance from the mean up to the 99.865 percentile, the mean minus the median, and the
// distance from the mean down to the 0.135 percentile, each over a grid of kurtosis (rows) and
// absolute skewness (columns).

#include <optional>
#include <string>

namespace quental {

struct PearsonPoints {
    double upper;            // 99.865 percentile minus the mean
    double meanMinusMedian;
    double lower;            // mean minus the 0.135 percentile
};

// The points of the standardized Pearson curve with skewness g (0 or more) and excess kurtosis
// k; nothing where no curve exists (k at or below g squared minus 2).
std::optional<PearsonPoints> PearsonStandardPoints(double skewness, double excessKurtosis);

// The table grid: kurtosis -1.4 to 36.6 by 0.2 (191 rows), skewness 0 to 4 by 0.1 (41 columns),
// six characters a field; the first and third files end a record with CR LF, the second with LF.
inline constexpr int kPearsonRows = 191;
inline constexpr int kPearsonColumns = 41;
inline constexpr int kPearsonFieldWidth = 6;
inline constexpr double kPearsonLowestKurtosis = -1.4;
inline constexpr double kPearsonHighestKurtosis = 36.6;
inline constexpr double kPearsonHighestSkewness = 4.0;
int PearsonRecordLength(int file); // file 1 to 3

// The whole text of table file 1, 2 or 3.
std::string PearsonTableText(int file);

// The text of one field: the value right-aligned in six characters with as many decimals as
// fit, or six blanks.
std::string PearsonField(std::optional<double> value);

} // namespace quental

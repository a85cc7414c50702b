#pragma once

// The computations that compare the means of groups: grouping a response by level codes or taking
// each column as a group, the analysis-of-variance table, intervals around the means, multiple
// range tests, the variance checks and the Kruskal-Wallis test. Plain values in, plain structs
// out; a statistic without a value is -32768.0.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "kit/mean_comparisons.h"
#include "records/export.h"

namespace orvan {

inline constexpr int kLevelNameWidth = 20;

// The per-group tables both analyses leave in the record, and the pooled figures.
struct ORVAN_EXPORT GroupTables {
    int errorMessageId = 0;      // 1042, 1005, 1058 or 1059; 0 when the tables are usable
    int observationCount = 0;    // N
    int levelCount = 0;          // k
    double grandMean = -32768.0; // of all N values
    double overallStdDev = 0.0;  // of all N values from the grand mean, N - 1 divisor
    double pooledVariance = -32768.0;
    std::string names;                     // k names of 20 characters, blank-padded
    std::vector<std::int32_t> counts;      // per group
    std::vector<double> means;             // per group
    std::vector<double> stdDevs;           // per group, 0 for one value
    std::vector<double> groupedValues;     // the N used values group by group, then the rest
    std::vector<std::int32_t> rowLevels;   // per row: its group, or -32768
    std::vector<std::int32_t> groupedRows; // the row of each grouped value, or -32768
    int scannedRows = 0;                   // 1 + the sort position of the last row used
    int unequalGroupSizes = 0;             // 1 when the counts differ

    std::string name(int group) const;
};

// Level codes of a response: numeric (one double per row) or text (width characters per row).
struct LevelCodes {
    const std::vector<double>* numbers = nullptr;
    const std::string* text = nullptr;
    int width = 0;
};

// Groups the response by its level codes, levels in ascending order of their codes.
ORVAN_EXPORT GroupTables GroupLevels(std::span<const double> response, const LevelCodes& codes);

// Each column is one group named by its expression text.
ORVAN_EXPORT GroupTables GroupColumns(std::span<const std::vector<double>* const> columns,
                                      std::span<const std::string> expressions);

// The mean with a second pass that adds the mean of the deviations, so that values sharing
// many leading digits keep what doubles can hold.
ORVAN_EXPORT double CorrectedMean(std::span<const double> values);

struct AnovaTable {
    double ssBetween, ssWithin, ssTotal;
    int dfBetween, dfWithin, dfTotal;
    double msBetween, msWithin; // missing without degrees of freedom
    double f, p;                // missing when undefined
};
ORVAN_EXPORT AnovaTable ComputeAnovaTable(const GroupTables& tables);

// Interval kinds of the table and plot of means.
enum class IntervalKind : int {
    None = 0,
    PooledStandardError,
    OwnStandardError,
    PooledConfidence,
    OwnConfidence,
    Lsd,
    TukeyHsd,
    Scheffe,
    Bonferroni,
};
struct MeanInterval {
    double standardError; // 0 without residual degrees of freedom
    double lower, upper;  // missing where there is no interval
};
ORVAN_EXPORT std::vector<MeanInterval> ComputeMeanIntervals(const GroupTables& tables, int kind, double levelPercent);

// The range tests of the means: the kit's (mean_comparisons.h), over the pooled variance.
ORVAN_EXPORT RangeTest ComputeRangeTest(const GroupTables& tables, int method, double levelPercent);

struct VarianceCheck {
    int groupsUsed = 0; // below 2 no test is possible
    double cochran = -32768.0, cochranP = -32768.0;
    double bartlett = -32768.0, bartlettP = -32768.0; // the ratio shown, and its P-value
    double hartley = -32768.0;
};
ORVAN_EXPORT VarianceCheck ComputeVarianceCheck(std::span<const std::int32_t> counts, std::span<const double> stdDevs);

struct KruskalWallis {
    std::vector<double> averageRanks;
    double h = -32768.0, p = -32768.0;
};
// values: the groups one after another, counts[i] values each.
ORVAN_EXPORT KruskalWallis ComputeKruskalWallis(std::span<const double> values, std::span<const std::int32_t> counts);
// The same with the values' ascending order at hand (SortValues(values, true)).
ORVAN_EXPORT KruskalWallis ComputeKruskalWallis(std::span<const double> values, std::span<const std::int32_t> counts,
                                                std::span<const int> order);

} // namespace orvan

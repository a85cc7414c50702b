#pragma once

// The tables the analyses' text panes share, each a shape and a builder. The shape is data: the
// columns' widths, formats and decimals, so that a pane states what it prints and nobody counts
// blanks. The builder takes the values of one row by their meaning and lays them out in the
// shape's columns; a row is returned without its line end, so that the program's panes
// (PaneTextBuilder) and the modules' (text and CR LF) both use it.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "kit/mean_comparisons.h"
#include "kit/text_table.h"
#include "records/export.h"

namespace orvan {

struct NumericProfile;

namespace tables {

// An analysis of variance: source, sum of squares, Df, mean square, F-ratio, P-value.
struct AnovaShape {
    int source; // the source's text, left-aligned
    int sumOfSquares = 16;
    int df = 7;
    int meanSquare = 13;
    int fRatio = 11; // two decimals
    int pValue = 13; // four decimals; the marker of a row's error term takes its first places
};

class ORVAN_EXPORT AnovaTable {
public:
    explicit AnovaTable(const AnovaShape& shape, const NumericProfile* profile = nullptr);

    // A source tested by its F-ratio; `marker` (the error term it is tested against) opens the
    // P-value's column. A missing F-ratio or P-value leaves its column blank.
    std::string tested(std::string_view source, double sumOfSquares, int df, double meanSquare, double f, double p,
                       std::string_view marker = {}) const;
    // A source without a test (the residual, a term without an error term): up to its mean square.
    std::string untested(std::string_view source, double sumOfSquares, int df, double meanSquare) const;
    // The total: its sum of squares and Df.
    std::string total(std::string_view source, double sumOfSquares, int df) const;

private:
    TextTable table_;
};

// Coefficients: the parameter's name, then one column per value.
struct CoefficientShape {
    int label;
    std::vector<TableColumn> values;
};

// Estimate, standard error and t statistic (six significant digits) and P-value (four decimals).
ORVAN_EXPORT CoefficientShape CoefficientTestsShape(int label, int width = 15);
// Estimate, standard error, lower and upper limit; with a width for it, the variance inflation
// factor after them.
ORVAN_EXPORT CoefficientShape CoefficientLimitsShape(int label, int width = 15, int vifWidth = 0);

class ORVAN_EXPORT CoefficientTable {
public:
    explicit CoefficientTable(const CoefficientShape& shape, const NumericProfile* profile = nullptr);

    // The name, then the values in the shape's columns (fewer values leave the last columns out).
    std::string row(std::string_view name, std::initializer_list<double> values) const;

private:
    TextTable table_;
};

// A mean with its interval: the count, the mean, its standard error and its lower and upper limit.
struct LimitsShape {
    int label; // the level's name, left-aligned (0: as given)
    TableColumn count;
    TableColumn mean;
    TableColumn standardError;
    TableColumn lower;
    TableColumn upper;
};

// The means of the models of several factors: the count and every number left-aligned.
inline constexpr LimitsShape kFactorMeansShape{.label = 0,
                                               .count = {9, CellFormat::IntegerLeft},
                                               .mean = {13, CellFormat::NumberLeft},
                                               .standardError = {12, CellFormat::NumberLeft},
                                               .lower = {12, CellFormat::NumberLeft},
                                               .upper = {12, CellFormat::NumberLeft}};

class ORVAN_EXPORT LimitsTable {
public:
    explicit LimitsTable(const LimitsShape& shape, const NumericProfile* profile = nullptr);

    std::string row(std::string_view level, int count, double mean, double standardError, double lower,
                    double upper) const;
    // A mean without an interval: the row ends after the standard error.
    std::string row(std::string_view level, int count, double mean, double standardError) const;

private:
    TextTable table_;
};

// Multiple comparisons of means: the groups in order of their means (name, count, mean, and a mark
// for each homogeneous group it belongs to), then each pair's contrast (the pair, a star when the
// pair differs, the difference and the limits it is judged by).
struct ComparisonShape {
    int level;      // a group's name, left-aligned (0: as given)
    int count = 10; // left-aligned
    int mean = 18;  // six significant digits, left-aligned
    int pair;       // the contrast's text, left-aligned
    int star = 2;
    int difference = 18; // six significant digits, left-aligned
    int limitGap = 3;    // blanks before the limits
    int limit = 18;      // six significant digits, left-aligned
};

// The range tests of the models of several factors.
inline constexpr ComparisonShape kFactorRangeShape{.level = 0, .pair = 39};

class ORVAN_EXPORT ComparisonTable {
public:
    explicit ComparisonTable(const ComparisonShape& shape, const NumericProfile* profile = nullptr);

    // The group at `place` of the test's order, with an "X" in each homogeneous group it is in.
    std::string group(std::string_view level, int count, double mean, const RangeTest& test, std::size_t place) const;
    // A contrast with its limits, or without them (a method that judges pairs otherwise).
    std::string contrast(std::string_view pair, bool differs, double difference) const;
    std::string contrast(std::string_view pair, bool differs, double difference, double limit) const;

private:
    TextTable groups_;
    TextTable contrasts_;
    int limitGap_;
};

} // namespace tables
} // namespace orvan

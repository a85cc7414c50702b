#pragma once

// Life Tables (Times): the product-limit tables of each group, their percentiles and the tests
// between groups, as plain values; the record's computation; the text and graph panes.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "modules/basic3/life_tables.h"
#include "modules/basic3/weibull_analysis.h"

namespace records {
class CProcDoc;
struct VariableEntry;
class PaneView;
} // namespace records

namespace tervale {

// What the two life tables' panes share: missing values, number texts, the message of an error
// word, the percentile tables and the table of the groups' counts.
bool Missing(double x);
double OrMissing(const std::optional<double>& value);
std::string FixedTrimmed(double value, int width, int decimals);
std::string Padded(std::string text, std::size_t width);
std::string Label(const std::string& label); // 20 characters
std::string Whole(const char* format, int value);
std::string LifeErrorText(int error);
// One table per group (headings: what follows " for " with several groups), a line per
// percentage of the record's list; the first line's percentage and estimate go to the record.
std::string PercentileTables(records::CProcDoc& record, const std::vector<std::string>& headings,
                             const std::function<Percentile(std::size_t group, double percent)>& estimate);
struct GroupCounts {
    std::string label;
    int total;
    int failed;
};
std::string GroupCountsTable(const std::vector<GroupCounts>& groups);
// The groups' labels as found, kept in the record by its computation, and read back: nothing
// where the record keeps other than `groups` of them.
void KeepGroupNames(records::CProcDoc& record, const std::vector<std::string>& labels);
std::optional<std::vector<std::string>> KeptGroupNames(const records::CProcDoc& record, std::size_t groups);
// The numbers or flags a computation kept in a record's entry, empty where it kept none.
std::span<const double> KeptNumbers(const records::VariableEntry& entry);
std::span<const std::int32_t> KeptFlags(const records::VariableEntry& entry);

struct LifeTimesResult {
    int error = 0; // 0, or the message of no time above 0
    ArrangedLifeData data;
    std::vector<ProductLimitTable> tables; // per group
    GroupComparison comparison;             // with two groups or more
};

// knownOrder: the rows' order the computation found for the same input (see ArrangeLifeData).
LifeTimesResult AnalyseLifeTimes(const LifeDataInput& input, std::span<const std::int32_t> knownOrder = {});
// The analysis of the record's loaded inputs, in the rows' order the computation kept.
LifeTimesResult LifeTimesOf(const records::CProcDoc& record);

// The record's computation: its results in the record's entries and its error word.
void ComputeLifeTimes(records::CProcDoc& record);

class LifeTableListing;
// Item 1: its lines written as shown (the times' rows when asked for), and its whole text.
std::shared_ptr<LifeTableListing> LifeTimesSummaryLines(records::CProcDoc& record);
std::string LifeTimesSummaryText(records::CProcDoc& record);
int LifeTimesSummaryPane(records::PaneView* view, int slot, int item);
std::string LifeTimesPercentilesText(records::CProcDoc& record);
std::string LifeTimesComparisonText(records::CProcDoc& record);
// A group's step curve from (0, start): at each failure time its value before and after;
// kind 0 survival, 1 log survival, 2 cumulative hazard (missing where S is 0).
struct StepCurve {
    std::vector<double> x;
    std::vector<double> y;
};
StepCurve LifeTimesCurve(const LifeRows& rows, const ProductLimitTable& table, int kind, double end);

// Items 8, 9 and 10: survival, log survival and cumulative hazard.
int LifeTimesPlotPane(records::PaneView* view, int slot, int item);

std::string Life2Interpret(const records::CProcDoc& record, int section);

} // namespace tervale

#pragma once

// Life Tables (Times): the product-limit tables of each group, their percentiles and the tests
// between groups, as plain values; the record's computation; the text and graph panes.

#include <string>
#include <vector>

#include "modules/basic3/life_tables.h"
#include "modules/basic3/weibull_analysis.h"

namespace records {
class CProcDoc;
class PaneView;
} // namespace records

namespace tervale {

struct LifeTimesResult {
    int error = 0; // 0, or the message of no time above 0
    ArrangedLifeData data;
    std::vector<ProductLimitTable> tables; // per group
    GroupComparison comparison;             // with two groups or more
};

LifeTimesResult AnalyseLifeTimes(const LifeDataInput& input);
// The analysis of the record's loaded inputs.
LifeTimesResult LifeTimesOf(const records::CProcDoc& record);

// The record's computation: its results in the record's entries and its error word.
void ComputeLifeTimes(records::CProcDoc& record);

std::string LifeTimesSummaryText(records::CProcDoc& record);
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

std::string Life2Interpret(records::CProcDoc& record, std::string& scratch, int section);

} // namespace tervale

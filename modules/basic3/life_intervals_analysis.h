#pragma once

// Life Tables (Intervals): the actuarial tables of grouped data, as plain values; the record's
// computation; the text and graph panes and the Commentator paragraphs.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "modules/basic3/life_tables.h"

namespace records {
class CProcDoc;
class PaneView;
} // namespace records

namespace tervale {

struct LifeIntervalsGroup {
    std::string label;
    std::vector<ActuarialRow> table;
    int failures = 0;
    int withdrawn = 0;
};

struct LifeIntervalsResult {
    int error = 0;     // 0, or the message of the data's fault
    int intervals = 0; // K
    std::vector<LifeIntervalsGroup> groups;
};

// The widths and each group's failure and censored columns; the labels, one per group, may be
// fewer (the others are "Group g").
LifeIntervalsResult AnalyseLifeIntervals(std::span<const double> widths,
                                         const std::vector<std::span<const double>>& failures,
                                         const std::vector<std::span<const double>>& withdrawn,
                                         const std::vector<std::string>& labels);
// The analysis of the record's loaded inputs, computed afresh.
LifeIntervalsResult AnalyseLifeIntervals(const records::CProcDoc& record);
// The analysis as the computation kept it in the record; computed afresh where the record keeps
// none.
LifeIntervalsResult LifeIntervalsOf(const records::CProcDoc& record);

void ComputeLifeIntervals(records::CProcDoc& record);

class LifeTableListing;
// Item 1: its lines written as shown (the intervals' rows when asked for), and its whole text.
std::shared_ptr<LifeTableListing> LifeIntervalsSummaryLines(records::CProcDoc& record);
std::string LifeIntervalsSummaryText(records::CProcDoc& record);
int LifeIntervalsSummaryPane(records::PaneView* view, int slot, int item);
std::string LifeIntervalsPercentilesText(records::CProcDoc& record);
std::string LifeIntervalsComparisonText(records::CProcDoc& record);

// A group's curve of kind 0 survival, 1 log survival, 2 cumulative hazard, 3 death density,
// 4 hazard: a step per interval, the hazard a line through its values at the intervals' ends.
struct IntervalCurve {
    std::vector<double> x;
    std::vector<double> y;
};
IntervalCurve LifeIntervalsCurve(const std::vector<ActuarialRow>& table, int kind);
// Items 8 to 12.
int LifeIntervalsPlotPane(records::PaneView* view, int slot, int item);

std::string Life1Interpret(const records::CProcDoc& record, int section);

} // namespace tervale

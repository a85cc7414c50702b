#pragma once

// The Pareto analysis in the analysis record: the computation over the record's loaded columns
// and options (the classes go to table B, the order to the sort index, the totals to the
// results), and the Analysis Summary and Frequency Table panes.

#include <string>
#include <vector>

#include "records/analysis_record.h"
#include "records/pareto_layout.h"

namespace quental {

// Classes the record holds after its computation, in display order.
struct ParetoShownClass {
    std::string label; // without trailing blanks
    double count;
    double weight;
    double score;
};
std::vector<ParetoShownClass> ShownParetoClasses(const records::CProcDoc& record);

// The data expression: the counts' when tabulated, the observations' otherwise.
std::string ParetoDataName(const records::CProcDoc& record);

// Tabulates, weights, orders and combines; the error id goes to the record (1007 no data, 1005
// a negative count or weight).
void ComputeParetoRecord(records::CProcDoc& record);

// Items 1 and 2, without the Commentator's paragraphs.
std::string ParetoSummaryText(records::CProcDoc& record);
std::string ParetoFrequencyText(records::CProcDoc& record);

// Longest frequency table before its rows end with "...".
inline constexpr std::size_t kParetoLongestTable = 59952;

} // namespace quental

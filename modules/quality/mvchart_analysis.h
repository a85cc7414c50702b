#pragma once

// The multivariate T-squared control chart in the analysis record: the computation over the
// record's loaded columns, options and exclusion list, the vectors it leaves in table B, the
// text panes built from them, and Save Results (records/mvchart_layout.h).

#include <string>
#include <vector>

#include "modules/quality/mvchart_compute.h"
#include "records/analysis_record.h"

namespace quental {

// The record's data variables (table A entries 0 to p - 1).
int MvVariableCount(const records::CProcDoc& record);

// The computation's input from the record: the loaded columns, the exclusion list, the
// standard values whose fields hold text, alpha.
TSquaredInput MvInputOf(const records::CProcDoc& record);

// Computes the chart and stores its counts, limit, vectors and error id; a reset (or an
// exclusion list of another length than the rows) clears the exclusion list first.
void ComputeMvChart(records::CProcDoc& record, bool resetExclusions);

// The exclusions the options dialog asked for (its exclude and include rows in the record),
// then the computation again.
void ApplyMvChartExclusions(records::CProcDoc& record, MvExclusion method);

// Table B's vectors as the computation left them (empty when it has not run).
const std::vector<double>& MvVector(const records::CProcDoc& record, int entry);
const std::vector<std::int32_t>& MvFlags(const records::CProcDoc& record, int entry);
bool MvExcluded(const records::CProcDoc& record, std::size_t row);

// Items 1 and 2.
std::string MvSummaryText(records::CProcDoc& record);
std::string MvReportText(records::CProcDoc& record);

// Save Results' columns: every row's T-squared (blank for an incomplete row), the p means, the
// p x p covariances in row order; all padded with blanks to the longest.
enum class MvSaved { TSquared, Means, Covariances };
std::vector<std::string> MvSavedCells(const records::CProcDoc& record, MvSaved what, std::size_t length);
std::size_t MvSavedLength(const records::CProcDoc& record, bool means, bool covariances);
void SaveMvResults(records::CProcDoc& record);

} // namespace quental

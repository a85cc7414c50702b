#pragma once

// The control charts in the analysis record: the options read from it, the computation's
// results and vectors written into it (records/control_chart_layout.h).

#include <string>

#include "modules/quality/chart_compute.h"
#include "records/analysis_record.h"
#include "records/control_chart_layout.h"

namespace quental {

namespace cc = records::controlchart;

int ChartKindOf(const records::CProcDoc& record);
ChartSettings SettingsOf(const records::CProcDoc& record);
ChartInput InputOf(const records::CProcDoc& record);

// Computes the chart of the slot's record and stores what it found: the results, the vectors,
// the subgroup labels and the exclusion flags, or the error id.
void ComputeSubgroupStatistics(int slot, int kind, int reset);
void StoreChart(records::CProcDoc& record, const ChartOutcome& outcome, const ChartSettings& settings);

const std::vector<double>& VectorOf(const records::CProcDoc& record, int vector);
std::string LabelOf(const records::CProcDoc& record, std::size_t subgroup);

// The Analysis Summary (item 1): its text, and the counters it leaves for the Commentator.
std::string ChartSummaryText(records::CProcDoc& record);
// Item 2: the table of subgroups or observations the report choice selects.
std::string SubgroupReportsText(records::CProcDoc& record);
// The Runs Tests pane (item 3 of kinds 0 to 7): the rules in force and the subgroups violating
// one.
std::string RunsTestsText(records::CProcDoc& record);
// The Capability Indices pane.
std::string CapabilityText(records::CProcDoc& record);

// The message an error id stands for.
std::string ErrorText(int id);

} // namespace quental

#pragma once

// One-Way ANOVA (the means of a response across the levels of a factor) and Multiple-Sample
// Comparison (the same with each sample in a column of its own): their entries, their
// computations into the record and their text panes. Both leave the same per-group tables in
// the record (records/oneway_layout.h), so most panes serve both: mode 0 One-Way ANOVA, mode 1
// Multiple-Sample Comparison.

#include <span>

#include "kit/analysis_descriptor.h"
#include "analysis/oneway/group_statistics.h"
#include "records/export.h"
#include "records/oneway_layout.h"

namespace records {
class CProcDoc;
class PaneView;
} // namespace records

namespace orvan {

class AnalysisRecord;

using records::oneway::kMultiSampleCode;
using records::oneway::kMultiSampleCommand;
using records::oneway::kOneWayCode;
using records::oneway::kOneWayCommand;

ORVAN_EXPORT const AnalysisDescriptor& oneWayAnalysis();
ORVAN_EXPORT const AnalysisDescriptor& multiSampleAnalysis();

// The option words and values both analyses start with.
ORVAN_EXPORT void SetOneWayDefaults(records::CProcDoc& record);

ORVAN_EXPORT int OneWayItem(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int MultiSampleItem(records::PaneView* view, int slot, int item);

// The computations: from the loaded column entries into the per-group tables and the results
// area; a data problem sets the record's error id. The box-and-whisker plots by factor call
// OneWayGroupLevels after loading column entries 0 (data) and 1 (level codes).
ORVAN_EXPORT void OneWayGroupLevels(int slot);
ORVAN_EXPORT void MultiSampleGroupColumns(int slot);

// The record's per-group tables and pooled figures, as the computation left them; with PerGroup
// only those (the grouped values and rows, and each row's level, left empty).
enum class GroupParts { All, PerGroup };
ORVAN_EXPORT GroupTables groupTablesOf(const records::CProcDoc& record, GroupParts parts = GroupParts::All);

// The used values: the grouped values level after level (column after column), without the rest.
ORVAN_EXPORT std::span<const double> usedValues(const GroupTables& t);
// Their ascending order (equal values in their order), sorted once per begin and kept in the
// record's sort index for every pane that reads it: the rank test and the box plots.
ORVAN_EXPORT std::span<const int> usedValueOrder(records::CProcDoc& record, const GroupTables& t);

// The text panes. The summary of One-Way ANOVA serves the box-and-whisker plots by factor too.
ORVAN_EXPORT int OneWaySummaryPane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int OneWayStatsPane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int OneWayAnovaPane(records::PaneView* view, int slot, int item, int mode);
ORVAN_EXPORT int OneWayMeansPane(records::PaneView* view, int slot, int item, int mode);
ORVAN_EXPORT int OneWayRangeTestPane(records::PaneView* view, int slot, int item, int mode);
ORVAN_EXPORT int OneWayVarianceCheckPane(records::PaneView* view, int slot, int item, int mode);
ORVAN_EXPORT int OneWayKruskalWallisPane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int MultiSampleSummaryPane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int MultiSampleStatsPane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int MultiSampleKruskalWallisPane(records::PaneView* view, int slot, int item);

} // namespace orvan

#pragma once

// Multiple-Variable Analysis: several numeric columns side by side, their summaries, the
// pairwise correlations, rank correlations, covariances and partial correlations, and pictures
// of the rows (scatterplot matrix, star, sunray and key glyphs).

#include <span>
#include <vector>

#include "kit/analysis_descriptor.h"
#include "records/export.h"
#include "records/multivariable_layout.h"

namespace records {
class CProcDoc;
class PaneView;
} // namespace records

namespace orvan {

class AnalysisRecord;

ORVAN_EXPORT const AnalysisDescriptor& multiVariableAnalysis();

// The option words and values a new analysis starts with.
ORVAN_EXPORT void SetMultiVarDefaults(records::CProcDoc& record);

ORVAN_EXPORT int MultiVarOpts(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int MultiVarCompute(int slot);
ORVAN_EXPORT void MultiVarVsave(int slot);

// The analysis' columns (the loaded values, after the missing-value handling) and its results.
ORVAN_EXPORT int multiVarColumnCount(const records::CProcDoc& record);
ORVAN_EXPORT std::vector<std::span<const double>> multiVarColumns(const records::CProcDoc& record);
ORVAN_EXPORT records::multivariable::Results& multiVarResults(records::CProcDoc& record);
// Each column's mean, as the computation found it.
ORVAN_EXPORT std::vector<double> multiVarMeans(records::CProcDoc& record);

// The panes.
ORVAN_EXPORT int MultiVarSummaryPane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int MultiVarStatisticsPane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int MultiVarConfidencePane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int MultiVarMatrixPane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int MultiVarScatterMatrixPane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int MultiVarGlyphPane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int MultiVarKeyGlyphPane(records::PaneView* view, int slot, int item);

} // namespace orvan

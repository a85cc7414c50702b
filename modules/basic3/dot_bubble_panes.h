#pragma once

// The dot diagram and the bubble chart on the analysis record: their computations, their
// summary and graph panes, and their Commentator paragraphs.

#include <string>

namespace records {
class CProcDoc;
class PaneView;
} // namespace records

namespace tervale {

// Compute from the loaded columns into the record; a data error goes into its error word.
void ComputeDotDiagram(records::CProcDoc& record);
void ComputeBubbleChart(records::CProcDoc& record);

std::string DotDiagramSummaryText(records::CProcDoc& record);
std::string BubbleChartSummaryText(records::CProcDoc& record);
int DotDiagramPlotPane(records::PaneView* view, int slot, int item);
int BubbleChartPlotPane(records::PaneView* view, int slot, int item);

std::string DotDiagramInterpret(const records::CProcDoc& record, int section);
std::string BubbleChartInterpret(const records::CProcDoc& record, int section);

} // namespace tervale

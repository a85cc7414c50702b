// What the module's analysis graph panes share: the points of a series, the start of an item's
// graph and its finish.
#pragma once

#include <cstdint>

#include "kit/graph_builder.h"
#include "records/analysis_record.h"

namespace records {
class PaneView;
}

namespace duvale {

// One series of a graph: its points and the data row of each.
using Series = orvan::PointSeries;

// Starts the item's graph: false when there is none, or when the analysis is in error (that
// pane, message 1101 alone, is finished here).
bool StartGraph(records::PaneView* view, int slot, int item, records::CProcDoc*& record);

// The pane's tools, the graph to the engine, and the item's paragraphs to the Commentator.
void FinishGraph(records::PaneView* view, records::CProcDoc& record, int slot, int item, std::uint32_t tools);

// A line in `style` at zero across the whole x scale.
void AddZeroLine(orvan::PaneGraphBuilder& g, int style);

} // namespace duvale

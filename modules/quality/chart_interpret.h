#pragma once

// The Commentator's paragraph on a control chart's pane.

#include <string>

namespace records {
class CProcDoc;
}

namespace quental {

// The paragraph on item `item` of a chart of the kind; empty for an item without one.
std::string VchartInterpret(const records::CProcDoc& record, int item, int kind);

// The Commentator builder of the charts' descriptor: the paragraph of the chart of the record's
// code; empty for a code of no chart.
std::string ChartCommentary(const records::CProcDoc& record, int item);

} // namespace quental

#pragma once

// The Commentator's paragraph on a control chart's pane.

#include <string>

namespace records {
class CProcDoc;
}

namespace quental {

// The paragraph on item `item` of a chart of the kind; empty for an item without one.
std::string VchartInterpret(records::CProcDoc& record, int item, int kind);

} // namespace quental

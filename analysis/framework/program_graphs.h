#pragma once

// The main program's graph builder: the kit's, with the program's context, and the graphs built
// on the pane the framework's pane dispatch has made current.

#include "kit/graph_builder.h"
#include "records/export.h"

namespace orvan {

class ORVAN_EXPORT GraphBuilder : public PaneGraphBuilder {
public:
    GraphBuilder();

    using PaneGraphBuilder::StartGraph;
    // On the framework's current pane graph record, numbered by the Casebook of the current
    // analysis record; 0 when there is none.
    int StartGraph(int keepScaling, int dataRows);
};

// The program's one graph builder (the one its context hands out).
ORVAN_EXPORT GraphBuilder& graphBuilder();

// On the framework's current pane graph record, outside any build: the axis options apply the
// user's values (axis 0 checks them), and the Casebook reader makes a stored graph's blocks.
ORVAN_EXPORT int SetAxisTicks(int axis, double from, double to, double step, int niceLabels, int logarithmic);
ORVAN_EXPORT int AllocGraphBlocks(int fromRecordCounts);

} // namespace orvan

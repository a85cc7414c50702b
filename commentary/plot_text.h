#pragma once

// The Commentator paragraphs of the plotting analyses: the X-Y and X-Y-Z scatterplots (with
// the draftsman's and casement plots), the multiple scatterplots, the barchart and the
// piechart.

#include <string>

#include "records/export.h"

namespace records {
class CProcDoc;
}

namespace notarin {

// Variants 1 to 6, 9 and 10 (the routing picks them by procedure code and pane); empty for any
// other.
ORVAN_EXPORT std::string BuildPlotText(const records::CProcDoc& record, int variant);

} // namespace notarin

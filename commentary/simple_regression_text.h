#pragma once

// The Commentator paragraphs of Simple Regression.

#include <string>

#include "records/export.h"

namespace records {
class CProcDoc;
}

namespace notarin {

// The paragraph of item 1 to 12 (none for item 7), from the fit in the record's results area
// and what the item's pane left in its pane results. Empty for any other item.
ORVAN_EXPORT std::string BuildSimpleRegressionText(const records::CProcDoc& record, int item);

} // namespace notarin

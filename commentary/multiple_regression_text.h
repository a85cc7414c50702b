#pragma once

// The Commentator paragraphs of Multiple Regression: the fitted equation and what the summary
// says of it, and what each of its other panes shows.

#include <string>

#include "records/export.h"

namespace records {
class CProcDoc;
}

namespace notarin {

// Items 1 to 13 of the analysis, from what the fit and the panes left in the record; empty for
// any other item.
ORVAN_EXPORT std::string BuildMultipleRegressionText(const records::CProcDoc& record, int item);

} // namespace notarin

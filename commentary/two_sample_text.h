#pragma once

// The Commentator paragraphs of Two-Sample Comparison.

#include <string>

#include "records/export.h"

namespace records {
class CProcDoc;
}

namespace notarin {

// The paragraph of item 1 to 12 from what the panes left in the record; empty for item 7 and
// any other number.
ORVAN_EXPORT std::string BuildTwoSampleText(const records::CProcDoc& record, int item);

} // namespace notarin

#pragma once

// The Commentator paragraphs of Multiple-Variable Analysis, one per pane (cases 1 to 11).

#include <string>

#include "records/export.h"

namespace records {
class CProcDoc;
}

namespace notarin {

// Reads what the panes left in the record: the column count, the shape statistics of the
// summary statistics pane and the P-values of the two correlation panes. Empty outside 1 to 11.
ORVAN_EXPORT std::string BuildMultipleVariableText(const records::CProcDoc& record, int caseNumber);

} // namespace notarin

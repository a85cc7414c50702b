#pragma once

// The Commentator paragraphs of the analyses of two-way tables: Crosstabulation (cases 1 to
// 10), Contingency Tables (15 to 24) and the barcharts of tabulated data (29 to 36).

#include <string>

#include "records/export.h"

namespace records {
class CProcDoc;
}

namespace notarin {

// The numbers come from the table the analysis left in the record (results, table A, the
// test results of its panes). Empty for a case it does not know.
ORVAN_EXPORT std::string BuildCrosstabText(const records::CProcDoc& record, int caseNumber);

} // namespace notarin

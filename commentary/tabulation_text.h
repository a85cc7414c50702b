#pragma once

// The Commentator paragraphs of Tabulation: the analysis summary (case 1), the frequency table
// (2), the barchart (8) and the piechart (9).

#include <string>

#include "records/export.h"

namespace records {
class CProcDoc;
}

namespace notarin {

// The counts come from the classes the analysis left in the record. Empty for a case it does
// not know.
ORVAN_EXPORT std::string BuildTabulationText(const records::CProcDoc& record, int caseNumber);

} // namespace notarin

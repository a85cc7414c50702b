#pragma once

// The Commentator paragraphs of Multifactor ANOVA: the analysis summary (case 1), the
// analysis-of-variance table (case 2) and the multiple range tests (case 4).

#include <string>

#include "records/export.h"

namespace records {
class CProcDoc;
}

namespace notarin {

// Empty for a case without a paragraph.
ORVAN_EXPORT std::string BuildMultifactorText(const records::CProcDoc& record, int caseNumber);

} // namespace notarin

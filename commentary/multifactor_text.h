#pragma once

// The Commentator paragraphs of Multifactor ANOVA: the analysis summary (case 1), the
// analysis-of-variance table (2), the table of means (3), the multiple range tests (4), the
// scatterplot by level (8), the means plot (9), the interaction plot (10) and the residual plots
// against a factor, the predicted values and the row number (11 to 13).

#include <string>

#include "records/export.h"

namespace records {
class CProcDoc;
}

namespace notarin {

// Empty for a case without a paragraph.
ORVAN_EXPORT std::string BuildMultifactorText(const records::CProcDoc& record, int caseNumber);

} // namespace notarin

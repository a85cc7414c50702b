#pragma once

// The Commentator paragraphs of One-Variable Analysis and of the analyses that reuse its panes
// (one-column scatterplot, box-and-whisker plot, frequency histogram, normal probability plot,
// Paired-Sample Comparison).

#include <string>

#include "records/export.h"

namespace records {
class CProcDoc;
}

namespace notarin {

// Cases 1 to 14 are the panes of One-Variable Analysis, 21 to 26 the summaries of the analyses
// that reuse them. The numbers come from what the pane builders left in the record. Empty for
// any other case.
ORVAN_EXPORT std::string BuildOneVariableText(const records::CProcDoc& record, int caseNumber);

}  // namespace notarin

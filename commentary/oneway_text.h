#pragma once

// The Commentator paragraphs of One-Way ANOVA, Multiple-Sample Comparison and the
// box-and-whisker plots by factor, which share their panes.

#include <string>

#include "records/export.h"

namespace records {
class CProcDoc;
}

namespace notarin {

// Cases 1 to 13 are the panes in the wording that names the response and the factor, 31 to 43
// the same panes in the wording of sample columns, 21 the summary of the box-and-whisker plots by
// factor. The numbers come from what the panes left in the record. Empty for any other case.
ORVAN_EXPORT std::string BuildOneWayText(const records::CProcDoc& record, int caseNumber);

} // namespace notarin

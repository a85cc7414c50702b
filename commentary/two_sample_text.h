#pragma once

// The Commentator paragraphs of Two-Sample Comparison.

#include <string>

#include "commentary/paragraph.h"
#include "records/export.h"

namespace records {
class CProcDoc;
}

namespace notarin {

// The paragraph of item 1 to 12 from what the panes left in the record; empty for item 7 and
// any other number.
ORVAN_EXPORT std::string BuildTwoSampleText(const records::CProcDoc& record, int item);

// The sentences of a box-and-whisker pane that marks its outside points, with how many lie
// outside and far outside the fences (nothing said of counts below 0); the box-and-whisker plots
// by level say them too.
ORVAN_EXPORT void AppendOutsidePointSentences(Paragraph& p, int outside, int farOutside);

} // namespace notarin

// The Commentator paragraphs of Comparison of Regression Lines.
#pragma once

#include <string>

#include "records/analysis_record.h"

namespace briskel {

// The Commentator builder of its descriptor: the shared builder's text of the section
// (regression_interpret.h) formatted in the module's scratch.
std::string LinesCommentary(const records::CProcDoc& record, int section);

} // namespace briskel

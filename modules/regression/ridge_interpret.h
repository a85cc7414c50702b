// Ridge Regression's Commentator paragraphs.
#pragma once

#include <string>

#include "records/analysis_record.h"

namespace briskel {

// The paragraphs of a Ridge Regression pane (items 1 to 5 and 8 to 11; 12 and 13 are the
// residual scatter against the predicted values and the row number, 15 and 16 the shared texts).
std::string RidgeregInterpret(const records::CProcDoc& record, std::string& scratch, int pane);

// The Commentator builder of its descriptor: the paragraphs formatted in the module's scratch.
std::string RidgeCommentary(const records::CProcDoc& record, int section);

} // namespace briskel

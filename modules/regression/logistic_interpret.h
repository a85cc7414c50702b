// Logistic Regression's Commentator paragraphs.
#pragma once

#include <string>

#include "records/analysis_record.h"

namespace briskel {

// The paragraphs of a Logistic Regression pane (items 1 to 14; item 14's probability plot and
// autocorrelations are the shared texts).
std::string LogisticInterpret(const records::CProcDoc& record, std::string& scratch, int item);

// The Commentator builder of its descriptor: the paragraphs formatted in the module's scratch.
std::string LogisticCommentary(const records::CProcDoc& record, int section);

} // namespace briskel

// The Commentator paragraphs of Regression Model Selection.
#pragma once

#include <string>

#include "records/analysis_record.h"

namespace briskel {

// The paragraph of a model selection pane (items 1 to 3 and 8 to 11) from what the search and
// the panes left in the record; empty for an item without text.
std::string RegselInterpret(const records::CProcDoc& record, std::string& scratch, int item);

// The Commentator builder of the analysis' descriptor: the text above in the module's scratch.
std::string RegselCommentary(const records::CProcDoc& record, int item);

} // namespace briskel

// General Linear Models' Commentator paragraphs.
#pragma once

#include <string>

#include "records/analysis_record.h"

namespace briskel {

// The text of one of the fourteen panes of a General Linear Models analysis (15 and 16 reach
// the shared builder directly).
std::string GLMInterpret(const records::CProcDoc& record, std::string& scratch, int pane);

// The Commentator builder of its descriptor: the paragraphs formatted in the module's scratch.
std::string GlmCommentary(const records::CProcDoc& record, int section);

} // namespace briskel

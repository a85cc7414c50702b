// Nonlinear Regression's Commentator paragraphs.
#pragma once

#include <string>
#include <vector>

#include "records/analysis_record.h"

namespace briskel {

// The paragraphs of a Nonlinear Regression pane (items 1 to 12).
std::string NonlinInterpret(const records::CProcDoc& record, std::string& scratch, int item);

// The formula with every identifier that names an unknown (whatever its case) written as the
// unknown's estimate, and each "+" before a minus sign dropped.
std::string FittedModelText(const std::string& formula, const std::vector<std::string>& unknowns,
                            const std::vector<double>& estimates);

// The Commentator builder of its descriptor: the paragraphs formatted in the module's scratch.
std::string NonlinCommentary(const records::CProcDoc& record, int section);

} // namespace briskel

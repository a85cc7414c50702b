// The Commentator paragraphs of Calibration Models.
#pragma once

#include <string>

#include "records/analysis_record.h"

namespace briskel {

// The paragraphs of a Calibration Models pane (items 1 to 10), from what the fit and the panes
// left in the record; empty for an item without text.
std::string CalibrateInterpret(const records::CProcDoc& record, std::string& scratch, int item);

// The equation of the fitted model with its estimates, in the variables' names.
std::string CalibEquation(const records::CProcDoc& record, const std::string& y, const std::string& x);

// The Commentator builder of the analysis' descriptor: the text above in the module's scratch.
std::string CalibCommentary(const records::CProcDoc& record, int item);

} // namespace briskel

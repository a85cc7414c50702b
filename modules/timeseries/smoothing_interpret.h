// The Commentator's paragraphs of the Smoothing procedure.
#pragma once

#include <string>

#include "records/analysis_record.h"

namespace sevorn {

// The paragraph of the record's item (1, 2, 8 or 9); empty for any other item.
std::string SmoothingInterpretation(const records::CProcDoc& record, int item);

// The form of the Box-Cox transformation: ((Y+c)^L-1)/(L*gm(Y+c)^(L-1)) and its simpler forms.
std::string BoxCoxFormula(double power, double addend);

} // namespace sevorn

#pragma once

// The Commentator's paragraphs of the design-attributes panes, and the power of the tests of
// a screening design that the power curve draws.

#include <string>

#include "records/analysis_record.h"

namespace dumarel {

// The probability that the t test at level alpha with df error degrees of freedom finds an
// effect of `ratio` standard deviations: P(|T + ratio| > t), t the two-sided critical value.
double EffectPower(double ratio, double alpha, double df);

// The paragraph of the item (empty for an item without one, or without an experiment).
std::string DoeDesignInterpret(const records::CProcDoc& record, int item);

} // namespace dumarel

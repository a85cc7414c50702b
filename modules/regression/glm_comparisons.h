// General Linear Models' multiple comparisons of the least squares means of one categorical
// factor: all pairs with homogeneous groups, every level against a control, or the user's
// contrasts.
#pragma once

#include <string>
#include <vector>

#include "records/analysis_record.h"

namespace briskel {

// The text of item 4 (CR LF line ends); leaves the unequal-counts flag, the significant count
// and the group count in the record for the interpretive text.
std::string GlmComparisonsText(records::CProcDoc& record);

// The hypothesis matrix of the user's contrasts (1000 doubles, rows of k coefficients for a
// factor of k levels), kept in the use vector after the row flags; zeros when there is none.
std::vector<double> HypothesisMatrix(const records::CProcDoc& record);
void SetHypothesisMatrix(records::CProcDoc& record, const std::vector<double>& matrix);

} // namespace briskel

// General Linear Models' multiple comparisons of the least squares means of one categorical
// factor: all pairs with homogeneous groups, or every level against a control.
#pragma once

#include <string>

#include "records/analysis_record.h"

namespace briskel {

// The text of item 4 (CR LF line ends); leaves the unequal-counts flag, the significant count
// and the group count in the record for the interpretive text.
std::string GlmComparisonsText(records::CProcDoc& record);

} // namespace briskel

#pragma once

// The Commentator's paragraphs on the gage panes: the data setup's, and those of the range,
// average-and-range and ANOVA methods, read from what their computation and panes left in the
// record.

#include <string>

namespace records {
class CProcDoc;
}

namespace quental {

// True for the procedure codes of the gage studies and their setup.
bool IsGageCode(int code);

// The paragraphs on item `item` of a gage record; empty for an item without one or while the
// study is in error.
std::string GageInterpret(const records::CProcDoc& record, int item);

} // namespace quental

// The Commentator's paragraphs of Descriptive Methods.
#pragma once

#include <string>

#include "records/analysis_record.h"

namespace sevorn {

// The paragraph of the record's pane 1 to 14; empty for any other. The counts and P-values it
// quotes are those the panes show, taken from the record's statistics.
std::string DescribeInterpretation(const records::CProcDoc& record, int item);

} // namespace sevorn

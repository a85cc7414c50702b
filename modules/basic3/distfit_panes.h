#pragma once

// The text panes of distribution fitting: the summary with the fitted parameters, the tail
// areas and the critical values of the fitted distribution.

#include <string>

namespace records {
class CProcDoc;
}

namespace tervale {

std::string DistFitSummaryText(records::CProcDoc& record);
// Sets the default values about the sample mean when the user chose none.
std::string DistFitTailAreasText(records::CProcDoc& record);
std::string DistFitCriticalValuesText(records::CProcDoc& record);

} // namespace tervale

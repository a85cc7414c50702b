#pragma once

// The text panes of distribution fitting: the summary with the fitted parameters, the tail
// areas and the critical values of the fitted distribution.

#include <string>

#include "modules/basic3/goodness_of_fit.h"

namespace records {
class CProcDoc;
}

namespace tervale {

std::string DistFitSummaryText(records::CProcDoc& record);
// Sets the default values about the sample mean when the user chose none.
std::string DistFitTailAreasText(records::CProcDoc& record);
std::string DistFitCriticalValuesText(records::CProcDoc& record);
// Chi-square on equiprobable classes, Shapiro-Wilk, and the skewness and kurtosis z scores.
std::string DistFitNormalityText(records::CProcDoc& record);
// The chi-square test of the fitted distribution on merged classes (choosing and keeping the
// classes when the user set none) and, for exact values of a continuous kind, Kolmogorov-Smirnov.
std::string DistFitGoodnessText(records::CProcDoc& record);
std::string DistFitToleranceText(records::CProcDoc& record);
std::string DistFitDistributionFreeText(records::CProcDoc& record);
// The classes of the goodness-of-fit table and the histogram: the user's, or those chosen for the
// kind and kept.
FitClasses DistFitClasses(records::CProcDoc& record);

} // namespace tervale

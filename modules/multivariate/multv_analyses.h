// The multivariate module's analyses: their descriptors name their Commentator builders, and the
// module's interpretation entry finds a record's builder among them.
#pragma once

#include "kit/analysis_descriptor.h"

namespace polmare {

extern const orvan::AnalysisDescriptor kPcompAnalysis;
extern const orvan::AnalysisDescriptor kFactorAnalysis;
extern const orvan::AnalysisDescriptor kClusterAnalysis;
extern const orvan::AnalysisDescriptor kDiscrimAnalysis;
extern const orvan::AnalysisDescriptor kCanonAnalysis;

inline constexpr const orvan::AnalysisDescriptor* kMultvAnalyses[] = {
    &kPcompAnalysis, &kFactorAnalysis, &kClusterAnalysis, &kDiscrimAnalysis, &kCanonAnalysis,
};

} // namespace polmare

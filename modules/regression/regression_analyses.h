// The regression module's analyses: their descriptors name their Commentator builders, and the
// module's interpretation entry finds a record's builder among them.
#pragma once

#include "kit/analysis_descriptor.h"

namespace briskel {

extern const orvan::AnalysisDescriptor kGlmAnalysis;
extern const orvan::AnalysisDescriptor kCalibAnalysis;
extern const orvan::AnalysisDescriptor kLinesAnalysis;
extern const orvan::AnalysisDescriptor kRegselAnalysis;
extern const orvan::AnalysisDescriptor kNonlinAnalysis;
extern const orvan::AnalysisDescriptor kRidgeAnalysis;
extern const orvan::AnalysisDescriptor kLogisticAnalysis;

inline constexpr const orvan::AnalysisDescriptor* kModelAnalyses[] = {
    &kGlmAnalysis,    &kCalibAnalysis, &kLinesAnalysis,    &kRegselAnalysis,
    &kNonlinAnalysis, &kRidgeAnalysis, &kLogisticAnalysis,
};

} // namespace briskel

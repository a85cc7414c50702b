// The second basic-statistics module's analyses: their descriptors name their Commentator
// builders, and the module's interpretation entry finds a record's builder among them.
#pragma once

#include "kit/analysis_descriptor.h"

namespace duvale {

extern const orvan::AnalysisDescriptor kHyptest1Analysis;
extern const orvan::AnalysisDescriptor kSamsize1Analysis;
extern const orvan::AnalysisDescriptor kHyptest2Analysis;
extern const orvan::AnalysisDescriptor kSamsize2Analysis;
extern const orvan::AnalysisDescriptor kPregAnalysis;
extern const orvan::AnalysisDescriptor kVarcompAnalysis;
extern const orvan::AnalysisDescriptor kProbdistAnalysis;

inline constexpr const orvan::AnalysisDescriptor* kBase2Analyses[] = {
    &kHyptest1Analysis, &kSamsize1Analysis, &kHyptest2Analysis, &kSamsize2Analysis,
    &kPregAnalysis,     &kVarcompAnalysis,  &kProbdistAnalysis,
};

} // namespace duvale

// The design module's analyses: their descriptors name their Commentator builders, and the
// module's interpretation entry finds a record's builder among them.
#pragma once

#include "kit/analysis_descriptor.h"
#include "modules/design/design_interpret.h"
#include "modules/design/experiment_interpret.h"

namespace dumarel {

extern const orvan::AnalysisDescriptor kAttributesAnalysis; // the three design classes' windows
extern const orvan::AnalysisDescriptor kFitAnalysis;
extern const orvan::AnalysisDescriptor kMixtureAnalysis;

inline constexpr const orvan::AnalysisDescriptor* kDoeAnalyses[] = {
    &kAttributesAnalysis,
    &kFitAnalysis,
    &kMixtureAnalysis,
};

} // namespace dumarel

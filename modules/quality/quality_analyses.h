// The quality module's analyses: their descriptors name their Commentator builders, and the
// module's interpretation entry finds a record's builder among them.
#pragma once

#include "kit/analysis_descriptor.h"
#include "modules/framework/custom_chart.h"
#include "records/custom_chart_layout.h"

namespace quental {

extern const orvan::AnalysisDescriptor kParetoAnalysis;
extern const orvan::AnalysisDescriptor kCapabilityAnalysis;
extern const orvan::AnalysisDescriptor kChartAnalysis; // every control chart's code
extern const orvan::AnalysisDescriptor kMvchartAnalysis;
extern const orvan::AnalysisDescriptor kGageSetupAnalysis;
extern const orvan::AnalysisDescriptor kGageRangeAnalysis;
extern const orvan::AnalysisDescriptor kGageAverageRangeAnalysis;
extern const orvan::AnalysisDescriptor kGageAnovaAnalysis;

inline constexpr const orvan::AnalysisDescriptor* kQualityAnalyses[] = {
    &kParetoAnalysis,
    &kCapabilityAnalysis,
    &kChartAnalysis,
    &kMvchartAnalysis,
    &kGageSetupAnalysis,
    &kGageRangeAnalysis,
    &kGageAverageRangeAnalysis,
    &kGageAnovaAnalysis,
    &modframework::CustomChart<records::customchart::kQualityIds>::descriptor,
};

} // namespace quental

// The third basic-statistics module's analyses: their descriptors name their Commentator
// builders, and the module's interpretation entry finds a record's builder among them.
#pragma once

#include "kit/analysis_descriptor.h"
#include "modules/framework/custom_chart.h"
#include "records/custom_chart_layout.h"

namespace tervale {

extern const orvan::AnalysisDescriptor kUncensoredAnalysis;
extern const orvan::AnalysisDescriptor kSurfplotAnalysis;
extern const orvan::AnalysisDescriptor kDotDiagramAnalysis;
extern const orvan::AnalysisDescriptor kBubbleChartAnalysis;
extern const orvan::AnalysisDescriptor kRowwiseAnalysis;
extern const orvan::AnalysisDescriptor kCensoredAnalysis;
extern const orvan::AnalysisDescriptor kSubsetAnalysis;
extern const orvan::AnalysisDescriptor kLifeIntervalsAnalysis;
extern const orvan::AnalysisDescriptor kWeibullAnalysis;
extern const orvan::AnalysisDescriptor kLifeTimesAnalysis;

inline constexpr const orvan::AnalysisDescriptor* kBase3Analyses[] = {
    &kUncensoredAnalysis,
    &kSurfplotAnalysis,
    &kDotDiagramAnalysis,
    &kBubbleChartAnalysis,
    &kRowwiseAnalysis,
    &kCensoredAnalysis,
    &kSubsetAnalysis,
    &kLifeIntervalsAnalysis,
    &kWeibullAnalysis,
    &kLifeTimesAnalysis,
    &modframework::CustomChart<records::customchart::kBasicIds>::descriptor,
};

} // namespace tervale

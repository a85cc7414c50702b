#pragma once

// Every analysis a module computes, each as its layout header declares it
// (records/module_analysis.h), in the order of their codes. The program's tables of module
// analyses are built from this list and the program's resource module takes their item names
// from it: a module analysis is added by its layout header and one line here.

#include <cstddef>
#include <span>

#include "records/calib_layout.h"
#include "records/canon_layout.h"
#include "records/capability_layout.h"
#include "records/cluster_layout.h"
#include "records/compreg_layout.h"
#include "records/control_chart_layout.h"
#include "records/custom_chart_layout.h"
#include "records/design_layout.h"
#include "records/discrim_layout.h"
#include "records/distfit_layout.h"
#include "records/dot_bubble_layout.h"
#include "records/experiment_layout.h"
#include "records/factor_layout.h"
#include "records/gage_layout.h"
#include "records/glm_layout.h"
#include "records/hyptest_layout.h"
#include "records/life_tables_layout.h"
#include "records/logistic_layout.h"
#include "records/module_analysis.h"
#include "records/mvchart_layout.h"
#include "records/nonlin_layout.h"
#include "records/pareto_layout.h"
#include "records/pcomp_layout.h"
#include "records/preg_layout.h"
#include "records/probdist_layout.h"
#include "records/regsel_layout.h"
#include "records/ridge_layout.h"
#include "records/samsize_layout.h"
#include "records/subset_layout.h"
#include "records/surfplot_layout.h"
#include "records/timeseries_layout.h"
#include "records/varcomp_layout.h"
#include "records/weibull_layout.h"

namespace records {

inline constexpr const ModuleAnalysis* kModuleAnalyses[] = {
    &distfit::kUncensoredAnalysis,
    &pareto::kAnalysis,
    &capability::kAnalysis,
    &controlchart::kXbarRAnalysis,
    &controlchart::kXbarSAnalysis,
    &controlchart::kXbarS2Analysis,
    &controlchart::kIndividualsAnalysis,
    &controlchart::kPAnalysis,
    &controlchart::kNpAnalysis,
    &controlchart::kUAnalysis,
    &controlchart::kCAnalysis,
    &controlchart::kMovingAverageAnalysis,
    &controlchart::kEwmaAnalysis,
    &controlchart::kCusumAnalysis,
    &mvchart::kAnalysis,
    &gage::kSetupAnalysis,
    &customchart::kQualityAnalysis,
    &controlchart::kEwmaIndividualsAnalysis,
    &controlchart::kCusumIndividualsAnalysis,
    &controlchart::kMaIndividualsAnalysis,
    &gage::kRangeAnalysis,
    &gage::kAverageRangeAnalysis,
    &timeseries::kDescriptiveProcedure,
    &timeseries::kSmoothingProcedure,
    &timeseries::kForecastingProcedure,
    &timeseries::kDecompositionProcedure,
    &gage::kAnovaAnalysis,
    &timeseries::kModuleProcedure,
    &design::kScreeningAttributes,
    &design::kResponseSurfaceAttributes,
    &design::kMixtureAttributes,
    &experiment::kAnalysis,
    &experiment::kMixtureAnalysis,
    &cluster::kAnalysis,
    &factor::kAnalysis,
    &pcomp::kAnalysis,
    &canon::kAnalysis,
    &discrim::kAnalysis,
    &preg::kAnalysis,
    &varcomp::kAnalysis,
    &hyptest::kOneSampleAnalysis,
    &hyptest::kTwoSampleAnalysis,
    &samsize::kOneSampleAnalysis,
    &samsize::kTwoSampleAnalysis,
    &probdist::kAnalysis,
    &glm::kAnalysis,
    &calib::kAnalysis,
    &compreg::kAnalysis,
    &regsel::kAnalysis,
    &nonlin::kAnalysis,
    &ridge::kAnalysis,
    &logistic::kAnalysis,
    &surfplot::kAnalysis,
    &dotdiagram::kAnalysis,
    &bubblechart::kAnalysis,
    &subset::kRowwiseAnalysis,
    &subset::kSubsetAnalysis,
    &customchart::kBasicAnalysis,
    &distfit::kCensoredAnalysis,
    &weibull::kWeibullAnalysis,
    &life_tables::kIntervalsAnalysis,
    &life_tables::kTimesAnalysis,
};

// The analysis of a procedure code or of a menu command; null for none.
constexpr const ModuleAnalysis* findModuleAnalysis(int code)
{
    for (const ModuleAnalysis* analysis : kModuleAnalyses)
        if (analysis->code == code)
            return analysis;
    return nullptr;
}

constexpr const ModuleAnalysis* findModuleAnalysisByCommand(int command)
{
    for (const ModuleAnalysis* analysis : kModuleAnalyses)
        if (command != 0 && analysis->command == command)
            return analysis;
    return nullptr;
}

namespace module_list {

// What the program relies on: codes in order and each once, commands each once, each analysis
// in a module, at most seven items of a kind, the entries a launch calls. The module is read
// rather than compared with null: with the null-pointer sanitizer on, this compiler no longer
// takes a global's address compared with null as a constant, while reading through a null module
// still stops the evaluation.
constexpr bool wellFormed()
{
    constexpr int kMostItems = 7;
    const std::span<const ModuleAnalysis* const> list = kModuleAnalyses;
    for (std::size_t k = 0; k < list.size(); ++k) {
        const ModuleAnalysis& analysis = *list[k];
        if (k > 0 && list[k - 1]->code >= analysis.code)
            return false;
        if (analysis.module->file.empty() || analysis.textItemCount() > kMostItems ||
            analysis.graphItemCount() > kMostItems)
            return false;
        const bool launched = analysis.command != 0;
        if (launched && (!analysis.isAnalysis() || findModuleAnalysisByCommand(analysis.command) != &analysis))
            return false;
    }
    return true;
}
static_assert(wellFormed());

} // namespace module_list

} // namespace records

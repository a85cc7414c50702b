#pragma once

// The analysis of a screening or response-surface experiment: the option defaults, the fit of
// the record's response with the experiment's factors and blocks, the fit kept for the panes,
// the first two panes' texts, and the statistics Save Results writes.

#include <string>
#include <vector>

#include "modules/design/effects_fit.h"
#include "records/analysis_record.h"
#include "records/experiment_record.h"
#include "modules/design/pane_text.h"

namespace dumarel {

// The procedure code of the experiment's class.
int ExperimentCodeOf(const records::ExperimentRecord& experiment);

// Every default of the option blocks, the stored response name and file stem included.
void SetExperimentDefaults(records::CProcDoc& record, const records::ExperimentRecord* experiment,
                           const std::string& response, const std::string& dataFilePath);
// Whether the stored response name and file stem still match; when not, the plot ranges,
// holds and contour levels go back to automatic.
void ResetStalePlotSettings(records::CProcDoc& record, const std::string& response, const std::string& dataFilePath);

// The candidate effects of the experiment at the record's maximum order.
std::vector<std::string> CandidateEffects(const records::CProcDoc& record, const records::ExperimentRecord& experiment);

// Begin: loads the response, blocks and factors and fits. 1, or 0 when a column could not be
// loaded (the error is in the record).
int BeginExperiment(int slot);
// Fits again with the loaded columns (after the options of items 1 and 2).
void DOEFitModel(int slot);
// The same with the record and experiment given (the loaded columns in the record's entries).
void FitExperimentRecord(int slot, records::CProcDoc& record, records::ExperimentRecord* experiment);
// The last fit of the slot; null before one.
const EffectsFit* ExperimentFitOf(int slot);

// The error variance and its degrees of freedom the tests and intervals use: pure error when
// asked for and available, otherwise total error; external sigma counts as infinite d.f.
struct ErrorTerm {
    double variance = 0.0;
    int df = 0;
    bool external = false;
    bool pureError = false;
};
ErrorTerm ErrorTermOf(const records::CProcDoc& record, const EffectsFit& fit);

// The texts of items 1 and 2 (without the Commentator's paragraphs).
PaneText ExperimentSummaryText(records::CProcDoc& record, const EffectsFit* fit,
                               const records::ExperimentRecord* experiment);
PaneText ExperimentAnovaText(records::CProcDoc& record, const EffectsFit* fit,
                             const records::ExperimentRecord* experiment);

// The text of item 3: the fitted model in the factors' natural units, each coefficient found
// from the model's values at a few points; the coefficients go into the record.
PaneText ExperimentCoefficientsText(records::CProcDoc& record, const EffectsFit* fit,
                                    const records::ExperimentRecord* experiment);
// The text of item 5: observed and fitted values, residuals and limits of each run.
PaneText ExperimentPredictionsText(records::CProcDoc& record, const EffectsFit* fit,
                                   const records::ExperimentRecord* experiment);

// The texts of items 4, 6 and 7: the correlations of the estimated effects, the path of
// steepest ascent and the influential runs.
PaneText ExperimentCorrelationText(records::CProcDoc& record, const EffectsFit* fit);
PaneText ExperimentSteepestAscentText(records::CProcDoc& record, const EffectsFit* fit,
                                      const records::ExperimentRecord* experiment);
PaneText ExperimentInfluenceText(records::CProcDoc& record, const EffectsFit* fit,
                                 const records::ExperimentRecord* experiment);

// The twelve saved statistics, each one value per row (missing: -32768).
std::vector<std::vector<double>> ExperimentSavedValues(const records::CProcDoc& record, const EffectsFit& fit);
void SaveExperimentResults(int slot);

} // namespace dumarel

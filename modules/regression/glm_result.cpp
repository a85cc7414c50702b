/*
 * Turns the fit of one response into a flat block of numbers kept in the analysis record, and
 * reads it back for plots, reports and saved columns. ResponseResultOf copies a fit into a result,
 * ResponseResultBlock lays it out as a block, and LoadResponseResult reverses that step. Both
 * directions walk the same field list with a layout built from the column and effect counts, so a
 * block must be read with the counts it was written with. The row and save methods start from the
 * loaded result, and an empty block means that no results were filed.
 */
#include "modules/regression/glm_result.h"

#include <algorithm>
#include <cmath>

#include "kit/overloaded.h"
#include "modules/regression/glm_module.h"
#include "modules/regression/regression_plots.h"
#include "modules/regression/regression_reports.h"

namespace briskel {
namespace {

// Every field with its place in the block: the one list that filing and loading both go by.
template <class Result, class Visit> void eachField(Result& result, const ResultLayout& layout, Visit&& visit)
{
    // Result may be const or not, so one list serves for writing the block and for reading it.
    // Single numbers are passed with two arguments and vector elements with three, and the
    // visitor's overloads tell them apart. A new field must be added here to be both filed and
    // loaded.
    visit(kResultRowsUsed, result.rowsUsed);
    visit(kResultModelSS, result.modelSS);
    visit(kResultResidualSS, result.residualSS);
    visit(kResultTotalSS, result.totalSS);
    visit(kResultModelDf, result.modelDf);
    visit(kResultResidualDf, result.residualDf);
    visit(kResultTotalDf, result.totalDf);
    visit(kResultDurbinWatson, result.durbinWatson);
    visit(kResultMeanAbsoluteError, result.meanAbsoluteError);
    auto* groups = &result.estimation;
    for (auto* s : {groups, &result.validation}) {
        // The two groups lie one after the other, with the same six statistics in the same order.
        // Estimation starts at the base and validation kResultGroupStatistics places later.
        const int base = kResultEstimationFirst + kResultGroupStatistics * (s == groups ? 0 : 1);
        visit(base, s->count);
        visit(base + 1, s->mse);
        visit(base + 2, s->mae);
        visit(base + 3, s->mape);
        visit(base + 4, s->me);
        visit(base + 5, s->mpe);
    }
    for (int column = 0; column < layout.p; ++column) {
        visit(layout.coefficient(column), result.coefficients, column);
        visit(layout.varianceFactor(column), result.varianceFactors, column);
        visit(layout.vif(column), result.vif, column);
    }
    for (int e = 0; e < layout.effects; ++e) {
        visit(layout.typeI(e), result.typeI, e);
        visit(layout.typeIII(e), result.typeIII, e);
    }
}

std::vector<double> sized(const std::vector<double>& values, int size)
{
    // Short vectors are filled up with zeros and long ones are cut: two values sized to four
    // become a, b, 0, 0. The size must not be negative, since the conversion to an unsigned type
    // would make it huge.
    std::vector<double> out(values);
    out.resize(static_cast<std::size_t>(size), 0.0);
    return out;
}

} // namespace

GlmResponseResult ResponseResultOf(const GlmFit& fit)
{
    GlmResponseResult result;
    result.rowsUsed = fit.rowsUsed;
    result.modelSS = fit.modelSS;
    result.residualSS = fit.residualSS;
    result.totalSS = fit.totalSS;
    result.modelDf = fit.modelDf;
    result.residualDf = fit.residualDf;
    result.totalDf = fit.totalDf;
    result.durbinWatson = fit.durbinWatson;
    // The estimation group's mean absolute error is filed twice, here under its own position and
    // again within the group.
    result.meanAbsoluteError = fit.estimation.mae;
    result.estimation = fit.estimation;
    result.validation = fit.validation;
    const int effects = static_cast<int>(fit.effects.size());
    result.coefficients = sized(fit.coefficients, fit.p);
    result.varianceFactors = sized(fit.varianceFactors, fit.p);
    result.vif = sized(fit.vif, fit.p);
    result.typeI = sized(fit.typeI, effects);
    result.typeIII = sized(fit.typeIII, effects);
    return result;
}

std::vector<double> ResponseResultBlock(const GlmResponseResult& result, int p, int effects)
{
    const ResultLayout layout{p, effects};
    // The block starts out entirely missing, so a position that no field claims reads as missing
    // and not as zero.
    std::vector<double> block(static_cast<std::size_t>(layout.size()), kGlmMissing);
    const auto at = [&](int position) -> double& { return block[static_cast<std::size_t>(position)]; };
    eachField(result, layout,
              orvan::Overloaded{[&](int position, double value) { at(position) = value; },
                         [&](int position, const std::vector<double>& values, int index) {
                             at(position) = GlmResponseResult::at(values, index);
                         }});
    return block;
}

GlmResponseResult LoadResponseResult(const std::vector<double>& block, int p, int effects)
{
    const ResultLayout layout{p, effects};
    GlmResponseResult result;
    result.filed = !block.empty();
    // The vectors get their full length before the fields are visited, because the visitor assigns
    // by index without a bounds check. Negative counts are treated as zero, which matches loops
    // that then do not run.
    result.coefficients.assign(static_cast<std::size_t>(std::max(p, 0)), kGlmMissing);
    result.varianceFactors = result.vif = result.coefficients;
    result.typeI.assign(static_cast<std::size_t>(std::max(effects, 0)), kGlmMissing);
    result.typeIII = result.typeI;
    const auto value = [&](int position) {
        // A position past the end of the block gives a missing value, so a short or empty block
        // still loads, with the absent fields missing.
        return static_cast<std::size_t>(position) < block.size() ? block[static_cast<std::size_t>(position)]
                                                                 : kGlmMissing;
    };
    eachField(result, layout,
              orvan::Overloaded{[&](int position, double& field) { field = value(position); },
                         [&](int position, std::vector<double>& values, int index) {
                             values[static_cast<std::size_t>(index)] = value(position);
                         }});
    return result;
}

GlmResponseResult LoadResponseResult(const records::CProcDoc& record, int j)
{
    static const std::vector<double> none;
    // An index outside the possible responses, or an entry without numbers, leads to the empty
    // block and so to a result that is not filed. Callers test that flag instead of checking the
    // index.
    const std::vector<double>* block =
        j >= 0 && j < kMaxDependents ? record.variableTable[static_cast<std::size_t>(kAResultsFirst + j)].numbers()
                                     : nullptr;
    return LoadResponseResult(block ? *block : none, record.optionBlock1[kOptColumnCount],
                              record.optionBlock1[kOptEffectCount]);
}

bool GlmPlotRows(const records::CProcDoc& record, PlotRows& rows)
{
    // The index is limited by the capacity for responses and not by the model's own number; a
    // place without results is caught by the filed test below. On that path the method returns
    // false and leaves rows untouched.
    const int r = std::clamp<int>(record.optionBlock1[kOptResponseShown], 0, kMaxDependents - 1);
    const GlmResponseResult result = LoadResponseResult(record, r);
    if (!result.filed)
        return false;
    rows.sse = result.residualSS;
    // Degrees of freedom are stored as a double, so adding 0.5 and taking the floor restores the
    // whole number: 11.9999 becomes 12, where truncation would give 11.
    rows.df = std::floor(result.residualDf + 0.5);
    TakePlotRows(record,
                 {.response = &record.variableTable[static_cast<std::size_t>(r)],
                  .fitted = &record.variableTable[kAFitted],
                  .leverage = &record.variableTable[kALeverage],
                  .rowUse = &record.columnTable[kBRowWeights]},
                 result.rowsUsed, rows);
    return true;
}

bool GlmReportRows(const records::CProcDoc& record, RegressionRows& rows)
{
    const int r = std::clamp<int>(record.optionBlock1[kOptResponseShown], 0, kMaxDependents - 1);
    const GlmResponseResult result = LoadResponseResult(record, r);
    if (!result.filed)
        return false;
    // Unlike the plot rows, the report rows also take the weight column, the parameter count and
    // the prediction level. pReports is set before TakeReportRows because it is passed on as an
    // argument.
    rows.sse = result.residualSS;
    // Aliased model columns are no parameters: the fit estimates only the estimable ones.
    rows.pReports = record.optionBlock1[kOptEstimableCount];
    rows.level = record.optionValue(kValuePredictionLevel);
    TakeReportRows(record,
                   {.response = &record.variableTable[static_cast<std::size_t>(r)],
                    .fitted = &record.variableTable[kAFitted],
                    .leverage = &record.variableTable[kALeverage],
                    .weights = &record.variableTable[kAWeight],
                    .rowUse = &record.columnTable[kBRowWeights]},
                   result.rowsUsed, rows.pReports, rows);
    return true;
}

std::array<std::vector<double>, kSavedItemCount> GlmSavedValues(const records::CProcDoc& record)
{
    RegressionRows rows;
    if (GlmReportRows(record, rows))
        return SavedRowValues(rows);
    // Without filed results each saved column still gets one missing value for every row known at
    // setup, so its length does not depend on whether a fit exists.
    std::array<std::vector<double>, kSavedItemCount> saved;
    for (auto& column : saved)
        column.assign(static_cast<std::size_t>(std::max(record.rowsAtSetup, 0)), records::kMissing);
    return saved;
}

// The residual plot and the saved columns both start from GlmReportRows. Without results the
// vector is all missing, and BuildGLMResidualPlot then skips each row.
std::vector<double> GlmSavedResiduals(const records::CProcDoc& record, bool studentized)
{
    RegressionRows rows;
    if (GlmReportRows(record, rows))
        return SavedResiduals(rows, studentized);
    return std::vector<double>(static_cast<std::size_t>(std::max(record.rowsAtSetup, 0)), records::kMissing);
}

std::vector<double> GlmSavedCoefficients(const records::CProcDoc& record)
{
    const int shown = record.optionBlock1[kOptResponseShown];
    const GlmResponseResult result = LoadResponseResult(record, shown);
    const int p = record.optionBlock1[kOptColumnCount];
    const std::vector<std::int32_t>* aliased = record.columnTable[kBAliased].flags();
    std::vector<double> coefficients(static_cast<std::size_t>(std::max(p, 0)), records::kMissing);
    for (int column = 0; column < p; ++column) {
        const auto k = static_cast<std::size_t>(column);
        const bool isAliased = aliased && k < aliased->size() && (*aliased)[k] != 0;
        // An aliased column has no estimate of its own, so its place stays missing instead of
        // showing a number. With three columns and the second aliased, the result is first,
        // missing, third; the positions still match the model's columns.
        if (!isAliased)
            coefficients[k] = GlmResponseResult::at(result.coefficients, column);
    }
    return coefficients;
}

void SaveGlmResults(records::CProcDoc& record, int /*slot*/)
{
    // The columns are computed inside the callback, from the record as it stands when the callback
    // runs. The lambda holds a reference to the record, which must therefore outlive the call.
    RunModuleSaveResults(record, kGlmSavedResults, resource_ids::pelnor::kGlmSaveResultsHelp, [&record] {
        return RegressionSavedColumns({GlmSavedValues(record), GlmSavedCoefficients(record)});
    });
}

} // namespace briskel

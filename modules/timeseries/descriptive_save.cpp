/*
 * Turns the columns of an analysis record into lists of formatted text cells and writes the ones
 * the user picks into the data sheet. One builder per procedure pairs record columns with label
 * strings, taking the number of cells from the record's option words. SaveResults then shows such
 * a list in a dialog and, after OK, retypes the target columns that need it before it writes. A
 * result's position in the list ties it to its label, target, selection and sheet column, so the
 * order must not change between these steps.
 */
#include "modules/timeseries/descriptive_save.h"

#include <algorithm>
#include <cstdio>

#include "kit/saved_columns.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "modules/framework/module_save_results_dialog.h"
#include "modules/timeseries/time_series_analysis.h"
#include "platform/cursor.h"
#include "platform/message_box.h"
#include "records/missing_value.h"
#include "resources/RASKEN/rasken_ids.h"

namespace sevorn {
namespace {

namespace ids = resource_ids::rasken;

namespace mf = modframework;

// Runs parallel to kProcCodes: SaveResultsHelpContext uses a code's position there as the index
// here, so a procedure added or moved in one list needs the same change in the other.
constexpr int kHelpContexts[] = {ids::kDescriptiveSaveResultsHelp, ids::kSmoothingSaveResultsHelp,
                                 ids::kDecompositionSaveResultsHelp,
                                 ids::kForecastingSaveResultsHelp}; // by variant: 2282, 2298, 2330, 2314
constexpr int kLabelWidth = 10;

// The first count values of the column as text. A column without numbers gives no cells, a
// negative count is taken as 0, and a count beyond the column stops at its end: 5 values with a
// count of 8 give 5 cells.
std::vector<std::string> cellsOf(const records::VariableEntry& entry, int count)
{
    const std::vector<double>* values = entry.numbers();
    std::vector<std::string> cells;
    if (!values)
        return cells;
    const auto n = std::min(values->size(), static_cast<std::size_t>(std::max(count, 0)));
    for (std::size_t k = 0; k < n; ++k)
        cells.push_back(mf::FormatSavedValue((*values)[k]));
    return cells;
}

// The period of each observation as the panes label it.
SavedResult periodLabels(const records::CProcDoc& record, int n)
{
    // Type 'N' with width 0 is the neutral start: SaveResults leaves the type of the target column
    // alone for such a result.
    SavedResult result{ids::kPeriodsLabel, {}, 'N', 0};
    const records::VariableEntry& index = record.columnTable[kBTimeIndex];
    const std::vector<double>* values = index.numbers();
    const int unit = word(record, kOptIntervalUnit);
    if (!values)
        return result;
    for (std::size_t k = 0; k < values->size() && k < static_cast<std::size_t>(n); ++k) {
        const double v = (*values)[k];
        // Years are tested before the column's type, so they come out as whole numbers whatever
        // that type is. The cast cuts toward zero, hence the half added away from zero first:
        // 1973.9999 becomes 1974.4999 and then 1974, and -3.2 becomes -3.7 and then -3.
        if (unit == kYears)
            result.cells.push_back(std::to_string(static_cast<long long>(v < 0 ? v - 0.5 : v + 0.5)));
        else if (index.type == 'N')
            result.cells.push_back(mf::FormatSavedValue(v));
        else
            result.cells.push_back(mf::FormatDateLabel(v, index.type));
    }
    // The column takes its type before the labels are written: a numeric column would read
    // "1/74" as a number and lose the year. Months and days become date columns; quarters and
    // times, which the sheet does not read back, text.
    if (unit == kMonths || unit == kDays) {
        // Takes over the index column's own type. If that is 'N', the labels were written as plain
        // numbers above and the target column is not retyped.
        result.type = index.type;
        result.width = kLabelWidth;
    } else if (unit == kQuarters || unit == kMinutes || unit == kSeconds) {
        result.type = 'C';
        result.width = kLabelWidth;
    }
    return result;
}

} // namespace

int SaveResultsHelpContext(int procCode)
{
    const auto code = std::find(kProcCodes.begin(), kProcCodes.end(), procCode);
    return code == kProcCodes.end() ? 0 : kHelpContexts[code - kProcCodes.begin()];
}

std::vector<SavedResult> DescriptiveSavedResults(const records::CProcDoc& record)
{
    const int n = word(record, kOptSeriesLength);
    std::vector<SavedResult> results;
    results.push_back({ids::kDataLabel, cellsOf(record.columnTable[kBSeriesFilled], n)});
    results.push_back({ids::kAdjustedLabel, cellsOf(record.columnTable[kBSeriesAdjusted], n)});
    results.push_back(periodLabels(record, n));
    // Correlation columns are cut at the number of lags used, not at the series length.
    results.push_back({ids::kAcfLabel, cellsOf(record.columnTable[kBAcf], word(record, kOptAcfLagsUsed))});
    results.push_back({ids::kPacfLabel, cellsOf(record.columnTable[kBPacf], word(record, kOptPacfLagsUsed))});
    if (word(record, kOptCcfValid))
        results.push_back({ids::kCcfLabel, cellsOf(record.columnTable[kBCcf], word(record, kOptCcfCount))});
    if (word(record, kOptPeriodogramValid)) {
        const int count = word(record, kOptPeriodogramCount);
        results.push_back({ids::kOrdinatesLabel, cellsOf(record.columnTable[kBPeriodogram], count)});
        results.push_back({ids::kFrequenciesLabel, cellsOf(record.columnTable[kBFrequencies], count)});
    }
    return results;
}

std::vector<SavedResult> ForecastSavedResults(const records::CProcDoc& record)
{
    const int n = word(record, kOptSeriesLength);
    // Forecasts and limits cover the observations and then the periods beyond them: 100
    // observations with 12 forecasts give up to 112 cells, while the residuals stop at 100.
    const int all = n + forecastCount(record);
    std::vector<SavedResult> results;
    results.push_back({ids::kDataLabel, cellsOf(record.columnTable[kBSeriesFilled], n)});
    results.push_back({ids::kAdjustedLabel, cellsOf(record.columnTable[kBSeriesAdjusted], n)});
    results.push_back({ids::kForecastsLabel, cellsOf(record.columnTable[kBForecasts], all)});
    results.push_back({ids::kUpperLimitsLabel, cellsOf(record.columnTable[kBUpperLimits], all)});
    results.push_back({ids::kLowerLimitsLabel, cellsOf(record.columnTable[kBLowerLimits], all)});
    results.push_back({ids::kResidualsLabel, cellsOf(record.columnTable[kBResiduals], n)});
    // In a forecasting record the correlation and periodogram columns belong to the residuals, so
    // the columns DescriptiveSavedResults reads appear here under the residual labels.
    results.push_back({ids::kResidualAcfLabel, cellsOf(record.columnTable[kBAcf], word(record, kOptAcfLagsUsed))});
    results.push_back({ids::kResidualPacfLabel, cellsOf(record.columnTable[kBPacf], word(record, kOptPacfLagsUsed))});
    if (word(record, kOptCcfValid))
        results.push_back({ids::kResidualCcfLabel, cellsOf(record.columnTable[kBCcf], word(record, kOptCcfCount))});
    if (word(record, kOptPeriodogramValid)) {
        const int count = word(record, kOptPeriodogramCount);
        results.push_back({ids::kResidualOrdinatesLabel, cellsOf(record.columnTable[kBPeriodogram], count)});
        results.push_back({ids::kResidualFrequenciesLabel, cellsOf(record.columnTable[kBFrequencies], count)});
    }
    return results;
}

std::vector<SavedResult> SmoothingSavedResults(const records::CProcDoc& record)
{
    const int n = word(record, kOptSeriesLength);
    std::vector<SavedResult> results;
    results.push_back({ids::kDataLabel, cellsOf(record.columnTable[kBSeriesFilled], n)});
    results.push_back({ids::kAdjustedLabel, cellsOf(record.columnTable[kBSeriesAdjusted], n)});
    // The work column holds the smooth here, whereas DecompositionSavedResults reads the
    // decomposed data from the same column.
    results.push_back({ids::kSmoothLabel, cellsOf(record.columnTable[kBDecompWork], n)});
    SavedResult rough{ids::kRoughLabel, {}};
    const std::vector<double>* series = record.columnTable[kBSeriesAdjusted].numbers();
    const std::vector<double>* smooth = record.columnTable[kBDecompWork].numbers();
    // The rough is computed here from the adjusted series and the smooth. The two null tests must
    // come first, as the later conditions dereference both pointers; without either column the
    // rough is offered with no cells.
    for (std::size_t i = 0; series && smooth && i < series->size() && i < smooth->size() &&
                            i < static_cast<std::size_t>(std::max(n, 0));
         ++i) {
        const double a = (*series)[i];
        const double b = (*smooth)[i];
        // A missing value on either side makes the difference missing, so the rough stays aligned
        // with the observations; 12.5 against a smooth of 12.0 gives 0.5.
        rough.cells.push_back(
            mf::FormatSavedValue(records::isMissing(a) || records::isMissing(b) ? records::kMissing : a - b));
    }
    results.push_back(std::move(rough));
    return results;
}

std::vector<SavedResult> DecompositionSavedResults(const records::CProcDoc& record)
{
    const int n = word(record, kOptSeriesLength);
    // The seasonal indices have one cell per season, not per observation: a season length of 12
    // gives at most 12 cells.
    return {{ids::kDataLabel, cellsOf(record.columnTable[kBDecompWork], n)},
            {ids::kTrendCycleLabel, cellsOf(record.columnTable[kBTrendCycle], n)},
            {ids::kIndicesLabel, cellsOf(record.columnTable[kBSeasonalIndices], word(record, kOptSeasonLength))},
            {ids::kIrregularLabel, cellsOf(record.columnTable[kBIrregular], n)},
            {ids::kSeasonallyAdjustedLabel, cellsOf(record.columnTable[kBSeriesAdjusted], n)}};
}

void SaveResults(records::CProcDoc& record, const std::vector<SavedResult>& results)
{
    orvan::SheetAccess& sheet = mf::moduleContext().sheet();
    sheet.load();
    mf::CSaveResultsDialog dialog;
    // The dialog's arrays hold a fixed number of results, so entries past kMaxSavedResults are not
    // offered, and every loop below runs to this count.
    dialog.count = static_cast<int>(std::min<std::size_t>(results.size(), mf::kMaxSavedResults));
    dialog.procedure = record.procCode;
    dialog.helpContext = SaveResultsHelpContext(record.procCode);
    for (int k = 0; k < dialog.count; ++k) {
        const auto i = static_cast<std::size_t>(k);
        dialog.labels[i] = mf::LoadResString(results[i].labelString);
        // Relies on each target string having the id directly after its label's id in the
        // resources.
        dialog.targets[i] = mf::LoadResString(results[i].labelString + 1);
    }
    if (dialog.doModal() != platform::kIdOk)
        return;
    const platform::WaitCursor wait;
    // All retyping is done in a pass of its own before writing begins, because the cells must meet
    // a column that already has its final type.
    for (int k = 0; k < dialog.count; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (dialog.selected[i] && results[i].type != 'N')
            sheet.retypeColumn(dialog.columns[i], results[i].type, results[i].width);
    }
    sheet.beginWriting();
    for (int k = 0; k < dialog.count; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (dialog.selected[i])
            sheet.writeColumn(dialog.columns[i], results[i].cells);
    }
    sheet.endWriting();
    sheet.setChangedFlag(1);
}

} // namespace sevorn

/*
 * Describes Multiple Regression to the framework and runs its fit. The descriptor ties together
 * panes, defaults, input fields and the compute step, which leads to MultiRegFit. That function
 * checks the loaded columns, hands copies to the regression routine and stores the outcome in the
 * record, where the panes read it. Failure is passed on through the record's errorMessageId, with
 * the note as further text. Excluding a row flips its mark and runs the same fit again, so both
 * routes share the exclusion marks and their count.
 */
#include "analysis/multipleregression/multiple_regression_analysis.h"

#include <algorithm>
#include <utility>

#include "analysis/builtin/item_entry.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/program_context.h"
#include "commentary/multiple_regression_text.h"
#include "kit/analysis_descriptor.h"
#include "kit/number_text.h"
#include "analysis/multipleregression/multiple_regression_graphs.h"
#include "analysis/multipleregression/multiple_regression_save.h"
#include "analysis/multipleregression/multiple_regression_strings.h"
#include "analysis/multipleregression/regression_fit.h"
#include "platform/message_format.h"
#include "records/missing_value.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;
namespace layout = records::multipleregression;
namespace strings = multireg_strings;
using namespace layout;
using records::isMissing;
using records::kMissing;

// Tested before each step is added, not after, so the finished report can exceed this by one
// step's block and the closing line.
constexpr std::size_t kReportLimit = 20000;

// Unless changed, a constant is fitted, the step report is on and a selection may take up to 50
// steps.
constexpr OptionWordDefault kWordDefaults[] = {
    {kWordMethod, 0},
    {kWordStepReport, 1},
    {kWordConstant, 1},
    {kWordFirstReportColumn + 0, 0},
    {kWordFirstReportColumn + 1, 1},
    {kWordFirstReportColumn + 2, 0},
    {kWordFirstReportColumn + 3, 0},
    {kWordFirstReportColumn + 4, 1},
    {kWordFirstReportColumn + 5, 1},
    {kWordFirstReportColumn + 6, 1},
    {kWordResidualType10, 1},
    {kWordResidualType11, 1},
    {kWordResidualType12, 1},
    {kWordMaxSteps, 50},
};
constexpr OptionValueDefault kValueDefaults[] = {
    {kValueFToEnter, 4.0},
    {kValueFToRemove, 4.0},
    {kValueConfidence, 95.0},
};

// The builder table holds functions of three parameters, so the variant is fixed as a template
// argument and each residual plot becomes a function of its own.
template <int Variant> int residualPlot(records::PaneView* view, int slot, int item)
{
    return MultiRegResidualPlotPane(view, slot, item, Variant);
}

// Order matters: counted from 1, the positions agree with the item numbers in kItemsWithOptions,
// where the graphs begin at 8. A pane inserted in the middle shifts the numbers after it.
constexpr PaneBuilder kBuilders[] = {
    MultiRegSummaryPane,
    MultiRegSequentialAnovaPane,
    MultiRegCoefficientIntervalsPane,
    MultiRegCoefficientCorrelationsPane,
    MultiRegReportsPane,
    MultiRegUnusualResidualsPane,
    MultiRegInfluentialPointsPane,
    MultiRegComponentPlotPane,
    MultiRegObservedPredictedPlotPane,
    residualPlot<0>,
    residualPlot<1>,
    residualPlot<2>,
    MultiRegFittedModelPlotPane,
};

// Kind k: label 1517 + 2k.
constexpr int kSaveResultsLabels[] = {1517, 1519, 1521, 1523, 1525, 1527, 1529, 1531, 1533, 1535, 1537, 1539};

// Text items 1, 3 and 5 and every graph item but 9 have options.
constexpr int kItemsWithOptions[] = {1, 3, 5, 8, 10, 11, 12, 13};

// Y, the list of X columns, the selection, and the weight (the selection comes before it).
constexpr AnalysisField kFields[] = {{InputTable::Variables, kEntryDependent},
                                  {InputTable::Columns, 0, true},
                                  {InputTable::Selection},
                                  {InputTable::Variables, kEntryWeight, false, InputValues::Numbers, true}};

// Old results are wiped only at launch; at other input steps they stay until the next fit that
// succeeds replaces them.
void takeInput(records::CProcDoc& record, InputStep step)
{
    if (step == InputStep::Launch)
        record.results<MultiRegResults>() = MultiRegResults{};
}

bool hasNegativeWeight(const records::VariableEntry& weight);

// A negative weight has no square root: the fit would be meaningless. The columns the plots'
// options name are kept within the X list.
bool weightsAndPlottedColumns(AnalysisContext& context, records::CProcDoc& record, int)
{
    // On a negative weight the weights are released, the user is warned and false is returned,
    // before the plotted columns are touched.
    records::VariableEntry& weight = record.variableTable[kEntryWeight];
    if (hasNegativeWeight(weight)) {
        weight.freeData();
        context.showWarning(strings::kNegativeWeight);
        return false;
    }
    for (int word : {kWordComponentColumn, kWordResidualColumn, kWordFittedPlotColumn}) {
        // A reference, so the corrected column is written back into the option word. The X list
        // may have become shorter since the option was set.
        auto& stored = record.optionBlock1[static_cast<std::size_t>(word)];
        stored = records::multipleregression::plottedColumn(stored, record.columnCount);
    }
    return true;
}

// Adapts the fit to the descriptor's compute step. The return value is dropped, as a failure can
// be read from errorMessageId; a nonzero newInput clears the excluded rows.
void fit(int slot, int newInput)
{
    MultiRegFit(slot, newInput);
}

constexpr AnalysisDescriptor kAnalysis{
    .name = "MultiReg",
    .procCode = kProcCode,
    .menuCommand = kMenuCommand,
    .whileDragging = records::WhileDragging::HeldInAnalysisWindows,
    .textItems = kTextItems,
    .graphItems = kGraphItems,
    .builders = kBuilders,
    .itemsWithOptions = kItemsWithOptions,
    .lastOptionWord = kWordExcludedCount,
    .wordDefaults = kWordDefaults,
    .valueDefaults = kValueDefaults,
    .saveResultsLabels = kSaveResultsLabels,
    .firstGraphPanes = 0,
    .summaryShowsError = true,
    .input = {.dialog = ids::kMultiRegInputDialog,
              .fields = kFields,
              .variableCount = 1,
              .titleFields = {1, 0, 0},
              .titleBeforeBegin = true,
              .takeInput = takeInput},
    .steps = {.compute = fit, .loaded = weightsAndPlottedColumns, .keepsPointMarks = true},
    .opts = MultiRegOpts,
    .vsave = MultiRegVsave,
    .exclude = MultiRegExclude,
    .toolbar = 1,
    .help = {.tabularOptions = 5745, .graphicalOptions = 5744, .saveResults = 5747},
    .commentary = {notarin::BuildMultipleRegressionText},
};
// Checks the item list at compile time, with one bit for each item. 21 is binary 10101, text items
// 1, 3 and 5; 61 is 111101, counted from graph item 8, so only item 9 is without options. Changing
// kItemsWithOptions means changing these numbers.
static_assert(tabularOptionsMask(kAnalysis) == 21 && graphicalOptionsMask(kAnalysis) == 61);

// multiRegNote returns a reference, so the empty case needs a string that outlives the call.
const std::string kNoNote;

records::VariableEntry& entry(AnalysisRecord& record, WorkEntry which)
{
    return record.variableTable[static_cast<std::size_t>(which)];
}

template <class T> void putBlock(AnalysisRecord& record, WorkEntry which, T values)
{
    records::VariableEntry& block = entry(record, which);
    // The count is read before the values are moved away on the next line; in the other order it
    // would be taken from a moved-from container.
    block.count = static_cast<std::int32_t>(values.size());
    block.data = std::move(values);
}

void setNote(AnalysisRecord& record, std::string note)
{
    entry(record, kEntryNote).data = std::move(note);
}

// The stepwise report: a header, one block per step when asked, and how the selection ended.
std::string stepwiseReport(AnalysisContext& context, const AnalysisRecord& record, const StepwiseReport& report,
                           double fToEnter, double fToRemove, bool blocks)
{
    const auto s = [&](int id) { return context.loadString(id); };
    const auto name = [&](int column) { return record.columnTable[static_cast<std::size_t>(column)].expression; };
    // A percentage after its label, which may end with a blank of its own.
    const auto percent = [&](int label, double value) {
        // The value is a fraction: 0.8213 is shown as 82.13. The label is loaded first because the
        // number's formatting depends on how the label ends.
        const std::string text = s(label);
        return text + FormatFixed(100.0 * value, 6, 2, intlSettings(), OpenSideAfter(text));
    };
    std::string text = s(strings::kStepwiseTitle) + "\r\n" + s(strings::kStepwiseRule) + "\r\n" +
                       s(report.backward ? strings::kBackwardSelection : strings::kForwardSelection) + "\r\n" +
                       s(strings::kFToEnterLabel) + FormatNumber(fToEnter, 16) + "\r\n" + s(strings::kFToRemoveLabel) +
                       FormatNumber(fToRemove, 16) + "\r\n\r\n";
    if (blocks)
        for (const StepwiseStep& step : report.steps) {
            // Stops adding steps once the report is long; the closing line on how the selection
            // ended is still written.
            if (text.size() >= kReportLimit)
                break;
            text += platform::formatMessage(s(strings::kStepNumber), {step.step}) + "\r\n";
            text += s(strings::kStepRule) + "\r\n";
            // A negative column marks a step in which no variable entered or left; it reports only
            // the size and quality of the model.
            if (step.changedColumn >= 0) {
                const int id = step.entered ? strings::kVariableEntered : strings::kVariableRemoved;
                text += platform::formatMessage(s(id), {name(step.changedColumn)}) + FormatNumber(step.f, 16) + "\r\n";
            }
            text += platform::formatMessage(s(strings::kStepModelSize), {step.terms, step.residualDf}) + "\r\n";
            text += percent(strings::kStepRSquared, step.rSquared);
            text += percent(strings::kStepAdjustedRSquared, step.adjustedRSquared);
            text += s(strings::kStepMeanSquare) + FormatNumber(step.residualMeanSquare, 16) + "\r\n\r\n";
        }
    text += s(report.limitReached ? strings::kStepLimitReached : strings::kSelectionEnded) + "\r\n\r\n\r\n";
    return text;
}

std::string collinearityNote(AnalysisContext& context, const AnalysisRecord& record, int column)
{
    // A negative column means that no variable can be named; the sentence is then built with an
    // empty name.
    const std::string name = column >= 0 ? record.columnTable[static_cast<std::size_t>(column)].expression : "";
    return context.loadString(strings::kCollinearBefore) + " " + name + " " +
           context.loadString(strings::kCollinearAfter);
}

// Nothing of a failed fit can be read: every block is emptied and the range is missing.
void clearFit(AnalysisRecord& record)
{
    // Emptying the work block is what makes the coefficient panes treat the record as having no
    // fit.
    for (WorkEntry which : {kEntryFitted, kEntryInModel, kEntryWork, kEntryLeverage, kEntryMeans})
        entry(record, which).freeData();
    entry(record, kEntryFitted).minimum = kMissing;
    entry(record, kEntryFitted).maximum = kMissing;
}

// Takes the fit's rows of fitted values and leverages.
void storeFit(AnalysisRecord& record, RegressionFit& fit)
{
    MultiRegResults& results = multiRegResults(record);
    // Reset first, because the copies below fill only as many elements as the fit has; the rest
    // must not keep figures of a larger earlier model.
    results = MultiRegResults{};
    results.n = fit.n;
    results.modelSumOfSquares = fit.modelSumOfSquares;
    results.residualSumOfSquares = fit.residualSumOfSquares;
    results.totalSumOfSquares = fit.totalSumOfSquares;
    results.modelDf = fit.modelDf;
    results.residualDf = fit.residualDf;
    results.totalDf = fit.totalDf;
    results.durbinWatson = fit.durbinWatson;
    results.meanAbsoluteError = fit.meanAbsoluteError;
    // The copies do not check lengths, so the fit may not hand over more coefficients, errors or
    // sums than the arrays in the results can hold.
    std::copy(fit.coefficients.begin(), fit.coefficients.end(), results.coefficients.begin());
    std::copy(fit.standardErrors.begin(), fit.standardErrors.end(), results.standardErrors.begin());
    std::copy(fit.sequential.begin(), fit.sequential.end(), results.sequential.begin());

    putBlock(record, kEntryFitted, std::move(fit.fitted));
    // putBlock sets only the count and the data, so the range is stored separately; clearFit had
    // set it to missing.
    entry(record, kEntryFitted).minimum = fit.fittedMinimum;
    entry(record, kEntryFitted).maximum = fit.fittedMaximum;
    putBlock(record, kEntryInModel, std::vector<std::int32_t>(fit.inModel.begin(), fit.inModel.end()));
    putBlock(record, kEntryWork, fit.workMatrix);
    putBlock(record, kEntryLeverage, std::move(fit.leverages));
    // Padded with zeros to a fixed length of kMaxTerms + 1, whatever the number of columns in the
    // fit.
    std::vector<double> means(kMaxTerms + 1, 0.0);
    std::copy(fit.means.begin(), fit.means.end(), means.begin());
    putBlock(record, kEntryMeans, std::move(means));
    // The in-model flags are kept twice: as a block, which the coefficient panes read, and here
    // among the pane results.
    for (std::size_t j = 0; j < fit.inModel.size(); ++j)
        record.paneResults[kResultFirstInModel + j] = fit.inModel[j];
}

bool hasNegativeWeight(const records::VariableEntry& weight)
{
    // An absent weight column counts as having no negative weight, and missing weights are passed
    // over.
    const std::vector<double>* values = weight.numbers();
    return values && std::any_of(values->begin(), values->end(), [](double w) { return !isMissing(w) && w < 0.0; });
}

} // namespace

MultiRegResults& multiRegResults(AnalysisRecord& record)
{
    return record.results<MultiRegResults>();
}

void SetMultiRegDefaults(AnalysisRecord& record)
{
    setOptionDefaults(kAnalysis, record);
    multiRegResults(record) = MultiRegResults{};
}

const std::string& multiRegNote(const AnalysisRecord& record)
{
    const std::string* note = record.variableTable[kEntryNote].characters();
    return note ? *note : kNoNote;
}

// Returns 1 when a fit was stored and 0 otherwise. It does not clear errorMessageId itself: an id
// left from before ends the call ahead of the fit, so a caller that refits has to reset it first.
int MultiRegFit(int slot, int resetExclusions)
{
    AnalysisContext& context = programContext();
    AnalysisRecord* record = frameworkRecord(context, slot);
    if (!record)
        return 0;
    // The old note and fit go first, so that whichever return below is taken, no pane can show the
    // previous model beside a new error.
    setNote(*record, {});
    clearFit(*record);
    const records::VariableEntry& y = entry(*record, kEntryDependent);
    const int k = record->columnCount;
    record->optionBlock1[kWordColumnCount] = k;
    if (y.count == 0) {
        record->errorMessageId = kRegressionNoData;
        return 0;
    }
    // A column whose minimum equals its maximum does not vary. One such column, Y or any X, is
    // enough to refuse the fit.
    bool constant = y.minimum == y.maximum;
    for (int j = 0; j < k; ++j) {
        const records::VariableEntry& x = record->columnTable[static_cast<std::size_t>(j)];
        constant = constant || x.minimum == x.maximum;
    }
    if (constant) {
        record->errorMessageId = ids::kAllValuesEqual;
        return 0;
    }
    RefuseValuesTooLarge(*record, {&y, 1});
    // The span is cut to the columns in use. A negative k is raised to 0 before the conversion,
    // where it would become a huge count, and the length is held to the table's size, which
    // first() requires.
    RefuseValuesTooLarge(*record,
                         std::span(record->columnTable)
                             .first(std::min(record->columnTable.size(), static_cast<std::size_t>(std::max(k, 0)))));
    if (record->errorMessageId != 0)
        return 0;
    const std::size_t rows = static_cast<std::size_t>(std::max(record->rowsAtSetup, 0));
    records::VariableEntry& exclusion = record->exclusionEntry;
    // Marks are kept only if they match the present rows: 40 marks for 50 rows are replaced by 50
    // zeros. The count of excluded rows is cleared with them, as the two must agree.
    if (resetExclusions || !exclusion.flags() || static_cast<std::size_t>(exclusion.count) != rows) {
        exclusion.data = std::vector<std::int32_t>(rows, 0);
        exclusion.count = static_cast<std::int32_t>(rows);
        record->optionBlock1[kWordExcludedCount] = 0;
    }

    RegressionData data;
    data.y = *y.numbers();
    for (int j = 0; j < k; ++j)
        data.x.emplace_back(*record->columnTable[static_cast<std::size_t>(j)].numbers());
    // Without a weight column the weights stay empty.
    if (const std::vector<double>* w = entry(*record, kEntryWeight).numbers())
        data.weights = *w;
    data.excluded = *exclusion.flags();
    data.constant = record->optionBlock1[kWordConstant] != 0;
    RegressionOptions options;
    options.method = record->optionBlock1[kWordMethod];
    options.maxSteps = record->optionBlock1[kWordMaxSteps];
    options.fToEnter = record->optionValue(kValueFToEnter);
    options.fToRemove = record->optionValue(kValueFToRemove);

    RegressionFit fit = FitMultipleRegression(data, options);
    // Stored before the error is tested, so it is updated by a failed fit too.
    record->optionBlock1[kWordLastUsedRow] = fit.lastUsedRow;
    std::string note;
    if (fit.selected)
        note = stepwiseReport(context, *record, fit.report, options.fToEnter, options.fToRemove,
                              record->optionBlock1[kWordStepReport] != 0);
    // Replaces a stepwise report if there is one, since the note holds a single text.
    if (fit.error == kRegressionCollinear)
        note = collinearityNote(context, *record, fit.collinearColumn);
    // Has to precede the error return: for a collinear fit the note is the explanation that names
    // the variable.
    setNote(*record, std::move(note));
    if (fit.error != kRegressionOk) {
        record->errorMessageId = fit.error;
        return 0;
    }
    // Moves the fitted values and leverages out of the fit, so nothing may read them from it
    // afterwards.
    storeFit(*record, fit);
    return 1;
}

void MultiRegExclude(int slot, int row)
{
    AnalysisRecord* record = frameworkRecord(programContext(), slot);
    if (!record)
        return;
    // Rows are counted from 1 and the marks from 0. A row out of range changes no mark, but the
    // refit below still takes place.
    if (std::vector<std::int32_t>* flags = record->exclusionEntry.flags();
        flags && row >= 1 && row <= record->exclusionEntry.count && static_cast<std::size_t>(row) <= flags->size()) {
        std::int32_t& mark = (*flags)[static_cast<std::size_t>(row - 1)];
        // The count is adjusted while the mark still has its old value. With 2 rows excluded,
        // choosing row 5 makes the count 3 and sets mark 4; choosing it again returns both.
        record->optionBlock1[kWordExcludedCount] += mark != 0 ? -1 : 1;
        mark = mark != 0 ? 0 : 1;
    }
    // A refit that succeeds clears a failure the previous one reported; without loaded columns
    // (a begin-again that failed) there is nothing to refit.
    if (entry(*record, kEntryDependent).numbers()) {
        // Needed before the call, because MultiRegFit gives up when it finds an error id already
        // set.
        record->errorMessageId = 0;
        // The 0 keeps the exclusion marks; a nonzero argument would wipe the one just changed.
        MultiRegFit(slot, 0);
    }
    // Marks every item for rebuilding, whether the refit succeeded, failed or was not run.
    record->itemDirty.fill(1);
}

const AnalysisDescriptor& multipleRegressionAnalysis()
{
    return kAnalysis;
}

} // namespace orvan

/*
 * Fits the regression held in a record and describes the analysis to the framework through one
 * constant descriptor, which ties together the pane builders, option defaults, input fields and
 * two step callbacks. A fit checks the column ranges, makes sure that an exclusion vector of the
 * right length exists, runs the least squares and checks the outcome; a failure leaves an error id
 * in the record. Taking a row out or putting it back flips its flag and runs the same fit again.
 * Columns, flags, the count of excluded rows and the results live in the record and must stay in
 * step.
 */
#include "analysis/simpleregression/simple_regression_analysis.h"

#include <new>

#include "analysis/framework/record_slots.h"
#include "analysis/framework/program_context.h"
#include "commentary/simple_regression_text.h"
#include "analysis/simpleregression/simple_regression_fit.h"
#include "analysis/simpleregression/simple_regression_graphs.h"
#include "analysis/simpleregression/simple_regression_panes.h"
#include "analysis/simpleregression/simple_regression_save.h"
#include "kit/analysis_descriptor.h"
#include "platform/cursor.h"
#include "records/missing_value.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;
namespace layout = records::simpleregression;
using records::kMissing;

constexpr int kOutOfMemoryKind = 2;

constexpr OptionWordDefault kWordDefaults[] = {
    {layout::kWordModel, layout::kLinear}, {layout::kWordConfidenceLimits, 1},       {layout::kWordPredictionLimits, 1},
    {layout::kWordStudentizedVsX, 1},      {layout::kWordStudentizedVsPredicted, 1}, {layout::kWordStudentizedVsRow, 1},
    {layout::kWordCurvePoints, 30},
};
// The ten prediction values start out missing; for a new input placePredictions then puts X's
// minimum and maximum in the first two.
constexpr OptionValueDefault kValueDefaults[] = {
    {layout::kValueConfidence, 95.0},
    {layout::kValueFirstPrediction + 0, kMissing},
    {layout::kValueFirstPrediction + 1, kMissing},
    {layout::kValueFirstPrediction + 2, kMissing},
    {layout::kValueFirstPrediction + 3, kMissing},
    {layout::kValueFirstPrediction + 4, kMissing},
    {layout::kValueFirstPrediction + 5, kMissing},
    {layout::kValueFirstPrediction + 6, kMissing},
    {layout::kValueFirstPrediction + 7, kMissing},
    {layout::kValueFirstPrediction + 8, kMissing},
    {layout::kValueFirstPrediction + 9, kMissing},
};

// Binds the plot variant at compile time, so that the three residual plots fit the builder
// signature, which has no parameter for it.
template <int Variant> int residualPlot(records::PaneView* view, int slot, int item)
{
    return SimpleRegResidualPlotPane(view, slot, item, Variant);
}

// The position is the item number less one: the summary is item 1, the empty seventh place has no
// builder, and the fitted plot is item 8, the first graph.
constexpr PaneBuilder kBuilders[] = {
    SimpleRegSummaryPane,
    SimpleRegLackOfFitPane,
    SimpleRegPredictionsPane,
    SimpleRegModelComparisonPane,
    SimpleRegUnusualResidualsPane,
    SimpleRegInfluentialPointsPane,
    nullptr,
    SimpleRegFittedPlotPane,
    SimpleRegObservedPredictedPane,
    residualPlot<0>,
    residualPlot<1>,
    residualPlot<2>,
};

constexpr int kSaveResultsLabels[] = {
    ids::kSavedPredictedValues,       ids::kSavedLowerPredictionLimits,
    ids::kSavedUpperPredictionLimits, ids::kSavedLowerMeanLimits,
    ids::kSavedUpperMeanLimits,       ids::kSavedResiduals,
    ids::kSavedStudentizedResiduals,  ids::kSavedLeverages,
};

// Text items 1 and 3 and graph items 8, 10, 11 and 12 have options.
constexpr int kItemsWithOptions[] = {1, 3, 8, 10, 11, 12};

// Y into variable entry 0, X into column entry 0, then the selection.
constexpr AnalysisField kFields[] = {{InputTable::Variables, 0}, {InputTable::Columns, 0}, {InputTable::Selection}};

// The prediction X values of a new analysis are X's minimum and maximum; from then on they are
// the user's, and a later begin (a data change, a Casebook load, a new input) keeps them.
bool placePredictions(AnalysisContext&, records::CProcDoc& record, int newInput)
{
    if (newInput) {
        const records::VariableEntry& x = record.columnTable[0];
        record.setOptionValue(layout::kValueFirstPrediction, x.minimum);
        record.setOptionValue(layout::kValueFirstPrediction + 1, x.maximum);
        for (int k = 2; k < layout::kPredictionCount; ++k)
            record.setOptionValue(layout::kValueFirstPrediction + k, kMissing);
    }
    return true;
}

// The descriptor's compute step: a new input also renews the exclusions. The result is dropped
// because SimpleRegFit leaves its error in the record.
void fit(int slot, int newInput)
{
    SimpleRegFit(slot, newInput);
}

constexpr AnalysisDescriptor kAnalysis{
    .name = "SimpleReg",
    .procCode = layout::kProcCode,
    .menuCommand = layout::kMenuCommand,
    .whileDragging = records::WhileDragging::HeldInAnalysisWindows,
    .textItems = layout::kTextItems,
    .graphItems = layout::kGraphItems,
    .builders = kBuilders,
    .itemsWithOptions = kItemsWithOptions,
    .lastOptionWord = layout::kWordExcludedRows,
    .wordDefaults = kWordDefaults,
    .valueDefaults = kValueDefaults,
    .saveResultsLabels = kSaveResultsLabels,
    .firstGraphPanes = 0,
    .summaryShowsError = true,
    .input = {.dialog = ids::kXYInputDialog,
              .caption = ids::kSimpleRegressionInputTitle,
              .help = 6117,
              .fields = kFields,
              .variableCount = 1,
              .columnCount = 1,
              .titleFields = {1, 2, 0}},
    .steps = {.compute = fit, .loaded = placePredictions},
    .opts = SimpleRegOpts,
    .vsave = SimpleRegVsave,
    .exclude = SimpleRegExclude,
    .toolbar = 1,
    .help = {.tabularOptions = 6244, .graphicalOptions = 6243, .saveResults = 6246},
    .commentary = {notarin::BuildSimpleRegressionText},
};
// One bit per item, lowest first: text items 1 and 3 give 1 + 4 = 5, and graph items 8, 10, 11 and
// 12, counted from 8, give 1 + 4 + 8 + 16 = 29.
static_assert(tabularOptionsMask(kAnalysis) == 5 && graphicalOptionsMask(kAnalysis) == 29);

int& excludedRows(AnalysisRecord& record)
{
    return record.optionBlock1[layout::kWordExcludedRows];
}

// Stores the error and blanks the main results, so that numbers of an earlier fit are not taken
// for this one.
void failFit(AnalysisRecord& record, int error)
{
    record.errorMessageId = error;
    layout::Results& fit = simpleRegResults(record);
    fit.a = fit.b = fit.s = fit.n = fit.sxx = fit.mx = kMissing;
}

// A new exclusion vector for the rows at set-up, every row in the fit: false when it could not
// be had.
bool resetExclusions(AnalysisRecord& record)
{
    records::VariableEntry& entry = record.exclusionEntry;
    // The count stays 0 until the vector exists, so a failed allocation leaves an empty entry and
    // not a count without data.
    entry.freeData();
    entry.count = 0;
    try {
        entry.data = std::vector<std::int32_t>(static_cast<std::size_t>(std::max(record.rowsAtSetup, 0)), 0);
    } catch (const std::bad_alloc&) {
        programContext().showWarning(ids::kInsufficientMemory);
        return false;
    }
    entry.count = record.rowsAtSetup;
    excludedRows(record) = 0;
    return true;
}

} // namespace

layout::Results& simpleRegResults(AnalysisRecord& record)
{
    return record.results<layout::Results>();
}

const layout::Results& simpleRegResults(const AnalysisRecord& record)
{
    return const_cast<AnalysisRecord&>(record).results<layout::Results>();
}

SimpleRegData simpleRegData(const AnalysisRecord& record)
{
    // A column without numbers leaves its part empty, and the fit then counts no rows.
    SimpleRegData data;
    if (const std::vector<double>* y = record.variableTable[0].numbers())
        data.y = *y;
    if (const std::vector<double>* x = record.columnTable[0].numbers())
        data.x = *x;
    if (const std::vector<std::int32_t>* flags = record.exclusionEntry.flags())
        data.excluded = *flags;
    return data;
}

SimpleRegRanges simpleRegRanges(const AnalysisRecord& record)
{
    // Taken from the column entries without a look at the exclusions, so an excluded row's value
    // still counts in the domain checks.
    const records::VariableEntry& y = record.variableTable[0];
    const records::VariableEntry& x = record.columnTable[0];
    return {x.minimum, x.maximum, y.minimum, y.maximum, x.count, y.count};
}

int SimpleRegFit(int slot, int resetExclusionsFlag)
{
    AnalysisRecord* record = frameworkRecord(programContext(), slot);
    if (!record)
        return 0;
    const int model = record->optionBlock1[layout::kWordModel];
    const SimpleRegRanges ranges = simpleRegRanges(*record);
    // Comes before the sums, because a value outside the model's domain transforms to the missing
    // value, which would then enter them.
    if (const int error = SimpleRegCheckRanges(ranges, model); error != 0) {
        failFit(*record, error);
        return 0;
    }
    const std::vector<std::int32_t>* flags = record->exclusionEntry.flags();
    // Flags are kept across refits only while their count and size match the rows; otherwise every
    // row is put back in the fit.
    if (resetExclusionsFlag || !flags || record->exclusionEntry.count != record->rowsAtSetup ||
        flags->size() != static_cast<std::size_t>(std::max(record->rowsAtSetup, 0))) {
        if (!resetExclusions(*record)) {
            record->errorMessageId = kOutOfMemoryKind;
            return 0;
        }
    }
    layout::Results& fit = simpleRegResults(*record);
    fit = SimpleRegLeastSquares(simpleRegData(*record), model, fit);
    if (const int error = SimpleRegCheckFit(fit, ranges, model); error != 0) {
        failFit(*record, error);
        return 0;
    }
    return 1;
}

void SimpleRegExclude(int slot, int row)
{
    AnalysisRecord* record = frameworkRecord(programContext(), slot);
    if (!record)
        return;
    // Rows count from 1 and flags from 0: row 3 is flag 2. A row out of range changes no flag, yet
    // the refit and the rebuild below still follow.
    if (std::vector<std::int32_t>* flags = record->exclusionEntry.flags();
        flags && row >= 1 && row <= record->exclusionEntry.count && static_cast<std::size_t>(row) <= flags->size()) {
        std::int32_t& mark = (*flags)[static_cast<std::size_t>(row - 1)];
        // Reads the mark before it is flipped: 0 adds one to the count, anything else takes one
        // off.
        excludedRows(*record) += mark != 0 ? -1 : 1;
        mark = mark != 0 ? 0 : 1;
    }
    // A refit that succeeds clears a failure the previous one reported; without loaded columns
    // (a begin-again that failed) there is nothing to refit.
    if (record->variableTable[0].numbers() && record->columnTable[0].numbers()) {
        // SimpleRegFit sets the id on failure but does not clear it on success, so it is cleared
        // first.
        record->errorMessageId = 0;
        SimpleRegFit(slot, 0);
    }
    record->itemDirty.fill(1);
}

const AnalysisDescriptor& simpleRegressionAnalysis()
{
    return kAnalysis;
}

} // namespace orvan

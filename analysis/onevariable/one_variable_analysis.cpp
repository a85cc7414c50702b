/*
 * Defines One-Variable Analysis as a constant descriptor that ties its pane builders, option
 * defaults, help topics, input dialog and begin steps together. The results in the record are set
 * to missing at launch and again by the check step of a begin, and the panes then fill in what
 * they compute. The data check and the resetting of histogram classes work on any record with one
 * column in variable entry 0, which lets the one-column scatter analysis use them as well.
 */
#include "analysis/onevariable/one_variable_analysis.h"

#include "analysis/builtin/item_entry.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/program_context.h"
#include "analysis/onevariable/one_variable_graphs.h"
#include "analysis/onevariable/one_variable_panes.h"
#include "commentary/one_variable_text.h"
#include "kit/analysis_descriptor.h"
#include "records/missing_value.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;

// A statistic's word is kWordFirstStatistic plus its position among the statistics, so reordering
// the statistics would silently move these defaults to others.
constexpr OptionWordDefault kWordDefaults[] = {
    {kWordFirstStatistic + 0, 1},  // average
    {kWordFirstStatistic + 4, 1},  // variance
    {kWordFirstStatistic + 5, 1},  // standard deviation
    {kWordFirstStatistic + 7, 1},  // minimum
    {kWordFirstStatistic + 8, 1},  // maximum
    {kWordFirstStatistic + 14, 1}, // standardized skewness
    {kWordFirstStatistic + 16, 1}, // standardized kurtosis
    {kWordFirstStatistic + 18, 1}, // sum
    {kWordClassCount, 0},          {kWordAlternative, 0},
    {kWordBoxDirection, 1},        {kWordBoxNotch, 0},
    {kWordBoxOutliers, 1},         {kWordBoxMean, 1},
    {kWordHistogramForm, 0},       {kWordHistogramRelative, 0},
    {kWordHistogramCumulative, 0}, {kWordNormalPlotDirection, 1},
    {kWordNormalPlotLine, 1},      {kWordDensityMethod, 1},
    {kWordDensityResolution, 30},  {kWordDensityWidth, 60},
    {kWordFlagOutside, 1},         {kWordHoldClasses, 0},
};
// The confidence level is a percentage while alpha is a fraction, which the hypothesis tests pane
// compares with P directly. Nine of the ten percentages start with a value and the last at 0.
constexpr OptionValueDefault kValueDefaults[] = {
    {kValueFirstPercentage + 0, 1.0},
    {kValueFirstPercentage + 1, 5.0},
    {kValueFirstPercentage + 2, 10.0},
    {kValueFirstPercentage + 3, 25.0},
    {kValueFirstPercentage + 4, 50.0},
    {kValueFirstPercentage + 5, 75.0},
    {kValueFirstPercentage + 6, 90.0},
    {kValueFirstPercentage + 7, 95.0},
    {kValueFirstPercentage + 8, 99.0},
    {kValueFirstPercentage + 9, 0.0},
    {kValueLowerLimit, 0.0},
    {kValueUpperLimit, 0.0},
    {kValueConfidence, 95.0},
    {kValueNullValue, 0.0},
    {kValueAlpha, 0.05},
};

// An item's builder stands at its number less one: the seven text panes are items 1 to 7 and the
// graphs items 8 to 14. OneColScatter keeps the summary and the scatterplot at the same places in
// its own table.
constexpr PaneBuilder kBuilders[] = {
    OneVarSummaryPane,      OneVarSummaryStatisticsPane,   OneVarPercentilesPane,     OneVarFrequencyTablePane,
    OneVarStemLeafPane,     OneVarConfidenceIntervalsPane, OneVarHypothesisTestsPane, OneVarScatterplotPane,
    OneVarBoxPlotPane,      OneVarHistogramPane,           OneVarQuantilePlotPane,    OneVarNormalPlotPane,
    OneVarDensityTracePane, OneVarSymmetryPlotPane,
};

constexpr int kSaveResultsLabels[] = {
    ids::kSavedStatistics,          ids::kSavedPercentiles,
    ids::kSavedFrequencies,         ids::kSavedCumulativeFrequencies,
    ids::kSavedRelativeFrequencies, ids::kSavedCumulativeRelativeFrequencies,
};

// Text items 2 to 7 have options; graph items 9, 10, 12 and 13.
constexpr int kItemsWithOptions[] = {2, 3, 4, 5, 6, 7, 9, 10, 12, 13};

constexpr int kItemTopics[] = {6202, 6253, 6210, 5723, 6251, 5705, 5724, 6240, 5774, 5681, 6219, 6195, 5679, 6196};

// A missing value cannot be taken for a computed one, as a 0 could, so whatever no pane has filled
// in yet still reads as missing.
void clearResults(records::CProcDoc& record)
{
    OneVarResults& results = record.results<OneVarResults>();
    results.statistics.fill(records::kMissing);
    results.percentiles.fill(records::kMissing);
}

// A new analysis starts with its results missing; a new input chooses its classes anew.
void takeInput(records::CProcDoc& record, InputStep step)
{
    // The two steps do not overlap: results are cleared here only at launch, and ChooseClassesAnew
    // acts only on a reinput.
    if (step == InputStep::Launch)
        clearResults(record);
    ChooseClassesAnew(record, step);
}

// Every begin starts from missing results: the panes fill them.
bool startFromMissingResults(AnalysisContext&, records::CProcDoc& record)
{
    clearResults(record);
    return true;
}

// The input names takeInput in place of the default ChooseClassesAnew. Because takeInput calls
// that function itself, the classes are still reset on a new input.
constexpr AnalysisDescriptor kAnalysis{
    .name = "OneVar",
    .procCode = kOneVarCode,
    .menuCommand = kOneVarCommand,
    .whileDragging = records::WhileDragging::HeldInAnalysisWindows,
    .textItems = kOneVarTextItems,
    .graphItems = kOneVarGraphItems,
    .builders = kBuilders,
    .itemsWithOptions = kItemsWithOptions,
    .lastOptionWord = kWordHoldClasses,
    .wordDefaults = kWordDefaults,
    .valueDefaults = kValueDefaults,
    .saveResultsLabels = kSaveResultsLabels,
    .firstGraphPanes = 0,
    .input = OneColumnInput(ids::kOneVariableInputTitle, 6010, takeInput),
    .steps = {.compute = CheckOneColumnData, .check = startFromMissingResults},
    .opts = OneVarOpts,
    .vsave = OneVarVsave,
    .help = {.itemTopics = kItemTopics, .tabularOptions = 6198, .graphicalOptions = 5682, .saveResults = 6203},
    .commentary = {notarin::BuildOneVariableText},
};
// Text item i sets bit i - 1, so items 2 to 7 give 2 + 4 + 8 + 16 + 32 + 64 = 126. Graph item i
// sets bit i - 8, so items 9, 10, 12 and 13 give 2 + 4 + 16 + 32 = 54. A change to
// kItemsWithOptions needs these numbers changed too.
static_assert(tabularOptionsMask(kAnalysis) == 126 && graphicalOptionsMask(kAnalysis) == 54);

} // namespace

OneVarResults& oneVarResults(records::CProcDoc& record)
{
    return record.results<OneVarResults>();
}

// The defaults are read from the tables in kAnalysis, so a default changed there also reaches the
// launchers that call this.
void SetOneVarDefaults(records::CProcDoc& record)
{
    setOptionDefaults(kAnalysis, record);
    clearResults(record);
}

// The class count goes back to its default of 0 only on a reinput and only when the classes are
// not held; with kWordHoldClasses set, a count of 12 stays 12 for the new column.
void ChooseClassesAnew(records::CProcDoc& record, InputStep step)
{
    if (step == InputStep::Reinput && record.optionBlock1[kWordHoldClasses] == 0)
        record.optionBlock1[kWordClassCount] = 0;
}

// An error already in the record is kept, since the first one found is the one to report.
void CheckOneColumnData(int slot, int)
{
    AnalysisRecord* record = frameworkRecord(programContext(), slot);
    if (!record || record->errorMessageId != 0)
        return;
    const records::VariableEntry& variable = record->variableTable[0];
    // The count is tested first: a single value also has equal minimum and maximum, and should be
    // reported as too little data.
    if (variable.count < 2)
        record->errorMessageId = ids::kNotEnoughData;
    else if (variable.minimum == variable.maximum)
        record->errorMessageId = ids::kAllValuesEqual;
}

// Builds the pane from the same builder table the descriptor carries, so both ways to an item lead
// to the same function.
int OneVarItem(records::PaneView* view, int slot, int item)
{
    return BuildItem(view, slot, item, kAnalysis.builders, ErrorPanes::ItemShowsIt);
}

const AnalysisDescriptor& oneVariableAnalysis()
{
    return kAnalysis;
}

} // namespace orvan

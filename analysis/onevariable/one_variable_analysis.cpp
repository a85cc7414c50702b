#include "analysis/onevariable/one_variable_analysis.h"

#include "analysis/builtin/builtin_entries.h"
#include "analysis/builtin/entry_protocol.h"
#include "analysis/builtin/item_entry.h"
#include "analysis/framework/analysis_record.h"
#include "analysis/framework/analysis_registry.h"
#include "analysis/framework/program_context.h"
#include "analysis/framework/warnings.h"
#include "kit/variable_loading.h"
#include "analysis/onevariable/one_variable_graphs.h"
#include "analysis/onevariable/one_variable_panes.h"
#include "platform/cursor.h"
#include "records/missing_value.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;

constexpr int kCharacterType = 'C';
constexpr int kInputField = 1;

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

constexpr AnalysisDescriptor kAnalysis{
    .name = "OneVar",
    .procCode = kOneVarCode,
    .menuCommand = kOneVarCommand,
    .textItems = kOneVarTextItems,
    .graphItems = kOneVarGraphItems,
    .builders = kBuilders,
    .itemsWithOptions = kItemsWithOptions,
    .lastOptionWord = kWordHoldClasses,
    .wordDefaults = kWordDefaults,
    .valueDefaults = kValueDefaults,
    .saveResultsLabels = kSaveResultsLabels,
    .firstGraphPanes = 0,
    .begin = OneVarBegin,
    .beginAgain = OneVarBeginAgain,
    .opts = OneVarOpts,
    .vsave = OneVarVsave,
};
static_assert(tabularOptionsMask(kAnalysis) == 126 && graphicalOptionsMask(kAnalysis) == 54);

void clearResults(AnalysisRecord& record)
{
    OneVarResults& results = oneVarResults(record);
    results.statistics.fill(records::kMissing);
    results.percentiles.fill(records::kMissing);
}

const BuiltInEntries kEntries = entriesOf(kAnalysis);

} // namespace

OneVarResults& oneVarResults(AnalysisRecord& record)
{
    return record.results<OneVarResults>();
}

void SetOneVarDefaults(AnalysisRecord& record)
{
    setOptionDefaults(kAnalysis, record);
    clearResults(record);
}

int BeginOneColumn(int slot, int tabularOptionsMask, int graphicalOptionsMask, bool clearsResults)
{
    AnalysisContext& context = programContext();
    AnalysisRecord* record = frameworkRecord(context, slot);
    if (!record)
        return 0;
    startBegin(*record, tabularOptionsMask, graphicalOptionsMask);
    if (clearsResults)
        clearResults(*record);
    record->sortIndex.clear();
    ReloadAuxVariables(context, slot);
    records::VariableEntry& variable = record->variableTable[0];
    if (!LoadVariable(context, slot, variable))
        return 0;
    // The analysis describes numbers: a text column is refused as the input dialog would.
    if (variable.type == kCharacterType) {
        variable.freeData();
        context.showWarningFormatted(ids::kFieldNotNumeric, {kInputField});
        return 0;
    }
    markBegun(*record);
    platform::WaitCursor wait;
    CheckOneColumnData(slot);
    return 1;
}

int BeginAgainOneColumn(int slot, int menuCommand, int (*begin)(int slot))
{
    AnalysisContext& context = programContext();
    AnalysisRecord* record = frameworkRecord(context, slot);
    if (!record)
        return 0;
    startBeginAgain(*record, menuCommand);
    if (!CheckVariableField(context, record->casebook(), 0, record->variableTable[0].expression, 0, 0)) {
        record->errorMessageId = ids::kInputNotInFile;
        return 0;
    }
    takeLaunchValues(*record);
    begin(slot);
    releaseMarksIfLengthChanged(*record);
    return 1;
}

int OneVarBegin(int slot)
{
    return BeginOneColumn(slot, tabularOptionsMask(kAnalysis), graphicalOptionsMask(kAnalysis), true);
}

int OneVarBeginAgain(int slot)
{
    return BeginAgainOneColumn(slot, kOneVarCommand, OneVarBegin);
}

void CheckOneColumnData(int slot)
{
    AnalysisRecord* record = frameworkRecord(programContext(), slot);
    if (!record || record->errorMessageId != 0)
        return;
    const records::VariableEntry& variable = record->variableTable[0];
    if (variable.count < 2)
        record->errorMessageId = ids::kNotEnoughData;
    else if (variable.minimum == variable.maximum)
        record->errorMessageId = ids::kAllValuesEqual;
}

int OneVarItem(records::PaneView* view, int slot, int item)
{
    return BuildItem(view, slot, item, kAnalysis.builders, ErrorPanes::ItemShowsIt);
}

const BuiltInEntries& oneVariableEntries()
{
    return kEntries;
}

const AnalysisDescriptor& oneVariableAnalysis()
{
    return kAnalysis;
}

} // namespace orvan

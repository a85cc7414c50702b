#include "analysis/onevariable/one_variable_analysis.h"

#include "analysis/builtin/builtin_entries.h"
#include "analysis/builtin/entry_protocol.h"
#include "analysis/builtin/item_entry.h"
#include "analysis/framework/analysis_record.h"
#include "analysis/framework/program_context.h"
#include "analysis/framework/warnings.h"
#include "analysis/kit/variable_loading.h"
#include "analysis/onevariable/one_variable_graphs.h"
#include "analysis/onevariable/one_variable_panes.h"
#include "platform/cursor.h"
#include "records/missing_value.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;

// Text items 2 to 7 have options; graph items 9, 10, 12 and 13.
constexpr int kTabularOptionsMask = 126;
constexpr int kGraphicalOptionsMask = 54;
constexpr int kCharacterType = 'C';
constexpr int kInputField = 1;

struct WordDefault {
    int word;
    int value;
};
constexpr WordDefault kWordDefaults[] = {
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
constexpr double kDefaultPercentages[kPercentageCount] = {1, 5, 10, 25, 50, 75, 90, 95, 99, 0};
constexpr double kDefaultConfidence = 95.0;
constexpr double kDefaultAlpha = 0.05;

constexpr PaneBuilder kBuilders[] = {
    OneVarSummaryPane,      OneVarSummaryStatisticsPane,   OneVarPercentilesPane,     OneVarFrequencyTablePane,
    OneVarStemLeafPane,     OneVarConfidenceIntervalsPane, OneVarHypothesisTestsPane, OneVarScatterplotPane,
    OneVarBoxPlotPane,      OneVarHistogramPane,           OneVarQuantilePlotPane,    OneVarNormalPlotPane,
    OneVarDensityTracePane, OneVarSymmetryPlotPane,
};

void clearResults(AnalysisRecord& record)
{
    OneVarResults& results = oneVarResults(record);
    results.statistics.fill(records::kMissing);
    results.percentiles.fill(records::kMissing);
}

const BuiltInEntries kEntries{nullptr,    nullptr,    OneVarBegin, OneVarBeginAgain,
                              OneVarItem, OneVarOpts, OneVarVsave, nullptr};

} // namespace

OneVarResults& oneVarResults(AnalysisRecord& record)
{
    return record.results<OneVarResults>();
}

void SetOneVarDefaults(AnalysisRecord& record)
{
    for (int word = 0; word <= kWordHoldClasses; ++word)
        record.optionBlock1[static_cast<std::size_t>(word)] = 0;
    for (const WordDefault& entry : kWordDefaults)
        record.optionBlock1[static_cast<std::size_t>(entry.word)] = entry.value;
    for (int k = 0; k < kPercentageCount; ++k)
        record.setOptionValue(kValueFirstPercentage + k, kDefaultPercentages[k]);
    record.setOptionValue(kValueLowerLimit, 0.0);
    record.setOptionValue(kValueUpperLimit, 0.0);
    record.setOptionValue(kValueConfidence, kDefaultConfidence);
    record.setOptionValue(kValueNullValue, 0.0);
    record.setOptionValue(kValueAlpha, kDefaultAlpha);
    clearResults(record);
}

int BeginOneColumn(int slot, int tabularOptionsMask, int graphicalOptionsMask, bool clearsResults)
{
    AnalysisRecord* record = analysisRecord(slot);
    if (!record)
        return 0;
    startBegin(*record, tabularOptionsMask, graphicalOptionsMask);
    if (clearsResults)
        clearResults(*record);
    record->sortIndex.clear();
    AnalysisContext& context = programContext();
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
    AnalysisRecord* record = analysisRecord(slot);
    if (!record)
        return 0;
    startBeginAgain(*record, menuCommand);
    if (!CheckVariableField(programContext(), record->casebook(), 0, record->variableTable[0].expression, 0, 0)) {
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
    return BeginOneColumn(slot, kTabularOptionsMask, kGraphicalOptionsMask, true);
}

int OneVarBeginAgain(int slot)
{
    return BeginAgainOneColumn(slot, kOneVarCommand, OneVarBegin);
}

void CheckOneColumnData(int slot)
{
    AnalysisRecord* record = analysisRecord(slot);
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
    return BuildItem(view, slot, item, kBuilders, ErrorPanes::ItemShowsIt);
}

const BuiltInEntries& oneVariableEntries()
{
    return kEntries;
}

} // namespace orvan

#include "analysis/twosample/two_sample_analysis.h"

#include <string>

#include "analysis/builtin/builtin_entries.h"
#include "analysis/builtin/entry_protocol.h"
#include "analysis/builtin/item_entry.h"
#include "analysis/framework/analysis_record.h"
#include "analysis/framework/analysis_registry.h"
#include "analysis/framework/program_context.h"
#include "kit/variable_loading.h"
#include "analysis/twosample/two_sample_tests.h"
#include "platform/cursor.h"
#include "records/missing_value.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;
namespace layout = records::twosample;

constexpr int kCharacterType = 'C';

constexpr OptionWordDefault kWordDefaults[] = {
    {layout::kWordFirstStatistic + 0, 1},  // average
    {layout::kWordFirstStatistic + 4, 1},  // variance
    {layout::kWordFirstStatistic + 5, 1},  // standard deviation
    {layout::kWordFirstStatistic + 7, 1},  // minimum
    {layout::kWordFirstStatistic + 8, 1},  // maximum
    {layout::kWordFirstStatistic + 14, 1}, // standardized skewness
    {layout::kWordFirstStatistic + 16, 1}, // standardized kurtosis
    {layout::kWordFirstStatistic + 18, 1}, // sum
    {layout::kWordClassCount, 0},          {layout::kWordBoxDirection, 1},  {layout::kWordBoxNotch, 0},
    {layout::kWordBoxOutliers, 1},         {layout::kWordBoxMean, 1},       {layout::kWordHistogramRelative, 0},
    {layout::kWordHistogramCumulative, 0}, {layout::kWordDensityMethod, 1}, {layout::kWordDensityResolution, 30},
    {layout::kWordDensityWidth, 60},       {layout::kWordHoldClasses, 0},
};
constexpr OptionValueDefault kValueDefaults[] = {
    {layout::kValueConfidence, 95.0},
    {layout::kValueLowerLimit, 0.0},
    {layout::kValueUpperLimit, 0.0},
};

constexpr PaneBuilder kBuilders[] = {
    TwoSampleSummaryPane,
    TwoSampleStatisticsPane,
    TwoSampleMeansPane,
    TwoSampleStdDevPane,
    TwoSampleMediansPane,
    TwoSampleDistributionsPane,
    nullptr,
    TwoSampleHistogramPane,
    TwoSampleDensityTracePane,
    TwoSampleBoxPlotPane,
    TwoSampleQuantilePlotPane,
    TwoSampleQQPlotPane,
};

// Text items 2, 3 and 4 have options; graph items 8, 9 and 10.
constexpr int kItemsWithOptions[] = {2, 3, 4, 8, 9, 10};

constexpr AnalysisDescriptor kAnalysis{
    .name = "TwoSample",
    .procCode = layout::kProcCode,
    .menuCommand = layout::kMenuCommand,
    .textItems = layout::kTextItems,
    .graphItems = layout::kGraphItems,
    .builders = kBuilders,
    .itemsWithOptions = kItemsWithOptions,
    .lastOptionWord = layout::kWordHoldClasses,
    .wordDefaults = kWordDefaults,
    .valueDefaults = kValueDefaults,
    .saveResultsLabels = {},
    .firstGraphPanes = 0,
    .begin = TwoSampleBegin,
    .beginAgain = TwoSampleBeginAgain,
    .opts = TwoSampleOpts,
    .vsave = nullptr,
};
static_assert(tabularOptionsMask(kAnalysis) == 14 && graphicalOptionsMask(kAnalysis) == 7);

const BuiltInEntries kEntries = [] {
    BuiltInEntries entries = entriesOf(kAnalysis);
    entries.item = TwoSampleItem;
    return entries;
}();

bool codedForm(const AnalysisRecord& record)
{
    return record.optionBlock1[layout::kWordInputForm] == layout::kCodedForm;
}

records::VariableEntry& entry(AnalysisRecord& record, int index)
{
    return record.variableTable[static_cast<std::size_t>(index)];
}

void takeInput(AnalysisRecord& record, int form, const std::string& first, const std::string& second,
               const std::string& selection)
{
    record.optionBlock1[layout::kWordInputForm] = form == layout::kCodedForm ? layout::kCodedForm : 0;
    entry(record, layout::kEntryFirstField).expression = first;
    entry(record, layout::kEntrySecondField).expression = second;
    // In the data-and-code form the split names the samples.
    entry(record, layout::kEntrySample1).expression = first;
    entry(record, layout::kEntrySample2).expression = second;
    record.selectionEntry.expression = selection;
    record.variableCount = layout::kEntryCount;
    record.columnCount = 0;
}

// The sample entry holds the block and describes its present values.
void storeSample(records::VariableEntry& sample, std::vector<double> values)
{
    const SampleMoments m = ComputeSampleMoments(values);
    sample.data = std::move(values);
    sample.count = m.count;
    sample.minimum = m.count > 0 ? m.minimum : records::kMissing;
    sample.maximum = m.count > 0 ? m.maximum : records::kMissing;
    sample.type = 'N';
}

// Splits the data column by the codes into the two sample entries; false with the record's
// error id set when it cannot.
bool splitByCode(AnalysisRecord& record)
{
    records::VariableEntry& data = entry(record, layout::kEntryFirstField);
    const records::VariableEntry& codes = entry(record, layout::kEntrySecondField);
    records::VariableEntry& sample1 = entry(record, layout::kEntrySample1);
    records::VariableEntry& sample2 = entry(record, layout::kEntrySample2);
    // A failed split leaves no samples of an earlier one behind.
    sample1.freeData();
    sample2.freeData();
    static const std::vector<double> kNone;
    const std::vector<double>* values = data.numbers();
    SampleCodes sc;
    sc.numbers = codes.numbers();
    sc.text = codes.characters();
    sc.width = codes.width;
    SplitSamples split = SplitByCode(values ? *values : kNone, sc);
    if (!split.label1.empty())
        sample1.expression = codes.expression + "=" + split.label1;
    if (!split.label2.empty())
        sample2.expression = codes.expression + "=" + split.label2;
    if (split.errorId != 0) {
        record.errorMessageId = split.errorId;
        return false;
    }
    storeSample(sample1, std::move(split.sample1));
    storeSample(sample2, std::move(split.sample2));
    return true;
}

} // namespace

const AnalysisDescriptor& twoSampleAnalysis()
{
    return kAnalysis;
}

const BuiltInEntries& twoSampleEntries()
{
    return kEntries;
}

void SetTwoSampleInput(AnalysisRecord& record, int form, const std::string& first, const std::string& second,
                       const std::string& selection)
{
    setOptionDefaults(kAnalysis, record);
    takeInput(record, form, first, second, selection);
}

void ChangeTwoSampleInput(AnalysisRecord& record, int form, const std::string& first, const std::string& second,
                          const std::string& selection)
{
    record.keepScaling = 0;
    if (record.optionBlock1[layout::kWordHoldClasses] == 0)
        record.optionBlock1[layout::kWordClassCount] = 0;
    takeInput(record, form, first, second, selection);
}

int TwoSampleBegin(int slot)
{
    AnalysisContext& context = programContext();
    AnalysisRecord* record = frameworkRecord(context, slot);
    if (!record)
        return 0;
    startBegin(*record, tabularOptionsMask(kAnalysis), graphicalOptionsMask(kAnalysis));
    record->sortIndex.clear();
    ReloadAuxVariables(context, slot);
    const bool coded = codedForm(*record);
    const int first = coded ? layout::kEntryFirstField : layout::kEntrySample1;
    const int second = coded ? layout::kEntrySecondField : layout::kEntrySample2;
    for (const int e : {first, second})
        if (!LoadVariable(context, slot, entry(*record, e)))
            return 0;
    // Samples and data are numbers; only the sample codes may be text.
    for (const int e : {first, second}) {
        records::VariableEntry& variable = entry(*record, e);
        if (variable.type == kCharacterType && !(coded && e == second)) {
            variable.freeData();
            context.showWarningFormatted(ids::kFieldNotNumeric, {e == first ? 1 : 2});
            return 0;
        }
    }
    markBegun(*record);
    platform::WaitCursor wait;
    TwoSampleCompute(slot);
    return 1;
}

int TwoSampleBeginAgain(int slot)
{
    AnalysisContext& context = programContext();
    AnalysisRecord* record = frameworkRecord(context, slot);
    if (!record)
        return 0;
    startBeginAgain(*record, layout::kMenuCommand);
    const bool coded = codedForm(*record);
    const int first = coded ? layout::kEntryFirstField : layout::kEntrySample1;
    const int second = coded ? layout::kEntrySecondField : layout::kEntrySample2;
    for (const int e : {first, second})
        if (!CheckVariableField(context, record->casebook(), 0, entry(*record, e).expression, 0,
                                coded && e == second)) {
            record->errorMessageId = ids::kInputNotInFile;
            return 0;
        }
    takeLaunchValues(*record);
    TwoSampleBegin(slot);
    releaseMarksIfLengthChanged(*record);
    return 1;
}

void TwoSampleCompute(int slot)
{
    AnalysisRecord* record = frameworkRecord(programContext(), slot);
    if (!record || record->errorMessageId != 0)
        return;
    if (codedForm(*record) && !splitByCode(*record))
        return;
    const records::VariableEntry& sample1 = entry(*record, layout::kEntrySample1);
    const records::VariableEntry& sample2 = entry(*record, layout::kEntrySample2);
    static const std::vector<double> kNone;
    const SampleMoments a = ComputeSampleMoments(sample1.numbers() ? *sample1.numbers() : kNone);
    const SampleMoments b = ComputeSampleMoments(sample2.numbers() ? *sample2.numbers() : kNone);
    if (a.count < 2 || b.count < 2) {
        record->errorMessageId = ids::kNotEnoughData;
        return;
    }
    if (a.minimum == a.maximum || b.minimum == b.maximum) {
        record->errorMessageId = ids::kAllValuesEqual;
        return;
    }
    RefuseValuesTooLarge(*record, {&sample1, 1});
    RefuseValuesTooLarge(*record, {&sample2, 1});
    if (record->errorMessageId != 0)
        return;
    layout::Results& results = record->results<layout::Results>();
    results = {static_cast<double>(a.count), a.mean, a.sd, static_cast<double>(b.count), b.mean, b.sd};
}

int TwoSampleItem(records::PaneView* view, int slot, int item)
{
    return BuildItem(view, slot, item, kAnalysis.builders, ErrorPanes::ItemShowsIt);
}

} // namespace orvan

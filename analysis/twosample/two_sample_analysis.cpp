/*
 * Takes two samples from the input to the checked figures and sorted values that the panes read.
 * The descriptor hands the framework the steps: the input's expressions are copied to the sample
 * entries, the columns are loaded, and the computation runs on them. The form word in the record
 * decides the path: two columns are used as they are, while data and codes are first split into
 * the sample entries. The steps share the record's variable table, and the computation reports
 * failure through the record's error id, which also stops it when set beforehand. Sorted copies
 * are kept in two further entries and must be dropped whenever the samples change.
 */
#include "analysis/twosample/two_sample_analysis.h"

#include <array>
#include <string>

#include "analysis/builtin/item_entry.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/program_context.h"
#include "analysis/twosample/two_sample_tests.h"
#include "commentary/two_sample_text.h"
#include "kit/analysis_begin.h"
#include "kit/analysis_descriptor.h"
#include "kit/variable_loading.h"
#include "records/casebook_record.h"
#include "records/missing_value.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;
namespace layout = records::twosample;

constexpr int kCharacterType = 'C';
// Entries past the input's that keep each sample's present values in ascending order.
constexpr int kSortedEntries[2] = {layout::kEntryCount, layout::kEntryCount + 1};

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
// Equal limits of 0 and 0 are not a usable range, so histogramBody chooses its own limits on the
// first draw, as it also does for the default class count of 0.
constexpr OptionValueDefault kValueDefaults[] = {
    {layout::kValueConfidence, 95.0},
    {layout::kValueLowerLimit, 0.0},
    {layout::kValueUpperLimit, 0.0},
};

// The null in seventh place keeps the graphs starting at item 8: the histogram at index 7 is item
// 8, the quantile-quantile plot at index 11 is item 12.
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

// The first sample or the data, the second sample or the sample codes, the selection; the
// dialog's form (two columns, or data and codes) says which, and whether the second may be
// text.
constexpr AnalysisField kFields[] = {{InputTable::Variables, layout::kEntryFirstField},
                                  {InputTable::Variables, layout::kEntrySecondField, false, InputValues::Text},
                                  {InputTable::Selection}};

// Declared ahead because the constexpr descriptor below names these functions before their
// definitions.
void takeInput(records::CProcDoc& record, InputStep step);
bool loadSamples(AnalysisContext& context, records::CProcDoc& record, int slot);
bool checkSamplesAgain(AnalysisContext& context, records::CProcDoc& record);

void compute(int slot, int)
{
    TwoSampleCompute(slot);
}

// formWord names the word that codedForm reads, so the loading, the checks, the computation and
// the graphs all tell the two forms apart by the same value.
constexpr AnalysisDescriptor kAnalysis{
    .name = "TwoSample",
    .procCode = layout::kProcCode,
    .menuCommand = layout::kMenuCommand,
    .whileDragging = records::WhileDragging::HeldInAnalysisWindows,
    .textItems = layout::kTextItems,
    .graphItems = layout::kGraphItems,
    .builders = kBuilders,
    .itemsWithOptions = kItemsWithOptions,
    .lastOptionWord = layout::kWordHoldClasses,
    .wordDefaults = kWordDefaults,
    .valueDefaults = kValueDefaults,
    .saveResultsLabels = {},
    .firstGraphPanes = 0,
    .input = {.dialog = ids::kTwoSampleInputDialog,
              .fields = kFields,
              .variableCount = layout::kEntryCount,
              .columnCount = 0,
              .formWord = layout::kWordInputForm,
              .titleFields = {1, 2, 0},
              .titleJoin = ids::kJoinAmpersand,
              .takeInput = takeInput},
    .steps = {.compute = compute, .load = loadSamples, .checkAgain = checkSamplesAgain},
    .opts = TwoSampleOpts,
    .vsave = nullptr,
    .help = {.tabularOptions = 6264, .graphicalOptions = 6263},
    .commentary = {notarin::BuildTwoSampleText},
};
// Items 2, 3 and 4 are bits 1 to 3 of the text mask, 2 + 4 + 8 = 14; items 8, 9 and 10 are bits 0
// to 2 of the graph mask, 1 + 2 + 4 = 7.
static_assert(tabularOptionsMask(kAnalysis) == 14 && graphicalOptionsMask(kAnalysis) == 7);

bool codedForm(const records::CProcDoc& record)
{
    return record.optionBlock1[layout::kWordInputForm] == layout::kCodedForm;
}

// The index must not be negative: the cast would turn it into a huge position.
records::VariableEntry& entry(records::CProcDoc& record, int index)
{
    return record.variableTable[static_cast<std::size_t>(index)];
}

// In the data-and-code form the split names the samples; otherwise the fields are the samples.
// A new input chooses the histogram's classes again unless they are held.
void takeInput(records::CProcDoc& record, InputStep step)
{
    // Only the expressions are copied, not data. With two columns the sample entries are the ones
    // loadedEntries picks, so this copy has to come before the loading.
    entry(record, layout::kEntrySample1).expression = entry(record, layout::kEntryFirstField).expression;
    entry(record, layout::kEntrySample2).expression = entry(record, layout::kEntrySecondField).expression;
    // A count of 0 is below the least that histogramBody accepts, so the next draw replaces the
    // count and both stored limits together.
    if (step == InputStep::Reinput && record.optionBlock1[layout::kWordHoldClasses] == 0)
        record.optionBlock1[layout::kWordClassCount] = 0;
}

// The entries that hold the columns: the data and the codes, or the two samples.
std::array<int, 2> loadedEntries(const records::CProcDoc& record)
{
    // The order matters to the callers: in the data-and-code form position 1 is the codes, the one
    // place where they let text through.
    if (codedForm(record))
        return {layout::kEntryFirstField, layout::kEntrySecondField};
    return {layout::kEntrySample1, layout::kEntrySample2};
}

// Samples and data are numbers; only the sample codes may be text.
bool loadSamples(AnalysisContext& context, records::CProcDoc& record, int slot)
{
    const std::array<int, 2> entries = loadedEntries(record);
    // Both columns are loaded before either type is looked at, and the first failure ends the
    // step.
    for (const int e : entries)
        if (!LoadVariable(context, slot, entry(record, e)))
            return false;
    // With data and codes only k = 0 is tested for text; with two columns both are. The warning
    // counts fields from 1, so text in the second sample is reported as field 2.
    for (std::size_t k = 0; k < entries.size(); ++k) {
        records::VariableEntry& variable = entry(record, entries[k]);
        if (variable.type == kCharacterType && !(codedForm(record) && k == 1)) {
            // The text is dropped before the warning, so the refused column does not stay in an
            // entry that is meant to hold numbers.
            variable.freeData();
            context.showWarningFormatted(ids::kFieldNotNumeric, {static_cast<int>(k) + 1});
            return false;
        }
    }
    return true;
}

bool checkSamplesAgain(AnalysisContext& context, records::CProcDoc& record)
{
    // A record whose slot has no casebook fails at the first field, before the pointer is used.
    // The expressions are checked, not the loaded data, with the same exception for the codes as
    // in loadSamples.
    records::COrvanDoc* casebook = context.casebook(record.slot);
    const std::array<int, 2> entries = loadedEntries(record);
    for (std::size_t k = 0; k < entries.size(); ++k)
        if (!casebook || !CheckVariableField(context, *casebook, 0, entry(record, entries[k]).expression, 0,
                                             codedForm(record) && k == 1))
            return false;
    return true;
}

// The sample entry holds the block and describes its present values.
void storeSample(records::VariableEntry& sample, std::vector<double> values)
{
    // The moments are taken before the vector is moved into the entry, because afterwards it no
    // longer holds the values.
    const SampleMoments m = ComputeSampleMoments(values);
    sample.data = std::move(values);
    sample.count = m.count;
    // With no present value there is no smallest or largest, so both limits are marked missing.
    sample.minimum = m.count > 0 ? m.minimum : records::kMissing;
    sample.maximum = m.count > 0 ? m.maximum : records::kMissing;
    sample.type = 'N';
}

// Splits the data column by the codes into the two sample entries; false with the record's
// error id set when it cannot.
bool splitByCode(records::CProcDoc& record)
{
    records::VariableEntry& data = entry(record, layout::kEntryFirstField);
    const records::VariableEntry& codes = entry(record, layout::kEntrySecondField);
    records::VariableEntry& sample1 = entry(record, layout::kEntrySample1);
    records::VariableEntry& sample2 = entry(record, layout::kEntrySample2);
    // A failed split leaves no samples of an earlier one behind.
    sample1.freeData();
    sample2.freeData();
    // Stands in when the data entry holds no numbers, so the split gets an empty column instead of
    // a null pointer.
    static const std::vector<double> kNone;
    const std::vector<double>* values = data.numbers();
    SampleCodes sc;
    sc.numbers = codes.numbers();
    sc.text = codes.characters();
    sc.width = codes.width;
    SplitSamples split = SplitByCode(values ? *values : kNone, sc);
    // The names are set before the error test, so a split that fails after finding a label still
    // names that sample. Codes from Group with the label A give Group=A; an empty label leaves the
    // expression that takeInput copied.
    if (!split.label1.empty())
        sample1.expression = codes.expression + "=" + split.label1;
    if (!split.label2.empty())
        sample2.expression = codes.expression + "=" + split.label2;
    // Returning before storeSample leaves both sample entries as freed above.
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

// Fills the results and sorted copies only when the checks have passed. Each refusal sets the
// record's error id and returns, leaving the results block untouched.
void TwoSampleCompute(int slot)
{
    AnalysisRecord* record = frameworkRecord(programContext(), slot);
    if (!record)
        return;
    // TwoSampleSorted reuses an entry that already holds numbers, so the old copies must go first.
    // This happens before the returns below, so a failed run does not keep the order of earlier
    // data.
    for (const int sorted : kSortedEntries)
        entry(*record, sorted).freeData();
    if (record->errorMessageId != 0)
        return;
    if (codedForm(*record) && !splitByCode(*record))
        return;
    const records::VariableEntry& sample1 = entry(*record, layout::kEntrySample1);
    const records::VariableEntry& sample2 = entry(*record, layout::kEntrySample2);
    static const std::vector<double> kNone;
    // An entry without numbers is treated as an empty sample and so ends at the count check below.
    const SampleMoments a = ComputeSampleMoments(sample1.numbers() ? *sample1.numbers() : kNone);
    const SampleMoments b = ComputeSampleMoments(sample2.numbers() ? *sample2.numbers() : kNone);
    // One value shows no spread, so each sample needs at least two; 1 and 50 values are refused as
    // well.
    if (a.count < 2 || b.count < 2) {
        record->errorMessageId = ids::kNotEnoughData;
        return;
    }
    // Equal limits mean a spread of zero. A sample of 5, 5, 5 is refused even when the other one
    // varies.
    if (a.minimum == a.maximum || b.minimum == b.maximum) {
        record->errorMessageId = ids::kAllValuesEqual;
        return;
    }
    // Both samples are examined before the error id is read, each passed as a span of one entry.
    RefuseValuesTooLarge(*record, {&sample1, 1});
    RefuseValuesTooLarge(*record, {&sample2, 1});
    if (record->errorMessageId != 0)
        return;
    layout::Results& results = record->results<layout::Results>();
    // The order is count, mean and standard deviation of the first sample, then the same of the
    // second; it must match the members of layout::Results.
    results = {static_cast<double>(a.count), a.mean, a.sd, static_cast<double>(b.count), b.mean, b.sd};
    // Called for the stored copy, not for the returned span, so the panes find both samples
    // already sorted.
    TwoSampleSorted(*record, 0);
    TwoSampleSorted(*record, 1);
}

std::span<const double> TwoSampleSorted(AnalysisRecord& record, int sample)
{
    // A sample number other than 0 means the second. The returned span looks into this entry, so
    // it must not be used after the entry is freed or refilled.
    records::VariableEntry& sorted = entry(record, kSortedEntries[sample == 0 ? 0 : 1]);
    if (!sorted.numbers()) {
        const std::vector<double>* values = entry(record, sample == 0 ? layout::kEntrySample1 : layout::kEntrySample2).numbers();
        // An empty vector is stored when the sample has no numbers, so there is something to
        // return. Values 3, missing, 1 are kept as 1, 3.
        sorted.data = values ? SortedPresent(*values) : std::vector<double>();
    }
    return *sorted.numbers();
}

} // namespace orvan

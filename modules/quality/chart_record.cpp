/*
 * Carries a control chart between the analysis record and the computation.
 * ComputeSubgroupStatistics drives it: SettingsOf reads the options, InputOf copies the data
 * columns, ComputeChart does the arithmetic and StoreChart writes the outcome back. Reading
 * functions such as VectorOf and LabelOf then serve the stored columns, so they show the last
 * chart that was stored successfully. The record is the only state these steps share, and its
 * errorMessageId tells whether the latest computation succeeded.
 */
#include "modules/quality/chart_record.h"

#include <algorithm>
#include <cmath>

#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"

namespace quental {
namespace {

namespace mf = modframework;

using records::kMissing;

std::int32_t word(const records::CProcDoc& record, int index)
{
    return record.optionBlock1[static_cast<std::size_t>(index)];
}

// Returns a copy, empty when the entry holds no numbers or its expression is blank. Data still
// lying under a blank expression is therefore ignored.
std::vector<double> numbersOf(const records::VariableEntry& entry)
{
    const std::vector<double>* values = entry.numbers();
    return values && !entry.expression.empty() ? *values : std::vector<double>();
}

// The subgroup labels: the labels column's rows when one is named, else the subgroup numbers
// (as dates when the numbers are a date column).
std::string labelsOf(const records::CProcDoc& record, const ChartOutcome& outcome)
{
    const std::size_t length = outcome.numbers.size();
    // One string holds all labels in slots of equal width, so label i starts at i * kLabelWidth.
    // LabelOf relies on this spacing.
    std::string labels(length * cc::kLabelWidth, ' ');
    const records::VariableEntry& named = record.variableTable[cc::kEntryLabels];
    const records::VariableEntry& numbers = record.variableTable[cc::kEntrySizes];
    for (std::size_t i = 0; i < length; ++i) {
        std::string label;
        // A named column wins even where its row is short or missing. Such a row gets a blank
        // label and does not fall back to the subgroup number.
        if (!named.expression.empty() && named.hasData()) {
            if (const std::string* text = named.characters()) {
                const auto width = static_cast<std::size_t>(std::max(named.width, 0));
                // Character data is one string of fixed-width rows, and a row counts only if it is
                // there in full. With width 4, row 2 is characters 8 to 11 and needs a text of at
                // least 12.
                if (width > 0 && (i + 1) * width <= text->size())
                    label = text->substr(i * width, std::min<std::size_t>(width, cc::kLabelWidth));
            } else if (const std::vector<double>* values = named.numbers(); values && i < values->size()) {
                const double v = (*values)[i];
                if (!records::isMissing(v))
                    label = named.type == 'D' || named.type == 'M' ? mf::FormatDateLabel(v, named.type)
                                                                   : mf::FormatNumber(v, 16);
            }
        } else if (numbers.type == 'D' || numbers.type == 'M') {
            label = mf::FormatDateLabel(outcome.numbers[i], numbers.type);
        } else {
            label = std::to_string(std::llround(outcome.numbers[i]));
        }
        // Pads or cuts to the slot width, so that replace leaves the string's length and the later
        // slots where they were.
        label.resize(cc::kLabelWidth, ' ');
        labels.replace(i * cc::kLabelWidth, cc::kLabelWidth, label);
    }
    return labels;
}

} // namespace

// The clamp makes the kind usable as a table index, as reportHeader does: a stored -1 reads as
// kind 0, and a number too high reads as the last kind.
int ChartKindOf(const records::CProcDoc& record)
{
    return std::clamp<int>(word(record, cc::kWordChartKind), 0, cc::kKindCount - 1);
}

ChartSettings SettingsOf(const records::CProcDoc& record)
{
    ChartSettings s;
    s.kind = ChartKindOf(record);
    s.inputForm = word(record, cc::kWordInputForm);
    s.controlToStandard = word(record, cc::kWordControlToStandard) != 0;
    s.normalize = word(record, cc::kWordNormalize) != 0;
    s.useAverageSize = word(record, cc::kWordUseAverageSize) != 0;
    s.specifyLimits = word(record, cc::kWordSpecifyLimits) != 0;
    s.excludeSubgroup = word(record, cc::kWordExcludeSubgroup);
    // A moving-average order below 1 is read as 1, so an option word of 0 means an order of 1.
    s.maOrder1 = std::max<int>(word(record, cc::kWordMaOrder1), 1);
    s.maOrder2 = std::max<int>(word(record, cc::kWordMaOrder2), 1);
    s.maLine1 = word(record, cc::kWordMaLine1) != 0;
    s.ewmaLine1 = word(record, cc::kWordEwmaLine1) != 0;
    s.maLine2 = word(record, cc::kWordMaLine2) != 0;
    s.ewmaLine2 = word(record, cc::kWordEwmaLine2) != 0;
    s.lambda1 = record.optionValue(cc::kValueLambda1);
    s.lambda2 = record.optionValue(cc::kValueLambda2);
    // The option values are read as consecutive runs, here four from kValueUpperSigma1 and below
    // six from kValueGivenUcl1. Their order in the record must match the order of these arrays.
    for (int k = 0; k < 4; ++k)
        s.multiples[static_cast<std::size_t>(k)] = record.optionValue(cc::kValueUpperSigma1 + k);
    s.stdMean = record.optionValue(cc::kValueStdMean);
    s.stdSigma = record.optionValue(cc::kValueStdSigma);
    for (int k = 0; k < 6; ++k)
        s.given[static_cast<std::size_t>(k)] = record.optionValue(cc::kValueGivenUcl1 + k);
    s.cusumAlpha = record.optionValue(cc::kValueCusumAlpha);
    s.cusumBeta = record.optionValue(cc::kValueCusumBeta);
    s.cusumShift = record.optionValue(cc::kValueCusumShift);
    s.vmaskPlacement = word(record, cc::kWordVmaskPlacement);
    for (std::size_t k = 0; k < s.runsOn.size(); ++k)
        s.runsOn[k] = word(record, cc::kWordRunsRuleOn + static_cast<int>(k)) != 0;
    for (std::size_t k = 0; k < s.runsParams.size(); ++k)
        s.runsParams[k] = word(record, cc::kWordRunsRuleParams + static_cast<int>(k));
    for (std::size_t k = 0; k < s.runsSigmas.size(); ++k)
        s.runsSigmas[k] = record.optionValue(cc::kValueRunsSigmaC + static_cast<int>(k));
    s.usl = record.optionValue(cc::kValueUsl);
    s.nominal = record.optionValue(cc::kValueNominal);
    s.lsl = record.optionValue(cc::kValueLsl);
    return s;
}

ChartInput InputOf(const records::CProcDoc& record)
{
    ChartInput input;
    input.rows = record.rowsAtSetup;
    input.observations = numbersOf(record.variableTable[cc::kEntryObservations]);
    input.statistic = numbersOf(record.variableTable[cc::kEntryStatistic]);
    input.dispersion = numbersOf(record.variableTable[cc::kEntryDispersion]);
    input.sizes = numbersOf(record.variableTable[cc::kEntrySizes]);
    return input;
}

// On an error only the id is stored. The results and columns keep what an earlier chart left, so a
// reader must test errorMessageId before using them.
void StoreChart(records::CProcDoc& record, const ChartOutcome& outcome, const ChartSettings& settings)
{
    record.errorMessageId = outcome.error;
    if (outcome.error != 0)
        return;
    auto& r = record.results<cc::Results>();
    r.subgroupCount = outcome.subgroupCount;
    r.averageSize = outcome.averageSize;
    r.ucl1 = outcome.limits[0];
    r.cl1 = outcome.limits[1];
    r.lcl1 = outcome.limits[2];
    r.ucl2 = outcome.limits[3];
    r.cl2 = outcome.limits[4];
    r.lcl2 = outcome.limits[5];
    r.centre = outcome.centre;
    r.meanDispersion = outcome.meanDispersion;
    r.sigma = outcome.sigma;
    // The order must be that of outcome.capability, which is copied by position. CapabilityText
    // lists its values in the same order.
    double* indices[] = {&r.cp, &r.cpk, &r.cpkUpper, &r.cpkLower, &r.cr, &r.cpm, &r.k};
    for (std::size_t k = 0; k < outcome.capability.size(); ++k)
        *indices[k] = outcome.capability[k];
    r.pooledDf = outcome.pooledDf;
    r.rawLcl1 = outcome.rawLcl1;
    r.cusumMeanDeviation = outcome.cusumMeanDeviation;
    r.usedCount = outcome.usedCount;
    std::copy(outcome.unclamped.begin(), outcome.unclamped.end(), r.unclamped);
    record.optionBlock1[cc::kWordConstantSize] = outcome.constantSize ? 1 : 0;
    record.optionBlock1[cc::kWordVmaskPosition] = outcome.vmaskPosition;
    // In this case alone sigma goes back into the options, and the next SettingsOf reads the value
    // stored here.
    if (cc::isAttributeKind(settings.kind) && settings.controlToStandard)
        record.setOptionValue(cc::kValueStdSigma, settings.stdSigma);

    const std::pair<int, const std::vector<double>*> vectors[] = {
        {cc::kVecSizes, &outcome.sizes},         {cc::kVecStat1, &outcome.stat1},
        {cc::kVecStat2, &outcome.stat2},         {cc::kVecUpper1, &outcome.upper1},
        {cc::kVecLower1, &outcome.lower1},       {cc::kVecUpper2, &outcome.upper2},
        {cc::kVecLower2, &outcome.lower2},       {cc::kVecOverlay1, &outcome.overlay1},
        {cc::kVecEwma1, &outcome.ewma1},         {cc::kVecMa2, &outcome.ma2},
        {cc::kVecEwma2, &outcome.ewma2},         {cc::kVecNumbers, &outcome.numbers},
        {cc::kVecRawUpper1, &outcome.rawUpper1}, {cc::kVecRawLower1, &outcome.rawLower1},
        {cc::kVecRawUpper2, &outcome.rawUpper2}, {cc::kVecRawLower2, &outcome.rawLower2},
    };
    for (const auto& [index, values] : vectors)
        record.columnTable[static_cast<std::size_t>(index)].data = *values;
    record.columnTable[cc::kVecBeyond1].data = outcome.beyond1;
    record.columnTable[cc::kVecBeyond2].data = outcome.beyond2;
    record.columnTable[cc::kVecRuns1].data = outcome.runs;
    records::VariableEntry& labels = record.columnTable[cc::kVecLabels];
    labels.data = labelsOf(record, outcome);
    labels.type = 'C';
    labels.width = cc::kLabelWidth;
    // The numbers take over the type of the sizes entry, so subgroup numbers that came from a date
    // column stay marked as dates.
    record.columnTable[cc::kVecNumbers].type = record.variableTable[cc::kEntrySizes].type;
}

// Does nothing when the slot has no record. The kind given replaces the record's own for this
// computation but is not written back to the record.
void ComputeSubgroupStatistics(int slot, int kind, int reset)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return;
    ChartSettings settings = SettingsOf(*record);
    settings.kind = kind;
    // The computation gets a copy of the flags, so the record's own stay untouched until the
    // outcome is known.
    std::vector<std::int32_t> excluded;
    if (const std::vector<std::int32_t>* kept = record->exclusionEntry.flags())
        excluded = *kept;
    const ChartOutcome outcome = ComputeChart(InputOf(*record), settings, excluded, reset != 0);
    // A failed computation does not overwrite flags the record already has. If it has none, the
    // entry is filled even after a failure.
    if (outcome.error == 0 || !record->exclusionEntry.flags()) {
        record->exclusionEntry.data = excluded;
        record->exclusionEntry.count = static_cast<std::int32_t>(excluded.size());
    }
    StoreChart(*record, outcome, settings);
}

// The reference is to the record's own data, or to a static empty vector when the column holds no
// numbers. Storing another chart changes what it refers to.
const std::vector<double>& VectorOf(const records::CProcDoc& record, int vector)
{
    static const std::vector<double> none;
    const std::vector<double>* values = record.columnTable[static_cast<std::size_t>(vector)].numbers();
    return values ? *values : none;
}

// Gives the full slot with its padding blanks, or an empty string when the labels are absent or
// end before this slot does.
std::string LabelOf(const records::CProcDoc& record, std::size_t subgroup)
{
    const std::string* labels = record.columnTable[cc::kVecLabels].characters();
    if (!labels || (subgroup + 1) * cc::kLabelWidth > labels->size())
        return {};
    return labels->substr(subgroup * cc::kLabelWidth, cc::kLabelWidth);
}

} // namespace quental

// The analysis summary, summary statistics, percentiles and confidence intervals panes.

#include <algorithm>
#include <cmath>
#include <span>

#include "analysis/builtin/item_entry.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/program_context.h"
#include "analysis/framework/text_pane_frame.h"
#include "kit/guarded_math.h"
#include "kit/pane_text.h"
#include "kit/sample_statistics.h"
#include "analysis/onevariable/confidence_intervals.h"
#include "analysis/onevariable/one_variable_analysis.h"
#include "analysis/onevariable/one_variable_panes.h"
#include "records/missing_value.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;
using records::isMissing;
using records::kMissing;

} // namespace

// Takes the context from programContext(); callers that already hold one use the two-argument
// form.
OneVarPaneData::OneVarPaneData(AnalysisRecord* record) : OneVarPaneData(programContext(), record) {}

// Binds to the record only when its first variable holds numbers. Each early return before that
// leaves record_ unset, and BuildOneVarTextPane asks valid() before it touches the data.
OneVarPaneData::OneVarPaneData(AnalysisContext& context, AnalysisRecord* record) : context_(&context)
{
    if (!record)
        return;
    const std::vector<double>* numbers = record->variableTable[0].numbers();
    if (!numbers)
        return;
    record_ = record;
    values_ = *numbers;
    // The second and third variables are optional. Unless both hold numbers, magnitudes_ stays
    // empty and the object still works with values_ alone.
    const std::vector<double>* first = record->variableTable[1].numbers();
    const std::vector<double>* second = record->variableTable[2].numbers();
    if (!first || !second)
        return;
    // For each row, the larger absolute value found in the two columns. A missing cell, or a row
    // past a column's end, adds nothing: -7 and 3 give 7, a missing cell and 3 give 3, two missing
    // cells give 0.
    magnitudes_.assign(values_.size(), 0.0);
    for (std::size_t r = 0; r < values_.size(); ++r)
        for (const std::vector<double>* column : {first, second})
            if (r < column->size() && !records::isMissing((*column)[r]))
                magnitudes_[r] = std::max(magnitudes_[r], std::fabs((*column)[r]));
}

const std::string& OneVarPaneData::name() const
{
    return record_->variableTable[0].expression;
}

// The listed numbers are used directly as indices into the request flags; flags that are not
// listed stay 0.
StatisticResults OneVarPaneData::statistics(std::initializer_list<int> requested)
{
    StatisticRequests requests{};
    for (int k : requested)
        requests[static_cast<std::size_t>(k)] = 1;
    return statistics(requests);
}

StatisticResults OneVarPaneData::statistics(const StatisticRequests& requests)
{
    // The sort order is kept on the record so that panes can share it. While the flag is down the
    // stored index may belong to other values, so it is emptied before it is handed on.
    if (!record_->sortedFlag)
        record_->sortIndex.clear();
    const StatisticResults results = ComputeSummaryStatistics(values_, requests, record_->sortIndex, magnitudes_);
    afterSort();
    return results;
}

std::vector<double> OneVarPaneData::percentiles(std::span<const double> percentages)
{
    if (!record_->sortedFlag)
        record_->sortIndex.clear();
    std::vector<double> results = ComputePercentiles(values_, percentages, record_->sortIndex);
    afterSort();
    return results;
}

// Has to follow each call that may have filled the index. One position per value counts as sorted:
// five values need five positions. With no values at all, an empty index passes too.
void OneVarPaneData::afterSort()
{
    record_->sortedFlag = record_->sortIndex.size() == values_.size() ? 1 : 0;
}

// Does not sort by itself: without a finished sort order the result is empty. A caller needs
// statistics(), percentiles() or ascendingRows() to have left a full index first.
std::vector<double> OneVarPaneData::sortedValues() const
{
    std::vector<double> sorted;
    if (!record_->sortedFlag)
        return sorted;
    sorted.reserve(values_.size());
    for (int position : record_->sortIndex) {
        const double v = values_[static_cast<std::size_t>(position)];
        if (isMissing(v))
            break; // missing values sort last
        sorted.push_back(v);
    }
    return sorted;
}

// Row positions, counted from 0, of the present values in ascending order. Unlike sortedValues()
// it makes the sort order when none is there. Values 5, missing, 2 give rows 2, 0.
std::vector<int> OneVarPaneData::ascendingRows()
{
    if (!record_->sortedFlag) {
        record_->sortIndex = SortValues(values_, false);
        afterSort();
    }
    std::vector<int> rows;
    rows.reserve(values_.size());
    for (int position : record_->sortIndex) {
        if (isMissing(values_[static_cast<std::size_t>(position)]))
            break; // missing values sort last
        rows.push_back(position);
    }
    return rows;
}

void OneVarPaneData::heading(PaneTextBuilder& text, int item) const
{
    // The title's string number is kOneVarCode plus the pane's item number, so the string
    // resources must keep the same order as the items. The variable's expression follows, then a
    // blank line.
    text.appendString(kOneVarCode + item).appendString(ids::kJoinFor).append(name()).endLine().endLine();
}

// Shared frame of the panes that need numeric data. The body writes the text and returns true to
// have it completed by FinishTextPane; on false the text is stored just as the body left it.
// Without valid data the result is 0 and the body does not run.
int BuildOneVarTextPane(records::PaneView* view, int slot, int item,
                        const std::function<bool(OneVarPaneData& data, PaneTextBuilder& text)>& body)
{
    return DataTextPane(view, slot, item, [&](AnalysisContext& context, AnalysisRecord& record) {
        OneVarPaneData data(context, &record);
        if (!data.valid())
            return 0;
        PaneTextBuilder text(context);
        if (body(data, text))
            return FinishTextPane(context, view, slot, item, text);
        return StorePaneText(view, slot, item, text.text());
    });
}

// Reads the record directly instead of going through BuildOneVarTextPane, so it can still name the
// variables and show the error message when there are no usable numbers.
int OneVarSummaryPane(records::PaneView* view, int slot, int item)
{
    AnalysisContext& context = programContext();
    AnalysisRecord* record = frameworkRecord(context, slot);
    if (!record)
        return 0;
    PaneTextBuilder text(context);
    text.appendString(kOneVarCode + item).endLine().endLine();
    const records::VariableEntry& variable = record->variableTable[0];
    text.appendString(ids::kLabelDataVariable).append(variable.expression).endLine();
    if (!record->selectionEntry.expression.empty())
        text.appendString(ids::kLabelSelectionVariable).append(record->selectionEntry.expression).endLine();
    text.endLine();
    // The message is stored in the pane, yet the result is 0. The line with count and range is
    // left out.
    if (record->errorMessageId != 0) {
        text.append(errorText(context, record->errorMessageId)).endLine();
        StorePaneText(view, slot, item, text.text());
        return 0;
    }
    // Count, minimum and maximum come from the variable entry, so this pane neither sorts nor
    // changes the sort index.
    text.appendInteger(variable.count, 0).appendString(ids::kRangeFrom).append(paneNumber(variable.minimum));
    text.appendString(ids::kRangeTo).append(paneNumber(variable.maximum)).endLine();
    return FinishTextPane(context, view, slot, item, text);
}

int OneVarSummaryStatisticsPane(records::PaneView* view, int slot, int item)
{
    return BuildOneVarTextPane(view, slot, item, [&](OneVarPaneData& data, PaneTextBuilder& text) {
        AnalysisRecord& record = data.record();
        StatisticRequests requests{};
        // The count is requested whatever the options say, because it is printed first in any
        // case. The other statistics follow the option words: statistic 1 is switched by word
        // kWordFirstStatistic, statistic 2 by the word after it.
        requests[kStatCount] = 1;
        for (int i = 1; i < kSummaryStatisticCount; ++i)
            requests[static_cast<std::size_t>(i)] =
                record.optionBlock1[static_cast<std::size_t>(kWordFirstStatistic + i - 1)] != 0;
        const StatisticResults results = data.statistics(requests);
        // Kept on the record, beyond the life of this pane's text, together with the two
        // standardized values copied below.
        oneVarResults(record).statistics = results;
        record.paneResultDoubles[kTestStandardizedSkewness] = results[kStatStandardizedSkewness];
        record.paneResultDoubles[kTestStandardizedKurtosis] = results[kStatStandardizedKurtosis];

        data.heading(text, item);
        text.appendString(ids::kStatisticLabelFirst)
            .append(" = ")
            .appendInteger(countOf(results[kStatCount]), 0)
            .endLine();
        // Starts at 1 because the count is already written. The labels are consecutive strings, so
        // statistic i takes label kStatisticLabelFirst + i; both orders have to change together.
        for (int i = 1; i < kSummaryStatisticCount; ++i) {
            if (!requests[static_cast<std::size_t>(i)])
                continue;
            text.appendString(ids::kStatisticLabelFirst + i)
                .append(" = ")
                .append(WithStatisticUnit(paneNumber(results[static_cast<std::size_t>(i)]), i))
                .endLine();
        }
        return true;
    });
}

int OneVarPercentilesPane(records::PaneView* view, int slot, int item)
{
    return BuildOneVarTextPane(view, slot, item, [&](OneVarPaneData& data, PaneTextBuilder& text) {
        AnalysisRecord& record = data.record();
        // The full set is passed on, zeros included, so that results[k] belongs to percentages[k]
        // in the loop below.
        std::array<double, kPercentageCount> percentages{};
        for (int k = 0; k < kPercentageCount; ++k)
            percentages[static_cast<std::size_t>(k)] = record.optionValue(kValueFirstPercentage + k);
        const std::vector<double> results = data.percentiles(percentages);

        data.heading(text, item);
        auto& stored = oneVarResults(record).percentiles;
        // Filled with missing first, so entries left from an earlier run with more percentages do
        // not survive.
        stored.fill(kMissing);
        // Results are stored without gaps, apart from the index k of the percentage. Percentages
        // 25, 0, 75 fill stored[0] and stored[1], the latter with the result for 75; the rest stay
        // missing.
        std::size_t next = 0;
        for (std::size_t k = 0; k < percentages.size(); ++k) {
            // A percentage of 0 marks an unused field: it is neither printed nor stored.
            if (percentages[k] == 0.0)
                continue;
            stored[next++] = results[k];
            text.append(paneNumber(percentages[k])).append("% = ").append(paneNumber(results[k])).endLine();
        }
        return true;
    });
}

int OneVarConfidenceIntervalsPane(records::PaneView* view, int slot, int item)
{
    return BuildOneVarTextPane(view, slot, item, [&](OneVarPaneData& data, PaneTextBuilder& text) {
        AnalysisRecord& record = data.record();
        // The interval computation needs just these three figures. Asking through
        // data.statistics() also lets this pane use and refresh the shared sort index.
        const StatisticResults results = data.statistics({kStatCount, kStatAverage, kStatStandardDeviation});
        const double n = results[kStatCount];
        const double x = results[kStatAverage];
        const double s = results[kStatStandardDeviation];
        const double level = record.optionValue(kValueConfidence);
        const ConfidenceIntervals ci = ComputeConfidenceIntervals(n, x, s, level);
        // Handed over to the interpretive text and the other panes.
        auto& tests = record.paneResultDoubles;
        tests[kTestMeanLower] = ci.meanLower;
        tests[kTestMeanUpper] = ci.meanUpper;
        tests[kTestSigmaLower] = ci.sigmaLower;
        tests[kTestSigmaUpper] = ci.sigmaUpper;

        // Taken from the international settings, since a fixed comma between the limits would be
        // ambiguous where numbers have a decimal comma.
        const std::string separator(1, intlSettings().listSeparator);
        data.heading(text, item);
        // The mean is printed with its half-width and then both limits in brackets. The sigma line
        // further down gives the limits alone.
        text.append(paneNumber(level)).appendString(ids::kMeanInterval).append(paneNumber(x)).append(" +/- ");
        text.append(paneNumber(ci.halfWidth)).append("   [").append(paneNumber(ci.meanLower)).append(separator);
        text.append(paneNumber(ci.meanUpper)).append("]").endLine().endLine();
        text.append(paneNumber(level)).appendString(ids::kSigmaInterval).append("[");
        text.append(paneNumber(ci.sigmaLower)).append(separator).append(paneNumber(ci.sigmaUpper));
        text.append("]").endLine();
        return true;
    });
}

} // namespace orvan

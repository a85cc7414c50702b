// The text panes of Multiple-Variable Analysis: analysis summary, summary statistics, confidence
// intervals for the means, and the four pairwise matrices. Wide tables go in blocks of as many
// columns as the page width holds.

#include <algorithm>
#include <string>
#include <vector>

#include "analysis/framework/record_slots.h"
#include "analysis/framework/program_context.h"
#include "kit/correlations.h"
#include "kit/distributions/wrappers.h"
#include "kit/guarded_math.h"
#include "kit/number_text.h"
#include "kit/pane_text.h"
#include "kit/sample_statistics.h"
#include "kit/text_table.h"
#include "analysis/multivariable/multivariable_analysis.h"
#include "commentary/notarin.h"
#include "records/missing_value.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;
namespace layout = records::multivariable;
using records::isMissing;
using records::kMissing;

// Width of the label column and of each data column in the matrices, and of the data columns in
// the statistics table.
constexpr int kField = 20;
constexpr int kIntervalField = 15;
constexpr int kIntervalRule = 80;
// Past this many characters a matrix stops with "...".
constexpr std::size_t kTextLimit = 60000;

// Columns of data per block: what the page width leaves beside the labels, at least one.
int columnsPerBlock()
{
    // One field is set aside for the labels: a page of 80 leaves (80 - 20) / 20 = 3 columns. A
    // page of 30 would give 0, and the lower limit makes it 1, so the loop over the blocks still
    // moves on.
    return std::max(1, (notarin::GetPageWidth() - kField) / kField);
}

std::string nameOf(const AnalysisRecord& record, int column)
{
    return record.columnTable[static_cast<std::size_t>(column)].expression;
}

// Shortens a name to its field, because a longer one would push the columns after it out of line.
std::string cut(const std::string& text, std::size_t width)
{
    return text.substr(0, std::min(text.size(), width));
}

const std::string kBlankField(kField, ' ');
// Fills a cell up to kField: a number fixed at 7 characters and 13 blanks make 20. It has to
// change along with kField.
const std::string kTail(13, ' ');

} // namespace

int MultiVarSummaryPane(records::PaneView* view, int slot, int item)
{
    AnalysisContext& context = programContext();
    AnalysisRecord* record = frameworkRecord(context, slot);
    if (!record)
        return 0;
    PaneTextBuilder text(context);
    // The title's string id is the procedure code plus the item number, so the string numbering
    // must keep to that order.
    text.appendString(layout::kProcCode + item).endLine().endLine();
    text.appendString(ids::kLabelDataVariables).endLine();
    for (int c = 0; c < multiVarColumnCount(*record); ++c)
        text.append("     ").append(nameOf(*record, c)).endLine();
    // The selection line is left out when no selection was entered.
    if (!record->selectionEntry.expression.empty())
        text.appendString(ids::kLabelSelectionVariable).append(record->selectionEntry.expression).endLine();
    text.endLine();
    // The number of complete rows is given in complete-rows mode; with all data used, a fixed
    // sentence takes its place.
    if (record->optionBlock1[layout::kWordMissingMode] != 0)
        text.appendString(ids::kMultiVarAllData).endLine();
    else
        text.appendFormatted(ids::kMultiVarCompleteRows, {countOf(multiVarResults(*record).completeRows)}).endLine();
    return FinishTextPane(context, view, slot, item, text);
}

// Builds the table in two passes: first the statistics of every column, then the text in blocks
// that fit the page. The results for the Commentator are stored on the record along the way.
int MultiVarStatisticsPane(records::PaneView* view, int slot, int item)
{
    AnalysisContext& context = programContext();
    AnalysisRecord* record = frameworkRecord(context, slot);
    if (!record)
        return 0;
    const int p = multiVarColumnCount(*record);
    const layout::Results& results = multiVarResults(*record);
    const auto& words = record->optionBlock1;

    StatisticRequests requests{};
    // The count has no option word and is requested regardless of the options.
    requests[kStatCount] = 1;
    bool computes = false;
    for (int s = 1; s < kSummaryStatisticCount; ++s) {
        // Option words start with statistic 1, as the count is statistic 0, hence the s - 1.
        requests[static_cast<std::size_t>(s)] = words[static_cast<std::size_t>(layout::kWordFirstStatistic + s - 1)];
        // Mean and standard deviation are already in the stored results, so they alone do not call
        // for a new computation.
        if (requests[static_cast<std::size_t>(s)] != 0 && s != kStatAverage && s != kStatStandardDeviation)
            computes = true;
    }
    const std::vector<std::span<const double>> columns = multiVarColumns(*record);
    std::vector<StatisticResults> rows(static_cast<std::size_t>(p));
    for (int c = 0; c < p; ++c) {
        StatisticResults& row = rows[static_cast<std::size_t>(c)];
        // Starting from missing keeps statistics that were not worked out from being taken for
        // zeros.
        row.fill(kMissing);
        row[kStatCount] = results.columns[c].count;
        row[kStatAverage] = results.columns[c].mean;
        row[kStatStandardDeviation] = results.columns[c].stdDev;
        // The computed set replaces the whole row, including the count, mean and standard
        // deviation filled in just above.
        if (computes)
            row = ComputeSummaryStatistics(columns[static_cast<std::size_t>(c)], requests);
        // The Commentator looks for columns that do not look normal.
        record->paneResultDoubles[static_cast<std::size_t>(2 * c)] =
            computes ? row[kStatStandardizedSkewness] : kMissing;
        // Two neighbouring slots per column, skewness before kurtosis: column 2 uses slots 4 and
        // 5. Both hold the missing value when nothing was computed.
        record->paneResultDoubles[static_cast<std::size_t>(2 * c + 1)] =
            computes ? row[kStatStandardizedKurtosis] : kMissing;
    }
    // Drops the record's sort state, the flag and the index together, so that neither is left
    // without the other.
    record->sortedFlag = 0;
    record->sortIndex.clear();

    // A name of more than 19 characters would leave no blank in its field of 20. One such name is
    // enough to switch all headings to numbers, with a list above the table giving the full names.
    bool numbered = false;
    for (int c = 0; c < p; ++c)
        numbered = numbered || nameOf(*record, c).size() > 19;

    PaneTextBuilder text(context);
    text.appendString(ids::kMultiVarStatisticsTitle).endLine().endLine();
    if (numbered) {
        for (int c = 0; c < p; ++c)
            text.appendFormatted(ids::kSampleName, {c + 1}).append(nameOf(*record, c)).endLine();
        text.endLine();
    }
    // The labels' column is as wide as the longest label and a blank.
    std::vector<int> shown{kStatCount};
    for (int s = 1; s < kSummaryStatisticCount; ++s)
        if (words[static_cast<std::size_t>(layout::kWordFirstStatistic + s - 1)] != 0)
            shown.push_back(s);
    std::vector<std::string> labels;
    // Label ids follow the statistic numbers without gaps, so the first id plus s finds the label.
    // The labels list runs parallel to shown.
    for (int s : shown)
        labels.push_back(context.loadString(ids::kStatisticLabelFirst + s));
    const int labelWidth = ColumnWidthFor(labels, kField);
    const std::vector<int> widths(static_cast<std::size_t>(p), kField);
    const int pageWidth = notarin::GetPageWidth();
    // Every rule is as wide as a full block, also over a last block of fewer columns.
    const int ruleWidth = labelWidth + kField * std::max(1, (pageWidth - labelWidth) / kField);
    // block.end is one past the last column of the block. Each block repeats the labels and all
    // the chosen statistics for its own columns.
    for (const ColumnBlock& block : ColumnBlocks(labelWidth, widths, pageWidth)) {
        text.append(std::string(static_cast<std::size_t>(labelWidth), ' '));
        for (int c = block.first; c < block.end; ++c) {
            if (numbered) {
                // The heading is made in a builder of its own, because its finished text is needed
                // before it can be padded to the field.
                PaneTextBuilder one(context);
                one.appendFormatted(ids::kSampleName, {c + 1});
                text.appendPadded(one.text(), kField);
            } else {
                text.appendPadded(cut(nameOf(*record, c), kField), kField);
            }
        }
        text.endLine().rule(ruleWidth);
        for (std::size_t k = 0; k < shown.size(); ++k) {
            const int s = shown[k];
            text.appendPadded(labels[k], labelWidth);
            for (int c = block.first; c < block.end; ++c) {
                // The count is printed as an integer; the other statistics get their format from
                // StatisticCellText.
                if (s == kStatCount) {
                    text.appendInteger(countOf(rows[static_cast<std::size_t>(c)][kStatCount]), -kField);
                    continue;
                }
                text.append(
                    StatisticCellText(rows[static_cast<std::size_t>(c)][static_cast<std::size_t>(s)], s, kField));
            }
            text.endLine();
        }
        text.rule(ruleWidth).endLine();
    }
    return FinishTextPane(context, view, slot, item, text);
}

// Gives each mean its standard error and a two-sided t interval, worked out from the stored
// summary of the column, not from the data.
int MultiVarConfidencePane(records::PaneView* view, int slot, int item)
{
    AnalysisContext& context = programContext();
    AnalysisRecord* record = frameworkRecord(context, slot);
    if (!record)
        return 0;
    PaneTextBuilder text(context);
    // An interval needs at least two rows: with one there are no degrees of freedom left for the
    // spread.
    if (record->rowsAtSetup < 2) {
        text.appendString(ids::kNotEnoughData);
        return StorePaneText(view, slot, item, text.text());
    }
    const double level = record->optionValue(layout::kValueConfidence);
    text.append(FormatNumber(level, 16)).append(" ").appendString(ids::kMultiVarConfidenceTitle).endLine();
    text.rule(kIntervalRule).appendString(ids::kMultiVarConfidenceColumns).endLine().rule(kIntervalRule);
    const layout::Results& results = multiVarResults(*record);
    for (int c = 0; c < multiVarColumnCount(*record); ++c) {
        const layout::ColumnSummary& column = results.columns[c];
        const double m = column.count;
        // Each column uses its own count, which may differ between columns. A standard deviation
        // of 6 with 9 values gives a standard error of 2.
        const double se = column.stdDev / SafeSqrt(m);
        // The level is a percentage and the rest is split between both tails: 95 gives the 0.975
        // quantile. With 9 values that is 8 degrees of freedom and t of about 2.306, so a standard
        // error of 2 gives limits about 4.61 either side of the mean.
        const double t = TQuantile(1.0 - (1.0 - level / 100.0) / 2.0, m - 1.0);
        text.appendPadded(cut(nameOf(*record, c), kField), kField);
        text.appendNumberRight(column.mean, kIntervalField).appendNumberRight(se, kIntervalField);
        text.appendNumberRight(column.mean - t * se, kIntervalField);
        text.appendNumberRight(column.mean + t * se, kIntervalField).endLine();
    }
    text.rule(kIntervalRule);
    return FinishTextPane(context, view, slot, item, text);
}

// Serves all the pairwise matrices; item selects the computation, the title, and whether
// covariances or P-values are shown. A matrix row takes two lines of text, the value and the
// count, and a third where there are P-values.
int MultiVarMatrixPane(records::PaneView* view, int slot, int item)
{
    AnalysisContext& context = programContext();
    AnalysisRecord* record = frameworkRecord(context, slot);
    if (!record)
        return 0;
    PaneTextBuilder text(context);
    if (record->rowsAtSetup < 2) {
        text.appendString(ids::kNotEnoughData);
        return StorePaneText(view, slot, item, text.text());
    }
    const int p = multiVarColumnCount(*record);
    const std::vector<double> means = multiVarMeans(*record);
    const std::vector<std::span<const double>> columns = multiVarColumns(*record);
    // The missing-value mode is passed on, as it affects which rows enter a pair. The counts come
    // back with the values, one per cell.
    const PairwiseMatrix matrix =
        ComputePairwiseMatrix(columns, item, record->optionBlock1[layout::kWordMissingMode], means, false);
    // A nonzero message id means there is no matrix to print, so the pane is stored with a short
    // text and the function returns before any cell is read.
    if (matrix.messageId != 0) {
        if (item == layout::kItemPartial) {
            // The reason goes to a message box; the pane says only that there is no output.
            context.showWarning(matrix.messageId);
            text.appendString(ids::kNoOutputDataError);
        } else {
            text.appendString(ids::kOutOfMemory);
        }
        return StorePaneText(view, slot, item, text.text());
    }

    // P-values go with the Pearson and Spearman matrices; the others leave pBlock null and skip
    // the code that writes through it.
    const bool withP = item == layout::kItemPearson || item == layout::kItemSpearman;
    std::vector<double>* pBlock = nullptr;
    if (withP) {
        records::VariableEntry& entry =
            record->variableTable[item == layout::kItemPearson ? layout::kTablePearsonP : layout::kTableSpearmanP];
        // A new p x p table in the record replaces the old one, filled with missing values, so no
        // P-values from an earlier run remain. The diagonal keeps the missing value, as it has no
        // P-value. The pointer is taken after the assignment, since it must refer to the new data.
        entry.data = std::vector<double>(static_cast<std::size_t>(p) * static_cast<std::size_t>(p), kMissing);
        pBlock = entry.numbers();
    }
    const bool covariance = item == layout::kItemCovariance;
    if (item == layout::kItemSpearman)
        text.appendString(ids::kMultiVarSpearmanTitle);
    else
        text.appendString(ids::kMultiVarPaneFirst + item);
    text.endLine().endLine();

    const int perBlock = columnsPerBlock();
    // As wide as the labels and a full block, also for a last block with fewer columns.
    const int ruleWidth = kField * (perBlock + 1);
    // Row-major index, used alike for the values, the counts and the stored P-values: with p = 4,
    // row 2 and column 1 give 9.
    auto at = [p](int i, int j) { return static_cast<std::size_t>(i) * static_cast<std::size_t>(p) + j; };
    // Splits the columns, not the rows: 7 columns at 3 per block give columns 0 to 2, 3 to 5 and
    // 6, and each block goes through the rows from the top again.
    for (int first = 0; first < p; first += perBlock) {
        const int last = std::min(p, first + perBlock);
        text.append(kBlankField);
        for (int j = first; j < last; ++j)
            text.appendPadded(cut(nameOf(*record, j), kField), kField);
        text.endLine().rule(ruleWidth);
        for (int i = 0; i < p; ++i) {
            if (i > 0)
                text.endLine();
            // The length is tested before a row begins, so the text does not stop in the middle of
            // a row's lines.
            if (text.text().size() > kTextLimit) {
                text.append("...").endLine();
                break;
            }
            text.appendPadded(cut(nameOf(*record, i), kField), kField);
            for (int j = first; j < last; ++j) {
                const double value = matrix.values[at(i, j)];
                // Covariances are left-aligned in the full field, as their size depends on the
                // data; coefficients fit a fixed format with 4 decimals. A column with itself
                // shows its variance in the covariance table and a blank in the others.
                if (covariance)
                    text.appendNumberLeft(value, kField);
                else if (j == i)
                    text.append(kBlankField);
                else
                    text.appendFixed(value, 7, 4).append(kTail);
            }
            text.endLine().append(kBlankField);
            for (int j = first; j < last; ++j) {
                if (j == i && !covariance) {
                    text.append(kBlankField);
                    continue;
                }
                char count[32];
                // Five digits and two brackets make 7 characters, the same as a coefficient, so
                // the same tail of blanks keeps the columns in line. The buffer has room for any
                // int.
                std::snprintf(count, sizeof count, "(%5d)", matrix.counts[at(i, j)]);
                text.append(count).append(kTail);
            }
            text.endLine();
            if (!withP)
                continue;
            text.append(kBlankField);
            for (int j = first; j < last; ++j) {
                if (j == i) {
                    text.append(kBlankField);
                    continue;
                }
                // Worked out from the coefficient and the count of this very pair, with item
                // telling which kind of coefficient it is. The value is stored for later use as
                // well as printed.
                const double pValue = CorrelationPValue(matrix.values[at(i, j)], matrix.counts[at(i, j)], item);
                (*pBlock)[at(i, j)] = pValue;
                text.appendFixed(pValue, 7, 4).append(kTail);
            }
            text.endLine();
        }
        text.rule(ruleWidth).endLine();
    }
    // The notes explain the lines of a cell; the one on P-values is added just for the matrices
    // that print them.
    text.appendString(covariance ? ids::kMultiVarCovarianceNote : ids::kMultiVarCorrelationNote).endLine();
    text.appendString(ids::kMultiVarSampleSizeNote).endLine();
    if (withP)
        text.appendString(ids::kMultiVarPValueNote).endLine();
    // The result is held back so that the sort flag can be cleared after the pane is finished and
    // before returning.
    const int result = FinishTextPane(context, view, slot, item, text);
    record->sortedFlag = 0;
    return result;
}

} // namespace orvan

// The four text panes of Crosstabulation: analysis summary, frequency table, tests of
// independence and association statistics.

#include <algorithm>
#include <cstdio>
#include <string>

#include "analysis/builtin/item_entry.h"
#include "analysis/crosstab/crosstab_analysis.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/program_context.h"
#include "analysis/framework/text_pane_frame.h"
#include "kit/number_text.h"
#include "kit/pane_text.h"
#include "commentary/notarin.h"
#include "records/missing_value.h"
#include "records/one_variable_layout.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;
using namespace records::crosstab;

// + item: the summary's name, shared with One-Variable Analysis.
constexpr int kSummaryHeading = records::onevariable::kProcCode;
// Inclusive: a table of exactly 800 cells is still printed.
constexpr int kMaxCells = 800;
// Eleven characters of number plus a two-character separator; the header uses twelve label
// characters plus a blank. Changing one of these widths means changing them all.
constexpr int kColumnWidth = 13;
constexpr int kLabelShown = 12;
constexpr int kTotalWidth = 10; // the row totals of the last block

// Error kinds of the computation and the messages they show.
constexpr int kNoCommandKind = 1;
constexpr int kNoCommandMessage = 1005;
constexpr int kOutOfMemoryKind = 2;
constexpr int kNoDataKind = 3;

// These strings are reached by their offset from the first one, so their resource ids must stay
// consecutive and in this order.
constexpr int kRuleLine = ids::kCrosstabChiSquareFirst + 1;
constexpr int kTestHeader = ids::kCrosstabChiSquareFirst + 2;
constexpr int kYatesLabel = ids::kCrosstabChiSquareFirst + 3;
constexpr int kSmallExpectedWarning = ids::kCrosstabChiSquareFirst + 4;
constexpr int kFisherFirst = ids::kCrosstabChiSquareFirst + 5; // heading, rule, one-, two-tailed
// Compared with the total count N, not with a single cell; N = 100 still gets the exact test.
constexpr int kFisherLimit = 100;

// Only the small error kinds are translated; any other number is taken to be a message id already
// and passes through unchanged.
int messageOfError(int error)
{
    switch (error) {
    case kNoCommandKind:
        return kNoCommandMessage;
    case kOutOfMemoryKind:
        return ids::kOutOfMemory;
    case kNoDataKind:
        return ids::kNotEnoughData;
    default:
        return error;
    }
}

// The width is a minimum: a longer number is printed whole and pushes the rest of its line to the
// right.
std::string integerText(int value, int width)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%*d", width, value);
    return buffer;
}

// Returns exactly `count` characters, cutting a long label and padding a short one, so that the
// columns after it line up.
std::string firstCharacters(std::string_view label, std::size_t count)
{
    std::string text(label.substr(0, std::min(count, label.size())));
    text.resize(count, ' ');
    return text;
}

// An empty base gives the missing value instead of a division by zero.
double percentOf(double count, double total)
{
    return total == 0.0 ? records::kMissing : 100.0 * count / total;
}

using TwoWayTable = CrosstabRecordTable;

// Items 3 and 4 need two levels each way; the body is called as body(context, record, table).
template <class Body> int twoWayPane(records::PaneView* view, int slot, int item, Body&& body)
{
    // The level check sits here so that both panes refuse a degenerate table before any statistic
    // is formed: with one row or one column the degrees of freedom (rows - 1) * (columns - 1)
    // would be 0.
    return DataTextPane(view, slot, item, [&](AnalysisContext& context, AnalysisRecord& record) {
        const TwoWayTable table = ReadCrosstabTable(record);
        if (table.rows < 2 || table.columns < 2)
            return StorePaneText(view, slot, item, context.loadString(ids::kCrosstabTooFewLevels));
        return body(context, record, table);
    });
}

} // namespace

// Reads the record directly rather than through DataTextPane, because this pane still lists the
// variables when the computation has failed and then shows the error in place of the counts.
int CrosstabSummaryPane(records::PaneView* view, int slot, int item)
{
    AnalysisContext& context = programContext();
    AnalysisRecord* record = frameworkRecord(context, slot);
    if (!record)
        return 0;
    PaneTextBuilder text(context);
    text.appendString(kSummaryHeading + item).endLine().endLine();
    // Crosstabulation has exactly one row and one column variable, at columnTable 0 and 1;
    // otherwise the record holds a list of columnCount variables, printed one per line.
    if (record->procCode == kProcCode) {
        text.appendString(ids::kCrosstabRowVariableLabel).append(record->columnTable[0].expression).endLine();
        text.appendString(ids::kCrosstabColumnVariableLabel).append(record->columnTable[1].expression).endLine();
    } else {
        text.appendString(ids::kContingencyVariablesLabel).endLine();
        for (int k = 0; k < record->columnCount; ++k)
            text.append("     ").append(record->columnTable[static_cast<std::size_t>(k)].expression).endLine();
    }
    if (!record->selectionEntry.expression.empty())
        text.appendString(ids::kLabelSelectionVariable).append(record->selectionEntry.expression).endLine();
    text.endLine();
    // Must come before the table is read: after an error only the message follows the variable
    // names.
    if (record->errorMessageId != 0) {
        text.appendString(messageOfError(record->errorMessageId)).endLine();
        return StorePaneText(view, slot, item, text.text());
    }
    const CrosstabRecordTable table = ReadCrosstabTable(*record);
    text.appendFormatted(ids::kCrosstabObservationsFormat, {table.total}).endLine();
    text.appendFormatted(ids::kCrosstabRowsFormat, {table.rows}).endLine();
    text.appendFormatted(ids::kCrosstabColumnsFormat, {table.columns}).endLine();
    return FinishTextPane(context, view, slot, item, text);
}

// Prints a wide table as several blocks of columns, each repeating the row labels. Every data row
// takes two lines, counts and then percentages, and only the last block carries the row totals.
int CrosstabFrequencyTablePane(records::PaneView* view, int slot, int item)
{
    return DataTextPane(view, slot, item, [&](AnalysisContext& context, AnalysisRecord& record) {
        const CrosstabRecordTable t = ReadCrosstabTable(record);
        // Widened before multiplying, so that a huge table cannot overflow int and slip under the
        // limit.
        if (static_cast<long long>(t.rows) * t.columns > kMaxCells)
            return StorePaneText(view, slot, item, context.loadString(ids::kTooManyCells));
        // Clamped because the value both picks the percentage base and is added to a string id at
        // the end of the pane.
        const int percentages = std::clamp(record.optionBlock1[kWordTablePercentages], 0, 2);
        PaneTextBuilder text(context);
        text.appendString(kProcCode + item);
        if (record.procCode != kContingencyCode) {
            text.appendString(ids::kJoinFor).append(record.columnTable[0].expression);
            text.appendString(ids::kJoinBy).append(record.columnTable[1].expression);
        }
        text.endLine().endLine();
        const double n = t.total;
        // The loop advances by this number, so it must be at least 1.
        const int perBlock = CrosstabColumnsPerBlock(notarin::GetPageWidth());
        for (int first = 0; first < t.columns; first += perBlock) {
            const int count = std::min(perBlock, t.columns - first);
            // With 7 columns and 3 per block the blocks start at 0, 3 and 6; the one at 6 has a
            // single column and is the last, as 6 + 3 >= 7.
            const bool last = first + perBlock >= t.columns;
            const int end = first + count;
            // One dash under the bar after the label and 13 per column: three columns give 40
            // dashes after 12 blanks, ending at position 52, where the last bar of a row stands.
            const int ruled = 1 + kColumnWidth * count;
            auto rule = [&] {
                text.append(std::string(kLabelShown, ' '))
                    .append(std::string(static_cast<std::size_t>(ruled), '-'))
                    .endLine();
            };
            // Skips the label area and all columns of the block, each 13 wide, to put the heading
            // above the row totals.
            if (last)
                text.append(std::string(static_cast<std::size_t>((count + 1) * kColumnWidth), ' '))
                    .appendString(ids::kCrosstabRowTotalHeading)
                    .endLine();
            text.append(std::string(kColumnWidth, ' '));
            for (int j = first; j < end; ++j)
                text.append(firstCharacters(t.columnLabel(j), kLabelShown)).append(" ");
            if (last)
                text.appendString(ids::kCrosstabTotalHeading);
            text.endLine();
            for (int i = 0; i < t.rows; ++i) {
                rule();
                const double rowCount = t.rowCounts[static_cast<std::size_t>(i)];
                text.append(firstCharacters(t.rowLabel(i), kLabelShown)).append("|");
                for (int j = first; j < end; ++j)
                    text.append(integerText(static_cast<int>(t.view().cell(i, j)), 11)).append(" |");
                if (last)
                    text.append(integerText(static_cast<int>(rowCount), kTotalWidth));
                text.endLine();
                text.append(std::string(kLabelShown, ' ')).append("|");
                for (int j = first; j < end; ++j) {
                    // Option 0 takes percentages of N, 1 of the row and 2 of the column. A cell of
                    // 5 in a row of 20 and a column of 10, with N = 40, shows 12.50, 25.00 or
                    // 50.00.
                    const double base = percentages == 0   ? n
                                        : percentages == 1 ? rowCount
                                                           : t.columnCounts[static_cast<std::size_t>(j)];
                    text.appendFixed(percentOf(t.view().cell(i, j), base), 11, 2).append(" |");
                }
                // The margins are percentages of N whichever base the cells use.
                if (last)
                    text.appendFixed(percentOf(rowCount, n), kTotalWidth, 2);
                text.endLine();
            }
            rule();
            text.appendString(ids::kCrosstabColumnTotalLabel);
            // Two blanks stand in for the cells' " |", which keeps the column totals under their
            // counts.
            for (int j = first; j < end; ++j)
                text.append(integerText(t.columnCounts[static_cast<std::size_t>(j)], 11)).append("  ");
            if (last)
                text.append(integerText(t.total, kTotalWidth));
            text.endLine();
            text.appendString(ids::kCrosstabColumnPercentLabel);
            for (int j = first; j < end; ++j)
                text.appendFixed(percentOf(t.columnCounts[static_cast<std::size_t>(j)], n), 11, 2).append("  ");
            if (last)
                text.appendFixed(100.0, kTotalWidth, 2);
            text.endLine().endLine().endLine();
        }
        // The legend strings follow the order of the percentage options, one id for each of 0, 1
        // and 2.
        text.appendString(ids::kCrosstabCellContentsFirst + percentages).endLine();
        return FinishTextPane(context, view, slot, item, text);
    });
}

// Shows the Pearson test for any table, adds the Yates line for a 2 by 2 table, and adds Fisher's
// exact test when that table is also small enough.
int CrosstabChiSquarePane(records::PaneView* view, int slot, int item)
{
    return twoWayPane(view, slot, item, [&](AnalysisContext& context, AnalysisRecord& record, const TwoWayTable& t) {
        const CountTable table = t.view();
        const ChiSquareTest chi = PearsonChiSquare(table);
        // Stored for use outside the pane's text; a 2 by 2 table replaces it below with the
        // corrected P-value.
        record.paneResultDoubles[kTestIndependenceP] = chi.pValue;
        PaneTextBuilder text(context);
        text.appendString(ids::kCrosstabChiSquareFirst).endLine();
        text.appendString(kRuleLine).endLine().appendString(kTestHeader).endLine().appendString(kRuleLine).endLine();
        text.appendFixed(chi.statistic, 16, 2).append(integerText(chi.df, 10)).appendFixed(chi.pValue, 16, 4).endLine();
        const bool twoByTwo = t.rows == 2 && t.columns == 2;
        if (twoByTwo) {
            const CorrectedChiSquare yates = YatesChiSquare(table);
            record.paneResultDoubles[kTestIndependenceP] = yates.pValue;
            // The degrees of freedom are written as 1 because (2 - 1) * (2 - 1) is the only
            // possible value here.
            text.appendFixed(yates.statistic, 16, 2).append(integerText(1, 10)).appendFixed(yates.pValue, 16, 4);
            text.appendString(kYatesLabel).endLine();
        }
        text.appendString(kRuleLine).endLine();
        // The warning does not end its own line; the line ends that follow do so whether or not it
        // was printed.
        if (chi.smallExpected)
            text.appendString(kSmallExpectedWarning);
        text.endLine().endLine();
        if (twoByTwo && t.total <= kFisherLimit) {
            const FisherTest fisher = FisherExactTest(table);
            text.appendString(kFisherFirst).endLine().appendString(kFisherFirst + 1).endLine();
            text.appendString(kFisherFirst + 2)
                .append(FormatNumber(fisher.oneTailed, 16, NumberKind::Probability))
                .endLine();
            text.appendString(kFisherFirst + 3)
                .append(FormatNumber(fisher.twoTailed, 16, NumberKind::Probability))
                .endLine();
        }
        return FinishTextPane(context, view, slot, item, text);
    });
}

// All measures are computed in one call and then laid out in two parts: the directional ones with
// their symmetric and dependent forms, then the single-valued ones, some with a P-value.
int CrosstabSummaryStatisticsPane(records::PaneView* view, int slot, int item)
{
    return twoWayPane(view, slot, item, [&](AnalysisContext& context, AnalysisRecord& record, const TwoWayTable& t) {
        // Scores give the levels numeric values, which the measures built on means and products
        // need; a measure such as lambda rests on the counts alone.
        const std::vector<double> rowScores = CrosstabRowScores(record, t);
        const std::vector<double> columnScores = CrosstabColumnScores(record, t);
        const AssociationStatistics s = ComputeAssociationStatistics(t.view(), rowScores, columnScores);
        // Of all the measures only lambda with columns dependent is kept in the record.
        record.paneResultDoubles[kTestLambdaColumns] = s.lambda.columnsDependent;

        // Headings and row labels are taken as first + 0 to first + 14, so a string inserted among
        // them shifts every later label.
        constexpr int first = ids::kCrosstabStatisticsFirst;
        constexpr int rule = first + 1;
        PaneTextBuilder text(context);
        text.appendString(first).endLine().appendString(rule).endLine();
        text.appendString(first + 2).endLine().appendString(first + 3).endLine().appendString(rule).endLine();
        // Prints one directional measure in the column order of the heading: symmetric, rows
        // dependent, columns dependent.
        auto three = [&](int label, const ThreeWay& v) {
            text.appendString(label).appendFixed(v.symmetric, 12, 4);
            text.appendFixed(v.rowsDependent, 16, 4).appendFixed(v.columnsDependent, 16, 4).endLine();
        };
        three(first + 4, s.lambda);
        three(first + 5, s.uncertainty);
        three(first + 6, s.somers);
        // Eta has no symmetric form, so only two numbers follow its label.
        text.appendString(first + 7).appendFixed(s.eta.rowsDependent, 16, 4).appendFixed(s.eta.columnsDependent, 16, 4);
        text.endLine().endLine();
        text.appendString(rule).endLine().appendString(first + 8).endLine().appendString(rule).endLine();
        text.appendString(first + 9).appendFixed(s.contingency, 12, 4).endLine();
        text.appendString(first + 10).appendFixed(s.cramersV, 12, 4).endLine();
        text.appendString(first + 11).appendFixed(s.gamma, 12, 4).endLine();
        // The degrees of freedom are held as a double; adding 0.5 before the cast rounds to the
        // nearest whole number, so 97.9999 prints as 98 and not 97.
        text.appendString(first + 12).appendFixed(s.pearson.r, 12, 4).appendFixed(s.pearson.pValue, 16, 4);
        // Missing degrees of freedom stay blank like the P-value beside them.
        if (records::isMissing(s.pearson.df))
            text.append(std::string(11, ' '));
        else
            text.append(integerText(static_cast<int>(s.pearson.df + 0.5), 11));
        text.endLine();
        text.appendString(first + 13).appendFixed(s.tauB.tau, 12, 4).appendFixed(s.tauB.pValue, 16, 4).endLine();
        text.appendString(first + 14).appendFixed(s.tauC, 12, 4).endLine();
        text.appendString(rule).endLine();
        return FinishTextPane(context, view, slot, item, text);
    });
}

} // namespace orvan

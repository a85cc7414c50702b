// The text panes of One-Way ANOVA and Multiple-Sample Comparison: analysis summary, summary
// statistics by group, analysis-of-variance table, table of means, multiple range tests,
// variance check and Kruskal-Wallis test.

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "analysis/builtin/item_entry.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/program_context.h"
#include "analysis/framework/text_pane_frame.h"
#include "kit/number_text.h"
#include "kit/pane_tables.h"
#include "kit/pane_text.h"
#include "kit/sample_statistics.h"
#include "kit/string_helpers.h"
#include "kit/text_table.h"
#include "analysis/oneway/oneway_analysis.h"
#include "commentary/notarin.h"
#include "records/missing_value.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;
namespace layout = records::oneway;
using records::isMissing;
using records::kMissing;

// Past this many characters a table stops with "...".
constexpr std::size_t kTextLimit = 60000;
constexpr int kMainRule = 80;
constexpr int kRankRule = 60;
constexpr int kStatisticWidth = 20;
constexpr tables::AnovaShape kAnovaShape{.source = 20};
// A level's count and mean, the mean's standard error and its interval.
constexpr tables::LimitsShape kMeansShape{.label = 0,
                                          .count = {7, CellFormat::Integer},
                                          .mean = {13, CellFormat::Number},
                                          .standardError = {15, CellFormat::Number},
                                          .lower = {15, CellFormat::Number},
                                          .upper = {15, CellFormat::Number}};
// The levels by their means, then the pairs' contrasts.
constexpr tables::ComparisonShape kRangeShape{.level = 0, .pair = 41};

// The values of the mode argument of the shared panes. The shared graph panes use the same
// numbers, so they cannot be changed here alone.
enum Mode { kOneWayMode = 0, kMultiSampleMode = 1 };

// The label of each interval kind: none, standard errors (pooled or own), confidence intervals
// (pooled or own), LSD, Tukey HSD, Scheffe and Bonferroni intervals.
constexpr int kIntervalLabels[] = {
    ids::kMeansKindFirst + 0, ids::kMeansKindFirst + 1, ids::kMeansKindFirst + 1,
    ids::kMeansKindFirst + 2, ids::kMeansKindFirst + 2, ids::kMeansKindFirst + 3,
    ids::kMeansKindFirst + 4, ids::kMeansKindFirst + 5, ids::kMeansKindFirst + 6,
};

// In One-Way ANOVA the first column entry is the response and the second the factor. In
// Multiple-Sample Comparison the same entries are the first two samples, so this function and
// factor belong to One-Way mode only.
const std::string& response(const AnalysisRecord& record)
{
    return record.columnTable[0].expression;
}

const std::string& factor(const AnalysisRecord& record)
{
    return record.columnTable[1].expression;
}

// The factor's name in a column of the width, or the string that stands for a longer one.
std::string factorHeader(const AnalysisRecord& record, std::size_t width, int longNameString, AnalysisContext& context)
{
    return factor(record).size() <= width ? factor(record) : context.loadString(longNameString);
}

// "<item> for <response> by <factor>" in One-Way ANOVA; the item's name alone otherwise.
void heading(PaneTextBuilder& text, const AnalysisRecord& record, int headingString, int mode)
{
    text.appendString(headingString);
    if (mode == kOneWayMode)
        text.appendString(ids::kJoinFor).append(response(record)).appendString(ids::kJoinBy).append(factor(record));
    text.endLine();
}

// In percent, such as 95. The means table and the range tests both read it, so a new level changes
// the two together.
double confidenceLevel(const AnalysisRecord& record)
{
    return record.optionValue(layout::kValueConfidence);
}

// A shared builder's frame: the data error, or the record's tables handed to the body.
template <class Body>
int buildTextPane(records::PaneView* view, int slot, int item, Body body, GroupParts parts = GroupParts::All)
{
    // The body writes the text and says how to close it: true passes it to FinishTextPane, false
    // stores it as it stands, which the bodies use for a lone message. The tables live only as
    // long as this call, so spans into them must not be kept. Bodies that read single values take
    // the default parts; the others ask for PerGroup and work from figures such as counts and
    // means.
    return DataTextPane(view, slot, item, [&](AnalysisContext& context, AnalysisRecord& record) {
        const GroupTables tables = groupTablesOf(record, parts);
        PaneTextBuilder text(context);
        if (!body(context, record, tables, text))
            return StorePaneText(view, slot, item, text.text());
        return FinishTextPane(context, view, slot, item, text);
    });
}

// Call it before a row and stop at the first true, because another call would write another "..."
// line. The size is tested before the row goes in, so a text of exactly 60000 characters still
// gets one more row and ends a little past the limit.
bool overLimit(PaneTextBuilder& text)
{
    if (text.text().size() <= kTextLimit)
        return false;
    text.append("...").endLine();
    return true;
}

// ---- Summary statistics by group --------------------------------------------------------------

std::string statisticCell(double value, int statistic, int width)
{
    // A count shares its array of doubles with the other statistics but is printed as a whole
    // number, filled with blanks on the right: 12 in a width of 20 gets 18 blanks. A count longer
    // than the width is not cut.
    if (statistic != kStatCount)
        return StatisticCellText(value, statistic, width);
    std::string cell = std::to_string(countOf(value));
    if (cell.size() < static_cast<std::size_t>(width))
        cell.resize(static_cast<std::size_t>(width), ' ');
    return cell;
}

// Builds one row per level and a last one for all values, first from the figures the group tables
// already hold and, if a shown statistic needs more, from the values themselves. groupValues must
// then have an entry for each level, in level order. The rows are next judged for the Commentator
// and at last printed in blocks of columns.
void statsTable(AnalysisContext& context, AnalysisRecord& record, const GroupTables& t, PaneTextBuilder& text,
                std::string_view factorTitle, std::span<const std::span<const double>> groupValues,
                std::span<const double> allValues)
{
    const int k = t.levelCount;
    std::vector<StatisticResults> rows(static_cast<std::size_t>(k) + 1);
    // Missing marks a statistic that was not computed; the spread and normality tests further down
    // rely on it to pass over such entries.
    for (auto& row : rows)
        row.fill(kMissing);
    for (int i = 0; i < k; ++i) {
        rows[static_cast<std::size_t>(i)][kStatCount] = t.counts[static_cast<std::size_t>(i)];
        rows[static_cast<std::size_t>(i)][kStatAverage] = t.means[static_cast<std::size_t>(i)];
        rows[static_cast<std::size_t>(i)][kStatStandardDeviation] = t.stdDevs[static_cast<std::size_t>(i)];
    }
    rows[static_cast<std::size_t>(k)][kStatCount] = t.observationCount;
    rows[static_cast<std::size_t>(k)][kStatAverage] = t.grandMean;
    rows[static_cast<std::size_t>(k)][kStatStandardDeviation] = t.overallStdDev;

    StatisticRequests requests{};
    requests[kStatCount] = 1;
    std::vector<int> shown{kStatCount};
    bool computes = false;
    // The count has no option word because it is shown in any case. The words therefore begin with
    // statistic 1, and statistic s is switched by word kWordFirstStatistic + s - 1.
    for (int s = 1; s < kSummaryStatisticCount; ++s)
        if (record.optionBlock1[static_cast<std::size_t>(layout::kWordFirstStatistic + s - 1)] != 0) {
            requests[static_cast<std::size_t>(s)] = 1;
            shown.push_back(s);
            // The tables already hold the average and standard deviation, so a choice of these
            // alone spares the pass over the values. Any other statistic requires it for all rows.
            computes = computes || (s != kStatAverage && s != kStatStandardDeviation);
        }
    if (computes) {
        // This replaces whole rows, including the figures taken from the tables. Index k is the
        // row for all values and has no entry in groupValues, hence the switch to allValues.
        for (int i = 0; i <= k; ++i)
            rows[static_cast<std::size_t>(i)] =
                ComputeSummaryStatistics(i < k ? groupValues[static_cast<std::size_t>(i)] : allValues, requests);
    }

    // Handed to the Commentator: unequal spreads and levels that do not look normal.
    double smallest = kMissing;
    double largest = kMissing;
    int nonNormal = 0;
    for (int i = 0; i < k; ++i) {
        const StatisticResults& row = rows[static_cast<std::size_t>(i)];
        // Levels without a standard deviation are passed over. The first one found replaces the
        // missing mark instead of being compared with it, since the mark is no real spread.
        if (const double sd = row[kStatStandardDeviation]; !isMissing(sd)) {
            smallest = isMissing(smallest) ? sd : std::min(smallest, sd);
            largest = isMissing(largest) ? sd : std::max(largest, sd);
        }
        const double skew = row[kStatStandardizedSkewness];
        const double kurt = row[kStatStandardizedKurtosis];
        // A level counts once even if both figures lie beyond 2; a skewness of 2.4 counts, one of
        // exactly 2.0 does not. Figures that were not computed are missing and count nothing, so 0
        // can also mean that neither was asked for.
        if ((!isMissing(skew) && std::fabs(skew) > 2.0) || (!isMissing(kurt) && std::fabs(kurt) > 2.0))
            ++nonNormal;
    }
    // The ratio must be above three: deviations from 2 to 6 give 0, from 2 to 6.5 give 1. If no
    // level has a deviation, largest is missing and the result is 0. The total row takes no part.
    record.paneResults[layout::kResultSdRatio] = !isMissing(largest) && largest > 3.0 * smallest ? 1 : 0;
    record.paneResults[layout::kResultNonNormalLevels] = nonNormal;

    // Every column is as wide as its widest label and a blank; blocks of as many as the page
    // holds, at least one.
    const std::string totalLabel = context.loadString(ids::kOneWayTotalRow);
    // Blanks at the end are cut before measuring, so padded names do not widen the label column.
    // The title and the total label are measured too, as they stand in the same column.
    std::vector<std::string> rowLabels{TrimRightBlanks(factorTitle), TrimRightBlanks(totalLabel)};
    for (int i = 0; i < k; ++i)
        rowLabels.push_back(TrimRightBlanks(t.name(i)));
    const int labelWidth = ColumnWidthFor(rowLabels, kStatisticWidth);
    std::vector<std::string> headers;
    std::vector<int> widths;
    for (int s : shown) {
        headers.push_back(context.loadString(ids::kStatisticLabelFirst + s));
        // Each column is measured by its own header alone, so a long label widens only its own
        // column.
        widths.push_back(ColumnWidthFor(std::span(&headers.back(), 1), kStatisticWidth));
    }
    // Each block repeats the level labels and the total row, so it can be read by itself. The
    // block's first and end are positions in shown, with end left out; shown, headers and widths
    // must therefore stay parallel.
    for (const ColumnBlock& block : ColumnBlocks(labelWidth, widths, notarin::GetPageWidth())) {
        text.appendPadded(factorTitle, labelWidth);
        for (int c = block.first; c < block.end; ++c)
            text.appendPadded(headers[static_cast<std::size_t>(c)], widths[static_cast<std::size_t>(c)]);
        text.endLine().rule(block.width);
        // The extra pass, with i equal to k, writes the total row and sets it off with a rule.
        for (int i = 0; i <= k; ++i) {
            if (i == k)
                text.rule(block.width).appendPadded(totalLabel, labelWidth);
            else
                text.appendPadded(t.name(i), labelWidth);
            for (int c = block.first; c < block.end; ++c) {
                const int s = shown[static_cast<std::size_t>(c)];
                text.append(statisticCell(rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(s)], s,
                                          widths[static_cast<std::size_t>(c)]));
            }
            text.endLine();
        }
        text.endLine();
    }
}

// The used values of each group: the grouped values one level after another.
std::vector<std::span<const double>> valuesByGroup(const GroupTables& t)
{
    std::vector<std::span<const double>> groups;
    std::size_t next = 0;
    // The grouped values must lie in level order: counts 3, 2 and 4 give positions 0 to 2, 3 to 4
    // and 5 to 8. A level with count 0 gets an empty span and so keeps its place. The end is held
    // to the size, so counts adding up to more than there are values give shorter or empty spans
    // instead of reading past the end.
    for (int count : t.counts) {
        const std::size_t end = std::min(t.groupedValues.size(), next + static_cast<std::size_t>(count));
        groups.push_back(std::span<const double>(t.groupedValues).subspan(next, end - next));
        next = end;
    }
    return groups;
}

// ---- Kruskal-Wallis ------------------------------------------------------------------------------

void kruskalWallisRows(AnalysisRecord& record, const GroupTables& t, PaneTextBuilder& text)
{
    // The ascending order of the used values is passed in, so nothing is sorted here. The values,
    // the counts and that order must all describe the same used values, or the ranks would go to
    // the wrong levels.
    const KruskalWallis kw = ComputeKruskalWallis(usedValues(t), t.counts, usedValueOrder(record, t));
    text.rule(kRankRule);
    // Stopping at the limit shortens the list of levels only. The statistic and its P-value were
    // computed before the loop, so they are still printed and stored.
    for (int i = 0; i < t.levelCount; ++i) {
        if (overLimit(text))
            break;
        text.append(t.name(i)).appendInteger(t.counts[static_cast<std::size_t>(i)], -kStatisticWidth);
        text.appendNumberLeft(kw.averageRanks[static_cast<std::size_t>(i)], kStatisticWidth);
        text.endLine();
    }
    text.rule(kRankRule);
    text.appendString(ids::kOneWayTestStatistic).append(FormatNumber(kw.h, 16)).append("   ");
    text.appendString(ids::kPValue).append(FormatNumber(kw.p, 16, NumberKind::Probability)).endLine();
    record.paneResultDoubles[layout::kTestKruskalWallisP] = kw.p;
}

} // namespace

// ---- One-Way ANOVA's own panes -------------------------------------------------------------------

int OneWaySummaryPane(records::PaneView* view, int slot, int item)
{
    // This pane does without buildTextPane: it fetches the record itself, returns 0 when the slot
    // has none, and needs the group tables only for the two totals at the end.
    AnalysisContext& context = programContext();
    AnalysisRecord* record = frameworkRecord(context, slot);
    if (!record)
        return 0;
    const GroupTables t = groupTablesOf(*record, GroupParts::PerGroup);
    PaneTextBuilder text(context);
    // The box-and-whisker plots by factor level head their summary as One-Way ANOVA does.
    const int code = record->procCode == layout::kMultiBoxPlotCode ? kOneWayCode : record->procCode;
    // The title's string number is the procedure's code plus the item, so exchanging the code is
    // enough to borrow the other procedure's title.
    text.appendString(code + item).endLine().endLine();
    text.appendString(ids::kLabelDependentVariable).append(response(*record)).endLine();
    text.appendString(ids::kLabelLevelCodes).append(factor(*record)).endLine();
    if (!record->selectionEntry.expression.empty())
        text.appendString(ids::kLabelSelectionVariable).append(record->selectionEntry.expression).endLine();
    text.endLine();
    text.appendFormatted(ids::kOneWayObservations, {t.observationCount}).endLine();
    text.appendFormatted(ids::kOneWayLevels, {t.levelCount}).endLine();
    return FinishTextPane(context, view, slot, item, text);
}

int OneWayStatsPane(records::PaneView* view, int slot, int item)
{
    return buildTextPane(
        view, slot, item,
        [&](AnalysisContext& context, AnalysisRecord& record, const GroupTables& t, PaneTextBuilder& text) {
            text.appendString(kOneWayCode + item).appendString(ids::kJoinFor);
            text.append(response(record)).endLine().endLine();
            const std::string title = factorHeader(record, kStatisticWidth, ids::kOneWayLevelTitle, context);
            // The vector of spans made in this call lives until statsTable returns, and the values
            // it looks into belong to t, so both outlast their use. The total row is computed from
            // the used values of all levels.
            statsTable(context, record, t, text, title, valuesByGroup(t), usedValues(t));
            return true;
        });
}

int OneWayKruskalWallisPane(records::PaneView* view, int slot, int item)
{
    return buildTextPane(
        view, slot, item,
        [&](AnalysisContext& context, AnalysisRecord& record, const GroupTables& t, PaneTextBuilder& text) {
            heading(text, record, kOneWayCode + item, kOneWayMode);
            text.endLine();
            text.appendPadded(factorHeader(record, kStatisticWidth, ids::kRankLevelTitle, context), kStatisticWidth);
            text.appendString(ids::kOneWayRankHeader).endLine();
            kruskalWallisRows(record, t, text);
            return true;
        });
}

// ---- Shared panes -------------------------------------------------------------------------------

int OneWayAnovaPane(records::PaneView* view, int slot, int item, int mode)
{
    // Mode decides only whether the heading names the response and factor; the title string is
    // One-Way ANOVA's in both modes, and so is the table.
    return buildTextPane(
        view, slot, item,
        [&](AnalysisContext& context, AnalysisRecord& record, const GroupTables& t, PaneTextBuilder& text) {
            const AnovaTable a = ComputeAnovaTable(t);
            // F and its P-value are stored as numbers before any formatting, so the stored results
            // do not depend on how many digits the table shows.
            record.paneResultDoubles[layout::kTestF] = a.f;
            record.paneResultDoubles[layout::kTestFP] = a.p;
            heading(text, record, kOneWayCode + item, mode);
            text.endLine();
            text.appendString(ids::kAnovaTitle).endLine();
            text.appendString(ids::kAnovaRule).endLine();
            text.appendString(ids::kAnovaColumns).endLine();
            text.appendString(ids::kAnovaRule).endLine();
            // The row between groups carries F and the P-value, the row within groups a mean
            // square but no test, and the total neither of these. Each therefore has its own row
            // function, while the shared shape keeps the columns in line.
            const tables::AnovaTable table(kAnovaShape);
            text.append(table.tested(context.loadString(ids::kAnovaBetween), a.ssBetween, a.dfBetween, a.msBetween, a.f,
                                     a.p))
                .endLine();
            text.append(table.untested(context.loadString(ids::kAnovaWithin), a.ssWithin, a.dfWithin, a.msWithin))
                .endLine();
            text.appendString(ids::kAnovaRule).endLine();
            text.append(table.total(context.loadString(ids::kAnovaTotal), a.ssTotal, a.dfTotal)).endLine();
            return true;
        },
        GroupParts::PerGroup);
}

int OneWayMeansPane(records::PaneView* view, int slot, int item, int mode)
{
    return buildTextPane(
        view, slot, item,
        [&](AnalysisContext& context, AnalysisRecord& record, const GroupTables& t, PaneTextBuilder& text) {
            // The clamp keeps kind within the nine entries of kIntervalLabels, whatever the record
            // holds; a stored -1 becomes 0, the kind without intervals.
            const int kind = std::clamp(record.optionBlock1[layout::kWordIntervalKind], 0, 8);
            const double level = confidenceLevel(record);
            const std::vector<MeanInterval> intervals = ComputeMeanIntervals(t, kind, level);
            heading(text, record, ids::kMeansTitle, mode);
            text.appendString(ids::kMeansWith).append(" ");
            // Kinds 0 to 2 are no interval and plain standard errors, which depend on no
            // confidence level, so the title leaves it out. From kind 3 on the level stands before
            // the label.
            if (kind >= 3)
                text.append(FormatNumber(level, 16));
            text.appendString(kIntervalLabels[static_cast<std::size_t>(kind)]).endLine();
            text.rule(kMainRule);
            text.appendString(ids::kMeansColumns1).endLine();
            // Both branches take up 17 places for a factor name that fits, so the column headers
            // start at the same place in either mode.
            if (mode == kOneWayMode)
                text.appendPadded(factorHeader(record, 17, ids::kMeansLevelTitle, context), 17);
            else
                text.append(std::string(17, ' '));
            // Kinds 2 and 4 work with each level's own standard deviation, so their header differs
            // from that of the pooled kinds. A new kind has to be sorted into one of the two here
            // as well as in the label table.
            text.appendString(kind == 2 || kind == 4 ? ids::kMeansColumnsOwn : ids::kMeansColumnsPooled).endLine();
            text.rule(kMainRule);
            const tables::LimitsTable table(kMeansShape);
            for (int i = 0; i < t.levelCount; ++i) {
                if (overLimit(text))
                    break;
                const MeanInterval& iv = intervals[static_cast<std::size_t>(i)];
                text.append(table.row(t.name(i).substr(0, 15), t.counts[static_cast<std::size_t>(i)],
                                      t.means[static_cast<std::size_t>(i)], iv.standardError, iv.lower, iv.upper))
                    .endLine();
            }
            text.rule(kMainRule);
            // The total covers all levels, including those left out when the table stopped at the
            // text limit.
            text.appendFormatted(ids::kMeansTotal, {t.observationCount}).appendNumberRight(t.grandMean, 13).endLine();
            return true;
        },
        GroupParts::PerGroup);
}

int OneWayRangeTestPane(records::PaneView* view, int slot, int item, int mode)
{
    return buildTextPane(
        view, slot, item,
        [&](AnalysisContext& context, AnalysisRecord& record, const GroupTables& t, PaneTextBuilder& text) {
            // The methods run from 0 to 5. The clamp also keeps the string number built from
            // kRangeMethodFirst within the six method names.
            const int method = std::clamp(record.optionBlock1[layout::kWordRangeMethod], 0, 5);
            const double level = confidenceLevel(record);
            const RangeTest r = ComputeRangeTest(t, method, level);
            // Tested before the heading is written, so that the pane holds the message alone;
            // returning false then stores it without further steps.
            if (!r.valid) {
                text.appendString(ids::kInvalidData);
                return false;
            }
            const int k = t.levelCount;
            heading(text, record, kOneWayCode + item, mode);
            text.endLine().rule(kMainRule);
            text.appendString(ids::kRangeMethod).append(FormatNumber(level, 16)).appendString(ids::kRangePercent);
            text.appendString(ids::kRangeMethodFirst + method).endLine();
            if (mode == kOneWayMode)
                text.appendPadded(factorHeader(record, 15, ids::kRangeLevelTitle, context), 15);
            else
                text.append(std::string(15, ' '));
            text.appendString(ids::kRangeColumns).endLine();
            text.rule(kMainRule);
            const tables::ComparisonTable table(kRangeShape);
            for (int place = 0; place < k; ++place) {
                if (overLimit(text))
                    break;
                // r.order turns a place in the listing into a group number. Names, counts and
                // means are looked up by group, while the table also gets the place, so the two
                // indexes must not be exchanged.
                const int group = r.order[static_cast<std::size_t>(place)];
                text.append(table.group(t.name(group).substr(0, 15), t.counts[static_cast<std::size_t>(group)],
                                        t.means[static_cast<std::size_t>(group)], r, static_cast<std::size_t>(place)))
                    .endLine();
            }
            // Each column of r stands for one homogeneous group, so the number of columns is the
            // result. It comes from the test itself and is complete even if the listing was cut
            // short.
            record.paneResults[layout::kResultHomogeneousGroups] = static_cast<int>(r.columns.size());
            text.rule(kMainRule);
            text.appendString(ids::kRangeContrast);
            // The limits are empty where the method gives none. The header here and the rows below
            // make the same test, so the limits column and its heading appear or vanish together.
            if (!r.limits.empty())
                text.appendString(ids::kRangeLimits);
            text.endLine().rule(kMainRule);
            int significant = 0;
            bool stopped = false;
            // Each pair is taken once, the lower level first: 4 levels give 6 lines, 1-2, 1-3,
            // 1-4, 2-3, 2-4 and 3-4. The break at the text limit leaves only the inner loop, so
            // stopped is needed to end the outer one and to prevent a second "..." line.
            for (int i = 0; i < k && !stopped; ++i)
                for (int j = i + 1; j < k; ++j) {
                    if (overLimit(text)) {
                        stopped = true;
                        break;
                    }
                    // Each name is cut to 18 characters, so a label has at most 18 + 3 + 18 = 39,
                    // which fits the 41 places kRangeShape gives a pair. The first name is trimmed
                    // before joining, or its padding would stand in front of the dash.
                    const std::string label =
                        TrimBlanks(TrimBlanks(t.name(i).substr(0, 18)) + " - " + t.name(j).substr(0, 18));
                    const bool differs = r.differ(i, j);
                    // Counted as the lines are written, so the number stored below matches the
                    // pairs that appear in the table.
                    significant += differs ? 1 : 0;
                    // The sign follows the label, first level minus second: means of 4.5 and 6.0
                    // give -1.5.
                    const double difference =
                        t.means[static_cast<std::size_t>(i)] - t.means[static_cast<std::size_t>(j)];
                    // The limits form a table of k by k stored row after row. With 4 levels, the
                    // pair i = 1, j = 3 is entry 1 * 4 + 3 = 7; only entries with i below j are
                    // read.
                    if (r.limits.empty())
                        text.append(table.contrast(label, differs, difference));
                    else
                        text.append(table.contrast(label, differs, difference,
                                                   r.limits[static_cast<std::size_t>(i) * static_cast<std::size_t>(k) +
                                                            static_cast<std::size_t>(j)]));
                    text.endLine();
                }
            record.paneResults[layout::kResultSignificantPairs] = significant;
            text.rule(kMainRule);
            text.appendString(ids::kRangeFootnote).endLine().endLine();
            return true;
        },
        GroupParts::PerGroup);
}

// The mode is left unnamed because the text is the same in both comparisons; the parameter stays
// so that the signature matches the other shared panes.
int OneWayVarianceCheckPane(records::PaneView* view, int slot, int item, int)
{
    return buildTextPane(view, slot, item,
                         [&](AnalysisContext&, AnalysisRecord& record, const GroupTables& t, PaneTextBuilder& text) {
                             const VarianceCheck v = ComputeVarianceCheck(t.counts, t.stdDevs);
                             // Comparing variances takes at least two usable groups. Leaving
                             // before anything else is written keeps the message alone in the
                             // pane.
                             if (v.groupsUsed < 2) {
                                 text.appendString(ids::kCannotRunVarianceTests);
                                 return false;
                             }
                             // Keeps the smaller of the two P-values, so one test finding unequal
                             // variances is enough: 0.08 and 0.03 give 0.03. If one is missing the
                             // other is taken, and if both are, the result is missing too.
                             // Hartley's statistic is printed without a P-value and has no part in
                             // this.
                             double p = v.cochranP;
                             if (isMissing(p) || (!isMissing(v.bartlettP) && v.bartlettP < p))
                                 p = v.bartlettP;
                             record.paneResultDoubles[layout::kTestVarianceP] = p;
                             text.appendString(kOneWayCode + item).endLine().endLine();
                             text.appendString(ids::kCochranTest).append(FormatNumber(v.cochran, 16)).append("   ");
                             text.appendString(ids::kPValue).append(FormatNumber(v.cochranP, 16, NumberKind::Probability)).endLine();
                             text.appendString(ids::kBartlettTest).append(FormatNumber(v.bartlett, 16)).append("   ");
                             text.appendString(ids::kPValue).append(FormatNumber(v.bartlettP, 16, NumberKind::Probability)).endLine();
                             text.appendString(ids::kHartleyTest).append(FormatNumber(v.hartley, 16)).endLine();
                             return true;
                         },
                         GroupParts::PerGroup);
}

// ---- Multiple-Sample Comparison's own panes ------------------------------------------------------

int MultiSampleSummaryPane(records::PaneView* view, int slot, int item)
{
    AnalysisContext& context = programContext();
    AnalysisRecord* record = frameworkRecord(context, slot);
    if (!record)
        return 0;
    PaneTextBuilder text(context);
    text.appendString(ids::kMultiSampleSummaryTitle).endLine().endLine();
    // The column count is held to the size of columnTable, since both loops below index it
    // directly.
    const int k = std::min(record->columnCount, records::kColumnTableSize);
    for (int i = 0; i < k; ++i)
        text.appendFormatted(ids::kSampleName, {i + 1})
            .append(record->columnTable[static_cast<std::size_t>(i)].expression)
            .endLine();
    if (!record->selectionEntry.expression.empty())
        text.appendString(ids::kLabelSelectionVariable).append(record->selectionEntry.expression).endLine();
    text.endLine();
    // The data error is looked at only after the names are written, so the pane still shows which
    // samples were chosen. The message then takes the place of the counts and ranges, and the pane
    // counts as built.
    if (record->errorMessageId != 0) {
        text.append(errorText(context, record->errorMessageId)).endLine();
        StorePaneText(view, slot, item, text.text());
        return 1;
    }
    // Count, minimum and maximum come from the column entries themselves, so this pane needs no
    // group tables. The samples are numbered from 1 here as in the list of names.
    for (int i = 0; i < k; ++i) {
        const records::VariableEntry& column = record->columnTable[static_cast<std::size_t>(i)];
        text.appendFormatted(ids::kSampleValues, {i + 1, column.count}).append(FormatNumber(column.minimum, 16));
        text.appendString(ids::kRangeTo).append(FormatNumber(column.maximum, 16)).endLine();
    }
    return FinishTextPane(context, view, slot, item, text);
}

int MultiSampleStatsPane(records::PaneView* view, int slot, int item)
{
    return buildTextPane(
        view, slot, item,
        [&](AnalysisContext& context, AnalysisRecord& record, const GroupTables& t, PaneTextBuilder& text) {
            text.appendString(kMultiSampleCode + item).endLine().endLine();
            std::vector<std::span<const double>> columns;
            for (int i = 0; i < t.levelCount; ++i) {
                // Each sample is a column of its own, so its values are viewed in place instead of
                // being cut from the grouped values. A column without numbers gives an empty span,
                // which keeps the later samples at their level's index.
                const auto* values = record.columnTable[static_cast<std::size_t>(i)].numbers();
                columns.push_back(values ? std::span<const double>(*values) : std::span<const double>());
            }
            // The total row is computed from the grouped values of all samples together.
            statsTable(context, record, t, text, "", columns, t.groupedValues);
            return true;
        });
}

int MultiSampleKruskalWallisPane(records::PaneView* view, int slot, int item)
{
    return buildTextPane(view, slot, item,
                         [&](AnalysisContext&, AnalysisRecord& record, const GroupTables& t, PaneTextBuilder& text) {
                             text.appendString(kMultiSampleCode + item).endLine().endLine();
                             // The blanks stand above the sample names, where One-Way ANOVA puts
                             // the factor's name, so the rank header starts at the same column in
                             // both.
                             text.append(std::string(kStatisticWidth, ' ')).appendString(ids::kSampleRankHeader);
                             text.endLine();
                             kruskalWallisRows(record, t, text);
                             return true;
                         });
}

} // namespace orvan

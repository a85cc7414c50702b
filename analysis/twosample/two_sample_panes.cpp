// The text panes of Two-Sample Comparison: the analysis summary, the summary statistics of both
// samples side by side, and the comparisons of means, standard deviations, medians and whole
// distributions. Each leaves its test results in the record before the Commentator reads them.

#include <algorithm>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "analysis/builtin/builtin_pane_text.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/program_context.h"
#include "analysis/framework/text_pane_frame.h"
#include "kit/intl_settings.h"
#include "kit/number_text.h"
#include "kit/sample_statistics.h"
#include "analysis/twosample/two_sample_analysis.h"
#include "analysis/twosample/two_sample_strings.h"
#include "analysis/twosample/two_sample_tests.h"
#include "records/missing_value.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;
namespace str = twosample_strings;
namespace layout = records::twosample;
using records::kMissing;

// Widths are in characters. The rule of 60 spans a label column and two value columns of 20 each,
// and a name of at most 19 characters leaves one blank before the next column.
constexpr int kColumn = 20;
constexpr int kRule = 60;
constexpr std::size_t kShortName = 19;

std::string number(double value)
{
    return FormatNumber(value, 16);
}

// A P-value keeps its digits however small.
std::string probability(double value)
{
    return FormatNumber(value, 16, NumberKind::Probability);
}

// What every pane reads: the samples, their names and the computation's moments.
struct Samples {
    // A reference, as the panes write their test results back through it; a Samples must not
    // outlive the record.
    AnalysisRecord& record;
    // Views into the vectors of the record's variable table, not copies, so the table must stay
    // unchanged while a pane is being written. Missing values are still among them.
    std::span<const double> values[2];
    std::string names[2];
    SampleMoments moments[2];
};

// Gathers the input of a pane from two places: values and names from the first two entries of the
// variable table, moments from the results the computation left in the record.
Samples samplesOf(AnalysisRecord& record)
{
    Samples s{record, {}, {}, {}};
    const layout::Results& results = record.results<layout::Results>();
    for (std::size_t i = 0; i < 2; ++i) {
        const records::VariableEntry& e = record.variableTable[i];
        // An entry without numbers gives a null pointer, and its span then stays empty.
        if (const std::vector<double>* v = e.numbers())
            s.values[i] = *v;
        s.names[i] = e.expression;
    }
    // The counts are stored as floating-point numbers; adding 0.5 before the cast rounds to the
    // nearest whole number, so 11.9999 becomes 12 rather than 11. The last two members are only
    // filled with zeros, and no pane may read a range from them.
    s.moments[0] = {static_cast<int>(results.count1 + 0.5), results.mean1, results.sd1, 0.0, 0.0};
    s.moments[1] = {static_cast<int>(results.count2 + 0.5), results.mean2, results.sd2, 0.0, 0.0};
    return s;
}

// A dialog label as a pane's: without its mnemonic, followed by a blank.
std::string plainLabel(int stringId)
{
    std::string label = programContext().loadString(stringId);
    std::erase(label, '&');
    return label + " ";
}

// The title, " for " and the data column in the data-and-code form; panes 3 to 6 underline it.
void heading(PaneTextBuilder& text, const AnalysisRecord& record, int item, int underline)
{
    // Stays empty unless the data came as one column with codes, so in the other form both the
    // title and its underline get nothing added.
    std::string added;
    if (record.optionBlock1[layout::kWordInputForm] == layout::kCodedForm)
        added = programContext().loadString(ids::kJoinFor) + record.variableTable[layout::kEntryFirstField].expression;
    // Titles are numbered by pane, so the item number added to the base picks the string.
    text.appendString(str::kItemNameBase + item).append(added).endLine();
    // The underline string covers the title alone; one dash for each added character carries it
    // on. An addition of 12 characters gives 12 more dashes. Panes that pass 0 get no underline.
    if (underline != 0)
        text.appendString(underline).append(std::string(added.size(), '-')).endLine();
    text.endLine();
}

// Labels as long as a column keep a blank before the values: the label column widens.
void columnHeader(PaneTextBuilder& text, const Samples& s, int labelWidth)
{
    // Both names have to fit, since one long name would push the second column out of line.
    // Otherwise the names go on labelled lines of their own and a fixed header string stands above
    // the columns.
    if (s.names[0].size() <= kShortName && s.names[1].size() <= kShortName) {
        text.append(std::string(static_cast<std::size_t>(labelWidth), ' '));
        text.appendPadded(s.names[0], kColumn).appendPadded(s.names[1], kColumn);
    } else {
        text.append(plainLabel(str::kSample1Label)).append(s.names[0]).endLine();
        text.append(plainLabel(str::kSample2Label)).append(s.names[1]).endLine();
        text.endLine();
        // The header string gets only the excess over a standard column as its indent. labelWidth
        // must therefore be at least kColumn: a smaller one would turn into a huge unsigned
        // length.
        text.append(std::string(static_cast<std::size_t>(labelWidth - kColumn), ' '));
        text.appendString(str::kLongNamesHeader);
    }
    // The rule grows with the label column: a width of 20 gives 60 characters, a width of 27 gives
    // 67.
    text.endLine().rule(kRule + labelWidth - kColumn);
}

// The frame shared by the text panes: DataTextPane supplies the record, samplesOf reads it, the
// body writes the text and stores its test results, and FinishTextPane takes over the text.
// Results stored in the body are thus in the record before the pane is finished.
template <class Body> int buildPane(records::PaneView* view, int slot, int item, Body body)
{
    return DataTextPane(view, slot, item, [&](AnalysisContext&, AnalysisRecord& record) {
        Samples s = samplesOf(record);
        PaneText text;
        body(s, text);
        return FinishTextPane(view, slot, item, text);
    });
}

} // namespace

// Shows what was read rather than a test: the names of the samples, the selection if there is one,
// and the count and range of each sample.
int TwoSampleSummaryPane(records::PaneView* view, int slot, int item)
{
    return buildPane(view, slot, item, [&](Samples& s, PaneTextBuilder& text) {
        AnalysisRecord& r = s.record;
        heading(text, r, item, 0);
        text.append(plainLabel(str::kSample1Label)).append(s.names[0]).endLine();
        text.append(plainLabel(str::kSample2Label)).append(s.names[1]).endLine();
        if (!r.selectionEntry.expression.empty())
            text.appendString(ids::kLabelSelectionVariable).append(r.selectionEntry.expression).endLine();
        text.endLine();
        // Count, minimum and maximum come from the variable table, because the moments in Samples
        // carry no range.
        for (std::size_t i = 0; i < 2; ++i) {
            const records::VariableEntry& e = r.variableTable[i];
            text.appendFormatted(i == 0 ? str::kSample1Range : str::kSample2Range, {e.count})
                .append(number(e.minimum))
                .appendString(ids::kRangeTo)
                .append(number(e.maximum))
                .endLine();
        }
    });
}

// Prints one row for each chosen statistic, with both samples side by side. The count is always
// shown, so it has no option word: word k belongs to statistic k + 1, and that shift runs through
// all the loops below.
int TwoSampleStatisticsPane(records::PaneView* view, int slot, int item)
{
    return buildPane(view, slot, item, [&](Samples& s, PaneTextBuilder& text) {
        AnalysisRecord& r = s.record;
        StatisticRequests wanted{};
        wanted[kStatCount] = 1;
        // Becomes true when a statistic is chosen that the stored moments cannot supply. With only
        // the average and the standard deviation chosen, the samples need not be gone through
        // again.
        bool more = false;
        for (int k = 0; k < kSummaryStatisticCount - 1; ++k) {
            wanted[static_cast<std::size_t>(k + 1)] =
                r.optionBlock1[static_cast<std::size_t>(layout::kWordFirstStatistic + k)];
            if (wanted[static_cast<std::size_t>(k + 1)] != 0 && k + 1 != kStatAverage &&
                k + 1 != kStatStandardDeviation)
                more = true;
        }
        StatisticResults stats[2];
        for (std::size_t i = 0; i < 2; ++i) {
            // Cells that nothing fills later hold the missing value instead of a zero that would
            // look like a result.
            stats[i].fill(kMissing);
            if (more) {
                stats[i] = ComputeSummaryStatistics(s.values[i], wanted);
                r.sortedFlag = 0;
                // The standardized skewness and kurtosis of each sample go into slots of their own
                // in the record, besides the table.
                r.paneResultDoubles[i == 0 ? layout::kTestSkewness1 : layout::kTestSkewness2] =
                    stats[i][kStatStandardizedSkewness];
                r.paneResultDoubles[i == 0 ? layout::kTestKurtosis1 : layout::kTestKurtosis2] =
                    stats[i][kStatStandardizedKurtosis];
            }
            // Written after the computation on purpose: these three replace whatever it returned,
            // so the table agrees with the moments the other panes use.
            stats[i][kStatCount] = s.moments[i].count;
            stats[i][kStatAverage] = s.moments[i].mean;
            stats[i][kStatStandardDeviation] = s.moments[i].sd;
        }
        // The width starts at one column and grows to the longest label among the chosen rows,
        // plus one blank. A label of 24 characters makes it 25; labels of up to 19 leave it at 20.
        // Rows that are not shown do not widen it.
        int labelWidth = kColumn;
        for (int k = 0; k < kSummaryStatisticCount - 1; ++k)
            if (r.optionBlock1[static_cast<std::size_t>(layout::kWordFirstStatistic + k)] != 0)
                labelWidth = std::max(
                    labelWidth,
                    static_cast<int>(programContext().loadString(ids::kStatisticLabelFirst + 1 + k).size()) + 1);
        heading(text, r, item, 0);
        columnHeader(text, s, labelWidth);
        // The first label is that of the count, which heads the table whatever the options say.
        text.appendPadded(programContext().loadString(ids::kStatisticLabelFirst), labelWidth);
        for (const auto& st : stats) {
            char cell[32];
            // The 20 in the format is kColumn written out; the two must change together or the
            // count row falls out of line with the rows below.
            std::snprintf(cell, sizeof cell, "%-20d", countOf(st[kStatCount]));
            text.append(cell);
        }
        text.endLine();
        for (int k = 0; k < kSummaryStatisticCount - 1; ++k) {
            if (r.optionBlock1[static_cast<std::size_t>(layout::kWordFirstStatistic + k)] == 0)
                continue;
            text.appendPadded(programContext().loadString(ids::kStatisticLabelFirst + 1 + k), labelWidth);
            for (const auto& st : stats) {
                text.append(StatisticCellText(st[static_cast<std::size_t>(k + 1)], k + 1, kColumn));
            }
            text.endLine();
        }
        // Uses the same width formula as the rule under the column header, so the two lines match.
        text.rule(kRule + labelWidth - kColumn).endLine();
    });
}

// Writes the interval of each mean, the two intervals for their difference and the t tests, with
// equal and with unequal variances. CompareMeans does all the arithmetic; the pane only lays it
// out and stores what the Commentator reads.
int TwoSampleMeansPane(records::PaneView* view, int slot, int item)
{
    return buildPane(view, slot, item, [&](Samples& s, PaneTextBuilder& text) {
        AnalysisRecord& r = s.record;
        // In percent, such as 95; CompareMeans turns it into a tail area, and the text prints it
        // as it stands.
        const double level = r.optionValue(layout::kValueConfidence);
        const MeansComparison m = CompareMeans(s.moments[0], s.moments[1], level);
        heading(text, r, item, str::kMeansUnderline);
        for (std::size_t i = 0; i < 2; ++i)
            text.append(number(level))
                .appendString(str::kMeanInterval)
                .append(s.names[i])
                .append(": ")
                .append(number(s.moments[i].mean))
                .append(" +/- ")
                .append(number(m.meanHalfWidth[i]))
                .endLine();
        text.append(number(level)).appendString(str::kDifferenceIntervals).endLine();
        // The difference is sample 1 minus sample 2 on both lines; only the half width depends on
        // the assumption about the variances.
        text.appendString(str::kEqualVariances)
            .append(number(m.difference))
            .append(" +/- ")
            .append(number(m.pooledHalfWidth))
            .endLine();
        text.appendString(str::kUnequalVariances)
            .append(number(m.difference))
            .append(" +/- ")
            .append(number(m.welchHalfWidth))
            .endLine()
            .endLine();
        // The difference and both half widths are stored, so either interval can be formed again
        // from the record as difference plus or minus half width.
        r.paneResultDoubles[layout::kTestMeanDifference] = m.difference;
        r.paneResultDoubles[layout::kTestPooledHalfWidth] = m.pooledHalfWidth;
        r.paneResultDoubles[layout::kTestWelchHalfWidth] = m.welchHalfWidth;

        text.appendString(str::kTTests).endLine().endLine();
        text.appendString(str::kMeansNull).endLine().endLine();
        // The order must be that of the P-values in ThreeTails: two-sided, greater, less. Changing
        // it here alone would print the P-values under the wrong hypotheses.
        const int alternatives[] = {str::kMeansNotEqual, str::kMeansGreater, str::kMeansLess};
        for (std::size_t k = 0; k < 3; ++k) {
            // A blank line separates the alternatives, with none before the first.
            if (k > 0)
                text.endLine();
            text.appendString(alternatives[k]).endLine();
            text.appendString(str::kTEqual)
                .append(number(m.pooledT))
                .appendString(str::kPValue)
                .append(probability(m.pooledP[k]))
                .endLine();
            text.appendString(str::kTUnequal)
                .append(number(m.welchT))
                .appendString(str::kPValue)
                .append(probability(m.welchP[k]))
                .endLine();
        }
        // The Commentator chooses the interval by the F test.
        r.paneResultDoubles[layout::kTestFTestP] = CompareStdDevs(s.moments[0], s.moments[1], level).p[0];
    });
}

// Sets out standard deviations, variances and degrees of freedom in two columns, then the
// intervals and the F test, all from one call of CompareStdDevs. The ratio is the variance of
// sample 1 over that of sample 2, so "greater" refers to sample 1.
int TwoSampleStdDevPane(records::PaneView* view, int slot, int item)
{
    return buildPane(view, slot, item, [&](Samples& s, PaneTextBuilder& text) {
        AnalysisRecord& r = s.record;
        const double level = r.optionValue(layout::kValueConfidence);
        const StdDevComparison c = CompareStdDevs(s.moments[0], s.moments[1], level);
        // Interval limits are parted by the list separator of the user's settings, so that they
        // stay distinct where the decimal sign is a comma.
        const std::string separator(1, intlSettings().listSeparator);
        heading(text, r, item, str::kStdDevUnderline);
        columnHeader(text, s, kColumn);
        const double sd1 = s.moments[0].sd, sd2 = s.moments[1].sd;
        text.appendString(str::kStdDevRow).appendPadded(number(sd1), kColumn).append(number(sd2)).endLine();
        text.appendString(str::kVarianceRow)
            .appendPadded(number(sd1 * sd1), kColumn)
            .append(number(sd2 * sd2))
            .endLine();
        char df1[32], df2[32];
        // The counts become text first because appendPadded takes text; both buffers have ample
        // room for any int.
        std::snprintf(df1, sizeof df1, "%-16d", c.df1);
        std::snprintf(df2, sizeof df2, "%-16d", c.df2);
        text.appendString(str::kDfRow).appendPadded(df1, kColumn).append(df2).endLine().endLine();
        text.appendString(str::kVarianceRatio).append(number(c.ratio)).endLine().endLine();
        text.append(number(level)).appendString(str::kStdDevIntervals).endLine();
        for (std::size_t i = 0; i < 2; ++i)
            text.appendString(str::kStdDevOf)
                .append(s.names[i])
                .append(": [")
                .append(number(c.sdLower[i]))
                .append(separator)
                .append(number(c.sdUpper[i]))
                .append("]")
                .endLine();
        // Only the closing bracket is added here, unlike the lines above, so the opening one has
        // to be part of the string.
        text.appendString(str::kRatioInterval)
            .append(number(c.ratioLower))
            .append(separator)
            .append(number(c.ratioUpper))
            .append("]")
            .endLine()
            .endLine();
        // The limits of the variance ratio are kept; a ratio of 1 between them means the interval
        // does not exclude equal variances.
        r.paneResultDoubles[layout::kTestRatioLower] = c.ratioLower;
        r.paneResultDoubles[layout::kTestRatioUpper] = c.ratioUpper;

        text.appendString(str::kFTest).endLine().endLine();
        text.appendString(str::kSigmaNull).endLine().endLine();
        // Same order as c.p: two-sided, upper tail, lower tail. A large ratio gives a small
        // P-value on the second line.
        const int alternatives[] = {str::kSigmaNotEqual, str::kSigmaGreater, str::kSigmaLess};
        for (std::size_t k = 0; k < 3; ++k) {
            if (k > 0)
                text.endLine();
            text.appendString(alternatives[k]).endLine();
            text.appendString(str::kFStatistic)
                .append(number(c.ratio))
                .appendString(str::kPValue)
                .append(probability(c.p[k]))
                .endLine();
        }
    });
}

// Writes both medians, the average ranks and the W test. Unlike the means and standard deviations,
// these need the values themselves and not just their moments.
int TwoSampleMediansPane(records::PaneView* view, int slot, int item)
{
    return buildPane(view, slot, item, [&](Samples& s, PaneTextBuilder& text) {
        AnalysisRecord& r = s.record;
        // The sorted samples come from TwoSampleSorted and must hold the same nonmissing values as
        // the plain ones, since the test takes its sizes from the latter and its ranks from the
        // former.
        const MannWhitneyResult w =
            MannWhitneySorted(s.values[0], s.values[1], TwoSampleSorted(r, 0), TwoSampleSorted(r, 1));
        r.sortedFlag = 0;
        heading(text, r, item, str::kMediansUnderline);
        text.appendString(str::kMedian1).append(number(w.median1)).endLine().endLine();
        text.appendString(str::kMedian2).append(number(w.median2)).endLine().endLine();
        text.appendString(str::kWTest).endLine().endLine();
        text.appendString(str::kMediansNull).endLine().endLine();
        text.appendString(str::kAverageRank1).append(number(w.averageRank1)).endLine();
        text.appendString(str::kAverageRank2).append(number(w.averageRank2)).endLine().endLine();
        // The order follows w.p. W falls as sample 1 rises, so MannWhitneySorted has already
        // swapped the tails to make p[1] the P-value for a greater median 1.
        const int alternatives[] = {str::kMediansNotEqual, str::kMediansGreater, str::kMediansLess};
        for (std::size_t k = 0; k < 3; ++k) {
            if (k > 0)
                text.endLine();
            text.appendString(alternatives[k]).endLine();
            text.appendString(str::kWStatistic)
                .append(number(w.w))
                .appendString(str::kPValue)
                .append(probability(w.p[k]))
                .endLine();
        }
        // The two-sided P-value is the only result of this pane that goes into the record.
        r.paneResultDoubles[layout::kTestMannWhitneyP] = w.p[0];
    });
}

// Compares the whole distributions by the largest distance between their step functions; a
// difference in spread or shape counts as well as one in location.
int TwoSampleDistributionsPane(records::PaneView* view, int slot, int item)
{
    return buildPane(view, slot, item, [&](Samples& s, PaneTextBuilder& text) {
        AnalysisRecord& r = s.record;
        // Order is all this test uses, so it takes just the sorted samples and neither moments nor
        // confidence level.
        const KolmogorovSmirnovResult ks = KolmogorovSmirnovSorted(TwoSampleSorted(r, 0), TwoSampleSorted(r, 1));
        r.sortedFlag = 0;
        heading(text, r, item, str::kDistributionsUnderline);
        text.appendString(str::kDistanceDN).append(number(ks.distance)).endLine();
        text.appendString(str::kStatisticK).append(number(ks.k)).endLine();
        text.appendString(str::kApproximateP).append(probability(ks.p)).endLine();
        // The distance and its P-value are stored; the scaled statistic K is only printed.
        r.paneResultDoubles[layout::kTestKsDistance] = ks.distance;
        r.paneResultDoubles[layout::kTestKsP] = ks.p;
    });
}

} // namespace orvan

// The table of means of Multifactor ANOVA and its multiple range tests: the least-squares (or
// cell) means of every level and two-factor cell with intervals, and the comparison of one
// factor's least-squares means by one of six methods.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/framework/record_slots.h"
#include "analysis/framework/program_context.h"
#include "analysis/framework/text_pane_frame.h"
#include "kit/distributions/wrappers.h"
#include "kit/number_text.h"
#include "kit/pane_tables.h"
#include "kit/pane_text.h"
#include "kit/string_helpers.h"
#include "analysis/multifactor/multifactor_analysis.h"
#include "analysis/multifactor/multifactor_record.h"
#include "analysis/multifactor/multifactor_strings.h"
#include "analysis/oneway/group_statistics.h"
#include "records/missing_value.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;
namespace strings = multifactor_strings;
using namespace records::multifactor;
using multifactor::RecordView;
using records::isMissing;
using records::kMissing;

constexpr int kRule = 80;
// Checked before a row is added, so the finished text can pass this size by one row and the
// closing lines.
constexpr std::size_t kTextLimit = 60000;
constexpr int kRangeNameWidth = 15;
constexpr int kNoEstimateOfError = 1043;
constexpr int kInvalidData = 1005;
// Methods 0 to 3 give each pair its own limit and get the limits column; methods 4 and 5 print the
// difference alone.
constexpr int kPairwiseMethods = 4;

// The interval of a mean: its standard error scaled to the term's error, and t times it either side.
struct Limits {
    double scale; // missing when the term has no error to scale to
    // Zero when the degrees of freedom are not positive, which shrinks the interval to the mean
    // itself.
    double t;
};

// Finds the error term this model term is tested against and turns the confidence level into a
// two-sided t. At 95 percent alpha is 0.05, so the quantile is taken at 0.975. The result depends
// on the term and not on the level, so callers compute it once per factor or pair and reuse it for
// each row.
Limits limitsOf(const RecordView& v, int term)
{
    const multifactor::ErrorTerm e = ErrorTermOf(v, term);
    // The residual's degrees of freedom, unrounded, unless another term is the error.
    const double df = e.code >= 2 ? e.df : v.dfE();
    const double alpha = 1.0 - v.confidence() / 100.0;
    return {ErrorScale(v, e), df > 0.0 ? TQuantile(1.0 - alpha / 2.0, df) : 0.0};
}

// Writes one row for a factor level or a two-factor cell; both kinds live in the same record
// arrays, so the caller must pass an index that already includes the offset.
void meanRow(PaneTextBuilder& text, const std::string& level, const RecordView& v, int cell, bool leastSquares,
             const Limits& limits)
{
    const double mean = leastSquares ? v.lsMean(cell) : v.cellMean(cell);
    const double stored = v.standardError(cell);
    // The stored standard error is the same for either kind of mean. A missing value on either
    // side makes the product missing instead of entering the multiplication as a number.
    const double se = isMissing(stored) || isMissing(limits.scale) ? kMissing : stored * limits.scale;
    // The limits need both the mean and its error; if one is missing the row still prints its
    // count and whatever else is known.
    const bool interval = !isMissing(se) && !isMissing(mean);
    text.append(tables::LimitsTable(tables::kFactorMeansShape)
                    .row(level, v.count(cell), mean, se, interval ? mean - limits.t * se : kMissing,
                         interval ? mean + limits.t * se : kMissing))
        .endLine();
}

bool overLimit(const PaneTextBuilder& text)
{
    return text.text().size() > kTextLimit;
}

} // namespace

// Builds the text top down: titles, grand mean, the levels of each factor, then the cells of each
// two-factor term in the model. The least-squares switch picks the title, the grand mean and the
// cell means together, so the three agree within one table.
int MultiFactorMeansTablePane(records::PaneView* view, int slot, int item)
{
    return DataTextPane(view, slot, item, [&](AnalysisContext& context, AnalysisRecord& record) {
        const RecordView v(record);
        const bool leastSquares = v.word(kWordLeastSquaresMeans) != 0;
        const int nF = v.factors();

        PaneTextBuilder text(context);
        text.appendString(leastSquares ? strings::kLeastSquaresMeansFor : strings::kMeansFor)
            .append(v.responseName())
            .endLine();
        text.appendString(strings::kMeansWith)
            .append(" ")
            .append(FormatNumber(v.confidence(), 16))
            .append(" ")
            .appendString(strings::kMeansIntervals)
            .endLine();
        text.rule(kRule);
        text.appendString(strings::kMeansColumns).endLine();
        // The second heading line is the string whose id follows the first, so the two ids must
        // stay adjacent.
        text.appendString(strings::kMeansColumns + 1).endLine();
        text.rule(kRule);
        // The grand mean has a count and a value but no standard error or limits.
        text.appendString(strings::kGrandMean)
            .appendInteger(countOf(v.results().observationCount), -8)
            .append(" ")
            .append(FormatNumber(leastSquares ? v.results().leastSquaresMean : v.results().responseMean, 13))
            .endLine();

        for (int f = 0; f < nF; ++f) {
            text.append(v.factorName(f)).endLine();
            // A main effect's term index equals its factor index, so f serves for both.
            const Limits limits = limitsOf(v, f);
            const int first = v.offset(f);
            for (int k = 0; k < v.levels(f); ++k) {
                // The break ends this factor only. The loop over factors goes on, so a later
                // factor adds its name and one line of dots.
                if (overLimit(text)) {
                    text.append("...").endLine();
                    break;
                }
                meanRow(text, v.levelName(first + k) + "  ", v, first + k, leastSquares, limits);
            }
        }
        // A model of main effects alone has no two-factor terms to look up.
        if (v.order() > 1 && nF > 0) {
            for (int f = 0; f < nF; ++f)
                for (int g = f + 1; g < nF; ++g) {
                    const int term = v.pairTerm(f, g);
                    // Terms taken out of the model have no cells to show, and are skipped before
                    // their heading is written.
                    if (!v.included(term))
                        continue;
                    text.append(v.factorName(f)).appendString(strings::kBy).append(v.factorName(g)).endLine();
                    const Limits limits = limitsOf(v, term);
                    const int first = v.pairOffset(f, g);
                    // Cells of a pair are stored row by row, the second factor running fastest.
                    // With 3 levels in the second factor, a = 1 and b = 2 give first + 5.
                    const int Lb = v.levels(g);
                    bool stopped = false;
                    // The break below leaves only the loop over b; this flag ends the loop over a
                    // as well, so the dots appear once per pair.
                    for (int a = 0; a < v.levels(f) && !stopped; ++a)
                        for (int b = 0; b < Lb; ++b) {
                            if (overLimit(text)) {
                                text.append("...").endLine();
                                stopped = true;
                                break;
                            }
                            // Each name is cut to 10 characters, so the label with its two blanks
                            // takes at most 22.
                            meanRow(text,
                                    v.levelName(v.offset(f) + a).substr(0, 10) + " " +
                                        v.levelName(v.offset(g) + b).substr(0, 10) + " ",
                                    v, first + a * Lb + b, leastSquares, limits);
                        }
                }
        }
        text.rule(kRule);
        return FinishTextPane(context, view, slot, item, text);
    });
}

// Compares the levels of one factor in two tables, first the groups and then the pairwise
// differences, and leaves three summary numbers in the record. It uses least-squares means
// whatever the means table is set to show.
int MultiFactorRangeTestsPane(records::PaneView* view, int slot, int item)
{
    return DataTextPane(view, slot, item, [&](AnalysisContext& context, AnalysisRecord& record) {
        const RecordView v(record);
        // The inner max keeps the upper bound at 0 when there are no factors, because std::clamp
        // requires the lower bound not to exceed the upper.
        const int f = std::clamp(v.word(kWordRangeFactor), 0, std::max(0, v.factors() - 1));
        const int method = std::clamp(v.word(kWordRangeMethod), 0, 5);
        const multifactor::ErrorTerm e = ErrorTermOf(v, f);
        // The whole-number form serves only the test for zero below; the comparison itself takes
        // its degrees of freedom from the error term.
        const int dfE = countOf(v.dfE());

        // Error degrees of freedom below 1 leave the message alone, before any heading.
        if (e.df < 1)
            return StorePaneText(view, slot, item, context.loadString(kInvalidData));
        PaneTextBuilder text(context);
        // The title's string id is counted from a base by item number, so the item order and the
        // string order must match.
        text.appendString(kProcCode + item)
            .appendString(strings::kFor)
            .append(v.responseName())
            .appendString(strings::kBy)
            .append(v.factorName(f))
            .endLine()
            .endLine();
        // Without a residual or another error term there is nothing to judge a difference by.
        if (e.code == 0 || dfE == 0) {
            text.append(context.loadString(kNoEstimateOfError)).endLine();
            return StorePaneText(view, slot, item, text.text());
        }

        const int L = v.levels(f);
        const int first = v.offset(f);
        std::vector<double> means;
        std::vector<std::int32_t> counts;
        // From here on levels are numbered from 0 within the factor. The test's order, differ and
        // limits use this numbering, while the record's arrays need first added.
        for (int k = 0; k < L; ++k) {
            means.push_back(v.lsMean(first + k));
            counts.push_back(v.count(first + k));
        }
        // A missing mean square goes in as zero, so the missing marker does not enter the
        // arithmetic.
        const double E = isMissing(e.meanSquare) ? 0.0 : e.meanSquare;
        const RangeTest test =
            ComputeRangeTest(RangeTestInput{means, counts, E, v.mse(), e.df, false}, method, v.confidence());

        const tables::ComparisonTable table(tables::kFactorRangeShape);
        text.rule(kRule);
        text.appendString(ids::kRangeMethod)
            .append(FormatNumber(v.confidence(), 16))
            .appendString(ids::kRangePercent)
            .appendString(ids::kRangeMethodFirst + method)
            .endLine();
        // The first column is headed by the factor's name, or by a general title when the name
        // is wider than the column; either is padded to the column's width.
        const std::string factorName = v.factorName(f);
        const std::string levelTitle = factorName.size() > static_cast<std::size_t>(kRangeNameWidth)
                                           ? context.loadString(ids::kRangeLevelTitle)
                                           : factorName;
        text.appendPadded(levelTitle, kRangeNameWidth).appendString(strings::kRangeColumns).endLine();
        text.rule(kRule);
        // Rows follow the test's order, not the level order. If order is {2, 0, 1}, the third
        // level is printed first, and place 0 tells the table which row of the grouping to draw.
        for (std::size_t place = 0; place < test.order.size(); ++place) {
            if (overLimit(text)) {
                text.append("...").endLine();
                break;
            }
            const int k = test.order[place];
            text.append(table.group(v.levelName(first + k).substr(0, kRangeNameWidth),
                                    counts[static_cast<std::size_t>(k)], means[static_cast<std::size_t>(k)], test,
                                    place))
                .endLine();
        }
        text.rule(kRule);
        text.appendString(strings::kContrastColumns);
        // This condition must match the one that chooses the contrast row below, or headings and
        // columns would disagree.
        if (method < kPairwiseMethods)
            text.appendString(strings::kLimitsColumn);
        text.endLine();
        text.rule(kRule);

        // Comparing each count with the first is enough: if any two differ, at least one of them
        // differs from the first.
        int unequal = 0;
        for (int k = 1; k < L; ++k)
            if (counts[static_cast<std::size_t>(k)] != counts[0])
                unequal = 1;
        int significant = 0;
        bool stopped = false;
        // Takes each pair once with i below j; 4 levels give 6 rows.
        for (int i = 0; i < L && !stopped; ++i)
            for (int j = i + 1; j < L; ++j) {
                if (overLimit(text)) {
                    if (j > i + 1)
                        text.append("...").endLine();
                    stopped = true;
                    break;
                }
                // The first name is trimmed on its own; the second keeps its leading blanks, only
                // the ends of the whole label are trimmed again.
                const std::string pair = TrimBlanks(TrimBlanks(v.levelName(first + i).substr(0, 17)) + " - " +
                                                    v.levelName(first + j).substr(0, 17));
                // An invalid test marks no pair as different, and differ is not asked in that
                // case.
                const bool differs = test.valid && test.differ(i, j);
                // Counted as rows are written, so pairs beyond the text limit are not in the
                // total.
                significant += differs ? 1 : 0;
                const double difference = means[static_cast<std::size_t>(i)] - means[static_cast<std::size_t>(j)];
                // The limits form an L by L table stored by rows: with L = 4, the pair 1 and 3 is
                // entry 7. An empty table falls back to the row without a limit.
                text.append(method < kPairwiseMethods && !test.limits.empty()
                                ? table.contrast(pair, differs, difference,
                                                 test.limits[static_cast<std::size_t>(i) * static_cast<std::size_t>(L) +
                                                             static_cast<std::size_t>(j)])
                                : table.contrast(pair, differs, difference))
                    .endLine();
            }
        text.rule(kRule);
        text.appendString(ids::kRangeFootnote).endLine().endLine();
        // Stored only once both tables are done; the early returns above leave the earlier values
        // in place.
        record.paneResults[kResultUnequalGroupSizes] = unequal;
        record.paneResults[kResultSignificantPairs] = significant;
        record.paneResults[kResultHomogeneousGroups] = static_cast<int>(test.columns.size());
        return FinishTextPane(context, view, slot, item, text);
    });
}

} // namespace orvan

/*
 * Files canonical correlations in an analysis record and turns them back into two texts, a plot
 * and columns for the sheet. ComputeCanon has to run first: it writes the option words, the result
 * blocks and the error id, from which CanonOf rebuilds the results for the other functions. The
 * canonical variables themselves are not filed but worked out again from the record's loaded
 * columns whenever they are wanted, so those columns must still be the ones that were computed.
 * Building the summary also stores the number of significant pairs, which the commentary reads.
 */
#include "modules/multivariate/canon_analysis.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "kit/graph_axes.h"
#include "kit/graph_builder.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "modules/framework/module_save_results_dialog.h"
#include "modules/multivariate/components_plots.h"
#include "modules/multivariate/error_ids.h"
#include "modules/multivariate/pcomp_analysis.h"
#include "platform/cursor.h"
#include "platform/message_box.h"
#include "records/analysis_record.h"
#include "records/canon_layout.h"
#include "records/missing_value.h"
#include "resources/NORBEX/norbex_ids.h"

namespace polmare {
namespace {

namespace ids = resource_ids::norbex;

namespace mf = modframework;
namespace multv = records::multv;
namespace cn = records::canon;

constexpr int kLeastNameWidth = 10;
// The data table's rules are typed as 12 dashes and a blank to match this width, so the two have
// to change together.
constexpr int kScoreColumn = 13;
// Length of the whole data table text, in characters, past which no further rows are added.
constexpr std::size_t kListingLimit = 59952;
constexpr std::uint32_t kPlotMask = 47991;
constexpr int kNotJoined = 0;
constexpr int kMarkers = 1;
const std::string kLineEnd = "\r\n";

// The index is not checked, so it must be one of the option word positions of the layout.
std::int32_t word(const records::CProcDoc& record, int index)
{
    return record.optionBlock1[static_cast<std::size_t>(index)];
}

std::string printed(const char* format, int value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// Text longer than the width is returned whole, not cut, so a long name pushes the rest of its
// line to the right.
std::string padded(std::string text, std::size_t width)
{
    if (text.size() < width)
        text.append(width - text.size(), ' ');
    return text;
}

// A resource string holding one "%d".
std::string withCount(int id, int value)
{
    std::string text = mf::LoadResString(id);
    if (const auto at = text.find("%d"); at != std::string::npos)
        text.replace(at, 2, std::to_string(value));
    return text;
}

// The stored count is limited to the table's size, so a loop up to it cannot run past
// variableTable.
int variableCount(const records::CProcDoc& record)
{
    return std::clamp<int>(record.variableCount, 0, records::kVariableTableSize);
}

std::string nameOf(const records::CProcDoc& record, int variable)
{
    return mf::TrimBlanks(record.variableTable[static_cast<std::size_t>(variable)].expression);
}

std::vector<std::span<const double>> columnsOf(const records::CProcDoc& record)
{
    return RecordColumns(record);
}

// The first set's (0) or the second set's (1) canonical variable of the pair, one value per
// data row; none when the columns are gone.
std::vector<double> variableOf(const records::CProcDoc& record, const CanonicalCorrelations& c, int set, int pair)
{
    // CanonicalVariable looks up columns, means and deviations by position without checking them,
    // so the number of columns and the pair have to be tested before the call.
    const std::vector<std::span<const double>> columns = columnsOf(record);
    if (columns.size() != static_cast<std::size_t>(c.p1 + c.q) || pair < 0 || pair >= c.q)
        return {};
    return CanonicalVariable(c, columns, set, pair);
}

// A row outside the vector gives the missing value, so a short or empty vector prints as missing
// cells instead of being read past its end.
double valueAt(const std::vector<double>& values, int row)
{
    return row >= 0 && static_cast<std::size_t>(row) < values.size() ? values[static_cast<std::size_t>(row)]
                                                                       : records::kMissing;
}

// The coefficients are stored row by row, one row per variable and one column per pair: with q =
// 2, variable 1 in pair 0 is entry 2. The argument `first` shifts only the lookup of names,
// because each set's matrix starts at its own row 0.
std::string coefficientLines(const records::CProcDoc& record, const std::vector<double>& coefficients, int first,
                             int count, int q, int width)
{
    std::string text;
    for (int v = 0; v < count; ++v) {
        text += padded(nameOf(record, first + v), static_cast<std::size_t>(width)) + " ";
        for (int k = 0; k < q; ++k)
            text += mf::FormatNumberLeft(valueAt(coefficients, v * q + k), 13);
        text += kLineEnd;
    }
    return text;
}

} // namespace

// The blocks are filed after a refusal too, empty or as far as the computation got, so that
// results of an earlier run do not stay behind under a new error. The size of the second set is
// not written here; CanonOf takes it from its own option word.
void ComputeCanon(records::CProcDoc& record)
{
    const std::vector<std::span<const double>> columns = columnsOf(record);
    const int p1 = word(record, cn::kOptFirstCount);
    CanonicalCorrelations c;
    // At least one column must be left for the second set: with 4 loaded columns, p1 may be 1 to 3
    // here. Whether the second set is too large for the first is decided in the computation.
    if (columns.empty() || p1 < 1 || static_cast<int>(columns.size()) <= p1)
        c.errorId = kNotEnoughData;
    else
        c = ComputeCanonicalCorrelations(columns, std::max<int>(record.rowsAtSetup, 0), p1);
    record.errorMessageId = c.errorId;
    auto& words = record.optionBlock1;
    words[cn::kOptCompleteRows] = c.completeRows;
    // The extent is a number of rows and this word a row position from 0, hence the 1 between
    // them: an extent of 7 gives 6.
    words[cn::kOptLastComplete] = c.rowExtent - 1;
    words[cn::kOptRowExtent] = c.rowExtent;
    auto& table = record.columnTable;
    // The flags are copied into 32-bit integers because CanonOf reads this block back as a vector
    // of that type.
    table[cn::kBlockRowFlags].data = std::vector<std::int32_t>(c.rowComplete.begin(), c.rowComplete.end());
    table[cn::kBlockEigenvalues].data = c.eigenvalues;
    table[cn::kBlockCorrelations].data = c.correlations;
    table[cn::kBlockFirstCoefficients].data = c.firstCoefficients;
    table[cn::kBlockSecondCoefficients].data = c.secondCoefficients;
    // One block holds both, the p means first and the p deviations after them. CanonOf splits it
    // at p, so the order matters.
    std::vector<double> moments = c.means;
    moments.insert(moments.end(), c.deviations.begin(), c.deviations.end());
    table[cn::kBlockMeansAndDeviations].data = std::move(moments);
}

CanonicalCorrelations CanonOf(const records::CProcDoc& record)
{
    CanonicalCorrelations c;
    c.errorId = record.errorMessageId;
    c.p1 = std::max<int>(word(record, cn::kOptFirstCount), 0);
    c.q = std::max<int>(word(record, cn::kOptSecondCount), 0);
    c.completeRows = word(record, cn::kOptCompleteRows);
    c.rowExtent = word(record, cn::kOptRowExtent);
    if (const std::vector<std::int32_t>* flags = record.columnTable[cn::kBlockRowFlags].flags())
        c.rowComplete.assign(flags->begin(), flags->end());
    c.eigenvalues = ResultBlock(record, cn::kBlockEigenvalues);
    c.firstCoefficients = ResultBlock(record, cn::kBlockFirstCoefficients);
    c.secondCoefficients = ResultBlock(record, cn::kBlockSecondCoefficients);
    const std::vector<double>& moments = ResultBlock(record, cn::kBlockMeansAndDeviations);
    const auto p = static_cast<std::size_t>(c.p1 + c.q);
    // For p above 0, a block of another length leaves the means empty, which the size test further
    // down turns into an error.
    if (moments.size() == 2 * p) {
        c.means.assign(moments.begin(), moments.begin() + static_cast<std::ptrdiff_t>(p));
        c.deviations.assign(moments.begin() + static_cast<std::ptrdiff_t>(p), moments.end());
    }
    // Blocks that do not fit the sets (a record of another shape) are taken as no results.
    const auto fits = [](const std::vector<double>& v, int size) { return v.size() == static_cast<std::size_t>(size); };
    // An error id already filed is kept; kInvalidData is set only when there was none. With p1 = 3
    // and q = 2 the blocks must hold 2 eigenvalues, 6 and 4 coefficients, and there must be 5
    // means.
    if (!fits(c.eigenvalues, c.q) || !fits(c.firstCoefficients, c.p1 * c.q) ||
        !fits(c.secondCoefficients, c.q * c.q) || c.means.size() != p)
        c.errorId = c.errorId != 0 ? c.errorId : kInvalidData;
    return c;
}

// The variables, the selection and the number of complete rows are written before the errors are
// looked at, so a refused analysis still shows what it was given, followed by the message.
std::string CanonSummaryText(records::CProcDoc& record)
{
    std::string text;
    text.reserve(10240);
    text += mf::LoadResString(cn::kCanonProcCode + cn::kSummaryItem) + kLineEnd + kLineEnd;
    const int p = variableCount(record);
    // The limit keeps both lists inside the variables present: a first count above p puts all of
    // them in the first list and leaves the second empty.
    const int p1 = std::clamp<int>(word(record, cn::kOptFirstCount), 0, p);
    text += mf::LoadResString(cn::text::kFirstSetHeading) + kLineEnd;
    for (int v = 0; v < p1; ++v)
        text += "     " + record.variableTable[static_cast<std::size_t>(v)].expression + kLineEnd;
    text += mf::LoadResString(cn::text::kSecondSetHeading) + kLineEnd;
    for (int v = p1; v < p; ++v)
        text += "     " + record.variableTable[static_cast<std::size_t>(v)].expression + kLineEnd;
    if (!record.selectionEntry.expression.empty())
        text += mf::LoadResString(cn::text::kSelection) + record.selectionEntry.expression + kLineEnd;
    text += kLineEnd + withCount(cn::text::kCompleteRows, word(record, cn::kOptCompleteRows)) + kLineEnd + kLineEnd;
    // The count is reset before either early return, so that one from an earlier summary does not
    // outlive a refusal. BuildCanonInterpretation reads it, which makes it current only once this
    // text has been built.
    auto& results = record.results<cn::CanonResults>();
    results.significantPairs = 0;
    if (record.errorMessageId != 0)
        return text + mf::LoadResString(ErrorMessageOf(record.errorMessageId)) + kLineEnd;

    const CanonicalCorrelations c = CanonOf(record);
    if (c.errorId != 0)
        return text + mf::LoadResString(ErrorMessageOf(c.errorId)) + kLineEnd;
    const std::string rule = mf::LoadResString(cn::text::kRuleLine) + kLineEnd;
    text += mf::LoadResString(cn::text::kCorrelationsTitle) + kLineEnd + rule;
    text += mf::LoadResString(cn::text::kCorrelationsHeading1) + kLineEnd;
    text += mf::LoadResString(cn::text::kCorrelationsHeading2) + kLineEnd + rule;
    const std::vector<CanonicalTest> tests = CanonicalCorrelationTests(c);
    for (std::size_t i = 0; i < tests.size(); ++i) {
        const CanonicalTest& t = tests[i];
        text += printed("%-9d", static_cast<int>(i) + 1) + mf::FormatNumberLeft(t.eigenvalue, 13) +
                mf::FormatNumberLeft(t.correlation, 14) + mf::FormatNumberLeft(t.wilksLambda, 14);
        // An untested pair ends its line after Wilks' lambda and does not add to the count. Each
        // tested pair counts by its own p-value, strictly below 0.05: 0.001, 0.03 and 0.05 make 2
        // significant pairs.
        if (t.tested) {
            const std::string df = printed("%-7d", t.degreesOfFreedom);
            text += mf::FormatNumberLeft(t.chiSquare, 13) + df + mf::FormatFixed(t.pValue, 6, 4, mf::OpenSideAfter(df));
            if (t.pValue < 0.05)
                ++results.significantPairs;
        }
        text += kLineEnd;
    }
    text += rule + kLineEnd;

    // The longest name of both sets decides the width, with 10 as the least, so that the two
    // coefficient tables line up with each other.
    std::size_t width = kLeastNameWidth;
    for (int v = 0; v < p; ++v)
        width = std::max(width, nameOf(record, v).size());
    const int w = static_cast<int>(width);
    text += rule + mf::LoadResString(cn::text::kFirstCoefficientsTitle) + kLineEnd + rule;
    text += coefficientLines(record, c.firstCoefficients, 0, c.p1, c.q, w) + rule + kLineEnd;
    text += rule + mf::LoadResString(cn::text::kSecondCoefficientsTitle) + kLineEnd + rule;
    text += coefficientLines(record, c.secondCoefficients, c.p1, c.q, c.q, w) + rule;
    return text;
}

// The table is cut into blocks of as many columns as the page takes, and each block runs through
// the rows again under its own heading.
std::string CanonDataTableText(const records::CProcDoc& record, int pageWidth)
{
    if (record.errorMessageId != 0)
        return mf::LoadResString(ids::kNoOutputDataError);
    const CanonicalCorrelations c = CanonOf(record);
    if (c.errorId != 0)
        return mf::LoadResString(ids::kNoOutputDataError);
    // Columns u1, w1, u2, w2, ...
    std::vector<std::vector<double>> scores;
    // The set changes faster than the pair, so column col belongs to set col % 2 and pair col / 2,
    // which the headings below rely on. Column 3 is the second set's variable of the second pair
    // and is headed 2-2.
    for (int k = 0; k < c.q; ++k)
        for (int set = 0; set < 2; ++set)
            scores.push_back(variableOf(record, c, set, k));
    const bool labels = !record.columnTable[multv::kLabelEntry].expression.empty();
    const int labelWidth = labels ? multv::kPointLabelWidth + 1 : 0;
    // The row number takes 8 characters and each score 13; even the narrowest page gets one column
    // per block. A width of 80 without labels gives 72 / 13 = 5 columns, so 3 pairs, which make 6
    // columns, are split into blocks of 5 and 1.
    const int perBlock = std::max((pageWidth - 8 - labelWidth) / kScoreColumn, 1);
    const int rows = std::max(c.rowExtent, 0);
    const int columns = static_cast<int>(scores.size());
    std::string text;
    text.reserve(10240);
    text += mf::LoadResString(cn::text::kDataTableTitle) + kLineEnd + kLineEnd;
    const std::string heading = mf::LoadResString(cn::text::kDataTableColumn);
    for (int first = 0; first < columns; first += perBlock) {
        const int last = std::min(first + perBlock, columns);
        text += std::string(static_cast<std::size_t>(8 + labelWidth), ' ');
        for (int col = first; col < last; ++col)
            text += heading;
        text += kLineEnd + mf::LoadResString(cn::text::kRowColumn);
        if (labels)
            text += mf::LoadResString(cn::text::kLabelColumn);
        for (int col = first; col < last; ++col) {
            char name[32];
            std::snprintf(name, sizeof name, "%d-%d", col % 2 + 1, col / 2 + 1);
            text += padded(name, kScoreColumn);
        }
        text += kLineEnd + "------  " + (labels ? "---------------  " : "");
        for (int col = first; col < last; ++col)
            text += "------------ ";
        text += kLineEnd;
        for (int r = 0; r < rows; ++r) {
            // The length tested is that of the whole text, and the break leaves only this block's
            // rows. Once the limit is passed, each later block therefore shows its heading and the
            // dots but no rows.
            if (text.size() > kListingLimit) {
                text += "..." + kLineEnd + kLineEnd;
                break;
            }
            text += printed("%-8d", r + 1);
            if (labels)
                text += PointLabelText(record, r, multv::kPointLabelWidth) + " ";
            // A row left out of the computation keeps its number and label but gets no scores, so
            // row numbers still match the data sheet.
            if (static_cast<std::size_t>(r) < c.rowComplete.size() && c.rowComplete[static_cast<std::size_t>(r)])
                for (int col = first; col < last; ++col)
                    text += mf::FormatNumberLeft(valueAt(scores[static_cast<std::size_t>(col)], r), kScoreColumn);
            text += kLineEnd;
        }
        text += kLineEnd + kLineEnd;
    }
    return text;
}

int BuildCanonVariablesPlot(records::PaneView* view, int slot, int item)
{
    const platform::WaitCursor wait;
    // Without a record the function returns before the shared graph builder is touched, and
    // FinishMultvPlot is not called.
    records::CProcDoc* record = StartMultvPlot(view, slot, item);
    if (!record)
        return 1;
    const CanonicalCorrelations c = CanonOf(*record);
    // The option word counts pairs from 0 and is held to the pairs that exist: a stored 2 with q =
    // 2 plots pair 1, titled as 2. The inner max keeps the upper bound at 0 when q is 0, because
    // std::clamp needs its bounds in order.
    const int k = std::clamp<int>(word(*record, cn::kOptPlottedPair), 0, std::max(c.q - 1, 0));
    const std::vector<double> u = variableOf(*record, c, 0, k);
    const std::vector<double> w = variableOf(*record, c, 1, k);
    std::vector<double> xs;
    std::vector<double> ys;
    std::vector<std::int32_t> rows;
    // Points are packed without gaps, so each one's data row is kept beside it: if row 1 is
    // incomplete, the points carry rows 0, 2, 3 and so on.
    for (std::size_t r = 0; r < u.size() && r < w.size(); ++r) {
        if (records::isMissing(u[r]) || records::isMissing(w[r]))
            continue;
        xs.push_back(u[r]);
        ys.push_back(w[r]);
        rows.push_back(static_cast<std::int32_t>(r));
    }
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    int axis = 1;
    // The order of this list goes with the counter: the first set's scores scale axis 1 and the
    // second set's axis 2.
    for (const std::vector<double>* scores : {&xs, &ys}) {
        ValueRange range;
        for (double value : *scores)
            range.add(value);
        range.scaleAxis(axis++);
    }
    g.xAxisTitle = mf::LoadResString(cn::text::kPlotXTitle);
    g.yAxisTitle = mf::LoadResString(cn::text::kPlotYTitle);
    g.SetGraphTitleLine(withCount(cn::text::kPlotTitle, k + 1), 1);
    g.graphTitle = "{1}";
    orvan::drawBothAxes(g);
    if (!xs.empty())
        g.addPoints(xs, ys, rows, kNotJoined, kMarkers);
    return FinishMultvPlot(view, slot, item, kPlotMask);
}

// The four outer entries must stay in the order of kLabels in SaveCanonResults, since the dialog's
// items are matched to them by position. After an error all four are there but hold no columns.
std::vector<std::vector<std::vector<double>>> CanonSavedValues(const records::CProcDoc& record)
{
    const CanonicalCorrelations c = CanonOf(record);
    std::vector<std::vector<std::vector<double>>> saved(4);
    if (c.errorId != 0)
        return saved;
    const auto rows = static_cast<std::size_t>(std::max(c.rowExtent, 0));
    for (int k = 0; k < c.q; ++k) {
        std::vector<double> first(static_cast<std::size_t>(c.p1));
        // This picks column k out of a matrix stored by rows: with p1 = 3 and q = 2, pair 1 takes
        // entries 1, 3 and 5.
        for (int v = 0; v < c.p1; ++v)
            first[static_cast<std::size_t>(v)] = c.firstCoefficients[static_cast<std::size_t>(v * c.q + k)];
        std::vector<double> second(static_cast<std::size_t>(c.q));
        for (int v = 0; v < c.q; ++v)
            second[static_cast<std::size_t>(v)] = c.secondCoefficients[static_cast<std::size_t>(v * c.q + k)];
        saved[0].push_back(std::move(first));
        saved[1].push_back(std::move(second));
        for (int set = 0; set < 2; ++set) {
            std::vector<double> scores = variableOf(record, c, set, k);
            // The scores have one value per flagged row, which can run past the last complete one.
            // Ten values with an extent of 8 are cut to 8, and an empty vector is filled up with
            // missing values.
            scores.resize(rows, records::kMissing);
            saved[static_cast<std::size_t>(2 + set)].push_back(std::move(scores));
        }
    }
    return saved;
}

void SaveCanonResults(records::CProcDoc& record)
{
    // The sheet's cells must be loaded before values go into them.
    mf::moduleContext().sheet().load();
    mf::CSaveResultsDialog dialog;
    constexpr int kLabels[] = {cn::kSavedFirstCoefficients, cn::kSavedSecondCoefficients, cn::kSavedFirstVariables,
                               cn::kSavedSecondVariables};
    dialog.count = static_cast<int>(std::size(kLabels));
    dialog.procedure = record.procCode;
    dialog.helpContext = cn::kSaveResultsHelp;
    // Each of the four results takes one column per pair, so they all announce the same number.
    const int q = std::max<int>(word(record, cn::kOptSecondCount), 1);
    for (std::size_t item = 0; item < std::size(kLabels); ++item) {
        dialog.labels[item] = mf::LoadResString(kLabels[item]);
        // The default target name is the string whose id follows that of the label, so the two
        // have to stay neighbours in the resources.
        dialog.targets[item] = mf::LoadResString(kLabels[item] + 1);
        dialog.columnCounts[item] = q;
    }
    // The values are worked out only after OK; leaving the dialog in another way writes no
    // results.
    if (dialog.doModal() != platform::kIdOk)
        return;
    WriteSavedResults(dialog, CanonSavedValues(record));
}

} // namespace polmare

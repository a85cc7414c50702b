/*
 * Draws scree, score, weight and biplot panes from results already stored in a record. A builder
 * opens its pane through StartMultvPlot, gathers values and their ranges, scales and draws the
 * axes, adds points and labels, and closes through FinishMultvPlot, or through refusePlot when the
 * stored results cannot supply the plot. The pane under construction lives in the shared
 * mf::graphBuilder(), so the axes must be scaled before anything is placed by an axis frame. The
 * builders return 1 whether they drew, refused or never started.
 */
#include "modules/multivariate/components_plots.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "commentary/notarin.h"
#include "kit/graph_axes.h"
#include "kit/graph_builder.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/multivariate/pcomp_analysis.h"
#include "platform/cursor.h"
#include "records/pane_view.h"
#include "records/analysis_record.h"
#include "records/entry_points.h"
#include "records/factor_layout.h"
#include "records/missing_value.h"
#include "records/pane_graph_record.h"
#include "records/pcomp_layout.h"
#include "resources/NORBEX/norbex_ids.h"

namespace ids = resource_ids::norbex;

namespace polmare {
namespace {

namespace mf = modframework;
namespace multv = records::multv;
namespace pc = records::pcomp;
namespace fa = records::factor;

constexpr int kFirstLegendLine = 10;
constexpr int kNotJoined = 0;
constexpr int kJoined = 1;
constexpr int kMarkers = 1;
constexpr int kNoMarkers = 0;
constexpr std::uint32_t kScreeMask = 47968;
constexpr std::uint32_t kPlot2DMask = 47968;
constexpr std::uint32_t kPlot3DMask = 65512;
constexpr std::uint32_t kScatter2DMask = 47991;
constexpr std::uint32_t kScatter3DMask = 65535;

std::int32_t word(const records::CProcDoc& record, int index)
{
    return record.optionBlock1[static_cast<std::size_t>(index)];
}

// Reading past the end gives the missing value, so a result block shorter than expected yields
// missing points, which ValueRange::add then ignores.
double at(const std::vector<double>& values, std::size_t index)
{
    return index < values.size() ? values[index] : records::kMissing;
}

// The clamp keeps loops over the variables inside variableTable whatever count the record holds.
int variableCount(const records::CProcDoc& record)
{
    return std::clamp<int>(record.variableCount, 0, records::kVariableTableSize);
}

} // namespace

// Null tells the caller to stop at once. In the error case the pane has already been given its
// message and finished here, so the caller must not finish it again.
records::CProcDoc* StartMultvPlot(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return nullptr;
    const int number = mf::BeginGraphPane(record->keepScaling, std::max(record->rowsAtSetup, 0));
    // The item is checked against the graph items first because it becomes an index. The number is
    // stored even when it is 0, the value that means no pane was opened.
    if (item >= records::kFirstGraphItem && item <= records::kItemCount)
        record->graphNumbers[static_cast<std::size_t>(item - records::kFirstGraphItem)] = number;
    if (number == 0)
        return nullptr;
    if (record->errorMessageId != 0) {
        mf::graphBuilder().addMessage(mf::LoadResString(ids::kNoOutputDataError));
        mf::FinishGraphPane(view, slot);
        return nullptr;
    }
    return record;
}

namespace {

// Puts a message in the pane in place of a plot and closes it. Call it only after StartMultvPlot
// has returned a record, and return straight afterwards.
int refusePlot(records::PaneView* view, int slot, int message)
{
    mf::graphBuilder().addMessage(mf::LoadResString(message));
    mf::FinishGraphPane(view, slot);
    return 1;
}

} // namespace

// A missing bound stands for one not yet set, so the first real value becomes both low and high.
// Adding 3, a missing value and -1 leaves the range -1 to 3.
void ValueRange::add(double v)
{
    if (records::isMissing(v))
        return;
    low = records::isMissing(low) ? v : std::min(low, v);
    high = records::isMissing(high) ? v : std::max(high, v);
}

// A range that received no value falls back to an axis from 0 to 1.
void ValueRange::scaleAxis(int axis) const
{
    mf::graphBuilder().SetAxisScale(axis, records::isMissing(low) ? 0.0 : low, records::isMissing(high) ? 1.0 : high,
                                    'N');
}

void ScaleAxisToVariable(int axis, const records::VariableEntry& entry)
{
    // One missing bound discards both, because a default of 0 or 1 paired with a real bound could
    // give a reversed axis.
    const bool none = records::isMissing(entry.minimum) || records::isMissing(entry.maximum);
    mf::graphBuilder().SetAxisScale(axis, none ? 0.0 : entry.minimum, none ? 1.0 : entry.maximum,
                                    entry.type != 0 ? entry.type : 'N');
}

// Sets the feature mask, closes the pane and only then asks for the interpretation. The frame and
// the record are each looked up by slot and may be null, in which case that step is passed over.
int FinishMultvPlot(records::PaneView* view, int slot, int item, std::uint32_t mask)
{
    if (records::AnalysisFrame* window = mf::frameOf(slot))
        window->setPaneFeatureMask(item, mask);
    mf::FinishGraphPane(view, slot);
    if (records::CProcDoc* record = mf::recordOf(slot)) {
        std::string paragraph;
        notarin::Interpret(record, item, paragraph, static_cast<int>(records::kTextBufferSize), 0, 1);
    }
    return 1;
}

// Call this after the axes are scaled: the markers are ordinary data points, so their page
// positions must be converted through the axis frames. Without a pane record nothing is drawn.
void AddGroupLegend(std::string_view heading, const std::vector<int>& markers, const std::vector<std::string>& texts)
{
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    records::PaneGraphRecord* pane = g.record();
    if (!pane)
        return;
    pane->legendFlag = 1;
    const double lx = pane->Legpos[0];
    const double ly = pane->Legpos[1];
    const double offset = pane->Legpos[2];
    const double spacing = pane->Legpos[3];
    const orvan::AxisFrame x = orvan::axisFrame(g, 1);
    const orvan::AxisFrame y = orvan::axisFrame(g, 2);
    g.AddGraphText(heading, orvan::kLegendText, lx, ly, 0.0);
    // Each marker stands left of its text; a 3-D plot draws a legend sample on the flat page
    // whatever its third value.
    const std::int32_t symbol[] = {orvan::kLegendSymbolRow};
    const double mz[] = {orvan::axisFrame(g, 3).origin};
    const std::size_t rows = std::min<std::size_t>(markers.size(), kMostLegendRows);
    for (std::size_t r = 0; r < rows; ++r) {
        // The legend position is a fraction of the axis, turned here into axis units. On an axis
        // from 0 to 50 with lx at 0.8, the marker lands at 50 * 0.77 = 38.5.
        const double mx[] = {x.origin + x.span * (lx - 0.03)};
        // Row r sits r + 1 spacings below the heading, which itself takes the position ly; the
        // texts below use the same step so that they line up with their markers.
        const double my[] = {y.origin + y.span * (ly - spacing * static_cast<double>(r + 1))};
        if (g.valuesPerPoint == 4)
            g.addPoints(mx, my, mz, symbol, 0, markers[r]);
        else
            g.addPoints(mx, my, symbol, 0, markers[r]);
    }
    // Counted separately from the markers, so the two lists may differ in length without reading
    // past the end of either.
    for (std::size_t r = 0; r < std::min<std::size_t>(texts.size(), kMostLegendRows); ++r) {
        g.SetGraphTitleLine(texts[r], kFirstLegendLine + static_cast<int>(r));
        const std::string reference{'{', static_cast<char>('A' + r), '}'};
        g.AddGraphText(reference, orvan::kLegendText, lx + offset, ly - spacing * static_cast<double>(r + 1), 0.0);
    }
}

namespace {

// The chosen components of a plot: 2 or 3 option words from `first`.
std::vector<int> choices(const records::CProcDoc& record, int first, int count)
{
    // The stored choices count from 0; drawAxes adds 1 when it shows them.
    std::vector<int> chosen;
    for (int k = 0; k < count; ++k)
        chosen.push_back(word(record, first + k));
    return chosen;
}

// Must hold before a choice is used to pick a score block or a column of weights. With 2 kept,
// choices 0 and 1 pass, while 2 or a negative number fails.
bool allExtracted(const records::CProcDoc& record, const std::vector<int>& chosen)
{
    const int k = word(record, pc::kOptKept);
    return std::all_of(chosen.begin(), chosen.end(), [k](int c) { return c >= 0 && c < k; });
}

// Missing flags, a negative row or a row past the end of the flags all count as not complete.
bool complete(const records::CProcDoc& record, int row)
{
    const std::vector<std::int32_t>* flags = record.columnTable[multv::kBlockRowFlags].flags();
    return flags && row >= 0 && static_cast<std::size_t>(row) < flags->size() &&
           (*flags)[static_cast<std::size_t>(row)] != 0;
}

// The scores of the chosen components over the complete rows, with their ranges.
struct ScorePoints {
    // The lists run in parallel: values[a][n] is the score on the a-th chosen component for data
    // row rows[n]. For a 2-D plot the third list and range stay unfilled.
    std::array<std::vector<double>, 3> values;
    std::vector<std::int32_t> rows;
    std::array<ValueRange, 3> ranges;
};

ScorePoints scorePoints(const records::CProcDoc& record, const std::vector<int>& chosen)
{
    ScorePoints points;
    const int extent = std::max<int>(word(record, pc::kOptRowExtent), 0);
    for (int r = 0; r < extent; ++r) {
        if (!complete(record, r))
            continue;
        for (std::size_t a = 0; a < chosen.size(); ++a) {
            // Each component's scores sit in their own block, numbered from the first score block.
            // A missing score is still pushed, because leaving it out would shift later values
            // against rows.
            const double v = at(ResultBlock(record, multv::kBlockFirstScore + chosen[a]), static_cast<std::size_t>(r));
            points.values[a].push_back(v);
            points.ranges[a].add(v);
        }
        points.rows.push_back(r);
    }
    return points;
}

// Axes scaled to the ranges, titled by the chosen components through the title lines, ticked
// and drawn.
void drawAxes(const std::vector<int>& chosen, const std::array<ValueRange, 3>& ranges, int titleFormat,
              const std::string& graphTitle)
{
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    // The number of chosen components alone decides between two and three axes.
    const bool threeD = chosen.size() == 3;
    g.setThreeDimensional(threeD);
    for (std::size_t a = 0; a < chosen.size(); ++a) {
        g.SetAxisScale(static_cast<int>(a) + 1, ranges[a].low, ranges[a].high, 'N');
        std::string line = mf::LoadResString(titleFormat);
        // Components are shown counting from 1, so choice 0 replaces %d with 1. A title without
        // the mark is used as it is.
        if (const auto mark = line.find("%d"); mark != std::string::npos)
            line.replace(mark, 2, std::to_string(chosen[a] + 1));
        g.SetGraphTitleLine(line, static_cast<int>(a) + 1);
    }
    // These refer to the title lines written in the loop above.
    g.xAxisTitle = "{1}";
    g.yAxisTitle = "{2}";
    if (threeD)
        g.zAxisTitle = "{3}";
    g.graphTitle = graphTitle;
    g.setTickCounts();
    g.AddGraphTitles();
    for (std::size_t a = 0; a < chosen.size(); ++a)
        g.AddGraphAxis(static_cast<int>(a) + 1, 1, 1);
}

// A label of a variable at its point, placed as a fraction of each axis.
void labelAt(const records::CProcDoc& record, int variable, const std::array<double, 3>& point, bool threeD)
{
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    // The third place stays 0 on a flat plot, where only two axes are converted. The axes must
    // already be scaled, as the fraction is taken from their frames.
    std::array<double, 3> place{};
    for (int a = 0; a < (threeD ? 3 : 2); ++a) {
        const orvan::AxisFrame axis = orvan::axisFrame(g, a + 1);
        place[static_cast<std::size_t>(a)] = axis.at(point[static_cast<std::size_t>(a)]);
    }
    const records::PaneGraphRecord* pane = g.record();
    // Text kinds count from 1 while the size, colour and font arrays count from 0.
    const std::size_t kind = orvan::kCellLabelText - 1;
    mf::SetGraphLabel(mf::TrimBlanks(record.variableTable[static_cast<std::size_t>(variable)].expression), variable,
                      place[0], place[1], place[2], pane ? pane->TXSize[kind] : 0, pane ? pane->TXColor[kind] : 0,
                      pane ? pane->TXFont[kind] : 0, 0, 1, 1, 1);
}

int notExtractedMessage(int mode)
{
    return mode == 0 ? ids::kComponentNotExtracted : ids::kFactorNotExtracted;
}

} // namespace

int BuildScreePlot(records::PaneView* view, int slot, int item, int mode)
{
    const platform::WaitCursor wait;
    records::CProcDoc* record = StartMultvPlot(view, slot, item);
    if (!record)
        return 1;
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    const std::vector<double>& eigenvalues = ResultBlock(*record, multv::kBlockEigenvalues);
    const int p = static_cast<int>(eigenvalues.size());
    const bool percent = word(*record, pc::kOptScreePercent) != 0;
    const double minimum = record->optionValue(pc::kValueMinimumEigenvalue);
    // The minimum is drawn only when it decided how many were kept and the axis shows eigenvalues;
    // on a percentage axis its value would have no matching height.
    const bool line = !percent && word(*record, pc::kOptGivenNumber) == 0 && minimum > 0;
    long double total = 0;
    for (double d : eigenvalues)
        total += d;
    // The test for an empty block comes first because max_element would return the end iterator,
    // which must not be dereferenced.
    double top = percent ? 100.0 : (eigenvalues.empty() ? 1.0 : *std::max_element(eigenvalues.begin(), eigenvalues.end()));
    // Raises the axis so that the line stays in view: with a largest eigenvalue of 0.8 and a
    // minimum of 1, the axis runs to 1.
    if (line)
        top = std::max(top, minimum);
    g.SetAxisScale(1, 0, p, 'N');
    g.SetAxisScale(2, 0, top, 'N');
    g.xAxisTitle = mf::LoadResString(mode == 0 ? ids::kComponent : ids::kFactor);
    g.SetGraphTitleLine(mf::LoadResString(percent ? ids::kPercentOfVariance : ids::kEigenvalue), 1);
    g.yAxisTitle = "{1}";
    g.graphTitle = mf::LoadResString(ids::kScreePlot);
    orvan::drawBothAxes(g);
    std::vector<double> xs;
    std::vector<double> ys;
    for (int i = 0; i < p; ++i) {
        xs.push_back(i + 1);
        const double d = eigenvalues[static_cast<std::size_t>(i)];
        // Eigenvalues 2.5, 1 and 0.5 total 4, so the first is plotted at 62.5 percent. A total of
        // 0 plots zeros rather than dividing by it.
        ys.push_back(percent ? (total > 0 ? static_cast<double>(100.0L * d / total) : 0.0) : d);
    }
    g.addPoints(xs, ys, std::vector<std::int32_t>(xs.size(), orvan::kConstructionRow), kJoined, kMarkers);
    if (line) {
        const orvan::AxisFrame x = orvan::axisFrame(g, 1);
        const std::vector<double> ends = {x.origin, x.end()};
        g.addPoints(ends, std::vector<double>{minimum, minimum},
                    std::vector<std::int32_t>(2, orvan::kConstructionRow), 2, kNoMarkers);
    }
    return FinishMultvPlot(view, slot, item, kScreeMask);
}

int BuildScoresScatterplot(records::PaneView* view, int slot, int item, int mode)
{
    const platform::WaitCursor wait;
    records::CProcDoc* record = StartMultvPlot(view, slot, item);
    if (!record)
        return 1;
    // A typed matrix has no data rows, hence no scores to read.
    if (word(*record, pc::kOptMatrixInput) != 0)
        return refusePlot(view, slot, ids::kNoScoresToPlot);
    const bool threeD = item == pc::kScatterplot3DItem;
    const std::vector<int> chosen =
        threeD ? choices(*record, pc::kOptScatter3X, 3) : choices(*record, pc::kOptScatterX, 2);
    // Checked before scorePoints, which turns each choice straight into a block number.
    if (!allExtracted(*record, chosen))
        return refusePlot(view, slot, notExtractedMessage(mode));
    const ScorePoints points = scorePoints(*record, chosen);
    drawAxes(chosen, points.ranges, mode == 0 ? ids::kComponentNumber : ids::kFactorNumber,
             mf::LoadResString(ids::kPlotOfScores));
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    if (threeD)
        g.addPoints(points.values[0], points.values[1], points.values[2], points.rows, kNotJoined, kMarkers);
    else
        g.addPoints(points.values[0], points.values[1], points.rows, kNotJoined, kMarkers);
    return FinishMultvPlot(view, slot, item, threeD ? kScatter3DMask : kScatter2DMask);
}

int BuildWeightsPlot(records::PaneView* view, int slot, int item, int mode)
{
    const platform::WaitCursor wait;
    records::CProcDoc* record = StartMultvPlot(view, slot, item);
    if (!record)
        return 1;
    const bool threeD = item == pc::kComponentPlot3DItem;
    const std::vector<int> chosen =
        threeD ? choices(*record, pc::kOptComponentPlot3X, 3) : choices(*record, pc::kOptComponentPlotX, 2);
    if (!allExtracted(*record, chosen))
        return refusePlot(view, slot, notExtractedMessage(mode));
    const int p = variableCount(*record);
    // Unrotated weights are stored p to a row, rotated loadings only as many as were kept. With p
    // = 4 and 2 kept, variable 3 on component 1 is element 13 in the first and 7 in the second.
    const int stride = mode == 0 ? p : word(*record, pc::kOptKept);
    const std::vector<double>& weights = ResultBlock(*record, mode == 0 ? int{multv::kBlockWeights} : int{fa::kBlockRotated});
    mf::ResetLabelPositions();
    std::array<std::vector<double>, 3> values;
    std::array<ValueRange, 3> ranges;
    for (int i = 0; i < p; ++i)
        for (std::size_t a = 0; a < chosen.size(); ++a) {
            const double w = at(weights, static_cast<std::size_t>(i * stride + chosen[a]));
            values[a].push_back(w);
            ranges[a].add(w);
        }
    drawAxes(chosen, ranges, mode == 0 ? ids::kComponentNumber : ids::kFactorNumber,
             mf::LoadResString(mode == 0 ? ids::kPlotOfComponent : ids::kPlotOfFactor));
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    // These points stand for variables, not data rows, so they carry the construction row in place
    // of a row number.
    const std::vector<std::int32_t> noRows(static_cast<std::size_t>(p), orvan::kConstructionRow);
    const std::vector<std::int32_t> twoNoRows(2, orvan::kConstructionRow);
    const orvan::AxisFrame x = orvan::axisFrame(g, 1);
    const orvan::AxisFrame y = orvan::axisFrame(g, 2);
    if (threeD) {
        g.addPoints(values[0], values[1], values[2], noRows, kNotJoined, kMarkers);
        const orvan::AxisFrame z = orvan::axisFrame(g, 3);
        // Drops a line from each point to the bottom of the third axis, which makes its position
        // in the other two readable.
        for (std::size_t i = 0; i < values[0].size(); ++i)
            g.addPoints(std::vector<double>(2, values[0][i]), std::vector<double>(2, values[1][i]),
                        std::vector<double>{values[2][i], z.origin}, twoNoRows, kJoined, kNoMarkers);
    } else {
        g.addPoints(values[0], values[1], noRows, kNotJoined, kMarkers);
        // Two lines through zero, each as long as its axis, show the sign of a weight at a glance.
        g.addPoints(std::vector<double>{x.origin, x.end()}, std::vector<double>{0, 0}, twoNoRows, kJoined, kNoMarkers);
        g.addPoints(std::vector<double>{0, 0}, std::vector<double>{y.origin, y.end()}, twoNoRows, kJoined, kNoMarkers);
    }
    for (int i = 0; i < p; ++i)
        labelAt(*record, i,
                {values[0][static_cast<std::size_t>(i)], values[1][static_cast<std::size_t>(i)],
                 threeD ? values[2][static_cast<std::size_t>(i)] : 0.0},
                threeD);
    return FinishMultvPlot(view, slot, item, threeD ? kPlot3DMask : kPlot2DMask);
}

// Stretches a variable's weights to the scale of the scores, so both can share axes: a weight of
// 0.5 on a component whose scores span 8 ends at 4. Rows of weights are p wide here, and an unused
// third coordinate stays 0.
std::array<double, 3> BiplotTip(const std::vector<double>& weights, int p, int variable, const std::vector<int>& chosen,
                                const std::array<double, 3>& scoreSpans)
{
    std::array<double, 3> tip{};
    for (std::size_t a = 0; a < chosen.size() && a < 3; ++a)
        tip[a] = at(weights, static_cast<std::size_t>(variable * p + chosen[a])) * scoreSpans[a];
    return tip;
}

int BuildBiplot(records::PaneView* view, int slot, int item)
{
    const platform::WaitCursor wait;
    records::CProcDoc* record = StartMultvPlot(view, slot, item);
    if (!record)
        return 1;
    if (word(*record, pc::kOptMatrixInput) != 0)
        return refusePlot(view, slot, ids::kNoScoresForBiplot);
    const bool threeD = item == pc::kBiplot3DItem;
    const int first = threeD ? pc::kOptBiplot3X : pc::kOptBiplotX;
    const int count = threeD ? 3 : 2;
    std::vector<int> chosen = choices(*record, first, count);
    if (!allExtracted(*record, chosen)) {
        // The biplot starts again from the first components rather than refusing at once.
        for (int a = 0; a < count; ++a)
            record->optionBlock1[static_cast<std::size_t>(first + a)] = a;
        chosen = choices(*record, first, count);
        if (!allExtracted(*record, chosen))
            return refusePlot(view, slot, ids::kComponentNotExtracted);
    }
    const int p = variableCount(*record);
    const std::vector<double>& weights = ResultBlock(*record, multv::kBlockWeights);
    mf::ResetLabelPositions();
    const ScorePoints points = scorePoints(*record, chosen);
    std::array<ValueRange, 3> ranges = points.ranges;
    // Taken before the tips are added to the ranges. Otherwise each tip would widen the span that
    // scales the next variable's tip, and the arrows would no longer share one scale.
    const std::array<double, 3> spans = {ranges[0].span(), ranges[1].span(), ranges[2].span()};
    std::vector<std::array<double, 3>> tips;
    for (int i = 0; i < p; ++i) {
        tips.push_back(BiplotTip(weights, p, i, chosen, spans));
        // Widens the axes so that tips lying beyond the scores still fit in the plot.
        for (std::size_t a = 0; a < chosen.size(); ++a)
            ranges[a].add(tips.back()[a]);
    }
    drawAxes(chosen, ranges, ids::kComponentNumber, mf::LoadResString(ids::kBiplot));
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    if (threeD)
        g.addPoints(points.values[0], points.values[1], points.values[2], points.rows, kNotJoined, kMarkers);
    else
        g.addPoints(points.values[0], points.values[1], points.rows, kNotJoined, kMarkers);
    const std::vector<std::int32_t> twoNoRows(2, orvan::kConstructionRow);
    // Each variable is a line from its tip to the zero point, without markers so that the ends are
    // not mistaken for scores.
    for (const auto& tip : tips) {
        if (threeD)
            g.addPoints(std::vector<double>{tip[0], 0}, std::vector<double>{tip[1], 0}, std::vector<double>{tip[2], 0},
                        twoNoRows, kJoined, kNoMarkers);
        else
            g.addPoints(std::vector<double>{tip[0], 0}, std::vector<double>{tip[1], 0}, twoNoRows, kJoined,
                        kNoMarkers);
    }
    // Labels go at the tips and come last, once drawAxes has fixed the scales that place them.
    for (int i = 0; i < p; ++i)
        labelAt(*record, i, tips[static_cast<std::size_t>(i)], threeD);
    return FinishMultvPlot(view, slot, item, threeD ? kScatter3DMask : kScatter2DMask);
}

} // namespace polmare

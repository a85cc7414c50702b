// The scatterplot, means plot, interaction plot and residual plot of General Linear Models.

#include "modules/regression/glm_plots.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "kit/graph_axes.h"
#include "kit/mean_comparisons.h"
#include "kit/graph_builder.h"
#include "modules/framework/module_distributions.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "modules/regression/glm_means.h"
#include "modules/regression/glm_module.h"
#include "modules/regression/glm_pane_support.h"
#include "modules/regression/glm_result.h"
#include "modules/regression/record_values.h"
#include "modules/regression/regression_graphs.h"
#include "modules/regression/regression_save.h"
#include "platform/cursor.h"
#include "records/pane_graph_record.h"
#include "records/pane_view.h"
#include "resources/PELNOR/pelnor_ids.h"

namespace ids = resource_ids::pelnor;

namespace briskel {
namespace {

namespace mf = modframework;
using namespace panes;

// The tool masks go to FinishRegressionGraph once a graph is complete; the early exits of the
// builders below pass 0 instead.
constexpr std::uint32_t kMeansTools = 178688;
constexpr std::uint32_t kScatterTools = 4242199;
// Trace lines take style t % 20 + 1, which keeps the style in 1 to 20: trace 0 gets 1, trace 19
// gets 20 and trace 20 starts again at 1. Style 0 is kept for series drawn as markers without a
// line.
constexpr int kLineStyles = 20;
constexpr int kLegendEntries = 20;
constexpr int kFirstLegendLine = 10;
constexpr int kMarkers = 5;
constexpr int kObservations = 1;
constexpr int kExcludedObservations = 2;

int plotsLevelsOf(const records::CProcDoc& record, int factor)
{
    return integerAt(integers(record.columnTable[kBLevelCounts]), factor);
}

std::string trimmedLevelLabel(const records::CProcDoc& record, int factor, int level)
{
    return mf::TrimBlanks(panes::levelLabel(record, factor, level));
}

// The labels of the model's effects lie end to end in one string, each in a field of
// kEffectNameWidth characters, so effect e starts at e * kEffectNameWidth. A missing string, or a
// start at or past its end, gives an empty label, which the callers read as an effect without
// factor letters.
std::string plotsEffectLabel(const records::CProcDoc& record, int e)
{
    const std::string* labels = record.columnTable[kBModelLabels].characters();
    const auto from = static_cast<std::size_t>(e) * kEffectNameWidth;
    if (!labels || from >= labels->size())
        return {};
    return mf::TrimBlanks(labels->substr(from, kEffectNameWidth));
}

int shownResponse(const Model& model)
{
    // The stored choice may outlive a change of the model, so it is limited to 0 to d - 1. The
    // inner max keeps the upper bound at 0 when there is no response, since std::clamp needs a low
    // bound that does not exceed the high one.
    return std::clamp(panes::word(model.record, kOptResponseShown), 0, std::max(model.d - 1, 0));
}

std::string intervalName(int kind)
{
    static constexpr int kNames[] = {ids::kConfidenceIntervalsName, ids::kLsdIntervalsName, ids::kTukeyIntervalsName,
                                     ids::kScheffeIntervalsName, ids::kBonferroniIntervalsName};
    // Kinds count from 1 while the table counts from 0, so kind 3 reads entry 2, the Tukey name.
    // Kind 0, meaning no intervals, and numbers outside 1 to 5 give an empty name.
    return kind >= 1 && kind <= 5 ? mf::LoadResString(kNames[kind - 1]) : std::string();
}

// Tick labels are placed by their fraction of the axis, not by data value. The categorical axes
// run from 0 to k + 1 with level j at j + 1, so the fraction is (j + 1) / (k + 1): with three
// levels the labels sit at 0.25, 0.5 and 0.75, under the points drawn at 1, 2 and 3. Change this
// formula together with the SetAxisTicks calls.
void levelTicks(orvan::PaneGraphBuilder& g, const records::CProcDoc& record, int factor)
{
    const int k = plotsLevelsOf(record, factor);
    for (int j = 0; j < k; ++j)
        g.AddGraphText(trimmedLevelLabel(record, factor, j), orvan::kXTickLabelText, (j + 1.0) / (k + 1.0), -0.05, 0.0);
}

// Running minimum and maximum for scaling an axis. The empty flag tells "nothing added yet" from a
// real range at zero; callers test it before they use low and high.
struct Range {
    double low = 0.0, high = 0.0;
    bool empty = true;
    void add(double v)
    {
        // Missing and non-finite values must not stretch an axis, so they leave the range as it
        // was.
        if (v == kMissing || !std::isfinite(v))
            return;
        // The first value replaces the initial zeros instead of being compared with them: adding 5
        // and then 8 gives 5 to 8, not 0 to 8. The flag is cleared last because both lines depend
        // on it.
        low = empty ? v : std::min(low, v);
        high = empty ? v : std::max(high, v);
        empty = false;
    }
};

Range rangeOf(const std::vector<double>& values)
{
    Range range;
    for (double v : values)
        range.add(v);
    return range;
}

// The rows the fit can show: present response and factor, positive row weight; split into the
// included and the excluded ones.
using RowPoints = orvan::PointSeries;
void rowPoints(const records::CProcDoc& record, const std::vector<double>& response, const std::vector<double>& factor,
               RowPoints& included, RowPoints& excluded)
{
    const std::vector<double>& weight = numbers(record.columnTable[kBRowWeights]);
    const std::vector<std::int32_t>* use = record.exclusionEntry.flags();
    // Columns of unequal length are read only as far as both reach, so a row without a partner
    // value is dropped.
    const std::size_t rows = std::min(response.size(), factor.size());
    for (std::size_t i = 0; i < rows; ++i) {
        if (response[i] == kMissing || factor[i] == kMissing)
            continue;
        // An empty weight column means that no row is ruled out by weight. The negated comparison
        // also drops a weight that is not a number, which a plain test for <= 0 would let through.
        if (!weight.empty() && !(valueAt(weight, static_cast<int>(i)) > 0.0))
            continue;
        // A row counts as included when there is no exclusion list, when the list ends before it,
        // or when its flag is 0.
        const bool out = use && i < use->size() && (*use)[i] != 0;
        RowPoints& target = out ? excluded : included;
        target.x.push_back(factor[i]);
        target.y.push_back(response[i]);
        // The row index travels with the point, because skipped rows make a point's position in
        // the series differ from its row in the data.
        target.rows.push_back(static_cast<std::int32_t>(i));
    }
}

void addRowSeries(orvan::PaneGraphBuilder& g, const RowPoints& included, const RowPoints& excluded)
{
    // Both series have line style 0 and differ by their marker set, 1 for included and 2 for
    // excluded rows. An empty series is not added at all.
    if (!included.x.empty())
        g.addPoints(included.x, included.y, included.rows, 0, kObservations);
    if (!excluded.x.empty())
        g.addPoints(excluded.x, excluded.y, excluded.rows, 0, kExcludedObservations);
}

// A factor's plotted values: level number + 1 for a categorical factor, else its own values.
std::vector<double> factorValues(const Model& model, int factor)
{
    // Factor indexes put the c categorical factors first and the quantitative ones after them.
    // Categorical levels are stored from 0, so adding 1 places them on the ticks that levelTicks
    // labels; a missing level stays missing instead of becoming kMissing + 1.
    if (factor < model.c) {
        std::vector<double> values =
            numbers(model.record.columnTable[static_cast<std::size_t>(kBFactorLevelsFirst + factor)]);
        for (double& v : values)
            v = v == kMissing ? kMissing : v + 1.0;
        return values;
    }
    return numbers(model.record.columnTable[static_cast<std::size_t>(factor)]);
}

char typeLetter(const records::VariableEntry& entry)
{
    // An unset type and the character type 'C' both become 'N', so an axis scaled from numbers is
    // never given a character type.
    return entry.type != 0 && entry.type != 'C' ? entry.type : 'N';
}

// Draws the fitted response against one quantitative factor while the other factors stay at the
// point that PrepareHoldPoint returns. BuildMeansPlot hands over to it when the chosen factor is
// not categorical. The record is not const here because preparing the point may write hold values
// into it.
void buildFittedModelCurve(records::PaneView* view, int slot, int item, records::CProcDoc& record, int factor)
{
    const Model model(record);
    const int shown = shownResponse(model);
    std::vector<double> point = PrepareHoldPoint(record, factor);
    const std::vector<double>& response = numbers(record.variableTable[static_cast<std::size_t>(shown)]);
    const std::vector<double>& values = numbers(record.columnTable[static_cast<std::size_t>(factor)]);
    FittedCurvePlot plot;
    // The axes are scaled from the whole data columns rather than from the curve; a column without
    // usable values leaves its axis marked as unscaled.
    const Range xr = rangeOf(values), yr = rangeOf(response);
    plot.xScaled = !xr.empty;
    plot.xLow = xr.low;
    plot.xHigh = xr.high;
    plot.yScaled = !yr.empty;
    plot.yLow = yr.low;
    plot.yHigh = yr.high;
    plot.xType = typeLetter(record.columnTable[static_cast<std::size_t>(factor)]);
    plot.yType = typeLetter(record.variableTable[static_cast<std::size_t>(shown)]);
    plot.xName = model.factorName(factor);
    plot.yName = model.dependentName(shown);
    // The list is filled up with blanks to a fixed length, so it always covers positions c to 19
    // except the plotted factor. With c = 1, q = 2 and factor 1 it holds one named factor, for
    // position 2, and 17 blanks. It must be built before the model function below starts to change
    // the point.
    if (model.q > 1)
        // The held factors, named with their values in the legend.
        for (int position = model.c; position < kLegendEntries; ++position)
            if (position != factor)
                plot.held.push_back(position < model.c + model.q
                                        ? model.factorName(position) + "=" +
                                              mf::FormatNumber(point[static_cast<std::size_t>(position)], 16)
                                        : std::string(" "));
    // Observations are shown only when the plotted factor is the model's sole factor. With others
    // in the model, the curve belongs to one set of held values while the rows were taken at
    // various ones, so the points would not match it.
    const bool alone = model.c + model.q == 1;
    if (alone) {
        RowPoints included, excluded;
        rowPoints(record, response, values, included, excluded);
        plot.included = {included.x, included.y, included.rows};
        plot.excluded = {excluded.x, excluded.y, excluded.rows};
    }
    const LeastSquaresEvaluator evaluator(record);
    plot.intervals = 100;
    // The function changes just the plotted factor's coordinate of the shared point and leaves the
    // held ones as they are. It refers to the local point and evaluator, so it may be called only
    // while this method runs.
    plot.model = [&](double x) {
        point[static_cast<std::size_t>(factor)] = x;
        double mean = 0, unscaled = 0;
        evaluator.evaluate(point, mean, unscaled);
        return mean;
    };
    plot.withObservations = alone;
    DrawFittedCurvePlot(view, slot, item, plot);
}

} // namespace

std::vector<int> EffectFactors(const records::CProcDoc& record, int effect)
{
    // Factor letters map to indexes by their distance from 'A', so a label with the letters A and
    // C gives 0 and 2. Other characters are passed over, and a repeated letter is returned as
    // often as it appears.
    std::vector<int> letters;
    for (char ch : plotsEffectLabel(record, effect))
        if (ch >= 'A' && ch <= 'Z')
            letters.push_back(ch - 'A');
    return letters;
}

std::vector<int> TwoFactorInteractions(const records::CProcDoc& record)
{
    const Model model(record);
    std::vector<int> found;
    for (int e = 0; e < model.ne; ++e) {
        if (integerAt(integers(record.columnTable[kBEffectKinds]), e) != kCategoricalCrossed)
            continue;
        const std::string label = plotsEffectLabel(record, e);
        // Exactly two letters are required, and BuildInteractionPlot relies on this when it reads
        // letters[0] and letters[1] without a check of its own.
        if (std::count_if(label.begin(), label.end(), [](char ch) { return ch >= 'A' && ch <= 'Z'; }) == 2)
            found.push_back(e);
    }
    return found;
}

double PlotIntervalMultiplier(int kind, double df, int k, double confidence)
{
    // With no interval kind, or with less than one error degree of freedom, the result is 0, so an
    // interval built from it shrinks to the mean itself. A df that errorTerm left at 0 ends here
    // too.
    if (kind <= 0 || kind > 5 || df < 1)
        return 0.0;
    // The enumeration starts at 0 for the first real kind, hence the shift by one: kind 1 becomes
    // 0 and kind 5 becomes 4.
    return orvan::IntervalMultiplier(static_cast<orvan::MeanIntervalKind>(kind - 1), df, k, confidence);
}

std::vector<double> PrepareHoldPoint(records::CProcDoc& record, int factor)
{
    const Model model(record);
    const LeastSquaresEvaluator evaluator(record);
    std::vector<double> point = evaluator.averagedPoint(); // quantitative factors at their means
    // Hold values exist for a limited number of quantitative factors. Those beyond the limit keep
    // their means, and the same bound protects the option indexes in both loops.
    const int q = std::min(model.q, kMaxQuantitativeInPlots);
    // Only a quantitative factor has a hold value of its own to test.
    if (factor >= model.c && factor - model.c < q && record.optionValue(kValueHoldFirst + factor - model.c) == kMissing)
        for (int i = 0; i < q; ++i)
            record.setOptionValue(kValueHoldFirst + i, point[static_cast<std::size_t>(model.c + i)]);
    // Runs after the reset above, so freshly written means are read back as hold values. A hold
    // value that is still missing leaves the factor's mean in the point.
    for (int i = 0; i < q; ++i) {
        const double hold = record.optionValue(kValueHoldFirst + i);
        if (hold != kMissing)
            point[static_cast<std::size_t>(model.c + i)] = hold;
    }
    return point;
}

void BuildGLMScatterplot(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return;
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    // When the graph cannot be started it is still finished, with no tools, before the method
    // returns. The other two plots that use BeginRegressionGraph do the same.
    if (!BeginRegressionGraph(*record, item)) {
        FinishRegressionGraph(view, slot, item, 0);
        return;
    }
    const Model model(*record);
    const int shown = shownResponse(model);
    // One index covers both kinds of factor, 0 to c - 1 for categorical and c to c + q - 1 for
    // quantitative ones. Limiting it keeps the table lookups below in range after factors were
    // removed from the model.
    const int factor = std::clamp(word(*record, kOptScatterFactor), 0, std::max(model.c + model.q - 1, 0));
    const std::vector<double>& response = numbers(record->variableTable[static_cast<std::size_t>(shown)]);
    const std::vector<double> values = factorValues(model, factor);
    g.SetGraphTitleLine(model.dependentName(shown), 1);
    g.SetGraphTitleLine(model.factorName(factor), 2);
    g.graphTitle = "Scatterplot for {1}";
    g.xAxisTitle = "{2}";
    g.yAxisTitle = "{1}";
    // A categorical axis has one step to spare at each end: three levels give an axis from 0 to 4
    // with points at 1, 2 and 3.
    if (factor < model.c) {
        g.SetAxisTicks(1, 0.0, plotsLevelsOf(*record, factor) + 1.0, 1.0, 0, 0);
    } else {
        const Range xr = rangeOf(values);
        if (!xr.empty)
            g.SetAxisScale(1, xr.low, xr.high, typeLetter(record->columnTable[static_cast<std::size_t>(factor)]));
    }
    const Range yr = rangeOf(response);
    if (!yr.empty)
        g.SetAxisScale(2, yr.low, yr.high, typeLetter(record->variableTable[static_cast<std::size_t>(shown)]));
    g.setTickCounts();
    g.AddGraphTitles();
    // The last argument is 0 for a categorical factor, whose ticks get level names from
    // levelTicks, and 1 for an axis with a numeric scale.
    g.AddGraphAxis(1, 1, factor < model.c ? 0 : 1);
    g.AddGraphAxis(2, 1, 1);
    if (factor < model.c)
        levelTicks(g, *record, factor);
    RowPoints included, excluded;
    rowPoints(*record, response, values, included, excluded);
    addRowSeries(g, included, excluded);
    FinishRegressionGraph(view, slot, item, kScatterTools);
}

void BuildMeansPlot(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return;
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    if (!BeginRegressionGraph(*record, item)) {
        FinishRegressionGraph(view, slot, item, 0);
        return;
    }
    const Model model(*record);
    const int factor = std::clamp(word(*record, kOptMeansFactor), 0, std::max(model.c + model.q - 1, 0));
    // A quantitative factor has no level means, so its plot becomes the fitted curve and nothing
    // below this point applies to it.
    if (factor >= model.c) {
        buildFittedModelCurve(view, slot, item, *record, factor);
        return;
    }
    const int shown = shownResponse(model);
    const int k = plotsLevelsOf(*record, factor);
    // This option counts from 0 and has no choice for "none", so the shift turns 0 to 4 into kinds
    // 1 to 5. The interaction plot stores the kind itself, with 0 for none; the two options are
    // not interchangeable.
    const int kind = std::clamp(word(*record, kOptMeansInterval), 0, 4) + 1;
    const double confidence = record->optionValue(kValueMeansPlotLevel);
    // The effect is negative when the model has no main effect for this factor. The error term
    // stays missing then and no means are collected, but the titles and the level axis are still
    // drawn.
    const int effect = FindFactorMainEffect(*record, factor);
    double mse = kMissing, df = 0;
    if (effect >= 0)
        model.errorTerm(shown, effect, mse, df);
    const double m = PlotIntervalMultiplier(kind, df, k, confidence);
    // A missing or negative mean square has no square root; s is then missing and the means are
    // plotted without bars.
    const double s = mse != kMissing && mse >= 0 ? std::sqrt(mse) : kMissing;

    g.SetAxisTicks(1, 0.0, k + 1.0, 1.0, 0, 0);
    g.SetGraphTitleLine(model.dependentName(shown), 1);
    g.SetGraphTitleLine(model.factorName(factor), 2);
    g.SetGraphTitleLine(
        mf::LoadResString(ids::kMeansAnd) + mf::FormatNumber(confidence, 16) + mf::LoadResString(ids::kPercent2) + intervalName(kind), 3);
    g.graphTitle = "{3}";
    g.xAxisTitle = "{2}";
    g.yAxisTitle = "{1}";
    levelTicks(g, *record, factor);
    g.AddGraphTitles();
    g.AddGraphAxis(1, 1, 0);

    std::vector<double> xs, ys, hs;
    Range range;
    if (effect >= 0) {
        const LeastSquaresMeans means = LeastSquaresMeansOf(*record);
        const int offset = means.firstCell[static_cast<std::size_t>(effect)];
        for (int j = 0; j < k; ++j) {
            const double mean = means.mean[static_cast<std::size_t>(offset + j)];
            const double unscaled = means.unscaled[static_cast<std::size_t>(offset + j)];
            if (mean == kMissing)
                continue;
            // The half-width is the unscaled standard error times the multiplier times the root
            // mean square error. With 0.5, 2 and 3 it is 3, so a mean of 10 gets a bar from 7 to
            // 13.
            const double h = s != kMissing && unscaled != kMissing ? unscaled * m * s : kMissing;
            // The position comes from the level and not from the count of means so far, so a level
            // without a mean leaves a gap and the later ones stay above their own labels.
            xs.push_back(j + 1.0);
            ys.push_back(mean);
            hs.push_back(h);
            range.add(h == kMissing ? mean : mean - h);
            range.add(h == kMissing ? mean : mean + h);
        }
    }
    // The vertical axis has to wait until the means and both interval ends are in the range;
    // scaled earlier, it could cut off the bars.
    if (!range.empty)
        orvan::drawVerticalAxis(g, range.low, range.high);
    if (!xs.empty())
        g.addPoints(xs, ys, std::vector<std::int32_t>(xs.size(), orvan::kConstructionRow), 0, kMarkers);
    for (std::size_t j = 0; j < xs.size(); ++j)
        if (hs[j] != kMissing)
            orvan::addIntervalBar(g, xs[j], ys[j] - hs[j], ys[j] + hs[j]);
    FinishRegressionGraph(view, slot, item, kMeansTools);
}

void BuildInteractionPlot(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return;
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    if (!BeginRegressionGraph(*record, item)) {
        FinishRegressionGraph(view, slot, item, 0);
        return;
    }
    const std::vector<int> interactions = TwoFactorInteractions(*record);
    if (interactions.empty()) {
        g.AddGraphText(mf::LoadResString(ids::kNoTwoFactorInteractions), orvan::kMessageText, 0.0, 1.0, 0.0);
        FinishRegressionGraph(view, slot, item, 0);
        return;
    }
    const Model model(*record);
    const int shown = shownResponse(model);
    // An index left beyond the model's interactions (the model changed) shows the first.
    int index = word(*record, kOptInteractionShown);
    if (index < 0 || index >= static_cast<int>(interactions.size()))
        index = 0;
    const int effect = interactions[static_cast<std::size_t>(index)];
    const std::vector<int> letters = EffectFactors(*record, effect);
    const bool swap = word(*record, kOptInteractionAxis) == 1;
    // The horizontal factor is the first one the effect names, unless the option is 1, which
    // exchanges the roles. The other factor gives one line for each of its levels.
    const int across = swap ? letters[1] : letters[0];
    const int trace = swap ? letters[0] : letters[1];
    const int lx = plotsLevelsOf(*record, across), lt = plotsLevelsOf(*record, trace);
    const int l2 = plotsLevelsOf(*record, letters[1]);
    const int kind = std::clamp(word(*record, kOptInteractionIntervals), 0, 5);
    const double confidence = record->optionValue(kValueInteractionLevel);
    double mse = kMissing, df = 0;
    model.errorTerm(shown, effect, mse, df);
    // The number of groups is the number of cells, lx * lt, because the intervals compare cell
    // means: factors with 2 and 3 levels give 6 groups.
    const double m = PlotIntervalMultiplier(kind, df, lx * lt, confidence);
    const double s = mse != kMissing && mse >= 0 ? std::sqrt(mse) : kMissing;

    const LeastSquaresMeans means = LeastSquaresMeansOf(*record);
    const int first = means.firstCell[static_cast<std::size_t>(effect)];
    // Cells are stored with the effect's second factor running fastest, whatever the axes show.
    // The coordinates are therefore put back into stored order before a * l2 + b is formed. With
    // l2 = 3, a = 1 and b = 2 the cell is first + 5. Using lt in place of l2 would be wrong when
    // the roles are exchanged.
    const auto cell = [&](int x, int t) {
        const int a = swap ? t : x, b = swap ? x : t;
        return static_cast<std::size_t>(first + a * l2 + b);
    };

    if (g.record())
        g.record()->legendFlag = 1;
    g.SetAxisTicks(1, 0.0, lx + 1.0, 1.0, 0, 0);
    g.SetGraphTitleLine(model.dependentName(shown), 1);
    g.SetGraphTitleLine(model.factorName(across), 2);
    g.SetGraphTitleLine(kind == 0 ? mf::LoadResString(ids::kInteractionPlot)
                                  : mf::LoadResString(ids::kInteractionsAnd) + mf::FormatNumber(confidence, 16) +
                                        mf::LoadResString(ids::kPercent2) + intervalName(kind),
                        3);
    g.graphTitle = "{3}";
    g.xAxisTitle = "{2}";
    g.yAxisTitle = "{1}";
    g.AddGraphTitles();
    g.AddGraphAxis(1, 1, 0);

    Range range;
    std::vector<double> xs, ys, hs;
    for (int t = 0; t < lt; ++t)
        for (int x = 0; x < lx; ++x) {
            const double mean = means.mean[cell(x, t)];
            if (mean == kMissing)
                continue;
            const double unscaled = means.unscaled[cell(x, t)];
            const double h = kind == 0 ? 0.0 : s != kMissing && unscaled != kMissing ? unscaled * m * s : kMissing;
            xs.push_back(x + 1.0);
            ys.push_back(mean);
            hs.push_back(h);
            range.add(mean);
            if (kind != 0 && h != kMissing) {
                range.add(mean - h);
                range.add(mean + h);
            }
        }
    if (!range.empty)
        orvan::drawVerticalAxis(g, range.low, range.high);
    if (!xs.empty())
        g.addPoints(xs, ys, std::vector<std::int32_t>(xs.size(), orvan::kConstructionRow), 0, kMarkers);
    // Each trace level is a separate series with its own style and no markers, as the markers were
    // added above for all cells at once. A missing cell is left out, so the line runs straight
    // from its left neighbour to its right one.
    for (int t = 0; t < lt; ++t) {
        std::vector<double> lineX, lineY;
        for (int x = 0; x < lx; ++x)
            if (means.mean[cell(x, t)] != kMissing) {
                lineX.push_back(x + 1.0);
                lineY.push_back(means.mean[cell(x, t)]);
            }
        if (!lineX.empty())
            g.addPoints(lineX, lineY, std::vector<std::int32_t>(lineX.size(), orvan::kConstructionRow),
                        t % kLineStyles + 1, 0);
    }
    if (kind != 0)
        for (std::size_t c = 0; c < xs.size(); ++c)
            if (hs[c] != kMissing)
                orvan::addIntervalBar(g, xs[c], ys[c] - hs[c], ys[c] + hs[c]);

    // The legend: a line sample and the label of every trace level under the trace factor.
    if (g.record()) {
        const records::PaneGraphRecord& r = *g.record();
        const orvan::AxisFrame horizontal = orvan::axisFrame(g, 1), vertical = orvan::axisFrame(g, 2);
        const std::vector<std::int32_t> two(2, orvan::kLegendSymbolRow);
        for (int t = 0; t < lt; ++t) {
            // Legend positions are fractions of the frame, but points need data coordinates, hence
            // origin + span * fraction. With a legend top of 0.9, a step of 0.05, origin 10 and
            // span 20, the first sample lies at 10 + 20 * 0.85 = 27. The labels below use the same
            // fractions directly, so sample and label share a row.
            const double y = vertical.origin + vertical.span * (r.Legpos[1] - (t + 1) * r.Legpos[3]);
            g.addPoints(std::array<double, 2>{horizontal.origin + horizontal.span * (r.Legpos[0] - 0.03),
                                              horizontal.origin + horizontal.span * (r.Legpos[0] + 0.03)},
                        std::array<double, 2>{y, y}, two, t % kLineStyles + 1, 0);
        }
        levelTicks(g, *record, across);
        g.SetGraphTitleLine(model.factorName(trace), 4);
        g.AddGraphText("{4}", orvan::kLegendText, r.Legpos[0], r.Legpos[1], 0.0);
        // A fixed set of 20 entries is added, while title lines are set just for the levels that
        // exist. The letter in the entry and the line number both advance with j and must keep
        // doing so.
        for (int j = 0; j < kLegendEntries; ++j) {
            if (j < lt)
                g.SetGraphTitleLine(trimmedLevelLabel(*record, trace, j), kFirstLegendLine + j);
            const std::string entry{'{', static_cast<char>('A' + j), '}'};
            g.AddGraphText(entry, orvan::kLegendText, r.Legpos[0] + r.Legpos[2], r.Legpos[1] - (j + 1) * r.Legpos[3],
                           0.0);
        }
    }
    FinishRegressionGraph(view, slot, item, kMeansTools);
}

int BuildGLMResidualPlot(records::PaneView* view, int slot, int item, PlotRowsReader read)
{
    const platform::WaitCursor wait;
    PlotFrame frame = StartPlotFrame(view, slot, item, read);
    if (!frame.ready)
        return 1;
    const records::CProcDoc& record = *frame.record;
    const PlotRows& rows = frame.rows;
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    const bool studentized = StudentizedWording(rows);
    const int axis = record.optionBlock1[kOptResidualAxis];
    const int categorical = record.optionBlock1[kOptCategoricalCount];
    const int factors = categorical + record.optionBlock1[kOptQuantitativeCount];
    // A factor index is accepted only inside the model and below kBModelText, which keeps it
    // within the factor columns of the table. Otherwise k is -1, and axis -1 selects the row
    // number while other values select the fitted values. So with three factors, 2 plots the third
    // factor and 3 plots the predictions.
    const int k = axis >= 0 && axis < factors && axis < kBModelText ? axis : -1;
    const int mode = k >= 0 ? 0 : axis == -1 ? 2 : 1;
    g.SetGraphTitleLine(mf::LoadResString(ids::kResidualPlot), 3);
    g.graphTitle = "{3}";
    g.SetGraphTitleLine(mf::LoadResString(studentized ? ids::kStudentizedResidual : ids::kResidual3), 1);
    g.yAxisTitle = "{1}";
    // The pointer is null unless mode is 0, so it may be followed in the mode 0 branches alone.
    const records::VariableEntry* factor = k >= 0 ? &record.columnTable[static_cast<std::size_t>(k)] : nullptr;
    g.SetGraphTitleLine(mode == 0   ? mf::TrimBlanks(factor->expression)
                        : mode == 1 ? mf::LoadResString(ids::kPredicted2) + " " + rows.response
                                    : mf::LoadResString(ids::kRowNumber),
                        2);
    g.xAxisTitle = "{2}";

    // The residuals and studentized residuals of the saved results, the latter weighted.
    const std::vector<double> source = GlmSavedResiduals(record, studentized);
    const bool levels = mode == 0 && k < categorical;
    const std::vector<double> xValues =
        mode != 0 ? std::vector<double>{}
                  : numbersOf(record.columnTable[static_cast<std::size_t>(levels ? kBFactorLevelsFirst + k : k)]);
    orvan::PointSeries points;
    // Both smoother columns keep one place for each row and start as missing, so rows skipped
    // below stay missing and the two columns remain aligned.
    std::vector<double> smoothX(rows.observed.size(), kMissing);
    std::vector<double> smoothY(rows.observed.size(), kMissing);
    double largest = 0.0;
    for (std::size_t row = 0; row < rows.observed.size(); ++row) {
        const double value = at(source, row);
        // A studentized residual that cannot be formed has no place on the axis.
        if (!EligibleRow(rows, row) || value == kMissing || value == kUndefinedInfluence)
            continue;
        // For mode 0 this is a placeholder that the factor's value replaces; a row with a missing
        // factor value is dropped before anything is recorded for it.
        double x = mode == 1 ? rows.fitted[row] : static_cast<double>(row + 1);
        if (mode == 0) {
            x = at(xValues, row);
            if (x == kMissing)
                continue;
            if (levels)
                x += 1.0;
        }
        points.add(x, value, static_cast<std::int32_t>(row));
        smoothX[row] = x;
        smoothY[row] = value;
        largest = std::max(largest, std::fabs(value));
    }
    int levelCount = 0;
    if (levels) {
        if (const std::vector<std::int32_t>* counts = record.columnTable[kBLevelCounts].flags())
            levelCount = static_cast<std::size_t>(k) < counts->size() ? (*counts)[static_cast<std::size_t>(k)] : 0;
        g.SetAxisTicks(1, 0.0, levelCount + 1.0, 1.0, 0, 0);
    } else if (mode == 0) {
        g.SetAxisScale(1, factor->minimum, factor->maximum, factor->type != 0 ? factor->type : 'N');
    } else if (mode == 1) {
        g.SetAxisScale(1, rows.fittedMin, rows.fittedMax, rows.responseType);
    } else {
        g.SetAxisScale(1, 0.0, static_cast<double>(rows.observed.size()), 'N');
    }
    // The axis is symmetric so that the zero line lies in its middle: residuals from -3 to 2 give
    // an axis from -3 to 3.
    g.SetAxisScale(2, -largest, largest, 'N');
    g.SetGridLineCounts();
    orvan::tickAxis(g, 1);
    orvan::tickAxis(g, 2);
    g.AddGraphTitles();
    g.AddGraphAxis(1, 1, levels ? 0 : 1);
    g.AddGraphAxis(2, 1, 1);
    if (levels) {
        const std::string* labels = record.columnTable[kBLevelLabels].characters();
        int first = 0;
        // Level labels of all categorical factors share one string, so the levels of the earlier
        // factors are counted first. With counts 2 and 3, the second factor's labels begin at
        // field 2.
        if (const std::vector<std::int32_t>* counts = record.columnTable[kBLevelCounts].flags())
            for (int f = 0; f < k && static_cast<std::size_t>(f) < counts->size(); ++f)
                first += (*counts)[static_cast<std::size_t>(f)];
        for (int j = 1; j <= levelCount && labels; ++j) {
            const auto start = static_cast<std::size_t>(first + j - 1) * kLevelLabelWidth;
            const std::string label = start < labels->size() ? labels->substr(start, kLevelLabelWidth) : std::string();
            g.AddGraphText(mf::TrimBlanks(label), orvan::kXTickLabelText, static_cast<double>(j) / (levelCount + 1),
                           -0.05, 0.0);
        }
    }
    g.addPoints(points.x, points.y, points.rows, 0, kObservations);
    // The frame is read after the horizontal axis has been scaled and ticked, because the zero
    // line runs from its origin to its end. These two points carry kConstructionRow, as they
    // belong to no data row.
    const orvan::AxisFrame xAxis = orvan::axisFrame(g, 1);
    orvan::PointSeries zero;
    zero.add(xAxis.origin, 0.0, orvan::kConstructionRow);
    zero.add(xAxis.end(), 0.0, orvan::kConstructionRow);
    g.addPoints(zero.x, zero.y, zero.rows, 1, 0);
    mf::AddSmootherCurve(smoothX, smoothY);
    FinishRegressionGraph(view, slot, item, kResidualScatterToolMask);
    return 1;
}

} // namespace briskel

/*
 * Draws the graphs of a distribution fit: histogram, density trace, symmetry plot, normal and
 * Weibull probability plots, and the fitted distribution's functions. A pane calls Begin to start
 * the graph and get the sorted values, their rows and the prepared parameters; when the record
 * comes back null, it returns 1 at once. Otherwise it fills the builder that mf::graphBuilder()
 * hands out and closes with Finish. An axis needs its scale before axisFrame is read from it, so a
 * vertical scale that depends on a curve waits until the curve is computed.
 */
#include "modules/basic3/distfit_graphs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <numeric>
#include <string>
#include <vector>

#include "kit/graph_axes.h"
#include "kit/graph_builder.h"
#include "kit/sample_statistics.h"
#include "modules/basic3/distfit_analysis.h"
#include "modules/basic3/distfit_panes.h"
#include "modules/basic3/goodness_of_fit.h"
#include "modules/basic3/life_panes.h"
#include "modules/framework/distribution_kinds.h"
#include "modules/framework/module_distributions.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "records/analysis_record.h"
#include "records/distfit_layout.h"
#include "records/pane_graph_record.h"
#include "resources/MARLOCK/marlock_ids.h"

namespace tervale {
namespace {

namespace ids = resource_ids::marlock;

namespace mf = modframework;
using namespace records::distfit;

// Marks a result that can't be drawn. Being an ordinary finite number, it would distort a maximum
// or an axis scale, so loops that look for extremes have to skip it.
constexpr double kGraphsMissingValue = -32768.0;
// These two go into the last arguments of addPoints, line first and marker second, with 0 for
// neither: a curve passes kLine and 0, separate points pass 0 and kMarker.
constexpr int kMarker = 1;
constexpr int kLine = 1;
// The percentages that label the normal plot's probability axis; spaced evenly, they lie close
// to their normal scores.
constexpr std::array<double, 9> kPercentageTicks = {0.1, 1, 5, 20, 50, 80, 95, 99, 99.9};
// Indexed by the numeric value of FitKind, so the order here must follow that enumeration; a new
// kind needs its name at the matching place.
constexpr const char* kKindNames[] = {
    "Exponential", "Extreme Value", "Lognormal", "Normal",           "Weibull",   "Poisson",
    "Beta",        "Chi-Square",    "Erlang",    "Bernoulli",        "Binomial",  "F",
    "Gamma",       "Laplace",       "Logistic",  "Discrete Uniform", "Geometric", "Student's t",
    "Pareto",      "Triangular",    "Uniform",   "Negative Binomial"};

// What a pane needs to draw one fit. The vectors values and rows run in parallel, so reordering or
// filtering one means doing the same to the other. The record is a plain pointer that nothing here
// frees.
struct FitView {
    records::CProcDoc* record = nullptr;
    FitKind kind = FitKind::Normal;
    mf::DistributionParams params{};
    std::vector<double> values;     // present values, ascending
    std::vector<std::int32_t> rows; // the data row of each, equal values in row order
};

// The graph tools of the probability plots, whose points stand for data rows.
constexpr std::uint32_t kNormalPlotVerticalTools = 47381;
constexpr std::uint32_t kNormalPlotHorizontalTools = 47637;
constexpr std::uint32_t kWeibullPlotTools = 47125;
constexpr std::uint32_t kSymmetryPlotTools = 47200;

// The record of the slot with its graph begun; null when there is none or the data error's
// message took the graph's place.
FitView Begin(records::PaneView* view, int slot, int item)
{
    FitView fit;
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record || !BeginLifeGraph(view, slot, item, *record))
        return fit;
    fit.record = record;
    fit.kind = FittedKindOf(*record);
    const FitParameters p = FittedParametersOf(*record);
    // The cast works because FitKind and DistributionKind are taken to number the distributions
    // alike; KindOf relies on the same match. Renumbering one of them would draw the wrong
    // distribution without an error.
    fit.params =
        mf::PrepareDistributionParameters(static_cast<mf::DistributionKind>(fit.kind), {p[0], p[1], p[2], p[3]});
    // The fitted values in ascending order, equal values in row order.
    const FittedValues fitted = FittedValuesOf(*record);
    // Sorts positions instead of the values themselves, so that each value keeps its row. Values
    // 5, 2, 5 from rows 7, 8, 9 give the order 1, 0, 2, hence values 2, 5, 5 with rows 8, 7, 9.
    std::vector<std::size_t> order(fitted.values.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return fitted.values[a] < fitted.values[b]; });
    for (const std::size_t k : order) {
        fit.values.push_back(fitted.values[k]);
        fit.rows.push_back(fitted.rows[k]);
    }
    return fit;
}

mf::DistributionKind KindOf(const FitView& fit)
{
    return static_cast<mf::DistributionKind>(fit.kind);
}

// The range the fitted distribution is drawn over: a count's from 0, the Bernoulli's 0 to 1, the
// discrete uniform's its fitted limits, any other the data's.
std::array<double, 2> DrawnRange(const FitView& fit)
{
    // With no fitted values the limits fall back to 0 and 1, which keeps front and back from being
    // called on an empty vector.
    const double low = fit.values.empty() ? 0 : fit.values.front();
    const double high = fit.values.empty() ? 1 : fit.values.back();
    switch (fit.kind) {
    case FitKind::Poisson:
    case FitKind::Binomial:
    case FitKind::Geometric:
    case FitKind::NegativeBinomial:
        return {0, high};
    case FitKind::Bernoulli:
        return {0, 1};
    case FitKind::DiscreteUniform:
        return {fit.params[0], fit.params[1]};
    default:
        return {low, high};
    }
}

// The type code for an axis that carries data values. An entry whose type is still zero counts as
// 'N', the code the panes also pass for their computed axes.
char TypeOf(const records::CProcDoc& record)
{
    const char type = record.variableTable[kAData].type;
    return type ? type : 'N';
}

const std::string& DataName(const records::CProcDoc& record)
{
    return record.variableTable[kAData].expression;
}

// Row numbers for points that don't stand for a single data row, such as those of a curve or the
// pairs of the symmetry plot. The probability plots pass fit.rows instead, which ties each point
// to its row.
std::vector<std::int32_t> Construction(std::size_t n)
{
    return std::vector<std::int32_t>(n, orvan::kConstructionRow);
}

int Finish(records::PaneView* view, int slot, int item, records::CProcDoc& record, std::uint32_t tools = kLifePlotTools)
{
    FinishLifeGraph(view, slot, item, record, tools);
    return 1;
}

// A finite value, or the missing value.
double Checked(double y)
{
    return std::isfinite(y) ? y : kGraphsMissingValue;
}

} // namespace

// A smooth bump that peaks at 2 for u = 0, is 1 at u = 0.25 and reaches 0 at the edges, so a value
// enters the window without a jump. Its area over the window is 1, which lets the density trace
// divide by n * h alone.
double CosineWeight(double u)
{
    return std::fabs(u) < 0.5 ? 1 + std::cos(2 * std::numbers::pi * u) : 0;
}

// Equal weight over a window of width 1, both edges included. The area is 1 as with the cosine
// weight, so both methods share the same scaling.
double BoxcarWeight(double u)
{
    return std::fabs(u) <= 0.5 ? 1 : 0;
}

int DistFitHistogramPane(records::PaneView* view, int slot, int item)
{
    FitView fit = Begin(view, slot, item);
    if (!fit.record)
        return 1;
    records::CProcDoc& record = *fit.record;
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    const FitClasses classes = DistFitClasses(record);
    // At least one class, since k divides both the curve's scale and the bar width below.
    const int k = std::max(classes.count, 1);
    const ClassCounts counts = TabulateClasses(fit.values, classes.lower, classes.upper, k);
    // What the Commentator notes: the values the bars leave out.
    record.paneResults[kResultHistogramOutside] = counts.below + counts.above;
    g.SetAxisScale(1, classes.lower, classes.upper, 'N');
    const orvan::AxisFrame x = orvan::axisFrame(g, 1);
    const bool discrete = IsDiscreteKind(fit.kind);
    const double n = static_cast<double>(fit.values.size());
    // Turns a density into an expected count per class, that is class width times number of
    // values. With limits 0 and 50, 10 classes and 200 values the scale is 1000, so a density of
    // 0.02 is drawn at height 20, comparable with the bars.
    const double scale = (classes.upper - classes.lower) * n / k;
    std::vector<double> xs, ys;
    if (discrete) {
        // A discrete distribution is evaluated only at the whole numbers inside the limits. Limits
        // -0.5 and 6.5 give a first value of 0 and m = 7, so 0 to 6; the extra half keeps the
        // truncating cast from losing a point to rounding.
        const double first = std::ceil(classes.lower);
        const int m = static_cast<int>(std::floor(classes.upper) - first + 1.5);
        for (int i = 0; i < m; ++i)
            xs.push_back(first + i);
    } else {
        // The lower bound of 2 keeps the divisor m - 1 in the loop from being zero, and the upper
        // bound limits the work when the option is large.
        const int m = std::clamp(record.optionBlock1[kOptResolution1], 2, 10000);
        for (int i = 0; i < m; ++i)
            xs.push_back(x.origin + i * x.span / (m - 1));
    }
    // The vertical axis must hold both the curve and the tallest bar, so the maximum is taken over
    // both. Points where the density is infinite or undefined are left out of it, as they would
    // spoil the scale.
    double top = 0;
    for (double v : xs) {
        const double y = Checked(mf::DistributionDensity(KindOf(fit), fit.params, v) * scale);
        ys.push_back(y);
        if (y != kGraphsMissingValue)
            top = std::max(top, y);
    }
    for (int c : counts.counts)
        top = std::max(top, static_cast<double>(c));
    g.SetAxisScale(2, 0.0, top > 0 ? top : 1.0, 'N');
    g.SetGraphTitleLine(DataName(record), 1);
    g.xAxisTitle = "{1}";
    g.yAxisTitle = mf::LoadResString(ids::kAxisFrequency);
    g.graphTitle = "Histogram for {1}";
    TickBothAxes(g);
    const orvan::AxisFrame y = orvan::axisFrame(g, 2);
    const double width = (classes.upper - classes.lower) / k;
    std::vector<records::RectangleEntry> bars;
    // Bar corners are converted through the frames' at(), whereas addPoints takes plain data
    // values. With lower limit 0 and width 5, the bar for j = 2 runs from 10 to 15.
    for (int j = 0; j < k; ++j)
        bars.push_back({x.at(classes.lower + j * width), y.at(0.0), x.at(classes.lower + (j + 1) * width),
                        y.at(counts.counts[static_cast<std::size_t>(j)])});
    g.addRegions(1, bars);
    g.addPoints(xs, ys, Construction(xs.size()), discrete ? 0 : kLine, discrete ? kMarker : 0);
    return Finish(view, slot, item, record);
}

int DistFitDensityTracePane(records::PaneView* view, int slot, int item)
{
    FitView fit = Begin(view, slot, item);
    if (!fit.record)
        return 1;
    records::CProcDoc& record = *fit.record;
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    const auto& word = record.optionBlock1;
    const records::VariableEntry& data = record.variableTable[kAData];
    // Without fitted values the axis takes the limits stored with the data variable, so that the
    // empty graph still has a scale.
    g.SetAxisScale(1, fit.values.empty() ? data.minimum : fit.values.front(),
                   fit.values.empty() ? data.maximum : fit.values.back(), TypeOf(record));
    const orvan::AxisFrame x = orvan::axisFrame(g, 1);
    const int r = std::clamp(word[kOptDensityResolution], 2, 10000);
    // The window width is a percentage of the axis span, not of the data's own range: an option of
    // 20 on a span of 50 gives h = 10.
    const double h = word[kOptDensityWidth] * 0.01 * x.span;
    const double n = static_cast<double>(fit.values.size());
    std::vector<double> xs, ys;
    double top = 0;
    for (int i = 0; i < r; ++i) {
        const double v = x.origin + i * x.span / (r - 1);
        double sum = 0;
        // Every value is weighed again for each point of the trace, so the work grows with
        // resolution times number of values. For the boxcar, 15 of 100 values within 5 of v and h
        // = 10 give 15 / (100 * 10) = 0.015.
        for (double value : fit.values)
            sum += word[kOptDensityMethod] ? CosineWeight((v - value) / h) : BoxcarWeight((v - value) / h);
        // With no values or a zero width the trace lies flat at 0, and the axis below then gets
        // the top 1.
        const double density = n > 0 && h > 0 ? sum / (n * h) : 0;
        xs.push_back(v);
        ys.push_back(density);
        top = std::max(top, density);
    }
    g.SetAxisScale(2, 0.0, top > 0 ? top : 1.0, 'N');
    g.SetGraphTitleLine(DataName(record), 1);
    g.xAxisTitle = "{1}";
    g.yAxisTitle = "density";
    g.graphTitle = "Density Trace for {1}";
    TickBothAxes(g);
    g.addPoints(xs, ys, Construction(xs.size()), kLine, 0);
    return Finish(view, slot, item, record);
}

int DistFitSymmetryPlotPane(records::PaneView* view, int slot, int item)
{
    FitView fit = Begin(view, slot, item);
    if (!fit.record)
        return 1;
    records::CProcDoc& record = *fit.record;
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    const std::vector<double>& v = fit.values;
    const std::size_t n = v.size();
    // This relies on the values being sorted: the middle one for an odd count, the mean of the
    // middle two for an even one.
    const double median = n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    // The larger of the two tails scales both axes alike, which is what makes the corner-to-corner
    // line below the line of equal distances.
    const double reach = n == 0 ? 1 : std::max(median - v.front(), v.back() - median);
    g.SetAxisScale(1, 0.0, reach, 'N');
    g.SetAxisScale(2, 0.0, reach, 'N');
    g.SetGraphTitleLine(DataName(record), 1);
    g.xAxisTitle = "distance below median";
    g.yAxisTitle = "distance above median";
    g.graphTitle = "Symmetry Plot for {1}";
    TickBothAxes(g);
    std::vector<double> below, above;
    // Pairs the i-th smallest value with the i-th largest. Values 1, 2, 4, 7, 11 have the median 4
    // and give the points (3, 7) and (2, 3); both lie above the line because the upper tail is
    // longer. With an odd count the median itself has no partner and gets no point.
    for (std::size_t i = 0; i < n / 2; ++i) {
        below.push_back(median - v[i]);
        above.push_back(v[n - 1 - i] - median);
    }
    g.addPoints(below, above, Construction(below.size()), 0, kMarker);
    const orvan::AxisFrame x = orvan::axisFrame(g, 1);
    const orvan::AxisFrame y = orvan::axisFrame(g, 2);
    g.addLine(std::array<double, 2>{x.origin, x.end()}, std::array<double, 2>{y.origin, y.end()}, kLine);
    return Finish(view, slot, item, record, kSymmetryPlotTools);
}

int DistFitNormalProbPlotPane(records::PaneView* view, int slot, int item)
{
    FitView fit = Begin(view, slot, item);
    if (!fit.record)
        return 1;
    records::CProcDoc& record = *fit.record;
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    // When set, the data run along the horizontal axis and the normal scores up the vertical one;
    // otherwise the two change places. The code below works with dataAxis and scoreAxis and swaps
    // the coordinates only when it adds points or lines.
    const bool up = record.optionBlock1[kOptNppDirection] != 0;
    const int dataAxis = up ? 1 : 2;
    const int scoreAxis = up ? 2 : 1;
    const std::vector<double>& v = fit.values;
    const std::size_t n = v.size();
    const records::VariableEntry& data = record.variableTable[kAData];
    g.SetAxisScale(dataAxis, n ? v.front() : data.minimum, n ? v.back() : data.maximum, TypeOf(record));
    g.SetAxisScale(scoreAxis, 0.0, 1.0, 'N');
    g.SetGraphTitleLine(DataName(record), 1);
    // Texts 2 and 3 trade places with the direction, so the fixed axis titles {2} and {3} name the
    // right axis either way.
    g.SetGraphTitleLine(up ? DataName(record) : mf::LoadResString(ids::kAxisPercentage), 2);
    g.SetGraphTitleLine(up ? mf::LoadResString(ids::kAxisPercentage) : DataName(record), 3);
    g.graphTitle = "Normal Probability Plot for {1}";
    g.xAxisTitle = "{2}";
    g.yAxisTitle = "{3}";
    // The probability axis runs in normal scores from the 0.1 to the 99.9 percent point.
    records::PaneGraphRecord& pane = *g.record();
    const std::size_t s = orvan::axisIndex(scoreAxis);
    // These entries replace the scale of 0 to 1 set above, so they must come after that call. The
    // origin is about -3.09 and the span about 6.18.
    const double origin = mf::InverseNormal(0.001);
    const double span = mf::InverseNormal(0.999) - origin;
    pane.axisScales[s] = {origin, span};
    pane.dataRanges[s] = {origin, span};
    pane.tickSteps[s] = 1.0;
    auto& ticks = pane.tickTables[s];
    ticks.fill(0.0);
    // The first entry of the table holds the number of ticks and the percentages follow from index
    // 1. The table is cleared beforehand so that no earlier entries remain behind them.
    ticks[0] = static_cast<double>(kPercentageTicks.size());
    std::copy(kPercentageTicks.begin(), kPercentageTicks.end(), ticks.begin() + 1);
    TickBothAxes(g);

    std::vector<double> z;
    // The plotting position lies strictly between 0 and 1, so the normal score is finite even for
    // the extreme values. For n = 3 the positions are about 0.192, 0.5 and 0.808, and the middle
    // value gets score 0.
    for (std::size_t i = 1; i <= n; ++i)
        z.push_back(mf::InverseNormal((i - 0.375) / (n + 0.25)));
    if (up)
        g.addPoints(v, z, fit.rows, 0, kMarker);
    else
        g.addPoints(z, v, fit.rows, 0, kMarker);
    // 0 draws no line, 1 a line through the median based on the quartiles, and any other value the
    // least-squares line.
    const int line = record.optionBlock1[kOptNppLine];
    if (line != 0 && n > 0) {
        // The slope in normal scores per data unit and the value at score 0.
        double slope = kGraphsMissingValue;
        double centre = 0;
        if (line == 1) {
            // The quartiles and the median as the summary statistics give them.
            orvan::StatisticRequests requests{};
            for (int k : {orvan::kStatMedian, orvan::kStatLowerQuartile, orvan::kStatUpperQuartile})
                requests[static_cast<std::size_t>(k)] = 1;
            const orvan::StatisticResults s = orvan::ComputeSummaryStatistics(v, requests);
            const double q1 = s[orvan::kStatLowerQuartile], q3 = s[orvan::kStatUpperQuartile];
            centre = s[orvan::kStatMedian];
            // The quartiles of a normal distribution lie about 1.35 standard deviations apart, and
            // the factor is 1 / 1.35. Quartiles 13.5 apart therefore give a standard deviation of
            // 10 and a slope of 0.1. Equal quartiles leave the slope missing.
            if (q3 != q1)
                slope = 1 / ((q3 - q1) * 0.7407407407407407);
        } else {
            // Regresses the scores on the data, whichever axis each is drawn on. The plotting
            // positions are symmetric about 0.5, so the mean score is 0 apart from rounding, and
            // the line passes through score 0 at the mean of the data.
            double vBar = 0, zBar = 0;
            for (std::size_t i = 0; i < n; ++i) {
                vBar += v[i] / n;
                zBar += z[i] / n;
            }
            double sxx = 0, sxz = 0;
            for (std::size_t i = 0; i < n; ++i) {
                sxx += (v[i] - vBar) * (v[i] - vBar);
                sxz += (v[i] - vBar) * (z[i] - zBar);
            }
            centre = vBar;
            if (sxx > 0)
                slope = sxz / sxx;
        }
        const orvan::AxisFrame along = orvan::axisFrame(g, dataAxis);
        const orvan::AxisFrame across = orvan::axisFrame(g, scoreAxis);
        std::array<double, 2> lineV{}, lineZ{};
        // No slope means no spread to measure, so the line stands at the one data value and
        // crosses the whole score axis.
        if (slope == kGraphsMissingValue) {
            lineV = {centre, centre};
            lineZ = {across.origin, across.end()};
        } else {
            lineV = {along.origin, along.end()};
            lineZ = {slope * (along.origin - centre), slope * (along.end() - centre)};
        }
        if (up)
            g.addLine(lineV, lineZ, kLine);
        else
            g.addLine(lineZ, lineV, kLine);
    }
    return Finish(view, slot, item, record, up ? kNormalPlotVerticalTools : kNormalPlotHorizontalTools);
}

int DistFitWeibullPlotPane(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    // This check comes before Begin, because Begin would already start the usual graph. A record
    // with a data error skips it and leaves the error's message to Begin.
    if (record && record->errorMessageId == 0) {
        const std::vector<double> values = FittedValuesOf(*record).values;
        // Written as !(x > 0) so that a NaN is caught along with zero and negative values; none of
        // them has a usable logarithm.
        if (std::any_of(values.begin(), values.end(), [](double x) { return !(x > 0); })) {
            // The message in place of the plot: the logarithmic axes have no room for it.
            const int number = mf::BeginGraphPane(record->keepScaling, std::max(record->rowsAtSetup, 0));
            // Stores the number of the graph under its pane item, counted from the first graph
            // item. A number of 0 means no graph was begun, so there is nothing to add the message
            // to or to finish.
            record->graphNumbers[static_cast<std::size_t>(item - records::kFirstGraphItem)] = number;
            if (number != 0) {
                mf::graphBuilder().addMessage(mf::LoadResString(kNotAllPositive));
                mf::FinishGraphPane(view, slot);
            }
            return 1;
        }
    }
    FitView fit = Begin(view, slot, item);
    if (!fit.record)
        return 1;
    records::CProcDoc& r = *fit.record;
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    records::PaneGraphRecord& pane = *g.record();
    const std::vector<double>& v = fit.values;
    const std::size_t n = v.size();
    // Both axes are logarithmic, since for a Weibull distribution -log(1 - F(t)) is a power of t
    // and so plots as a straight line whose slope is the shape parameter.
    pane.logarithmic[0] = 1;
    pane.logarithmic[1] = 1;
    g.SetAxisScale(1, v.front(), v.back(), TypeOf(r));
    g.SetAxisScale(2, 0.01, 10.0, 'N');
    g.SetGraphTitleLine(DataName(r), 1);
    g.xAxisTitle = "{1}";
    g.yAxisTitle = "-log[1-F(t)]";
    g.graphTitle = "Weibull Probability Plot for {1}";
    TickBothAxes(g);
    std::vector<double> y;
    // The estimated F stays below 1, so the logarithm is finite, and above 0, so y is positive as
    // its axis requires. For n = 3 the first position is 0.5 / 3.25, about 0.154, which gives y of
    // about 0.167.
    for (std::size_t i = 1; i <= n; ++i)
        y.push_back(-std::log1p(-(i - 0.5) / (n + 0.25)));
    g.addPoints(v, y, fit.rows, 0, kMarker);
    // The least-squares line of log y on log x.
    double mx = 0, my = 0;
    for (std::size_t i = 0; i < n; ++i) {
        mx += std::log10(v[i]) / n;
        my += std::log10(y[i]) / n;
    }
    double sxx = 0, sxy = 0;
    for (std::size_t i = 0; i < n; ++i) {
        sxx += (std::log10(v[i]) - mx) * (std::log10(v[i]) - mx);
        sxy += (std::log10(v[i]) - mx) * (std::log10(y[i]) - my);
    }
    // Equal values leave no spread in log x; a and b are then 0 and the line is level at y = 1.
    const double b = sxx > 0 ? sxy / sxx : 0;
    const double a = sxx > 0 ? my - b * mx : 0;
    const orvan::AxisFrame x = orvan::axisFrame(g, 1);
    // On a logarithmic axis the frame's ends are base-10 logarithms, so an end of 2 stands for
    // 100. The line is evaluated there and raised back to plain values, because addLine takes data
    // units.
    const double l1 = x.origin, l2 = x.end();
    g.addLine(std::array<double, 2>{std::pow(10.0, l1), std::pow(10.0, l2)},
              std::array<double, 2>{std::pow(10.0, a + b * l1), std::pow(10.0, a + b * l2)}, kLine);
    return Finish(view, slot, item, r, kWeibullPlotTools);
}

int DistFitFunctionsPane(records::PaneView* view, int slot, int item)
{
    FitView fit = Begin(view, slot, item);
    if (!fit.record)
        return 1;
    records::CProcDoc& record = *fit.record;
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    // The same code serves two function panes, each with its own choice of function and
    // resolution; the item number tells which options to read.
    const bool first = item == kFunctions1Item || item == kCensoredFunctions1Item;
    const auto& word = record.optionBlock1;
    const int f = std::clamp(word[first ? kOptFunctionPane1 : kOptFunctionPane2], 0, 4);
    int r = std::clamp(word[first ? kOptResolution1 : kOptResolution2], 2, 10000);
    const std::array<double, 2> range = DrawnRange(fit);
    g.SetAxisScale(1, range[0], range[1], TypeOf(record));
    const orvan::AxisFrame x = orvan::axisFrame(g, 1);
    const bool discrete = IsDiscreteKind(fit.kind);
    // One point for each whole number in the range, replacing the chosen resolution: a span of 6
    // gives 7 points one apart. A span of 0 gives a single point, which is why the step's divisor
    // is held at 1 or more.
    if (discrete)
        r = static_cast<int>(x.span + 0.5) + 1;
    std::vector<double> xs, ys;
    double low = 0, high = 0;
    for (int i = 0; i < r; ++i) {
        const double v = x.origin + i * x.span / std::max(r - 1, 1);
        const double survival = mf::DistributionUpperTail(KindOf(fit), fit.params, v);
        double y = kGraphsMissingValue;
        // 0 is the density, 1 the cumulative probability, 2 the survival function, 3 its logarithm
        // and 4 the hazard, density over survival. The last two are undefined once survival
        // reaches 0, so they yield the missing value there. The label resources are read at
        // kFunctionLabels + f and must keep this order.
        switch (f) {
        case 0:
            y = mf::DistributionDensity(KindOf(fit), fit.params, v);
            break;
        case 1:
            y = mf::DistributionCdf(KindOf(fit), fit.params, v);
            break;
        case 2:
            y = survival;
            break;
        case 3:
            y = survival > 0 ? std::log(survival) : kGraphsMissingValue;
            break;
        default:
            y = survival > 0 ? mf::DistributionDensity(KindOf(fit), fit.params, v) / survival : kGraphsMissingValue;
            break;
        }
        y = Checked(y);
        // Undrawable points are dropped here, so xs and ys can end up shorter than r, and the row
        // numbers are sized from xs.
        if (y == kGraphsMissingValue)
            continue;
        xs.push_back(v);
        ys.push_back(y);
        high = std::max(high, y);
        // Both limits start at 0, so the axis includes 0. The log survival runs downwards from
        // there: values down to -5 give an axis from -5 to 0.
        if (f >= 3)
            low = std::min(low, y);
    }
    // If every drawn value is 0, or none could be drawn, the limits would coincide; the axis then
    // runs from 0 to 1.
    g.SetAxisScale(2, low, high > low ? high : low + 1.0, 'N');
    g.SetGraphTitleLine(DataName(record), 1);
    g.SetGraphTitleLine(f == 0 && discrete ? std::string("probability") : mf::LoadResString(ids::kFunctionLabels + f),
                        2);
    g.SetGraphTitleLine(kKindNames[static_cast<int>(fit.kind)], 3);
    g.xAxisTitle = "{1}";
    g.yAxisTitle = "{2}";
    g.graphTitle = "{3} Distribution";
    TickBothAxes(g);
    g.addPoints(xs, ys, Construction(xs.size()), discrete ? 0 : kLine, discrete ? kMarker : 0);
    return Finish(view, slot, item, record);
}

} // namespace tervale

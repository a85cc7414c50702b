/*
 * Draws the logistic regression graphs from an analysis record: the fitted curve as a probability
 * or a logit, the percent classified correctly against the cutoff, and mirrored histograms of the
 * predicted probabilities. The helpers reduce the record's variables to per-row flags, means or
 * weighted cases, and the builders scale those and hand them to the graph builder shared through
 * mf::graphBuilder(). A builder returns 0 when the slot has no record and 1 otherwise, even if the
 * graph ends early. Scales are set before an axis frame is read, because curve points, cutoffs,
 * bars and legend samples are computed from that frame. A last function passes the fit's results
 * to the shared residual and influence plots.
 */
#include "modules/regression/logistic_plots.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "kit/graph_axes.h"
#include "kit/graph_builder.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "modules/regression/regression_graphs.h"
#include "modules/regression/record_values.h"
#include "modules/regression/regression_plots.h"
#include "records/option_limits.h"
#include "records/logistic_layout.h"
#include "records/missing_value.h"
#include "records/pane_graph_record.h"
#include "records/pane_view.h"
#include "resources/PELNOR/pelnor_ids.h"

namespace briskel {
namespace {

namespace ids = resource_ids::pelnor;

namespace mf = modframework;
namespace lc = records::logistic::commentary;
using namespace records::logistic;

using records::kMissing;
constexpr std::uint32_t kScatterTools = 4242199;
constexpr std::uint32_t kCurveTools = 47872;
constexpr int kObservations = 1;
constexpr int kExcludedObservations = 2;
constexpr int kFirstLegendLine = 10;
constexpr int kLegendLines = 20;
// 51 points at steps of 0.02 of the extent include both ends, since 50 * 0.02 = 1.
constexpr int kCapabilityPoints = 51;
constexpr int kTrueBars = 1;
constexpr int kFalseBars = 7;

// What the fitted-model plots read of a record, row by row.
struct PlotData {
    std::vector<LogisticFactor> factors;
    std::vector<double> y;
    // A row has at most one of the two flags set. A row that is not usable, or has weight zero,
    // has neither.
    std::vector<char> fitted, excludedShown; // rows in the fit; excluded rows the fit could use
    // Holds one entry per factor, with 0 for a categorical factor or one without fitted values, so
    // that it shares its index with factors.
    std::vector<double> means;               // quantitative factors over the fitted rows
    std::string dependent;
    bool proportions = false;
};

// Gathers the factors, the response and the row flags, then averages the quantitative factors. The
// flags must be complete before the means are taken, because the means run over fitted rows alone.
PlotData plotData(const records::CProcDoc& record)
{
    PlotData d;
    d.factors = LogisticFactorsOf(record);
    // A negative row count would become a huge unsigned size, so it is raised to 0 first.
    const auto rows = static_cast<std::size_t>(std::max(record.rowsAtSetup, 0));
    d.y = numbersOf(record.variableTable[kADependent]);
    // Padding with missing values, or cutting, gives y exactly one entry per row, so later loops
    // can index y and both flag vectors with the same r.
    d.y.resize(rows, kMissing);
    d.dependent = mf::TrimBlanks(record.variableTable[kADependent].expression);
    d.proportions = record.optionBlock1[kOptProportions] != 0;
    const std::vector<std::int32_t>* usable = record.variableTable[kAUsable].flags();
    const std::vector<std::int32_t>* excluded = record.exclusionEntry.flags();
    const std::vector<double> rowWeight = numbersOf(record.variableTable[kARowWeights]);
    d.fitted.assign(rows, 0);
    d.excludedShown.assign(rows, 0);
    for (std::size_t r = 0; r < rows; ++r) {
        // Absent data is read differently for the three conditions: without a usable flag the row
        // is left out, without a weight it counts as weighted, and without an exclusion flag it
        // counts as included.
        const bool use = usable && r < usable->size() && (*usable)[r] != 0;
        const bool weighted = r >= rowWeight.size() || rowWeight[r] != 0.0;
        const bool out = excluded && r < excluded->size() && (*excluded)[r] != 0;
        if (!use || !weighted)
            continue;
        (out ? d.excludedShown : d.fitted)[r] = 1;
    }
    for (const LogisticFactor& f : d.factors) {
        double sum = 0.0, n = 0.0;
        if (!f.categorical)
            for (std::size_t r = 0; r < rows && r < f.values.size(); ++r)
                if (d.fitted[r] && f.values[r] != kMissing) {
                    sum += f.values[r];
                    n += 1.0;
                }
        d.means.push_back(n > 0 ? sum / n : 0.0);
    }
    return d;
}

// Needs v strictly between 0 and 1, which both callers check first; 0 and 1 have no finite logit.
// For example, 0.5 gives 0 and 0.8 gives log(4), about 1.386.
double plotLogit(double v)
{
    return std::log(v / (1.0 - v));
}

// An unset type and the type 'C' both fall back to 'N', so the axis scale gets a usable letter for
// a quantitative factor.
char typeLetter(const records::VariableEntry& entry)
{
    return entry.type != 0 && entry.type != 'C' ? entry.type : 'N';
}

// With tools 0 the frame keeps its present feature mask; the builders pass that when the graph
// could not be begun. The pane is finished in either case.
void finish(records::PaneView* view, int slot, int item, std::uint32_t tools)
{
    if (tools != 0)
        if (records::AnalysisFrame* frame = mf::frameOf(slot))
            frame->setPaneFeatureMask(item, tools);
    mf::FinishGraphPane(view, slot);
}

// Ticks of a scaled axis as the plots of this analysis place them.
void tickScaled(orvan::PaneGraphBuilder& g, int axis)
{
    orvan::tickAxis(g, axis);
}

} // namespace

// Sums coefficient times column value at one point. Columns are walked in the order of the
// coefficients, and columnTerms tells which term a column belongs to; a negative term is the
// constant. The point gives a categorical factor as a level counted from 1, and a quantitative one
// as its value.
double EvaluateLinearPredictor(const LogisticResult& fit, const std::vector<LogisticFactor>& factors,
                               const std::vector<double>& point)
{
    // A categorical factor yields an indicator: level 2 gives floor(2.5) - 1 = 1, so column index
    // 1 is 1 and the others are 0. With one column fewer than levels, the last level matches none
    // and gives zeros throughout. A coordinate absent from the point counts as 0.
    const auto value = [&](int factor, int index) {
        const auto k = static_cast<std::size_t>(factor);
        const double v = k < point.size() ? point[k] : 0.0;
        if (k >= factors.size() || !factors[k].categorical)
            return v;
        return static_cast<int>(std::floor(v + 0.5)) - 1 == index ? 1.0 : 0.0;
    };
    double eta = 0.0;
    std::size_t j = 0;
    const std::size_t p = std::min(fit.coefficients.size(), fit.columnTerms.size());
    while (j < p) {
        const int term = fit.columnTerms[j];
        if (term < 0 || static_cast<std::size_t>(term) >= fit.terms.size()) {
            if (term < 0)
                eta += fit.coefficients[j];
            ++j;
            continue;
        }
        const LogisticTerm& t = fit.terms[static_cast<std::size_t>(term)];
        const auto second = static_cast<std::size_t>(std::max(t.second, 0));
        // The second factor's columns vary fastest within an interaction. If both factors have
        // three levels, secondColumns is 2 and h runs from 0 to 3; h = 3 splits into 3 / 2 = 1 and
        // 3 % 2 = 1, the column for level 2 of both.
        const int secondColumns =
            t.second >= 0 && second < factors.size() && factors[second].categorical ? factors[second].levels() - 1 : 1;
        // The inner loop advances j along with h, so the outer loop resumes at the first column of
        // the next term.
        for (int h = 0; h < t.columns && j < p; ++h, ++j) {
            double v = value(t.first, t.second >= 0 ? h / std::max(secondColumns, 1) : h);
            if (t.second >= 0)
                v *= value(t.second, h % std::max(secondColumns, 1));
            eta += fit.coefficients[j] * v;
        }
    }
    return eta;
}

// The level counts from 0, unlike the levels in an evaluation point. One out of range takes the
// first label, and a factor without labels gives an empty string. The label is cut to its field
// width before blanks are trimmed.
std::string GetLevelLabel(const LogisticFactor& factor, int level)
{
    if (factor.labels.empty())
        return {};
    const auto k =
        level >= 0 && static_cast<std::size_t>(level) < factor.labels.size() ? static_cast<std::size_t>(level) : 0;
    return mf::TrimBlanks(factor.labels[k].substr(0, kLabelWidth));
}

// Fills in the low, high and hold values of the plotted factors where the record has none, so
// values already set are kept. A categorical factor gets 1, its number of levels and 1; a
// quantitative one gets its column's minimum and maximum and its mean over the fitted rows.
void SetLogisticPlotDefaults(records::CProcDoc& record)
{
    const PlotData d = plotData(record);
    const int m = std::min(static_cast<int>(d.factors.size()), kMaxPlottedFactors);
    for (int k = 0; k < m; ++k) {
        const LogisticFactor& f = d.factors[static_cast<std::size_t>(k)];
        double low = 1.0, high = f.levels(), hold = 1.0;
        if (!f.categorical) {
            const records::VariableEntry& entry = record.columnTable[static_cast<std::size_t>(k)];
            low = entry.minimum;
            high = entry.maximum;
            hold = d.means[static_cast<std::size_t>(k)];
            // If either limit is missing, both are found again from the factor's own values,
            // whether or not their rows were fitted. When there are no values the limits stay
            // missing and keep() stores nothing.
            if (low == kMissing || high == kMissing) {
                low = high = kMissing;
                for (double v : f.values)
                    if (v != kMissing) {
                        low = low == kMissing ? v : std::min(low, v);
                        high = high == kMissing ? v : std::max(high, v);
                    }
            }
        }
        const auto keep = [&](int index, double value) {
            if (record.optionValue(index) == kMissing && value != kMissing)
                record.setOptionValue(index, value);
        };
        keep(kValueLowFirst + k, low);
        keep(kValueHighFirst + k, high);
        keep(kValueHoldFirst + k, hold);
    }
}

// Classifies the cases at 51 cutoffs and returns the percentages correct, overall and by response.
// A case may be a proportion: y = 0.25 with s = 8 adds 2 to the TRUE total and 6 to the FALSE
// total.
CapabilityCurves PredictionCapabilityCurves(const std::vector<LogisticCase>& cases, double from, double extent)
{
    CapabilityCurves curves;
    double t = 0.0, f = 0.0;
    for (const LogisticCase& c : cases) {
        t += c.s * c.y;
        f += c.s * (1.0 - c.y);
    }
    double bestTotal = 0.0;
    for (int k = 0; k < kCapabilityPoints; ++k) {
        const double cutoff = from + extent * 0.02 * k;
        double correctTrue = 0.0, correctFalse = 0.0;
        for (const LogisticCase& c : cases) {
            // A probability equal to the cutoff is classified as TRUE. Whichever way a case falls,
            // just the share of it that agrees is added, so a proportion strictly between 0 and 1
            // is partly wrong at any cutoff.
            if (c.p < cutoff)
                correctFalse += c.s * (1.0 - c.y);
            else
                correctTrue += c.s * c.y;
        }
        // Without cases of a kind its percentage is missing rather than a division by zero, and
        // the plot leaves such points out.
        const double total = t + f > 0 ? 100.0 * (correctTrue + correctFalse) / (t + f) : kMissing;
        curves.cutoff.push_back(cutoff);
        curves.total.push_back(total);
        curves.correctTrue.push_back(t > 0 ? 100.0 * correctTrue / t : kMissing);
        curves.correctFalse.push_back(f > 0 ? 100.0 * correctFalse / f : kMissing);
        // The strict comparison keeps the first of several equal totals. The test for a negative
        // index lets the first point in even when its total is 0.
        if (total != kMissing && (curves.best < 0 || total > bestTotal)) {
            curves.best = k;
            bestTotal = total;
        }
    }
    return curves;
}

// Counts the TRUE and FALSE weights per class of predicted probability. The totals take in cases
// outside the range too, so relative frequencies within it can add up to less than 100 percent.
HistogramCounts PredictionHistogramCounts(const std::vector<LogisticCase>& cases, int classes, double low, double high,
                                          bool cumulative)
{
    HistogramCounts counts;
    const int b = std::max(classes, 1);
    counts.trueCounts.assign(static_cast<std::size_t>(b), 0.0);
    counts.falseCounts.assign(static_cast<std::size_t>(b), 0.0);
    const double width = (high - low) / b;
    for (const LogisticCase& c : cases) {
        counts.totalTrue += c.s * c.y;
        counts.totalFalse += c.s * (1.0 - c.y);
        // The range is open at its low end and closed at its high end: a probability equal to low
        // is not counted, one equal to high is.
        if (!(c.p > low && c.p <= high))
            continue;
        int k = 0;
        // A value on a boundary goes to the lower class. With range 0 to 1 and four classes, 0.5
        // passes 0.25 but not 0.5 and lands in class 1, counted from 0. Stopping at b - 1 keeps
        // rounding at the upper end from running past the last class.
        while (k < b - 1 && low + (k + 1) * width < c.p)
            ++k;
        counts.trueCounts[static_cast<std::size_t>(k)] += c.s * c.y;
        counts.falseCounts[static_cast<std::size_t>(k)] += c.s * (1.0 - c.y);
    }
    if (cumulative)
        for (std::size_t k = 1; k < counts.trueCounts.size(); ++k) {
            counts.trueCounts[k] += counts.trueCounts[k - 1];
            counts.falseCounts[k] += counts.falseCounts[k - 1];
        }
    return counts;
}

// Collects the cases for the capability and histogram plots, in row order. A row needs a response,
// a fitted probability and a sample size; excluded rows and those with weight zero are dropped, so
// the percentages describe the fitted cases.
std::vector<LogisticCase> LogisticPlotCases(const records::CProcDoc& record)
{
    const auto rows = static_cast<std::size_t>(std::max(record.rowsAtSetup, 0));
    const std::vector<double> y = numbersOf(record.variableTable[kADependent]);
    const std::vector<double> p = numbersOf(record.variableTable[kAFitted]);
    const std::vector<double> s = numbersOf(record.variableTable[kASampleSizes]);
    const std::vector<double> rowWeight = numbersOf(record.variableTable[kARowWeights]);
    const std::vector<std::int32_t>* excluded = record.exclusionEntry.flags();
    std::vector<LogisticCase> cases;
    for (std::size_t r = 0; r < rows; ++r) {
        // Without a sample size variable each row stands for one case.
        const double yr = at(y, r), pr = at(p, r), sr = s.empty() ? 1.0 : at(s, r);
        if (yr == kMissing || pr == kMissing || sr == kMissing)
            continue;
        if ((excluded && r < excluded->size() && (*excluded)[r] != 0) || (r < rowWeight.size() && rowWeight[r] == 0.0))
            continue;
        cases.push_back({pr, yr, sr});
    }
    return cases;
}

int BuildLogisticFittedModelPlot(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 0;
    if (!BeginRegressionGraph(*record, item)) {
        finish(view, slot, item, 0);
        return 1;
    }
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    // Must come before the hold, low and high options are read below, because it stores the
    // defaults in the record.
    SetLogisticPlotDefaults(*record);
    const PlotData d = plotData(*record);
    const LogisticResult fit = LoadLogisticResult(*record);
    const int m = static_cast<int>(d.factors.size());
    // The stored choice may be beyond the present number of factors, so it is clamped to a valid
    // index. With no factors it becomes 0, and the next test leaves before anything is indexed.
    const int j = std::clamp(record->optionBlock1[kOptPlottedFactor], 0, std::max(m - 1, 0));
    if (m == 0) {
        finish(view, slot, item, kCurveTools);
        return 1;
    }
    const LogisticFactor& plotted = d.factors[static_cast<std::size_t>(j)];
    const bool logitPlot = item == 9;
    if (m >= 2 && g.record())
        g.record()->legendFlag = 1;

    // The point the curve is evaluated at: the hold values, further factors at their means
    // (a categorical one at its first level).
    std::vector<double> point(static_cast<std::size_t>(m));
    for (int k = 0; k < m; ++k) {
        const LogisticFactor& f = d.factors[static_cast<std::size_t>(k)];
        const double hold = k < kMaxPlottedFactors ? record->optionValue(kValueHoldFirst + k) : kMissing;
        point[static_cast<std::size_t>(k)] = hold != kMissing ? hold
                                             : f.categorical  ? 1.0
                                                              : d.means[static_cast<std::size_t>(k)];
    }
    double low = j < kMaxPlottedFactors ? record->optionValue(kValueLowFirst + j) : kMissing;
    double high = j < kMaxPlottedFactors ? record->optionValue(kValueHighFirst + j) : kMissing;
    if (plotted.categorical) {
        low = (low == kMissing ? 1.0 : low) - 1.0;
        high = (high == kMissing ? plotted.levels() : high) + 1.0;
        // Levels sit at 1, 2 and so on with one unit free at both ends. Three levels give an axis
        // from 0 to 4, and the label of level 2 is placed at 2 / 4 = 0.5 of the width, under its
        // point.
        g.SetAxisTicks(1, 0.0, plotted.levels() + 1.0, 1.0, 0, 0);
    } else if (low != kMissing && high != kMissing) {
        g.SetAxisScale(1, low, high, typeLetter(record->columnTable[static_cast<std::size_t>(j)]));
    }
    const orvan::AxisFrame across = orvan::axisFrame(g, 1);

    // The curve: at each level of a categorical factor, else over the scaled axis.
    const auto curveAt = [&](double x) {
        // Works on a copy, so the held values stay as they are for the next x and for the legend.
        std::vector<double> at = point;
        at[static_cast<std::size_t>(j)] = x;
        const double eta = EvaluateLinearPredictor(fit, d.factors, at);
        return logitPlot ? eta : std::exp(eta) / (std::exp(eta) + 1.0);
    };
    std::vector<double> cx, cy;
    if (plotted.categorical) {
        for (int i = 0; i < plotted.levels(); ++i) {
            cx.push_back(i + 1.0);
            cy.push_back(curveAt(i + 1.0));
        }
    } else {
        const int intervals = records::kFittedCurveIntervalLimits.read(record->optionBlock1[kOptCurveIntervals]);
        // One more point than intervals, so the curve reaches both ends of the axis.
        for (int k = 0; k <= intervals; ++k) {
            const double x = across.origin + across.span * k / intervals;
            cx.push_back(x);
            cy.push_back(curveAt(x));
        }
    }
    // Removes x and y together to keep them paired. After a removal k steps back to look at the
    // value that moved into its place; at 0 the unsigned index wraps and the loop's increment
    // brings it back to 0.
    for (std::size_t k = 0; k < cy.size(); ++k)
        if (!std::isfinite(cy[k])) {
            cx.erase(cx.begin() + static_cast<std::ptrdiff_t>(k));
            cy.erase(cy.begin() + static_cast<std::ptrdiff_t>(k));
            --k;
        }

    // The observations, with one factor: the response, or its logit (a proportion of 0 or 1
    // has none and is left out).
    orvan::PointSeries included, excluded;
    // With several factors the curve holds for one setting of the others, so no observations are
    // drawn against it. TRUE/FALSE responses are also left out of the logit plot, since 0 and 1
    // have no logit.
    if (m == 1 && (d.proportions || !logitPlot)) {
        for (std::size_t r = 0; r < d.y.size(); ++r) {
            if (!d.fitted[r] && !d.excludedShown[r])
                continue;
            const double v = r < plotted.values.size() ? plotted.values[r] : kMissing;
            double yv = d.y[r];
            if (v == kMissing || yv == kMissing)
                continue;
            if (logitPlot) {
                if (!(yv > 0.0 && yv < 1.0))
                    continue;
                yv = plotLogit(yv);
            }
            orvan::PointSeries& target = d.fitted[r] ? included : excluded;
            // The factor's values number its levels from 0, while the axis and the curve number
            // them from 1.
            target.x.push_back(plotted.categorical ? v + 1.0 : v);
            target.y.push_back(yv);
            target.rows.push_back(static_cast<std::int32_t>(r));
        }
    }
    if (logitPlot) {
        // The range covers the data's logits and the whole curve (a second-order curve can
        // leave the range of its ends).
        double ylow = kMissing, yhigh = kMissing;
        const auto add = [&](double v) {
            if (!std::isfinite(v))
                return;
            ylow = ylow == kMissing ? v : std::min(ylow, v);
            yhigh = yhigh == kMissing ? v : std::max(yhigh, v);
        };
        // Rows excluded from the fit do not widen the scale, even though they may be drawn.
        if (d.proportions)
            for (std::size_t r = 0; r < d.y.size(); ++r)
                if (d.fitted[r] && d.y[r] > 0.0 && d.y[r] < 1.0)
                    add(plotLogit(d.y[r]));
        for (double v : cy)
            add(v);
        if (ylow != kMissing)
            g.SetAxisScale(2, ylow, yhigh, 'N');
    } else {
        g.SetAxisScale(2, 0.0, 1.0, 'N');
    }
    g.SetGridLineCounts();
    if (plotted.categorical)
        for (int i = 0; i < plotted.levels(); ++i)
            g.AddGraphText(GetLevelLabel(plotted, i), orvan::kXTickLabelText, (i + 1.0) / (plotted.levels() + 1.0),
                           -0.05, 0.0);
    // The titles below refer to these lines by number: {1} is the plotted factor and {2} the
    // dependent variable.
    g.SetGraphTitleLine(plotted.name, 1);
    g.SetGraphTitleLine(d.dependent, 2);
    g.graphTitle = "Plot of Fitted Model";
    g.xAxisTitle = "{1}";
    g.yAxisTitle = logitPlot ? "Logit({2})" : "{2}";
    if (m >= 2 && g.record()) {
        const records::PaneGraphRecord& r = *g.record();
        int line = 0;
        for (int k = 0; k < m && line < kLegendLines; ++k) {
            if (k == j)
                continue;
            const LogisticFactor& f = d.factors[static_cast<std::size_t>(k)];
            const double v = point[static_cast<std::size_t>(k)];
            // The held level counts from 1 and the label from 0: a hold value of 2 gives
            // floor(2.5) - 1 = 1, the second label.
            const std::string value =
                f.categorical ? GetLevelLabel(f, static_cast<int>(std::floor(v + 0.5)) - 1) : mf::FormatNumber(v, 16);
            g.SetGraphTitleLine(f.name + "=" + value, kFirstLegendLine + line);
            const std::string entry{'{', static_cast<char>('A' + line), '}'};
            g.AddGraphText(entry, orvan::kLegendText, r.Legpos[0] + r.Legpos[2],
                           r.Legpos[1] - (line + 1.0) * r.Legpos[3], 0.0);
            ++line;
        }
    }
    // A categorical axis already has its ticks at the levels from SetAxisTicks, so just a scaled
    // one is ticked here.
    if (!plotted.categorical)
        tickScaled(g, 1);
    tickScaled(g, 2);
    g.AddGraphAxis(1, 1, plotted.categorical ? 0 : 1);
    g.AddGraphTitles();
    g.AddGraphAxis(2, 1, 1);
    if (!included.x.empty())
        g.addPoints(included.x, included.y, included.rows, 0, kObservations);
    if (!excluded.x.empty())
        g.addPoints(excluded.x, excluded.y, excluded.rows, 0, kExcludedObservations);
    // The curve's points belong to no data row, so they carry the construction row in place of a
    // row number.
    if (!cx.empty())
        g.addPoints(cx, cy, std::vector<std::int32_t>(cx.size(), orvan::kConstructionRow), 1, 0);
    finish(view, slot, item, m == 1 ? kScatterTools : kCurveTools);
    return 1;
}

int BuildPredictionCapabilityPlot(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 0;
    if (!BeginRegressionGraph(*record, item)) {
        finish(view, slot, item, 0);
        return 1;
    }
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    if (g.record())
        g.record()->legendFlag = 1;
    g.SetAxisScale(1, 0.0, 1.0, 'N');
    g.SetAxisScale(2, 0.0, 100.0, 'N');
    g.SetGridLineCounts();
    g.SetGraphTitleLine(mf::TrimBlanks(record->variableTable[kADependent].expression), 1);
    g.graphTitle = "Prediction Capability Plot for {1}";
    g.xAxisTitle = "cutoff";
    g.yAxisTitle = "percent correct";
    tickScaled(g, 1);
    tickScaled(g, 2);
    g.AddGraphAxis(1, 1, 1);
    g.AddGraphTitles();
    g.AddGraphAxis(2, 1, 1);
    const orvan::AxisFrame across = orvan::axisFrame(g, 1);
    const orvan::AxisFrame up = orvan::axisFrame(g, 2);
    double legendX = 0, legendY = 0, legendStep = 0, legendSample = 0;
    if (const records::PaneGraphRecord* r = g.record()) {
        legendX = r->Legpos[0] + r->Legpos[2];
        legendY = r->Legpos[1];
        legendStep = r->Legpos[3];
        legendSample = r->Legpos[0];
    }
    // This order is shared by the legend texts, the lines and the legend samples; a change must be
    // made in all three, or names and series c + 1 no longer match.
    const char* names[] = {"Total", "True", "False"};
    for (int c = 0; c < 3; ++c)
        g.AddGraphText(names[c], orvan::kLegendText, legendX, legendY - (c + 1.0) * legendStep, 0.0);

    // The cutoffs follow the frame of the x axis, so the lines run across its whole width.
    const CapabilityCurves curves = PredictionCapabilityCurves(LogisticPlotCases(*record), across.origin, across.span);
    const std::vector<double>* lines[] = {&curves.total, &curves.correctTrue, &curves.correctFalse};
    for (int c = 0; c < 3; ++c) {
        std::vector<double> xs, ys;
        for (std::size_t k = 0; k < curves.cutoff.size(); ++k)
            if ((*lines[c])[k] != kMissing) {
                xs.push_back(curves.cutoff[k]);
                ys.push_back((*lines[c])[k]);
            }
        if (!xs.empty())
            g.addPoints(xs, ys, std::vector<std::int32_t>(xs.size(), orvan::kConstructionRow), c + 1, 0);
    }
    // The first cutoff with the highest total, for the Commentator.
    if (curves.best >= 0) {
        const auto best = static_cast<std::size_t>(curves.best);
        record->paneResultDoubles[lc::kBestCutoff] = curves.cutoff[best];
        record->paneResultDoubles[lc::kBestTrue] = curves.correctTrue[best];
        record->paneResultDoubles[lc::kBestFalse] = curves.correctFalse[best];
        record->paneResultDoubles[lc::kBestTotal] = curves.total[best];
    }
    for (int c = 0; c < 3; ++c) {
        // Legend positions are fractions of the frame, while points are given in axis units. With
        // origin 0, span 100, legendY 0.9 and a step of 0.05, the first sample lies at y = 85.
        const double y = up.origin + up.span * (legendY - (c + 1.0) * legendStep);
        const double xs[] = {across.origin + across.span * (legendSample - 0.03),
                             across.origin + across.span * (legendSample + 0.03)};
        const double ys[] = {y, y};
        const std::int32_t rows[] = {orvan::kLegendSymbolRow, orvan::kLegendSymbolRow};
        g.addPoints(xs, ys, rows, c + 1, 0);
    }
    finish(view, slot, item, kCurveTools);
    return 1;
}

int BuildPredictionHistogramsPlot(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 0;
    if (!BeginRegressionGraph(*record, item)) {
        finish(view, slot, item, 0);
        return 1;
    }
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    // At least one class, since the class width below divides by this number.
    const int classes = std::max(record->optionBlock1[kOptHistogramClasses], 1);
    const double low = record->optionValue(kValueHistogramLow);
    const double high = record->optionValue(kValueHistogramHigh);
    const bool relative = record->optionBlock1[kOptHistogramRelative] != 0;
    const HistogramCounts counts = PredictionHistogramCounts(LogisticPlotCases(*record), classes, low, high,
                                                             record->optionBlock1[kOptHistogramCumulative] != 0);
    mf::ResetLabelPositions();
    g.SetAxisScale(1, 0.0, 1.0, 'N');
    // A relative bar is a percentage of all cases with its own response, so the TRUE and FALSE
    // halves are scaled separately; a response without cases shows 0.
    const auto shown = [&](double count, double total) {
        return relative ? (total > 0 ? 100.0 * count / total : 0.0) : count;
    };
    double top = 0.0;
    for (std::size_t k = 0; k < counts.trueCounts.size(); ++k)
        top = std::max(
            {top, shown(counts.trueCounts[k], counts.totalTrue), shown(counts.falseCounts[k], counts.totalFalse)});
    // Without any counts the axis would have no extent, so it runs from -1 to 1.
    if (top <= 0.0)
        top = 1.0;
    // The scale is symmetric, which puts zero at mid-height: TRUE bars rise above it and FALSE
    // bars hang below, with the names at 0.75 and 0.25 in the middle of their halves.
    g.SetAxisScale(2, -top, top, 'N');
    g.SetGridLineCounts();
    tickScaled(g, 1);
    tickScaled(g, 2);
    g.SetGraphTitleLine(mf::TrimBlanks(record->variableTable[kADependent].expression), 1);
    g.SetGraphTitleLine(mf::LoadResString(relative ? ids::kAxisPercentage : ids::kAxisFrequency), 2);
    const records::PaneGraphRecord* pane = g.record();
    const std::size_t labelKind = orvan::kCellLabelText - 1;
    // Each name starts right of the frame, level with its bars' half of the plot, so that it
    // never lies over the last class's bar.
    constexpr int kLeftMiddle = 3;
    const auto label = [&](const char* text, int key, double y) {
        mf::SetGraphLabel(text, key, 1.05, y, 0.0, pane ? pane->TXSize[labelKind] : 0,
                          pane ? pane->TXColor[labelKind] : 0, pane ? pane->TXFont[labelKind] : 0, 0, kLeftMiddle, 1,
                          1);
    };
    label("True", 0, 0.75);
    label("False", 1, 0.25);
    g.graphTitle = "Model Predictions for {1}";
    g.xAxisTitle = "predicted probability";
    g.yAxisTitle = "{2}";
    g.AddGraphTitles();
    g.AddGraphAxis(1, 1, 1);
    g.AddGraphAxis(2, 1, 9999);
    const orvan::AxisFrame across = orvan::axisFrame(g, 1);
    const orvan::AxisFrame up = orvan::axisFrame(g, 2);
    std::vector<records::RectangleEntry> trueBars, falseBars;
    const double width = (high - low) / classes;
    // Bars are rectangles in frame coordinates, so class edges and heights go through the axis
    // frames. With low 0 and width 0.25, bar 1 spans 0.25 to 0.5, the same class the counting
    // uses.
    for (std::size_t k = 0; k < counts.trueCounts.size(); ++k) {
        const double x1 = across.at(low + static_cast<double>(k) * width);
        const double x2 = across.at(low + (static_cast<double>(k) + 1.0) * width);
        trueBars.push_back({x1, up.at(0.0), x2, up.at(shown(counts.trueCounts[k], counts.totalTrue))});
        falseBars.push_back({x1, up.at(0.0), x2, up.at(-shown(counts.falseCounts[k], counts.totalFalse))});
    }
    g.addRegions(kTrueBars, trueBars);
    g.addRegions(kFalseBars, falseBars);
    finish(view, slot, item, kCurveTools);
    return 1;
}

// Hands the fit's residual figures and the record's response, fitted, leverage and weight
// variables to the shared plots. The logit flag needs both proportion data and a nonzero method
// option, while log odds of the fitted values are asked for when the data are not proportions.
bool LogisticPlotRows(const records::CProcDoc& record, PlotRows& rows)
{
    const LogisticResult fit = LoadLogisticResult(record);
    // Rounds the residual degrees of freedom to the nearest whole number: 16.9999 becomes 17
    // instead of being cut to 16.
    rows.df = std::floor(fit.residualDf + 0.5);
    rows.sse = fit.residualSS;
    rows.logit = record.optionBlock1[kOptProportions] != 0 && record.optionBlock1[kOptMethod] != 0;
    rows.logOddsItem = kLogOddsPlotItem;
    rows.logOddsOfFitted = record.optionBlock1[kOptProportions] == 0;
    TakePlotRows(record,
                 {.response = &record.variableTable[kADependent],
                  .fitted = &record.variableTable[kAFitted],
                  .leverage = &record.variableTable[kALeverage],
                  .rowUse = &record.variableTable[kARowWeights]},
                 fit.rowsUsed, rows);
    return true;
}

} // namespace briskel

/*
 * Draws the panes of a forecasting result: the series with its fitted and forecast values and
 * limits, and the residuals against time or as a normal probability plot. Both pane functions get
 * their record from StartSeriesPlot, read the stored result vectors, fill the one shared graph
 * builder and leave through FinishSeriesPlot. Within a pane the order matters: the axis scales are
 * set first, then the titles, then the axes are drawn, and only then are points added. Nothing is
 * fitted here; only the sorting, normal scores and reference line of the probability plot are
 * computed, by ResidualNormalPoints.
 */
#include "modules/timeseries/forecast_plots.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "kit/graph_axes.h"
#include "kit/graph_builder.h"
#include "modules/framework/module_distributions.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "modules/timeseries/descriptive_plots.h"
#include "modules/timeseries/forecasting.h"
#include "modules/timeseries/time_series_analysis.h"
#include "records/missing_value.h"
#include "records/pane_graph_record.h"
#include "resources/RASKEN/rasken_ids.h"

namespace sevorn {
namespace {

namespace ids = resource_ids::rasken;

namespace mf = modframework;
using records::isMissing;
using records::kMissing;

constexpr int kForecastItem = 9;
constexpr int kFirstLegendLine = 10;
constexpr int kFittedStyle = 11;
constexpr int kLimitStyle = 6;
constexpr int kZeroLineStyle = 6;
// Half the width of a legend's line sample, as a fraction of the x axis span.
constexpr double kLegendSampleHalf = 0.03;
constexpr std::uint32_t kSequenceMask = 0xBB17;
constexpr std::uint32_t kNormalHorizontalMask = 0xBA15;
constexpr std::uint32_t kNormalVerticalMask = 0xB915;
// Labels in percent; the first and last match the 0.1 and 99.9 percent points at which the
// probability axis is made to begin and end.
constexpr std::array<double, 9> kPercentageTicks = {0.1, 1, 5, 20, 50, 80, 95, 99, 99.9};
// The quartiles of the standard normal lie 1.35 apart.
constexpr double kQuartileSpread = 0.7407407407407407;

std::string str(int id)
{
    return mf::LoadResString(id);
}

std::vector<std::int32_t> marks(std::size_t n, std::int32_t mark)
{
    return std::vector<std::int32_t>(n, mark);
}

// Gives each point the index of its observation, where marks() gives a whole set of points one
// constant row that belongs to no observation.
std::vector<std::int32_t> observationRows(std::size_t n)
{
    std::vector<std::int32_t> rows(n);
    for (std::size_t i = 0; i < n; ++i)
        rows[i] = static_cast<std::int32_t>(i);
    return rows;
}

} // namespace

// Items 8 and 9 share this path, and each difference between them hangs on a test against
// kForecastItem. Returns 1 when there is no record to plot.
int ForecastPlotPane(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* found = mf::recordOf(slot);
    const int nf = found ? forecastCount(*found) : 0;
    // Item 9 without forecasts shows a message in place of a graph. A record that carries an error
    // is let through, so that StartSeriesPlot deals with it.
    if (found && found->errorMessageId == 0 && item == kForecastItem && nf == 0)
        return MessagePlotPane(view, slot, item, ids::kNoForecasts);
    records::CProcDoc* record = StartSeriesPlot(view, slot, item);
    if (!record)
        return 1;
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    // A negative length becomes 0 before the cast, which would otherwise turn it into a huge
    // unsigned count.
    const auto n = static_cast<std::size_t>(std::max(word(*record, kOptSeriesLength), 0));
    const auto m = static_cast<std::size_t>(nf);
    const std::span<const double> t = ResultVector(*record, kBTimeIndex, static_cast<int>(n));
    const std::span<const double> y = ResultVector(*record, kBSeriesFilled, static_cast<int>(n));
    // The forecasts and both limits share one index: the first n entries belong to the observed
    // periods and entry n + j to the period j + 1 steps ahead.
    const std::span<const double> f = ResultVector(*record, kBForecasts, static_cast<int>(n + m));
    const std::span<const double> upper = ResultVector(*record, kBUpperLimits, static_cast<int>(n + m));
    const std::span<const double> lower = ResultVector(*record, kBLowerLimits, static_cast<int>(n + m));
    // The code below reads t, y and f at n - 1 and f up to n + m - 1, so shorter vectors end the
    // pane here. The limits are not tested, as their own lengths are checked where they are used.
    if (n == 0 || t.size() < n || y.size() < n || f.size() < n + m)
        return FinishSeriesPlot(view, slot, item, kSequenceMask);
    const double interval = record->optionValue(kValSamplingInterval);
    const double last = t[n - 1];
    // Time of the forecast at j, counted from 0: with the last period at 120 and an interval of 1,
    // j = 0 gives 121.
    const auto ahead = [&](std::size_t j) { return last + interval * static_cast<double>(j + 1); };

    // The y axis takes the last value and fit; item 8 all data and fits; both the limits.
    double low = y[n - 1], high = y[n - 1];
    // Missing values are skipped because their marker, -32768, would otherwise become the minimum
    // and flatten the plot.
    const auto widen = [&](double v) {
        if (!isMissing(v)) {
            low = std::min(low, v);
            high = std::max(high, v);
        }
    };
    widen(f[n - 1]);
    if (item != kForecastItem)
        for (std::size_t i = 0; i < n; ++i) {
            widen(y[i]);
            widen(f[i]);
        }
    for (std::size_t j = 0; j < m; ++j) {
        if (j + n < lower.size())
            widen(lower[n + j]);
        if (j + n < upper.size())
            widen(upper[n + j]);
    }
    const char type = record->columnTable[kBTimeIndex].type;
    // With the last period at 120, an interval of 1 and 12 forecasts, item 9 runs from 120 to 132,
    // while item 8 ends there too but begins at the first period.
    g.SetAxisScale(1, item == kForecastItem ? last : t[0], last + interval * static_cast<double>(m), type);
    g.SetAxisScale(2, low, high, 'N');
    records::PaneGraphRecord* pane = g.record();
    if (pane)
        pane->legendFlag = 1;
    g.graphTitle = str(item == kForecastItem ? ids::kForecastTitle : ids::kForecastSequenceTitle);
    // A number in braces stands for the title line of that number, so {1} shows the series'
    // expression and {2} the model's description.
    g.yAxisTitle = "{1}";
    g.SetGraphTitleLine(record->variableTable[kADataVariable].expression, 1);
    g.SetGraphTitleLine(DescribeForecastModel(*record, SelectedForecastModel(*record)), 2);
    g.subtitle = "{2}";
    orvan::drawBothAxes(g);

    g.addPoints(t.first(n), y.first(n), observationRows(n), item == kForecastItem ? 1 : 0, 1);
    std::vector<double> xs, ys;
    // On item 9 the forecast line starts at the last observed value, so that it joins the data; on
    // item 8 it follows the one-step forecasts first. With n = 120 and m = 12 that makes 13 and
    // 132 points.
    if (item == kForecastItem) {
        xs.push_back(last);
        ys.push_back(y[n - 1]);
    } else {
        xs.assign(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(n));
        ys.assign(f.begin(), f.begin() + static_cast<std::ptrdiff_t>(n));
    }
    for (std::size_t j = 0; j < m; ++j) {
        xs.push_back(ahead(j));
        ys.push_back(f[n + j]);
    }
    g.addPoints(xs, ys, marks(xs.size(), orvan::kConstructionRow), kFittedStyle, 0);

    // The legend: a marker for the data (with its line on item 9), the forecasts' line and the
    // limits' line, each with its text.
    if (pane) {
        // These are fractions of the axis spans. With legendY 0.9 and spacing 0.05, the data,
        // forecast and limit entries stand at heights 0.85, 0.80 and 0.75.
        const double legendX = pane->Legpos[0];
        const double legendY = pane->Legpos[1];
        const double offset = pane->Legpos[2];
        const double spacing = pane->Legpos[3];
        const orvan::AxisFrame x = orvan::axisFrame(g, 1);
        const orvan::AxisFrame v = orvan::axisFrame(g, 2);
        // The samples are added as ordinary points and need axis units, so the fractions are
        // converted here; AddGraphText below takes the fractions as they are.
        const auto xAt = [&](double fraction) { return x.origin + x.span * fraction; };
        const auto yAt = [&](double fraction) { return v.origin + v.span * fraction; };
        const std::vector<std::int32_t> symbol = marks(2, orvan::kLegendSymbolRow);
        const double markerX[] = {xAt(legendX)};
        const double markerY[] = {yAt(legendY - spacing)};
        g.addPoints(markerX, markerY, std::span(symbol).first(1), 0, 1);
        const double lineX[] = {xAt(legendX - kLegendSampleHalf), xAt(legendX + kLegendSampleHalf)};
        if (item == kForecastItem) {
            const double lineY[] = {markerY[0], markerY[0]};
            g.addPoints(lineX, lineY, symbol, 1, 0);
        }
        const double fittedY[] = {yAt(legendY - 2 * spacing), yAt(legendY - 2 * spacing)};
        g.addPoints(lineX, fittedY, symbol, kFittedStyle, 0);
        const double limitY[] = {yAt(legendY - 3 * spacing), yAt(legendY - 3 * spacing)};
        g.addPoints(lineX, limitY, symbol, kLimitStyle, 0);
        g.SetGraphTitleLine(str(ids::kActualLegend), kFirstLegendLine);
        g.AddGraphText("{A}", orvan::kLegendText, legendX + offset, legendY - spacing, 0.0);
        g.SetGraphTitleLine(str(ids::kForecastLegend), kFirstLegendLine + 1);
        g.AddGraphText("{B}", orvan::kLegendText, legendX + offset, legendY - 2 * spacing, 0.0);
        g.SetGraphTitleLine(mf::FormatNumber(record->optionValue(kValForecastConfidence), 16) + str(ids::kLimitsLegend),
                            kFirstLegendLine + 2);
        g.AddGraphText("{C}", orvan::kLegendText, legendX + offset, legendY - 3 * spacing, 0.0);
    }
    // Both limit vectors must reach n + m, since subspan(n, m) past the end of either would be
    // undefined.
    if (m > 0 && upper.size() >= n + m && lower.size() >= n + m) {
        std::vector<double> at(m);
        for (std::size_t j = 0; j < m; ++j)
            at[j] = ahead(j);
        g.addPoints(at, upper.subspan(n, m), marks(m, orvan::kConstructionRow), kLimitStyle, 0);
        g.addPoints(at, lower.subspan(n, m), marks(m, orvan::kConstructionRow), kLimitStyle, 0);
    }
    return FinishSeriesPlot(view, slot, item, kSequenceMask);
}

// Pairs each present residual with its row before sorting, so a point can still be traced to its
// observation. The three vectors of the result run in parallel.
NormalPlotPoints ResidualNormalPoints(std::span<const double> residuals)
{
    NormalPlotPoints points;
    std::vector<std::pair<double, std::int32_t>> present;
    for (std::size_t i = 0; i < residuals.size(); ++i)
        if (!isMissing(residuals[i]))
            present.emplace_back(residuals[i], static_cast<std::int32_t>(i));
    // The stable sort keeps equal residuals in the order of their rows.
    std::stable_sort(present.begin(), present.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const double m = static_cast<double>(present.size());
    for (std::size_t i = 0; i < present.size(); ++i) {
        points.residuals.push_back(present[i].first);
        points.rows.push_back(present[i].second);
        // The proportion stays strictly between 0 and 1, which keeps the score finite: the
        // smallest of 10 residuals gets 0.625 / 10.25, about 0.061.
        points.scores.push_back(mf::InverseNormal((static_cast<double>(i + 1) - 0.375) / (m + 0.25)));
    }
    const auto quantile = [&](double p) {
        // The quartiles as the summary statistics take them: interpolated between order
        // statistics at p (n + 1).
        const double h = p * (m + 1.0) - 1.0;
        // For 10 residuals and p = 0.25, h is 1.75, so the result lies three quarters of the way
        // from the second value to the third. The clamp and the minimum keep both indices inside
        // the vector.
        const auto below = static_cast<std::size_t>(std::clamp(std::floor(h), 0.0, m - 1.0));
        const std::size_t above = std::min(below + 1, present.size() - 1);
        const double fraction = std::clamp(h - std::floor(h), 0.0, 1.0);
        return points.residuals[below] + fraction * (points.residuals[above] - points.residuals[below]);
    };
    // quantile needs at least one value, since its index bounds are meaningless for an empty
    // vector. Without residuals the median and slope stay missing.
    if (!present.empty()) {
        points.median = quantile(0.5);
        const double spread = quantile(0.75) - quantile(0.25);
        // The slope is in normal scores per unit of residual: quartiles 2.7 apart give 1 / (2.7 ×
        // 0.7407), or 0.5.
        points.slope = spread > 0.0 ? 1.0 / (spread * kQuartileSpread) : kMissing;
    }
    return points;
}

// Form 0 draws the time plot and returns early; every other form draws the probability plot, with
// form 2 putting the probabilities on the vertical axis.
int ResidualPlotPane(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = StartSeriesPlot(view, slot, item);
    if (!record)
        return 1;
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    const int n = word(*record, kOptSeriesLength);
    const std::span<const double> e = ResultVector(*record, kBResiduals, n);
    const int form = word(*record, kOptResidualPlotForm);
    const std::string series = (word(*record, kOptAdjusted) ? str(ids::kAdjustedPrefix) : std::string()) +
                               record->variableTable[kADataVariable].expression;
    if (form == 0) {
        // The residuals against time after the last missing one, with a line at zero; the y
        // axis covers every residual present.
        const std::span<const double> t = ResultVector(*record, kBTimeIndex, n);
        const std::size_t count = std::min(t.size(), e.size());
        // Each missing residual moves the start past itself: with gaps at indices 0 and 5 the plot
        // begins at 6. If the last one is missing, first equals count and the spans drawn are
        // empty.
        std::size_t first = 0;
        double low = kMissing, high = kMissing;
        for (std::size_t i = 0; i < count; ++i) {
            if (isMissing(e[i])) {
                first = i + 1;
                continue;
            }
            // The first present residual replaces the missing marker, which as a plain number
            // would win every later minimum.
            low = isMissing(low) ? e[i] : std::min(low, e[i]);
            high = isMissing(high) ? e[i] : std::max(high, e[i]);
        }
        ScaleTimeAxis(g, *record);
        g.SetAxisScale(2, low, high, 'N');
        g.graphTitle = str(ids::kResidualSequenceTitle);
        g.SetGraphTitleLine(str(ids::kResidualAxisTitle), 3);
        g.yAxisTitle = "{3}";
        g.SetGraphTitleLine(std::string(), 2);
        g.xAxisTitle = "{2}";
        g.SetGraphTitleLine(DescribeForecastModel(*record, SelectedForecastModel(*record)), 4);
        g.subtitle = "{4}";
        g.SetGraphTitleLine(series, 1);
        orvan::drawBothAxes(g);
        std::vector<std::int32_t> rows = observationRows(count);
        // All three spans are cut at the same index, so each point keeps the row it has in the
        // full series.
        g.addPoints(t.subspan(first, count - first), e.subspan(first, count - first), std::span(rows).subspan(first), 1,
                    1);
        const orvan::AxisFrame x = orvan::axisFrame(g, 1);
        const double xs[] = {x.origin, x.end()};
        const double ys[] = {0.0, 0.0};
        g.addPoints(xs, ys, marks(2, orvan::kConstructionRow), kZeroLineStyle, 0);
        return FinishSeriesPlot(view, slot, item, kSequenceMask);
    }

    const NormalPlotPoints points = ResidualNormalPoints(e);
    const int d = form == 2 ? 1 : 0; // 1: the probabilities on the vertical axis
    // Axis 1 is horizontal and 2 vertical. With d = 0 the residuals take axis 2 and the
    // probabilities axis 1; with d = 1 they change places, and the titles and point coordinates
    // below must swap with them.
    const int residualAxis = 2 - d;
    const int probabilityAxis = d + 1;
    // The residuals are in ascending order, so the first and last are the extremes.
    const double lowest = points.residuals.empty() ? kMissing : points.residuals.front();
    const double highest = points.residuals.empty() ? kMissing : points.residuals.back();
    g.SetAxisScale(residualAxis, lowest, highest, 'N');
    // This scale from 0 to 1 is replaced below by one in normal scores whenever the builder has a
    // pane record.
    g.SetAxisScale(probabilityAxis, 0.0, 1.0, 'N');
    g.SetGraphTitleLine(series, 1);
    g.SetGraphTitleLine(str(d == 0 ? ids::kProportionTitle : ids::kResidualAxisTitle), 2);
    g.SetGraphTitleLine(str(d == 0 ? ids::kResidualAxisTitle : ids::kProportionTitle), 3);
    g.SetGraphTitleLine(DescribeForecastModel(*record, SelectedForecastModel(*record)), 4);
    g.graphTitle = str(ids::kNormalPlotTitle);
    g.xAxisTitle = "{2}";
    g.yAxisTitle = "{3}";
    g.subtitle = "{4}";
    // The probability axis runs in normal scores from the 0.1 to the 99.9 percent point,
    // labelled with percentages.
    if (records::PaneGraphRecord* pane = g.record()) {
        // This must come after SetAxisScale, whose values it overwrites, and before the axes are
        // drawn. The scale runs from about -3.09 to 3.09, a span of about 6.18.
        const std::size_t s = orvan::axisIndex(probabilityAxis);
        const double origin = mf::InverseNormal(0.001);
        const double span = mf::InverseNormal(0.999) - origin;
        pane->axisScales[s] = {origin, span};
        pane->dataRanges[s] = {origin, span};
        pane->tickSteps[s] = 1.0;
        auto& ticks = pane->tickTables[s];
        ticks.fill(0.0);
        // The first entry holds the number of labels, 9, and the labels follow it; the rest stay
        // zero.
        ticks[0] = static_cast<double>(kPercentageTicks.size());
        std::copy(kPercentageTicks.begin(), kPercentageTicks.end(), ticks.begin() + 1);
    }
    orvan::drawBothAxes(g);
    if (d == 1)
        g.addPoints(points.residuals, points.scores, points.rows, 0, 1);
    else
        g.addPoints(points.scores, points.residuals, points.rows, 0, 1);
    if (!points.residuals.empty()) {
        // The reference line through the median with the slope the quartiles give; flat at the
        // median when they are equal.
        const orvan::AxisFrame along = orvan::axisFrame(g, residualAxis);
        const orvan::AxisFrame across = orvan::axisFrame(g, probabilityAxis);
        std::array<double, 2> r{}, z{};
        if (isMissing(points.slope)) {
            r = {points.median, points.median};
            z = {across.origin, across.end()};
        } else {
            r = {along.origin, along.end()};
            // The line's score at a residual r is (r - median) × slope. With median 0, slope 0.5
            // and an axis from -4 to 4, it runs from -2 to 2.
            z = {(along.origin - points.median) * points.slope, (along.end() - points.median) * points.slope};
        }
        const std::vector<std::int32_t> ends = marks(2, orvan::kConstructionRow);
        if (d == 1)
            g.addPoints(r, z, ends, 1, 0);
        else
            g.addPoints(z, r, ends, 1, 0);
    }
    return FinishSeriesPlot(view, slot, item, d == 0 ? kNormalHorizontalMask : kNormalVerticalMask);
}

} // namespace sevorn

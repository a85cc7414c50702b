/*
 * Draws the graph panes of a time series and of a model's residuals: the sequence plots, the
 * correlations, the periodogram plain and integrated, and the smooth with its rough. The pane
 * functions share one path: startPlot begins a graph on the common graph builder, the pane sets
 * scales and titles, draws the axes and adds its points or bars, and finishPlot hands it over and
 * asks for the paragraph. A null from startPlot means the pane is already dealt with. Positions
 * are taken from the axis frames, which are read after the scales are set and the axes drawn.
 */
#include "modules/timeseries/descriptive_plots.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "commentary/notarin.h"
#include "kit/graph_axes.h"
#include "kit/graph_builder.h"
#include "modules/framework/module_distributions.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/timeseries/forecasting.h"
#include "modules/timeseries/series_correlations.h"
#include "modules/timeseries/time_series_analysis.h"
#include "records/analysis_record.h"
#include "records/entry_points.h"
#include "records/missing_value.h"
#include "records/pane_graph_record.h"
#include "resources/RASKEN/rasken_ids.h"

namespace sevorn {
namespace {

namespace ids = resource_ids::rasken;

namespace mf = modframework;

// Title pairs like this one are indexed by whether the plot shows residuals: 0 for the series, 1
// for the residuals.
constexpr int kAcfTitles[] = {ids::kAutocorrelationsGraphTitle,
                              ids::kResidualAutocorrelationsGraphTitle}; // the series, the residuals
constexpr int kPacfTitles[] = {ids::kPartialAutocorrelationsGraphTitle,
                               ids::kResidualPartialAutocorrelationsGraphTitle};
constexpr int kPeriodogramTitles[] = {ids::kPeriodogramGraphTitle, ids::kResidualPeriodogramGraphTitle};
constexpr int kDataLegends[] = {ids::kDataLegend, ids::kAdjustedDataLegend}; // plain, adjusted
constexpr int kFirstLegendLine = 10;
constexpr int kSmoothStyle = 6;
// Half the length of the legend's sample line, as a fraction of the horizontal axis; the line
// covers 0.06 of it.
constexpr double kLegendSampleHalf = 0.03;

// The options the graph options command offers for each kind of plot.
constexpr std::uint32_t kSequenceMask = 0xBB17;
constexpr std::uint32_t kCorrelationMask = 0xB900;
constexpr std::uint32_t kPeriodogramMask = 0xBB00;

constexpr int kAcfPlotItem = 10;
// A bar reaches this far to each side of its lag, so neighbours one lag apart keep a gap of 0.2.
constexpr double kHalfBar = 0.4;
constexpr int kLimitStyle = 2;
constexpr int kDiagonalStyle = 11;
constexpr int kBandStyle = 6;
// Half a cycle per observation, the highest frequency that equally spaced data can show.
constexpr double kHighestFrequency = 0.5;

std::string plotsStr(int id)
{
    return mf::LoadResString(id);
}

// What title line 1 names: the (adjusted) data variable.
std::string plotsSeriesName(const records::CProcDoc& record)
{
    return (word(record, kOptAdjusted) ? plotsStr(ids::kAdjustedPrefix) : std::string()) +
           record.variableTable[kADataVariable].expression;
}

// True for every variant but the descriptive one; modelSubtitle is stricter and acts for
// Forecasting alone.
bool residuals(const records::CProcDoc& record)
{
    return word(record, kOptProcVariant) != kDescriptive;
}

// Forecasting's residual plots name the selected model in their subtitle, from title line
// `line`.
void modelSubtitle(orvan::PaneGraphBuilder& g, const records::CProcDoc& record, int line)
{
    if (word(record, kOptProcVariant) != kForecasting)
        return;
    g.SetGraphTitleLine(DescribeForecastModel(record, SelectedForecastModel(record)), line);
    g.subtitle = "{" + std::to_string(line) + "}";
}

// The graph begun on the pane's record; with a data error it says so alone and nothing more is
// built (null).
records::CProcDoc* startPlot(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return nullptr;
    const int number = mf::BeginGraphPane(record->keepScaling, std::max(record->rowsAtSetup, 0));
    // Guards the array index: an item below the first graph item or above the last has no slot.
    // The number is recorded even when it is 0.
    if (item >= records::kFirstGraphItem && item <= records::kItemCount)
        record->graphNumbers[static_cast<std::size_t>(item - records::kFirstGraphItem)] = number;
    // With number 0 no graph was begun, so nothing is finished here either.
    if (number == 0)
        return nullptr;
    // The message graph is completed here. The caller gets null and must return without finishing
    // the pane a second time.
    if (record->errorMessageId != 0) {
        mf::graphBuilder().addMessage(plotsStr(ids::kNoOutputDataError));
        mf::FinishGraphPane(view, slot);
        return nullptr;
    }
    return record;
}

// Ends a graph already begun with a message in place of a plot. It sets no feature mask and asks
// for no paragraph, unlike finishPlot.
int refusePlot(records::PaneView* view, int slot, int message)
{
    mf::graphBuilder().addMessage(plotsStr(message));
    mf::FinishGraphPane(view, slot);
    return 1;
}

// The plot handed to the engine, then its paragraph to the Commentator's window.
int finishPlot(records::PaneView* view, int slot, int item, std::uint32_t mask)
{
    // The mask is set while the pane is still open; a slot without a window just goes without it.
    if (records::AnalysisFrame* window = mf::frameOf(slot))
        window->setPaneFeatureMask(item, mask);
    mf::FinishGraphPane(view, slot);
    // The record is fetched again by its slot after the pane is finished, instead of relying on a
    // pointer from before. The string filled here is local and dropped on return.
    if (records::CProcDoc* record = mf::recordOf(slot)) {
        std::string paragraph;
        notarin::Interpret(record, item, paragraph, static_cast<int>(records::kTextBufferSize), 0, 1);
    }
    return 1;
}

// The row of each point: the observation number.
std::vector<std::int32_t> observationRows(std::size_t n)
{
    // Rows count from 0, matching the index into the result vectors. They tie a plotted point to
    // its observation, so a plot that leaves out points must not use this.
    std::vector<std::int32_t> rows(n);
    for (std::size_t i = 0; i < n; ++i)
        rows[i] = static_cast<std::int32_t>(i);
    return rows;
}

// Gives each point the same special row instead of an observation's number. Used for limits,
// baselines, smooths and spectra, whose points are not observations.
std::vector<std::int32_t> constructionRows(std::size_t n)
{
    return std::vector<std::int32_t>(n, orvan::kConstructionRow);
}

// A time axis from the first to the last period, labelled by the period's type.
void scaleTimeAxis(orvan::PaneGraphBuilder& g, const records::CProcDoc& record)
{
    const records::VariableEntry& index = record.columnTable[kBTimeIndex];
    g.SetAxisScale(1, index.minimum, index.maximum, index.type);
}

// The bars of coefficients at their lags, from 0 to each value, in the plot's frame.
void addBars(orvan::PaneGraphBuilder& g, std::span<const double> values, int firstLag)
{
    // Call it after the scales are set and the axes drawn, since the corners are converted through
    // both frames. With firstLag 1 the first value becomes a bar from 0.6 to 1.4. A negative value
    // puts the second corner below the zero line, and no sorting is done.
    const orvan::AxisFrame x = orvan::axisFrame(g, 1);
    const orvan::AxisFrame y = orvan::axisFrame(g, 2);
    std::vector<records::RectangleEntry> bars;
    for (std::size_t k = 0; k < values.size(); ++k) {
        const double lag = firstLag + static_cast<double>(k);
        bars.push_back({x.at(lag - kHalfBar), y.at(0.0), x.at(lag + kHalfBar), y.at(values[k])});
    }
    // An empty set of coefficients adds no region, leaving the bare axes.
    if (!bars.empty())
        g.addRegions(1, bars);
}

// The ordinates and frequencies of the periodogram, computed first when they are not current;
// none after a failed computation.
std::pair<std::span<const double>, std::span<const double>> currentPeriodogram(records::CProcDoc& record)
{
    // Must run first, as it can replace the count, the flag and both vectors read below. The spans
    // returned are views and own nothing, so they have to be used before the periodogram is
    // computed again.
    EnsurePeriodogram(record);
    const int count = word(record, kOptPeriodogramValid) ? word(record, kOptPeriodogramCount) : 0;
    return {ResultVector(record, kBPeriodogram, count), ResultVector(record, kBFrequencies, count)};
}

} // namespace

// Plots the series against time as points, a joined line or both, as the two options say. The
// vertical scale comes from the minimum and maximum kept with the column, not from a pass over the
// data.
int HorizontalPlotPane(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = startPlot(view, slot, item);
    if (!record)
        return 1;
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    const int n = word(*record, kOptSeriesLength);
    const records::VariableEntry& series = record->columnTable[kBSeriesAdjusted];
    scaleTimeAxis(g, *record);
    g.SetAxisScale(2, series.minimum, series.maximum, 'N');
    g.graphTitle = plotsStr(ids::kSequenceTitle);
    g.yAxisTitle = "{1}";
    g.SetGraphTitleLine(plotsSeriesName(*record), 1);
    orvan::drawBothAxes(g);
    const std::span<const double> t = ResultVector(*record, kBTimeIndex, n);
    const std::span<const double> y = ResultVector(*record, kBSeriesAdjusted, n);
    // The shorter of the two vectors decides, so each time has its value.
    const std::size_t count = std::min(t.size(), y.size());
    g.addPoints(t.first(count), y.first(count), observationRows(count), word(*record, kOptSeqPlotLines) ? 1 : 0,
                word(*record, kOptSeqPlotPoints) ? 1 : 0);
    return finishPlot(view, slot, item, kSequenceMask);
}

// Draws each observation as an upright line between its value and a baseline, then the baseline
// itself across the whole frame.
int VerticalPlotPane(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = startPlot(view, slot, item);
    if (!record)
        return 1;
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    const int n = word(*record, kOptSeriesLength);
    const int entry = word(*record, kOptAdjusted) ? kBSeriesAdjusted : kBSeriesFilled;
    const records::VariableEntry& series = record->columnTable[static_cast<std::size_t>(entry)];
    const double baseline = record->optionValue(kValSeqPlotBaseline);
    // The axis has to take in the baseline as well as the data: with baseline 0 and values from 5
    // to 9 it runs from 0 to 9. If the column has no minimum or maximum, the baseline stands in
    // for it.
    const auto lowest = [&](double v) { return records::isMissing(v) ? baseline : std::min(v, baseline); };
    const auto highest = [&](double v) { return records::isMissing(v) ? baseline : std::max(v, baseline); };
    scaleTimeAxis(g, *record);
    g.SetAxisScale(2, lowest(series.minimum), highest(series.maximum), 'N');
    g.graphTitle = plotsStr(ids::kSequenceTitle);
    g.yAxisTitle = "{1}";
    g.SetGraphTitleLine(plotsSeriesName(*record), 1);
    orvan::drawBothAxes(g);
    const std::span<const double> t = ResultVector(*record, kBTimeIndex, n);
    const std::span<const double> y = ResultVector(*record, entry, n);
    const std::vector<std::int32_t> ends = constructionRows(2);
    // Each observation is its own two-point line; adding them in one call would join the
    // neighbours. For baseline 10, a value of 14 runs from 10 to 14 and a value of 7 from 7 to 10.
    for (std::size_t i = 0; i < std::min(t.size(), y.size()); ++i) {
        // A missing value leaves one end missing: the engine draws nothing for it.
        double low = y[i];
        double high = y[i];
        if (y[i] > baseline)
            low = baseline;
        else if (!records::isMissing(y[i]) && y[i] < baseline)
            high = baseline;
        const double xs[] = {t[i], t[i]};
        const double ys[] = {low, high};
        g.addPoints(xs, ys, ends, 1, 0);
    }
    // Taken from the frame, not from the first and last period, so that the baseline reaches both
    // edges.
    const orvan::AxisFrame x = orvan::axisFrame(g, 1);
    const double xs[] = {x.origin, x.end()};
    const double ys[] = {baseline, baseline};
    g.addPoints(xs, ys, ends, 1, 0);
    return finishPlot(view, slot, item, kSequenceMask);
}

// Draws coefficients as bars from lag 1 on, with the probability limits as lines around zero. It
// uses the same lag count and CorrelationTable call as the text pane, so plot and table show the
// same limits.
int CorrelationPlotPane(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = startPlot(view, slot, item);
    if (!record)
        return 1;
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    // Forecasting's residual plots come one item later, after its Residual Plots.
    const bool partial = item != kAcfPlotItem + (word(*record, kOptProcVariant) == kForecasting ? 1 : 0);
    const int used = word(*record, partial ? kOptPacfLagsUsed : kOptAcfLagsUsed);
    const int lags = std::max(std::min(used, word(*record, partial ? kOptPacfLags : kOptAcfLags)), 0);
    const std::span<const double> r = ResultVector(*record, partial ? kBPacf : kBAcf, lags);
    const int n = word(*record, kOptAcfCount);
    const double confidence = record->optionValue(partial ? kValPacfConfidence : kValAcfConfidence);
    // One lag of room beyond the last keeps its bar, which reaches 0.4 further, inside the frame.
    g.SetAxisScale(1, 0.0, lags + 1.0, 'N');
    g.SetAxisScale(2, -1.0, 1.0, 'N');
    g.SetGraphTitleLine(plotsSeriesName(*record), 1);
    g.xAxisTitle = plotsStr(ids::kLagTitle);
    const int title = residuals(*record) ? 1 : 0;
    g.graphTitle = plotsStr(partial ? kPacfTitles[title] : kAcfTitles[title]);
    g.yAxisTitle = plotsStr(partial ? ids::kPacfAxis : ids::kAcfAxis);
    modelSubtitle(g, *record, 2);
    orvan::drawBothAxes(g);
    // Without a positive level there are no limits, and n must be above 0 for the division below.
    // The bars are drawn either way.
    if (confidence > 0.0 && n > 0) {
        // The limits of the tables, from lag 0 (where no coefficient came before) on.
        int outside = 0;
        const std::vector<CorrelationRow> table = CorrelationTable(r, lags, n, confidence, !partial, outside);
        // Turns a two-sided level into a normal point: 95 gives the point of 0.975, about 1.96.
        // With 100 values the first limit is then 1.96 times 0.1, or 0.196.
        const double z = mf::InverseNormal((1.0 + confidence / 100.0) / 2.0);
        const double first = z * std::sqrt(1.0 / n);
        // The table begins at lag 1; this extra point at lag 0 makes the lines start at the
        // vertical axis.
        std::vector<double> xs = {0.0};
        // Held within -1 and 1, the ends of the axis, since a very short series would give a wider
        // limit.
        std::vector<double> upper = {std::min(first, 1.0)};
        std::vector<double> lower = {std::max(-first, -1.0)};
        for (const CorrelationRow& row : table) {
            xs.push_back(row.lag);
            upper.push_back(row.upper);
            lower.push_back(row.lower);
        }
        const std::vector<std::int32_t> rows = constructionRows(xs.size());
        g.addPoints(xs, upper, rows, kLimitStyle, 0);
        g.addPoints(xs, lower, rows, kLimitStyle, 0);
    }
    addBars(g, r, 1);
    return finishPlot(view, slot, item, kCorrelationMask);
}

int CrosscorrelationPlotPane(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = startPlot(view, slot, item);
    if (!record)
        return 1;
    const std::string& second = record->variableTable[kACrossSeries].expression;
    // Refused before any scale or title is set, so the graph holds nothing but the message; the
    // wording tells a series not given from one that gave no result.
    if (!word(*record, kOptCcfValid))
        return refusePlot(view, slot, second.empty() ? ids::kNoSecondSeries : ids::kInvalidSecondSeries);
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    const int count = word(*record, kOptCcfCount);
    // Never more lags to a side than are stored: 25 stored values allow 12.
    const int lags = std::max(std::min(count / 2, word(*record, kOptCcfLags)), 0);
    // The stored values run from lag -count / 2; those shown from -lags.
    const std::span<const double> all = ResultVector(*record, kBCcf, count);
    // Leaves out the outer lags evenly. With 25 stored values and 5 lags asked for, 12 - 5 = 7 are
    // skipped and the next 11 are shown, for lags -5 to 5.
    const std::size_t skip = static_cast<std::size_t>(count / 2 - lags);
    // If the vector turns out shorter than its count promises, nothing is cut from it; the plot
    // then has axes and no bars.
    const std::span<const double> shown = all.size() >= skip + 2 * static_cast<std::size_t>(lags) + 1
                                              ? all.subspan(skip, 2 * static_cast<std::size_t>(lags) + 1)
                                              : std::span<const double>();
    g.SetAxisScale(1, -lags - 1.0, lags + 1.0, 'N');
    g.SetAxisScale(2, -1.0, 1.0, 'N');
    g.SetGraphTitleLine(residuals(*record) ? plotsStr(ids::kResidualsName) : plotsSeriesName(*record), 1);
    g.SetGraphTitleLine(second, 2);
    g.xAxisTitle = plotsStr(ids::kLagTitle);
    g.graphTitle = plotsStr(ids::kDescriptiveCcfTitle);
    g.yAxisTitle = plotsStr(ids::kCcfAxis);
    modelSubtitle(g, *record, 3);
    orvan::drawBothAxes(g);
    addBars(g, shown, -lags);
    return finishPlot(view, slot, item, kCorrelationMask);
}

int PeriodogramPlotPane(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = startPlot(view, slot, item);
    if (!record)
        return 1;
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    // Fetched before the scales are set, because both axes end at values found in these vectors.
    const auto [p, f] = currentPeriodogram(*record);
    // Starts at 0, so the axis begins and ends at 0 when there are no ordinates.
    double top = 0.0;
    for (double ordinate : p)
        top = std::max(top, ordinate);
    // The axis ends at the last frequency listed; without a periodogram it falls back to 0.5.
    g.SetAxisScale(1, 0.0, f.empty() ? kHighestFrequency : f.back(), 'N');
    g.SetAxisScale(2, 0.0, top, 'N');
    g.SetGraphTitleLine(plotsSeriesName(*record), 1);
    g.xAxisTitle = plotsStr(ids::kFrequencyTitle);
    g.graphTitle = plotsStr(kPeriodogramTitles[residuals(*record) ? 1 : 0]);
    g.yAxisTitle = plotsStr(ids::kOrdinateTitle);
    modelSubtitle(g, *record, 2);
    orvan::drawBothAxes(g);
    const std::size_t m = std::min(p.size(), f.size());
    g.addPoints(f.first(m), p.first(m), constructionRows(m), word(*record, kOptPeriodogramPlotLines) ? 1 : 0,
                word(*record, kOptPeriodogramPlotPoints) ? 1 : 0);
    return finishPlot(view, slot, item, kPeriodogramMask);
}

// Shows the data as points and the smooth as a line over them, with a legend for both. The smooth
// is read from the work column as it stands, so it has to be computed before this pane is drawn.
int SmoothedPlotPane(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = startPlot(view, slot, item);
    if (!record)
        return 1;
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    const int n = word(*record, kOptSeriesLength);
    const records::VariableEntry& series = record->columnTable[kBSeriesAdjusted];
    scaleTimeAxis(g, *record);
    // The smooth does not widen the axis: it lies within the data but at the ends.
    g.SetAxisScale(2, series.minimum, series.maximum, 'N');
    // The builder may have no record; the legend is then neither flagged here nor drawn by
    // AddDataAndLineLegend.
    records::PaneGraphRecord* pane = g.record();
    if (pane)
        pane->legendFlag = 1;
    g.graphTitle = plotsStr(ids::kSmoothedTitle);
    g.yAxisTitle = "{1}";
    g.SetGraphTitleLine(plotsSeriesName(*record), 1);
    orvan::drawBothAxes(g);
    const std::span<const double> t = ResultVector(*record, kBTimeIndex, n);
    const std::span<const double> y = ResultVector(*record, kBSeriesAdjusted, n);
    const std::span<const double> s = ResultVector(*record, kBDecompWork, n);
    const std::size_t count = std::min({t.size(), y.size(), s.size()});
    // The two calls differ in their last arguments: points without a line for the data, a line
    // without points for the smooth. The smooth takes construction rows, since its points are not
    // observations.
    g.addPoints(t.first(count), y.first(count), observationRows(count), 0, 1);
    g.addPoints(t.first(count), s.first(count), constructionRows(count), kSmoothStyle, 0);
    AddDataAndLineLegend(g, *record, kSmoothStyle, plotsStr(ids::kSmoothLegend));
    return finishPlot(view, slot, item, kSequenceMask);
}

// Adds two legend entries, a marker for the data and a short line for the fitted curve, one below
// the other. Both axes must be scaled beforehand, as the samples are placed through their frames.
void AddDataAndLineLegend(orvan::PaneGraphBuilder& g, const records::CProcDoc& record, int lineStyle,
                          const std::string& lineText)
{
    records::PaneGraphRecord* pane = g.record();
    if (!pane)
        return;
    // A marker for the data and a short line, each with its text.
    const double legendX = pane->Legpos[0];
    const double legendY = pane->Legpos[1];
    const double offset = pane->Legpos[2];
    const double spacing = pane->Legpos[3];
    const orvan::AxisFrame x = orvan::axisFrame(g, 1);
    const orvan::AxisFrame v = orvan::axisFrame(g, 2);
    // The samples go in as plotted points and need axis values, while the texts below take the
    // fractions directly. On an axis from 0 to 200, a legend at 0.8 has its line from 154 to 166.
    const auto xAt = [&](double fraction) { return x.origin + x.span * fraction; };
    const auto yAt = [&](double fraction) { return v.origin + v.span * fraction; };
    // Two entries for the line's ends; the marker uses the first of them.
    const std::vector<std::int32_t> symbol(2, orvan::kLegendSymbolRow);
    const double markerX[] = {xAt(legendX)};
    const double markerY[] = {yAt(legendY - spacing)};
    g.addPoints(markerX, markerY, std::span(symbol).first(1), 0, 1);
    const double lineX[] = {xAt(legendX - kLegendSampleHalf), xAt(legendX + kLegendSampleHalf)};
    const double lineY[] = {yAt(legendY - 2 * spacing), yAt(legendY - 2 * spacing)};
    g.addPoints(lineX, lineY, symbol, lineStyle, 0);
    g.SetGraphTitleLine(plotsStr(kDataLegends[word(record, kOptAdjusted) ? 1 : 0]), kFirstLegendLine);
    g.AddGraphText("{A}", orvan::kLegendText, legendX + offset, legendY - spacing, 0.0);
    g.SetGraphTitleLine(lineText, kFirstLegendLine + 1);
    g.AddGraphText("{B}", orvan::kLegendText, legendX + offset, legendY - 2 * spacing, 0.0);
}

// Begins the graph as startPlot does but leaves out the test for a data error, since a message is
// shown in any case and the caller's should be the one.
int MessagePlotPane(records::PaneView* view, int slot, int item, int message)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 1;
    const int number = mf::BeginGraphPane(record->keepScaling, std::max(record->rowsAtSetup, 0));
    if (item >= records::kFirstGraphItem && item <= records::kItemCount)
        record->graphNumbers[static_cast<std::size_t>(item - records::kFirstGraphItem)] = number;
    if (number == 0)
        return 1;
    return refusePlot(view, slot, message);
}

// Passes on startPlot with the same contract: on null the pane needs nothing more and the caller
// just returns.
records::CProcDoc* StartSeriesPlot(records::PaneView* view, int slot, int item)
{
    return startPlot(view, slot, item);
}

// Counterpart of StartSeriesPlot, to be called once after a record was returned and the plot
// built; the mask sets the options offered for the pane.
int FinishSeriesPlot(records::PaneView* view, int slot, int item, std::uint32_t mask)
{
    return finishPlot(view, slot, item, mask);
}

void ScaleTimeAxis(orvan::PaneGraphBuilder& g, const records::CProcDoc& record)
{
    scaleTimeAxis(g, record);
}

std::string PlottedSeriesName(const records::CProcDoc& record)
{
    return plotsSeriesName(record);
}

// Plots what the smooth leaves over, data minus smooth, around a line at zero. The differences are
// computed here and not stored in the record.
int RoughPlotPane(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = startPlot(view, slot, item);
    if (!record)
        return 1;
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    const int n = word(*record, kOptSeriesLength);
    const std::span<const double> t = ResultVector(*record, kBTimeIndex, n);
    const std::span<const double> y = ResultVector(*record, kBSeriesAdjusted, n);
    const std::span<const double> s = ResultVector(*record, kBDecompWork, n);
    // Only the periods where the time, the data and the smooth are all present.
    std::vector<double> times;
    std::vector<double> rough;
    std::vector<std::int32_t> rows;
    // Both extremes start as missing so that the first difference sets them. Starting at 0 would
    // force zero into the range.
    double low = records::kMissing;
    double high = records::kMissing;
    for (std::size_t i = 0; i < std::min({t.size(), y.size(), s.size()}); ++i) {
        if (records::isMissing(t[i]) || records::isMissing(y[i]) || records::isMissing(s[i]))
            continue;
        const double r = y[i] - s[i];
        times.push_back(t[i]);
        rough.push_back(r);
        // Keeps the position in the series, not in the shortened list: if period 0 is skipped, the
        // first point still carries row 1.
        rows.push_back(static_cast<std::int32_t>(i));
        low = records::isMissing(low) ? r : std::min(low, r);
        high = records::isMissing(high) ? r : std::max(high, r);
    }
    scaleTimeAxis(g, *record);
    g.SetAxisScale(2, low, high, 'N');
    g.graphTitle = plotsStr(ids::kRoughTitle);
    g.yAxisTitle = plotsStr(ids::kRoughAxis);
    g.SetGraphTitleLine(plotsSeriesName(*record), 1);
    orvan::drawBothAxes(g);
    g.addPoints(times, rough, rows, word(*record, kOptSeqPlotLines) ? 1 : 0, word(*record, kOptSeqPlotPoints) ? 1 : 0);
    // The zero line spans the whole frame, also where periods at the ends were left out.
    const orvan::AxisFrame x = orvan::axisFrame(g, 1);
    const double xs[] = {x.origin, x.end()};
    const double zero[] = {0.0, 0.0};
    g.addPoints(xs, zero, constructionRows(2), kSmoothStyle, 0);
    return finishPlot(view, slot, item, kSequenceMask);
}

// Gives the distance of the inner and outer bounds from the diagonal for m values present. For m =
// 100, q is 49 and its root 7, so the bounds lie at about 0.194 and 0.233. More data bring them
// closer.
PeriodogramBands IntegratedPeriodogramBands(int m)
{
    // The Kolmogorov-Smirnov points of 95% and 99%; q of the periodogram's m / 2 - 1 degrees.
    constexpr double kInner = 1.36;
    constexpr double kOuter = 1.63;
    const double q = m * 0.5 - 1.0;
    // Two values or fewer give q of 0 or less, where the root or the division would fail. Callers
    // have to look at the drawn flag before using the distances.
    if (!(q > 0.0))
        return {};
    return {true, kInner / std::sqrt(q), kOuter / std::sqrt(q)};
}

// Turns the ordinates into running shares of their total, one for each ordinate: 2, 6, 2 become
// 0.2, 0.8, 1. If the total is 0 the shares are set to 0, which avoids the division. The input is
// not changed, and an empty one gives an empty result.
std::vector<double> IntegratedPeriodogram(std::span<const double> ordinates)
{
    double total = 0.0;
    for (double p : ordinates)
        total += p;
    std::vector<double> integrated(ordinates.size(), 0.0);
    double sum = 0.0;
    for (std::size_t i = 0; i < ordinates.size(); ++i) {
        sum += ordinates[i];
        integrated[i] = total == 0.0 ? 0.0 : sum / total;
    }
    return integrated;
}

// Returns 0 when the curve stays within both bounds, 1 when it passes the inner and 2 when it
// passes the outer. Without bounds the answer is 0.
int IntegratedBoundsCrossed(std::span<const double> frequencies, std::span<const double> integrated,
                            const PeriodogramBands& bands)
{
    if (!bands.drawn)
        return 0;
    int crossed = 0;
    for (std::size_t i = 0; i < frequencies.size() && i < integrated.size(); ++i) {
        // The diagonal climbs from 0 to 1 while the frequency goes from 0 to 0.5, hence twice the
        // frequency. At frequency 0.1 a share of 0.42 is off by 0.22, which for m = 100 is past
        // the inner bound and short of the outer.
        const double off = std::abs(integrated[i] - 2.0 * frequencies[i]);
        // Nothing ranks above the outer bound, so the search can stop here; after an inner
        // crossing it must go on.
        if (off > bands.outer)
            return 2;
        if (off > bands.inner)
            crossed = 1;
    }
    return crossed;
}

// Draws the running shares of the periodogram with the diagonal they would follow if the variance
// were spread evenly over the frequencies, and parallel bounds on both sides.
int IntegratedPeriodogramPane(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = startPlot(view, slot, item);
    if (!record)
        return 1;
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    // Counts the values present, as the paragraph on this pane does; using the series length would
    // narrow the bounds when values are missing.
    int m = 0;
    for (double v : AnalysedSeries(*record))
        m += records::isMissing(v) ? 0 : 1;
    const auto [p, f] = currentPeriodogram(*record);
    g.SetAxisScale(1, 0.0, f.empty() ? kHighestFrequency : f.back(), 'N');
    // Fixed, because shares run from 0 to 1.
    g.SetAxisScale(2, 0.0, 1.0, 'N');
    g.SetGraphTitleLine(plotsSeriesName(*record), 1);
    g.xAxisTitle = plotsStr(ids::kFrequencyTitle);
    g.graphTitle = plotsStr(kPeriodogramTitles[0]);
    g.yAxisTitle = plotsStr(ids::kOrdinateTitle);
    orvan::drawBothAxes(g);
    const std::size_t points = std::min(p.size(), f.size());
    const std::vector<double> integrated = IntegratedPeriodogram(p.first(points));
    g.addPoints(f.first(points), integrated, constructionRows(points), 1, 0);
    const std::vector<std::int32_t> ends = constructionRows(2);
    const double xs[] = {0.0, kHighestFrequency};
    // Draws the diagonal moved up or down by the offset, over frequencies 0 to 0.5. The ends may
    // lie outside the vertical scale, for example at 1.194 for an offset of 0.194.
    const auto line = [&](double offset, int style) {
        const double ys[] = {offset, 1.0 + offset};
        g.addPoints(xs, ys, ends, style, 0);
    };
    line(0.0, kDiagonalStyle);
    const PeriodogramBands bands = IntegratedPeriodogramBands(m);
    // Four lines, each distance above and below the diagonal; a series too short for bounds shows
    // the diagonal alone.
    if (bands.drawn)
        for (double offset : {bands.inner, -bands.inner, bands.outer, -bands.outer})
            line(offset, kBandStyle);
    return finishPlot(view, slot, item, kPeriodogramMask);
}

} // namespace sevorn

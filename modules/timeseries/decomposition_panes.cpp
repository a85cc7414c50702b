/*
 * Turns the stored results of a seasonal decomposition into table texts, plots and explanatory
 * paragraphs. Both the tables and the plots read their vectors from the record through
 * ResultVector and derive only ranges, means, extremes and the seasonality column. A plot runs in
 * a fixed order on the shared graph builder: StartSeriesPlot, layOut for scales and axes, then the
 * points, then FinishSeriesPlot. The index table, the index plot and the irregular plot also leave
 * values in the record's results, and DecompositionInterpretation reads them later, so those must
 * run before their paragraphs are asked for.
 */
#include "modules/timeseries/decomposition_panes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "kit/graph_axes.h"
#include "kit/graph_builder.h"
#include "kit/listing_text.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "modules/timeseries/descriptive_plots.h"
#include "modules/timeseries/period_texts.h"
#include "modules/timeseries/smoothing_interpret.h"
#include "modules/timeseries/time_series_analysis.h"
#include "platform/message_format.h"
#include "records/missing_value.h"
#include "records/pane_graph_record.h"
#include "resources/RASKEN/rasken_ids.h"

namespace sevorn {
namespace {

namespace ids = resource_ids::rasken;

namespace mf = modframework;

constexpr const char* kLineEnd = "\r\n";
// leftInteger repeats this width as a literal in its format, so the two must change together or
// the columns no longer line up.
constexpr int kColumnWidth = 12;
constexpr int kDecompositionNumberWidth = 16;
// Position 0 is the multiplicative method and position 1 the additive one. The paired string
// arrays below keep the same order, because one index selects from them all.
constexpr int kMethodNames[] = {ids::kMultiplicativeMethod, ids::kAdditiveMethod};
constexpr int kFirstLegendLine = 10;
// Labels run from 'A' by cycle number, so 20 cycles end at 'T'. A limit above 26 would run past
// the capital letters.
constexpr int kLabelledCycles = 20;

// The three masks differ only in their low byte. Each plot hands one of them to FinishSeriesPlot:
// this one for plots over time, the other two for plots over the seasons.
constexpr std::uint32_t kSequenceMask = 0xBB17;
constexpr std::uint32_t kSeasonMask = 0xBB00;
constexpr std::uint32_t kConnectedMask = 0xBB15;
constexpr int kReferenceStyle = 6;
constexpr double kLegendSampleHalf = 0.03;
// A season's points fill 0.8 of its unit on the x axis. Starting 0.6 after the previous whole
// number centres them on the season: season 1 covers 0.6 to 1.4, with 0.2 left free between
// neighbours.
constexpr double kSeasonSpread = 0.8;
constexpr double kSeasonStart = 0.6;

// Paragraph strings.
constexpr int kSummaryIntro[] = {ids::kMultiplicativeIntro, ids::kAdditiveIntro};
constexpr int kIndexTableIntro[] = {ids::kIndexTableMultiplicative, ids::kIndexTableAdditive};
constexpr int kIndexPlotIntro[] = {ids::kIndexPlotMultiplicative, ids::kIndexPlotAdditive};
constexpr int kSwingTo[] = {ids::kSwingPercentTo, ids::kSwingBelowTo};
constexpr int kSwingEnd[] = {ids::kSwingPercentEnd, ids::kSwingAboveEnd};
constexpr int kIrregularScale[] = {ids::kIrregularScaledTo100, ids::kIrregularScaledTo0};

std::string decompositionStr(int id)
{
    return mf::LoadResString(id);
}

std::string decompositionNumber(double value)
{
    return mf::FormatNumber(value, kDecompositionNumberWidth);
}

std::string formatted(int id, std::initializer_list<platform::MessageArg> args)
{
    return platform::formatMessage(decompositionStr(id), args);
}

// The options that size and scale everything here, read afresh from the record by shapeOf.
struct Shape {
    int n = 0;
    int season = 0;
    bool multiplicative = true;
};

Shape shapeOf(const records::CProcDoc& record)
{
    // Negative stored lengths become 0, so later casts to size_t cannot turn them into huge
    // counts. Any method value other than 0 counts as additive.
    return {std::max(word(record, kOptSeriesLength), 0), std::max(word(record, kOptSeasonLength), 0),
            word(record, kOptDecompMethod) == 0};
}

// The heading both tables share.
std::string tableHeading(const records::CProcDoc& record, int item)
{
    // The title's string id is the procedure code plus the item number, so each table's title must
    // sit at that offset in the resources.
    return decompositionStr(record.procCode + item) + decompositionStr(ids::kFor) +
           (word(record, kOptAdjusted) ? decompositionStr(ids::kAdjustedPrefix) : "") +
           record.variableTable[kADataVariable].expression + kLineEnd + kLineEnd + decompositionStr(ids::kMethodLabel) +
           decompositionStr(kMethodNames[word(record, kOptDecompMethod) == 0 ? 0 : 1]) + kLineEnd + kLineEnd;
}

std::string leftInteger(long long value)
{
    char buffer[32];
    // Pads to 12 characters on the right but never cuts a longer number; 32 bytes hold any 64-bit
    // integer.
    std::snprintf(buffer, sizeof buffer, "%-12lld", value);
    return buffer;
}

// The period in 12 characters: a whole year, a date or time label, or the number.
std::string periodText(int unit, char timeType, double value)
{
    // The half added before the cast rounds a year held as a double: 1998.9999 gives 1999, where
    // plain truncation would give 1998.
    if (unit == kYears)
        return leftInteger(static_cast<long long>(value + 0.5));
    if (unit == kQuarters || unit == kMonths || unit == kDays || unit == kMinutes || unit == kSeconds)
        return FormatDateField(value, timeType, kColumnWidth, mf::moduleContext().numericProfile().intl);
    return mf::FormatNumberLeft(value, kColumnWidth);
}

// The smallest and largest of the values present; missing both without one.
std::pair<double, double> presentRange(std::span<const double> values)
{
    // Missing serves as "nothing seen yet", so the first present value sets both ends. The values
    // missing, 5, 3 give 5 and 5 after the second, then 3 and 5.
    double low = records::kMissing;
    double high = records::kMissing;
    for (const double v : values) {
        if (records::isMissing(v))
            continue;
        low = records::isMissing(low) ? v : std::min(low, v);
        high = records::isMissing(high) ? v : std::max(high, v);
    }
    return {low, high};
}

// The values present with their times and observation numbers.
struct Present {
    // The three vectors run in parallel: entry k of each describes the same point, so they must
    // grow together.
    std::vector<double> x, y;
    std::vector<std::int32_t> rows;
};

// Dropping a missing value shortens the result, so a point's position no longer tells its period;
// rows keeps the zero-based one. With observations false, each point is marked as construction
// instead, as for a fitted line that stands for no data row.
Present presentPoints(std::span<const double> t, std::span<const double> y, bool observations)
{
    Present points;
    // The shorter of the two spans sets the limit, so a time vector and a value vector of
    // different lengths are never read past their ends.
    for (std::size_t i = 0; i < std::min(t.size(), y.size()); ++i) {
        if (records::isMissing(y[i]))
            continue;
        points.x.push_back(t[i]);
        points.y.push_back(y[i]);
        points.rows.push_back(observations ? static_cast<std::int32_t>(i) : orvan::kConstructionRow);
    }
    return points;
}

// A line across the whole x axis at height r.
void addReferenceLine(orvan::PaneGraphBuilder& g, double r)
{
    // The ends come from the x axis as it is scaled now, so layOut must have run before this.
    const orvan::AxisFrame x = orvan::axisFrame(g, 1);
    const double xs[] = {x.origin, x.end()};
    const double ys[] = {r, r};
    const std::int32_t rows[] = {orvan::kConstructionRow, orvan::kConstructionRow};
    // The last two arguments select the line and the marker; 0 for the marker leaves a bare line.
    g.addPoints(xs, ys, rows, kReferenceStyle, 0);
}

// The axes and texts of a plot; the x axis over time or over the seasons 0 to s + 1.
void layOut(orvan::PaneGraphBuilder& g, const records::CProcDoc& record, bool overTime, std::pair<double, double> y,
            int title, const std::string& xTitle, const std::string& yTitle)
{
    if (overTime)
        ScaleTimeAxis(g, record);
    else
        g.SetAxisScale(1, 0.0, shapeOf(record).season + 1.0, 'N');
    g.SetAxisScale(2, y.first, y.second, 'N');
    g.graphTitle = decompositionStr(title);
    g.xAxisTitle = xTitle;
    g.yAxisTitle = yTitle;
    g.SetGraphTitleLine(PlottedSeriesName(record), 1);
    // Drawing comes last because it needs both scales and the titles set above.
    orvan::drawBothAxes(g);
}

// Keeps the extremes for the paragraphs of items 3 and 9, which do not search the indices again.
void storeExtremes(records::CProcDoc& record, const IndexExtremes& e)
{
    auto& values = resultsOf(record).values;
    values[kResLowSeason] = e.lowSeason;
    values[kResHighSeason] = e.highSeason;
    values[kResLowIndex] = e.low;
    values[kResHighIndex] = e.high;
}

std::span<const double> indicesOf(const records::CProcDoc& record)
{
    return ResultVector(record, kBSeasonalIndices, shapeOf(record).season);
}

// The x of period t in the seasonal subseries plot: its season's place spread by cycle.
double subseriesX(std::size_t t, std::size_t season, double step)
{
    // The integer quotient is the cycle and the remainder the zero-based season. With 4 seasons
    // and 5 cycles the step is 0.8 / 4 = 0.2, so t = 9 lies in cycle 2, season 1: 2 * 0.2 + 1 +
    // 0.6 = 2.0, the middle of the second season.
    return static_cast<double>(t / season) * step + static_cast<double>(t % season) + kSeasonStart;
}

// A component over time, markers joined by lines, with the line of the average residual (100 or
// 0) for the irregular part; the y axis title follows the plot's title string.
int componentPlot(records::PaneView* view, int slot, int item, int entry, int title, bool withReference)
{
    records::CProcDoc* record = StartSeriesPlot(view, slot, item);
    // A null record means there is nothing to plot; the plots then return 1 without touching the
    // builder.
    if (!record)
        return 1;
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    const Shape shape = shapeOf(*record);
    const auto values = ResultVector(*record, entry, shape.n);
    layOut(g, *record, true, presentRange(values), title, {}, decompositionStr(title + 1));
    // The rows hold observation numbers here, so each marker stays tied to its period even when
    // values before it are missing.
    const Present points = presentPoints(ResultVector(*record, kBTimeIndex, shape.n), values, true);
    g.addPoints(points.x, points.y, points.rows, 1, 1);
    if (withReference)
        addReferenceLine(g, shape.multiplicative ? 100.0 : 0.0);
    return FinishSeriesPlot(view, slot, item, kSequenceMask);
}

} // namespace

IndexExtremes SeasonalIndexExtremes(std::span<const double> indices)
{
    IndexExtremes e;
    // An empty span returns the defaults, season 1 and index 0 at both ends, and protects the
    // access to indices[0] below.
    if (indices.empty())
        return e;
    e.low = e.high = indices[0];
    for (std::size_t j = 1; j < indices.size(); ++j) {
        // Strict comparisons keep the first of equal values: 90, 110, 90, 110 gives low season 1
        // and high season 2.
        if (indices[j] < e.low) {
            e.low = indices[j];
            e.lowSeason = static_cast<int>(j) + 1;
        }
        if (indices[j] > e.high) {
            e.high = indices[j];
            e.highSeason = static_cast<int>(j) + 1;
        }
    }
    return e;
}

int LargestIrregular(std::span<const double> irregular, bool multiplicative)
{
    int period = 0;
    // Starts below any possible deviation, so a series lying exactly on its average still yields
    // its first present period rather than 0.
    double largest = -1.0;
    for (std::size_t t = 0; t < irregular.size(); ++t) {
        if (records::isMissing(irregular[t]))
            continue;
        // Multiplicative values are percentages around 100. For 98, 103, 97 the deviations are 2,
        // 3, 3, and the strict test below keeps period 2.
        const double deviation = std::fabs(multiplicative ? irregular[t] - 100.0 : irregular[t]);
        if (deviation > largest) {
            largest = deviation;
            period = static_cast<int>(t) + 1;
        }
    }
    return period;
}

namespace {

// The periods' rows, each written from the values kept here when the pane shows it: a series of
// 32767 periods makes 2.4 MB of text.
class DecompositionListing final : public orvan::ListingText {
public:
    // Copies all it needs, so lines written later do not depend on the record still existing or
    // being unchanged. The row width given to the base class is six columns of 12, 72 characters,
    // and must match what appendListed writes.
    DecompositionListing(std::string head, const records::CProcDoc& record, const Shape& shape)
        : ListingText(std::move(head), static_cast<std::size_t>(shape.n), 6 * kColumnWidth),
          multiplicative_(shape.multiplicative), unit_(word(record, kOptIntervalUnit)),
          timeType_(record.columnTable[kBTimeIndex].type)
    {
        const auto copy = [&](int entry) {
            const auto values = ResultVector(record, entry, shape.n);
            // Each copy has exactly n entries, filled with missing where the stored vector is
            // shorter, so appendListed can index all five vectors with the same t.
            std::vector<double> kept(static_cast<std::size_t>(shape.n), records::kMissing);
            std::copy_n(values.begin(), std::min(values.size(), kept.size()), kept.begin());
            return kept;
        };
        time_ = copy(kBTimeIndex);
        data_ = copy(kBDecompWork);
        trend_ = copy(kBTrendCycle);
        irregular_ = copy(kBIrregular);
        adjusted_ = copy(kBSeriesAdjusted);
    }

protected:
    // Writes one row from the kept values without a line end of its own. Date labels use the
    // module's regional settings at the moment the row is written, not those in force when the
    // listing was built.
    void appendListed(std::size_t t, std::string& out) const override
    {
        const double x = data_[t];
        const double level = trend_[t];
        double seasonality = records::kMissing;
        // Seasonality is not stored but derived from data and trend: 120 over a level of 96 gives
        // 125 percent, or 24 as an additive difference. It is missing when either value is, which
        // the trend's own gaps cause, and also for a multiplicative level of 0, which would divide
        // by zero.
        if (!records::isMissing(x) && !records::isMissing(level))
            seasonality = multiplicative_ ? (level == 0.0 ? records::kMissing : x / level * 100.0) : x - level;
        out += periodText(unit_, timeType_, time_[t]);
        for (const double v : {x, level, seasonality, irregular_[t]})
            out += mf::FormatNumberLeft(v, kColumnWidth);
        // The adjusted value ends the line.
        out += mf::FormatNumberLeft(adjusted_[t], kColumnWidth, mf::OpenSide::Blank);
    }

private:
    bool multiplicative_;
    int unit_;
    char timeType_;
    std::vector<double> time_, data_, trend_, irregular_, adjusted_;
};

} // namespace

std::shared_ptr<orvan::ListingText> DecompositionTableLines(const records::CProcDoc& record, int item)
{
    std::string head = tableHeading(record, item);
    // The three column heading lines are consecutive string ids, so their order in the resources
    // is their order on the page.
    for (int line = 0; line < 3; ++line)
        head += decompositionStr(ids::kTableHeading + line) + kLineEnd;
    return std::make_shared<DecompositionListing>(std::move(head), record, shapeOf(record));
}

std::string DecompositionTableText(const records::CProcDoc& record, int item)
{
    // Takes the full text from the same listing the pane scrolls through, so the two cannot drift
    // apart.
    return DecompositionTableLines(record, item)->text();
}

std::string SeasonalIndexTableText(records::CProcDoc& record, int item)
{
    std::string text;
    text.reserve(10240);
    text += tableHeading(record, item) + decompositionStr(ids::kIndexHeading) + kLineEnd +
            decompositionStr(ids::kIndexHeading + 1) + kLineEnd;
    const auto indices = indicesOf(record);
    for (std::size_t j = 0; j < indices.size(); ++j)
        text += leftInteger(static_cast<long long>(j) + 1) +
                mf::FormatNumberLeft(indices[j], kColumnWidth, mf::OpenSide::Blank) + kLineEnd;
    // The reason the record is not const: the extremes must be in it before the paragraph of item
    // 3 is built.
    storeExtremes(record, SeasonalIndexExtremes(indices));
    return text;
}

int TrendCyclePlotPane(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = StartSeriesPlot(view, slot, item);
    if (!record)
        return 1;
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    const Shape shape = shapeOf(*record);
    const auto time = ResultVector(*record, kBTimeIndex, shape.n);
    const auto data = ResultVector(*record, kBDecompWork, shape.n);
    if (records::PaneGraphRecord* pane = g.record())
        pane->legendFlag = 1;
    // The y axis is scaled to the data alone; the trend does not widen it.
    layOut(g, *record, true, presentRange(data), ids::kTrendTitle, {}, "{1}");
    const Present points = presentPoints(time, data, true);
    g.addPoints(points.x, points.y, points.rows, 0, 1);
    // Trend points are construction points, so only the data markers stand for observations.
    const Present trend = presentPoints(time, ResultVector(*record, kBTrendCycle, shape.n), false);
    g.addPoints(trend.x, trend.y, trend.rows, kReferenceStyle, 0);
    // The legend gets the same style number as the trend line above; changing only one would make
    // the legend show another line.
    AddDataAndLineLegend(g, *record, kReferenceStyle, decompositionStr(ids::kTrendLegend));
    return FinishSeriesPlot(view, slot, item, kSequenceMask);
}

int SeasonalIndexPlotPane(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = StartSeriesPlot(view, slot, item);
    if (!record)
        return 1;
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    const auto indices = indicesOf(*record);
    // Stored here as well as by the table, so the paragraph of item 9 does not depend on the table
    // having been shown.
    storeExtremes(*record, SeasonalIndexExtremes(indices));
    layOut(g, *record, false, presentRange(indices), ids::kIndexTitle, decompositionStr(ids::kIndexTitle + 1),
           decompositionStr(ids::kIndexTitle + 2));
    std::vector<double> seasons(indices.size());
    for (std::size_t j = 0; j < seasons.size(); ++j)
        seasons[j] = static_cast<double>(j) + 1.0;
    // An index belongs to a season rather than to one observation, hence construction rows
    // throughout.
    g.addPoints(seasons, indices, std::vector<std::int32_t>(indices.size(), orvan::kConstructionRow), 1, 1);
    addReferenceLine(g, shapeOf(*record).multiplicative ? 100.0 : 0.0);
    return FinishSeriesPlot(view, slot, item, kSeasonMask);
}

int IrregularPlotPane(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    // The largest residual is worked out before plotting, and only for a record without an error,
    // whose results can be relied on.
    if (record && record->errorMessageId == 0) {
        const Shape shape = shapeOf(*record);
        const auto irregular = ResultVector(*record, kBIrregular, shape.n);
        const int period = LargestIrregular(irregular, shape.multiplicative);
        auto& results = resultsOf(*record).values;
        results[kResIrregularPeriod] = period;
        // The period is 1-based, hence the subtraction; period 0 means no value was present and
        // must not be used as an index.
        results[kResIrregularValue] =
            period > 0 ? irregular[static_cast<std::size_t>(period - 1)] : records::kMissing;
    }
    return componentPlot(view, slot, item, kBIrregular, ids::kIrregularTitle, true);
}

int SeasonallyAdjustedPlotPane(records::PaneView* view, int slot, int item)
{
    return componentPlot(view, slot, item, kBSeriesAdjusted, ids::kAdjustedTitle, false);
}

// Draws each season's values around a horizontal line at that season's mean. Values are either
// joined in cycle order or dropped as verticals to the mean, depending on the option.
int SeasonalSubseriesPlotPane(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = StartSeriesPlot(view, slot, item);
    if (!record)
        return 1;
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    const Shape shape = shapeOf(*record);
    // At least 1, since the season is used below as a divisor and as the loop step.
    const auto season = static_cast<std::size_t>(std::max(shape.season, 1));
    const auto data = ResultVector(*record, kBDecompWork, shape.n);
    // Only the lowest bit counts here, while AnnualSubseriesPlotPane tests the same word for being
    // above 3. A value of 3 therefore joins the points here and plots plain values there; 4 gives
    // verticals here and running sums there.
    const bool connected = (word(*record, kOptSubseriesPlot) & 1) != 0;
    layOut(g, *record, false, presentRange(data), ids::kSubseriesTitle, decompositionStr(ids::kSubseriesTitle + 1),
           "{1}");

    // Each season's mean; a season without a value has none, and no mean line.
    std::vector<double> sums(season, 0.0);
    std::vector<int> counts(season, 0);
    for (std::size_t t = 0; t < data.size(); ++t)
        if (!records::isMissing(data[t])) {
            sums[t % season] += data[t];
            ++counts[t % season];
        }
    // Rounds up so an incomplete last cycle counts: 10 values with 4 seasons give (10 + 3) / 4 = 3
    // cycles.
    const std::size_t cycles = (data.size() + season - 1) / season;
    // A single cycle has no distance to spread, and dividing by cycles - 1 would divide by zero;
    // its points then sit at the left end of the mean line.
    const double step = cycles >= 2 ? kSeasonSpread / static_cast<double>(cycles - 1) : 0.0;
    const std::int32_t construction[] = {orvan::kConstructionRow, orvan::kConstructionRow};
    for (std::size_t j = 0; j < season; ++j) {
        if (counts[j] == 0)
            continue;
        const double mean = sums[j] / counts[j];
        // The mean line spans exactly the places subseriesX hands out, from the first cycle to the
        // last.
        const double xs[] = {static_cast<double>(j) + kSeasonStart, static_cast<double>(j) + kSeasonStart + kSeasonSpread};
        const double ys[] = {mean, mean};
        g.addPoints(xs, ys, construction, kReferenceStyle, 0);
    }
    for (std::size_t j = 0; j < season; ++j) {
        Present points;
        for (std::size_t t = j; t < data.size(); t += season) {
            if (records::isMissing(data[t]))
                continue;
            const double x = subseriesX(t, season, step);
            if (connected) {
                points.x.push_back(x);
                points.y.push_back(data[t]);
                points.rows.push_back(orvan::kConstructionRow);
                continue;
            }
            const double xs[] = {x, x};
            // The division is safe from a zero count, because the present value at t was itself
            // counted for season j.
            const double ys[] = {data[t], sums[j] / counts[j]};
            // Only the upper or lower tip at the value is tied to an observation; the end on the
            // mean is construction.
            const std::int32_t rows[] = {static_cast<std::int32_t>(t), orvan::kConstructionRow};
            g.addPoints(xs, ys, rows, 1, 0);
        }
        if (connected)
            g.addPoints(points.x, points.y, points.rows, 1, 1);
    }
    return FinishSeriesPlot(view, slot, item, connected ? kConnectedMask : kSeasonMask);
}

// Draws one line per cycle over the seasons, so that whole cycles can be compared, with a legend
// row for each.
int AnnualSubseriesPlotPane(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = StartSeriesPlot(view, slot, item);
    if (!record)
        return 1;
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    const Shape shape = shapeOf(*record);
    const auto season = static_cast<std::size_t>(std::max(shape.season, 1));
    const auto data = ResultVector(*record, kBDecompWork, shape.n);
    const bool cumulative = word(*record, kOptSubseriesPlot) > 3;
    const std::size_t cycles = (data.size() + season - 1) / season;

    // Each cycle's points: the values, or their running sums.
    std::vector<Present> lines(cycles);
    std::pair<double, double> range = presentRange(data);
    for (std::size_t k = 0; k < cycles; ++k) {
        double sum = 0.0;
        // The second condition stops an incomplete last cycle: 10 values with 4 seasons give the
        // third cycle only 2 points.
        for (std::size_t j = 0; j < season && k * season + j < data.size(); ++j) {
            const double v = data[k * season + j];
            // A missing value adds no point and leaves the running sum as it was, so the line
            // joins the neighbours on either side.
            if (records::isMissing(v))
                continue;
            sum += v;
            lines[k].x.push_back(static_cast<double>(j) + 1.0);
            lines[k].y.push_back(cumulative ? sum : v);
            lines[k].rows.push_back(static_cast<std::int32_t>(j));
        }
        if (cumulative)
            range = {std::min(range.first, sum), std::max(range.second, sum)};
    }
    records::PaneGraphRecord* pane = g.record();
    if (pane)
        pane->legendFlag = 1;
    layOut(g, *record, false, range, ids::kAnnualTitle, decompositionStr(ids::kAnnualTitle + 1), "{1}");
    // Line and marker take the cycle's 1-based number as their style; the legend below repeats it,
    // so samples and lines match.
    for (std::size_t k = 0; k < cycles; ++k)
        g.addPoints(lines[k].x, lines[k].y, lines[k].rows, static_cast<int>(k) + 1, static_cast<int>(k) + 1);

    if (pane) {
        const double legendX = pane->Legpos[0];
        const double legendY = pane->Legpos[1];
        const double offset = pane->Legpos[2];
        const double spacing = pane->Legpos[3];
        const orvan::AxisFrame x = orvan::axisFrame(g, 1);
        const orvan::AxisFrame v = orvan::axisFrame(g, 2);
        // Legend positions are fractions of the axes, which texts take directly, but points need
        // axis units. On an axis from 0 to 5, fraction 0.8 becomes 4.0.
        const auto xAt = [&](double fraction) { return x.origin + x.span * fraction; };
        const auto yAt = [&](double fraction) { return v.origin + v.span * fraction; };
        g.AddGraphText(decompositionStr(ids::kAnnualTitle + 2), orvan::kLegendText, legendX, legendY, 0.0);
        for (int m = 1; m <= kLabelledCycles; ++m)
            g.AddGraphText("{" + std::string(1, static_cast<char>('A' + m - 1)) + "}", orvan::kLegendText,
                           legendX + offset, legendY - m * spacing, 0.0);
        // Cycle labels beyond the title lines are not written (the layer keeps 64 lines).
        const std::int32_t symbol[] = {orvan::kLegendSymbolRow, orvan::kLegendSymbolRow};
        for (std::size_t k = 1; k <= cycles; ++k) {
            const int style = static_cast<int>(k);
            g.SetGraphTitleLine(std::to_string(k), kFirstLegendLine + style - 1);
            // The same row step as for the label texts, so marker, line sample and label share one
            // height.
            const double rowY = yAt(legendY - static_cast<double>(k) * spacing);
            const double markerX[] = {xAt(legendX)};
            const double markerY[] = {rowY};
            g.addPoints(markerX, markerY, std::span(symbol).first(1), 0, style);
            const double lineX[] = {xAt(legendX - kLegendSampleHalf), xAt(legendX + kLegendSampleHalf)};
            const double lineY[] = {rowY, rowY};
            g.addPoints(lineX, lineY, symbol, style, 0);
        }
    }
    return FinishSeriesPlot(view, slot, item, kConnectedMask);
}

std::string DecompositionInterpretation(const records::CProcDoc& record, int item)
{
    const Shape shape = shapeOf(record);
    const std::string& name = record.variableTable[kADataVariable].expression;
    const bool adjusted = word(record, kOptAdjusted) != 0;
    const std::string phrase = adjusted ? decompositionStr(ids::kAdjustedWord) + " " + name : name;
    const int unit = word(record, kOptIntervalUnit);
    // The words follow the interval codes in the resources; a code outside the range gives an
    // empty word instead of some unrelated string.
    const std::string interval =
        unit >= kYears && unit <= kOther ? decompositionStr(ids::kIntervalWords + unit) : std::string();
    // Index into the paired string arrays: 0 multiplicative, 1 additive.
    const int kind = shape.multiplicative ? 0 : 1;
    const auto& results = resultsOf(record).values;
    Paragraph paragraph;
    switch (item) {
    case 1: {
        paragraph.add(kSummaryIntro[kind], {name}).add(ids::kPurpose, {name}).add(ids::kPeriods, {shape.n});
        if (const int replaced = word(record, kOptEstimatedCount); replaced > 0)
            paragraph.add(ids::kReplaced, {replaced, name});
        if (adjusted)
            paragraph.add(ids::kAdjustedIntro, {name}).raw("\r\n" + AdjustmentLines(record));
        return paragraph.add(ids::kAspects).blanks().finish();
    }
    case 2:
        paragraph.add(ids::kTableSteps).add(ids::kTrendColumn, {shape.season, phrase});
        if (shape.multiplicative)
            paragraph.add(ids::kMultiplicativeSteps)
                .add(ids::kMultiplicativeSteps + 1, {interval, interval, interval})
                .add(ids::kMultiplicativeSteps + 2)
                .add(ids::kMultiplicativeSteps + 3);
        else
            paragraph.add(ids::kAdditiveSteps)
                .add(ids::kAdditiveSteps + 1, {interval, interval, interval})
                .add(ids::kAdditiveSteps + 2)
                .add(ids::kAdditiveSteps + 3);
        return paragraph.blanks().finish();
    case 3:
    case 9: {
        // Written by storeExtremes when the index table or plot was built; this function only
        // reads them.
        const double low = results[kResLowIndex];
        const double high = results[kResHighIndex];
        const int lowSeason = static_cast<int>(results[kResLowSeason]);
        const int highSeason = static_cast<int>(results[kResHighSeason]);
        paragraph.add((item == 3 ? kIndexTableIntro : kIndexPlotIntro)[kind], {interval, interval});
        // The sentence is pieced together in the order low value, low season, high value, high
        // season, so the three consecutive strings must keep their places around the numbers.
        paragraph.add(decompositionStr(ids::kDecompositionRangeFrom) + decompositionNumber(low) +
                      formatted(ids::kDecompositionRangeFrom + 1, {interval, lowSeason}) + decompositionNumber(high) +
                      formatted(ids::kDecompositionRangeFrom + 2, {interval, highSeason}));
        paragraph.add(decompositionStr(ids::kSwingFrom) + decompositionNumber(low) + decompositionStr(kSwingTo[kind]) +
                      decompositionNumber(high) + decompositionStr(kSwingEnd[kind]));
        return paragraph.finish();
    }
    case 8:
        return paragraph.add(ids::kTrendPlot)
            .add(ids::kTrendPlot + 1, {shape.season, phrase})
            .add(ids::kTrendPlot + 2)
            .add(ids::kTrendPlot + 3)
            .add(ids::kTrendPlot + 4)
            .blanks()
            .finish();
    case 10: {
        // IrregularPlotPane leaves both values in the record, so the plot must have been built
        // first.
        const double v = results[kResIrregularValue];
        const int period = static_cast<int>(results[kResIrregularPeriod]);
        paragraph.add(ids::kIrregularIntro).add(kIrregularScale[kind]);
        paragraph.add(decompositionStr(ids::kLargestResidual) + decompositionNumber(v) +
                      formatted(ids::kLargestResidual + 1, {period}));
        std::string where = decompositionStr(ids::kDataAtPoint);
        if (shape.multiplicative)
            where += v > 100.0 ? decompositionNumber(v - 100.0) + decompositionStr(ids::kPercentAbove)
                               : decompositionNumber(100.0 - v) + decompositionStr(ids::kPercentBelow);
        else
            where += decompositionNumber(v) + decompositionStr(v > 0.0 ? ids::kUnitsAbove : ids::kUnitsBelow);
        return paragraph.add(where).finish();
    }
    case 11:
        return paragraph.add(ids::kAdjustedPlot, {phrase}).add(ids::kAdjustedPlot + 1).finish();
    case 12:
        return paragraph.add(ids::kSubseriesPlot)
            .add(ids::kSubseriesPlot + 1, {phrase, interval})
            .add(ids::kSubseriesPlot + 2)
            .add(ids::kSubseriesPlot + 3, {interval, interval, interval})
            .add(ids::kSubseriesPlot + 4)
            .add(ids::kSubseriesPlot + 5, {interval})
            .add(ids::kSubseriesPlot + 6)
            .finish();
    case 13:
        return paragraph.add(ids::kAnnualPlot, {phrase}).add(ids::kAnnualPlot + 1, {interval}).finish();
    default:
        return {};
    }
}

} // namespace sevorn

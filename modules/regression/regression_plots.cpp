/*
 * Draws the residual and observed-versus-predicted plots of the regression analyses and computes
 * the numbers behind them. A plot opens its frame through StartPlotFrame, which has the analysis'
 * reader fill a PlotRows; it then sets scales and titles, draws the axes and points, and finishes
 * the pane. The residual plots share ResidualPlotValues, so they agree on which rows count. Row
 * vectors are indexed by data row, with kMissing for a gap. Reference lines and bars are placed by
 * axis frames read back after the axes are drawn. Separate helpers name model effects by letter
 * and count their degrees of freedom.
 */
#include "modules/regression/regression_plots.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <new>
#include <numeric>

#include "kit/graph_axes.h"
#include "kit/smoothing.h"
#include "modules/framework/module_distributions.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/statistics.h"
#include "modules/regression/record_values.h"
#include "modules/regression/regression_graphs.h"
#include "modules/regression/regression_residuals.h"
#include "modules/regression/regression_save.h"
#include "platform/cursor.h"
#include "records/glm_layout.h"
#include "records/pane_graph_record.h"
#include "records/pane_view.h"
#include "resources/PELNOR/pelnor_ids.h"

namespace briskel {
namespace {

// The shared plots read the option words as General Linear Models names them.
using namespace records::glm;

namespace ids = resource_ids::pelnor;

namespace mf = modframework;

using records::kMissing;

constexpr int kDataMarker = 1;
constexpr int kExcludedMarker = 2;
constexpr int kNotJoined = 0;
constexpr int kFittedLine = 1;
constexpr int kLimitLine = 2;
constexpr int kBarStyle = 1;
constexpr int kLogisticCurvePoints = 51;
// Percent points labelled on the probability axis. The first and last, 0.1 and 99.9, are the
// probabilities 0.001 and 0.999 that bound that axis in BuildResidualProbabilityPlot, so the two
// must change together.
constexpr std::array<double, 9> kPercentageTicks = {0.1, 1, 5, 20, 50, 80, 95, 99, 99.9};
// The quartiles of the standard normal lie 1.35 apart.
constexpr double kQuartileSpread = 0.7407407407407407;

// Halves go up: 11.5 becomes 12 and -2.5 becomes -2.
double rounded(double value)
{
    return std::floor(value + 0.5);
}

double residualOf(const PlotRows& rows, std::size_t row, bool logit)
{
    return RowResidual(rows.observed[row], rows.fitted[row], logit);
}

// Needs v strictly between 0 and 1: 0.5 gives 0, and 0.8 gives log 4, about 1.386.
double logOdds(double v)
{
    return std::log(v / (1.0 - v));
}

using Series = orvan::PointSeries;

void addLine(orvan::PaneGraphBuilder& g, const Series& s, int style)
{
    g.addPoints(s.x, s.y, s.rows, style, 0);
}

// The message needs a graph under construction, but the pane is finished either way, so a caller
// only has to return afterwards.
void outOfMemory(records::PaneView* view, int slot)
{
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    if (g.building())
        g.addMessage("Out of memory.");
    mf::FinishGraphPane(view, slot);
}

} // namespace

// Callers may draw only when ready is set. It stays unset without a record, when no graph was
// begun (number 0), and when the fit failed or read returned false; in that last case the error
// message is drawn and the pane finished here, so the caller must not finish it again. read is not
// called for a record that carries an error.
PlotFrame StartPlotFrame(records::PaneView* view, int slot, int item, PlotRowsReader read)
{
    PlotFrame frame;
    frame.record = mf::recordOf(slot);
    if (!frame.record)
        return frame;
    records::CProcDoc& record = *frame.record;
    const int number = mf::BeginGraphPane(record.keepScaling, std::max(record.rowsAtSetup, 0));
    // The number is stored even when it is 0; the range test keeps the index inside the graph
    // items.
    if (item >= records::kFirstGraphItem && item <= records::kItemCount)
        record.graphNumbers[static_cast<std::size_t>(item - records::kFirstGraphItem)] = number;
    if (number == 0)
        return frame;
    if (record.errorMessageId != 0 || !read(record, frame.rows)) {
        mf::graphBuilder().addMessage(mf::LoadResString(ids::kNoOutputDataError));
        mf::FinishGraphPane(view, slot);
        return frame;
    }
    frame.ready = true;
    return frame;
}

// entries.response and entries.fitted must be set, while leverage and rowUse may be null. A null
// one leaves its vector empty, and that emptiness carries meaning later: no rowUse means that each
// row is used, and no leverage steers ResidualPlotValues to the ready-made studentized column.
void TakePlotRows(const records::CProcDoc& record, const PlotEntries& entries, double n, PlotRows& rows)
{
    const auto rowCount = static_cast<std::size_t>(std::max(record.rowsAtSetup, 0));
    const records::VariableEntry& response = *entries.response;
    rows.response = mf::TrimBlanks(response.expression);
    rows.responseType = response.type != 0 ? response.type : 'N';
    rows.responseMin = response.minimum;
    rows.responseMax = response.maximum;
    rows.fittedMin = entries.fitted->minimum;
    rows.fittedMax = entries.fitted->maximum;
    rows.observed = numbersOf(response);
    rows.fitted = numbersOf(*entries.fitted);
    if (entries.leverage)
        rows.leverage = numbersOf(*entries.leverage);
    if (entries.rowUse)
        rows.rowUse = numbersOf(*entries.rowUse);
    // After this the observed and fitted vectors have one element per data row, so the plots can
    // index both with the same row number even when a column was shorter than the data.
    rows.observed.resize(rowCount, kMissing);
    rows.fitted.resize(rowCount, kMissing);
    if (entries.leverage)
        rows.leverage.resize(rowCount, kMissing);
    // Only flags that exist are copied, so excluded may be shorter than the row count; a row past
    // its end counts as not excluded.
    if (const std::vector<std::int32_t>* flags = record.exclusionEntry.flags())
        rows.excluded.assign(flags->begin(),
                             flags->begin() + static_cast<std::ptrdiff_t>(std::min(rowCount, flags->size())));
    rows.n = static_cast<int>(rounded(n));
    rows.studentizedKind = record.optionBlock1[kOptResidualKind] == 1;
}

// A row takes part when both its values are present, it is not excluded and its use value is not
// zero.
bool EligibleRow(const PlotRows& rows, std::size_t row)
{
    const bool excluded = row < rows.excluded.size() && rows.excluded[row] != 0;
    const double use = rows.rowUse.empty() ? 1.0 : at(rows.rowUse, row);
    return at(rows.observed, row) != kMissing && at(rows.fitted, row) != kMissing && !excluded && use != 0.0;
}

// The studentized form divides by df - 1 and needs some error left over, so a saturated or perfect
// fit falls back to the wording for plain residuals even if the option asks for the other kind.
bool StudentizedWording(const PlotRows& rows)
{
    return rows.studentizedKind && rows.df > 1 && rows.sse > 0;
}

// Gives one value per data row, kMissing where the row is not eligible or its residual can't be
// studentized. Three cases follow: the plain residual, a studentized value taken from
// rows.studentized, or one worked out here from the leverage, error sum of squares and degrees of
// freedom.
std::vector<double> ResidualPlotValues(const PlotRows& rows)
{
    std::vector<double> values(rows.observed.size(), kMissing);
    // True when the studentized values come with the rows, or when they are asked for and there is
    // no leverage to compute them from. The option alone then decides, without the df and sse test
    // of StudentizedWording.
    const bool calibration = !rows.studentized.empty() || (rows.leverage.empty() && rows.studentizedKind);
    const bool studentized = calibration ? rows.studentizedKind : StudentizedWording(rows);
    for (std::size_t row = 0; row < values.size(); ++row) {
        if (!EligibleRow(rows, row))
            continue;
        const double e = residualOf(rows, row, false);
        if (!studentized) {
            values[row] = e;
        } else if (calibration) {
            values[row] = at(rows.studentized, row);
        } else {
            // Unlike the report panes the plots use no weights.
            const double h = at(rows.leverage, row);
            // With a leverage of 1 the divisor 1 - h is zero, so the row stays missing.
            if (h == kMissing || h >= 1.0)
                continue;
            // Error sum of squares as it would be without this row. With e = 2, h = 0.2, sse = 45
            // and df = 11, e * e / (1 - h) is 5 and rest is 40; the variance is 40 / 10 = 4, and
            // the result is 2 / (0.894 * 2), about 1.118.
            const double rest = rows.sse - e * e / (1.0 - h);
            if (rest <= 0.0)
                continue;
            values[row] = e / (std::sqrt(1.0 - h) * std::sqrt(rest / (rows.df - 1.0)));
        }
    }
    return values;
}

// Fills three parallel vectors in ascending order of value, leaving out missing ones. rows keeps
// the data row of each point, and because the order is ascending the probability plot takes the
// first and last value as the range of its residual axis.
NormalScores ResidualNormalScores(const std::vector<double>& values)
{
    NormalScores scores;
    std::vector<std::int32_t> order;
    for (std::size_t row = 0; row < values.size(); ++row)
        if (values[row] != kMissing)
            order.push_back(static_cast<std::int32_t>(row));
    // The sort is stable, so tied values stay in row order and the scores they get do not vary
    // from one drawing to the next.
    std::stable_sort(order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) {
        return values[static_cast<std::size_t>(a)] < values[static_cast<std::size_t>(b)];
    });
    const double m = static_cast<double>(order.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        scores.values.push_back(values[static_cast<std::size_t>(order[k])]);
        // The k-th smallest of m values gets the probability (k - 0.375) / (m + 0.25), with k
        // counted from 1. For m = 4 the smallest gets 0.625 / 4.25 = 0.147 and the largest 0.853.
        // Neither 0 nor 1 can occur, where the normal score would be infinite.
        scores.scores.push_back(mf::InverseNormal((static_cast<double>(k) + 1.0 - 0.375) / (m + 0.25)));
        scores.rows.push_back(order[k]);
    }
    return scores;
}

// The line reads score = (value - centre) * slope, so the slope is one over a standard deviation
// and centre is the value at score 0. Kind 1 takes them from the median and quartiles, which
// outlying residuals hardly move; other kinds fit the scores to the values by least squares
// through the mean.
ProbabilityLine ResidualProbabilityLine(int kind, const NormalScores& scores, double median, double lowerQuartile,
                                        double upperQuartile)
{
    ProbabilityLine line;
    if (kind == 1) {
        line.centre = median;
        // Quartiles of -2.7 and 2.7 give a spread of 5.4 * 0.7407 = 4, hence a slope of 0.25.
        // Equal quartiles would divide by zero, so the slope is then left as it was initialised.
        if (lowerQuartile != kMissing && upperQuartile != kMissing && upperQuartile != lowerQuartile)
            line.slope = 1.0 / ((upperQuartile - lowerQuartile) * kQuartileSpread);
        return line;
    }
    const std::size_t m = scores.values.size();
    if (m == 0)
        return line;
    const double c = std::accumulate(scores.values.begin(), scores.values.end(), 0.0) / static_cast<double>(m);
    const double zbar = std::accumulate(scores.scores.begin(), scores.scores.end(), 0.0) / static_cast<double>(m);
    double sxx = 0.0;
    double sxz = 0.0;
    for (std::size_t k = 0; k < m; ++k) {
        sxx += (scores.values[k] - c) * (scores.values[k] - c);
        sxz += (scores.scores[k] - zbar) * (scores.values[k] - c);
    }
    line.centre = c;
    if (sxx != 0.0)
        line.slope = sxz / sxx;
    return line;
}

// values[k - 1] belongs to lag k, but upper[k] does too, since upper also has an entry for lag 0
// and is one longer. The sequence must hold no missing values: the caller drops them first, so a
// lag counts plotted residuals and not data rows. A level of 0 or less gives coefficients without
// limits.
Autocorrelations ResidualAutocorrelations(const std::vector<double>& sequence, int lags, double level)
{
    Autocorrelations result;
    const int m = static_cast<int>(sequence.size());
    // At most half as many lags as residuals are computed: 24 lags asked for with 30 residuals
    // become 15.
    const int count = std::max(std::min(lags, m / 2), 0);
    const double mean = m > 0 ? std::accumulate(sequence.begin(), sequence.end(), 0.0) / m : 0.0;
    double c0 = 0.0;
    for (double r : sequence)
        c0 += (r - mean) * (r - mean);
    for (int k = 1; k <= count; ++k) {
        double sum = 0.0;
        for (int j = 0; j + k < m; ++j)
            sum += (sequence[static_cast<std::size_t>(j)] - mean) * (sequence[static_cast<std::size_t>(j + k)] - mean);
        // A constant sequence has no variation to divide by, and its coefficients are set to 0.
        result.values.push_back(c0 != 0.0 ? sum / c0 : 0.0);
    }
    if (level <= 0.0 || m == 0)
        return result;
    const double c = level / 100.0;
    // Two-sided limit: a level of 95 leaves 0.05 outside, half of it above, so z is taken at
    // 0.975, about 1.96.
    const double z = mf::InverseNormal(c + (1.0 - c) * 0.5);
    double squares = 0.0;
    for (int k = 0; k <= count; ++k) {
        // The limit at lag k widens with the squares of the coefficients at lags 1 to k - 1, so
        // lags 0 and 1 share the same limit. With m = 100 and z = 1.96 that limit is 0.196; a
        // first coefficient of 0.5 raises it at lag 2 to 1.96 * sqrt(1.5 / 100) = 0.24.
        if (k > 1)
            squares += result.values[static_cast<std::size_t>(k - 2)] * result.values[static_cast<std::size_t>(k - 2)];
        const double u = std::min(z * std::sqrt((1.0 + 2.0 * squares) / m), 1.0);
        result.upper.push_back(u);
        if (k > 0 && std::fabs(result.values[static_cast<std::size_t>(k - 1)]) > u)
            ++result.significant;
    }
    return result;
}

// Compares exactly, without a tolerance, and skips missing values and rows whose use value is 0.
// When nothing is left to compare the answer is 1.
int AllValuesEqual(const std::vector<double>& values, const std::vector<double>& rowUse)
{
    bool first = true;
    double seen = 0.0;
    for (std::size_t row = 0; row < values.size(); ++row) {
        if (values[row] == kMissing || at(rowUse, row) == 0.0)
            continue;
        if (first) {
            seen = values[row];
            first = false;
        } else if (values[row] != seen) {
            return 0;
        }
    }
    return 1;
}

// Lists the effects by order: first the single letters, then each term of the previous order
// extended by one letter. Letters within a term never go down, so AB appears but BA does not. Two
// factors with one quantitative and maxOrder 2 give A, B, AA, AB.
std::vector<std::string> EffectTerms(int factors, int quantitative, int maxOrder)
{
    std::vector<std::string> terms;
    for (int i = 0; i < factors; ++i)
        terms.emplace_back(1, static_cast<char>('A' + i));
    std::size_t from = 0;
    for (int order = 2; order <= maxOrder; ++order) {
        const std::size_t to = terms.size();
        // from and to bound the terms of the previous order. They are indexes, and the term is
        // copied before the inner loop, because push_back may move the vector's storage.
        for (std::size_t k = from; k < to; ++k) {
            const std::string term = terms[k];
            const int last = static_cast<unsigned char>(term.back()) - 'A';
            // In the second-order pass k is still the factor's own index, so k < quantitative
            // picks the leading factors, and those alone get a square.
            for (int i = 0; i < factors; ++i)
                if (i > last || (i >= last && static_cast<int>(k) < quantitative))
                    terms.push_back(term + static_cast<char>('A' + i));
        }
        from = to;
    }
    return terms;
}

// Packs the terms into one string of cells, each stride characters wide, and returns their number.
// With stride 3 the terms A, B, AB become "A  B  AB "; the blanks end the shorter terms, and
// ComputeEffectDf must be given the same stride. A term longer than its cell is cut, so it can't
// run into the next one.
int BuildEffectTerms(const records::CProcDoc& record, std::string& terms, int maxOrder, int stride)
{
    const std::vector<std::string> list =
        EffectTerms(record.columnCount, record.optionBlock1[kOptQuantitativeCount], maxOrder);
    const auto width = static_cast<std::size_t>(std::max(stride, 1));
    if (terms.size() < list.size() * width)
        terms.resize(list.size() * width, ' ');
    for (std::size_t k = 0; k < list.size(); ++k)
        terms.replace(k * width, std::min(list[k].size(), width), list[k], 0, std::min(list[k].size(), width));
    return static_cast<int>(list.size());
}

// The degrees of freedom of an effect are the product of levels - 1 over its letters: with 3
// levels for A and 4 for B, AB gets 2 * 3 = 6. A cell is read up to its first blank, to the end of
// terms or for at most 20 letters.
void ComputeEffectDf(int count, int letters, const std::string& terms, std::vector<int>& df,
                     const std::vector<int>& levels, int stride)
{
    df.assign(static_cast<std::size_t>(std::max(count, 0)), 0);
    const int most = std::min(letters, 20);
    for (int k = 0; k < count; ++k) {
        int product = 1;
        for (int j = 0; j < most; ++j) {
            const std::size_t at =
                static_cast<std::size_t>(k) * static_cast<std::size_t>(stride) + static_cast<std::size_t>(j);
            if (at >= terms.size() || terms[at] == ' ')
                break;
            const auto factor = static_cast<std::size_t>(terms[at] - 'A');
            // A factor without an entry in levels, or with a single level, counts as 1 and leaves
            // the product unchanged.
            const int l = factor < levels.size() ? levels[factor] : 1;
            product *= std::max(l - 1, 1);
        }
        df[static_cast<std::size_t>(k)] = product;
    }
}

// Plots observed values on Y against predicted ones on X, both on one common range so that the
// line of perfect agreement is the diagonal. When item is the analysis' log odds item, X holds the
// log odds of the prediction, and the reference line becomes the logistic curve.
int BuildObservedVsPredictedPlot(records::PaneView* view, int slot, int item, PlotRowsReader read)
{
    const platform::WaitCursor wait;
    PlotFrame frame = StartPlotFrame(view, slot, item, read);
    if (!frame.ready)
        return 1;
    const records::CProcDoc& record = *frame.record;
    const PlotRows& rows = frame.rows;
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    const bool logOddsForm = item == rows.logOddsItem;
    // A missing bound gives way to the other one; the result is missing only when both are.
    const auto lowest = [](double a, double b) { return a == kMissing ? b : b == kMissing ? a : std::min(a, b); };
    const auto highest = [](double a, double b) { return a == kMissing ? b : b == kMissing ? a : std::max(a, b); };
    const double low = lowest(rows.responseMin, rows.fittedMin);
    const double high = highest(rows.responseMax, rows.fittedMax);
    double xLow = low;
    double xHigh = high;
    if (logOddsForm) {
        if (rows.logOddsOfFitted) {
            xLow = rows.fittedMin;
            xHigh = rows.fittedMax;
        }
        xLow = logOdds(xLow);
        xHigh = logOdds(xHigh);
    }
    g.SetAxisScale(1, xLow, xHigh, rows.responseType);
    g.SetAxisScale(2, low, high, rows.responseType);
    g.SetGraphTitleLine(rows.response, 1);
    g.yAxisTitle = mf::LoadResString(ids::kObserved);
    g.xAxisTitle = logOddsForm ? std::string("Predicted log odds") : mf::LoadResString(ids::kPredicted);
    g.graphTitle = logOddsForm ? std::string("Plot of {1}") : mf::LoadResString(ids::kPlotOf1);
    orvan::drawBothAxes(g);

    Series data;
    Series excluded;
    for (std::size_t row = 0; row < rows.observed.size(); ++row) {
        const double f = rows.fitted[row];
        const double y = rows.observed[row];
        if (f == kMissing || y == kMissing)
            continue;
        const double x = logOddsForm ? logOdds(f) : f;
        const bool use = rows.rowUse.empty() || at(rows.rowUse, row) != 0.0;
        const bool out = row < rows.excluded.size() && rows.excluded[row] != 0;
        // Excluded rows are kept as a second series with their own marker. A row that is excluded
        // and also out of use goes into neither.
        if (EligibleRow(rows, row))
            data.add(x, y, static_cast<std::int32_t>(row));
        else if (out && use)
            excluded.add(x, y, static_cast<std::int32_t>(row));
    }
    g.addPoints(data.x, data.y, data.rows, kNotJoined, kDataMarker);
    if (record.optionBlock1[kOptExcludedCount] > 0)
        g.addPoints(excluded.x, excluded.y, excluded.rows, kNotJoined, kExcludedMarker);
    const orvan::AxisFrame xAxis = orvan::axisFrame(g, 1);
    const orvan::AxisFrame yAxis = orvan::axisFrame(g, 2);
    Series line;
    if (logOddsForm) {
        for (int k = 0; k < kLogisticCurvePoints; ++k) {
            // The 51 points step by 0.02 of the axis span, from its origin to its end. The formula
            // below undoes logOdds, so x = 0 gives 0.5.
            const double x = xAxis.origin + xAxis.span * 0.02 * k;
            line.add(x, std::exp(x) / (1.0 + std::exp(x)), orvan::kConstructionRow);
        }
    } else {
        // The diagonal covers only the stretch the axes have in common: with X from 0 to 100 and Y
        // from 20 to 120 it runs from (20, 20) to (100, 100).
        const double a = std::max(xAxis.origin, yAxis.origin);
        const double b = std::min(xAxis.end(), yAxis.end());
        line.add(a, a, orvan::kConstructionRow);
        line.add(b, b, orvan::kConstructionRow);
    }
    addLine(g, line, kFittedLine);
    FinishRegressionGraph(view, slot, item, kObservedToolMask);
    return 1;
}

// mode picks the X axis: 0 a variable of the record's column table, 1 the predicted values, any
// other value the row number. The residuals are the same in each mode; a zero line and a smoother
// curve are added over the points.
int BuildResidualScatterPlot(records::PaneView* view, int slot, int item, int mode, PlotRowsReader read)
{
    const platform::WaitCursor wait;
    PlotFrame frame = StartPlotFrame(view, slot, item, read);
    if (!frame.ready)
        return 1;
    const records::CProcDoc& record = *frame.record;
    const PlotRows& rows = frame.rows;
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    const bool studentized = StudentizedWording(rows);
    const int k = record.optionBlock1[kOptResidualAxis];
    const records::VariableEntry* variable = mode == 0 && k >= 0 && k < records::kColumnTableSize
                                                 ? &record.columnTable[static_cast<std::size_t>(k)]
                                                 : nullptr;
    // An index outside the column table leaves no variable to plot against, so the predicted
    // values take over. Past this point mode 0 guarantees that variable is not null.
    if (mode == 0 && !variable)
        mode = 1;
    g.SetGraphTitleLine(mf::LoadResString(ids::kResidualPlot), 3);
    g.graphTitle = "{3}";
    g.SetGraphTitleLine(mf::LoadResString(studentized ? ids::kStudentizedResidual : ids::kResidual3), 1);
    g.yAxisTitle = "{1}";
    g.SetGraphTitleLine(mode == 0   ? mf::TrimBlanks(variable->expression)
                        : mode == 1 ? mf::LoadResString(ids::kPredicted2) + " " + rows.response
                                    : mf::LoadResString(ids::kRowNumber),
                        2);
    g.xAxisTitle = "{2}";

    const std::vector<double> xValues = mode == 0 ? numbersOf(*variable) : std::vector<double>{};
    std::vector<double> plotted = ResidualPlotValues(rows);
    // The residuals come back in plain form; for a logit model they are recomputed in logit form,
    // but only for rows that already have a value, so the choice of rows stays the same.
    if (!studentized && rows.logit)
        for (std::size_t row = 0; row < plotted.size(); ++row)
            if (plotted[row] != kMissing)
                plotted[row] = residualOf(rows, row, true);
    Series points;
    // The smoother gets vectors indexed by data row with gaps left missing, whereas points holds
    // only the plotted rows.
    std::vector<double> smoothX(plotted.size(), kMissing);
    std::vector<double> smoothY(plotted.size(), kMissing);
    double largest = 0.0;
    std::size_t lastRow = 0;
    for (std::size_t row = 0; row < plotted.size(); ++row) {
        if (plotted[row] == kMissing)
            continue;
        const double x = mode == 0 ? at(xValues, row) : mode == 1 ? rows.fitted[row] : static_cast<double>(row + 1);
        points.add(x, plotted[row], static_cast<std::int32_t>(row));
        smoothX[row] = x;
        smoothY[row] = plotted[row];
        largest = std::max(largest, std::fabs(plotted[row]));
        lastRow = row + 1;
    }
    if (mode == 0)
        g.SetAxisScale(1, variable->minimum, variable->maximum, variable->type != 0 ? variable->type : 'N');
    else if (mode == 1)
        g.SetAxisScale(1, rows.fittedMin, rows.fittedMax, rows.responseType);
    else
        g.SetAxisScale(1, 0.0, static_cast<double>(lastRow), 'N');
    // The Y axis is symmetric about zero: residuals from -3 to 5 give a scale from -5 to 5.
    g.SetAxisScale(2, -largest, largest, 'N');
    orvan::drawBothAxes(g);
    g.addPoints(points.x, points.y, points.rows, kNotJoined, kDataMarker);
    const orvan::AxisFrame xAxis = orvan::axisFrame(g, 1);
    Series zero;
    zero.add(xAxis.origin, 0.0, orvan::kConstructionRow);
    zero.add(xAxis.end(), 0.0, orvan::kConstructionRow);
    addLine(g, zero, kFittedLine);
    mf::AddSmootherCurve(smoothX, smoothY);
    FinishRegressionGraph(view, slot, item, kResidualScatterToolMask);
    return 1;
}

// Plots the sorted residuals against their normal scores. The orientation option swaps the axes,
// and the line option adds a reference line: 0 none, 1 from the quartiles, other values by least
// squares.
int BuildResidualProbabilityPlot(records::PaneView* view, int slot, int item, PlotRowsReader read)
{
    const platform::WaitCursor wait;
    PlotFrame frame = StartPlotFrame(view, slot, item, read);
    if (!frame.ready)
        return 1;
    records::CProcDoc& record = *frame.record;
    const PlotRows& rows = frame.rows;
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    std::vector<double> values;
    NormalScores scores;
    mf::StatisticResults statistics{};
    try {
        values = ResidualPlotValues(rows);
        scores = ResidualNormalScores(values);
        mf::StatisticFlags flags{};
        for (int s : {mf::kCount, mf::kMedian, mf::kLowerQuartile, mf::kUpperQuartile})
            flags[static_cast<std::size_t>(s)] = 1;
        record.sortedFlag = 0;
        mf::ComputeSummaryStatistics(values, flags, statistics, slot);
        record.sortedFlag = 0;
    } catch (const std::bad_alloc&) {
        outOfMemory(view, slot);
        return 0;
    }
    const int d = record.optionBlock1[kOptProbabilityVertical] != 0 ? 1 : 0;
    const double lowest = scores.values.empty() ? kMissing : scores.values.front();
    const double highest = scores.values.empty() ? kMissing : scores.values.back();
    // With d = 0 the residuals are on axis 2 and the percentages on axis 1; with d = 1 they change
    // places.
    const int residualAxis = 2 - d;
    const int probabilityAxis = d + 1;
    g.SetAxisScale(residualAxis, lowest, highest, 'N');
    g.SetAxisScale(probabilityAxis, 0.0, 1.0, 'N');
    const std::string label = mf::LoadResString(StudentizedWording(rows) ? ids::kStudentizedResidual : ids::kResidual3);
    g.SetGraphTitleLine(d == 0 ? label : mf::LoadResString(ids::kAxisPercentage), 1);
    g.SetGraphTitleLine(d == 0 ? mf::LoadResString(ids::kAxisPercentage) : label, 2);
    g.SetGraphTitleLine(mf::LoadResString(ids::kNormalProbabilityPlot) + rows.response, 3);
    g.graphTitle = "{3}";
    g.xAxisTitle = "{2}";
    g.yAxisTitle = "{1}";

    // The probability axis runs in normal scores from the 0.1 to the 99.9 percent point,
    // labelled with percentages.
    records::PaneGraphRecord& pane = *g.record();
    const std::size_t s = orvan::axisIndex(probabilityAxis);
    const double origin = mf::InverseNormal(0.001);
    const double span = mf::InverseNormal(0.999) - origin;
    // The 0 to 1 scale set earlier is replaced here, before the axes are drawn: points are placed
    // by normal score, from about -3.09 over a span of about 6.18. The tick table starts with its
    // count, 9, followed by the percentages.
    pane.axisScales[s] = {origin, span};
    pane.dataRanges[s] = {origin, span};
    pane.tickSteps[s] = 1.0;
    auto& ticks = pane.tickTables[s];
    ticks.fill(0.0);
    ticks[0] = static_cast<double>(kPercentageTicks.size());
    std::copy(kPercentageTicks.begin(), kPercentageTicks.end(), ticks.begin() + 1);
    orvan::drawBothAxes(g);

    if (d == 1)
        g.addPoints(scores.values, scores.scores, scores.rows, kNotJoined, kDataMarker);
    else
        g.addPoints(scores.scores, scores.values, scores.rows, kNotJoined, kDataMarker);
    const int fit = record.optionBlock1[kOptProbabilityLine];
    if (fit != 0 && !scores.values.empty()) {
        const ProbabilityLine line =
            ResidualProbabilityLine(fit == 1 ? 1 : 2, scores, statistics[mf::kMedian], statistics[mf::kLowerQuartile],
                                    statistics[mf::kUpperQuartile]);
        const orvan::AxisFrame along = orvan::axisFrame(g, residualAxis);
        const orvan::AxisFrame across = orvan::axisFrame(g, probabilityAxis);
        std::array<double, 2> r{};
        std::array<double, 2> z{};
        // Without a slope the line stands at the constant residual line.centre across the whole
        // probability axis. Otherwise its ends are the scores at both ends of the residual axis:
        // centre 1, slope 0.5 and an axis from -3 to 5 give -2 and 2.
        if (line.slope == kMissing) {
            r = {line.centre, line.centre};
            z = {across.origin, across.end()};
        } else {
            r = {along.origin, along.end()};
            z = {(along.origin - line.centre) * line.slope, (along.end() - line.centre) * line.slope};
        }
        const std::array<std::int32_t, 2> marks = {orvan::kConstructionRow, orvan::kConstructionRow};
        if (d == 1)
            g.addPoints(r, z, marks, kFittedLine, 0);
        else
            g.addPoints(z, r, marks, kFittedLine, 0);
    }
    FinishRegressionGraph(view, slot, item, d != 0 ? kProbabilityVerticalToolMask : kProbabilityHorizontalToolMask);
    return 1;
}

// Draws one bar per lag and, when a confidence level is set, the limits around zero. It also
// leaves the number of lags and of significant ones in the record's paneResults.
int BuildResidualAutocorrelationPlot(records::PaneView* view, int slot, int item, PlotRowsReader read)
{
    const platform::WaitCursor wait;
    PlotFrame frame = StartPlotFrame(view, slot, item, read);
    if (!frame.ready)
        return 1;
    records::CProcDoc& record = *frame.record;
    const PlotRows& rows = frame.rows;
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    Autocorrelations acf;
    try {
        std::vector<double> sequence;
        for (double v : ResidualPlotValues(rows))
            if (v != kMissing)
                sequence.push_back(v);
        acf = ResidualAutocorrelations(sequence, record.optionBlock1[kOptResidualLags],
                                       record.optionValue(kValueResidualPlotLevel));
    } catch (const std::bad_alloc&) {
        outOfMemory(view, slot);
        return 1;
    }
    const int lags = static_cast<int>(acf.values.size());
    record.paneResults[kResultLags] = lags;
    // Cleared first, so that a plot without limits does not keep the count of an earlier drawing.
    record.paneResults[kResultSignificantLags] = 0;
    // One unit is left free after the last lag: 12 lags give a scale of 0 to 13, and the last bar
    // ends at 12.4.
    g.SetAxisScale(1, 0.0, lags + 1.0, 'N');
    g.SetAxisScale(2, -1.0, 1.0, 'N');
    if (!acf.upper.empty()) {
        Series upper;
        Series lower;
        for (int k = 0; k <= lags; ++k) {
            const double u = acf.upper[static_cast<std::size_t>(k)];
            upper.add(k, u, orvan::kConstructionRow);
            lower.add(k, std::max(-u, -1.0), orvan::kConstructionRow);
        }
        addLine(g, upper, kLimitLine);
        addLine(g, lower, kLimitLine);
        record.paneResults[kResultSignificantLags] = acf.significant;
    }
    g.SetGraphTitleLine(mf::LoadResString(ids::kResidualAutocorrelationsFor) + rows.response, 3);
    g.SetGraphTitleLine(mf::LoadResString(ids::kLag), 2);
    g.SetGraphTitleLine(mf::LoadResString(ids::kAutocorrelation), 1);
    g.graphTitle = "{3}";
    g.xAxisTitle = "{2}";
    g.yAxisTitle = "{1}";
    orvan::drawBothAxes(g);
    const orvan::AxisFrame xAxis = orvan::axisFrame(g, 1);
    const orvan::AxisFrame yAxis = orvan::axisFrame(g, 2);
    std::vector<records::RectangleEntry> bars;
    // Bars reach 0.4 to each side of their lag, so neighbours stay 0.2 apart, and they run from
    // zero to the coefficient, downwards when it is negative.
    for (int k = 1; k <= lags; ++k)
        bars.push_back({xAxis.at(k - 0.4), yAxis.at(0.0), xAxis.at(k + 0.4),
                        yAxis.at(acf.values[static_cast<std::size_t>(k - 1)])});
    if (!bars.empty())
        g.addRegions(kBarStyle, bars);
    FinishRegressionGraph(view, slot, item, kAutocorrelationToolMask);
    return 1;
}

// Dispatches on the plot type option: 0 the scatter plot, 1 the probability plot, anything else
// the autocorrelations. Returns 0 when the slot has no record.
int BuildChosenResidualPlot(records::PaneView* view, int slot, int item, PlotRowsReader read)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 0;
    switch (record->optionBlock1[kOptResidualPlotType]) {
    case 0: {
        // The axis option shares one number between special choices and columns: -2 is the
        // predicted values (mode 1), -1 the row number (mode 2), and other values go to mode 0,
        // which reads the same option again as a column index.
        const int axis = record->optionBlock1[kOptResidualAxis];
        return BuildResidualScatterPlot(view, slot, item, axis == -2 ? 1 : axis == -1 ? 2 : 0, read);
    }
    case 1:
        return BuildResidualProbabilityPlot(view, slot, item, read);
    default:
        return BuildResidualAutocorrelationPlot(view, slot, item, read);
    }
}

} // namespace briskel

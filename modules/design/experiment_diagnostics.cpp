// The diagnostic plots of the analysis of an experiment (item 14, and item 11 of the mixture
// analysis): observed against predicted, the residuals against the predicted values, the run
// order or a factor, their normal probability plot, and the power curve of a main effect.

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "datasheet/experiment_file.h"
#include "kit/graph_axes.h"
#include "kit/least_squares.h"
#include "modules/design/experiment_analysis.h"
#include "modules/design/experiment_fields.h"
#include "modules/design/experiment_graphs.h"
#include "modules/framework/module_distributions.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/statistics.h"
#include "records/analysis_record.h"
#include "records/experiment_layout.h"
#include "records/missing_value.h"
#include "records/pane_graph_record.h"
#include "resources/FENWIX/fenwix_ids.h"

namespace dumarel {
namespace {

namespace mf = modframework;
namespace ex = records::experiment;
namespace ids = resource_ids::fenwix;

using records::kMissing;
// The last two arguments of addPoints. A line passes the joined code and 0 for markers; the runs
// pass 0 and the marker code, so their points stay unconnected.
constexpr int kDiagnosticsJoined = 1;
constexpr int kDiagnosticsMarkers = 1;
// Tied to the 0.02 step in DOEFitPowerCurvePane: points 0 to 50 at 0.02 of the axis span end
// exactly at its far end (50 x 0.02 = 1). Changing the count alone would stop the curve short or
// run it past the frame.
constexpr int kPowerCurvePoints = 51;
// The quartiles of the standard normal lie 1.35 apart.
constexpr double kQuartileSpread = 0.7407407407407407;
// The power the Commentator quotes: that of an effect of four standard errors.
constexpr double kQuotedEffectRatio = 4.0;

std::string diagnosticsStr(int id)
{
    return mf::LoadResString(id);
}

std::string diagnosticsUpper(std::string text)
{
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a signed char holds for letters outside ASCII.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// A level's text as the residual plot compares it: padded with blanks and cut to 12
// characters, case aside.
std::string levelKey(std::string text)
{
    // resize both pads and cuts, so "low" and "LOW   " give the same key. Labels that agree in
    // their first 12 characters also give the same key.
    text.resize(12, ' ');
    return diagnosticsUpper(std::move(text));
}

// Draws a joined line that belongs to no run: kConstructionRow takes the place of the row index at
// every point. The row list is sized from xs, so ys must have the same length.
void addLine(orvan::PaneGraphBuilder& g, std::span<const double> xs, std::span<const double> ys)
{
    const std::vector<std::int32_t> rows(xs.size(), orvan::kConstructionRow);
    g.addPoints(xs, ys, rows, kDiagnosticsJoined, 0);
}

// The opening every diagnostic plot shares: the record and its fit, or the message pane.
struct Opened {
    // Both pointers are non-null once open has returned true; neither is owned here.
    records::CProcDoc* record = nullptr;
    const EffectsFit* fit = nullptr;
};

// On false the caller has nothing left to do and returns 1: either the slot has no record, or the
// message pane has already been requested. An error in the record blocks the plot even when a fit
// is still held for the slot.
bool open(Opened& o, records::PaneView* view, int slot, int item)
{
    o.record = mf::recordOf(slot);
    if (!o.record)
        return false;
    o.fit = ExperimentFitOf(slot);
    if (o.record->errorMessageId != 0 || !o.fit) {
        ExperimentMessagePane(view, slot, *o.record, item, ids::kNoOutputDataError);
        return false;
    }
    return true;
}

void residualTitles(orvan::PaneGraphBuilder& g, const records::CProcDoc& record)
{
    g.graphTitle = "{1}";
    g.xAxisTitle = "{2}";
    g.yAxisTitle = "{3}";
    g.SetGraphTitleLine(mf::TrimBlanks(record.variableTable[0].expression), 4);
    g.SetGraphTitleLine(" ", 5);
}

} // namespace

// Pairs the two columns by row, stopping at the shorter one and leaving out rows where either
// value is missing. Points stay in rising row order, which the run-number axis relies on, and
// carry their zero-based row so that a marker can be traced back to its run.
std::vector<DiagnosticPoint> DiagnosticPoints(const std::vector<double>& observed, const std::vector<double>& residuals)
{
    std::vector<DiagnosticPoint> points;
    for (std::size_t r = 0; r < observed.size() && r < residuals.size(); ++r) {
        // This must come before the arithmetic: the missing code is an ordinary number (-32768)
        // and would otherwise yield a huge but plausible-looking prediction.
        if (observed[r] == kMissing || residuals[r] == kMissing)
            continue;
        // The residual is judged against the larger of the observed and predicted sizes. With 10
        // observed and a residual of 2, the prediction is 8 and the scale is 10.
        const double e = orvan::RoundOffCleared(
            residuals[r], std::max(std::fabs(observed[r]), std::fabs(observed[r] - residuals[r])));
        // The prediction is taken from the residual as the fit stored it, not from the cleared
        // value e.
        points.push_back({static_cast<int>(r), observed[r], e, observed[r] - residuals[r]});
    }
    return points;
}

// Fills three parallel lists in ascending order of residual: the row, the residual and its normal
// score. The line's median and slope come from the quartiles rather than from least squares, so a
// few extreme residuals hardly tilt it.
ResidualProbability ComputeResidualProbability(const std::vector<double>& residuals)
{
    ResidualProbability plot;
    for (std::size_t r = 0; r < residuals.size(); ++r)
        if (residuals[r] != kMissing)
            plot.rows.push_back(static_cast<int>(r));
    // Rows are sorted instead of values so that each residual keeps its run. The stable sort
    // leaves tied residuals in run order, which makes their scores repeatable.
    std::stable_sort(plot.rows.begin(), plot.rows.end(), [&](int a, int b) {
        return residuals[static_cast<std::size_t>(a)] < residuals[static_cast<std::size_t>(b)];
    });
    const int m = static_cast<int>(plot.rows.size());
    for (int i = 0; i < m; ++i) {
        plot.values.push_back(residuals[static_cast<std::size_t>(plot.rows[static_cast<std::size_t>(i)])]);
        // The plotting position stays strictly between 0 and 1, where the normal quantile is
        // finite. For five residuals the first is at 0.625/5.25 = 0.119 and the third at
        // 2.625/5.25 = 0.5, a score of 0.
        plot.scores.push_back(mf::InverseNormal((i + 1 - 0.375) / (m + 0.25)));
    }
    if (m == 0)
        return plot;
    // The median and the quartiles as the summary statistics give them.
    mf::StatisticFlags flags{};
    for (int s : {mf::kCount, mf::kMedian, mf::kLowerQuartile, mf::kUpperQuartile})
        flags[static_cast<std::size_t>(s)] = 1;
    mf::StatisticResults statistics{};
    mf::ComputeSummaryStatistics(plot.values, flags, statistics, -1);
    plot.median = statistics[mf::kMedian];
    // The slope is in normal scores per unit of residual, the reciprocal of a standard deviation
    // estimated from the quartiles. A spread of 2.7 gives 0.7407 x 2.7 = 2, so a slope of 0.5.
    // Without spread the division is skipped and slope keeps its initial value.
    const double spread = statistics[mf::kUpperQuartile] - statistics[mf::kLowerQuartile];
    if (spread > 0.0)
        plot.slope = 1.0 / (kQuartileSpread * spread);
    return plot;
}

// Power of the two-sided t test, found by shifting the central t distribution by the effect in
// standard errors. At effect 0 with alpha 0.05 it is 1 + 0.025 - 0.975 = 0.05, the test's own
// level, and it is the same for an effect and its negative. The standard error must be above zero;
// the power curve pane checks that first.
double EffectPowerAt(double effect, double standardError, double critical, double df)
{
    const double shift = effect / standardError;
    return 1.0 + mf::TDistCdf(-critical - shift, df) - mf::TDistCdf(critical - shift, df);
}

int DOEDiagObservedPredictedPane(records::PaneView* view, int slot, int item)
{
    Opened o;
    if (!open(o, view, slot, item))
        return 1;
    records::CProcDoc& record = *o.record;
    const std::vector<double>* observed = record.variableTable[0].numbers();
    // A response without numeric values gives an empty list, so the plot keeps its axes and
    // diagonal but has no markers.
    const std::vector<DiagnosticPoint> points = DiagnosticPoints(observed ? *observed : std::vector<double>{}, o.fit->residuals);
    if (BeginExperimentGraph(record, item) == 0)
        return 1;
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    const records::VariableEntry& response = record.variableTable[0];
    // Both axes take the response's range, so equal values sit at matching places and a perfect
    // fit falls on the diagonal.
    g.SetAxisScale(1, response.minimum, response.maximum, 'N');
    g.SetAxisScale(2, response.minimum, response.maximum, 'N');
    g.SetGridLineCounts();
    residualTitles(g, record);
    g.SetGraphTitleLine("Plot of {4}", 1);
    g.SetGraphTitleLine(diagnosticsStr(ids::kPredicted), 2);
    g.SetGraphTitleLine(diagnosticsStr(ids::kObserved), 3);
    orvan::tickAxis(g, 1);
    orvan::tickAxis(g, 2);
    g.AddGraphTitles();
    g.AddGraphAxis(1, 1, 1);
    g.AddGraphAxis(2, 1, 1);
    std::vector<double> xs, ys;
    std::vector<std::int32_t> rows;
    for (const DiagnosticPoint& p : points) {
        xs.push_back(p.prediction);
        ys.push_back(p.observed);
        rows.push_back(p.row);
    }
    g.addPoints(xs, ys, rows, 0, kDiagnosticsMarkers);
    const orvan::AxisFrame x = orvan::axisFrame(g, 1);
    const orvan::AxisFrame y = orvan::axisFrame(g, 2);
    // The diagonal is limited to the stretch both frames share, so it stays inside the plot even
    // if the two axes end up with different limits.
    const double lo = std::max(x.origin, y.origin);
    const double hi = std::min(x.end(), y.end());
    addLine(g, std::array<double, 2>{lo, hi}, std::array<double, 2>{lo, hi});
    FinishExperimentGraph(view, slot, record, item, ex::kResidualPlotFeatures);
    return 1;
}

// versus picks the horizontal axis: 0 a factor, 1 the predicted value, 2 the run number. A factor
// held as text gets two fixed places, low and high, in place of a numeric scale.
int DOEDiagResidualPlotPane(records::PaneView* view, int slot, int item, int versus)
{
    Opened o;
    if (!open(o, view, slot, item))
        return 1;
    records::CProcDoc& record = *o.record;
    const records::ExperimentRecord* experiment = gridell::GetExperiment();
    const std::vector<double>* observed = record.variableTable[0].numbers();
    const std::vector<DiagnosticPoint> points = DiagnosticPoints(observed ? *observed : std::vector<double>{}, o.fit->residuals);
    // The factor: the main effect at the chosen position.
    int factor = 0;
    if (versus == 0) {
        // The option counts main effects from 0, while FactorOfMainEffect takes positions from 1,
        // hence the + 1. The power curve's option is passed on unchanged because it already counts
        // from 1.
        factor = FactorOfMainEffect(o.fit->labels, o.fit->coefficientCount, record.optionBlock1[ex::kOptDiagnosticFactor] + 1);
        const int k = experiment ? std::clamp(experiment->factorCount, 0, records::kMaxDesignFactors) : 0;
        // Keeps the index usable for the column table and the level texts: a negative result
        // becomes 0, and with three factors the largest is 2. Without an experiment k is 0 and the
        // factor is 0.
        factor = std::clamp(factor, 0, std::max(k - 1, 0));
    }
    // Factor 0 is in column entry 1, so the index is shifted by one. For the other two kinds of
    // plot this entry is fetched but does not supply x.
    const records::VariableEntry& column = record.columnTable[static_cast<std::size_t>(factor) + 1];
    const std::vector<double>* numbers = column.numbers();
    const bool categorical = versus == 0 && !numbers;
    if (BeginExperimentGraph(record, item) == 0)
        return 1;
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    mf::ResetLabelPositions();
    residualTitles(g, record);
    g.SetGraphTitleLine(diagnosticsStr(ids::kResidualPlotTitle), 1);
    g.SetGraphTitleLine(diagnosticsStr(ids::kResidual), 3);
    // Rows rise through the list, so the last point has the highest run. If its row is 15, the run
    // axis goes from 0 to 16.
    const int last = points.empty() ? 0 : points.back().row + 1;
    const records::VariableEntry& response = record.variableTable[0];
    if (versus == 0) {
        // The text axis runs from 0 to 2: low runs are drawn at 0.5 and high runs at 1.5, the
        // middles of its halves. Those are 0.25 and 0.75 of its length, where the two labels are
        // placed further down.
        if (categorical)
            g.SetAxisTicks(1, 0.0, 2.0, 1.0, 0, 0);
        else
            g.SetAxisScale(1, column.minimum, column.maximum, column.type == 0 ? 'N' : column.type);
        g.SetGraphTitleLine(mf::TrimBlanks(column.expression), 5);
        g.SetGraphTitleLine("{5}", 2);
    } else if (versus == 1) {
        g.SetAxisScale(1, response.minimum, response.maximum, response.type == 0 ? 'N' : response.type);
        g.SetGraphTitleLine(diagnosticsStr(ids::kPredicted), 2);
    } else {
        g.SetAxisScale(1, 0.0, last, 'N');
        g.SetGraphTitleLine(diagnosticsStr(ids::kRunNumber), 2);
    }
    const std::string lowText =
        experiment ? levelKey(FieldText(experiment->lowLevelTexts[static_cast<std::size_t>(factor)])) : std::string();
    std::vector<double> xs, ys;
    std::vector<std::int32_t> rows;
    double largest = 0.0;
    for (const DiagnosticPoint& p : points) {
        const auto r = static_cast<std::size_t>(p.row);
        // A run without a factor value keeps the missing code as its x, so xs, ys and rows still
        // hold one entry per point.
        double x = kMissing;
        if (versus == 1)
            x = p.observed - p.residual;
        else if (versus == 2)
            x = p.row + 1.0;
        else if (!categorical)
            x = numbers && r < numbers->size() ? (*numbers)[r] : kMissing;
        else {
            // The cell's text against the low level's label, both as 12 characters.
            std::string cell;
            // Text cells are packed end to end at a fixed width. With width 8, row 2 is characters
            // 16 to 23 and needs at least 24 stored; a row beyond the end is compared as a blank
            // text.
            if (const std::string* texts = column.characters(); texts && column.width > 0) {
                const auto width = static_cast<std::size_t>(column.width);
                if ((r + 1) * width <= texts->size())
                    cell = texts->substr(r * width, width);
            }
            // Only the low label is tested; a text that differs from it is drawn on the high side.
            x = levelKey(cell) == lowText ? 0.5 : 1.5;
        }
        xs.push_back(x);
        ys.push_back(p.residual);
        rows.push_back(p.row);
        largest = std::max(largest, std::fabs(p.residual));
    }
    // Set after the loop because it needs the largest absolute residual. Equal limits either side
    // put zero in the middle: residuals of -3 and 1 ask for -3 to 3.
    g.SetAxisScale(2, -largest, largest, 'N');
    g.SetGridLineCounts();
    if (categorical)
        g.SetAxisTickCounts(1, 2, 0, 0);
    else
        orvan::tickAxis(g, 1);
    orvan::tickAxis(g, 2);
    g.AddGraphTitles();
    if (!categorical)
        g.AddGraphAxis(1, 1, 1);
    g.AddGraphAxis(2, 1, 1);
    if (categorical && experiment) {
        const LabelOffsets offsets = g.record() ? LabelOffsetsOf(*g.record()) : LabelOffsets{};
        const auto f = static_cast<std::size_t>(factor);
        PlaceLabel(mf::TrimBlanks(FieldText(experiment->lowLevelTexts[f])), 0, 0.25, offsets.row(), 7);
        PlaceLabel(mf::TrimBlanks(FieldText(experiment->highLevelTexts[f])), 1, 0.75, offsets.row(), 7);
    }
    g.addPoints(xs, ys, rows, 0, kDiagnosticsMarkers);
    // The zero reference line spans the horizontal frame, whichever kind of x is plotted.
    const orvan::AxisFrame x = orvan::axisFrame(g, 1);
    addLine(g, std::array<double, 2>{x.origin, x.end()}, std::array<double, 2>{0.0, 0.0});
    FinishExperimentGraph(view, slot, record, item, ex::kResidualPlotFeatures);
    return 1;
}

int DOEDiagResidualNormalPlotPane(records::PaneView* view, int slot, int item)
{
    Opened o;
    if (!open(o, view, slot, item))
        return 1;
    records::CProcDoc& record = *o.record;
    ResidualProbability plot;
    // The lists grow with the number of runs; running out of memory here becomes a message pane
    // before any graph has been begun.
    try {
        plot = ComputeResidualProbability(o.fit->residuals);
    } catch (const std::bad_alloc&) {
        return ExperimentMessagePane(view, slot, record, item, ids::kOutOfMemory);
    }
    record.sortedFlag = 0;
    if (BeginExperimentGraph(record, item) == 0)
        return 1;
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    // With the vertical option set, residuals go on axis 1 and scores on axis 2; otherwise the two
    // swap. The titles, the points and the fitted line below must all follow the same choice.
    const int vertical = record.optionBlock1[ex::kOptDiagnosticDirection] != 0 ? 1 : 0;
    const int residualAxis = 2 - vertical;
    const int scoreAxis = vertical + 1;
    // Starting from 0 keeps zero within the residual range: residuals from 2 to 5 are scaled from
    // 0 to 5.
    double lowest = 0.0, highest = 0.0;
    for (const double e : plot.values) {
        lowest = std::min(lowest, e);
        highest = std::max(highest, e);
    }
    g.SetAxisScale(residualAxis, lowest, highest, 'N');
    g.SetAxisScale(scoreAxis, 0.0, 1.0, 'N');
    SetProbabilityScale(scoreAxis);
    residualTitles(g, record);
    g.SetGraphTitleLine(diagnosticsStr(ids::kResidualNormalTitle), 1);
    g.SetGraphTitleLine(diagnosticsStr(vertical ? ids::kResiduals : ids::kAxisPercentage), 2);
    g.SetGraphTitleLine(diagnosticsStr(vertical ? ids::kAxisPercentage : ids::kResiduals), 3);
    orvan::drawBothAxes(g);
    std::vector<std::int32_t> rows(plot.rows.begin(), plot.rows.end());
    if (vertical)
        g.addPoints(plot.values, plot.scores, rows, 0, kDiagnosticsMarkers);
    else
        g.addPoints(plot.scores, plot.values, rows, 0, kDiagnosticsMarkers);
    // The line is worked out as residual and score ends, then handed over in the order the
    // orientation needs. With median 1, slope 0.5 and a residual axis from -4 to 6, the scores at
    // the ends are -2.5 and 2.5.
    if (record.optionBlock1[ex::kOptDiagnosticFittedLine] != 0 && !plot.values.empty()) {
        const orvan::AxisFrame along = orvan::axisFrame(g, residualAxis);
        const orvan::AxisFrame across = orvan::axisFrame(g, scoreAxis);
        std::array<double, 2> e{}, z{};
        // Without a slope the line stands at the median residual and crosses the whole score axis.
        if (plot.slope == kMissing) {
            e = {plot.median, plot.median};
            z = {across.origin, across.end()};
        } else {
            e = {along.origin, along.end()};
            z = {(e[0] - plot.median) * plot.slope, (e[1] - plot.median) * plot.slope};
        }
        if (vertical)
            addLine(g, e, z);
        else
            addLine(g, z, e);
    }
    FinishExperimentGraph(view, slot, record, item,
                          vertical ? ex::kProbabilityVerticalFeatures : ex::kProbabilityHorizontalFeatures);
    return 1;
}

int DOEFitPowerCurvePane(records::PaneView* view, int slot, int item)
{
    Opened o;
    if (!open(o, view, slot, item))
        return 1;
    records::CProcDoc& record = *o.record;
    if (record.optionBlock1[ex::kOptConfoundedFlag] == 1)
        return ExperimentMessagePane(view, slot, record, item, ids::kConfoundedEffects);
    // Both quoted figures are set to missing before the checks that follow, so a refusal by one of
    // those does not leave an earlier effect's power in the record.
    record.paneResultDoubles[ex::kPowerCurveDelta] = kMissing;
    record.paneResultDoubles[ex::kPowerCurvePower] = kMissing;
    const ErrorTerm term = ErrorTermOf(record, *o.fit);
    // The curve needs a t distribution with finite error degrees of freedom, so an external sigma
    // gets the same message as having none.
    if (term.external || term.df < 1)
        return ExperimentMessagePane(view, slot, record, item, ids::kNoErrorDf);
    const int position = record.optionBlock1[ex::kOptPowerCurveEffect];
    const int factor = FactorOfMainEffect(o.fit->labels, o.fit->coefficientCount, position);
    const std::vector<std::int32_t>* flags = record.variableTable[ex::kIncludedEntry].flags();
    // Two indexes are in play: the included flags go by factor, while the labels and standard
    // errors go by the effect's position. The sign test must precede the cast, which would turn a
    // negative factor into a huge index.
    const bool inModel = flags && factor >= 0 && static_cast<std::size_t>(factor) < flags->size() &&
                         (*flags)[static_cast<std::size_t>(factor)] != 0;
    if (!inModel || position < 1 || static_cast<std::size_t>(position) >= o.fit->effectErrors.size())
        return ExperimentMessagePane(view, slot, record, item, ids::kEffectNotInModel);
    const double alpha = record.optionValue(ex::kValDiagnosticAlpha);
    // Two-sided critical value: alpha 0.05 asks for the 0.975 quantile.
    const double c = mf::TQuantile(1.0 - alpha / 2.0, term.df);
    const double s = o.fit->effectErrors[static_cast<std::size_t>(position)];
    // Written as a negation so that a NaN standard error is refused as well as zero, before it is
    // used as a divisor.
    if (!(s > 0.0))
        return ExperimentMessagePane(view, slot, record, item, ids::kNoErrorDf);
    // For a standard error of 1.5 the quoted effect is 6. Its power does not depend on s, since
    // the shift is 4 standard errors in any case.
    record.paneResultDoubles[ex::kPowerCurveDelta] = kQuotedEffectRatio * s;
    record.paneResultDoubles[ex::kPowerCurvePower] = EffectPowerAt(kQuotedEffectRatio * s, s, c, term.df);
    if (BeginExperimentGraph(record, item) == 0)
        return 1;
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    // The range is three times the smallest significant effect on either side. With c = 2 and s =
    // 1.5 it is -9 to 9; power is about one half at -3 and 3 and close to 1 at the ends.
    g.SetAxisScale(1, -3.0 * c * s, 3.0 * c * s, 'N');
    g.SetAxisScale(2, 0.0, 1.0, 'N');
    g.SetGridLineCounts();
    g.graphTitle = "{1}";
    g.xAxisTitle = "{2}";
    g.yAxisTitle = "{3}";
    g.SetGraphTitleLine(diagnosticsStr(ids::kPowerCurveTitle) + o.fit->labels[static_cast<std::size_t>(position)], 1);
    g.SetGraphTitleLine(diagnosticsStr(ids::kTrueEffect), 2);
    g.SetGraphTitleLine(diagnosticsStr(ids::kDetection), 3);
    orvan::drawBothAxes(g);
    const orvan::AxisFrame x = orvan::axisFrame(g, 1);
    std::vector<double> xs, ys;
    for (int i = 0; i < kPowerCurvePoints; ++i) {
        const double at = x.origin + x.span * 0.02 * i;
        xs.push_back(at);
        ys.push_back(EffectPowerAt(at, s, c, term.df));
    }
    addLine(g, xs, ys);
    FinishExperimentGraph(view, slot, record, item, ex::kEffectLinesFeatures);
    return 1;
}

// Passes control to the pane of the chosen plot kind. The result is 1 whatever happens, so it does
// not tell the caller whether a graph was drawn; an unknown kind leaves the view untouched.
int DOEDiagnosticPane(records::PaneView* view, int slot, int item, bool mixture)
{
    const records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 1;
    // Stored kinds and versus codes differ: kind 3, residuals against a factor, is passed as
    // versus 0, while kinds 1 and 2 keep their numbers.
    switch (record->optionBlock1[ex::kOptDiagnosticPlotKind]) {
    case 0:
        return DOEDiagObservedPredictedPane(view, slot, item);
    case 1:
        return DOEDiagResidualPlotPane(view, slot, item, 1);
    case 2:
        return DOEDiagResidualPlotPane(view, slot, item, 2);
    case 3:
        return DOEDiagResidualPlotPane(view, slot, item, 0);
    case 4:
        return DOEDiagResidualNormalPlotPane(view, slot, item);
    case 5:
        // The mixture analysis has no power curve: its pane keeps its graph.
        return mixture ? 1 : DOEFitPowerCurvePane(view, slot, item);
    default:
        return 1;
    }
}

} // namespace dumarel

/*
 * Turns the fitted model of a designed experiment into its effect graphs: sorted bars of the
 * effects, lines of the predicted response, and normal or half-normal plots. A pane function
 * fetches the slot's record and fit, checks them with failureOf, and has a Compute function derive
 * the values without drawing. It then opens the graph with BeginExperimentGraph, draws through the
 * framework's one shared builder and closes with FinishExperimentGraph. A failed check leads to
 * ExperimentMessagePane, which opens and finishes a graph of its own, so checks come before the
 * opening. Options are read from the record and results for the commentary are written back to it.
 */
#include "modules/design/experiment_graphs.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <numeric>

#include "commentary/notarin.h"
#include "datasheet/experiment_file.h"
#include "kit/graph_axes.h"
#include "modules/design/experiment_analysis.h"
#include "modules/design/experiment_fields.h"
#include "modules/framework/module_distributions.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "modules/framework/statistics.h"
#include "records/analysis_record.h"
#include "records/entry_points.h"
#include "records/experiment_layout.h"
#include "records/missing_value.h"
#include "records/pane_graph_record.h"
#include "records/pane_view.h"
#include "resources/FENWIX/fenwix_ids.h"
#include "records/option_limits.h"

namespace ids = resource_ids::fenwix;

namespace dumarel {
namespace {

namespace mf = modframework;
namespace ex = records::experiment;
using records::kMissing;
// Tick marks of the probability scale in percent. The outer two, 0.1 and 99.9, are the ends
// SetProbabilityScale gives the axis.
constexpr std::array<double, 9> kPercentageTicks = {0.1, 1, 5, 20, 50, 80, 95, 99, 99.9};
// The height of a row of tick labels per unit of their size, and the width of a character.
constexpr double kRowHeight = 1.2 / 385.0;
constexpr double kCharacterWidth = 0.002;

constexpr int kBarStyle = 1;
// Goes in as the fourth argument of addPoints and kMarkers as the fifth; lines here pass kJoined
// with 0, and single points 0 with kMarkers.
constexpr int kJoined = 1;
constexpr int kMarkers = 1;

// Rounds halves upwards: 2.5 gives 3 and -2.5 gives -2.
int graphsNearest(double value)
{
    return static_cast<int>(std::floor(value + 0.5));
}

std::string graphsStr(int id)
{
    return mf::LoadResString(id);
}

std::string numberText(double value)
{
    return mf::TrimBlanks(mf::FormatNumber(value, 16));
}

std::string responseName(const records::CProcDoc& record)
{
    return mf::TrimBlanks(record.variableTable[0].expression);
}

// Factor f is kept in columnTable[f + 1], the same shift the options dialogs use.
std::string factorName(const records::CProcDoc& record, int factor)
{
    return mf::TrimBlanks(record.columnTable[static_cast<std::size_t>(factor) + 1].expression);
}

// A factor's low or high level label as the experiment keeps it (the builder writes a numeric
// factor's levels there too).
std::string levelLabel(const records::ExperimentRecord& experiment, int factor, bool high)
{
    const auto f = static_cast<std::size_t>(factor);
    return mf::TrimBlanks(FieldText(high ? experiment.highLevelTexts[f] : experiment.lowLevelTexts[f]));
}

// The terms of the fitted model and their inclusion flags.
struct ModelTerms {
    std::vector<std::string> terms;
    std::vector<std::int32_t> included;
};

// Pairs the candidate terms with the flags the record holds, so that both lists have the same
// length and can be walked with one index.
ModelTerms modelTermsOf(const records::CProcDoc& record, const records::ExperimentRecord& experiment)
{
    ModelTerms out;
    out.terms = CandidateEffects(record, experiment);
    if (const std::vector<std::int32_t>* flags = record.variableTable[ex::kIncludedEntry].flags())
        out.included = *flags;
    // Terms without a stored flag count as included, and surplus flags are cut off. A record with
    // no flags at all therefore gives a full model.
    out.included.resize(out.terms.size(), 1);
    return out;
}

// The fitted response at the settings, factors in their plot ranges.
struct Evaluator {
    // Held by reference, so an Evaluator must not outlive the fit it was made from. The ranges
    // beside it are copies.
    const EffectsFit& fit;
    std::vector<double> low, high, centre;
    Evaluator(const EffectsFit& f, const records::ExperimentRecord& experiment) : fit(f)
    {
        const int k = std::clamp(experiment.factorCount, 0, records::kMaxDesignFactors);
        for (int j = 0; j < k; ++j) {
            // FactorRangeOf returns a range even for a factor without usable numeric levels, so
            // the three lists have one entry per factor and can be indexed by factor number.
            const FactorRange range = FactorRangeOf(experiment, j);
            low.push_back(range.low);
            high.push_back(range.high);
            centre.push_back(range.centre());
        }
    }
    double at(const std::vector<double>& point) const { return EvaluateModel(fit, point, low, high); }
};

// Widens the running range of the values, which later becomes the response axis. kMissing has two
// uses here: as a value it is passed over, and as a limit it means that nothing has been recorded
// yet.
void track(EffectLines& lines, double value)
{
    if (value == kMissing)
        return;
    if (lines.lowest == kMissing || value < lines.lowest)
        lines.lowest = value;
    if (lines.highest == kMissing || value > lines.highest)
        lines.highest = value;
}

// Predicts the response along one factor from its low to its high end, with the other factors at
// their centres. If held is not negative, that factor is fixed at its low or high end instead,
// according to heldHigh. The values also widen the range in lines.
EffectLine lineAcross(const Evaluator& model, EffectLines& lines, int factor, int held, int heldHigh)
{
    EffectLine line;
    line.factor = factor;
    line.heldFactor = held;
    line.heldHigh = heldHigh;
    std::vector<double> point = model.centre;
    const auto f = static_cast<std::size_t>(factor);
    if (held >= 0)
        point[static_cast<std::size_t>(held)] =
            heldHigh ? model.high[static_cast<std::size_t>(held)] : model.low[static_cast<std::size_t>(held)];
    const int last = ex::kEffectLinePoints - 1;
    for (int k = 0; k <= last; ++k) {
        // The product is formed in floating point before the division, so there is no integer
        // truncation. Halfway along, a range from 10 to 20 gives 15, and k == last gives the high
        // end.
        point[f] = model.low[f] + (model.high[f] - model.low[f]) * k / last;
        const double value = model.at(point);
        line.values.push_back(value);
        track(lines, value);
    }
    return line;
}

// The factor of a main-effect term, or -1.
int mainEffectFactor(const std::string& term)
{
    return term.size() == 1 && term[0] >= 'A' && term[0] < 'A' + records::kMaxDesignFactors ? term[0] - 'A' : -1;
}

// Bit f of the mask stands for factor f: a mask of 5 chooses factors 0 and 2. The bounds keep the
// shift valid for an int.
bool chosen(int mask, int factor)
{
    return factor >= 0 && factor < 31 && (mask >> factor & 1) != 0;
}

const records::ExperimentRecord* experimentOf()
{
    return gridell::GetExperiment();
}

// The checks every effect plot makes first: the fit, and for the model's lines the confounding.
// 0 when the plot can be drawn, otherwise the message the pane shows.
int failureOf(const records::CProcDoc& record, const EffectsFit* fit, bool needsUnconfounded)
{
    // An error recorded earlier and a missing fit give the same message, so past this check
    // callers may dereference the fit.
    if (record.errorMessageId != 0 || !fit)
        return ids::kNoOutputDataError;
    // Only the line plots ask for this check; the Pareto chart and the probability plots pass
    // false and are drawn for confounded effects too.
    if (needsUnconfounded && record.optionBlock1[ex::kOptConfoundedFlag] == 1)
        return ids::kConfoundedEffects;
    return 0;
}

// Draws a straight line between two points given in the units of the axes. The points carry
// kConstructionRow in place of a row number, as they stand for no data.
void addSegment(orvan::PaneGraphBuilder& g, double x0, double y0, double x1, double y1)
{
    const std::array<double, 2> xs = {x0, x1};
    const std::array<double, 2> ys = {y0, y1};
    const std::array<std::int32_t, 2> rows = {orvan::kConstructionRow, orvan::kConstructionRow};
    g.addPoints(xs, ys, rows, kJoined, 0);
}

} // namespace

// ---- The frame ---------------------------------------------------------------------------------

int BeginExperimentGraph(records::CProcDoc& record, int item)
{
    // The row count is raised to at least 0 before it is passed on. Callers treat a returned 0 as
    // failure and draw nothing.
    const int number = mf::BeginGraphPane(record.keepScaling, std::max(record.rowsAtSetup, 0));
    // graphNumbers has entries for graph items only, so the first graph item is element 0. The
    // number is stored even when it is 0.
    if (item >= records::kFirstGraphItem && item <= records::kItemCount)
        record.graphNumbers[static_cast<std::size_t>(item - records::kFirstGraphItem)] = number;
    return number;
}

// Shows a single message in place of the plot. Unlike FinishExperimentGraph it sets no pane
// features and asks for no commentary. It returns 1 even when the graph could not be opened.
int ExperimentMessagePane(records::PaneView* view, int slot, records::CProcDoc& record, int item, int messageId)
{
    if (BeginExperimentGraph(record, item) == 0)
        return 1;
    mf::graphBuilder().AddGraphText(graphsStr(messageId), orvan::kMessageText, 0.0, 1.0, 0.0);
    mf::FinishGraphPane(view, slot);
    return 1;
}

void FinishExperimentGraph(records::PaneView* view, int slot, records::CProcDoc& record, int item, unsigned features)
{
    // Without a frame the feature mask is skipped, but the graph is still finished.
    if (records::AnalysisFrame* frame = mf::frameOf(slot))
        frame->setPaneFeatureMask(item, features);
    mf::FinishGraphPane(view, slot);
    std::string buffer;
    // The panes store their paneResults before they call this function, so the record handed to
    // the commentary already holds the counts and flags of the present graph.
    notarin::Interpret(&record, item, buffer, static_cast<int>(records::kTextBufferSize), 0, 1);
}

LabelOffsets LabelOffsetsOf(const records::PaneGraphRecord& pane)
{
    LabelOffsets o;
    const auto offset = [&](std::size_t axis) {
        // The distance from an axis to its labels is the tick gap, plus the tick length when the
        // axis style is -1. It is negative because labels lie below or to the left. A gap of 5 and
        // a length of 10 give -0.015 with that style and -0.005 with another.
        const double gap = records::kTickGapLimits.read(pane.Ticgap);
        return -(gap + (pane.AXStyle[axis] == -1 ? pane.Ticlgth : 0)) / 1000.0;
    };
    o.below = offset(0);
    o.left = offset(1);
    // The text kinds count from 1 and the arrays from 0, hence the subtraction.
    o.xLabelSize = pane.TXSize[orvan::kXTickLabelText - 1];
    o.yLabelSize = pane.TXSize[orvan::kYTickLabelText - 1];
    o.height = kRowHeight * o.xLabelSize;
    return o;
}

// Places a numbered label at a position given as fractions of the pane, in the size, colour and
// font of the x axis tick labels. Without a graph record these three are 0.
void PlaceLabel(const std::string& text, int label, double x, double y, int placement)
{
    const records::PaneGraphRecord* pane = mf::graphBuilder().record();
    const std::size_t kind = orvan::kXTickLabelText - 1;
    mf::SetGraphLabel(text, label, x, y, 0.0, pane ? pane->TXSize[kind] : 0, pane ? pane->TXColor[kind] : 0,
                      pane ? pane->TXFont[kind] : 0, 0, placement, 1, 1);
}

// Gives an axis a normal probability scale. Positions are normal quantiles, from about -3.09 for
// 0.1 percent to about 3.09 for 99.9 percent, so that normally distributed values fall along a
// straight line.
void SetProbabilityScale(int axis)
{
    records::PaneGraphRecord* pane = mf::graphBuilder().record();
    if (!pane)
        return;
    const std::size_t s = orvan::axisIndex(axis);
    const double origin = mf::InverseNormal(0.001);
    const double span = mf::InverseNormal(0.999) - origin;
    // A scale is stored as its start and its length, not as its two ends: here about -3.09 and
    // 6.18.
    pane->axisScales[s] = {origin, span};
    pane->dataRanges[s] = {origin, span};
    pane->tickSteps[s] = 1.0;
    auto& ticks = pane->tickTables[s];
    ticks.fill(0.0);
    // The first element holds the number of ticks, 9, and the percentages follow from element 1
    // on.
    ticks[0] = static_cast<double>(kPercentageTicks.size());
    std::copy(kPercentageTicks.begin(), kPercentageTicks.end(), ticks.begin() + 1);
}

// Gives the two-sided limit for a standardized effect. An alpha of 5 percent gives q = 0.95 and p
// = 0.975. With an external sigma the normal quantile is used, about 1.96; otherwise Student's t
// with the error's degrees of freedom, about 2.23 for 10.
double EffectCriticalValue(const records::CProcDoc& record, const EffectsFit& fit, double alphaPercent)
{
    const double q = (100.0 - alphaPercent) * 0.01;
    const double p = q + (1.0 - q) * 0.5;
    const ErrorTerm term = ErrorTermOf(record, fit);
    if (term.external)
        return mf::InverseNormal(p);
    // With no degrees of freedom for error there is no limit, and kMissing tells the Pareto chart
    // to draw no line.
    return term.df >= 1 ? mf::TQuantile(p, term.df) : kMissing;
}

// Finds the factor behind the coefficient at a position by reading the letter of its label. This
// matters when a main effect was left out: with "A:speed" and "C:time" as the first two effects,
// position 2 gives factor 2 and not 1.
int FactorOfMainEffect(const std::vector<std::string>& labels, int coefficientCount, int position)
{
    const int last = std::min(coefficientCount - 1, static_cast<int>(labels.size()) - 1);
    for (int entry = 1; entry <= last; ++entry) {
        const std::string& label = labels[static_cast<std::size_t>(entry)];
        // The main effects come first, so the first label without a colon ends the search. A
        // position not found among them is turned into position - 1.
        if (label.size() < 2 || label[1] != ':')
            break;
        if (entry == position)
            return label[0] - 'A';
    }
    return position - 1;
}

// Text levels have no numeric range, and equal levels would give one of zero width, so in both
// cases, as for a factor out of bounds, the default FactorRange is returned.
FactorRange FactorRangeOf(const records::ExperimentRecord& experiment, int factor)
{
    FactorRange range;
    if (factor < 0 || factor >= records::kMaxDesignFactors)
        return range;
    const auto f = static_cast<std::size_t>(factor);
    if (experiment.textLevels[f] != 0 || experiment.highLevel[f] == experiment.lowLevel[f])
        return range;
    range.low = experiment.lowLevel[f];
    range.high = experiment.highLevel[f];
    return range;
}

// ---- The effect plots' values ------------------------------------------------------------------

ParetoBars ComputeParetoBars(const EffectsFit& fit, bool standardize, double critical)
{
    ParetoBars bars;
    // Element 0 of the effects is not a bar, so 8 coefficients give 7 bars, and bar i belongs to
    // effect i + 1. The smaller of the two sizes keeps the loop inside the effects.
    const int n = std::min(fit.coefficientCount, static_cast<int>(fit.effects.size())) - 1;
    // The first error tells whether standard errors are available. Without them the chart shows
    // plain effects even if standardized ones were asked for, and bars.standardized lets the pane
    // choose the matching titles.
    bars.standardized = standardize && !fit.effectErrors.empty() && fit.effectErrors[0] > 0.0;
    bars.critical = bars.standardized ? critical : kMissing;
    for (int i = 1; i <= n; ++i) {
        const auto e = static_cast<std::size_t>(i);
        // The bar is the size of the effect without its sign: an effect of -6 with a standard
        // error of 2 gives 3. An effect whose own error is not positive gets a bar of 0, which
        // avoids a division by zero.
        double v = std::fabs(fit.effects[e]);
        if (bars.standardized)
            v = fit.effectErrors[e] > 0.0 ? v / fit.effectErrors[e] : 0.0;
        bars.values.push_back(v);
    }
    bars.order.resize(bars.values.size());
    std::iota(bars.order.begin(), bars.order.end(), 0);
    // Positions are sorted instead of values, so a value can still be matched to its label. The
    // order is ascending, which puts the largest bar last, and the stable sort keeps equal effects
    // in model order.
    std::stable_sort(bars.order.begin(), bars.order.end(), [&](int a, int b) {
        return bars.values[static_cast<std::size_t>(a)] < bars.values[static_cast<std::size_t>(b)];
    });
    // Counts the effects strictly above the limit; one exactly on it is not counted.
    if (bars.critical != kMissing)
        bars.beyond = static_cast<int>(
            std::count_if(bars.values.begin(), bars.values.end(), [&](double v) { return v > bars.critical; }));
    return bars;
}

// Works out the points of a normal or half-normal plot and a line through the smaller effects.
// Effects that are only noise tend to follow such a line, so those that matter stand away from it.
EffectsProbability ComputeEffectsProbability(const EffectsFit& fit, bool halfNormal)
{
    EffectsProbability plot;
    const int n = std::min(fit.coefficientCount, static_cast<int>(fit.effects.size())) - 1;
    const bool standardize = !fit.effectErrors.empty() && fit.effectErrors[0] != kMissing;
    for (int i = 1; i <= n; ++i) {
        const auto e = static_cast<std::size_t>(i);
        double v = halfNormal ? std::fabs(fit.effects[e]) : fit.effects[e];
        // The index is checked because the errors may be fewer than the effects. An effect without
        // a positive error of its own stays in its original units.
        if (standardize && e < fit.effectErrors.size() && fit.effectErrors[e] > 0.0)
            v /= fit.effectErrors[e];
        plot.values.push_back(v);
    }
    const int m = static_cast<int>(plot.values.size());
    plot.order.resize(plot.values.size());
    std::iota(plot.order.begin(), plot.order.end(), 0);
    std::stable_sort(plot.order.begin(), plot.order.end(), [&](int a, int b) {
        return plot.values[static_cast<std::size_t>(a)] < plot.values[static_cast<std::size_t>(b)];
    });
    if (m == 0)
        return plot;
    const auto sorted = [&](int i) {
        return plot.values[static_cast<std::size_t>(plot.order[static_cast<std::size_t>(i)])];
    };
    // With 5 values this is the one at index 2, with 4 the mean of those at 1 and 2. The pane
    // draws its line here when no slope could be found.
    plot.median = m % 2 == 1 ? sorted(m / 2) : (sorted(m / 2 - 1) + sorted(m / 2)) / 2.0;
    // Each rank gets a probability, which is turned into a normal score. For 7 values the middle
    // one has (4 - 0.375) / 7.25 = 0.5 and so a score of 0. The half-normal form maps into the
    // upper half, 0.5625 for the first of 4, so its scores are not negative.
    for (int i = 0; i < m; ++i)
        plot.scores.push_back(halfNormal ? mf::InverseNormal(((i + 0.5) / m + 1.0) / 2.0)
                                         : mf::InverseNormal((i + 1 - 0.375) / (m + 0.25)));
    const auto score = [&](int i) { return plot.scores[static_cast<std::size_t>(i)]; };
    double b = kMissing;
    double a = 0.0;
    if (halfNormal) {
        // Through the origin, on the smaller half of the values.
        const int h = (m + 1) / 2;
        // Least squares without an intercept: the slope is the sum of score times value over the
        // sum of squared scores. The half is rounded up, so 7 values use the 4 smallest and a
        // single value still uses itself.
        double sv = 0.0, ss = 0.0;
        for (int i = 0; i < h; ++i) {
            sv += score(i) * sorted(i);
            ss += score(i) * score(i);
        }
        plot.kept = h;
        if (ss > 0.0)
            b = sv / ss;
    } else {
        // The half of the values farthest from zero is dropped, one end at a time.
        int lo = 0;
        int hi = m - 1;
        // The values are sorted, so the one farthest from zero is at one of the two ends. Of 7
        // values 3 are dropped and 4 kept; on a tie the lower end goes.
        for (int k = 0; k < m / 2; ++k) {
            if (std::fabs(sorted(hi)) > std::fabs(sorted(lo)))
                --hi;
            else
                ++lo;
        }
        plot.kept = hi - lo + 1;
        double zbar = 0.0, vbar = 0.0;
        for (int i = lo; i <= hi; ++i) {
            zbar += score(i);
            vbar += sorted(i);
        }
        zbar /= plot.kept;
        vbar /= plot.kept;
        // Ordinary least squares of the values on the scores, each measured from its mean. With
        // one value kept, as happens for one or two effects, szz is 0 and b remains missing.
        double szz = 0.0, szv = 0.0;
        for (int i = lo; i <= hi; ++i) {
            szz += (score(i) - zbar) * (score(i) - zbar);
            szv += (score(i) - zbar) * (sorted(i) - vbar);
        }
        if (szz > 0.0) {
            b = szv / szz;
            a = vbar - b * zbar;
        }
    }
    // v = a + b score, turned round.
    if (b != kMissing && b != 0.0) {
        // The fit gives values from scores, while the pane needs scores from values. With a = 1
        // and b = 2 the slope becomes 0.5 and the intercept -0.5. A b of 0 cannot be inverted, so
        // it is excluded together with a missing one.
        plot.slope = 1.0 / b;
        plot.intercept = -a / b;
    }
    return plot;
}

EffectLines ComputeMainEffectLines(const EffectsFit& fit, const records::ExperimentRecord& experiment,
                                   const std::vector<std::string>& terms, const std::vector<std::int32_t>& included,
                                   int mask)
{
    EffectLines lines;
    const Evaluator model(fit, experiment);
    const int k = static_cast<int>(model.low.size());
    for (int f = 0; f < k; ++f) {
        // The main effect of factor f is expected at position f of the terms. The test checks the
        // letter instead of relying on it, so a factor whose term is elsewhere, excluded from the
        // model or not chosen in the mask gets no line.
        const auto t = static_cast<std::size_t>(f);
        const bool inModel =
            t < terms.size() && t < included.size() && mainEffectFactor(terms[t]) == f && included[t] != 0;
        if (inModel && chosen(mask, f))
            lines.lines.push_back(lineAcross(model, lines, f, -1, 0));
    }
    return lines;
}

EffectLines ComputeInteractionLines(const EffectsFit& fit, const records::ExperimentRecord& experiment,
                                    const std::vector<std::string>& terms, const std::vector<std::int32_t>& included,
                                    int mask, bool reverse)
{
    EffectLines lines;
    const Evaluator model(fit, experiment);
    const int k = static_cast<int>(model.low.size());
    for (std::size_t t = 0; t < terms.size() && t < included.size(); ++t) {
        const std::string& term = terms[t];
        // Two-letter terms are the candidates; main effects and higher interactions are passed
        // over.
        if (!included[t] || term.size() != 2)
            continue;
        const int p = term[0] - 'A';
        const int q = term[1] - 'A';
        // Equal letters, as in "AA", are a squared term and not an interaction. Both factors have
        // to be chosen in the mask for the pair to appear.
        if (p == q || p < 0 || q < 0 || p >= k || q >= k || !chosen(mask, p) || !chosen(mask, q))
            continue;
        // The first of a pair runs along the axis and the second is held. For "AB" that is A along
        // and B held, and the other way round with reverse.
        lines.pairs.push_back(reverse ? std::array<int, 2>{q, p} : std::array<int, 2>{p, q});
    }
    for (const auto& pair : lines.pairs) {
        lines.lines.push_back(lineAcross(model, lines, pair[0], pair[1], 0));
        lines.lines.push_back(lineAcross(model, lines, pair[0], pair[1], 1));
    }
    return lines;
}

// ---- The panes ---------------------------------------------------------------------------------

int DOEFitParetoPane(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 1;
    const EffectsFit* fit = ExperimentFitOf(slot);
    if (const int failure = failureOf(*record, fit, false))
        return ExperimentMessagePane(view, slot, *record, item, failure);
    const int n = graphsNearest(fit->coefficientCount) - 1;
    // At least one effect is needed, because the largest bar is read from the end of the order
    // further down.
    if (n < 1)
        return ExperimentMessagePane(view, slot, *record, item, ids::kNoEffects);
    ParetoBars bars;
    // The values are computed before the graph is opened, so running out of memory can still be
    // answered by the message pane, which opens a graph itself.
    try {
        const double alpha = record->optionValue(ex::kValEffectAlphaPercent);
        bars = ComputeParetoBars(*fit, record->optionBlock1[ex::kOptParetoStandardized] != 0,
                                 EffectCriticalValue(*record, *fit, alpha));
    } catch (const std::bad_alloc&) {
        return ExperimentMessagePane(view, slot, *record, item, ids::kOutOfMemory);
    }
    record->sortedFlag = 0;
    record->paneResults[ex::kParetoSignificantCount] = bars.beyond;
    if (BeginExperimentGraph(*record, item) == 0)
        return 1;
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    // The axis ends at the largest bar, or at the critical value if that is larger, so the limit
    // line always lies within the scale.
    double top = bars.values[static_cast<std::size_t>(bars.order.back())];
    if (bars.critical != kMissing && top < bars.critical)
        top = bars.critical;
    g.SetAxisScale(1, 0.0, top, 'N');
    g.SetAxisScale(2, 0.0, 1.0, 'N');
    g.SetGridLineCounts();
    orvan::tickAxis(g, 1);
    g.SetAxisTickCounts(2, 2, 0, 0);
    g.graphTitle = graphsStr(ids::kParetoTitle);
    g.SetGraphTitleLine(graphsStr(bars.standardized ? ids::kStandardizedPareto : ids::kPlainPareto), 10);
    g.SetGraphTitleLine(responseName(*record), 1);
    g.AddGraphTitles();
    g.SetGraphTitleLine(graphsStr(bars.standardized ? ids::kStandardizedEffect : ids::kPlainEffect), 2);
    g.xAxisTitle = "{2}";
    g.AddGraphAxis(1, 1, 1);
    // Taken after the titles and the axis have been added, from the graph's present text sizes and
    // tick settings; without a record the defaults are used.
    const LabelOffsets o = g.record() ? LabelOffsetsOf(*g.record()) : LabelOffsets{};
    const orvan::AxisFrame x = orvan::axisFrame(g, 1);
    const orvan::AxisFrame y = orvan::axisFrame(g, 2);
    std::vector<records::RectangleEntry> boxes;
    for (int j = 0; j < n; ++j) {
        const int e = bars.order[static_cast<std::size_t>(j)];
        // Bar e belongs to label e + 1, as element 0 of the labels has no bar. The largest bar
        // comes last and so stands at the top.
        g.AddGraphText(fit->labels[static_cast<std::size_t>(e) + 1], orvan::kYTickLabelText,
                       o.left - kCharacterWidth * o.xLabelSize, (j + 0.5) / n, 0.0);
        // Each bar fills the middle eight tenths of its share of the height. With 4 bars the
        // lowest runs from 0.025 to 0.225, and its label is at 0.125.
        boxes.push_back(
            {x.at(0.0), y.at((j + 0.1) / n), x.at(bars.values[static_cast<std::size_t>(e)]), y.at((j + 0.9) / n)});
    }
    g.addRegions(kBarStyle, boxes);
    // The line is given in the units of the axes, whereas the boxes above were first converted to
    // pane positions with at().
    if (bars.critical != kMissing)
        addSegment(g, bars.critical, y.origin, bars.critical, y.end());
    FinishExperimentGraph(view, slot, *record, item, ex::kParetoFeatures);
    return 1;
}

namespace {

// The lines of the main effects or interaction plot drawn with their labels under the bands.
void drawEffectLines(records::CProcDoc& record, const records::ExperimentRecord& experiment, const EffectLines& lines,
                     bool interactions)
{
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    // The number of bands across the pane: one for each pair, or one for each main effect.
    const int s = static_cast<int>(interactions ? lines.pairs.size() : lines.lines.size());
    // The x axis runs from 0 to s, so band j covers j to j + 1, whichever factor it shows.
    g.SetAxisTicks(1, 0.0, s, 1.0, 0, 0);
    g.SetAxisScale(2, lines.lowest, lines.highest, 'N');
    g.graphTitle = graphsStr(interactions ? ids::kInteractionTitle : ids::kMainEffectsTitle);
    g.yAxisTitle = "{1}";
    g.SetGraphTitleLine(responseName(record), 1);
    g.SetAxisTickCounts(1, 2, 0, 0);
    orvan::tickAxis(g, 2);
    g.AddGraphTitles();
    g.AddGraphAxis(2, 1, 1);
    const orvan::AxisFrame y = orvan::axisFrame(g, 2);
    const LabelOffsets o = g.record() ? LabelOffsetsOf(*g.record()) : LabelOffsets{};
    const double h = o.height;
    const double b = o.row();
    // Each line spans 0.6 of its band, an interaction's 0.33 when it is the only one.
    const double w = interactions && s == 1 ? 0.33 : 0.6;
    // The line is centred in its band: a width of 0.6 leaves 0.2 on each side, so band 2 has its
    // line from 2.2 to 2.8.
    const double margin = (1.0 - w) / 2.0;
    const int last = ex::kEffectLinePoints - 1;
    int label = 0;
    for (std::size_t l = 0; l < lines.lines.size(); ++l) {
        const EffectLine& line = lines.lines[l];
        const int band = static_cast<int>(interactions ? l / 2 : l);
        std::vector<double> xs, ys;
        for (int k = 0; k <= last; ++k) {
            xs.push_back(band + margin + w * k / last);
            ys.push_back(line.values[static_cast<std::size_t>(k)]);
        }
        const std::vector<std::int32_t> rows(xs.size(), orvan::kConstructionRow);
        g.addPoints(xs, ys, rows, kJoined, 0);
    }
    // Labels are placed by fractions of the pane, so the band positions are divided by s here,
    // while the points above were in axis units.
    for (int j = 0; j < s; ++j) {
        const int first = interactions ? lines.pairs[static_cast<std::size_t>(j)][0]
                                       : lines.lines[static_cast<std::size_t>(j)].factor;
        std::string name;
        double nameY = b - 3.0 * h;
        if (interactions && s > 1) {
            const auto& pair = lines.pairs[static_cast<std::size_t>(j)];
            // With several pairs the name is just the two letters, the factor along the axis
            // first.
            name = {static_cast<char>('A' + pair[0]), static_cast<char>('A' + pair[1])};
        } else {
            name = factorName(record, first);
            // With more than three factors every second name goes two rows lower, which keeps
            // neighbouring names from running into each other.
            if (!interactions && s > 3 && j % 2 == 1)
                nameY = b - 5.0 * h;
        }
        PlaceLabel(name, label++, (j + 0.5) / s, nameY, 7);
        // The low and high levels are written under the ends of the lines for up to three bands;
        // with more, only the names are shown.
        if (s <= 3) {
            PlaceLabel(levelLabel(experiment, first, false), label++, (j + margin) / s, b, 7);
            PlaceLabel(levelLabel(experiment, first, true), label++, (j + 1.0 - margin) / s, b, 7);
        }
        if (!interactions && s == 1) {
            const std::vector<double>& v = lines.lines[0].values;
            // The end values stand 0.025 outside the line, which runs from 0.2 to 0.8 when there
            // is one band.
            PlaceLabel(numberText(v.front()), label++, 0.175, y.at(v.front()), 5);
            PlaceLabel(numberText(v.back()), label++, 0.825, y.at(v.back()), 3);
        }
        if (interactions) {
            const int held = lines.pairs[static_cast<std::size_t>(j)][1];
            for (int high = 0; high < 2; ++high) {
                const std::vector<double>& v = lines.lines[static_cast<std::size_t>(2 * j + high)].values;
                // A single pair has its lines named in full, with the held factor and its level;
                // with more pairs a plus or a minus tells high from low.
                const std::string text = s == 1
                                             ? factorName(record, held) + "=" + levelLabel(experiment, held, high != 0)
                                             : std::string(high ? "+" : "-");
                PlaceLabel(text, label++, (j + margin - 0.025) / s, y.at(v.front()), 5);
                PlaceLabel(text, label++, (j + 1.025 - margin) / s, y.at(v.back()), 3);
            }
        }
    }
}

// Common body of the main effects and interaction panes; the two differ in the Compute function,
// the option words and the messages.
int effectLinesPane(records::PaneView* view, int slot, int item, bool interactions)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 1;
    const EffectsFit* fit = ExperimentFitOf(slot);
    const records::ExperimentRecord* experiment = experimentOf();
    // A missing experiment is passed on as a missing fit, so one check covers both and the
    // references taken below are valid.
    if (const int failure = failureOf(*record, experiment ? fit : nullptr, true))
        return ExperimentMessagePane(view, slot, *record, item, failure);
    const ModelTerms model = modelTermsOf(*record, *experiment);
    const auto& words = record->optionBlock1;
    const EffectLines lines =
        interactions
            ? ComputeInteractionLines(*fit, *experiment, model.terms, model.included, words[ex::kOptInteractionMask],
                                      words[ex::kOptReverseFactors] != 0)
            : ComputeMainEffectLines(*fit, *experiment, model.terms, model.included, words[ex::kOptMainEffectMask]);
    // Stored before the early return, so the record also shows the lack of interactions when only
    // the message is drawn.
    if (interactions)
        record->paneResults[ex::kNoInteractions] = lines.pairs.empty() ? 1 : 0;
    if (lines.lines.empty())
        return ExperimentMessagePane(view, slot, *record, item,
                                     interactions ? ids::kNoInteraction : ids::kNoMainEffect);
    if (BeginExperimentGraph(*record, item) == 0)
        return 1;
    // Comes before the first PlaceLabel, as each drawing numbers its labels from 0 again.
    mf::ResetLabelPositions();
    drawEffectLines(*record, *experiment, lines, interactions);
    FinishExperimentGraph(view, slot, *record, item, ex::kEffectLinesFeatures);
    return 1;
}

int effectsProbabilityPane(records::PaneView* view, int slot, int item, bool halfNormal)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 1;
    const EffectsFit* fit = ExperimentFitOf(slot);
    if (const int failure = failureOf(*record, fit, false))
        return ExperimentMessagePane(view, slot, *record, item, failure);
    // The axis limits below are taken from the first and the last sorted value, so at least one
    // effect is needed.
    if (graphsNearest(fit->coefficientCount) - 1 < 1)
        return ExperimentMessagePane(view, slot, *record, item, ids::kNoEffects);
    EffectsProbability plot;
    try {
        plot = ComputeEffectsProbability(*fit, halfNormal);
    } catch (const std::bad_alloc&) {
        return ExperimentMessagePane(view, slot, *record, item, ids::kOutOfMemory);
    }
    record->sortedFlag = 0;
    const auto& words = record->optionBlock1;
    const int vertical = words[ex::kOptEffectsPlotDirection] != 0 ? 1 : 0;
    if (BeginExperimentGraph(*record, item) == 0)
        return 1;
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    mf::ResetLabelPositions();
    // Axis 1 is horizontal and axis 2 vertical. With the vertical direction the effects go on axis
    // 1 and the scores on axis 2; otherwise they change places.
    const int effectAxis = 2 - vertical;
    const int scoreAxis = vertical + 1;
    const int m = static_cast<int>(plot.values.size());
    const auto sorted = [&](int i) {
        return plot.values[static_cast<std::size_t>(plot.order[static_cast<std::size_t>(i)])];
    };
    std::string scoreTitle;
    if (halfNormal) {
        g.SetAxisScale(effectAxis, 0.0, sorted(m - 1), 'N');
        // This is the score of the last point, so the axis ends at it: for 7 effects the
        // probability is (6.5 / 7 + 1) / 2, about 0.964.
        g.SetAxisScale(scoreAxis, 0.0, mf::InverseNormal(((m - 0.5) / m + 1.0) / 2.0), 'N');
        scoreTitle = graphsStr(ids::kStandardDeviations);
    } else {
        g.SetAxisScale(effectAxis, sorted(0), sorted(m - 1), 'N');
        g.SetAxisScale(scoreAxis, 0.0, 1.0, 'N');
        // Has to follow the plain scale from 0 to 1 set just before, which it replaces with the
        // normal quantiles.
        SetProbabilityScale(scoreAxis);
        scoreTitle = graphsStr(ids::kAxisPercentage);
    }
    g.graphTitle = "{1}";
    g.xAxisTitle = "{2}";
    g.yAxisTitle = "{3}";
    g.SetGraphTitleLine(graphsStr(halfNormal ? ids::kHalfNormalTitle : ids::kNormalPlotTitle) + responseName(*record),
                        1);
    g.SetGraphTitleLine(vertical ? graphsStr(ids::kStandardizedEffects) : scoreTitle, 2);
    g.SetGraphTitleLine(vertical ? scoreTitle : graphsStr(ids::kStandardizedEffects), 3);
    orvan::drawBothAxes(g);
    const orvan::AxisFrame x = orvan::axisFrame(g, 1);
    const orvan::AxisFrame y = orvan::axisFrame(g, 2);
    std::vector<double> xs, ys;
    std::vector<std::int32_t> rows;
    for (int i = 0; i < m; ++i) {
        const double v = sorted(i);
        const double z = plot.scores[static_cast<std::size_t>(i)];
        xs.push_back(vertical ? v : z);
        ys.push_back(vertical ? z : v);
        // The point carries the effect's position before sorting, so it still refers to the effect
        // and not to its rank.
        rows.push_back(plot.order[static_cast<std::size_t>(i)]);
    }
    g.addPoints(xs, ys, rows, 0, kMarkers);
    if (words[ex::kOptEffectsPlotLabels] != 0)
        for (int i = 0; i < m; ++i) {
            const auto at = static_cast<std::size_t>(i);
            const double px = x.at(xs[at]);
            // In the half-normal plot the side of the label depends on which half of the pane the
            // point lies in, in the normal plot on its rank.
            const int placement = halfNormal ? (px < 0.5 ? 3 : 5) : (i < m / 2 ? 3 : 5);
            PlaceLabel(fit->labels[static_cast<std::size_t>(plot.order[at]) + 1], i, px, y.at(ys[at]), placement);
        }
    if (words[ex::kOptEffectsPlotFittedLine] != 0) {
        // The line is worked out in effect and score terms first, whatever the direction: along is
        // the axis of the effects and across the axis of the scores.
        const orvan::AxisFrame along = vertical ? x : y;
        const orvan::AxisFrame across = vertical ? y : x;
        std::array<double, 2> v{};
        std::array<double, 2> z{};
        // Without a slope the line is drawn at the median effect, over the full length of the
        // score axis.
        if (plot.slope == kMissing) {
            v = {plot.median, plot.median};
            z = {across.origin, across.end()};
        } else {
            // Taken from one end of the effect axis to the other, with the score computed from
            // slope and intercept at both.
            v = {along.origin, along.end()};
            z = {plot.intercept + plot.slope * v[0], plot.intercept + plot.slope * v[1]};
        }
        // The coordinates are exchanged here for the horizontal direction, to match the way the
        // points were stored.
        if (vertical)
            addSegment(g, v[0], z[0], v[1], z[1]);
        else
            addSegment(g, z[0], v[0], z[1], v[1]);
    }
    if (!halfNormal) {
        // Without an experiment the model is empty, no flag is looked at and the result is 0.
        const ModelTerms model = experimentOf() ? modelTermsOf(*record, *experimentOf()) : ModelTerms{};
        const int terms = std::min<int>(words[ex::kOptEffectCount], static_cast<int>(model.included.size()));
        // Tells the commentary whether an effect was left out of the model. The count is limited
        // to the flags there are, and the max keeps a negative stored count from moving the end
        // before the beginning.
        record->paneResults[ex::kEffectsExcluded] =
            std::any_of(model.included.begin(), model.included.begin() + std::max(terms, 0),
                        [](std::int32_t f) { return f == 0; })
                ? 1
                : 0;
    }
    FinishExperimentGraph(view, slot, *record, item,
                          vertical ? ex::kProbabilityVerticalFeatures : ex::kProbabilityHorizontalFeatures);
    return 1;
}

} // namespace

int DOEFitMainEffectsPane(records::PaneView* view, int slot, int item)
{
    return effectLinesPane(view, slot, item, false);
}

int DOEFitInteractionPane(records::PaneView* view, int slot, int item)
{
    return effectLinesPane(view, slot, item, true);
}

// buildGraphItem chooses between this pane and the half-normal one by kOptHalfNormalPlot; both
// belong to the same item.
int DOEFitEffectsNormalPlotPane(records::PaneView* view, int slot, int item)
{
    return effectsProbabilityPane(view, slot, item, false);
}

int DOEFitEffectsHalfNormalPlotPane(records::PaneView* view, int slot, int item)
{
    return effectsProbabilityPane(view, slot, item, true);
}

} // namespace dumarel

// The graph panes of Multifactor ANOVA: the observations by level of a factor, the
// least-squares means of a factor's levels with intervals, the interaction plot of two factors,
// and the residuals against a factor's levels, the predicted values and the row number.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/builtin/graph_pane.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/program_context.h"
#include "kit/distributions/wrappers.h"
#include "kit/graph_axes.h"
#include "kit/mean_comparisons.h"
#include "kit/graph_builder.h"
#include "kit/guarded_math.h"
#include "kit/number_text.h"
#include "kit/string_helpers.h"
#include "analysis/multifactor/multifactor_analysis.h"
#include "analysis/multifactor/multifactor_record.h"
#include "analysis/multifactor/multifactor_strings.h"
#include "records/missing_value.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;
namespace strings = multifactor_strings;
using namespace records::multifactor;
using multifactor::RecordView;
using records::isMissing;
using records::kMissing;

constexpr std::uint32_t kScatterTools = 178775;
constexpr std::uint32_t kMeansTools = 178688;
constexpr std::uint32_t kLevelResidualTools = 47735;
constexpr std::uint32_t kResidualTools = 47991;
constexpr int kPointsMarker = 1;
constexpr int kMeanMarker = 5;
constexpr int kJoined = 1;
constexpr int kLineStyles = 20;
constexpr int kLegendEntries = 20;
constexpr int kFirstLegendLine = 10;
constexpr int kLevelResidualItem = 11;
constexpr int kPredictedResidualItem = 12;
constexpr int kNoInteractions = 1065;
constexpr int kInteractionLeftOut = 1033;
constexpr int kNotTwoFactors = 1034;
constexpr int kNoModelOrder = 1110;

// Interval kinds as the interaction plot numbers them; the means plot's are one lower.
enum Interval { kNone = 0, kConfidence, kLsd, kTukey, kScheffe, kBonferroni };

// The interval multiplier of r means; 0 where there is none to draw.
double multiplier(int kind, int df, int r, double confidence)
{
    // Has to come first: the subtraction below would turn kNone into -1, which is no interval
    // kind.
    if (kind == kNone)
        return 0.0;
    // MeanIntervalKind counts from zero, so kTukey, which is 3 here, is passed on as 2.
    const double m = IntervalMultiplier(static_cast<MeanIntervalKind>(kind - kConfidence), df, r, confidence);
    return isMissing(m) ? 0.0 : m;
}

// Half the width of a mean's interval, the stored standard error scaled to the term's error;
// missing when there is none to draw. Without residual degrees of freedom the residual mean
// square is missing, and the guarded root refuses to scale another term's error by it: the pane
// then says that it has no output.
double halfWidth(const RecordView& v, const multifactor::ErrorTerm& e, double se, double mult)
{
    // A zero multiplier gives a zero width even when the standard error is missing.
    if (mult == 0.0)
        return 0.0;
    // A term without a usable error mean square counts as having none, which gives a width of 0.
    const double E = isMissing(e.meanSquare) || e.code == 0 ? 0.0 : e.meanSquare;
    const double mse = v.mse();
    // Variances scale with the mean square, standard errors with its root: a term error of 8
    // against a residual mean square of 2 doubles the width. A residual mean square of zero leaves
    // the standard error as it is, avoiding a division by zero.
    const double s = mse != 0.0 ? SafeSqrt(E / mse) : 1.0;
    return isMissing(se) ? kMissing : se * s * mult;
}

// The titles from LSD to Bonferroni are loaded by offset, so their string ids must stay
// consecutive and in the order of the enum. kNone has no title here, and callers must not pass it.
std::string intervalTitle(int kind)
{
    AnalysisContext& context = programContext();
    return kind == kConfidence ? context.loadString(strings::kConfidenceIntervals)
                               : context.loadString(ids::kMeansPlotKind + 2 + kind - kLsd); // LSD .. Bonferroni
}

// Places the names by fraction of the axis length, which matches the levels only on an axis
// running from 0 to L + 1. With three levels the names stand at 0.25, 0.5 and 0.75.
void levelNames(PaneGraphBuilder& g, const RecordView& v, int f)
{
    const int L = v.levels(f);
    for (int k = 1; k <= L; ++k)
        g.AddGraphText(TrimBlanks(v.levelName(v.offset(f) + k - 1)), kXTickLabelText, static_cast<double>(k) / (L + 1),
                       -0.05, 0.0);
}

// Extends the range to take in a value. The first value replaces both ends; otherwise the starting
// zeros would pull zero into the range of data that lies far from it.
void widen(double& low, double& high, double value, bool& first)
{
    if (first) {
        low = high = value;
        first = false;
    }
    low = std::min(low, value);
    high = std::max(high, value);
}

// A stored choice outside the factors is moved to the nearest valid one. The inner maximum keeps
// the upper bound from dropping below the lower one when there are no factors, which std::clamp
// does not permit.
int clampedFactor(const RecordView& v, int word)
{
    return std::clamp(v.word(word), 0, std::max(0, v.factors() - 1));
}

// The rows the fit used, with their response and residual.
struct RowPoint {
    std::int32_t row;
    double response, residual;
};
// Collects the rows in ascending order, each with its zero-based row number so that plotted points
// can be traced back to the data. Without a response or the flags the result is empty; a row with
// no stored residual gets the missing value, which the residual plot filters out.
std::vector<RowPoint> usedRows(const RecordView& v)
{
    std::vector<RowPoint> rows;
    const std::vector<double>* y = v.entry(kEntryResponse).numbers();
    const std::vector<double>* residuals = v.entry(kEntryResiduals).numbers();
    const std::vector<std::int32_t>* used = v.entry(kEntryRowUsed).flags();
    if (!y || !used)
        return rows;
    for (std::size_t i = 0; i < used->size() && i < y->size(); ++i)
        if ((*used)[i])
            rows.push_back({static_cast<std::int32_t>(i), (*y)[i],
                            residuals && i < residuals->size() ? (*residuals)[i] : kMissing});
    return rows;
}

// Gives -1 where no code is stored. Callers add 1 to get the axis position, so such a row would
// fall on 0, left of the first level.
int levelCode(const RecordView& v, int f, std::int32_t row)
{
    const std::vector<std::int32_t>* codes = v.entry(kEntryFirstLevelCodes + f).flags();
    return codes && static_cast<std::size_t>(row) < codes->size() ? (*codes)[static_cast<std::size_t>(row)] : -1;
}

void responseTitles(PaneGraphBuilder& g, const RecordView& v, int f)
{
    g.SetGraphTitleLine(v.responseName(), 1);
    g.SetGraphTitleLine(v.factorName(f), 2);
}

} // namespace

// Draws the response of each used row above its level of the chosen factor. The model order is
// tested before the drawing starts, since a message replaces the graph as a whole.
int MultiFactorScatterPane(records::PaneView* view, int slot, int item)
{
    // A model order below 0 (a damaged Casebook) leaves nothing to plot by.
    if (const AnalysisRecord* current = frameworkRecord(programContext(), slot);
        current && current->errorMessageId == 0 && current->optionBlock1[kWordMaxOrder] < 0) {
        BuildMessageGraph(view, slot, item, kNoModelOrder);
        return 1;
    }
    return BuildGraphPane(view, slot, item, kScatterTools, [&](AnalysisRecord& record) {
        PaneGraphBuilder& g = programContext().graphBuilder();
        if (!g.building())
            return;
        const RecordView v(record);
        const int f = clampedFactor(v, kWordScatterFactor);
        const int L = v.levels(f);
        const records::VariableEntry& response = v.entry(kEntryResponse);
        // One unit of space is left on both sides, so the first and last levels do not sit on the
        // frame.
        g.SetAxisTicks(1, 0.0, L + 1.0, 1.0, 0, 0);
        // An entry without a type of its own is scaled as 'N'.
        g.SetAxisScale(2, response.minimum, response.maximum, response.type ? response.type : 'N');
        responseTitles(g, v, f);
        g.graphTitle = programContext().loadString(ids::kOneWayScatterTitle);
        g.xAxisTitle = "{2}";
        g.yAxisTitle = "{1}";
        g.AddGraphTitles();
        g.SetGridLineCounts();
        g.SetAxisTickCounts(1, 2, 0, 0);
        tickAxis(g, 2);
        g.AddGraphAxis(2, 1, 1);
        g.AddGraphAxis(1, 1, 0);
        levelNames(g, v, f);
        std::vector<double> xs, ys;
        std::vector<std::int32_t> rows;
        for (const RowPoint& p : usedRows(v)) {
            // Level codes count from zero, while the first level stands at 1 on the axis.
            xs.push_back(levelCode(v, f, p.row) + 1.0);
            ys.push_back(p.response);
            rows.push_back(p.row);
        }
        if (!xs.empty())
            g.addPoints(xs, ys, rows, 0, kPointsMarker);
    });
}

// Plots the least-squares means of one factor with an interval around each. The vertical scale
// depends on the interval ends, so the means and widths are gathered first and the axis and points
// follow.
int MultiFactorMeansPlotPane(records::PaneView* view, int slot, int item)
{
    return BuildGraphPane(view, slot, item, kMeansTools, [&](AnalysisRecord& record) {
        PaneGraphBuilder& g = programContext().graphBuilder();
        if (!g.building())
            return;
        AnalysisContext& context = programContext();
        const RecordView v(record);
        const int f = clampedFactor(v, kWordMeansPlotFactor);
        const int L = v.levels(f);
        // The stored choice runs from 0 to 4 and has no entry for no interval, so adding 1 turns
        // it into the enum used here: 0 becomes kConfidence and 4 kBonferroni.
        const int kind = std::clamp(v.word(kWordMeansPlotInterval), 0, 4) + 1;
        const multifactor::ErrorTerm e = ErrorTermOf(v, f);
        // The family being compared is the L level means of this one factor.
        const double mult = multiplier(kind, e.df, L, v.confidence());

        g.SetAxisTicks(1, 0.0, L + 1.0, 1.0, 0, 0);
        responseTitles(g, v, f);
        g.SetGraphTitleLine(context.loadString(ids::kMeansPlotAnd) + FormatNumber(v.confidence(), 16) +
                                context.loadString(ids::kMeansPlotPercent) + intervalTitle(kind),
                            3);
        g.graphTitle = "{3}";
        g.xAxisTitle = "{2}";
        g.yAxisTitle = "{1}";
        levelNames(g, v, f);
        g.AddGraphTitles();
        g.AddGraphAxis(1, 1, 0);

        std::vector<double> xs, ys, h;
        std::vector<std::int32_t> rows;
        double low = 0.0, high = 0.0;
        bool first = true;
        for (int k = 0; k < L; ++k) {
            const int cell = v.offset(f) + k;
            const double m = v.lsMean(cell);
            double w = halfWidth(v, e, v.standardError(cell), mult);
            // A missing width shrinks the bar to the mean itself and keeps the missing value out
            // of the axis range.
            w = isMissing(w) ? 0.0 : w;
            xs.push_back(k + 1.0);
            ys.push_back(m);
            // A mean belongs to no single observation, so it carries kConstructionRow in place of
            // a row number.
            rows.push_back(kConstructionRow);
            h.push_back(w);
            // Both ends of the interval enter the range, so the bars drawn below fit inside the
            // axis.
            widen(low, high, m + w, first);
            widen(low, high, m - w, first);
        }
        drawVerticalAxis(g, low, high);
        if (!xs.empty())
            g.addPoints(xs, ys, rows, 0, kMeanMarker);
        for (int k = 0; k < L; ++k)
            addIntervalBar(g, k + 1.0, ys[static_cast<std::size_t>(k)] - h[static_cast<std::size_t>(k)],
                           ys[static_cast<std::size_t>(k)] + h[static_cast<std::size_t>(k)]);
    });
}

// Plots the cell means of a two-factor term, one factor along the axis and one line for each level
// of the other. The chosen term is checked first, and an unsuitable one produces a message graph
// in place of the plot.
int MultiFactorInteractionPlotPane(records::PaneView* view, int slot, int item)
{
    const AnalysisRecord* current = frameworkRecord(programContext(), slot);
    if (current && current->errorMessageId == 0) {
        const RecordView v(*current);
        // The stored number counts the terms after the main effects. With factors A, B and C,
        // number 1 is term 4, which in the usual order A, B, C, AB, AC is AC.
        const int t = v.factors() + v.word(kWordInteraction);
        const std::string label = v.termLabel(t);
        int message = 0;
        // The tests run from general to specific: no interactions in the model at all, then a term
        // left out of it, then a term that is not a pair. A label like ABC fails the last one
        // because its third character is not blank.
        if (v.order() < 2)
            message = kNoInteractions;
        else if (t < v.terms() && !v.included(t))
            message = kInteractionLeftOut;
        else if (t >= v.terms() || label[0] == ' ' || label[1] == ' ' || label[2] != ' ')
            message = kNotTwoFactors;
        if (message != 0) {
            // Leaving here lets the drawing code below take for granted that the label holds
            // exactly two letters.
            BuildMessageGraph(view, slot, item, message);
            InterpretGraphPane(slot, item);
            return 1;
        }
    }
    return BuildGraphPane(view, slot, item, kMeansTools, [&](AnalysisRecord& record) {
        PaneGraphBuilder& g = programContext().graphBuilder();
        // The record is needed as well as the builder, because the legend flag and the legend
        // position are kept in it.
        if (!g.building() || !g.record())
            return;
        AnalysisContext& context = programContext();
        const RecordView v(record);
        const int t = v.factors() + v.word(kWordInteraction);
        const std::string label = v.termLabel(t);
        const int f = label[0] - 'A', gFactor = label[1] - 'A';
        const bool swap = v.word(kWordInteractionSwap) != 0;
        // Factor a runs along the axis and b separates the lines; the swap exchanges these roles
        // without touching the stored cells.
        const int a = swap ? gFactor : f, b = swap ? f : gFactor;
        const int La = v.levels(a), Lb = v.levels(b);
        const int start = v.pairOffset(f, gFactor);
        const int Lg = v.levels(gFactor);
        // The cells are stored with the first factor of the label varying slowest, whatever the
        // swap. The axis and line indices are therefore turned back into that order: with 4 levels
        // in the second factor, levels 1 and 2 give start + 1 * 4 + 2 = start + 6.
        const auto cellOf = [&](int ia, int ib) {
            const int lf = swap ? ib : ia, lg = swap ? ia : ib;
            return start + lf * Lg + lg;
        };
        // This choice includes no interval as 0, so it already matches the enum and needs no
        // shift, unlike the one for the means plot.
        const int kind = std::clamp(v.word(kWordInteractionInterval), 0, 5);
        const multifactor::ErrorTerm e = ErrorTermOf(v, t);
        // The family here is every cell of the pair, so factors of 3 and 4 levels count as 12
        // means.
        const double mult = multiplier(kind, e.df, La * Lb, v.confidence());

        g.record()->legendFlag = 1;
        g.SetAxisTicks(1, 0.0, La + 1.0, 1.0, 0, 0);
        g.SetGraphTitleLine(v.responseName(), 1);
        g.SetGraphTitleLine(v.factorName(a), 2);
        g.SetGraphTitleLine(kind == kNone
                                ? context.loadString(strings::kInteractionPlain)
                                : context.loadString(strings::kInteractionWith) + FormatNumber(v.confidence(), 16) +
                                      context.loadString(ids::kMeansPlotPercent) + intervalTitle(kind),
                            3);
        g.graphTitle = "{3}";
        g.xAxisTitle = "{2}";
        g.yAxisTitle = "{1}";
        g.AddGraphTitles();
        g.AddGraphAxis(1, 1, 0);

        double low = 0.0, high = 0.0;
        bool first = true;
        std::vector<double> xs, ys;
        std::vector<std::int32_t> rows;
        // Lines outside, axis positions inside: the widths below are collected in the same order,
        // so one index later serves xs, ys and widths together.
        for (int ib = 0; ib < Lb; ++ib)
            for (int ia = 0; ia < La; ++ia) {
                xs.push_back(ia + 1.0);
                ys.push_back(v.lsMean(cellOf(ia, ib)));
                rows.push_back(kConstructionRow);
                widen(low, high, ys.back(), first);
            }
        std::vector<double> widths;
        if (kind != kNone)
            for (int ib = 0; ib < Lb; ++ib)
                for (int ia = 0; ia < La; ++ia) {
                    const int cell = cellOf(ia, ib);
                    const double w = halfWidth(v, e, v.standardError(cell), mult);
                    // A missing width is stored too, since leaving it out would shift the later
                    // widths onto the wrong means. It is kept out of the axis range and gets no
                    // bar.
                    widths.push_back(w);
                    if (!isMissing(w)) {
                        widen(low, high, v.lsMean(cell) + w, first);
                        widen(low, high, v.lsMean(cell) - w, first);
                    }
                }
        drawVerticalAxis(g, low, high);
        if (!xs.empty())
            g.addPoints(xs, ys, rows, 0, kMeanMarker);
        // Draws the same means once more, line by line and without markers, since joining the
        // single list above would connect the end of one line to the start of the next.
        for (int ib = 0; ib < Lb; ++ib) {
            std::vector<double> lx, ly;
            for (int ia = 0; ia < La; ++ia) {
                lx.push_back(ia + 1.0);
                ly.push_back(v.lsMean(cellOf(ia, ib)));
            }
            g.addPoints(lx, ly, std::vector<std::int32_t>(lx.size(), kConstructionRow), ib % kLineStyles + 1, 0);
        }
        // Without intervals the list of widths is empty and nothing is drawn here.
        for (std::size_t c = 0; c < widths.size(); ++c)
            if (!isMissing(widths[c]))
                addIntervalBar(g, xs[c], ys[c] - widths[c], ys[c] + widths[c]);

        const records::PaneGraphRecord& r = *g.record();
        // Read only after drawVerticalAxis has been given the range, because the legend samples
        // below are converted with this frame.
        const AxisFrame across = axisFrame(g, 1), up = axisFrame(g, 2);
        const std::vector<std::int32_t> two(2, kLegendSymbolRow);
        for (int ib = 0; ib < Lb; ++ib) {
            // The legend position is a fraction of the frame, but points need data coordinates.
            // With an origin of 10, a span of 20, a top of 0.9 and a step of 0.05, the first
            // sample lies at 10 + 20 * 0.85 = 27.
            const double y = up.origin + up.span * (r.Legpos[1] - (ib + 1) * r.Legpos[3]);
            g.addPoints(std::array<double, 2>{across.origin + across.span * (r.Legpos[0] - 0.03),
                                              across.origin + across.span * (r.Legpos[0] + 0.03)},
                        std::array<double, 2>{y, y}, two, ib % kLineStyles + 1, 0);
        }
        levelNames(g, v, a);
        g.SetGraphTitleLine(TrimBlanks(v.factorName(b)), 4);
        // Text takes the fractions directly, so the names line up with the samples that had to be
        // converted. The heading is the name of the line factor, one step above the first entry.
        g.AddGraphText("{4}", kLegendText, r.Legpos[0], r.Legpos[1], 0.0);
        // The names stop after kLegendEntries, which keeps the letters within A to T.
        for (int ib = 0; ib < Lb && ib < kLegendEntries; ++ib) {
            g.SetGraphTitleLine(TrimBlanks(v.levelName(v.offset(b) + ib)), kFirstLegendLine + ib);
            const std::string entry{'{', static_cast<char>('A' + ib), '}'};
            g.AddGraphText(entry, kLegendText, r.Legpos[0] + r.Legpos[2], r.Legpos[1] - (ib + 1) * r.Legpos[3], 0.0);
        }
    });
}

// Serves three panes that differ in their horizontal axis: factor levels, predicted values or row
// numbers. The residuals are collected before any axis is set, because the scales depend on them.
int MultiFactorResidualPlotPane(records::PaneView* view, int slot, int item)
{
    return BuildGraphPane(
        view, slot, item, item == kLevelResidualItem ? kLevelResidualTools : kResidualTools,
        [&](AnalysisRecord& record) {
            PaneGraphBuilder& g = programContext().graphBuilder();
            if (!g.building())
                return;
            AnalysisContext& context = programContext();
            const RecordView v(record);
            const int f = clampedFactor(v, kWordResidualFactor);
            const int L = v.levels(f);
            const records::VariableEntry& response = v.entry(kEntryResponse);
            std::vector<RowPoint> points;
            double a = 0.0;
            int last = 0;
            // Rows without a residual are dropped. The loop also finds the largest absolute
            // residual for the vertical scale and, as rows ascend, the number of the last plotted
            // row for the horizontal one.
            for (const RowPoint& p : usedRows(v))
                if (!isMissing(p.residual)) {
                    points.push_back(p);
                    a = std::max(a, std::fabs(p.residual));
                    last = p.row + 1;
                }
            if (item == kLevelResidualItem) {
                // A tick at every level and at each end, so the names stand under their levels.
                g.SetAxisTicks(1, 0.0, L + 1.0, 1.0, 0, 0);
            } else if (item == kPredictedResidualItem) {
                // The predicted values are shown on the scale of the response, so the axis takes
                // its range from the response entry and not from the predictions.
                g.SetAxisScale(1, response.minimum, response.maximum, response.type ? response.type : 'N');
            } else {
                g.SetAxisScale(1, 0.0, last, 'N');
            }
            // Equal reach up and down puts zero in the middle, so an imbalance between positive
            // and negative residuals is easy to see.
            g.SetAxisScale(2, -a, a, 'N');
            responseTitles(g, v, f);
            // Items 12 and 13 take two neighbouring strings, so the second id must directly follow
            // the first.
            g.xAxisTitle = item == kLevelResidualItem ? std::string("{2}")
                                                      : context.loadString(ids::kResidualPredicted + item - 12);
            g.graphTitle = context.loadString(ids::kResidualTitle);
            g.yAxisTitle = context.loadString(ids::kResidualAxis);
            g.SetGridLineCounts();
            if (item == kLevelResidualItem)
                levelNames(g, v, f);
            g.AddGraphTitles();
            g.SetAxisTickCounts(1, 2, 0, 0);
            tickAxis(g, 2);
            g.AddGraphAxis(2, 1, 1);
            // The level axis is drawn without tickAxis, as its names were already placed by
            // levelNames.
            if (item == kLevelResidualItem) {
                g.AddGraphAxis(1, 1, 0);
            } else {
                tickAxis(g, 1);
                g.AddGraphAxis(1, 1, 1);
            }
            const AxisFrame across = axisFrame(g, 1);
            const std::vector<std::int32_t> two(2, kConstructionRow);
            // The zero line spans the whole horizontal axis, so its ends come from the finished
            // frame and not from the data.
            g.addPoints(std::array<double, 2>{across.origin, across.end()}, std::array<double, 2>{0.0, 0.0}, two,
                        kJoined, 0);
            std::vector<double> xs, ys;
            std::vector<std::int32_t> rows;
            for (const RowPoint& p : points) {
                // The prediction is recovered from the residual: a response of 12.5 with a
                // residual of -0.5 was predicted as 13. Row numbers are shown counting from 1,
                // while the rows kept for the points count from 0.
                xs.push_back(item == kLevelResidualItem       ? levelCode(v, f, p.row) + 1.0
                             : item == kPredictedResidualItem ? p.response - p.residual
                                                              : p.row + 1.0);
                ys.push_back(p.residual);
                rows.push_back(p.row);
            }
            if (!xs.empty())
                g.addPoints(xs, ys, rows, 0, kPointsMarker);
        });
}

} // namespace orvan

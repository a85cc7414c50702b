// The graph builder's axes: scaling an axis from a data range or from the user's values, tick
// and grid counts, and the texts along an axis (tick labels, label scale, title).

#include <algorithm>
#include <array>
#include <cmath>

#include "kit/analysis_context.h"
#include "kit/graph_builder.h"
#include "kit/axis_scaling.h"
#include "kit/guarded_math.h"
#include "kit/number_text.h"
#include "records/missing_value.h"
#include "resources/common/analysis_ids.h"
#include "records/option_limits.h"

namespace orvan {
namespace {

constexpr int kMaxIntervals = 40; // the tick table holds 41 values
constexpr int kLabelLength = 16;
constexpr int kProbabilityScale = 2;
constexpr int kLogarithmicScale = 1;
constexpr double kDegree = 0.017453292519444445;

// The fixed spacings of the labels on a probability axis, bottom to top; they add up to 1.
constexpr std::array<double, 16> kProbabilitySpacings = {0.18229, 0.07871, 0.18437, 0.08143, 0.08489, 0.05306,
                                                         0.04063, 0.03453, 0.03159, 0.03089, 0.03283, 0.04051,
                                                         0.02977, 0.04864, 0.01586, 0.03};

bool isDateOrTime(char letter)
{
    return letter == 'D' || letter == 'M' || letter == 'Q' || letter == 'T' || letter == 'S';
}

bool isAxis(int axis)
{
    return axis >= 1 && axis <= records::kPaneAxisCount;
}

// Offsets of the label, the label-scale text and the title at each axis position, in the
// units the layout gives them.
struct PositionOffsets {
    double label;
    double labelScale;
    double title;
};
constexpr std::array<PositionOffsets, 6> kFlatOffsets = {
    {{-1, -3.5, -5}, {-1, 1.5, -1}, {-1, 1.5, -1}, {1, -3.5, 5}, {1, 1.5, 1}, {1, 1.5, 1}}};
constexpr std::array<PositionOffsets, 6> kSolidOffsets = {
    {{-1, -3.5, -2}, {3, 3.5, 7.5}, {-1, 1.5, -1}, {3, -3.5, 4}, {1, 2.5, 2}, {1, 1.5, 1}}};

// The step of a month or quarter axis in whole years, at least `years`: 1 to 5, then 10, 20,
// 25, 50, 100, ...
double wholeYearsPerStep(double years)
{
    if (!(years > 1.0))
        return 1.0;
    const double wanted = std::ceil(years - 1e-9);
    if (wanted <= 5.0)
        return wanted;
    for (double decade = 10.0;; decade *= 10.0)
        for (const double m : {1.0, 2.0, 2.5, 5.0})
            if (m * decade >= wanted || !std::isfinite(decade))
                return m * decade;
}

// n + 1 tick values from `from` in steps (the last exactly `to`), in label units.
void fillTickTable(records::PaneGraphRecord& r, std::size_t i, double from, double to, int n, double labelScale)
{
    auto& table = r.tickTables[i];
    table.fill(0.0);
    table[0] = n + 1;
    const double step = n > 0 ? (to - from) / n : 0.0;
    for (int k = 0; k <= n; ++k) {
        double value = k == n ? to : from + k * step;
        if (labelScale != 1.0)
            value /= labelScale;
        table[static_cast<std::size_t>(k) + 1] = value;
    }
}

// The power of ten the axis' tick table is divided by (1 when the labels show the values).
double labelScaleOf(const records::PaneGraphRecord& r, std::size_t i)
{
    const double scale = r.tickSteps[i];
    return scale > 0.0 && !records::isMissing(scale) ? scale : 1.0;
}

} // namespace

// Where the texts of one axis go.
struct PaneGraphBuilder::AxisLayout {
    int axis = 0;          // 0 X, 1 Y, 2 Z
    int position = 0;      // 0 to 5: bottom X, left Y, Z, top X, right Y, far Z
    std::size_t table = 0; // the record's entry of the tick table, scale word, label scale
    bool second = false;   // the second Y axis
    bool threeD = false;
    double cosA = 1.0;
    double sinA = 0.0;
    double gap = 0.0; // from the plot area to the axis line, and beyond the ticks
    double tickGap = 0.0;
    double h = 0.0; // line height and character width of the tick labels
    double w = 0.0;
    double labelOffset = 0.0; // in plot units
    double scaleOffset = 0.0;
    double titleOffset = 0.0; // as the table gives it
    double row = 0.0;         // the line of an X axis' labels
    double column = 0.0;      // the line of a Y or Z axis' labels
    double zy = 0.0;          // the depth of a Z axis in the 3-D layout
    int labelKind = kXTickLabelText;
    int scaleKind = kXLabelScaleText;
    double larger() const { return std::max(h, w); }
};

// ---- Scaling --------------------------------------------------------------------------------

void PaneGraphBuilder::SetAxisScale(int axis, double min, double max, char typeLetter)
{
    if (!record_ || !isAxis(axis))
        return;
    auto& r = *record_;
    const std::size_t i = axisIndex(axis);
    if (r.scaled[i] != 0 || r.fixedScale[i] != 0)
        return;

    // An end past the doubles (a value typed at 1e300 and computed on) has no scale: the axis
    // keeps its range, and the finished graph says the values are too large.
    const auto unscalable = [](double end) { return !records::isMissing(end) && !std::isfinite(end); };
    if (unscalable(min) || unscalable(max)) {
        r.scaled[i] = 1;
        r.axisTypeLetters[i] = typeLetter;
        r.axisScales[i] = {0.0, 1.0};
        r.dataRanges[i] = {min, max};
        r.tickSteps[i] = 1.0;
        fillTickTable(r, i, 0.0, 1.0, 1, 1.0);
        return;
    }

    bool logarithmic = r.logarithmic[i] == kLogarithmicScale;
    if (logarithmic && !records::isMissing(min) && !(min > 0.0)) {
        r.logarithmic[i] = 0;
        logarithmic = false;
    }

    double low = 0.0;
    double high = 1.0;
    double labelScale = 1.0;
    int n = 1;
    if (logarithmic) {
        if (records::isMissing(min) || records::isMissing(max)) {
            min = 0.0;
            max = 1.0;
        } else {
            min = SafeLog10(min);
            max = SafeLog10(max);
        }
        low = std::floor(min);
        high = std::ceil(max);
        // Values within one power of ten still get a decade.
        if (high <= low)
            high = low + 1.0;
        n = static_cast<int>(std::round(high - low));
        // More decades than the tick table holds: ticks every few decades.
        if (n > kMaxIntervals) {
            const int decades = (n + kMaxIntervals - 1) / kMaxIntervals;
            n = (n + decades - 1) / decades;
            high = low + n * decades;
        }
    }
    r.scaled[i] = 1;
    r.axisTypeLetters[i] = typeLetter;
    if (!logarithmic) {
        const NiceScale scale = roundAxisScale(min, max);
        low = scale.low;
        high = scale.high;
        labelScale = scale.labelScale;
        n = scale.intervals;
    }
    if (r.freeStep[i] == 0 || isDateOrTime(typeLetter))
        labelScale = 1.0;

    // Months and quarters: the axis starts at the first one and steps by whole years, as few as
    // reach the last one in at most six steps, so that it ends within a step of the data.
    const int period = typeLetter == 'M' ? 12 : typeLetter == 'Q' ? 4 : 0;
    if (period != 0 && !records::isMissing(min) && !records::isMissing(max) && n > 0) {
        const double years = wholeYearsPerStep(std::max(max - min, 0.0) / (6.0 * period));
        const double w = years * period;
        n = std::clamp(static_cast<int>(std::ceil((max - min) / w - 1e-9)), 1, 6);
        low = min;
        high = min + n * w;
    }

    r.axisScales[i] = {low, high - low};
    r.dataRanges[i] = {min, max};
    r.tickSteps[i] = labelScale;
    fillTickTable(r, i, low, high, n, labelScale);
}

int PaneGraphBuilder::SetAxisTicks(int axis, double from, double to, double step, int niceLabels, int logarithmic)
{
    const bool stores = isAxis(axis) && record_;
    const std::size_t i = stores ? axisIndex(axis) : 0;
    if (stores && record_->fixedScale[i] != 0)
        return 1;
    if (stores && isDateOrTime(record_->axisTypeLetters[i]))
        niceLabels = 0;
    if (logarithmic != 0) {
        if (!(from > 0.0) || !(to > 0.0)) {
            context_->showWarning(resource_ids::analysis::kFromNotPositive);
            return 0;
        }
        from = std::floor(SafeLog10(from));
        to = std::ceil(SafeLog10(to));
        step = 1.0;
        niceLabels = 0;
    }

    // Whole steps from `from` past `to`; a step count that is whole but for rounding stays whole.
    const double steps = (to - from) / step;
    int n = 0;
    if (!(steps >= 0.0 && steps <= kMaxIntervals + 0.5)) {
        n = kMaxIntervals + 1;
    } else if (std::fabs(steps - std::round(steps)) <= 1e-9 * std::max(1.0, steps)) {
        n = static_cast<int>(std::round(steps));
    } else {
        n = static_cast<int>(steps) + 1;
    }
    if (n > kMaxIntervals) {
        n = 1;
        step = to - from;
    } else if (n == 0) {
        n = 1; // from equals to: one step, not an axis of no length
    }
    if (!stores)
        return 1;

    auto& r = *record_;
    r.logarithmic[i] = logarithmic;
    const double labelScale = niceLabels != 0 ? axisLabelScale(from, from + n * step, step) : 1.0;
    r.tickSteps[i] = labelScale;
    fillTickTable(r, i, from, from + n * step, n, labelScale);
    r.axisScales[i] = {from, n * step};
    r.dataRanges[i] = {from, to};
    r.scaled[i] = 1;
    return 1;
}

int StoredTickCount(const records::PaneGraphRecord& r, std::size_t table)
{
    // The table may come from a damaged Casebook: anything but a count it can hold is none.
    const double stored = r.tickTables[table][0];
    if (!(stored >= 0.0))
        return 0;
    return static_cast<int>(std::min(stored, static_cast<double>(kMaxIntervals + 1)));
}

void PaneGraphBuilder::SetAxisTickCounts(int axis, int majorIntervals, int minorDivisions, int placement)
{
    majorIntervals = std::clamp(majorIntervals, 0, kMaxIntervals);
    if (!record_ || axis < 0 || axis > 4)
        return;
    auto& entry = record_->gridAndAxes.axes[static_cast<std::size_t>(axis)];
    entry.ticksOn = 1;
    entry.majorIntervals = majorIntervals;
    entry.minorPerMajor = minorDivisions;
    entry.tickThinning = placement;
    if (axis == 4)
        entry.kind = 4;
}

void PaneGraphBuilder::SetGridLineCounts()
{
    if (!record_)
        return;
    const auto& r = *record_;
    const bool threeD = r.threeDimensional != 0;
    const auto intervals = [&](std::size_t i) { return std::max(0, StoredTickCount(r, i) - 1); };
    // Log decades with minor ticks get a line at each minor position.
    const auto gridLines = [&](std::size_t i, bool oneLess) {
        if (r.logarithmic[i] == kLogarithmicScale && r.AXMinor[i] != 0)
            return std::max(0, 9 * intervals(i) - (oneLess ? 1 : 0));
        return std::max(0, StoredTickCount(r, i) - 2);
    };
    const bool framed = threeD || r.Frameon == 1 || r.Frameon == 3;
    int yIntervals = intervals(1);
    int yLines = gridLines(1, framed || r.AXStyle[1] != 0);
    if (threeD) {
        yIntervals += 1000 * intervals(2);
        yLines += 1000 * gridLines(2, true);
    }
    auto& grid = record_->gridAndAxes.axes[0];
    grid.kind = 0;
    grid.ticksOn = gridLines(0, framed || r.AXStyle[0] != 0);
    grid.majorIntervals = yLines;
    grid.minorPerMajor = intervals(0);
    grid.tickThinning = yIntervals;
}

void PaneGraphBuilder::scaleAxisToData(int axis, std::span<const double> values, char typeLetter)
{
    double min = records::kMissing;
    double max = records::kMissing;
    for (const double v : values) {
        if (records::isMissing(v))
            continue;
        if (records::isMissing(min) || v < min)
            min = v;
        if (records::isMissing(max) || v > max)
            max = v;
    }
    SetAxisScale(axis, min, max, typeLetter);
}

void PaneGraphBuilder::setTickCounts()
{
    if (!record_)
        return;
    const int axes = record_->threeDimensional != 0 ? 3 : 2;
    for (int axis = 1; axis <= axes; ++axis) {
        const std::size_t i = axisIndex(axis);
        const int n = StoredTickCount(*record_, i) - 1;
        if (n < 1)
            continue;
        SetAxisTickCounts(axis, n, MinorTickCount(std::fabs(record_->axisScales[i].factor) / n), 0);
    }
    SetGridLineCounts();
}

// ---- Texts along an axis --------------------------------------------------------------------

void PaneGraphBuilder::AddGraphAxis(int axisKind, int withTitle, int labels)
{
    if (!building_ || axisKind < 1 || axisKind > 13)
        return;
    const auto& r = *record_;
    AxisLayout a;
    a.threeD = r.threeDimensional != 0;
    int kind = axisKind;
    if (r.engineWords[0] != 0 && kind == 4) {
        a.second = true;
        kind = a.threeD ? 12 : 5;
    }
    a.axis = (kind - 1) % 3;
    a.position = (kind - 1) % 6;
    a.table = static_cast<std::size_t>(a.axis);
    a.labelKind = kXTickLabelText + a.axis;
    a.scaleKind = kXLabelScaleText + a.axis;
    if (kind == 13) {
        // The Z axis' ticks written along the top edge.
        a.axis = 0;
        a.position = 3;
        a.table = 2;
        a.labelKind = kZTickLabelText;
        a.scaleKind = kZLabelScaleText;
    }
    if (a.second) {
        a.table = 3;
        a.labelKind = kSecondYTickLabelText;
        a.scaleKind = kSecondYLabelScaleText;
    }
    if (a.threeD) {
        const double angle = r.Hviewpt * kDegree;
        a.cosA = std::cos(angle);
        a.sinA = std::sin(angle);
    }
    const std::size_t styleAxis = kind == 12 ? 1 : static_cast<std::size_t>(a.axis);
    a.tickGap = 0.001 * records::kTickGapLimits.read(r.Ticgap);
    a.gap = a.tickGap + (r.AXStyle[styleAxis] == -1 ? 0.001 * r.Ticlgth : 0.0);
    const double size = r.TXSize[static_cast<std::size_t>(kXTickLabelText + a.axis - 1)];
    a.h = size * 0.003116883116883117;
    a.w = size * 0.002;
    const PositionOffsets& offsets = (a.threeD ? kSolidOffsets : kFlatOffsets)[static_cast<std::size_t>(a.position)];
    const bool solidXY = a.threeD && a.axis != 2;
    a.labelOffset = offsets.label * (solidXY ? a.larger() : a.axis == 0 ? a.h : a.w);
    a.scaleOffset = offsets.labelScale * (solidXY ? a.larger() : a.h);
    a.titleOffset = offsets.title;
    a.row = a.position == 3 ? 1.0 + a.gap : -a.gap;
    a.column =
        (a.axis == 1 && (a.position == 4 || a.threeD)) || (a.axis == 2 && a.position == 5) ? 1.0 + a.gap : -a.gap;
    a.zy = a.position == 5 ? 1.0 + a.tickGap : -a.tickGap;

    // Tick labels, spaced evenly along the axis (a probability axis by its fixed spacings).
    std::size_t longest = 0;
    auto& table = record_->tickTables[a.table];
    const int scaleWord = r.logarithmic[a.table];
    const char letter = r.axisTypeLetters[a.table];
    const double span = r.axisScales[a.table].factor;
    if (labels == 1 || labels == 9999) {
        int n = StoredTickCount(r, a.table) - 1;
        const bool probability = a.axis == 1 && scaleWord == kProbabilityScale;
        if (probability)
            n = std::min(n, static_cast<int>(kProbabilitySpacings.size()));
        double along = 0.0;
        for (int k = 0; k <= n; ++k) {
            if (probability)
                along = k == 0 ? 0.0 : along + kProbabilitySpacings[static_cast<std::size_t>(k - 1)];
            else
                along = n > 0 ? static_cast<double>(k) / n : 0.0;
            double& value = table[static_cast<std::size_t>(k) + 1];
            std::string text;
            if (scaleWord == kLogarithmicScale) {
                text = FormatAxisNumber(SafePow(10.0, value), kLabelLength);
            } else if (isDateOrTime(letter)) {
                text = FormatDateLabel(value, letter);
            } else {
                // A tick at zero keeps the residue of the arithmetic that made it; the table holds
                // label units, so the span is compared in them too.
                if (std::fabs(value) < 1e-12 && std::fabs(value) < 2e-8 * std::fabs(span / labelScaleOf(r, a.table)))
                    value = 0.0;
                const bool withoutSign = labels == 9999 && a.axis == 1 && !a.second;
                text = FormatAxisNumber(withoutSign ? std::fabs(value) : value, kLabelLength);
            }
            longest = std::max(longest, text.size());
            const double lo = a.labelOffset;
            if (a.axis == 0) {
                if (a.threeD)
                    AddGraphText(text, a.labelKind, along + lo * a.sinA, a.row + lo * a.cosA, -a.gap);
                else
                    AddGraphText(text, a.labelKind, along, a.row + lo, 0.0);
            } else if (a.axis == 1) {
                if (a.threeD)
                    AddGraphText(text, a.labelKind, a.column + lo * a.cosA, along - lo * a.sinA, -a.gap);
                else
                    AddGraphText(text, a.labelKind, a.column + lo, along, 0.0);
            } else {
                if (a.threeD)
                    AddGraphText(text, a.labelKind, a.column + lo, a.zy, along);
                else
                    AddGraphText(text, a.labelKind, a.column + lo, along, 0.0);
            }
        }
    }

    // The factor by which the labels were divided.
    const double labelScale = r.tickSteps[a.table];
    if (labelScale > 0.0 && labelScale != 1.0 && !records::isMissing(labelScale)) {
        const std::string text = "(X " + FormatAxisNumber(labelScale, kLabelLength) + ")";
        const double lo = a.labelOffset;
        const double so = a.scaleOffset;
        const double end = 1.0 + a.tickGap;
        if (a.axis == 0) {
            if (a.threeD)
                AddGraphText(text, a.scaleKind, end + lo * a.sinA - so * a.cosA, a.row + lo * a.cosA + so * a.sinA,
                             -a.gap + so);
            else
                AddGraphText(text, a.scaleKind, end, a.row + so, 0.0);
        } else if (a.axis == 1) {
            if (a.threeD)
                AddGraphText(text, a.scaleKind, a.column + lo * a.cosA + so * a.sinA, end + so * a.cosA - lo * a.sinA,
                             a.gap + lo);
            else
                AddGraphText(text, a.scaleKind, a.column + lo, end + so, 0.0);
        } else {
            if (a.threeD)
                AddGraphText(text, a.scaleKind, a.column + lo, a.zy + so, end + 2.0 * so);
            else
                AddGraphText(text, a.scaleKind, a.column + lo, end + so, 0.0);
        }
    }

    if (withTitle != 1 || a.second)
        return;
    const double extra = labels < 0 ? -static_cast<double>(labels) : 0.0;
    const auto L = static_cast<double>(longest);
    const double to = a.titleOffset;
    if (a.axis == 0) {
        if (a.threeD) {
            const double t = (to - extra - L) * a.larger();
            AddGraphText(xAxisTitle, kXAxisTitleText, 0.5 + t * a.sinA, a.row + t * a.cosA, -a.gap + t);
        } else {
            AddGraphText(xAxisTitle, kXAxisTitleText, 0.5, a.row + to * a.h, 0.0);
        }
    } else if (a.axis == 1) {
        if (a.threeD) {
            const double t = (L + to - extra) * a.larger();
            AddGraphText(yAxisTitle, kYAxisTitleText, a.column + t * a.cosA, 0.5 - t * a.sinA, -a.gap);
        } else {
            const double t = ((L + 4.0) * to - extra) * a.w;
            AddGraphText(yAxisTitle, kYAxisTitleText, a.column + t, 0.5, 0.0);
        }
    } else {
        const double t = (extra + L + 5.0) * to * a.w;
        if (a.threeD)
            AddGraphText(zAxisTitle, kZAxisTitleText, a.column + t, a.zy, 0.5);
        else
            AddGraphText(zAxisTitle, kZAxisTitleText, a.column + t, 0.5, 0.0);
    }
}

} // namespace orvan

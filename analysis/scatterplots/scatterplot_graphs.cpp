// The graph panes of the X-Y and X-Y-Z scatterplots: the scatterplot with its legend groups,
// error bars, smoothed curve and drop lines, the draftsman's plot and the casement plot.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "analysis/builtin/graph_pane.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/program_context.h"
#include "kit/graph_axes.h"
#include "kit/graph_builder.h"
#include "kit/number_text.h"
#include "kit/sample_statistics.h"
#include "kit/smoothing.h"
#include "kit/string_helpers.h"
#include "analysis/scatterplots/scatterplots.h"
#include "records/missing_value.h"
#include "records/scatterplot_layout.h"

namespace orvan {
namespace {

namespace layout = records::scatterplot;
using records::isMissing;
using records::kMissing;

// One of these masks goes to BuildGraphPane with each pane. The 3-D mask serves both the single
// and the multiple scatterplot, while their 2-D masks differ.
constexpr std::uint32_t kPlotTools2D = 0x80BB77;
constexpr std::uint32_t kPlotTools3D = 0xFFFF;
constexpr std::uint32_t kDraftsmanTools = 0x817;
constexpr std::uint32_t kCasementTools = 0x3817;
constexpr std::uint32_t kMultiTools2D = 0xBB77;
constexpr int kMultiTitle3D = 3186;
constexpr int kMultiTitle2D = 3187;
constexpr int kMultiLegendTitle = 3188;
constexpr int kTitle3D = 3182;
constexpr int kTitle2D = 3183;
constexpr int kCasementTitle = 3184;
constexpr int kDraftsmanTitle = 3185;
// The entries are lettered from A, so twenty of them end at T.
constexpr int kLegendEntries = 20;
// Line and marker numbers stop here, so later groups or variables share style 20.
constexpr int kMaxStyle = 20;
constexpr int kFrameLine = 1;
constexpr int kErrorBarLine = 1;
constexpr int kDropLine = 6;
constexpr int kDataMarker = 1;
constexpr int kLegendTitleLine = 4;
constexpr int kFirstLegendLine = 10;
constexpr int kVariableNameSize = 10;

// Either end may be kMissing, meaning that no value has been seen yet; the code that widens a
// range replaces such an end with the first value it finds.
struct Range {
    double low;
    double high;
};

// A null column, a negative row and a row past the end all read as missing, so callers need no
// bounds checks of their own.
double valueAt(const std::vector<double>* column, int row)
{
    if (!column || row < 0 || static_cast<std::size_t>(row) >= column->size())
        return kMissing;
    return (*column)[static_cast<std::size_t>(row)];
}

// Error bars widen the axis' range to the ends of every bar.
void widenByErrors(Range& range, const std::vector<double>* values, const std::vector<double>* errors, int rows)
{
    if (!values || !errors)
        return;
    for (int r = 0; r < rows; ++r) {
        const double v = valueAt(values, r), e = valueAt(errors, r);
        if (isMissing(v) || isMissing(e))
            continue;
        // A missing end takes the first bar's end. With the range 5 to 11, a value of 10 and an
        // error of 2, the bar runs from 8 to 12: the low end stays 5 and the high end becomes 12.
        if (isMissing(range.low) || v - e < range.low)
            range.low = v - e;
        if (isMissing(range.high) || v + e > range.high)
            range.high = v + e;
    }
}

const std::vector<double>* numbersOf(const records::VariableEntry& entry)
{
    return entry.numbers();
}

// A position of the legend in plot units (10 to the power on a logarithmic axis).
double legendCoordinate(const PaneGraphBuilder& g, int axis, double fraction)
{
    // On a logarithmic axis the frame is in exponents. With origin 0, span 3 and fraction 0.5, v
    // is 1.5 and the result is about 31.6. The axis scale must be set before this is called.
    const AxisFrame frame = axisFrame(g, axis);
    const double v = frame.origin + frame.span * fraction;
    return g.record()->logarithmic[axisIndex(axis)] != 0 ? std::pow(10.0, v) : v;
}

// The twenty legend entries: the engine shows title line 10 + i in place of entry i.
void addLegendEntries(PaneGraphBuilder& g)
{
    const auto& legend = g.record()->Legpos;
    for (int i = 0; i < kLegendEntries; ++i) {
        // Entry 0 is "{A}" and sits one spacing below the legend title, entry 1 is "{B}" two
        // spacings below, and so on.
        const std::string entry = std::string("{") + static_cast<char>('A' + i) + "}";
        g.AddGraphText(entry, kLegendText, legend[0] + legend[2], legend[1] - (i + 1) * legend[3], 0.0);
    }
}

// Markers and line samples beside the legend entries: entry g at (legend y - g x spacing).
void addLegendSymbols(PaneGraphBuilder& g, bool threeD, int count, int linesWord, int pointsWord, bool multiple)
{
    const auto& legend = g.record()->Legpos;
    // Legend samples carry their own mark in place of a row number, which keeps them apart from
    // data points. The mark vectors have one element per point: one for a marker, two for a line
    // sample.
    const std::vector<std::int32_t> one(1, kLegendSymbolRow), two(2, kLegendSymbolRow);
    for (int k = 1; k <= count; ++k) {
        const double y = legendCoordinate(g, 2, legend[1] - k * legend[3]);
        const std::vector<double> ys1{y}, ys2{y, y}, zs1{0.0}, zs2{0.0, 0.0};
        if (pointsWord != 0) {
            const std::vector<double> xs{legendCoordinate(g, 1, legend[0])};
            const int line = multiple ? 0 : std::min(linesWord * k, kMaxStyle);
            const int marker = std::min(multiple ? k : pointsWord * k, kMaxStyle);
            if (threeD)
                g.addPoints(xs, ys1, zs1, one, line, marker);
            else
                g.addPoints(xs, ys1, one, line, marker);
        }
        if (linesWord != 0) {
            // The line sample is a short horizontal stroke, 0.03 of the axis to either side of the
            // marker, drawn with marker 0.
            const std::vector<double> xs{legendCoordinate(g, 1, legend[0] - 0.03),
                                         legendCoordinate(g, 1, legend[0] + 0.03)};
            if (threeD)
                g.addPoints(xs, ys2, zs2, two, std::min(k, kMaxStyle), 0);
            else
                g.addPoints(xs, ys2, two, std::min(k, kMaxStyle), 0);
        }
    }
}

// Borrowed pointers into the record's variables. A null column reads as missing through valueAt,
// and z stays null in a 2-D plot.
struct Columns {
    const std::vector<double>* x = nullptr;
    const std::vector<double>* y = nullptr;
    const std::vector<double>* z = nullptr;
};

// One series of the given rows.
void addRows(PaneGraphBuilder& g, const Columns& c, bool threeD, std::span<const int> rows, int line, int marker)
{
    std::vector<double> xs, ys, zs;
    std::vector<std::int32_t> marks;
    for (int r : rows) {
        xs.push_back(valueAt(c.x, r));
        ys.push_back(valueAt(c.y, r));
        if (threeD)
            zs.push_back(valueAt(c.z, r));
        // The row number goes along as the point's mark and ties the drawn point to its case.
        marks.push_back(r);
    }
    if (threeD)
        g.addPoints(xs, ys, zs, marks, line, marker);
    else
        g.addPoints(xs, ys, marks, line, marker);
}

// A two-point construction (error bar, drop line) from a point to its moved copy.
void addSegment(PaneGraphBuilder& g, bool threeD, std::array<double, 3> from, std::array<double, 3> to, int line)
{
    // Both ends are marked as construction, not as a case. In 2-D the third coordinates are
    // ignored.
    const std::vector<std::int32_t> marks(2, kConstructionRow);
    const std::vector<double> xs{from[0], to[0]}, ys{from[1], to[1]};
    if (threeD)
        g.addPoints(xs, ys, std::vector<double>{from[2], to[2]}, marks, line, 0);
    else
        g.addPoints(xs, ys, marks, line, 0);
}

// Cuts one row's label out of the packed characters and returns a copy. Without characters or with
// a width of 0 or less the label is empty, which GroupRowsByLabel treats as a row without a label.
std::string fixedLabel(const records::VariableEntry& labels, int row)
{
    const std::string* packed = labels.characters();
    if (!packed || labels.width <= 0)
        return {};
    return std::string(GetFixedString(*packed, labels.width, row));
}

} // namespace

// Whole values below 2^31 in size print as integers, so 3.0 gives "3". Others, such as 2.5 or
// 1e10, go through FormatNumber with 16; the size test also keeps the cast in range and infinities
// out of it.
std::string NumericLabelText(double value)
{
    if (value == std::trunc(value) && std::fabs(value) < 2147483648.0)
        return std::to_string(static_cast<long long>(value));
    return FormatNumber(value, 16);
}

// Drops candidates with a blank or missing label, sorts the rest by label and cuts them into runs.
// Labels B, A, blank, B on rows 0 to 3 give rows {1, 0, 3}, sizes {1, 2} and texts {A, B}. The
// sizes add up to the number of rows, so callers can walk the rows group by group. maxGroups must
// be at least 1; if no row has a label, the groups are empty.
LegendGroups GroupRowsByLabel(const records::VariableEntry& labels, std::span<const int> candidates, int maxGroups)
{
    const bool text = labels.characters() != nullptr;
    const std::vector<double>* numbers = labels.numbers();
    std::vector<int> rows;
    for (int r : candidates) {
        const bool present = text ? !IsEmptyOrBlank(fixedLabel(labels, r)) : !isMissing(valueAt(numbers, r));
        if (present)
            rows.push_back(r);
    }
    // The sort and the cutting into groups share this comparison, so equal labels are sure to be
    // neighbours when the runs are counted.
    auto compare = [&](int a, int b) {
        if (text)
            return CompareLevelCodes(fixedLabel(labels, a), fixedLabel(labels, b));
        const double va = valueAt(numbers, a), vb = valueAt(numbers, b);
        return va < vb ? -1 : va > vb ? 1 : 0;
    };
    // Candidates come in row order: a stable sort keeps equal labels in it.
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) { return compare(a, b) < 0; });

    LegendGroups groups;
    groups.rows = rows;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const bool sameLabel = i > 0 && compare(rows[i - 1], rows[i]) == 0;
        // The first row opens a group before sizes.back() is used. Once maxGroups is reached, new
        // labels join the last group: with a limit of 2 and labels A, B, C, C the sizes become {1,
        // 3}.
        if (i > 0 && (sameLabel || static_cast<int>(groups.sizes.size()) == maxGroups)) {
            if (!sameLabel)
                groups.overflow = true;
            ++groups.sizes.back();
            continue;
        }
        groups.sizes.push_back(1);
        groups.texts.push_back(text ? fixedLabel(labels, rows[i]) : NumericLabelText(valueAt(numbers, rows[i])));
    }
    // The last group now mixes several labels, so its own text would mislead. Overflow implies at
    // least one group, so back() exists.
    if (groups.overflow)
        groups.texts.back() = "...";
    return groups;
}

// Maps lo to 0.1 and hi to about 0.933, which leaves a margin inside a square of side 1. With the
// range 0 to 10, the value 5 gives about 0.517.
double RangeScaled(double v, double lo, double hi)
{
    // A constant column would divide by zero, so its points go to the middle. The negated test
    // also catches NaN limits.
    if (!(hi > lo))
        return 0.5;
    return (v - lo) / (1.2 * (hi - lo)) + 0.1;
}

// Slices the Z axis at its ticks and notes the section of each given row. Origin 0, span 30 and 4
// ticks give 3 sections of width 10: z = 10 falls in section 1, as lower bounds are inclusive, and
// z = 30 in section 2. The row numbers must be valid indexes into z.
CasementSections ComputeCasementSections(std::span<const double> z, std::span<const int> rows, double zOrigin,
                                         double zSpan, int zTicks)
{
    CasementSections s;
    // Four ticks bound three sections. With fewer than two ticks there is still one section, which
    // also keeps the division below from having a zero divisor.
    s.count = std::max(1, zTicks - 1);
    const double zhi = zOrigin + zSpan;
    const double w = (zhi - zOrigin) / s.count;
    // The reported bounds are those of the first section without the extra unit that the outer
    // sections get below.
    s.lower = zOrigin;
    s.upper = zOrigin + w;
    // A row that is not in rows, or whose value fits no section, keeps -1 and is left out of every
    // section.
    s.sectionOfRow.assign(z.size(), -1);
    for (int r : rows) {
        const double v = z[static_cast<std::size_t>(r)];
        for (int i = 0; i < s.count; ++i) {
            // The outer sections reach one unit further. Without that a value equal to the top of
            // the axis would fail the test v < upper and its point would vanish.
            const double lower = i == 0 ? zOrigin - 1.0 : zOrigin + i * w;
            const double upper = i == s.count - 1 ? zhi + 1.0 : zOrigin + (i + 1) * w;
            if (lower <= v && v < upper) {
                s.sectionOfRow[static_cast<std::size_t>(r)] = i;
                break;
            }
        }
    }
    return s;
}

// Scales come first, then titles and axes, then the points, and last the bars, curve, drop lines
// and legend symbols. The drop lines and symbols read the axis frames, so they depend on the
// scales being set.
int ScatterplotGraphPane(records::PaneView* view, int slot, int item)
{
    const AnalysisRecord* current = analysisRecord(slot);
    // Read ahead of BuildGraphPane because the tool mask is one of its arguments. Without a record
    // the pane counts as 2-D.
    const bool threeD = current && current->optionBlock1[layout::kWordThreeD] != 0;
    return BuildGraphPane(view, slot, item, threeD ? kPlotTools3D : kPlotTools2D, [&](AnalysisRecord& record) {
        PaneGraphBuilder& g = programContext().graphBuilder();
        if (!g.building())
            return;
        records::PaneGraphRecord& pane = *g.record();
        const auto& words = record.optionBlock1;
        const int points = words[layout::kWordPoints];
        const int lines = words[layout::kWordLines];
        const records::VariableEntry& xEntry = record.columnTable[layout::kEntryX];
        const records::VariableEntry& yEntry = record.variableTable[layout::kEntryY];
        const records::VariableEntry& zEntry = record.variableTable[layout::kEntryZ];
        const records::VariableEntry& labels = record.columnTable[layout::kEntryLabels];
        const Columns c{numbersOf(xEntry), numbersOf(yEntry), threeD ? numbersOf(zEntry) : nullptr};
        const std::array<const std::vector<double>*, 3> errors = {
            numbersOf(record.columnTable[layout::kEntryXErrors]), numbersOf(record.columnTable[layout::kEntryYErrors]),
            threeD ? numbersOf(record.columnTable[layout::kEntryZErrors]) : nullptr};
        // Decided by loaded data, so a label column that failed to load gives an ungrouped plot.
        const bool useLabels = labels.hasData();
        const int rows = record.rowsAtSetup;

        g.setThreeDimensional(threeD);
        pane.legendFlag = useLabels ? 1 : 0;

        Range rx{xEntry.minimum, xEntry.maximum}, ry{yEntry.minimum, yEntry.maximum},
            rz{zEntry.minimum, zEntry.maximum};
        // The ranges must be widened before SetAxisScale, or the ends of long error bars would
        // fall outside the axes.
        widenByErrors(rx, c.x, errors[0], rows);
        widenByErrors(ry, c.y, errors[1], rows);
        if (threeD)
            widenByErrors(rz, c.z, errors[2], rows);
        g.SetAxisScale(1, rx.low, rx.high, xEntry.type);
        g.SetAxisScale(2, ry.low, ry.high, yEntry.type);
        if (threeD)
            g.SetAxisScale(3, rz.low, rz.high, zEntry.type);
        g.SetGridLineCounts();

        g.SetGraphTitleLine(xEntry.expression, 1);
        g.SetGraphTitleLine(yEntry.expression, 2);
        g.xAxisTitle = "{1}";
        g.yAxisTitle = "{2}";
        if (threeD) {
            g.SetGraphTitleLine(zEntry.expression, 3);
            g.zAxisTitle = "{3}";
        }
        g.graphTitle = programContext().loadString(threeD ? kTitle3D : kTitle2D);
        for (int axis = 1; axis <= (threeD ? 3 : 2); ++axis)
            tickAxis(g, axis);
        g.AddGraphTitles();
        for (int axis = 1; axis <= (threeD ? 3 : 2); ++axis)
            g.AddGraphAxis(axis, 1, 1);

        // Two spaces stand in for the missing label expression, so "{4}" has a blank text to show.
        g.SetGraphTitleLine(useLabels ? labels.expression : std::string("  "), kLegendTitleLine);
        g.AddGraphText("{4}", kLegendText, pane.Legpos[0], pane.Legpos[1], 0.0);
        addLegendEntries(g);

        // Completeness looks at the plotted columns alone; a case with a missing error or label
        // still counts as complete here.
        std::vector<const std::vector<double>*> plotted{c.x, c.y};
        if (threeD)
            plotted.push_back(c.z);
        const std::vector<int> complete = CompleteRows(plotted, rows);

        // The rows drawn: every complete one, or those with a label, group after group.
        std::vector<int> drawn = complete;
        int groupCount = 1;
        if (useLabels) {
            // If no complete row has a label there are no groups: nothing is plotted and no legend
            // symbol is added.
            const LegendGroups groups = GroupRowsByLabel(labels, complete, layout::kMaxGroups);
            groupCount = static_cast<int>(groups.sizes.size());
            std::size_t at = 0;
            for (int k = 0; k < groupCount; ++k) {
                const auto size = static_cast<std::size_t>(groups.sizes[static_cast<std::size_t>(k)]);
                g.SetGraphTitleLine(groups.texts[static_cast<std::size_t>(k)], kFirstLegendLine + k);
                addRows(g, c, threeD, std::span<const int>(groups.rows).subspan(at, size),
                        std::min(lines * (k + 1), kMaxStyle), std::min(points * (k + 1), kMaxStyle));
                at += size;
            }
            // Bars, drop lines and the curve leave out the rows without a label, in row order.
            drawn = groups.rows;
            std::sort(drawn.begin(), drawn.end());
        } else {
            addRows(g, c, threeD, complete, lines, points);
        }

        for (int axis = 0; axis < (threeD ? 3 : 2); ++axis) {
            const std::vector<double>* e = errors[static_cast<std::size_t>(axis)];
            if (!e)
                continue;
            for (int r : drawn) {
                const std::array<double, 3> p{valueAt(c.x, r), valueAt(c.y, r), threeD ? valueAt(c.z, r) : 0.0};
                // A missing error becomes 0, which shrinks the bar to its point. For y = 10 and a
                // Y error of 2 the segment runs from 8 to 12 at the same x.
                const double half = isMissing(valueAt(e, r)) ? 0.0 : valueAt(e, r);
                std::array<double, 3> low = p, high = p;
                low[static_cast<std::size_t>(axis)] -= half;
                high[static_cast<std::size_t>(axis)] += half;
                addSegment(g, threeD, low, high, kErrorBarLine);
            }
        }

        if (!threeD && pane.smoothingMethod > 0 && c.x && c.y) {
            std::vector<double> xs(*c.x);
            // The copy is cut to the rows of the setup. A negative count is raised to 0 first, as
            // the unsigned conversion would turn it into a huge size.
            xs.resize(std::min(xs.size(), static_cast<std::size_t>(std::max(rows, 0))), kMissing);
            if (useLabels) {
                // Unlabelled rows are blanked with kMissing and not erased, so that xs and ys stay
                // aligned row by row.
                std::vector<char> labelled(xs.size(), 0);
                for (int r : drawn)
                    if (static_cast<std::size_t>(r) < labelled.size())
                        labelled[static_cast<std::size_t>(r)] = 1;
                for (std::size_t r = 0; r < xs.size(); ++r)
                    if (!labelled[r])
                        xs[r] = kMissing;
            }
            // This view covers no more rows than xs, but may be shorter if the Y column is.
            const std::span<const double> ys(c.y->data(), std::min(c.y->size(), xs.size()));
            AddSmoothCurve(g, xs, ys, pane.smoothingMethod, pane.smoothingSpan);
        }

        // Forced to 0 in 2-D, so the block below can rely on a Z column and draw its segments in
        // 3-D.
        const int target = threeD ? words[layout::kWordDropLines] : 0;
        if (target >= 1 && target <= 6) {
            const int axis = 3 - (target - 1) / 2; // 1, 2: Z; 3, 4: Y; 5, 6: X
            const AxisFrame frame = axisFrame(g, axis);
            // Odd targets drop to the start of the axis and even ones to its far end. Target 4
            // gives axis 3 - 3 / 2 = 2, so its lines run to the far end of Y.
            const double end = target % 2 == 1 ? frame.origin : frame.end();
            for (int r : drawn) {
                const std::array<double, 3> p{valueAt(c.x, r), valueAt(c.y, r), valueAt(c.z, r)};
                std::array<double, 3> q = p;
                // Axes count from 1 and coordinates from 0. The other two coordinates stay as they
                // are, so the line runs parallel to the chosen axis.
                q[static_cast<std::size_t>(axis - 1)] = end;
                addSegment(g, true, p, q, kDropLine);
            }
        }

        if (useLabels)
            addLegendSymbols(g, threeD, groupCount, lines, points, false);
    });
}

// Draws Y against X, Z against X and Z against Y in three squares of one unit plot. The 0 to 1
// scales serve as plain drawing coordinates; the data are scaled by hand and no axes are added.
int DraftsmanPlotPane(records::PaneView* view, int slot, int item)
{
    return BuildGraphPane(view, slot, item, kDraftsmanTools, [&](AnalysisRecord& record) {
        PaneGraphBuilder& g = programContext().graphBuilder();
        if (!g.building())
            return;
        const records::VariableEntry& xEntry = record.columnTable[layout::kEntryX];
        const records::VariableEntry& yEntry = record.variableTable[layout::kEntryY];
        const records::VariableEntry& zEntry = record.variableTable[layout::kEntryZ];
        g.SetAxisScale(1, 0.0, 1.0, 'N');
        g.SetAxisScale(2, 0.0, 1.0, 'N');
        g.SetGraphTitleLine(xEntry.expression, 1);
        g.SetGraphTitleLine(yEntry.expression, 2);
        g.SetGraphTitleLine(zEntry.expression, 3);
        g.graphTitle = programContext().loadString(kDraftsmanTitle);
        g.AddGraphTitles();

        // Three squares of side 0.5: top-left, bottom-left and bottom-right.
        const std::vector<std::int32_t> frame7(7, kConstructionRow), frame3(3, kConstructionRow);
        // The outer L shape has six corners, and the seventh point closes it. The next call adds
        // the two inner edges that part the squares.
        g.addPoints(std::vector<double>{0, 1, 1, 0.5, 0.5, 0, 0}, std::vector<double>{0, 0, 0.5, 0.5, 1, 1, 0}, frame7,
                    kFrameLine, 0);
        g.addPoints(std::vector<double>{0, 0.5, 0.5}, std::vector<double>{0.5, 0.5, 0}, frame3, kFrameLine, 0);

        const Columns c{numbersOf(xEntry), numbersOf(yEntry), numbersOf(zEntry)};
        const std::vector<int> rows =
            CompleteRows(std::vector<const std::vector<double>*>{c.x, c.y, c.z}, record.rowsAtSetup);
        // Scaling uses the minimum and maximum held in each variable's entry, so a variable has
        // the same scale in both squares where it appears.
        auto sx = [&](int r) { return RangeScaled(valueAt(c.x, r), xEntry.minimum, xEntry.maximum); };
        auto sy = [&](int r) { return RangeScaled(valueAt(c.y, r), yEntry.minimum, yEntry.maximum); };
        auto sz = [&](int r) { return RangeScaled(valueAt(c.z, r), zEntry.minimum, zEntry.maximum); };
        // Index 0 is the top-left square (Y over X), 1 the bottom-left (Z over X) and 2 the
        // bottom-right (Z over Y).
        std::array<std::vector<double>, 3> px, py;
        for (int r : rows) {
            px[0].push_back(0.5 * sx(r));
            // Halving fits the scaled value into a square of side 0.5, and adding 0.5 moves it to
            // the upper half: the smallest Y lands at 0.55 and the largest at about 0.967.
            py[0].push_back(0.5 * sy(r) + 0.5);
            px[1].push_back(0.5 * sx(r));
            py[1].push_back(0.5 * sz(r));
            px[2].push_back(0.5 * sy(r) + 0.5);
            py[2].push_back(0.5 * sz(r));
        }
        // The three squares share these marks, so a case carries the same row number in each of
        // them.
        const std::vector<std::int32_t> marks(rows.begin(), rows.end());
        for (std::size_t k = 0; k < 3; ++k)
            g.addPoints(px[k], py[k], marks, 0, kDataMarker);

        // The names beside the squares; Y labels both the top-left and the bottom-right one.
        const int colour = g.record()->TXColor[0];
        struct Name {
            const std::string& expression;
            double x, y;
            int angle, reference;
        };
        const Name names[] = {{xEntry.expression, 0.25, -0.05, 0, 7},
                              {yEntry.expression, 0.75, -0.05, 0, 7},
                              {yEntry.expression, -0.05, 0.75, 90, 1},
                              {zEntry.expression, -0.05, 0.25, 90, 1}};
        for (int line = 1; line <= 4; ++line) {
            const Name& name = names[line - 1];
            g.SetGraphTitleLine(name.expression, line);
            g.AddStyledGraphText("{" + std::to_string(line) + "}", name.x, name.y, 0.0, kVariableNameSize, colour, 0,
                                 name.angle, name.reference);
        }
    });
}

// Cuts the cases into sections along Z and plots Y against X for each section in side-by-side
// strips. The Z scale must be set before the sections are computed, as its ticks are the cuts.
int CasementPlotPane(records::PaneView* view, int slot, int item)
{
    return BuildGraphPane(view, slot, item, kCasementTools, [&](AnalysisRecord& record) {
        PaneGraphBuilder& g = programContext().graphBuilder();
        if (!g.building())
            return;
        records::PaneGraphRecord& pane = *g.record();
        const records::VariableEntry& xEntry = record.columnTable[layout::kEntryX];
        const records::VariableEntry& yEntry = record.variableTable[layout::kEntryY];
        const records::VariableEntry& zEntry = record.variableTable[layout::kEntryZ];
        g.SetAxisScale(1, xEntry.minimum, xEntry.maximum, xEntry.type);
        g.SetAxisScale(2, yEntry.minimum, yEntry.maximum, yEntry.type);
        g.SetAxisScale(3, zEntry.minimum, zEntry.maximum, zEntry.type);
        // The plot area is the unit square; X and Y keep only their end ticks.
        for (std::size_t axis = 0; axis < 2; ++axis) {
            // Points are given in unit coordinates below, so the data scale of X and Y is replaced
            // after SetAxisScale has run.
            pane.axisScales[axis].offset = 0.0;
            pane.axisScales[axis].factor = 1.0;
            auto& ticks = pane.tickTables[axis];
            const int count = StoredTickCount(pane, axis);
            // Element 0 holds the count and the ticks follow from element 1. A table {5, a, b, c,
            // d, e} thus becomes one of 2 ticks, a and e.
            if (count >= 2)
                ticks[2] = ticks[static_cast<std::size_t>(count)];
            ticks[0] = 2;
        }

        const Columns c{numbersOf(xEntry), numbersOf(yEntry), numbersOf(zEntry)};
        const std::vector<int> rows =
            CompleteRows(std::vector<const std::vector<double>*>{c.x, c.y, c.z}, record.rowsAtSetup);
        const AxisFrame zFrame = axisFrame(g, 3);
        const std::vector<double> noZ;
        // Without a Z column the span is empty, and so is rows, so no row number is looked up in
        // it. The tick table index counts from 0, hence 2 for the axis that axisFrame calls 3.
        const CasementSections sections = ComputeCasementSections(c.z ? std::span<const double>(*c.z) : noZ, rows,
                                                                  zFrame.origin, zFrame.span, StoredTickCount(pane, 2));
        // The section count and the bounds of the first section are kept in the record beside the
        // drawing.
        record.paneResults[layout::kResultSections] = sections.count;
        record.paneResultDoubles[layout::kTestFirstLower] = sections.lower;
        record.paneResultDoubles[layout::kTestFirstUpper] = sections.upper;

        g.SetGraphTitleLine(xEntry.expression, 1);
        g.SetGraphTitleLine(yEntry.expression, 2);
        g.SetGraphTitleLine(zEntry.expression, 3);
        g.xAxisTitle = "{1}";
        g.yAxisTitle = "{2}";
        g.graphTitle = programContext().loadString(kCasementTitle);
        g.AddGraphTitles();
        g.AddGraphAxis(1, 1, 1);
        g.AddGraphAxis(2, 1, 1);
        g.AddGraphAxis(13, 0, 1);

        const int k = sections.count;
        g.addPoints(std::vector<double>{0, 1, 1, 0, 0}, std::vector<double>{0, 0, 1, 1, 0},
                    std::vector<std::int32_t>(5, kConstructionRow), kFrameLine, 0);
        // The inner dividers: three sections put them at 1/3 and 2/3. A single section has none.
        for (int j = 1; j < k; ++j) {
            const double at = static_cast<double>(j) / k;
            g.addPoints(std::vector<double>{at, at}, std::vector<double>{0, 1},
                        std::vector<std::int32_t>(2, kConstructionRow), kFrameLine, 0);
        }
        for (int i = 0; i < k; ++i) {
            std::vector<double> xs, ys;
            std::vector<std::int32_t> marks;
            for (int r : rows) {
                // Incomplete rows hold -1 and so match no section.
                if (sections.sectionOfRow[static_cast<std::size_t>(r)] != i)
                    continue;
                // Squeezes the scaled X into strip i. With 3 strips, a scaled value of 0.5 in
                // strip 1 lands at (0.5 + 1) / 3 = 0.5, the middle of the plot. Y keeps the full
                // height.
                xs.push_back((RangeScaled(valueAt(c.x, r), xEntry.minimum, xEntry.maximum) + i) / k);
                ys.push_back(RangeScaled(valueAt(c.y, r), yEntry.minimum, yEntry.maximum));
                marks.push_back(r);
            }
            g.addPoints(xs, ys, marks, 0, kDataMarker);
        }
    });
}

// Plots a list of variables against X, or over the X-Y plane in 3-D, one series per variable. The
// variables stand in one table, the first list ahead of the second, and a second list brings in
// axis 4 with a scale of its own.
int MultiScatterGraphPane(records::PaneView* view, int slot, int item)
{
    const AnalysisRecord* current = analysisRecord(slot);
    const bool threeD = current && current->optionBlock1[layout::kWordThreeD] != 0;
    return BuildGraphPane(view, slot, item, threeD ? kPlotTools3D : kMultiTools2D, [&](AnalysisRecord& record) {
        PaneGraphBuilder& g = programContext().graphBuilder();
        if (!g.building())
            return;
        records::PaneGraphRecord& pane = *g.record();
        const auto& words = record.optionBlock1;
        const int first = words[layout::kWordFirstListCount];
        const int count = first + words[layout::kWordSecondListCount];
        const int points = words[layout::kWordMultiPoints];
        const int lines = words[layout::kWordMultiLines];
        const records::VariableEntry& xEntry = record.columnTable[0];
        const records::VariableEntry& yEntry = record.columnTable[1];
        // Joins the stored ranges of the variables from up to but not including to. Limits of 2 to
        // 9 and 4 to 15 give 2 to 15; if all limits are missing, both ends stay missing.
        auto listRange = [&](int from, int to) {
            Range range{kMissing, kMissing};
            for (int i = from; i < to; ++i) {
                const records::VariableEntry& v = record.variableTable[static_cast<std::size_t>(i)];
                if (!isMissing(v.minimum) && (isMissing(range.low) || v.minimum < range.low))
                    range.low = v.minimum;
                if (!isMissing(v.maximum) && (isMissing(range.high) || v.maximum > range.high))
                    range.high = v.maximum;
            }
            return range;
        };

        g.setThreeDimensional(threeD);
        pane.legendFlag = 1;
        const Range list1 = listRange(0, first);
        g.SetAxisScale(1, xEntry.minimum, xEntry.maximum, xEntry.type);
        // The first list's values go on the vertical axis, which is axis 3 in 3-D and axis 2
        // otherwise.
        if (threeD) {
            g.SetAxisScale(2, yEntry.minimum, yEntry.maximum, yEntry.type);
            g.SetAxisScale(3, list1.low, list1.high, 'N');
        } else {
            g.SetAxisScale(2, list1.low, list1.high, 'N');
        }
        const bool secondAxis = count > first;
        pane.engineWords[0] = secondAxis ? 1 : 0;
        if (secondAxis) {
            const Range list2 = listRange(first, count);
            g.SetAxisScale(4, list2.low, list2.high, 'N');
        }
        g.SetGridLineCounts();

        g.SetGraphTitleLine(xEntry.expression, 1);
        g.xAxisTitle = "{1}";
        if (threeD) {
            g.SetGraphTitleLine(yEntry.expression, 2);
            g.yAxisTitle = "{2}";
        }
        g.graphTitle = programContext().loadString(threeD ? kMultiTitle3D : kMultiTitle2D);
        // Ticks and axes both walk this list, so an axis added here gets both.
        std::vector<int> axes{1, 2};
        if (threeD)
            axes.push_back(3);
        if (secondAxis)
            axes.push_back(4);
        for (int axis : axes)
            tickAxis(g, axis);
        g.AddGraphTitles();
        for (int axis : axes)
            g.AddGraphAxis(axis, 1, 1);

        g.AddGraphText(programContext().loadString(kMultiLegendTitle), kLegendText, pane.Legpos[0], pane.Legpos[1],
                       0.0);
        addLegendEntries(g);

        // The slots are used unusually here: z holds the Y column in 3-D, and y stays null because
        // the plotted variable changes with each pass.
        const Columns c{numbersOf(xEntry), nullptr, threeD ? numbersOf(yEntry) : nullptr};
        int written = 0;
        for (int i = 0; i < count; ++i) {
            // Must come before the points of this variable are added: the word records how many
            // points the first list wrote. Without a second list the loop never reaches first, so
            // the word is not set here.
            if (i == first)
                pane.engineWords[1] = written;
            const records::VariableEntry& v = record.variableTable[static_cast<std::size_t>(i)];
            // Complete rows are found for each variable separately, so a gap in one does not
            // remove the case from the others.
            std::vector<const std::vector<double>*> columns{c.x, numbersOf(v)};
            if (threeD)
                columns.push_back(c.z);
            const std::vector<int> rows = CompleteRows(columns, record.rowsAtSetup);
            // In 3-D the variable gives the heights over the X-Y plane.
            const Columns plotted = threeD ? Columns{c.x, c.z, numbersOf(v)} : Columns{c.x, numbersOf(v), nullptr};
            // The third variable gets style 3, and from the twentieth on they share style 20.
            // Multiplying by the option words below turns lines or markers off when a word is 0.
            const int style = std::min(i + 1, kMaxStyle);
            addRows(g, plotted, threeD, rows, lines * style, points * style);
            written += static_cast<int>(rows.size());
            g.SetGraphTitleLine(v.expression, kFirstLegendLine + i);
        }
        // Index of the last point written, counted from 0. If the first list wrote 18 points and
        // the second 5, word 1 is 18 and this one 22; with no points at all it is -1.
        pane.engineWords[2] = written - 1;
        addLegendSymbols(g, threeD, count, lines, points, true);
    });
}

} // namespace orvan

// The three graph panes of Crosstabulation: the barchart of the cells, the mosaic plot and the
// column chart. Texts, regions and shapes are placed in the plot's own frame, both category
// axes running from 0 to 1; lines in the axes' data units.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/builtin/graph_pane.h"
#include "analysis/crosstab/crosstab_analysis.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/program_context.h"
#include "kit/axis_scaling.h"
#include "kit/graph_axes.h"
#include "kit/graph_builder.h"
#include "kit/string_helpers.h"
#include "resources/WEXLAR/wexlar_ids.h"
#include "records/option_limits.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;
using namespace records::crosstab;

// A table of 20 levels either way is still drawn; withTable refuses 21. The limit agrees with the
// number of legend entries, so each column level that is drawn has a line in the legend.
constexpr int kMaxLevels = 20;
constexpr int kLegendEntries = 20;
constexpr int kFirstLegendLine = 10;
constexpr int kLegendText = 12;
constexpr int kCategoryLabelText = 6;
constexpr int kSideLabelText = 7;
constexpr int kColumnLabelText = 8;
constexpr int kLegendBoxStyleOffset = 100;
// Half the side of a legend box: legendBoxes goes this far both ways from the centre, which makes
// the box 0.06 wide and high.
constexpr double kLegendBox = 0.03;
constexpr double kMosaicGap = 0.02;

constexpr std::uint32_t kVerticalBarTools = 0xBA00;
constexpr std::uint32_t kHorizontalBarTools = 0xB900;
constexpr std::uint32_t kMosaicTools = 0x170800;
constexpr std::uint32_t kColumnChartTools = 0xFC08;

int styleOf(int j)
{
    // Styles count from 1, so column 0 takes style 1 and column 19 takes style 20. The cap keeps a
    // larger index within the range.
    return std::min(j + 1, kMaxLevels);
}

std::string trimmed(std::string_view label)
{
    // Labels are padded to a fixed width in the record. One made of blanks alone becomes an empty
    // text, since there is no first character to cut from.
    const std::size_t first = label.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = label.find_last_not_of(' ');
    return std::string(label.substr(first, last - first + 1));
}

// What every graph of the table starts from: the table, and the variables as title lines 1
// and 2 (a blank for the codes that start from a tabulated table).
struct GraphStart {
    // Views into the record's vectors, valid while the record keeps its table.
    CrosstabRecordTable table;
    bool ownVariables = true;
};

GraphStart startTable(AnalysisRecord& record, PaneGraphBuilder& g)
{
    // Only the Crosstabulation itself has its two variables in column entries 0 and 1. For the
    // codes that start from tabulated counts those entries are not a row and a column variable, so
    // their expressions must not become titles.
    GraphStart start{ReadCrosstabTable(record), record.procCode == kProcCode};
    g.SetGraphTitleLine(start.ownVariables ? record.columnTable[0].expression : std::string(" "), 1);
    g.SetGraphTitleLine(start.ownVariables ? record.columnTable[1].expression : std::string(" "), 2);
    return start;
}

double textSize(const records::PaneGraphRecord& r, int kind)
{
    // Text kinds are numbered from 1 and the array from 0.
    return r.TXSize[static_cast<std::size_t>(kind - 1)];
}

// The room between an axis and the labels beside it: the tick gap, and the tick length when
// the ticks of the other axis point outward.
double labelOffset(const records::PaneGraphRecord& r, int otherAxis)
{
    // Gap and tick length are held in thousandths of the plot: a gap of 20 adds 0.02. The gap is
    // read through its limits, so an out-of-range setting in the record is dealt with there. Axis
    // numbers count from 1, hence the shift by one below.
    double d = records::kTickGapLimits.read(r.Ticgap) * 0.001;
    if (r.AXStyle[static_cast<std::size_t>(otherAxis - 1)] == -1)
        d += r.Ticlgth * 0.001;
    return d;
}

// Labels of the row levels below a horizontal category axis (at positions along it, staggered
// when there are many) or beside a vertical one.
void rowLabelsBelow(PaneGraphBuilder& g, const CrosstabRecordTable& t, const std::vector<double>& centres)
{
    const records::PaneGraphRecord& r = *g.record();
    const double h = textSize(r, kCategoryLabelText) * 0.24 / 77.0;
    // Negative positions lie below the axis, as the plot's frame starts at 0. With more than 5
    // rows, every second label drops by one further text height, so long neighbours do not run
    // into each other.
    const double y = -labelOffset(r, 2) - h;
    for (int i = 0; i < t.rows; ++i)
        g.AddGraphText(trimmed(t.rowLabel(i)), kCategoryLabelText, centres[static_cast<std::size_t>(i)],
                       t.rows > 5 && i % 2 == 1 ? y - h : y, 0.0);
}

void rowLabelsBeside(PaneGraphBuilder& g, const CrosstabRecordTable& t, const std::vector<double>& centres)
{
    const records::PaneGraphRecord& r = *g.record();
    // The distance to the left of the axis grows with the text size. The labels stay level with
    // the centres the caller passes, which must be the ones its bars were laid out from.
    const double x = -labelOffset(r, 1) - textSize(r, kSideLabelText) * 0.002;
    for (int i = 0; i < t.rows; ++i)
        g.AddGraphText(trimmed(t.rowLabel(i)), kSideLabelText, x, centres[static_cast<std::size_t>(i)], 0.0);
}

// The legend of the column levels: its title, twenty entries that stand for title lines 10 on
// (those past the last level are empty), and a box of each level's style.
void columnLegend(PaneGraphBuilder& g, const CrosstabRecordTable& t)
{
    const records::PaneGraphRecord& r = *g.record();
    const double x = r.Legpos[0];
    const double y = r.Legpos[1];
    g.legendTitle = "{2}";
    g.AddGraphText("{2}", kLegendText, x, y, 0.0);
    for (int j = 0; j < kLegendEntries; ++j) {
        // Title lines are set just for levels that exist, while the entries are added for all
        // twenty places. withTable has already limited the table to 20 columns, so no level is
        // left without an entry.
        if (j < t.columns)
            g.SetGraphTitleLine(trimmed(t.columnLabel(j)), kFirstLegendLine + j);
        const std::string entry{'{', static_cast<char>('A' + j), '}'};
        g.AddGraphText(entry, kLegendText, x + r.Legpos[2], y - (j + 1) * r.Legpos[3], 0.0);
    }
}

void legendBoxes(PaneGraphBuilder& g, const CrosstabRecordTable& t)
{
    const records::PaneGraphRecord& r = *g.record();
    for (int j = 0; j < t.columns; ++j) {
        // The same height as the legend entry of level j in columnLegend, so box and text share a
        // line; a change to the spacing has to be made in both.
        const double y = r.Legpos[1] - (j + 1) * r.Legpos[3];
        const records::RectangleEntry box{r.Legpos[0] - kLegendBox, y - kLegendBox, r.Legpos[0] + kLegendBox,
                                          y + kLegendBox};
        // Adding 100 gives the boxes styles of their own, 101 to 120, beside the 1 to 20 of the
        // bars they explain.
        g.addRegions(styleOf(j) + kLegendBoxStyleOffset, std::span(&box, 1));
    }
}

// Both corners with the smaller value-axis coordinate first.
records::RectangleEntry bar(bool alongY, double c1, double c2, double v1, double v2)
{
    // A bar may start at a reference value above its count. With a reference of 50 and a count of
    // 30 the ends are swapped, so the rectangle still runs from the lower to the higher.
    if (v1 > v2)
        std::swap(v1, v2);
    return alongY ? records::RectangleEntry{c1, v1, c2, v2} : records::RectangleEntry{v1, c1, v2, c2};
}

// The error amount of each cell (row-major) of a barchart of tabulated data: the value of the
// cell's error column in the data row of its table row. Empty when the chart draws no error bars.
std::vector<double> cellErrors(const AnalysisRecord& record, const CrosstabRecordTable& t)
{
    const auto& w = record.optionBlock1;
    // Error amounts belong to single counts, so they are left out when bars are subdivided or show
    // percentages. The empty result is also the sign by which the barchart decides to draw no
    // error bars.
    if (record.procCode != kTabulatedBarchartCode || w[kWordBarLayout] != 0 || w[kWordBarScale] != 0 ||
        w[kWordErrorBarsAvailable] == 0)
        return {};
    // Turns the level of each data row into the data row of each level. If the levels of four data
    // rows are 0, -1, 1, 2, the second row belongs to no table row and the result is 0, 2, 3.
    // Levels outside the table are passed over, and a table row that is never named keeps -1 and
    // an error of 0.
    std::vector<int> dataRowOf(static_cast<std::size_t>(t.rows), -1);
    if (const std::vector<std::int32_t>* levels = record.variableTable[kEntryRowLevels].flags())
        for (std::size_t row = 0; row < levels->size(); ++row)
            if (const int level = (*levels)[row]; level >= 0 && level < t.rows)
                dataRowOf[static_cast<std::size_t>(level)] = static_cast<int>(row);
    std::vector<double> errors(static_cast<std::size_t>(t.rows) * static_cast<std::size_t>(t.columns), 0.0);
    const int first = w[kWordFirstErrorColumn];
    // The smaller of the two counts bounds the loop, so an error column without a count column, or
    // the reverse, is not looked up.
    for (int j = 0; j < std::min(t.columns, w[kWordErrorColumns]); ++j) {
        const std::size_t entry = static_cast<std::size_t>(first + j);
        const std::vector<double>* amounts =
            entry < record.columnTable.size() ? record.columnTable[entry].numbers() : nullptr;
        for (int i = 0; amounts && i < t.rows; ++i) {
            // Error columns are indexed by data row, not by table row, because rows left out of
            // the table still take up a place in the sheet. A row past the end of a short error
            // column keeps the amount 0.
            const int row = dataRowOf[static_cast<std::size_t>(i)];
            if (row >= 0 && static_cast<std::size_t>(row) < amounts->size())
                errors[static_cast<std::size_t>(i * t.columns + j)] = (*amounts)[static_cast<std::size_t>(row)];
        }
    }
    return errors;
}

int withTable(records::PaneView* view, int slot, int item, std::uint32_t tools,
              const std::function<void(AnalysisRecord&, PaneGraphBuilder&)>& body)
{
    AnalysisRecord* record = frameworkRecord(programContext(), slot);
    // With an error set there is no table worth measuring, so the size check is skipped and
    // BuildGraphPane takes over. Otherwise a table that is too large gets a message graph, and the
    // return value 1 reports the item as built.
    if (record && record->errorMessageId == 0) {
        const CrosstabRecordTable t = ReadCrosstabTable(*record);
        if (t.rows > kMaxLevels || t.columns > kMaxLevels) {
            BuildMessageGraph(view, slot, item, ids::kTooManyClasses);
            return 1;
        }
    }
    return BuildGraphPane(view, slot, item, tools, [&](AnalysisRecord& r) {
        // The bodies use the builder's record without testing it, so this test has to stand before
        // them.
        PaneGraphBuilder& g = programContext().graphBuilder();
        if (g.building() && g.record())
            body(r, g);
    });
}

} // namespace

int CrosstabBarchartPane(records::PaneView* view, int slot, int item)
{
    AnalysisRecord* record = frameworkRecord(programContext(), slot);
    // A missing record counts as horizontal here. The direction is needed before the pane is built
    // because the tool set depends on it.
    const bool alongY = record && record->optionBlock1[kWordBarDirection] != 0;
    return withTable(
        view, slot, item, alongY ? kVerticalBarTools : kHorizontalBarTools,
        [&](AnalysisRecord& rec, PaneGraphBuilder& g) {
            const GraphStart start = startTable(rec, g);
            const CrosstabRecordTable& t = start.table;
            const auto& words = rec.optionBlock1;
            const bool subdivided = words[kWordBarLayout] != 0;
            const bool percent = words[kWordBarScale] != 0;
            // Subdivided bars stack from zero, so a reference value would have no meaning for
            // them. Otherwise it is taken in the units of the axis and never converted: with
            // percentages, a reference of 20 means 20 percent.
            const double reference = subdivided ? 0.0 : rec.optionValue(kValueBarReference);
            const double n = t.total;
            // Percentages are shares of the grand total, not of a row: a count of 15 in a table of
            // 60 is plotted as 25. The division relies on a total above 0, and CrosstabCompute
            // sets an error id when the total is 0.
            auto plotted = [&](double count) { return percent ? count / n * 100.0 : count; };
            g.record()->legendFlag = 1;

            const std::vector<double> errors = cellErrors(rec, t);
            // 0 draws no error bars, 1 draws plain lines and 2 adds caps; a choice word of 0
            // therefore means caps.
            const int errorBars = errors.empty() ? 0 : 2 - (words[kWordErrorBarChoice] != 0 ? 1 : 0);
            double top = 0.0;
            if (subdivided)
                top = t.rowCounts.empty() ? 0.0 : *std::max_element(t.rowCounts.begin(), t.rowCounts.end());
            else
                top = t.cells.empty() ? 0.0 : *std::max_element(t.cells.begin(), t.cells.end());
            // The error bars of a barchart of tabulated data reach above the largest count.
            for (std::size_t k = 0; k < errors.size(); ++k)
                top = std::max(top, t.cells[k] + std::trunc(errors[k]));
            // The top is found in counts and converted once. The reference comes in afterwards
            // because it is already in axis units.
            top = plotted(top);
            // The axis takes in both zero and the reference, so a reference of -5 lowers its start
            // to -5, and one above the largest bar raises its end.
            const double low = std::min(0.0, reference);
            top = std::max(top, reference);
            const int valueAxis = alongY ? 2 : 1;
            const int categoryAxis = alongY ? 1 : 2;
            g.SetAxisScale(categoryAxis, 0.0, 1.0, 'N');
            g.SetAxisScale(valueAxis, low, top, 'N');
            g.SetGridLineCounts();
            tickAxis(g, valueAxis);
            g.SetAxisTickCounts(categoryAxis, 2, 0, 0);

            AnalysisContext& context = programContext();
            g.graphTitle =
                context.loadString(start.ownVariables ? ids::kCrosstabBarchartTitle : ids::kContingencyBarchartTitle);
            const std::string valueTitle = context.loadString(percent ? ids::kAxisPercentage : ids::kAxisFrequency);
            const std::string rowTitle = start.ownVariables ? rec.columnTable[0].expression : std::string(" ");
            g.SetGraphTitleLine(alongY ? rowTitle : valueTitle, 3);
            g.SetGraphTitleLine(alongY ? valueTitle : rowTitle, 4);
            g.xAxisTitle = "{3}";
            g.yAxisTitle = "{4}";
            std::size_t longest = 0;
            for (int i = 0; i < t.rows; ++i)
                longest = std::max(longest, trimmed(t.rowLabel(i)).size());
            g.AddGraphAxis(valueAxis, 1, 1);
            // The length of the longest row label goes in as a negative number: 6 characters give
            // -8.
            g.AddGraphAxis(categoryAxis, 1, -2 - static_cast<int>(longest));
            g.AddGraphTitles();

            std::vector<double> centres;
            // Horizontal bars are counted from the far end, so the first row stands at the top: of
            // 4 rows, row 0 is centred at 3.5 / 4 = 0.875.
            for (int i = 0; i < t.rows; ++i)
                centres.push_back(alongY ? (i + 0.5) / t.rows : (t.rows - 1 - i + 0.5) / t.rows);
            if (alongY)
                rowLabelsBelow(g, t, centres);
            else
                rowLabelsBeside(g, t, centres);
            columnLegend(g, t);

            const AxisFrame values = axisFrame(g, valueAxis);
            const AxisFrame categories = axisFrame(g, categoryAxis);
            // Lines take data values, so the reference goes in unconverted, unlike the rectangles
            // further on, whose ends pass through the axis frames first.
            if (reference != 0.0) {
                const std::vector<double> across{categories.origin, categories.end()};
                const std::vector<double> at{reference, reference};
                if (alongY)
                    g.addLine(across, at, 1);
                else
                    g.addLine(at, across, 1);
            }
            if (errorBars != 0) {
                // Must match the slot layout of the bars below, or the error bars would not stand
                // on their centres.
                const int slots = t.rows * (t.columns + 1);
                const double w = 1.0 / slots;
                for (int i = 0; i < t.rows; ++i)
                    for (int j = 0; j < t.columns; ++j) {
                        const int k = i * t.columns + j;
                        const double begin = alongY ? (k + i + 0.5) * w : (slots - 1.5 - k - i) * w;
                        const double count = t.view().cell(i, j);
                        // With an error of 3, a count of 12 over a reference of 0 gives an end of
                        // 15; under a reference of 20 it gives 9. A count of 2 under that
                        // reference would end at -1 and is held at 0.
                        const double e = errors[static_cast<std::size_t>(k)];
                        // Away from the reference value, and not below zero.
                        const double end = std::max(count >= reference ? count + e : count - e, 0.0);
                        // Turns a fraction of the category axis into its data units, since addLine
                        // does not take frame positions.
                        const auto across = [&](double f) { return categories.origin + f * categories.span; };
                        const std::vector<double> c{across(begin + 0.5 * w), across(begin + 0.5 * w)};
                        const std::vector<double> v{count, end};
                        alongY ? g.addLine(c, v, 1) : g.addLine(v, c, 1);
                        if (errorBars == 2) {
                            // The cap covers the middle 0.4 of the bar's width, centred on the
                            // line that ends there.
                            const std::vector<double> cap{across(begin + 0.3 * w), across(begin + 0.7 * w)};
                            const std::vector<double> at{end, end};
                            alongY ? g.addLine(cap, at, 1) : g.addLine(at, cap, 1);
                        }
                    }
            }
            if (!subdivided) {
                // Each row gets one slot more than it has columns, shared as half a slot of space
                // on either side. With 2 rows and 3 columns there are 8 slots of 0.125: the bars
                // of row 0 start at 0.0625 and those of row 1 at 0.5625.
                const int slots = t.rows * (t.columns + 1);
                const double w = 1.0 / slots;
                for (int i = 0; i < t.rows; ++i)
                    for (int j = 0; j < t.columns; ++j) {
                        const int k = i * t.columns + j;
                        // The horizontal form mirrors the vertical one. In the same 2 by 3 table
                        // the first bar begins at 6.5 * 0.125 = 0.8125, at the top, and the last
                        // at 0.0625, at the bottom.
                        const double begin = alongY ? (k + i + 0.5) * w : (slots - 1.5 - k - i) * w;
                        const records::RectangleEntry r =
                            bar(alongY, categories.at(begin), categories.at(begin + w), values.at(reference),
                                values.at(plotted(t.view().cell(i, j))));
                        g.addRegions(styleOf(j), std::span(&r, 1));
                    }
            } else {
                for (int i = 0; i < t.rows; ++i) {
                    // Each stacked bar takes the middle 80 percent of its row's share, leaving a
                    // tenth on either side: with 2 rows the first vertical bar runs from 0.05 to
                    // 0.45, centred on its label at 0.25.
                    const double from = alongY ? (i + 0.1) / t.rows : (t.rows - 1 - i + 0.1) / t.rows;
                    const double to = from + 0.8 / t.rows;
                    double cumulative = 0.0;
                    for (int step = 0; step < t.columns; ++step) {
                        // Vertical stacks begin with the last column, so the first column ends up
                        // on top; horizontal ones begin with the first column at the left.
                        const int j = alongY ? t.columns - 1 - step : step;
                        const double before = cumulative;
                        // Counts are summed before conversion, so each segment starts exactly
                        // where the one before it ended. A row with counts 10, 20 and 5 in drawing
                        // order gives 0 to 10, 10 to 30 and 30 to 35.
                        cumulative += t.view().cell(i, j);
                        const records::RectangleEntry r =
                            bar(alongY, categories.at(from), categories.at(to), values.at(plotted(before)),
                                values.at(plotted(cumulative)));
                        g.addRegions(styleOf(j), std::span(&r, 1));
                    }
                }
            }
            legendBoxes(g, t);
        });
}

int CrosstabMosaicPane(records::PaneView* view, int slot, int item)
{
    return withTable(view, slot, item, kMosaicTools, [&](AnalysisRecord& rec, PaneGraphBuilder& g) {
        const GraphStart start = startTable(rec, g);
        const CrosstabRecordTable& t = start.table;
        // Vertical gives each row an upright strip divided from top to bottom; otherwise each row
        // is a level band divided from left to right.
        const bool vertical = rec.optionBlock1[kWordMosaicLayout] != 0;
        g.record()->legendFlag = 1;
        g.SetAxisScale(1, 0.0, 1.0, 'N');
        g.SetAxisScale(2, 0.0, 1.0, 'N');
        g.SetAxisTickCounts(1, 2, 0, 0);
        g.SetAxisTickCounts(2, 2, 0, 0);
        g.graphTitle =
            programContext().loadString(start.ownVariables ? ids::kCrosstabMosaicTitle : ids::kContingencyMosaicTitle);
        g.AddGraphTitles();

        const double n = t.total;
        // Gaps are added between neighbours, then everything is divided by the lengthened total so
        // that the plot still ends at 1. Three rows have two gaps and are scaled by 1.04.
        const double rowScale = 1.0 + kMosaicGap * (t.rows - 1);
        const double columnScale = 1.0 + kMosaicGap * (t.columns - 1);
        std::vector<double> a(static_cast<std::size_t>(t.rows)), b(a.size()), centres(a.size());
        double cumulative = 0.0;
        for (int i = 0; i < t.rows; ++i) {
            const auto k = static_cast<std::size_t>(i);
            // With row counts 30 and 70 the strips run from 0 to 0.3 / 1.02 = 0.294 and from 0.32
            // / 1.02 = 0.314 to 1. The running count moves on between the two ends, so a and b
            // differ by the row's share and the gap stays the same for both.
            a[k] = (cumulative / n + kMosaicGap * i) / rowScale;
            cumulative += t.rowCounts[k];
            b[k] = (cumulative / n + kMosaicGap * i) / rowScale;
            centres[k] = (a[k] + b[k]) / 2.0;
        }
        if (vertical) {
            rowLabelsBelow(g, t, centres);
        } else {
            // Level bands are drawn from the top down, and the rectangles below are turned over
            // with 1 - a and 1 - b, so the label centres have to be turned over too.
            for (double& m : centres)
                m = 1.0 - m;
            rowLabelsBeside(g, t, centres);
        }
        columnLegend(g, t);
        for (int i = 0; i < t.rows; ++i) {
            const auto k = static_cast<std::size_t>(i);
            double within = 0.0;
            for (int j = 0; j < t.columns; ++j) {
                // Dividing by the row's own count makes the columns fill the full length of the
                // strip, so widths compare within a row while strip thickness shows the row's
                // size. Counts 10 and 20 give 0 to 0.327 and 0.346 to 1.
                const double from = (within / t.rowCounts[k] + kMosaicGap * j) / columnScale;
                within += t.view().cell(i, j);
                const double to = (within / t.rowCounts[k] + kMosaicGap * j) / columnScale;
                // The ends are exchanged where a coordinate is taken from 1, which keeps the
                // smaller value first in each rectangle.
                const records::RectangleEntry r = vertical ? records::RectangleEntry{a[k], 1.0 - to, b[k], 1.0 - from}
                                                           : records::RectangleEntry{from, 1.0 - b[k], to, 1.0 - a[k]};
                g.addRegions(styleOf(j), std::span(&r, 1));
            }
        }
        legendBoxes(g, t);
    });
}

int CrosstabColumnChartPane(records::PaneView* view, int slot, int item)
{
    return withTable(view, slot, item, kColumnChartTools, [&](AnalysisRecord& rec, PaneGraphBuilder& g) {
        const GraphStart start = startTable(rec, g);
        const CrosstabRecordTable& t = start.table;
        const bool percent = rec.optionBlock1[kWordColumnChartScale] != 0;
        const double n = t.total;
        auto plotted = [&](double count) { return percent ? count / n * 100.0 : count; };
        g.setThreeDimensional(true);
        double top = 0.0;
        // Unlike the barchart, the heights start at zero and know no reference value, so the
        // largest plotted cell alone sets the top of the third axis.
        for (const int count : t.cells)
            top = std::max(top, plotted(count));
        g.SetAxisScale(1, 0.0, 1.0, 'N');
        g.SetAxisScale(2, 0.0, 1.0, 'N');
        g.SetAxisScale(3, 0.0, top, 'N');
        g.SetAxisTickCounts(1, 2, 0, 0);
        g.SetAxisTickCounts(2, 2, 0, 0);
        tickAxis(g, 3);
        AnalysisContext& context = programContext();
        g.graphTitle =
            context.loadString(start.ownVariables ? ids::kCrosstabColumnChartTitle : ids::kContingencyColumnChartTitle);
        g.SetGraphTitleLine(context.loadString(percent ? ids::kAxisPercentage : ids::kAxisFrequency), 3);
        g.xAxisTitle = "{1}";
        g.yAxisTitle = "{2}";
        g.zAxisTitle = "{3}";
        g.AddGraphTitles();
        g.AddGraphAxis(1, 1, 0);
        g.AddGraphAxis(2, 1, 0);
        g.AddGraphAxis(3, 1, 1);

        const records::PaneGraphRecord& r = *g.record();
        const double rowY = -labelOffset(r, 2) - textSize(r, kSideLabelText) * 0.24 / 77.0;
        for (int i = 0; i < t.rows; ++i)
            g.AddGraphText(trimmed(t.rowLabel(i)), kCategoryLabelText, (i + 0.5) / t.rows, rowY, 0.0);
        const double lift = textSize(r, kColumnLabelText) * 0.002;
        for (int j = 0; j < t.columns; ++j)
            g.AddGraphText(trimmed(t.columnLabel(j)), kSideLabelText, 1.0 + labelOffset(r, 1) + lift,
                           (j + 0.5) / t.columns, -lift);

        // Read after the third axis has been scaled and ticked, because the box heights depend on
        // its final range.
        const AxisFrame z = axisFrame(g, 3);
        // Column levels go from last to first and rows from first to last. The faces drawn are
        // those at the low y and high x sides, so boxes lying behind others from that side are
        // added earlier.
        for (int j = t.columns - 1; j >= 0; --j)
            for (int i = 0; i < t.rows; ++i) {
                // Neighbouring boxes share their edges, without a gap: with 2 rows and 2 columns,
                // row 1 and column 0 cover 0.5 to 1 in x and 0 to 0.5 in y.
                const double x0 = static_cast<double>(i) / t.rows, x1 = (i + 1.0) / t.rows;
                const double y0 = static_cast<double>(j) / t.columns, y1 = (j + 1.0) / t.columns;
                const double z0 = z.at(0.0), z1 = z.at(plotted(t.view().cell(i, j)));
                // Each face is four corners of x, y and z, listed in order round its edge. The top
                // lies at the height of the count, the front at y0 and the side at x1; the other
                // three faces are not drawn.
                const records::FacetEntry topFace{{x0, y0, z1, x1, y0, z1, x1, y1, z1, x0, y1, z1}};
                const records::FacetEntry front{{x0, y0, z0, x1, y0, z0, x1, y0, z1, x0, y0, z1}};
                const records::FacetEntry side{{x1, y0, z0, x1, y1, z0, x1, y1, z1, x1, y0, z1}};
                // The style tells the faces apart, 1 for tops, 2 for fronts and 3 for sides, not
                // the column levels. Levels are named by labels along the second axis, so this
                // chart has no legend.
                g.addShapes(1, std::span(&topFace, 1));
                g.addShapes(2, std::span(&front, 1));
                g.addShapes(3, std::span(&side, 1));
            }
    });
}

} // namespace orvan

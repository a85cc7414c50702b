/*
 * Turns the loaded columns of an analysis record into results, a summary text and a graph for each
 * of the two charts. The compute functions come first and leave statistics, row order and levels
 * in the record, or an error id; the text and plot functions read these back. Dot stacks and
 * bubble sizes are worked out while plotting, because they depend on options that can change
 * without a new computation. Both plots fill the framework's graph builder between BeginLifeGraph
 * and FinishGraphPane.
 */
#include "modules/basic3/dot_bubble_panes.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "kit/graph_axes.h"
#include "kit/graph_builder.h"
#include "modules/basic3/life_panes.h"
#include "modules/basic3/dot_bubble.h"
#include "modules/basic3/tervale_interpret.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "records/analysis_record.h"
#include "records/pane_graph_record.h"
#include "records/pane_view.h"
#include "records/dot_bubble_layout.h"
#include "resources/MARLOCK/marlock_ids.h"

namespace ids = resource_ids::marlock;

namespace tervale {
namespace {

namespace mf = modframework;

constexpr const char* kLineEnd = "\r\n";

// The message of a data error, its lines ended as a pane's.
std::string errorText(int error)
{
    // Errors 1 to 3 are short codes translated to message ids, and two further values are message
    // ids themselves. Anything else is reported as kInputNotInFile, so a new error value needs its
    // own case here before its message can appear.
    const int id = error == 1                                                                ? ids::kInvalidData
                   : error == 2                                                              ? ids::kOutOfMemory
                   : error == 3                                                              ? ids::kNoValues
                   : error == ids::kAllValuesEqual || error == modframework::kValuesTooLarge ? error
                                                                                             : ids::kInputNotInFile;
    std::string text;
    // A pane's line ends in a carriage return and a line feed, so each line feed of the resource
    // text is expanded to the pair.
    for (char c : mf::LoadResString(id)) {
        if (c == '\n')
            text += kLineEnd;
        else
            text += c;
    }
    return text + kLineEnd;
}

// Returns an empty string without a selection, so callers can append it unconditionally and no
// label is left without a value.
std::string selectionLine(const records::CProcDoc& record)
{
    const std::string& selection = record.selectionEntry.expression;
    return selection.empty() ? std::string() : mf::LoadResString(ids::kLabelSelectionVariable) + selection + kLineEnd;
}

std::string withCount(int id, int count)
{
    return FillSentence(id, {count}) + kLineEnd;
}

void setTools(int slot, int item, std::uint32_t tools)
{
    if (records::AnalysisFrame* frame = mf::frameOf(slot))
        frame->setPaneFeatureMask(item, tools);
}

} // namespace

// ---- Dot diagram ------------------------------------------------------------------------------

void ComputeDotDiagram(records::CProcDoc& record)
{
    using namespace records::dotdiagram;
    const records::VariableEntry& data = record.variableTable[kAData];
    const std::vector<double>* values = data.numbers();
    if (!values || data.count == 0) {
        record.errorMessageId = kErrNoValues;
        return;
    }
    // A single value has equal minimum and maximum too, so it also stops here, before any sorting
    // and before a deviation with n - 1 = 0 could arise.
    if (data.minimum == data.maximum) {
        record.errorMessageId = kErrAllEqual;
        return;
    }
    // The order is stored as well as passed on: the summary below needs it, and DotDiagramPlotPane
    // later stacks the dots from the same index.
    record.sortIndex = StableValueOrder(*values);
    record.sortedFlag = 1;
    const DotSummary s = SummarizeDotColumn(*values, record.sortIndex);
    // The results of an earlier run stay in the record on this path, so readers have to check the
    // error word before they use them, as DotDiagramSummaryText does.
    if (s.error != 0) {
        record.errorMessageId = s.error;
        return;
    }
    // The values are assigned by position, so their order has to match the members of Results.
    record.results<Results>() = {static_cast<double>(s.count), static_cast<double>(s.distinct), s.mean, s.deviation};
}

std::string DotDiagramSummaryText(records::CProcDoc& record)
{
    using namespace records::dotdiagram;
    std::string text = mf::LoadResString(kSummaryTitle) + kLineEnd + mf::LoadResString(kSummaryRule) + kLineEnd +
                       mf::LoadResString(kDataLine) + record.variableTable[kAData].expression + kLineEnd +
                       selectionLine(record) + kLineEnd;
    if (record.errorMessageId != 0)
        return text + errorText(record.errorMessageId);
    const Results& r = record.results<Results>();
    // The count is stored as a double. Adding 0.5 before the cast rounds it, so a stored 11.9999
    // would still print as 12.
    text += withCount(kObservationsLine, static_cast<int>(r.count + 0.5));
    text += mf::LoadResString(kMeanLine) + mf::FormatNumber(r.mean, 16) + kLineEnd;
    text += mf::LoadResString(kDeviationLine) + mf::FormatNumber(r.deviation, 16) + kLineEnd;
    return text + kLineEnd;
}

int DotDiagramPlotPane(records::PaneView* view, int slot, int item)
{
    using namespace records::dotdiagram;
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 0;
    // Nothing is drawn when the graph cannot be begun, yet the pane counts as handled and 1 is
    // returned; 0 is kept for a slot without a record.
    if (!BeginLifeGraph(view, slot, item, *record))
        return 1;
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    const records::VariableEntry& data = record->variableTable[kAData];
    // The scale has to be set before the axis frame is taken, since the frame's origin and span
    // are what StackDots cuts into intervals.
    g.SetAxisScale(1, data.minimum, data.maximum, data.type == 0 ? 'N' : data.type);
    const orvan::AxisFrame x = orvan::axisFrame(g, 1);
    const int intervals = std::max(record->optionBlock1[kOptIntervals], 0);
    const std::vector<double> none;
    const std::vector<double>& values = data.numbers() ? *data.numbers() : none;
    // The intervals divide the drawn axis, not the range of the data. On an axis from 0 to 10 with
    // 5 intervals, the value 4 belongs to the second interval, above 2 up to 4, and its dot is
    // stacked at 3. Without numbers the empty vector gives no dots, and the tallest stack still
    // counts as 1.
    const DotStacks stacks = StackDots(values, record->sortIndex, intervals, x.origin, x.span);
    // Dots are centred half a unit above their level: a stack of three has them at 0.5, 1.5 and
    // 2.5, so an axis from 0 to 3 holds it whole.
    g.SetAxisTicks(2, 0.0, stacks.tallest, stacks.tallest, 0, 0);
    // The axis title {1} refers to this title line, so the axis shows the column's expression.
    g.SetGraphTitleLine(data.expression, 1);
    g.xAxisTitle = "{1}";
    g.yAxisTitle = "Frequency";
    g.graphTitle = mf::LoadResString(kGraphTitle);
    TickBothAxes(g);
    std::vector<double> xs, ys;
    std::vector<std::int32_t> rows;
    for (const Dot& dot : stacks.dots) {
        xs.push_back(dot.x);
        ys.push_back(dot.y);
        rows.push_back(dot.row);
    }
    g.addPoints(xs, ys, rows, 0, 1);
    setTools(slot, item, kPlotTools);
    mf::FinishGraphPane(view, slot);
    SendGraphParagraph(*record, item);
    return 1;
}

std::string DotDiagramInterpret(const records::CProcDoc& record, int section)
{
    using namespace records::dotdiagram;
    if (section != kSummaryItem && section != kPlotItem)
        return {};
    return FillSentence(kSentenceData, {record.variableTable[kAData].expression}) + "  " + Sentence(kSentenceSquares) +
           "\r\n\r\n";
}

// ---- Bubble chart -------------------------------------------------------------------------------

namespace {

using namespace records::bubblechart;

// The fallback is static because the function returns a reference, which has to outlive the call.
// A column that holds no numbers reads as empty.
const std::vector<double>& numbersOf(const records::CProcDoc& record, int entry)
{
    static const std::vector<double> none;
    const std::vector<double>* values = record.columnTable[static_cast<std::size_t>(entry)].numbers();
    return values ? *values : none;
}

// Goes by the expression the user entered, not by loaded data, so it can be true while the entry
// holds neither numbers nor text.
bool hasCodes(const records::CProcDoc& record)
{
    return !record.columnTable[kBCodes].expression.empty();
}

} // namespace

void ComputeBubbleChart(records::CProcDoc& record)
{
    // The codes are optional and so are not checked here, but an empty X, Y or size column ends
    // the computation before any level is written.
    for (int entry : {kBX, kBY, kBSize})
        if (record.columnTable[static_cast<std::size_t>(entry)].count == 0) {
            record.errorMessageId = kErrNoValues;
            return;
        }
    BubbleCodes codes;
    const records::VariableEntry& codeEntry = record.columnTable[kBCodes];
    if (hasCodes(record)) {
        codes.numbers = codeEntry.numbers();
        codes.text = codeEntry.characters();
        codes.width = codeEntry.width;
    }
    BubbleLevels levels =
        ComputeBubbleLevels(numbersOf(record, kBX), numbersOf(record, kBY), numbersOf(record, kBSize), codes);
    // Taken before the results are moved into the record. Codes that were named but hold no data
    // count as no levels, and the plot then draws all bubbles in one style.
    const bool leveled = hasCodes(record) && (codes.numbers || codes.text);
    record.optionBlock1[kOptLevels] = leveled ? static_cast<int>(levels.labels.size()) : 0;
    record.optionBlock1[kOptRowsUsed] = levels.rowsUsed;
    std::string labels;
    // Each label is padded to 20 characters, so the joined text works as a table of fixed cells:
    // level 0 begins at 0, level 2 at 40. The plot pane finds a label again by multiplying with
    // kLabelWidth, which has to stay equal to that padding.
    for (const std::string& label : levels.labels)
        labels += label;
    record.variableTable[kALabels].data = std::move(labels);
    record.variableTable[kALevelOfRow].data = std::move(levels.levelOfRow);
    record.sortIndex = std::move(levels.order);
    record.sortedFlag = leveled ? 1 : 0;
}

std::string BubbleChartSummaryText(records::CProcDoc& record)
{
    std::string text = mf::LoadResString(kTitleString) + kLineEnd + kLineEnd;
    text += mf::LoadResString(kYLine) + record.columnTable[kBY].expression + kLineEnd;
    text += mf::LoadResString(kXLine) + record.columnTable[kBX].expression + kLineEnd;
    text += "Bubble size: " + record.columnTable[kBSize].expression + kLineEnd;
    if (hasCodes(record))
        text += "Codes: " + record.columnTable[kBCodes].expression + kLineEnd;
    text += selectionLine(record);
    if (record.errorMessageId != 0)
        return text + errorText(record.errorMessageId);
    // Covers a record whose X column is empty although no error was set. The error is also stored,
    // so writing the summary can change the record.
    if (record.columnTable[kBX].count == 0) {
        record.errorMessageId = kErrNoValues;
        return text + errorText(kErrNoValues);
    }
    text += withCount(kObservationsLine, record.optionBlock1[kOptRowsUsed]);
    if (record.optionBlock1[kOptLevels] > 0)
        text += withCount(kLevelsLine, record.optionBlock1[kOptLevels]);
    return text;
}

int BubbleChartPlotPane(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 0;
    if (!BeginLifeGraph(view, slot, item, *record))
        return 1;
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    // This is the record of the graph begun above. Its Legpos holds the legend's position: 0 and 1
    // the heading, 2 the offset from key to label, 3 the distance between lines.
    records::PaneGraphRecord& pane = *g.record();
    const int levels = std::max(record->optionBlock1[kOptLevels], 0);
    const bool filled = record->optionBlock1[kOptFilled] != 0;
    if (levels > 0)
        pane.legendFlag = 1;
    const records::VariableEntry& xEntry = record->columnTable[kBX];
    const records::VariableEntry& yEntry = record->columnTable[kBY];
    g.SetAxisScale(1, xEntry.minimum, xEntry.maximum, xEntry.type == 0 ? 'N' : xEntry.type);
    g.SetAxisScale(2, yEntry.minimum, yEntry.maximum, yEntry.type == 0 ? 'N' : yEntry.type);
    g.SetGraphTitleLine(xEntry.expression, 1);
    g.SetGraphTitleLine(yEntry.expression, 2);
    g.SetGraphTitleLine(record->columnTable[kBSize].expression, 3);
    g.xAxisTitle = "{1}";
    g.yAxisTitle = "{2}";
    g.graphTitle = "Bubble Chart for {3}";
    TickBothAxes(g);
    if (levels > 0) {
        // The text {4} has to name the same title line as kCodesTitleLine, or the legend's heading
        // would show another text.
        g.SetGraphTitleLine(record->columnTable[kBCodes].expression, kCodesTitleLine);
        g.AddGraphText("{4}", orvan::kLegendText, pane.Legpos[0], pane.Legpos[1], 0.0);
    }

    const std::vector<double>& x = numbersOf(*record, kBX);
    const std::vector<double>& y = numbersOf(*record, kBY);
    // The square root makes a bubble's area, not its width, follow the size. With a maximum of 20,
    // the sizes 25 and 100 have roots 5 and 10 and are drawn at 10 and 20.
    const std::vector<double> sizes = BubbleSizes(x, y, numbersOf(*record, kBSize), record->optionBlock1[kOptMaxSize]);
    const std::vector<std::int32_t>* levelOfRow = record->variableTable[kALevelOfRow].flags();
    // The fourth value is the row number. X and Y are read without a check, so i has to be a row
    // of both columns as well as of the sizes.
    const auto bubbleOf = [&](std::size_t i) {
        records::FacetEntry bubble;
        bubble.values[0] = x[i];
        bubble.values[1] = y[i];
        bubble.values[2] = sizes[i];
        bubble.values[3] = static_cast<double>(i);
        return bubble;
    };
    // k counts from 1. Levels past kStyledLevels share the last style, so with twenty styles level
    // 25 looks like level 20. Filled styles count down from their base; open ones are multiples of
    // kOpenStyle.
    const auto styleOf = [&](int k) {
        const int styled = std::min(k, kStyledLevels);
        return filled ? kFilledStyleBase - styled : kOpenStyle * styled;
    };
    if (levels == 0) {
        std::vector<records::FacetEntry> bubbles;
        for (std::size_t i = 0; i < sizes.size(); ++i)
            if (!records::isMissing(sizes[i]))
                bubbles.push_back(bubbleOf(i));
        g.addShapes(styleOf(1), bubbles);
    } else if (levelOfRow) {
        std::vector<std::vector<records::FacetEntry>> byLevel(static_cast<std::size_t>(levels));
        // A row that was not plotted has level -32768 and fails the test for level >= 0, so it
        // cannot index the groups. The loop stops at the shorter of the two lists.
        for (std::size_t i = 0; i < sizes.size() && i < levelOfRow->size(); ++i) {
            const std::int32_t level = (*levelOfRow)[i];
            if (level >= 0 && level < levels && !records::isMissing(sizes[i]))
                byLevel[static_cast<std::size_t>(level)].push_back(bubbleOf(i));
        }
        // Levels are added in ascending code order, the order in which the legend lists them.
        for (int k = 1; k <= levels; ++k)
            g.addShapes(styleOf(k), byLevel[static_cast<std::size_t>(k - 1)]);
        // The legend: a key of each of the first twenty levels, and always twenty label lines.
        const std::string& labels = record->variableTable[kALabels].characters()
                                        ? *record->variableTable[kALabels].characters()
                                        : std::string();
        const double lx = pane.Legpos[0];
        const double ly = pane.Legpos[1];
        const double dy = pane.Legpos[3];
        const double tx = pane.Legpos[2];
        // Each key lies one line lower than the last, beginning one line under the heading: with
        // ly 0.9 and dy 0.04 the first is centred at 0.86 and the second at 0.82.
        for (int i = 0; i < std::min(levels, kStyledLevels); ++i) {
            const double cy = ly - (i + 1) * dy;
            // In plot units, as the legend's texts are set: beside its label whatever the axes' scales.
            const records::RectangleEntry key{lx - 0.03, cy - 0.03, lx + 0.03, cy + 0.03};
            const int k = std::min(i + 1, kStyledLevels);
            g.addRegions((filled ? kFilledKeyStyleBase : kOpenKeyStyleBase) + k, std::span(&key, 1));
        }
        // A line without a level gets a blank, which also replaces a label left from an earlier
        // build. The letter and the title line advance together, {A} with kLegendFirstLine and {B}
        // with the next, so the two must keep the same index.
        for (int i = 0; i < kStyledLevels; ++i) {
            const std::size_t at = static_cast<std::size_t>(i) * kLabelWidth;
            const std::string label =
                i < levels && at + kLegendLabelWidth <= labels.size() ? labels.substr(at, kLegendLabelWidth) : " ";
            g.SetGraphTitleLine(label, kLegendFirstLine + i);
            const std::string entry{'{', static_cast<char>('A' + i), '}'};
            g.AddGraphText(entry, orvan::kLegendText, lx + tx, ly - (i + 1) * dy, 0.0);
        }
    }
    setTools(slot, item, kPlotTools);
    mf::FinishGraphPane(view, slot);
    SendGraphParagraph(*record, item);
    return 1;
}

std::string BubbleChartInterpret(const records::CProcDoc& record, int section)
{
    // Sections are numbered like the items, and both items get the same paragraph; any other
    // section gets an empty text.
    if (section != kSummaryItem && section != kPlotItem)
        return {};
    return FillSentence(kSentenceData, {record.columnTable[kBX].expression, record.columnTable[kBY].expression}) +
           "  " + FillSentence(kSentenceArea, {record.columnTable[kBSize].expression}) + "\r\n\r\n";
}

} // namespace tervale

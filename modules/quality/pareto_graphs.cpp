/*
 * Draws the two Pareto charts from the classes the record shows. BuildParetoChart first turns an
 * error, an empty result or too many classes into a message pane; otherwise it sets the scales,
 * titles and axes, then adds the class labels, the bars and, for one of the items, the cumulative
 * line. The builder from mf::graphBuilder() is shared, so the drawing has to lie between beginPane
 * and FinishGraphPane, an order messagePane keeps as well.
 */
#include "modules/quality/pareto_graphs.h"

#include <cstdint>
#include <string>
#include <vector>

#include "commentary/notarin.h"
#include "kit/graph_axes.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "modules/framework/variables.h"
#include "modules/quality/pareto_analysis.h"
#include "records/analysis_record.h"
#include "records/entry_points.h"
#include "records/pane_graph_record.h"
#include "records/pane_view.h"
#include "records/pareto_layout.h"
#include "resources/SOVRIN/sovrin_ids.h"
#include "records/option_limits.h"

namespace quental {
namespace {

namespace ids = resource_ids::sovrin;

namespace pa = records::pareto;
namespace mf = modframework;

constexpr std::uint32_t kParetoTools = 0xAA00;
constexpr int kBarStyle = 1;
constexpr int kCumulativeLine = 1;
constexpr int kFirstBarLabelLine = 10;
constexpr double kCharacterHeight = 0.003116883116883117; // of the font size
constexpr int kRotatedAngle = 90;

int beginPane(records::CProcDoc& record, int item)
{
    const int number = mf::BeginGraphPane(record.keepScaling, record.rowsAtSetup);
    // The array begins at the first graph item, so item must not be below kFirstGraphItem.
    record.graphNumbers[static_cast<std::size_t>(item - records::kFirstGraphItem)] = number;
    return number;
}

int messagePane(records::PaneView* view, int slot, records::CProcDoc& record, int item, int message)
{
    beginPane(record, item);
    mf::AddGraphText(mf::LoadResString(message), orvan::kMessageText, 0.0, 1.0, 0.0);
    mf::FinishGraphPane(view, slot);
    return 1;
}

} // namespace

int BuildParetoChart(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 1;
    if (record->errorMessageId != 0)
        return messagePane(view, slot, *record, item, ids::kNoOutputDataError);
    const std::vector<ParetoShownClass> classes = ShownParetoClasses(*record);
    const int k = static_cast<int>(classes.size());
    // The number of bars needs a limit because each one takes a title line and a letter counted up
    // from A. The test for 0 also protects the divisions by k further down.
    if (k > pa::kMostChartClasses || k == 0)
        return messagePane(view, slot, *record, item, k == 0 ? ids::kNoOutputDataError : ids::kTooManyClasses);
    const pa::Results& r = record->results<pa::Results>();
    const bool cumulativeBars = item == pa::kCumulativeChartItem;
    const int display = record->optionBlock1[pa::kWordDisplay];
    const bool rotate = record->optionBlock1[pa::kWordRotate] != 0;

    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    beginPane(*record, item);
    // The x axis has no data units: each of the k classes gets a strip 1/k wide. With k = 4, class
    // 1 has its bar from 0.275 to 0.475 and its label centred at 0.375.
    g.SetAxisScale(1, 0.0, 1.0, 'N');
    // A total of 0 still gives the scores an axis.
    g.SetAxisScale(2, 0.0, r.totalScore > 0.0 ? r.totalScore : 1.0, 'N');
    g.setTickCounts();
    g.SetGraphTitleLine(ParetoDataName(*record), 1);
    g.SetGraphTitleLine(mf::LoadResString(ids::kAxisFrequency), 3);
    g.graphTitle = mf::LoadResString(ids::kParetoChartFor);
    g.yAxisTitle = "{3}";
    g.AddGraphTitles();
    g.AddGraphAxis(1, 0, 0); // the classes label the x axis
    g.AddGraphAxis(2, 1, 1);
    records::PaneGraphRecord* pane = g.record();
    if (pane)
        pane->TXAngle[orvan::kXTickLabelText - 1] = rotate ? kRotatedAngle : 0;
    const orvan::AxisFrame y = orvan::axisFrame(g, 2);

    // The class labels below the axis, alternating between two rows when many and not rotated.
    const double offset = pane ? records::kTickGapLimits.read(pane->Ticgap) * 0.001 : 0.0;
    const double height = pane ? pane->TXSize[orvan::kXTickLabelText - 1] * kCharacterHeight : 0.0;
    // The engine sets tick labels in one row and thins those that run into each other, so labels
    // that alternate between two rows go in as cell labels, which keep their places.
    const bool alternate = k > 5 && !rotate;
    const int labelKind = alternate ? orvan::kCellLabelText : orvan::kXTickLabelText;
    for (int i = 0; i < k; ++i) {
        // Odd labels drop by three more text heights. With an offset of 0.01 and a height of 0.03,
        // even ones lie at -0.04 and odd ones at -0.13.
        const double below = -offset - height - (alternate && i % 2 == 1 ? 3.0 * height : 0.0);
        g.AddGraphText(classes[static_cast<std::size_t>(i)].label, labelKind, (i + 0.5) / k, below, 0.0);
    }

    std::vector<records::RectangleEntry> bars;
    std::vector<double> lineX, lineY;
    double before = 0.0;
    for (int i = 0; i < k; ++i) {
        // Scores 5, 3, 2 give after = 5, 8, 10, labelled 50, 80 and 100 percent when display is 0.
        // The cumulative chart draws the bars from 0 to 5, 5 to 8 and 8 to 10, the other one draws
        // each from 0 to its own score.
        const double after = before + classes[static_cast<std::size_t>(i)].score;
        bars.push_back({(i + 0.1) / k, y.at(cumulativeBars ? before : 0.0), (i + 0.9) / k,
                        y.at(cumulativeBars ? after : classes[static_cast<std::size_t>(i)].score)});
        // The line reaches each sum at the right edge of its bar. Its points stay in score units,
        // whereas the bar corners and texts are converted by y.at.
        lineX.push_back((i + 0.9) / k);
        lineY.push_back(after);
        std::string label = " ";
        if (display == 0)
            label = r.totalScore != 0.0 ? mf::TrimBlanks(mf::FormatFixed(100.0 * after / r.totalScore, 16, 2))
                                        : mf::FormatNumber(0.0, 16);
        else if (display == 1)
            label = mf::FormatNumber(after, 16);
        g.SetGraphTitleLine(label, kFirstBarLabelLine + i);
        const std::string hole = std::string("{") + static_cast<char>('A' + i) + "}";
        g.AddGraphText(hole, orvan::kCellLabelText, (i + 0.5) / k, y.at(after) + 0.05, 0.0);
        before = after;
    }
    g.addRegions(kBarStyle, bars);
    // Stacked bars already show the running sum, so the line is drawn in the other chart alone.
    if (!cumulativeBars) {
        const std::vector<std::int32_t> rows(lineX.size(), orvan::kConstructionRow);
        g.addPoints(lineX, lineY, rows, kCumulativeLine, 0);
    }
    if (records::AnalysisFrame* frame = mf::frameOf(slot))
        frame->setPaneFeatureMask(item, kParetoTools);
    mf::FinishGraphPane(view, slot);
    std::string buffer;
    notarin::Interpret(record, item, buffer, static_cast<int>(records::kTextBufferSize), 0, 1);
    return 1;
}

} // namespace quental

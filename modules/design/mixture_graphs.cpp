/*
 * Draws the mixture trace plot and supplies the limits, fixed amounts and reference blend it and
 * other mixture plots start from. The experiment's limits become a MixtureDesign, whose lower
 * limits fill the entries still missing in the analysis record. The trace pane turns the reference
 * blend into pseudo-components, evaluates the fit along each component's direction, and only then
 * sets the axis scales, since they come from the values found. Titles, axes, legend text and
 * curves follow in that order between BeginGraphPane and FinishGraphPane. Defaults are written
 * back to the record, so a later call finds them set and leaves them alone.
 */
#include "modules/design/mixture_graphs.h"

#include <algorithm>
#include <array>
#include <string>

#include "commentary/notarin.h"
#include "datasheet/experiment_file.h"
#include "kit/graph_axes.h"
#include "kit/graph_builder.h"
#include "modules/design/experiment_fields.h"
#include "modules/design/mixture_analysis.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "records/entry_points.h"
#include "records/missing_value.h"
#include "records/mixture_layout.h"
#include "resources/FENWIX/fenwix_ids.h"

namespace dumarel {
namespace {

namespace mf = modframework;
namespace ex = records::experiment;
namespace mx = records::mixture;
namespace ids = resource_ids::fenwix;

using records::kMissing;
// Steps, not points: both ends are drawn, so a full trace has 101 points from 0 to 1.
constexpr int kTraceSteps = 100;
// A fraction of the horizontal axis span on each side of the legend position, so a sample line is
// 0.06 of the span long.
constexpr double kLegendHalfWidth = 0.03;
constexpr int kTracePlotMask = 0xBA00;

int componentCount(const records::ExperimentRecord& experiment)
{
    // The count later serves as an iterator offset into the limit arrays, so a negative or
    // oversized one is pulled into range first.
    return std::clamp(experiment.factorCount, 0, records::kMaxDesignFactors);
}

} // namespace

MixtureDesign MixtureDesignOf(const records::ExperimentRecord& experiment)
{
    MixtureDesign design;
    const int k = componentCount(experiment);
    design.low.assign(experiment.lowLevel.begin(), experiment.lowLevel.begin() + k);
    design.high.assign(experiment.highLevel.begin(), experiment.highLevel.begin() + k);
    design.total = experiment.mixtureTotal;
    return design;
}

void FillMixturePlotValues(records::CProcDoc& record, const MixtureDesign& design)
{
    // The first plot's entry alone decides: when it is set, both entries stay as they are.
    for (std::size_t i = 0; i < design.low.size(); ++i) {
        const int at = static_cast<int>(i);
        if (record.optionValue(ex::kValPlotLow + at) != kMissing)
            continue;
        record.setOptionValue(ex::kValPlotLow + at, design.low[i]);
        record.setOptionValue(ex::kValPlotHigh + at, design.low[i]);
    }
}

std::vector<double> MixtureReferenceBlend(records::CProcDoc& record, const MixtureDesign& design)
{
    const std::size_t q = design.low.size();
    std::vector<double> blend(q);
    // With lower limits 0.1, 0.2 and 0.1 and a total of 1, the centre is (1 - 0.4) / 3 = 0.2 and
    // the default blend 0.3, 0.4, 0.3, which sums to the total. Entries already set are taken
    // unchanged, so a blend that mixes both kinds need not sum to it. The test on q avoids a
    // division by zero.
    const double centre = q > 0 ? (design.total - design.lowSum()) / static_cast<double>(q) : 0.0;
    for (std::size_t j = 0; j < q; ++j) {
        const int at = ex::kValPlotHold + static_cast<int>(j);
        if (record.optionValue(at) == kMissing)
            record.setOptionValue(at, design.low[j] + centre);
        blend[j] = record.optionValue(at);
    }
    return blend;
}

int DOEMixTracePlotPane(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 0;
    // The item must not be below kFirstGraphItem, as a negative difference would wrap to a huge
    // index in the cast.
    record->graphNumbers[static_cast<std::size_t>(item - records::kFirstGraphItem)] =
        mf::BeginGraphPane(record->keepScaling, record->rowsAtSetup);
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    const records::ExperimentRecord* experiment = gridell::GetExperiment();
    const MixtureFit* fit = MixtureFitOf(slot);
    // Without a usable fit the pane still shows a message, is finished and counts as handled; 0 is
    // returned only when the slot has no record.
    if (record->errorMessageId != 0 || !fit || !experiment) {
        g.addMessage(mf::LoadResString(ids::kNoOutputDataError));
        mf::FinishGraphPane(view, slot);
        return 1;
    }
    const MixtureDesign design = MixtureDesignOf(*experiment);
    const std::size_t q = design.low.size();
    const std::vector<double> blend = MixtureReferenceBlend(*record, design);
    const double lowSum = design.lowSum();
    std::vector<double> reference(q);
    for (std::size_t j = 0; j < q; ++j)
        reference[j] = PseudoComponent(blend[j], design.low[j], lowSum, design.total);

    // Each trace at the 101 steps; the range of them all.
    std::vector<std::vector<double>> traces(q);
    // Missing stands for "no value yet", so the first computed value sets both ends of the range.
    double lowest = kMissing;
    double highest = kMissing;
    for (std::size_t i = 0; i < q; ++i)
        for (int step = 0; step <= kTraceSteps; ++step) {
            const double value =
                MixtureTraceValue(*fit, design, reference, static_cast<int>(i), static_cast<double>(step) / kTraceSteps);
            // One missing value drops the whole trace. The empty vector is the mark by which the
            // drawing loops below skip this component.
            if (value == kMissing) {
                traces[i].clear();
                break;
            }
            traces[i].push_back(value);
            lowest = lowest == kMissing ? value : std::min(lowest, value);
            highest = highest == kMissing ? value : std::max(highest, value);
        }
    mf::SetAxisScale(1, 0.0, 1.0, 'N');
    mf::SetAxisScale(2, lowest, highest, 'N');
    records::PaneGraphRecord* graph = mf::moduleContext().currentGraph();
    if (graph)
        graph->legendFlag = 1;

    // The amounts are listed for up to three components; a larger blend gets a blank line.
    std::string blendLine = mf::LoadResString(ids::kReferenceBlendLabel);
    if (q <= 3)
        for (const double amount : blend)
            blendLine += " " + mf::FormatNumber(amount, 16);
    else
        blendLine = " ";
    mf::SetGraphTitles(mf::LoadResString(ids::kTraceTitle), "{2}", mf::LoadResString(ids::kPseudoComponentsTitle),
                       "{1}");
    mf::SetGraphTitleLine(record->variableTable[0].expression, 1);
    mf::SetGraphTitleLine(blendLine, 2);
    g.setTickCounts();
    mf::AddGraphTitles();
    mf::AddGraphAxis(1, 1, 1);
    mf::AddGraphAxis(2, 1, 1);
    mf::SetGridLineCounts();

    // Read as x, y, text offset and row spacing; zeros stand in when there is no current graph.
    const std::array<double, 4> legend = graph ? graph->Legpos : std::array<double, 4>{};
    const double lx = legend[0], ly = legend[1], lt = legend[2], ls = legend[3];
    mf::AddGraphText(mf::LoadResString(ids::kComponentHeading), orvan::kLegendText, lx + lt, ly - ls, 0.0);
    for (std::size_t j = 0; j < q; ++j) {
        mf::SetGraphTitleLine(mf::TrimBlanks(FieldText(experiment->factorNames[j])), 10 + static_cast<int>(j));
        const std::string row{'{', static_cast<char>('A' + j), '}'};
        mf::AddGraphText(row, orvan::kLegendText, lx + lt, ly - (static_cast<double>(j) + 2.0) * ls, 0.0);
    }
    std::vector<double> ts;
    for (int step = 0; step <= kTraceSteps; ++step)
        ts.push_back(static_cast<double>(step) / kTraceSteps);
    const std::vector<std::int32_t> traceMarks(ts.size(), orvan::kConstructionRow);
    // The style number follows the component, not the count of traces drawn, so a skipped trace
    // does not shift the styles of those after it.
    for (std::size_t i = 0; i < q; ++i)
        if (!traces[i].empty())
            g.addPoints(ts, traces[i], traceMarks, static_cast<int>(i) + 1, 0);
    // A short line in each trace's style beside its legend row.
    const orvan::AxisFrame horizontal = orvan::axisFrame(g, 1);
    const orvan::AxisFrame vertical = orvan::axisFrame(g, 2);
    const std::vector<std::int32_t> legendMarks(2, orvan::kLegendSymbolRow);
    for (std::size_t i = 0; i < q; ++i) {
        if (traces[i].empty())
            continue;
        // Legend positions are fractions of the frame, while points are given in axis units. With
        // ly 0.9, ls 0.05, a span of 10 and an origin of 20, the first component's line lies at
        // 0.8 * 10 + 20 = 28.
        const double y = (ly - (static_cast<double>(i) + 2.0) * ls) * vertical.span + vertical.origin;
        const std::vector<double> xs{(lx - kLegendHalfWidth) * horizontal.span + horizontal.origin,
                                     (lx + kLegendHalfWidth) * horizontal.span + horizontal.origin};
        g.addPoints(xs, std::vector<double>{y, y}, legendMarks, static_cast<int>(i) + 1, 0);
    }
    if (records::AnalysisFrame* frame = mf::frameOf(slot))
        frame->setPaneFeatureMask(item, kTracePlotMask);
    mf::FinishGraphPane(view, slot);
    std::string buffer;
    notarin::Interpret(record, item, buffer, static_cast<int>(records::kTextBufferSize), 0, 1);
    return 1;
}

} // namespace dumarel

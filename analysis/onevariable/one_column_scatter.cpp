/*
 * Sets up the one-column scatter analysis as a constant descriptor and adds the parts it does not
 * borrow from One-Variable Analysis: a pane that plots the values against their row numbers, and
 * the dialog for that pane's markers and lines. The two meet in the record's option words. The
 * dialog writes the words, marks the item dirty and updates the views, and the pane reads the same
 * words when it draws. The other panes, the input dialog, the data check and the commentary are
 * shared with One-Variable Analysis.
 */
#include "analysis/onevariable/one_column_scatter.h"

#include <cstdint>
#include <vector>

#include "analysis/framework/record_slots.h"
#include "analysis/framework/program_context.h"
#include "commentary/one_variable_text.h"
#include "kit/analysis_descriptor.h"
#include "kit/graph_axes.h"
#include "kit/smoothing.h"
#include "analysis/onevariable/one_variable_analysis.h"
#include "analysis/onevariable/one_variable_graph_frame.h"
#include "analysis/onevariable/one_variable_graphs.h"
#include "analysis/onevariable/one_variable_panes.h"
#include "analysis/scatterplots/scatterplot_options_dialogs.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "records/casebook_record.h"
#include "records/missing_value.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

using records::isMissing;
namespace ids = resource_ids::wexlar;

constexpr std::uint32_t kRowPlotTools = 0x80BB37;

// An item's builder stands at its number less one, so the null entries hold the places of items 2
// to 7 and keep the scatterplot at item 8 and the row plot at item 9.
constexpr PaneBuilder kBuilders[] = {
    OneVarSummaryPane, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, OneVarScatterplotPane, OneColRowPlotPane,
};

// Only the row plot has options.
constexpr int kItemsWithOptions[] = {kRowPlotItem};

constexpr OptionWordDefault kWordDefaults[] = {{21, 50}, {kWordRowPlotMarkers, 1}, {kWordRowPlotLines, 1}};

constexpr int kItemTopics[] = {6270, 0, 0, 0, 0, 0, 0, 6240, 42501, 0, 0, 0, 0, 0};

constexpr AnalysisDescriptor kAnalysis{
    .name = "OneColScatter",
    .procCode = kOneColScatterCode,
    .menuCommand = kOneColScatterCommand,
    .whileDragging = records::WhileDragging::HeldInAnalysisWindows,
    .textItems = 1,
    .graphItems = 2,
    .builders = kBuilders,
    .itemsWithOptions = kItemsWithOptions,
    .wordDefaults = kWordDefaults,
    .firstGraphPanes = 2,
    .input = OneColumnInput(ids::kOneColumnPlotInputTitle, 6165),
    .steps = {.compute = CheckOneColumnData},
    .opts = OneColScatterOpts,
    .help = {.itemTopics = kItemTopics, .tabularOptions = 6311, .graphicalOptions = 6310},
    .commentary = {notarin::BuildOneVariableText, 0, 0, {{{1, 21}, {9, 26}}}},
};
// Each graph item owns one bit, counted from item 8. The row plot, item 9, is the second graph
// item and gives 2; no text item has options, so that mask is 0.
static_assert(tabularOptionsMask(kAnalysis) == 0 && graphicalOptionsMask(kAnalysis) == 2);

} // namespace

// The dialog works on its own copies of the two words. They go back into the record only after OK,
// so Cancel, like a slot without a record, returns 0 with nothing changed.
int OneColScatterOpts(records::PaneView*, int slot, int)
{
    AnalysisRecord* record = frameworkRecord(programContext(), slot);
    if (!record)
        return 0;
    auto& words = record->optionBlock1;
    CPlotOptionsDialog dialog;
    dialog.m_bPoints = words[kWordRowPlotMarkers];
    dialog.m_bLines = words[kWordRowPlotLines];
    if (dialog.doModal() != platform::kIdOk)
        return 0;
    // Markers and lines change nothing of the axes.
    record->keepScaling = 1;
    record->casebook().SetModifiedFlag(true);
    words[kWordRowPlotMarkers] = dialog.m_bPoints;
    words[kWordRowPlotLines] = dialog.m_bLines;
    // The flags count from 0, so item 9 is entry 8. The flag is set before the views are updated,
    // so that it already stands when they are asked to refresh.
    record->itemDirty[kRowPlotItem - 1] = 1;
    record->UpdateAllViews(nullptr, 0, nullptr);
    return 1;
}

int OneColRowPlotPane(records::PaneView* view, int slot, int item)
{
    return BuildOneVarGraph(view, slot, item, kRowPlotTools, [&](OneVarPaneData& data, PaneGraphBuilder& g) {
        const AnalysisRecord& record = data.record();
        const records::VariableEntry& variable = record.variableTable[0];
        const std::span<const double> values = data.values();
        // One past the last row that holds a value. Missing rows at the end do not lengthen the
        // axis, while those in between keep their place: 5, missing, 7, missing gives 3.
        std::size_t last = 0;
        for (std::size_t row = 0; row < values.size(); ++row)
            if (!isMissing(values[row]))
                last = row + 1;
        g.SetAxisScale(1, 0.0, static_cast<double>(last), 'N');
        g.SetAxisScale(2, variable.minimum, variable.maximum, variable.type);
        g.SetGridLineCounts();
        g.yAxisTitle = "{1}";
        g.graphTitle = programContext().loadString(ids::kRowPlotTitle);
        g.xAxisTitle = programContext().loadString(ids::kRowPlotAxisTitle);
        tickAxis(g, 1);
        g.AddGraphAxis(1, 1, 1);
        tickAxis(g, 2);
        g.AddGraphAxis(2, 1, 1);
        g.AddGraphTitles();

        // The points are packed without gaps, but rowNumbers keeps one entry for each row so that
        // it lines up with the values handed to the smoother. For 5, missing, 7 the points are (1,
        // 5) and (3, 7), rows holds 0 and 2, and rowNumbers holds 1, missing, 3.
        std::vector<double> xs, ys, rowNumbers(last, records::kMissing);
        std::vector<std::int32_t> rows;
        for (std::size_t row = 0; row < last; ++row) {
            if (isMissing(values[row]))
                continue;
            xs.push_back(static_cast<double>(row + 1));
            ys.push_back(values[row]);
            rows.push_back(static_cast<std::int32_t>(row));
            rowNumbers[row] = static_cast<double>(row + 1);
        }
        const auto& words = record.optionBlock1;
        g.addPoints(xs, ys, rows, words[kWordRowPlotLines], words[kWordRowPlotMarkers]);
        // The smoothing settings come from the graph's own record, not from the option words; a
        // method of 0 draws no curve.
        const records::PaneGraphRecord& pane = *g.record();
        if (pane.smoothingMethod > 0)
            AddSmoothCurve(g, rowNumbers, values.first(last), pane.smoothingMethod, pane.smoothingSpan);
    });
}

const AnalysisDescriptor& oneColScatterAnalysis()
{
    return kAnalysis;
}

} // namespace orvan

/*
 * Supplies tests with a small analysis over shared points and opens analysis windows by calling
 * the steps of a launch directly. installWindowTestAnalysis fills one static point store and
 * registers the entries; the pane builders read that store whenever an item is built. Both open
 * functions pass their launch values through the Casebook, so handOver has to run before
 * OpenAnalysisWindow, and the record is filled before begin is called. Only then is item 1 put in
 * the first text pane. Callers use showAllItems to fill the other panes and settleWindows to let
 * pending window work finish.
 */
#include "tests/analysis/window_fixture.h"

#include <QApplication>

#include <algorithm>
#include <cstdint>
#include <string>

#include "analysis/builtin/builtin_entries.h"
#include "analysis/builtin/entry_protocol.h"
#include "analysis/builtin/graph_pane.h"
#include "analysis/builtin/item_entry.h"
#include "analysis/builtin/builtin_pane_text.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/module_binding.h"
#include "analysis/framework/procedure_codes.h"
#include "analysis/framework/program_graphs.h"
#include "datasheet/column_exports.h"
#include "datasheet/data_access.h"
#include "platform/document_view.h"
#include "platform/plain_numbers.h"
#include "platform/plugin_library.h"
#include "records/casebook_record.h"
#include "records/customer_module.h"
#include "records/entry_points.h"
#include "shell/analysis_document.h"
#include "shell/application_services.h"
#include "shell/casebook_document.h"
#include "shell/proc_frame.h"
#include "shell/shell_state.h"

namespace orvan::test {
namespace {

struct Points {
    std::vector<double> xs;
    std::vector<double> ys;
};

// One store serves the whole program because the pane builders are plain functions without a
// context argument. A pane rebuilt after a second install therefore shows the new points.
Points& points()
{
    static Points data;
    return data;
}

int summaryPane(records::PaneView* view, int slot, int item)
{
    const auto& [xs, ys] = points();
    PaneText text;
    text.append("Window Test Analysis").endLine();
    text.append("Points").appendInteger(static_cast<int>(xs.size()), 8).endLine();
    return FinishTextPane(view, slot, item, text);
}

int pointsPane(records::PaneView* view, int slot, int item)
{
    const auto& [xs, ys] = points();
    PaneText text;
    text.appendPadded("x", 12).appendPadded("y", 12).endLine();
    for (std::size_t k = 0; k < xs.size(); ++k)
        text.appendNumberRight(xs[k], 12).appendNumberRight(ys[k], 12).endLine();
    return FinishTextPane(view, slot, item, text);
}

int graphPane(records::PaneView* view, int slot, int item, bool line)
{
    // The flag is captured by value, so the scatter and line items share this code and differ in
    // the title and the final draw call.
    return BuildGraphPane(view, slot, item, 0u, [line](AnalysisRecord&) {
        const auto& [xs, ys] = points();
        // Zero-based row numbers, one for each point; addPoints takes them, addLine does not.
        std::vector<std::int32_t> rows(xs.size());
        for (std::size_t k = 0; k < rows.size(); ++k)
            rows[k] = static_cast<std::int32_t>(k);
        GraphBuilder& g = graphBuilder();
        g.scaleAxisToData(1, xs, 'N');
        g.scaleAxisToData(2, ys, 'N');
        g.setTickCounts();
        g.graphTitle = line ? "Line of y" : "Plot of y";
        g.xAxisTitle = "x";
        g.yAxisTitle = "y";
        g.AddGraphTitles();
        g.AddGraphAxis(1, 1, 1);
        g.AddGraphAxis(2, 1, 1);
        if (line)
            g.addLine(xs, ys, 1);
        else
            g.addPoints(xs, ys, rows, 0, 1);
    });
}

int scatterPane(records::PaneView* view, int slot, int item)
{
    return graphPane(view, slot, item, false);
}

int linePane(records::PaneView* view, int slot, int item)
{
    return graphPane(view, slot, item, true);
}

int testItem(records::PaneView* view, int slot, int item)
{
    // The five null entries keep the graph builders at indexes 7 and 8. Without them the graphs
    // would answer to other item numbers.
    static constexpr PaneBuilder builders[] = {summaryPane, pointsPane, nullptr,     nullptr, nullptr,
                                               nullptr,     nullptr,    scatterPane, linePane};
    return BuildItem(view, slot, item, builders, ErrorPanes::ItemShowsIt);
}

int testBegin(int slot)
{
    AnalysisRecord* record = analysisRecord(slot);
    if (!record)
        return 0;
    startBegin(*record, 0, 0);
    markBegun(*record);
    return 1;
}

const BuiltInEntries kEntries{nullptr, testBegin, testBegin, testItem, nullptr, nullptr, nullptr};

// The slot a launcher's free-slot search gives.
int freeSlot(const records::COrvanDoc& casebook)
{
    // The lowest free slot wins: with slots 0 and 1 in use the result is 2, and handOver then
    // raises the high-water mark to at least 3.
    for (int slot = 0; slot < records::kAnalysisSlotCount; ++slot)
        if (!casebook.slotInUse[static_cast<std::size_t>(slot)])
            return slot;
    return -1;
}

COrvanDoc& handOver(int textItems, int graphItems)
{
    COrvanDoc& casebook = *shell().casebookDocument;
    casebook.launchSlot = freeSlot(casebook);
    // As a launcher records its launch.
    casebook.slotHighWater = std::max(casebook.slotHighWater, casebook.launchSlot + 1);
    // The row count is taken at this moment, so a sheet column the analysis needs has to be added
    // before the window is opened.
    casebook.launchRows = gridell::GetNrows();
    casebook.launchLengthChanged = 0;
    casebook.defaultTabularItems = textItems;
    casebook.defaultGraphicalItems = graphItems;
    return casebook;
}

void showFirstPane(AnalysisRecord& record)
{
    // The item number is set before the views are told, so the update finds it in the record.
    record.textPaneItem[0] = 1;
    record.UpdateAllViews(nullptr, 0, nullptr);
}

}  // namespace

void installWindowTestAnalysis(std::vector<double> xs, std::vector<double> ys)
{
    points() = {std::move(xs), std::move(ys)};
    installBuiltInEntries(builtInAnalysisName(kWindowTestCode), &kEntries);
}

void removeWindowTestAnalysis()
{
    // A null entry set takes the registration away; the points stay in the store until the next
    // install replaces them.
    installBuiltInEntries(builtInAnalysisName(kWindowTestCode), nullptr);
}

void addSheetColumn(const std::string& name, const std::vector<double>& values)
{
    gridell::AddColumn(name, 'N', 13, 0);
    // The column was just appended, so the new column count is also its one-based number.
    const int column = gridell::GetNcols();
    gridell::TieFile(0);
    gridell::SetLength(column, static_cast<int>(values.size()), 0);
    // Rows count from 1 in the sheet and from 0 in the vector, and the cells are set from text.
    for (std::size_t row = 0; row < values.size(); ++row)
        gridell::MySSSetData(column, static_cast<int>(row) + 1, platform::formatShortest(values[row]));
    gridell::UntieFile();
}

CProcFrame* openBuiltInWindow(int code, int textItems, int graphItems,
                              const std::function<void(AnalysisRecord&)>& setUp)
{
    handOver(textItems, graphItems);
    CProcFrame* frame = OpenAnalysisWindow();
    AnalysisRecord* record = frame ? frame->record() : nullptr;
    const BuiltInEntries* entries = builtInEntries(code);
    if (!record || !entries || !entries->begin)
        return nullptr;
    record->procCode = code;
    const std::string title = LoadResString(code);
    frame->activeDocument()->setTitle(title.empty() ? "Window Test Analysis" : title);
    record->tabularItemCount = textItems;
    record->graphicalItemCount = graphItems;
    // Launch values come first so that setUp can still change what they put in the record; both
    // must precede begin.
    takeLaunchValues(*record);
    if (setUp)
        setUp(*record);
    if (!entries->begin(record->slot))
        return nullptr;
    showFirstPane(*record);
    return frame;
}

CProcFrame* openModuleWindow(int textItems, int graphItems)
{
    COrvanDoc& casebook = handOver(textItems, graphItems);
    const int slot = casebook.launchSlot;
    // The dialog entry runs before there is a window. The library then moves into the frame, which
    // is why setup and begin are looked up through the frame's module.
    platform::PluginLibrary module = loadAnnouncedModule(*moduleFileOf(records::kFirstCustomCode));
    refreshCustomProcedures(module);
    auto* dialog = module.entry<records::DialogEntryL>("TestDialog");
    if (!dialog || !dialog(slot, &casebook, nullptr, nullptr, 0, 0))
        return nullptr;
    CProcFrame* frame = OpenAnalysisWindow(std::move(module));
    AnalysisRecord* record = frame ? frame->record() : nullptr;
    auto* setup = frame ? frame->module().find<records::SetupEntryVariant>("TestSetup") : nullptr;
    auto* begin = frame ? frame->module().find<records::BeginEntry2>("TestBegin") : nullptr;
    if (!record || !setup || !begin)
        return nullptr;
    std::string titles;
    setup(slot, record, frame, titles, 0, 0);
    // The title ends at the first zero character; if there is none, find returns npos and substr
    // takes the whole string.
    frame->activeDocument()->setTitle(titles.substr(0, titles.find('\0')));
    begin(slot, 0, 0);
    showFirstPane(*record);
    return frame;
}

void showAllItems(CProcFrame& frame)
{
    AnalysisRecord& record = *frame.record();
    for (int row = 0; row < records::kPaneCount; ++row) {
        const auto r = static_cast<std::size_t>(row);
        // Rows past the smaller of item count and row count get 0. With 2 items and 3 rows the
        // panes hold items 1, 2 and 0.
        record.textPaneItem[r] = row < std::min(record.tabularItemCount, frame.textRowCount()) ? row + 1 : 0;
        record.graphPaneItem[r] =
            row < std::min(record.graphicalItemCount, frame.graphRowCount()) ? records::kFirstGraphItem + row : 0;
        record.itemDirty[r] = 1;
        // itemDirty is indexed by item number minus one, so graph item kFirstGraphItem + r lies at
        // this index.
        record.itemDirty[r + records::kFirstGraphItem - 1] = 1;
    }
    frame.ArrangePanes(0);
    frame.ArrangePanes(1);
}

void settleWindows()
{
    // Handling one event may post another, so a single pass might leave work behind.
    for (int k = 0; k < 3; ++k)
        QApplication::processEvents();
    // A frame owns its module, so closed windows have to go before the libraries they give up are
    // released.
    platform::flushClosedWindows();
    platform::releaseDeferredLibraries();
}

}  // namespace orvan::test

/*
 * Turns a print command given to a pane into a job and gathers what its pages show. The command
 * first settles the scope, then runPaneJob asks the dialog and hands runPrintJob a layout
 * callback. Each pass of that callback goes through PrintPane or PrintAnalysis to PrintPanes,
 * which collects texts and graph numbers for layoutAnalysisPanes. The steps talk to each other
 * through the one PrintJobState and the framework's current record, so both must be set before the
 * code that reads them runs.
 */
#include "shell/pane_printing.h"

#include <QWidget>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "analysis/framework/record_slots.h"
#include "analysis/framework/framework_state.h"
#include "records/program_commands.h"
#include "shell/print_dialogs.h"
#include "commentary/notarin.h"
#include "platform/canvas.h"
#include "platform/static_splitter.h"
#include "platform/message_box.h"
#include "records/casebook_record.h"
#include "shell/casebook_document.h"
#include "shell/graph_interaction.h"
#include "shell/print_jobs.h"
#include "shell/proc_view_graph.h"
#include "shell/proc_view_text.h"
#include "shell/shell_state.h"

namespace orvan {
namespace {

// A pane row or a splitter column this small is taken as not shown.
constexpr int kShownSize = 10;
// At most this many analysis windows are open and not minimised at once.
constexpr int kOpenWindowLimit = 5;

bool isPrintCommand(int id)
{
    return id == commands::kFilePrint || id == commands::kFilePrintPreview || id == commands::kPrint ||
           id == commands::kPrintPreview || id == commands::kPrintPane;
}

// Gives 0 for an item outside the graph range. Inside it, the number in the pane's own graph
// record wins if it is not 0; otherwise the analysis record's table supplies it. Item
// kFirstGraphItem + 2, for example, looks at index 2 of both.
int graphNumberOfItem(const AnalysisRecord& record, int item)
{
    const int index = item - records::kFirstGraphItem;
    if (index < 0 || index >= records::kPaneCount)
        return 0;
    const auto i = static_cast<std::size_t>(index);
    if (const auto& graph = record.paneGraphRecords[i]; graph && graph->graphNumber != 0)
        return graph->graphNumber;
    return record.graphNumbers[i];
}

std::string joinedLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// The interpretive text is laid out for the printer's page width.
void setPageWidthFrom(platform::Canvas& measuring)
{
    notarin::SetPageWidth(&measuring);
}

// A job from its preparation to its end: the dialog (none for a preview), then the counting
// pass and the pages of the pane (running scope 0) or of the analysis.
void runPaneJob(CProcFrame& frame, int pageCode, TextPane* text, bool preview)
{
    PrintJobState& job = printJobState();
    job.previewing = preview ? 1 : 0;
    // Whole texts are the default; only the dialog of a single pane can change this below, so
    // previews and analysis prints ignore a selection.
    job.noSelection = 1;
    const bool single = job.runningScope == 0;
    // Graph codes start at 17, above the text codes: 19 is graph row 2, while 12 is text row 2.
    const bool graph = pageCode >= kGraphPanePageCode;
    std::unique_ptr<CPrintDialogBase> dialog;
    PrintKind kind = PrintKind::Analysis;
    if (single && graph) {
        kind = PrintKind::Graph;
        auto graphDialog = std::make_unique<CGraphPrintDialog>();
        graphDialog->m_nCaptionMode = 2;
        dialog = std::move(graphDialog);
    } else if (single) {
        kind = PrintKind::Text;
        const bool selected = text && text->hasTextSelection();
        auto textDialog = std::make_unique<CTextPrintDialog>();
        textDialog->m_nCaptionMode = 2;
        textDialog->m_bSelectionAllowed = selected;
        dialog = std::move(textDialog);
    } else {
        dialog = std::make_unique<CAnalysisPrintDialog>();
    }
    // Also runs when the dialog is cancelled, so the next job starts from scope 0. heldScope and
    // paneChoice are left alone, because a later print or preview takes them over.
    auto finish = [&job] {
        job.pagesPrinted = 0;
        job.previewing = 0;
        job.runningScope = 0;
    };
    if (!preview) {
        if (dialog->doModal() != platform::kIdOk) {
            finish();
            return;
        }
        if (auto* analysis = dynamic_cast<CAnalysisPrintDialog*>(dialog.get())) {
            // The dialog's choice is forced into 1 to 4 and kept one lower; PrintAnalysis adds the
            // 1 again. A choice of 3 is stored as 2 and prints page code 3, the text panes.
            job.paneChoice = std::clamp(analysis->m_nScope, 1, 4) - 1;
            job.allWindows = analysis->m_bAllWindows;
        } else {
            job.noSelection = dialog->printsAll() ? 1 : 0;
        }
    } else if (!single) {
        // A preview of the analysis shows the panes the dialog last chose, in this window.
        job.allWindows = 0;
    }
    // Only the slot is kept, and each pass looks the window up again. If the slot has no window by
    // then, the pass gives 0 pages.
    const int slot = frame.slot();
    auto layout = [&job, slot, pageCode, single](platform::Canvas& measuring, platform::PagePass pass) {
        CProcFrame* target = procFrame(slot);
        if (!target)
            return 0;
        // Page 0 is the counting pass, whose result becomes pageCount; any other pass adds one to
        // pagesPrinted. For a job of three pages, pass 0 stores 3 and passes 1 to 3 bring
        // pagesPrinted to 3.
        job.counting = pass.page == 0 ? 1 : 0;
        job.currentPage = pass.page;
        const int pages = single ? PrintPane(*target, pageCode, measuring, pass.output)
                                 : PrintAnalysis(*target, measuring, pass.output);
        if (job.counting)
            job.pageCount = pages;
        else
            ++job.pagesPrinted;
        job.counting = 0;
        return pages;
    };
    runPrintJob(preview ? nullptr : dialog.get(), kind, layout, preview);
    finish();
}

// The scope flags of a command, then its job. A pane prints itself (scope 0) or the analysis.
void paneCommand(CProcFrame& frame, int id, int pageCode, TextPane* text)
{
    PrintJobState& job = printJobState();
    // A preview also records its scope in heldScope, which kFilePrint reads: after kPrintPreview
    // it prints the analysis, after kFilePrintPreview the single pane. kPrint leaves heldScope as
    // it was. kPrintPane reaches the default and runs with the scope as it stands, which
    // runPaneJob resets to 0 after each job.
    switch (id) {
    case commands::kFilePrintPreview:
        job.runningScope = job.heldScope = 0;
        break;
    case commands::kPrintPreview:
        job.runningScope = job.heldScope = 1;
        break;
    case commands::kPrint:
        job.runningScope = 1;
        break;
    case commands::kFilePrint:
        job.runningScope = job.heldScope;
        break;
    default:
        break;
    }
    runPaneJob(frame, pageCode, text, id == commands::kFilePrintPreview || id == commands::kPrintPreview);
}

} // namespace

// Created on the first call and kept until the program ends. Every caller gets the same object, so
// a reference held across a dialog or a pass sees later changes.
PrintJobState& printJobState()
{
    static PrintJobState state;
    return state;
}

bool textPanePrintCommand(TextPaneView& pane, int id, platform::CommandUi* ui)
{
    if (!isPrintCommand(id))
        return false;
    // A pane without a place in a window disables the command, yet still answers true, so the
    // command counts as handled.
    const TextPanePlace here = pane.place();
    if (ui) {
        ui->enable(here.found());
        return true;
    }
    if (here.found())
        paneCommand(*here.frame, id, kTextPanePageCode + here.row, &pane);
    return true;
}

bool graphPanePrintCommand(CProcViewg& pane, int id, platform::CommandUi* ui)
{
    if (!isPrintCommand(id))
        return false;
    const CProcViewg::Place here = pane.place();
    if (ui) {
        ui->enable(here.frame && here.record);
        return true;
    }
    if (!here.frame || !here.record)
        return true;
    // What prints the analysis is carried out as the first text pane carries it out.
    PrintJobState& job = printJobState();
    bool analysis = id == commands::kPrint || id == commands::kPrintPreview;
    // The held scope must be read before the choice below, since it alone decides whether this
    // print covers the graph or the whole analysis.
    if (id == commands::kFilePrint) {
        job.runningScope = job.heldScope;
        analysis = job.runningScope != 0;
    }
    framework().currentRecord = here.record;
    TextPane* first = here.frame->textPane(0);
    if (analysis && first) {
        paneCommand(*here.frame, id, kTextPanePageCode, first);
        return true;
    }
    if (id == commands::kFilePrintPreview)
        job.runningScope = job.heldScope = 0;
    runPaneJob(*here.frame, kGraphPanePageCode + here.row, nullptr,
               id == commands::kFilePrintPreview || id == commands::kPrintPreview);
    return true;
}

// Gives 0 pages while a graph holds the mouse. A single pane's numbering starts afresh, hence the
// first page of 0.
int PrintPane(CProcFrame& frame, int pageCode, platform::Canvas& measuring, platform::Canvas* output)
{
    if (graphHoldsMouse())
        return 0;
    if (AnalysisRecord* record = frame.record())
        framework().currentRecord = record;
    setPageWidthFrom(measuring);
    return frame.PrintPanes(measuring, output, pageCode, 0);
}

int PrintAnalysis(CProcFrame& frame, platform::Canvas& measuring, platform::Canvas* output)
{
    if (graphHoldsMouse())
        return 0;
    AnalysisRecord* record = frame.record();
    if (!record)
        return 0;
    framework().currentRecord = record;
    setPageWidthFrom(measuring);
    const PrintJobState& job = printJobState();
    const int pageCode = job.paneChoice + 1;
    // A preview stays with this window even if every window was chosen.
    if (!job.allWindows || job.previewing)
        return frame.PrintPanes(measuring, output, pageCode, 0);

    // Every window in use, in slot order; a minimised one is restored for its turn. With more
    // than five in use all are minimised first, so that restoring one keeps within the limit.
    const records::COrvanDoc& casebook = record->casebook();
    // Read before any window is minimised below, or the frame would seem to have been minimised
    // from the start.
    const bool thisWasMinimised = frame.isMinimised();
    std::vector<int> inUse;
    std::vector<int> shown;
    // The clamp keeps the loop inside slotInUse whatever high-water mark the Casebook holds.
    const int highWater = std::clamp<int>(casebook.slotHighWater, 0, records::kCasebookSlotCount);
    for (int slot = 0; slot < highWater; ++slot) {
        if (!casebook.slotInUse[static_cast<std::size_t>(slot)] || !procFrame(slot))
            continue;
        inUse.push_back(slot);
        if (!procFrame(slot)->isMinimised())
            shown.push_back(slot);
    }
    // Five windows in use stay as they are; a sixth makes all of them minimised. Those that were
    // open are already listed in shown, so they can be reopened afterwards.
    const bool crowded = static_cast<int>(inUse.size()) > kOpenWindowLimit;
    if (crowded)
        for (int slot : inUse)
            procFrame(slot)->showWindow(platform::ShowState::ShowMinimized);
    int page = 0;
    for (int slot : inUse) {
        CProcFrame* window = procFrame(slot);
        if (!window)
            continue;
        const bool minimised = window->isMinimised();
        if (minimised) {
            window->showWindow(platform::ShowState::Restore);
            window->repaint();
        }
        // The current record has to follow the window being printed, not the one that took the
        // command.
        if (AnalysisRecord* current = window->record())
            framework().currentRecord = current;
        // The last page of one window is the starting point of the next: if the first ends at 4,
        // the second receives 4 and numbers on from there.
        page = window->PrintPanes(measuring, output, pageCode, page);
        if (minimised)
            window->showWindow(platform::ShowState::ShowMinimized);
    }
    if (crowded)
        for (int slot : shown)
            if (CProcFrame* window = procFrame(slot))
                window->showWindow(platform::ShowState::ShowNormal);
    if (!thisWasMinimised)
        frame.showWindow(platform::ShowState::ShowNormal);
    // Later code again finds the record of the window that issued the job.
    framework().currentRecord = record;
    return page;
}

int CProcFrame::PrintPanes(platform::Canvas& measuring, platform::Canvas* output, int pageCode, int firstPage)
{
    AnalysisRecord* current = record();
    ShellState& state = shell();
    // Returning firstPage unchanged lets a window with nothing to print leave the running page
    // number intact.
    if (!current || !state.casebookDocument)
        return firstPage;
    const PrintJobState& job = printJobState();
    const COrvanDoc& casebook = *state.casebookDocument;
    const bool textShown = outer_ && outer_->paneCount() > 0 && outer_->currentSize(0) > kShownSize;
    const bool graphsShown = outer_ && outer_->paneCount() > 1 && outer_->currentSize(1) > kShownSize;
    AnalysisPanes panes;
    // Every row adds one entry to each of the four lists, an empty text or graph number 0 where
    // there is nothing, so that index r means row r in all of them.
    for (int row = 0; row < records::kPaneCount; ++row) {
        const auto r = static_cast<std::size_t>(row);
        std::string text;
        if (TextPane* pane = textPane(row); pane && current->textPaneItem[r] != 0) {
            // A single pane prints the selected lines when the dialog chose the selection.
            if (pageCode == kTextPanePageCode + row && !job.noSelection && pane->hasTextSelection())
                text = joinedLines(pane->rangeLines());
            else
                text = pane->paneText();
        }
        panes.texts.push_back(std::move(text));
        const int item = current->graphPaneItem[r];
        panes.graphNumbers.push_back(item != 0 && graphView(row) ? graphNumberOfItem(*current, item) : 0);
        // A row counts as shown only if its column is, if it lies below both the item count and
        // the row count, and if it is tall enough. The row test comes before currentSize: with 3
        // items and 7 rows, only rows 0 to 2 are measured.
        panes.textShown.push_back(textShown && row < std::min(current->tabularItemCount, textRowCount()) &&
                                  text_->currentSize(row) > kShownSize);
        panes.graphShown.push_back(graphsShown && row < std::min(current->graphicalItemCount, graphRowCount()) &&
                                   graph_->currentSize(row) > kShownSize);
    }
    const platform::PageSettings settings = casebookPageSettings(casebook, state.dataSheetFont);
    platform::Canvas* target = output ? output : &measuring;
    // The counting pass gets no output canvas and page 0. A page pass gets its page number and the
    // output, or the measuring canvas when there is no separate output.
    const platform::PagePass pass{job.counting ? nullptr : target, job.counting ? 0 : job.currentPage};
    return layoutAnalysisPanes(measuring, settings, casebook, panes, pageCode, firstPage, pass);
}

} // namespace orvan

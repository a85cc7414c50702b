/*
 * Carries out the steps of a run on an open analysis: building its items, writing text and graphs,
 * excluding rows, setting item options, saving results and printing to PDF. Each step finds the
 * record and the headless frame by slot number, dispatches the program's own command and lets it
 * settle before reading the result. Steps that open a dialog set up its driver first and ask for
 * the outcome afterwards. Text comes from the frame's captured panes, graphs by their graph
 * number, and Commentator paragraphs through a hook on the framework's interpret pointer. A step
 * that fails writes a message or returns a status other than kRunDone, and the steps after it in
 * the same function are not tried.
 */
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "analysis/dialogs/item_options_dialog.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/analysis_window.h"
#include "analysis/framework/command_dispatch.h"
#include "analysis/framework/framework_state.h"
#include "analysis/framework/options_dispatch.h"
#include "datasheet/data_access.h"
#include "platform/dialog.h"
#include "platform/document_view.h"
#include "platform/exceptions.h"
#include "platform/print_job.h"
#include "platform/text_encoding.h"
#include "shell/casebook_document.h"
#include "shell/commentator_window.h"
#include "shell/casebook_view.h"
#include "shell/data_sheet_window.h"
#include "shell/page_setup.h"
#include "shell/pinboard_print.h"
#include "shell/pinboard_window.h"
#include "shell/print_dialogs.h"
#include "shell/print_jobs.h"
#include "shell/proc_frame.h"
#include "shell/shell_state.h"
#include "tools/graph_files.h"
#include "tools/headless_window.h"
#include "tools/run_steps.h"

namespace orvan::run {
namespace {

// Graph items are built only where the run uses them: files of them, Exclude (offered by a
// graph item), a graph item's options, a saved Casebook (which keeps the panes' items), the
// Pinboard's steps (which copy and follow the panes) or printing.
bool needsGraphItems(const RunOptions& options)
{
    return options.graphsFolder || options.graphVisitor || !options.excludedRows.empty() || options.saveCasebook ||
           !options.pinboardSteps.empty() || !options.prints.empty() ||
           std::any_of(options.itemOptions.begin(), options.itemOptions.end(),
                       [](const ItemOption& option) { return option.item >= records::kFirstGraphItem; });
}

// Without a list every item is shown; a list that is given but empty shows none.
bool shown(const RunOptions& options, int item)
{
    return !options.items || std::find(options.items->begin(), options.items->end(), item) != options.items->end();
}

// Exclude is offered while a graph item of the analysis lets points be excluded.
constexpr std::uint32_t kExcludeFeature = 1u << 22;

// Each kind of item has its own mask, with bit 0 for its first item: text item 3 tests bit 2, and
// the graph item kFirstGraphItem tests bit 0. hasItem is evaluated before the shift, so item 0
// never leads to a shift by a negative count.
bool hasOptions(const AnalysisRecord& record, int item)
{
    const bool text = item < records::kFirstGraphItem;
    const std::uint32_t mask =
        static_cast<std::uint32_t>(text ? record.tabularOptionsMask : record.graphicalOptionsMask);
    const int bit = text ? item - 1 : item - records::kFirstGraphItem;
    return hasItem(record, item) && (mask >> bit & 1u) != 0;
}

// The Pinboard's print dialog as its Print command shows it: the current page chosen, pages 1
// to the last proposed.
std::unique_ptr<CPrintDialogBase> pinboardPrintDialog()
{
    CVxgalFrame* pinboard = shell().pinboardFrame;
    auto dialog = std::make_unique<CGalleryPrintDialog>(pinboard ? pinboard->model().currentPage() : 1);
    dialog->m_nRange = 1;
    // Without a Pinboard the dialog keeps its own page limits; printPinboard then reports the
    // missing Pinboard as the print's error.
    if (pinboard) {
        dialog->m_nMaxPage = pinboard->GetPageCount();
        dialog->m_nTo = dialog->m_nMaxPage;
    }
    return dialog;
}

platform::PrintResult printPinboard(const CPrintDialogBase& dialog, const std::filesystem::path& pdf)
{
    ShellState& state = shell();
    CVxgalFrame* pinboard = state.pinboardFrame;
    if (!pinboard)
        return {0, "the program has no Pinboard"};
    // The cast is unchecked: the caller must pass the dialog made by pinboardPrintDialog. The page
    // range is read here, after the dialog has been answered.
    const auto& gallery = static_cast<const CGalleryPrintDialog&>(dialog);
    const int first = gallery.firstPage();
    const int last = gallery.lastPage();
    const COrvanDoc& casebook = *state.casebookDocument;
    const platform::PageSettings page = casebookPageSettings(casebook, state.dataSheetFont);
    return platform::printToPdf(pdf, [&](platform::Canvas& measuring, platform::PagePass pass) {
        return layoutPinboardPages(*pinboard, measuring, page, casebook, first, last, pass);
    });
}

} // namespace

// Gives each pane row the item of the same position, so text row 0 holds item 1 and graph row 0
// holds kFirstGraphItem. The counts are clamped to the rows there are, and rows beyond the count
// keep what they held. When the run has no use for graphs their count is taken as 0 and no graph
// row is assigned.
void buildEveryItem(AnalysisRecord& record, const RunOptions& options)
{
    const int texts = std::clamp(record.tabularItemCount, 0, records::kPaneCount);
    const int graphs = needsGraphItems(options) ? std::clamp(record.graphicalItemCount, 0, records::kPaneCount) : 0;
    for (int row = 0; row < texts; ++row)
        record.textPaneItem[static_cast<std::size_t>(row)] = row + 1;
    for (int row = 0; row < graphs; ++row)
        record.graphPaneItem[static_cast<std::size_t>(row)] = records::kFirstGraphItem + row;
    // The views are told only after both arrays are filled, so a build sees the complete
    // assignment.
    record.UpdateAllViews(nullptr, 0, nullptr);
}

// The number in the pane's own graph record comes first; if there is no such record, or its number
// is 0, the number kept for the row in the analysis record is used. Callers here pass only rows
// below the clamped graph count.
int graphNumberOf(const AnalysisRecord& record, int row)
{
    const auto index = static_cast<std::size_t>(row);
    if (const auto& graph = record.paneGraphRecords[index]; graph && graph->graphNumber != 0)
        return graph->graphNumber;
    return record.graphNumbers[index];
}

// Text and graph items are numbered in separate ranges, so there can be a gap between them. With 3
// text items, numbers 1 to 3 exist, and 4 up to kFirstGraphItem - 1 do not; with 2 graph items,
// kFirstGraphItem and the number after it exist.
bool hasItem(const AnalysisRecord& record, int item)
{
    return item < records::kFirstGraphItem
               ? item >= 1 && item <= record.tabularItemCount
               : item - records::kFirstGraphItem < record.graphicalItemCount && item <= records::kItemCount;
}

// Null when the slot has no window and also when its window is of another class, so callers test
// the result before using it.
HeadlessAnalysisFrame* headlessFrame(int slot)
{
    return dynamic_cast<HeadlessAnalysisFrame*>(analysisWindow(slot));
}

// Puts capture in place of the framework's interpret function for the lifetime of this object and
// keeps the program's function to pass calls on to. If the framework has none, nothing is
// installed and paragraph gives no text. Only one object may be live at a time, since active()
// holds a single pointer.
CommentatorSends::CommentatorSends() : program_(framework().interpret)
{
    if (!program_)
        return;
    // The object is registered before the hook goes in, because capture looks it up on every call;
    // the destructor undoes the two in the opposite order.
    active() = this;
    framework().interpret = &capture;
}

CommentatorSends::~CommentatorSends()
{
    if (!program_)
        return;
    framework().interpret = program_;
    active() = nullptr;
}

// An item counts as having sent a paragraph if capture saw it go through the program's route, or
// if the frame noticed it going straight to the Commentator during the build. The paragraph itself
// is not stored: it is shown in the Commentator again and read from that window's text. No value
// means that nothing was sent, which differs from an empty paragraph.
std::optional<std::string> CommentatorSends::paragraph(AnalysisRecord& record, int item) const
{
    CNotarinView* view = shell().commentatorView;
    const HeadlessAnalysisFrame* frame = headlessFrame(record.slot);
    if (!program_ || !view || !(sent_.contains({&record, item}) || (frame && frame->sentParagraph(item))))
        return std::nullopt;
    showPaneInterpretation(record, item);
    return view->windowText();
}

// The hook is a plain function pointer and can carry no object, so capture finds its object
// through this one static pointer.
CommentatorSends*& CommentatorSends::active()
{
    static CommentatorSends* sends = nullptr;
    return sends;
}

int CommentatorSends::capture(records::CProcDoc* record, int item, std::string& buffer, int bufferSize, int width,
                              int toWindow)
{
    CommentatorSends* sends = active();
    // Only calls meant for the window and naming a record and an item are noted. Every call, noted
    // or not, goes on to the program's function with the same arguments, and its result is
    // returned.
    if (toWindow && record && item > 0)
        sends->sent_.insert({record, item});
    return sends->program_(record, item, buffer, bufferSize, width, toWindow);
}

// Builds the analysis, then writes its text items and after them its graph items. When several
// analyses are written, each gets a heading, and its graph files a prefix such as "analysis-2-"
// for slot 2, so that files of different analyses keep apart in one folder.
int writeAnalysis(int slot, bool several, const RunOptions& options, const CommentatorSends& commentator,
                  std::ostream& out, std::ostream& err)
{
    if (AnalysisRecord* record = analysisRecord(slot))
        buildEveryItem(*record, options);
    settle();
    // The record is looked up again after settling instead of keeping the pointer used for the
    // build; if it or the frame is gone, the slot is reported as having no window.
    const AnalysisRecord* record = analysisRecord(slot);
    const HeadlessAnalysisFrame* frame = headlessFrame(slot);
    if (!record || !frame) {
        err << "orvan-run: analysis " << slot << " has no window\n";
        return kRunFileOrUsageError;
    }
    // All requested items are checked before the first line is written, so a wrong item number
    // leaves the output without a partial result.
    if (options.items)
        for (const int item : *options.items)
            if (!hasItem(*record, item)) {
                err << "orvan-run: analysis " << slot << " has no item " << item << '\n';
                return kRunFileOrUsageError;
            }
    if (several) {
        const platform::Document* document = frame->activeDocument();
        out << "=== analysis " << slot << ": " << platform::cp1252ToUtf8(document ? document->title() : std::string())
            << '\n';
    }
    for (int row = 0; row < std::clamp(record->tabularItemCount, 0, records::kPaneCount); ++row) {
        if (!shown(options, row + 1))
            continue;
        const std::string text = outputText(frame->textPane(row).text());
        out << "=== item " << row + 1 << ": " << platform::cp1252ToUtf8(paneItemName(*record, row + 1)) << '\n' << text;
        // The next heading has to start on a line of its own, so a text that does not end its last
        // line is given a line end. An empty text needs none, as the heading has already ended its
        // line.
        if (!text.empty() && text.back() != '\n')
            out << '\n';
    }
    out.flush();
    if (!options.graphsFolder && !options.graphVisitor)
        return kRunDone;
    const std::string prefix = several ? "analysis-" + std::to_string(slot) + "-" : std::string();
    try {
        for (int row = 0; row < std::clamp(record->graphicalItemCount, 0, records::kPaneCount); ++row) {
            const int item = records::kFirstGraphItem + row;
            if (!shown(options, item))
                continue;
            // The visitor is called for each shown graph item whether or not a folder is given;
            // without a folder that is all that happens to the item.
            if (options.graphVisitor)
                options.graphVisitor(item, graphNumberOf(*record, row));
            if (!options.graphsFolder)
                continue;
            GraphFileSize pane = options.graphSize.value_or(GraphFileSize{});
            pane.markerScale = options.graphScale.value_or(1.0);
            writeGraphFiles(graphNumberOf(*record, row), *options.graphsFolder, item, prefix, pane);
            if (options.commentator != true)
                continue;
            // The heading is written even when the item sent no paragraph, so each graph item
            // written to a file also appears in the output.
            out << "=== item " << item << ": " << platform::cp1252ToUtf8(paneItemName(*record, item)) << '\n';
            // The record is fetched anew because paragraph needs one it may change, while the
            // pointer held here is to a const record.
            if (const auto paragraph = commentator.paragraph(*analysisRecord(slot), item)) {
                const std::string text = outputText(*paragraph);
                out << text;
                if (!text.empty() && text.back() != '\n')
                    out << '\n';
            }
            out.flush();
        }
    } catch (const platform::FileError& failure) {
        err << "orvan-run: " << failure.what() << '\n';
        return kRunFileOrUsageError;
    }
    return kRunDone;
}

// Needs the graph items to have been built, because the offer is read from the feature masks
// stored in the frame. One graph item with the Exclude bit is enough. A missing record or frame
// leaves the offer false and so ends in the same message.
int excludeRows(int slot, const std::vector<int>& rows, std::ostream& err)
{
    const AnalysisRecord* record = analysisRecord(slot);
    const HeadlessAnalysisFrame* frame = headlessFrame(slot);
    bool offered = false;
    for (int row = 0; record && frame && row < std::clamp(record->graphicalItemCount, 0, records::kPaneCount); ++row)
        offered = offered || (frame->paneFeatureMask(records::kFirstGraphItem + row) & kExcludeFeature) != 0;
    if (!offered) {
        err << "orvan-run: the analysis offers no Exclude\n";
        return kRunFileOrUsageError;
    }
    // Each exclusion is settled before the next is dispatched, so the rows take effect one after
    // another in the order given.
    for (const int row : rows) {
        DispatchExclude(slot, row);
        settle();
    }
    return kRunDone;
}

namespace {

// The item's options command, as its pane's menu gives it.
void openOptions(AnalysisRecord& record, HeadlessAnalysisFrame& frame, int slot, int item)
{
    // Callers check the item with hasOptions first; that keeps the row within the panes, so
    // graphPane does not give null here. Text item 1 belongs to row 0, as kFirstGraphItem does
    // among the graphs.
    if (item < records::kFirstGraphItem) {
        DispatchTextOpts(frame.textPane(item - 1), slot, item);
    } else {
        const auto row = static_cast<std::size_t>(item - records::kFirstGraphItem);
        // The graph options command works on the framework's current graph record, so it is set to
        // this pane's before the dispatch.
        framework().currentGraphRecord = record.paneGraphRecords[row].get();
        DispatchGraphOpts(*frame.graphPane(static_cast<int>(row)), slot, item);
    }
    settle();
}

} // namespace

// Finds out the fields by really opening each options dialog: the driver lists them while the
// dialog is up and then presses Cancel, so the listing accepts no change. Items without options
// are passed over.
int listItemFields(int slot, std::ostream& out)
{
    AnalysisRecord* record = analysisRecord(slot);
    HeadlessAnalysisFrame* frame = headlessFrame(slot);
    if (!record || !frame)
        return kRunFileOrUsageError;
    for (int item = 1; item <= records::kItemCount; ++item) {
        if (!hasOptions(*record, item))
            continue;
        platform::DialogDriver driver;
        driver.drive = [&out, item](platform::DialogSession& session) {
            listFields(session, item, out);
            session.press(platform::kIdCancel);
        };
        // Declared after the driver, so it is destroyed first and the driver outlives its use.
        // Both last for one item, because the driver has the item number built in.
        const platform::ScopedDialogDriver scoped(driver);
        openOptions(*record, *frame, slot, item);
    }
    out.flush();
    return kRunDone;
}

// Opens one dialog per item, with all of that item's settings together. Items come in the order of
// first mention: settings for items 3, 5 and 3 open item 3 once with two settings, then item 5.
// Settings are converted item by item, so an unusable one for item 5 is reported after item 3 has
// been dealt with.
int setItemOptions(int slot, const std::vector<ItemOption>& given, const RunDialogs& dialogs, std::ostream& err)
{
    std::vector<int> items;
    for (const ItemOption& option : given)
        if (std::find(items.begin(), items.end(), option.item) == items.end())
            items.push_back(option.item);
    for (const int item : items) {
        std::vector<Setting> settings;
        for (const ItemOption& option : given) {
            if (option.item != item)
                continue;
            auto setting = programSetting(option.setting, err);
            if (!setting)
                return kRunFileOrUsageError;
            settings.push_back(std::move(*setting));
        }
        // Looked up afresh for each item, since accepting the previous dialog may have changed the
        // analysis.
        AnalysisRecord* record = analysisRecord(slot);
        HeadlessAnalysisFrame* frame = headlessFrame(slot);
        if (!record || !frame || !hasOptions(*record, item)) {
            err << "orvan-run: item " << item << " has no options\n";
            return kRunFileOrUsageError;
        }
        // The step must exist before the dialog is opened, because it supplies the answers while
        // openOptions runs; its outcome can be asked for only after that.
        const DialogStep step(StepDialogs::Every, std::move(settings), dialogs);
        openOptions(*record, *frame, slot, item);
        if (const int status = step.outcome("the options of item " + std::to_string(item), err); status != kRunDone)
            return status;
    }
    return kRunDone;
}

// Each choice becomes a setting that ticks its check box with "1", along with a name if one was
// given. All names are converted and the command's presence is checked before the dialog is
// opened, so either failure leaves nothing saved.
int saveResults(int slot, const std::vector<SavedResultChoice>& chosen, const RunDialogs& dialogs, std::ostream& err)
{
    std::vector<Setting> settings;
    for (const SavedResultChoice& choice : chosen) {
        std::optional<std::string> name;
        if (choice.name) {
            name = programText(*choice.name, "the name for check box " + std::to_string(choice.checkBox), err);
            if (!name)
                return kRunFileOrUsageError;
        }
        settings.push_back({choice.checkBox, "1", name});
    }
    if (!HasSaveResults(slot)) {
        err << "orvan-run: the analysis has no Save Results\n";
        return kRunFileOrUsageError;
    }
    const DialogStep step(StepDialogs::Every, std::move(settings), dialogs);
    DispatchSaveResults(slot);
    settle();
    return step.outcome("Save Results", err);
}

int runPrinting(const RunOptions& options, int slot, const RunDialogs& dialogs, std::ostream& err)
{
    ShellState& state = shell();
    COrvanDoc& casebook = *state.casebookDocument;
    // Page setup comes before the prints, because each layout below reads its page settings from
    // the Casebook as this dialog leaves them.
    if (!options.pageSetup.empty()) {
        auto settings = programSettings(options.pageSetup, err);
        if (!settings)
            return kRunFileOrUsageError;
        const DialogStep step(StepDialogs::Every, std::move(*settings), dialogs);
        RunPageSetup(casebook);
        settle();
        if (const int status = step.outcome("--page-setup", err); status != kRunDone)
            return status;
    }
    for (const auto& [target, file] : options.prints) {
        // Converted again for each target, because the step below takes the settings over by move.
        auto settings = programSettings(options.printDialog, err);
        if (!settings)
            return kRunFileOrUsageError;
        // "pane:3" gives item 3; targets that name no single pane, such as "sheet" or "analysis",
        // give 0.
        const int item = target.rfind("pane:", 0) == 0 ? wholeNumber(target.substr(5)).value_or(0) : 0;
        std::unique_ptr<CPrintDialogBase> dialog;
        // Keeps the concrete type in reach after the dialog has moved into the base pointer. It
        // does not own the dialog, and is valid only within this pass of the loop.
        const CSheetPrintDialog* sheetDialog = nullptr;
        if (target == "sheet") {
            auto sheet = std::make_unique<CSheetPrintDialog>();
            sheetDialog = sheet.get();
            const tobrin::CellBlock selection = state.dataSheetView->grid().selection();
            // A selected column or a selected row is enough to offer the selection, which is then
            // also the preset choice. The upper limit is the number of rows, and at least 1 even
            // for an empty sheet.
            sheet->m_bSelectionAllowed = selection.lastColumn >= 0 || selection.lastRow >= 0;
            sheet->m_nMaxPage = std::max(1, gridell::GetNrows());
            sheet->m_nTo = sheet->m_nMaxPage;
            sheet->m_nRange = sheet->m_bSelectionAllowed ? 1 : 0;
            dialog = std::move(sheet);
        } else if (target == "analysis") {
            dialog = std::make_unique<CAnalysisPrintDialog>();
        } else if (target == "pinboard") {
            dialog = pinboardPrintDialog();
        } else if (target == "casebook" || target == "commentator") {
            auto text = std::make_unique<CTextPrintDialog>();
            text->m_nCaptionMode = target == "commentator" ? 1 : 0;
            dialog = std::move(text);
        } else if (item < records::kFirstGraphItem) {
            auto text = std::make_unique<CTextPrintDialog>();
            text->m_nCaptionMode = 2;
            dialog = std::move(text);
        } else {
            auto graph = std::make_unique<CGraphPrintDialog>();
            graph->m_nCaptionMode = 2;
            dialog = std::move(graph);
        }
        if (dialog) {
            const DialogStep step(StepDialogs::Every, std::move(*settings), dialogs);
            const bool confirmed = dialog->doModal() == platform::kIdOk;
            settle();
            if (const int status = step.outcome("--print " + target, err); status != kRunDone)
                return status;
            // A dialog that ended without OK, though its step counts as done, skips just this
            // target; the next one is still printed.
            if (!confirmed)
                continue;
        }
        const std::filesystem::path pdf = std::filesystem::absolute(file);
        platform::PrintResult result;
        // The dialog's fields are read only now, after it was answered, so they hold the run's
        // settings and not the presets from above.
        if (sheetDialog && sheetDialog->m_bPrintGrid) {
            state.dataSheetView->RefreshBrowse();
            result = platform::printJobToPdf(pdf, [&](QPrinter& printer) {
                return printSheetGrid(printer, state.dataSheetView->grid(), sheetDialog->m_nRange, sheetDialog->m_nFrom,
                                      sheetDialog->m_nTo, casebook.dataFilePath);
            });
        } else if (target == "sheet") {
            result = platform::printToPdf(pdf, sheetPageLayout(casebook, state.dataSheetFont, dialog->m_nRange,
                                                               dialog->m_nFrom, dialog->m_nTo, false));
        } else if (target == "pinboard") {
            result = printPinboard(*dialog, pdf);
        } else if (target == "casebook" || target == "commentator") {
            const bool commentator = target == "commentator";
            // The cast brings the two views to one pointer type, which the conditional expression
            // needs. Without a view an empty text is printed.
            const platform::EditView* view =
                commentator ? static_cast<const platform::EditView*>(state.commentatorView) : state.casebookView;
            const std::vector<std::string> lines = printLines(view ? view->windowText() : std::string());
            const platform::PageSettings page =
                casebookPageSettings(casebook, commentator ? state.commentatorFont : state.dataSheetFont);
            result = platform::printToPdf(pdf, [&](platform::Canvas& measuring, platform::PagePass pass) {
                return platform::layoutTextPages(
                    measuring, page, static_cast<int>(lines.size()),
                    [&](int i) { return lines[static_cast<std::size_t>(i)]; }, pass);
            });
        } else {
            const AnalysisRecord* record = analysisRecord(slot);
            const HeadlessAnalysisFrame* frame = headlessFrame(slot);
            // Item 0 stands for the whole analysis and so is not looked up as an item.
            if (!record || !frame || (item != 0 && !hasItem(*record, item))) {
                err << "orvan-run: --print " << target << ": the analysis has no such pane\n";
                return kRunFileOrUsageError;
            }
            AnalysisPanes panes;
            // Each list gets an entry for every pane row, with empty text, 0 or false where the
            // analysis has no item, so an index means the same row in all four.
            for (int row = 0; row < records::kPaneCount; ++row) {
                const bool text = row < std::clamp(record->tabularItemCount, 0, records::kPaneCount);
                const bool graph = row < std::clamp(record->graphicalItemCount, 0, records::kPaneCount);
                panes.texts.push_back(text ? frame->textPane(row).text() : std::string());
                panes.graphNumbers.push_back(graph ? graphNumberOf(*record, row) : 0);
                panes.textShown.push_back(text);
                panes.graphShown.push_back(graph);
            }
            // The whole analysis takes the scope chosen in its dialog. A single pane is coded by
            // its row: text item 3 gives 10 + 3 - 1 = 12, the first graph item 17 and the second
            // 18.
            const int pageCode = item == 0 ? static_cast<CAnalysisPrintDialog&>(*dialog).m_nScope
                                 : item < records::kFirstGraphItem ? 10 + item - 1
                                                                   : 17 + item - records::kFirstGraphItem;
            const platform::PageSettings page = casebookPageSettings(casebook, state.dataSheetFont);
            result = platform::printToPdf(pdf, [&](platform::Canvas& measuring, platform::PagePass pass) {
                return layoutAnalysisPanes(measuring, page, casebook, panes, pageCode, 0, pass);
            });
        }
        // The first print that fails ends the step; files printed for earlier targets remain.
        if (!result.error.empty()) {
            err << "orvan-run: --print " << target << ": " << result.error << '\n';
            return kRunFileOrUsageError;
        }
    }
    return kRunDone;
}

} // namespace orvan::run

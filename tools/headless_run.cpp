#include "tools/headless_run.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QLineEdit>
#include <QStyleOptionViewItem>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "analysis/dialogs/item_options_dialog.h"
#include "analysis/framework/analysis_record.h"
#include "analysis/framework/analysis_window.h"
#include "analysis/framework/command_dispatch.h"
#include "analysis/framework/framework_state.h"
#include "analysis/framework/options_dispatch.h"
#include "analysis/framework/procedure_codes.h"
#include "shell/page_setup.h"
#include "shell/print_dialogs.h"
#include "calllayer/grid_view.h"
#include "datasheet/data_access.h"
#include "datasheet/data_sheet.h"
#include "datasheet/sheet_csv.h"
#include "platform/clipboard.h"
#include "platform/clock.h"
#include "platform/command_target.h"
#include "platform/dialog.h"
#include "platform/document_view.h"
#include "platform/exceptions.h"
#include "platform/file_dialog.h"
#include "platform/mdi_frames.h"
#include "platform/message_box.h"
#include "platform/plugin_library.h"
#include "platform/print_job.h"
#include "platform/text_encoding.h"
#include "shell/analysis_launchers.h"
#include "shell/application_services.h"
#include "shell/casebook_commands.h"
#include "shell/casebook_document.h"
#include "shell/data_sheet_window.h"
#include "shell/main_frame.h"
#include "shell/commentator_window.h"
#include "shell/casebook_view.h"
#include "shell/orvan_app.h"
#include "shell/pinboard_doc.h"
#include "shell/pinboard_print.h"
#include "shell/pinboard_window.h"
#include "shell/print_jobs.h"
#include "shell/proc_frame.h"
#include "shell/shell_state.h"
#include "tools/graph_files.h"
#include "tools/dialog_steps.h"
#include "tools/headless_window.h"

namespace orvan::run {
namespace {

void settle()
{
    QApplication::processEvents();
    platform::flushClosedWindows();
}

// The clock stopped at the run's time, if it has one, for as long as the run lasts.
class StoppedClock {
public:
    explicit StoppedClock(std::optional<std::int64_t> seconds) : stopped_(seconds.has_value())
    {
        if (stopped_)
            platform::fixClock(seconds);
    }
    ~StoppedClock()
    {
        if (stopped_)
            platform::fixClock(std::nullopt);
    }
    StoppedClock(const StoppedClock&) = delete;
    StoppedClock& operator=(const StoppedClock&) = delete;

private:
    bool stopped_;
};

// The program for the run, ended on every way out.
class Program {
public:
    Program()
    {
        StartOptions options;
        options.showSplash = false;
        options.singleInstance = false;
        options.unseen = true;
        app_ = startApplication(options);
        settle();
    }
    ~Program()
    {
        if (app_)
            app_->ExitInstance();
        app_.reset();
        settle();
        platform::releaseDeferredLibraries();
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    explicit operator bool() const { return app_ != nullptr; }

private:
    std::unique_ptr<COrvanApp> app_;
};

// A pane's text for the output: UTF-8, lines ended by LF.
std::string outputText(const std::string& paneText)
{
    std::string text;
    text.reserve(paneText.size());
    for (char c : paneText)
        if (c != '\r')
            text.push_back(c);
    return platform::cp1252ToUtf8(text);
}

// Graph items are built only where the run uses them: files of them, Exclude (offered by a
// graph item), a graph item's options, a saved Casebook (which keeps the panes' items), the
// Pinboard's steps (which copy and follow the panes) or printing.
bool needsGraphItems(const RunOptions& options)
{
    return options.graphsFolder || !options.excludedRows.empty() || options.saveCasebook ||
           !options.pinboardSteps.empty() || !options.prints.empty() ||
           std::any_of(options.itemOptions.begin(), options.itemOptions.end(),
                       [](const ItemOption& option) { return option.item >= records::kFirstGraphItem; });
}

// Every text item of the analysis in a pane of its own, built, and so every graph item where
// the run needs them.
void buildEveryItem(AnalysisRecord& record, const RunOptions& options)
{
    const int texts = std::clamp(record.tabularItemCount, 0, records::kPaneCount);
    const int graphs = needsGraphItems(options) ? std::clamp(record.graphicalItemCount, 0, records::kPaneCount) : 0;
    for (int row = 0; row < texts; ++row)
        record.textPaneItem[static_cast<std::size_t>(row)] = row + 1;
    for (int row = 0; row < graphs; ++row)
        record.graphPaneItem[static_cast<std::size_t>(row)] = records::kFirstGraphItem + row;
    record.UpdateAllViews(nullptr, 0, nullptr);
}

int graphNumberOf(const AnalysisRecord& record, int row)
{
    const auto index = static_cast<std::size_t>(row);
    if (const auto& graph = record.paneGraphRecords[index]; graph && graph->graphNumber != 0)
        return graph->graphNumber;
    return record.graphNumbers[index];
}

// A text of the command line in the program's encoding.
std::optional<std::string> programText(const std::string& given, const std::string& what, std::ostream& err)
{
    auto converted = platform::utf8ToCp1252(given);
    if (!converted)
        err << "orvan-run: " << what << " holds a character the program cannot keep\n";
    return converted;
}

std::optional<std::map<int, std::string>> programFields(const std::map<int, std::string>& given, std::ostream& err)
{
    std::map<int, std::string> fields;
    for (const auto& [field, text] : given) {
        const auto converted = programText(text, "field " + std::to_string(field), err);
        if (!converted)
            return std::nullopt;
        fields.emplace(field, *converted);
    }
    return fields;
}

std::optional<Setting> programSetting(const ControlValue& given, std::ostream& err)
{
    const auto value = programText(given.value, "the value of control " + std::to_string(given.control), err);
    if (!value)
        return std::nullopt;
    return Setting{given.control, *value, std::nullopt, given.order};
}

bool hasItem(const AnalysisRecord& record, int item)
{
    return item < records::kFirstGraphItem
               ? item >= 1 && item <= record.tabularItemCount
               : item - records::kFirstGraphItem < record.graphicalItemCount && item <= records::kItemCount;
}

bool shown(const RunOptions& options, int item)
{
    return !options.items || std::find(options.items->begin(), options.items->end(), item) != options.items->end();
}

HeadlessAnalysisFrame* headlessFrame(int slot)
{
    return dynamic_cast<HeadlessAnalysisFrame*>(analysisWindow(slot));
}

// The sections that graph panes sent to the Commentator: a graph pane, once built, makes its
// item the Commentator's current section, whose paragraph the window shows as it shows it for
// the pane the user clicks.
class CommentatorSends {
public:
    CommentatorSends() : program_(framework().interpret)
    {
        if (!program_)
            return;
        active() = this;
        framework().interpret = &capture;
    }
    ~CommentatorSends()
    {
        if (!program_)
            return;
        framework().interpret = program_;
        active() = nullptr;
    }
    CommentatorSends(const CommentatorSends&) = delete;
    CommentatorSends& operator=(const CommentatorSends&) = delete;

    // The paragraph the Commentator window shows after the item's pane sent its section; none
    // when the pane sent none.
    std::optional<std::string> paragraph(AnalysisRecord& record, int item) const
    {
        CNotarinView* view = shell().commentatorView;
        if (!program_ || !view || !sent_.contains({&record, item}))
            return std::nullopt;
        showPaneInterpretation(record, item);
        return view->windowText();
    }

private:
    static CommentatorSends*& active()
    {
        static CommentatorSends* sends = nullptr;
        return sends;
    }
    static int capture(records::CProcDoc* record, int item, std::string& buffer, int bufferSize, int width,
                       int toWindow)
    {
        CommentatorSends* sends = active();
        if (toWindow && record && item > 0)
            sends->sent_.insert({record, item});
        return sends->program_(record, item, buffer, bufferSize, width, toWindow);
    }

    InterpretFunction program_;
    std::set<std::pair<const records::CProcDoc*, int>> sent_;
};

// Every item of the analysis in the slot written: its text items to the output, its graph
// items to files in the graphs folder (only the items asked for), and with the Commentator on
// the paragraph each graph pane sent it. When the run holds several analyses, a heading names
// each, and its graph files carry its slot.
int writeAnalysis(int slot, bool several, const RunOptions& options, const CommentatorSends& commentator,
                  std::ostream& out, std::ostream& err)
{
    if (AnalysisRecord* record = analysisRecord(slot))
        buildEveryItem(*record, options);
    settle();
    const AnalysisRecord* record = analysisRecord(slot);
    const HeadlessAnalysisFrame* frame = headlessFrame(slot);
    if (!record || !frame) {
        err << "orvan-run: analysis " << slot << " has no window\n";
        return kRunFileOrUsageError;
    }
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
        if (!text.empty() && text.back() != '\n')
            out << '\n';
    }
    out.flush();
    if (!options.graphsFolder)
        return kRunDone;
    const std::string prefix = several ? "analysis-" + std::to_string(slot) + "-" : std::string();
    try {
        for (int row = 0; row < std::clamp(record->graphicalItemCount, 0, records::kPaneCount); ++row) {
            const int item = records::kFirstGraphItem + row;
            if (!shown(options, item))
                continue;
            writeGraphFiles(graphNumberOf(*record, row), *options.graphsFolder, item, prefix);
            if (options.commentator != true)
                continue;
            out << "=== item " << item << ": " << platform::cp1252ToUtf8(paneItemName(*record, item)) << '\n';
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

// Exclude is offered while a graph item of the analysis lets points be excluded.
constexpr std::uint32_t kExcludeFeature = 1u << 22;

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
    for (const int row : rows) {
        DispatchExclude(slot, row);
        settle();
    }
    return kRunDone;
}

bool hasOptions(const AnalysisRecord& record, int item)
{
    const bool text = item < records::kFirstGraphItem;
    const std::uint32_t mask =
        static_cast<std::uint32_t>(text ? record.tabularOptionsMask : record.graphicalOptionsMask);
    const int bit = text ? item - 1 : item - records::kFirstGraphItem;
    return hasItem(record, item) && (mask >> bit & 1u) != 0;
}

// The options of each item named, in the order first named: the item's own command opens its
// dialogs, which take the item's settings.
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
        AnalysisRecord* record = analysisRecord(slot);
        HeadlessAnalysisFrame* frame = headlessFrame(slot);
        if (!record || !frame || !hasOptions(*record, item)) {
            err << "orvan-run: item " << item << " has no options\n";
            return kRunFileOrUsageError;
        }
        const DialogStep step(StepDialogs::Every, std::move(settings), dialogs);
        if (item < records::kFirstGraphItem) {
            DispatchTextOpts(frame->textPane(item - 1), slot, item);
        } else {
            const auto row = static_cast<std::size_t>(item - records::kFirstGraphItem);
            framework().currentGraphRecord = record->paneGraphRecords[row].get();
            DispatchGraphOpts(*frame->graphPane(static_cast<int>(row)), slot, item);
        }
        settle();
        if (const int status = step.outcome("the options of item " + std::to_string(item), err); status != kRunDone)
            return status;
    }
    return kRunDone;
}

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

// The sheet saved: the program's own data files by the data sheet's save, text by the driver.
int saveData(const std::string& given, const std::string& path, std::ostream& err)
{
    std::string extension = std::filesystem::path(given).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".csv") {
        if (gridell::writeSheetCsv(std::filesystem::path(given)))
            return kRunDone;
        err << "orvan-run: cannot write " << given << '\n';
        return kRunFileOrUsageError;
    }
    CVxSSView* view = shell().dataSheetView;
    // The save's refusal is on the error stream.
    return view && view->SaveDataFileByPath(path) == 1 ? kRunDone : kRunFileOrUsageError;
}

// A path of the command line in the program's encoding (an empty one stays empty).
std::optional<std::string> programPath(const std::string& given, std::ostream& err)
{
    auto converted = platform::utf8ToCp1252(given);
    if (!converted)
        err << "orvan-run: the program cannot name the file " << given << '\n';
    return converted;
}

// The Casebook file opened with its data file, and every analysis it holds computed and
// written in slot order. Each window is minimised again once written, since only a few may be
// open at once.
int reopenCasebook(const std::string& path, const RunOptions& options, const CommentatorSends& commentator,
                   std::ostream& out, std::ostream& err)
{
    // The Casebook this run started with holds nothing of the user's (at most the data file
    // given with --data): it is given up without the question whether to save it.
    if (COrvanDoc* current = shell().casebookDocument)
        current->SetModifiedFlag(false);
    const std::vector<int> reopened = openCasebookFrom(path);
    settle();
    const COrvanDoc* casebook = shell().casebookDocument;
    if (!casebook || casebook->casebookPath != path)
        return kRunFileOrUsageError; // the refusal's message is on the error stream
    for (int slot : reopened) {
        if (!showRestoredAnalysis(slot)) {
            err << "orvan-run: analysis " << slot << " of the Casebook did not reopen\n";
            return kRunFileOrUsageError;
        }
        settle();
        if (const int status = writeAnalysis(slot, true, options, commentator, out, err); status != kRunDone)
            return status;
        if (auto* frame = dynamic_cast<platform::MdiChildFrame*>(analysisWindow(slot)))
            frame->showWindow(platform::ShowState::ShowMinNoActive);
        settle();
    }
    return kRunDone;
}

// Page Setup through its dialog, then each print target through its print dialog into its PDF
// file (the dialog's destination aside).
std::optional<std::vector<Setting>> programSettings(const std::vector<ControlValue>& given, std::ostream& err)
{
    std::vector<Setting> settings;
    for (const ControlValue& value : given) {
        auto setting = programSetting(value, err);
        if (!setting)
            return std::nullopt;
        settings.push_back(std::move(*setting));
    }
    return settings;
}

// The Pinboard's print dialog as its Print command shows it: the current page proposed.
std::unique_ptr<CPrintDialogBase> pinboardPrintDialog()
{
    CVxgalFrame* pinboard = shell().pinboardFrame;
    auto dialog = std::make_unique<CGalleryPrintDialog>(pinboard ? pinboard->model().currentPage() : 1);
    if (pinboard) {
        dialog->m_nMaxPage = pinboard->GetPageCount();
        dialog->m_nFrom = dialog->m_nTo = pinboard->model().currentPage();
    }
    return dialog;
}

platform::PrintResult printPinboard(const CPrintDialogBase& dialog, const std::filesystem::path& pdf)
{
    ShellState& state = shell();
    CVxgalFrame* pinboard = state.pinboardFrame;
    if (!pinboard)
        return {0, "the program has no Pinboard"};
    const auto& gallery = static_cast<const CGalleryPrintDialog&>(dialog);
    const int first = gallery.firstPage();
    const int last = gallery.lastPage();
    const COrvanDoc& casebook = *state.casebookDocument;
    const platform::PageSettings page = casebookPageSettings(casebook, state.dataSheetFont);
    return platform::printToPdf(pdf, [&](platform::Canvas& measuring, platform::PagePass pass) {
        return layoutPinboardPages(*pinboard, measuring, page, casebook, first, last, pass);
    });
}

int runPrinting(const RunOptions& options, int slot, const RunDialogs& dialogs, std::ostream& err)
{
    ShellState& state = shell();
    COrvanDoc& casebook = *state.casebookDocument;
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
        auto settings = programSettings(options.printDialog, err);
        if (!settings)
            return kRunFileOrUsageError;
        const int item = target.rfind("pane:", 0) == 0 ? wholeNumber(target.substr(5)).value_or(0) : 0;
        std::unique_ptr<CPrintDialogBase> dialog;
        if (target == "sheet") {
            auto sheet = std::make_unique<CSheetPrintDialog>();
            const tobrin::CellBlock selection = state.dataSheetView->grid().selection();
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
            if (!confirmed)
                continue;
        }
        const std::filesystem::path pdf = std::filesystem::absolute(file);
        platform::PrintResult result;
        if (target == "sheet") {
            const platform::PageSettings page = casebookPageSettings(casebook, state.dataSheetFont);
            const platform::SheetPrintSource source = sheetPrintSource(
                state.dataSheetView->grid(), dialog->m_nRange, dialog->m_nFrom, dialog->m_nTo, casebook.dataFilePath);
            result = platform::printToPdf(pdf, [&](platform::Canvas& measuring, platform::PagePass pass) {
                return platform::layoutSheetPages(measuring, page, source, pass);
            });
        } else if (target == "pinboard") {
            result = printPinboard(*dialog, pdf);
        } else if (target == "casebook" || target == "commentator") {
            const bool commentator = target == "commentator";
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
            if (!record || !frame || (item != 0 && !hasItem(*record, item))) {
                err << "orvan-run: --print " << target << ": the analysis has no such pane\n";
                return kRunFileOrUsageError;
            }
            AnalysisPanes panes;
            for (int row = 0; row < records::kPaneCount; ++row) {
                const bool text = row < std::clamp(record->tabularItemCount, 0, records::kPaneCount);
                const bool graph = row < std::clamp(record->graphicalItemCount, 0, records::kPaneCount);
                panes.texts.push_back(text ? frame->textPane(row).text() : std::string());
                panes.graphNumbers.push_back(graph ? graphNumberOf(*record, row) : 0);
                panes.textShown.push_back(text);
                panes.graphShown.push_back(graph);
            }
            const int pageCode = item == 0 ? static_cast<CAnalysisPrintDialog&>(*dialog).m_nScope
                                 : item < records::kFirstGraphItem ? 10 + item - 1
                                                                   : 17 + item - records::kFirstGraphItem;
            const platform::PageSettings page = casebookPageSettings(casebook, state.dataSheetFont);
            result = platform::printToPdf(pdf, [&](platform::Canvas& measuring, platform::PagePass pass) {
                return layoutAnalysisPanes(measuring, page, casebook, panes, pageCode, 0, pass);
            });
        }
        if (!result.error.empty()) {
            err << "orvan-run: --print " << target << ": " << result.error << '\n';
            return kRunFileOrUsageError;
        }
    }
    return kRunDone;
}

std::string cellName(const std::vector<int>& numbers)
{
    return std::to_string(numbers[0]) + "," + std::to_string(numbers[1]);
}

bool isCell(const tobrin::GridControl& grid, int column, int row)
{
    return column >= 1 && column <= grid.maxColumns() && row >= 1 && row <= grid.maxRows();
}

// The text typed into the cell through the sheet window's own editor, as a user types it.
int typeIntoCell(CVxSSView& view, const SheetStep& step, std::ostream& err)
{
    tobrin::GridControl& grid = view.grid();
    const int column = step.numbers[0];
    const int row = step.numbers[1];
    auto* gridView = view.findChild<tobrin::GridView*>();
    if (!gridView || !isCell(grid, column, row)) {
        err << "orvan-run: the sheet has no cell " << cellName(step.numbers) << '\n';
        return kRunFileOrUsageError;
    }
    if (!programText(step.text, "the text for cell " + cellName(step.numbers), err))
        return kRunFileOrUsageError;
    grid.clearSelection();
    grid.setActiveCell(column, row);
    QAbstractItemDelegate* delegate = gridView->itemDelegate();
    const QModelIndex index = gridView->model()->index(row - 1, column - 1);
    QWidget* editor = delegate->createEditor(gridView->viewport(), QStyleOptionViewItem(), index);
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line) {
        delete editor;
        err << "orvan-run: cell " << cellName(step.numbers) << " cannot be typed into\n";
        return kRunDone;
    }
    line->setText(QString::fromStdString(step.text));
    delegate->setModelData(editor, gridView->model(), index);
    delegate->destroyEditor(editor, index);
    settle();
    return kRunDone;
}

// A menu command of the data-sheet window, as the user chooses it: only while its item is
// enabled; the dialog it opens takes the step's settings.
int sheetCommand(const SheetStep& step, const RunDialogs& dialogs, std::ostream& err)
{
    CVxSSFrame* frame = shell().dataSheetFrame;
    const int command = step.numbers[0];
    platform::CommandUi ui(command);
    if (!frame || !frame->routeCommand(command, &ui)) {
        err << "orvan-run: the data-sheet window has no command " << command << '\n';
        return kRunFileOrUsageError;
    }
    if (!ui.enabled()) {
        err << "orvan-run: command " << command << " of the data-sheet window is not available\n";
        return kRunDone;
    }
    std::vector<Setting> settings;
    for (const ControlValue& given : step.dialog) {
        auto setting = programSetting(given, err);
        if (!setting)
            return kRunFileOrUsageError;
        settings.push_back(std::move(*setting));
    }
    const DialogStep dialog(StepDialogs::First, std::move(settings), dialogs);
    frame->routeCommand(command);
    settle();
    const int status = dialog.outcome("sheet command " + std::to_string(command), err);
    // A dialog that refused its values was cancelled; the run goes on.
    return status == kRunInputRefused ? kRunDone : status;
}

int runSheetStep(const SheetStep& step, const RunDialogs& dialogs, std::ostream& err)
{
    CVxSSView* view = shell().dataSheetView;
    if (!view)
        return kRunFileOrUsageError;
    tobrin::GridControl& grid = view->grid();
    switch (step.kind) {
    case SheetStep::Kind::Select: {
        const auto& n = step.numbers;
        const int column = std::max(n[0], 1);
        const int row = std::max(n[1], 1);
        if (!isCell(grid, column, row)) {
            err << "orvan-run: the sheet has no cell " << column << "," << row << '\n';
            return kRunFileOrUsageError;
        }
        grid.setSelection({n[0], n[1]}, {n[2], n[3]});
        grid.setActiveCell(column, row);
        break;
    }
    case SheetStep::Kind::Active:
        if (!isCell(grid, step.numbers[0], step.numbers[1])) {
            err << "orvan-run: the sheet has no cell " << cellName(step.numbers) << '\n';
            return kRunFileOrUsageError;
        }
        grid.clearSelection();
        grid.setActiveCell(step.numbers[0], step.numbers[1]);
        break;
    case SheetStep::Kind::Type:
        return typeIntoCell(*view, step, err);
    case SheetStep::Kind::Clip: {
        const auto text = programText(step.text, "the text for the clipboard", err);
        if (!text)
            return kRunFileOrUsageError;
        platform::setClipboardText(*text);
        break;
    }
    case SheetStep::Kind::ClipLink: {
        // The link format: service, topic and item, each ended by a NUL.
        const auto text = programText(step.text, "the link for the clipboard", err);
        if (!text)
            return kRunFileOrUsageError;
        const std::size_t bar = text->find('|');
        const std::size_t bang = text->find('!', bar + 1);
        const std::string data =
            text->substr(0, bar) + '\0' + text->substr(bar + 1, bang - bar - 1) + '\0' + text->substr(bang + 1) + '\0';
        platform::setClipboardData(platform::kLinkMimeType, data);
        break;
    }
    case SheetStep::Kind::Command:
        return sheetCommand(step, dialogs, err);
    case SheetStep::Kind::Answer:
        dialogs.messages.answerQuestions(step.numbers[0]);
        break;
    }
    settle();
    return kRunDone;
}

int runSheetSteps(const RunOptions& options, bool afterCommand, const RunDialogs& dialogs, std::ostream& err)
{
    // The steps work on the sheet as the window shows it: with the file's values loaded.
    CVxSSView* view = shell().dataSheetView;
    const bool any = std::any_of(options.sheetSteps.begin(), options.sheetSteps.end(),
                                 [&](const SheetStep& step) { return step.afterCommand == afterCommand; });
    if (any && view && !gridell::dataSheet().columns.sheetLoaded()) {
        view->RefreshBrowse();
        settle();
    }
    for (const SheetStep& step : options.sheetSteps)
        if (step.afterCommand == afterCommand)
            if (const int status = runSheetStep(step, dialogs, err); status != kRunDone)
                return status;
    return kRunDone;
}

// The data-sheet window takes the focus and gives it back: a changed sheet is announced to
// the open analyses.
void passSheetFocus()
{
    if (CVxSSView* view = shell().dataSheetView)
        view->announceDataChange();
    settle();
}

// Database Query as a user answers it: the connection string typed, the table and columns
// chosen by name, the row condition typed. A condition the data source rejects brings the
// row dialog back; the run then cancels it and ends with the rejection's message.
class QueryDialogs {
public:
    explicit QueryDialogs(const RunOptions& options)
        : options_(options), previous_(platform::setDialogDriver(
                                 guardedDriver([this](platform::DialogSession& session) { drive(session); }, failed_)))
    {
    }
    ~QueryDialogs() { platform::setDialogDriver(std::move(previous_)); }
    QueryDialogs(const QueryDialogs&) = delete;
    QueryDialogs& operator=(const QueryDialogs&) = delete;

    int outcome(std::ostream& err) const
    {
        if (failed_) {
            err << "orvan-run: --query: " << *failed_ << '\n';
            return kRunFileOrUsageError;
        }
        if (rejected_)
            return kRunInputRefused;
        if (!queried_) {
            err << "orvan-run: --query: no rows were read\n";
            return kRunFileOrUsageError;
        }
        return kRunDone;
    }

private:
    static std::string programText(const std::string& text)
    {
        auto converted = platform::utf8ToCp1252(text);
        if (!converted)
            throw std::invalid_argument("a character of \"" + text + "\" cannot be held");
        return *converted;
    }
    static int indexOf(platform::DialogItem& list, const std::string& text, bool listing)
    {
        for (int i = 0; i < list.count(); ++i) {
            const std::string item = list.itemText(i);
            if (item == text || (listing && item.rfind(text + " (", 0) == 0))
                return i;
        }
        throw std::invalid_argument("no entry \"" + platform::cp1252ToUtf8(text) + "\"");
    }
    void drive(platform::DialogSession& session)
    {
        platform::Dialog& dialog = session.dialog();
        switch (session.templateId()) {
        case 1270:
            session.setText(1272, programText(*options_.query));
            session.press(platform::kIdOk);
            if (session.isOpen())
                throw std::invalid_argument("the connection failed");
            return;
        case 1259:
            if (!options_.queryTable.empty())
                session.selectItem(1011, indexOf(*dialog.getDlgItem(1011), programText(options_.queryTable), false));
            for (const std::string& column : options_.queryColumns)
                session.doubleClickItem(1260, indexOf(*dialog.getDlgItem(1260), programText(column), true));
            session.press(platform::kIdOk);
            return;
        case 1262:
            if (rowsShown_++ > 0) {
                rejected_ = true;
                session.press(platform::kIdCancel);
                return;
            }
            session.setText(1263, programText(options_.queryCondition));
            session.press(platform::kIdOk);
            queried_ = true;
            return;
        default:
            throw std::invalid_argument("unexpected dialog " + std::to_string(session.templateId()));
        }
    }

    const RunOptions& options_;
    int rowsShown_ = 0;
    bool queried_ = false;
    bool rejected_ = false;
    std::optional<std::string> failed_;
    platform::DialogDriver previous_;
};

int runQuery(const RunOptions& options, std::ostream& err)
{
    CVxSSFrame* frame = shell().dataSheetFrame;
    if (!frame)
        return kRunFileOrUsageError;
    const QueryDialogs dialogs(options);
    frame->routeCommand(33005);
    settle();
    return dialogs.outcome(err);
}

// ---- Pinboard steps ----------------------------------------------------------------------

// Its pages and items, the fractions as they are kept.
void listPinboard(const PinboardModel& model, std::ostream& out)
{
    out << "=== pinboard\n";
    const auto fraction = [](double value) {
        char text[32];
        std::snprintf(text, sizeof text, "%.6g", value);
        return std::string(text);
    };
    int number = 0;
    for (const PinboardPage& page : model.pages()) {
        if (page.snapshot)
            continue;
        out << "page " << ++number << " layout " << page.layoutCode << " columns";
        for (const double value : page.columnFractions)
            out << ' ' << fraction(value);
        out << " heights";
        for (const double value : page.cellHeightFractions)
            out << ' ' << fraction(value);
        out << '\n';
    }
    for (const PinboardItem& item : model.items())
        if (!item.snapshot)
            out << "item " << item.page << '.' << item.cell << (item.graph ? " graph" : " text") << " source "
                << item.sourceItem << " linked " << item.linked << " lines " << item.firstLine << '-' << item.lastLine
                << '\n';
    out.flush();
}

int pinItem(int slot, const PinboardStep& step, CVxgalFrame& pinboard, const RunDialogs& dialogs, std::ostream& err)
{
    const AnalysisRecord* record = analysisRecord(slot);
    HeadlessAnalysisFrame* frame = headlessFrame(slot);
    if (!record || !frame || !hasItem(*record, step.item)) {
        err << "orvan-run: --pin: the analysis has no item " << step.item << '\n';
        return kRunFileOrUsageError;
    }
    if (step.item < records::kFirstGraphItem) {
        std::string text;
        for (const char c : frame->textPane(step.item - 1).text())
            if (c != '\r')
                text.push_back(c);
        if (!text.empty() && text.back() != '\n')
            text.push_back('\n');
        const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
        const int first = step.firstLine > 0 ? step.firstLine : 1;
        const int last = step.lastLine > 0 ? std::min(step.lastLine, lines) : lines;
        pinboard.SetPendingText(slot, record->creationTime, step.item, first, last, textLines(text, first, last));
    } else if (!CopyGraphToPinboard(slot, record->creationTime, step.item,
                                    graphNumberOf(*record, step.item - records::kFirstGraphItem))) {
        return kRunDone;
    }
    PinboardModel& model = pinboard.model();
    if (model.currentPage() != step.page) {
        model.StorePageLayout(model.page(model.currentPage()));
        model.ShowPage(step.page);
    }
    const int command = step.link ? pinboard_commands::kPasteLink : pinboard_commands::kPaste;
    platform::CommandUi ui(command);
    pinboard.cellCommand(step.cell, command, &ui);
    if (!ui.enabled()) {
        err << "orvan-run: --pin: " << (step.link ? "Paste Link" : "Paste") << " is not available\n";
        return kRunDone;
    }
    // A graph pasted on a graph: the paste dialog's first choice, replace.
    const DialogStep question(StepDialogs::First, {}, dialogs);
    pinboard.cellCommand(step.cell, command, nullptr);
    settle();
    return question.outcome("--pin", err);
}

int pinboardCommand(const PinboardStep& step, CVxgalFrame& pinboard, const RunDialogs& dialogs, std::ostream& err)
{
    platform::CommandTarget* target =
        step.cell >= 0 ? static_cast<platform::CommandTarget*>(pinboard.cellView(step.cell)) : &pinboard;
    platform::CommandUi ui(step.command);
    if (!target->onCmdMsg(step.command, &ui) && !(step.cell >= 0 && pinboard.onCmdMsg(step.command, &ui))) {
        err << "orvan-run: the Pinboard has no command " << step.command << '\n';
        return kRunFileOrUsageError;
    }
    if (!ui.enabled()) {
        err << "orvan-run: Pinboard command " << step.command << " is not available\n";
        return kRunDone;
    }
    std::vector<Setting> settings;
    for (const ControlValue& given : step.dialog) {
        auto setting = programSetting(given, err);
        if (!setting)
            return kRunFileOrUsageError;
        settings.push_back(std::move(*setting));
    }
    const DialogStep dialog(StepDialogs::First, std::move(settings), dialogs);
    if (!target->onCmdMsg(step.command, nullptr) && step.cell >= 0)
        pinboard.onCmdMsg(step.command, nullptr);
    settle();
    const int status = dialog.outcome("Pinboard command " + std::to_string(step.command), err);
    return status == kRunInputRefused ? kRunDone : status;
}

int runPinboardSteps(int slot, const RunOptions& options, const RunDialogs& dialogs, std::ostream& out,
                     std::ostream& err)
{
    if (options.pinboardSteps.empty())
        return kRunDone;
    CVxgalFrame* pinboard = shell().pinboardFrame;
    if (!pinboard) {
        err << "orvan-run: the program has no Pinboard\n";
        return kRunFileOrUsageError;
    }
    for (const PinboardStep& step : options.pinboardSteps) {
        int status = kRunDone;
        if (step.kind == PinboardStep::Kind::Pin)
            status = pinItem(slot, step, *pinboard, dialogs, err);
        else if (step.kind == PinboardStep::Kind::Command)
            status = pinboardCommand(step, *pinboard, dialogs, err);
        else
            listPinboard(pinboard->model(), out);
        if (status != kRunDone)
            return status;
    }
    return kRunDone;
}

} // namespace

int runHeadless(const RunOptions& options, std::ostream& out, std::ostream& err)
{
    // The Casebook names its data file by its whole path, found again from any folder.
    const auto dataPath = programPath(
        options.dataFile.empty() ? options.dataFile : std::filesystem::absolute(options.dataFile).string(), err);
    const auto casebookPath = programPath(options.casebook.value_or(std::string()), err);
    const auto savePath = programPath(options.saveCasebook.value_or(std::string()), err);
    const auto saveDataPath =
        programPath(options.saveData ? std::filesystem::absolute(*options.saveData).string() : std::string(), err);
    if (!dataPath || !casebookPath || !savePath || !saveDataPath)
        return kRunFileOrUsageError;
    std::error_code error;
    // A missing or unreadable file is the program's to refuse, with its reason; a folder or a
    // device is never opened.
    if (!dataPath->empty() && std::filesystem::exists(options.dataFile, error) &&
        !std::filesystem::is_regular_file(options.dataFile, error)) {
        err << "orvan-run: cannot open " << options.dataFile << ": it is not a file\n";
        return kRunFileOrUsageError;
    }
    const auto fields = programFields(options.fields, err);
    if (!fields)
        return kRunFileOrUsageError;
    std::vector<Setting> inputs;
    for (const ControlValue& input : options.inputs) {
        auto setting = programSetting(input, err);
        if (!setting)
            return kRunFileOrUsageError;
        inputs.push_back(std::move(*setting));
    }
    std::vector<Setting> imports;
    for (const ControlValue& input : options.imports) {
        auto setting = programSetting(input, err);
        if (!setting)
            return kRunFileOrUsageError;
        imports.push_back(std::move(*setting));
    }
    TemplateSettings templates;
    for (const TemplateValue& given : options.dialogs) {
        auto setting = programSetting(given.setting, err);
        if (!setting)
            return kRunFileOrUsageError;
        templates.add(given.templateId, std::move(*setting));
    }
    if (options.command != 0 && !isAnalysisLauncher(options.command) && !isDesignCommand(options.command)) {
        err << "orvan-run: command " << options.command << " starts no analysis\n";
        return kRunFileOrUsageError;
    }
    if (options.graphsFolder && (std::filesystem::create_directories(*options.graphsFolder, error), error)) {
        err << "orvan-run: cannot make the folder " << options.graphsFolder->string() << '\n';
        return kRunFileOrUsageError;
    }

    const StoppedClock clock(options.time);
    MessageLog messages(err);
    const RunDialogs dialogs{messages, templates};
    FileDialogRefusal fileDialogs(err);
    Program program;
    ShellState& state = shell();
    if (!program || !state.analysisTemplate || !state.dataSheetView || !state.casebookDocument || !state.mainFrame) {
        err << "orvan-run: the program could not start\n";
        return kRunFileOrUsageError;
    }
    useHeadlessAnalysisWindows(*state.analysisTemplate);
    CommentatorSends commentator;
    if (options.commentator)
        framework().appendFlag = *options.commentator ? 1 : 0;

    if (!dataPath->empty()) {
        COrvanDoc& casebook = *state.casebookDocument;
        casebook.dataFilePath.clear();
        // A foreign file's options dialog takes the --import settings and OK.
        const DialogStep importOptions(StepDialogs::First, std::move(imports), dialogs);
        state.dataSheetView->OpenDataFileByPath(*dataPath);
        settle();
        if (const int status = importOptions.outcome("--import", err); status != kRunDone)
            return status;
        if (casebook.dataFilePath.empty()) {
            err << "orvan-run: cannot open " << options.dataFile << " as data\n";
            return kRunFileOrUsageError;
        }
    }
    if (options.query)
        if (const int status = runQuery(options, err); status != kRunDone)
            return status;
    const bool several = options.casebook.has_value();
    if (several) {
        if (const int status = reopenCasebook(*casebookPath, options, commentator, out, err); status != kRunDone)
            return status;
    }

    if (const int status = runSheetSteps(options, false, dialogs, err); status != kRunDone)
        return status;

    if (options.pinboardFile) {
        const auto path = programPath(std::filesystem::absolute(*options.pinboardFile).string(), err);
        if (!path)
            return kRunFileOrUsageError;
        // The refusal's message is on the error stream.
        if (!OpenPinboard(*path))
            return kRunFileOrUsageError;
        settle();
    }

    if (options.command != 0) {
        COrvanDoc& casebook = *state.casebookDocument;
        if (isDesignCommand(options.command)) {
            platform::CommandUi ui(options.command);
            if (!state.mainFrame->routeCommand(options.command, &ui) || !ui.enabled()) {
                err << "orvan-run: command " << options.command << " is not available\n";
                return kRunFileOrUsageError;
            }
            // Open Design asks for its experiment file: the data file of the run.
            if (options.command == kOpenDesignCommand && !dataPath->empty())
                fileDialogs.answerNextOpen(*dataPath);
        }
        // A design command may give the slot of the design-attributes window it replaces to the
        // new one: the launch is told by the slot it records.
        casebook.launchSlot = -1;
        {
            const DialogStep input(StepDialogs::Launch, std::move(inputs), dialogs, *fields);
            state.mainFrame->routeCommand(options.command);
            settle();
            if (const int status = input.outcome("command " + std::to_string(options.command), err); status != kRunDone)
                return status;
        }
        const int slot = casebook.launchSlot;
        if (slot < 0 || !analysisRecord(slot) || !headlessFrame(slot)) {
            err << "orvan-run: command " << options.command << " opened no analysis\n";
            return kRunFileOrUsageError;
        }
        // Open Design shows its window minimised, which builds no panes.
        if (analysisWindow(slot)->isMinimised()) {
            showRestoredAnalysis(slot);
            settle();
        }
        buildEveryItem(*analysisRecord(slot), options);
        settle();
        if (const int status = runSheetSteps(options, true, dialogs, err); status != kRunDone)
            return status;
        if (!options.sheetSteps.empty())
            passSheetFocus();
        if (!options.excludedRows.empty())
            if (const int status = excludeRows(slot, options.excludedRows, err); status != kRunDone)
                return status;
        if (const int status = setItemOptions(slot, options.itemOptions, dialogs, err); status != kRunDone)
            return status;
        if (!options.savedResults.empty())
            if (const int status = saveResults(slot, options.savedResults, dialogs, err); status != kRunDone)
                return status;
        if (const int status = writeAnalysis(slot, several, options, commentator, out, err); status != kRunDone)
            return status;
        if (const int status = runPinboardSteps(slot, options, dialogs, out, err); status != kRunDone)
            return status;
    }
    if (!options.pageSetup.empty() || !options.prints.empty())
        if (const int status = runPrinting(options, state.casebookDocument->launchSlot, dialogs, err);
            status != kRunDone)
            return status;
    if (const int unopened = templates.unopened()) {
        err << "orvan-run: no dialog of template " << unopened << " was opened\n";
        return kRunFileOrUsageError;
    }

    if (options.printClip) {
        out << "=== clipboard\n";
        const std::string text = outputText(platform::clipboardText().value_or(std::string()));
        out << text;
        if (!text.empty() && text.back() != '\n')
            out << '\n';
        out.flush();
    }
    if (options.saveData)
        if (const int status = saveData(*options.saveData, *saveDataPath, err); status != kRunDone)
            return status;
    if (options.pinboardMetafile) {
        const std::filesystem::path file = std::filesystem::absolute(*options.pinboardMetafile);
        if (!state.pinboardFrame || !writePageMetafile(*state.pinboardFrame, *state.casebookDocument, file)) {
            err << "orvan-run: cannot write the Pinboard page to " << *options.pinboardMetafile << '\n';
            return kRunFileOrUsageError;
        }
    }
    // The saves' refusals are on the error stream. A Casebook saved after its Pinboard has the
    // Pinboard saved again, naming the Casebook its links belong to.
    if (options.savePinboard) {
        const auto path = programPath(std::filesystem::absolute(*options.savePinboard).string(), err);
        if (!path || SavePinboardTo(*path) != 1)
            return kRunFileOrUsageError;
    }
    if (options.saveCasebook && saveCasebookTo(*savePath) != 1)
        return kRunFileOrUsageError;
    return kRunDone;
}

std::vector<RunnableCommand> runnableCommands()
{
    std::ostringstream ignored;
    const MessageLog messages(ignored);
    const FileDialogRefusal fileDialogs(ignored);
    const Program program;
    std::vector<RunnableCommand> commands;
    if (!program)
        return commands;
    for (const RunnableAnalysis& analysis : runnableAnalyses())
        commands.push_back({analysis.command, platform::cp1252ToUtf8(analysis.name)});
    return commands;
}

} // namespace orvan::run

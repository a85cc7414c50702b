/*
 * Runs the data-sheet window: it shows the grid, carries out the data-file and sheet commands, and
 * tells the open analyses when the data has changed. onCreate builds the grid and installs
 * callbacks in the shared framework state; onDestroy removes those that framework code would call.
 * Edits do not recompute the analyses at once: they set the document's dataChanged flag, and
 * announceDataChange acts on it when the focus enters or leaves the sheet. Commands that replace
 * the whole sheet call announceToAnalyses directly. File names are copied into the Casebook
 * document by recordDataFileNames after a successful open or save.
 */
#include "shell/data_sheet_window.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "analysis/dialogs/save_results.h"
#include "analysis/framework/analysis_window.h"
#include "analysis/framework/begin_again.h"
#include "analysis/framework/framework_state.h"
#include "calllayer/grid_view.h"
#include "datasheet/browse_window.h"
#include "datasheet/column_exports.h"
#include "datasheet/data_access.h"
#include "datasheet/data_file_open.h"
#include "datasheet/cell_edit.h"
#include "datasheet/data_file_save.h"
#include "datasheet/import_dialogs.h"
#include "datasheet/data_sheet.h"
#include "datasheet/formula_columns.h"
#include "datasheet/sheet_editing.h"
#include "datasheet/sheet_messages.h"
#include "platform/edit_view.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/settings.h"
#include "platform/text_encoding.h"
#include "records/program_commands.h"
#include "resources/ADELMO/adelmo_ids.h"
#include "resources/WEXLAR/wexlar_ids.h"
#include "shell/application_services.h"
#include "shell/casebook_document.h"
#include "shell/casebook_frames.h"
#include "shell/casebook_view.h"
#include "shell/command_forwarding.h"
#include "shell/design_commands.h"
#include "shell/module_probe.h"
#include "shell/orvan_app.h"
#include "shell/proc_view_text.h"
#include "datasheet/database_query.h"
#include "shell/sheet_data_dialogs.h"
#include "shell/shell_fonts.h"
#include "shell/shell_state.h"
#include "shell/print_jobs.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;
namespace adelmo = resource_ids::adelmo;
namespace keys = platform::profile_keys;

// These ids all open the same help, and onCmdMsg treats them alike.
constexpr int kHelpCommands[] = {commands::kContextHelp, commands::kHelp, commands::kWindowHelp};
// Closing is greyed and, if it arrives anyway, swallowed: the sheet is a standing window that
// stays for the whole run.
constexpr int kCloseCommands[] = {commands::kSystemClose, commands::kCloseAnalysis};
constexpr int kSheetHelpTopic = 1;
// The help context set while the font dialog is open.
constexpr int kFontHelpContext = 12;
// OnModifyColumn pads or cuts the comment and the formula to these lengths before handing them to
// modifycolumn.
constexpr std::size_t kCommentLength = 25;
constexpr std::size_t kFormulaLength = 256;

// The Status kind that makes each sheet command unavailable.
struct CommandKind {
    // The command id, and the number to pass to gridell::Status. Status returns 0 when the command
    // can be used.
    int command;
    int kind;
};
// updateSheetEditCommand has the numbers for cut, copy, paste, insert and delete in its own switch
// as well, so a change to one of them belongs in both places.
constexpr CommandKind kCommandKinds[] = {
    {commands::kCut, 4},           {commands::kCopy, 5},          {commands::kPaste, 6},
    {commands::kPasteLink, 16},    {commands::kInsertCells, 11},  {commands::kInsertCellsAfter, 12},
    {commands::kDeleteCells, 13},  {commands::kModifyColumn, 14}, {commands::kTransform, 21},
    {commands::kRecode, 21},       {commands::kSortData, 22},     {commands::kLinks, 19},
    {commands::kRefreshSheet, 20},
};

// 0 means the command has no entry; callers rely on no entry using 0 as its kind.
int statusKindOf(int command)
{
    for (const CommandKind& entry : kCommandKinds)
        if (entry.command == command)
            return entry.kind;
    return 0;
}

// Longer text is cut to the length as well as shorter text filled with spaces.
std::string padded(std::string text, std::size_t length)
{
    text.resize(length, ' ');
    return text;
}

// Only spaces are removed, not tabs. For "  ab " the first kept position is 2 and the last is 3,
// so two characters are taken. Text of spaces alone gives an empty string.
std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The path is held in code page 1252 and must become UTF-8 before the file system sees it, or
// names with accented letters would not be found.
bool readable(const std::string& path)
{
    std::ifstream file(std::filesystem::path(platform::cp1252ToUtf8(path)), std::ios::binary);
    return file.good();
}

// Both kinds of slash count as separators; a path without one is already a file name.
std::string fileNameOf(const std::string& path)
{
    const auto separator = path.find_last_of("/\\");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

// The result has no slash at its end: "data/a.kd3" gives "data". A bare file name gives an empty
// string.
std::string folderOf(const std::string& path)
{
    const auto separator = path.find_last_of("/\\");
    return separator == std::string::npos ? std::string() : path.substr(0, separator);
}

// A name that starts with '<' is a placeholder for a sheet without a file, so saving must ask for
// a name and mailing is not offered.
bool unnamed(const std::string& name)
{
    return name.empty() || name.front() == '<';
}

void setHelpContext(int context)
{
    if (COrvanApp* app = shell().application)
        app->setHelpContext(context);
}

// The context is set only for the time the dialog is open, so that help asked for meanwhile fits
// the dialog.
std::optional<std::string> askFile(const platform::FileDialogRequest& request, int helpContext)
{
    setHelpContext(helpContext);
    auto chosen = platform::askFileName(request);
    setHelpContext(0);
    return chosen;
}

// The setting is written only when the folder differs from the stored one.
void storeDataFilesFolder(const std::string& path)
{
    const std::string folder = folderOf(path);
    auto& profile = platform::profile();
    if (profile.getString(keys::kDataFilesPath) != folder)
        profile.writeString(keys::kDataFilesPath.section, keys::kDataFilesPath.key, folder);
}

// The folder last used for data files, or else the data file's folder rather than wherever
// the program was started.
std::string dataFilesFolder()
{
    std::string folder = platform::profile().getString(keys::kDataFilesPath);
    if (!folder.empty())
        return folder;
    std::string name;
    gridell::GetFileName(name);
    if (unnamed(name))
        return {};
    std::string path;
    gridell::GetFullFileName(path);
    return folderOf(path);
}

// The open dialog of a data file, shown again after a file the sheet refuses (which it has
// reported); the chosen folder is remembered. nullopt when cancelled.
std::optional<std::string> askDataFileToOpen(int title, int filter, int helpContext,
                                             std::string_view defaultExtension = "kd")
{
    platform::FileDialogRequest request;
    request.title = LoadResString(title);
    request.filter = LoadResString(filter);
    request.defaultExtension = std::string(defaultExtension);
    request.initialFolder = dataFilesFolder();
    for (;;) {
        auto chosen = askFile(request, helpContext);
        if (!chosen)
            return std::nullopt;
        // A file that cannot be read is also let through: the check can say nothing about it, and
        // the later open reports the reason. Only a readable file that fails the check brings the
        // dialog back.
        if (gridell::CheckTheFile(*chosen) || !readable(*chosen)) {
            storeDataFilesFolder(*chosen);
            return chosen;
        }
        request.initialFolder.clear();
    }
}

} // namespace

// Mailing needs a file on disk, so the command is greyed for an unnamed sheet. If it is sent all
// the same it does nothing but still counts as handled.
bool CVxSSDoc::onCmdMsg(int id, platform::CommandUi* ui)
{
    if (id != commands::kSendMail)
        return platform::Document::onCmdMsg(id, ui);
    std::string name;
    gridell::GetFileName(name);
    if (ui) {
        ui->enable(!unnamed(name));
    } else if (!unnamed(name)) {
        std::string path;
        gridell::GetFullFileName(path);
        SendFileByMail(path);
    }
    return true;
}

// The focus is watched for the whole application because a change must be announced wherever the
// user goes next. The grid does not exist yet; onCreate makes it.
CVxSSView::CVxSSView()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* from, QWidget* to) { focusMoved(from, to); });
}

// The grid belongs to the data sheet's browseGrid, and grid_ only points to it. When browseGrid
// already holds a different grid, or this view never made one, there is nothing to end.
CVxSSView::~CVxSSView()
{
    gridell::DataSheet& sheet = gridell::dataSheet();
    if (!grid_ || sheet.browseGrid.get() != grid_)
        return;
    // A sheet that another grid shows meanwhile stays with it.
    if (sheet.sheetWindow == grid_)
        gridell::EndBrowse();
    else
        sheet.browseGrid.reset();
}

// The order matters: StartBrowse makes the grid, the grid view is built on it, and only then can
// the filters, scroll bars and notifications be connected. The first RefreshBrowse comes after the
// notification handler is in place.
void CVxSSView::onCreate()
{
    ShellState& state = shell();
    state.dataSheetView = this;
    state.dataSheetFrame = dynamic_cast<CVxSSFrame*>(parentFrame());
    framework().dataSheetView = this;
    framework().dataSheetDocument = dynamic_cast<CVxSSDoc*>(document());
    gridell::DataSheet& sheet = gridell::dataSheet();
    grid_ = gridell::StartBrowse({}, nullptr, nullptr, state.application);
    gridView_ = new tobrin::GridView(*grid_, this);
    layout()->addWidget(gridView_);
    // Both widgets are watched because eventFilter takes key presses from the view and
    // context-menu events from its viewport.
    gridView_->installEventFilter(this);
    gridView_->viewport()->installEventFilter(this);
    // Scrolling towards the sheet's edge grows it.
    const auto grow = [] { gridell::BrowseWndProc(nullptr, gridell::kCommandMessage, gridell::kBrowseGrow, 0); };
    connect(gridView_->verticalScrollBar(), &QScrollBar::valueChanged, this, grow);
    connect(gridView_->horizontalScrollBar(), &QScrollBar::valueChanged, this, grow);
    sheet.focusSheetWindow = [this] { gridView_->setFocus(); };
    sheet.importOptions = gridell::RunImportOptions;
    // A changed cell changes the Casebook and the data every open analysis shows.
    grid_->setNotificationHandler([this](int notification) {
        // While the sheet is shown by another grid, notifications from this one are ignored.
        if (gridell::dataSheet().sheetWindow != grid_)
            return;
        gridell::BrowseWndProc(nullptr, static_cast<unsigned>(notification), 0, 0);
        // Each notification goes on to the sheet's own procedure, but only a text change marks the
        // Casebook and the data as changed.
        if (notification != tobrin::kNotifyTextChanged)
            return;
        if (COrvanDoc* casebook = shell().casebookDocument)
            casebook->SetModifiedFlag(true);
        if (auto* data = dynamic_cast<CVxSSDoc*>(document()))
            data->dataChanged = 1;
    });
    RefreshBrowse();
    // Results saved into the sheet load it first, and open analyses recompute afterwards.
    DataSheetWindowHooks& hooks = dataSheetWindowHooks();
    // These callbacks hold a pointer to this view, so onDestroy must clear them before the view
    // goes.
    hooks.refreshBrowse = [this] { RefreshBrowse(); };
    hooks.markDataChanged = [this] { markDataChanged(); };
    framework().editExpression = [this](std::string& expression) { return EditExpression(expression); };
    // -1 means that no undo kind has been recorded yet; OnUndo does nothing for a value below 1.
    undoKindShown_ = -1;
    lastExpression_.clear();
    if (COrvanApp* app = state.application)
        app->setHelpContext(0);
    if (parentFrame())
        parentFrame()->disableCloseItem();
}

// The shell and the framework are checked separately, because either may already point to a newer
// view. Callbacks are cleared only while the framework still names this one.
void CVxSSView::onDestroy()
{
    ShellState& state = shell();
    if (state.dataSheetView == this) {
        state.dataSheetView = nullptr;
        state.dataSheetFrame = nullptr;
        state.dataSheetDocument = nullptr;
    }
    if (framework().dataSheetView == this) {
        framework().dataSheetView = nullptr;
        framework().dataSheetDocument = nullptr;
        dataSheetWindowHooks() = {};
        framework().editExpression = nullptr;
    }
    lastExpression_.clear();
}

// With ui the call only sets the state of a menu item; without it the command is carried out. Both
// halves try the sheet's own commands first and forward what is left, so forwardCommand never has
// to send a command back here.
bool CVxSSView::onCmdMsg(int id, platform::CommandUi* ui)
{
    const bool help = std::find(std::begin(kHelpCommands), std::end(kHelpCommands), id) != std::end(kHelpCommands);
    const bool close = std::find(std::begin(kCloseCommands), std::end(kCloseCommands), id) != std::end(kCloseCommands);
    if (ui) {
        if (updateDataFileCommand(*ui) || updateSheetEditCommand(*ui))
            return true;
        if (id == commands::kDatabaseQuery) {
            ui->enable(true);
            return true;
        }
        switch (id) {
        case commands::kOpenDataFile:
        case commands::kCombineDataFile:
        case commands::kUnsettledSheet:
        case commands::kTextFont:
        case commands::kPrint:
        case commands::kFilePrintPreview:
        case commands::kPrintPreview:
            ui->enable(true);
            return true;
        case commands::kRecalculateFormulas:
            ui->enable(gridell::HasFormulas() != 0);
            return true;
        case commands::kToggleCommentator:
            updateCommentatorToggle(*ui);
            return true;
        default:
            break;
        }
        // One call serves both groups: help is true for the help commands, which are enabled, and
        // false for the close commands, which are greyed.
        if (help || close) {
            ui->enable(help);
            return true;
        }
        return forwardCommand(id, ui, CommandHome::DataSheetView);
    }
    if (help) {
        OnHelp();
        return true;
    }
    // Reported as handled so that no later routing step closes the window.
    if (close)
        return true;
    // A cell still being typed into belongs to the sheet the command works on.
    if (gridView_)
        gridView_->commitOpenEdit();
    // The editing commands are tried before the switch below, which therefore lists only the
    // commands they leave over.
    if (sheetEditCommand(id))
        return true;
    if (id == commands::kDatabaseQuery) {
        OnDatabaseQuery();
        return true;
    }
    switch (id) {
    case commands::kPrint:
    case commands::kFilePrintPreview:
    case commands::kPrintPreview:
        // Everything in this group except kPrint is a preview.
        PrintSheetCommand(id != commands::kPrint);
        return true;
    case commands::kNewDataFile:
        NewDataFile(true);
        return true;
    case commands::kOpenDataFile:
        OnOpenDataFile();
        return true;
    case commands::kSaveDataFile:
        SaveDataFile();
        return true;
    case commands::kSaveDataFileAs:
        SaveDataFileAs();
        return true;
    case commands::kCombineDataFile:
        OnCombineDataFile();
        return true;
    case commands::kModifyColumn:
        OnModifyColumn();
        return true;
    case commands::kTransform:
        OnTransform();
        return true;
    case commands::kRecalculateFormulas:
        gridell::FillAllFormulaColumns();
        return true;
    case commands::kRefreshSheet:
        RefreshBrowse();
        return true;
    case commands::kUnsettledSheet:
        gridell::BrowseWndProc(nullptr, gridell::kCommandMessage, 15, 0);
        return true;
    case commands::kTextFont:
        OnTextFont();
        return true;
    case commands::kToggleCommentator:
        // Only the Casebook view's switch tells the modules; those that analysis windows hold
        // keep the flag they were given until they are announced again.
        toggleCommentatorFlag();
        return true;
    default:
        // An id whose home is the data sheet itself returns false here, which leaves it to the
        // caller's next routing step.
        return forwardCommand(id, ui, CommandHome::DataSheetView);
    }
}

// An experiment file and a plain data file differ in title, filter, extension (kdx or kd3) and
// help context. The folder is remembered as soon as a name is chosen, before anything is saved.
// Cancelling gives nullopt.
std::optional<std::string> askDataFileSavePath()
{
    const bool experiment = gridell::GetDataFileType() != 0;
    platform::FileDialogRequest request;
    request.save = true;
    request.title = LoadResString(experiment ? ids::kExperimentFileSaveTitle : ids::kDataFileSaveTitle);
    request.filter = LoadResString(experiment ? ids::kExperimentFileSaveFilter : ids::kDataFileSaveFilter);
    request.defaultExtension = experiment ? "kdx" : "kd3";
    request.initialFolder = dataFilesFolder();
    std::string name;
    gridell::GetFileName(name);
    // An unnamed sheet offers no name, since its placeholder is not a file name.
    if (!unnamed(name))
        request.proposedName = name;
    auto chosen = askFile(request, experiment ? 15 : 6);
    if (chosen)
        storeDataFilesFolder(*chosen);
    return chosen;
}

// Returns 1 when the file was saved, and 0 when the save failed or the user cancelled the dialog
// an unnamed sheet leads to. changesSavedOrDropped relies on this to stop before data is lost.
int CVxSSView::SaveDataFile()
{
    std::string name;
    gridell::GetFileName(name);
    if (unnamed(name))
        return SaveDataFileAs();
    std::string path;
    gridell::GetFullFileName(path);
    // Reloading the sheet also drops its undo steps, so a change made before the save cannot be
    // undone after it.
    RefreshBrowse();
    // A save that failed has said why.
    if (!gridell::CallSaveFile(path, name))
        return 0;
    recordDataFileNames();
    if (COrvanDoc* casebook = shell().casebookDocument)
        casebook->SetModifiedFlag(true);
    return 1;
}

int CVxSSView::SaveDataFileAs()
{
    const auto chosen = askDataFileSavePath();
    if (!chosen || !SaveDataFileByPath(*chosen))
        return 0;
    if (gridell::GetDataFileType()) {
        if (COrvanDoc* casebook = shell().casebookDocument) {
            // The experiment keeps the file name in a fixed array. It is zeroed first and at most
            // size minus one characters are copied, so a terminating zero remains however long the
            // name is. SaveDataFileByPath has already refreshed dataFileName at this point.
            auto& path = gridell::dataSheet().experiment.path;
            path.fill('\0');
            casebook->dataFileName.copy(path.data(), path.size() - 1);
        }
        announceToAnalyses();
    }
    return 1;
}

// True means the caller may replace the sheet: nothing is loaded, nothing has changed, the user
// answered No, or answered Yes and the save succeeded. Cancel and a failed save give false. It
// must therefore run before any step that alters the sheet.
bool CVxSSView::changesSavedOrDropped()
{
    const auto& columns = gridell::dataSheet().columns;
    if (!columns.sheetLoaded() || !columns.modified())
        return true;
    const int answer = gridell::SheetAskYesNoCancel(gridell::GetDataFileType() ? adelmo::kAskSaveExperimentFile
                                                                               : adelmo::kAskSaveDataFile);
    if (answer == platform::kIdCancel)
        return false;
    return answer != platform::kIdYes || SaveDataFile();
}

// With ask false the current data is dropped without a question, so the caller must have settled
// that already.
void CVxSSView::NewDataFile(bool ask)
{
    if (ask && !changesSavedOrDropped())
        return;
    gridell::LightRow(0);
    gridell::dataSheet().newUntitledSheet();
    recordDataFileNames();
    COrvanDoc* casebook = shell().casebookDocument;
    // A Casebook that still has the name of an unsaved one is not marked as changed, so starting a
    // new sheet in it does not by itself lead to a question about saving.
    if (casebook && !sameIgnoringCase(casebook->casebookPath, LoadResString(ids::kUnsavedCasebookName)))
        casebook->SetModifiedFlag(true);
    RefreshBrowse();
    // The design-attributes window describes the design of the sheet just replaced, so it is
    // closed before the analyses recompute.
    if (casebook)
        closeDesignAttributes(*casebook);
    announceToAnalyses();
}

void CVxSSView::OnDatabaseQuery()
{
    if (!changesSavedOrDropped())
        return;
    // A cancelled query, or one that brought nothing, leaves the sheet and every analysis as
    // they were.
    if (!gridell::QueryDatabase())
        return;
    // From here on the sheet holds the query's rows, so the recorded names, the Casebook's changed
    // state and the analyses all have to follow.
    gridell::LightRow(0);
    recordDataFileNames();
    if (COrvanDoc* casebook = shell().casebookDocument)
        casebook->SetModifiedFlag(true);
    announceToAnalyses();
}

// The texts, help context and extension of an ordinary data file; the other overload lets a caller
// supply its own.
int CVxSSView::OpenDataFileDialog()
{
    return OpenDataFileDialog({ids::kDataFileOpenTitle, ids::kDataFileOpenFilter, 5, "kd"});
}

// Returns 0 when the user keeps the current sheet or cancels the dialog. Recording the file names,
// refreshing the view and telling the analyses are left to the caller, as OnOpenDataFile does.
int CVxSSView::OpenDataFileDialog(const OpenDialogTexts& texts)
{
    if (!changesSavedOrDropped())
        return 0;
    const auto chosen = askDataFileToOpen(texts.title, texts.filter, texts.helpContext, texts.defaultExtension);
    if (!chosen)
        return 0;
    gridell::LightRow(0);
    gridell::OpenNewFile(*chosen, fileNameOf(*chosen));
    return 1;
}

void CVxSSView::OnCombineDataFile()
{
    // Nothing is asked about unsaved changes here, because the chosen file is added to the current
    // sheet and does not replace it.
    const auto chosen = askDataFileToOpen(ids::kImportTitle, ids::kImportFilter, 7);
    if (!chosen)
        return;
    RefreshBrowse();
    gridell::CallCombineFile(*chosen);
    // The combined columns reach the analyses when the user leaves the sheet.
    markDataChanged();
}

void CVxSSView::OnOpenDataFile()
{
    if (!OpenDataFileDialog())
        return;
    std::string path;
    gridell::GetFullFileName(path);
    COrvanDoc* casebook = shell().casebookDocument;
    // Opening the same file again leaves the Casebook's names and its changed state alone; only a
    // different path is recorded.
    if (casebook && path != casebook->dataFilePath) {
        recordDataFileNames();
        casebook->SetModifiedFlag(true);
    }
    showOpenedFile();
}

void CVxSSView::showOpenedFile()
{
    // The file just opened is what the user wants to see: its sheet comes up restored, in front
    // of the analyses that take it.
    CVxSSFrame* frame = shell().dataSheetFrame;
    if (frame && frame->isMinimized())
        frame->showWindow(platform::ShowState::Restore);
    // The values are loaded before the analyses recompute. loadWhenShown cannot be relied on for
    // this, since it does nothing once a sheet is loaded.
    RefreshBrowse();
    announceToAnalyses();
    if (frame)
        frame->showWindow(platform::ShowState::Show);
}

// The undo steps go first because they belong to the values about to be reloaded. Every caller,
// saving included, therefore ends the chance to undo.
void CVxSSView::RefreshBrowse()
{
    gridell::dataSheet().dropUndo();
    gridell::LoadSheetValues();
}

// This neither asks about unsaved changes nor tells the open analyses; a caller that needs either
// must do it itself. False means the file was refused or could not be opened, and the recorded
// names then stay as they were.
bool CVxSSView::OpenDataFileByPath(const std::string& path)
{
    // The check says nothing about a file it cannot open; the open says why.
    if (!gridell::CheckTheFile(path) && readable(path))
        return false;
    if (!gridell::OpenNewFile(path, fileNameOf(path)))
        return false;
    recordDataFileNames();
    if (COrvanDoc* casebook = shell().casebookDocument)
        casebook->SetModifiedFlag(true);
    return true;
}

// Lower-casing lets "Trial.KD" be recognised as ".kd". That format is refused with a warning when
// the sheet does not fit it, before the sheet is reloaded or any file written. Returns 1 only
// after a successful save.
int CVxSSView::SaveDataFileByPath(const std::string& path)
{
    std::string extension = std::filesystem::path(path).extension().string();
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which accented letters can have as plain char.
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == ".kd" && !gridell::CanBeSFFile()) {
        ShowWarningById(ids::kCannotSaveOldFormat);
        return 0;
    }
    RefreshBrowse();
    // A save that failed has said why; the sheet keeps its old name.
    if (!gridell::CallSaveFile(path, fileNameOf(path)))
        return 0;
    recordDataFileNames();
    if (COrvanDoc* casebook = shell().casebookDocument)
        casebook->SetModifiedFlag(true);
    return 1;
}

// The sheet is the source of the names and the Casebook document holds a copy. The window title is
// set last, since dataFileTitle is brought up to date by the CopyFileName call.
void CVxSSView::recordDataFileNames()
{
    COrvanDoc* casebook = shell().casebookDocument;
    if (!casebook)
        return;
    gridell::GetFileName(casebook->dataFileName);
    gridell::GetFullFileName(casebook->dataFilePath);
    CopyFileName(casebook->dataFilePath, casebook->dataFileTitle, casebook->dataFileName);
    if (document())
        document()->setTitle(casebook->dataFileTitle);
}

// A null widget, as Qt reports when the program loses the focus, is never held. Qt's isAncestorOf
// stays within one window, so the sheet's dialogs count as outside it.
bool CVxSSView::holds(const QWidget* widget) const
{
    return widget && (widget == this || isAncestorOf(widget));
}

// Moves within the sheet, such as from the grid to a cell editor, and moves between other windows
// do nothing. Entering announces at once, which picks up changes that other windows made to the
// data; leaving goes through the delayed path.
void CVxSSView::focusMoved(QWidget* from, QWidget* to)
{
    const bool left = holds(from) && !holds(to);
    const bool entered = !holds(from) && holds(to);
    if (entered) {
        announceDataChange();
        return;
    }
    if (left)
        announceWhenAway();
}

// However the user leaves the sheet (a click, the Window menu, a key), the analyses take the
// change. A cell editor commits as it loses the focus, possibly after this notice, so the
// announcement waits for the event loop; while a box is up (the sheet's own warning, an input
// dialog) it waits for the box to go.
void CVxSSView::announceWhenAway()
{
    // The wait is 0 ms without a modal box and 100 ms with one, repeated until the box has gone.
    // The box is checked again when the timer fires, since one may have opened meanwhile. If the
    // focus is back in the sheet by then, nothing is announced. Passing this as context cancels
    // the timer when the view is destroyed.
    QTimer::singleShot(QApplication::activeModalWidget() ? 100 : 0, this, [this] {
        if (QApplication::activeModalWidget())
            announceWhenAway();
        else if (!holds(QApplication::focusWidget()))
            announceDataChange();
    });
}

void CVxSSView::announceDataChange()
{
    auto* data = dynamic_cast<CVxSSDoc*>(document());
    if (!data || !data->dataChanged)
        return;
    // Cleared before the work starts, so a focus change during the recomputation does not announce
    // the same change again. The formula columns are filled next because the analyses read them.
    data->dataChanged = 0;
    gridell::FillAllFormulaColumns();
    announceToAnalyses();
}

// Slots from 0 up to slotHighWater are visited, limited by the size of slotInUse: a mark of 3
// covers slots 0, 1 and 2. A slot can be in use without having a window, hence the second check.
void CVxSSView::announceToAnalyses()
{
    const COrvanDoc* casebook = shell().casebookDocument;
    if (!casebook)
        return;
    const int end = std::min<int>(casebook->slotHighWater, static_cast<int>(casebook->slotInUse.size()));
    for (int slot = 0; slot < end; ++slot)
        if (casebook->slotInUse[static_cast<std::size_t>(slot)])
            if (AnalysisWindow* window = analysisWindow(slot))
                OnRecompute(*window);
}

// Returns true when the command is one of these three, whether or not its state was set. The menu
// text says experiment file or data file according to the sheet's current type.
bool CVxSSView::updateDataFileCommand(platform::CommandUi& ui)
{
    int plain = 0;
    int experiment = 0;
    switch (ui.id()) {
    case commands::kNewDataFile:
        plain = ids::kNewDataFileMenu;
        experiment = ids::kNewExperimentFileMenu;
        break;
    case commands::kSaveDataFile:
        plain = ids::kSaveDataFileMenu;
        experiment = ids::kSaveExperimentFileMenu;
        break;
    case commands::kSaveDataFileAs:
        plain = ids::kSaveDataFileAsMenu;
        experiment = ids::kSaveExperimentFileAsMenu;
        break;
    default:
        return false;
    }
    // Without a Casebook the item keeps the state it came with.
    if (!shell().casebookDocument)
        return true;
    ui.setText(LoadResString(gridell::GetDataFileType() ? experiment : plain));
    ui.enable(true);
    return true;
}

// Returns true when the command belongs to the sheet. Most cases only choose a number for
// BrowseWndProc, which is called after the switch; undo, sort and recode do their work inside it
// and return early.
bool CVxSSView::sheetEditCommand(int id)
{
    int command = 0;
    switch (id) {
    case commands::kCut:
        command = gridell::kBrowseCut;
        break;
    case commands::kCopy:
        command = gridell::kBrowseCopy;
        break;
    case commands::kPaste:
        command = gridell::kBrowsePaste;
        break;
    case commands::kInsertCells:
        command = gridell::kBrowseInsertBefore;
        break;
    case commands::kInsertCellsAfter:
        command = gridell::kBrowseInsertAfter;
        break;
    case commands::kDeleteCells:
        command = gridell::kBrowseDelete;
        break;
    case commands::kPasteLink:
        command = gridell::kBrowsePasteLink;
        break;
    case commands::kLinks:
        command = gridell::kBrowseLinks;
        break;
    case commands::kUndo:
        OnUndo();
        return true;
    case commands::kSortData:
    case commands::kRecode:
        // The open analyses take the new order or codes when the user leaves the sheet.
        if (id == commands::kSortData ? runSortCommand() : runRecodeCommand()) {
            if (auto* data = dynamic_cast<CVxSSDoc*>(document()))
                data->dataChanged = 1;
            // Reached only when the sort or recode reported that it was done; after a cancelled
            // one the flag and the focus stay as they are.
            gridell::SetSSFocus();
        }
        return true;
    default:
        return false;
    }
    gridell::BrowseWndProc(nullptr, gridell::kCommandMessage, static_cast<std::uintptr_t>(command), 0);
    if (auto* data = dynamic_cast<CVxSSDoc*>(document()))
        data->dataChanged = 1;
    return true;
}

void CVxSSView::OnUndo()
{
    // The kind as the menu would show it now: the run may not have opened the menu since the
    // last change.
    const int kind = gridell::GetUndoType();
    // A kind outside 0 to 9 leaves the last recorded one in place.
    if (kind >= 0 && kind <= 9)
        undoKindShown_ = kind;
    // Indexed by undo kind: kind 4 sends 33 and kind 6 sends 31. The order does not follow the
    // kinds, so the number cannot be computed from the kind. Entry 0 is never used, because the
    // check below leaves for kinds under 1.
    static constexpr int kUndoCommandOfKind[] = {0, 26, 29, 30, 33, 34, 31, 32, 35, 36};
    if (undoKindShown_ < 1 || undoKindShown_ > 9)
        return;
    gridell::BrowseWndProc(nullptr, gridell::kCommandMessage,
                           static_cast<std::uintptr_t>(kUndoCommandOfKind[undoKindShown_]), 0);
    // The analyses are told of the change like after any other sheet change.
    if (auto* data = dynamic_cast<CVxSSDoc*>(document()))
        data->dataChanged = 1;
}

// Returning true ends the event here; false lets the grid view handle it as usual.
bool CVxSSView::eventFilter(QObject* watched, QEvent* event)
{
    if (gridView_ && watched == gridView_->viewport() && event->type() == QEvent::ContextMenu) {
        // Not while a cell is being edited: the editor has its own menu.
        if (gridView_->indexWidget(gridView_->currentIndex()))
            return false;
        OnSheetContextMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    // A key that OnSheetKey does not use falls through to the normal handling, so typing and plain
    // arrow keys still reach the grid.
    if (watched == gridView_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (OnSheetKey(key->key(), key->modifiers()))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Returns true when the key is used up. Ctrl with an arrow jumps to an end of the row or column,
// Ctrl and Shift with an arrow extends the selection, and Insert and Delete work on cells only
// when no modifier is held.
bool CVxSSView::OnSheetKey(int key, Qt::KeyboardModifiers modifiers)
{
    // While a cell is being edited the editor keeps its keys.
    if (!gridView_ || gridView_->indexWidget(gridView_->currentIndex()))
        return false;
    // Qt marks keys of the numeric pad with a modifier of their own; without removing it the exact
    // comparisons below would fail for those arrows.
    modifiers &= ~Qt::KeypadModifier;
    int command = 0;
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) {
        const bool extend = (modifiers & Qt::ShiftModifier) != 0;
        switch (key) {
        case Qt::Key_Left:
            command = extend ? gridell::kBrowseExtendLeft : gridell::kBrowseToRowStart;
            break;
        case Qt::Key_Up:
            command = extend ? gridell::kBrowseExtendUp : gridell::kBrowseToColumnTop;
            break;
        case Qt::Key_Right:
            command = extend ? gridell::kBrowseExtendRight : gridell::kBrowseToRowEnd;
            break;
        case Qt::Key_Down:
            command = extend ? gridell::kBrowseExtendDown : gridell::kBrowseToColumnEnd;
            break;
        default:
            break;
        }
    } else if (modifiers == Qt::NoModifier && (key == Qt::Key_Insert || key == Qt::Key_Delete)) {
        command = key == Qt::Key_Insert ? gridell::kBrowseInsertBefore : gridell::kBrowseDelete;
    }
    // The function keys are used up here, so the grid view never acts on them; in Qt's item views
    // F2, for one, can start editing a cell.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return true;
    if (command == 0)
        return false;
    gridell::BrowseWndProc(nullptr, gridell::kCommandMessage, static_cast<std::uintptr_t>(command), 0);
    // Moving and extending the selection leave the data alone, so only inserting and deleting mark
    // it as changed.
    if (command == gridell::kBrowseInsertBefore || command == gridell::kBrowseDelete)
        if (auto* data = dynamic_cast<CVxSSDoc*>(document()))
            data->dataChanged = 1;
    return true;
}

// Returns false for a command that is not a sheet command, so onCmdMsg goes on looking. The number
// passed to Status comes from the case itself or from kCommandKinds.
bool CVxSSView::updateSheetEditCommand(platform::CommandUi& ui)
{
    int kind = 0;
    switch (ui.id()) {
    case commands::kCut:
        kind = 4;
        break;
    case commands::kCopy:
        kind = 5;
        break;
    case commands::kPaste:
        kind = 6;
        break;
    case commands::kInsertCells:
        kind = 11;
        break;
    case commands::kInsertCellsAfter:
        kind = 12;
        break;
    case commands::kDeleteCells:
        kind = 13;
        break;
    case commands::kSortData:
    case commands::kRecode:
    case commands::kPasteLink:
    case commands::kLinks:
    case commands::kModifyColumn:
    case commands::kTransform:
    case commands::kRefreshSheet:
        kind = statusKindOf(ui.id());
        break;
    case commands::kUndo: {
        const int undo = gridell::GetUndoType();
        // An undo kind out of range leaves the item as it is but still counts as answered.
        if (undo < 0 || undo > 9)
            return true;
        // The menus are built afresh each time they open: the text is set every time.
        undoKindShown_ = undo;
        // The texts for kinds 0 to 8 have consecutive resource ids, so kind 3 uses kUndoKindFirst
        // + 3. Kind 9 has an id of its own. Kind 0 means nothing can be undone, and its item is
        // greyed.
        ui.setText(LoadResString(undo == 9 ? ids::kUndoRecode : ids::kUndoKindFirst + undo));
        ui.enable(undo != 0);
        return true;
    }
    default:
        return false;
    }
    ui.enable(gridell::Status(kind) == 0);
    return true;
}

// Only sets the flag; the analyses hear of it at the next focus change that announceDataChange
// sees.
void CVxSSView::markDataChanged()
{
    if (auto* data = dynamic_cast<CVxSSDoc*>(document()))
        data->dataChanged = 1;
}

// The flag is set before the focus goes back, because focus entering the sheet announces a pending
// change.
void CVxSSView::sheetChangedByDialog()
{
    markDataChanged();
    gridell::SetSSFocus();
}

// Returns the selected column counted from 1, or 0 when the command cannot run on it.
int CVxSSView::commandColumn(int statusKind)
{
    // Only one whole column is worked on; anything else has no column the dialog could show.
    const int column = gridell::GetSelectedColumn();
    if (gridell::Status(statusKind) != 0 || column < 1)
        return 0;
    // A column beyond the current last one is added by raising the limit. With 20 columns and
    // column 21 selected, the limit is set to 21; if the sheet still reports 20 afterwards, the
    // result is 0.
    if (column > gridell::GetNcols())
        gridell::SetMaxcols(column);
    return column > gridell::GetNcols() ? 0 : column;
}

// The text is both input and result: it is replaced only when the dialog ends with OK, which
// returns 1. The target of -1 stands for no column, since only the expression is wanted here.
int CVxSSView::EditExpression(std::string& expression)
{
    CTransformDataDialog dialog;
    dialog.variables = gridell::columnNameList();
    dialog.target = -1;
    dialog.expression = expression;
    if (dialog.doModal() != platform::kIdOk)
        return 0;
    expression = dialog.expression;
    return 1;
}

void CVxSSView::OnTransform()
{
    // 21 is the Status number that kCommandKinds gives for kTransform, so the command runs under
    // the same condition as its menu item.
    const int column = commandColumn(21);
    if (column == 0)
        return;
    CTransformDataDialog dialog;
    dialog.variables = gridell::columnNameList();
    dialog.target = column;
    const auto index = static_cast<std::size_t>(column) - 1;
    // The first time, the dialog starts with the column's own name, so for column 3 the entry at
    // index 2. Later it starts with the expression used last, whichever column is selected.
    if (lastExpression_.empty())
        dialog.expression = index < dialog.variables.size() ? trimmed(dialog.variables[index]) : std::string();
    else
        dialog.expression = lastExpression_;
    dialog.doModal();
    // The expression is kept however the dialog was closed.
    lastExpression_ = dialog.expression;
    sheetChangedByDialog();
}

void CVxSSView::OnModifyColumn()
{
    const int column = commandColumn(14);
    if (column == 0)
        return;
    // Columns are counted from 1 in the selection but from 0 in the calls that read and change a
    // column's description.
    const int record = column - 1;
    CModifyColumnDialog dialog;
    const std::vector<std::string> names = gridell::columnNameList();
    if (static_cast<std::size_t>(record) >= names.size())
        return;
    dialog.m_strName = trimmed(names[static_cast<std::size_t>(record)].substr(0, records::kColumnNameLength));
    gridell::GetComment(dialog.m_strComment, record);
    gridell::GetFormula(dialog.m_strFormula, record);
    dialog.m_strComment = trimmed(dialog.m_strComment);
    dialog.m_strFormula = trimmed(dialog.m_strFormula);
    dialog.m_nColumn = column;
    dialog.m_nColumnIndex = record;
    dialog.m_nWidth = gridell::GetFormatWidth(record);
    // The low byte of the format is a character. A digit means a number with that many decimals,
    // so '3' gives 3; for other letters the dialog starts with 2 decimals.
    const char letter = static_cast<char>(gridell::GetFormatType(record) & 0xFF);
    dialog.m_nType = CModifyColumnDialog::typeOfLetter(letter);
    dialog.m_nOldType = dialog.m_nType;
    dialog.m_nDecimals = letter >= '0' && letter <= '9' ? letter - '0' : 2;
    std::string dataFile = shell().casebookDocument ? trimmed(shell().casebookDocument->dataFileName) : std::string();
    // The last three characters are compared, so "a.kd" counts as the old format but "a.kd3" does
    // not. The length check keeps substr from starting before the beginning of a short name.
    dialog.m_bOldFormat = dataFile.size() >= 3 && sameIgnoringCase(dataFile.substr(dataFile.size() - 3), ".kd");
    if (dialog.doModal() != platform::kIdOk) {
        gridell::SetSSFocus();
        return;
    }
    // The reverse of the reading above: type 'F' with 3 decimals is stored as '3'. This gives a
    // digit only while the decimals lie between 0 and 9.
    const char type = dialog.m_cType == 'F' ? static_cast<char>('0' + dialog.m_nDecimals) : dialog.m_cType;
    gridell::modifycolumn(record, padded(dialog.m_strComment, kCommentLength), type, dialog.m_nDecimals,
                          dialog.m_strPadded, padded(dialog.m_strFormula, kFormulaLength), 0, dialog.m_nWidth);
    sheetChangedByDialog();
}

// A cancelled dialog changes nothing except that the help context returns to 0. Otherwise the font
// is kept in the shell state and written to the settings with the current text colour before it is
// applied to the open windows.
void CVxSSView::OnTextFont()
{
    ShellState& state = shell();
    COrvanApp* app = state.application;
    if (app)
        app->setHelpContext(kFontHelpContext);
    const std::optional<records::LogicalFont> chosen = askWindowFont(state.dataSheetFont, this);
    if (app)
        app->setHelpContext(0);
    if (!chosen)
        return;
    const records::LogicalFont font = *chosen;
    state.dataSheetFont = font;
    writeFontSetting("Font", FontSetting{font, state.textColour});
    const QFont shown = fontObject(font);
    // The text panes of every open analysis and the Casebook show their text in it.
    if (const COrvanDoc* casebook = state.casebookDocument)
        for (std::size_t slot = 0; slot < casebook->slotInUse.size(); ++slot)
            if (casebook->slotInUse[slot])
                if (auto* window = dynamic_cast<QWidget*>(analysisWindow(static_cast<int>(slot))))
                    for (QWidget* pane : window->findChildren<QWidget*>())
                        if (dynamic_cast<TextPaneView*>(pane))
                            pane->setFont(shown);
    if (auto* casebookView = dynamic_cast<QWidget*>(state.casebookView))
        casebookView->setFont(shown);
}

// The topic depends on the help context in force, which the file and font dialogs set while they
// are open.
void CVxSSView::OnHelp()
{
    if (COrvanApp* app = shell().application)
        app->ShowHelpTopic(helpTopicForContext(app->helpContext(), kSheetHelpTopic));
}

// An item not named here keeps the state it was built with. Apart from the undo text, this only
// greys items and never enables one.
void CVxSSView::contextMenuItemState(platform::CommandUi& ui) const
{
    const int id = ui.id();
    if (id == commands::kUndo) {
        const int kind = gridell::GetUndoType();
        if (kind == 0) {
            ui.setText(LoadResString(ids::kUndoKindFirst));
            ui.enable(false);
        } else if (kind >= 1 && kind <= 9) {
            ui.setText(LoadResString(kind == 9 ? ids::kUndoRecode : ids::kUndoKindFirst + kind));
        }
        return;
    }
    if (const int kind = statusKindOf(id)) {
        if (gridell::Status(kind) == 1)
            ui.enable(false);
        return;
    }
    if (id == commands::kRecalculateFormulas && gridell::HasFormulas() == 0)
        ui.enable(false);
    // Printing is greyed while the sheet is minimised or when Status reports 1 for kind 18.
    if (id == commands::kPrint || id == commands::kFilePrintPreview) {
        const CVxSSFrame* frame = shell().dataSheetFrame;
        if ((frame && frame->isMinimized()) || gridell::Status(18) == 1)
            ui.enable(false);
    }
}

void CVxSSView::OnSheetContextMenu(const QPoint& globalPosition)
{
    const platform::MdiMainFrame* main = platform::MdiMainFrame::instance();
    // The popup is the first item of the menu resource; without a main window, the menu or an
    // item, no popup appears.
    const platform::Menu* menu = main ? main->resources().findMenu(ids::kSheetContextMenu) : nullptr;
    if (!menu || menu->items.empty())
        return;
    auto popup =
        platform::buildPopupMenu(menu->items.front(), [this](platform::CommandUi& ui) { contextMenuItemState(ui); });
    // The choice goes through onCmdMsg like a command from the main menu, so an open cell edit is
    // committed first here too.
    platform::trackPopupMenu(*popup, globalPosition, [this](int id) { onCmdMsg(id, nullptr); });
}

// ---- CVxSSFrame ---------------------------------------------------------------------------

void CVxSSFrame::activateFrame(platform::ShowState /*state*/)
{
    // The requested state is ignored: activating the new frame leaves it hidden, and the sheet's
    // values are loaded when it is first shown.
    showWindow(platform::ShowState::Hide);
}

bool CVxSSFrame::onCmdMsg(int id, platform::CommandUi* ui)
{
    return windowMenuCommand(*this, id, ui);
}

// Hidden before its geometry is set, so that the frame does not appear while it is being placed.
bool CVxSSFrame::onCreateFrame()
{
    hide();
    setGeometry(standingWindowPlacement());
    return true;
}

// Restoring a minimised frame changes its size, so this also catches a sheet that could not load
// while minimised.
void CVxSSFrame::onSizeChanged()
{
    loadWhenShown();
}

void CVxSSFrame::onShowWindow(bool shown)
{
    if (shown)
        loadWhenShown();
}

// Called on each show and size change, but loads only once: after that sheetLoaded is true and the
// call returns at once. A hidden or minimised frame waits for a later call.
void CVxSSFrame::loadWhenShown()
{
    if (!isVisible() || isMinimized() || gridell::dataSheet().columns.sheetLoaded())
        return;
    if (auto* view = dynamic_cast<CVxSSView*>(activeView()))
        view->RefreshBrowse();
}

} // namespace orvan

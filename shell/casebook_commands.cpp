// The Casebook file commands of the Casebook view: new, open, save, save as, merge and the
// recent Casebooks, the questions they ask first, and the reopening of saved analyses.

#include "records/program_commands.h"
#include "shell/casebook_commands.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <optional>

#include "analysis/dialogs/analysis_input_dialog.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/analysis_registry.h"
#include "analysis/framework/analysis_window.h"
#include "analysis/framework/begin_again.h"
#include "analysis/framework/framework_state.h"
#include "analysis/framework/module_binding.h"
#include "analysis/framework/procedure_codes.h"
#include "datasheet/data_access.h"
#include "datasheet/data_file_open.h"
#include "datasheet/data_file_save.h"
#include "datasheet/data_sheet.h"
#include "datasheet/sheet_messages.h"
#include "kit/analysis_descriptor.h"
#include "kit/analysis_input.h"
#include "platform/file_dialog.h"
#include "platform/mdi_frames.h"
#include "platform/message_box.h"
#include "platform/settings.h"
#include "records/module_analyses.h"
#include "resources/ADELMO/adelmo_ids.h"
#include "resources/WEXLAR/wexlar_ids.h"
#include "shell/application_services.h"
#include "shell/casebook_document.h"
#include "shell/casebook_file.h"
#include "shell/casebook_frames.h"
#include "shell/casebook_view.h"
#include "shell/command_forwarding.h"
#include "shell/data_sheet_window.h"
#include "shell/main_frame.h"
#include "shell/orvan_app.h"
#include "shell/pinboard_doc.h"
#include "shell/pinboard_window.h"
#include "shell/shell_state.h"

namespace orvan {

namespace {

namespace ids = resource_ids::wexlar;
namespace adelmo = resource_ids::adelmo;
using records::TitleForm;
namespace keys = platform::profile_keys;

constexpr int kYes = platform::kIdYes;
constexpr int kNo = platform::kIdNo;
constexpr int kCancel = platform::kIdCancel;

std::string fileNameOf(const std::string& path)
{
    const auto separator = path.find_last_of("/\\");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

std::string folderOf(const std::string& path)
{
    const auto separator = path.find_last_of("/\\");
    return separator == std::string::npos ? std::string() : path.substr(0, separator);
}

void storeFolder(const platform::ProfileEntry& entry, const std::string& path)
{
    const std::string folder = folderOf(path);
    auto& profile = platform::profile();
    if (profile.getString(entry) != folder)
        profile.writeString(entry.section, entry.key, folder);
}

void setHelpContext(int context)
{
    if (COrvanApp* app = shell().application)
        app->setHelpContext(context);
}

// A file dialog with the help context set while it is shown.
std::optional<std::string> askFile(platform::FileDialogRequest request, int helpContext)
{
    setHelpContext(helpContext);
    auto chosen = platform::askFileName(request);
    setHelpContext(0);
    return chosen;
}

// The folder of the sheet's data file; empty while the sheet has no file.
std::string dataFileFolder()
{
    std::string name;
    gridell::GetFileName(name);
    if (name.empty() || name.front() == '<')
        return {};
    std::string path;
    gridell::GetFullFileName(path);
    return folderOf(path);
}

// Where a file dialog starts: the folder last used for its kind of file, or else the data
// file's folder rather than wherever the program was started.
std::string startingFolder(const platform::ProfileEntry& entry)
{
    std::string folder = platform::profile().getString(entry);
    return folder.empty() ? dataFileFolder() : folder;
}

platform::FileDialogRequest casebookDialog(bool save, int title)
{
    platform::FileDialogRequest request;
    request.save = save;
    request.title = LoadResString(title);
    request.filter = LoadResString(ids::kCasebookFilter);
    request.defaultExtension = "vxp";
    request.initialFolder = startingFolder(keys::kCasebooksPath);
    return request;
}

bool isUnsavedCasebook(const COrvanDoc& doc)
{
    return sameIgnoringCase(doc.casebookPath, LoadResString(ids::kUnsavedCasebookName));
}

// ---- The data sheet's part in saving a Casebook ----------------------------------------------

// The data sheet's question: Yes, No or Cancel; No without asking when nothing changed.
bool sheetChanged()
{
    const auto& columns = gridell::dataSheet().columns;
    return columns.sheetLoaded() && columns.modified();
}

int askToSaveSheet()
{
    if (!sheetChanged())
        return kNo;
    return gridell::SheetAskYesNoCancel(gridell::GetDataFileType() ? adelmo::kAskSaveExperimentFile
                                                                   : adelmo::kAskSaveDataFile);
}

void refreshBrowse()
{
    if (CVxSSView* view = shell().dataSheetView)
        view->RefreshBrowse();
}

// Saves the sheet under a name the user chooses; 1 when it was saved.
int saveSheetAs()
{
    const auto chosen = askDataFileSavePath();
    if (!chosen)
        return 0;
    refreshBrowse();
    return gridell::CallSaveFile(*chosen, fileNameOf(*chosen));
}

// The sheet's own save of its changes under its present name.
int saveSheet()
{
    const auto& columns = gridell::dataSheet().columns;
    if (!columns.modified())
        return 1;
    std::string path;
    std::string name;
    gridell::GetFullFileName(path);
    gridell::GetFileName(name);
    return gridell::CallSaveFile(path, name);
}

// The sheet's changes saved as its own Save command saves them: under its name, or under a
// name the user chooses when it has none. 1 when saved.
int saveChangedSheet()
{
    std::string name;
    gridell::GetFileName(name);
    if (name.empty() || name.front() == '<')
        return saveSheetAs();
    return saveSheet();
}

// Before a Casebook is saved its data sheet is: an unnamed one under a name the user chooses,
// a named one with changes when the user wants it. False stops the save.
// `asked`: the user already said Yes to saving the Casebook (a Cancel to the sheet's
// question then stops; otherwise it counts as No). `untitledSaved` tells whether an unnamed
// sheet was saved.
// `sheetAnswered`: the sheet's own question was asked already.
bool saveSheetFirst(const COrvanDoc& doc, bool asked, bool* untitledSaved = nullptr, bool sheetAnswered = false)
{
    if (!doc.dataFileName.empty() && doc.dataFileName.front() == '<') {
        ShowInfoById(ids::kRenameDataFile);
        if (!saveSheetAs())
            return false;
        if (untitledSaved)
            *untitledSaved = true;
        return true;
    }
    if (sheetAnswered)
        return true;
    const int answer = askToSaveSheet();
    if (answer == kCancel)
        return !asked;
    if (answer != kYes)
        return true;
    refreshBrowse();
    return saveSheetAs() && saveSheet();
}

// The Casebook's data-file fields and the data-sheet window's title from the data sheet.
void refreshDataFileFields(COrvanDoc& doc)
{
    gridell::GetFileName(doc.dataFileName);
    gridell::GetFullFileName(doc.dataFilePath);
    if (CVxSSDoc* sheet = shell().dataSheetDocument)
        sheet->setTitle(CopyFileName(doc.dataFilePath, doc.dataFileTitle, doc.dataFileName));
}

// ---- The Pinboard's part in saving a Casebook ------------------------------------------------

bool pinboardChanged()
{
    const CVxgalDoc* pinboard = shell().pinboardDocument;
    return pinboard && pinboard->isModified();
}

// A Pinboard with a file of its own, rather than the name a new Pinboard carries.
bool pinboardHasFile(const COrvanDoc& doc)
{
    return !doc.pinboardPath.empty() && !sameIgnoringCase(doc.pinboardPath, LoadResString(ids::kPinboardName));
}

// ---- Titles of reopened analyses -----------------------------------------------------------

// A module analysis names its title form in its layout header, a customer procedure by its title
// style, 0 to 5, in these forms.
constexpr TitleForm kCustomerTitleForms[] = {TitleForm::NameOnly,     TitleForm::FirstVariable,
                                             TitleForm::VersusColumn, TitleForm::VersusTwoColumns,
                                             TitleForm::TwoVariables, TitleForm::VariableByColumn};

// ---- Reopening one saved analysis ----------------------------------------------------------

bool slotIsFree(const COrvanDoc& doc, int slot)
{
    return slot >= 0 && slot < records::kAnalysisSlotCount && !doc.slotInUse[static_cast<std::size_t>(slot)] &&
           !analysisRecord(slot);
}

// The frame of the document's window.
platform::MdiChildFrame* frameOf(const platform::Document& document)
{
    for (platform::View* view : document.views())
        if (platform::MdiChildFrame* frame = view->parentFrame())
            return frame;
    return nullptr;
}

// Reopens saved analysis k in the slot (or, when that is taken, the first free one): a window
// opened through the analysis template as the launchers open theirs, filled from the file,
// its module loaded, titled, laid out and minimised with its computation pending. False when
// no window could be opened.
bool reopenAnalysis(COrvanDoc& doc, const CasebookContents& file, int k, int slot)
{
    if (!slotIsFree(doc, slot)) {
        slot = 0;
        while (slot < records::kAnalysisSlotCount && !slotIsFree(doc, slot))
            ++slot;
        if (slot == records::kAnalysisSlotCount)
            return false;
    }
    const SavedAnalysis& saved = file.analyses[static_cast<std::size_t>(k)];
    doc.defaultTabularItems = saved.tabularItemCount;
    doc.defaultGraphicalItems = saved.graphicalItemCount;
    doc.launchSlot = slot;
    platform::DocTemplate* analyses = shell().analysisTemplate;
    framework().restoring = 1;
    platform::Document* made = analyses ? analyses->openDocumentFile(std::nullopt, true) : nullptr;
    framework().restoring = 0;
    AnalysisRecord* record = analysisRecord(slot);
    AnalysisWindow* window = analysisWindow(slot);
    platform::MdiChildFrame* frame = made ? frameOf(*made) : nullptr;
    if (!record || !window || !frame) {
        if (made && !made->isClosed())
            made->onCloseDocument();
        closeAnalysisRecord(slot);
        return false;
    }
    frame->showWindow(platform::ShowState::ShowNormal);
    doc.ReadAnalysisSection(file, slot, k);
    doc.launchCommand[static_cast<std::size_t>(slot)] = file.launchCommands[static_cast<std::size_t>(k)];
    if (const ModuleFile* module = moduleFileOf(record->procCode))
        window->adoptModule(loadAnnouncedModule(*module));
    made->setTitle(record->userTitle.empty() ? composedAnalysisTitle(*record) : record->userTitle);
    doc.slotHighWater = std::max(doc.slotHighWater, slot + 1);

    const auto showsAny = [](const auto& items) {
        return std::any_of(items.begin(), items.end(), [](std::int32_t item) { return item != 0; });
    };
    record->rebuildAll = 0;
    record->itemDirty.fill(0);
    record->sortedFlag = 0;
    if (showsAny(record->textPaneItem))
        window->ArrangePanes(0);
    if (showsAny(record->graphPaneItem))
        window->ArrangePanes(1);
    record->keepScaling = 1;
    record->rebuildAll = 0;
    record->itemDirty.fill(0);
    record->pendingRestore = 1;
    frame->showWindow(platform::ShowState::ShowMinNoActive);
    return true;
}

} // namespace

std::string composedAnalysisTitle(const records::CProcDoc& record)
{
    const auto a = [&](int i) { return record.variableTable[static_cast<std::size_t>(i)].expression; };
    const auto b = [&](int i) { return record.columnTable[static_cast<std::size_t>(i)].expression; };
    const int code = record.procCode;
    std::string name = LoadResString(code);
    TitleForm form = TitleForm::FirstVariable;
    if (code >= records::kFirstCustomCode && code <= kLastCustomerCode) {
        const auto& state = framework();
        const int index = code - records::kFirstCustomCode;
        form = TitleForm::NameOnly;
        if (index < state.customProcedureCount) {
            const auto& procedure = state.customProcedures[static_cast<std::size_t>(index)];
            name.assign(procedure.name, strnlen(procedure.name, sizeof procedure.name));
            if (procedure.titleStyle >= 0 && procedure.titleStyle < static_cast<int>(std::size(kCustomerTitleForms)))
                form = kCustomerTitleForms[procedure.titleStyle];
        }
    } else if (const records::ModuleAnalysis* module = records::findModuleAnalysis(code)) {
        form = module->titleForm;
    } else if (const AnalysisDescriptor* analysis = findAnalysis(code)) {
        // The title its launch and its Input command give it, from the fields the Input command
        // shows again.
        return inputTitle(*analysis, InputFieldTexts(record, inputOf(*analysis)));
    }
    const std::string versus = LoadResString(ids::kJoinVersus);
    const std::string also = LoadResString(ids::kJoinAnd);
    switch (form) {
    case TitleForm::NameOnly:
        return name;
    case TitleForm::FirstVariable:
        return name + " - " + a(0);
    case TitleForm::VersusColumn:
        return name + " - " + a(0) + versus + b(0);
    case TitleForm::VersusColumnAndSecond:
        return name + " - " + a(0) + versus + b(0) + also + a(1);
    case TitleForm::VersusTwoColumns:
        return name + " - " + a(0) + versus + b(0) + also + b(1);
    case TitleForm::TwoVariables:
        return name + " - " + a(0) + " & " + a(1);
    case TitleForm::ColumnByColumn:
        return name + " - " + b(0) + LoadResString(ids::kJoinBy) + b(1);
    case TitleForm::VariableByColumn:
        return name + " - " + a(0) + LoadResString(ids::kJoinBy) + b(0);
    case TitleForm::FirstOrFourth:
        return name + " - " + (record.optionBlock1[1] != 0 ? a(0) : a(3));
    case TitleForm::OneOrTwoVariables:
        return name + " - " + (record.optionBlock1[0] == 0 ? a(0) : a(1) + " & " + a(2));
    case TitleForm::SecondAndFourth:
        return name + " - " + a(1) + " - " + a(3);
    case TitleForm::FourthVariable:
        return name + " - " + a(3);
    }
    return name;
}

// ---- The commands --------------------------------------------------------------------------

void COrvanView::OnNewCasebook()
{
    gridell::LightRow(0);
    QueryCloseCasebook(1);
}

void COrvanView::OnNewCasebookFromTemplate()
{
    gridell::LightRow(0);
    ReplaceCasebook(std::string());
}

void COrvanView::OnOpenCasebook()
{
    gridell::LightRow(0);
    OpenCasebookFile(std::string());
}

void COrvanView::OnSaveCasebook()
{
    SaveCasebookIfNeeded(0);
}

void COrvanView::OnSaveCasebookAs()
{
    SaveCasebookAs();
}

void COrvanView::OnRecentCasebook(int id)
{
    // The entry the menu shows; an empty one asks for a file.
    const auto index = static_cast<std::size_t>(id - commands::kFirstRecentFile);
    if (index < shell().recentFiles.size())
        OpenCasebookFile(shell().recentFiles[index]);
}

void COrvanView::OnUpdateRecentCasebook(platform::CommandUi& ui)
{
    const auto& list = shell().recentFiles;
    const auto index = static_cast<std::size_t>(ui.id() - commands::kFirstRecentFile);
    if (index >= list.size())
        return;
    const std::string& path = list[index];
    if (path.empty()) {
        // With no recent file at all the first item stays, greyed, with the menu's own text.
        const bool none = std::all_of(list.begin(), list.end(), [](const std::string& p) { return p.empty(); });
        ui.setVisible(index == 0 && none);
        ui.enable(false);
        return;
    }
    // "&1 path": the number is the item's key; an "&" of the path is shown as it stands.
    std::string text = "&" + std::to_string(index + 1) + " ";
    for (const char c : path)
        text += c == '&' ? std::string("&&") : std::string(1, c);
    ui.setText(std::move(text));
    ui.setVisible(true);
    ui.enable(true);
}

void COrvanView::OnMergeCasebook()
{
    if (!casebook_)
        return;
    const auto chosen = askFile(casebookDialog(false, ids::kCasebookMergeTitle), 1);
    if (!chosen)
        return;
    // The chosen file by its whole path; one that is no Casebook is said to be none.
    if (!casebook_->CheckCasebookVersion(*chosen))
        return;
    RestoreAnalyses(*chosen, 1);
    storeFolder(keys::kCasebooksPath, *chosen);
}

int COrvanView::QueryCloseCasebook(int closing)
{
    if (!SaveCasebookIfNeeded(closing ? 1 : 2))
        return 0;
    ClearCasebook();
    return 1;
}

int COrvanView::SaveCasebookIfNeeded(int mode)
{
    COrvanDoc* doc = casebook_;
    if (!doc)
        return 1;
    // The Pinboard's link question during a Save As: the Casebook is saved right after it.
    if (savingAs_ && mode == 0)
        return 1;
    int answer = kYes;
    bool sheetAnswered = false;
    if (mode == 1 && sheetChanged()) {
        // The sheet is about to be emptied or replaced: its changes are never dropped without a
        // word, and its own question comes before the Casebook's.
        const int sheetAnswer = askToSaveSheet();
        if (sheetAnswer == kCancel)
            return 0;
        if (sheetAnswer == kYes && !saveChangedSheet())
            return 0;
        sheetAnswered = true;
    }
    if (mode != 0) {
        const bool pinboardChanged = shell().pinboardDocument && shell().pinboardDocument->isModified();
        answer = doc->isModified() || pinboardChanged ? AskYesNoCancelById(ids::kAskSaveCasebook) : kNo;
        if (answer == kCancel || (mode == 2 && answer == kNo))
            return 0;
    }
    if (answer == kYes && !saveSheetFirst(*doc, true, nullptr, sheetAnswered))
        return 0;
    refreshDataFileFields(*doc);
    if (answer != kYes)
        return 1;
    bool pinboardAsked = false;
    if (pinboardChanged()) {
        const bool hasFile = pinboardHasFile(*doc);
        const int saveBoard = AskYesNoCancelById(ids::kAskSavePinboard);
        if (saveBoard == kCancel)
            return 0;
        if (saveBoard == kYes && !SavePinboardAs(0))
            return 0;
        pinboardAsked = !hasFile;
    }
    if (isUnsavedCasebook(*doc))
        return SaveCasebookAs(true, pinboardAsked);
    if (!doc->onSaveDocument(doc->casebookPath)) {
        ShowWarningById(ids::kCasebookSaveFailed);
        return 0;
    }
    doc->SetModifiedFlag(false);
    if (COrvanApp* app = shell().application)
        app->AddToRecentFileList(doc->casebookPath);
    return 1;
}

int COrvanView::SaveCasebookAs(bool sheetAsked, bool pinboardAsked)
{
    COrvanDoc* doc = casebook_;
    if (!doc)
        return 0;
    platform::FileDialogRequest request = casebookDialog(true, ids::kCasebookSaveAsTitle);
    if (!sameIgnoringCase(doc->casebookFileName, LoadResString(ids::kUnsavedCasebookName)))
        request.proposedName = doc->casebookFileName;
    const auto chosen = askFile(request, 2);
    if (!chosen)
        return 0;
    storeFolder(keys::kCasebooksPath, *chosen);
    if (!saveSheetFirst(*doc, false, nullptr, sheetAsked))
        return 0;
    refreshDataFileFields(*doc);
    if (!pinboardAsked && pinboardChanged()) {
        const int answer = AskYesNoCancelById(ids::kAskSavePinboard);
        if (answer == kCancel)
            return 0;
        if (!pinboardHasFile(*doc)) {
            // No leaves a Pinboard that never had a file unsaved.
            if (answer == kYes && !SavePinboardAs(0))
                return 0;
        } else {
            // A Pinboard with a file is saved under a name the user confirms, whatever the
            // answer, so that its file and the Casebook's go together.
            savingAs_ = true;
            const int saved = SavePinboardAs(2);
            savingAs_ = false;
            if (!saved)
                return 0;
        }
    }
    if (!doc->onSaveDocument(*chosen)) {
        ShowWarningById(ids::kCasebookSaveFailed);
        return 0;
    }
    recordCasebookFile(*chosen);
    doc->SetModifiedFlag(false);
    RelinkPinboard();
    return 1;
}

void COrvanView::recordCasebookFile(const std::string& path)
{
    COrvanDoc& doc = *casebook_;
    doc.casebookPath = path;
    if (COrvanApp* app = shell().application)
        app->AddToRecentFileList(path);
    doc.casebookFileName = doc.casebookTitle = fileNameOf(path);
    if (CMainFrame* main = shell().mainFrame)
        main->SetCaption(doc.casebookTitle);
    doc.setCasebookTitle();
}

void COrvanView::ClearCasebook()
{
    COrvanDoc* doc = casebook_;
    if (!doc)
        return;
    doc->SetModifiedFlag(false);
    for (int slot = 0; slot < doc->slotHighWater && slot < records::kCasebookSlotCount; ++slot) {
        if (!doc->slotInUse[static_cast<std::size_t>(slot)])
            continue;
        if (AnalysisWindow* window = analysisWindow(slot))
            window->closeAnalysis();
        else
            closeAnalysisRecord(slot);
    }
    doc->slotHighWater = 0;
    // No command of a closed analysis may follow a later one into its slot.
    doc->launchCommand.fill(0);
    doc->casebookPath = doc->casebookFileName = doc->casebookTitle = LoadResString(ids::kUnsavedCasebookName);
    if (CMainFrame* main = shell().mainFrame)
        main->SetCaption(LoadResString(ids::kNewCasebookCaptionName));
    doc->setCasebookTitle();
    doc->casebookText = LoadResString(ids::kInitialCasebookText);
    setWindowText(doc->casebookText);
    gridell::SetChangeFlag(0);
    // The sheet was asked about already; no analysis of the next Casebook reads its data.
    if (CVxSSView* view = shell().dataSheetView) {
        view->NewDataFile(false);
    } else {
        gridell::dataSheet().newUntitledSheet();
        refreshBrowse();
        refreshDataFileFields(*doc);
    }
    if (CVxgalDoc* pinboard = shell().pinboardDocument)
        pinboard->setModifiedFlag(false);
    sendToHome(CommandHome::PinboardFrame, commands::kNewPinboard);
    doc->SetModifiedFlag(false);
}

int COrvanView::ReplaceCasebook(const std::string& path)
{
    if (!SaveCasebookIfNeeded(1))
        return 0;
    ClearCasebook();
    if (casebook_)
        casebook_->closingAllowed = 1;
    // This view goes with the Casebook it shows; only the program's pointers are used after.
    if (platform::DocTemplate* casebooks = shell().casebookTemplate)
        casebooks->openDocumentFile(path.size() <= 1 ? std::nullopt : std::optional<std::string>(path), true);
    if (COrvanFrame* frame = shell().casebookFrame)
        frame->showWindow(platform::ShowState::ShowMinimized);
    return 1;
}

void COrvanView::OpenCasebookFile(const std::string& path)
{
    if (!casebook_)
        return;
    std::string chosen = path;
    if (chosen.empty()) {
        const auto file = askFile(casebookDialog(false, ids::kCasebookOpenTitle), 3);
        if (!file)
            return;
        chosen = *file;
        storeFolder(keys::kCasebooksPath, chosen);
    }
    // Refused before the open Casebook is wound up, so that a wrong file costs nothing.
    if (!casebook_->CheckCasebookPath(chosen) || !casebook_->CheckCasebookVersion(chosen))
        return;
    // A changed Pinboard is offered for saving before anything of the open Casebook goes.
    if (CVxgalDoc* pinboard = shell().pinboardDocument; pinboard && pinboard->isModified() && !SavePinboard(1))
        return;
    if (ReplaceCasebook(chosen))
        OpenCasebookPinboard();
}

void COrvanView::OpenCasebook(const std::string& path)
{
    COrvanDoc* doc = casebook_;
    if (!doc)
        return;
    loading_ = true;
    doc->casebookText = LoadResString(ids::kInitialCasebookText);
    std::string trimmed = path;
    trimmed.erase(0, trimmed.find_first_not_of(' '));
    trimmed.erase(trimmed.find_last_not_of(' ') + 1);
    if (!doc->onOpenDocument(trimmed)) {
        loading_ = false;
        return;
    }
    recordCasebookFile(trimmed);
    setWindowText(doc->casebookText);

    // The data file: a missing one is reported by the data sheet, which keeps its sheet.
    gridell::OpenNewFile(doc->dataFilePath, std::string_view());
    refreshDataFileFields(*doc);
    if (CVxSSFrame* frame = shell().dataSheetFrame; frame && frame->isVisible() && !frame->isMinimized())
        refreshBrowse();

    RestoreAnalyses(trimmed, 0);
    doc->SetModifiedFlag(false);
    loading_ = false;
}

void COrvanView::RestoreAnalyses(const std::string& path, int append)
{
    COrvanDoc* doc = casebook_;
    if (!doc)
        return;
    const auto file = readCasebookFile(path);
    if (!file)
        return;
    const int before = doc->slotHighWater;
    const int base = append ? before : 0;
    if (!append)
        doc->slotHighWater = 0;
    for (int k = 0; k < static_cast<int>(file->analyses.size()); ++k) {
        if (base + k >= records::kAnalysisSlotCount)
            break;
        reopenAnalysis(*doc, *file, k, base + k);
    }
    if (append && doc->slotHighWater != before)
        doc->SetModifiedFlag(true);
}

// ---- Without menus -------------------------------------------------------------------------

int saveCasebookTo(const std::string& path)
{
    COrvanView* view = shell().casebookView;
    COrvanDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc)
        return 0;
    // A sheet never saved has no file the Casebook could name: as with Save As, it is saved
    // first (1012 and the sheet's Save As), and without a file the Casebook is not saved.
    if (!doc->dataFileName.empty() && doc->dataFileName.front() == '<' && !saveSheetFirst(*doc, false))
        return 0;
    refreshDataFileFields(*doc);
    if (!doc->onSaveDocument(path)) {
        ShowWarningById(ids::kCasebookSaveFailed);
        return 0;
    }
    view->recordCasebookFile(path);
    doc->SetModifiedFlag(false);
    RelinkPinboard();
    return 1;
}

std::vector<int> openCasebookFrom(const std::string& path)
{
    std::vector<int> reopened;
    COrvanView* view = shell().casebookView;
    if (!view)
        return reopened;
    view->OpenCasebookFile(path);
    // The view of the Casebook opened, if it was.
    const COrvanDoc* doc = shell().casebookDocument;
    if (!doc || doc->casebookPath != path)
        return reopened;
    for (int slot = 0; slot < records::kAnalysisSlotCount; ++slot)
        if (const AnalysisRecord* record = analysisRecord(slot); record && record->pendingRestore)
            reopened.push_back(slot);
    return reopened;
}

bool showRestoredAnalysis(int slot)
{
    AnalysisWindow* window = analysisWindow(slot);
    auto* frame = dynamic_cast<platform::MdiChildFrame*>(window);
    AnalysisRecord* record = analysisRecord(slot);
    if (!frame || !record)
        return false;
    frame->showWindow(platform::ShowState::ShowNormal);
    // A window whose restore does not compute its analysis has it computed here, keeping the
    // graph elements the file brought; the data may have changed since, so the scales are new.
    if (record->pendingRestore && !window->isMinimised()) {
        record->casebook().keptGraphBuildCount = 0;
        DispatchBeginAgain(*window);
        if (AnalysisRecord* computed = analysisRecord(slot)) {
            computed->pendingRestore = 0;
            computed->keepScaling = 0;
            computed->recomputeRequested = 0;
        }
    }
    return true;
}

} // namespace orvan

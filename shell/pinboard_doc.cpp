/*
 * Saves, opens and clears the Pinboard and keeps its name in step between the document and the
 * Casebook. Opening has two stages: LoadPinboardFile reads and checks a file without touching the
 * Pinboard, then ReadPinboard swaps the contents in and hands the graphs to the engine. Saving
 * goes through onSaveDocument, which builds the bytes from the live model and the Casebook's
 * current path. The reserved name stands for a Pinboard that has no file yet. Document, frame,
 * Casebook and views are reached through shell() and may be null, so they are tested before use.
 */
#include "shell/pinboard_doc.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <span>

#include "analysis/framework/program_messages.h"
#include "graphics/graph.h"
#include "graphics/lumira.h"
#include "platform/file_dialog.h"
#include "platform/file_replace.h"
#include "platform/message_box.h"
#include "platform/settings.h"
#include "platform/text_encoding.h"
#include "platform/whole_file.h"
#include "records/program_commands.h"
#include "resources/WEXLAR/wexlar_ids.h"
#include "shell/application_services.h"
#include "shell/casebook_document.h"
#include "shell/casebook_view.h"
#include "shell/orvan_app.h"
#include "shell/pinboard_window.h"
#include "shell/shell_state.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;
namespace keys = platform::profile_keys;

// Path strings are held in code page 1252 and have to be converted before they can name a file on
// disk.
std::filesystem::path fileSystemPath(const std::string& path)
{
    return std::filesystem::path(platform::cp1252ToUtf8(path));
}

std::string fileNameOf(const std::string& path)
{
    const auto separator = path.find_last_of("/\\");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

// The separator is dropped: D:\work\a.vxg gives D:\work, and a bare file name gives an empty
// string.
std::string folderOf(const std::string& path)
{
    const auto separator = path.find_last_of("/\\");
    return separator == std::string::npos ? std::string() : path.substr(0, separator);
}

// Only the last extension is removed, so a.b.vxg gives a.b.
std::string baseNameOf(const std::string& path)
{
    const std::string name = fileNameOf(path);
    const auto dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// The dot belongs to the result. Looking in the file name alone keeps a folder's dot from
// counting: D:\v1.2\notes has no extension.
std::string extensionOf(const std::string& path)
{
    const std::string name = fileNameOf(path);
    const auto dot = name.find_last_of('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

// Comes from the string table and doubles as a marker: a Pinboard path equal to it means there is
// no file to save to.
std::string reservedName()
{
    return LoadResString(ids::kPinboardName);
}

CVxgalDoc* pinboardDocument()
{
    return shell().pinboardDocument;
}

PinboardModel* pinboardModel()
{
    CVxgalFrame* frame = shell().pinboardFrame;
    return frame ? &frame->model() : nullptr;
}

void setHelpContext(int context)
{
    if (COrvanApp* app = shell().application)
        app->setHelpContext(context);
}

platform::FileDialogRequest pinboardDialog(bool save)
{
    platform::FileDialogRequest request;
    request.save = save;
    request.title = LoadResString(save ? ids::kPinboardSaveAsTitle : ids::kPinboardOpenTitle);
    request.filter = LoadResString(ids::kPinboardFilter);
    request.defaultExtension = "vxg";
    request.initialFolder = platform::profile().getString(keys::kCasebooksPath);
    return request;
}

// Both the Pinboard and the Casebook dialogs' folder setting is this one key, so a Pinboard opened
// or saved elsewhere moves the start folder of the next file dialog here.
void storeCasebookFolder(const std::string& path)
{
    const std::string folder = folderOf(path);
    auto& profile = platform::profile();
    if (profile.getString(keys::kCasebooksPath) != folder)
        profile.writeString(keys::kCasebooksPath.section, keys::kCasebooksPath.key, folder);
}

// The Casebook's Pinboard fields and the document's title for the file at the path.
void recordPinboardFile(const std::string& path)
{
    const std::string base = baseNameOf(path);
    if (COrvanDoc* casebook = shell().casebookDocument) {
        casebook->pinboardPath = path;
        casebook->pinboardFileName = base;
    }
    const std::string reserved = reservedName();
    // For D:\work\run.vxg the title is the reserved name, a space and run; a file whose base name
    // is the reserved name does not get it twice.
    const std::string title = base == reserved ? reserved : reserved + " " + base;
    if (COrvanDoc* casebook = shell().casebookDocument)
        casebook->pinboardTitle = title;
    if (CVxgalDoc* doc = pinboardDocument()) {
        doc->setTitle(title);
        doc->setPathName(path);
    }
}

bool casebookModified()
{
    const COrvanDoc* casebook = shell().casebookDocument;
    return casebook && casebook->IsModified();
}

// Anything but Yes counts as a refusal, and the callers then carry on without saving the Casebook.
bool askToSaveCasebook(const char* first)
{
    const std::string text = std::string(first) + "Unless that Casebook is saved, the links will be lost. " +
                             "Do you want to save the Casebook?";
    return AskYesNo(text) == platform::kIdYes;
}

void saveCasebookForLinks()
{
    if (COrvanView* view = shell().casebookView)
        view->SaveCasebookIfNeeded(0);
}

// The Casebook is what remembers the Pinboard's path. Without one the answer is the reserved name,
// which callers take as having no file.
std::string pinboardPath()
{
    const COrvanDoc* casebook = shell().casebookDocument;
    return casebook ? casebook->pinboardPath : reservedName();
}

// The Pinboard emptied under the reserved name, without a question.
void clearPinboard()
{
    if (CVxgalDoc* doc = pinboardDocument())
        doc->setModifiedFlag(false);
    if (PinboardModel* model = pinboardModel())
        model->NewPinboard();
    const std::string reserved = reservedName();
    if (COrvanDoc* casebook = shell().casebookDocument) {
        casebook->pinboardPath = reserved;
        casebook->pinboardFileName = reserved;
        casebook->pinboardTitle = reserved;
    }
    if (CVxgalDoc* doc = pinboardDocument()) {
        doc->setTitle(reserved);
        // The document's own path becomes empty, while the Casebook keeps the reserved name as its
        // path. Code that tests for a file has to ask pinboardPath, not the document.
        doc->setPathName(std::string());
    }
}

// The file's contents put in place of the Pinboard and page 1 shown.
void openChecked(const std::string& path, PinboardFileContents contents)
{
    clearPinboard();
    if (PinboardModel* model = pinboardModel())
        model->RemoveEverything();
    if (CVxgalDoc* doc = pinboardDocument())
        doc->ReadPinboard(std::move(contents));
    // Has to follow clearPinboard, which puts the reserved name into the same fields and would
    // otherwise wipe out the new one.
    recordPinboardFile(path);
    if (PinboardModel* model = pinboardModel()) {
        model->ShowPage(1);
        if (CVxgalFrame* frame = shell().pinboardFrame)
            frame->repaintCells();
    }
}

} // namespace

// ---- the document ------------------------------------------------------------------------------

bool CVxgalDoc::onNewDocument()
{
    if (!platform::Document::onNewDocument())
        return false;
    // From here on the file commands find this document through shell(); until then
    // pinboardDocument gives null.
    shell().pinboardDocument = this;
    setTitle(pinboardPath());
    return true;
}

bool CVxgalDoc::onSaveDocument(const std::string& path)
{
    // The name is checked before anything is written. The comparison ignores case, so run.VXG and
    // run.vxg both pass, but a name without an extension is refused.
    if (!sameIgnoringCase(extensionOf(path), ".VXG")) {
        ShowWarningById(ids::kPinboardExtension);
        return false;
    }
    // A file under the reserved name could not be told from a Pinboard that was never saved.
    if (sameIgnoringCase(baseNameOf(path), reservedName())) {
        ShowWarningById(ids::kPinboardNameInvalid);
        return false;
    }
    const PinboardModel* model = pinboardModel();
    const COrvanDoc* casebook = shell().casebookDocument;
    // The file has to name the Casebook its links belong to, so nothing can be saved without one.
    if (!model || !casebook)
        return false;
    const std::vector<std::byte> bytes = writePinboardBytes(WritePinboard(*model, casebook->casebookPath));
    if (platform::replaceFileContents(fileSystemPath(path), bytes) != platform::ReplaceResult::Replaced)
        return false;
    // Reached only when the file was replaced; after a failed write the Pinboard still counts as
    // modified and will be asked about again.
    setModifiedFlag(false);
    return true;
}

// Copies everything by value and leaves the model and the engine as they are. Pages and items
// marked as snapshots are left out, so only the live state reaches the file.
PinboardFileContents CVxgalDoc::WritePinboard(const PinboardModel& model, const std::string& casebookPath)
{
    PinboardFileContents contents;
    contents.casebookPath = casebookPath;
    for (const PinboardPage& page : model.pages())
        if (!page.snapshot)
            contents.pages.push_back(page);
    for (const PinboardItem& item : model.items()) {
        if (item.snapshot)
            continue;
        PinboardFileItem stored{item, std::nullopt};
        // An item whose graph the engine no longer has is still stored, only without graph data.
        // The graph number written with the item means nothing in a later session, and
        // ReadPinboard sets it anew.
        if (item.graph != 0 && item.graphNumber != 0)
            if (const lumira::Graph* graph = lumira::GetGraphPointer(item.graphNumber))
                stored.graph = PinboardGraphData{graph->settings, graph->record};
        contents.items.push_back(std::move(stored));
    }
    return contents;
}

// Changes nothing but the screen: each failure shows one message and gives nothing back, so a
// caller can try a file before giving up the present Pinboard.
std::optional<PinboardFileContents> CVxgalDoc::LoadPinboardFile(const std::string& path)
{
    const auto refuse = [&](const std::string& reason) -> std::optional<PinboardFileContents> {
        ShowWarning("Cannot open the Pinboard " + path + ": " + reason + ".");
        return std::nullopt;
    };
    std::error_code error;
    const std::filesystem::path file = fileSystemPath(path);
    const auto size = std::filesystem::file_size(file, error);
    // Tested before the size, because file_size gives the largest possible number when it fails
    // and the user would be told the file is too large.
    if (error)
        return refuse("the file cannot be read");
    // The size limit comes before the read, so a huge file is never brought into memory.
    if (size > kLargestPinboardFile)
        return refuse("the file is too large to be a Pinboard");
    const std::optional<std::vector<char>> chars = platform::readWholeFile(file);
    if (!chars)
        return refuse("the file cannot be read");
    std::string reason;
    auto contents = readPinboardBytes(std::as_bytes(std::span<const char>(*chars)), reason);
    if (!contents)
        return refuse(reason);
    return contents;
}

// Gives 0 only when there is no model to fill. It takes the contents by value because the graph
// records, pages and items are moved out of them, not copied.
int CVxgalDoc::ReadPinboard(PinboardFileContents contents)
{
    PinboardModel* model = pinboardModel();
    if (!model)
        return 0;
    const COrvanDoc* casebook = shell().casebookDocument;
    // This reference stays good to the end of the method: only pages and items are moved out of
    // contents, never the path.
    const std::string& stored = contents.casebookPath;
    const bool same = casebook && sameIgnoringCase(stored, casebook->casebookPath);
    // The name given to an unsaved Casebook identifies no particular one, so links stored under it
    // are dropped even when the open Casebook has the same name.
    const bool unsaved = stored == LoadResString(ids::kUnsavedCasebookName);
    model->RemoveEverything();
    bool anyLinked = false;
    std::vector<PinboardItem> items;
    items.reserve(contents.items.size());
    for (PinboardFileItem& stored_item : contents.items) {
        PinboardItem item = stored_item.item;
        // Noted before the next line drops the link, since the question at the end needs to know
        // what the file held.
        anyLinked = anyLinked || item.linked != 0;
        item.linked = item.linked != 0 && same && !unsaved ? 1 : 0;
        item.graphNumber = 0;
        if (item.graph && stored_item.graph) {
            records::GraphRecord& record = stored_item.graph->record;
            // The counts are taken while the record is still whole; it is moved into the engine's
            // graph below.
            const records::SectionCounts counts = record.counts();
            const int number = lumira::MakeNewGraph(
                static_cast<int>(std::min<std::int64_t>(records::recordByteSize(counts), 0x7FFFFFFF)), counts.points,
                counts.rowWidth);
            // A graph number of 0 means the engine made no graph. The item is kept in the model,
            // with graphNumber left at 0.
            if (lumira::Graph* graph = number != 0 ? lumira::GetGraphPointer(number) : nullptr) {
                graph->settings = stored_item.graph->settings;
                graph->record = std::move(record);
                item.graphNumber = number;
            }
        }
        items.push_back(std::move(item));
    }
    model->LoadPinboard(std::move(contents.pages), std::move(items));
    setModifiedFlag(false);
    // Asked only when links were really dropped and the file names a Casebook that could be
    // loaded; neither the unsaved name nor the reserved name qualifies.
    if (anyLinked && !same && !unsaved && stored != reservedName()) {
        const std::string text = "The Pinboard contains links to " + stored +
                                 ".  Unless that Casebook is loaded, the links will be lost. " +
                                 "Do you want to load the Casebook?";
        if (AskYesNo(text) == platform::kIdYes)
            if (COrvanView* view = shell().casebookView)
                view->OpenCasebookFile(stored);
    }
    return 1;
}

bool CVxgalDoc::onOpenDocument(const std::string& path)
{
    // The move happens only if loading succeeded, as && stops at an empty result.
    auto contents = LoadPinboardFile(path);
    return contents && ReadPinboard(std::move(*contents)) != 0;
}

// ---- the file commands ---------------------------------------------------------------------------

int NewPinboard()
{
    // Cancel and a failed save both give 0 and leave the Pinboard as it is.
    if (!SavePinboard(1))
        return 0;
    clearPinboard();
    if (CVxgalFrame* frame = shell().pinboardFrame)
        frame->repaintCells();
    return 1;
}

// With askMode 1 the user is asked, but only if the Pinboard was modified; any other mode saves at
// once. The result is 1 when the caller may go on, which includes the answer No and having no
// document at all, and 0 after Cancel or a failed save.
int SavePinboard(int askMode)
{
    CVxgalDoc* doc = pinboardDocument();
    if (!doc)
        return 1;
    int answer = platform::kIdYes;
    if (askMode == 1)
        answer = doc->isModified() ? AskYesNoCancelById(ids::kAskSavePinboard) : platform::kIdNo;
    if (answer == platform::kIdCancel)
        return 0;
    if (answer == platform::kIdYes) {
        const std::string path = pinboardPath();
        // No file yet, so Save turns into Save As. Mode 1 makes that path ask about the links
        // itself, which is why this one returns here.
        if (path == reservedName())
            return SavePinboardAs(1);
        if (!doc->onSaveDocument(path)) {
            ShowWarningById(ids::kPinboardSaveFailed);
            return 0;
        }
    }
    const PinboardModel* model = pinboardModel();
    // This is reached after the answer No as well. The question stands last in the condition, so
    // it appears only when there are links and the Casebook has unsaved changes.
    if (model && model->HasAnyLinkedItem() && casebookModified() &&
        askToSaveCasebook("The Pinboard contains links to the current Casebook. "))
        saveCasebookForLinks();
    return 1;
}

// A nonzero mode adds the question about the Casebook when the Pinboard has links. Gives 1 only
// when the file was written, so closing the file dialog gives 0.
int SavePinboardAs(int mode)
{
    CVxgalDoc* doc = pinboardDocument();
    if (!doc)
        return 0;
    platform::FileDialogRequest request = pinboardDialog(true);
    const std::string current = pinboardPath();
    if (!sameIgnoringCase(current, reservedName()))
        request.proposedName = current;
    setHelpContext(2);
    const auto chosen = platform::askFileName(request);
    setHelpContext(0);
    if (!chosen)
        return 0;
    // The folder is remembered as soon as it is chosen, even if the save then fails.
    storeCasebookFolder(*chosen);
    if (!doc->onSaveDocument(*chosen)) {
        ShowWarningById(ids::kPinboardSaveFailed);
        return 0;
    }
    recordPinboardFile(*chosen);
    const PinboardModel* model = pinboardModel();
    if (mode != 0 && model && model->HasAnyLinkedItem() &&
        askToSaveCasebook("The Pinboard contains links to the current Casebook. ")) {
        saveCasebookForLinks();
        // The file names the Casebook's path as it now is.
        if (!doc->onSaveDocument(*chosen)) {
            ShowWarningById(ids::kPinboardSaveFailed);
            return 0;
        }
    }
    return 1;
}

// Writes and records the name like Save As, but opens no file dialog and asks nothing about links.
int SavePinboardTo(const std::string& path)
{
    CVxgalDoc* doc = pinboardDocument();
    if (!doc)
        return 0;
    if (!doc->onSaveDocument(path)) {
        ShowWarningById(ids::kPinboardSaveFailed);
        return 0;
    }
    recordPinboardFile(path);
    return 1;
}

// An empty path brings up the file dialog; a given path skips it and leaves the remembered folder
// alone.
int OpenPinboard(const std::string& path)
{
    std::string chosen = path;
    if (chosen.empty()) {
        setHelpContext(3);
        const auto file = platform::askFileName(pinboardDialog(false));
        setHelpContext(0);
        if (!file)
            return 0;
        chosen = *file;
        storeCasebookFolder(chosen);
    }
    // The file is read and checked before the Pinboard is given up for it.
    auto contents = CVxgalDoc::LoadPinboardFile(chosen);
    if (!contents)
        return 0;
    // After Cancel or a failed save the contents just read are discarded and the present Pinboard
    // stays.
    if (!SavePinboard(1))
        return 0;
    openChecked(chosen, std::move(*contents));
    return 1;
}

// The result says whether the id belongs here, not whether the command succeeded: a cancelled Save
// As still gives true.
bool pinboardFileCommand(int id)
{
    switch (id) {
    case commands::kOpenPinboard:
        OpenPinboard(std::string());
        return true;
    case commands::kNewPinboard:
        NewPinboard();
        return true;
    case commands::kSavePinboard:
        SavePinboard(0);
        return true;
    case commands::kSavePinboardAs:
        SavePinboardAs(1);
        return true;
    default:
        return false;
    }
}

// Unlike OpenPinboard it does not offer to save the present Pinboard first. A path that is empty
// or the reserved name means the Casebook has no Pinboard file, and nothing happens.
void OpenCasebookPinboard()
{
    const std::string path = pinboardPath();
    if (path.empty() || sameIgnoringCase(path, reservedName()))
        return;
    // A Pinboard that cannot be opened leaves the Pinboard empty; the Casebook keeps naming it.
    if (auto contents = CVxgalDoc::LoadPinboardFile(path))
        openChecked(path, std::move(*contents));
}

// Saving again is enough to renew the link, because onSaveDocument writes the path the Casebook
// has at that moment. A Pinboard without links or without its own file has nothing to renew.
void RelinkPinboard()
{
    CVxgalDoc* doc = pinboardDocument();
    const PinboardModel* model = pinboardModel();
    const std::string path = pinboardPath();
    if (!doc || !model || !model->HasAnyLinkedItem() || sameIgnoringCase(path, reservedName()))
        return;
    if (!doc->onSaveDocument(path))
        ShowWarningById(ids::kPinboardSaveFailed);
}

} // namespace orvan

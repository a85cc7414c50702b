/*
 * Keeps the state of the one open Casebook: its file names and titles, the analysis slots in use
 * and the Casebook text. Opening passes through here twice: the document hands the path to its
 * view, whose OpenCasebook calls back with loading set, and that second call reads the header.
 * Saving and opening both check the path before touching a file and record it only after success.
 * The rest answers the mail command and finds the analysis pane that a link name refers to.
 */
#include "shell/casebook_document.h"

#include <algorithm>
#include <charconv>

#include "analysis/framework/record_slots.h"
#include "platform/command_target.h"
#include "records/program_commands.h"
#include "resources/WEXLAR/wexlar_ids.h"
#include "shell/application_services.h"
#include "shell/casebook_view.h"
#include "shell/shell_state.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;

} // namespace

COrvanDoc::COrvanDoc() = default;

COrvanDoc::~COrvanDoc()
{
    // Cleared only if it still points here, so that destroying an old document leaves a
    // successor's registration alone.
    if (shell().casebookDocument == this)
        shell().casebookDocument = nullptr;
}

bool COrvanDoc::onNewDocument()
{
    if (shell().casebookDocument)
        return false;
    if (!platform::Document::onNewDocument())
        return false;
    // One past the highest slot used; ClearCasebook closes analyses only below this mark.
    slotHighWater = 0;
    graphNumberCounter = 1;
    keptGraphNumber = -1;
    slotInUse.fill(0);
    dataFilePath = dataFileName = dataFileTitle = LoadResString(ids::kNewDataFileName);
    // This name doubles as the mark of a Casebook without a file: SaveCasebookIfNeeded compares
    // the path with it and turns to Save As.
    casebookPath = casebookFileName = casebookTitle = LoadResString(ids::kUnsavedCasebookName);
    pinboardPath = pinboardFileName = pinboardTitle = LoadResString(ids::kPinboardName);
    setCasebookTitle();
    casebookText = LoadResString(ids::kInitialCasebookText);
    return true;
}

bool COrvanDoc::onOpenDocument(const std::string& path)
{
    if (path.empty())
        return false;
    COrvanView* view = shell().casebookView;
    // Without the loading test, the view's call back into this method would start OpenCasebook
    // again without end.
    if (view && shell().casebookDocument == this && !view->loading()) {
        // Opened into the Casebook as it stands, by its view.
        if (!CheckCasebookPath(path) || !CheckCasebookVersion(path))
            return false;
        view->OpenCasebook(path);
        return true;
    }
    if (!CheckCasebookPath(path) || !CheckCasebookVersion(path) || !ReadCasebookHeader(path))
        return false;
    setPathName(path);
    return true;
}

bool COrvanDoc::onSaveDocument(const std::string& path)
{
    if (!CheckCasebookPath(path) || !WriteCasebook(path))
        return false;
    setPathName(path);
    return true;
}

void COrvanDoc::onCloseDocument()
{
    // Ignored until closingAllowed is set, as ReplaceCasebook does just before it opens the next
    // Casebook. The shell's pointer goes first because onNewDocument refuses while one is
    // registered.
    ShellState& state = shell();
    if (state.casebookDocument != this || !closingAllowed)
        return;
    inClose = 1;
    state.casebookDocument = nullptr;
    platform::Document::onCloseDocument();
    inClose = 0;
}

int COrvanDoc::CheckCasebookPath(const std::string& path)
{
    const auto separator = path.find_last_of("/\\");
    const std::string file = separator == std::string::npos ? path : path.substr(separator + 1);
    // The last dot counts: "run.old.vxp" gives the name "run.old" and the extension ".vxp", which
    // passes in either case.
    const auto dot = file.rfind('.');
    const std::string name = dot == std::string::npos ? file : file.substr(0, dot);
    const std::string extension = dot == std::string::npos ? std::string() : file.substr(dot);
    if (!sameIgnoringCase(extension, ".VXP") && !sameIgnoringCase(extension, ".TMP")) {
        ShowWarningById(ids::kCasebookExtension);
        return 0;
    }
    // A file of this name would be taken for a Casebook never saved.
    if (sameIgnoringCase(name, LoadResString(ids::kUnsavedCasebookName))) {
        ShowWarningById(ids::kUntitledCasebookName);
        return 0;
    }
    return 1;
}

void COrvanDoc::setCasebookTitle()
{
    setTitle(casebookTitle + " " + LoadResString(ids::kCasebookTitleWord));
}

bool COrvanDoc::onCmdMsg(int id, platform::CommandUi* ui)
{
    if (id != commands::kSendMail)
        return platform::Document::onCmdMsg(id, ui);
    // With a ui the menu only asks for the item's state; without one the command is carried out.
    if (ui)
        OnUpdateFileSendMail(*ui);
    else if (!sameIgnoringCase(casebookFileName, LoadResString(ids::kUnsavedCasebookName)))
        SendFileByMail(casebookPath);
    return true;
}

void COrvanDoc::OnUpdateFileSendMail(platform::CommandUi& ui)
{
    ui.enable(!sameIgnoringCase(casebookFileName, LoadResString(ids::kUnsavedCasebookName)));
}

std::optional<COrvanDoc::LinkedPane> COrvanDoc::OnGetLinkedItem(const std::string& itemName) const
{
    // A kind letter, "-", a number, "-", a number.
    if (itemName.size() < 5 || itemName[1] != '-')
        return std::nullopt;
    // "T-12-3" yields 12, the creation time, and 3, the item. Being unsigned, a minus sign or a
    // number beyond 32 bits fails the parse.
    std::uint32_t numbers[2] = {};
    const char* next = itemName.data() + 2;
    const char* end = itemName.data() + itemName.size();
    for (int i = 0; i < 2; ++i) {
        const auto [stop, error] = std::from_chars(next, end, numbers[i]);
        if (error != std::errc() || stop == next)
            return std::nullopt;
        next = stop;
        if (i == 0) {
            if (next == end || *next != '-')
                return std::nullopt;
            ++next;
        }
    }
    // Checked before the cast, so the item always fits an int.
    if (numbers[1] > static_cast<std::uint32_t>(records::kItemCount))
        return std::nullopt;
    return FindLinkedPane(itemName[0], numbers[0], static_cast<int>(numbers[1]));
}

std::optional<COrvanDoc::LinkedPane> COrvanDoc::FindLinkedPane(char kind, std::uint32_t creationTime, int item) const
{
    if (kind != 'T' && kind != 'H')
        return std::nullopt;
    const bool graph = kind == 'H';
    // Matched by creation time, not slot, since a reopened analysis may land in another slot. A
    // match that doesn't show the item lets the search go on.
    for (int slot = 0; slot < records::kAnalysisSlotCount; ++slot) {
        const AnalysisRecord* record = analysisRecord(slot);
        if (!record || record->creationTime != creationTime)
            continue;
        const auto& items = graph ? record->graphPaneItem : record->textPaneItem;
        for (std::size_t row = 0; row < items.size(); ++row)
            if (items[row] == item)
                return LinkedPane{slot, graph, static_cast<int>(row)};
    }
    return std::nullopt;
}

std::string& CopyFileName(const std::string& /*fullPath*/, std::string& destination, const std::string& fileName)
{
    destination = fileName;
    return destination;
}

} // namespace orvan

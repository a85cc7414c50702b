// The Casebook document's reader and writer of its file, and what the file keeps of an analysis.

#include "shell/casebook_file.h"

#include <algorithm>
#include <filesystem>
#include <iterator>

#include "analysis/framework/record_slots.h"
#include "analysis/framework/procedure_codes.h"
#include "platform/file_replace.h"
#include "platform/text_encoding.h"
#include "platform/whole_file.h"
#include "resources/WEXLAR/wexlar_ids.h"
#include "shell/application_services.h"
#include "shell/casebook_document.h"
#include "shell/casebook_view.h"
#include "shell/shell_state.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;

// The document's paths are in code page 1252, while the file system is addressed in UTF-8. Each
// path used on disk here goes through this conversion first; a raw one with an accented letter
// would name another file.
std::filesystem::path fileSystemPath(const std::string& path)
{
    return std::filesystem::path(platform::cp1252ToUtf8(path));
}

bool fileExists(const std::string& path)
{
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(fileSystemPath(path), error);
}

} // namespace

SavedAnalysis saveAnalysis(const records::CProcDoc& record)
{
    SavedAnalysis saved;
    saved.variableCount = record.variableCount;
    saved.columnCount = record.columnCount;
    for (std::size_t i = 0; i < saved.variables.size(); ++i)
        saved.variables[i] = record.variableTable[i].expression;
    for (std::size_t i = 0; i < saved.columns.size(); ++i)
        saved.columns[i] = record.columnTable[i].expression;
    saved.selection = record.selectionEntry.expression;
    saved.label = record.labelEntry.expression;
    saved.brush = record.brushEntry.expression;
    saved.viewsCreated = record.viewsCreated;
    saved.textPaneItem = record.textPaneItem;
    saved.graphPaneItem = record.graphPaneItem;
    saved.procCode = record.procCode;
    saved.tabularItemCount = record.tabularItemCount;
    saved.graphicalItemCount = record.graphicalItemCount;
    saved.activeItem = record.activeItem;
    saved.optionBlock1 = record.optionBlock1;
    saved.optionBlock2 = record.optionBlock2;
    // A pane without a graph record leaves a default one in its place, so pane i of the file stays
    // pane i of the window.
    for (std::size_t i = 0; i < saved.panes.size(); ++i)
        if (const auto& pane = record.paneGraphRecords[i])
            saved.panes[i] = *pane;
    saved.title = record.userTitle;
    saved.creationTime = record.creationTime;
    // The entry's count and its block may disagree, so the shorter rules: 100 flags with a count
    // of 80 keep the first 80, and a negative count keeps none. An entry without flags leaves the
    // list empty.
    if (const auto* flags = record.exclusionEntry.flags()) {
        const auto rows = std::min(flags->size(), static_cast<std::size_t>(std::max(record.exclusionEntry.count, 0)));
        saved.excludedRows.assign(flags->begin(), flags->begin() + static_cast<std::ptrdiff_t>(rows));
    }
    return saved;
}

void restoreAnalysis(const SavedAnalysis& saved, int version, records::CProcDoc& record)
{
    record.variableCount = saved.variableCount;
    record.columnCount = saved.columnCount;
    for (std::size_t i = 0; i < saved.variables.size(); ++i)
        record.variableTable[i].expression = saved.variables[i];
    for (std::size_t i = 0; i < saved.columns.size(); ++i)
        record.columnTable[i].expression = saved.columns[i];
    record.selectionEntry.expression = saved.selection;
    record.labelEntry.expression = saved.label;
    record.brushEntry.expression = saved.brush;
    // The count of pane views belongs to the window just made, not to the one that was saved.
    record.textPaneItem = saved.textPaneItem;
    record.graphPaneItem = saved.graphPaneItem;
    record.procCode = saved.procCode;
    record.tabularItemCount = saved.tabularItemCount;
    record.graphicalItemCount = saved.graphicalItemCount;
    record.activeItem = saved.activeItem;
    record.optionBlock1 = saved.optionBlock1;
    record.optionBlock2 = saved.optionBlock2;

    for (std::size_t i = 0; i < saved.panes.size(); ++i) {
        auto& target = record.paneGraphRecords[i];
        // The record must already have its pane records, because a saved pane is dropped where the
        // record has none.
        if (!target)
            continue;
        // A copy of the saved pane takes back from the live one what belongs to the open window
        // and this run. Any new field of that kind has to be taken back here too, or the file's
        // copy would overwrite it.
        records::PaneGraphRecord restored = saved.panes[i];
        restored.paneWindow = target->paneWindow;
        restored.lineBlock = std::move(target->lineBlock);
        restored.lineLengths = std::move(target->lineLengths);
        restored.engineWords = target->engineWords;
        restored.rowCount = target->rowCount;
        // A graph number of the run that saved the file names nothing now, or another graph.
        restored.graphNumber = 0;
        // Before version 8 the file holds no smoothing or axis label words, so the copy carries
        // mere defaults; the live pane's values are put in their place.
        if (version < 8) {
            restored.smoothingMethod = target->smoothingMethod;
            restored.smoothingSpan = target->smoothingSpan;
            restored.axisLabelWords = target->axisLabelWords;
        }
        // Files before version 5 store one tick fewer in each table, which leaves the last one
        // unread; it comes from the live pane.
        if (version < 5)
            for (std::size_t axis = 0; axis < restored.tickTables.size(); ++axis)
                restored.tickTables[axis].back() = target->tickTables[axis].back();
        *target = std::move(restored);
    }

    record.userTitle = saved.title;
    // Links name a pane by its analysis' creation time, so the saved time has to come back for
    // them to match. Older files have none and the record keeps its own.
    if (version >= 7)
        record.creationTime = saved.creationTime;
    records::VariableEntry& exclusion = record.exclusionEntry;
    // The old flags go first, so a saved analysis without exclusions ends with no data and a count
    // of 0 instead of keeping those of the record.
    exclusion.freeData();
    exclusion.count = 0;
    if (!saved.excludedRows.empty()) {
        exclusion.data = saved.excludedRows;
        exclusion.count = static_cast<std::int32_t>(saved.excludedRows.size());
    }
}

std::optional<CasebookContents> readCasebookFile(const std::string& path)
{
    const std::optional<std::vector<char>> text = platform::readWholeFile(fileSystemPath(path));
    if (!text)
        return std::nullopt;
    auto contents = readCasebookBytes(std::as_bytes(std::span(*text)));
    // An analysis of a code the program does not know would open under another's names.
    if (contents && std::any_of(contents->analyses.begin(), contents->analyses.end(), [](const SavedAnalysis& a) {
            return !findProcedure(a.procCode) && !isCustomerCode(a.procCode);
        }))
        return std::nullopt;
    return contents;
}

std::string locateBesideCasebook(const std::string& stored, const std::string& casebookPath)
{
    if (stored.empty() || fileExists(stored))
        return stored;
    // Stored paths may come from another system, with either separator.
    const auto nameStart = stored.find_last_of("/\\");
    // For a stored "C:\data\cars.dat" and a Casebook "/home/work/a.vxp", "/home/work/cars.dat" is
    // tried. A stored path ending in a separator gives an empty name, which the last line turns
    // down, returning the stored path.
    const std::string name = nameStart == std::string::npos ? stored : stored.substr(nameStart + 1);
    const auto folderEnd = casebookPath.find_last_of('/');
    const std::string folder = folderEnd == std::string::npos ? std::string() : casebookPath.substr(0, folderEnd + 1);
    const std::string beside = folder + name;
    return !name.empty() && fileExists(beside) ? beside : stored;
}

// ---- The Casebook document's operations -----------------------------------------------------

int COrvanDoc::WriteCasebook(const std::string& path)
{
    // What the file's layout cannot hold is saved as it can be, and the user is told once.
    bool lossy = false;
    if (COrvanView* view = shell().casebookView; view && view->GetDocument() == this) {
        casebookText = view->windowText();
        lossy = !platform::utf8ToCp1252(view->toPlainText().toStdString());
    }
    // A path of exactly kCasebookPathLength characters still fits, as the field may go without a
    // terminator; only a longer one is cut and counts as lossy.
    lossy = lossy || dataFilePath.size() > static_cast<std::size_t>(kCasebookPathLength) ||
            pinboardPath.size() > static_cast<std::size_t>(kCasebookPathLength);
    CasebookContents contents;
    contents.dataFilePath = dataFilePath;
    contents.pinboardPath = pinboardPath;
    contents.text = casebookText;
    // The analyses go compacted, each with its own launching command, so that the command
    // comes back with its analysis whatever slots were free when it was saved.
    const int highWater = std::clamp(slotHighWater, 0, records::kCasebookSlotCount);
    for (int slot = 0; slot < highWater; ++slot) {
        const AnalysisRecord* record = slotInUse[static_cast<std::size_t>(slot)] ? analysisRecord(slot) : nullptr;
        if (!record)
            continue;
        // The size before push_back is the index the analysis is about to get. With slots 0 and 3
        // in use, slot 3 becomes analysis 1 and its command goes to launchCommands[1].
        contents.launchCommands[contents.analyses.size()] = launchCommand[static_cast<std::size_t>(slot)];
        contents.analyses.push_back(saveAnalysis(*record));
    }
    const std::vector<std::byte> bytes = writeCasebookBytes(contents);
    if (platform::replaceFileContents(fileSystemPath(path), bytes) != platform::ReplaceResult::Replaced)
        return 0;
    if (lossy)
        ShowWarningById(ids::kCasebookNotKeptWhole);
    return 1;
}

int COrvanDoc::CheckCasebookVersion(const std::string& path)
{
    // The whole file is checked, not its tag alone, so that a damaged file is refused before
    // the open Casebook is given up for it.
    if (readCasebookFile(path))
        return 1;
    ShowWarningById(ids::kNotACasebook);
    return 0;
}

int COrvanDoc::ReadCasebookHeader(const std::string& path)
{
    // Everything is read before a member changes, so a file that fails leaves the document as it
    // was.
    const auto contents = readCasebookFile(path);
    if (!contents) {
        ShowWarningById(ids::kNotACasebook);
        return 0;
    }
    dataFilePath = locateBesideCasebook(contents->dataFilePath, path);
    // Saved analyses are compacted, so their count serves as the high-water mark and the commands
    // line up by index with no mapping.
    slotHighWater = static_cast<std::int32_t>(contents->analyses.size());
    launchCommand = contents->launchCommands;
    // The stored name of a new Pinboard, whatever its case, is kept as it is and not looked up on
    // disk; only another path is searched for beside the Casebook.
    const std::string newPinboard = LoadResString(ids::kPinboardName);
    if (contents->version < 8)
        pinboardPath = newPinboard; // older files name no Pinboard
    else if (sameIgnoringCase(contents->pinboardPath, newPinboard))
        pinboardPath = contents->pinboardPath;
    else
        pinboardPath = locateBesideCasebook(contents->pinboardPath, path);
    casebookText = contents->text;
    return 1;
}

int COrvanDoc::ReadAnalysisSection(const CasebookContents& file, int slot, int index)
{
    // Slot and index are independent: the record must already exist in the slot, while the index
    // counts analyses in the file. A miss on either returns 0 without a message and leaves the
    // record untouched.
    AnalysisRecord* record = analysisRecord(slot);
    if (!record || index < 0 || index >= static_cast<int>(file.analyses.size()))
        return 0;
    restoreAnalysis(file.analyses[static_cast<std::size_t>(index)], file.version, *record);
    return 1;
}

} // namespace orvan

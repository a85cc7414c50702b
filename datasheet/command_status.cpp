/*
 * Decides whether a data-sheet command is unavailable by looking up its kind number in a table
 * that names one blocking reason, then testing that reason against a set of facts. The test reads
 * nothing but those facts, so it gives the same answer for the same input and needs no grid.
 * Gathering them is a separate step that asks the column store, the clipboard and the grid's
 * selection. A kind without a table entry counts as available.
 */
#include "datasheet/command_status.h"

#include <array>

#include "calllayer/call_layer.h"
#include "datasheet/data_sheet.h"
#include "platform/clipboard.h"

namespace gridell {
namespace {

// Why a command is unavailable.
enum class Blocked {
    NoSheet,
    NoSheetOrNoFileName,
    NoSheetOrNoClipboardText,
    NoSheetOrExperimentKeyColumns,
    NoSheetOrNotOneKeyFreeWholeColumn,
    NoSheetOrNoLinkOnClipboard,
    NoSheetOrEmptySheet,
    NoSheetOrNoLinks,
    SheetLoadedOrNoFileName,
    NoSheetOrNotOneWholeColumn,
    NoSheetOrNoColumns,
    NoSortToUndo,
    NoSheetOrNotModified,
};

struct KindRule {
    int kind;
    Blocked blocked;
};

// The size must match the number of rules. A size too large would add zeroed entries, which read
// as kind 0 blocked by NoSheet.
constexpr std::array<KindRule, 18> kRules{{
    {1, Blocked::NoSheetOrNoFileName},
    {4, Blocked::NoSheet},
    {5, Blocked::NoSheet},
    {6, Blocked::NoSheetOrNoClipboardText},
    {9, Blocked::NoSheet},
    {11, Blocked::NoSheetOrExperimentKeyColumns},
    {12, Blocked::NoSheetOrExperimentKeyColumns},
    {13, Blocked::NoSheetOrExperimentKeyColumns},
    {14, Blocked::NoSheetOrNotOneKeyFreeWholeColumn},
    {16, Blocked::NoSheetOrNoLinkOnClipboard},
    {18, Blocked::NoSheetOrEmptySheet},
    {19, Blocked::NoSheetOrNoLinks},
    {20, Blocked::SheetLoadedOrNoFileName},
    {21, Blocked::NoSheetOrNotOneWholeColumn},
    {22, Blocked::NoSheetOrNoColumns},
    {23, Blocked::NoSheet},
    {26, Blocked::NoSortToUndo},
    {27, Blocked::NoSheetOrNotModified},
}};

// A selection whose first row is 0 or less covers whole columns. Columns 3 to 3 from row 0 pass;
// columns 3 to 4, or column 3 from row 1, do not.
bool oneWholeColumn(const tobrin::CellBlock& block)
{
    return block.firstRow <= 0 && block.firstColumn >= 1 && block.lastColumn == block.firstColumn;
}

bool isBlocked(Blocked reason, const StatusFacts& facts)
{
    const bool noSheet = !facts.sheetLoaded;
    const tobrin::CellBlock& block = facts.selection;
    // Key columns are the leftmost ones, so testing the first selected column is enough: with 3
    // key columns, a selection from column 3 touches them and one from column 4 cannot.
    const bool keyColumn = facts.experimentFile && block.firstColumn <= facts.experimentKeyColumns;
    switch (reason) {
    case Blocked::NoSheet: return noSheet;
    case Blocked::NoSheetOrNoFileName: return noSheet || facts.fileNameEmpty;
    case Blocked::NoSheetOrNoClipboardText: return noSheet || !facts.clipboardHasText;
    // Cells inside a key column do not block these commands; only a selection of whole columns
    // does.
    case Blocked::NoSheetOrExperimentKeyColumns: return noSheet || (block.firstRow <= 0 && keyColumn);
    case Blocked::NoSheetOrNotOneKeyFreeWholeColumn: return noSheet || !oneWholeColumn(block) || keyColumn;
    case Blocked::NoSheetOrNoLinkOnClipboard: return noSheet || !facts.clipboardHasLink;
    case Blocked::NoSheetOrEmptySheet: return noSheet || facts.rowCount == 0 || facts.columnCount == 0;
    case Blocked::NoSheetOrNoLinks: return noSheet || facts.linkCount == 0;
    // The one reason that a loaded sheet causes instead of lifts.
    case Blocked::SheetLoadedOrNoFileName: return facts.sheetLoaded || facts.fileNameEmpty;
    case Blocked::NoSheetOrNotOneWholeColumn: return noSheet || !oneWholeColumn(block);
    case Blocked::NoSheetOrNoColumns: return noSheet || facts.columnCount == 0;
    case Blocked::NoSortToUndo: return !facts.sortUndoAvailable;
    case Blocked::NoSheetOrNotModified: return noSheet || !facts.modified;
    }
    return false;
}

}  // namespace

int commandStatus(int kind, const StatusFacts& facts)
{
    for (const KindRule& rule : kRules)
        if (rule.kind == kind)
            return isBlocked(rule.blocked, facts) ? 1 : 0;
    return 0;
}

StatusFacts currentStatusFacts()
{
    const DataSheet& sheet = dataSheet();
    const ColumnStore& store = sheet.columns;
    StatusFacts facts;
    facts.sheetLoaded = store.sheetLoaded();
    facts.fileNameEmpty = store.fileName().empty();
    facts.clipboardHasText = platform::clipboardHasText();
    facts.clipboardHasLink = platform::clipboardHasFormat(platform::kLinkMimeType);
    facts.experimentFile = store.experimentFile();
    facts.experimentKeyColumns = sheet.experimentKeyColumns;
    tobrin::CellRef first, last;
    tobrin::NTSSGetSelectBlock(first, last);
    // The block is filled by position, column before row.
    facts.selection = {first.column, first.row, last.column, last.row};
    facts.rowCount = store.rowCount();
    facts.columnCount = store.columnCount();
    facts.linkCount = sheet.linkCount;
    facts.sortUndoAvailable = store.hasSortUndo();
    facts.modified = store.modified();
    return facts;
}

}  // namespace gridell

/*
 * Follows one cell edit from the grid's notifications and carries it into the column store. The
 * start notification remembers the cell and its text in the sheet's CellEdit, a text change marks
 * it, and the end notification makes editEnded check the new text. A refused text is replaced by
 * the remembered one; an accepted one becomes the new undo step and updates the counts and flags.
 * The notifications have to come in that order, since the end relies on what the start stored.
 */
#include "datasheet/cell_edit.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "calllayer/call_layer.h"
#include "datasheet/cell_text.h"
#include "datasheet/data_links.h"
#include "datasheet/data_sheet.h"
#include "datasheet/sheet_editing.h"
#include "datasheet/sheet_messages.h"
#include "resources/ADELMO/adelmo_ids.h"

namespace gridell {
namespace {

namespace ids = resource_ids::adelmo;

// The warning for a text the type letter refuses.
platform::StringId refusalOf(char type)
{
    switch (type) {
    case 'D':
        return ids::kBadDateText;
    case 'M':
        return ids::kBadMonthText;
    case 'Q':
        return ids::kBadQuarterText;
    case 'S':
    case 'T':
        return ids::kBadTimeText;
    default:
        return ids::kBadNumberText;
    }
}

// Compares the value with the leading integer of its text: "12.5" gives 12.5 against 12, and "1E3"
// gives 1000 against 1, so neither counts as whole. A blank text gives 0 on both sides and passes.
bool fitsWholeNumber(double value, const std::string& text)
{
    // Values outside the signed 32-bit range are never whole numbers here, whatever their digits.
    if (value < -2147483648.0 || value > 2147483647.0)
        return false;
    return value == static_cast<double>(std::strtol(text.c_str(), nullptr, 10));
}

void editEnded()
{
    DataSheet& sheet = dataSheet();
    ColumnStore& columns = sheet.columns;
    CellEdit& edit = sheet.edit;
    // An editor opened and closed without typing changes nothing, so the sheet is not marked
    // modified.
    if (!edit.changed || edit.cell.column < 1)
        return;
    RecordLock lock(columns);
    const auto [column, row] = edit.cell;
    // Warns and puts back the text the cell had when editing began.
    const auto refuse = [&](platform::StringId message) {
        WarnById(message);
        tobrin::NTSSSetData(column, row, edit.keptText);
    };
    const int index = columns.recordOf(column);
    // Checked before record() is called, which needs a real index.
    if (column > kMaxColumns || index < 0) {
        refuse(ids::kTooManyColumns);
        return;
    }
    std::string text;
    tobrin::NTSSGetData(column, row, text);
    ColumnRecord& record = columns.record(index);
    const char type = record.typeLetter;
    const int length = static_cast<int>(text.size());
    // Text columns take anything; their width and second dimension only grow, so a shorter text
    // does not shrink them.
    if (type == 'C') {
        record.displayWidth = std::max(record.displayWidth, length);
        record.dimensions[1] = std::max(record.dimensions[1], length);
    } else if (!IsBlankText(text) && !ValidateCellText(text, type, columns.locale())) {
        refuse(refusalOf(type));
        return;
    }
    // The pending undo would put back cells from before this edit.
    sheet.dropUndo();
    sheet.undo.kind = kUndoCellEdit;
    // The undo block runs from the cell to itself, and the text is the one from before the edit.
    sheet.undo.block = {column, row, column, row};
    sheet.undo.cellText = edit.keptText;

    columns.setModified(true);
    columns.raiseRowCount(row);
    record.dimensions[0] = std::max(record.dimensions[0], row);
    columns.raiseCounts(column, index + 1);
    // One value that does not fit ends the column's whole-number state; this function never sets
    // it again.
    if (type != 'C' && record.wholeNumbers && !fitsWholeNumber(TextToNumber(text, columns.locale()), text))
        record.wholeNumbers = 0;
    // Emptying the last used cell shortens the column to the next filled one above: with text in
    // rows 1 to 5 and row 7 just emptied, row 6 is blank too and the length becomes 5. An empty
    // column gets 0.
    if (IsBlankText(text) && row == record.dimensions[0]) {
        int rows = row - 1;
        std::string above;
        while (rows > 0 && (tobrin::NTSSGetData(column, rows, above), IsBlankText(above)))
            --rows;
        record.dimensions[0] = rows;
    }
    const char format = record.formatLetter;
    if ((format >= '0' && format <= '9') || format == 'I') {
        const std::string shown = FormatCellText(text, type, columns.locale());
        if (shown != text)
            tobrin::NTSSSetData(column, row, shown);
    }
    // Column 0 makes a second end notification for the same edit return at the first test.
    edit.cell = {0, 0};
}

} // namespace

void SheetEditNotification(int notification)
{
    DataSheet& sheet = dataSheet();
    CellEdit& edit = sheet.edit;
    if (!sheet.columns.sheetLoaded()) {
        if (notification == tobrin::kNotifyEditRequested) {
            int column = 0;
            int row = 0;
            tobrin::NTSSGetActiveCell(column, row);
            tobrin::NTSSSetLock(column, row, 1);
        }
        return;
    }
    if (notification == tobrin::kNotifyEditRequested) {
        // Typing into a linked cell asks whether to give up the link; kept, the cell stays locked.
        int column = 0;
        int row = 0;
        tobrin::NTSSGetActiveCell(column, row);
        // The count before the check shows whether a link was really given up; only then do the
        // cell locks need to be set again.
        const int links = sheet.linkCount;
        if (CheckLinkConflict(2, row, row, column, column) && sheet.linkCount != links)
            RelockCells();
        return;
    }
    switch (notification) {
    case tobrin::kNotifyEditStarted:
        tobrin::NTSSGetActiveCell(edit.cell.column, edit.cell.row);
        tobrin::NTSSGetData(edit.cell.column, edit.cell.row, edit.keptText);
        // Cleared for each new edit, or a change from the previous one would count for this cell.
        edit.changed = false;
        break;
    case tobrin::kNotifyTextChanged:
        edit.changed = true;
        break;
    case tobrin::kNotifyEditEnded:
        editEnded();
        break;
    default:
        break;
    }
}

} // namespace gridell

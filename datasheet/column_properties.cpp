/*
 * Changes a column's name, comment, formula, width and format, and rewrites its cells when the new
 * type needs other texts. applyColumnProperties checks the input and takes the undo copy before it
 * writes the new properties into the record. It then settles the new type, converts the cells, and
 * last stores the final letters, name, headers and locks. Cell texts are read from and written to
 * the grid through the NTSS calls, while the ColumnRecord describes them, so the order of record
 * writes and cell conversions matters.
 */
#include "datasheet/column_properties.h"

#include <cmath>

#include "calllayer/call_layer.h"
#include "datasheet/cell_text.h"
#include "datasheet/data_access.h"
#include "datasheet/data_sheet.h"
#include "datasheet/day_numbers.h"
#include "datasheet/formula_columns.h"
#include "platform/message_box.h"
#include "platform/message_format.h"
#include "platform/plain_numbers.h"
#include "resources/ADELMO/adelmo_ids.h"

namespace gridell {

namespace ids = resource_ids::adelmo;
namespace {

// A spreadsheet serial day number minus this is the sheet's day number.
constexpr int kSerialDayOffset = 18263;

// Numbers are what is left once characters, dates and times are ruled out, so a letter counts as a
// number unless isDateType or isTimeType claims it.
bool isNumberType(char type)
{
    return type != 'C' && !isDateType(type) && !isTimeType(type);
}

bool isDateOrTime(char type)
{
    return isDateType(type) || isTimeType(type);
}

bool validFormatLetter(char letter, int decimals)
{
    // The decimals later become a single digit character, hence 0 to 9; for other letters they are
    // ignored.
    if (letter == 'F')
        return decimals >= 0 && decimals <= 9;
    return letter == 'X' || isTypeLetter(letter);
}

// Number cells become date or time texts; spreadsheet serial days are converted on request.
void numbersToDates(ColumnStore& store, int column, char type)
{
    std::string text;
    bool asked = false;
    bool serialDays = false;
    for (int row = 1; row <= store.rowCount(); ++row) {
        tobrin::NTSSGetData(column, row, text);
        if (IsBlankText(text))
            continue;
        // The locale's decimal character is replaced by a dot before parsing; a text with no
        // leading integer counts as 0.
        std::string plain = text;
        for (char& c : plain)
            if (c == store.locale().decimal)
                c = '.';
        int number = platform::parseLeadingInt(plain).value_or(0);
        if (type == 'D') {
            // The question comes up at the first cell that is not blank and its answer holds for
            // the whole column; a blank column asks nothing.
            if (!asked) {
                serialDays = SheetAskYesNo(ids::kSerialDayNumbers) == platform::kIdYes;
                asked = true;
            }
            // Serial day 18293, for example, becomes day number 30.
            if (serialDays)
                number -= kSerialDayOffset;
        }
        tobrin::NTSSSetData(column, row,
                            isDateType(type) ? NumberToDateText(number, type, store.locale())
                                             : TimeNumberToText(number, type, store.locale()));
    }
}

// Date and time cells become whole numbers; missing values a single blank.
void datesToNumbers(ColumnStore& store, int column, const ColumnRecord& old)
{
    const int rows = store.rowCount();
    for (int row = 1; row <= rows; ++row) {
        const double value = readSheetCell(old, column, row).number;
        // Adding 0.5 before floor rounds halves upward: 2.5 gives 3 and -2.5 gives -2.
        tobrin::NTSSSetData(column, row,
                            records::isMissing(value)
                                ? std::string(" ")
                                : std::to_string(static_cast<long long>(std::floor(value + 0.5))));
    }
}

void reformatCells(ColumnStore& store, int column, char type)
{
    std::string text;
    for (int row = 1; row <= store.rowCount(); ++row) {
        tobrin::NTSSGetData(column, row, text);
        const std::string formatted = FormatCellText(text, type, store.locale());
        if (formatted != text)
            tobrin::NTSSSetData(column, row, formatted);
    }
}

void writeHeaders(ColumnStore& store, int index)
{
    const ColumnRecord& target = store.record(index);
    const std::string_view name = trimBlanks(target.nameText());
    // Columns of a matrix share one record, so their headers are numbered by position: name[1],
    // name[2] and so on.
    const bool matrix = target.dimensionCount != 1 && target.typeLetter != 'C';
    int position = 0;
    for (int k = 1; k <= store.allocatedColumns(); ++k) {
        if (store.recordOf(k) != index)
            continue;
        ++position;
        store.setColumnHeader(k, matrix ? platform::formatMessage("%s[%d]", {name, position}) : std::string(name));
    }
}

} // namespace

bool applyColumnProperties(DataSheet& sheet, int record, const ColumnProperties& properties, bool noUndo)
{
    ColumnStore& store = sheet.columns;
    const int column = record + 1;
    if (!ColumnStore::isRecordNumber(record) || !store.isSheetColumn(column) ||
        properties.name.size() > records::kColumnNameLength || properties.formula.size() > records::kFormulaLength ||
        !validFormatLetter(properties.formatLetter, properties.decimals))
        return false;
    // A formula column that referred to itself would change its own values at every refill.
    if (properties.formatLetter == 'X' && !formulaColumnAllowed(record, properties.formula, properties.name))
        return false;

    // Widths shown by the grid go into the records first, so that the undo copy taken below holds
    // the width on screen.
    if (tobrin::GridControl* grid = sheet.sheetWindow)
        for (int i = 0; i < store.recordHighWater(); ++i)
            store.record(i).displayWidth = static_cast<int>(std::lround(grid->columnWidth(i + 1)));

    SheetBusy busy(store);
    ColumnRecord& target = store.record(record);
    if (!noUndo) {
        sheet.dropUndo();
        if (store.rowCount() == 0 || target.dimensions[0] == 0)
            tobrin::NTSSSetData(column, 1, " ");
        // An empty sheet still gives a block of one row to copy.
        const int rows = std::max(1, store.rowCount());
        if (tobrin::NTSSClipOut(column, 1, column, rows) == 1) {
            sheet.undo = PendingUndo{};
            sheet.undo.kind = kUndoColumnProperties;
            sheet.undo.block = {column, 1, column, rows};
            sheet.undo.savedRecord = target;
        } else if (SheetAskYesNo(ids::kNoRoomForUndo) != platform::kIdYes) {
            return false;
        }
    }

    store.setModified(true);
    records::setPaddedField(target.comment, properties.comment, records::kCommentLength);
    target.formula = PadFormulaText(properties.formula);
    // Format 'F' with 2 decimals is stored as the letter '2'.
    const char format =
        properties.formatLetter == 'F' ? static_cast<char>('0' + properties.decimals) : properties.formatLetter;
    target.displayWidth = properties.width;
    tobrin::NTSSSetColWidth(column, properties.width);

    // The conversions below compare with and read by the old type, which target is about to lose.
    const ColumnRecord old = target;
    // A formula column keeps 'X' as its format letter, while its type letter is that of the
    // formula's result.
    const char type = format == 'X' ? sheet.formulaResultType(properties.formula) : format;
    if (type != old.typeLetter) {
        if (type == 'C') {
            target.dimensionCount = 2;
            target.dimensions[1] = properties.width;
        } else {
            target.wholeNumbers = 0;
            if (old.typeLetter == 'C') {
                // Rows by length describe character values only; left as they were, the
                // column would pass for a matrix.
                target.dimensionCount = 1;
                target.dimensions[1] = 0;
            }
        }
    }

    if (old.typeLetter == 'C' && type != 'C') {
        // The letters are set before the call because clearInvalidCells checks the cells against
        // the type in the record.
        target.formatLetter = format;
        target.typeLetter = type;
        store.clearInvalidCells(column);
    } else if (isNumberType(old.typeLetter) && isDateOrTime(type)) {
        numbersToDates(store, column, type);
    } else if (isDateOrTime(old.typeLetter) && isNumberType(type)) {
        datesToNumbers(store, column, old);
    }

    target.formatLetter = format;
    target.typeLetter = type;
    // A digit format reformats the cells even when the type is unchanged; 'I' does so only on a
    // change to it.
    if ((type == 'I' && old.typeLetter != 'I') || (type >= '0' && type <= '9'))
        reformatCells(store, column, type);

    store.raiseCounts(column, record + 1);
    // The name must be in the record before writeHeaders, which builds the headers from it.
    target.name = PadColumnName(properties.name);
    target.displayWidth = properties.width;
    writeHeaders(store, record);
    tobrin::NTSSSetTypeEdit(column, type == 'C' ? kCharacterCellLength : kNumberCellLength);
    // Locks follow the format letter, so they are renewed once it is final.
    store.relockCells();
    return true;
}

} // namespace gridell

/*
 * Prepares the sheet for the page layout and starts it. PrintSpread stores its arguments in the
 * shared PrintSettings, fills the page settings, and gives layoutSheetPages a source made by
 * sheetPrintSource. That source holds column names, widths and row numbers, with functions that
 * deliver cell texts and title lines on request. Cells come from the grid when the sheet is
 * loaded, otherwise from texts read out of the data file beforehand.
 */
#include "datasheet/sheet_printing.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "calllayer/call_layer.h"
#include "datasheet/cell_text.h"
#include "datasheet/data_access.h"
#include "datasheet/data_file_values.h"
#include "datasheet/data_sheet.h"
#include "datasheet/sheet_messages.h"
#include "platform/canvas.h"
#include "platform/message_format.h"

namespace gridell {
namespace {

constexpr int kTitleLine = 1319;

} // namespace

// One object for the whole program, created at the first call; callers get a reference, so changes
// are seen by all of them.
PrintSettings& printSettings()
{
    static PrintSettings settings;
    return settings;
}

platform::SheetPrintSource sheetPrintSource(int rangeKind, int first, int last)
{
    DataSheet& sheet = dataSheet();
    ColumnStore& columns = sheet.columns;
    // Held until the function returns, as the code below works on references to column records.
    RecordLock lock(columns);
    // Every column as wide as the sheet shows it now.
    if (const tobrin::GridControl* grid = sheet.sheetWindow)
        for (int i = 0; i < columns.recordHighWater(); ++i)
            columns.record(i).displayWidth = static_cast<int>(std::lround(grid->columnWidth(i + 1)));

    const int rowCount = columns.rowCount();
    // The range starts as the whole sheet, and a kind other than 1 or 2 leaves it so.
    int firstColumn = 1, lastColumn = columns.columnCount(), firstRow = 1, lastRow = rowCount;
    if (rangeKind == 1) {
        tobrin::CellRef from, to;
        tobrin::NTSSGetSelectBlock(from, to);
        // A first column of 0 or below means whole rows, so the block narrows the rows and keeps
        // all columns; a first row of 0 or below does the reverse.
        if (from.column <= 0) {
            firstRow = from.row;
            lastRow = to.row;
        } else if (from.row <= 0) {
            firstColumn = from.column;
            lastColumn = to.column;
        } else {
            firstColumn = from.column;
            lastColumn = to.column;
            firstRow = from.row;
            lastRow = to.row;
        }
    } else if (rangeKind == 2) {
        firstRow = first;
        lastRow = last;
    }
    // Rows 5 to 40 of a 12-row sheet become 5 to 12. A range that starts past the end leaves first
    // above last, and the loops below then add nothing.
    firstRow = std::max(firstRow, 1);
    lastRow = std::min(lastRow, rowCount);
    firstColumn = std::max(firstColumn, 1);
    lastColumn = std::min(lastColumn, columns.allocatedColumns());

    platform::SheetPrintSource source;
    std::vector<int> shownColumns;
    for (int c = firstColumn; c <= lastColumn; ++c) {
        const ColumnRecord& shown = columns.record(columns.recordOf(c));
        const std::string_view header = tobrin::NTSSPeekData(c, tobrin::kHeaderRow);
        // The grid's header text goes first; an empty one is replaced by the record's name without
        // its padding blanks.
        source.names.emplace_back(header.empty() ? trimBlanks(shown.nameText()) : header);
        source.widths.push_back(std::max(1, shown.displayWidth));
        shownColumns.push_back(c);
    }
    if (columns.sheetLoaded()) {
        // The cells are read as each page is drawn: a count reads only the blank rows at the end.
        source.cell = [shownColumns](int row, int column) {
            return std::string(tobrin::NTSSPeekData(shownColumns[static_cast<std::size_t>(column)], row));
        };
    } else {
        // A sheet whose values are still only in its file prints them from there.
        std::vector<std::vector<std::string>> texts;
        const SheetLocale& locale = columns.locale();
        TieFile(1);
        for (const int c : shownColumns) {
            const ColumnRecord& shown = columns.record(columns.recordOf(c));
            std::vector<std::string>& column = texts.emplace_back();
            // Reading starts at row 1 even for a later first row, so that a row number leads
            // straight to its text: row 5 is at index 4.
            for (int r = 1; r <= lastRow; ++r) {
                records::SheetValue value;
                std::string text;
                // A result of 0 leaves the text empty, but it is still added, so the rows below
                // keep their index.
                if (MySSGetData(c, r, value) != 0)
                    text = shown.typeLetter == 'C' ? std::string(trimBlanks(value.text))
                                                   : sheetValueText(value.number, shown.typeLetter, locale);
                column.push_back(std::move(text));
            }
        }
        UntieFile();
        source.cell = [texts = std::move(texts)](int row, int column) {
            return texts[static_cast<std::size_t>(column)][static_cast<std::size_t>(row - 1)];
        };
    }
    // Looks at the printed columns only, through source.cell, which must therefore be set by now.
    // With no columns each row counts as blank.
    auto blank = [&](int row) {
        for (std::size_t k = 0; k < shownColumns.size(); ++k)
            if (!IsBlankText(source.cell(row, static_cast<int>(k))))
                return false;
        return true;
    };
    // Blank rows are dropped only where the range reaches the sheet's end: with 100 rows and 96 to
    // 100 blank, a full print stops at 95, but rows 1 to 98 print as asked.
    if (lastRow == rowCount)
        while (lastRow >= firstRow && blank(lastRow))
            --lastRow;
    for (int r = firstRow; r <= lastRow; ++r)
        source.rows.push_back(r);
    const std::string format = sheetString(kTitleLine);
    const std::string path = columns.fileName();
    // Format and path are copied into the function, so titles can be made after this call has
    // returned.
    source.titleLine = [format, path](int page) { return platform::formatMessage(format, {path, page}); };
    return source;
}

int PrintSpread(int rangeKind, int firstRow, int lastRow, platform::Canvas& measuring, double topMargin,
                double bottomMargin, double leftMargin, double rightMargin, int showDate, int multiplePanes,
                int horizontalSize, int verticalSize, std::string_view header, int previewing, int countOnly, int page,
                platform::Canvas* output, std::int32_t value, std::string_view text)
{
    (void)previewing;
    PrintSettings& kept = printSettings();
    // The values follow the order of PrintSettings' fields, so a change there must be matched
    // here. They are stored on count-only calls too.
    kept = {topMargin,     bottomMargin,   leftMargin,   rightMargin, showDate,         std::string(header),
            multiplePanes, horizontalSize, verticalSize, value,       std::string(text)};
    platform::PageSettings settings;
    settings.topMargin = topMargin;
    settings.bottomMargin = bottomMargin;
    settings.leftMargin = leftMargin;
    settings.rightMargin = rightMargin;
    settings.header = std::string(header);
    if (showDate)
        MakeDateTimeText(settings.dateLine);
    // The caller has chosen the font: the layout keeps the one selected.
    settings.font = measuring.state().font;
    settings.screenDpiY = measuring.deviceCaps().dpiY;
    // A count passes no canvas and page 0, whatever output and page the caller gave.
    const platform::PagePass pass{countOnly ? nullptr : output, countOnly ? 0 : page};
    return platform::layoutSheetPages(measuring, settings, sheetPrintSource(rangeKind, firstRow, lastRow), pass);
}

} // namespace gridell

/*
 * Runs the sheet's data calls as an analysis would and compares what they return with the grid's
 * texts, the column records and the status codes. With a loaded sheet the writers change cell
 * texts and the readers turn those texts into numbers or padded strings. UnloadedSheet instead
 * points the column records at offsets in a file, so the same read call has to take its values
 * from there, and only between TieFile and UntieFile. Columns and rows count from 1 in the data
 * calls, but GetType, the record index and the grid model count from 0. The CommandStatus test
 * needs no sheet: it passes plain facts to the function under test.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include <bit>
#include <cstring>
#include <fstream>
#include <functional>
#include <vector>

#include "calllayer/call_layer.h"
#include "calllayer/grid_table_model.h"
#include "datasheet/cell_text.h"
#include "datasheet/column_exports.h"
#include "datasheet/column_numbers.h"
#include "datasheet/command_status.h"
#include "datasheet/data_access.h"
#include "datasheet/day_numbers.h"
#include "platform/clipboard.h"
#include "platform/settings.h"
#include "platform/text_encoding.h"
#include "tests/datasheet/sheet_fixture.h"
#include "tests/support/test_support.h"

namespace {

using namespace gridell;
using records::kMissing;
using records::SheetValue;
using DataAccess = orvan::test::LoadedSheet;

// The return status is dropped, so a refused read shows itself through the value alone, which then
// holds kMissing. While the sheet is not loaded, a call made without a successful TieFile also
// gives kMissing, so callers that want file values must tie first.
SheetValue read(int column, int row)
{
    SheetValue value;
    MySSGetData(column, row, value);
    return value;
}

// What the grid's window shows agrees with what analyses read: headers are the column names,
// a character cell is the value's text, a blank cell is missing and any other cell a value.
void expectWindowAgreesWithSheet(const tobrin::GridTableModel& model)
{
    // The model counts from 0 and the sheet from 1, hence the c - 1 and r - 1 below. record()
    // takes a record index and not a column number, so each column goes through recordOf first.
    const ColumnStore& store = dataSheet().columns;
    for (int c = 1; c <= store.columnCount(); ++c) {
        const ColumnRecord& record = store.record(store.recordOf(c));
        EXPECT_EQ(model.headerData(c - 1, Qt::Horizontal).toString().toStdString(),
                  platform::cp1252ToUtf8(trimBlanks(record.nameText())));
        // Each column is tied and untied on its own, so the lock count is back at its earlier
        // value before the next column starts.
        TieFile(1);
        for (int r = 1; r <= store.rowCount(); ++r) {
            // The model hands out Unicode while the sheet's texts are cp1252 bytes, so the shown
            // text is converted back before it is compared. The conversion may give no result,
            // which is why the check stands before the first use of *shown.
            const auto shown = platform::utf8ToCp1252(model.data(model.index(r - 1, c - 1)).toString().toStdString());
            ASSERT_TRUE(shown);
            const SheetValue value = read(c, r);
            if (record.typeLetter == 'C') {
                // The grid shows a text without its padding, but a read returns the full width
                // kept in dimensions[1]. With a width of 8, a shown "ab" has to equal "ab"
                // followed by six blanks.
                std::string padded = *shown;
                padded.resize(static_cast<std::size_t>(record.dimensions[1]), ' ');
                EXPECT_EQ(value.text, padded) << c << "," << r;
            } else {
                // Only blank against missing is compared here, since the number behind a date or a
                // time is not the text that is shown. The exact numbers are checked by the table
                // in the test below.
                EXPECT_EQ(IsBlankText(*shown), records::isMissing(value.number)) << c << "," << r;
            }
        }
        UntieFile();
    }
}

TEST_F(DataAccess, ResultsWrittenAsAnAnalysisDoesReadBackTheSame)
{
    tobrin::GridTableModel model(&grid);
    struct Column {
        const char* name;
        char type;
        int width;
        std::vector<const char*> texts;
    };
    // One column for each way of turning text into a value: plain number, characters, date, time
    // and integer. Every list has a blank among its four texts, and the character list also has
    // one that just fits its width of 8 and one that is too long.
    const std::vector<Column> columns{
        {"Fitted", 'N', 13, {"1.5", "-2e3", " ", "0"}},
        {"Label", 'C', 8, {"ab", "", "exactly8", "longer than 8"}},
        {"Day", 'D', 10, {"1/1/50", "12/31/49", "", "2/29/52"}},
        {"Clock", 'S', 10, {"1:02:03", "", "0:00:00", "23:59:59"}},
        {"Count", 'I', 10, {"7", "-3", "", "2147483647"}},
    };
    for (const Column& column : columns) {
        // AddColumn appends, so GetNcols is the number of the column just made. The window is
        // compared after each addition, while the columns have no values yet, to catch a model
        // that lags behind the sheet's structure.
        ASSERT_EQ(AddColumn(column.name, column.type, column.width, 0), 1);
        const int c = GetNcols();
        ASSERT_EQ(SetType(c, column.type, column.width, 0), 1);
        expectWindowAgreesWithSheet(model);
    }
    ASSERT_EQ(Status(23), 0);
    TieFile(0);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const int c = static_cast<int>(i) + 1;
        // The rows are made before the cells are written, because a write to a row the sheet does
        // not have is refused with 0. Comparing after each column also shows that filling one
        // leaves those already filled intact.
        ASSERT_EQ(SetLength(c, 4, 0), 1);
        for (int r = 1; r <= 4; ++r)
            ASSERT_EQ(MySSSetData(c, r, columns[i].texts[static_cast<std::size_t>(r - 1)]), 1);
        expectWindowAgreesWithSheet(model);
    }
    UntieFile();
    EXPECT_EQ(GetNrows(), 4);
    EXPECT_EQ(GetNcols(), 5);

    struct Expected {
        int column;
        int row;
        double number;
        const char* text;
    };
    // Dates count days with 1/1/50 as day 1. The years 50 to 99 are 19xx and 49 is 2049, so
    // 12/31/49 is 100 years of 365 days plus 25 leap days, 36525. 2/29/52 is 365 + 365 + 31 + 29 =
    // 790. Times are seconds: 1:02:03 is 3600 + 120 + 3 = 3723. A text over the width is cut,
    // "longer than 8" to "longer t". The last two entries read rows below the filled ones and find
    // them blank.
    const Expected expected[] = {
        {1, 1, 1.5, ""},    {1, 2, -2000.0, ""}, {1, 3, kMissing, ""}, {1, 4, 0.0, ""},
        {2, 1, kMissing, "ab      "}, {2, 2, kMissing, "        "}, {2, 3, kMissing, "exactly8"},
        {2, 4, kMissing, "longer t"}, {3, 1, 1.0, ""}, {3, 2, 36525.0, ""}, {3, 3, kMissing, ""},
        {3, 4, 790.0, ""},  {4, 1, 3723.0, ""},  {4, 2, kMissing, ""}, {4, 3, 0.0, ""}, {4, 4, 86399.0, ""},
        {5, 1, 7.0, ""},    {5, 2, -3.0, ""},    {5, 3, kMissing, ""}, {5, 4, 2147483647.0, ""},
        {1, 5, kMissing, ""}, {2, 101, kMissing, "        "}};
    TieFile(1);
    for (const Expected& e : expected) {
        const SheetValue value = read(e.column, e.row);
        // Plain equality works for missing values too, because kMissing is an ordinary double that
        // equals itself, which a NaN would not. Character columns give kMissing as their number,
        // and the other types give an empty text.
        EXPECT_EQ(value.number, e.number) << e.column << "," << e.row;
        EXPECT_EQ(value.text, e.text) << e.column << "," << e.row;
    }
    UntieFile();

    std::string names;
    EXPECT_EQ(GetNames(names), 5);
    // GetNames packs the names into fixed slots of 33 bytes: 32 for the name, padded with blanks,
    // and a closing zero byte. The second name therefore starts at byte 33, and "Label" takes 5
    // letters plus 27 blanks. Code that walks the string must step by 33 and not look for
    // separators.
    ASSERT_EQ(names.size(), 5u * 33u);
    EXPECT_EQ(names.substr(33, 33), std::string("Label") + std::string(27, ' ') + '\0');
}

TEST_F(DataAccess, TieAndUntieBalanceTheLockAndTheWaitCursor)
{
    // The cursor count is compared with its value at the start and not with zero, since something
    // else may already hold a wait cursor. Each tie adds one to both counts, and the surplus
    // UntieFile must lower neither of them.
    const int cursor = dataSheet().waitCursorCount;
    TieFile(1);
    TieFile(1);  // nested use is normal
    EXPECT_EQ(store().lockCount(), 2);
    EXPECT_EQ(dataSheet().waitCursorCount, cursor + 2);
    UntieFile();
    UntieFile();
    UntieFile();  // one too many leaves the count at zero
    EXPECT_EQ(store().lockCount(), 0);
    EXPECT_EQ(dataSheet().waitCursorCount, cursor);
}

// A data file whose values lie at known offsets, read while the sheet is not loaded.
class UnloadedSheet : public orvan::test::LoadedSheet {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because it makes the store and grid that the rest of
        // this method changes.
        LoadedSheet::SetUp();
        // The blocks sit far apart in zeroed bytes, so a reader that uses a wrong offset or runs
        // past its block meets zeros and not a neighbour's values. Values are copied in the
        // machine's own byte order.
        std::string bytes(600, '\0');
        const auto put = [&](std::size_t offset, const void* data, std::size_t size) {
            std::memcpy(bytes.data() + offset, data, size);
        };
        const double doubles[] = {1.5, kMissing, 2.25};
        put(100, doubles, sizeof doubles);
        // The column over these integers has type '3', which means three decimals: 12345 is read
        // as 12.345. Integers have their own missing mark, kMissingInt, which must come out as the
        // kMissing of the doubles.
        const std::int32_t scaled[] = {12345, records::kMissingInt};
        put(200, scaled, sizeof scaled);
        // One bit per row, the highest bit first: 1, 0, 1 for rows 1 to 3. Reading from the low
        // end would give 0, 0, 0.
        bytes[300] = static_cast<char>(0b10100000);
        // Two texts of 8 bytes with nothing between them, so row 2 starts at offset 408. The width
        // comes from dimensions[1], which is set below for this column alone.
        put(400, "ab      cdefghij", 16);
        const std::int32_t packed[] = {30797};
        put(500, packed, sizeof packed);
        file = dir.path() / "survey.kd3";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anything reads it.
        std::ofstream(file, std::ios::binary) << bytes;

        describe(1, 'N', records::kStoredDoubles, 100, 3);
        describe(2, '3', records::kStoredIntegers, 200, 2);
        describe(3, 'N', records::kStoredBits, 300, 3);
        describe(4, 'C', records::kStoredCharacters, 400, 2).dimensions[1] = 8;
        describe(5, 'D', records::kStoredIntegers, 500, 1);
        // The records are filled in directly, without AddColumn, so the counts of columns and rows
        // must be raised by hand. Marking the sheet as not loaded comes last and is what sends
        // reads to the file.
        store().raiseCounts(5, 5);
        store().setFile(file.string(), "survey.kd3");
        store().setSheetLoaded(false);
    }

    // Fills the record at column - 1, which relies on a new sheet keeping its columns in record
    // order. It returns a reference, and not a copy, so that the caller can set the text width as
    // well.
    ColumnRecord& describe(int column, char type, std::int32_t kind, std::int32_t offset, std::int32_t rows)
    {
        ColumnRecord& record = store().record(column - 1);
        record.typeLetter = record.formatLetter = type;
        record.storageKind = kind;
        record.dataOffset = offset;
        record.dimensions[0] = rows;
        return record;
    }

    orvan::test::TempDir dir;
    std::filesystem::path file;
};

TEST_F(UnloadedSheet, ValuesComeFromTheDataFile)
{
    EXPECT_EQ(Status(20), 0);
    EXPECT_EQ(Status(23), 1);
    EXPECT_EQ(read(1, 1).number, kMissing);  // not tied yet
    ASSERT_EQ(TieFile(1), 1);
    struct Expected {
        int column;
        int row;
        double number;
        const char* text;
    };
    // Row 4 of column 1 and row 3 of column 4 lie past the rows their records declare, so they
    // must read as missing or blank and not as the bytes that follow. The date column shows that a
    // stored integer is converted: 30797 in the file is day 17233.
    const Expected expected[] = {{1, 1, 1.5, ""},      {1, 2, kMissing, ""}, {1, 3, 2.25, ""}, {1, 4, kMissing, ""},
                                 {2, 1, 12.345, ""},   {2, 2, kMissing, ""}, {3, 1, 1.0, ""},  {3, 2, 0.0, ""},
                                 {3, 3, 1.0, ""},      {4, 1, kMissing, "ab      "}, {4, 2, kMissing, "cdefghij"},
                                 {4, 3, kMissing, "        "}, {5, 1, 17233.0, ""}};
    for (const Expected& e : expected) {
        const SheetValue value = read(e.column, e.row);
        EXPECT_EQ(value.number, e.number) << e.column << "," << e.row;
        EXPECT_EQ(value.text, e.text) << e.column << "," << e.row;
    }
    EXPECT_EQ(MySSSetData(1, 1, "9"), 0);  // writers load the sheet first
    UntieFile();

    // A file that went away reads as missing values, without a message.
    std::filesystem::remove(file);
    // A failed tie returns 0 and is still followed by UntieFile, so callers can pair the two calls
    // without looking at the result.
    EXPECT_EQ(TieFile(1), 0);
    EXPECT_EQ(read(1, 1).number, kMissing);
    UntieFile();

    store().setSheetLoaded(true);
    EXPECT_EQ(Status(20), 1);
    EXPECT_EQ(Status(23), 0);
}

TEST_F(DataAccess, BadInputIsRefusedAndLeavesTheSheetAsItWas)
{
    AddColumn("A", 'N', 13, 0);
    SetLength(1, 2, 0);
    MySSSetData(1, 1, "5");
    // Joins into one string whatever a refused call could have disturbed: counts, allocated sizes,
    // and for each grid column its header, first cell and type, then the names. GetType takes c -
    // 1 because it counts from 0, while cell takes c.
    const auto snapshot = [&] {
        std::string state = std::to_string(GetNcols()) + "/" + std::to_string(GetNrows()) + "/" +
                            std::to_string(store().allocatedColumns()) + "/" +
                            std::to_string(store().allocatedRows()) + "/" + std::to_string(grid.maxColumns());
        std::string names;
        GetNames(names);
        for (int c = 1; c <= grid.maxColumns(); ++c)
            state += "|" + cell(c, tobrin::kHeaderRow) + ":" + cell(c, 1) + ":" + std::to_string(GetType(c - 1));
        return state + names;
    };
    const std::string before = snapshot();
    struct Case {
        const char* what;
        std::function<int()> call;
    };
    SheetValue value;
    // A return of 0 means refused. The limits seen here are a name of at most 32 characters, fewer
    // than 32768 rows and fewer than 257 columns. Writing row 101 is refused although reading it
    // is harmless: the first test gets blanks from that row.
    const Case cases[] = {
        {"name of 33 characters", [] { return AddColumn(std::string(33, 'n'), 'N', 13, 0); }},
        {"no type letter", [] { return AddColumn("B", 'Z', 13, 0); }},
        {"set column 0", [] { return SetColumn(0, "B", 'N', 13); }},
        {"set a long name", [] { return SetColumn(1, std::string(40, 'n'), 'N', 13); }},
        {"retype column 11", [] { return SetType(11, 'N', 13, 0); }},
        {"retype to no letter", [] { return SetType(1, 'x', 13, 0); }},
        {"length past the sheet", [] { return SetLength(1, 32768, 0); }},
        {"negative length", [] { return SetLength(1, -1, 0); }},
        {"rows past the sheet", [] { return SetNrows(40000); }},
        {"too many columns", [] { return SetMaxcols(257); }},
        {"insert past the end", [] { return InsertColumn(12, "B", 'N', 13); }},
        {"delete column 11", [] { return DeleteColumn(11); }},
        {"clear column 0", [] { return ClearColumn(0); }},
        {"write row 101", [] { return MySSSetData(1, 101, "1"); }},
        {"write row 0", [] { return MySSSetData(1, 0, "1"); }},
        {"write column 11", [] { return MySSSetData(11, 1, "1"); }},
        {"read column 0", [&] { return MySSGetData(0, 1, value); }},
        {"read column 300", [&] { return MySSGetData(300, 1, value); }},
        {"read row 0", [&] { return MySSGetData(1, 0, value); }},
        {"read row 40000", [&] { return MySSGetData(1, 40000, value); }},
    };
    for (const Case& c : cases) {
        // Reset before each call so that the kMissing checked after the loop must come from the
        // last read, row 40000, and cannot be left over from an earlier one.
        value.number = 1.0;
        EXPECT_EQ(c.call(), 0) << c.what;
        EXPECT_EQ(snapshot(), before) << c.what;
    }
    EXPECT_EQ(value.number, kMissing);
    EXPECT_EQ(GetType(256), 0);
    EXPECT_EQ(GetType(-1), 0);
}

TEST_F(DataAccess, WritingAFractionClearsTheWholeNumberMark)
{
    AddColumn("Count", 'N', 13, 0);
    SetLength(1, 2, 0);
    // The mark is set by hand so that the test can watch it go. Writing "3" or a blank keeps it,
    // since neither is a fraction, and "1.5" clears it.
    store().record(0).wholeNumbers = 1;
    MySSSetData(1, 1, "3");
    MySSSetData(1, 2, " ");
    EXPECT_EQ(store().record(0).wholeNumbers, 1);
    MySSSetData(1, 2, "1.5");
    EXPECT_EQ(store().record(0).wholeNumbers, 0);
}

TEST_F(DataAccess, CellsReadWithTheLocaleDecimalCharacter)
{
    platform::winIni().writeString("Intl", "sDecimal", ",");
    // The decimal character is taken up when the window is attached, so attaching again must
    // follow the change of the setting. The setting is removed at the end because later tests in
    // the same process would otherwise read with a comma.
    dataSheet().attachSheetWindow(&grid, nullptr);
    AddColumn("A", 'N', 13, 0);
    SetLength(1, 1, 0);
    MySSSetData(1, 1, "1,5");
    EXPECT_EQ(read(1, 1).number, 1.5);
    platform::winIni().remove("Intl", "sDecimal");
}

// The numbers the sheet keeps of a column are what the cells give one by one, however the texts
// changed since it last parsed them, and numbers taken before a change no longer hold after it;
// columns of texts and dates are read cell by cell.
TEST_F(DataAccess, KeptColumnNumbersFollowEveryChangeOfTheTexts)
{
    AddColumn("X", 'N', 13, 0);
    AddColumn("Name", 'C', 8, 0);
    AddColumn("Day", 'D', 10, 0);
    SetLength(1, 5, 0);
    const char* texts[] = {"1.5", " ", "-2e3", " 7 ", "0.25"};
    for (int r = 1; r <= 5; ++r)
        MySSSetData(1, r, texts[r - 1]);
    // Compares the kept numbers with single reads and returns a copy, so the caller still has the
    // old numbers once the sheet has parsed the column again. EXPECT with a plain return is used
    // because ASSERT does not compile in a function that returns a value.
    const auto expectAgreement = [&](const char* step) {
        SCOPED_TRACE(step);
        const ColumnNumbers* kept = GetColumnNumbers(1);
        EXPECT_NE(kept, nullptr);
        if (!kept)
            return ColumnNumbers{};
        EXPECT_TRUE(ColumnNumbersHold(1, *kept));
        // Runs two rows past the allocated ones. The kept list may be shorter than the column, and
        // a row beyond its end counts as missing.
        for (int r = 1; r <= store().allocatedRows() + 2; ++r) {
            const auto i = static_cast<std::size_t>(r - 1);
            EXPECT_EQ(i < kept->numbers.size() ? kept->numbers[i] : kMissing, read(1, r).number) << r;
        }
        return *kept;
    };
    ColumnNumbers before = expectAgreement("first read");
    ASSERT_GE(before.numbers.size(), 5u);
    EXPECT_EQ(std::vector<double>(before.numbers.begin(), before.numbers.begin() + 5),
              (std::vector<double>{1.5, kMissing, -2000.0, 7.0, 0.25}));

    // The cells go from 1.5, blank, -2e3, 7, 0.25 through 42 in row 3, a blank row put in, row 1
    // taken out, row 3 cleared, and 8 and 9 pasted at row 4. That leaves three blanks, 8 and 9, as
    // checked below. Four of the five changes go straight to the grid, so noticing only
    // MySSSetData would not be enough.
    const struct {
        const char* step;
        std::function<void()> change;
    } changes[] = {
        {"one cell written", [] { MySSSetData(1, 3, "42"); }},
        {"row inserted", [&] { grid.insertRow(2); }},
        {"row deleted", [&] { grid.deleteRow(1); }},
        {"cell cleared", [&] { grid.clearData(1, 3); }},
        {"block pasted", [&] { grid.pasteText({1, 4}, "8\r\n9\r\n"); }},
    };
    for (const auto& c : changes) {
        c.change();
        // Asked before the column is read again, so the change itself must have ended the old
        // numbers.
        EXPECT_FALSE(ColumnNumbersHold(1, before)) << c.step;
        before = expectAgreement(c.step);
    }
    SetLength(1, 9, 0);
    before = expectAgreement("rows lengthened");
    ASSERT_GE(before.numbers.size(), 5u);
    EXPECT_EQ(std::vector<double>(before.numbers.begin(), before.numbers.begin() + 5),
              (std::vector<double>{kMissing, kMissing, kMissing, 8.0, 9.0}));

    EXPECT_EQ(GetColumnNumbers(2), nullptr);
    EXPECT_EQ(GetColumnNumbers(3), nullptr);
    EXPECT_FALSE(ColumnNumbersHold(2, before));

    // A new decimal character reads the same texts anew.
    MySSSetData(1, 1, "1,5");
    before = expectAgreement("point");
    platform::winIni().writeString("Intl", "sDecimal", ",");
    dataSheet().attachSheetWindow(&grid, nullptr);
    // No cell was touched here: numbers depend on the decimal character as well as on the texts,
    // and both must be unchanged for them to hold.
    EXPECT_FALSE(ColumnNumbersHold(1, before));
    EXPECT_EQ(expectAgreement("comma").numbers.front(), 1.5);
    platform::winIni().remove("Intl", "sDecimal");
}

TEST_F(DataAccess, LightRowMarksOneRowAndScrollsItIntoView)
{
    grid.setVisibleRange({1, 1}, {8, 20});
    const tobrin::ColourPair highlight = dataSheet().highlightColours;
    // The window shows rows 1 to 20. Row 50 lies below it and becomes the bottom row, and row 3
    // then lies above it and becomes the top row. Column 10 is checked too, although the window
    // ends at column 8, because the whole row is coloured.
    LightRow(50);
    EXPECT_EQ(grid.colours(1, 50), highlight);
    EXPECT_EQ(grid.colours(10, 50), highlight);
    EXPECT_EQ(grid.bottomRightCell().row, 50);
    LightRow(3);
    EXPECT_EQ(grid.colours(1, 50), grid.defaultColours());
    EXPECT_EQ(grid.colours(1, 3), highlight);
    EXPECT_EQ(grid.topLeftCell().row, 3);
    // Row 0 is no row: it takes the mark away and lights nothing.
    LightRow(0);
    EXPECT_EQ(grid.colours(1, 3), grid.defaultColours());
    EXPECT_EQ(dataSheet().litRow, 0);
}

TEST_F(DataAccess, SelectionQueriesReadTheGridsBlock)
{
    tobrin::NTSSSetSelectBlock({3, 7}, {3, 7});
    EXPECT_EQ(GetSelectedColumn(), 3);
    EXPECT_EQ(GetSelectedRow(), 7);
    EXPECT_EQ(GetSelectedRowCount(), 1);
    EXPECT_EQ(GetSelectedColumnCount(), 1);
    // Both corners belong to the block, so columns 2 to 5 make 5 - 2 + 1 = 4 and rows 4 to 9 make
    // 6.
    tobrin::NTSSSetSelectBlock({2, 4}, {5, 9});
    EXPECT_EQ(GetSelectedColumnCount(), 4);
    EXPECT_EQ(GetSelectedRowCount(), 6);
}

TEST(CommandStatus, KindsFollowTheSheetState)
{
    StatusFacts loaded;
    loaded.sheetLoaded = true;
    loaded.rowCount = 5;
    loaded.columnCount = 2;
    // A row of -1 at both ends stands for the whole column. Column 3 lies past the two columns in
    // use and still counts as a column selection.
    loaded.selection = {3, -1, 3, -1};

    StatusFacts experiment = loaded;
    experiment.experimentFile = true;
    // With four key columns, selected column 3 is one of them, so kinds 11 and 14 turn from 0 to 1
    // while the selection stays the same as in the loaded case.
    experiment.experimentKeyColumns = 4;

    StatusFacts emptyLoaded;
    emptyLoaded.sheetLoaded = true;
    emptyLoaded.selection = {2, 2, 3, 3};

    const StatusFacts none;
    struct Case {
        const char* what;
        const StatusFacts& facts;
        int kind;
        int status;
    };
    // A status of 0 lets the command through and 1 holds it back; a kind the function does not
    // know gives 0. The cases keep references, so the facts above must outlive this table.
    const Case cases[] = {
        {"no sheet: cut", none, 4, 1},           {"no sheet: load", none, 20, 0},
        {"no sheet: sort undo", none, 26, 1},     {"no sheet: unknown kind", none, 99, 0},
        {"loaded: cut", loaded, 4, 0},            {"loaded: paste without text", loaded, 6, 1},
        {"loaded: load again", loaded, 20, 1},    {"loaded: whole column", loaded, 14, 0},
        {"loaded: whole column", loaded, 21, 0},  {"loaded: insert", loaded, 11, 0},
        {"loaded: no links", loaded, 19, 1},      {"loaded: not modified", loaded, 27, 1},
        {"experiment: key column", experiment, 11, 1}, {"experiment: key column", experiment, 14, 1},
        {"empty: print", emptyLoaded, 18, 1},     {"empty: block not a column", emptyLoaded, 21, 1},
        {"empty: no columns", emptyLoaded, 22, 1}, {"empty: results", emptyLoaded, 23, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(commandStatus(c.kind, c.facts), c.status) << c.what << " kind " << c.kind;
}

TEST_F(DataAccess, StatusSeesTheClipboardAndTheModifiedFlag)
{
    // The clipboard is shared by the whole process, so it is emptied first in case an earlier test
    // left text there.
    QGuiApplication::clipboard()->clear();
    EXPECT_EQ(Status(6), 1);
    platform::setClipboardText("1\t2\r\n");
    EXPECT_EQ(Status(6), 0);
    EXPECT_EQ(Status(27), 1);
    AddColumn("A", 'N', 13, 0);
    EXPECT_EQ(Status(27), 0);
    EXPECT_EQ(Status(0x10000 | 27), 0);  // only the low 16 bits count
    SetChangeFlag(0);
    EXPECT_EQ(Status(27), 1);
}

}  // namespace

/*
 * Builds small workbook, Lotus, dBase, DIF, text and compound files byte by byte, or reads
 * fixtures, and checks what the importers make of them. Byte helpers feed record builders, which
 * feed whole-file builders; the result goes either straight to an import function or to disk and
 * through OpenNewFile. After an open, sheetSnapshot gives the sheet's columns, essentials cuts
 * them down to name, type and cells, and a message box recorder shows which messages appeared.
 * OpenNewFile returns 1 for an import and 0 for a refused or cancelled one. The last tests hook
 * RunImportOptions into the shared data sheet, script its dialogs through a driver, and unhook it
 * at the end.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <tuple>

#include "datasheet/compound_file.h"
#include "datasheet/data_access.h"
#include "datasheet/data_file_open.h"
#include "datasheet/foreign_import.h"
#include "datasheet/import_dialogs.h"
#include "datasheet/sheet_locale.h"
#include "platform/dialog.h"
#include "resources/ADELMO/adelmo_ids.h"
#include "tests/datasheet/data_file_fixture.h"

namespace {

using namespace gridell;
using orvan::test::SheetColumn;
using orvan::test::sheetSnapshot;
using orvan::test::writeBytes;
namespace ids = resource_ids::adelmo;

using Bytes = std::vector<std::byte>;

// Little-endian building blocks of the files the tests make.
struct Out {
    Bytes bytes;
    // Keeps the low byte of its argument, so wider callers can pass a value unmasked. Each writer
    // returns the object itself, which lets a record's fields be chained in file order.
    Out& u8(unsigned v)
    {
        bytes.push_back(static_cast<std::byte>(v & 0xFF));
        return *this;
    }
    // Low byte first: 0x0209 becomes 09 02. A record's second byte is thus the high byte of its
    // type, which the refusal tests patch. Bits above 16 are dropped, so a negative number cast to
    // unsigned leaves its two's complement form.
    Out& u16(unsigned v) { return u8(v).u8(v >> 8); }
    Out& u32(std::uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
    // Copies the bits of the double and writes the low word first; 1.5 ends in the bytes F8 3F.
    Out& f64(double v)
    {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        return u32(static_cast<std::uint32_t>(bits)).u32(static_cast<std::uint32_t>(bits >> 32));
    }
    // Writes the characters alone. Formats that need a length before the text or a zero after it
    // get that from the caller.
    Out& text(std::string_view t)
    {
        for (const char c : t)
            u8(static_cast<unsigned char>(c));
        return *this;
    }
    Out& add(const Bytes& more)
    {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }
};

// A record: 16-bit type, 16-bit length, the data.
Bytes record(unsigned type, const Out& data)
{
    // The length comes from the data, so a record built here agrees with its own header. Tests
    // that want a damaged record put a wrong count inside the data or cut the finished bytes. Data
    // must stay below 65536 bytes, or the 16-bit length wraps.
    return Out().u16(type).u16(static_cast<unsigned>(data.bytes.size())).add(data.bytes).bytes;
}

Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The pointer pair picks the range constructor, which copies the bytes before the local text goes
// away.
Bytes readFixture(const char* name)
{
    const std::string text = orvan::test::readFile(orvan::test::testDataDir() / "imports" / name);
    const auto* first = reinterpret_cast<const std::byte*>(text.data());
    return {first, first + text.size()};
}

// Sets three fields and leaves the rest of SheetColumn at its defaults. Expected and actual
// columns both pass through here, so comparing them tests those three alone.
SheetColumn column(std::string name, char type, std::vector<std::string> cells)
{
    SheetColumn c;
    c.name = std::move(name);
    c.type = type;
    c.cells = std::move(cells);
    return c;
}

// The names, types and cells of the sheet's columns.
std::vector<SheetColumn> essentials(const std::vector<SheetColumn>& columns)
{
    std::vector<SheetColumn> result;
    for (const SheetColumn& c : columns)
        result.push_back(column(c.name, c.type, c.cells));
    return result;
}

TEST(ForeignImport, PackedNumbersDecode)
{
    // Workbook RK values: an integer in bits 2 to 31 or the top of a double; bit 0 divides by 100.
    EXPECT_DOUBLE_EQ(rkValue((1234u << 2) | 2 | 1), 12.34);
    // Bit 1 marks an integer and bit 0 is clear, so nothing is divided: (1234 << 2) | 2 is 4938,
    // and 4938 >> 2 is 1234.
    EXPECT_EQ(rkValue((1234u << 2) | 2), 1234.0);
    // The shift back must keep the sign. The packed value is 0xFFFFFFEE; an unsigned shift by two
    // would give 1073741819 instead of -5.
    EXPECT_EQ(rkValue(static_cast<std::uint32_t>(-5 << 2) | 2), -5.0);
    EXPECT_EQ(rkValue(0x3FF80000u), 1.5); // the high word of 1.5
    // The two low bits are flags, not part of the double, so they have to be masked off before the
    // high word is used: 1.5 / 100 is 0.015.
    EXPECT_DOUBLE_EQ(rkValue(0x3FF80000u | 1), 0.015);
    // Lotus 16-bit numbers: bit 0 clear halves; set, a multiplier from bits 1 to 3.
    EXPECT_EQ(lotusPackedValue(51), 1500.0);
    // With bit 0 clear the rest is a plain integer: 6 >> 1 is 3. The 51 above is 3 * 16 + 1 * 2 +
    // 1, so value 3 with multiplier number 1, which is 500, gives 1500.
    EXPECT_EQ(lotusPackedValue(6), 3.0);
    EXPECT_EQ(lotusPackedValue(-6), -3.0);
    // 7 in the upper bits with multiplier number 2, which is 0.05, packs to 117 and reads as 0.35.
    EXPECT_DOUBLE_EQ(lotusPackedValue(static_cast<std::int16_t>((7 << 4) | (2 << 1) | 1)), 0.35);
    // 10-byte extended numbers.
    const auto extended = [](std::uint64_t mantissa, unsigned top) {
        // The ten bytes are the 64-bit mantissa, low word first, then 16 bits holding the sign on
        // top and the exponent below it.
        const Bytes b = Out()
                            .u32(static_cast<std::uint32_t>(mantissa))
                            .u32(static_cast<std::uint32_t>(mantissa >> 32))
                            .u16(top)
                            .bytes;
        // A span of fixed size has to be named explicitly when made from a pointer and a count. It
        // views b, which lives until the call has returned.
        return extendedValue(std::span<const std::byte, 10>(b.data(), 10));
    };
    EXPECT_EQ(extended(0, 0), 0.0);
    // The exponent is biased by 16383 and the mantissa's top bit is a real integer bit: binary 1.1
    // times 2 to the power 0 is 1.5.
    EXPECT_EQ(extended(0xC000000000000000ull, 16383), 1.5);
    // 0x8000 is the sign, and 16384 is one above the bias, so 1.0 doubles to -2.
    EXPECT_EQ(extended(0x8000000000000000ull, 0x8000 | 16384), -2.0);
    // Unlike in a 64-bit double, the integer bit is stored, so a mantissa without it can occur;
    // such a number reads as zero.
    EXPECT_EQ(extended(0x4000000000000000ull, 16383), 0.0); // no integer bit
}

using Import = orvan::test::DataFileTest;

TEST_F(Import, WorkbookWrittenByAnotherProgramKeepsNamesTypesAndValues)
{
    // An assertion rather than an expectation: after a failed open the snapshot would describe
    // some other sheet.
    ASSERT_EQ(OpenNewFile((orvan::test::testDataDir() / "imports" / "measures_biff7.xls").string(), ""), 1);
    const std::vector<SheetColumn> expected = {
        column("Height", 'N', {"1.5", "1.75", "2.125", "0.000123", "-3.14159265358979"}),
        column("Weight", 'N', {"62.25", "", "80.5", "1e+20", "1234567.891"}),
        column("Name", 'C', {"Ann", "Bob Smith", "", "Dee", "Eve"}),
        column("Count", 'N', {"3", "", "7", "-12", "100000"}),
    };
    // A missing value shows as an empty string in both number and text columns, and the type
    // letter tells the columns apart.
    EXPECT_EQ(essentials(sheetSnapshot()), expected);
}

TEST_F(Import, DbaseTableWrittenByAnotherProgramKeepsNamesTypesAndValues)
{
    ASSERT_EQ(OpenNewFile((orvan::test::testDataDir() / "imports" / "people.dbf").string(), ""), 1);
    // Missing numbers were written as asterisks and missing texts as zero bytes: both missing.
    // A date outside 1950 to 2049 keeps its four-digit year.
    const std::vector<SheetColumn> expected = {
        column("NAME", 'C', {"Ann", "Bob Smith", "", "Dee"}),
        column("AGE", 'N', {"34", "", "51", "7"}),
        column("PAY", 'N', {"1234.5", "", "99.25", "-0.125"}),
        column("BORN", 'C', {"3/7/97", "12/31/1949", "", "1/2/49"}),
    };
    // BORN is a text column because dates arrive as text. 1/2/49 stands for 2049, inside the
    // two-digit range, while 1949 lies one year before it and is written in full.
    EXPECT_EQ(essentials(sheetSnapshot()), expected);
}

// A dBase date takes the locale's order and separator, its year two digits within 1950 to 2049
// however many letters the short date gives the year, as the sheet writes its own dates.
TEST(ForeignImport, DbaseDatesFollowTheShortDateWithTwoDigitYears)
{
    // Read once and imported anew for each format; only the locale differs between the runs.
    const Bytes dbf = readFixture("people.dbf");
    const ImportSettings settings;
    const std::tuple<const char*, std::vector<std::string>> cases[] = {
        {"M/d/yy", {"3/7/97", "12/31/1949", "", "1/2/49"}},
        {"M/d/yyyy", {"3/7/97", "12/31/1949", "", "1/2/49"}},
        {"dd.MM.yyyy", {"07.03.97", "31.12.1949", "", "02.01.49"}},
        {"yyyy-MM-dd", {"97-03-07", "1949-12-31", "", "49-01-02"}},
    };
    for (const auto& [format, born] : cases) {
        SheetLocale locale;
        // The importer takes the date order from the locale passed in, so no system setting
        // affects the expected texts.
        locale.dateOrder = parseShortDate(format);
        const ImportedTable table = ImportDbaseFile(dbf, settings, locale);
        ASSERT_EQ(table.result, 0) << format;
        ASSERT_EQ(table.cells.size(), 4u) << format;
        // Column 3 is BORN, after NAME, AGE and PAY.
        std::vector<std::string> cells = table.cells[3];
        // A stored column may end before the table's last row, its missing tail left out. Resizing
        // fills that tail with empty strings so the lists can be compared.
        cells.resize(born.size());
        EXPECT_EQ(cells, born) << format;
    }
}

// A plain workbook record stream of version 2, 3 or 4.
Bytes plainWorkbook(int version, std::initializer_list<Bytes> cells, unsigned firstRow = 0, unsigned rowEnd = 4,
                    unsigned firstColumn = 0, unsigned columnEnd = 3)
{
    // The high byte of the first record's type gives the version: 0x009, 0x209 or 0x409. The range
    // record that follows has type 0 in version 2 and 0x200 later. Its end row and end column lie
    // one past the last, so the default range is rows 0 to 3 and columns 0 to 2.
    const unsigned high = version == 2 ? 0 : version == 3 ? 0x200 : 0x400;
    Bytes all = concat(
        {record(0x09 | high, Out().u16(0).u16(0x10)),
         record(0x00 | (version == 2 ? 0 : 0x200), Out().u16(firstRow).u16(rowEnd).u16(firstColumn).u16(columnEnd))});
    for (const Bytes& cell : cells)
        all.insert(all.end(), cell.begin(), cell.end());
    // The stream closes with an end record that has no data and is four bytes long, which the
    // tests that cut a stream rely on.
    return concat({all, record(0x0A, Out())});
}

// Cell records in the layouts of version 2 and of versions 3 to 5.
Bytes label(int version, unsigned row, unsigned col, std::string_view text)
{
    // Version 2 puts three single bytes after the position and counts the text in one byte. The
    // later layout has a 16-bit field there and a 16-bit count, so the two cannot be mixed in one
    // stream.
    if (version == 2)
        return record(0x04,
                      Out().u16(row).u16(col).u8(0).u8(0).u8(0).u8(static_cast<unsigned>(text.size())).text(text));
    return record(0x204, Out().u16(row).u16(col).u16(0).u16(static_cast<unsigned>(text.size())).text(text));
}
Bytes number(int version, unsigned row, unsigned col, double value)
{
    // Same split as for labels: three bytes before the double in version 2, one 16-bit field
    // later.
    if (version == 2)
        return record(0x03, Out().u16(row).u16(col).u8(0).u8(0).u8(0).f64(value));
    return record(0x203, Out().u16(row).u16(col).u16(0).f64(value));
}
Bytes rk(unsigned row, unsigned col, std::uint32_t value)
{
    // Takes the value already packed, flag bits included, in the form rkValue decodes.
    return record(0x27E, Out().u16(row).u16(col).u16(0).u32(value));
}

TEST_F(Import, OlderWorkbookVersionsPlaceCellsWithinTheirRange)
{
    struct Case {
        const char* what;
        Bytes file;
        std::vector<SheetColumn> columns;
    };
    // In version 2 the label "a" comes first below the name "t", so that column is text and the
    // later 9 goes missing; "dropped" goes missing in a number column. -32768 is the missing-value
    // code, and 40000 shows that integers are unsigned. In version 3 the 0xBD record holds two
    // values for columns 0 and 1, 7 and 1.5. The second formula's result ends in 0xFFFF, which
    // marks it as not a number, so its cell is empty.
    const Case cases[] = {
        {"version 2: labels, numbers, integers, and a label first making a column text",
         plainWorkbook(2, {label(2, 0, 0, "x"), label(2, 0, 1, "t"), label(2, 0, 2, "n"), number(2, 1, 0, 2.5),
                           number(2, 2, 0, -32768), label(2, 1, 1, "a"), number(2, 2, 1, 9),
                           record(0x02, Out().u16(3).u16(2).u8(0).u8(0).u8(0).u16(40000)), label(2, 3, 0, "dropped")}),
         {column("x", 'N', {"2.5", "", ""}), column("t", 'C', {"a", "", ""}), column("n", 'N', {"", "", "40000"})}},
        {"version 3: RK, several RK in one record, and a formula",
         plainWorkbook(
             3, {label(3, 0, 0, "a"), label(3, 0, 1, "b"), label(3, 0, 2, "c"), rk(1, 0, (1234u << 2) | 3),
                 record(0xBD, Out().u16(2).u16(0).u16(0).u32((7u << 2) | 2).u16(0).u32(0x3FF80000u).u16(1)),
                 record(0x206, Out().u16(3).u16(2).u16(0).f64(0.25).u16(0).u32(0).u8(0)),
                 record(0x206, Out().u16(1).u16(2).u16(0).u16(1).u16(0).u16(0).u16(0xFFFF).u16(0).u32(0).u8(0))}),
         {column("a", 'N', {"12.34", "7", ""}), column("b", 'N', {"", "1.5", ""}), column("c", 'N', {"", "", "0.25"})}},
        {"version 4, a range that starts at row 3 and column C",
         plainWorkbook(4, {label(4, 2, 2, "p"), label(4, 2, 3, "q"), number(4, 3, 2, 1), number(4, 4, 3, 2)}, 2, 5, 2,
                       4),
         {column("p", 'N', {"1", ""}), column("q", 'N', {"", "2"})}},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so a message from one case cannot count against the next.
        platform::MessageBoxRecorder boxes;
        writeBytes(path("case.xls"), c.file);
        ASSERT_EQ(OpenNewFile(path("case.xls"), ""), 1) << c.what;
        EXPECT_TRUE(boxes.shownIds().empty()) << c.what;
        // The first row of the range names the columns, so each holds one cell fewer than the
        // range has rows: rows 2 to 4 in the version 4 case give two.
        EXPECT_EQ(essentials(sheetSnapshot()), c.columns) << c.what;
    }
}

// An older-format Lotus worksheet: BOF with its version, a RANGE, the cells, EOF.
Bytes lotusOlder(unsigned lastColumn, unsigned lastRow, std::initializer_list<Bytes> cells)
{
    // The range gives its last column and row themselves, unlike the workbook range, which gives
    // one past them. lotusOlder(4, 2, ...) covers columns A to E and rows 1 to 3.
    Bytes all = concat({record(0, Out().u16(1030)), record(6, Out().u16(0).u16(0).u16(lastColumn).u16(lastRow))});
    for (const Bytes& cell : cells)
        all.insert(all.end(), cell.begin(), cell.end());
    return concat({all, record(1, Out())});
}
Bytes lotusLabel(unsigned col, unsigned row, std::string_view text)
{
    // A format byte, then column before row, the reverse of the workbook records. The apostrophe
    // is the alignment prefix, which the import strips from the text, and a zero byte ends it.
    return record(15, Out().u8(0xFF).u16(col).u16(row).text("'").text(text).u8(0));
}
Bytes lotusNumber(unsigned col, unsigned row, double value)
{
    return record(14, Out().u8(0xFF).u16(col).u16(row).f64(value));
}

// Numbers are written with ten significant digits and at least one after the decimal point.
TEST_F(Import, LotusWorksheetsImportTheirColumnsUnderTheirNames)
{
    // A1:C11 with labels in row 1: three named columns of ten rows.
    std::vector<Bytes> wk1Cells = {lotusLabel(0, 0, "Alpha"), lotusLabel(1, 0, "Beta"), lotusLabel(2, 0, "Gamma")};
    std::vector<std::string> alpha, beta, gamma;
    // Row 0 holds the names, so the values start at row 1 and the expected lists fill in step with
    // the cells.
    for (unsigned r = 1; r <= 10; ++r) {
        wk1Cells.push_back(lotusNumber(0, r, r * 1.5));
        // Type 13 is a 16-bit signed integer; the casts turn -3 into 0xFFFD after the cut to 16
        // bits. The expected text has no decimal point, unlike that of the doubles in column A.
        wk1Cells.push_back(record(13, Out().u8(0xFF).u16(1).u16(r).u16(static_cast<unsigned>(-static_cast<int>(r)))));
        wk1Cells.push_back(lotusLabel(2, r, "t" + std::to_string(r)));
        // Forms r * 1.5 without formatting a double: for 3, 9 / 2 is 4 and the odd row adds ".5";
        // for 2, 6 / 2 is 3 with ".0".
        alpha.push_back(std::to_string(r * 3 / 2) + (r % 2 == 1 ? ".5" : ".0"));
        beta.push_back("-" + std::to_string(r));
        gamma.push_back("t" + std::to_string(r));
    }
    // Put together by hand because lotusOlder takes an initializer list, which cannot be filled
    // from a vector built in a loop.
    Bytes wk1 = concat({record(0, Out().u16(1030)), record(6, Out().u16(0).u16(0).u16(2).u16(10))});
    for (const Bytes& cell : wk1Cells)
        wk1.insert(wk1.end(), cell.begin(), cell.end());
    wk1 = concat({wk1, record(1, Out())});

    // Three-dimensional: a packed number, a 10-byte number, a label in a numeric column, a cell
    // on the second sheet, and an empty column B between the imported ones.
    const Bytes wk3 = concat({
        record(0, Out().u16(4096).u16(0).u16(0).u8(0).u8(0).u16(2).u8(1).u8(2)),
        record(22, Out().u16(0).u8(0).u8(0).text("'First").u8(0)),
        record(22, Out().u16(0).u8(0).u8(2).text("^Third").u8(0)),
        record(24, Out().u16(1).u8(0).u8(0).u16(51)),
        record(22, Out().u16(2).u8(0).u8(0).text("'dropped").u8(0)),
        record(23, Out().u16(2).u8(0).u8(2).u32(0).u32(0xC0000000u).u16(16383)),
        record(24, Out().u16(2).u8(1).u8(1).u16(6)),
        record(1, Out()),
    });
    // Columns with gaps: values stay under their own names.
    const Bytes gaps = lotusOlder(4, 2,
                                  {lotusLabel(0, 0, "A"), lotusLabel(2, 0, "C"), lotusLabel(4, 0, "E"),
                                   lotusNumber(2, 1, 3), lotusNumber(4, 2, 5), lotusNumber(0, 2, 1)});
    // 12345678901 has eleven digits; rounded to ten it is 1.234567890E10, and the trailing zero
    // goes. 1e-11 is written out in full while 1.234e-12 takes an exponent.
    const Bytes forms =
        lotusOlder(0, 7,
                   {lotusLabel(0, 0, "N"), lotusNumber(0, 1, 12345678901.0), lotusNumber(0, 2, 1.234e-12),
                    lotusNumber(0, 3, 0.25), lotusNumber(0, 4, -2.5), lotusNumber(0, 5, 1e-11),
                    lotusNumber(0, 6, 0.0), lotusNumber(0, 7, -2e15)});
    struct Case {
        const char* what;
        Bytes file;
        std::vector<SheetColumn> columns;
    };
    // In the WK3 case 51 unpacks to 1500 and the 10-byte number is 1.5. The label "dropped" goes
    // missing in a number column, the cell on the second sheet is ignored, and column B, with
    // neither name nor value, yields no column. In the gaps case the cell for A comes last in the
    // file, yet each value lands by its own position.
    const Case cases[] = {
        {"number forms", forms, {column("N", 'N',
                 {"1.23456789E10", "1.234E-12", "0.25", "-2.5", "0.00000000001", "0.0", "-2.E15"})}},
        {"WK1 A1:C11", wk1, {column("Alpha", 'N', alpha), column("Beta", 'N', beta), column("Gamma", 'C', gamma)}},
        {"WK3", wk3, {column("First", 'N', {"1500.0", ""}), column("Third", 'N', {"", "1.5"})}},
        {"empty columns between",
         gaps,
         {column("A", 'N', {"", "1.0"}), column("C", 'N', {"3.0", ""}), column("E", 'N', {"", "5.0"})}},
    };
    for (const Case& c : cases) {
        platform::MessageBoxRecorder boxes;
        writeBytes(path("case.wk1"), c.file);
        ASSERT_EQ(OpenNewFile(path("case.wk1"), ""), 1) << c.what;
        EXPECT_TRUE(boxes.shownIds().empty()) << c.what;
        EXPECT_EQ(essentials(sheetSnapshot()), c.columns) << c.what;
    }
    // A mantissa of one digit still reads back as its number.
    writeBytes(path("case.wk1"), forms);
    // The loop left another case in the sheet, so the number forms are opened again.
    ASSERT_EQ(OpenNewFile(path("case.wk1"), ""), 1);
    records::SheetValue value;
    TieFile(1);
    // Column and row count from 1 here, and the name row is not counted, so -2e15 from file row 7
    // is row 7 of the sheet. The read lies between TieFile and UntieFile.
    MySSGetData(1, 7, value);
    UntieFile();
    EXPECT_EQ(value.number, -2e15);
}

// A file that claims the sheet's 256 columns and 32767 rows but holds two values keeps cells
// for those values only; one with more rows than the sheet holds is refused by its importer
// before a cell is made.
TEST(ForeignImport, AnImportKeepsNoMoreThanTheFileHolds)
{
    // An imported column may be kept as texts or in packed form, so both stores are added up.
    const auto storedCells = [](const ImportedTable& table) {
        std::size_t count = 0;
        for (const auto& column : table.cells)
            count += column.size();
        for (const auto& column : table.packed)
            count += column.size();
        return count;
    };
    ImportSettings settings;
    // With no name row the first row counts as data, which makes the row counts below equal the
    // rows that hold values.
    settings.namesInFirstRow = false;
    const SheetLocale locale;

    // Both files claim 32767 rows and 256 columns, the workbook by ends one past the last and the
    // Lotus file by the last positions 255 and 32766.
    const ImportedTable workbook = ImportWorkbookFile(
        plainWorkbook(4, {number(4, 0, 0, 1.5), number(4, 1, 1, 2.5)}, 0, 32767, 0, 256), settings, locale);
    const ImportedTable lotus =
        ImportLotusFile(lotusOlder(255, 32766, {lotusNumber(0, 0, 1.5), lotusNumber(1, 1, 2.5)}), settings, locale);
    ImportSettings fixed = settings;
    fixed.separator = kSeparatorFixed;
    // 256 fields on each of 301 lines would be 77056 cells if every field were stored. The lines
    // are empty except the last, which holds a 1.
    fixed.fieldWidths.assign(256, 70);
    const ImportedTable text = ImportTextFile(std::string(300, '\n') + "1\n", fixed, locale);
    // The tuples hold pointers so that the tables are not copied. The row count expected is that
    // of the last row with a value, not the one the file claims.
    for (const auto& [what, table, rows] : {std::tuple{"workbook", &workbook, 2}, std::tuple{"Lotus", &lotus, 2},
                                            std::tuple{"fixed widths", &text, 301}}) {
        ASSERT_EQ(table->result, 0) << what;
        EXPECT_EQ(table->rows, rows) << what;
        // The bound is one cell above the row count: 3 for the two spreadsheets and 302 for the
        // text, far below a full grid.
        EXPECT_LE(storedCells(*table), static_cast<std::size_t>(rows + 1)) << what;
    }
    EXPECT_EQ(text.packed.at(0).size(), 301u);

    // One tuple of 256 values, then empty tuples past the sheet's rows.
    std::string dif = "TABLE\n0,1\n\"\"\nVECTORS\n0,256\n\"\"\nTUPLES\n0,1\n\"\"\nDATA\n0,0\n\"\"\n-1,0\nBOT\n";
    for (int k = 0; k < kMostImportColumns; ++k)
        dif += "0,1\nV\n";
    // Together with the first tuple this makes one row more than the sheet holds, the smallest
    // excess that must be refused.
    for (int r = 0; r < kMostFileRows; ++r)
        dif += "-1,0\nBOT\n";
    const ImportedTable refused = ImportDifFile(dif + "-1,0\nEOD\n", settings, locale);
    EXPECT_EQ(refused.result, kImportBadFormat);
    EXPECT_EQ(refused.messageId, ids::kTooManyRows);
    EXPECT_TRUE(refused.cells.empty());
    // The same text now sits exactly on the limit, since the first tuple no longer counts as a
    // row.
    settings.namesInFirstRow = true; // the first tuple names the columns: the rows fit
    EXPECT_EQ(ImportDifFile(dif + "-1,0\nEOD\n", settings, locale).rows, kMostFileRows);
}

TEST_F(Import, DbaseTwoCountsItsRecordsFromTheFileSize)
{
    // Header: version 2, a record count (wrong on purpose), record length, then descriptors of
    // 16 bytes from 8, the end mark, filler up to the records at 521.
    Out file;
    // A record is one deletion mark plus fields of 4 and 8 characters, 13 bytes in all. These
    // header fields fill the 8 bytes before the first descriptor.
    file.u8(2).u16(99).u8(0).u8(0).u8(0).u16(1 + 4 + 8);
    const auto descriptor = [&](std::string_view name, char letter, unsigned length, unsigned decimals) {
        Out d;
        d.text(name);
        // Names are padded with zeros to 11 bytes; letter, length, two unused bytes and decimals
        // bring a descriptor to 16.
        while (d.bytes.size() < 11)
            d.u8(0);
        d.u8(static_cast<unsigned char>(letter)).u8(length).u16(0).u8(decimals);
        file.add(d.bytes);
    };
    descriptor("CODE", 'N', 4, 0);
    descriptor("DAY", 'D', 8, 0);
    file.u8(13);
    while (file.bytes.size() < 521)
        file.u8(0);
    // Four records of 13 bytes: 52 bytes after offset 521 give a count of 4, whatever the header
    // says. The asterisk marks the second as deleted; it keeps its row, so later rows do not move
    // up, but its cells are missing.
    file.text("   1219970307").text("*   219970308").text("   20        ").text("   -1        ");
    writeBytes(path("two.dbf"), file.bytes);
    platform::MessageBoxRecorder boxes;
    ASSERT_EQ(OpenNewFile(path("two.dbf"), ""), 1);
    EXPECT_TRUE(boxes.shownIds().empty());
    const std::vector<SheetColumn> expected = {column("CODE", 'N', {"12", "", "20", "-1"}),
                                               column("DAY", 'C', {"3/7/97", "", "", ""})};
    EXPECT_EQ(essentials(sheetSnapshot()), expected);
}

TEST_F(Import, BadForeignFilesAreRefusedWithAMessageAndTheSheetKept)
{
    const Bytes biff7 = readFixture("measures_biff7.xls");
    const Bytes dbf = readFixture("people.dbf");
    // The compound file's allocation table: a chain that points at itself.
    Bytes looped = biff7;
    {
        const std::size_t sectorSize = 512;
        const auto u32At = [&](std::size_t at) {
            return std::to_integer<std::uint32_t>(looped[at]) | std::to_integer<std::uint32_t>(looped[at + 1]) << 8 |
                   std::to_integer<std::uint32_t>(looped[at + 2]) << 16 |
                   std::to_integer<std::uint32_t>(looped[at + 3]) << 24;
        };
        // The number at 0x4C is the sector of the allocation table. The header fills the first 512
        // bytes, so sector n starts at (n + 1) * 512.
        const std::size_t table = (u32At(0x4C) + 1) * sectorSize;
        const std::uint32_t directory = u32At(0x30);
        // Each table entry names the next sector of a chain. Writing the directory's own number
        // into its entry makes a reader that follows it without a limit go round forever.
        for (int i = 0; i < 4; ++i)
            looped[table + 4 * directory + static_cast<std::size_t>(i)] =
                static_cast<std::byte>((directory >> (8 * i)) & 0xFF);
    }
    // One column past the 256 a sheet can hold; the next file has equal start and end columns and
    // so an empty range.
    Bytes wide = plainWorkbook(4, {}, 0, 4, 0, 257);
    Bytes none = plainWorkbook(4, {}, 0, 4, 3, 3);
    // The label claims 200 characters where its record holds 3. In the next file one packed value
    // starts at column 0, yet the record names 9 as its last column.
    Bytes labelTooLong = plainWorkbook(4, {record(0x204, Out().u16(1).u16(0).u16(0).u16(200).text("abc"))});
    Bytes mulrkBad = plainWorkbook(3, {record(0xBD, Out().u16(1).u16(0).u16(0).u32(2).u16(9))});
    Bytes dbfShort(dbf.begin(), dbf.end() - 10);
    Bytes dbfVersion = dbf;
    dbfVersion[0] = std::byte{0x30};
    const Bytes lotusWide = lotusOlder(300, 2, {lotusNumber(0, 1, 1)});
    // The end record is four bytes long, so one byte of it stays. The range is still too wide, but
    // the cut is what gets reported.
    const Bytes lotusCut(lotusWide.begin(), lotusWide.end() - 3);
    const Bytes lotusEmpty =
        concat({record(0, Out().u16(1030)), record(6, Out().u16(0xFFFF).u16(0).u16(0).u16(0)), record(1, Out())});
    struct Case {
        const char* what;
        const char* file;
        Bytes bytes;
        // The ids in the order shown. The file name matters too, as its ending takes part in
        // choosing the importer.
        std::vector<int> messages;
    };
    Bytes biff8Stream = plainWorkbook(4, {});
    // Byte 1 is the high byte of the record type, turning 0x409 into 0x809. The data starts after
    // the four header bytes, so bytes 4 and 5 hold its first word.
    biff8Stream[1] = std::byte{0x08}; // the first record of version 8, its data saying 0x0600
    biff8Stream[4] = std::byte{0x00};
    biff8Stream[5] = std::byte{0x06};
    Bytes unknownVersion = plainWorkbook(4, {});
    unknownVersion[1] = std::byte{0x0C};
    const std::string difHeader = "TABLE\n0,1\n\"\"\nVECTORS\n0,1\n\"\"\n";
    // A workbook package of the newer format, and copies of it: cut off before its directory,
    // its workbook entry named only in the directory, longer than the sheet has rows in line
    // feeds, and with its workbook part renamed (a zip package of something else).
    const Bytes package = readFixture("measures.xlsx");
    // Changes the "k" at the end of "workbook" to "q" in the occurrences from first to last,
    // counted from 0. The length stays the same, so the package's sizes and offsets still fit.
    // Range 0 to 0 leaves the name in the directory; 0 to 99 changes each one found.
    const auto renamed = [](Bytes bytes, std::size_t first, std::size_t last) {
        const std::string_view part = "xl/workbook.xml";
        const std::string_view all(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        std::size_t seen = 0;
        for (std::size_t at = all.find(part); at != std::string_view::npos; at = all.find(part, at + 1), ++seen)
            if (seen >= first && seen <= last)
                bytes[at + 10] = std::byte{'q'};
        return bytes;
    };
    const Bytes packageCut(package.begin(), package.begin() + static_cast<std::ptrdiff_t>(package.size() / 2));
    Bytes packageLong = package;
    packageLong.insert(packageLong.end(), 40000, std::byte{'\n'});
    // Each refusal names its reason before the import's own message.
    const auto failed = [](int reason) { return std::vector<int>{reason, ids::kImportFailed}; };
    const std::vector<int> damaged = failed(ids::kImportDamaged);
    const std::vector<int> cutShort = failed(ids::kImportCutShort);
    const std::vector<int> version = failed(ids::kImportVersionNotRead);
    // The package cases share one content under several names and get the same message, so content
    // outweighs the file ending. A package whose workbook part is not found falls through to the
    // text check.
    const Case cases[] = {
        {"a later workbook version", "later.xls", readFixture("measures_biff8.xls"), failed(ids::kImportNewerWorkbook)},
        {"a workbook package", "measures.xlsx", package, failed(ids::kImportNewerWorkbook)},
        {"a workbook package named as text", "measures.csv", package, failed(ids::kImportNewerWorkbook)},
        {"a workbook package named as an older workbook", "measures.xls", package, failed(ids::kImportNewerWorkbook)},
        {"a workbook package cut short", "cut.xlsx", packageCut, failed(ids::kImportNewerWorkbook)},
        {"a workbook named in the directory only", "directory.xlsx", renamed(package, 0, 0),
         failed(ids::kImportNewerWorkbook)},
        {"a workbook package of many line feeds", "long.xlsx", packageLong, failed(ids::kImportNewerWorkbook)},
        {"a zip package without a workbook", "other.xlsx", renamed(package, 0, 99), failed(ids::kNotTextEncoding)},
        {"a version 8 record stream", "later2.xls", biff8Stream, failed(ids::kImportNewerWorkbook)},
        {"a workbook version not known", "unknown.xls", unknownVersion, version},
        {"a workbook cut short", "cut.xls", Bytes(biff7.begin(), biff7.begin() + 3000), damaged},
        {"a looped chain", "loop.xls", looped, damaged},
        {"a plain stream cut inside a record", "cut2.xls", Bytes(wide.begin(), wide.end() - 9), cutShort},
        {"257 workbook columns", "wide.xls", wide, {ids::kImportTooManyColumns, ids::kImportFailed}},
        {"no workbook columns", "none.xls", none, {ids::kImportNoColumnsFound, ids::kImportFailed}},
        {"a label longer than its record", "label.xls", labelTooLong, damaged},
        {"several RK with the wrong last column", "mulrk.xls", mulrkBad, damaged},
        {"a dBase file cut short", "short.dbf", dbfShort, cutShort},
        {"a dBase version not read", "version.dbf", dbfVersion, version},
        {"a Lotus range of 301 columns", "wide.wk1", lotusWide, {ids::kImportTooManyColumns, ids::kImportFailed}},
        {"a Lotus file cut short", "cut.wk1", lotusCut, cutShort},
        {"a Lotus version not read", "version.wk1", concat({record(0, Out().u16(1031)), record(1, Out())}), version},
        {"an empty Lotus worksheet", "empty.wk1", lotusEmpty, failed(ids::kNoRows)},
        {"not a Lotus file", "text.wk1", Out().text("hello").bytes, damaged},
        {"not a DIF file", "text.dif", Out().text("hello\n").bytes, damaged},
        {"a DIF header cut short", "cut.dif", Out().text(difHeader).bytes, cutShort},
    };
    // Gives the sheet something to lose; comparing empty sheets would prove little.
    keepOneColumn();
    const auto before = sheetSnapshot();
    for (const Case& c : cases) {
        platform::MessageBoxRecorder boxes;
        writeBytes(path(c.file), c.bytes);
        EXPECT_EQ(OpenNewFile(path(c.file), ""), 0) << c.what;
        EXPECT_EQ(boxes.shownIds(), c.messages) << c.what;
        EXPECT_EQ(sheetSnapshot(), before) << c.what;
    }
}

// A compound file of 512-byte sectors whose "Book" stream is too long for the mini stream:
// allocation table in sector 0, directory in sector 1, the stream from sector 2.
Bytes compoundWithLargeBook(const Bytes& stream)
{
    constexpr std::uint32_t kEnd = 0xFFFFFFFE;
    constexpr std::uint32_t kFree = 0xFFFFFFFF;
    Out file;
    // The eight-byte signature, zeros, version numbers and byte order, then the sector sizes as
    // powers of two: 9 for 512 bytes and 6 for the mini stream's 64.
    file.u32(0xE011CFD0).u32(0xE11AB1A1).u32(0).u32(0).u32(0).u32(0).u16(0x3E).u16(3).u16(0xFFFE).u16(9).u16(6);
    while (file.bytes.size() < 0x2C)
        file.u8(0);
    // From 0x2C: one table sector, directory at sector 1, the 4096-byte limit below which streams
    // go to the mini stream, no mini table and no further table list. The last zero, at 0x4C,
    // places the table in sector 0.
    file.u32(1).u32(1).u32(0).u32(4096).u32(kEnd).u32(0).u32(kEnd).u32(0).u32(0);
    while (file.bytes.size() < 512)
        file.u32(kFree);
    // Rounds up: 4200 bytes take 9 sectors.
    const std::uint32_t sectors = static_cast<std::uint32_t>((stream.size() + 511) / 512);
    file.u32(0xFFFFFFFD).u32(kEnd);
    // Stream sector k is file sector k + 2, so its entry names k + 3. The table is a single sector
    // of 128 entries, two of them taken, which limits the stream to 126 sectors; a longer one
    // would push the directory out of its place.
    for (std::uint32_t k = 0; k < sectors; ++k)
        file.u32(k + 1 < sectors ? k + 3 : kEnd);
    while (file.bytes.size() < 1024)
        file.u32(kFree);
    // Writes a 128-byte directory entry. The name has two bytes per character in a 64-byte field,
    // and its stated length counts the ending zero: "Book" gives 10. The root points to entry 1 as
    // its child; other links are free.
    const auto entry = [&](std::string_view name, unsigned type, std::uint32_t start, std::uint32_t size) {
        const std::size_t at = file.bytes.size();
        for (const char c : name)
            file.u16(static_cast<unsigned char>(c));
        while (file.bytes.size() < at + 64)
            file.u8(0);
        file.u16(static_cast<unsigned>(name.size() + 1) * 2)
            .u8(type)
            .u8(1)
            .u32(kFree)
            .u32(kFree)
            .u32(type == 5 ? 1 : kFree);
        while (file.bytes.size() < at + 0x74)
            file.u8(0);
        file.u32(start).u32(size).u32(0);
    };
    entry("Root Entry", 5, kEnd, 0);
    entry("Book", 2, 2, static_cast<std::uint32_t>(stream.size()));
    // The directory fills its sector, so the stream starts at 1536, which is where sector 2
    // begins.
    while (file.bytes.size() < 1536)
        file.u8(0);
    file.add(stream);
    while (file.bytes.size() % 512 != 0)
        file.u8(0);
    return file.bytes;
}

TEST_F(Import, AWorkbookStreamInWholeSectorsIsReadPastItsGlobals)
{
    // The first part of the stream, kind 5, holds workbook-wide records and has its own end
    // record. The importer must go past that end to the sheet, kind 0x10.
    const Bytes globals = concat({record(0x809, Out().u16(0x500).u16(5)), record(0x0A, Out())});
    Bytes sheet = concat({record(0x809, Out().u16(0x500).u16(0x10)), record(0x200, Out().u16(0).u16(3).u16(0).u16(1)),
                          label(5, 0, 0, "v"), number(5, 1, 0, 0.5), number(5, 2, 0, 4), record(0x0A, Out())});
    Bytes stream = concat({globals, sheet});
    // Zeros follow the sheet's end record, and reading must stop there. 4200 is above 4096 and no
    // multiple of 512, so the ninth sector is partly filled.
    stream.resize(4200); // past the mini stream's limit
    writeBytes(path("large.xls"), compoundWithLargeBook(stream));
    platform::MessageBoxRecorder boxes;
    ASSERT_EQ(OpenNewFile(path("large.xls"), ""), 1);
    EXPECT_TRUE(boxes.shownIds().empty());
    EXPECT_EQ(essentials(sheetSnapshot()), (std::vector<SheetColumn>{column("v", 'N', {"0.5", "4"})}));
}

TEST(CompoundFile, TheWorkbookStreamIsFoundAndOtherNamesAreNot)
{
    const Bytes biff7 = readFixture("measures_biff7.xls");
    // Asked for in lower case on purpose: the lookup ignores case.
    const CompoundStream book = readCompoundStream(biff7, "book");
    ASSERT_EQ(book.status, CompoundStatus::kRead);
    ASSERT_GE(book.bytes.size(), 8u);
    EXPECT_EQ(std::to_integer<int>(book.bytes[0]), 0x09); // the first record
    EXPECT_EQ(std::to_integer<int>(book.bytes[1]), 0x08);
    // A missing name has its own status, apart from a damaged file, so a caller can try another
    // name.
    EXPECT_EQ(readCompoundStream(biff7, "Workbook").status, CompoundStatus::kNoSuchStream);
    // The later version keeps its records under another name.
    const CompoundStream later = readCompoundStream(readFixture("measures_biff8.xls"), "Workbook");
    ASSERT_EQ(later.status, CompoundStatus::kRead);
    EXPECT_EQ(std::to_integer<int>(later.bytes[1]), 0x08);
    // 600 bytes leave the header and part of one sector, so the chains lead past the end of the
    // file.
    EXPECT_EQ(readCompoundStream(Bytes(biff7.begin(), biff7.begin() + 600), "Book").status, CompoundStatus::kBroken);
}

} // namespace

namespace import_dialogs {

using namespace gridell;
namespace ids = resource_ids::adelmo;
using orvan::test::SheetColumn;
using orvan::test::sheetSnapshot;

platform::DialogDriver driver(std::function<void(platform::DialogSession&)> drive)
{
    platform::DialogDriver result;
    result.drive = std::move(drive);
    // A dialog that never finishes is reported as a test failure with the driver's message.
    result.onTimeout = [](const std::string& message) { ADD_FAILURE() << message; };
    return result;
}

TEST(ImportOptions, WidthsTextGivesWidthsOrItsMessage)
{
    struct Case {
        const char* text;
        std::vector<int> widths;
        int messageId;
    };
    // One width more than the 256 allowed. The string must outlive the cases, which hold a pointer
    // into it.
    std::string many;
    for (int i = 0; i < 257; ++i)
        many += "1 ";
    const Case cases[] = {
        {"8 8 12", {8, 8, 12}, 0},
        {"  3   4", {3, 4}, 0},
        {"8 0 12", {}, ids::kWidthNotPositive},
        {"8 -2", {}, ids::kWidthNotPositive},
        {"8 x", {}, ids::kWidthNotPositive},
        {"", {}, ids::kNoWidths},
        {"   ", {}, ids::kNoWidths},
        {many.c_str(), {}, ids::kTooManyWidths},
    };
    for (const Case& c : cases) {
        const FieldWidths parsed = parseFieldWidths(c.text);
        EXPECT_EQ(parsed.messageId, c.messageId) << c.text;
        // On a refusal just the message is part of the contract checked here, not the widths left
        // in the result.
        if (c.messageId == 0) {
            EXPECT_EQ(parsed.widths, c.widths) << c.text;
        }
    }
}

using ImportDialogs = orvan::test::DataFileTest;

TEST_F(ImportDialogs, TheTextDialogOpensWithTheGuessedSeparatorAndChecksTheWidths)
{
    // While this hook is set, opening a foreign file runs the options dialog before the import.
    dataSheet().importOptions = RunImportOptions;
    orvan::test::writeText(path("fixed.txt"), "abcdefgh\n12345678\n");
    std::vector<int> refusals;
    platform::ScopedDialogDriver installed(driver([&](platform::DialogSession& session) {
        EXPECT_EQ(session.templateId(), 104);
        EXPECT_EQ(session.check(1007), 1) << "tab, at first";
        EXPECT_EQ(session.text(1001), "-32768");
        EXPECT_EQ(session.check(1002), 1);
        // Choosing 1003 in place of 1002 keeps the first line as data, hence the name Col_1 below.
        // Choosing 1011 makes the widths in 1010 count.
        session.chooseRadio(1003);
        session.chooseRadio(1011);
        session.setText(1010, "8 0 12");
        // A refused press leaves the dialog open, so the same session can correct the text and try
        // again. Each refusal is noted at once, before the next press can replace it.
        EXPECT_FALSE(session.press(platform::kIdOk));
        refusals.push_back(session.lastRefusal());
        session.setText(1010, "");
        EXPECT_FALSE(session.press(platform::kIdOk));
        refusals.push_back(session.lastRefusal());
        session.setText(1010, "3 5");
        EXPECT_TRUE(session.press(platform::kIdOk));
    }));
    platform::MessageBoxRecorder boxes;
    ASSERT_EQ(OpenNewFile(path("fixed.txt"), ""), 1);
    EXPECT_EQ(refusals, (std::vector<int>{ids::kWidthNotPositive, ids::kNoWidths}));
    const auto columns = sheetSnapshot();
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[0].name, "Col_1");
    // Widths 3 and 5 cut "abcdefgh" into "abc" and "defgh".
    EXPECT_EQ(columns[0].cells, (std::vector<std::string>{"abc", "123"}));
    EXPECT_EQ(columns[1].cells, (std::vector<std::string>{"defgh", "45678"}));
    dataSheet().importOptions = nullptr;
}

TEST_F(ImportDialogs, EachKindOpensItsDialogAndCancelEndsTheImportWithoutAMessage)
{
    dataSheet().importOptions = RunImportOptions;
    const auto fixture = [](const char* name) { return (orvan::test::testDataDir() / "imports" / name).string(); };
    orvan::test::writeText(path("a.csv"), "x,y\n1,2\n");
    orvan::test::writeText(path("a.dif"), "TABLE\n0,1\n\"\"\nVECTORS\n0,1\n\"\"\nTUPLES\n0,1\n\"\"\nDATA\n0,0\n\"\"\n"
                                          "-1,0\nBOT\n0,5\nV\n-1,0\nEOD\n");
    struct Case {
        std::string file;
        int templateId;
    };
    // Workbooks and DIF files share one dialog; dBase and text files each have their own.
    const Case cases[] = {
        {fixture("people.dbf"), 105},
        {fixture("measures_biff7.xls"), 102},
        {path("a.dif"), 102},
        {path("a.csv"), 104},
    };
    // Starts from an untitled sheet so the loop can also show that a cancelled import does not
    // give the sheet a file name.
    dataSheet().newUntitledSheet();
    const auto before = sheetSnapshot();
    for (const Case& c : cases) {
        // Stays 0 if no dialog opens, which would then fail the template check.
        int opened = 0;
        platform::ScopedDialogDriver installed(driver([&](platform::DialogSession& session) {
            opened = session.templateId();
            if (opened == 104) {
                EXPECT_EQ(session.check(1007), 1) << "the dialog starts on a tab, whatever the file";
            }
            EXPECT_TRUE(session.press(platform::kIdCancel));
        }));
        platform::MessageBoxRecorder boxes;
        // Cancelling returns 0 like a refusal but shows no message.
        EXPECT_EQ(OpenNewFile(c.file, ""), 0) << c.file;
        EXPECT_EQ(opened, c.templateId) << c.file;
        EXPECT_TRUE(boxes.shownIds().empty()) << c.file;
        EXPECT_EQ(sheetSnapshot(), before) << c.file;
        EXPECT_TRUE(store().isUntitled()) << c.file;
    }
    // The missing-value code and the name row of the workbook dialog reach the import.
    platform::ScopedDialogDriver installed(driver([&](platform::DialogSession& session) {
        // Makes 7 the missing-value code, so the 7 in Count is lost along with the cell that is
        // empty in the file.
        session.setText(1001, "7");
        EXPECT_TRUE(session.press(platform::kIdOk));
    }));
    ASSERT_EQ(OpenNewFile(fixture("measures_biff7.xls"), ""), 1);
    EXPECT_EQ(sheetSnapshot().at(3).cells, (std::vector<std::string>{"3", "", "", "-12", "100000"}));
    dataSheet().importOptions = nullptr;
}

} // namespace import_dialogs

/*
 * Saves sheets as .kd3, .kd and .kdx files, opens them again and compares the result with a
 * snapshot taken before the save, while selected words of the raw bytes pin the file layout. A
 * typical test fills the sheet, calls CallSaveFile, then OpenNewFile and, where cells are
 * compared, LoadSheetValues before it looks at them. The sheet and its experiment record are
 * shared state, so loops start a fresh untitled sheet with OpenNewFile("<", ...) between cases.
 * Other tests patch good bytes, or write a companion file by hand, to check what opening refuses
 * or drops.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <limits>

#include "datasheet/block_file.h"
#include "datasheet/cell_text.h"
#include "datasheet/column_exports.h"
#include "datasheet/data_access.h"
#include "datasheet/data_file_format.h"
#include "datasheet/data_file_open.h"
#include "datasheet/data_file_reader.h"
#include "datasheet/data_file_save.h"
#include "datasheet/experiment_file.h"
#include "platform/message_box.h"
#include "platform/plain_numbers.h"
#include "resources/ADELMO/adelmo_ids.h"
#include "tests/datasheet/data_file_fixture.h"

namespace {

using namespace gridell;
using orvan::test::readBytes;
using orvan::test::SheetColumn;
using orvan::test::sheetSnapshot;
using orvan::test::wordAt;
namespace ids = resource_ids::adelmo;

using RoundTrip = orvan::test::DataFileTest;

// Describes one test column: the first three fields go to AddColumn as they stand, and cells[r]
// becomes the text of sheet row r + 1.
struct TypedColumn {
    const char* name;
    char type;
    int width;
    std::vector<std::string> cells;
};

// One column of each type letter, with texts as the sheet shows them.
const std::vector<TypedColumn>& typedColumns()
{
    // Tests reach these columns by position: index 0 for an empty number, 1 and 2 for integer
    // storage, 3 for text, 4 for dates and the last for the formula. A new column therefore
    // belongs after index 4 and before the last. Each has five cells, a count the check of the
    // padded text depends on.
    static const std::vector<TypedColumn> columns = {
        {"Numbers", 'N', 14, {"1.5", "", "-2000", "1e-05", "0.000123456789012"}},
        {"Counts", 'N', 13, {"7", "", "-3", "2147483647", "0"}},
        {"Mixed", 'N', 13, {"7", "7.5", "", "", ""}},
        {"Labels", 'C', 8, {"ab", "", "exactly8", "a text longer than its column", " lead"}},
        {"Days", 'D', 13, {"3/7/97", "1/1/50", "", "12/31/49", "2/29/52"}},
        {"Months", 'M', 13, {"7/97", "1/50", "", "12/49", "2/00"}},
        {"Quarters", 'Q', 13, {"Q3/97", "Q1/50", "Q4/49", "", "Q2/00"}},
        {"Seconds", 'S', 13, {"01:02:03", "23:59:59", "", "00:00:00", "12:00:01"}},
        {"Minutes", 'T', 13, {"13:05", "00:00", "", "23:59", "07:30"}},
        {"Whole", 'I', 13, {"12", "-4", "", "0", "2147483647"}},
        {"Exponent", 'E', 13, {"1.5E3", "-2.25E-7", "", "1.0E0", "9.87654321E20"}},
        {"Scaled", '2', 13, {"3.14", "-0.50", "", "12.35", "0.00"}},
        {"Twice", 'N', 13, {"3", "", "-4000", "2e-05", "0.000246913578024"}},
    };
    return columns;
}

// Fills the sheet with the typed columns; column 2 keeps integer storage, column 3 asks for it
// but holds a fraction, the last is a formula column.
void fillTypedSheet(ColumnStore& store)
{
    // AddColumn appends, so GetNcols() right after it is the new column's number. Columns and rows
    // count from 1 here, while store.record() counts from 0. A failing ASSERT leaves only this
    // helper, not the test that called it.
    for (const TypedColumn& column : typedColumns()) {
        ASSERT_EQ(AddColumn(column.name, column.type, column.width, 0), 1);
        const int c = GetNcols();
        SetLength(c, static_cast<int>(column.cells.size()), 0);
        for (std::size_t r = 0; r < column.cells.size(); ++r)
            ASSERT_EQ(MySSSetData(c, static_cast<int>(r) + 1, column.cells[r]), 1);
    }
    // Both columns ask for whole numbers: "Counts" holds nothing but integers and blanks, while
    // "Mixed" has 7.5 in row 2 and so has to stay with doubles.
    store.record(1).wholeNumbers = 1;
    store.record(2).wholeNumbers = 1;
    records::setPaddedField(store.record(0).comment, "measured twice", records::kCommentLength);
    // The last column, "Twice", already holds the doubled values of "Numbers" (1.5 gives 3, -2000
    // gives -4000), so its cells agree with the formula attached here.
    ColumnRecord& formula = store.record(static_cast<int>(typedColumns().size()) - 1);
    formula.formatLetter = 'X';
    formula.formula = PadFormulaText("Numbers*2");
}

// What the sheet should hold after reading a file it was saved to.
std::vector<SheetColumn> expectedAfterReading(std::vector<SheetColumn> columns, bool shortEntries)
{
    // Text cells lose their trailing blanks, because the file pads them and reading can't tell
    // padding from typed blanks. Leading blanks stay, as in " lead". For a cell that is empty or
    // all blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole cell is
    // erased.
    for (SheetColumn& column : columns) {
        if (column.type == 'C')
            for (std::string& cell : column.cells)
                cell.erase(cell.find_last_not_of(' ') + 1);
        // Short directory entries keep less: names are cut to 10 characters, a formula column
        // falls back to its plain type letter without its formula, and widths are at least 13.
        // "Labels" with width 8 is thus expected at 13, while "Numbers" keeps its 14.
        if (shortEntries) {
            column.name = column.name.substr(0, 10);
            if (column.format == 'X')
                column.format = column.type;
            column.formula.clear();
            column.width = std::max(column.width, 13);
        }
    }
    return columns;
}

// Returns a copy of the data bytes of one numbered object in a file image, and its description
// through the optional pointer. The checks are EXPECT because ASSERT can't be used in a function
// that returns a value. If the object isn't found the result is empty and *object keeps its old
// contents.
std::vector<std::byte> objectValues(const std::vector<std::byte>& file, int number, BlockObject* object = nullptr)
{
    MemoryBytes source(file);
    BlockFileReader reader(source);
    EXPECT_TRUE(reader.readHeader());
    const auto found = reader.object(number);
    EXPECT_TRUE(found);
    if (!found)
        return {};
    if (object)
        *object = *found;
    // The byte count follows from the object's kind and element count. dataOffset counts from the
    // start of the file, so it can be added straight to file.begin().
    const auto size = static_cast<std::size_t>(objectDataSize(found->kind, found->elementCount));
    const auto start = file.begin() + found->dataOffset;
    return {start, start + static_cast<std::ptrdiff_t>(size)};
}

// Runs the same sheet through the three file kinds, checking first the bytes on disk and then the
// sheet read back from them.
TEST_F(RoundTrip, EveryColumnTypeComesBackInEachKind)
{
    fillTypedSheet(store());
    const auto before = sheetSnapshot();
    const int columns = static_cast<int>(typedColumns().size());
    for (const char* name : {"typed.kd3", "typed.kd", "typed.kdx"}) {
        // Made anew for each kind, so a message box shown during this save or open is reported
        // under the right file name.
        platform::MessageBoxRecorder boxes;
        const std::string file = path(name);
        ASSERT_EQ(CallSaveFile(file, name), 1) << name;
        EXPECT_FALSE(store().modified());
        const std::vector<std::byte> bytes = readBytes(file);
        const bool experiment = fileKindOf(file) == kFileKDX;
        // Word 4 holds the number of objects: the 13 typed columns give 15 in a plain file (13 +
        // 2) and 26 in an experiment file (13 + 13).
        EXPECT_EQ(wordAt(bytes, 4), columns + (experiment ? 13 : 2)) << name;
        EXPECT_EQ(bytes.back(), std::byte{0xFF});
        // Word 24 is the offset of the closing 0xFF byte, which is one less than the file size.
        EXPECT_EQ(wordAt(bytes, 24), static_cast<std::int32_t>(bytes.size()) - 1);

        BlockObject directory;
        objectValues(bytes, experiment ? kExperimentDirectoryObject : kDirectoryObject, &directory);
        // The directory has more entries than there are columns: one extra in a plain file, two in
        // an experiment file. The second dimension is the size of an entry in bytes, 80 for short
        // ones and 368 for the others.
        EXPECT_EQ(directory.dimensions[0], columns + (experiment ? 2 : 1));
        EXPECT_EQ(directory.dimensions[1], usesShortEntries(file) ? 80 : 368);
        const int first = experiment ? kExperimentFirstColumnObject : kFirstColumnObject;
        double packed = 0.0;
        // Object first + 4 is "Days", whose first cell is "3/7/97". The stored double carries the
        // date as digits, month first: 3 * 10000 + 7 * 100 + 97 = 30797.
        std::memcpy(&packed, objectValues(bytes, first + 4).data(), 8);
        EXPECT_EQ(packed, 30797.0); // 7 March 1997
        double empty = 0.0;
        // Eight bytes in is the second row of "Numbers", an empty cell, which the file stores as
        // the number -32768.
        std::memcpy(&empty, objectValues(bytes, first).data() + 8, 8);
        EXPECT_EQ(empty, -32768.0);
        // Text cells are as wide as the longest text, not as the column: "a text longer than its
        // column" has 29 characters against a width of 8. Five rows take 5 * 29 = 145 bytes, and
        // byte 144 is the end of " lead", hence a blank.
        EXPECT_EQ(objectValues(bytes, first + 3)[5 * 29 - 1], std::byte{' '}); // blank-padded text

        ASSERT_EQ(OpenNewFile(file, name), 1) << name;
        ASSERT_EQ(LoadSheetValues(), 1);
        auto expected = expectedAfterReading(before, usesShortEntries(file));
        expected[1].storage = records::kStoredIntegers; // whole numbers keep integer storage
        EXPECT_EQ(sheetSnapshot(), expected) << name;
        EXPECT_EQ(store().record(2).storageKind, records::kStoredDoubles) << "a fraction keeps doubles";
        EXPECT_EQ(GetDataFileType(), experiment ? 1 : 0);
        EXPECT_TRUE(boxes.shownIds().empty()) << name;
        // Opening the file replaced the sheet, and short entries drop names and formulas, so the
        // sheet is rebuilt from nothing. That keeps the one snapshot in "before" valid for the
        // next kind.
        OpenNewFile("<", "<Untitled>");
        fillTypedSheet(store());
    }
}

// Values computed elsewhere (saved results, formula cells) must survive opening the file into
// the sheet and saving it again: the sheet's text for them is not allowed to round.
TEST_F(RoundTrip, ComputedNumbersKeepEveryDigitThroughOpenAndSave)
{
    // Thirds, sums such as 0.1 + 0.2 and very small or large magnitudes need up to 17 significant
    // digits to come back as the same double, so rounding shows up at once.
    const std::vector<double> values = {1.0 / 3.0, 0.1 + 0.2,           6.026948052089105,
                                        1e-300,    -123456789.12345679, 2.0 / 7.0 * 1e15};
    ASSERT_EQ(AddColumn("Computed", 'N', 13, 0), 1);
    SetLength(1, static_cast<int>(values.size()), 0);
    for (std::size_t r = 0; r < values.size(); ++r)
        ASSERT_EQ(MySSSetData(1, static_cast<int>(r) + 1, fullPrecisionText(values[r], store().locale())), 1);
    const std::string first = path("computed.kd3");
    const std::string second = path("again.kd3");
    ASSERT_EQ(CallSaveFile(first, "computed.kd3"), 1);
    ASSERT_EQ(OpenNewFile(first, "computed.kd3"), 1);
    ASSERT_EQ(LoadSheetValues(), 1);
    // The second save is the point of the test: it writes what the sheet holds after loading, so
    // digits lost on the way into the sheet would be missing from again.kd3.
    ASSERT_EQ(CallSaveFile(second, "again.kd3"), 1);
    ASSERT_EQ(OpenNewFile(second, "again.kd3"), 1);
    ASSERT_EQ(LoadSheetValues(), 1);
    TieFile(1);
    for (std::size_t r = 0; r < values.size(); ++r) {
        records::SheetValue value;
        ASSERT_EQ(MySSGetData(1, static_cast<int>(r) + 1, value), 1);
        // Compared for exact equality, not with a tolerance, because one lost bit already counts
        // as a failure.
        EXPECT_EQ(value.number, values[r]) << "row " << r + 1;
    }
    UntieFile();
}

// Checks both sides of the point where the object table changes from a flat list to pages, and
// that the sheet reads back the same either way.
TEST_F(RoundTrip, ObjectTablesSwitchToPagesAbove116ColumnObjects)
{
    struct Case {
        const char* name;
        int columns;
        int levels;
    };
    // The limit is on objects, not columns: a flat table holds 118. A plain file adds 2 objects,
    // so 116 columns fit (118) and 117 don't (119). An experiment file adds 13, so 105 columns fit
    // (118) and 106 don't (119). The 256-column cases go well beyond the switch.
    const Case cases[] = {{"many.kd3", 116, 0}, {"many.kd3", 117, 1}, {"many.kd", 117, 1}, {"many.kdx", 105, 0},
                          {"many.kdx", 106, 1}, {"many.kd3", 256, 1}, {"many.kdx", 256, 1}};
    for (const Case& c : cases) {
        OpenNewFile("<", "<Untitled>");
        for (int i = 1; i <= c.columns; ++i) {
            ASSERT_EQ(AddColumn("V" + std::to_string(i), i % 3 == 0 ? 'C' : 'N', 13, 0), 1);
            SetLength(i, 2, 0);
            // Each column stores its own number in row 1, so data read from the wrong object would
            // show up in the snapshot. The ".5" in row 2 puts a fraction in the number columns.
            MySSSetData(i, 1, std::to_string(i));
            MySSSetData(i, 2, i % 3 == 0 ? "text" : std::to_string(i) + ".5");
        }
        const auto before = sheetSnapshot();
        const std::string file = path(c.name);
        ASSERT_EQ(CallSaveFile(file, c.name), 1);
        const std::vector<std::byte> bytes = readBytes(file);
        // Word 56 is the number of page levels, 0 for the flat table.
        EXPECT_EQ(wordAt(bytes, 56), c.levels) << c.name << " " << c.columns;
        if (c.levels == 1) {
            // In a paged file these two words are the same for each kind and column count tested,
            // unlike in a flat file, where word 92 follows the size of the directory.
            EXPECT_EQ(wordAt(bytes, 88), 1056);
            EXPECT_EQ(wordAt(bytes, 92), 2080);
        }
        ASSERT_EQ(OpenNewFile(file, c.name), 1);
        ASSERT_EQ(LoadSheetValues(), 1);
        // Passing false is right even for many.kd: the names have at most four characters, the
        // widths are 13 and there are no formulas, so short entries have nothing to cut.
        EXPECT_EQ(sheetSnapshot(), expectedAfterReading(before, false)) << c.name << " " << c.columns;
    }
}

TEST_F(RoundTrip, DirectorySizesAndCompanionNames)
{
    for (int i = 1; i <= 3; ++i)
        AddColumn("C" + std::to_string(i), 'N', 13, 0);
    // Three columns need four directory entries behind a 24-byte header: 24 + 4 * 368 = 1496 bytes
    // for .kd3 and 24 + 4 * 80 = 344 for .kd.
    for (const auto& [name, size] : {std::pair{"three.kd3", 24 + 4 * 368}, std::pair{"three.kd", 24 + 4 * 80}}) {
        ASSERT_EQ(CallSaveFile(path(name), name), 1);
        const auto bytes = readBytes(path(name));
        EXPECT_EQ(wordAt(bytes, 4), 5);
        EXPECT_EQ(wordAt(bytes, 92), size); // the directory's entry: its header and entries
    }
    struct Case {
        const char* path;
        const char* companion;
    };
    // For .kd3 the last character becomes K, for .kd an L is appended, and .kdx has no companion,
    // which gives an empty name. The kind is recognised in upper case too, and the rest of the
    // name keeps its case.
    for (const Case c : {Case{"SURVEY.KD3", "SURVEY.KDK"}, Case{"survey.kd", "survey.kdL"}, Case{"plan.kdx", ""},
                         Case{"PLAN.KDX", ""}})
        EXPECT_EQ(companionFileName(c.path), c.companion);
}

TEST_F(RoundTrip, LinksAreKeptInTheCompanionFileAndWidenTheRows)
{
    AddColumn("A", 'N', 13, 0);
    SetLength(1, 2, 0);
    MySSSetData(1, 1, "1");
    MySSSetData(1, 2, "2");
    LinkRecord link;
    std::strcpy(link.serverName.data(), "Excel");
    std::strcpy(link.topicName.data(), "[book.xls]Sheet1");
    std::strcpy(link.itemText.data(), "R1C1:R60C1");
    link.firstSheetColumn = 1;
    link.columnCount = 1;
    link.firstSheetRow = 1;
    link.rowCount = 60;
    // The list and linkCount are separate fields and have to be changed together, here and where
    // the links are cleared below.
    dataSheet().links = {link};
    dataSheet().linkCount = 1;
    const std::string file = path("linked.kd3");
    ASSERT_EQ(CallSaveFile(file, "linked.kd3"), 1);
    ASSERT_TRUE(std::filesystem::exists(path("linked.kdK")));

    ASSERT_EQ(OpenNewFile(file, ""), 1);
    // The column has only 2 rows, but the link covers rows 1 to 60, so the sheet grows to 60. This
    // holds straight after OpenNewFile, before any call to LoadSheetValues.
    EXPECT_EQ(GetNrows(), 60);
    ASSERT_EQ(dataSheet().linkCount, 1);
    EXPECT_STREQ(dataSheet().links[0].itemText.data(), "R1C1:R60C1");
    EXPECT_EQ(dataSheet().links[0].rowCount, 60);

    // Without links the companion file goes.
    dataSheet().links.clear();
    dataSheet().linkCount = 0;
    // The companion from the first save is still on disk at this point, so this save has to remove
    // it. Otherwise the next open would bring the old links back.
    ASSERT_EQ(CallSaveFile(file, "linked.kd3"), 1);
    EXPECT_FALSE(std::filesystem::exists(path("linked.kdK")));
}

TEST_F(RoundTrip, CompanionLinksWhoseRangeLeavesTheSheetAreDropped)
{
    AddColumn("A", 'N', 13, 0);
    SetLength(1, 1, 0);
    MySSSetData(1, 1, "1");
    const std::string file = path("linked.kd3");
    // Saved without links, so the companion file read below is only the one this test writes.
    ASSERT_EQ(CallSaveFile(file, "linked.kd3"), 1);
    constexpr std::int32_t kHuge = std::numeric_limits<std::int32_t>::max();
    auto linkOf = [](std::int32_t column, std::int32_t columns, std::int32_t row, std::int32_t rows) {
        LinkRecord link;
        std::strcpy(link.serverName.data(), "Excel");
        std::strcpy(link.topicName.data(), "Book1");
        std::strcpy(link.itemText.data(), "R1C1:R2C1");
        link.firstSheetColumn = column;
        link.columnCount = columns;
        link.firstSheetRow = row;
        link.rowCount = rows;
        return link;
    };
    // The first four ranges have a start or a count at the 32-bit maximum, so working out their
    // end can overflow: 2 + 2147483647 - 1 is 2147483648, one more than the type holds. A check
    // that let the sum wrap to a negative number would accept them. Only the last link, column 1
    // and rows 1 to 2, fits the sheet.
    const std::vector<LinkRecord> links = {linkOf(2, kHuge, 1, 2), linkOf(1, 1, 2, kHuge), linkOf(kHuge, 1, 1, 2),
                                           linkOf(1, 1, kHuge, 1), linkOf(1, 1, 1, 2)};
    const auto bytes = companionFileBytes(links);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // OpenNewFile reads the file.
    std::ofstream(path("linked.kdK"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    ASSERT_EQ(OpenNewFile(file, ""), 1);
    ASSERT_EQ(dataSheet().linkCount, 1);
    EXPECT_EQ(dataSheet().links[0].rowCount, 2);
}

// Fills a record with a complete small design of the given class: three factors, two responses and
// four runs. It starts from a blank record, so nothing is carried over from an earlier class.
void describeDesign(ExperimentRecord& r, int designClass)
{
    r = ExperimentRecord{};
    r.designClass = designClass;
    r.factorCount = 3;
    r.responseCount = 2;
    std::strcpy(r.description.data(), "Bake test with three factors");
    std::strcpy(r.shortName.data(), "BAKE");
    std::strcpy(r.secondName.data(), "SECOND");
    const char* factors[] = {"Temperature", "Time", "Flour"};
    for (std::size_t f = 0; f < 3; ++f) {
        std::strcpy(r.factorNames[f].data(), factors[f]);
        std::strcpy(r.factorUnits[f].data(), "unit");
        r.lowLevel[f] = 100.0 + static_cast<double>(f);
        r.highLevel[f] = 200.5 + static_cast<double>(f);
    }
    std::strcpy(r.responseNames[0].data(), "Height");
    std::strcpy(r.responseNames[1].data(), "Taste");
    std::strcpy(r.responseUnits[0].data(), "cm");
    // Only the second factor, "Time", has levels given as text, already padded to the full 12
    // characters. The other two have numeric levels only.
    r.textLevels[1] = 1;
    std::strcpy(r.lowLevelTexts[1].data(), "short       ");
    std::strcpy(r.highLevelTexts[1].data(), "long        ");
    std::strcpy(r.comment.data(), "Oven 2 only.");
    r.designWordA = 8;
    r.designWordB = 2;
    r.designWordD = 3;
    r.designWordJ = 1;
    r.designWordK = 5;
    r.designWordN = 4;
    r.designWordsGHI = {1, 2, 3};
    r.surfaceWord5 = 9;
    r.surfaceValue = 1.682;
    r.mixtureTotal = 1.0;
    r.runCount = 4;
    r.runOrder = {3, 1, 4, 2};
    // Twelve values are 4 runs times 3 factors, so the matrix size has to follow runCount and
    // factorCount.
    for (int i = 0; i < 12; ++i)
        r.runMatrix.push_back(i % 2 ? -1.0 : 1.0);
}

TEST_F(RoundTrip, ExperimentObjectsComeBack)
{
    for (int designClass : {records::kScreeningDesign, records::kResponseSurfaceDesign, records::kMixtureDesign}) {
        OpenNewFile("<", "<Untitled>");
        for (const char* name : {"Run", "Temperature", "Time", "Flour", "Height", "Taste"}) {
            AddColumn(name, 'N', 13, 0);
            SetLength(GetNcols(), 4, 0);
            for (int r = 1; r <= 4; ++r)
                MySSSetData(GetNcols(), r, std::to_string(r));
        }
        // This is a reference to the live record that opening a file fills in, so a separate copy
        // is kept below for the comparison.
        ExperimentRecord& record = *GetExperiment();
        describeDesign(record, designClass);
        const ExperimentRecord saved = record;
        SetDataFileType(1);
        const std::string file = path("bake.kdx");
        ASSERT_EQ(CallSaveFile(file, "bake.kdx"), 1);
        const auto bytes = readBytes(file);
        BlockObject object;
        objectValues(bytes, 1, &object);
        EXPECT_EQ(object.dimensions[0], 18);
        objectValues(bytes, 3, &object);
        EXPECT_EQ(object.dimensions[1], designClass == records::kMixtureDesign ? 2 : 3);
        objectValues(bytes, 4, &object);
        EXPECT_EQ(object.dimensions[0], 25);
        objectValues(bytes, 5, &object);
        EXPECT_EQ(object.elementCount, designClass == records::kMixtureDesign ? 0 : 24);

        // Blanked before opening, so the values checked afterwards must have come from the file
        // and not from describeDesign.
        record = ExperimentRecord{};
        ASSERT_EQ(OpenNewFile(file, "bake.kdx"), 1);
        EXPECT_EQ(GetDataFileType(), 1);
        EXPECT_EQ(dataSheet().experimentKeyColumns, 6);
        EXPECT_EQ(record.designClass, designClass);
        // Texts come back padded with blanks to their field length, as "BAKE      " shows, so the
        // longer ones are compared only over the characters that were set.
        EXPECT_EQ(std::string(record.description.data()).substr(0, 28), "Bake test with three factors");
        EXPECT_EQ(std::string(record.shortName.data()), "BAKE      ");
        EXPECT_EQ(std::string(record.responseNames[1].data()).substr(0, 5), "Taste");
        EXPECT_EQ(std::string(record.factorNames[0].data()).substr(0, 11), "Temperature");
        EXPECT_EQ(std::string(record.factorUnits[2].data()).substr(0, 4), "unit");
        EXPECT_EQ(record.highLevel[2], 202.5);
        EXPECT_EQ(record.runOrder, saved.runOrder);
        EXPECT_EQ(record.runMatrix, saved.runMatrix);
        EXPECT_EQ(record.designWordsGHI, saved.designWordsGHI);
        EXPECT_EQ(record.designWordD, 3);
        // For a mixture design the checks end here. The level texts, comment and design words
        // below are checked for the other two classes only.
        if (designClass == records::kMixtureDesign) {
            EXPECT_EQ(record.mixtureTotal, 1.0);
            continue;
        }
        EXPECT_EQ(record.textLevels[1], 1);
        EXPECT_STREQ(record.lowLevelTexts[1].data(), "short       ");
        // The first factor had no level text, so the one read back is made from its number 100 and
        // padded to 12 characters.
        EXPECT_STREQ(record.lowLevelTexts[0].data(), "100.0       ");
        EXPECT_STREQ(record.comment.data(), "Oven 2 only.");
        EXPECT_EQ(record.designWordK, 5);
        if (designClass == records::kResponseSurfaceDesign) {
            EXPECT_EQ(record.surfaceWord5, 9);
            EXPECT_EQ(record.surfaceValue, 1.682);
            EXPECT_EQ(record.surfaceWord3, 4);
        }
    }
}

// A design word stored as a double that is no number (NaN, either infinity) makes the file
// damaged: opening it is refused with a message.
TEST_F(RoundTrip, ADesignWordThatIsNoNumberIsADamagedFile)
{
    OpenNewFile("<", "<Untitled>");
    for (const char* name : {"Run", "Temperature", "Time", "Flour", "Height", "Taste"}) {
        AddColumn(name, 'N', 13, 0);
        SetLength(GetNcols(), 4, 0);
    }
    describeDesign(*GetExperiment(), records::kScreeningDesign);
    SetDataFileType(1);
    const std::string file = path("words.kdx");
    ASSERT_EQ(CallSaveFile(file, "words.kdx"), 1);
    const auto good = readBytes(file);
    BlockObject words;
    objectValues(good, 2, &words);
    // The patches below write 8-byte doubles over single words, which only works if the words are
    // stored as doubles.
    ASSERT_EQ(words.kind, records::kStoredDoubles);
    struct Case {
        const char* what;
        int position; // of the design word, from 1
    };
    const Case cases[] = {{"the factor count", 2}, {"the design class", 18}, {"design word K", 11}};
    for (const Case& c : cases)
        for (const double value : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                                   -std::numeric_limits<double>::infinity()}) {
            // Each case starts from the good bytes, so exactly one word is wrong. Positions count
            // from 1: the design class at 18 lies 8 * 17 = 136 bytes into the object's data.
            auto bytes = good;
            std::memcpy(bytes.data() + words.dataOffset + 8 * (c.position - 1), &value, 8);
            std::ofstream(file, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            platform::MessageBoxRecorder boxes;
            EXPECT_EQ(OpenNewFile(file, "words.kdx"), 0) << c.what << " " << value;
            EXPECT_FALSE(boxes.shownIds().empty()) << c.what << " " << value;
        }
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(good.data()), static_cast<std::streamsize>(good.size()));
    // The untouched bytes still open, which shows that the refusals above came from the patched
    // word alone.
    EXPECT_EQ(OpenNewFile(file, "words.kdx"), 1);
}

// A count the designs build their runs from stored beyond what the program writes (centre points
// and extra blends past their dialogs' limits, replicates, blocks and runs past a sheet's rows, or
// below 0) makes the file damaged, as a word that is no number does: the design module would size
// the runs it builds or augments from it. Each count at its limit still opens.
TEST_F(RoundTrip, ADesignCountBeyondWhatTheProgramWritesIsADamagedFile)
{
    struct Case {
        const char* what;
        int designClass;
        int position; // of the design word, from 1
        double most;
    };
    const double rows = kMostFileRows;
    // The meaning of a position depends on the design class: word 5 is the base design runs of a
    // screening design but the runs per block of a response surface. That is why each case names
    // its class and saves a file of its own.
    const Case cases[] = {
        {"centre points per block", records::kScreeningDesign, 8, records::kMostDesignCenterPoints},
        {"centre points per block", records::kResponseSurfaceDesign, 8, records::kMostDesignCenterPoints},
        {"replicates", records::kScreeningDesign, 20, rows},
        {"base design runs", records::kScreeningDesign, 5, rows},
        {"blocks per replicate", records::kScreeningDesign, 6, rows},
        {"blocks per replicate", records::kResponseSurfaceDesign, 6, rows},
        {"base runs", records::kScreeningDesign, 15, rows},
        {"user runs", records::kScreeningDesign, 16, rows},
        {"runs per block", records::kResponseSurfaceDesign, 5, rows},
        {"extra runs", records::kResponseSurfaceDesign, 7, rows},
        {"extra blends", records::kMixtureDesign, 11, records::kMostMixtureExtraBlends},
        {"replicates of a mixture", records::kMixtureDesign, 20, rows},
    };
    const std::string file = path("counts.kdx");
    const auto write = [&](const std::vector<std::byte>& bytes) {
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " of class " + std::to_string(c.designClass));
        OpenNewFile("<", "<Untitled>");
        for (const char* name : {"Run", "Temperature", "Time", "Flour", "Height", "Taste"}) {
            AddColumn(name, 'N', 13, 0);
            SetLength(GetNcols(), 4, 0);
        }
        describeDesign(*GetExperiment(), c.designClass);
        SetDataFileType(1);
        ASSERT_EQ(CallSaveFile(file, "counts.kdx"), 1);
        const auto good = readBytes(file);
        BlockObject words;
        objectValues(good, 2, &words);
        // The limit itself must open without a message. One above it, the largest 32-bit integer
        // and -1 must each be refused with one.
        for (const double value : {c.most, c.most + 1, 2147483647.0, -1.0}) {
            auto bytes = good;
            std::memcpy(bytes.data() + words.dataOffset + 8 * (c.position - 1), &value, 8);
            write(bytes);
            platform::MessageBoxRecorder boxes;
            EXPECT_EQ(OpenNewFile(file, "counts.kdx"), value == c.most ? 1 : 0) << value;
            EXPECT_EQ(boxes.shownIds().empty(), value == c.most) << value;
        }
    }

    // Runs: as many as a sheet has rows, and one more.
    for (const int runs : {kMostFileRows, kMostFileRows + 1}) {
        SCOPED_TRACE(runs);
        OpenNewFile("<", "<Untitled>");
        for (const char* name : {"Run", "Temperature", "Time", "Flour", "Height", "Taste"}) {
            AddColumn(name, 'N', 13, 0);
            SetLength(GetNcols(), 4, 0);
        }
        ExperimentRecord& record = *GetExperiment();
        describeDesign(record, records::kScreeningDesign);
        record.runCount = runs;
        // The order and the matrix grow along with runCount, at three factors per run, so the file
        // is consistent and only its number of runs can be the reason for a refusal.
        record.runOrder.assign(static_cast<std::size_t>(runs), 1);
        record.runMatrix.assign(static_cast<std::size_t>(runs) * 3, 1.0);
        SetDataFileType(1);
        ASSERT_EQ(CallSaveFile(file, "counts.kdx"), 1);
        record = ExperimentRecord{};
        platform::MessageBoxRecorder boxes;
        EXPECT_EQ(OpenNewFile(file, "counts.kdx"), runs <= kMostFileRows ? 1 : 0);
        if (runs <= kMostFileRows) {
            EXPECT_EQ(record.runCount, runs);
        }
    }
}

// Needs no sheet or file, because the locale is passed in as an argument.
TEST(LevelTexts, NumbersBecomeLevelTexts)
{
    SheetLocale locale;
    SheetLocale noZero;
    noZero.leadingZero = 0;
    noZero.decimal = ',';
    struct Case {
        double value;
        const SheetLocale* locale;
        const char* text;
    };
    // The decimal mark stays even with no digits after it, as in "1.E-7", and plain whole numbers
    // get ".0". Without a leading zero 0.05 becomes ",05". The empty-cell number -32768 gives an
    // empty text, and so does 0.123456789012, which needs 14 characters where 12 are passed in.
    const Case cases[] = {{0.0, &locale, "0.0"},        {0.0, &noZero, ",0"},
                          {0.05, &locale, "0.05"},      {0.05, &noZero, ",05"},
                          {12.5, &locale, "12.5"},      {100.0, &locale, "100.0"},
                          {-3.0, &locale, "-3.0"},      {123456.0, &locale, "1.23456E5"},
                          {1e-7, &locale, "1.E-7"},     {-2e9, &noZero, "-2,E9"},
                          {-32768.0, &locale, ""},
                          {0.123456789012, &locale, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(NumberToLevelText(c.value, 12, *c.locale), c.text) << c.value;
    // The design dialogs read a numeric level text back as its number.
    for (const double value : {1e-7, -2e9, 123456.0})
        EXPECT_EQ(platform::parseDouble(NumberToLevelText(value, 12, locale)), value);
}

} // namespace

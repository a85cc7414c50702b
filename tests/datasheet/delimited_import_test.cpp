/*
 * Checks how delimited texts and DIF files become sheet columns. The first tests call the
 * importer's parts directly: splitting a line into fields, choosing a separator and classing a
 * field as text, number, missing or not finite. The others write a file, open it with OpenNewFile
 * and compare sheetSnapshot with the expected names, types and cells, while a MessageBoxRecorder
 * collects the ids of the messages shown. Refused files must give their messages in order and
 * leave the sheet as it was. Further tests save a sheet and reopen it, and compare the numbers
 * kept from the import with those read from the cells.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <sstream>

#include "calllayer/call_layer.h"
#include "datasheet/cell_text.h"
#include "datasheet/column_exports.h"
#include "datasheet/column_numbers.h"
#include "datasheet/data_access.h"
#include "datasheet/data_file_open.h"
#include "datasheet/data_file_reader.h"
#include "datasheet/data_file_save.h"
#include "datasheet/delimited_import.h"
#include "resources/ADELMO/adelmo_ids.h"
#include "tests/datasheet/data_file_fixture.h"

namespace {

using namespace gridell;
using orvan::test::SheetColumn;
using orvan::test::sheetSnapshot;
using orvan::test::writeText;
namespace ids = resource_ids::adelmo;

// Drops the quoted flag, so that the split fields compare directly with a list of plain strings.
std::vector<std::string> texts(const std::vector<ImportField>& fields)
{
    std::vector<std::string> result;
    for (const ImportField& field : fields)
        result.push_back(field.text);
    return result;
}

TEST(DelimitedImport, LinesSplitIntoFieldsAsTheSeparatorSays)
{
    struct Case {
        const char* line;
        int separator;
        std::vector<std::string> fields;
    };
    const std::vector<int> widths = {3, 2, 4};
    // Commas and tabs each end a field, so two in a row enclose an empty one, while a run of
    // blanks counts as one separator and a blank line has no fields at all. A quoted part replaces
    // what stands around it in the field, and a doubled quote inside it is one quote. Fixed fields
    // are cut by the widths 3, 2 and 4 and filled up with blanks, so "ab" still gives three
    // fields.
    const Case cases[] = {
        {"a,,b", kSeparatorComma, {"a", "", "b"}},
        {"a,", kSeparatorComma, {"a", ""}},
        {"", kSeparatorComma, {""}},
        {"\"1,234\",x", kSeparatorComma, {"1,234", "x"}},
        {"ab\"cd\"ef,g", kSeparatorComma, {"cd", "g"}},
        {"\"say \"\"hi\"\"\",2", kSeparatorComma, {"say \"hi\"", "2"}},
        {"a   b", kSeparatorBlank, {"a", "b"}},
        {"  a \"b c\"  ", kSeparatorBlank, {"a", "b c"}},
        {"   ", kSeparatorBlank, {}},
        {"1\t\t3", kSeparatorTab, {"1", "", "3"}},
        {"abcdefgh", kSeparatorFixed, {"abc", "de", "fgh "}},
        {"ab", kSeparatorFixed, {"ab ", "  ", "    "}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(texts(SplitImportFields(c.line, c.separator, widths)), c.fields) << c.line;
    // Fields come whole: a long number is judged on all its digits.
    const std::string longField(100, 'x');
    EXPECT_EQ(SplitImportFields(longField, kSeparatorComma, {})[0].text.size(), 100u);
}

TEST(DelimitedImport, DefaultSeparatorFollowsTheFirstLine)
{
    struct Case {
        const char* path;
        const char* text;
        int separator;
    };
    // The first line decides, with the extension as the tie-breaker. A .csv name means a comma
    // unless that line has tabs and no comma; a .txt name means a tab unless it has commas and no
    // tab. The comma in "1,5" on the second line of a.CSV therefore changes nothing.
    const Case cases[] = {
        {"a.csv", "x,y\n1,2\n", kSeparatorComma},
        {"a.CSV", "x\ty\n1,5\t2\n", kSeparatorTab},  // the program's own save under a .csv name
        {"a.csv", "x\ty,z\n", kSeparatorComma},
        {"a.csv", "x\n1\n", kSeparatorComma},
        {"a.txt", "x,y\n", kSeparatorComma},
        {"a.txt", "x\ty,z\n", kSeparatorTab},
        {"a.txt", "x\n", kSeparatorTab},
    };
    for (const Case& c : cases)
        EXPECT_EQ(defaultSeparator(c.path, c.text), c.separator) << c.path << " " << c.text;
}

TEST(DelimitedImport, FieldsAreBlankNumbersOrText)
{
    // The flag says whether the field stood in quotes. Kind 0 is text, 1 a number, 2 blank or
    // missing and 3 a value that is no finite number. Quotes turn the words NA and NaN into text,
    // but a quoted numeral stays a number or, beyond the range of a double, kind 3. A numeral too
    // small for a double, such as 1e-400, is still a number.
    struct Case {
        ImportField field;
        int kind;
    };
    const Case cases[] = {{{"   ", false}, 2},   {{"NA", false}, 2}, {{"NA", true}, 0},   {{" -1.5e+3 ", false}, 1},
                          {{"2e-04", false}, 1}, {{".5", false}, 1}, {{"5.", false}, 1},  {{"1", true}, 1},
                          {{"1.2.3", false}, 0}, {{".", false}, 0},  {{"e5", false}, 0},  {{"+", false}, 0},
                          {{"1,234", true}, 0},  {{"1e", false}, 0}, {{"- 5", false}, 0}, {{"1e400", false}, 3},
                          {{"1e-400", false}, 1}, {{"-1E999", true}, 3}, {{"NaN", false}, 3}, {{"-inf", false}, 3},
                          {{"+Infinity", false}, 3}, {{"NaN", true}, 0}, {{"nano", false}, 0}, {{"-", false}, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyImportField(c.field), c.kind) << c.field.text;
    // Where the decimal character is a comma, both forms are numbers.
    EXPECT_EQ(ClassifyImportField({"-1,5e3", false}, ','), 1);
    // The point has to stay valid under a decimal comma, because files written with points are
    // opened under such locales too. The reverse does not hold: 1,5 is text when the decimal
    // character is a point.
    EXPECT_EQ(ClassifyImportField({"1.5", false}, ','), 1);
    EXPECT_EQ(ClassifyImportField({"1,5", false}), 0);
}

// An independent reading of a comma-separated file: fields split outside double quotes.
std::vector<std::vector<std::string>> parseCsv(const std::string& text)
{
    std::vector<std::vector<std::string>> rows;
    // The row starts with one empty field, so row.back() exists before the first character is
    // read; the same state is set again after each line feed.
    std::vector<std::string> row(1);
    bool quoted = false;
    for (char c : text) {
        if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            row.emplace_back();
        else if (c == '\n' && !quoted) {
            rows.push_back(row);
            row.assign(1, "");
        } else if (c != '\r')
            row.back() += c;
    }
    // Takes a last line that has no line feed. After a final line feed the row is back to one
    // empty field and adds nothing.
    if (row.size() > 1 || !row[0].empty())
        rows.push_back(row);
    return rows;
}

// The whole text has to be used up, so "12abc" is no number although from_chars reads its first
// two digits. A value out of range fails through result.ec.
bool isNumber(const std::string& text)
{
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size();
}

using Import = orvan::test::DataFileTest;

// Opens each .csv in the shared data folder and derives the expected sheet from parseCsv and
// isNumber, which share no code with the importer. Row 0 holds the names, so the sheet has one row
// less than the file has lines of data and names together.
TEST_F(Import, EveryBundledCsvTakesItsColumnTypes)
{
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(orvan::test::sharedFile("data"))) {
        if (entry.path().extension() != ".csv")
            continue;
        ++files;
        const std::string name = entry.path().filename().string();
        platform::MessageBoxRecorder boxes;
        ASSERT_EQ(OpenNewFile(entry.path().string(), ""), 1) << name;
        EXPECT_TRUE(boxes.shownIds().empty()) << name;
        const auto rows = parseCsv(orvan::test::readFile(entry.path()));
        const auto columns = sheetSnapshot();
        ASSERT_EQ(columns.size(), rows[0].size()) << name;
        EXPECT_EQ(GetNrows(), static_cast<int>(rows.size()) - 1) << name;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            // One cell that is neither empty nor a number makes the whole column text; empty cells
            // have no say in the type.
            bool text = false;
            for (std::size_t r = 1; r < rows.size(); ++r)
                text = text || (!rows[r][c].empty() && !isNumber(rows[r][c]));
            EXPECT_EQ(columns[c].type, text ? 'C' : 'N') << name << " " << columns[c].name;
            // Column names hold at most 10 characters, so longer headings are compared by their
            // first 10.
            EXPECT_EQ(columns[c].name, rows[0][c].substr(0, 10)) << name;
            for (std::size_t r = 1; r < rows.size(); ++r)
                ASSERT_EQ(columns[c].cells[r - 1], rows[r][c]) << name << " " << columns[c].name << " row " << r;
        }
        std::string title;
        GetFileName(title);
        // An imported sheet is titled with the file's stem in angle brackets and counts as
        // modified from the start.
        EXPECT_EQ(title, "<" + entry.path().stem().string() + ">");
        EXPECT_TRUE(store().modified());
    }
    // Guards against a loop that passes because it found few files or none.
    EXPECT_GE(files, 20);
}

// A column as the sheet should hold it after an import: name, type and cells.
SheetColumn column(std::string name, char type, std::vector<std::string> cells)
{
    SheetColumn c;
    c.name = std::move(name);
    c.type = type;
    c.cells = std::move(cells);
    return c;
}

TEST_F(Import, TextIsConvertedMissingValuesKeptAndNamesChecked)
{
    struct Case {
        const char* what;
        std::string content;
        std::vector<SheetColumn> columns;  // name, type and cells
        const char* file = "case.csv";
    };
    // A hex escape takes in all hex digits that follow it, so a literal has to be split where the
    // next letter is one of a to f, as in "\xEF\xBB\xBF" "a,b". In the names case "1st" is not
    // allowed and becomes Col_1, "width" collides with "Width" in spite of its case and becomes
    // Col_3, and the long name is cut to 10 characters and loses the blank at its end.
    const Case cases[] = {
        {"UTF-8 with a mark first",
         "\xEF\xBB\xBF"
         "Name,x\nCaf\xC3\xA9,1\r\nNa\xC3\xAFve,NA\n",
         {column("Name", 'C', {"Caf\xE9", "Na\xEFve"}), column("x", 'N', {"1", ""})}},
        {"a mark before plain ASCII", "\xEF\xBB\xBF" "a,b\n1,2\n", {column("a", 'N', {"1"}), column("b", 'N', {"2"})}},
        {"Windows-1252 as the program saves it",
         "Name\tx\nCaf\xE9\t2\n",
         {column("Name", 'C', {"Caf\xE9"}), column("x", 'N', {"2"})},
         "case.txt"},
        {"last line without its line feed",
         "a,b\n1,2\n3,4",
         {column("a", 'N', {"1", "3"}), column("b", 'N', {"2", "4"})}},
        {"names not allowed or taken",
         "1st,Width,width,Very long name here\n1,2,3,4\n",
         {column("Col_1", 'N', {"1"}), column("Width", 'N', {"2"}), column("Col_3", 'N', {"3"}),
          column("Very long", 'N', {"4"})}},
        {"the missing code and quoted text",
         "v,t\n-32768,\"NA\"\n5,x\n",
         {column("v", 'N', {"", "5"}), column("t", 'C', {"NA", "x"})}},
        {"numbers in a text column", "t\nab\n123456\n", {column("t", 'C', {"ab", "123456"})}},
    };
    for (const Case& c : cases) {
        platform::MessageBoxRecorder boxes;
        const std::string file = path(c.file);
        writeText(file, c.content);
        // Each file replaces the sheet of the case before it, so the snapshot below holds this
        // case's columns alone.
        ASSERT_EQ(OpenNewFile(file, ""), 1) << c.what;
        EXPECT_TRUE(boxes.shownIds().empty()) << c.what;
        const auto columns = sheetSnapshot();
        ASSERT_EQ(columns.size(), c.columns.size()) << c.what;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            EXPECT_EQ(columns[i].name, c.columns[i].name) << c.what;
            EXPECT_EQ(columns[i].type, c.columns[i].type) << c.what;
            EXPECT_EQ(columns[i].cells, c.columns[i].cells) << c.what;
        }
    }
    // No text cell is cut to the column's length.
    EXPECT_EQ(store().record(0).dimensions[1], 6);
}

// Only a column of numbers loses such values: their cells become missing and the user is told
// once. The first file has five of them in two columns and still gives a single message. In a
// column that is text anyway, NaN and 1e999 stay as written and nothing is reported.
TEST_F(Import, ValuesThatAreNoFiniteNumberAreMissingWithOneMessagePerFile)
{
    struct Case {
        const char* what;
        std::string content;
        std::vector<SheetColumn> columns;  // name, type and cells
        bool told;
        const char* file = "case.csv";
    };
    // In a DIF file each value takes two lines: "0,number" with a marker such as V, or "1,0" with
    // a quoted string. The tuple that starts with BOT is a row, and the first one holds the names.
    const std::string dif = "TABLE\n0,1\n\"\"\nVECTORS\n0,1\n\"\"\nTUPLES\n0,4\n\"\"\nDATA\n0,0\n\"\"\n"
                            "-1,0\nBOT\n1,0\n\"v\"\n-1,0\nBOT\n0,2.5\nV\n-1,0\nBOT\n0,NaN\nV\n"
                            "-1,0\nBOT\n0,-1e999\nV\n-1,0\nEOD\n";
    const Case cases[] = {
        {"NaN and infinities in any case",
         "x,y\n1,NaN\nnan,-Inf\n3,INF\n+infinity,4\n",
         {column("x", 'N', {"1", "", "3", ""}), column("y", 'N', {"", "", "", "4"})},
         true},
        {"numbers beyond a double", "v\n1\n1e999\n\"-1E400\"\n2\n", {column("v", 'N', {"1", "", "", "2"})}, true},
        {"the same in a column of text", "t\nab\nNaN\n1e999\n", {column("t", 'C', {"ab", "NaN", "1e999"})}, false},
        {"quoted words are text", "t\n\"NaN\"\n\"Inf\"\n", {column("t", 'C', {"NaN", "Inf"})}, false},
        {"a DIF file", dif, {column("v", 'N', {"2.5", "", ""})}, true, "case.dif"},
    };
    for (const Case& c : cases) {
        platform::MessageBoxRecorder boxes;
        const std::string file = path(c.file);
        writeText(file, c.content);
        ASSERT_EQ(OpenNewFile(file, ""), 1) << c.what;
        EXPECT_EQ(boxes.shownIds(), c.told ? std::vector<int>{ids::kNotFiniteValues} : std::vector<int>{}) << c.what;
        if (c.told) {
            // The message has to name the file that lost values, not merely report that some were
            // lost.
            EXPECT_NE(boxes.shown().front().text.find(c.file), std::string::npos) << c.what;
        }
        const auto columns = sheetSnapshot();
        ASSERT_EQ(columns.size(), c.columns.size()) << c.what;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            EXPECT_EQ(columns[i].name, c.columns[i].name) << c.what;
            EXPECT_EQ(columns[i].type, c.columns[i].type) << c.what;
            EXPECT_EQ(columns[i].cells, c.columns[i].cells) << c.what;
        }
    }
}

// Each refusal shows two messages, first the reason and then the general failure, so the order in
// the expected lists matters. A line of 257 fields is reported as too many columns even where its
// count also differs from the lines before it.
TEST_F(Import, BadTextIsRefusedWithAMessageAndTheSheetKept)
{
    std::string wide;
    for (int i = 1; i <= 257; ++i)
        wide += (i > 1 ? "," : "") + std::to_string(i);
    struct Case {
        const char* what;
        std::string content;
        std::vector<int> messages;
    };
    // Contents with NUL bytes are built with an explicit length, since a std::string made from a
    // plain literal ends at the first NUL. Both such literals have 8 bytes: two for the mark and
    // six for "a,b" in UTF-16, or the seven others around one NUL.
    const Case cases[] = {
        {"a row with too many fields", "a,b\n1,2\n3,4,5\n", {ids::kFieldCountDiffers, ids::kImportFailed}},
        {"a row with too few fields", "a,b\n1,2\n3\n", {ids::kFieldCountDiffers, ids::kImportFailed}},
        {"an empty file", "", {ids::kNoColumns, ids::kImportFailed}},
        {"names only", "a,b\n", {ids::kNoRows, ids::kImportFailed}},
        {"a line too long",
         "a\n" + std::string(kImportLineLimit + 1, '1') + "\n",
         {ids::kLineTooLong, ids::kImportFailed}},
        {"UTF-16",
         std::string("\xFF\xFE"
                     "a\0,\0b\0",
                     8),
         {ids::kNotTextEncoding, ids::kImportFailed}},
        {"a NUL byte", std::string("a,b\n1,\0\n", 8), {ids::kNotTextEncoding, ids::kImportFailed}},
        {"a character Windows-1252 lacks", "a\nok\n\xE2\x84\xA6\n", {ids::kCharacterNotHeld, ids::kImportFailed}},
        {"257 columns", wide + "\n" + wide + "\n", {ids::kImportTooManyColumns, ids::kImportFailed}},
        {"257 fields in a line after lines of two", "a,b\n1,2\n" + wide + "\n3,4\n",
         {ids::kImportTooManyColumns, ids::kImportFailed}},
    };
    // The sheet needs something to lose; with an empty one, the comparison after each refusal
    // would prove little.
    keepOneColumn();
    const auto before = sheetSnapshot();
    for (const Case& c : cases) {
        platform::MessageBoxRecorder boxes;
        const std::string file = path("bad.csv");
        writeText(file, c.content);
        EXPECT_EQ(OpenNewFile(file, ""), 0) << c.what;
        EXPECT_EQ(boxes.shownIds(), c.messages) << c.what;
        EXPECT_EQ(sheetSnapshot(), before) << c.what;
    }
    {
        platform::MessageBoxRecorder boxes;
        EXPECT_EQ(OpenNewFile(path("absent.csv"), ""), 0);
        EXPECT_EQ(boxes.shownIds(), (std::vector<int>{ids::kNoSuchFile, ids::kImportFailed}));
    }
    platform::MessageBoxRecorder boxes;
    // The character stands in the third line, after the name and one good row, so the message
    // should hold a 3. The line count therefore includes the line of names.
    writeText(path("bad.csv"), "a\nok\n\xE2\x84\xA6\n");
    OpenNewFile(path("bad.csv"), "");
    EXPECT_NE(boxes.shown().at(0).text.find('3'), std::string::npos) << "the message names the line";
}

// A text with more rows than the sheet holds is refused at the first line past them: what
// follows (here bytes that are no text) is never read.
TEST_F(Import, ATextLongerThanTheSheetIsRefusedAtItsFirstRowTooMany)
{
    std::string rows = "x\n";
    for (int r = 1; r <= kMostFileRows; ++r)
        rows += "1\n";
    // The NUL byte would give the message about the encoding if it were read. Getting the one
    // about too many rows instead shows that reading stopped before it.
    const std::string beyond = std::string("2\n2\n", 4) + std::string(1, '\0') + "\n";
    struct Case {
        const char* what;
        std::string content;
        std::vector<int> messages;
    };
    const Case cases[] = {
        {"the most rows", rows, {}},
        {"rows past the most", rows + beyond, {ids::kTooManyRows, ids::kImportFailed}},
    };
    for (const Case& c : cases) {
        writeText(path("long.csv"), c.content);
        platform::MessageBoxRecorder boxes;
        EXPECT_EQ(OpenNewFile(path("long.csv"), ""), c.messages.empty() ? 1 : 0) << c.what;
        EXPECT_EQ(boxes.shownIds(), c.messages) << c.what;
    }
    // The second file was refused, so the sheet still holds the rows of the first.
    EXPECT_EQ(GetNrows(), kMostFileRows);
}

// A DIF file is read only as far as a sheet could hold it: the reading stops at the first tuple
// past a name row and the sheet's rows or the first value past its columns, whatever follows.
// Values that look like markers are values, and a BOT after EOD begins no tuple.
TEST_F(Import, ADifFileIsReadNoFurtherThanItsFirstTupleOrValueTooMany)
{
    // The header announces one vector and one tuple whatever follows. The tests below expect 50
    // rows or the widest tuple all the same, so these counts must not limit the reading.
    const std::string header = "TABLE\r\n0,1\r\n\"\"\r\nVECTORS\r\n0,1\r\n\"\"\r\nTUPLES\r\n0,1\r\n\"\"\r\n"
                               "DATA\r\n0,0\r\n\"\"\r\n";
    // n tuples of the given values, each value two lines.
    const auto tuples = [&](std::size_t n, const std::string& values) {
        std::string text = header;
        for (std::size_t k = 0; k < n; ++k)
            text += "-1,0\r\nBOT\r\n" + values;
        return text + "-1,0\r\nEOD\r\n";
    };
    std::string widest;
    for (int k = 0; k < kMostImportColumns; ++k)
        widest += "0,1\r\nV\r\n";
    struct Within {
        std::string text;
        int rows;
        std::size_t columns;
    };
    // In the second case BOT stands where a string value is due, once bare and once quoted, and
    // gives two columns rather than a new tuple. In the third the BOT lines come after EOD and the
    // rows stay at 50.
    const Within within[] = {
        {tuples(50, "0,1\r\nV\r\n"), 50, 1},
        {tuples(50, "1,0\r\nBOT\r\n1,0\r\n\"BOT\"\r\n"), 50, 2},
        {tuples(50, "0,1\r\nV\r\n") + "-1,0\r\nBOT\r\n-1,0\r\nBOT\r\n", 50, 1},
        {tuples(3, widest), 3, kMostImportColumns},
    };
    ImportSettings settings;
    // Without a row of names each tuple is a row, so the counts can be compared directly.
    settings.namesInFirstRow = false;
    for (const Within& c : within) {
        const ImportedTable table = ImportDifFile(c.text, settings, {});
        ASSERT_EQ(table.result, 0) << c.text.substr(header.size(), 40);
        EXPECT_EQ(table.rows, c.rows);
        EXPECT_EQ(table.columns.size(), c.columns);
    }

    // Past them, however the file goes on, nothing is kept but the refusal.
    std::string rows = header;
    // One tuple may hold the names and kMostFileRows more are rows, so the tuple numbered
    // kMostFileRows + 2 is the first too many. The wide file below has just one value more than
    // kMostImportColumns.
    for (int k = 0; k < kMostFileRows + 2; ++k)
        rows += "-1,0\nBOT\n";
    std::string wide = header + "-1,0\nBOT\n";
    for (int k = 0; k <= kMostImportColumns; ++k)
        wide += "0,1\nV\n";
    const std::pair<std::string, int> files[] = {{rows, ids::kTooManyRows}, {wide, ids::kImportTooManyColumns}};
    for (const auto& [text, message] : files) {
        std::istringstream longFile(text + "-1,0\nBOT\n0,1\nV\n");
        // The reader is called directly first, because only here can it be seen that a refusal
        // leaves kinds and texts empty. The stream has no EOD, so the reader has to stop by its
        // own limits.
        const DifContents dif = ReadDifFile(longFile, UINTMAX_MAX);
        EXPECT_EQ(dif.messageId, message);
        EXPECT_TRUE(dif.kinds.empty() && dif.texts.empty());

        // Opened, so.
        writeText(path("long.dif"), text + "-1,0\nEOD\n");
        platform::MessageBoxRecorder boxes;
        EXPECT_EQ(OpenNewFile(path("long.dif"), ""), 0);
        EXPECT_EQ(boxes.shownIds(), (std::vector<int>{message, ids::kImportFailed}));
    }
}

// A DIF file's text is taken as a delimited text's is: carriage returns, a mark of UTF-8 first,
// UTF-8 or else Windows-1252, the end at the last Ctrl-Z, lines of the same limit. It is read a
// megabyte at a time: a line or a character that a megabyte's end cuts is read whole.
TEST_F(Import, ADifFileIsTakenAsTextIs)
{
    const std::string header = "TABLE\n0,1\n\"\"\nVECTORS\n0,1\n\"\"\nTUPLES\n0,1\n\"\"\nDATA\n0,0\n\"\"\n";
    // A column t of one string value, after `before` (values outside any tuple).
    const auto dif = [&](const std::string& before, const std::string& value, const std::string& after = "-1,0\nEOD\n") {
        return header + before + "-1,0\nBOT\n1,0\n\"t\"\n-1,0\nBOT\n1,0\n\"" + value + "\"\n" + after;
    };
    // Values before the tuples that put the value's first character at the end of the first megabyte.
    const auto cutAtMegabyte = [&] {
        std::string before;
        const std::size_t fixed = header.size() + std::string("-1,0\nBOT\n1,0\n\"t\"\n-1,0\nBOT\n1,0\n\"").size();
        // The value's first byte must have the offset 2^20 - 1, the last of the first megabyte, so
        // the filler is that offset less the bytes that the header and the fixed lines take.
        const std::size_t target = (std::size_t{1} << 20) - 1 - fixed;
        // Each round adds 4 + 10000 + 1 = 10005 bytes and leaves between 9996 and 20000. The last
        // value fills the rest exactly: 4 bytes for "0,1" and its line feed, the V's, and one more
        // line feed, hence the 5 taken off. One single filler line would be too long for the
        // reader.
        while (target - before.size() > 20000)
            before += "0,1\n" + std::string(10000, 'V') + "\n";
        return before + "0,1\n" + std::string(target - before.size() - 5, 'V') + "\n";
    };
    const auto withCarriageReturns = [](std::string text) {
        // The step of 2 passes the inserted carriage return and the line feed behind it. A step of
        // 1 would find the same line feed again and never end.
        for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += 2)
            text.insert(at, 1, '\r');
        return text;
    };
    struct Case {
        const char* what;
        std::string content;
        std::string cell;
        std::vector<int> messages;
    };
    // The byte E9 opens a three-byte character in UTF-8, so at the megabyte's end it can only be
    // judged once the next bytes are there; only then does it turn out to be Windows-1252. In the
    // Ctrl-Z case the first one stays in the cell and the last ends the file. The two quotes count
    // towards the line: limit - 2 characters just fit, limit - 1 do not, and the cell keeps the
    // first kImportFieldLimit of them.
    const Case cases[] = {
        {"UTF-8", dif("", "Caf\xC3\xA9"), "Caf\xE9", {}},
        {"Windows-1252", dif("", "Caf\xE9"), "Caf\xE9", {}},
        {"a mark of UTF-8 and carriage returns", "\xEF\xBB\xBF" + withCarriageReturns(dif("", "x")), "x", {}},
        {"a character cut by the first megabyte's end", dif(cutAtMegabyte(), "\xC3\xA9"), "\xE9", {}},
        {"Windows-1252 at the first megabyte's end", dif(cutAtMegabyte(), "\xE9\xE9"), "\xE9\xE9", {}},
        {"the end at the last Ctrl-Z", dif("", "a\x1A" "b", "\x1A-1,0\nBOT\n"), "a\x1A" "b", {}},
        {"the longest line", dif("", std::string(kImportLineLimit - 2, 'x')), std::string(kImportFieldLimit, 'x'), {}},
        {"a line too long", dif("", std::string(kImportLineLimit - 1, 'x')), "", {ids::kLineTooLong, ids::kImportFailed}},
        {"a character Windows-1252 lacks", dif("", "\xE2\x84\xA6"), "", {ids::kCharacterNotHeld, ids::kImportFailed}},
        {"a NUL byte", dif("", std::string(1, '\0')), "", {ids::kNotTextEncoding, ids::kImportFailed}},
        {"UTF-16", "\xFF\xFE" + dif("", "x"), "", {ids::kNotTextEncoding, ids::kImportFailed}},
    };
    for (const Case& c : cases) {
        writeText(path("case.dif"), c.content);
        platform::MessageBoxRecorder boxes;
        EXPECT_EQ(OpenNewFile(path("case.dif"), ""), c.messages.empty() ? 1 : 0) << c.what;
        EXPECT_EQ(boxes.shownIds(), c.messages) << c.what;
        if (c.messages.empty()) {
            const auto columns = sheetSnapshot();
            ASSERT_EQ(columns.size(), 1u) << c.what;
            EXPECT_EQ(columns[0].name, "t") << c.what;
            EXPECT_EQ(columns[0].cells, std::vector<std::string>{c.cell}) << c.what;
        } else if (c.messages.front() == ids::kLineTooLong || c.messages.front() == ids::kCharacterNotHeld) {
            EXPECT_NE(boxes.shown().front().text.find("Line 20 "), std::string::npos) << boxes.shown().front().text;
        }
    }
}

// Opens the file and gives its columns; the numbers of the cells in numbers.
std::vector<SheetColumn> opened(const std::string& file, std::vector<std::vector<double>>* numbers = nullptr)
{
    platform::MessageBoxRecorder boxes;
    EXPECT_EQ(OpenNewFile(file, ""), 1) << file;
    EXPECT_TRUE(boxes.shownIds().empty()) << file;
    auto columns = sheetSnapshot();
    if (numbers) {
        numbers->clear();
        for (std::size_t c = 0; c < columns.size(); ++c) {
            numbers->emplace_back();
            for (std::size_t r = 0; r < columns[c].cells.size(); ++r) {
                records::SheetValue value;
                // MySSGetData counts columns and rows from 1, the snapshot's vectors from 0.
                MySSGetData(static_cast<int>(c + 1), static_cast<int>(r + 1), value);
                numbers->back().push_back(value.number);
            }
        }
    }
    return columns;
}

// Opens a text, saves it, opens the saved file and compares the two snapshots, so an error in
// either the writer or the reader shows. A text "NA" has to come back as text and not as a missing
// value, and the widest row goes from 1.125 to 70.125.
TEST_F(Import, TheProgramsOwnTextSavesReopenAsTheyWere)
{
    std::string wide, row;
    for (int i = 1; i <= 70; ++i) {
        wide += (i > 1 ? "," : "") + std::string("c") + std::to_string(i);
        row += (i > 1 ? "," : "") + std::to_string(i) + ".125";
    }
    struct Case {
        const char* what;
        std::string content;
        const char* savedAs;
    };
    const Case cases[] = {
        {"saved under a .csv name", "x,y,z\n1,a,2.5\n3,b,-4\n", "saved.csv"},
        {"70 columns", wide + "\n" + row + "\n" + row + "\n", "wide.txt"},
        // A row of one missing cell is no empty line, which a reader drops at the end.
        {"one column, its last rows missing", "x\n1\n\"\"\n\"\"\n", "saved.csv"},
        {"one column, its only row missing", "x\n\"\"\n", "saved.csv"},
        {"one text column, its last row blank", "t\n\"NA\"\n\"\"\n", "saved.csv"},
    };
    for (const Case& c : cases) {
        writeText(path("in.csv"), c.content);
        const auto before = opened(path("in.csv"));
        ASSERT_EQ(CallSaveFile(path(c.savedAs), c.savedAs), 1) << c.what;
        const auto after = opened(path(c.savedAs));
        ASSERT_EQ(after.size(), before.size()) << c.what;
        for (std::size_t i = 0; i < after.size(); ++i) {
            EXPECT_EQ(after[i].name, before[i].name) << c.what;
            EXPECT_EQ(after[i].type, before[i].type) << c.what;
            EXPECT_EQ(after[i].cells, before[i].cells) << c.what;
        }
    }
}

TEST_F(Import, NumbersComeBackInEitherDecimalCharacter)
{
    // The input always uses points, also in the round with a decimal comma, where its commas still
    // separate the fields.
    const std::string content = "x,t\n1.5,a\n-2.25e-3,b\n\"7\",c\n";
    std::vector<std::vector<double>> withPoint;
    // The point has to come first: its numbers are kept in withPoint and the round with the comma
    // is measured against them.
    for (const char decimal : {'.', ','}) {
        SheetLocale locale = store().locale();
        locale.decimal = decimal;
        // The thousands character is swapped along with the decimal one, so the two never
        // coincide.
        locale.thousands = decimal == ',' ? '.' : ',';
        store().setLocale(locale);
        writeText(path("in.csv"), content);
        std::vector<std::vector<double>> imported, reopened;
        const auto before = opened(path("in.csv"), &imported);
        ASSERT_EQ(CallSaveFile(path("saved.txt"), "saved.txt"), 1) << decimal;
        const auto after = opened(path("saved.txt"), &reopened);
        ASSERT_EQ(after.size(), 2u) << decimal;
        EXPECT_EQ(after[0].type, 'N') << decimal;
        EXPECT_EQ(after[0].cells, before[0].cells) << decimal;
        EXPECT_EQ(reopened, imported) << decimal;
        if (decimal == '.')
            withPoint = reopened;
        else
            EXPECT_EQ(reopened, withPoint);
    }
}

TEST_F(Import, LongNumbersKeepTheirValue)
{
    // The three numerals have 73, 2048 and 301 characters, all more than the 70 a cell holds.
    // Cutting the first at 70 would lose its exponent and turn 1e-5 into 1, so the value has to be
    // read before the text is shortened.
    const std::string zeros = "1." + std::string(68, '0') + "e-5";
    const std::string third = "0." + std::string(2046, '3');
    const std::string wide = "-" + std::string(300, '9');
    const std::string longText(100, 'x');
    writeText(path("long.csv"), "v,t\n" + zeros + ",a\n" + third + "," + longText + "\n" + wide + ",b\n");
    std::vector<std::vector<double>> numbers;
    const auto columns = opened(path("long.csv"), &numbers);
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[0].type, 'N');
    const auto parsed = [](const std::string& text) {
        double value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        return value;
    };
    // Compares exact doubles: from_chars on the full text is the measure, not the shortened cell.
    EXPECT_EQ(numbers[0], (std::vector<double>{1e-5, parsed(third), parsed(wide)}));
    for (const std::string& cell : columns[0].cells)
        EXPECT_LE(cell.size(), 70u) << cell;
    EXPECT_EQ(columns[1].cells[1], std::string(70, 'x')) << "text cells are cut to the cell's length";
}

TEST_F(Import, NumbersReadWithTheFileAreThoseTheSheetReadsFromItsCells)
{
    // The importer hands on the numbers it read; they must be, to the bit, what reading the cells
    // gives: signs of zero, forms without digits on one side, the largest and smallest doubles,
    // long texts kept as their shortest form, numbers read the long way beside plain ones.
    const std::string wide = "-" + std::string(80, '9') + ".5";
    const std::string content = "plain,mixed,text\n"
                                "1.5,1e-400,a\n"
                                "-2.25e-3,-1e-400,b\n"
                                "+3,NA,c\n"
                                ".5,,d\n"
                                "5.,-0,e\n"
                                "-0,2.5,f\n"
                                "1.7976931348623157e308,7,g\n"
                                "4.9e-324,\"8.25\",h\n"
                                "00012,-32768,i\n"
                                "-32768,1E5,j\n"
                                "NA,3,k\n" +
                                wide + ",4,l\n";
    for (const char decimal : {'.', ','}) {
        SheetLocale locale = store().locale();
        locale.decimal = decimal;
        locale.thousands = decimal == ',' ? '.' : ',';
        store().setLocale(locale);
        writeText(path("numbers.csv"), content);
        const auto columns = opened(path("numbers.csv"));
        ASSERT_EQ(columns.size(), 3u) << decimal;
        for (int c = 1; c <= 2; ++c) {
            const ColumnNumbers* kept = GetColumnNumbers(c);
            ASSERT_NE(kept, nullptr) << decimal << c;
            // The kept numbers cover the allocated rows and not just the 12 from the file, so the
            // rows after them are checked too; they are blank and must hold the missing value.
            ASSERT_EQ(kept->numbers.size(), static_cast<std::size_t>(store().allocatedRows())) << decimal << c;
            for (int r = 1; r <= store().allocatedRows(); ++r) {
                const std::string_view text = trimBlanks(tobrin::NTSSPeekData(c, r));
                const double expected = text.empty() ? records::kMissing : TextToNumber(text, locale);
                const double got = kept->numbers[static_cast<std::size_t>(r - 1)];
                // Comparing the bits tells -0 from 0, which == on doubles would treat as equal.
                EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(expected))
                    << decimal << " column " << c << " row " << r << " '" << text << "'";
            }
        }
        // The third column is text, and for it no numbers are kept.
        EXPECT_EQ(GetColumnNumbers(3), nullptr);
    }
}

TEST_F(Import, DifFilesGiveNamesNumbersAndTexts)
{
    // The pair "0,0" with NA below it is a missing value and not a zero, so the second Weight cell
    // comes out empty. The first tuple gives the names, which leaves two rows of the three tuples.
    const std::string dif = "TABLE\n0,1\n\"\"\nVECTORS\n0,2\n\"\"\nTUPLES\n0,3\n\"\"\nDATA\n0,0\n\"\"\n"
                            "-1,0\nBOT\n1,0\n\"Weight\"\n1,0\n\"Group\"\n"
                            "-1,0\nBOT\n0,4.17\nV\n1,0\n\"ctrl\"\n"
                            "-1,0\nBOT\n0,0\nNA\n1,0\n\"trt1\"\n"
                            "-1,0\nEOD\n";
    writeText(path("plants.dif"), dif);
    platform::MessageBoxRecorder boxes;
    ASSERT_EQ(OpenNewFile(path("plants.dif"), ""), 1);
    EXPECT_TRUE(boxes.shownIds().empty());
    const auto columns = sheetSnapshot();
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[0].name, "Weight");
    EXPECT_EQ(columns[0].type, 'N');
    EXPECT_EQ(columns[0].cells, (std::vector<std::string>{"4.17", ""}));
    EXPECT_EQ(columns[1].type, 'C');
    EXPECT_EQ(columns[1].cells, (std::vector<std::string>{"ctrl", "trt1"}));

    // This file goes from the table header straight to DATA and has no tuple to import. The
    // recorder still holds what the first file showed, hence the look at the last id alone.
    writeText(path("broken.dif"), "TABLE\n0,1\n\"\"\nDATA\n0,0\n\"\"\n");
    EXPECT_EQ(OpenNewFile(path("broken.dif"), ""), 0);
    EXPECT_EQ(boxes.shownIds().back(), ids::kImportFailed);
}

}  // namespace

// Runs mutated copies of valid data files, text imports and DIF files through the readers,
// built with AddressSanitizer and UndefinedBehaviorSanitizer. Each input comes from a fixed
// seed; a sanitizer report prints the seed, and "datafile_fuzz 1 <seed>" runs that input alone.
//
//   datafile_fuzz [inputs] [first seed]

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "datasheet/block_file.h"
#include "datasheet/data_file_format.h"
#include "datasheet/data_file_reader.h"
#include "datasheet/data_file_writer.h"
#include "datasheet/delimited_import.h"
#include "datasheet/foreign_import.h"
#include "datasheet/stored_values.h"
#include "tests/datasheet/older_files.h"
#include "tests/support/fuzz_seed.h"

namespace {

using namespace gridell;

// Feeds damaged files to the data file readers and importers to find inputs that make them misuse
// memory or break a promise about their results. A set of valid files is built once, each kept
// with its kind, and main first checks that those other than text and DIF are read without an
// error. Each input then copies one of them, changes the copy and hands it to the readers for the
// kind of the original, whatever the bytes have become. All choices are drawn from the one
// generator passed in, so a seed repeats its input as long as the list and the order of draws stay
// the same.
struct Seed {
    int kind;
    std::vector<std::byte> bytes;
};

// The bytes are copied, so the result does not depend on the text's lifetime. A plain C string is
// taken up to its first NUL.
std::vector<std::byte> bytesOf(std::string_view text)
{
    const auto* first = reinterpret_cast<const std::byte*>(text.data());
    return {first, first + text.size()};
}

// Cells are given as text, and an empty text makes an empty cell. With whole set, a numeric column
// also gets a formula, so the valid files hold a filled formula field besides the blank ones.
ColumnToWrite column(const char* name, char type, std::vector<std::string> cells, bool whole = false)
{
    ColumnToWrite written;
    records::setPaddedField(written.record.name, name, records::kColumnNameLength);
    records::setPaddedField(written.record.comment, "", records::kCommentLength);
    records::setPaddedField(written.record.formula, type == 'N' && whole ? "A*2" : "", records::kFormulaLength);
    written.record.formatLetter = written.record.typeLetter = type;
    written.record.wholeNumbers = whole ? 1 : 0;
    written.record.dimensions[1] = type == 'C' ? 6 : 0;
    written.cells = std::move(cells);
    return written;
}

// One column for each of seven type letters, with empty cells in varying places so that the
// readers meet gaps. A null experiment gives a file without a design.
std::vector<std::byte> ownFile(bool longEntries, const records::ExperimentRecord* experiment)
{
    DataFileRequest request;
    request.columns = {column("Height", 'N', {"1.5", "", "2.25", "1e-05"}),
                       column("Count", 'N', {"7", "-3", "", "2147483647"}, true),
                       column("Name", 'C', {"Ann", "", "Carla", "Dominique"}),
                       column("Day", 'D', {"3/7/97", "1/1/50", "", "2/29/52"}),
                       column("Quarter", 'Q', {"Q3/97", "", "Q1/50", ""}),
                       column("Clock", 'S', {"01:02:03", "", "23:59:59", ""}),
                       column("Scaled", '2', {"3.14", "-0.50", "", "1.00"})};
    // Must agree with the number of cells in each column above, which is four.
    request.rows = 4;
    request.longEntries = longEntries;
    request.experiment = experiment;
    request.saveStamp = "03/07/97 12:30 ";
    return buildDataFile(request);
}

// A small design whose parts agree: 2 factors and 3 runs need 2 * 3 = 6 matrix entries, and the
// run order is a permutation of 1 to 3.
records::ExperimentRecord design()
{
    records::ExperimentRecord r;
    r.designClass = records::kResponseSurfaceDesign;
    r.factorCount = 2;
    r.responseCount = 1;
    // Only the factor at index 1 has text levels, so both the text and the numeric way of reading
    // a factor are reached.
    r.textLevels[1] = 1;
    std::strcpy(r.lowLevelTexts[1].data(), "low");
    std::strcpy(r.comment.data(), "fuzz");
    r.runCount = 3;
    r.runOrder = {2, 1, 3};
    r.runMatrix = {1, -1, 0, 0, -1, 1};
    return r;
}

// Holds the awkward cases of delimited text: a comma inside quotes, a doubled quote, a line of
// empty fields, NA, an exponent and a leading plus sign.
const char* kCsv =
    "name,mpg,cyl,when\n\"Mazda RX4\",21,6,1949-01-01\n\"Fiat, 128\",32.4,4,NA\n,,,\n\"a\"\"b\",1e-3,+4,x\n";
// The header's counts match the data: 2 vectors and 3 tuples, the first tuple holding names.
// Numbers, texts and an NA value all occur.
const char* kDif = "TABLE\n0,1\n\"\"\nVECTORS\n0,2\n\"\"\nTUPLES\n0,3\n\"\"\nLABEL\n1,0\n\"w\"\nDATA\n0,0\n\"\"\n"
                   "-1,0\nBOT\n1,0\n\"Weight\"\n1,0\n\"Group\"\n-1,0\nBOT\n0,4.17\nV\n1,0\n\"ctrl\"\n"
                   "-1,0\nBOT\n0,0\nNA\n0,5\nV\n-1,0\nEOD\n";

// A file that cannot be opened gives an empty vector, with no message from here.
std::vector<std::byte> fixture(const char* name)
{
    std::vector<std::byte> bytes;
    if (std::FILE* in = std::fopen((std::string(ORVAN_SOURCE_DIR) + "/tests/data/imports/" + name).c_str(), "rb")) {
        // Kept as an int so that a byte of 0xFF stays distinct from EOF.
        int c = 0;
        while ((c = std::fgetc(in)) != EOF)
            bytes.push_back(static_cast<std::byte>(c));
        std::fclose(in);
    }
    return bytes;
}

// Records of 16-bit type and length; the data given as bytes.
std::vector<std::byte> records16(std::initializer_list<std::pair<unsigned, std::vector<unsigned char>>> list)
{
    std::vector<std::byte> bytes;
    for (const auto& [type, data] : list) {
        // Type and length go out low byte first: type 0x209 with four data bytes starts 09 02 04
        // 00. The length is taken from the data, so records are consistent until they are mutated;
        // the data must stay below 65536 bytes to fit it.
        for (const unsigned v : {type & 0xFF, type >> 8, static_cast<unsigned>(data.size() & 0xFF),
                                 static_cast<unsigned>(data.size() >> 8)})
            bytes.push_back(static_cast<std::byte>(v));
        for (const unsigned char c : data)
            bytes.push_back(static_cast<std::byte>(c));
    }
    return bytes;
}

std::vector<Seed> seeds()
{
    static const records::ExperimentRecord experiment = design();
    // A plain version 3 workbook stream: labels, a number, RK and several RK; older and 3-D
    // Lotus worksheets.
    const std::vector<std::byte> biff3 = records16({
        {0x209, {0, 0, 0x10, 0}},
        {0x200, {0, 0, 3, 0, 0, 0, 2, 0}},
        {0x204, {0, 0, 0, 0, 0, 0, 1, 0, 'a'}},
        {0x204, {0, 0, 1, 0, 0, 0, 1, 0, 'b'}},
        {0x203, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F}},
        {0x27E, {1, 0, 1, 0, 0, 0, 0x4B, 0x13, 0, 0}},
        {0xBD, {2, 0, 0, 0, 0, 0, 0x0E, 0, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F, 1, 0}},
        {0x0A, {}},
    });
    const std::vector<std::byte> wk1 = records16({
        {0, {0x06, 0x04}},
        {6, {0, 0, 0, 0, 1, 0, 2, 0}},
        {15, {0xFF, 0, 0, 0, 0, '\'', 'x', 0}},
        {14, {0xFF, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F}},
        {13, {0xFF, 1, 0, 2, 0, 7, 0}},
        {16, {0xFF, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0x40, 3, 0, 1}},
        {1, {}},
    });
    const std::vector<std::byte> wk3 = records16({
        {0, {0x00, 0x10, 0, 0, 0, 0, 0, 0, 2, 0, 1, 1}},
        {22, {0, 0, 0, 0, '\'', 'y', 0}},
        {23, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x3F}},
        {24, {2, 0, 0, 1, 51, 0}},
        {25, {2, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F, 0}},
        {1, {}},
    });
    // Ranges that claim the sheet's 256 columns and 32767 rows around two values.
    const std::vector<std::byte> wideBiff4 = records16({
        {0x409, {0, 0, 0x10, 0}},
        {0x200, {0, 0, 0xFF, 0x7F, 0, 0, 0, 1}},
        {0x203, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F}},
        {0x203, {1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x04, 0x40}},
        {0x0A, {}},
    });
    const std::vector<std::byte> wideWk1 = records16({
        {0, {0x06, 0x04}},
        {6, {0, 0, 0, 0, 0xFF, 0, 0xFE, 0x7F}},
        {14, {0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F}},
        {14, {0xFF, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0x04, 0x40}},
        {1, {}},
    });
    // The header claims 256 vectors and 40000 tuples, but the data hold one value in four tuples.
    // A reader that trusts the counts for its allocation or loops is put to the test.
    const char* kLongDif = "TABLE\n0,1\n\"\"\nVECTORS\n0,256\n\"\"\nTUPLES\n0,40000\n\"\"\nDATA\n0,0\n\"\"\n"
                           "-1,0\nBOT\n0,1\nV\n-1,0\nBOT\n-1,0\nBOT\n-1,0\nBOT\n-1,0\nEOD\n";
    // Inputs pick from this list evenly, so a kind listed three times, such as workbooks or Lotus
    // sheets, is tried three times as often as one listed once. Adding or moving an entry changes
    // what an earlier seed number produces.
    return {{kFileKD3, ownFile(true, nullptr)},
            {kFileKD, ownFile(false, nullptr)},
            {kFileKDX, ownFile(true, &experiment)},
            {kFileTqf, orvan::test::tqfFile()},
            {kFileLmf, orvan::test::lmfFile()},
            {kFileText, bytesOf(kCsv)},
            {kFileDif, bytesOf(kDif)},
            {kFileWorkbook, fixture("measures_biff7.xls")},
            {kFileWorkbook, biff3},
            {kFileDbase, fixture("people.dbf")},
            {kFileLotus, wk1},
            {kFileLotus, wk3},
            {kFileWorkbook, wideBiff4},
            {kFileLotus, wideWk1},
            {kFileDif, bytesOf(kLongDif)},
            // A workbook package of the newer format, which the text importer is handed by its name.
            {kFileText, fixture("measures.xlsx")}};
}

// Makes one to eight changes in place, each on the outcome of the one before. The bytes can become
// empty on the way, so every case has to cope with an empty vector.
void mutate(std::vector<std::byte>& bytes, std::mt19937_64& random)
{
    // Includes the limits of signed 16-bit and 32-bit integers, where sums and products of counts
    // are the likeliest to overflow.
    static constexpr std::int32_t kWords[] = {
        0,  1,   -1,   2,    3,     8,      10,         80,
        90, 368, 1024, 1056, 32767, -32768, 0x7FFFFFFF, static_cast<std::int32_t>(0x80000000)};
    static constexpr unsigned char kBytes[] = {0, 1, 2, 3, 4, 8, 9, '"', ',', '\n', '\r', '\t', 26, 0x7F, 0x80, 0xFF};
    // Gives an index from 0 to n - 1. An n of 0 is treated as 1, which avoids a division by zero
    // and gives 0.
    const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % std::max<std::size_t>(n, 1)); };
    const int changes = 1 + static_cast<int>(random() % 8);
    for (int k = 0; k < changes; ++k) {
        switch (random() % 7) {
        case 0:
            // Flips a single bit. The right side of an assignment is evaluated first since C++17,
            // so the bit is drawn before the position and the seed gives the same change with any
            // conforming compiler.
            if (!bytes.empty())
                bytes[pick(bytes.size())] ^= static_cast<std::byte>(1u << (random() % 8));
            break;
        case 1:
            if (!bytes.empty())
                bytes[pick(bytes.size())] = static_cast<std::byte>(kBytes[pick(std::size(kBytes))]);
            break;
        case 2:
            // Four bytes are overwritten, so the position may be at most size - 4, which is what
            // pick(size - 3) allows. Half the time it stays within the first 1200 bytes and is
            // rounded down to a multiple of 4, so 1199 becomes 1196.
            if (bytes.size() >= 4) {
                // Words of the header and tables are the likeliest to matter.
                const std::size_t at = random() % 2
                                           ? pick(std::min<std::size_t>(bytes.size() - 3, 1200)) & ~std::size_t{3}
                                           : pick(bytes.size() - 3);
                std::int32_t word = kWords[pick(std::size(kWords))];
                // One word in four is the file's own size give or take 4: a file of 1000 bytes
                // gets a value from 996 to 1004. Taken as an offset or length, it falls right
                // around the end of the file.
                if (random() % 4 == 0)
                    word = static_cast<std::int32_t>(bytes.size()) + static_cast<std::int32_t>(random() % 9) - 4;
                // Copied bytewise because the position need not be aligned for an int.
                std::memcpy(bytes.data() + at, &word, 4);
            }
            break;
        case 3:
            // Cuts the file to a length from 0 up to its present size, so it never grows here.
            bytes.resize(pick(bytes.size() + 1));
            break;
        case 4: {
            // One more position than there are bytes, so the insertion can also fall at the very
            // end.
            const std::size_t at = pick(bytes.size() + 1);
            std::vector<std::byte> extra(1 + pick(16));
            for (std::byte& b : extra)
                b = static_cast<std::byte>(random());
            bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), extra.begin(), extra.end());
            break;
        }
        case 5:
            if (!bytes.empty()) {
                // Removes 1 to 32 bytes, stopping at the end: at position 90 of 100 bytes a draw
                // of 32 removes only the last 10.
                const std::size_t at = pick(bytes.size());
                bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                            bytes.begin() + static_cast<std::ptrdiff_t>(std::min(bytes.size(), at + 1 + pick(32))));
            }
            break;
        default:
            if (!bytes.empty()) {
                const std::size_t at = pick(bytes.size());
                const std::size_t length = std::min(bytes.size() - at, 1 + pick(64));
                // The piece is copied out first, because insert may not take its source from the
                // vector it is changing.
                const std::vector<std::byte> chunk(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                                   bytes.begin() + static_cast<std::ptrdiff_t>(at + length));
                // The copy can land anywhere, even inside the piece it came from, which repeats
                // records or splits them.
                bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(pick(bytes.size() + 1)), chunk.begin(),
                             chunk.end());
            }
            break;
        }
    }
}

void readOwnOrOlder(const std::vector<std::byte>& bytes, int kind)
{
    MemoryBytes source(bytes);
    const SheetLocale locale;
    // The answer is not used; the call is made for what the header check does with damaged bytes.
    checkDataFileHeader(source, kind);
    DataFileContents contents = ReadDataFile(source, kind, "fuzz", locale);
    // A refused file is a proper outcome and ends the input. Without values left in the file there
    // is nothing for the reads below to fetch.
    if (contents.messageId != 0 || !contents.valuesInFile)
        return;
    // Readers of analyses go to the file one value at a time, beyond the stored rows too.
    for (const records::ColumnRecord& record : contents.columns)
        for (int row = 0; row <= record.dimensions[0] + 1; ++row)
            readStoredValue(record, row, &source);
    // The whole-sheet read comes after the single reads and uses the same source, so both ways see
    // the same bytes.
    readAllValues(source, contents, locale);
}

void importText(const std::vector<std::byte>& bytes, int kind)
{
    const SheetLocale locale;
    ImportSettings settings;
    if (kind == kFileDif) {
        // The DIF reader takes the file's bytes as they are, a line at a time.
        const std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        // Read twice, first with the default settings and then with the first row taken as data.
        ImportDifFile(raw, settings, locale);
        settings.namesInFirstRow = false;
        ImportDifFile(raw, settings, locale);
        return;
    }
    const ImportText text = importTextOf(bytes);
    if (text.messageId != 0)
        return;
    // The separator is a setting and not a property of the file, so one text goes through all four
    // ways of splitting it.
    for (int separator : {kSeparatorComma, kSeparatorTab, kSeparatorBlank, kSeparatorFixed}) {
        settings.separator = separator;
        // A width of 0 between two ordinary ones tries the empty field in fixed-width splitting.
        settings.fieldWidths = {3, 0, 5};
        ImportTextFile(text.text, settings, locale);
    }
}

// The binary foreign kinds, with and without a name row.
void importBinary(const std::vector<std::byte>& bytes, int kind)
{
    const SheetLocale locale;
    ImportSettings settings;
    for (const bool names : {true, false}) {
        settings.namesInFirstRow = names;
        // Anything that is neither a workbook nor dBASE goes to the Lotus importer, so the caller
        // has to pass one of the three kinds only.
        const ImportedTable table = kind == kFileWorkbook ? ImportWorkbookFile(bytes, settings, locale)
                                    : kind == kFileDbase  ? ImportDbaseFile(bytes, settings, locale)
                                                          : ImportLotusFile(bytes, settings, locale);
        // An import that reports success must give one list of cells for each column. A mismatch
        // need not touch bad memory here, so the sanitizers could miss it and it is checked by
        // hand.
        if (table.result == 0 && table.cells.size() != table.columns.size()) {
            std::fprintf(stderr, "an import gave cells for %zu columns of %zu\n", table.cells.size(),
                         table.columns.size());
            // Printed before the abort, so that the failing input can be run again by its seed.
            orvan::test::printSeed();
            std::abort();
        }
    }
}

void run(const Seed& seed, const std::vector<std::byte>& bytes)
{
    // Whatever its kind, a file is first asked whether it is a workbook package.
    isWorkbookPackage(bytes);
    if (seed.kind == kFileWorkbook || seed.kind == kFileDbase || seed.kind == kFileLotus) {
        importBinary(bytes, seed.kind);
        return;
    }
    if (seed.kind == kFileText || seed.kind == kFileDif) {
        importText(bytes, seed.kind);
        return;
    }
    // What is left are the sheet's own formats and the older ones, which share a reader told apart
    // by the kind.
    readOwnOrOlder(bytes, seed.kind);
    // The same bytes under the other own kinds' names.
    if (seed.kind == kFileKD3)
        readOwnOrOlder(bytes, kFileKDX);
    if (seed.kind == kFileKDX)
        readOwnOrOlder(bytes, kFileKD3);
}

} // namespace

int main(int argc, char** argv)
{
    orvan::test::startSeedReport("datafile_fuzz");
    const std::vector<Seed> valid = seeds();
    // The valid files themselves must read.
    for (const Seed& seed : valid) {
        // Text and DIF seeds are not checked for reading; one of the text entries is a workbook
        // package and not text at all.
        if (seed.kind == kFileText || seed.kind == kFileDif)
            continue;
        if (seed.kind == kFileWorkbook || seed.kind == kFileDbase || seed.kind == kFileLotus) {
            const ImportSettings settings;
            const ImportedTable table = seed.kind == kFileWorkbook ? ImportWorkbookFile(seed.bytes, settings, {})
                                        : seed.kind == kFileDbase  ? ImportDbaseFile(seed.bytes, settings, {})
                                                                   : ImportLotusFile(seed.bytes, settings, {});
            // A valid file that is refused would leave the mutated copies failing at the same
            // early point and the code behind it untried, so the run stops.
            if (table.result != 0) {
                std::fprintf(stderr, "datafile_fuzz: the valid import of kind %d does not read\n", seed.kind);
                return 1;
            }
            continue;
        }
        MemoryBytes source(seed.bytes);
        if (ReadDataFile(source, seed.kind, "seed", SheetLocale{}).messageId != 0) {
            std::fprintf(stderr, "datafile_fuzz: the valid file of kind %d does not read\n", seed.kind);
            return 1;
        }
    }
    return orvan::test::runFuzzInputs(argc, argv, [&](std::mt19937_64& random) {
        const Seed& seed = valid[random() % valid.size()];
        // A copy, because the valid files serve all later inputs too.
        std::vector<std::byte> bytes = seed.bytes;
        mutate(bytes, random);
        run(seed, bytes);
    });
}

// Imports of long files measured by the most memory they hold at once, against the file's
// length: what a sheet cannot take is refused without being held, and what it can take holds
// memory in proportion to its values.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "datasheet/data_file_open.h"
#include "datasheet/data_file_reader.h"
#include "datasheet/delimited_import.h"
#include "datasheet/import_file.h"
#include "resources/ADELMO/adelmo_ids.h"
#include "tests/datasheet/data_file_fixture.h"
#include "tests/support/allocation_counter.h"

namespace {

using namespace gridell;
namespace ids = resource_ids::adelmo;
using ImportMemory = orvan::test::DataFileTest;

constexpr std::size_t kMegabyte = std::size_t{1} << 20;

// The file of `head`, then `repeated` as many times as given, then `tail`.
void writeLong(const std::string& file, const std::string& head, const std::string& repeated, std::size_t times,
               const std::string& tail)
{
    std::ofstream out(file, std::ios::binary);
    out << head;
    std::string block;
    for (std::size_t k = 0; k < times; ++k) {
        block += repeated;
        if (block.size() >= kMegabyte || k + 1 == times) {
            out << block;
            block.clear();
        }
    }
    out << tail;
}

struct Opened {
    int result = 0;
    std::vector<int> messages;
    double peakPerByte = 0.0; // the most bytes held at once beyond those held before, per byte of the file
};

Opened open(const std::string& file)
{
    platform::MessageBoxRecorder boxes;
    const auto size = static_cast<double>(std::filesystem::file_size(file));
    const long long before = orvan::test::liveBytes();
    orvan::test::resetPeakBytes();
    Opened opened;
    opened.result = OpenNewFile(file, "");
    opened.peakPerByte = static_cast<double>(orvan::test::peakBytes() - before) / size;
    opened.messages = boxes.shownIds();
    return opened;
}

const std::string kDifHeader = "TABLE\n0,1\n\"\"\nVECTORS\n0,4\n\"\"\nTUPLES\n0,2\n\"\"\nDATA\n0,0\n\"\"\n";

// DIF files of 20 MB or more: those that are no table hold no more than a few of their
// megabytes, and a table of many tuples holds a few times its length.
TEST_F(ImportMemory, ADifFileHoldsItsValuesAloneNotItsLength)
{
    const std::size_t size = 24 * kMegabyte;
    std::string tuple = "-1,0\nBOT\n";
    for (int k = 0; k < 60; ++k)
        tuple += "0," + std::to_string(k) + ".25\nV\n";
    for (int k = 0; k < 4; ++k)
        tuple += "1,0\n\"some text\"\n";
    struct Case {
        const char* what;
        std::string head, repeated;
        std::size_t times;
        std::string tail;
        std::vector<int> messages;
        double mostPerByte;
    };
    const Case cases[] = {
        {"values before the first tuple", kDifHeader, "0,1\nV\n", size / 6, tuple + tuple + "-1,0\nEOD\n", {}, 0.125},
        {"a header that never reaches DATA", "TABLE\n0,1\n\"\"\n", "LABEL\n1,0\n\"x\"\n", size / 14, "",
         {ids::kImportCutShort, ids::kImportFailed}, 0.125},
        {"a line without its end", kDifHeader, "0123456789", size / 10, "\n",
         {ids::kLineTooLong, ids::kImportFailed}, 0.125},
        {"a table of many tuples", kDifHeader, tuple, 30000, "-1,0\nEOD\n", {}, 4.0},
    };
    for (const Case& c : cases) {
        const std::string file = path("long.dif");
        writeLong(file, c.head, c.repeated, c.times, c.tail);
        const Opened opened = open(file);
        EXPECT_EQ(opened.result, c.messages.empty() ? 1 : 0) << c.what;
        EXPECT_EQ(opened.messages, c.messages) << c.what;
        EXPECT_LT(opened.peakPerByte, c.mostPerByte) << c.what;
    }
    EXPECT_EQ(GetNrows(), 29999) << "the tuples of the last file but its name row are the rows";
}

// A DIF file longer than any text the sheet can import is refused by its length, unread: here
// one of blank pages after its header, which takes no room on the disk.
TEST_F(ImportMemory, ADifFilePastTheLongestImportIsRefusedUnread)
{
    const std::string file = path("sparse.dif");
    orvan::test::writeText(file, kDifHeader);
    std::filesystem::resize_file(file, kLongestImport + 1);
    platform::MessageBoxRecorder boxes;
    const long long before = orvan::test::liveBytes();
    orvan::test::resetPeakBytes();
    EXPECT_EQ(OpenNewFile(file, ""), 0);
    EXPECT_LT(orvan::test::peakBytes() - before, 64 * 1024);
    EXPECT_EQ(boxes.shownIds(), (std::vector<int>{ids::kFileTooLarge, ids::kImportFailed}));
    ASSERT_FALSE(boxes.shown().empty());
    EXPECT_NE(boxes.shown().front().text.find("1024 MB"), std::string::npos) << boxes.shown().front().text;
    std::filesystem::remove(file);
}

// A delimited text whose lines have more fields than the sheet has columns is refused at its
// first field past them, holding little more than its text.
TEST_F(ImportMemory, ATextOfWideLinesIsRefusedAtItsFirstFieldPastTheColumns)
{
    for (const std::size_t fields : {300, 5000}) {
        const std::string file = path("wide.csv");
        const std::string line = std::string(fields - 1, ',') + "\n";
        writeLong(file, "", line, 8 * kMegabyte / line.size(), "");
        const Opened opened = open(file);
        EXPECT_EQ(opened.result, 0) << fields;
        EXPECT_EQ(opened.messages, (std::vector<int>{ids::kImportTooManyColumns, ids::kImportFailed})) << fields;
        EXPECT_LT(opened.peakPerByte, 1.25) << fields;
    }
}

}  // namespace

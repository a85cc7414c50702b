// orvan-run with its address space capped, from below its start-up to above what the run needs:
// whatever step memory runs out in (the start, the data file, the save, the graphs), the run says
// so and ends with its status, and nothing on disk is left half-made.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/orvan_run.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer reserves terabytes of address space for itself.
constexpr bool kCapsApply = false;
#else
constexpr bool kCapsApply = true;
#endif

// The caps, in MB: below the start-up's needs, near them and above what the runs take.
constexpr std::size_t kCaps[] = {64, 128, 176, 224, 288, 384, 512, 768};
constexpr std::size_t kRoomEnough = 4096;

bool saysMemoryRanOut(const Finished& run)
{
    return run.err.find("not enough memory") != std::string::npos;
}

std::vector<fs::path> filesIn(const fs::path& folder)
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        files.push_back(entry.path().lexically_relative(folder));
    return files;
}

// A sheet of 256 numeric columns and many rows: its text is some tens of MB.
fs::path wideSheet(const fs::path& folder, int rows)
{
    const fs::path file = folder / "wide.csv";
    std::ofstream out(file, std::ios::binary);
    for (int k = 0; k < 256; ++k)
        out << (k ? "," : "") << "c" << k;
    out << '\n';
    for (int row = 0; row < rows; ++row) {
        for (int k = 0; k < 256; ++k)
            out << (k ? "," : "") << (row * 7 + k * 13) % 1000 << ".25";
        out << '\n';
    }
    return file;
}

class MemoryRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!kCapsApply)
            GTEST_SKIP() << "the sanitizer build needs more address space than any cap";
        fs::create_directories(work.path() / "tmp");
        fs::create_directories(work.path() / "out");
    }

    // A capped run in its own folders; what it leaves behind is checked by the caller.
    Finished run(const std::vector<std::string>& arguments, std::size_t megabytes)
    {
        return runOrvan(
            arguments,
            {.folder = work.path() / "out", .temporaries = work.path() / "tmp", .addressSpaceMegabytes = megabytes});
    }

    TempDir work;
};

// Saving a 256-column sheet as CSV: at every cap the run either writes the whole file or says
// that memory ran out (at the start, reading the data or saving it) and leaves no file, no
// temporary file and no folder of its own; with room enough it writes the file.
TEST_F(MemoryRun, ASaveShortOfMemorySaysSoAndLeavesNothingBehind)
{
    const fs::path data = wideSheet(work.path(), 32767);
    const fs::path saved = work.path() / "out" / "saved.csv";
    const Finished whole = run({"--data", data.string(), "--save-data", saved.string()}, kRoomEnough);
    ASSERT_EQ(whole.status, 0) << whole.err;
    const std::string expected = readFile(saved);
    ASSERT_EQ(expected.substr(0, 12), "c0,c1,c2,c3,");
    fs::remove(saved);

    for (const std::size_t cap : kCaps) {
        SCOPED_TRACE(std::to_string(cap) + " MB");
        const Finished capped = run({"--data", data.string(), "--save-data", saved.string()}, cap);
        ASSERT_TRUE(capped.status == 0 || capped.status == 1) << capped.status << "\n" << capped.err;
        if (capped.status == 0) {
            EXPECT_EQ(readFile(saved), expected);
            fs::remove(saved);
        } else {
            EXPECT_TRUE(saysMemoryRanOut(capped)) << capped.err;
        }
        EXPECT_TRUE(filesIn(work.path() / "out").empty());
        EXPECT_TRUE(filesIn(work.path() / "tmp").empty());
    }
}

// An analysis with its graphs written, and a Casebook saved, near the start-up's needs: each run
// ends with its status, says so when memory ran out, and leaves no temporary file; a Casebook it
// could not save is not there.
TEST_F(MemoryRun, EveryStepShortOfMemorySaysSoAndEndsWithItsStatus)
{
    const fs::path data = fs::path(ORVAN_SOURCE_DIR) / "samples" / "mtcars.kd3";
    ASSERT_TRUE(fs::is_regular_file(data));
    const fs::path casebook = work.path() / "out" / "saved.orv";
    for (const std::size_t cap : kCaps) {
        SCOPED_TRACE(std::to_string(cap) + " MB");
        const fs::path graphs = work.path() / "out" / "graphs";
        const Finished capped = run({"--data", data.string(), "--command", "32788", "--field", "1=mpg", "--graphs",
                                     graphs.string(), "--save-casebook", casebook.string()},
                                    cap);
        ASSERT_TRUE(capped.status == 0 || capped.status == 1) << capped.status << "\n" << capped.err;
        if (capped.status == 0)
            EXPECT_TRUE(fs::is_regular_file(casebook));
        else
            EXPECT_TRUE(saysMemoryRanOut(capped)) << capped.err;
        for (const fs::path& file : filesIn(work.path() / "out"))
            EXPECT_NE(file.filename().string().front(), '.') << file << " is a save's temporary file";
        EXPECT_TRUE(filesIn(work.path() / "tmp").empty());
        fs::remove_all(work.path() / "out");
        fs::create_directories(work.path() / "out");
    }
}

} // namespace
} // namespace orvan::test

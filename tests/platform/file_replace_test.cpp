/*
 * Fills a temporary folder with look-alike leftovers, saves one file through replaceFileContents
 * and compares the folder's names with those that must survive.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include "platform/file_replace.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;
using orvan::test::readFile;
using orvan::test::TempDir;

std::vector<std::string> namesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // directory_iterator promises no order, so the names are sorted to match a literal list.
    std::sort(names.begin(), names.end());
    return names;
}

// A save stopped midway leaves its temporary file; the next save to the same file removes it,
// and touches neither another file's temporaries nor one whose writer still holds it.
TEST(FileReplace, ASaveRemovesTheTemporariesLeftByStoppedSavesToItsFile)
{
    TempDir dir;
    const fs::path target = dir.path() / "cars.kd3";
    for (const char* name : {".cars.kd3.a1B2c3", ".cars.kd3.Zz9Yy8", ".cars.kd3.notes", ".trees.kd3.a1B2c3",
                             "cars.kd3.a1B2c3", ".cars.kd3.held01"})
        std::ofstream(dir.path() / name) << "partial";
    // flock belongs to this open descriptor, so another open of the same file meets the lock even
    // within one process. It must stay open until the save is done.
    const int held = ::open((dir.path() / ".cars.kd3.held01").c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    const std::string text = "saved";
    ASSERT_EQ(platform::replaceFileContents(target, std::as_bytes(std::span(text.data(), text.size()))),
              platform::ReplaceResult::Replaced);
    ::close(held);

    EXPECT_EQ(readFile(target), "saved");
    // ".notes" has five characters after the last point, not six, and "cars.kd3.a1B2c3" lacks the
    // leading point. "held01" has the six, so just its lock keeps it.
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{".cars.kd3.held01", ".cars.kd3.notes", ".trees.kd3.a1B2c3",
                                                             "cars.kd3", "cars.kd3.a1B2c3"}));
}

} // namespace

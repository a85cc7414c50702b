// orvan-run with its address space capped, from below its start-up to above what the run needs:
// whatever step memory runs out in (the start, the data file, the save, the graphs), the run says
// so and ends with its status, and nothing on disk is left half-made. The caps are set in the
// child before the program starts.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "datasheet/import_file.h"
#include "tests/support/orvan_run.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

namespace fs = std::filesystem;

// The caps, in MB: where the program's libraries do not fit, and where start-up, the data, the
// analysis, its graphs or the saves run short (about 85 to 170 MB on Debian 12).
constexpr std::size_t kStartCaps[] = {72, 92, 112};
constexpr std::size_t kStepCaps[] = {112, 136, 160};
constexpr std::size_t kRoomEnough = 4096;

// How a capped run may end: whole (0), or saying that memory ran out (1; 3: in a pane; 127: the
// loader's message, when the program's libraries do not fit at all).
bool endedAsItMay(const Finished& run)
{
    // The program's own line, or a step's message box (1001, 1073, 1238).
    if (run.status == 1 || run.status == 3)
        return std::regex_search(run.err, std::regex("(not enough|insufficient) memory", std::regex::icase));
    if (run.status == 127)
        return run.err.find("error while loading shared libraries") != std::string::npos;
    return run.status == 0;
}

// What a folder holds; the toolkit's runtime folder, which it makes among the temporary files
// when the environment names none and keeps for every later run, is not the run's.
std::vector<fs::path> filesIn(const fs::path& folder)
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (!entry.path().filename().string().starts_with("runtime-"))
            files.push_back(entry.path().lexically_relative(folder));
    return files;
}

class MemoryRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!kAddressSpaceCapsApply)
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

// Saving a sheet as CSV: at every cap the run either writes the whole file or says that memory
// ran out (at the start, reading the data or saving it) and leaves no file, no temporary file and
// no folder of its own; with room enough it writes the file.
TEST_F(MemoryRun, ASaveShortOfMemorySaysSoAndLeavesNothingBehind)
{
    const fs::path data = fs::path(ORVAN_SOURCE_DIR) / "samples" / "iris.kd3";
    const fs::path saved = work.path() / "out" / "saved.csv";
    const Finished whole = run({"--data", data.string(), "--save-data", saved.string()}, kRoomEnough);
    ASSERT_EQ(whole.status, 0) << whole.err;
    const std::string expected = readFile(saved);
    ASSERT_EQ(std::count(expected.begin(), expected.end(), '\n'), 151) << "a header and 150 rows";
    fs::remove(saved);

    for (const std::size_t cap : kStartCaps) {
        SCOPED_TRACE(std::to_string(cap) + " MB");
        const Finished capped = run({"--data", data.string(), "--save-data", saved.string()}, cap);
        EXPECT_TRUE(endedAsItMay(capped)) << capped.status << "\n" << capped.err;
        if (capped.status == 0) {
            EXPECT_EQ(readFile(saved), expected);
            fs::remove(saved);
        }
        EXPECT_TRUE(filesIn(work.path() / "out").empty());
        EXPECT_TRUE(filesIn(work.path() / "tmp").empty());
    }
}

// An analysis with its graphs written, and a Casebook saved, near what the run needs: each run
// ends with its status and says so when memory ran out; one that ran short leaves neither the
// graphs' folder it made nor the Casebook, and no run leaves a temporary file.
TEST_F(MemoryRun, EveryStepShortOfMemorySaysSoAndEndsWithItsStatus)
{
    const fs::path data = fs::path(ORVAN_SOURCE_DIR) / "samples" / "mtcars.kd3";
    ASSERT_TRUE(fs::is_regular_file(data));
    const fs::path casebook = work.path() / "out" / "saved.vxp";
    const fs::path graphs = work.path() / "out" / "graphs";
    for (const std::size_t cap : kStepCaps) {
        SCOPED_TRACE(std::to_string(cap) + " MB");
        const Finished capped = run({"--data", data.string(), "--command", "32788", "--field", "1=mpg", "--graphs",
                                     graphs.string(), "--save-casebook", casebook.string()},
                                    cap);
        EXPECT_TRUE(endedAsItMay(capped)) << capped.status << "\n" << capped.err;
        if (capped.status == 0) {
            EXPECT_TRUE(fs::is_regular_file(casebook));
            EXPECT_TRUE(fs::is_regular_file(graphs / "item-8.svg"));
        } else if (capped.status == 3) {
            // The run stopped once the panes were written, before the save.
            EXPECT_FALSE(fs::exists(casebook));
        } else {
            EXPECT_TRUE(filesIn(work.path() / "out").empty());
        }
        for (const fs::path& file : filesIn(work.path() / "out"))
            EXPECT_NE(file.filename().string().front(), '.') << file << " is a save's temporary file";
        EXPECT_TRUE(filesIn(work.path() / "tmp").empty());
        fs::remove_all(work.path() / "out");
        fs::create_directories(work.path() / "out");
    }
}

// The caps of the module start-ups, 100 to 150 MB a MB at a time, in runs of five: each run of
// caps a test of its own, so that a busy machine takes them side by side.
constexpr std::size_t kFirstModuleCap = 100;
constexpr std::size_t kLastModuleCap = 150;
constexpr std::size_t kModuleCapsATest = 5;

class MemoryRunOfModules : public MemoryRun, public ::testing::WithParamInterface<std::size_t> {};

// Starts from below what the program needs to well above it, a MB at a time: just above its own
// start the module libraries find no room, and one that cannot be mapped is short of memory, not
// missing. Each start lists every analysis an uncapped one lists, or says that memory ran out and
// ends with its status; so does a module analysis' launch.
TEST_P(MemoryRunOfModules, EveryStartOffersEveryModuleOrSaysMemoryRanOut)
{
    const RunPlace modules{
        .modules = regressionModuleDir(), .folder = work.path() / "out", .temporaries = work.path() / "tmp"};
    const std::vector<std::string> help{"--help"};
    const Finished whole = runOrvan(help, modules);
    ASSERT_EQ(whole.status, 0) << whole.err;
    const fs::path orange = testDataDir() / "shared" / "data" / "Orange.csv";
    const std::vector<std::string> launch{"--data",   orange.string(), "--command", "32967",
                                          "--field",  "1=circumfere",  "--field",   "2=Asym/(1+EXP((xmid-age)/scal))",
                                          "--dialog", "781:141=200",   "--dialog",  "781:142=700",
                                          "--dialog", "781:143=350",   "--items",   "1"};
    const std::size_t first = GetParam();
    for (std::size_t cap = first; cap < first + kModuleCapsATest && cap <= kLastModuleCap; ++cap) {
        SCOPED_TRACE(std::to_string(cap) + " MB");
        RunPlace capped = modules;
        capped.addressSpaceMegabytes = cap;
        const Finished listed = runOrvan(help, capped);
        EXPECT_TRUE(endedAsItMay(listed)) << listed.status << "\n" << listed.err;
        if (listed.status == 0) {
            EXPECT_EQ(listed.out, whole.out);
        }
        const Finished fit = runOrvan(launch, capped);
        EXPECT_TRUE(endedAsItMay(fit)) << fit.status << "\n" << fit.err;
        if (fit.status == 0) {
            EXPECT_NE(itemText(fit.out, 1).find("Asym"), std::string::npos) << fit.out;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Caps, MemoryRunOfModules,
                         ::testing::Range(kFirstModuleCap, kLastModuleCap + 1, kModuleCapsATest),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             return "From" + std::to_string(info.param) + "MB";
                         });

// A capped run started and waited for here, so that the kernel's account of it at its end says
// the most memory it held: its exit status, its error stream and its peak resident size in MB.
struct Measured {
    int status = -1;
    std::string err;
    long peakMegabytes = 0;
};

Measured runMeasured(const std::vector<std::string>& arguments, std::size_t megabytes, const fs::path& folder)
{
    // Everything the child needs is made before it is forked: it only caps, redirects and starts.
    std::vector<std::string> words{ORVAN_RUN_PROGRAM};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const std::string errFile = (folder / "err.txt").string();
    std::vector<std::string> settings{"FONTCONFIG_FILE=" + fontConfigWritingInto(folder / "fonts")};
    for (char** variable = environ; *variable; ++variable)
        if (std::string(*variable).rfind("FONTCONFIG_FILE=", 0) != 0)
            settings.emplace_back(*variable);
    std::vector<char*> envp;
    for (std::string& setting : settings)
        envp.push_back(setting.data());
    envp.push_back(nullptr);
    const rlimit cap{megabytes << 20, megabytes << 20};
    const pid_t child = ::fork();
    if (child == 0) {
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(err, STDERR_FILENO);
        const int none = ::open("/dev/null", O_WRONLY);
        ::dup2(none, STDOUT_FILENO);
        ::setrlimit(RLIMIT_AS, &cap);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    Measured measured;
    int status = 0;
    rusage usage{};
    if (child > 0 && ::wait4(child, &status, 0, &usage) == child) {
        measured.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        measured.peakMegabytes = usage.ru_maxrss / 1024;
    }
    measured.err = readFile(errFile);
    return measured;
}

// A text file of no line break, longer than any the importer takes: refused for its length as
// a missing file is refused, holding no more memory for it, not read whole first to choose its
// separator (under a cap the read stops short of it, quietly, with the cap's worth held).
TEST_F(MemoryRun, ATextFileTooLongIsRefusedWithoutBeingReadWhole)
{
    const fs::path large = work.path() / "large.txt";
    std::ofstream(large).close();
    // Sparse, it takes no disk.
    fs::resize_file(large, gridell::kLongestImport + 1);
    const Measured missing = runMeasured({"--data", (work.path() / "none.txt").string()}, 1024, work.path());
    ASSERT_EQ(missing.status, 1) << missing.err;
    const Measured refused = runMeasured({"--data", large.string()}, 1024, work.path());
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("message 1596:"), std::string::npos) << refused.err;
    EXPECT_LT(refused.peakMegabytes, missing.peakMegabytes + 64);
}

} // namespace
} // namespace orvan::test

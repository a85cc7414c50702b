// The font configuration writes a cache for any folder of fonts whose cache it cannot use: a
// stale one, or one it could not map under a cap on the address space. orvan-run, run by anyone
// and under any cap, writes such a cache only into a folder of its own, gone when it ends: never
// into the caches of the configuration it was given, as root never into the system's.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/orvan_run.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

namespace fs = std::filesystem;

// A run that draws every graph of an analysis, so that fonts are read, with the font
// configuration given (empty: the system's) and the temporary folder given, under a cap in MB
// (0: none); its exit status.
int runDrawing(const fs::path& folder, const std::string& fontConfiguration, std::size_t megabytes)
{
    const std::string data = (fs::path(ORVAN_SOURCE_DIR) / "samples" / "mtcars.kd3").string();
    return runOrvan({"--data", data, "--command", "32788", "--field", "1=mpg", "--commentator", "off", "--graphs",
                     (folder / "graphs").string()},
                    {.folder = folder,
                     .temporaries = folder,
                     .addressSpaceMegabytes = megabytes,
                     .fontConfiguration = fontConfiguration})
        .status;
}

std::vector<std::string> namesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    if (fs::is_directory(folder))
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
    return names;
}

// The configuration given names a folder of fonts no cache has seen and a cache folder of its
// own, first, standing for the system's: the run's scan of that folder is written elsewhere, into
// a folder of the run's that does not outlast it, and the folders of runs that were killed go.
TEST(FontCacheRun, ARunWritesNoCacheOfTheConfigurationItWasGiven)
{
    const TempDir folder;
    const fs::path temporaries = folder.path() / "temporaries";
    fs::create_directories(folder.path() / "fonts");
    fs::create_directories(temporaries);
    const fs::path configuration = folder.path() / "fonts.conf";
    std::ofstream(configuration)
        << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
        << "<fontconfig>\n  <dir>" << (folder.path() / "fonts").string() << "</dir>\n"
        << "  <cachedir>" << (folder.path() / "system-cache").string() << "</cachedir>\n"
        << "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n</fontconfig>\n";
    // The folder of a process killed before it could remove it goes; that of a running one stays.
    const pid_t ended = ::fork();
    if (ended == 0)
        ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    const std::string running = "orvan-fonts-" + std::to_string(::getpid()) + "-running";
    fs::create_directories(temporaries / ("orvan-fonts-" + std::to_string(ended) + "-killed") / "cache");
    fs::create_directories(temporaries / running);
    EXPECT_EQ(runDrawing(temporaries, configuration.string(), 0), 0);
    EXPECT_EQ(namesIn(folder.path() / "system-cache"), std::vector<std::string>{});
    for (const std::string& name : namesIn(temporaries))
        EXPECT_TRUE(name.rfind("orvan-fonts", 0) != 0 || name == running) << name;
    EXPECT_TRUE(fs::exists(temporaries / running));
}

// Every file of the folder with its bytes.
std::map<std::string, std::string> contentsOf(const fs::path& folder)
{
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file())
            contents[entry.path().filename().string()] = readFile(entry.path());
    return contents;
}

// The system's own cache, run by root under caps around the one that left it with a cache of a
// hundred bytes for a folder of fonts: the run may end for lack of memory, but the cache keeps
// every byte. A cache found changed is put back as it was, so that a failure here costs the
// machine nothing.
TEST(FontCacheRun, CappedRunsByRootLeaveTheSystemsFontCacheAsItWas)
{
    if (!kAddressSpaceCapsApply)
        GTEST_SKIP() << "the sanitizer build needs more address space than any cap";
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can write the system's font cache; CI runs as root";
    const fs::path system = "/var/cache/fontconfig";
    if (!fs::is_directory(system))
        GTEST_SKIP() << "no system font cache at " << system;
    const std::map<std::string, std::string> before = contentsOf(system);
    const TempDir folder;
    for (std::size_t megabytes = 88; megabytes <= 112; ++megabytes) {
        SCOPED_TRACE(std::to_string(megabytes) + " MB");
        runDrawing(folder.path(), {}, megabytes);
        const std::map<std::string, std::string> after = contentsOf(system);
        if (after == before)
            continue;
        for (const auto& [name, bytes] : after)
            if (!before.contains(name))
                fs::remove(system / name);
        for (const auto& [name, bytes] : before)
            std::ofstream(system / name, std::ios::binary | std::ios::trunc) << bytes;
        ADD_FAILURE() << "the system's font cache was written (and has been put back)";
        break;
    }
}

} // namespace
} // namespace orvan::test

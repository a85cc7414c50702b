// orvan-run's exit status for panes that show no output: a pane whose data the computation
// refuses (the guarded arithmetic's message 1089) is what the analysis prints for such data, and
// the run goes on to its saves with status 0; a pane that found no room and says "Out of
// memory." itself is a pane not built, status 3, as one whose build threw for lack of memory.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/orvan_run.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

namespace fs = std::filesystem;

// The nine elections of votes.repub, many states missing in the early ones: the pairwise
// correlation matrix is not positive definite, and the partial correlations need its inverse.
TEST(PaneStatusRun, ADataErrorInAPaneEndsTheRunWithItsSavesDone)
{
    const TempDir folder;
    const fs::path saved = folder.path() / "saved.csv";
    const Finished run =
        runOrvan({"--data", (testDataDir() / "multivariable" / "votes_repub.csv").string(), "--command", "32787",
                  "--field", "1=y1856\r\ny1860\r\ny1868\r\ny1880\r\ny1896\r\ny1912\r\ny1932\r\ny1960\r\ny1976",
                  "--option", "1:177=1", "--items", "7", "--commentator", "off", "--save-data", saved.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("message 1089:"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("=== item 7: Partial Correlations\nNo output due to data error."), std::string::npos)
        << run.out;
    EXPECT_TRUE(fs::is_regular_file(saved));
}

// Cluster Analysis of 16,400 observations: their distance triangle would pass a gigabyte, so the
// module's panes say "Out of memory." without trying; the run says so and stops before its saves.
TEST(PaneStatusRun, AModulePaneThatSaysOutOfMemoryEndsTheRunWithItsStatus)
{
    const TempDir folder;
    const fs::path data = folder.path() / "many.csv";
    {
        std::ofstream file(data);
        file << "x\n";
        for (int row = 0; row < 16400; ++row)
            file << row % 97 << '\n';
    }
    const fs::path saved = folder.path() / "saved.csv";
    const Finished run = runOrvan({"--data", data.string(), "--command", "32907", "--input", "116=x", "--items", "1",
                                   "--commentator", "off", "--save-data", saved.string()},
                                  {.modules = ORVAN_REGRESSION_MODULE_DIR});
    EXPECT_EQ(run.status, 3) << run.err;
    EXPECT_NE(run.out.find("Out of memory."), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("not enough memory"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(saved));
}

} // namespace
} // namespace orvan::test

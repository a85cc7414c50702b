// orvan-run's exit status for panes that show no output: a pane whose data the computation
// refuses (the guarded arithmetic's message 1089) is what the analysis prints for such data, and
// the run goes on to its saves with status 0; a pane that found no room and says "Out of
// memory." itself is a pane not built, status 3, as one whose build threw for lack of memory.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "records/samsize_layout.h"
#include "records/timeseries_layout.h"
#include "shell/casebook_format.h"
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

// A stored word or value of a Casebook's first analysis changed as a damaged file has it: a
// word of option block 1, a word of block 2 (half a value), or a value of block 2.
enum class Where { Word, SecondBlockWord, Value };
struct Damage {
    const char* name;
    Where where;
    int index;
    double value;
    int status; // of the reopening run: 3 when the analysis cannot be computed
};

// A Casebook of the launched analysis and a One-Variable Analysis of the column after it, reopened
// once for each damage of the first: an analysis whose computation refuses what it reads stays,
// each of its panes showing the message, the analysis after it is recomputed and written, and the
// status says a pane failed.
void expectEachDamageLeavesTheOthers(std::vector<std::string> launch, const std::string& column,
                                     std::span<const Damage> damages)
{
    const TempDir folder;
    const RunPlace place{.modules = ORVAN_REGRESSION_MODULE_DIR, .folder = folder.path()};
    const fs::path first = folder.path() / "first.vxp";
    const fs::path both = folder.path() / "both.vxp";
    launch.insert(launch.end(), {"--items", "1", "--commentator", "off", "--save-casebook", first.string()});
    ASSERT_EQ(runOrvan(launch, place).status, 0);
    const Finished made = runOrvan({"--casebook", first.string(), "--command", "32788", "--field", "1=" + column,
                                    "--items", "1", "--commentator", "off", "--save-casebook", both.string()},
                                   place);
    ASSERT_EQ(made.status, 0) << made.err;
    const std::string bytes = readFile(both);
    const auto contents = readCasebookBytes(std::as_bytes(std::span(bytes.data(), bytes.size())));
    ASSERT_TRUE(contents && contents->analyses.size() == 2);
    RunPlace capped = place;
    capped.addressSpaceMegabytes = kAddressSpaceCapsApply ? 1024 : 0;
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        CasebookContents damaged = *contents;
        SavedAnalysis& changed = damaged.analyses[0];
        if (d.where == Where::Word)
            changed.optionBlock1[static_cast<std::size_t>(d.index)] = static_cast<std::int32_t>(d.value);
        else if (d.where == Where::SecondBlockWord)
            changed.optionBlock2[static_cast<std::size_t>(d.index)] = static_cast<std::int32_t>(d.value);
        else
            std::memcpy(&changed.optionBlock2[static_cast<std::size_t>(2 * d.index)], &d.value, sizeof d.value);
        const fs::path file = folder.path() / "damaged.vxp";
        const std::vector<std::byte> written = writeCasebookBytes(damaged);
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(written.data()), static_cast<std::streamsize>(written.size()));

        const Finished run = runOrvan({"--casebook", file.string(), "--commentator", "off"}, capped);
        EXPECT_EQ(run.status, d.status) << run.err;
        const std::size_t second = run.out.find("=== analysis 1: One-Variable Analysis");
        ASSERT_NE(second, std::string::npos) << run.out;
        EXPECT_NE(itemText(run.out.substr(second), 1).find(" values ranging from "), std::string::npos) << run.out;
        const std::string firstAnalysis = run.out.substr(0, second);
        ASSERT_EQ(firstAnalysis.rfind("=== analysis 0:", 0), 0u) << run.out;
        if (d.status == 0) {
            EXPECT_NE(firstAnalysis.find("Number of forecasts generated: 32767"), std::string::npos) << firstAnalysis;
            continue;
        }
        EXPECT_NE(run.err.find("message 1089:"), std::string::npos) << run.err;
        for (int item = 1; !itemText(firstAnalysis, item).empty(); ++item)
            EXPECT_EQ(itemText(firstAnalysis, item), "Invalid mathematical operation requested.\n") << item;
    }
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Forecasting's forecast count is read within what a saved column holds; its limits' confidence
// level cannot be refused without refusing the analysis.
TEST(PaneStatusRun, AReopenedForecastingThatCannotBeComputedShowsItsMessageAndTheOthersGoOn)
{
    namespace ts = records::timeseries;
    const std::string passengers = (fs::path(ORVAN_SOURCE_DIR) / "samples" / "AirPassengers.kd3").string();
    const Damage damages[] = {
        {"forecasts", Where::Word, ts::kOptForecastCount, 2147483647.0, 0},
        {"confidence NaN", Where::Value, ts::kValForecastConfidence, kNaN, 3},
        {"confidence 1e300", Where::Value, ts::kValForecastConfidence, 1e300, 3},
        {"confidence's high word", Where::SecondBlockWord, 2 * ts::kValForecastConfidence + 1, 2147483647.0, 3},
    };
    expectEachDamageLeavesTheOthers({"--data", passengers, "--command", "32900", "--input", "116=passengers"},
                                    "passengers", damages);
}

// Sample Size Determination by power: its confidence and power levels.
TEST(PaneStatusRun, AReopenedSampleSizeThatCannotBeComputedShowsItsMessageAndTheOthersGoOn)
{
    namespace ss = records::samsize;
    const std::string iris = (fs::path(ORVAN_SOURCE_DIR) / "samples" / "iris.kd3").string();
    const Damage damages[] = {
        {"confidence NaN", Where::Value, ss::kValueConfidence, kNaN, 3},
        {"confidence's high word", Where::SecondBlockWord, 2 * ss::kValueConfidence + 1, -1.0, 3},
        {"power 1e300", Where::Value, ss::kValuePower, 1e300, 3},
        {"power's high word", Where::SecondBlockWord, 2 * ss::kValuePower + 1, 2147483647.0, 3},
    };
    expectEachDamageLeavesTheOthers(
        {"--data", iris, "--command", std::to_string(ss::kOneSampleCommand), "--option", "1:234=1"}, "Sepal.Leng",
        damages);
}

} // namespace
} // namespace orvan::test

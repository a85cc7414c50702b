// The first sample-size procedure run by orvan-run: the parameter dialog at the launch, the
// options as item 1's, the sizes of the examples, and the refusal of values outside the
// dialogs' ranges.

#include <gtest/gtest.h>

#include <QStringList>

#include <filesystem>
#include <string>
#include <vector>

#include "records/samsize_layout.h"
#include "tests/support/orvan_run.h"

namespace orvan::test {
namespace {

namespace fs = std::filesystem;

const RunPlace kModules{.modules = ORVAN_REGRESSION_MODULE_DIR};

Finished runSamsize(const std::vector<std::string>& more, int command = records::samsize::kOneSampleCommand)
{
    QStringList list;
    list << "--data" << QString::fromStdString((fs::path(ORVAN_SOURCE_DIR) / "samples/iris.kd3").string())
         << "--command" << QString::number(command) << "--commentator" << "off";
    for (const std::string& argument : more)
        list << QString::fromStdString(argument);
    list << "--items" << "1";
    return runOrvan(list, kModules);
}

TEST(SamsizeRun, TheExamplesSizes)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string size;
        bool note;
    };
    const std::vector<Case> cases = {
        {{"--input", "176=1", "--option", "1:181=1", "--option", "1:142=0.5"}, "18 observations", false},
        {{"--input", "178=1", "--input", "143=0.5", "--option", "1:182=1", "--option", "1:143=10"}, "385 observations", false},
        {{"--input", "181=1", "--input", "144=1", "--option", "1:181=1", "--option", "1:142=0.5"}, "16 observations", true},
        // The chi-square test's own power: 61, where the closed formula gives 60.
        {{"--input", "177=1", "--input", "142=2", "--option", "1:178=1", "--option", "1:234=1", "--option",
          "1:144=80", "--option", "1:146=0.5"},
         "61 observations", false},
        {{"--input", "177=1", "--option", "1:181=1", "--option", "1:142=0"}, "cannot be determined", false},
    };
    for (const Case& c : cases) {
        const Finished run = runSamsize(c.arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find(c.size), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("Warning") != std::string::npos, c.note) << run.out;
    }
}

TEST(SamsizeRun, ValuesOutsideTheDialogsRangesAreRefused)
{
    const std::vector<std::vector<std::string>> refused = {
        {"--input", "142=0"},                                          // sigma 0
        {"--input", "178=1", "--input", "143=1"},                      // a proportion of 1
        {"--input", "181=1", "--input", "144=-1"},                     // a negative rate
        {"--option", "1:141=100"},                                     // confidence 100 %
        {"--option", "1:234=1", "--option", "1:144=0"},                // power 0 %
        {"--input", "141=5", "--option", "1:182=1", "--option", "1:143=101"}, // above 100 %
        {"--input", "178=1", "--input", "143=0.5", "--option", "1:234=1", "--option", "1:146=0.5"}, // p + d = 1
        {"--option", "1:235=1", "--option", "1:145=10000000"},         // too large a given size
    };
    for (const auto& arguments : refused) {
        const Finished run = runSamsize(arguments);
        EXPECT_EQ(run.status, 2) << arguments.back() << run.out;
    }
    // The percent of a mean of 0 is not offered.
    const Finished zeroMean = runSamsize({"--option", "1:182=1"});
    EXPECT_NE(zeroMean.status, 0) << zeroMean.out;
}

TEST(SamsizeRun, TwoSamplesAndKMeans)
{
    constexpr int kTwo = records::samsize::kTwoSampleCommand;
    struct Case {
        std::vector<std::string> arguments;
        std::vector<std::string> lines;
    };
    // R: the t refinement (9 and 9), the noncentral F's exact 26.3 per group, the arcsine 96.8.
    const std::vector<Case> cases = {
        {{}, {"Required size of sample 1: 9", "Required size of sample 2: 9"}},
        {{"--input", "182=1", "--option", "1:234=1", "--option", "1:144=90", "--option", "1:146=1"},
         {"Required size of each group: 27"}},
        {{"--input", "178=1", "--input", "143=0.5", "--option", "1:234=1", "--option", "1:144=80", "--option",
          "1:146=0.2"},
         {"Required size of sample 1: 97", "Required size of sample 2: 97"}},
        {{"--option", "1:142=0"}, {"cannot be determined"}},
    };
    for (const Case& c : cases) {
        const Finished run = runSamsize(c.arguments, kTwo);
        ASSERT_EQ(run.status, 0) << run.err;
        for (const std::string& line : c.lines)
            EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
    }
    // Choosing the deviations starts the null ratio at 1; a ratio of 0 is refused, and so are a
    // share outside 1 to 99 % and fewer than three groups.
    const Finished ratio = runSamsize({"--input", "147=5", "--input", "177=1"}, kTwo);
    ASSERT_EQ(ratio.status, 0) << ratio.err;
    EXPECT_NE(ratio.out.find("ratio of two sigmas"), std::string::npos) << ratio.out;
    for (const auto& refused : std::vector<std::vector<std::string>>{{"--input", "177=1", "--input", "147=0"},
                                                                     {"--input", "145=100"},
                                                                     {"--input", "182=1", "--input", "146=2"},
                                                                     {"--input", "178=1", "--input", "147=1"}}) {
        const Finished run = runSamsize(refused, kTwo);
        EXPECT_EQ(run.status, 2) << refused.back() << run.out;
    }
}

} // namespace
} // namespace orvan::test

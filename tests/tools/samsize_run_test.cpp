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

Finished runSamsize(const std::vector<std::string>& more)
{
    QStringList list;
    list << "--data" << QString::fromStdString((fs::path(ORVAN_SOURCE_DIR) / "samples/iris.kd3").string())
         << "--command" << QString::number(records::samsize::kOneSampleCommand) << "--commentator" << "off";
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

} // namespace
} // namespace orvan::test

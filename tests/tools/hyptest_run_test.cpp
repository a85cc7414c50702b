// The one- and two-sample hypothesis tests run by orvan-run through the second basic-statistics
// module: the input dialogs and options as a user fills them, the panes' figures against R, the
// power curve, a Casebook round trip, and the refusal of every value outside a dialog's range.

#include <gtest/gtest.h>

#include <QStringList>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/test_support.h"

#include "records/hyptest_layout.h"
#include "tests/support/orvan_run.h"

namespace orvan::test {
namespace {

namespace fs = std::filesystem;

const RunPlace kModules{.modules = ORVAN_REGRESSION_MODULE_DIR};

// A run on a data file of the program's own (the tests read no column; a Casebook needs one).
Finished runTest(int command, const std::vector<std::string>& more)
{
    QStringList list;
    list << "--data" << QString::fromStdString((fs::path(ORVAN_SOURCE_DIR) / "samples/iris.kd3").string())
         << "--command" << QString::number(command) << "--commentator"
         << "off";
    for (const std::string& argument : more)
        list << QString::fromStdString(argument);
    return runOrvan(list, kModules);
}

constexpr int kOne = records::hyptest::kOneSampleCommand;
constexpr int kTwo = records::hyptest::kTwoSampleCommand;

bool has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

TEST(HyptestRun, TheFiguresAreRsAtEverySize)
{
    // R: t.test on samples with these figures; binom.test(140, 500, 0.25, "greater");
    // poisson.test(12, 4, 2).
    const Finished welch =
        runTest(kTwo, {"--input", "176=1", "--input", "142=5.1", "--input", "694=4.4", "--input", "143=1.3", "--input",
                       "695=0.9", "--input", "146=12", "--input", "698=15", "--option", "1:107=0", "--items", "1"});
    ASSERT_EQ(welch.status, 0) << welch.err;
    EXPECT_TRUE(has(welch.out, "t statistic = 1.58587\n")) << welch.out;
    EXPECT_TRUE(has(welch.out, "P-Value = 0.129383")) << welch.out;
    EXPECT_TRUE(has(welch.out, "[-0.224281,1.62428]")) << welch.out;

    const Finished binomial = runTest(kOne, {"--input", "178=1", "--input", "141=0.25", "--input", "143=0.28",
                                             "--input", "144=500", "--option", "1:178=1", "--items", "1"});
    ASSERT_EQ(binomial.status, 0) << binomial.err;
    EXPECT_TRUE(has(binomial.out, "P-Value = 0.0684236")) << binomial.out;
    EXPECT_TRUE(has(binomial.out, "[0.247003]")) << binomial.out;

    const Finished poisson =
        runTest(kOne, {"--input", "181=1", "--input", "141=2", "--input", "146=3", "--input", "144=4", "--items", "1"});
    ASSERT_EQ(poisson.status, 0) << poisson.err;
    EXPECT_TRUE(has(poisson.out, "[1.55014,5.2404]")) << poisson.out;
}

TEST(HyptestRun, ChoosingAKindStartsItsNullValueAfresh)
{
    // The null value typed before the variances are chosen gives way to their ratio 1.
    const Finished run = runTest(kTwo, {"--input", "141=3", "--input", "177=1", "--items", "1"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(has(run.out, "ratio of variances = 1.0")) << run.out;
    EXPECT_TRUE(has(run.out, "F statistic = 1.0")) << run.out;
}

TEST(HyptestRun, ThePowerCurveAndTheCasebookKeepTheTest)
{
    const TempDir temp;
    const fs::path folder = temp.path();
    const fs::path casebook = folder / "tests.vxp";
    const Finished saved = runTest(kOne, {"--input", "142=0.3", "--option", "1:141=10", "--option", "8:141=2",
                                          "--graphs", folder.string(), "--save-casebook", casebook.string()});
    ASSERT_EQ(saved.status, 0) << saved.err;
    std::ifstream in(folder / "item-8.svg");
    const std::string svg{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_TRUE(has(svg, "Power Curve")) << "the power curve's title";
    EXPECT_TRUE(has(svg, "sigma = 2.0")) << "the curve's deviation from its options";
    const Finished reopened = runOrvan(
        QStringList{"--casebook", QString::fromStdString(casebook.string()), "--commentator", "off", "--items", "1"},
        kModules);
    fs::remove_all(folder);
    ASSERT_EQ(reopened.status, 0) << reopened.err;
    EXPECT_EQ(itemText(reopened.out, 1), itemText(saved.out, 1));
    EXPECT_TRUE(has(saved.out, "90.0% confidence interval")) << saved.out;
}

TEST(HyptestRun, ValuesOutsideTheDialogsRangesAreRefused)
{
    struct Case {
        int command;
        std::vector<std::string> arguments;
    };
    const std::vector<Case> refused = {
        {kOne, {"--input", "177=1", "--input", "141=0"}},       // a deviation of 0
        {kOne, {"--input", "178=1", "--input", "141=1.5"}},     // a null proportion above 1
        {kOne, {"--input", "181=1", "--input", "141=-1"}},      // a negative rate
        {kOne, {"--input", "178=1", "--input", "143=1"}},       // a proportion of 1
        {kOne, {"--input", "144=0"}},                           // no observations
        {kOne, {"--option", "1:141=0"}},                        // alpha 0 %
        {kOne, {"--option", "1:141=100"}},                      // alpha 100 %
        {kOne, {"--option", "8:141=0"}},                        // the curve's deviation 0
        {kTwo, {"--input", "695=0"}},                           // a deviation of 0
        {kTwo, {"--input", "178=1", "--input", "696=0"}},       // a proportion of 0
        {kTwo, {"--input", "698=10000000"}},                    // too many observations
        {kTwo, {"--option", "1:141=0"}},                        // alpha 0 %
        {kTwo, {"--option", "1:141=100"}},                      // alpha 100 %
        {kTwo, {"--input", "178=1", "--option", "8:141=1"}},    // a pooled proportion of 1
        {kTwo, {"--option", "1:107=0", "--option", "8:142=0"}}, // the Welch curve's second deviation 0
    };
    for (const Case& c : refused) {
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.end(), {"--items", "1"});
        const Finished run = runTest(c.command, arguments);
        EXPECT_EQ(run.status, 2) << c.command << " " << c.arguments.back() << run.out;
    }

    // A ratio of variances of 0 passes the input dialog; the results pane says it is not valid.
    const Finished zeroRatio = runTest(kTwo, {"--input", "177=1", "--input", "141=0", "--items", "1"});
    ASSERT_EQ(zeroRatio.status, 0) << zeroRatio.err;
    EXPECT_TRUE(has(itemText(zeroRatio.out, 1), "The hypothesized ratio of variances must be greater than 0."))
        << zeroRatio.out;
}

} // namespace
} // namespace orvan::test

// The life-data module's analyses run by orvan-run: the Weibull fits against survreg, the graph
// items and the refusals of bad input; the product-limit tables and tests against survival.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/orvan_run.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

namespace fs = std::filesystem;

// orvan-run with the analysis modules' folder as its module folder.
Finished runLifeData(const std::vector<std::string>& arguments)
{
    // The tests read their fits and tables from the module loaded from this folder, so a helper
    // that calls runOrvan directly has to pass it as well.
    return runOrvan(arguments, {.modules = regressionModuleDir()});
}

// Takes the bare file name of a sheet and returns its full path as text, ready to stand after
// --data.
std::string shared(const std::string& name)
{
    return (testDataDir() / "shared" / "data" / name).string();
}

// Puts the sheet, the Weibull command and the silenced Commentator first and the caller's
// arguments after them, so a test names only its fields, options and items.
Finished weibull(const std::string& data, std::vector<std::string> more)
{
    std::vector<std::string> arguments = {"--data", shared(data), "--command", "32988", "--commentator", "off"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return runLifeData(arguments);
}

TEST(WeibullRun, MaximumLikelihoodAgreesWithSurvreg)
{
    // Option 2:141=12 asks for the tail area at 12, which follows from the two estimates above it:
    // 1 - exp(-(12 / 14.4878)^4.53882) = 0.3464.
    Finished run = weibull("trees.csv", {"--input", "116=Girth", "--option", "1:177=1", "--option", "2:141=12",
                                          "--items", "1,2"});
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* line : {"Estimated shape = 4.53882\n", "Estimated scale = 14.4878\n", "area below 12.0 = 0.346384\n"})
        EXPECT_NE(run.out.find(line), std::string::npos) << line << run.out;

    // Input 122 holds a condition that marks rows as censored. They stay in the sample but are not
    // failures: 146 - 137 = 9 rows lie above 300.
    run = weibull("airquality.csv", {"--input", "116=Solar.R", "--input", "122=Solar.R > 300", "--option", "1:177=1",
                                     "--items", "1"});
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* line : {"Sample size = 146\n", "Number of failures = 137\n", "Estimated shape = 1.91787\n",
                             "Estimated scale = 212.037\n"})
        EXPECT_NE(run.out.find(line), std::string::npos) << line << run.out;
}

TEST(WeibullRun, GroupsWriteEveryGraph)
{
    const TempDir temp;
    const fs::path folder = temp.path();
    // Input 261 splits the fit by Month. In the line for Month 5, 27 is the group's size and 15
    // its failures, the other 12 rows being censored by Solar.R > 250.
    const Finished run = weibull("airquality.csv", {"--input", "116=Solar.R", "--input", "122=Solar.R > 250",
                                                     "--input", "261=Month", "--option", "1:177=1", "--items",
                                                     "1,8,9,10,11,12,13,14", "--graphs", folder.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    // Month 5 as survreg fits it.
    EXPECT_NE(run.out.find("\n5                    27        15         0.810468       356.775"), std::string::npos)
        << run.out;
    // Items 8 to 14 are the graphs, each written to a file named after its item number; item 1 is
    // text and is read from the printed output.
    for (int item = 8; item <= 14; ++item)
        EXPECT_TRUE(fs::exists(folder / ("item-" + std::to_string(item) + ".svg"))) << item;
    fs::remove_all(folder);
}

TEST(WeibullRun, BadInputIsRefused)
{
    // Each inner list is one run, so a single bad setting is enough for a refusal. The smallest
    // Girth is 8.3, which puts the 8.4 of the first list above it; the last list gives two
    // settings the same value.
    const std::vector<std::vector<std::string>> refused = {
        {"--option", "1:141=8.4"}, {"--option", "3:141=0"}, {"--option", "9:141=301"},
        {"--option", "9:142=10", "--option", "9:143=10"}};
    for (const auto& options : refused) {
        std::vector<std::string> arguments = {"--input", "116=Girth", "--items", "1"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        // Status 2 marks a refusal, unlike the 0 of a run that ends. The label options[1] is the
        // first setting of the list.
        EXPECT_EQ(weibull("trees.csv", arguments).status, 2) << options[1];
    }
    // The text column feed cannot serve as the censoring entry.
    EXPECT_EQ(weibull("chickwts.csv", {"--input", "116=weight", "--input", "122=feed"}).status, 2);
    // At the smallest time the summary names the fault and the other panes have no output.
    const Finished run = weibull("trees.csv", {"--input", "116=Girth", "--option", "1:141=8.3", "--items", "1,2"});
    // A fault found in the data still ends with status 0, so only the printed text tells it from a
    // good run.
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("At least one data value equal to or less than 8.3.\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("No output due to data error."), std::string::npos) << run.out;
}

TEST(LifeTimesRun, ProductLimitAndTestsAgreeWithSurvival)
{
    const TempDir temp;
    const fs::path folder = temp.path();
    // No censoring entry is given, so each survival is the share still at risk: Month 7 has 31
    // rows, and 10 / 31 = 0.3226 with error sqrt(0.3226 * 0.6774 / 31) = 0.0840. Five months leave
    // 4 degrees of freedom for the chi-square.
    const Finished run = runLifeData({"--data", shared("airquality.csv"), "--command", "33006", "--input",
                                          "116=Wind", "--input", "261=Month", "--items", "1,3,8,9,10", "--graphs",
                                          folder.string(), "--commentator", "off"});
    ASSERT_EQ(run.status, 0) << run.err;
    // survdiff(Surv(Wind) ~ Month), and Month 7 after 5 and 10 as survfit's summary gives it.
    for (const char* line : {"Chi-square = 12.7104\n", "P-value = 0.0127812\n",
                             "4.6           FAILED         29            0.9355         0.0441",
                             "9.7           FAILED         10            0.3226         0.0840"})
        EXPECT_NE(run.out.find(line), std::string::npos) << line << run.out;
    for (int item = 8; item <= 10; ++item)
        EXPECT_TRUE(fs::exists(folder / ("item-" + std::to_string(item) + ".svg"))) << item;
    fs::remove_all(folder);
}

TEST(LifeIntervalsRun, ActuarialTableAgreesWithLifetab)
{
    const TempDir temp;
    const fs::path folder = temp.path();
    const std::string data = (testDataDir() / "tervale" / "intervals.csv").string();
    // Inputs 122 and 261 end in a line break, which the run has to accept. In the expected table
    // 0.583333 is 7 / 12, and its standard error, sqrt(0.583333 * 0.416667 / 12) = 0.142319, is
    // printed in parentheses.
    const Finished run = runLifeData({"--data", data, "--command", "32987", "--input", "116=W", "--input",
                                          "122=F\r\n", "--input", "261=C\r\n", "--items", "1,8,9,10,11,12",
                                          "--graphs", folder.string(), "--commentator", "off"});
    ASSERT_EQ(run.status, 0) << run.err;
    // KMsurv's lifetab of the same table.
    for (const char* line : {"12.0       1.000000     0.052632", "5.5        0.583333     0.075000",
                             "2.0        0.265152", "(0.142319)", "(0.139729)"})
        EXPECT_NE(run.out.find(line), std::string::npos) << line << run.out;
    for (int item = 8; item <= 12; ++item)
        EXPECT_TRUE(fs::exists(folder / ("item-" + std::to_string(item) + ".svg"))) << item;
    fs::remove_all(folder);
}

} // namespace
} // namespace orvan::test

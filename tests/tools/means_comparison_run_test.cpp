// One-Way ANOVA and Multiple-Sample Comparison run by orvan-run as their own processes: the
// printed numbers against R 4 (anova(lm()), kruskal.test, bartlett.test, qt-based LSD limits,
// to the printed digits), the whole output against the kept copy, the NIST analysis-of-variance
// sets' certified values in the printed table, the data errors, and the Commentator's paragraphs.

#include <gtest/gtest.h>

#include <QStringList>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/certified_reference.h"
#include "tests/support/orvan_run.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

namespace fs = std::filesystem;

std::string run(const QStringList& arguments)
{
    const Finished finished = runOrvan(arguments);
    EXPECT_EQ(finished.status, 0) << finished.err;
    return finished.out;
}

QString dataFile(const char* name)
{
    return QString::fromStdString(orvan::test::dataFile("oneway", name).string());
}

TEST(MeansComparisonRun, PrintedNumbersAgreeWithR)
{
    struct Case {
        QStringList arguments;
        std::vector<std::string> printed; // R's values as the panes print them
    };
    const std::vector<std::string> plantGrowth = {
        // anova(lm(weight ~ group)): SS, df, MS, F to 2 decimals, P to 4
        "Between groups               3.76634      2      1.88317       4.85       0.0159",
        "Within groups                10.4921     27     0.388596",
        "Total (Corr.)                14.2584     29",
        // group means and LSD intervals (qt(0.975, 27) * sqrt(2) / 2 * sqrt(MSE / 10))
        "ctrl                10        5.032       0.197128        4.74599        5.31801",
        // LSD limit qt(0.975, 27) * sqrt(MSE * 2 / 10)
        "trt1 - trt2                               *-0.865               0.572013",
        // Cochran's C (pf by its formula), bartlett.test, (max sd / min sd)^2
        "Cochran's C test: 0.540339   P-value = 0.175862",
        "Bartlett's test: 1.11838   P-value = 0.237097",
        "Hartley's test: 3.216",
        // kruskal.test and the mean ranks
        "trt2                10                  21.4",
        "Test statistic = 7.98823   P-value = 0.0184238",
    };
    const Case cases[] = {
        {{"--data", dataFile("PlantGrowth.csv"), "--command", "32791", "--field", "1=weight", "--field", "2=group"},
         plantGrowth},
        {{"--data", dataFile("PlantGrowthWide.csv"), "--command", "32874", "--field", "1=ctrl\r\ntrt1\r\ntrt2"},
         plantGrowth},
        {{"--data", dataFile("InsectSprays.csv"), "--command", "32791", "--field", "1=count", "--field", "2=spray"},
         {
             "Between groups               2668.83      5      533.767      34.70       0.0000",
             "Within groups                1015.17     66      15.3813",
             "C                   12      2.08333        1.13216       0.484974        3.68169",
             "A - C                                     *12.4167              3.19672",
             "Cochran's C test: 0.418322   P-value = 0.0044345",
             "Bartlett's test: 1.50266   P-value = 0.0000908512",
             "Hartley's test: 12.8687",
             "F                   12                  55.625",
             "Test statistic = 54.6913   P-value = 1.51084E-10",
         }},
    };
    for (const Case& c : cases) {
        const std::string output = run(QStringList(c.arguments) << "--commentator"
                                                                << "off");
        for (const std::string& line : c.printed)
            EXPECT_NE(output.find(line), std::string::npos) << line << "\n" << output;
    }
}

TEST(MeansComparisonRun, StatisticsWithoutAValuePrintAsBlanks)
{
    // Every level holds one value: no residual degrees of freedom, so no mean square within, F,
    // P, interval or range test; a level of one value leaves the variance tests (R: anova(lm()),
    // kruskal.test, bartlett.test on the other two levels).
    const std::string single = run({"--data", dataFile("single_values.csv"), "--command", "32791", "--field", "1=y",
                                    "--field", "2=g", "--commentator", "off"});
    const std::string oneValue = run({"--data", dataFile("one_value_level.csv"), "--command", "32791", "--field", "1=y",
                                      "--field", "2=g", "--commentator", "off"});
    const struct {
        const std::string& output;
        std::string line;
    } cases[] = {
        {single, "Between groups               4.66667      2      2.33333                        \n"},
        {single, "Within groups                    0.0      0             \n"},
        {single, "a                    1          1.0            0.0                              \n"},
        {single, "=== item 5: Multiple Range Tests\nInvalid data for this procedure.\n"},
        {single, "=== item 6: Variance Check\nCannot run variance tests.\n"},
        {single, "Test statistic = 2.0   P-value = 0.367879"},
        {oneValue, "Between groups               94.8333      2      47.4167      21.88       0.0162"},
        {oneValue, "Within groups                    6.5      3      2.16667"},
        {oneValue, "Bartlett's test: 1.31236   P-value = 0.443522"},
        {oneValue, "Test statistic = 4.28571   P-value = 0.117319"},
    };
    for (const auto& c : cases)
        EXPECT_NE(c.output.find(c.line), std::string::npos) << c.line << "\n" << c.output;
    for (const std::string* output : {&single, &oneValue})
        EXPECT_EQ(output->find("nan"), std::string::npos) << *output;
}

TEST(MeansComparisonRun, StatisticsLabelsKeepABlankBeforeTheNextColumn)
{
    // A level name of the full 20 characters and the 21-character statistic labels: at a fixed
    // 20 characters a column the name ran into its count and the labels into each other.
    const std::string output = run({"--data", dataFile("long_level_names.csv"), "--command", "32791", "--field", "1=y",
                                    "--field", "2=g", "--items", "2", "--commentator", "off"});
    for (const char* line : {
             "\nABCDEFGHIJKLMNOPQRST 3                   7.0 ",
             "\nb                    3                   4.0 ",
             "\nTotal                6                   5.5 ",
             "Standardized skewness Standardized kurtosis ",
         })
        EXPECT_NE(output.find(line), std::string::npos) << line << "\n" << output;
}

TEST(MeansComparisonRun, OutputIsKept)
{
    const std::string output =
        run({"--data", dataFile("PlantGrowth.csv"), "--command", "32791", "--field", "1=weight", "--field", "2=group"});
    const std::string expected =
        readFile(fs::path(ORVAN_SOURCE_DIR) / "tests" / "tools" / "golden" / "one_way_plantgrowth_weight.txt");
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(output, expected);
}

TEST(MeansComparisonRun, NistSetsPrintTheirCertifiedValues)
{
    // The printed table carries six significant digits (F two decimals); SmLs07-09 hold values
    // like 1000000000000.4, where doubles leave about four digits.
    const struct {
        const char* name;
        double tolerance; // relative
    } cases[] = {{"SiRstv", 5e-6},  {"SmLs03", 5e-6},   {"SmLs06", 5e-6},
                 {"AtmWtAg", 5e-6}, {"SmLs08", 3.2e-4}, {"SmLs09", 3.2e-4}};
    TempDir folder;
    for (const auto& c : cases) {
        const AnovaSetCsv certified = anovaSetAsCsv(c.name, folder.path());
        ASSERT_GT(certified.within, 0.0) << c.name;
        const fs::path& csv = certified.csv;
        const std::string output =
            run({"--data", QString::fromStdString(csv.string()), "--command", "32791", "--field", "1=response",
                 "--field", "2=treatment", "--items", "3", "--commentator", "off"});
        EXPECT_NEAR(fieldAfter(output, "Between groups", 0) / certified.between, 1.0, c.tolerance) << c.name << "\n"
                                                                                                   << output;
        EXPECT_NEAR(fieldAfter(output, "Within groups", 0) / certified.within, 1.0, c.tolerance) << c.name;
        EXPECT_NEAR(fieldAfter(output, "Between groups", 3), certified.f, std::max(0.005, certified.f * c.tolerance))
            << c.name;
    }
}

TEST(MeansComparisonRun, CommentatorEndsEachItemWithItsParagraph)
{
    const std::string output = run({"--data", dataFile("PlantGrowth.csv"), "--command", "32791", "--field", "1=weight",
                                    "--field", "2=group", "--commentator", "on"});
    for (int item = 1; item <= 7; ++item) {
        const auto start = output.find("=== item " + std::to_string(item) + ":");
        ASSERT_NE(start, std::string::npos) << item;
        const auto end = output.find("=== item ", start + 1);
        const std::string text = output.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const auto heading = text.find("The Commentator");
        ASSERT_NE(heading, std::string::npos) << item;
        EXPECT_NE(text.find("   ", heading), std::string::npos) << item;
    }
    // The ANOVA table's paragraph quotes its F-ratio and judges it at the 95% level.
    EXPECT_NE(output.find("equals 4.84609"), std::string::npos);
    EXPECT_NE(output.find("Since the"), std::string::npos);
}

} // namespace
} // namespace orvan::test

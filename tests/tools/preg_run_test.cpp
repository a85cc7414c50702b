// The polynomial regression run by orvan-run through the second basic-statistics module: the
// input dialog and the order as a user gives them, the panes' figures against R, and what the
// analysis refuses.

#include <gtest/gtest.h>

#include <QStringList>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "records/preg_layout.h"
#include "tests/basic2/reference_table.h"
#include "tests/support/orvan_run.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

const RunPlace kModules{.modules = ORVAN_REGRESSION_MODULE_DIR};

Finished runCars(const std::vector<std::string>& more, const std::string& y = "dist")
{
    QStringList list;
    list << "--data" << QString::fromStdString(sharedFile("data/cars.csv").string()) << "--command"
         << QString::number(records::preg::kPregCommand) << "--commentator" << "off" << "--input" << QString::fromStdString("116=" + y);
    for (const std::string& argument : more)
        list << QString::fromStdString(argument);
    return runOrvan(list, kModules);
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Six significant digits, as the panes print.
void expectPrinted(double printed, double reference)
{
    EXPECT_NEAR(printed, reference, 5e-6 * std::fabs(reference));
}

TEST(PregRun, ThePanesShowRsFit)
{
    // R: lm(dist ~ poly(speed, 2, raw = TRUE)), anova, and anova against lm(dist ~ factor(speed)).
    const Finished run = runCars({"--input", "122=speed", "--items", "1,2,3"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string summary = itemText(run.out, 1);
    for (const char* figure : {"2.47014", "0.913288", "0.0999593", "14.8172", "2.03422", "0.0659682",
                               "R-squared = 66.7331 percent", "(adjusted for d.f.) = 65.3175 percent",
                               "Standard Error of Est. = 15.1761"})
        EXPECT_TRUE(has(summary, figure)) << figure << "\n" << summary;
    const std::string sequential = itemText(run.out, 2);
    EXPECT_TRUE(has(sequential, "21185.5")) << sequential;
    EXPECT_TRUE(has(sequential, "528.805")) << sequential;
    const std::vector<double> lack = numbersAfter(itemText(run.out, 3), "Lack-of-Fit");
    ASSERT_EQ(lack.size(), 5u) << run.out;
    EXPECT_EQ(lack[3], 1.16);
    EXPECT_EQ(lack[4], 0.3476);

    // Weighted by speed: lm(weights = speed).
    const duvale::test::ReferenceRow weighted = duvale::test::ReadReferenceTable("preg_cases.csv").at(5);
    const Finished byWeight = runCars({"--input", "122=speed", "--input", "261=speed", "--items", "1,3"});
    ASSERT_EQ(byWeight.status, 0) << byWeight.err;
    const std::string text = itemText(byWeight.out, 1);
    const char* labels[] = {"CONSTANT", "speed ", "speed^2"};
    for (int j = 0; j < 3; ++j) {
        const std::vector<double> row = numbersAfter(text, labels[j]);
        ASSERT_GE(row.size(), 2u) << text;
        expectPrinted(row[0], weighted.at("b" + std::to_string(j)));
        expectPrinted(row[1], weighted.at("se" + std::to_string(j)));
    }
    expectPrinted(numbersAfter(text, "Standard Error of Est. =").at(0), weighted.at("sigma"));
    expectPrinted(numbersAfter(text, "R-squared =").at(0), weighted.at("r2"));
    const std::vector<double> weightedLack = numbersAfter(itemText(byWeight.out, 3), "Lack-of-Fit");
    ASSERT_EQ(weightedLack.size(), 5u) << byWeight.out;
    EXPECT_NEAR(weightedLack[3], weighted.at("lofF"), 0.005);
    EXPECT_NEAR(weightedLack[4], weighted.at("lofP"), 0.00005);
}

TEST(PregRun, BadInputIsRefused)
{
    struct Case {
        std::vector<std::string> arguments;
        int status;
        const char* shown; // in the output, or in the message of a refused dialog
        const char* y = "dist";
    };
    const Case cases[] = {
        {{"--input", "122=speed", "--option", "1:141=9"}, 2, "message 964"},
        {{"--input", "122=speed"}, 2, "message 1019: Entry in field #1", ""},
        {{"--input", "122=speed/speed"}, 0, "Data values are all equal."},
        {{"--input", "122=speed", "--input", "117=speed<8", "--option", "1:141=5"}, 0, "Not enough data to fit"},
        {{"--input", "122=speed", "--input", "117=speed<8"}, 0, "speed^2 is a linear combination"},
        {{"--input", "122=speed", "--input", "261=speed-10"}, 0, "Weights cannot be negative."},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.end(), {"--items", "1,2"});
        const Finished run = runCars(arguments, c.y);
        EXPECT_EQ(run.status, c.status) << run.out << run.err;
        EXPECT_TRUE(has(run.out + run.err, c.shown)) << c.shown << "\n" << run.out << run.err;
        if (c.status == 0) {
            EXPECT_TRUE(has(itemText(run.out, 2), "No output due to data error.")) << run.out;
        }
    }
}

TEST(PregRun, ATextColumnIsRefused)
{
    QStringList list;
    list << "--data" << QString::fromStdString(sharedFile("data/iris.csv").string()) << "--command"
         << QString::number(records::preg::kPregCommand) << "--input" << "116=Species" << "--input"
         << "122=Sepal.Length";
    const Finished run = runOrvan(list, kModules);
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(has(run.out + run.err, "message 1022: Entry in field #1 must be numeric.")) << run.out << run.err;
}

} // namespace
} // namespace orvan::test

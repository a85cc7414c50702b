// orvan-run's whole printed output for an analysis of a committed sample, compared byte for
// byte with the output kept beside this test: any change to a pane's digits, spacing or order
// shows here.

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

namespace fs = std::filesystem;

// Runs orvan-run with the arguments and compares everything it prints with the kept file.
void expectKeptOutput(const QStringList& arguments, const char* golden)
{
    const fs::path source(ORVAN_SOURCE_DIR);
    QProcess process;
    process.start(QStringLiteral(ORVAN_RUN_PROGRAM), arguments);
    ASSERT_TRUE(process.waitForFinished(60000)) << golden;
    EXPECT_EQ(process.exitCode(), 0) << golden;
    const std::string expected = readFile(source / "tests" / "tools" / "golden" / golden);
    ASSERT_FALSE(expected.empty()) << golden;
    EXPECT_EQ(process.readAllStandardOutput().toStdString(), expected) << golden;
}

QString sourceFile(const fs::path& relative)
{
    return QString::fromStdString((fs::path(ORVAN_SOURCE_DIR) / relative).string());
}

TEST(GoldenOutput, OneColumnAnalysesPrintTheirKeptOutput)
{
    const struct {
        const char* command;
        const char* golden;
    } cases[] = {
        {"32788", "one_variable_mtcars_mpg.txt"},
        {"32782", "box_plot_mtcars_mpg.txt"},
        {"32830", "histogram_mtcars_mpg.txt"},
        {"32783", "normal_plot_mtcars_mpg.txt"},
    };
    for (const auto& c : cases)
        expectKeptOutput({"--data", sourceFile("samples/mtcars.kd3"), "--command", c.command, "--field", "1=mpg"},
                         c.golden);
}

// Simple Regression of the cars data (every digit checked against R's lm, anova, predict,
// rstudent and hatvalues) and of the Norris data (its certified values).
TEST(GoldenOutput, SimpleRegressionPrintsItsKeptOutput)
{
    const struct {
        const char* data;
        QStringList arguments;
        const char* golden;
    } cases[] = {
        {"tests/data/shared/data/cars.csv", {"--field", "1=dist", "--field", "2=speed"}, "simple_regression_cars.txt"},
        // Row 2 out of the fit (R's lm on cars[-2, ]), and a prediction at X = 21.
        {"tests/data/shared/data/cars.csv",
         {"--field", "1=dist", "--field", "2=speed", "--exclude", "2", "--option", "3:142=21"},
         "simple_regression_cars_excluded.txt"},
        // The multiplicative model chosen in the model dialog (R's lm(log(dist) ~ log(speed))).
        {"tests/data/shared/data/cars.csv",
         {"--field", "1=dist", "--field", "2=speed", "--option", "1:182=1", "--commentator", "off"},
         "simple_regression_cars_multiplicative.txt"},
        {"tests/data/simple_regression/norris.csv",
         {"--field", "1=y", "--field", "2=x", "--commentator", "off"},
         "simple_regression_norris.txt"},
    };
    for (const auto& c : cases)
        expectKeptOutput(QStringList{"--data", sourceFile(c.data), "--command", "32793"} + c.arguments, c.golden);
}

TEST(GoldenOutput, CrosstabulationPrintsItsKeptOutput)
{
    // Checked against R: table(), chisq.test() with and without the correction, fisher.test()
    // and the association measures from their definitions.
    const struct {
        const char* rows;
        const char* columns;
        const char* golden;
    } cases[] = {
        {"cyl", "gear", "crosstab_mtcars_cyl_gear.txt"},
        {"am", "vs", "crosstab_mtcars_am_vs.txt"},
    };
    for (const auto& c : cases)
        expectKeptOutput({"--data", sourceFile("samples/mtcars.kd3"), "--command", "32789", "--field",
                          QString("1=") + c.rows, "--field", QString("2=") + c.columns},
                         c.golden);
}

} // namespace
} // namespace orvan::test

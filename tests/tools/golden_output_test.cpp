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

namespace orvan::test {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct GoldenCase {
    const char* command;
    const char* field;
    const char* golden;
};

TEST(GoldenOutput, OneColumnAnalysesPrintTheirKeptOutput)
{
    const GoldenCase cases[] = {
        {"32788", "1=mpg", "one_variable_mtcars_mpg.txt"},
        {"32782", "1=mpg", "box_plot_mtcars_mpg.txt"},
        {"32830", "1=mpg", "histogram_mtcars_mpg.txt"},
        {"32783", "1=mpg", "normal_plot_mtcars_mpg.txt"},
    };
    const fs::path source(ORVAN_SOURCE_DIR);
    for (const GoldenCase& c : cases) {
        QProcess process;
        process.start(QStringLiteral(ORVAN_RUN_PROGRAM),
                      {"--data", QString::fromStdString((source / "samples" / "mtcars.kd3").string()), "--command",
                       c.command, "--field", c.field});
        ASSERT_TRUE(process.waitForFinished(60000)) << c.command;
        EXPECT_EQ(process.exitCode(), 0) << c.command;
        const std::string expected = readFile(source / "tests" / "tools" / "golden" / c.golden);
        ASSERT_FALSE(expected.empty()) << c.golden;
        EXPECT_EQ(process.readAllStandardOutput().toStdString(), expected) << c.command;
    }
}

// Simple Regression of the cars data (every digit checked against R's lm, anova, predict,
// rstudent and hatvalues) and of the Norris data (its certified values).
TEST(GoldenOutput, SimpleRegressionPrintsItsKeptOutput)
{
    const fs::path source(ORVAN_SOURCE_DIR);
    const struct {
        fs::path data;
        QStringList arguments;
        const char* golden;
    } cases[] = {
        {source / "tests" / "data" / "shared" / "data" / "cars.csv",
         {"--field", "1=dist", "--field", "2=speed"},
         "simple_regression_cars.txt"},
        // Row 2 out of the fit (R's lm on cars[-2, ]), and a prediction at X = 21.
        {source / "tests" / "data" / "shared" / "data" / "cars.csv",
         {"--field", "1=dist", "--field", "2=speed", "--exclude", "2", "--option", "3:142=21"},
         "simple_regression_cars_excluded.txt"},
        // The multiplicative model chosen in the model dialog (R's lm(log(dist) ~ log(speed))).
        {source / "tests" / "data" / "shared" / "data" / "cars.csv",
         {"--field", "1=dist", "--field", "2=speed", "--option", "1:182=1", "--commentator", "off"},
         "simple_regression_cars_multiplicative.txt"},
        {source / "tests" / "data" / "simple_regression" / "norris.csv",
         {"--field", "1=y", "--field", "2=x", "--commentator", "off"},
         "simple_regression_norris.txt"},
    };
    for (const auto& c : cases) {
        QProcess process;
        process.start(QStringLiteral(ORVAN_RUN_PROGRAM),
                      QStringList{"--data", QString::fromStdString(c.data.string()), "--command", "32793"} +
                          c.arguments);
        ASSERT_TRUE(process.waitForFinished(60000)) << c.golden;
        EXPECT_EQ(process.exitCode(), 0) << c.golden;
        const std::string expected = readFile(source / "tests" / "tools" / "golden" / c.golden);
        ASSERT_FALSE(expected.empty()) << c.golden;
        EXPECT_EQ(process.readAllStandardOutput().toStdString(), expected) << c.golden;
    }
}

} // namespace
} // namespace orvan::test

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

TEST(GoldenOutput, CrosstabulationPrintsItsKeptOutput)
{
    // Checked against R: table(), chisq.test() with and without the correction, fisher.test()
    // and the association measures from their definitions.
    const GoldenCase cases[] = {
        {"cyl", "gear", "crosstab_mtcars_cyl_gear.txt"},
        {"am", "vs", "crosstab_mtcars_am_vs.txt"},
    };
    const fs::path source(ORVAN_SOURCE_DIR);
    for (const GoldenCase& c : cases) {
        QProcess process;
        process.start(QStringLiteral(ORVAN_RUN_PROGRAM),
                      {"--data", QString::fromStdString((source / "samples" / "mtcars.kd3").string()), "--command",
                       "32789", "--field", QString("1=") + c.command, "--field", QString("2=") + c.field});
        ASSERT_TRUE(process.waitForFinished(60000)) << c.golden;
        EXPECT_EQ(process.exitCode(), 0) << c.golden;
        const std::string expected = readFile(source / "tests" / "tools" / "golden" / c.golden);
        ASSERT_FALSE(expected.empty()) << c.golden;
        EXPECT_EQ(process.readAllStandardOutput().toStdString(), expected) << c.golden;
    }
}

} // namespace
} // namespace orvan::test

// The test module's Framework Probe run by orvan-run: the module framework's variables,
// statistics, routines and dialog exchange as a module uses them. Expected numbers are R's
// (quantile type 2 for the quartiles), rounded to the six digits the module prints.

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

struct Finished {
    int status = -1;
    std::string out;
    std::string err;
};

// orvan-run as its own process; the test main points it at the test module.
Finished runProbe(const std::string& data, const std::vector<std::string>& more)
{
    QStringList list{"--data", QString::fromStdString(data), "--command", "32911"};
    for (const std::string& argument : more)
        list << QString::fromStdString(argument);
    QProcess process;
    process.start(QStringLiteral(ORVAN_RUN_PROGRAM), list);
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
}

std::string mtcars()
{
    return sharedFile("data/mtcars.csv").string();
}

TEST(FrameworkProbe, SummaryStatisticsOfAColumnAgreeWithR)
{
    const Finished run = runProbe(mtcars(), {"--input", "116=mpg", "--items", "1"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "=== item 1: Summary Statistics\n"
                       "Count = 32.0\n"
                       "Average = 20.0906\n"
                       "Median = 19.2\n"
                       "Mode = \n"
                       "Geometric mean = 19.2501\n"
                       "Variance = 36.3241\n"
                       "Standard deviation = 6.02695\n"
                       "Standard error = 1.06542\n"
                       "Minimum = 10.4\n"
                       "Maximum = 33.9\n"
                       "Range = 23.5\n"
                       "Lower quartile = 15.35\n"
                       "Upper quartile = 22.8\n"
                       "Interquartile range = 7.45\n"
                       "Skewness = 0.672377\n"
                       "Standardized skewness = 1.55279\n"
                       "Kurtosis = -0.0220063\n"
                       "Standardized kurtosis = -0.0254107\n"
                       "Coefficient of variation = 29.9988\n"
                       "Sum = 642.9\n");
}

TEST(FrameworkProbe, AnExpressionUnderASelectionAndTheAddedNumber)
{
    // 2 mpg of the 13 cars with am = 1.
    const Finished selected = runProbe(mtcars(), {"--input", "116=mpg*2", "--input", "117=am", "--items", "1"});
    ASSERT_EQ(selected.status, 0) << selected.err;
    for (const char* line :
         {"Count = 13.0\n", "Average = 48.7846\n", "Median = 45.6\n", "Mode = \n", "Geometric mean = 47.2985\n",
          "Variance = 152.103\n", "Lower quartile = 42.0\n", "Upper quartile = 60.8\n", "Skewness = 0.0672942\n",
          "Kurtosis = -1.15861\n", "Standardized kurtosis = -0.852713\n", "Sum = 634.2\n"})
        EXPECT_NE(selected.out.find(line), std::string::npos) << line << selected.out;

    // A column named in parentheses, in any case.
    const Finished named = runProbe(mtcars(), {"--input", "116=( MPG )", "--items", "1"});
    ASSERT_EQ(named.status, 0) << named.err;
    EXPECT_NE(named.out.find("Count = 32.0\nAverage = 20.0906\n"), std::string::npos) << named.out;

    const Finished shifted = runProbe(mtcars(), {"--input", "116=mpg", "--option", "1:141=1", "--items", "1"});
    ASSERT_EQ(shifted.status, 0) << shifted.err;
    EXPECT_NE(shifted.out.find("Average = 21.0906\nMedian = 20.2\n"), std::string::npos) << shifted.out;
    EXPECT_NE(shifted.out.find("Standard deviation = 6.02695\n"), std::string::npos) << shifted.out;
}

TEST(FrameworkProbe, RefusedInputAndOptionsExitWithTheirMessages)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    const Case cases[] = {
        {{"--input", "116=name"}, "message 1022: Entry in field #1 must be numeric.\n"},
        {{"--input", "116=mpg", "--input", "261=name"}, "message 1022: Entry in field #3 must be numeric.\n"},
        {{}, "message 1019: Entry in field #1 cannot be blank.\n"},
        {{"--input", "116=mpg", "--option", "1:141=2e6"},
         "message 962: Please enter a number between -1000000 and 1000000.\n"},
        {{"--input", "116=mpg", "--option", "1:141=1x"}, "message 961: Please enter a number.\n"},
    };
    for (const Case& c : cases) {
        const Finished run = runProbe(mtcars(), c.arguments);
        EXPECT_EQ(run.status, 2) << c.message << run.err;
        EXPECT_EQ(run.err, c.message);
    }
}

TEST(FrameworkProbe, EachRowsRoutineOnItsValuesOrRefused)
{
    const std::string data = (testDataDir() / "modframework/routines.csv").string();
    const Finished run = runProbe(data, {"--input", "116=x", "--input", "122=fn", "--input", "261=a", "--input",
                                         "262=b", "--input", "117=sel", "--items", "2"});
    ASSERT_EQ(run.status, 0) << run.err;
    // A name that is no routine is left out, as is the row the selection leaves out; a missing
    // argument gives an empty value.
    EXPECT_EQ(run.out, "=== item 2: Routines\n"
                       "1 NormalCdf 0.975002\n"
                       "2 InverseNormal 1.95996\n"
                       "3 TDistCdf 8.33535E-23\n"
                       "4 TQuantile 6.01666\n"
                       "5 GammaFunction refused\n"
                       "6 LogGamma 0.572365\n"
                       "7 IncompleteBeta 0.579825\n"
                       "8 FDistCdf 0.479665\n"
                       "9 FDensity 0.404123\n"
                       "10 SafePow refused\n"
                       "11 SafeSqrt 1.41421\n"
                       "12 SafeExp refused\n"
                       "13 SafeLog refused\n"
                       "14 SafeLog10 3.0\n"
                       "15 SafeDivide refused\n"
                       "18 TDistCdf \n");
}

} // namespace
} // namespace orvan::test

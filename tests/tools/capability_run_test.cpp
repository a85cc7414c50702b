// The process capability analysis run by orvan-run through the quality module: the panes of a
// normal and a Weibull fit as a user reads them, and the refusals of its input and options
// dialogs.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/orvan_run.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

Finished runCapability(std::vector<std::string> arguments)
{
    arguments.insert(
        arguments.begin(),
        {"--data", sharedFile(std::filesystem::path("data") / "airquality.csv").string(), "--command", "32876"});
    Finished run = runOrvan(arguments, {.modules = ORVAN_QUALITY_MODULE_DIR});
    run.out += run.err;
    return run;
}

void expectLines(const std::string& out, const std::vector<std::string>& lines)
{
    for (const std::string& line : lines)
        EXPECT_NE(out.find(line + "\n"), std::string::npos) << line << "\n" << out;
}

TEST(CapabilityRun, NormalFitOfTemperature)
{
    const Finished run = runCapability({"--input", "116=Temp", "--input", "122=100", "--input", "261=80", "--input",
                                        "265=60", "--items", "1,2,3,4,5,6,7"});
    ASSERT_EQ(run.status, 0) << run.out;
    // The summary's variable lines run straight into the fitted distribution.
    expectLines(run.out, {"Data variable: Temp\nDistribution: Normal"});
    expectLines(run.out,
                {"     mean = 77.8824", "     standard deviation = 9.46527",
                 "USL =     100.0           0.0000%       2.34         0.9727%",
                 "LSL =     60.0            5.2288%      -1.89         2.9429%", "Cp = 0.704329", "Cpk = 0.629753",
                 "Cpm = 0.687229", "K = -0.105882", "   Cp: (0.625184, 0.783363)", "   Cpk: (0.541429, 0.718078)",
                 "   Cpm: (0.610345, 0.764006)", "Computed Chi-Square goodness-of-fit statistic = 39.0065",
                 "P-Value = 0.0486847", "Shapiro-Wilks W statistic = 0.976173", "P-Value = 0.00931936",
                 "Z score for skewness = 1.91727", "Z score for kurtosis = -1.15245",
                 "Estimated Kolmogorov statistic DPLUS = 0.0413147", "Estimated overall statistic DN = 0.0813132",
                 "Approximate P-Value = 0.263847", "     Xbar +/- 3.32623 sigma", "     Upper: 109.366",
                 "     Lower: 46.3986", "95.0% tolerance interval for 96.9371% of the population", "     Upper: 97.0",
                 "     Lower: 56.0",
                 // The fitted Pearson curve's own percentiles (capability_tests.R).
                 "Nonnormal Capability Indices for Temp", "99.865 percentile = 96.574", "50 percentile = 78.6848",
                 "0.135 percentile = 49.8627", "Cp = 0.856322", "Cpk = 0.64828"});
}

TEST(CapabilityRun, WeibullAndLognormalFitsChosenInTheOptions)
{
    const Finished weibull = runCapability({"--input", "116=Wind", "--input", "122=20", "--input", "261=10", "--input",
                                            "265=2", "--option", "1:182=1", "--items", "1"});
    ASSERT_EQ(weibull.status, 0) << weibull.out;
    expectLines(weibull.out, {"Distribution: Weibull", "     shape = 3.05325", "     scale = 11.136",
                              "USL =     20.0            1.3072%       2.80         0.2538%"});
    const Finished lognormal = runCapability({"--input", "116=Ozone", "--input", "122=150", "--input", "261=40",
                                              "--input", "265=2", "--option", "1:181=1", "--items", "1"});
    ASSERT_EQ(lognormal.status, 0) << lognormal.out;
    expectLines(lognormal.out, {"Distribution: Lognormal", "     mean = 44.3911", "     standard deviation = 46.8737"});
}

// The distribution-free limits computed from the population proportion chosen in their options:
// the confidence that 95% of 153 values lie between the m-th smallest and m-th largest is
// 1 - pbeta(0.95, 154 - 2m, 2m) (R).
TEST(CapabilityRun, DistributionFreeLimitsFromAChosenPopulationProportion)
{
    struct Row {
        const char* depth;
        std::vector<std::string> lines;
    };
    const Row rows[] = {
        {"1", {"99.6464% tolerance interval for 95.0% of the population", "     Upper: 97.0", "     Lower: 56.0"}},
        {"3", {"78.1606% tolerance interval for 95.0% of the population", "     Upper: 94.0", "     Lower: 57.0"}},
    };
    for (const Row& row : rows) {
        const Finished run = runCapability({"--input", "116=Temp", "--input", "122=100", "--input", "261=80",
                                            "--input", "265=60", "--option", "7:177=1", "--option", "7:142=95",
                                            "--option", std::string("7:143=") + row.depth, "--items", "7"});
        ASSERT_EQ(run.status, 0) << run.out;
        expectLines(run.out, row.lines);
    }
}

// Sentences of the Commentator read as whole sentences: the tolerance limits of a normal fit and
// of no distribution, the capability plot, and the summary and goodness-of-fit paragraphs of an
// exponential fit whose two plot classes leave the chi-square test without degrees of freedom.
TEST(CapabilityRun, ParagraphsReadAsWholeSentences)
{
    struct Row {
        std::vector<std::string> arguments;
        std::vector<const char*> sentences;
    };
    const Row rows[] = {
        {{"--input", "116=Temp", "--input", "122=100", "--input", "261=80", "--input", "265=60", "--items", "5,7,8"},
         {"the tolerance limits state that we can be 95.0% confident that 99.73% of the distribution lies between",
          "the tolerance limits state that we can be 95.0% confident that 96.9371% of the distribution lies between",
          "This plot shows a histogram of Temp together with the fitted normal distribution."}},
        {{"--input", "116=Wind", "--input", "122=20", "--input", "261=10", "--input", "265=2", "--option", "1:177=1",
          "--option", "8:141=2", "--items", "1,4"},
         {"In this case, an exponential distribution was fit to a set of 153 observations in the variable Wind.",
          "whether Wind can be adequately modeled by an exponential distribution.",
          "The chi-square test was not run because the number of intervals specified was too small.",
          "Wind comes from an exponential distribution with 99% confidence."}},
    };
    for (const Row& row : rows) {
        const TempDir graphs;
        std::vector<std::string> arguments = row.arguments;
        arguments.insert(arguments.end(), {"--commentator", "on", "--graphs", graphs.path().string()});
        const Finished run = runCapability(arguments);
        ASSERT_EQ(run.status, 0) << run.out;
        const std::string text = oneLine(run.out);
        for (const char* sentence : row.sentences)
            EXPECT_NE(text.find(sentence), std::string::npos) << sentence << "\n" << run.out;
    }
}

// Values between the smallest double and 1e-308 against limits 20, 15 and 10: the spread is so
// tiny beside the distance to the nominal that Cpm's degrees of freedom have no double. The pane
// keeps every index, and Cpm's interval closes on Cpm, as it does for endless degrees of freedom.
TEST(CapabilityRun, IndicesPaneOfATinySpreadFarFromTheNominal)
{
    const TempDir folder;
    const std::filesystem::path data = folder.path() / "tiny.csv";
    std::ofstream(data) << "y\n5e-324\n1e-308\n2e-308\n3e-308\n7e-309\n1e-310\n";
    const Finished run =
        runOrvan({"--data", data.string(), "--command", "32876", "--input", "116=y", "--input", "122=20", "--input",
                  "261=15", "--input", "265=10", "--items", "2", "--commentator", "off"},
                 {.modules = ORVAN_QUALITY_MODULE_DIR});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.out.find("No output due to data error."), std::string::npos) << run.out;
    expectLines(run.out, {"Cp = 1.40999E308", "Cpm = 0.10143", "K = -3.0", "   Cpm: (0.10143, 0.10143)"});
}

// The probability plot names the fit and its parameters, joined by the list separator; the
// histogram takes any upper limit above the lower one, the next double above it too.
TEST(CapabilityRun, ProbabilityPlotNamesTheFitAndTheHistogramTakesAnyUpperLimitAboveTheLower)
{
    const std::vector<std::string> input = {"--input", "116=Temp", "--input", "122=100",
                                            "--input", "261=80",   "--input", "265=60"};
    const TempDir graphs;
    std::vector<std::string> plot = input;
    plot.insert(plot.end(), {"--items", "9", "--graphs", graphs.path().string()});
    const Finished run = runCapability(plot);
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_NE(readFile(graphs.path() / "item-9.svg").find("Normal (77.8824,9.46527)"), std::string::npos);

    std::vector<std::string> limits = input;
    limits.insert(limits.end(), {"--option", "8:142=5", "--option", "8:143=5.000000000000001", "--items", "8"});
    const Finished narrow = runCapability(limits);
    EXPECT_EQ(narrow.status, 0) << narrow.out;
}

TEST(CapabilityRun, RefusesWhatItCannotUse)
{
    struct Row {
        std::vector<std::string> arguments;
        const char* message;
    };
    const Row rows[] = {
        {{"--input", "116=Temp", "--input", "261=80"}, "message 4235: Field #2 or #4 cannot be blank."},
        {{"--input", "116=Temp", "--input", "122=100", "--input", "261=80", "--option", "2:141=0"},
         "message 962: Please enter a number between 0.0001 and 99.9999."},
        {{"--input", "116=Temp", "--input", "122=100", "--input", "261=80", "--option", "5:141=5"},
         "message 964: Please enter an integer between 6 and 1000000."},
        // The histogram's upper limit lies above the lower one, by at least 1e-200.
        {{"--input", "116=Temp", "--input", "122=100", "--input", "261=80", "--option", "8:142=5", "--option",
          "8:143=5"},
         "message 962: Please enter a number between 5 and 1e+200."},
        {{"--input", "116=Temp", "--input", "122=100", "--input", "261=80", "--option", "8:142=0", "--option",
          "8:143=1e-201"},
         "message 962: Please enter a number between 1e-200 and 1e+200."},
    };
    for (const Row& row : rows) {
        const Finished run = runCapability(row.arguments);
        EXPECT_EQ(run.status, 2) << run.out;
        EXPECT_NE(run.out.find(row.message), std::string::npos) << run.out;
    }
    const Finished order =
        runCapability({"--input", "116=Temp", "--input", "122=70", "--input", "261=80", "--items", "1,2"});
    ASSERT_EQ(order.status, 0) << order.out;
    expectLines(order.out,
                {"Data variable: Temp\nSpecification limits are not valid.", "No output due to data error."});
}

} // namespace
} // namespace orvan::test

// Nonlinear Regression run by orvan-run through the regression module: the logistic growth
// curve of the orange trees against R (tests/data/nonlin/orange_nls.R), the Casebook that keeps
// its options and starting values, and the refusals of bad input.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "shell/casebook_format.h"
#include "tests/support/orvan_run.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

namespace fs = std::filesystem;

// orvan-run with the regression module in its module folder.
Finished runRegression(const std::vector<std::string>& arguments)
{
    return runOrvan(arguments, {.modules = regressionModuleDir()});
}

std::vector<std::string> orangeCurve(std::vector<std::string> more = {})
{
    std::vector<std::string> arguments = {
        "--data", (testDataDir() / "shared" / "data" / "Orange.csv").string(), "--command", "32967",
        "--field", "1=circumfere", "--field", "2=Asym/(1+EXP((xmid-age)/scal))",
        "--dialog", "781:141=200", "--dialog", "781:142=700", "--dialog", "781:143=350"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

std::map<std::string, std::vector<double>> reference()
{
    return readReferenceValues(testDataDir() / "nonlin" / "orange_ref.txt");
}

// A value printed to six significant digits is R's value rounded there.
void expectPrinted(double printed, double expected, const std::string& what)
{
    const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(expected))) - 5);
    EXPECT_NEAR(printed, expected, 0.51 * unit) << what;
}

TEST(NonlinRun, TheOrangeGrowthCurveAgreesWithR)
{
    const Finished run = runRegression(orangeCurve({"--items", "1,2"}));
    ASSERT_EQ(run.status, 0) << run.err;
    const auto r = reference();
    const char* names[] = {"Asym", "xmid", "scal"};
    for (std::size_t k = 0; k < 3; ++k) {
        const std::vector<double> row = numbersAfter(run.out, names[k]);
        ASSERT_EQ(row.size(), 4u) << names[k] << "\n" << run.out;
        expectPrinted(row[0], r.at("estimates")[k], std::string(names[k]) + " estimate");
        expectPrinted(row[1], r.at("errors")[k], std::string(names[k]) + " error");
        expectPrinted(row[2], r.at("lower")[k], std::string(names[k]) + " lower");
        expectPrinted(row[3], r.at("upper")[k], std::string(names[k]) + " upper");
    }
    const struct {
        const char* label;
        const char* key;
    } lines[] = {
        {"Model ", "model"},
        {"Residual ", "sse"},
        {"Total ", "total"},
        {"Total (Corr.) ", "corrected"},
        {"R-Squared = ", "r_squared"},
        {"R-Squared (adjusted for d.f.) = ", "adjusted"},
        {"Standard Error of Est. = ", "residual_sd"},
        {"Mean absolute error = ", "mae"},
        {"Durbin-Watson statistic = ", "durbin_watson"},
    };
    for (const auto& line : lines) {
        const std::vector<double> values = numbersAfter(run.out, line.label);
        ASSERT_GT(values.size(), 0u) << line.label;
        // On the analysis-of-variance lines the sum of squares comes first.
        expectPrinted(values[0], r.at(line.key)[0], line.label);
    }
    EXPECT_NE(run.out.find("Model                    564687.0      3"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Residual                  17480.2     32"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Total (Corr.)            112366.0     34"), std::string::npos) << run.out;
    const std::string correlations = run.out.substr(run.out.find("Asymptotic correlation matrix"));
    const std::vector<double> asym = numbersAfter(correlations, "Asym");
    const std::vector<double> xmid = numbersAfter(correlations, "xmid");
    ASSERT_EQ(asym.size(), 3u) << run.out;
    ASSERT_EQ(xmid.size(), 3u) << run.out;
    EXPECT_NEAR(asym[1], r.at("correlations")[0], 0.5e-4);
    EXPECT_NEAR(asym[2], r.at("correlations")[1], 0.5e-4);
    EXPECT_NEAR(xmid[2], r.at("correlations")[2], 0.5e-4);
}

TEST(NonlinRun, TheCasebookKeepsOptionsAndStartsAndReopensToTheSameFit)
{
    const TempDir folder;
    const fs::path casebook = folder.path() / "n.vxp";
    const Finished run =
        runRegression(orangeCurve({"--option", "1:143=40", "--items", "1", "--save-data",
                                         (folder.path() / "orange.kd3").string(), "--save-casebook", casebook.string()}));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string bytes = readFile(casebook);
    const auto contents = readCasebookBytes(std::as_bytes(std::span(bytes.data(), bytes.size())));
    ASSERT_TRUE(contents && contents->analyses.size() == 1);
    const SavedAnalysis& saved = contents->analyses[0];
    EXPECT_EQ(saved.procCode, 2778);
    EXPECT_EQ(saved.optionBlock1[7], 40);
    EXPECT_EQ(saved.optionBlock1[8], 200);
    EXPECT_EQ(saved.optionBlock1[9], 3);
    const auto value = [&](int index) {
        double v = 0.0;
        std::memcpy(&v, saved.optionBlock2.data() + 2 * index, sizeof v);
        return v;
    };
    EXPECT_EQ(value(0), 1e-5);
    EXPECT_EQ(value(5), 95.0);
    EXPECT_EQ(value(7), 200.0);
    EXPECT_EQ(value(8), 700.0);
    EXPECT_EQ(value(9), 350.0);

    const Finished again = runRegression({"--casebook", casebook.string(), "--items", "1"});
    ASSERT_EQ(again.status, 0) << again.err;
    const auto summary = [](const std::string& out) { return out.substr(out.find("Estimation Results")); };
    ASSERT_NE(again.out.find("Estimation Results"), std::string::npos) << again.out;
    EXPECT_EQ(summary(again.out), summary(run.out));
}

TEST(NonlinRun, BadInputIsRefusedOrNamed)
{
    const std::string orange = (testDataDir() / "shared" / "data" / "Orange.csv").string();
    const auto launch = [&](const std::string& dependent, const std::string& function) {
        return runRegression({"--data", orange, "--command", "32967", "--field", "1=" + dependent, "--field",
                                    "2=" + function, "--items", "1"});
    };
    // Back to the input dialog: no independent variable, or more than twelve unknowns.
    for (const char* function : {"a*b", "a+b+c+d+e+f+g+h+i+j+k+l+m*age"}) {
        const Finished run = launch("circumfere", function);
        EXPECT_EQ(run.status, 2) << function << "\n" << run.out;
    }
    // The exponent of a number is no unknown: 1E-3 leaves b the only one.
    const Finished exponent = launch("circumfere", "b*age*1E-3");
    EXPECT_NE(exponent.out.find("   b = "), std::string::npos) << exponent.out;
    EXPECT_EQ(exponent.out.find("   E = "), std::string::npos) << exponent.out;
    EXPECT_NE(launch("circumfere", "age*2").out.find("The model entered is not valid."), std::string::npos);
    EXPECT_NE(launch("circumfere*0+1", "a*age").out.find("Data values are all equal."), std::string::npos);
}

} // namespace
} // namespace orvan::test

// Nonlinear Regression run by orvan-run through the regression module: the logistic growth
// curve of the orange trees against R (tests/data/nonlin/orange_nls.R), the Casebook that keeps
// its options and starting values, and the refusals of bad input.

#include <gtest/gtest.h>

#include <cctype>
#include <algorithm>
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

// R's values by key; "NA" (no value) reads as NaN.
std::map<std::string, std::vector<double>> reference(const char* file = "orange_ref.txt")
{
    return readReferenceValues(testDataDir() / "nonlin" / file);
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

// Predictions, lower prediction limits, studentized residuals, leverages and estimates written at
// full precision, fitted on every row and on trees 1 to 4 only (R: orange_saved.R); the rows
// outside the selection keep predictions and limits but have no residual or leverage.
TEST(NonlinRun, SaveResultsWritesRsValuesAndTheFunctionInPieces)
{
    const auto r = reference("orange_saved.txt");
    for (const std::string selection : {"all", "select"}) {
        const TempDir folder;
        const fs::path out = folder.path() / "out.csv";
        std::vector<std::string> more = {"--save-results", "107=P",  "--save-results", "109=LO",
                                         "--save-results", "129=SR", "--save-results", "130=LEV",
                                         "--save-results", "133=B",  "--save-results", "134=F",
                                         "--items",        "1",      "--save-data",    out.string()};
        if (selection == "select")
            more.insert(more.end(), {"--field", "4=Tree<5"});
        const Finished run = runRegression(orangeCurve(more));
        ASSERT_EQ(run.status, 0) << run.err;
        const auto rows = csvRows(readFile(out));
        ASSERT_EQ(rows.size(), 36u) << readFile(out);
        const std::vector<std::string>& header = rows[0];
        const auto column = [&](const std::string& name) {
            return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin());
        };
        const struct {
            const char* name;
            const char* key;
        } saved[] = {{"P", "_predicted"}, {"LO", "_lower"}, {"SR", "_studentized"}, {"LEV", "_leverage"}};
        for (const auto& result : saved) {
            const std::vector<double>& expected = r.at(selection + result.key);
            const bool byRow = std::string(result.name) == "SR" || std::string(result.name) == "LEV";
            for (std::size_t row = 1; row <= 35; ++row) {
                const std::string& cell = rows[row].at(column(result.name));
                const bool outside = selection == "select" && row > 28;
                if (std::isnan(expected[row - 1]) || (byRow && outside)) {
                    EXPECT_EQ(cell, "") << selection << " " << result.name << " row " << row;
                    continue;
                }
                ASSERT_FALSE(cell.empty()) << selection << " " << result.name << " row " << row;
                EXPECT_NEAR(std::stod(cell), expected[row - 1], 1e-8 * std::max(1.0, std::fabs(expected[row - 1])))
                    << selection << " " << result.name << " row " << row;
            }
        }
        const std::vector<double>& coefficients = r.at(selection + "_coefficients");
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_NEAR(std::stod(rows[k + 1].at(column("B"))), coefficients[k], 1e-8 * coefficients[k]);
        EXPECT_EQ(rows[4].at(column("B")), "");
        EXPECT_EQ(rows[1].at(column("F")), "Asym/(1+EXP((xmid-age)/sc");
        EXPECT_EQ(rows[2].at(column("F")), "al))");
        EXPECT_EQ(rows[3].at(column("F")), "");
    }
}

// ABS(b)*x against values that fall with x (negative_slope.csv): the least squares lie at the
// kink b = 0, where no step lowers the sum of squares and the search stops at the Marquardt
// limit. The stop keeps its estimate, and Save Results writes the rows' values at it: the
// leverage of a model of one unknown whose derivative is +/- x is x^2 / sum x^2 = x^2 / 385.
TEST(NonlinRun, AStopAtTheMarquardtLimitSavesItsResults)
{
    const TempDir folder;
    const fs::path out = folder.path() / "out.csv";
    const Finished run = runRegression(
        {"--data", (testDataDir() / "nonlin" / "negative_slope.csv").string(), "--command", "32967", "--field", "1=y",
         "--field", "2=ABS(b)*x", "--dialog", "781:141=1", "--option", "1:143=1000", "--option", "1:144=10000",
         "--items", "1", "--save-results", "107=P", "--save-results", "130=LEV", "--save-results", "133=B",
         "--save-data", out.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_NE(run.out.find("Estimation stopped due to Marquardt parameter exceeding limit."), std::string::npos)
        << run.out;
    const auto rows = csvRows(readFile(out));
    ASSERT_EQ(rows.size(), 11u) << readFile(out);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"x", "y", "P", "LEV", "B"}));
    ASSERT_FALSE(rows[1][4].empty());
    const double b = std::stod(rows[1][4]);
    for (std::size_t row = 1; row <= 10; ++row) {
        const double x = static_cast<double>(row);
        EXPECT_NEAR(std::stod(rows[row][2]), std::fabs(b) * x, 1e-15) << row;
        EXPECT_NEAR(std::stod(rows[row][3]), x * x / 385.0, 1e-12) << row;
    }
}

// The Commentator's summary gives the fitted equation and the fit's statistics; the
// correlation sentence counts every pair of a five-unknown model, not only the pairs of the
// last block of columns.
TEST(NonlinRun, TheCommentatorSpeaksOfTheFitAndCountsEveryCorrelation)
{
    const Finished run = runRegression(orangeCurve({"--items", "1", "--commentator", "on"}));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string summary = oneLine(itemText(run.out, 1));
    for (const char* piece : {"192.688/(1+EXP((728.756-age)/353.534))",
                              "terminated successfully after",
                              "explains 84.4435% of the variability in circumfere.",
                              "the standard deviation of the residuals to be 23.3721.",
                              "The mean absolute error (MAE) of 17.9015 is the average",
                              "Because the DW value is less than 1.4",
                              "asymptotic 95.0% confidence intervals"})
        EXPECT_NE(summary.find(piece), std::string::npos) << piece << "\n" << summary;

    const std::string orange = (testDataDir() / "shared" / "data" / "Orange.csv").string();
    const Finished quartic = runRegression({"--data", orange, "--command", "32967", "--field", "1=circumfere",
                                            "--field", "2=a+b*(age/1000)+c*(age/1000)^2+d*(age/1000)^3+e*(age/1000)^4",
                                            "--items", "2", "--commentator", "on"});
    ASSERT_EQ(quartic.status, 0) << quartic.err;
    const std::string pane = itemText(quartic.out, 2);
    // The pairs above 0.5 as the matrix prints them: row r, column j > r.
    const char* names[] = {"a", "b", "c", "d", "e"};
    std::vector<std::vector<double>> matrix;
    std::istringstream lines(pane);
    for (std::string line; std::getline(lines, line);)
        for (const char* name : names)
            if (line.rfind(std::string(name) + " ", 0) == 0) {
                std::istringstream values(line.substr(1));
                std::vector<double> row;
                for (double v; values >> v;)
                    row.push_back(v);
                matrix.push_back(row);
            }
    ASSERT_EQ(matrix.size(), 10u) << pane; // two blocks of five rows
    int large = 0, lastBlock = 0;
    for (int row = 0; row < 5; ++row)
        for (int j = row + 1; j < 5; ++j) {
            const double value = j < 4 ? matrix[static_cast<std::size_t>(row)][static_cast<std::size_t>(j)]
                                       : matrix[static_cast<std::size_t>(5 + row)][0];
            large += std::fabs(value) > 0.5 ? 1 : 0;
            lastBlock += j == 4 && std::fabs(value) > 0.5 ? 1 : 0;
        }
    ASSERT_GT(large, lastBlock) << pane;
    EXPECT_NE(oneLine(pane).find("there are " + std::to_string(large) + " correlations with absolute values greater than 0.5."),
              std::string::npos)
        << pane;
}

// The Plot of Fitted Model draws the curve over the chosen variable; the other variables are
// held at the middle of their range and named with their value in the legend.
TEST(NonlinRun, ThePlotOfTheFittedModelHoldsTheOtherVariables)
{
    const TempDir folder;
    const std::string orange = (testDataDir() / "shared" / "data" / "Orange.csv").string();
    const Finished run = runRegression({"--data", orange, "--command", "32967", "--field", "1=circumfere", "--field",
                                        "2=a*Tree+b*age", "--items", "8", "--graphs", folder.path().string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string svg = readFile(folder.path() / "item-8.svg");
    EXPECT_NE(svg.find(">age=800.0<"), std::string::npos) << svg;
    EXPECT_NE(svg.find(">Tree<"), std::string::npos);
    EXPECT_NE(svg.find(">Plot of Fitted Model<"), std::string::npos);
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

// Rows of leverage 1 in every analysis that prints and saves the influence of a row, through
// orvan-run (the regressions on units.csv, a mixture experiment on the blends of mixture.csv):
// R's hatvalues are exactly 1 there, while each analysis' own computation can
// leave the value some units of its last digits off 1, either way. The leverage saved is 1, the
// studentized residual, DFITS and Mahalanobis distance saved are 999999999.99, and the
// influential points pane lists the row with the same values; the other rows carry R's leverages.
// Rows outside the fit far from the data (far_row.csv) keep their leverages above 1.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/orvan_run.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

constexpr double kUndefined = 999999999.99;

struct Case {
    const char* analysis;
    const char* reference;           // the line of units_ref.txt with R's hatvalues of the same fit
    std::vector<std::string> launch; // the data and the analysis

    // Save Results check boxes of the studentized residuals and the leverages, then of DFITS and
    // the Mahalanobis distances where the analysis offers them.
    std::vector<const char*> saved;
    int influentialItem;
    // 999999999.99 as the influential points pane prints it, and how many of its columns do.
    const char* undefinedPrinted;
    int undefinedListed;
};

// The saved columns of those names (by default SRES, LEV, DFITS and MD) that the file holds, as
// numbers (an empty cell is NaN).
std::map<std::string, std::vector<double>> savedColumns(const std::filesystem::path& csv,
                                                        const std::vector<std::string>& names = {"SRES", "LEV",
                                                                                                 "DFITS", "MD"})
{
    const std::vector<std::vector<std::string>> rows = csvRows(readFile(csv));
    std::map<std::string, std::vector<double>> columns;
    if (rows.empty())
        return columns;
    for (std::size_t c = 0; c < rows[0].size(); ++c)
        for (const std::string& name : names)
            if (rows[0][c] == name)
                for (std::size_t r = 1; r < rows.size(); ++r)
                    columns[name].push_back(c < rows[r].size() && !rows[r][c].empty() ? std::stod(rows[r][c]) : NAN);
    return columns;
}

// The pane's line for the data row (its number right-aligned in six places), as words.
std::vector<std::string> listedRow(const std::string& pane, std::size_t row)
{
    char start[16];
    std::snprintf(start, sizeof start, "%6zu ", row);
    return lineWords(pane, start);
}

// A simplex-centroid design of components A, B and C made from the menu, saved as `design`.
void makeMixtureDesign(const std::filesystem::path& design)
{
    const Finished made = runOrvan(
        std::vector<std::string>{"--time",   "1000000000", "--command", "32901",     "--dialog",    "570:178=1",
                                 "--dialog", "570:142=3",  "--dialog",  "639:141=A", "--dialog",    "639:177=1",
                                 "--dialog", "639:141=B",  "--dialog",  "639:178=1", "--dialog",    "639:141=C",
                                 "--dialog", "572:141=y",  "--dialog",  "574:347=1", "--dialog",    "640:177=1",
                                 "--dialog", "640:107=1",  "--dialog",  "640:108=0", "--save-data", design.string()},
        {.modules = regressionModuleDir()});
    ASSERT_EQ(made.status, 0) << made.out << made.err;
}

// The blends and responses of mixture.csv typed over the design's rows (its columns 2 to 5).
std::vector<std::string> typedBlends()
{
    std::vector<std::string> arguments;
    const std::vector<std::vector<std::string>> rows = csvRows(readFile(dataFile("leverage", "mixture.csv")));
    for (std::size_t r = 1; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            arguments.insert(arguments.end(),
                             {"--type", std::to_string(c + 2) + "," + std::to_string(r) + "=" + rows[r][c]});
    return arguments;
}

TEST(LeverageOneRun, RowsOfLeverageOneAreOneInPanesAndSavedColumns)
{
    const std::string sres = "=SRES", lev = "=LEV", dfits = "=DFITS", md = "=MD";
    const TempDir designs;
    const std::filesystem::path design = designs.path() / "mixture.kdx";
    ASSERT_NO_FATAL_FAILURE(makeMixtureDesign(design));
    std::vector<std::string> mixture = {"--data", design.string()};
    for (const std::string& argument : typedBlends())
        mixture.push_back(argument);
    mixture.insert(mixture.end(), {"--command", "32904", "--input", "116=y"});
    const std::string units = dataFile("leverage", "units.csv").string();
    const auto on = [&](std::vector<std::string> launch) {
        launch.insert(launch.begin(), {"--data", units});
        return launch;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"Simple Regression", "simple", on({"--command", "32793", "--field", "1=y", "--field", "2=x1"}),
         {"113", "128"}, 6, "999999999.99", 1},
        // Multiple Regression's factoring leaves this leverage exactly 1: the row checks the rest.
        {"Multiple Regression", "multiple", on({"--command", "32794", "--field", "1=y", "--field", "2=x1\r\nx2"}),
         {"129", "130", "131", "132"}, 7, "1.E9", 2},
        {"Polynomial Regression", "quadratic", on({"--command", "32930", "--input", "116=y", "--input", "122=x3"}),
         {"129", "130", "131", "132"}, 7, "1.E9", 2},
        {"General Linear Models", "lines",
         on({"--command", "32963", "--field", "1=y", "--field", "2=g", "--field", "3=x2", "--field",
             "6=A\r\nB\r\nA*B"}),
         {"129", "130", "131", "132"}, 7, "999999999.99", 3},
        {"Calibration Models", "simple", on({"--command", "32964", "--field", "1=y", "--field", "2=x1"}),
         {"128", "129"}, 7, "999999999.99", 1},
        {"Comparison of Regression Lines", "lines",
         on({"--command", "32965", "--field", "1=y", "--field", "2=x2", "--field", "3=g"}),
         {"129", "130", "131", "132"}, 6, "999999999.99", 3},
        {"Nonlinear Regression", "quadratic",
         on({"--command", "32967", "--field", "1=y", "--field", "2=a+b*x3+c*x3^2", "--dialog", "781:141=1",
             "--dialog", "781:142=1", "--dialog", "781:143=1"}),
         {"129", "130", "131", "132"}, 5, "999999999.99", 3},
        {"Logistic Regression", "logistic",
         on({"--command", "32969", "--field", "1=k/m", "--field", "2=m", "--field", "3=x1"}),
         {"129", "130", "131", "132"}, 7, "999999999.99", 3},
        {"Analyze Mixture", "mixture", mixture, {"129", "130", "131", "132"}, 6, "1.E9", 2},
    };
    // clang-format on
    const auto reference = readReferenceValues(dataFile("leverage", "units_ref.txt"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.analysis);
        const TempDir folder;
        const std::filesystem::path sheet = folder.path() / "saved.csv";
        std::vector<std::string> arguments = c.launch;
        arguments.insert(arguments.end(), {"--commentator", "off"});
        const std::string names[] = {sres, lev, dfits, md};
        for (std::size_t k = 0; k < c.saved.size(); ++k)
            arguments.insert(arguments.end(), {"--save-results", c.saved[k] + names[k]});
        arguments.insert(arguments.end(), {"--save-data", sheet.string()});
        const Finished run = runOrvan(arguments, {.modules = regressionModuleDir()});
        ASSERT_EQ(run.status, 0) << run.err;

        const std::vector<double>& hat = reference.at(c.reference);
        auto saved = savedColumns(sheet);
        ASSERT_EQ(saved.size(), c.saved.size()) << readFile(sheet);
        const std::string pane = itemText(run.out, c.influentialItem);
        ASSERT_NE(pane.find("Influential Points"), std::string::npos) << run.out;
        for (std::size_t r = 0; r < hat.size(); ++r) {
            SCOPED_TRACE("row " + std::to_string(r + 1));
            ASSERT_EQ(saved.at("LEV").size(), hat.size());
            if (hat[r] != 1.0) {
                EXPECT_NEAR(saved.at("LEV")[r], hat[r], 1e-12);
                for (const auto& [name, values] : saved)
                    EXPECT_NE(values[r], kUndefined) << name;
                continue;
            }
            for (const auto& [name, values] : saved)
                EXPECT_EQ(values[r], name == "LEV" ? 1.0 : kUndefined) << name;
            // The pane lists the row with its leverage and the undefined value for each statistic.
            const std::vector<std::string> listed = listedRow(pane, r + 1);
            ASSERT_FALSE(listed.empty()) << pane;
            int undefined = 0;
            bool one = false;
            for (const std::string& word : listed) {
                undefined += word == c.undefinedPrinted ? 1 : 0;
                one = one || word == "1.0";
            }
            EXPECT_TRUE(one) << pane;
            EXPECT_EQ(undefined, c.undefinedListed) << pane;
        }
    }
}

// Rows outside the fit far from the data: row 9 (no y) to predict and row 10 excluded. Their
// leverages are above 1 (R: x0 (X'X)^-1 x0' of the fitted rows) and are saved as they are, with
// the forecast's standard error and limits that follow from them; the fitted rows keep theirs.
TEST(LeverageOneRun, RowsOutsideTheFitFarFromTheDataKeepLeveragesAboveOne)
{
    struct Far {
        const char* analysis;
        const char* reference;            // the line of far_row_ref.txt with R's leverages
        std::vector<std::string> launch;  // the analysis, its fields and its saved columns
        std::vector<std::size_t> outside; // the rows (from 0) outside the fit that it saves
        bool forecasts;                   // also saves row 9's forecast error and limits (108 to 110)
        double tolerance;                 // relative
    };
    const std::string data = dataFile("leverage", "far_row.csv").string();
    const auto on = [&](std::vector<std::string> launch, const char* leverage, bool forecasts) {
        launch.insert(launch.begin(), {"--data", data});
        launch.insert(launch.end(), {"--exclude", "10", "--save-results", std::string(leverage) + "=LEV"});
        if (forecasts)
            launch.insert(launch.end(),
                          {"--save-results", "108=SEF", "--save-results", "109=LOWER", "--save-results", "110=UPPER"});
        return launch;
    };
    // clang-format off
    const std::vector<Far> cases = {
        // Simple Regression saves the leverage of a row with y or excluded.
        {"Simple Regression", "linear", on({"--command", "32793", "--field", "1=y", "--field", "2=x"}, "128", false),
         {9}, false, 1e-12},
        {"Multiple Regression", "linear", on({"--command", "32794", "--field", "1=y", "--field", "2=x"}, "130", true),
         {8, 9}, true, 1e-12},
        {"Polynomial Regression", "quadratic",
         on({"--command", "32930", "--input", "116=y", "--input", "122=x"}, "130", false), {8, 9}, false, 1e-12},
        {"General Linear Models", "linear",
         on({"--command", "32963", "--field", "1=y", "--field", "3=x", "--field", "6=A"}, "130", true), {8, 9}, true,
         1e-12},
        // Calibration Models saves the leverage of a row without y, not of an excluded one.
        {"Calibration Models", "linear", on({"--command", "32964", "--field", "1=y", "--field", "2=x"}, "129", false),
         {8}, false, 1e-12},
        // The nonlinear fit's gradient is its estimate's, to some ten digits.
        {"Nonlinear Regression", "linear",
         on({"--command", "32967", "--field", "1=y", "--field", "2=a+b*x", "--dialog", "781:141=1", "--dialog",
             "781:142=1"}, "130", true),
         {8, 9}, true, 1e-9},
    };
    // clang-format on
    const auto reference = readReferenceValues(dataFile("leverage", "far_row_ref.txt"));
    for (const Far& c : cases) {
        SCOPED_TRACE(c.analysis);
        const TempDir folder;
        const std::filesystem::path sheet = folder.path() / "saved.csv";
        std::vector<std::string> arguments = c.launch;
        arguments.insert(arguments.end(), {"--commentator", "off", "--items", "1", "--save-data", sheet.string()});
        const Finished run = runOrvan(arguments, {.modules = regressionModuleDir()});
        ASSERT_EQ(run.status, 0) << run.err;
        const auto saved = savedColumns(sheet, {"LEV", "SEF", "LOWER", "UPPER"});
        ASSERT_EQ(saved.at("LEV").size(), 10u) << readFile(sheet);
        const std::vector<double>& hat = reference.at(c.reference);
        std::vector<std::size_t> checked = {0, 1, 2, 3, 4, 5, 6, 7};
        checked.insert(checked.end(), c.outside.begin(), c.outside.end());
        for (const std::size_t r : checked) {
            SCOPED_TRACE("row " + std::to_string(r + 1));
            EXPECT_NEAR(saved.at("LEV")[r], hat[r], c.tolerance * hat[r]);
        }
        ASSERT_GT(hat[8], 5.0);
        ASSERT_GT(hat[9], 6.0);
        if (!c.forecasts)
            continue;
        const double error = reference.at("forecast_error")[0];
        const std::vector<double>& limits = reference.at("forecast_limits");
        EXPECT_NEAR(saved.at("SEF").at(8), error, c.tolerance * error);
        EXPECT_NEAR(saved.at("LOWER").at(8), limits[0], c.tolerance * limits[0]);
        EXPECT_NEAR(saved.at("UPPER").at(8), limits[1], c.tolerance * limits[1]);
    }
}

} // namespace
} // namespace orvan::test

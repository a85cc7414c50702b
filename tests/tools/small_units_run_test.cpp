// The regression analyses on a response in small units: R's mtcars with mpg scaled by 1e-6 and
// 1e-9; at 1e-9 every sum of squares lies below 1e-10 and some residuals too, all of them real. Each fit
// judges round-off against the size of its data, so that its standard errors, R-squared, residual
// statistics and saved residuals agree with R's lm (tests/data/small_units/references.txt,
// small_units.R); an absolute 1e-10 took such data for an exact fit or its residuals for zeros.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/csv_table.h"
#include "tests/support/orvan_run.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

std::map<std::string, std::vector<double>> reference()
{
    return readReferenceValues(dataFile("small_units", "references.txt"));
}

// The number at place `index` (from 0) of the first line of the text that starts with `start`;
// NaN without one.
double wordOf(const std::string& text, const std::string& start, std::size_t index)
{
    const std::vector<std::string> words = lineWords(text, start);
    return index < words.size() ? csvNumber(words[index]) : std::nan("");
}

// A printed value is R's rounded to six significant digits.
void expectPrinted(double printed, double expected, const std::string& what)
{
    EXPECT_NEAR(printed, expected, 5.1e-6 * std::fabs(expected)) << what;
}

// A printed number: the line's start, the place of the number on it, and R's value by name and
// place.
struct Printed {
    std::string start;
    std::size_t index;
    std::string name;
    std::size_t at = 0;
};

// An analysis of R's mtcars launched with `launch`, with its item `item` printed; with a sheet
// named, its residuals saved in it as RES.
Finished runOnMtcars(const std::vector<std::string>& launch, int item, const std::filesystem::path& sheet)
{
    std::vector<std::string> arguments{"--data", sharedFile("data/mtcars.csv").string()};
    arguments.insert(arguments.end(), launch.begin(), launch.end());
    arguments.insert(arguments.end(), {"--commentator", "off", "--items", std::to_string(item)});
    if (!sheet.empty())
        arguments.insert(arguments.end(), {"--save-results", "128=RES", "--save-data", sheet.string()});
    return runOrvan(arguments, {.modules = regressionModuleDir()});
}

// The printed standard errors of a fit's coefficients (the lines starting with `labels`), its
// standard error of estimate and R-squared (after `rSquared`), then `more`.
std::vector<Printed> fitted(const std::string& fit, const std::vector<std::string>& labels, const std::string& rSquared,
                            const std::vector<Printed>& more = {})
{
    std::vector<Printed> printed;
    for (std::size_t i = 0; i < labels.size(); ++i)
        printed.push_back({labels[i] + " ", 2, fit + ".se", i});
    printed.push_back({"Standard Error of Est. = ", 5, fit + ".sigma"});
    printed.push_back({rSquared, 2, fit + ".r2"});
    printed.insert(printed.end(), more.begin(), more.end());
    return printed;
}

TEST(SmallUnitsRun, RegressionsOfAResponseInSmallUnitsAgreeWithR)
{
    const auto r = reference();
    struct Case {
        std::string analysis;
        std::vector<std::string> launch;
        std::vector<Printed> printed; // in item 1, or in `item`; the names without their scale
        std::string residuals;        // R's residuals the saved column 128 holds; none when empty
        int item = 1;
    };
    for (const int scale : {6, 9}) {
        const std::string unit = std::to_string(scale);
        SCOPED_TRACE("mpg*1e-" + unit);
        const std::string y = "mpg*1e-" + unit;
        const std::vector<Case> cases = {
            {"Simple Regression",
             {"--command", "32793", "--field", "1=" + y, "--field", "2=wt"},
             fitted("simple", {"Intercept", "Slope"}, "R-squared = "),
             ""},
            {"Calibration Models",
             {"--command", "32964", "--field", "1=" + y, "--field", "2=wt"},
             fitted("simple", {"Intercept", "Slope"}, "R-Squared = "),
             ""},
            {"Multiple Regression",
             {"--command", "32794", "--field", "1=" + y, "--field", "2=wt\r\nhp"},
             fitted("multiple", {"CONSTANT", "wt", "hp"}, "R-squared = "),
             "multiple"},
            {"Polynomial Regression",
             {"--command", "32930", "--input", "116=" + y, "--input", "122=wt"},
             fitted("poly", {"CONSTANT", "wt", "wt^2"}, "R-squared = "),
             "poly"},
            {"General Linear Models",
             {"--command", "32963", "--field", "1=" + y, "--field", "3=wt\r\nhp"},
             {{"Mean absolute error = ", 4, "multiple.mae"}, {"Durbin-Watson statistic = ", 3, "multiple.dw"}},
             "multiple"},
            {"Comparison of Regression Lines",
             {"--command", "32965", "--field", "1=" + y, "--field", "2=wt", "--field", "3=am"},
             fitted("lines", {"CONSTANT", "wt", "am=1", "wt*am=1"},
                    "R-Squared = ", {{"Mean absolute error = ", 4, "lines.mae"}}),
             "lines"},
            // Starting values of the order of the estimates.
            {"Nonlinear Regression",
             {"--command", "32967", "--field", "1=" + y, "--field", "2=a+b*wt", "--dialog",
              "781:141=1e-" + std::to_string(scale - 1), "--dialog", "781:142=1e-" + unit},
             {{"Mean absolute error = ", 4, "simple.mae"}, {"Durbin-Watson statistic = ", 3, "simple.dw"}},
             ""},
            // The ridge trace at 0 is the least-squares fit, in Y's units.
            {"Ridge Regression",
             {"--command", "32968", "--field", "1=" + y, "--field", "2=wt\r\nhp"},
             {{"0.0 ", 1, "multiple.coef", 1}, {"0.0 ", 2, "multiple.coef", 2}},
             "",
             2},
        };
        // simple.se at 1e-9 is simple9.se.
        const auto named = [&](const std::string& name) {
            const std::size_t dot = name.find('.');
            return r.at(name.substr(0, dot) + unit + name.substr(dot));
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.analysis);
            const TempDir folder;
            const std::filesystem::path sheet = folder.path() / "saved.csv";
            const Finished run = runOnMtcars(c.launch, c.item, c.residuals.empty() ? "" : sheet);
            ASSERT_EQ(run.status, 0) << run.err;
            const std::string text = itemText(run.out, c.item);
            for (const Printed& p : c.printed)
                expectPrinted(wordOf(text, p.start, p.index), named(p.name).at(p.at), p.start + "\n" + text);
            if (c.residuals.empty())
                continue;
            // At 1e-9 residuals below 1e-10 among them (3.7E-11, 5.4E-12) are real and saved as
            // they are.
            const std::vector<double> saved = readCsv(sheet).numbers("RES");
            const std::vector<double> expected = named(c.residuals + ".residuals");
            ASSERT_EQ(saved.size(), expected.size());
            const double sigma = named(c.residuals + ".sigma")[0];
            for (std::size_t row = 0; row < saved.size(); ++row)
                EXPECT_NEAR(saved[row], expected[row], 1e-9 * sigma) << "row " << row + 1;
        }
    }
}

// The other side of the same rule: an exact fit of large values leaves residuals of a unit or two
// in the values' last digit (1.5e-11 near 100000), which are round-off however little the values
// vary: every residual, saved or summed, is 0 as before.
TEST(SmallUnitsRun, AnExactFitOfLargeValuesKeepsResidualsOfZero)
{
    const std::string y = "100000+0.1*wt+0.003*hp";
    struct Case {
        std::string analysis;
        std::vector<std::string> launch;
        bool summed; // item 1 prints the mean absolute error
    };
    const std::vector<Case> cases = {
        {"Multiple Regression", {"--command", "32794", "--field", "1=" + y, "--field", "2=wt\r\nhp"}, false},
        {"Polynomial Regression", {"--command", "32930", "--input", "116=100000+0.1*wt", "--input", "122=wt"}, true},
        {"General Linear Models", {"--command", "32963", "--field", "1=" + y, "--field", "3=wt\r\nhp"}, true},
        {"Comparison of Regression Lines",
         {"--command", "32965", "--field", "1=100000+0.1*wt", "--field", "2=wt", "--field", "3=am"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.analysis);
        const TempDir folder;
        const std::filesystem::path sheet = folder.path() / "saved.csv";
        const Finished run = runOnMtcars(c.launch, 1, sheet);
        ASSERT_EQ(run.status, 0) << run.err;
        if (c.summed) {
            EXPECT_EQ(wordOf(itemText(run.out, 1), "Mean absolute error = ", 4), 0.0) << itemText(run.out, 1);
        }
        const std::vector<double> saved = readCsv(sheet).numbers("RES");
        ASSERT_EQ(saved.size(), 32u);
        for (std::size_t row = 0; row < saved.size(); ++row)
            EXPECT_EQ(saved[row], 0.0) << "row " << row + 1;
    }
}

} // namespace
} // namespace orvan::test

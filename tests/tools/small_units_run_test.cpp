// The fitting analyses on data in small units: R's mtcars with mpg (or the factors of a logistic
// model) scaled by 1e-6 and 1e-9; at 1e-9 every sum of squares lies below 1e-10 and some
// residuals too, all of them real. Each fit judges round-off against the size of its data, so
// that its estimates, standard errors, R-squared, residual statistics and saved residuals agree
// with R's lm, nls and glm (tests/data/small_units/references.txt, small_units.R); an absolute
// 1e-10 took such data for an exact fit or its residuals for zeros.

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
            // An exponential model, whose estimates R's nls gives.
            {"Nonlinear Regression",
             {"--command", "32967", "--field", "1=" + y, "--field", "2=a*exp(b*wt)", "--dialog",
              "781:141=4e-" + std::to_string(scale - 1), "--dialog", "781:142=-0.3"},
             {{"a ", 1, "exp.coef", 0},
              {"a ", 2, "exp.se", 0},
              {"b ", 1, "exp.coef", 1},
              {"b ", 2, "exp.se", 1},
              {"Standard Error of Est. = ", 5, "exp.sigma"},
              {"Mean absolute error = ", 4, "exp.mae"},
              {"Durbin-Watson statistic = ", 3, "exp.dw"}},
             ""},
            // The factors in small units: the coefficients are large, their fit the same.
            {"Logistic Regression",
             {"--command", "32969", "--field", "1=am", "--field", "3=wt*1e-" + unit + "\r\nhp*1e-" + unit},
             {{"CONSTANT ", 1, "logit.coef", 0},
              {"CONSTANT ", 2, "logit.se", 0},
              {"wt*1e-" + unit + " ", 1, "logit.coef", 1},
              {"wt*1e-" + unit + " ", 2, "logit.se", 1},
              {"hp*1e-" + unit + " ", 1, "logit.coef", 2},
              {"hp*1e-" + unit + " ", 2, "logit.se", 2},
              {"Residual ", 1, "logit.deviance"}},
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

// The multivariate tests of responses in small units: the cross-product matrices they invert and
// factor are of 1e-18 at 1e-9, which an absolute bound on a pivot took for a singular matrix, so
// that the MANOVA of General Linear Models and the whole of Discriminant Analysis were refused.
// Their statistics are R's manova's, the same at every scale.
TEST(SmallUnitsRun, MultivariateTestsOfResponsesInSmallUnitsAgreeWithR)
{
    const auto r = reference();
    for (const int scale : {6, 9}) {
        const std::string unit = std::to_string(scale);
        SCOPED_TRACE("1e-" + unit);
        const auto scaled = [&](const std::string& name) { return name + "*1e-" + unit; };

        const Finished glm = runOrvan({"--data", sharedFile("data/mtcars.csv").string(), "--command", "32963",
                                       "--field", "1=" + scaled("mpg") + "\r\n" + scaled("qsec"), "--field",
                                       "2=cyl", "--option", "1:108=1", "--commentator", "off", "--items", "1"},
                                      {.modules = regressionModuleDir()});
        ASSERT_EQ(glm.status, 0) << glm.err;
        const std::string manova = itemText(glm.out, 1);
        const std::vector<double>& tests = r.at("manova" + unit + ".tests");
        const std::vector<Printed> printed = {{"Wilks' lambda = ", 3, "", 0},
                                              {"Pillai trace = ", 3, "", 1},
                                              {"Hotelling-Lawley trace = ", 3, "", 2},
                                              {"Roy's greatest root = ", 4, "", 3}};
        for (const Printed& p : printed)
            expectPrinted(wordOf(manova, p.start, p.index), tests.at(p.at), p.start + "\n" + manova);

        const Finished discrim =
            runOrvan({"--data", sharedFile("data/iris.csv").string(), "--command", "32908", "--input", "116=Species",
                      "--input", "671=" + scaled("Sepal.Leng") + "\r\n" + scaled("Sepal.Widt") + "\r\n" + scaled("Petal.Leng"),
                      "--commentator", "off", "--items", "1"},
                     {.modules = regressionModuleDir()});
        ASSERT_EQ(discrim.status, 0) << discrim.err;
        const std::string summary = itemText(discrim.out, 1);
        const std::vector<double>& eigenvalues = r.at("discrim" + unit + ".eigenvalues");
        expectPrinted(wordOf(summary, "     1 ", 1), eigenvalues.at(0), summary);
        expectPrinted(wordOf(summary, "     2 ", 1), eigenvalues.at(1), summary);
        expectPrinted(wordOf(summary, "   1 ", 1), r.at("discrim" + unit + ".wilks").at(0), summary);
    }
}

// A time series in small units keeps its small values through the adjustments: R's Nile flows
// scaled by 1e-9 less their linear trend are lm's residuals, four of them below 1e-8 (4.3E-9 in
// 1885), which an absolute bound took for round-off and printed as 0.0. The series of hormone
// levels scaled by the same is forecast as the series itself is, with its AR(1) and its mean
// scaled, where every value taken for 0 left a series of equal values and no forecasts.
TEST(SmallUnitsRun, ATimeSeriesInSmallUnitsKeepsItsSmallValues)
{
    const std::vector<double> expected = reference().at("nile9.trend");
    ASSERT_EQ(expected.size(), 100u);
    const Finished trend = runOrvan({"--data", sharedFile("data/Nile.csv").string(), "--command", "32897", "--input",
                                     "116=flow*1e-9", "--input", "176=1", "--input", "142=1871", "--option", "1:177=1",
                                     "--commentator", "off", "--items", "2"},
                                    {.modules = ORVAN_TIME_SERIES_MODULE_DIR});
    ASSERT_EQ(trend.status, 0) << trend.err;
    const std::string table = itemText(trend.out, 2);
    for (std::size_t row = 0; row < expected.size(); ++row) {
        const std::string year = std::to_string(1871 + row);
        expectPrinted(wordOf(table, year + " ", 2), expected[row], year + "\n" + table);
    }

    const auto forecast = [](const std::string& series) {
        return runOrvan({"--data", sharedFile("data/lh.csv").string(), "--command", "32900", "--input",
                         "116=" + series, "--input", "176=1", "--input", "142=1", "--option", "1:182=1", "--option",
                         "1:543=1", "--option", "1:108=1", "--commentator", "off", "--items", "1"},
                        {.modules = ORVAN_TIME_SERIES_MODULE_DIR});
    };
    const Finished plain = forecast("hormone");
    const Finished small = forecast("hormone*1e-9");
    ASSERT_EQ(plain.status, 0) << plain.err;
    ASSERT_EQ(small.status, 0) << small.err;
    const std::string summary = itemText(small.out, 1);
    EXPECT_EQ(wordOf(summary, "AR(1) ", 1), wordOf(itemText(plain.out, 1), "AR(1) ", 1)) << summary;
    expectPrinted(wordOf(summary, "Mean ", 1), 1e-9 * wordOf(itemText(plain.out, 1), "Mean ", 1), summary);
}

} // namespace
} // namespace orvan::test

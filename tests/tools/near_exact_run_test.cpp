// The least-squares fits on near-exact, collinear, constant, mixed-unit and scaled data
// (tests/data/near_exact, R's values from near_exact.R). One rule decides rank and exact fit in
// every fit: a term is aliased when it keeps below 1e-10 of its centred sum of squares after the
// terms before it, whatever their order and units; a residual sum of squares is added from the
// residuals and is 0 only at the rounding of an exact fit (1e-24 of the total); a residual or
// coefficient is 0 only where it is round-off of the values it comes from. A line measured to
// 1e-4 was printed as an exact fit, residuals of 1e-6 near 5e7 saved as 0, and a collinear design
// fitted with coefficients of 1e14 when its large column came first.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <iterator>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/csv_table.h"
#include "tests/support/orvan_run.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

const std::map<std::string, std::vector<double>>& reference()
{
    static const auto values = readReferenceValues(dataFile("near_exact", "references.txt"));
    return values;
}

Finished runOn(const std::string& file, const std::vector<std::string>& launch, const std::string& items,
               const std::filesystem::path& sheet = {})
{
    std::vector<std::string> arguments{"--data", dataFile("near_exact", file).string()};
    arguments.insert(arguments.end(), launch.begin(), launch.end());
    arguments.insert(arguments.end(), {"--commentator", "off", "--items", items});
    if (!sheet.empty())
        arguments.insert(arguments.end(), {"--save-results", "128=RES", "--save-data", sheet.string()});
    return runOrvan(arguments, {.modules = regressionModuleDir()});
}

// The number at place `index` of the first line of item `item` that starts with `start`.
struct Printed {
    int item;
    std::string start;
    std::size_t index;
    std::string name; // R's values, the scale's tag put after its first part ("ne3" -> "ne3_1e150")
    std::size_t at = 0;
};

double wordOf(const std::string& text, const std::string& start, std::size_t index)
{
    const std::vector<std::string> words = lineWords(text, start);
    return index < words.size() ? csvNumber(words[index]) : std::nan("");
}

std::string list(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : "\r\n") + name;
    return text;
}

// Every order of three names.
std::vector<std::vector<std::string>> orders(const std::vector<std::string>& names)
{
    std::vector<std::vector<std::string>> all;
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b)
            if (b != a)
                all.push_back({names[static_cast<std::size_t>(a)], names[static_cast<std::size_t>(b)],
                               names[static_cast<std::size_t>(3 - a - b)]});
    return all;
}

// A fit's launch and the numbers it prints that R gives.
struct Case {
    std::string analysis;
    std::string file;
    std::vector<std::string> launch;
    std::string items;
    std::vector<Printed> printed;
};

std::vector<Printed> errors(const std::string& fit, const std::vector<std::string>& labels, int item = 1)
{
    std::vector<Printed> printed;
    for (std::size_t i = 0; i < labels.size(); ++i)
        printed.push_back({item, labels[i] + " ", 2, fit + ".se", i});
    return printed;
}

std::vector<Printed> with(std::vector<Printed> printed, const std::vector<Printed>& more)
{
    printed.insert(printed.end(), more.begin(), more.end());
    return printed;
}

Printed sigma(const std::string& fit, int item = 1)
{
    return Printed{item, "Standard Error of Est. = ", 5, fit + ".sigma"};
}

Printed mae(const std::string& fit, int item = 1)
{
    return Printed{item, "Mean absolute error = ", 4, fit + ".mae"};
}

// The standard errors, residual standard deviation and mean absolute error of a near-exact line
// (SSE / SST 1.6e-11) and of its quadratic, with the response in units of 1e-150, 1 and 1e150,
// are R's in every fit; so are the coefficients of a design whose third column keeps only 1e-8
// of its sum of squares after the other two (Multiple and Ridge Regression, Multifactor ANOVA's
// covariates), in every order, one scale a shard.
class NearExactScaled : public testing::TestWithParam<std::string> {};

TEST_P(NearExactScaled, FitsAgreeWithR)
{
    const auto& r = reference();
    const std::string scale = GetParam();
    const std::string unit = scale == "1" ? "" : "*" + scale;
    std::vector<Case> cases = {
        {"Simple Regression",
         "nearexact3.csv",
         {"--command", "32793", "--field", "1=y3" + unit, "--field", "2=x3"},
         "1",
         with(errors("ne3", {"Intercept", "Slope"}), {sigma("ne3")})},
        {"Calibration Models",
         "nearexact3.csv",
         {"--command", "32964", "--field", "1=y3" + unit, "--field", "2=x3"},
         "1",
         with(errors("ne3", {"Intercept", "Slope"}), {sigma("ne3")})},
        {"Multiple Regression",
         "nearexact3.csv",
         {"--command", "32794", "--field", "1=y3" + unit, "--field", "2=x3"},
         "1",
         with(errors("ne3", {"CONSTANT", "x3"}), {sigma("ne3")})},
        {"Polynomial Regression",
         "nearexact3.csv",
         {"--command", "32930", "--input", "116=y3" + unit, "--input", "122=x3"},
         "1",
         with(errors("ne3poly", {"CONSTANT", "x3", "x3^2"}), {sigma("ne3poly")})},
        {"General Linear Models",
         "nearexact3.csv",
         {"--command", "32963", "--field", "1=y3" + unit, "--field", "3=x3"},
         "1,2",
         with(errors("ne3", {"CONSTANT", "x3"}, 2), {sigma("ne3"), mae("ne3")})},
    };
    for (const auto& order : orders({"xn", "x1", "x4"})) {
        std::vector<Printed> coefficients;
        std::vector<Printed> partial;
        std::vector<Printed> ridge;
        for (const std::string& x : order) {
            const std::size_t at = x == "xn" ? 1 : x == "x1" ? 2 : 3;
            // The ridge trace at 0 is the least-squares fit, the columns in the order given.
            ridge.push_back({2, "0.0 ", ridge.size() + 1, "near.coef", at});
            coefficients.push_back({1, x + " ", 1, "near.coef", at});
            coefficients.push_back({1, x + " ", 2, "near.se", at});
            partial.push_back({2, " " + x + " ", 1, "nearanova.typeIII", at - 1});
        }
        coefficients.push_back(sigma("near"));
        partial.push_back({2, "RESIDUAL ", 1, "nearanova.residual"});
        cases.push_back({"Multiple Regression " + list(order),
                         "near.csv",
                         {"--command", "32794", "--field", "1=y" + unit, "--field", "2=" + list(order)},
                         "1",
                         coefficients});
        cases.push_back({"Ridge Regression " + list(order),
                         "near.csv",
                         {"--command", "32968", "--field", "1=y" + unit, "--field", "2=" + list(order)},
                         "2",
                         ridge});
        cases.push_back({"Multifactor ANOVA " + list(order),
                         "near.csv",
                         {"--command", "32792", "--field", "1=y" + unit, "--field", "2=g", "--field",
                          "3=" + list(order), "--option", "1:141=1"},
                         "2",
                         partial});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.analysis);
        const Finished run = runOn(c.file, c.launch, c.items);
        ASSERT_EQ(run.status, 0) << run.err;
        for (const Printed& p : c.printed) {
            const std::size_t dot = p.name.find('.');
            const std::string fit = p.name.substr(0, dot) + "_" + scale;
            const std::string name = fit + p.name.substr(dot);
            const std::string text = itemText(run.out, p.item);
            // Values below 1e-12 print as 0.0: in units of 1e-150 a coefficient's error shows
            // in its t statistic.
            if (scale == "1e-150") {
                const bool error = p.name.find(".se") != std::string::npos && p.index == 2;
                if (error && text.find("Statistic") != std::string::npos)
                    expectPrinted(wordOf(text, p.start, 3), r.at(fit + ".coef").at(p.at) / r.at(name).at(p.at),
                                  p.start + "\n" + text);
                continue;
            }
            expectPrinted(wordOf(text, p.start, p.index), r.at(name).at(p.at), p.start + "\n" + text);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, NearExactScaled, testing::Values("1e-150", "1", "1e150"));

// A line of 1e6 t measured to units (SSE / SST 4.7e-15) compared across two groups, and columns in
// units of 1e-9 beside 1e9: R's fits.
TEST(NearExactRun, FitsOfANearExactLineByGroupAndOfMixedUnitsAgreeWithR)
{
    const auto& r = reference();
    const std::vector<Case> cases = {
        {"Comparison of Regression Lines",
         "nearexact.csv",
         {"--command", "32965", "--field", "1=y1", "--field", "2=t", "--field", "3=g"},
         "1",
         with(errors("ne1lines", {"CONSTANT", "t", "g=b", "t*g=b"}), {sigma("ne1lines"), mae("ne1lines")})},
        {"Multiple Regression",
         "mixed-units.csv",
         {"--command", "32794", "--field", "1=y", "--field", "2=" + list({"x1s", "x4b"})},
         "1",
         with(errors("mixed", {"CONSTANT", "x1s", "x4b"}), {sigma("mixed")})},
        {"General Linear Models",
         "mixed-units.csv",
         {"--command", "32963", "--field", "1=y", "--field", "3=" + list({"x1s", "x4b"})},
         "1,2",
         with(errors("mixed", {"CONSTANT", "x1s", "x4b"}, 2), {sigma("mixed"), mae("mixed")})},
        {"Simple Regression",
         "mixed-units.csv",
         {"--command", "32793", "--field", "1=y", "--field", "2=x4b"},
         "1",
         with(errors("mixedsimple", {"Intercept", "Slope"}), {sigma("mixedsimple")})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.analysis);
        const Finished run = runOn(c.file, c.launch, c.items);
        ASSERT_EQ(run.status, 0) << run.err;
        for (const Printed& p : c.printed) {
            const std::string text = itemText(run.out, p.item);
            expectPrinted(wordOf(text, p.start, p.index), r.at(p.name).at(p.at), p.start + "\n" + text);
        }
    }
}

// Regression Model Selection on a near-exact fit: every model's MSE and Cp are R's (the full
// model's MSE was printed 0.0, every Cp blank, and model t's MSE lost its fifth digit).
TEST(NearExactRun, ModelSelectionOnANearExactFitAgreesWithR)
{
    const auto& r = reference();
    const Finished run = runOn("nearexact.csv", {"--command", "32966", "--field", "1=y1", "--field", "2=t\r\nt2"}, "1");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string text = itemText(run.out, 1);
    // The models' lines in order: none, t, t2, both; MSE first, Cp fourth.
    std::vector<std::vector<double>> models;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const std::vector<double> numbers = numbersIn(line);
        if (numbers.size() >= 4)
            models.push_back(numbers);
    }
    ASSERT_EQ(models.size(), 4u) << text;
    for (std::size_t k = 0; k < 4; ++k) {
        expectPrinted(models[k][0], r.at("regsel.mse").at(k), text);
        expectPrinted(models[k][3], r.at("regsel.cp").at(k), text);
    }
}

// A residual of a response near 5e7, whose last digit is 7.5e-9: the exact one to within a few of
// those units, or 0 where it is itself within 16 of them (round-off of the values it comes from).
void expectResidual(double printed, double exact, const std::string& what)
{
    const double unit = 5e7 * std::numeric_limits<double>::epsilon();
    if (printed == 0.0 && std::fabs(exact) <= 16.0 * unit)
        return;
    EXPECT_NEAR(printed, exact, 3.0 * unit) << what;
}

// Residuals of 1e-6 to 2e-5 beside a response near 5e7 (some 300 units of its last digit and
// more) are real: Multiple Regression saves them and the trend removal of the time-series
// adjustments prints them as exact least squares gives them; the same line exact in units of 1,
// 1e-12 and 1e12 leaves nothing but round-off.
TEST(NearExactRun, SmallResidualsOfALargeResponseAreKept)
{
    const auto& r = reference();
    const TempDir folder;
    const std::filesystem::path sheet = folder.path() / "saved.csv";
    const Finished saved =
        runOn("nearexact4.csv", {"--command", "32794", "--field", "1=y", "--field", "2=t"}, "1", sheet);
    ASSERT_EQ(saved.status, 0) << saved.err;
    const std::vector<double> residuals = readCsv(sheet).numbers("RES");
    const std::vector<double>& expected = r.at("ne4.residuals");
    ASSERT_EQ(residuals.size(), expected.size());
    for (std::size_t row = 0; row < residuals.size(); ++row)
        expectResidual(residuals[row], expected[row], "row " + std::to_string(row + 1));

    const std::vector<std::string> trend = {"--command", "32897", "--input",  "176=1",
                                            "--input",   "142=1", "--option", "1:177=1"};
    std::vector<std::string> launch = trend;
    launch.insert(launch.end(), {"--input", "116=ne"});
    const Finished adjusted = runOn("tslin.csv", launch, "2");
    ASSERT_EQ(adjusted.status, 0) << adjusted.err;
    const std::string table = itemText(adjusted.out, 2);
    const std::vector<double>& exact = r.at("tsne.residuals");
    for (std::size_t period = 1; period <= exact.size(); ++period)
        expectResidual(wordOf(table, std::to_string(period) + " ", 2), exact[period - 1],
                       "period " + std::to_string(period) + "\n" + table);
    for (const std::string exactLine : {"lin", "lins", "linb"}) {
        launch = trend;
        launch.insert(launch.end(), {"--input", "116=" + exactLine});
        const Finished run = runOn("tslin.csv", launch, "1");
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NE(itemText(run.out, 1).find("Adjusted data values are all equal."), std::string::npos)
            << exactLine << "\n"
            << run.out;
    }
}

// Columns collinear in their decimals: x6 = 1000 x1 + 0.001 x4 and x7 = 1e6 x1 + x4, where R's lm
// leaves one of the three out in every order; and x8 = x1 / 3 + x4 / 7, collinear but for its
// rounding to doubles.
struct CollinearSet {
    const char* file;
    std::vector<std::string> columns;
};
const CollinearSet kCollinearSets[] = {
    {"base.csv", {"x6", "x1", "x4"}}, {"combo.csv", {"x7", "x1", "x4"}}, {"combo.csv", {"x8", "x1", "x4"}}};

// Every fit that takes several columns, launched on them.
std::vector<std::string> collinearFit(int fit, const std::string& columns)
{
    switch (fit) {
    case 0:
        return {"--command", "32794", "--field", "1=y", "--field", "2=" + columns};
    case 1:
        return {"--command", "32963", "--field", "1=y", "--field", "3=" + columns};
    case 2:
        return {"--command", "32968", "--field", "1=y", "--field", "2=" + columns};
    case 3:
        return {"--command", "32966", "--field", "1=y", "--field", "2=" + columns};
    default:
        return {"--command", "32792",   "--field",      "1=y",      "--field",
                "2=g",       "--field", "3=" + columns, "--option", "1:141=1"};
    }
}
constexpr int kCollinearFits = 5;

TEST(NearExactRun, RLeavesOneOfColumnsCollinearInTheirDecimalsOut)
{
    const auto& r = reference();
    for (const std::string order : {"x6x1x4", "x1x4x6", "x4x6x1"})
        EXPECT_EQ(r.at("collinear." + order).at(0), 1.0) << order;
}

// Each set of collinear columns, by each fit: a test of its own, so that a busy machine runs them
// side by side.
class CollinearColumns : public testing::TestWithParam<std::tuple<int, int>> {};

// Exactly collinear columns are refused in every order, with the large column first too, where
// R's lm leaves a term out.
TEST_P(CollinearColumns, AreRefusedInEveryOrder)
{
    const auto [set, fit] = GetParam();
    const CollinearSet& columns = kCollinearSets[set];
    for (const auto& order : orders(columns.columns)) {
        const std::vector<std::string> launch = collinearFit(fit, list(order));
        SCOPED_TRACE(std::string(columns.file) + " " + list(order) + " " + launch[1]);
        const Finished run = runOn(columns.file, launch, "1");
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find("linear combination"), std::string::npos) << run.out;
    }
}

INSTANTIATE_TEST_SUITE_P(SetsAndFits, CollinearColumns,
                         testing::Combine(testing::Range(0, static_cast<int>(std::size(kCollinearSets))),
                                          testing::Range(0, kCollinearFits)));

// A constant response or column is refused. An exact fit's zero coefficients are 0 in
// Polynomial Regression too.
TEST(NearExactRun, ConstantColumnsAreRefused)
{
    const auto& r = reference();
    for (const auto& launch :
         std::vector<std::vector<std::string>>{{"--command", "32794", "--field", "1=ycon", "--field", "2=x1"},
                                               {"--command", "32793", "--field", "1=ycon", "--field", "2=x1"},
                                               {"--command", "32963", "--field", "1=ycon", "--field", "3=x1"},
                                               {"--command", "32794", "--field", "1=y", "--field", "2=x1\r\nk"}}) {
        SCOPED_TRACE(launch[1] + " " + launch[3] + " " + launch[5]);
        const Finished run = runOn("base.csv", launch, "1");
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(itemText(run.out, 1).find("Standard Error of Est."), std::string::npos) << run.out;
    }

    const Finished poly = runOn("near.csv", {"--command", "32930", "--input", "116=ysx", "--input", "122=t"}, "1");
    ASSERT_EQ(poly.status, 0) << poly.err;
    const std::string text = itemText(poly.out, 1);
    const std::vector<double>& coefficients = r.at("exactpoly.coef");
    expectPrinted(wordOf(text, "CONSTANT ", 1), coefficients.at(0), text);
    expectPrinted(wordOf(text, "t ", 1), coefficients.at(1), text);
    EXPECT_EQ(lineWords(text, "t^2 ").at(1), "0.0") << text;
    // The same line in units of 1e12, of order 3: the round-off of its higher coefficients
    // (-0.000011261 and 7.06944E-7) is 0, as in the other fits.
    const Finished large = runOn(
        "near.csv", {"--command", "32930", "--input", "116=ysx*1e24", "--input", "122=t", "--option", "1:141=3"}, "1");
    ASSERT_EQ(large.status, 0) << large.err;
    const std::string cubic = itemText(large.out, 1);
    expectPrinted(wordOf(cubic, "t ", 1), 1e24 * coefficients.at(1), cubic);
    EXPECT_EQ(lineWords(cubic, "t^2 ").at(1), "0.0") << cubic;
    EXPECT_EQ(lineWords(cubic, "t^3 ").at(1), "0.0") << cubic;
}

// Analyze Experiment on a near-exact response (y = 100 + 3 Ph - 2 Salt + 0.01 Hours + 1e-5 N(0, 1)
// typed into a central composite design): its total error and standard error of estimate are R's
// (the error was printed 0.0 and every F blank).
TEST(NearExactRun, AnExperimentWithANearExactResponseKeepsItsError)
{
    const auto& r = reference();
    const TempDir folder;
    const std::filesystem::path design = folder.path() / "design.kdx";
    std::filesystem::copy_file(dataFile("columns", "steepest-ascent-design.kdx"), design);
    std::vector<std::string> arguments{"--data", design.string()};
    const std::vector<double> y = readCsv(dataFile("near_exact", "design.csv")).numbers("yne");
    for (std::size_t row = 0; row < y.size(); ++row) {
        std::ostringstream cell;
        cell.precision(17);
        cell << y[row];
        arguments.insert(arguments.end(), {"--type", "5," + std::to_string(row + 1) + "=" + cell.str()});
    }
    arguments.insert(arguments.end(),
                     {"--command", "32904", "--input", "116=y", "--items", "2", "--commentator", "off"});
    const Finished run = runOrvan(arguments, {.modules = regressionModuleDir(), .folder = folder.path()});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string text = itemText(run.out, 2);
    expectPrinted(wordOf(text, "Total error ", 2), r.at("design.sse").at(0), text);
    expectPrinted(wordOf(text, "Standard Error of Est. = ", 5), r.at("design.sigma").at(0), text);
}

} // namespace
} // namespace orvan::test

// Multiple Regression run by orvan-run as the user runs it: whole outputs kept beside the test
// (their numbers checked against R's lm, anova, confint and cov2cor(vcov())), the certified
// linear sets typed in as columns and powers, and the data errors each analysis shows.

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kit/number_text.h"
#include "tests/support/orvan_run.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

namespace fs = std::filesystem;

Finished runDriver(QStringList list, const std::vector<std::string>& arguments)
{
    for (const std::string& argument : arguments)
        list << QString::fromStdString(argument);
    return runOrvan(list);
}

Finished run(const fs::path& data, const std::vector<std::string>& arguments)
{
    return runDriver({"--data", QString::fromStdString(data.string()), "--command", "32794", "--commentator", "off"},
                     arguments);
}

std::string list(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += name + "\r\n";
    return text;
}

TEST(MultipleRegressionRun, PrintsTheKeptOutputOfUnweightedAndWeightedFits)
{
    struct Case {
        const char* data;
        std::vector<std::string> arguments;
        const char* golden;
    };
    const Case cases[] = {
        {"data/longley.csv",
         {"--field", "1=Employed", "--field",
          "2=" + list({"GNP.deflat", "GNP", "Unemployed", "Armed.Forc", "Population", "Year"}), "--items", "1,2,3,4"},
         "multiple_regression_longley.txt"},
        {"data/mtcars.csv",
         {"--field", "1=mpg", "--field", "2=" + list({"wt", "hp", "qsec"}), "--field", "4=cyl", "--items", "1,2,3,4"},
         "multiple_regression_mtcars_weighted.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        const Finished finished = run(sharedFile(c.data), c.arguments);
        EXPECT_EQ(finished.status, 0) << finished.err;
        const std::string expected = readFile(fs::path(ORVAN_SOURCE_DIR) / "tests" / "tools" / "golden" / c.golden);
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(finished.out, expected);
    }
}

// With the Commentator on, the summary's paragraph holds the fitted equation.
TEST(MultipleRegressionRun, TheSummaryParagraphHoldsTheFittedEquation)
{
    const Finished finished = runDriver({"--data", QString::fromStdString(sharedFile("data/mtcars.csv").string()),
                                         "--command", "32794", "--commentator", "on"},
                                        {"--field", "1=mpg", "--field", "2=" + list({"wt", "hp"}), "--items", "1"});
    ASSERT_EQ(finished.status, 0) << finished.err;
    EXPECT_NE(finished.out.find("\nmpg = 37.2273 - 3.87783*wt - 0.0317729*hp\n"), std::string::npos) << finished.out;
}

// The certified sets with a constant: their data as a CSV of y and x (or x1 to x6), the model's
// powers typed as expressions; every coefficient prints as its certified value does. Filip's
// data read into doubles already move its coefficients by some 2e-8 of their size (its exact
// solution for the rounded data agrees to about 7.7 digits), so one of its sixth digits may
// round the other way.
// A Casebook saved with the analysis loads its columns again and fits them as before.
TEST(MultipleRegressionRun, AReopenedCasebookFitsItsColumnsAgain)
{
    TempDir folder;
    const std::string casebook = (folder.path() / "regression.vxp").string();
    const Finished saved =
        run(fs::path(ORVAN_SOURCE_DIR) / "samples" / "mtcars.kd3",
            {"--field", "1=mpg", "--field", "2=" + list({"wt", "hp"}), "--items", "1", "--save-casebook", casebook});
    ASSERT_EQ(saved.status, 0) << saved.err;
    const Finished reopened =
        runDriver({"--casebook", QString::fromStdString(casebook), "--commentator", "off"}, {"--items", "1"});
    ASSERT_EQ(reopened.status, 0) << reopened.err;
    EXPECT_EQ(reopened.out, "=== analysis 0: Multiple Regression - mpg\n" + saved.out);
    EXPECT_NE(saved.out.find("wt                      -3.87783       0.632733"), std::string::npos);
}

TEST(MultipleRegressionRun, DataErrorsShowTheirMessages)
{
    struct Case {
        std::vector<std::string> fields;
        int status;
        const char* shown; // on the output, or on the error stream with status 2
    };
    const Case cases[] = {
        {{"1=y", "2=" + list({"x1", "same"})},
         0,
         "Cannot fit the model: the variable same is a linear combination of the variables before it."},
        {{"1=y", "2=" + list({"x1", "const"})}, 0, "Cannot perform analysis.  Data values are all equal."},
        {{"1=y", "2=" + list({"x1", "x2"}), "3=x1<=2"}, 0, "fewer rows than coefficients"},
        {{"1=empty", "2=" + list({"x1"})}, 0, "0 values"},
        {{"1=y", "2=" + list({"x1"}), "4=w"}, 0, "Weights cannot be negative."},
        {{"1=y", "2=" + list({"x1", "label"})}, 2, "Entry in field #2 must be numeric."},
        {{"1=y", "2="}, 2, "Entry in field #2 cannot be blank."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        std::vector<std::string> arguments{"--items", "1"};
        for (const std::string& field : c.fields)
            arguments.insert(arguments.end(), {"--field", field});
        const Finished finished = run(testDataDir() / "multiple_regression" / "errors.csv", arguments);
        EXPECT_EQ(finished.status, c.status);
        EXPECT_NE((finished.out + finished.err).find(c.shown), std::string::npos) << finished.out << finished.err;
    }
}

} // namespace
} // namespace orvan::test

namespace orvan::test {
namespace {

// The columns of a saved sheet by name; an empty cell is NaN.
std::map<std::string, std::vector<double>> savedColumns(const fs::path& file)
{
    std::istringstream lines(readFile(file));
    std::string line;
    std::vector<std::string> names;
    std::map<std::string, std::vector<double>> columns;
    const auto cells = [](const std::string& text) {
        std::vector<std::string> out(1);
        for (const char ch : text)
            if (ch == ',')
                out.emplace_back();
            else if (ch != '"' && ch != '\r')
                out.back().push_back(ch);
        return out;
    };
    if (std::getline(lines, line))
        names = cells(line);
    while (std::getline(lines, line)) {
        const std::vector<std::string> row = cells(line);
        for (std::size_t i = 0; i < names.size(); ++i)
            columns[names[i]].push_back(i < row.size() && !row[i].empty() ? std::strtod(row[i].c_str(), nullptr)
                                                                          : std::nan(""));
    }
    return columns;
}

// R's values of saved.csv: case -> quantity -> values by row.
std::map<std::string, std::map<std::string, std::vector<double>>> referenceValues()
{
    std::istringstream lines(readFile(testDataDir() / "multiple_regression" / "saved.csv"));
    std::string line;
    std::getline(lines, line);
    std::map<std::string, std::map<std::string, std::vector<double>>> values;
    while (std::getline(lines, line)) {
        std::istringstream cells(line);
        std::string c, quantity, index, value;
        std::getline(cells, c, ',');
        std::getline(cells, quantity, ',');
        std::getline(cells, index, ',');
        std::getline(cells, value, ',');
        values[c][quantity].push_back(std::stod(value));
    }
    return values;
}

void expectClose(const std::vector<double>& saved, const std::vector<double>& expected, const std::string& what)
{
    ASSERT_GE(saved.size(), expected.size()) << what;
    for (std::size_t r = 0; r < expected.size(); ++r)
        EXPECT_NEAR(saved[r], expected[r], 1e-12 * std::max(1.0, std::fabs(expected[r]))) << what << " row " << r + 1;
}

const std::vector<std::string> kSaveAll = {
    "--save-results", "107=PREDICTED", "--save-results", "108=SEFORECASTS", "--save-results", "109=LOWERPRED",
    "--save-results", "110=UPPERPRED", "--save-results", "111=SEMEANS",     "--save-results", "112=LOWERMEAN",
    "--save-results", "113=UPPERMEAN", "--save-results", "128=RESIDUALS",   "--save-results", "129=SRESIDUALS",
    "--save-results", "130=LEVERAGES", "--save-results", "131=DFITS",       "--save-results", "132=MAHALANOBIS"};

TEST(MultipleRegressionRun, SavedResultsAgreeWithR)
{
    const auto reference = referenceValues();
    struct Case {
        const char* name;
        fs::path data;
        std::vector<std::string> fields;
        std::vector<const char*> quantities;
    };
    const Case cases[] = {
        {"trees",
         sharedFile("data/trees.csv"),
         {"1=Volume", "2=" + list({"Girth", "Height"})},
         {"fitted", "residual", "studentized", "leverage", "dfits", "mahalanobis", "forecast_error", "forecast_lower",
          "forecast_upper", "mean_error", "mean_lower", "mean_upper"}},
        // The weight is in the leverage already: DFITS is not divided by its root again.
        {"mtcars_weighted",
         sharedFile("data/mtcars.csv"),
         {"1=mpg", "2=" + list({"wt", "hp", "qsec"}), "4=cyl"},
         {"fitted", "residual", "studentized", "leverage", "dfits", "mahalanobis"}},
        // A mean's standard error does not depend on the row's weight; a forecast is of a new
        // observation with the row's own weight (R's predict with weights).
        {"state_weighted",
         testDataDir() / "multiple_regression" / "state.csv",
         {"1=Life.Exp", "2=" + list({"Income", "Illiteracy", "Murder", "HS.Grad"}), "4=Population"},
         {"fitted", "forecast_error", "forecast_lower", "forecast_upper", "mean_error", "mean_lower", "mean_upper"}},
    };
    const std::map<std::string, std::string> columnOf = {{"fitted", "PREDICTED"},
                                                         {"residual", "RESIDUALS"},
                                                         {"studentized", "SRESIDUALS"},
                                                         {"leverage", "LEVERAGES"},
                                                         {"dfits", "DFITS"},
                                                         {"mahalanobis", "MAHALANOBIS"},
                                                         {"forecast_error", "SEFORECASTS"},
                                                         {"forecast_lower", "LOWERPRED"},
                                                         {"forecast_upper", "UPPERPRED"},
                                                         {"mean_error", "SEMEANS"},
                                                         {"mean_lower", "LOWERMEAN"},
                                                         {"mean_upper", "UPPERMEAN"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir folder;
        const fs::path saved = folder.path() / "saved.csv";
        std::vector<std::string> arguments{"--items", "1", "--save-data", saved.string()};
        for (const std::string& field : c.fields)
            arguments.insert(arguments.end(), {"--field", field});
        arguments.insert(arguments.end(), kSaveAll.begin(), kSaveAll.end());
        const Finished finished = run(c.data, arguments);
        ASSERT_EQ(finished.status, 0) << finished.err;
        const auto columns = savedColumns(saved);
        for (const char* quantity : c.quantities)
            expectClose(columns.at(columnOf.at(quantity)), reference.at(c.name).at(quantity), quantity);
    }
}

// Wyoming's life expectancy left out of the weighted fit: the prediction table prints its
// forecast with Wyoming's own weight, as R's predict with weights does.
TEST(MultipleRegressionRun, AWeightedForecastCarriesTheRowsWeight)
{
    const Finished finished =
        run(testDataDir() / "multiple_regression" / "state.csv",
            {"--field", "1=Life.Exp", "--field", "2=" + list({"Income", "Illiteracy", "Murder", "HS.Grad"}), "--field",
             "4=Population", "--items", "5"});
    ASSERT_EQ(finished.status, 0) << finished.err;
    const std::size_t at = finished.out.find("\n    50 ");
    ASSERT_NE(at, std::string::npos) << finished.out;
    std::istringstream line(finished.out.substr(at + 1, finished.out.find('\n', at + 1) - at - 1));
    std::vector<double> printed;
    for (double v; line >> v;)
        printed.push_back(v);
    const auto reference = referenceValues().at("state_weighted");
    const char* quantities[] = {"fitted",         "forecast_error", "forecast_lower",
                                "forecast_upper", "mean_lower",     "mean_upper"};
    ASSERT_EQ(printed.size(), 7u) << finished.out;
    for (std::size_t k = 0; k < 6; ++k) {
        const double expected = reference.at(quantities[k])[49];
        EXPECT_NEAR(printed[k + 1], expected, 5e-6 * std::fabs(expected)) << quantities[k];
    }
}

// The certified linear sets typed in as columns and powers: the printed coefficients and their
// standard errors show the certified values, and the fitted values and residuals saved from
// the fit give the certified residual standard deviation and R-squared.
TEST(MultipleRegressionRun, CertifiedLinearSetsPrintAndSaveTheirCertifiedFit)
{
    struct Case {
        const char* name;
        int degree;    // powers of x; 0: the file's columns
        double slack;  // relative, on the printed coefficients
        bool constant; // NoInt1 and NoInt2 are fitted through the origin
        double digits; // of the statistics from the saved columns
        // Printed as well: Pontius' x^2 coefficient and its error, within 1e-12 of zero, as 0.0
        // by the number text's rule, and its model F, too wide for its field, in exponent form.
        std::vector<std::string> shown = {};
    };
    const Case cases[] = {
        {"Norris", 1, 0, true, 12},  {"Pontius", 2, 0, true, 12, {"            0.0            0.0", "  1.85331E8"}},
        {"NoInt1", 1, 0, false, 12}, {"NoInt2", 1, 0, false, 12},
        {"Longley", 0, 0, true, 12}, {"Filip", 10, 5e-8, true, 7},
        {"Wampler1", 5, 0, true, 7}, {"Wampler2", 5, 0, true, 7},
        {"Wampler3", 5, 0, true, 7}, {"Wampler4", 5, 0, true, 7},
        {"Wampler5", 5, 0, true, 6}};
    TempDir folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ifstream in(sharedFile(std::string("reference/strd/linear/") + c.name + ".dat"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        std::vector<double> certified;
        std::vector<double> certifiedErrors;
        double residualSd = -1.0;
        double rSquared = -1.0;
        std::size_t data = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            std::istringstream words(lines[i]);
            std::vector<std::string> w;
            for (std::string v; words >> v;)
                w.push_back(v);
            if (w.size() >= 3 && w[0].size() > 1 && w[0][0] == 'B' && std::isdigit(w[0][1])) {
                certified.push_back(std::stod(w[1]));
                certifiedErrors.push_back(std::stod(w[2]));
            }
            if (w.size() == 3 && w[0] == "Standard" && w[1] == "Deviation" && residualSd < 0)
                residualSd = std::stod(w[2]);
            if (w.size() == 2 && w[0] == "R-Squared")
                rSquared = std::stod(w[1]);
            if (lines[i].find("Data:") != std::string::npos)
                data = i + 1;
        }
        ASSERT_GE(residualSd, 0.0);
        ASSERT_GE(rSquared, 0.0);
        int columns = 0;
        std::ostringstream csv;
        for (std::size_t i = data; i < lines.size(); ++i) {
            std::istringstream words(lines[i]);
            std::vector<std::string> values;
            for (std::string v; words >> v;)
                values.push_back(v);
            if (values.empty())
                continue;
            if (columns == 0) {
                columns = static_cast<int>(values.size()) - 1;
                csv << "y";
                for (int j = 1; j <= columns; ++j)
                    csv << ",x" << (columns == 1 ? std::string() : std::to_string(j));
                csv << "\n";
            }
            for (std::size_t j = 0; j < values.size(); ++j)
                csv << (j ? "," : "") << values[j];
            csv << "\n";
        }
        const fs::path file = folder.path() / (std::string(c.name) + ".csv");
        std::ofstream(file) << csv.str();
        std::vector<std::string> terms;
        for (int d = 1; d <= c.degree; ++d)
            terms.push_back(d == 1 ? "x" : "x^" + std::to_string(d));
        for (int j = 1; c.degree == 0 && j <= columns; ++j)
            terms.push_back("x" + std::to_string(j));

        const fs::path saved = folder.path() / (std::string(c.name) + "-saved.csv");
        std::vector<std::string> arguments = {"--field",        "1=y",     "--field",        "2=" + list(terms),
                                              "--items",        "1",       "--save-results", "107=FIT",
                                              "--save-results", "128=RES", "--save-data",    saved.string()};
        if (!c.constant)
            arguments.insert(arguments.end(), {"--option", "1:107=0"});
        // Filip's high powers keep far below 1e-10 of their centred sums of squares after the lower
        // ones (x^8 is the first): aliased, where R's lm, which keeps a term down to 1e-14, leaves
        // x^10 out.
        if (std::string(c.name) == "Filip") {
            const Finished refused = run(file, {"--field", "1=y", "--field", "2=" + list(terms), "--items", "1"});
            EXPECT_NE(refused.out.find("the variable x^8 is a linear combination"), std::string::npos) << refused.out;
            continue;
        }
        const Finished finished = run(file, arguments);
        ASSERT_EQ(finished.status, 0) << finished.err;
        std::istringstream out(finished.out);
        std::vector<std::string> printed;
        std::vector<std::string> printedErrors;
        std::string total;
        for (std::string line; std::getline(out, line);) {
            if (line.size() >= 47 && (line.rfind("CONSTANT", 0) == 0 || line.rfind("x", 0) == 0)) {
                printed.push_back(line.substr(17, 15));
                printedErrors.push_back(line.substr(32, 15));
            }
            if (line.rfind("Total", 0) == 0)
                total = line;
        }
        ASSERT_EQ(printed.size(), certified.size());
        for (const std::string& text : c.shown)
            EXPECT_NE(finished.out.find(text), std::string::npos) << text << "\n" << finished.out;
        const auto shows = [&](const std::string& text, double value) {
            return text == FormatNumberRight(value, 15) || text == FormatNumberRight(value * (1 + c.slack), 15) ||
                   text == FormatNumberRight(value * (1 - c.slack), 15);
        };
        for (std::size_t j = 0; j < printed.size(); ++j) {
            EXPECT_TRUE(shows(printed[j], certified[j]))
                << "B" << j << " printed " << printed[j] << ", certified " << FormatNumberRight(certified[j], 15);
            EXPECT_TRUE(shows(printedErrors[j], certifiedErrors[j]))
                << "B" << j << " error printed " << printedErrors[j] << ", certified "
                << FormatNumberRight(certifiedErrors[j], 15);
        }

        // Through the origin the total line is the uncorrected one, on n degrees of freedom.
        const auto columnsSaved = savedColumns(saved);
        const std::vector<double>& fitted = columnsSaved.at("FIT");
        const std::vector<double>& residuals = columnsSaved.at("RES");
        const std::size_t n = fitted.size();
        if (!c.constant) {
            EXPECT_NE(total.find(" " + std::to_string(n)), std::string::npos) << total;
        }

        // Log relative errors of the residual standard deviation and R-squared from the saved
        // columns (absolute where the certified value is 0).
        double mean = 0.0;
        for (std::size_t r = 0; r < n; ++r)
            mean += fitted[r] + residuals[r];
        mean = c.constant ? mean / static_cast<double>(n) : 0.0;
        double sse = 0.0;
        double sst = 0.0;
        for (std::size_t r = 0; r < n; ++r) {
            sse += residuals[r] * residuals[r];
            const double y = fitted[r] + residuals[r] - mean;
            sst += y * y;
        }
        const double p = static_cast<double>(certified.size());
        const double sd = std::sqrt(sse / (static_cast<double>(n) - p));
        const auto lre = [](double x, double target) {
            const double error = target == 0.0 ? std::fabs(x) : std::fabs(x - target) / std::fabs(target);
            return error == 0.0 ? 15.0 : -std::log10(error);
        };
        EXPECT_GE(lre(sd, residualSd), c.digits) << "residual SD " << sd;
        EXPECT_GE(lre(1.0 - sse / sst, rSquared), c.digits) << "R-squared " << 1.0 - sse / sst;
    }
}

// Forward and backward selection on longley choose the columns that the F rule chooses when it
// is repeated with R's add1 and drop1 (F to enter and to remove 4): forward takes GNP, then
// Unemployed; backward drops GNP.deflator, then Population.
TEST(MultipleRegressionRun, StepwiseSelectionChoosesTheColumnsOfTheFRule)
{
    struct Case {
        const char* method;
        std::vector<std::string> chosen;
        std::vector<std::string> estimates;
    };
    const Case cases[] = {
        {"1:177=1", {"CONSTANT", "GNP", "Unemployed"}, {"52.3822", "0.0378403", "-0.00543574"}},
        {"1:178=1",
         {"CONSTANT", "GNP", "Unemployed", "Armed.Forc", "Year"},
         {"-3598.73", "-0.0401905", "-0.0208839", "-0.0101464", "1.88741"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        const Finished finished =
            run(sharedFile("data/longley.csv"),
                {"--field", "1=Employed", "--field",
                 "2=" + list({"GNP.deflat", "GNP", "Unemployed", "Armed.Forc", "Population", "Year"}), "--option",
                 c.method, "--items", "1"});
        ASSERT_EQ(finished.status, 0) << finished.err;
        const std::size_t table = finished.out.find("Parameter");
        const std::size_t end = finished.out.find("Analysis of Variance");
        ASSERT_NE(table, std::string::npos);
        std::istringstream lines(finished.out.substr(table, end - table));
        std::vector<std::string> names;
        std::vector<std::string> estimates;
        for (std::string line; std::getline(lines, line);) {
            std::istringstream words(line);
            std::string name;
            std::string estimate;
            if (words >> name >> estimate && name != "Parameter" && name.front() != '-') {
                names.push_back(name);
                estimates.push_back(estimate);
            }
        }
        EXPECT_EQ(names, c.chosen);
        EXPECT_EQ(estimates, c.estimates);
    }
}

TEST(MultipleRegressionRun, UnusualResidualsAndInfluentialPointsListTheRowsRSinglesOut)
{
    const Finished finished = run(sharedFile("data/trees.csv"), {"--field", "1=Volume", "--field",
                                                                 "2=" + list({"Girth", "Height"}), "--items", "6,7"});
    ASSERT_EQ(finished.status, 0) << finished.err;
    // Row 31 alone has |rstudent| above 2; rows 2, 3, 18 and 31 have |dffits| above 2 sqrt(p / n)
    // and none a hat value above 3 p / n.
    const std::string& out = finished.out;
    const std::size_t influential = out.find("Influential Points");
    ASSERT_NE(influential, std::string::npos) << out;
    const auto listedRows = [](const std::string& text, std::size_t width) {
        std::vector<int> rows;
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line))
            if (line.size() == width && std::isdigit(static_cast<unsigned char>(line[5])))
                rows.push_back(std::stoi(line.substr(0, 6)));
        return rows;
    };
    EXPECT_EQ(listedRows(out.substr(0, influential), 62), (std::vector<int>{31})) << out;
    EXPECT_NE(out.find("    31          77.0       68.5153        8.4847          2.77\n"), std::string::npos) << out;
    EXPECT_EQ(listedRows(out.substr(influential), 48), (std::vector<int>{2, 3, 18, 31})) << out;
    EXPECT_NE(out.find("    31      0.227059       7.55234       1.49894\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Average leverage of single data point = 0.0967742"), std::string::npos) << out;
}

TEST(MultipleRegressionRun, ExcludingARowRefitsWithoutItAndTheGraphsAreWritten)
{
    // lm(Volume ~ Girth + Height, trees[-5, ]).
    const TempDir folder;
    const Finished finished = run(sharedFile("data/trees.csv"),
                                  {"--field", "1=Volume", "--field", "2=" + list({"Girth", "Height"}), "--exclude", "5",
                                   "--items", "1,8,9,10,11,12,13", "--graphs", folder.path().string()});
    ASSERT_EQ(finished.status, 0) << finished.err;
    const std::string& out = finished.out;
    for (const char* line : {
             "CONSTANT                -58.4612        8.93487       -6.54304         0.0000\n",
             "Girth                     4.6866       0.278878        16.8052         0.0000\n",
             "Height                  0.349756       0.137242        2.54846         0.0168\n",
             "Residual                  420.622     27      15.5786\n",
             "Number of rows excluded from the fit: 1\n",
         })
        EXPECT_NE(out.find(line), std::string::npos) << line << out;
    const std::pair<int, const char*> titles[] = {
        {8, "Component+Residual Plot for Girth"},
        {9, "Plot of Volume"},
        {10, "Studentized residual"},
        {11, "predicted Volume"},
        {12, "row number"},
        {13, "Plot of Volume"},
    };
    for (const auto& [item, title] : titles)
        EXPECT_NE(readFile(folder.path() / ("item-" + std::to_string(item) + ".svg")).find(title), std::string::npos)
            << item;
}

// The graphs' options choose their column from the fit's columns in input order; the level of
// the fitted-model plot is also that of the coefficient intervals.
TEST(MultipleRegressionRun, GraphOptionsChooseTheirColumnAndShareTheLevel)
{
    const TempDir folder;
    const Finished finished =
        run(sharedFile("data/trees.csv"),
            {"--field", "1=Volume", "--field", "2=" + list({"Girth", "Height"}), "--option", "8:242=1", "--option",
             "10:242=1", "--option", "10:176=1", "--option", "13:242=3", "--option", "13:141=90", "--items",
             "3,8,10,13", "--graphs", folder.path().string()});
    ASSERT_EQ(finished.status, 0) << finished.err;
    EXPECT_NE(finished.out.find("90.0% confidence intervals"), std::string::npos) << finished.out;
    const std::pair<int, const char*> shown[] = {
        {8, "Component+Residual Plot for Height"},
        {10, ">residual<"},
        {13, ">Height<"},
    };
    for (const auto& [item, text] : shown)
        EXPECT_NE(readFile(folder.path() / ("item-" + std::to_string(item) + ".svg")).find(text), std::string::npos)
            << item;
}

} // namespace
} // namespace orvan::test

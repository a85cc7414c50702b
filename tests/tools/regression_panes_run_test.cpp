// The regression module's shared report panes through orvan-run: the unusual residuals and
// influential points of dist on speed, and the predictions of the rows without a response,
// against R's rstudent, hatvalues, dffits, cooks.distance and predict(interval = ...); the
// Mahalanobis distances that three analyses save for their rows without a response.

#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/orvan_run.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

std::string runCars(const std::string& file, const std::string& items, const QStringList& more = {})
{
    QStringList arguments = {"--data",    QString::fromStdString(dataFile("regression", file).string()),
                             "--command", "32963",
                             "--field",   "1=dist",
                             "--field",   "3=speed",
                             "--items",   QString::fromStdString(items)};
    const Finished finished = runOrvan(arguments + more, {.modules = regressionModuleDir()});
    EXPECT_EQ(finished.status, 0) << finished.err;
    return finished.out;
}

// The listed rows of one item: row number -> the numbers after it.
std::map<int, std::vector<std::string>> listedRows(const std::string& out, int item)
{
    const std::string mark = "=== item " + std::to_string(item) + ":";
    std::map<int, std::vector<std::string>> rows;
    std::istringstream in(out.substr(std::min(out.find(mark), out.size())));
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line) && line.rfind("=== ", 0) != 0) {
        std::istringstream fields(line);
        int row = 0;
        if (line.size() < 6 || !(fields >> row) ||
            line.substr(0, 6).find_first_not_of(" 0123456789") != std::string::npos)
            continue;
        for (std::string value; fields >> value;)
            rows[row].push_back(value);
    }
    return rows;
}

// The printed text is the reference rounded to six significant digits (or to the decimals
// printed when fixed).
void expectPrinted(const std::string& printed, double expected, const std::string& what)
{
    const double value = std::stod(printed);
    const std::size_t point = printed.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(printed.size() - point - 1);
    const double sixDigits = 0.5 * std::pow(10.0, std::floor(std::log10(std::fabs(expected))) - 5);
    const double tolerance = std::max(sixDigits, 0.5 * std::pow(10.0, -decimals)) * (1 + 1e-9);
    EXPECT_LE(std::fabs(value - expected), tolerance) << what << ": printed " << printed << ", R " << expected;
}

std::map<std::string, std::map<int, std::vector<double>>> reference()
{
    std::ifstream in(testDataDir() / "regression" / "cars_diagnostics.txt");
    std::map<std::string, std::map<int, std::vector<double>>> values;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string kind;
        int row = 0;
        fields >> kind;
        if (kind != "average")
            fields >> row;
        for (double v = 0; fields >> v;)
            values[kind][row].push_back(v);
    }
    return values;
}

// Weighted by speed too: the studentized residuals, DFITS and Cook's distances are R's weighted
// ones (DFITS is not divided again by the root of the weight), the Mahalanobis distance takes
// the row's share of the weights.
TEST(RegressionPanesRun, UnusualResidualsAndInfluentialPointsAreThoseOfR)
{
    const auto expected = reference();
    for (const bool weighted : {false, true}) {
        const std::string out =
            runCars("cars.csv", "6,7", weighted ? QStringList{"--field", "4=speed"} : QStringList{});
        const std::string prefix = weighted ? "w" : "";
        for (const auto& [item, kind] : {std::pair{6, prefix + "unusual"}, std::pair{7, prefix + "influential"}}) {
            const auto rows = listedRows(out, item);
            ASSERT_EQ(rows.size(), expected.at(kind).size()) << out;
            for (const auto& [row, values] : expected.at(kind)) {
                ASSERT_TRUE(rows.count(row)) << kind << " row " << row << "\n" << out;
                const std::vector<std::string>& printed = rows.at(row);
                ASSERT_EQ(printed.size(), values.size()) << kind << " row " << row;
                for (std::size_t k = 0; k < values.size(); ++k)
                    expectPrinted(printed[k], values[k],
                                  kind + " row " + std::to_string(row) + " column " + std::to_string(k));
            }
        }
        EXPECT_NE(out.find("Average leverage of single data point = 0.04\n"), std::string::npos) << out;
    }
}

TEST(RegressionPanesRun, RowsWithoutAResponseAreReportedWithRsPredictionLimits)
{
    const std::string out = runCars("cars_gaps.csv", "5");
    const auto rows = listedRows(out, 5);
    const auto expected = reference().at("predicted");
    ASSERT_EQ(rows.size(), expected.size()) << out;
    for (const auto& [row, values] : expected) {
        ASSERT_TRUE(rows.count(row)) << "row " << row << "\n" << out;
        ASSERT_EQ(rows.at(row).size(), values.size()) << out;
        for (std::size_t k = 0; k < values.size(); ++k)
            expectPrinted(rows.at(row)[k], values[k], "row " + std::to_string(row) + " column " + std::to_string(k));
    }
}

// Per row of cars: R's fitted value, residual and rstudent; then the coefficients.
struct SavedReference {
    std::vector<std::vector<double>> rows;
    std::vector<double> coefficients;
};
SavedReference savedReference()
{
    SavedReference ref;
    std::ifstream in(testDataDir() / "regression" / "cars_plots.txt");
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string kind;
        fields >> kind;
        std::vector<double> values;
        if (kind == "row") {
            int row = 0;
            fields >> row;
        }
        for (double v = 0; fields >> v;)
            values.push_back(v);
        if (kind == "row")
            ref.rows.push_back(values);
        else if (kind == "coef")
            ref.coefficients = values;
    }
    return ref;
}

TEST(RegressionPanesRun, SavedResultsKeepEveryDigitOfR)
{
    QTemporaryDir folder;
    const std::string csv = folder.filePath("out.csv").toStdString();
    runCars("cars.csv", "1",
            {"--save-results", "107=PRED", "--save-results", "128=RES", "--save-results", "129=SRES", "--save-results",
             "133=COEFFS", "--save-data", QString::fromStdString(csv)});
    const auto table = csvRows(readFile(csv));
    const SavedReference ref = savedReference();
    ASSERT_EQ(table.size(), ref.rows.size() + 1);
    EXPECT_EQ(table[0], (std::vector<std::string>{"speed", "dist", "PRED", "RES", "SRES", "COEFFS"}));
    for (std::size_t row = 0; row < ref.rows.size(); ++row) {
        ASSERT_GE(table[row + 1].size(), 6u) << row;
        for (std::size_t k = 0; k < 3; ++k) {
            const double expected = ref.rows[row][k];
            EXPECT_NEAR(std::stod(table[row + 1][2 + k]), expected, 1e-12 * std::fabs(expected))
                << "row " << row + 1 << " column " << k;
        }
        const std::string& coefficient = table[row + 1][5];
        if (row < ref.coefficients.size())
            EXPECT_NEAR(std::stod(coefficient), ref.coefficients[row], 1e-12 * std::fabs(ref.coefficients[row]));
        else
            EXPECT_EQ(coefficient, "") << row;
    }
}

// The analyses that save the shared rows' values give a row with X and no Y (a prediction) its
// Mahalanobis distance as they give the fitted rows theirs (R: prediction_rows.R); Comparison
// of Regression Lines gives such a row no level, so no leverage and no distance.
TEST(RegressionPanesRun, PredictionRowsSaveTheirMahalanobisDistances)
{
    const auto r = readReferenceValues(dataFile("regression", "prediction_rows.txt"));
    const QString data = QString::fromStdString(dataFile("regression", "puromycin_gaps.csv").string());
    struct Analysis {
        const char* name;
        QStringList arguments;
        double tolerance; // the nonlinear fit's leverages come from forward differences
    };
    const Analysis analyses[] = {
        {"glm", {"--command", "32963", "--field", "1=rate", "--field", "3=conc"}, 1e-11},
        {"lines", {"--command", "32965", "--field", "1=rate", "--field", "2=conc", "--field", "3=state"}, 1e-11},
        {"nonlin",
         {"--command", "32967", "--field", "1=rate", "--field", "2=Vm*conc/(K+conc)", "--dialog", "781:141=200",
          "--dialog", "781:142=0.1"},
         1e-8},
    };
    for (const auto& [name, arguments, tolerance] : analyses) {
        QTemporaryDir folder;
        const QString csv = folder.filePath("out.csv");
        const Finished run = runOrvan(QStringList{"--data", data} + arguments +
                                          QStringList{"--items", "1", "--save-results", "132=MD", "--save-data", csv},
                                      {.modules = regressionModuleDir()});
        ASSERT_EQ(run.status, 0) << name << "\n" << run.err;
        const auto table = csvRows(readFile(csv.toStdString()));
        const std::vector<double>& expected = r.at(name);
        ASSERT_EQ(table.size(), expected.size() + 1) << name;
        ASSERT_EQ(table[0].back(), "MD") << name;
        for (std::size_t row = 0; row < expected.size(); ++row) {
            const std::string& cell = table[row + 1].back();
            if (std::isnan(expected[row])) {
                EXPECT_EQ(cell, "") << name << " row " << row + 1;
                continue;
            }
            ASSERT_FALSE(cell.empty()) << name << " row " << row + 1;
            EXPECT_NEAR(std::stod(cell), expected[row], tolerance * std::max(1.0, std::fabs(expected[row])))
                << name << " row " << row + 1;
        }
    }
}

// The residual plots chosen in their options dialog, drawn into the run's graph files.
TEST(RegressionPanesRun, ResidualPlotOptionsChooseTheProbabilityAndAutocorrelationPlots)
{
    struct Case {
        const char* option;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"14:181=1",
         {">Normal Probability Plot for dist<", ">0.1<", ">1<", ">5<", ">20<", ">50<", ">80<", ">95<", ">99<",
          ">99.9<"}},
        {"14:182=1", {">Residual Autocorrelations for dist<", ">lag<", ">autocorrelation<"}},
    };
    for (const Case& c : cases) {
        QTemporaryDir folder;
        runCars("cars.csv", "14", {"--option", c.option, "--graphs", folder.path()});
        std::ifstream in(folder.filePath("item-14.svg").toStdString());
        const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (const std::string& text : c.texts)
            EXPECT_NE(svg.find(text), std::string::npos) << c.option << " " << text;
    }
}

} // namespace
} // namespace orvan::test

// Multiple-Variable Analysis run by orvan-run as its own process: the printed matrices and
// intervals of mtcars against R 4 (cor, cor(method = "spearman"), cov, the partial correlations
// from solve(cor), t.test) to the printed digits, airquality's pair counts and covariances in
// the all-data mode (cov(use = "pairwise.complete.obs")), the saved correlation columns and the
// four graphs; values near the largest double keep every statistic that is a double.

#include <gtest/gtest.h>

#include <QStringList>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/csv_table.h"
#include "tests/support/orvan_run.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

namespace fs = std::filesystem;

std::string run(const QStringList& arguments)
{
    const Finished finished = runOrvan(arguments);
    EXPECT_EQ(finished.status, 0) << finished.err;
    return finished.out;
}

QString shared(const char* name)
{
    return QString::fromStdString((testDataDir() / "shared" / "data" / name).string());
}

// A 20-character field as the panes print it.
std::string field(const std::string& text)
{
    return text + std::string(20 - text.size(), ' ');
}

const QString kMtcarsColumns = QStringLiteral("1=mpg\r\ndisp\r\nhp\r\nwt\r\n");

TEST(MultiVarRun, MtcarsPanesAgreeWithR)
{
    const std::string out =
        run({"--data", shared("mtcars.csv"), "--command", "32787", "--field", kMtcarsColumns, "--commentator", "off"});
    const std::vector<std::string> printed = {
        "32 complete cases used.",
        // mean, sd / sqrt(n), t.test(x)$conf.int
        "mpg                         20.0906        1.06542        17.9177        22.2636",
        "wt                          3.21725       0.172968        2.86448        3.57002",
        // The labels' column is as wide as its longest label and a blank: two columns a block.
        "Average               " + field("20.0906") + field("230.722") + "\n",
        "Variance              " + field("36.3241") + field("15360.8") + "\n",
        // standardized skewness and kurtosis of mpg (sample moments over sqrt(6/n), sqrt(24/n))
        "Standardized skewness " + field("1.55279"),
        "Standardized kurtosis " + field("-0.0254107"),
        // Pearson, Spearman and partial rows of wt against mpg, disp and hp; pair counts
        field("wt") + field("-0.8677") + field(" 0.8880") + field(" 0.6587"),
        field("wt") + field("-0.8864") + field(" 0.8977") + field(" 0.7747"),
        field("wt") + field("-0.5587") + field(" 0.6514") + field("-0.3700"),
        field("mpg") + field("") + field("-0.0171") + field("-0.4578"),
        field("") + field("(   32)") + field("(   32)") + field("(   32)"),
        // covariances, the variance on the diagonal
        field("wt") + field("-5.11668") + field("107.684") + field("44.1927"),
        field("wt") + field("0.957379"),
    };
    for (const std::string& line : printed)
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
    // 3 columns a block on a page of 80: two blocks in each of the matrices.
    EXPECT_NE(out.find(field("") + field("wt")), std::string::npos);
}

// Three columns on a page of 80 after the 22-character labels: blocks of two and one column,
// and every rule of the statistics as wide as a full block, the short last block's too.
TEST(MultiVarRun, StatisticsRulesSpanAFullBlock)
{
    const std::string out = run({"--data", shared("mtcars.csv"), "--command", "32787", "--field",
                                 "1=mpg\r\ndisp\r\nhp\r\n", "--commentator", "off", "--items", "2"});
    const std::string rule = std::string(62, '-');
    int rules = 0;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.find_first_not_of('-') != std::string::npos || line.empty())
            continue;
        EXPECT_EQ(line, rule);
        ++rules;
    }
    EXPECT_EQ(rules, 4) << out;
    EXPECT_NE(out.find(std::string(22, ' ') + field("hp") + "\n"), std::string::npos) << out;
}

TEST(MultiVarRun, AirqualityAllDataCountsEachPair)
{
    const QStringList columns = {"--data",        shared("airquality.csv"),
                                 "--command",     "32787",
                                 "--field",       "1=Ozone\r\nSolar.R\r\nWind\r\nTemp\r\n",
                                 "--commentator", "off",
                                 "--items",       "1,6"};
    const std::string all = run(QStringList(columns) << "--option"
                                                     << "1:177=1");
    for (const std::string& line : {field("Solar.R") + field("1056.58") + field("8110.52") + field("-17.946"),
                                    field("") + field("(  111)") + field("(  146)") + field("(  146)"),
                                    field("Temp") + field("218.521") + field("229.16") + field("-15.2721")})
        EXPECT_NE(all.find(line), std::string::npos) << line << "\n" << all;
    // Complete rows only: 111 rows behind every entry.
    const std::string complete = run(columns);
    EXPECT_NE(complete.find("111 complete cases used."), std::string::npos) << complete;
    EXPECT_EQ(complete.find("(  146)"), std::string::npos);
}

TEST(MultiVarRun, SavesTheCorrelationsAndWritesTheGraphs)
{
    const TempDir folder;
    const fs::path dir = folder.path();
    const QString saved = QString::fromStdString((dir / "saved.csv").string());
    run({"--data", shared("mtcars.csv"), "--command", "32787", "--field", kMtcarsColumns, "--commentator", "off",
         "--items", "1,8,9,10,11", "--save-results", "107=CORR", "--save-data", saved, "--graphs",
         QString::fromStdString(dir.string())});
    std::ifstream in(dir / "saved.csv");
    std::string header, first, second;
    std::getline(in, header);
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_NE(header.find(",CORR_1,CORR_2,CORR_3,CORR_4"), std::string::npos) << header;
    // Row 1: mpg's correlations at full precision (R: -0.84755137926247881 ...).
    EXPECT_NE(first.find(",1,-0.847551379262478"), std::string::npos) << first;
    EXPECT_NE(second.find(",-0.847551379262478"), std::string::npos) << second;
    EXPECT_NE(second.find(",1,0.790948586369806"), std::string::npos) << second;
    for (int item = 8; item <= 11; ++item)
        EXPECT_TRUE(fs::exists(dir / ("item-" + std::to_string(item) + ".svg"))) << item;
}

// All data: b's far larger value in the row where a and c are missing is in no pair but b with
// itself, so each pair keeps R's digits (cor, cov and the partial correlations of the pairwise
// matrix, use = "pairwise.complete.obs") in the panes and in the saved columns.
TEST(MultiVarRun, AllDataPairsKeepTheirDigitsBesideAFarLargerValueTheyLeaveOut)
{
    const TempDir folder;
    const QString saved = QString::fromStdString((folder.path() / "saved.csv").string());
    const std::string out =
        run({"--data", QString::fromStdString(dataFile("multivariable", "far_outlier.csv").string()), "--command",
             "32787", "--field", "1=a\r\nb\r\nc\r\n", "--option", "1:177=1", "--commentator", "off", "--items", "4,6,7",
             "--save-results", "107=CORR", "--save-data", saved});
    const auto r = readReferenceValues(dataFile("multivariable", "far_outlier_ref.txt"));
    ASSERT_NEAR(r.at("pearson")[1], -0.0533099, 1e-7);
    for (const std::string& line : {
             // Pearson: a's row, its pair counts and P-values
             field("a") + field("") + field("-0.0533") + field("-0.9390"),
             field("") + field("") + field(" 0.9201") + field(" 0.0055"),
             // covariances: b's variance is past the largest double, its cell blank
             field("b") + field("-0.06") + field("") + field("0.142"),
             // partial correlations
             field("c") + field("-0.9410") + field(" 0.2144"),
         })
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
    std::ifstream in(folder.path() / "saved.csv");
    std::string line;
    std::getline(in, line);
    for (std::size_t row = 0; row < 3 && std::getline(in, line); ++row) {
        std::vector<double> cells;
        std::istringstream fields(line);
        for (std::string cell; std::getline(fields, cell, ',');)
            cells.push_back(cell.empty() ? NAN : std::stod(cell));
        ASSERT_EQ(cells.size(), 6u) << line;
        for (std::size_t column = 0; column < 3; ++column)
            EXPECT_NEAR(cells[3 + column], r.at("pearson")[row * 3 + column], 1e-14) << line;
    }
}

// Neighbours of 0.1 (0.1 + k 2^-56) against one-decimal values: their correlations rest on
// deviations of a few units of 0.1's last digit, which a mean off by as much leaves nothing of.
// Both data modes print and save R's correlations (cor) and partial correlations (solve(cor)).
TEST(MultiVarRun, NeighboursOfADecimalCorrelateAsInR)
{
    const auto r = readReferenceValues(dataFile("multivariable", "neighbours_ref.txt"));
    const std::vector<double>& pearson = r.at("pearson");
    const std::vector<double>& partial = r.at("partial");
    ASSERT_NEAR(pearson[2], -0.0041264, 1e-7);
    const auto printed = [](double value) {
        char text[16];
        std::snprintf(text, sizeof text, "%7.4f", value);
        return std::string(text);
    };
    // Complete cases, then all data.
    for (const QStringList& mode : {QStringList(), QStringList{"--option", "1:177=1"}}) {
        SCOPED_TRACE(mode.join(' ').toStdString());
        const TempDir folder;
        const QString saved = QString::fromStdString((folder.path() / "saved.csv").string());
        const std::string out =
            run(QStringList{"--data", QString::fromStdString(dataFile("multivariable", "neighbours.csv").string()),
                            "--command", "32787", "--field", "1=a\r\nb\r\nc\r\n", "--commentator", "off", "--items",
                            "4,7", "--save-results", "107=CORR", "--save-results", "110=PART", "--save-data", saved}
                << mode);
        for (const std::string& line :
             {field("a") + field("") + field(printed(pearson[1])) + field(printed(pearson[2])),
              field("a") + field("") + field(printed(partial[0])) + field(printed(partial[1]))})
            EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
        const std::vector<std::vector<std::string>> rows = csvRows(readFile(folder.path() / "saved.csv"));
        ASSERT_GE(rows.size(), 4u);
        std::size_t corr = 0, part = 0;
        for (std::size_t c = 0; c < rows[0].size(); ++c) {
            corr = rows[0][c] == "CORR_1" ? c : corr;
            part = rows[0][c] == "PART_1" ? c : part;
        }
        ASSERT_GT(corr, 0u);
        ASSERT_GT(part, 0u);
        const double partials[3][3] = {
            {1, partial[0], partial[1]}, {partial[0], 1, partial[2]}, {partial[1], partial[2], 1}};
        for (std::size_t row = 0; row < 3; ++row)
            for (std::size_t column = 0; column < 3; ++column) {
                EXPECT_NEAR(std::stod(rows[row + 1][corr + column]), pearson[row * 3 + column], 1e-12)
                    << row << " " << column;
                if (row != column) {
                    EXPECT_NEAR(std::stod(rows[row + 1][part + column]), partials[row][column], 1e-12)
                        << row << " " << column;
                }
            }
    }
}

// Values near the largest double: every statistic that is a double prints (R on the values
// divided by 1e305), the covariances that are none leave their cells blank, and nothing is
// refused as an invalid operation.
TEST(MultiVarRun, ValuesNearTheLargestDoubleKeepTheirStatistics)
{
    const TempDir folder;
    const fs::path file = folder.path() / "large.csv";
    std::ofstream(file) << "a,b\n1e305,3e305\n3e305,1e305\n2e305,2.5e305\n";
    const Finished finished = runOrvan(QStringList{"--data", QString::fromStdString(file.string()), "--command",
                                                   "32787", "--field", "1=a\r\nb\r\n", "--commentator", "off"});
    ASSERT_EQ(finished.status, 0) << finished.err;
    EXPECT_EQ(finished.err.find("message"), std::string::npos) << finished.err;
    const std::string& out = finished.out;
    for (const std::string& line : std::vector<std::string>{
             "Standard deviation    " + field("1.E305") + field("1.04083E305"),
             // mean, sd / sqrt(n), t.test(x)$conf.int
             "a                            2.E305     5.7735E304   -4.84138E304    4.48414E305",
             "b                       2.16667E305    6.00925E304   -4.18906E304    4.75224E305",
             // cor(a, b) and cor.test(a, b)$p.value; Spearman's -1
             field("a") + field("") + field("-0.9608"),
             field("") + field("") + field(" 0.1789"),
             field("b") + field("-1.0000"),
             // the covariances of a and b, about 1e610, leave their cells blank
             field("a") + field("") + field("") + "\n",
         })
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
}

} // namespace
} // namespace orvan::test

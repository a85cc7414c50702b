// The polynomial regression run by orvan-run through the second basic-statistics module: the
// input dialog and the order as a user gives them, the panes' figures against R, and what the
// analysis refuses.

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "records/preg_layout.h"
#include "tests/basic2/reference_table.h"
#include "tests/support/orvan_run.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

const RunPlace kModules{.modules = ORVAN_REGRESSION_MODULE_DIR};

Finished runCars(const std::vector<std::string>& more, const std::string& y = "dist")
{
    QStringList list;
    list << "--data" << QString::fromStdString(sharedFile("data/cars.csv").string()) << "--command"
         << QString::number(records::preg::kPregCommand) << "--input" << QString::fromStdString("116=" + y);
    if (std::find(more.begin(), more.end(), "--commentator") == more.end())
        list << "--commentator"
             << "off";
    for (const std::string& argument : more)
        list << QString::fromStdString(argument);
    return runOrvan(list, kModules);
}

bool has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Six significant digits, as the panes print.
void expectPrinted(double printed, double reference)
{
    EXPECT_NEAR(printed, reference, 5e-6 * std::fabs(reference));
}

TEST(PregRun, ThePanesShowRsFit)
{
    // R: lm(dist ~ poly(speed, 2, raw = TRUE)), anova, and anova against lm(dist ~ factor(speed)).
    const Finished run = runCars({"--input", "122=speed", "--items", "1,2,3"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string summary = itemText(run.out, 1);
    for (const char* figure :
         {"2.47014", "0.913288", "0.0999593", "14.8172", "2.03422", "0.0659682", "R-squared = 66.7331 percent",
          "(adjusted for d.f.) = 65.3175 percent", "Standard Error of Est. = 15.1761"})
        EXPECT_TRUE(has(summary, figure)) << figure << "\n" << summary;
    const std::string sequential = itemText(run.out, 2);
    EXPECT_TRUE(has(sequential, "21185.5")) << sequential;
    EXPECT_TRUE(has(sequential, "528.805")) << sequential;
    const std::vector<double> lack = numbersAfter(itemText(run.out, 3), "Lack-of-Fit");
    ASSERT_EQ(lack.size(), 5u) << run.out;
    EXPECT_EQ(lack[3], 1.16);
    EXPECT_EQ(lack[4], 0.3476);

    // Weighted by speed: lm(weights = speed).
    const duvale::test::ReferenceRow weighted = duvale::test::ReadReferenceTable("preg_cases.csv").at(5);
    const Finished byWeight = runCars({"--input", "122=speed", "--input", "261=speed", "--items", "1,3"});
    ASSERT_EQ(byWeight.status, 0) << byWeight.err;
    const std::string text = itemText(byWeight.out, 1);
    const char* labels[] = {"CONSTANT", "speed ", "speed^2"};
    for (int j = 0; j < 3; ++j) {
        const std::vector<double> row = numbersAfter(text, labels[j]);
        ASSERT_GE(row.size(), 2u) << text;
        expectPrinted(row[0], weighted.at("b" + std::to_string(j)));
        expectPrinted(row[1], weighted.at("se" + std::to_string(j)));
    }
    expectPrinted(numbersAfter(text, "Standard Error of Est. =").at(0), weighted.at("sigma"));
    expectPrinted(numbersAfter(text, "R-squared =").at(0), weighted.at("r2"));
    const std::vector<double> weightedLack = numbersAfter(itemText(byWeight.out, 3), "Lack-of-Fit");
    ASSERT_EQ(weightedLack.size(), 5u) << byWeight.out;
    EXPECT_NEAR(weightedLack[3], weighted.at("lofF"), 0.005);
    EXPECT_NEAR(weightedLack[4], weighted.at("lofP"), 0.00005);
}

TEST(PregRun, BadInputIsRefused)
{
    struct Case {
        std::vector<std::string> arguments;
        int status;
        const char* shown; // in the output, or in the message of a refused dialog
        const char* y = "dist";
    };
    const Case cases[] = {
        {{"--input", "122=speed", "--option", "1:141=9"}, 2, "message 964"},
        {{"--input", "122=speed"}, 2, "message 1019: Entry in field #1", ""},
        {{"--input", "122=speed/speed"}, 0, "Data values are all equal."},
        {{"--input", "122=speed", "--input", "117=speed<8", "--option", "1:141=5"}, 0, "Not enough data to fit"},
        {{"--input", "122=speed", "--input", "117=speed<8"}, 0, "speed^2 is a linear combination"},
        {{"--input", "122=speed", "--input", "261=speed-10"}, 0, "Weights cannot be negative."},
        {{"--input", "122=speed", "--option", "4:141=100"}, 2, "message 962"},
        {{"--input", "122=speed", "--option", "5:141=0"}, 2, "message 962"},
        {{"--input", "122=speed", "--option", "5:143=abc"}, 2, "message 961"},
        {{"--input", "122=speed", "--option", "8:142=19"}, 2, "message 964"},
        {{"--input", "122=speed", "--option", "8:142=201"}, 2, "message 964"},
        // With the analysis in error Save Results opens nothing.
        {{"--input", "122=speed/speed", "--save-results", "107"}, 1, "no dialog has control 107"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.end(), {"--items", "1,2"});
        const Finished run = runCars(arguments, c.y);
        EXPECT_EQ(run.status, c.status) << run.out << run.err;
        EXPECT_TRUE(has(run.out + run.err, c.shown)) << c.shown << "\n" << run.out << run.err;
        if (c.status == 0) {
            EXPECT_TRUE(has(itemText(run.out, 2), "No output due to data error.")) << run.out;
        }
    }
}

TEST(PregRun, ATextColumnIsRefused)
{
    QStringList list;
    list << "--data" << QString::fromStdString(sharedFile("data/iris.csv").string()) << "--command"
         << QString::number(records::preg::kPregCommand) << "--input"
         << "116=Species"
         << "--input"
         << "122=Sepal.Length";
    const Finished run = runOrvan(list, kModules);
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(has(run.out + run.err, "message 1022: Entry in field #1 must be numeric.")) << run.out << run.err;
}

} // namespace
} // namespace orvan::test

namespace orvan::test {
namespace {

TEST(PregRun, IntervalsForecastsAndDiagnosticsAreRs)
{
    // R: confint, predict(newdata = data.frame(speed = 21), interval = ...), rstudent, hatvalues, dffits.
    const Finished run = runCars({"--input", "122=speed", "--option", "5:142=21", "--items", "4,5,6,7"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<double> squared = numbersAfter(itemText(run.out, 4), "speed^2");
    ASSERT_EQ(squared.size(), 4u) << run.out;
    EXPECT_EQ(squared[2], -0.0327516);
    EXPECT_EQ(squared[3], 0.23267);
    const std::vector<double> forecast = numbersAfter(itemText(run.out, 5), "         21.0");
    EXPECT_EQ(forecast, (std::vector<double>{65.7312, 34.538, 96.9245, 59.3346, 72.1279})) << run.out;
    const std::string unusual = itemText(run.out, 6);
    EXPECT_EQ(numbersAfter(unusual, "    23").back(), 3.34);
    EXPECT_EQ(numbersAfter(unusual, "    35").back(), 2.29);
    EXPECT_EQ(numbersAfter(unusual, "    49").back(), 2.88);
    const std::string influential = itemText(run.out, 7);
    for (const char* row : {"     1 ", "     2 ", "    23 ", "    49 ", "    50 "})
        EXPECT_EQ(numbersAfter(influential, row).size(), 3u) << row << "\n" << influential;
    EXPECT_EQ(numbersAfter(influential, "    49"), (std::vector<double>{0.12447, 5.84436, 1.08536}));
}

// At order 8 the Forecasts pane's limits at the ends of the range (the times where it starts)
// print R's digits (tests/data/duvale/preg_mcycle.R).
TEST(PregRun, ForecastsAtOrderEightPrintRsLimits)
{
    QStringList list;
    list << "--data" << QString::fromStdString((testDataDir() / "duvale" / "mcycle.csv").string()) << "--command"
         << QString::number(records::preg::kPregCommand) << "--input"
         << "116=accel"
         << "--input"
         << "122=times"
         << "--option"
         << "1:141=8"
         << "--items"
         << "5"
         << "--commentator"
         << "off";
    const Finished run = runOrvan(list, kModules);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string forecasts = itemText(run.out, 5);
    const auto reference = duvale::test::ReadReferenceTable("preg_mcycle.csv");
    for (const auto& row : reference) {
        if (row.at("x") == 30)
            continue;
        const std::vector<double> printed =
            numbersAfter(forecasts, row.at("x") < 10 ? "          2.4" : "         57.6");
        ASSERT_EQ(printed.size(), 5u) << forecasts;
        const char* columns[] = {"fitted", "plo", "phi", "clo", "chi"};
        for (std::size_t k = 0; k < printed.size(); ++k)
            expectPrinted(printed[k], row.at(columns[k]));
    }
    EXPECT_TRUE(has(forecasts, "-56.0544")) << forecasts;
}

// All twelve results of a fit weighted by speed, in full: R's fitted, residuals, rstudent,
// hatvalues, dffits and predict(se.fit = TRUE) with the fit's weights.
TEST(PregRun, SaveResultsKeepsRsValuesInFull)
{
    const TempDir folder;
    const std::filesystem::path saved = folder.path() / "saved.csv";
    std::vector<std::string> arguments = {"--input", "122=speed", "--input", "261=speed", "--items", "1"};
    for (const char* box : {"107", "108", "109", "110", "111", "112", "113", "128", "129", "130", "131", "132"})
        arguments.insert(arguments.end(), {"--save-results", box});
    arguments.insert(arguments.end(), {"--save-data", saved.string()});
    const Finished run = runCars(arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::vector<std::string>> rows = csvRows(readFile(saved));
    ASSERT_EQ(rows.size(), 51u);
    const auto column = [&](const std::string& name) {
        const auto at = std::find(rows[0].begin(), rows[0].end(), name);
        EXPECT_NE(at, rows[0].end()) << name;
        return static_cast<std::size_t>(at - rows[0].begin());
    };
    const double sigma = duvale::test::ReadReferenceTable("preg_cases.csv").at(5).at("sigma");
    int compared = 0;
    for (const duvale::test::ReferenceRow& ref : duvale::test::ReadReferenceTable("preg_rows.csv")) {
        if (ref.at("id") != 6)
            continue;
        const auto& cells = rows.at(static_cast<std::size_t>(ref.at("row")));
        const double speed = std::stod(cells[column("speed")]);
        const auto expectCell = [&](const char* name, double value) {
            EXPECT_NEAR(std::stod(cells[column(name)]), value, 1e-10 * std::max(1.0, std::fabs(value))) << name;
        };
        expectCell("PREDICTED", ref.at("fitted"));
        expectCell("PSTDERRORS", std::sqrt(ref.at("sefit") * ref.at("sefit") + sigma * sigma / speed));
        expectCell("LOWERPLIMS", ref.at("plo"));
        expectCell("UPPERPLIMS", ref.at("phi"));
        expectCell("CSTDERRORS", ref.at("sefit"));
        expectCell("LOWERCLIMS", ref.at("clo"));
        expectCell("UPPERCLIMS", ref.at("chi"));
        expectCell("RESIDUALS", ref.at("residual"));
        expectCell("SRESIDUALS", ref.at("rstudent"));
        expectCell("LEVERAGES", ref.at("leverage"));
        expectCell("DFITS", ref.at("dffits"));
        expectCell("MDISTS", ref.at("maha"));
        ++compared;
    }
    EXPECT_EQ(compared, 50);
}

} // namespace
} // namespace orvan::test

namespace orvan::test {
namespace {

// Excluding a row refits without it (R: lm(dist ~ poly(speed, 3, raw = TRUE), subset = -23));
// excluding it again restores the fit; the graphs show it with the excluded marker.
// Every word of a table's column headings ends over the last character of its column, so that
// a heading stands over its own numbers, not over its neighbour's.
TEST(PregRun, ColumnHeadingsStandOverTheirColumns)
{
    const Finished run = runCars({"--input", "122=speed", "--option", "5:142=21", "--items", "1,4,5,6,7"});
    ASSERT_EQ(run.status, 0) << run.err;
    struct Case {
        int item;
        const char* firstRow; // how the first row of numbers starts
        std::size_t labels;   // width of the column of labels, whose heading is left-aligned
        int headings = 2;     // heading lines over single columns
    };
    // The Forecasts' upper heading names pairs of columns.
    const Case cases[] = {
        {1, "CONSTANT", 17}, {4, "CONSTANT", 17}, {5, "         21.0", 0, 1}, {6, "    23", 0}, {7, "     1", 0}};
    for (const Case& c : cases) {
        std::vector<std::string> lines;
        std::istringstream in(itemText(run.out, c.item));
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        const auto row =
            std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(c.firstRow, 0) == 0; });
        ASSERT_NE(row, lines.end()) << c.item;
        std::vector<std::size_t> ends; // last character of each number of the row
        for (std::size_t i = 0; i < row->size(); ++i)
            if ((*row)[i] != ' ' && (i + 1 == row->size() || (*row)[i + 1] == ' '))
                ends.push_back(i);
        // The heading lines lie between the rules above the row.
        const auto rule = std::prev(row);
        for (int h = 1; h <= c.headings; ++h) {
            const std::string& heading = *std::prev(rule, h);
            for (std::size_t i = 0; i < heading.size(); ++i) {
                // A heading of several words ("Lower Limit") ends at its last word.
                if (heading[i] == ' ' || (i + 1 < heading.size() && heading[i + 1] != ' ') ||
                    (i + 2 < heading.size() && heading[i + 2] != ' '))
                    continue;
                EXPECT_TRUE(i < c.labels || std::find(ends.begin(), ends.end(), i) != ends.end())
                    << "item " << c.item << ": a heading word ends at column " << i + 1 << "\n"
                    << heading << "\n"
                    << *row;
            }
        }
    }
}

TEST(PregRun, ExcludingARowTwiceRestoresTheFit)
{
    const Finished plain = runCars({"--input", "122=speed", "--option", "1:141=3", "--items", "1"});
    const Finished twice =
        runCars({"--input", "122=speed", "--exclude", "23", "--exclude", "23", "--option", "1:141=3", "--items", "1"});
    ASSERT_EQ(twice.status, 0) << twice.err;
    EXPECT_EQ(itemText(twice.out, 1), itemText(plain.out, 1));

    const TempDir folder;
    const Finished once = runCars({"--input", "122=speed", "--exclude", "23", "--option", "1:141=3", "--items",
                                   "1,8,9,10,11,12", "--graphs", folder.path().string()});
    ASSERT_EQ(once.status, 0) << once.err;
    const duvale::test::ReferenceRow r = duvale::test::ReadReferenceTable("preg_cases.csv").at(2);
    const std::string summary = itemText(once.out, 1);
    const char* labels[] = {"CONSTANT", "speed ", "speed^2", "speed^3"};
    for (int j = 0; j < 4; ++j)
        expectPrinted(numbersAfter(summary, labels[j]).at(0), r.at("b" + std::to_string(j)));
    // Three empty lines close the statistics, a fourth sets the note apart.
    EXPECT_TRUE(has(summary, "\n\n\n\n\n1 observations have been excluded from the fit.")) << summary;
    for (int item = 8; item <= 12; ++item)
        EXPECT_TRUE(std::filesystem::exists(folder.path() / ("item-" + std::to_string(item) + ".svg"))) << item;
}

// The residuals against predicted values: the straight line of dist on speed predicts -1.85 for
// the two slowest cars, below every observed distance, and the axis reaches it; its title is
// "predicted" alone.
TEST(PregRun, ResidualsAgainstPredictedValuesSpanThePredictions)
{
    const TempDir folder;
    const Finished run =
        runCars({"--input", "122=speed", "--option", "1:141=1", "--items", "11", "--graphs", folder.path().string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string graph = readFile(folder.path() / "item-11.svg");
    const std::regex text("<text[^>]*>([^<]*)</text>");
    std::vector<std::string> texts;
    for (auto it = std::sregex_iterator(graph.begin(), graph.end(), text); it != std::sregex_iterator(); ++it)
        texts.push_back((*it)[1].str());
    const auto drawn = [&](const std::string& t) { return std::find(texts.begin(), texts.end(), t) != texts.end(); };
    EXPECT_TRUE(drawn("predicted"));
    EXPECT_FALSE(drawn("predicted dist"));
    EXPECT_TRUE(drawn("-20")) << "the axis starts below the smallest prediction";
}

} // namespace
} // namespace orvan::test

namespace orvan::test {
namespace {

// The paragraphs quote the fitted equation; a statistic that could not be computed is said to
// be so (an exact fit has no Durbin-Watson statistic; replicates that agree exactly leave the
// lack-of-fit test without a P-value), never read as significant.
// As many rows as coefficients: no degrees of freedom are left to adjust by, and the adjusted
// R-squared is 0 in the pane and the paragraph alike (it was blank: "=  percent", "is %.").
TEST(PregRun, AFitThroughEveryPointHasAnAdjustedRSquaredOf0)
{
    const TempDir folder;
    const std::filesystem::path data = folder.path() / "three.csv";
    std::ofstream(data) << "x,y\n1,2\n2,5\n3,4\n";
    const Finished run = runOrvan({"--data", data.string(), "--command", std::to_string(records::preg::kPregCommand),
                                   "--input", "116=y", "--input", "122=x", "--items", "1", "--commentator", "on"},
                                  kModules);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string summary = itemText(run.out, 1);
    EXPECT_TRUE(has(summary, "R-squared = 100.0 percent")) << summary;
    EXPECT_TRUE(has(summary, "R-squared (adjusted for d.f.) = 0.0 percent")) << summary;
    EXPECT_TRUE(has(oneLine(summary), "different numbers of independent variables, is 0.0%.")) << summary;
}

TEST(PregRun, TheCommentatorReadsThePanes)
{
    struct Case {
        std::vector<std::string> arguments;
        int item;
        const char* said;
        const char* y = "dist";
    };
    const Case cases[] = {
        {{"--input", "122=speed"}, 1, "dist = 2.47014 + 0.913288*speed + 0.0999593*speed^2"},
        {{"--input", "122=speed"}, 6, "there are 3 Studentized residuals greater than 2, one greater than 3"},
        {{"--input", "122=speed"}, 1, "The DW statistic could not be computed", "speed*speed"},
        {{"--input", "122=speed", "--option", "1:141=1"},
         3,
         "The lack-of-fit test could not be computed",
         "speed*speed*speed"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = {"--commentator", "on", "--items", std::to_string(c.item)};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const Finished run = runCars(arguments, c.y);
        ASSERT_EQ(run.status, 0) << run.err;
        // The paragraphs are wrapped to the page: compare with single blanks.
        std::string text = itemText(run.out, c.item);
        for (char& ch : text)
            ch = ch == '\n' || ch == '\r' ? ' ' : ch;
        std::string joined;
        for (char ch : text)
            if (ch != ' ' || joined.empty() || joined.back() != ' ')
                joined += ch;
        EXPECT_TRUE(has(joined, c.said)) << c.said << "\n" << joined;
    }
}

} // namespace
} // namespace orvan::test

// Regression Model Selection run by orvan-run through the regression module: every model of
// longley printed as R's lm gives it (tests/data/regsel/regsel.R), the best-models tables, Save
// Results in model order at full precision, the plots and the Commentator's best model, and the
// refusals of bad input and options.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/orvan_run.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

// The sheet keeps ten characters of a column's name.
const std::string kLongley = "GNP.deflat\r\nGNP\r\nUnemployed\r\nArmed.Forc\r\nPopulation\r\nYear\r\n";

// Puts the dependent variable in field 1 and the candidates, each name ended by CR LF, in field 2.
// The extra arguments follow, so a test can add a row selection in field 3, options, items or
// output files.
Finished runRegsel(const std::string& data, const std::string& y, const std::string& x, std::vector<std::string> more)
{
    // Only small.csv lies among this module's own test data; any other name is looked up in the
    // shared data folder.
    const std::string file =
        data == "small.csv" ? dataFile("regsel", data).string() : sharedFile("data/" + data).string();
    std::vector<std::string> arguments = {"--data", file, "--command", "32966", "--field", "1=" + y, "--field", "2=" + x};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return runOrvan(arguments, {.modules = regressionModuleDir()});
}

// Each key holds one value per model, in the order in which the summary pane lists the models, so
// a row's index there is also its index here.
std::map<std::string, std::vector<double>> reference()
{
    return readReferenceValues(testDataDir() / "regsel" / "regsel.txt");
}

// A value printed to six significant digits is R's value rounded there.
void expectPrinted(double printed, double expected, const std::string& what)
{
    // The logarithm below has no finite value at zero, so a reference this small must have been
    // printed as exactly 0.
    if (std::fabs(expected) < 1e-9) {
        EXPECT_EQ(printed, 0.0) << what;
        return;
    }
    // One unit in the sixth significant digit: for 99.5479 the floored logarithm is 1, the unit
    // 0.0001 and the allowed difference 0.000051. The factor is a little over one half so that a
    // value rounded at a tie still passes.
    const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(expected))) - 5);
    EXPECT_NEAR(printed, expected, 0.51 * unit) << what;
}

// One printed model. The numbers are the mean squared error, R-squared, adjusted R-squared and Cp,
// in that order; the letters name its candidates, A being the first one entered, and are empty for
// the model without candidates.
struct Row {
    std::vector<double> numbers;
    std::string letters;
};

// The model rows of a pane, between its second and third rule: the four numbers in columns of
// the given width (a blank column NaN), then the letters.
std::vector<Row> modelRows(const std::string& text, std::size_t width)
{
    std::vector<Row> rows;
    std::istringstream lines(text);
    int rules = 0;
    for (std::string line; std::getline(lines, line) && rules < 3;) {
        // A carriage return left at the end would spoil both the test for a rule and the letters.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Only a line of at least 60 characters, all dashes, counts as a rule. The third one ends
        // the loop, so text below the table is not parsed.
        if (line.size() >= 60 && line.find_first_not_of('-') == std::string::npos) {
            ++rules;
            continue;
        }
        if (rules != 2)
            continue;
        Row row;
        // substr throws when it starts beyond the end of the string. Padding to four columns lets
        // a line that stops early, as one with blank last columns or no letters may, be cut like
        // the others.
        line.resize(std::max(line.size(), 4 * width), ' ');
        for (std::size_t k = 0; k < 4; ++k) {
            const std::string cell = line.substr(k * width, width);
            row.numbers.push_back(cell.find_first_not_of(' ') == std::string::npos ? NAN : std::stod(cell));
        }
        row.letters = line.substr(4 * width);
        // When nothing but blanks is left, find_last_not_of gives npos, which plus one wraps to 0,
        // and the whole string is erased.
        row.letters.erase(row.letters.find_last_not_of(' ') + 1);
        rows.push_back(row);
    }
    return rows;
}

// Six candidates give 2^6 = 64 models. The summary is compared with the reference row by row, so
// the test checks the order of the models as well as their values.
TEST(RegselRun, EveryModelPrintsAsRFitsItAndTheTablesPutTheBestFirst)
{
    const auto r = reference();
    const Finished run = runRegsel("longley.csv", "Employed", kLongley, {"--items", "1,2,3"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string summary = itemText(run.out, 1);
    EXPECT_NE(summary.find("Number of models fit: 64\n"), std::string::npos) << summary;
    EXPECT_NE(summary.find("0.092936     99.5479      99.2465      7.0          ABCDEF"), std::string::npos);
    const std::vector<Row> rows = modelRows(summary, 13);
    ASSERT_EQ(rows.size(), 64u) << summary;
    // The keys stand in the order of the pane's four columns, since k indexes both.
    const char* keys[] = {"longley_mse", "longley_rsquared", "longley_adjusted", "longley_cp"};
    for (std::size_t m = 0; m < rows.size(); ++m)
        for (std::size_t k = 0; k < 4; ++k)
            expectPrinted(rows[m].numbers[k], r.at(keys[k])[m], rows[m].letters + " " + keys[k]);
    // Models are listed by size and then by letters. Sizes 0 to 3 take 1 + 6 + 15 + 20 = 42 rows,
    // and BCDF is the twelfth model of four, hence index 53.
    EXPECT_EQ(rows[53].letters, "BCDF");
    // The tables of best models have columns 12 wide, against 13 in the summary. Sizes 1 to 5 have
    // 6, 15, 20, 15 and 6 models, so each can supply its five: 1 + 5 * 5 + 1 = 27.
    for (int item : {2, 3}) {
        const std::vector<Row> best = modelRows(itemText(run.out, item), 12);
        ASSERT_FALSE(best.empty()) << item;
        EXPECT_EQ(best.front().letters, "BCDF") << item;
        EXPECT_EQ(best.size(), 27u) << item << ": five of each size, one empty and one full model";
    }
}

// Compares each saved row with two sources: its letters with the summary of the same run, and its
// numbers with the reference, which the six printed digits could not check so closely.
TEST(RegselRun, SaveResultsWritesTheShownModelsInModelOrderAtFullPrecision)
{
    const auto r = reference();
    struct Case {
        const char *data, *y, *x;
        std::vector<std::string> options;
        const char* key;
        std::size_t skipped; // the models below the size window
    };
    // The second case sets the smallest size to 2. That drops the empty model and the six models
    // of one candidate, so 7 reference values have no saved row.
    const Case cases[] = {
        {"small.csv", "y", "x3\r\nx1\r\nx2", {}, "small", 0},
        {"longley.csv", "Employed", kLongley.c_str(), {"--option", "1:141=2"}, "longley", 7},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string file = (dir.path() / "out.csv").string();
        std::vector<std::string> more = c.options;
        more.insert(more.end(), {"--items", "1"});
        for (const char* box : {"107=ID", "108=ADJ", "109=CP", "110=MSE", "111=R2"})
            more.insert(more.end(), {"--save-results", box});
        more.insert(more.end(), {"--save-data", file});
        const Finished run = runRegsel(c.data, c.y, c.x, more);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<Row> shown = modelRows(itemText(run.out, 1), 13);
        const std::vector<std::vector<std::string>> rows = csvRows(readFile(file));
        // The five saved columns come last in the sheet, so ID is the fifth from the end and the
        // four statistics follow it.
        const std::size_t id = rows[0].size() - 5;
        ASSERT_EQ(rows[0][id], "ID") << c.key;
        const std::string key = c.key;
        ASSERT_EQ(shown.size() + c.skipped, r.at(key + "_sse").size()) << key;
        ASSERT_GT(rows.size(), shown.size()) << key;
        for (std::size_t saved = 0; saved < shown.size(); ++saved) {
            const std::vector<std::string>& row = rows[saved + 1];
            // The reference covers all models while the sheet starts at the first one shown, so
            // the index moves on by the skipped models. The sheet's index moves by one for the
            // header.
            const std::size_t m = saved + c.skipped;
            EXPECT_EQ(row[id], shown[saved].letters) << key << " row " << saved + 1;
            // The order of the saved columns after ID, which differs from the order of the pane's
            // columns.
            const char* keys[] = {"_adjusted", "_cp", "_mse", "_rsquared"};
            for (std::size_t k = 0; k < 4; ++k) {
                const double expected = r.at(key + keys[k])[m];
                // The absolute part of the tolerance serves references at or near zero, such as
                // the R-squared of the empty model, where a relative tolerance would vanish.
                EXPECT_NEAR(std::stod(row[id + 1 + k]), expected, 1e-9 * std::fabs(expected) + 1e-11)
                    << key << keys[k] << " row " << saved + 1;
            }
        }
        // The sheet can have more rows than there are models. The column after ID is tested
        // because a blank ID could also be the empty model.
        if (rows.size() > shown.size() + 1) {
            EXPECT_EQ(rows[shown.size() + 1][id + 1], "") << key << ": nothing after the last model";
        }
    }
}

TEST(RegselRun, SaveResultsFillsTheSheetsRowsWithTheFirstModels)
{
    // 16 candidates: 65536 models, more than the 32767 rows of the sheet.
    TempDir dir;
    std::string csv;
    for (int j = 1; j <= 16; ++j)
        csv += "x" + std::to_string(j) + ",";
    csv += "y\n";
    // A fixed start value gives the same data on each run; the unsigned product wraps modulo 2^64
    // by definition.
    std::uint64_t state = 16;
    for (int i = 0; i < 40; ++i) {
        double sum = 0.0;
        for (int j = 1; j <= 16; ++j) {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            // The shift leaves the upper 24 bits, and dividing by 2^24 = 16777216 gives a number
            // from 0 up to but not including 1.
            const double x = static_cast<double>(state >> 40) / 16777216.0;
            // The weights run 1, 2, 0, 1, 2, 0 and so on, so every third candidate adds nothing to
            // y.
            sum += (j % 3) * x;
            csv += std::to_string(x) + ",";
        }
        // The added 0 to 0.6 does not come from the candidates and keeps the full model from
        // fitting y exactly.
        csv += std::to_string(sum + 0.1 * static_cast<double>(i % 7)) + "\n";
    }
    const std::string data = (dir.path() / "sixteen.csv").string();
    // The temporary stream is destroyed at the end of this statement, so the file is written and
    // closed before the run opens it.
    std::ofstream(data) << csv;
    std::string x;
    for (int j = 1; j <= 16; ++j)
        x += "x" + std::to_string(j) + "\r\n";
    const std::string saved = (dir.path() / "out.csv").string();
    const Finished run = runOrvan({"--data", data, "--command", "32966", "--field", "1=y", "--field", "2=" + x,
                                   "--items", "2", "--save-results", "107=ID", "--save-data", saved},
                                  {.modules = regressionModuleDir()});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::vector<std::string>> rows = csvRows(readFile(saved));
    const std::size_t id = rows[0].size() - 1;
    ASSERT_EQ(rows[0][id], "ID");
    std::size_t filled = 0;
    // Counts the rows that reach the ID column, not the cells with text, so the empty model's
    // blank cell is included.
    for (std::size_t r = 1; r < rows.size(); ++r)
        filled += id < rows[r].size() ? 1 : 0;
    EXPECT_EQ(filled, 32767u);
    EXPECT_EQ(rows[1][id], "") << "the empty model first";
    EXPECT_EQ(rows[2][id], "A");
    EXPECT_EQ(rows[18][id], "AB") << "after the 16 models of one candidate";
    // Row 32767 holds the model with index 32766 counted from 0. Sizes 0 to 7 take 26333 models
    // and size 8 the next 12870, so the sheet ends among the models of eight letters.
    EXPECT_EQ(rows[32767][id].size(), 8u) << "the last row a model of eight";
}

TEST(RegselRun, PlotsAndTheCommentatorFollowTheBestModel)
{
    TempDir dir;
    const Finished run = runRegsel("longley.csv", "Employed", kLongley,
                                   {"--items", "2,8,9,10,11", "--commentator", "on", "--graphs", dir.path().string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string best = "The best model contains 4 variables, GNP, Unemployed, Armed.Forc, and Year.";
    std::string table = oneLine(itemText(run.out, 2));
    // Trailing blanks would make the ends_with test fail.
    table.erase(table.find_last_not_of(' ') + 1);
    EXPECT_TRUE(table.ends_with(best)) << "the last sentence of the table's paragraph\n" << table;
    // The sentence is looked for with the plots of adjusted R-squared and of the mean squared
    // error; for the other two plots only the title is tested.
    for (int item : {8, 10})
        EXPECT_NE(oneLine(itemText(run.out, item)).find(best), std::string::npos) << item;
    const std::map<int, std::string> titles = {{8, "Adjusted R-Squared Plot for Employed"},
                                               {9, "Mallows' Cp Plot for Employed"},
                                               {10, "MSE for Employed"},
                                               {11, "R-Squared Plot for Employed"}};
    for (const auto& [item, title] : titles)
        EXPECT_NE(readFile(dir.path() / ("item-" + std::to_string(item) + ".svg")).find(title), std::string::npos)
            << item;

    // A smallest size above the candidates leaves the tables empty and the text without a best
    // model.
    const Finished none = runRegsel("longley.csv", "Employed", kLongley,
                                    {"--option", "1:141=7", "--items", "1,2", "--commentator", "on"});
    // A size window that holds no model is no error: the run still ends with status 0.
    ASSERT_EQ(none.status, 0) << none.err;
    EXPECT_TRUE(modelRows(itemText(none.out, 2), 12).empty());
    EXPECT_NE(oneLine(itemText(none.out, 2)).find("between 7 and 6 variables are shown."), std::string::npos);
    EXPECT_EQ(none.out.find("The best model"), std::string::npos);
}

// Three runs in a row: the first turns the CSV file into a data file, the second analyses that
// file and saves the Casebook, and the third gets the Casebook alone. The candidates and options
// of the third run can therefore come only from what was saved.
TEST(RegselRun, ASavedCasebookKeepsTheCandidatesAndTheOptions)
{
    const TempDir folder;
    const std::string data = (folder.path() / "longley.kd3").string();
    const std::string casebook = (folder.path() / "select.vxp").string();
    ASSERT_EQ(runOrvan(std::vector<std::string>{"--data", sharedFile("data/longley.csv").string(), "--save-data", data},
                       {.modules = regressionModuleDir()})
                  .status,
              0);
    const Finished saved = runOrvan(
        std::vector<std::string>{"--data", data, "--command", "32966", "--field", "1=Employed", "--field",
                                 "2=GNP\r\nYear\r\nUnemployed", "--option", "1:141=1", "--option", "2:141=2",
                                 "--items", "1", "--save-casebook", casebook},
        {.modules = regressionModuleDir()});
    ASSERT_EQ(saved.status, 0) << saved.err;
    const Finished again = runOrvan(std::vector<std::string>{"--casebook", casebook, "--items", "1,2"},
                                    {.modules = regressionModuleDir()});
    ASSERT_EQ(again.status, 0) << again.err;
    // Three candidates give 2^3 = 8 models, and the smallest size of 1 takes the empty one away.
    EXPECT_EQ(modelRows(itemText(again.out, 1), 13).size(), 7u) << "no empty model\n" << again.out;
    std::vector<std::string> best;
    for (const Row& row : modelRows(itemText(again.out, 2), 12))
        best.push_back(row.letters);
    // A is GNP, B Year and C Unemployed, in the order entered. Two of the three models of size 1,
    // two of size 2 and the single full model make five rows, best first.
    EXPECT_EQ(best, (std::vector<std::string>{"BC", "ABC", "AC", "A", "B"})) << "two of each size";
}

TEST(RegselRun, BadInputAndOptionsAreRefusedWithTheirMessages)
{
    // One more than the 26 variables the field accepts.
    std::string many;
    for (int k = 0; k < 27; ++k)
        many += "GNP\r\n";
    // 23 candidates are searched like any others: here the second disp is the first refused.
    std::string twentyThree;
    for (int k = 0; k < 23; ++k)
        twentyThree += "disp\r\n";
    struct Case {
        const char *data, *y;
        std::string x;
        std::vector<std::string> more;
        const char* message;
    };
    // In the third case the years 1947 to 1953 leave seven rows for seven coefficients, the
    // constant and six candidates, so no degrees of freedom remain for the error. In the seventh
    // the largest size of 2 lies below the smallest of 3, which the message names as its lower
    // bound.
    const Case cases[] = {
        {"longley.csv", "Employed", many, {}, "message 1128: Field #2 cannot have more than 26 variables."},
        {"mtcars.csv", "mpg", twentyThree, {}, "ERROR: disp is a linear combination of other variables."},
        {"longley.csv", "Employed", kLongley, {"--field", "3=Year<1954"}, "Not enough data to fit the model."},
        {"small.csv", "y", "x1\r\nk", {}, "Cannot perform analysis.  Data values are all equal."},
        {"small.csv", "y", "x1\r\nx2\r\nexact", {}, "ERROR: exact is a linear combination of other variables."},
        {"small.csv", "exact", "x1\r\nx2\r\nx3", {"--items", "9", "--commentator", "on"},
         "Cp plot not available when mse equals 0."},
        {"longley.csv", "Employed", kLongley, {"--option", "1:141=3", "--option", "1:142=2"},
         "message 964: Please enter an integer between 3 and 256."},
        {"longley.csv", "Employed", kLongley, {"--option", "8:141=0"}, "message 964"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        std::vector<std::string> more = c.more;
        more.insert(more.end(), {"--graphs", dir.path().string()});
        // A case that chooses its own items must put them first in its arguments, because only the
        // first one is looked at here; the others get the summary.
        if (c.more.empty() || c.more[0] != "--items")
            more.insert(more.end(), {"--items", "1"});
        const Finished run = runRegsel(c.data, c.y, c.x, more);
        // A message may come on either output stream or be drawn into the Cp plot's graph file, so
        // all three are searched together. The exit status is not tested.
        std::string printed = run.out + run.err;
        if (std::filesystem::exists(dir.path() / "item-9.svg"))
            printed += readFile(dir.path() / "item-9.svg");
        EXPECT_NE(printed.find(c.message), std::string::npos) << c.message << "\n" << printed;
    }
}

} // namespace
} // namespace orvan::test

// General Linear Models run by orvan-run through the regression module: the input and model
// dialogs, the fit's blocks in the record, the options that the Casebook keeps, Save Results
// against R (lm under sum-to-zero contrasts: fitted values, hat values, rstudent, dffits and
// the prediction limits) and the refusals of bad input.

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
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

// orvan-run as its own process, with the regression module in its module folder.
Finished runDriver(const std::vector<std::string>& arguments)
{
    return runOrvan(arguments, {.modules = regressionModuleDir()});
}

std::string iris()
{
    return (fs::path(ORVAN_SOURCE_DIR) / "samples" / "iris.kd3").string();
}

// Sepal length on species, petal length and their interaction.
std::vector<std::string> irisModel(std::vector<std::string> more = {})
{
    std::vector<std::string> arguments = {"--data",  iris(),         "--command", "32963",
                                          "--field", "1=Sepal.Leng", "--field",   "2=Species",
                                          "--field", "3=Petal.Leng", "--field",   "6=A\r\nB\r\nA*B"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

std::map<std::string, std::vector<double>> readReference(const std::string& name)
{
    return readReferenceValues(dataFile("glm", name));
}

// The columns of a saved sheet by name (the last columns, after the data), as numbers.
std::map<std::string, std::vector<double>> savedColumns(const fs::path& csv)
{
    std::istringstream in(readFile(csv));
    std::string line;
    std::getline(in, line);
    std::vector<std::string> names;
    std::istringstream header(line);
    for (std::string cell; std::getline(header, cell, ',');)
        names.push_back(cell.size() >= 2 && cell.front() == '"' ? cell.substr(1, cell.size() - 2) : cell);
    std::map<std::string, std::vector<double>> columns;
    while (std::getline(in, line)) {
        std::istringstream row(line);
        std::size_t k = 0;
        for (std::string cell; std::getline(row, cell, ','); ++k)
            if (k < names.size())
                columns[names[k]].push_back(cell.empty() || cell.front() == '"' ? NAN : std::stod(cell));
        // Empty cells at the end of the line.
        for (; k < names.size(); ++k)
            columns[names[k]].push_back(NAN);
    }
    return columns;
}

void expectClose(const std::vector<double>& actual, const std::vector<double>& expected, double relative,
                 const std::string& what)
{
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t k = 0; k < expected.size(); ++k)
        EXPECT_NEAR(actual[k], expected[k], relative * std::max(1.0, std::fabs(expected[k])))
            << what << " row " << k + 1;
}

TEST(GlmRun, TheCasebookKeepsTheModelAndRecomputesIt)
{
    const TempDir folder;
    const fs::path casebook = folder.path() / "f.vxp";
    const Finished run = runDriver(irisModel({"--save-casebook", casebook.string()}));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string bytes = readFile(casebook);
    const auto contents = readCasebookBytes(std::as_bytes(std::span(bytes.data(), bytes.size())));
    ASSERT_TRUE(contents && contents->analyses.size() == 1);
    const SavedAnalysis& saved = contents->analyses[0];
    EXPECT_EQ(saved.procCode, 2714);
    // p = 6 model columns, 3 effects, 6 estimable columns; 1 dependent, 1 quantitative and 1
    // categorical factor; Type III sums of squares and the constant by default.
    EXPECT_EQ(saved.optionBlock1[9], 6);
    EXPECT_EQ(saved.optionBlock1[10], 3);
    EXPECT_EQ(saved.optionBlock1[49], 6);
    EXPECT_EQ((std::vector<int>(saved.optionBlock1.begin() + 2, saved.optionBlock1.begin() + 9)),
              (std::vector<int>{1, 0, 1, 0, 1, 1, 1}));
    double level = 0.0;
    std::memcpy(&level, saved.optionBlock2.data() + 6, sizeof level);
    EXPECT_EQ(level, 95.0);

    // Reopened, the analysis is computed again from its variables and model, without a failure.
    const fs::path resaved = folder.path() / "again.vxp";
    const Finished again = runDriver({"--casebook", casebook.string(), "--save-casebook", resaved.string()});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_NE(again.out.find("=== analysis 0: General Linear Models"), std::string::npos) << again.out;
    EXPECT_EQ(again.out.find("data error"), std::string::npos) << again.out;
    const std::string reread = readFile(resaved);
    const auto reopened = readCasebookBytes(std::as_bytes(std::span(reread.data(), reread.size())));
    ASSERT_TRUE(reopened && reopened->analyses.size() == 1);
    EXPECT_EQ(reopened->analyses[0].optionBlock1, saved.optionBlock1);
}

TEST(GlmRun, AVariableNoLongerInTheDataFileIsNamedOnReopening)
{
    const TempDir folder;
    const fs::path data = folder.path() / "data.kd3";
    const fs::path casebook = folder.path() / "c.vxp";
    fs::copy_file(iris(), data);
    ASSERT_EQ(runDriver({"--data", data.string(), "--command", "32963", "--field", "1=Sepal.Leng", "--field",
                         "2=Species", "--save-casebook", casebook.string()})
                  .status,
              0);
    fs::copy_file(fs::path(ORVAN_SOURCE_DIR) / "samples" / "mtcars.kd3", data, fs::copy_options::overwrite_existing);
    const Finished again = runDriver({"--casebook", casebook.string(), "--items", "1"});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_NE(again.out.find("Input variable(s) not in current data file.\n"), std::string::npos) << again.out;
}

TEST(GlmRun, SavedResultsAgreeWithR)
{
    const TempDir folder;
    const fs::path sheet = folder.path() / "saved.csv";
    const Finished run = runDriver(irisModel({"--save-results", "107", "--save-results", "109", "--save-results", "110",
                                              "--save-results", "111", "--save-results", "129", "--save-results", "130",
                                              "--save-results", "131", "--save-data", sheet.string()}));
    ASSERT_EQ(run.status, 0) << run.err;
    const auto columns = savedColumns(sheet);
    const auto reference = readReference("iris_ref.txt");
    expectClose(columns.at("PREDICTED"), reference.at("fitted"), 1e-12, "fitted");
    expectClose(columns.at("LOWERPLIMS"), reference.at("lowerp"), 1e-11, "lower prediction limit");
    expectClose(columns.at("UPPERPLIMS"), reference.at("upperp"), 1e-11, "upper prediction limit");
    expectClose(columns.at("CSTDERRORS"), reference.at("semean"), 1e-11, "standard error of the mean");
    expectClose(columns.at("SRESIDUALS"), reference.at("rstudent"), 1e-10, "studentized residual");
    expectClose(columns.at("LEVERAGES"), reference.at("hat"), 1e-12, "leverage");
    expectClose(columns.at("DFITS"), reference.at("dffits"), 1e-10, "DFITS");
}

// Level c has a single row, whose leverage is 1: its studentized residual, DFITS and Mahalanobis
// distance are undefined (R: NaN, Inf), and Save Results writes 999999999.99 for them as the
// panes print it; the other rows carry R's values (lm(y ~ g), rstudent, dffits, and
// n (h - 1/n)(n - 2) / ((1 - h)(n - 1)) from hatvalues).
TEST(GlmRun, ALevelOfOneRowSavesTheUndefinedValueWhereItsInfluenceIsUndefined)
{
    const TempDir folder;
    const fs::path sheet = folder.path() / "saved.csv";
    const Finished run =
        runDriver({"--data", (testDataDir() / "oneway" / "one_value_level.csv").string(), "--command", "32963",
                   "--field", "1=y", "--field", "2=g", "--items", "7", "--save-results", "129", "--save-results", "131",
                   "--save-results", "132", "--save-data", sheet.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("999999999.99"), std::string::npos) << run.out;
    auto columns = savedColumns(sheet);
    for (const char* name : {"SRESIDUALS", "DFITS", "MDISTS"}) {
        std::vector<double>& values = columns[name];
        ASSERT_EQ(values.size(), 6u) << name;
        EXPECT_EQ(values.back(), 999999999.99) << name << ": the one-row level's cell";
        values.pop_back();
    }
    expectClose(columns.at("SRESIDUALS"),
                {-0.77459666924148241, 0.0, 0.77459666924148318, -2.12132034355964461, 2.12132034355964461}, 1e-12,
                "studentized residual");
    expectClose(
        columns.at("DFITS"),
        {-0.54772255750516552, -4.8000050076184086e-16, 0.54772255750516607, -2.1213203435596446, 2.1213203435596446},
        1e-12, "DFITS");
    expectClose(columns.at("MDISTS"),
                {1.2000000000000004, 1.2000000000000013, 1.2000000000000011, 3.2000000000000002, 3.2000000000000002},
                1e-12, "Mahalanobis distance");
}

// The numbers of the listed rows' lines (row number first) between a pane's title and its
// closing rule.
std::vector<std::vector<double>> listedRows(const std::string& out, const std::string& title)
{
    std::vector<std::vector<double>> rows;
    std::istringstream lines(out.substr(out.find(title)));
    std::string line;
    std::getline(lines, line);
    int rules = 0;
    while (rules < 3 && std::getline(lines, line)) {
        if (line.rfind("----", 0) == 0) {
            ++rules;
            continue;
        }
        std::istringstream numbers(line);
        std::vector<double> row;
        for (double value = 0; numbers >> value;)
            row.push_back(value);
        if (rules == 2 && !row.empty())
            rows.push_back(row);
    }
    return rows;
}

// B within A with three cells of one row: their leverage is 1 (R's hatvalues, exactly), though
// its computation leaves it a few units of the last digit off 1 either way. The panes and Save
// Results alike take each for 1: the leverage saved is 1, the studentized residual, DFITS,
// Mahalanobis and Cook's distances are 999999999.99, and the other rows carry R's values.
TEST(GlmRun, NestedCellsOfOneRowHaveLeverageOneInPanesAndSavedColumns)
{
    const TempDir folder;
    const fs::path sheet = folder.path() / "saved.csv";
    const Finished run = runDriver({"--data", dataFile("glm", "nested_singles.csv").string(), "--command", "32963",
                                    "--field", "1=y", "--field", "2=A\r\nB", "--field", "6=A\r\nB(A)", "--items",
                                    "7", "--commentator", "off", "--save-results", "129", "--save-results", "130",
                                    "--save-results", "131", "--save-results", "132", "--save-data",
                                    sheet.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto r = readReferenceValues(dataFile("glm", "nested_singles_ref.txt"));
    const std::vector<double>& hat = r.at("hat");
    ASSERT_EQ(hat.size(), 13u);
    const auto columns = savedColumns(sheet);
    const std::map<std::string, std::string> saved = {
        {"SRESIDUALS", "rstudent"}, {"DFITS", "dffits"}, {"MDISTS", "mahalanobis"}};
    std::vector<std::string> listed;
    for (std::size_t row = 0; row < hat.size(); ++row) {
        SCOPED_TRACE(row + 1);
        if (hat[row] == 1.0) {
            EXPECT_EQ(columns.at("LEVERAGES")[row], 1.0);
            for (const auto& [name, key] : saved)
                EXPECT_EQ(columns.at(name)[row], 999999999.99) << name;
            listed.push_back(std::to_string(row + 1));
            continue;
        }
        EXPECT_NEAR(columns.at("LEVERAGES")[row], hat[row], 1e-14);
        for (const auto& [name, key] : saved)
            EXPECT_NEAR(columns.at(name)[row], r.at(key)[row], 1e-12 * std::max(1.0, std::fabs(r.at(key)[row]))) << name;
    }
    // Influential Points lists exactly the three rows (no other row's leverage, DFITS or Cook's
    // distance is large), each with the undefined value three times.
    ASSERT_EQ(listed, (std::vector<std::string>{"4", "7", "10"}));
    const auto rows = listedRows(run.out, "Influential Points for y");
    ASSERT_EQ(rows.size(), 3u) << run.out;
    for (std::size_t k = 0; k < rows.size(); ++k)
        EXPECT_EQ(rows[k], (std::vector<double>{std::stod(listed[k]), 1.0, 999999999.99, 999999999.99, 999999999.99}))
            << run.out;
}

// Weight on diet and chick within diet: 150 of the 200 model columns are aliased, and the
// studentized residuals, leverages, DFITS and Cook's distances count only the 50 estimable ones
// (R's rstudent, hatvalues, dffits and cooks.distance with the panes' rules).
TEST(GlmRun, AliasedColumnsAreNoParametersOfTheDiagnostics)
{
    const Finished run = runDriver({"--data", (testDataDir() / "glm" / "ChickWeight.csv").string(), "--command",
                                    "32963", "--field", "1=weight", "--field", "2=Diet\r\nChick", "--field",
                                    "6=A\r\nB(A)", "--items", "6,7", "--commentator", "off"});
    ASSERT_EQ(run.status, 0) << run.err;
    auto reference = readReference("chickweight_ref.txt");
    const auto unusual = listedRows(run.out, "Unusual Residuals for weight");
    ASSERT_EQ(unusual.size(), reference["unusual_rows"].size()) << run.out;
    for (std::size_t k = 0; k < unusual.size(); ++k) {
        EXPECT_EQ(unusual[k][0], reference["unusual_rows"][k]);
        EXPECT_NEAR(unusual[k].back(), reference["unusual_t"][k], 0.005 + 1e-9) << "row " << unusual[k][0];
    }
    const auto influential = listedRows(run.out, "Influential Points for weight");
    ASSERT_EQ(influential.size(), reference["influential_rows"].size()) << run.out;
    const auto sixDigits = [](double printed, double expected) {
        return std::fabs(printed - expected) <= 5e-6 * std::fabs(expected);
    };
    for (std::size_t k = 0; k < influential.size(); ++k) {
        const std::vector<double>& row = influential[k];
        ASSERT_EQ(row.size(), 5u);
        EXPECT_EQ(row[0], reference["influential_rows"][k]);
        EXPECT_TRUE(sixDigits(row[1], reference["influential_h"][k])) << "row " << row[0];
        EXPECT_TRUE(sixDigits(row[3], reference["influential_dfits"][k])) << "row " << row[0];
        EXPECT_TRUE(sixDigits(row[4], reference["influential_cook"][k])) << "row " << row[0];
    }
    EXPECT_NE(run.out.find("Average leverage of single data point = 0.0865052"), std::string::npos) << run.out;
}

// The state data weighted by population, Wyoming's life expectancy left out: the saved standard
// errors and limits of forecasts and means as R's predict with the rows' weights gives them.
TEST(GlmRun, WeightedFitSavesItsStandardErrorsAsR)
{
    const TempDir folder;
    const fs::path sheet = folder.path() / "saved.csv";
    std::vector<std::string> arguments = {"--data",      (testDataDir() / "multiple_regression" / "state.csv").string(),
                                          "--command",   "32963",
                                          "--field",     "1=Life.Exp",
                                          "--field",     "3=Income\r\nIlliteracy\r\nMurder\r\nHS.Grad",
                                          "--field",     "4=Population",
                                          "--field",     "6=A\r\nB\r\nC\r\nD",
                                          "--items",     "1",
                                          "--save-data", sheet.string()};
    // The first seven results: predictions, their errors and limits, the means' errors and limits.
    for (int box = 107; box <= 113; ++box)
        arguments.insert(arguments.end(), {"--save-results", std::to_string(box)});
    const Finished run = runDriver(arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto columns = savedColumns(sheet);
    auto reference = readReference("state_weighted_ref.txt");
    const std::pair<const char*, const char*> saved[] = {
        {"PREDICTED", "fitted"},  {"PSTDERRORS", "seforecast"}, {"LOWERPLIMS", "lowerp"}, {"UPPERPLIMS", "upperp"},
        {"CSTDERRORS", "semean"}, {"LOWERCLIMS", "lowerc"},     {"UPPERCLIMS", "upperc"}};
    for (const auto& [column, key] : saved)
        expectClose(columns.at(column), reference[key], 1e-9, column);
}

TEST(GlmRun, OptionsAreKeptInTheRecord)
{
    const TempDir folder;
    const fs::path casebook = folder.path() / "options.vxp";
    const Finished run = runDriver(irisModel(
        {"--option", "1:176=1", "--option", "2:141=90", "--option", "2:178=1", "--save-casebook", casebook.string()}));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string bytes = readFile(casebook);
    const auto contents = readCasebookBytes(std::as_bytes(std::span(bytes.data(), bytes.size())));
    ASSERT_TRUE(contents && contents->analyses.size() == 1);
    const SavedAnalysis& saved = contents->analyses[0];
    EXPECT_EQ(saved.optionBlock1[4], 0) << "Type I sums of squares";
    EXPECT_EQ(saved.optionBlock1[14], 2) << "upper bounds";
    double level = 0.0;
    std::memcpy(&level, saved.optionBlock2.data() + 6, sizeof level);
    EXPECT_EQ(level, 90.0);

    const Finished refused = runDriver(irisModel({"--option", "2:141=100"}));
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("message 962"), std::string::npos) << refused.err;
}

// A quantitative factor crossed with itself is its square: sepal length on species and a
// quadratic in petal length, as R's lm with I(Petal.Length^2) fits it (tests/data/glm/iris_square.R).
TEST(GlmRun, AFactorCrossedWithItselfIsItsSquare)
{
    const Finished run = runDriver({"--data", iris(), "--command", "32963", "--field", "1=Sepal.Leng", "--field",
                                    "2=Species", "--field", "3=Petal.Leng", "--field", "6=A\r\nB\r\nB*B", "--items",
                                    "1,2", "--commentator", "off"});
    ASSERT_EQ(run.status, 0) << run.err;
    auto reference = readReference("iris_square_ref.txt");
    const auto sixDigits = [](double printed, double expected) {
        return std::fabs(printed - expected) <= 5e-6 * std::fabs(expected);
    };
    const std::vector<double> square = numbersAfter(run.out, "Petal.Leng*Petal.Len ");
    ASSERT_GE(square.size(), 2u) << run.out;
    EXPECT_TRUE(sixDigits(square[0], reference["coefficients"][4])) << square[0];
    EXPECT_TRUE(sixDigits(square[1], reference["errors"][4])) << square[1];
    const std::vector<double> typeIII = numbersAfter(run.out, "Petal.Leng*Petal.Leng ");
    ASSERT_GE(typeIII.size(), 1u) << run.out;
    EXPECT_TRUE(sixDigits(typeIII[0], reference["sequential_ss"][2])) << typeIII[0];
    const std::vector<double> residual = numbersAfter(run.out, "Residual                  ");
    ASSERT_GE(residual.size(), 1u) << run.out;
    EXPECT_TRUE(sixDigits(residual[0], reference["residual_ss"][0])) << residual[0];
}

TEST(GlmRun, BadInputIsRefusedInTheDialogs)
{
    struct Case {
        std::vector<std::string> fields;
        const char* message;
    };
    const auto lines = [](const std::string& name, int count) {
        std::string text;
        for (int k = 0; k < count; ++k)
            text += name + "\r\n";
        return text;
    };
    const Case cases[] = {
        {{"1=" + lines("Sepal.Leng", 11), "2=Species"}, "message 1128: Field #1 cannot have more than 10 variables."},
        // Twenty categorical factors leave room for six quantitative ones.
        {{"1=Sepal.Leng", "2=" + lines("Species", 20), "3=" + lines("Petal.Leng", 7)},
         "message 1128: Field #3 cannot have more than 6 variables."},
        {{"1=Sepal.Leng", "3=Species"}, "message 1022"},
        {{"1=Sepal.Leng", "2=Species", "6=AB"}, "message 5009"},
        {{"1=Sepal.Leng", "2=Species", "3=Petal.Leng", "6=A\r\nA(B(A(B(A(A)))))"},
         "message 5013: A(B(A(B(A(A))))) names a factor twice"},
        {{"1=Sepal.Leng", "2=Species", "3=Petal.Leng", "6=A\r\nB\r\nA*A"}, "message 5013: A*A names a factor twice"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = {"--data", iris(), "--command", "32963"};
        for (const std::string& field : c.fields) {
            arguments.push_back("--field");
            arguments.push_back(field);
        }
        const Finished run = runDriver(arguments);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

TEST(GlmRun, DataThatCannotBeFittedNamesItsReason)
{
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        // A model line of factors without an operator.
        {{"1=Sepal.Leng", "2=Species", "3=Petal.Leng", "6=A\r\nA*B\r\nB*A"},
         "ERROR: effect BA is a linear combination of other variables."},
        {{"1=Sepal.Leng", "3=Petal.Leng", "5=Sepal.Leng>100"}, "Cannot perform analysis.  Data values are all equal."},
        {{"1=Sepal.Leng*0", "2=Species"}, "Cannot perform analysis.  Data values are all equal."},
        // Squared deviations past the largest double.
        {{"1=Sepal.Leng*1e155", "2=Species"},
         "Cannot perform analysis.  Data values are too large for the computation."},
    };
    for (const auto& [fields, message] : cases) {
        std::vector<std::string> arguments = {"--data", iris(), "--command", "32963", "--items", "1"};
        for (const std::string& field : fields) {
            arguments.push_back("--field");
            arguments.push_back(field);
        }
        const Finished run = runDriver(arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find(message), std::string::npos) << run.out;
    }
}

// ToothGrowth: Dunnett's comparisons of dose against 0.5 with the table beside the program,
// and the scatterplot, means plot and interaction plot written as graphs.
TEST(GlmRun, DunnettComparisonsAndThePlotsOfTheMeans)
{
    const TempDir folder;
    const fs::path graphs = folder.path() / "graphs";
    const Finished run = runDriver({"--data",    sharedFile("data/ToothGrowth.csv").string(),
                                    "--command", "32963",
                                    "--field",   "1=len",
                                    "--field",   "2=supp\r\ndose",
                                    "--field",   "6=A\r\nB\r\nA*B",
                                    "--option",  "4:238=1",
                                    "--option",  "4:236=1",
                                    "--option",  "4:242=1",
                                    "--items",   "4,8,9,10",
                                    "--graphs",  graphs.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Method: 95.0 percent Dunnett"), std::string::npos) << run.out;
    // 2.2734 (the table between 40 and 60 df) times sqrt(MSE (1/20 + 1/20)); exactly 2.2713.
    EXPECT_NE(run.out.find("2 - 0.5                                 *15.495               2.61067"), std::string::npos)
        << run.out;
    for (int item : {8, 9, 10})
        EXPECT_TRUE(fs::exists(graphs / ("item-" + std::to_string(item) + ".svg"))) << item;
    const std::string interaction = readFile(graphs / "item-10.svg");
    for (const char* text : {">Interaction Plot<", ">dose<", ">0.5<", ">OJ<", ">VC<"})
        EXPECT_NE(interaction.find(text), std::string::npos) << text;
}

// ToothGrowth with every sixth row a validation row, dose a categorical factor of fractional and
// whole levels, against R (tooth_validation.R): the Residual Analysis of both groups of rows (six
// significant digits) and the least squares means under the doses' labels.
TEST(GlmRun, ValidationRowsAndFractionalLevelsAgreeWithTheReferenceFit)
{
    const auto reference = readReference("tooth_validation_ref.txt");
    const auto near = [](double shown, double expected) {
        return std::fabs(shown - expected) <= 5e-6 * std::max(1.0, std::fabs(expected));
    };
    const Finished run = runDriver({"--data", dataFile("glm", "tooth_validation.csv").string(), "--command", "32963",
                                    "--field", "1=len", "--field", "2=supp\r\ndose", "--field", "5=sel", "--field",
                                    "6=A\r\nB\r\nA*B", "--items", "1,3", "--commentator", "off"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The numbers of the line that starts with the label.
    const auto numbersAfter = [&](const std::string& label) {
        std::vector<double> values;
        const std::size_t at = run.out.find("\n" + label);
        if (at == std::string::npos)
            return values;
        const std::size_t from = at + 1 + label.size();
        std::istringstream in(run.out.substr(from, run.out.find('\n', from) - from));
        for (double v; in >> v;)
            values.push_back(v);
        return values;
    };
    EXPECT_NE(run.out.find("\nn     50               10              \n"), std::string::npos) << run.out;
    const char* labels[] = {"MSE   ", "MAE   ", "MAPE  ", "ME    ", "MPE   "};
    for (std::size_t k = 0; k < 5; ++k) {
        const std::vector<double> shown = numbersAfter(labels[k]);
        ASSERT_EQ(shown.size(), 2u) << labels[k] << run.out;
        EXPECT_TRUE(near(shown[0], reference.at("estimation")[k + 1])) << labels[k] << shown[0];
        EXPECT_TRUE(near(shown[1], reference.at("validation")[k + 1])) << labels[k] << shown[1];
    }
    const char* doses[] = {"0.5 ", "1   ", "2   "};
    for (std::size_t level = 0; level < 3; ++level) {
        const std::vector<double> row = numbersAfter(doses[level]);
        ASSERT_GE(row.size(), 2u) << doses[level] << run.out;
        EXPECT_TRUE(near(row[1], reference.at("dose_means")[level])) << level << " " << row[1];
    }
}

// Every graph pane hands its paragraphs to the Commentator once it is drawn.
TEST(GlmRun, GraphPanesSendTheirParagraphsToTheCommentator)
{
    const TempDir folder;
    const Finished run = runDriver(irisModel(
        {"--items", "8,9,10,11,12,13,14", "--graphs", (folder.path() / "graphs").string(), "--commentator", "on"}));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::pair<int, const char*> openings[] = {
        {8, "   This pane shows a plot of Sepal.Leng versus Species."},
        {9, "   This plot shows the mean Sepal.Leng for each level of Species."},
        {10, "You have not elected to estimate interactions."},
        {13, "   This plot displays observed values of Sepal.Leng versus values"},
        {14, "   This plot shows the Studentized residuals from the fitted model"},
    };
    for (const auto& [item, opening] : openings)
        EXPECT_EQ(itemText(run.out, item).rfind(opening, 0), 0u) << item << "\n" << itemText(run.out, item);
    // The response plots need two quantitative factors: with one their panes show a message and
    // send no paragraph; with two they do.
    for (int item : {11, 12})
        EXPECT_EQ(itemText(run.out, item), "") << item;
    const Finished two = runDriver({"--data", iris(), "--command", "32963", "--field", "1=Sepal.Leng", "--field",
                                    "3=Petal.Leng\r\nPetal.Widt", "--items", "11,12", "--graphs",
                                    (folder.path() / "two").string(), "--commentator", "on"});
    ASSERT_EQ(two.status, 0) << two.err;
    EXPECT_EQ(itemText(two.out, 11).rfind("   This plot shows the estimated Sepal.Leng as a function of", 0), 0u)
        << two.out;
    EXPECT_EQ(itemText(two.out, 12).rfind("   This plot shows contours for Sepal.Leng as a function of", 0), 0u)
        << two.out;
}

TEST(GlmRun, TheLastFactorOfTheListIsChosenByMinusOne)
{
    const Finished run = runDriver({"--data", (fs::path(ORVAN_SOURCE_DIR) / "samples" / "mtcars.kd3").string(),
                                    "--command", "32963", "--field", "1=mpg", "--field", "2=cyl\r\ngear", "--option",
                                    "4:242=-1", "--items", "4"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind("=== item 4: Multiple Range Tests\nMultiple Comparisons for mpg by gear\n", 0), 0u)
        << run.out;
}

} // namespace
} // namespace orvan::test

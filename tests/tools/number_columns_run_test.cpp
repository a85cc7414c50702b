// Numbers in the columns of every analysis' panes, the program's and the modules', through whole
// runs: a number never runs into the column beside it, and a field the layout already follows
// with a blank keeps all its digits. Every analysis is printed on data of extreme magnitudes
// (tests/data/columns/extreme.csv: values near 1e-7 and 1e9, groups far apart for huge F-ratios
// and tiny P-values, small negative values whose six digits fill a field), and the issue's own
// cases are checked against R (tests/data/columns/references.csv, columns.R).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/csv_table.h"
#include "tests/support/orvan_run.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

namespace fs = std::filesystem;

fs::path columnsFile(const std::string& name)
{
    return testDataDir() / "columns" / name;
}

// A word of a pane that is two numbers run together, or a label run into a number: "208" and
// "0.00000909257" as "2080.00000909257", "329.992" and "52849968.39" as "329.99252849968.39",
// "above" and "-0.000009" as "above-0.000009". A number the writers write has one decimal
// character at most, an exponent of three digits at most after six significant digits, and
// more than six significant digits only with fixed decimals (six at most); a sentence's full
// stop after a number is the sentence's.
bool runTogether(std::string word)
{
    static const std::regex number(R"(-?(\d+\.?\d*|\.\d+)(E-?\d+)?)");
    static const std::regex labelled(R"([A-Za-z]-?\d*\.\d+)");
    if (std::regex_search(word, labelled))
        return true;
    if (word.find_first_not_of("-0123456789.E") != std::string::npos || word.find_first_of(".E") == std::string::npos ||
        word.find_first_of("0123456789") == std::string::npos)
        return false;
    if (word.size() > 1 && word.back() == '.' && std::regex_match(word.substr(0, word.size() - 1), number) &&
        word.find('.') < word.size() - 1)
        word.pop_back();
    std::smatch parts;
    if (!std::regex_match(word, parts, number))
        return true;
    std::string digits = parts[1].str();
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    digits.erase(0, digits.find_first_not_of('0'));
    if (parts[2].matched) {
        digits.erase(digits.find_last_not_of('0') + 1);
        return digits.size() > 6 || std::abs(std::stoi(parts[2].str().substr(1))) > 330;
    }
    const std::size_t point = parts[1].str().find('.');
    const std::size_t decimals = point == std::string::npos ? 0 : parts[1].str().size() - point - 1;
    return digits.size() > 6 && decimals > 6;
}

// The lines of the text with a word that is numbers run together, each with that word.
std::vector<std::string> touchingNumbers(const std::string& text)
{
    std::vector<std::string> found;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        for (std::string word; words >> word;)
            if (runTogether(word))
                found.push_back(word + " in \"" + line.substr(0, line.find('\r')) + "\"");
    }
    return found;
}

TEST(NumberColumns, TheSweepTellsNumbersRunTogetherFromNumbers)
{
    for (const char* word : {"2080.00000909257", "329.99252849968.39", "0.000008765480.00087671",
                             "1.75282E2116364383.99", "-0.00000545005-0.000005450050.0000078829", "8-0.0000148006",
                             "1.71429-0.0714286", "above-0.000009", "1.5E-71234567"})
        EXPECT_TRUE(runTogether(word)) << word;
    for (const char* word : {"0.00000909257", "-0.0254507", "9.09257E-6", "1.E7", "-1.E-7", "12345678.90", "0.05.",
                             "0.0.", "1-1", "Q1/50", "3/1/52", "100.00%", "(A)", "-", "*", "Sepal.Leng", "0.000123"})
        EXPECT_FALSE(runTogether(word)) << word;
}

// Each kind of column, by a role in the commands below.
struct Magnitudes {
    const char* name;
    std::map<std::string, std::string> roles;
};

const std::vector<Magnitudes>& magnitudes()
{
    // Y a response, X a predictor, G the group codes, GY a response far apart by group, L a list
    // of columns, Z a second variable; U, N, W the upper tolerance limit, the nominal and the lower
    // limit; M0, M1, SD a null mean, a sample mean and a sigma.
    static const std::vector<Magnitudes> sets = {
        {"tiny",
         {{"Y", "tiny"},
          {"X", "x"},
          {"G", "g"},
          {"GY", "gtiny"},
          {"L", "tiny\r\nneg\r\ngtiny"},
          {"Z", "neg"},
          {"U", "3e-6"},
          {"N", "1.5e-6"},
          {"W", "1e-8"},
          {"M0", "1e-6"},
          {"M1", "1.23456e-6"},
          {"SD", "3.21e-7"},
          {"E", "y*1e-6"}}},
        {"huge",
         {{"Y", "huge"},
          {"X", "xr"},
          {"G", "g"},
          {"GY", "ghuge"},
          {"L", "huge\r\nghuge\r\ncnt"},
          {"Z", "cnt"},
          {"U", "3e10"},
          {"N", "1.5e10"},
          {"W", "-1e9"},
          {"M0", "1e7"},
          {"M1", "1.23456e7"},
          {"SD", "3.21e6"},
          {"E", "y*1e9"}}},
        {"drift",
         {{"Y", "drift"},
          {"X", "xr"},
          {"G", "g"},
          {"GY", "drift"},
          {"L", "drift\r\nneg"},
          {"Z", "tiny"},
          {"U", "1.00001"},
          {"N", "0.9999"},
          {"W", "0.9998"},
          {"M0", "0.99999"},
          {"M1", "0.999987654"},
          {"SD", "8.7654e-6"},
          {"E", "1+y*1e-5"}}},
        {"negative",
         {{"Y", "neg"},
          {"X", "tiny"},
          {"G", "g"},
          {"GY", "neg"},
          {"L", "neg\r\ntiny"},
          {"Z", "gtiny"},
          {"U", "-5e-6"},
          {"N", "-1e-5"},
          {"W", "-2e-5"},
          {"M0", "-1e-5"},
          {"M1", "-1.23456e-5"},
          {"SD", "3.21e-6"},
          {"E", "-y*1e-5"}}},
    };
    return sets;
}

std::string expanded(std::string argument, const Magnitudes& set)
{
    for (const auto& [role, column] : set.roles)
        for (std::size_t at; (at = argument.find("{" + role + "}")) != std::string::npos;)
            argument.replace(at, role.size() + 2, column);
    return argument;
}

struct Analysis {
    const char* name;
    std::vector<std::string> arguments;
};

// Prints every text pane of each analysis on each set of magnitudes and fails on every word that
// is numbers run together. `data` is the file read (the sweep's data by default) and `before`
// the arguments that come before the command (steps on the sheet).
void sweep(const std::vector<Analysis>& analyses, const fs::path& data = columnsFile("extreme.csv"),
           const std::vector<std::string>& before = {}, const fs::path& folder = {})
{
    for (const Analysis& analysis : analyses) {
        for (const Magnitudes& set : magnitudes()) {
            std::vector<std::string> arguments{"--data", data.string(), "--commentator", "off"};
            arguments.insert(arguments.end(), before.begin(), before.end());
            for (const std::string& argument : analysis.arguments)
                arguments.push_back(expanded(argument, set));
            const Finished run = runOrvan(arguments, {.modules = ORVAN_QUALITY_MODULE_DIR, .folder = folder});
            const std::string where = std::string(analysis.name) + " on " + set.name + " values";
            ASSERT_EQ(run.status, 0) << where << "\n" << run.err;
            ASSERT_NE(run.out.find("=== item 1"), std::string::npos) << where << "\n" << run.out;
            for (const std::string& found : touchingNumbers(run.out))
                ADD_FAILURE() << where << ": " << found;
        }
    }
}

// The analyses printed on the sweep's data. Each is a test of its own, so that a busy machine
// runs them side by side and none comes near its time limit.
const std::vector<Analysis>& sweptAnalyses()
{
    static const std::vector<Analysis> analyses = {
        // The program's own analyses.
        {"One-Variable Analysis", {"--command", "32788", "--field", "1={Y}"}},
        {"One-Column Scatterplot", {"--command", "32777", "--field", "1={Y}"}},
        {"Box-and-Whisker Plot", {"--command", "32782", "--field", "1={Y}"}},
        {"Histogram", {"--command", "32830", "--field", "1={Y}"}},
        {"Normal Probability Plot", {"--command", "32783", "--field", "1={Y}"}},
        {"Simple Regression", {"--command", "32793", "--field", "1={Y}", "--field", "2={X}"}},
        {"Multiple Regression", {"--command", "32794", "--field", "1={Y}", "--field", "2={X}\r\n{Z}"}},
        {"X-Y Scatterplot", {"--command", "32778", "--field", "1={Y}", "--field", "2={X}"}},
        {"X-Y-Z Scatterplot", {"--command", "32779", "--field", "1={Y}", "--field", "2={X}", "--field", "3={Z}"}},
        {"Multiple X-Y Scatterplot", {"--command", "32780", "--field", "1={Y}\r\n{Z}", "--field", "3={X}"}},
        {"Multiple X-Y-Z Scatterplot",
         {"--command", "32781", "--field", "1={Y}\r\n{Z}", "--field", "3={X}", "--field", "4={GY}"}},
        {"Tabulation", {"--command", "32852", "--field", "1={Y}"}},
        {"Barchart", {"--command", "32784", "--field", "1={Y}"}},
        {"Piechart", {"--command", "32785", "--field", "1={Y}"}},
        {"Multiple-Variable Analysis", {"--command", "32787", "--field", "1={L}"}},
        {"Two-Sample Comparison", {"--command", "32790", "--input", "177=1", "--field", "1={Y}", "--field", "2={Z}"}},
        {"One-Way ANOVA", {"--command", "32791", "--field", "1={GY}", "--field", "2={G}"}},
        {"Multifactor ANOVA", {"--command", "32792", "--field", "1={GY}", "--field", "2={G}\r\n{X}"}},
        {"Crosstabulation", {"--command", "32789", "--field", "1={G}", "--field", "2={X}"}},
        {"Multiple-Sample Comparison", {"--command", "32874", "--field", "1={L}"}},
        {"Contingency Tables", {"--command", "32933", "--field", "1={L}"}},
        {"Paired-Sample Comparison", {"--command", "32935", "--field", "1={Y}", "--field", "2={Z}"}},
        {"Box-and-Whisker Plots by Level", {"--command", "32936", "--field", "1={GY}", "--field", "2={G}"}},
        {"Barchart (Two-Way Table)", {"--command", "32979", "--field", "1={L}"}},
        {"Custom Chart", {"--command", "32786"}},
        // The quality analyses.
        {"Pareto Analysis", {"--command", "32875", "--input", "177=1", "--input", "122={Y}"}},
        {"Process Capability",
         {"--command", "32876", "--input", "116={Y}", "--input", "122={U}", "--input", "261={N}", "--input",
          "265={W}"}},
        {"X-bar and R Charts", {"--command", "32877", "--input", "116={Y}", "--input", "265=4"}},
        {"X-bar and S Charts", {"--command", "32878", "--input", "116={Y}", "--input", "265=4"}},
        {"X-bar and S-squared Charts", {"--command", "32879", "--input", "116={Y}", "--input", "265=4"}},
        {"Individuals Charts", {"--command", "32880", "--input", "116={Y}"}},
        {"p Chart", {"--command", "32881", "--field", "1=g/4", "--field", "2=50"}},
        {"np Chart", {"--command", "32882", "--field", "1=g", "--field", "2=10"}},
        {"u Chart", {"--command", "32883", "--field", "1={Y}", "--field", "2=x"}},
        {"c Chart", {"--command", "32884", "--field", "1={Y}"}},
        {"Moving Average Chart", {"--command", "32885", "--input", "116={Y}", "--input", "265=4"}},
        {"EWMA Chart", {"--command", "32886", "--input", "116={Y}", "--input", "265=4"}},
        {"Cumulative Sum Chart", {"--command", "32887", "--input", "116={Y}", "--input", "265=4"}},
        {"Multivariate Control Chart", {"--command", "32888", "--input", "116={L}"}},
        {"Custom Chart", {"--command", "32890", "--input", "141=Top"}},
        {"Moving Average Individuals Chart", {"--command", "32891", "--input", "116={Y}"}},
        {"EWMA Individuals Chart", {"--command", "32892", "--input", "116={Y}"}},
        {"Cumulative Sum Individuals Chart", {"--command", "32893", "--input", "116={Y}"}},
        {"Gage R&R - Range Method", {"--command", "32894", "--input", "116={Y}", "--input", "122={Z}"}},
        {"Gage R&R - Average and Range Method",
         {"--command", "32895", "--input", "116=g", "--input", "122=x-3*TRUNCATE((x-1)/3)", "--input",
          "261=TRUNCATE((x-1)/12)", "--input", "265={Y}"}},
        {"Gage R&R - ANOVA Method",
         {"--command", "32896", "--input", "116=g", "--input", "122=x-3*TRUNCATE((x-1)/3)", "--input",
          "261=TRUNCATE((x-1)/12)", "--input", "265={Y}"}},
        // The time-series and multivariate analyses.
        {"Descriptive Methods", {"--command", "32897", "--input", "116={Y}", "--input", "143=4"}},
        {"Smoothing", {"--command", "32898", "--input", "116={Y}", "--input", "143=4"}},
        {"Seasonal Decomposition", {"--command", "32899", "--input", "116={Y}", "--input", "143=4"}},
        {"Forecasting", {"--command", "32900", "--input", "116={Y}"}},
        {"Principal Components Analysis", {"--command", "32905", "--input", "116={L}"}},
        {"Factor Analysis", {"--command", "32906", "--input", "116={L}"}},
        {"Cluster Analysis", {"--command", "32907", "--input", "116={L}"}},
        {"Discriminant Analysis", {"--command", "32908", "--input", "116={G}", "--input", "671={Y}\r\n{Z}"}},
        {"Canonical Analysis", {"--command", "32909", "--input", "116={Y}\r\n{X}", "--input", "671={Z}\r\n{GY}"}},
        // The regression and basic modules.
        {"Hypothesis Tests (one sample)",
         {"--command", "32926", "--input", "141={M0}", "--input", "142={M1}", "--input", "145={SD}", "--input",
          "144=24"}},
        {"Sample Size Determination (one sample)", {"--command", "32927"}},
        {"Hypothesis Tests (two samples)",
         {"--command", "32928", "--input", "142={M1}", "--input", "694={M0}", "--input", "143={SD}", "--input",
          "695={SD}", "--input", "146=24", "--input", "698=30"}},
        {"Sample Size Determination (two samples)", {"--command", "32929"}},
        {"Polynomial Regression", {"--command", "32930", "--input", "116={Y}", "--input", "122={X}"}},
        {"Variance Components Analysis", {"--command", "32931", "--input", "116={GY}", "--input", "122={G}\r\n"}},
        {"Probability Distributions", {"--command", "32932", "--input", "504=1", "--option", "1:141=10"}},
        {"General Linear Models", {"--command", "32963", "--field", "1={Y}", "--field", "3={X}"}},
        {"General Linear Models (a factor)",
         {"--command", "32963", "--field", "1={GY}", "--field", "2={G}", "--field", "3={X}"}},
        {"Calibration Models", {"--command", "32964", "--field", "1={Y}", "--field", "2={X}"}},
        {"Comparison of Regression Lines",
         {"--command", "32965", "--field", "1={Y}", "--field", "2={X}", "--field", "3={G}"}},
        {"Regression Model Selection", {"--command", "32966", "--field", "1={Y}", "--field", "2={X}\r\n{Z}"}},
        {"Nonlinear Regression",
         {"--command", "32967", "--field", "1={Y}", "--field", "2=a+b*{X}", "--dialog", "781:141=1", "--dialog",
          "781:142=1"}},
        {"Ridge Regression", {"--command", "32968", "--field", "1={Y}", "--field", "2={X}\r\n{Z}"}},
        {"Logistic Regression", {"--command", "32969", "--field", "1=g>1.5", "--field", "3={Y}"}},
        {"Uncensored Data", {"--command", "32829", "--input", "116={Y}"}},
        {"Response Surfaces",
         {"--command", "32976", "--input", "142=1", "--input", "144=1", "--input", "261=x*y*1e-7"}},
        {"Dot Diagram", {"--command", "32977", "--input", "116={Y}"}},
        {"Bubble Chart", {"--command", "32978", "--input", "261={X}", "--input", "122={Y}", "--input", "265={Z}"}},
        {"Row-Wise Statistics", {"--command", "32980", "--input", "116={L}"}},
        {"Censored Data", {"--command", "32981", "--input", "116={Y}", "--input", "122=x>20"}},
        {"Subset Analysis", {"--command", "32984", "--input", "116={Y}", "--input", "122={G}"}},
        {"Weibull Analysis", {"--command", "32988", "--input", "116={Y}"}},
        {"Life Tables (Times)", {"--command", "33006", "--input", "116={Y}", "--input", "261={G}"}},
    };
    return analyses;
}

// A test name for each analysis: its place (two share a name), then its name.
std::string sweptName(const ::testing::TestParamInfo<std::size_t>& info)
{
    return std::to_string(info.param) + "_" + testNameOf(sweptAnalyses()[info.param].name);
}

class NumberColumnsOf : public ::testing::TestWithParam<std::size_t> {};

TEST_P(NumberColumnsOf, AnAnalysisKeepsEveryNumberApart)
{
    sweep({sweptAnalyses()[GetParam()]});
}

INSTANTIATE_TEST_SUITE_P(Each, NumberColumnsOf, ::testing::Range<std::size_t>(0, sweptAnalyses().size()), sweptName);

// The analysis of a response surface experiment, its path of steepest ascent included, and of a
// mixture experiment, on responses scaled to each magnitude.
TEST(NumberColumns, TheAnalysesOfExperimentsKeepEveryNumberApart)
{
    sweep({{"Analyze Experiment (response surface)",
            {"--command", "32904", "--input", "116={E}", "--option", "5:110=1", "--option", "2:107=1"}}},
          columnsFile("steepest-ascent-design.kdx"));

    const TempDir folder;
    std::vector<std::string> design{"--time",   "1000000000", "--command", "32901",
                                    "--dialog", "570:178=1",  "--dialog",  "570:142=3"};
    const char* letterButtons[] = {"", "639:177=1", "639:178=1"};
    for (std::size_t i = 0; i < 3; ++i) {
        if (i > 0)
            design.insert(design.end(), {"--dialog", letterButtons[i]});
        design.insert(design.end(), {"--dialog", std::string("639:141=") + static_cast<char>('A' + i)});
    }
    design.insert(design.end(), {"--dialog", "572:141=y", "--dialog", "574:347=1", "--dialog", "640:177=1", "--dialog",
                                 "640:107=1", "--dialog", "640:108=0", "--save-data", "mix.kdx"});
    const Finished made = runOrvan(design, {.modules = ORVAN_QUALITY_MODULE_DIR, .folder = folder.path()});
    ASSERT_EQ(made.status, 0) << made.err;
    std::vector<std::string> responses;
    const char* typed[] = {"11.8", "14.9", "8.3", "16.6", "8.1", "12.4", "13.2", "12.9", "14.7", "10.2"};
    for (std::size_t r = 0; r < 10; ++r)
        responses.insert(responses.end(), {"--type", "5," + std::to_string(r + 1) + "=" + typed[r]});
    sweep({{"Analyze Experiment (mixture)", {"--command", "32904", "--input", "116={E}"}}}, folder.path() / "mix.kdx",
          responses, folder.path());
}

// R's value of a case's quantity (references.csv).
double reference(const std::string& key, const std::string& quantity)
{
    static const CsvTable table = readCsv(columnsFile("references.csv"));
    for (const std::vector<std::string>& row : table.rows)
        if (row[0] == key && row[1] == quantity)
            return csvNumber(row[2]);
    ADD_FAILURE() << "no reference for " << key << ", " << quantity;
    return std::nan("");
}

Finished runOn(const std::string& data, std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), {"--data", columnsFile(data).string(), "--commentator", "off"});
    return runOrvan(arguments, {.modules = ORVAN_QUALITY_MODULE_DIR});
}

// One-Way ANOVA of the glass fragments' refractive index: a within-groups mean square of 13
// characters ran into its 208 degrees of freedom ("2080.00000909257").
TEST(NumberColumns, AMeanSquareStandsApartFromItsDegreesOfFreedom)
{
    const Finished run =
        runOn("glass.csv", {"--command", "32791", "--field", "1=RI", "--field", "2=type", "--items", "3"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> within = lineWords(run.out, "Within groups");
    ASSERT_EQ(within.size(), 5u) << run.out;
    EXPECT_EQ(within[3], "208");
    EXPECT_EQ(within[4], "9.09257E-6");
    expectPrinted(std::stod(within[4]), reference("glass", "within mean square"), "within");
    const std::vector<std::string> between = lineWords(run.out, "Between groups");
    ASSERT_EQ(between.size(), 7u) << run.out;
    EXPECT_EQ(between[4], "0.0000146295");
    expectPrinted(std::stod(between[4]), reference("glass", "between mean square"), "between");
}

// General Linear Models on a fit of F about 5e7: the F-ratio's fixed decimals filled their field
// and ran into the mean square before them ("329.99252849968.39").
TEST(NumberColumns, AHugeFRatioStandsApartFromItsMeanSquare)
{
    const Finished run =
        runOn("glm-huge-f.csv", {"--command", "32963", "--field", "1=y", "--field", "3=x", "--items", "1"});
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* source : {"Model ", "x "}) {
        const std::vector<std::string> words = lineWords(run.out, source);
        ASSERT_GE(words.size(), 6u) << source << "\n" << run.out;
        const std::size_t at = 3; // source, sum of squares, Df, then the mean square
        EXPECT_EQ(words[at], "329.992") << run.out;
        expectPrinted(std::stod(words[at]), reference("glm", "mean square"), "mean square");
        EXPECT_EQ(words[at + 1], "5.285E7") << run.out;
        expectPrinted(std::stod(words[at + 1]), reference("glm", "F-ratio"), "F-ratio");
    }
}

// Forecasting's model comparison: the random walk's mean absolute error ran into its MAPE and its
// mean error, 14 characters in a field of 13, was left blank.
TEST(NumberColumns, TheModelComparisonWritesEveryErrorMeasureApart)
{
    const Finished run = runOn("forecast-tiny-trend.csv", {"--command", "32900", "--input", "116=y", "--items", "3"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string table = itemText(run.out, 3);
    std::vector<std::string> rows; // the random walk's: its error measures, then its tests
    std::istringstream lines(table);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("(A)    ", 0) == 0)
            rows.push_back(line.substr(0, line.find('\r')));
    ASSERT_EQ(rows.size(), 2u) << table;
    std::vector<std::string> estimation;
    std::istringstream words(rows[0]);
    for (std::string word; words >> word;)
        estimation.push_back(word);
    ASSERT_EQ(estimation.size(), 6u) << table;
    const char* measures[] = {"MSE", "MAE", "MAPE", "ME", "MPE"};
    const char* printed[] = {"7.68337E-11", "8.76548E-6", "0.00087671", "-8.76548E-6", "-0.00087671"};
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(estimation[k + 1], printed[k]) << measures[k] << "\n" << table;
        expectPrinted(std::stod(estimation[k + 1]), reference("random walk", measures[k]), measures[k]);
    }
    // The RMSE fills its field: the layout's blank before the test codes follows it.
    EXPECT_EQ(rows[1].substr(0, 24), "(A)    0.00000876548 OK ") << table;
    expectPrinted(std::stod(rows[1].substr(7, 13)), reference("random walk", "RMSE"), "RMSE");
}

// The path of steepest ascent: each factor's field of 10 is followed by a blank of the layout,
// so a number of 10 characters keeps its digits (-0.0254507, not -0.025451).
TEST(NumberColumns, AFieldTheLayoutFollowsWithABlankKeepsItsDigits)
{
    const Finished run = runOn("steepest-ascent-design.kdx", {"--command", "32904", "--input", "116=y", "--option",
                                                              "5:110=1", "--option", "2:107=1", "--items", "6"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string table = itemText(run.out, 6);
    EXPECT_NE(table.find("9.5        -0.0254507 14.1053    3.17204"), std::string::npos) << table;
    EXPECT_NE(table.find("7.5        -0.737063  27.8973    -0.818315"), std::string::npos) << table;
}

} // namespace
} // namespace orvan::test

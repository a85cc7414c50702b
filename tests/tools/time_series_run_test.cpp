// Descriptive Methods run by orvan-run through the time-series module: the input dialog's
// sampling interval, start and seasonality in the Analysis Summary, the series that cannot be
// analysed, the dialog's refusals, and the Casebook that keeps the options and the input.

#include <gtest/gtest.h>

#include <QStringList>

#include <cstring>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <sstream>
#include <span>
#include <string>
#include <vector>

#include "shell/casebook_format.h"
#include "tests/support/orvan_run.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

namespace fs = std::filesystem;

// orvan-run with the module in its module folder.
Finished runDriver(const std::vector<std::string>& arguments)
{
    return runOrvan(arguments, {.modules = ORVAN_TIME_SERIES_MODULE_DIR});
}

std::vector<std::string> describe(const fs::path& data, std::vector<std::string> inputs)
{
    std::vector<std::string> arguments = {"--data", data.string(), "--command", "32897"};
    for (const std::string& input : inputs) {
        arguments.push_back("--input");
        arguments.push_back(input);
    }
    arguments.push_back("--items");
    arguments.push_back("1");
    return arguments;
}

fs::path writeColumn(const fs::path& folder, const std::string& values)
{
    const fs::path file = folder / "series.csv";
    std::ofstream(file) << "x\n" << values;
    return file;
}

bool has(const Finished& run, const std::string& text)
{
    return run.out.find(text) != std::string::npos;
}

TEST(TimeSeriesRun, TheSummaryDescribesTheSeriesByItsInterval)
{
    const Finished nile = runDriver(describe(sharedFile("data/Nile.csv"), {"116=flow", "176=1", "142=1871"}));
    ASSERT_EQ(nile.status, 0) << nile.err;
    EXPECT_TRUE(has(nile, "Data variable: flow\n\nNumber of observations = 100\nStart index = 1871            \n"
                          "Sampling interval = 1.0 year(s)\n\n"))
        << nile.out;

    const Finished deaths = runDriver(
        describe(sharedFile("data/UKLungDeaths.csv"), {"116=mdeaths", "178=1", "142=1/74", "143=12"}));
    ASSERT_EQ(deaths.status, 0) << deaths.err;
    EXPECT_TRUE(has(deaths, "Number of observations = 72\nStart index = 1/74            \n"
                            "Sampling interval = 1.0 month(s)\nLength of seasonality = 12\n\n"))
        << deaths.out;

    // Quarters print no unit word; a start that is a plain number (Other) as a number.
    const Finished quarters =
        runDriver(describe(sharedFile("data/Nile.csv"), {"116=flow", "177=1", "142=q2/71", "141=2"}));
    EXPECT_TRUE(has(quarters, "Start index = Q2/71           \nSampling interval = 2.0\n")) << quarters.out;
}

TEST(TimeSeriesRun, SeriesThatCannotBeAnalysedSayWhyAndMissingValuesAreEstimated)
{
    const TempDir folder;
    const Finished three = runDriver(describe(writeColumn(folder.path(), "1\n2\n3\n"), {"116=x"}));
    EXPECT_TRUE(has(three, "Data variable: x\n\nNot enough data for this procedure.\n")) << three.out;

    const Finished seasons = runDriver(describe(sharedFile("data/Nile.csv"), {"116=flow", "143=60"}));
    EXPECT_TRUE(has(seasons, "Data has less than two complete seasons.")) << seasons.out;

    const Finished gaps = runDriver(describe(writeColumn(folder.path(), "5\n\n7\n9\n\n\n14\n15\n16\n18\n"), {"116=x"}));
    EXPECT_TRUE(has(gaps, "Number of observations = 10\n3 missing values were replaced with estimates\n"))
        << gaps.out;
}

// The columns of a saved sheet from the given heading on: one vector of texts per column.
std::vector<std::vector<std::string>> savedColumnsFrom(const fs::path& csv, const std::string& first)
{
    std::istringstream in(readFile(csv));
    std::vector<std::vector<std::string>> columns;
    std::size_t from = 0;
    bool heading = true;
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cells;
        std::istringstream fields(line);
        for (std::string cell; std::getline(fields, cell, ',');)
            cells.push_back(cell);
        if (heading) {
            from = static_cast<std::size_t>(std::find(cells.begin(), cells.end(), first) - cells.begin());
            columns.resize(cells.size() > from ? cells.size() - from : 0);
            heading = false;
            continue;
        }
        for (std::size_t k = 0; k < columns.size(); ++k)
            columns[k].push_back(from + k < cells.size() ? cells[from + k] : std::string());
    }
    return columns;
}

TEST(TimeSeriesRun, SavedResultsCarryTheEstimatesAtFullPrecisionAndThePeriods)
{
    const TempDir folder;
    const fs::path saved = folder.path() / "saved.csv";
    const Finished run = runDriver(
        {"--data", writeColumn(folder.path(), "5\n\n7\n9\n\n\n14\n15\n16\n18\n").string(), "--command", "32897",
         "--input", "116=x", "--input", "177=1", "--input", "142=Q3/99", "--save-results", "107", "--save-results",
         "109", "--save-data", saved.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto columns = savedColumnsFrom(saved, "DATA");
    ASSERT_EQ(columns.size(), 2u);
    std::istringstream reference(readFile(testDataDir() / "timeseries" / "fill_short.csv"));
    std::string line;
    std::getline(reference, line);
    for (std::size_t row = 0; std::getline(reference, line); ++row) {
        ASSERT_LT(row, columns[0].size());
        // Every digit kept: the estimates agree with R's to the last bits of a double.
        const double expected = std::stod(line.substr(line.find(',') + 1));
        EXPECT_NEAR(std::stod(columns[0][row]), expected, 1e-14 * expected) << "row " << row + 1;
    }
    EXPECT_EQ(columns[1].front(), "\"Q3/99\"");
    EXPECT_EQ(columns[1].back(), "\"Q4/01\"");
}

TEST(TimeSeriesRun, TheInputDialogRefusesWhatItCannotTake)
{
    const fs::path nile = sharedFile("data/Nile.csv");
    struct Case {
        std::vector<std::string> inputs;
        const char* message;
    };
    const Case cases[] = {
        {{"116=flow", "143=1"}, "Entry in field #4 must be at least 2."},
        {{"116=flow", "142= "}, "Field #3 cannot be blank."},
        {{"116=flow", "177=1", "142=Q5/95"}, "Entry in field #3 is not valid."},
        {{"116=flow", "176=1", "142=abc"}, "Entry in field #3 is not valid."},
        {{"116="}, "Entry in field #1 cannot be blank."},
    };
    for (const Case& c : cases) {
        const Finished run = runDriver(describe(nile, c.inputs));
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    const Finished text = runDriver(describe(sharedFile("data/UKLungDeaths.csv"), {"116=month"}));
    EXPECT_EQ(text.status, 2);
    EXPECT_NE(text.err.find("Entry in field #1 must be numeric."), std::string::npos) << text.err;
}

TEST(TimeSeriesRun, TheDataTableListsTheAdjustedSeries)
{
    std::vector<std::string> air = describe(sharedFile("data/AirPassengers.csv"), {"116=passengers", "143=12"});
    air.back() = "2";
    air.insert(air.end(), {"--option", "1:235=1", "--option", "1:143=1"});
    const Finished logs = runDriver(air);
    ASSERT_EQ(logs.status, 0) << logs.err;
    // diff(log(x), 12): twelve blanks, then R's values.
    EXPECT_TRUE(has(logs, "Period           Data                Adjusted\n" + std::string(57, '-') + "\n")) << logs.out;
    EXPECT_TRUE(has(logs, "12.0             118.0                                   \n"
                          "13.0             115.0               0.0264333           \n"
                          "14.0             126.0               0.0655973           \n"))
        << logs.out;
    EXPECT_TRUE(has(logs, "144.0            432.0               0.0645385           \n" + std::string(57, '-')))
        << logs.out;

    std::vector<std::string> nile = describe(sharedFile("data/Nile.csv"), {"116=flow", "176=1", "142=1871"});
    nile.back() = "1,2";
    nile.insert(nile.end(), {"--option", "1:177=1"});
    const Finished trend = runDriver(nile);
    ASSERT_EQ(trend.status, 0) << trend.err;
    EXPECT_TRUE(has(trend, "Adjustments\n-----------\nTrend adjustment: Linear\n\n")) << trend.out;
    EXPECT_TRUE(has(trend, "1871             1120.0              66.2919             \n")) << trend.out;
    EXPECT_TRUE(has(trend, "1970             740.0               -44.9919            \n")) << trend.out;

    // What the Adjustment Options refuse.
    const fs::path data = sharedFile("data/Nile.csv");
    struct Case {
        std::vector<std::string> options;
        const char* message;
    };
    const Case cases[] = {
        {{"1:141=0"}, "Field #1 cannot be 0."},
        {{"1:240=1", "1:146="}, "Field #3 cannot be blank."},
        {{"1:142=7"}, "Please enter an integer between 0 and 6."},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = describe(data, {"116=flow"});
        for (const std::string& option : c.options)
            arguments.insert(arguments.end(), {"--option", option});
        const Finished run = runDriver(arguments);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

std::vector<std::string> smoothNile(std::vector<std::string> more)
{
    std::vector<std::string> arguments = {"--data",  sharedFile("data/Nile.csv").string(), "--command", "32898",
                                          "--input", "116=flow", "--input", "176=1", "--input", "142=1871"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

TEST(TimeSeriesRun, SmoothingShowsTheSmoothAndTheRoughAndSavesThem)
{
    const Finished average = runDriver(smoothNile({"--items", "2"}));
    ASSERT_EQ(average.status, 0) << average.err;
    EXPECT_TRUE(has(average, "Period          Data            Smooth          Rough\n" + std::string(64, '-') + "\n"
                             "1871            1120.0                          \n"
                             "1872            1160.0                          \n"
                             "1873            963.0           1122.6          -159.6\n"))
        << average.out;
    EXPECT_TRUE(has(average, "1970            740.0                           \n" + std::string(64, '-'))) << average.out;

    const TempDir folder;
    const fs::path saved = folder.path() / "saved.csv";
    const Finished two = runDriver(smoothNile({"--option", "2:181=1", "--option", "2:141=13", "--option", "2:501=1",
                                               "--option", "2:144=0.3", "--items", "1,2", "--save-results", "109",
                                               "--save-data", saved.string()}));
    ASSERT_EQ(two.status, 0) << two.err;
    EXPECT_TRUE(has(two, "First smoother: Henderson's moving average of 13 terms\n"
                         "Second smoother: EWMA with smoothing constant = 0.3\n\n\n"))
        << two.out;
    EXPECT_TRUE(has(two, "1876            1160.0                          \n"
                         "1877            813.0           1132.62         -319.624\n"))
        << two.out;
    EXPECT_TRUE(has(two, "1964            1170.0          944.872         225.128\n"
                         "1965            912.0                           \n"))
        << two.out;
    // The smooth reads back as R's to the last digits.
    const auto columns = savedColumnsFrom(saved, "SMOOTH");
    ASSERT_EQ(columns.size(), 1u);
    std::istringstream reference(readFile(testDataDir() / "timeseries" / "nile_smoothing.csv"));
    std::string line;
    std::getline(reference, line);
    for (std::size_t row = 0; std::getline(reference, line); ++row) {
        ASSERT_LT(row, columns[0].size());
        const std::string expected = line.substr(line.find(',') + 1);
        if (expected == "NA") {
            EXPECT_EQ(columns[0][row], "") << "row " << row + 1;
            continue;
        }
        EXPECT_NEAR(std::stod(columns[0][row]), std::stod(expected), 1e-12 * std::stod(expected)) << "row " << row + 1;
    }

    struct Case {
        std::vector<std::string> options;
        const char* message;
    };
    const Case cases[] = {
        {{"2:181=1", "2:141=4"}, "Field #1 must be an odd integer."},
        {{"2:500=1", "2:143=4"}, "Field #3 must be an odd integer."},
        {{"2:141=1"}, "Please enter an integer between 2 and 2147483647."},
        {{"2:182=1", "2:142=1"}, "Please enter a number between 0.0001 and 0.9999."},
    };
    for (const Case& c : cases) {
        std::vector<std::string> more;
        for (const std::string& option : c.options)
            more.insert(more.end(), {"--option", option});
        const Finished run = runDriver(smoothNile(more));
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

TEST(TimeSeriesRun, TheCommentatorDescribesTheSmoothing)
{
    const Finished run = runDriver(smoothNile({"--option", "1:235=1", "--option", "1:177=1", "--option", "2:182=1",
                                               "--option", "2:142=0.3", "--commentator", "on", "--items", "1,2"}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(has(run, "   This procedure will apply various smoothers to flow.")) << run.out;
    EXPECT_TRUE(has(run, "(1) A natural log transformation was applied.\n(2) A linear trend was removed.\n")) << run.out;
    EXPECT_TRUE(has(run, "Data Table for adjusted flow")) << run.out;
    EXPECT_TRUE(has(run, "   This table shows the results of applying the selected smoothers to")) << run.out;
    EXPECT_TRUE(has(run, "or decreasing the smoothing constant.  The smaller the smoothing\n")) << run.out;
}

TEST(TimeSeriesRun, TheCasebookKeepsTheOptionsAndTheInput)
{
    const TempDir folder;
    const fs::path casebook = folder.path() / "t.vxp";
    std::vector<std::string> arguments =
        describe(sharedFile("data/UKLungDeaths.csv"), {"116=mdeaths", "178=1", "142=1/74", "143=12"});
    arguments.insert(arguments.end(), {"--save-data", (folder.path() / "deaths.kd3").string(), "--save-casebook",
                                       casebook.string()});
    ASSERT_EQ(runDriver(arguments).status, 0);

    const std::string bytes = readFile(casebook);
    const auto contents = readCasebookBytes(std::as_bytes(std::span(bytes.data(), bytes.size())));
    ASSERT_TRUE(contents && contents->analyses.size() == 1);
    const SavedAnalysis& saved = contents->analyses[0];
    EXPECT_EQ(saved.procCode, 2282);
    EXPECT_EQ(saved.variables[0], "mdeaths");
    EXPECT_EQ(saved.optionBlock1[2], 12);
    EXPECT_EQ(saved.optionBlock1[20], 2);
    for (int word : {3, 4, 5, 11})
        EXPECT_EQ(saved.optionBlock1[static_cast<std::size_t>(word)], 24) << word;
    for (int word = 73; word <= 77; ++word)
        EXPECT_EQ(saved.optionBlock1[static_cast<std::size_t>(word)], 1297) << word;
    double start = 0.0;
    std::memcpy(&start, saved.optionBlock2.data() + 2, sizeof start);
    EXPECT_EQ(start, 289.0);

    const Finished again = runDriver({"--casebook", casebook.string(), "--items", "1"});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_TRUE(has(again, "=== analysis 0: Descriptive Methods - mdeaths")) << again.out;
    EXPECT_TRUE(has(again, "Number of observations = 72\nStart index = 1/74")) << again.out;
}

} // namespace
} // namespace orvan::test

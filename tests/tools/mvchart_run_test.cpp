// The multivariate T-squared chart and the quality module's custom chart run by orvan-run: the
// T-squared of every row against R's mahalanobis (tests/data/quality/mvchart*.R), also on a scale
// of millionths and against standard values, the saved column, the exclusion of an observation,
// the refusals, the graphs and the Commentator, and a custom chart kept in a Casebook.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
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

// The sheet of 31 complete rows behind the tests that estimate the means and covariances from the
// data itself.
std::string trees()
{
    return sharedFile(fs::path("data") / "trees.csv").string();
}

// A sheet with a fourth variable, Ratio, and the columns StdMean and StdCov that supply standard
// values. Its row 5 has no Height, which gives the tests an incomplete case.
std::string standards()
{
    return (testDataDir() / "quality" / "mvchart_standard.csv").string();
}

// Puts the data and the chart's command in front of the caller's arguments, then joins the error
// stream to the output, so that has() and says() find a message on whichever stream it was
// written.
Finished runChart(const std::string& data, std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), {"--data", data, "--command", "32888"});
    Finished run = runOrvan(arguments, {.modules = ORVAN_QUALITY_MODULE_DIR});
    run.out += run.err;
    return run;
}

// name,value; an empty value reads as NaN.
std::map<std::string, std::string> reference(const char* file)
{
    // The header line is dropped and the text after the first comma is kept unparsed. A missing
    // value therefore stays an empty string, which the caller must test before calling std::stod,
    // since that throws on empty text.
    std::istringstream in(readFile(testDataDir() / "quality" / file));
    std::map<std::string, std::string> values;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        const std::size_t comma = line.find(',');
        values[line.substr(0, comma)] = line.substr(comma + 1);
    }
    return values;
}

// Matches the text exactly, spacing and line breaks included, so a leading or trailing \n in the
// text ties it to the start or end of a line.
bool has(const Finished& run, const std::string& text)
{
    return run.out.find(text) != std::string::npos;
}

// Both texts pass through oneLine first, so a sentence of the Commentator is compared in the same
// form as the report; use has() where the layout matters.
bool says(const Finished& run, const std::string& sentence)
{
    return oneLine(run.out).find(oneLine(sentence)) != std::string::npos;
}

// The report's rows: observation, mark and T-squared.
struct ReportRow {
    // A blank for an ordinary row, '*' for one beyond the limit, 'X' for an excluded one.
    char mark;
    double t2;
};
// Reads the table by fixed columns: the observation in the first 16 characters, the mark at index
// 16, the value from index 18. "31              * 10.9627" gives 31, '*' and 10.9627. Without the
// heading, find returns npos and substr throws, which fails the test.
std::map<int, ReportRow> reportRows(const std::string& out)
{
    std::map<int, ReportRow> rows;
    std::istringstream in(out.substr(out.find("Observation       T-Squared")));
    std::string line;
    std::getline(in, line);
    std::getline(in, line); // the rule
    // The table ends at a rule or a short line. Asking for more than 18 characters also keeps
    // line[16] in range and leaves std::stod something to read.
    while (std::getline(in, line) && line.size() > 18 && line[0] != '-') {
        rows[std::stoi(line.substr(0, 16))] = {line[16], std::stod(line.substr(18))};
    }
    return rows;
}

TEST(MvchartRun, TSquaredOfEveryRowIsMahalanobisAtAnyScale)
{
    const auto want = reference("mvchart.csv");
    // T-squared does not change when a variable is rescaled, so one set of reference values serves
    // both launches. In millionths the covariances shrink by 1e12, which would expose a
    // singularity test that depends on absolute size.
    for (const std::string data : {"Girth\r\nHeight\r\nVolume", "Girth/1000000\r\nHeight/1000000\r\nVolume/1000000"}) {
        const Finished run = runChart(trees(), {"--input", "116=" + data, "--items", "1,2"});
        ASSERT_EQ(run.status, 0) << run.out;
        EXPECT_TRUE(has(run, "Number of complete cases = 31\n")) << run.out;
        EXPECT_TRUE(has(run, "0 cases excluded\n"));
        // With 3 variables and 31 cases the limit is 3 * 30 / 28 times the 0.95 quantile of F(3,
        // 28).
        EXPECT_TRUE(has(run, "UCL: 9.47149 for alpha = 0.05\n")) << run.out;
        EXPECT_TRUE(has(run, "1 beyond limits\n"));
        const auto rows = reportRows(run.out);
        ASSERT_EQ(rows.size(), 31u) << run.out;
        for (const auto& [observation, row] : rows) {
            const double expected = std::stod(want.at("t2_" + std::to_string(observation)));
            // Rounding to six significant digits moves a number by at most 5e-6 of itself, so the
            // tolerance is relative: about 5.5e-5 for 10.9627.
            EXPECT_NEAR(row.t2, expected, 5e-6 * expected) << observation << " " << data;
            // Only observation 31 exceeds the limit, 10.9627 against 9.47149, in agreement with
            // the count of 1 above.
            EXPECT_EQ(row.mark, observation == 31 ? '*' : ' ') << observation;
        }
        EXPECT_TRUE(has(run, "\n31              * 10.9627")) << run.out;
        EXPECT_TRUE(has(run, "\n1                 4.62864")) << run.out;
    }
}

TEST(MvchartRun, StandardValuesTakeTheChiSquareLimitAndSaveEveryRow)
{
    const auto want = reference("mvchart_standard_ref.csv");
    const TempDir folder;
    const fs::path sheet = folder.path() / "saved.csv";
    const Finished run = runChart(standards(), {"--input", "116=Girth\r\nHeight\r\nVolume\r\nRatio", "--input",
                                                "122=StdMean", "--input", "261=StdCov", "--items", "1,2",
                                                "--save-results", "107=T2", "--save-data", sheet.string()});
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_TRUE(has(run, "Number of complete cases = 30\n")) << run.out;
    // With given means and covariances the limit is the 0.95 quantile of chi-square with 4 degrees
    // of freedom, one for each variable, and the number of cases plays no part.
    EXPECT_TRUE(has(run, "UCL: 9.48773 for alpha = 0.05\n")) << run.out;
    EXPECT_EQ(reportRows(run.out).count(5), 0u); // row 5 lacks its Height

    std::istringstream in(readFile(sheet));
    std::string line;
    std::getline(in, line);
    // The saved column is the last one, so each cell is taken from behind the last comma.
    ASSERT_EQ(line.substr(line.rfind(',') + 1), "T2");
    int row = 0;
    // Stops after the 31 data rows, as the reference has no values for later ones; the count after
    // the loop catches a sheet that is too short.
    while (std::getline(in, line) && row < 31) {
        ++row;
        const std::string cell = line.substr(line.rfind(',') + 1);
        const std::string expected = want.at("t2_" + std::to_string(row));
        // An incomplete row keeps its place in the sheet with an empty cell, although the report
        // omits it, so later values stay beside their own observations.
        if (expected.empty()) {
            EXPECT_EQ(cell, "") << row;
            continue;
        }
        // Fifteen significant digits.
        EXPECT_NEAR(std::stod(cell), std::stod(expected), 1e-14 * std::stod(expected)) << row;
    }
    EXPECT_EQ(row, 31);
}

TEST(MvchartRun, AlphaOfTheOptionsMovesTheLimit)
{
    // R: 3 * 30 / 28 * qf(0.5, 3, 28); 50 is the highest alpha the dialog takes.
    const Finished run =
        runChart(trees(), {"--input", "116=Girth\r\nHeight\r\nVolume", "--option", "1:141=50", "--items", "1"});
    ASSERT_EQ(run.status, 0) << run.out;
    // The option is given in percent and the report prints it as a fraction: 50 becomes 0.5.
    EXPECT_TRUE(has(run, "UCL: 2.59782 for alpha = 0.5\n")) << run.out;
}

TEST(MvchartRun, AnExcludedObservationLeavesTheEstimates)
{
    const Finished run =
        runChart(trees(), {"--input", "116=Girth\r\nHeight\r\nVolume", "--exclude", "31", "--items", "1,2"});
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_TRUE(has(run, "Number of complete cases = 30\n")) << run.out;
    EXPECT_TRUE(has(run, "1 cases excluded\n")) << run.out;
    const auto rows = reportRows(run.out);
    // The excluded row no longer counts among the complete cases, yet it is still listed, with 'X'
    // as its mark.
    ASSERT_EQ(rows.size(), 31u);
    EXPECT_EQ(rows.at(31).mark, 'X');
}

TEST(MvchartRun, RefusesWhatItCannotUse)
{
    std::string many;
    for (int k = 0; k < 65; ++k)
        many += "Girth\r\n";
    // Status 2 goes with launches refused by a message. Status 0 goes with launches that run but
    // report why the statistics cannot be computed: three rows, for instance, give a covariance
    // matrix of rank 2 at most, singular for three variables.
    const struct {
        std::string data;
        std::vector<std::string> arguments;
        int status;
        std::vector<std::string> lines;
    } cases[] = {
        {trees(), {"--input", "116=" + many}, 2, {"message 1128"}},
        {trees(), {"--input", "116=Girth\r\nHeight", "--option", "1:141=60"}, 2, {"message 962"}},
        // Standard values that cannot be read are refused before the launch goes on.
        {trees(), {"--input", "116=Girth\r\nHeight", "--input", "122=Nothing"}, 2, {"message 1554"}},
        {trees(), {"--input", "116=Girth\r\nHeight", "--input", "261=Girth*"}, 2, {"message 1457"}},
        // Three variables on three rows.
        {trees(),
         {"--input", "116=Girth\r\nHeight\r\nVolume", "--input", "117=Girth < 8.9", "--items", "1,2"},
         0,
         {"Not enough data for this procedure.\n", "No output due to data error.\n"}},
        {standards(),
         {"--input", "116=Girth\r\nHeight\r\nVolume\r\nRatio", "--input", "122=Ratio*0-32768", "--items", "1,2"},
         0,
         {"Standard means are not valid.\n", "No output due to data error.\n"}},
        // Sixteen values, but (1, 2) is not (2, 1).
        {standards(),
         {"--input", "116=Girth\r\nHeight\r\nVolume\r\nRatio", "--input", "261=Girth", "--items", "1"},
         0,
         {"Standard covariance matrix is not valid.\n"}},
        {trees(),
         {"--input", "116=Girth\r\nGirth*2", "--items", "1"},
         0,
         {"message 1008", "Variables are linearly dependent.\n"}},
    };
    for (const auto& c : cases) {
        const Finished run = runChart(c.data, c.arguments);
        EXPECT_EQ(run.status, c.status) << run.out;
        for (const std::string& line : c.lines)
            EXPECT_TRUE(has(run, line)) << line << "\n" << run.out;
        // Checked in every case, so that a failed computation shows as a sentence and not as a
        // number that is none.
        EXPECT_FALSE(has(run, "nan")) << run.out;
    }
}

// The Commentator's probability is that of at least one of 31 points lying above the limit by
// chance: 1 - 0.95^31 = 0.796093.
TEST(MvchartRun, GraphsAndTheCommentator)
{
    const TempDir folder;
    const Finished run = runChart(trees(), {"--input", "116=Girth\r\nHeight\r\nVolume", "--commentator", "on",
                                            "--items", "1,2,8,9", "--graphs", folder.path().string()});
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_TRUE(fs::exists(folder.path() / "item-8.svg"));
    EXPECT_TRUE(fs::exists(folder.path() / "item-9.svg"));
    EXPECT_TRUE(says(run, "This procedure constructs a single control chart for the 3 data variables.")) << run.out;
    // R: 1 - pbinom(0, 31, 0.05).
    EXPECT_TRUE(says(run, "One case was above the control limit.  Since the probability of seeing 1 or more points "
                          "above the control limit just by chance is 0.796093 if the data"))
        << run.out;
    EXPECT_TRUE(says(run, "The one case beyond the upper limit is marked with an asterisk (*)."));
    const std::string chart = readFile(folder.path() / "item-8.svg");
    EXPECT_NE(chart.find("Multivariate Control Chart"), std::string::npos);
    // Only the leading digits are sought, as the graph may label the limit with fewer decimals
    // than the report.
    EXPECT_NE(chart.find("9.47"), std::string::npos);
    const std::string key = readFile(folder.path() / "item-9.svg");
    EXPECT_NE(key.find("Volume"), std::string::npos);
}

TEST(MvchartRun, ACustomChartReopensThroughTheQualityModule)
{
    const TempDir folder;
    const fs::path casebook = folder.path() / "custom.vxp";
    // Calls runOrvan directly because runChart would put in the command of the other chart; the
    // streams are joined by hand below.
    Finished run = runOrvan({"--data", trees(), "--command", "32890", "--input", "141=Top", "--commentator", "on",
                             "--items", "1,8", "--graphs", folder.path().string(), "--save-data",
                             (folder.path() / "trees.kd3").string(), "--save-casebook", casebook.string()},
                            {.modules = ORVAN_QUALITY_MODULE_DIR});
    run.out += run.err;
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_TRUE(has(run, "Analysis Summary\n\nThis procedure is used to create a blank\n")) << run.out;
    EXPECT_TRUE(says(run, "This procedure allows you to construct control charts for plotting future data.  "
                          "It is presumed"))
        << run.out;
    EXPECT_TRUE(says(run, "Print the graph and use it to plot data as it occurs."));
    const std::string bytes = readFile(casebook);
    const auto contents = readCasebookBytes(std::as_bytes(std::span(bytes.data(), bytes.size())));
    // Stops the test here if the bytes could not be read, since the lines below index the first
    // analysis.
    ASSERT_TRUE(contents && contents->analyses.size() == 1);
    EXPECT_EQ(contents->analyses[0].procCode, 2186);
    EXPECT_EQ(contents->launchCommands[0], 32890);

    const fs::path again = folder.path() / "again";
    fs::create_directories(again);
    // No command or items are passed, so the analysis and its graph have to come from the
    // casebook. The graph's name now carries the analysis's index, and a folder of its own keeps
    // it apart from the first run's files.
    const Finished reopened =
        runOrvan({"--casebook", casebook.string(), "--graphs", again.string()}, {.modules = ORVAN_QUALITY_MODULE_DIR});
    ASSERT_EQ(reopened.status, 0) << reopened.out << reopened.err;
    EXPECT_TRUE(fs::exists(again / "analysis-0-item-8.svg"));
}

} // namespace
} // namespace orvan::test

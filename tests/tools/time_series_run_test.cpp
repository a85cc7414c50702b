// The time-series procedures run by orvan-run through the time-series module: the input dialog's
// sampling interval, start and seasonality in the Analysis Summary, the series that cannot be
// analysed, the dialog's refusals, the Casebook that keeps the options and the input, Smoothing
// and Seasonal Decomposition against R.

#include <gtest/gtest.h>

#include <QStringList>

#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <sstream>
#include <span>
#include <string>
#include <vector>

#include "shell/casebook_format.h"
#include "tests/support/csv_table.h"
#include "tests/support/orvan_run.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

namespace fs = std::filesystem;

// orvan-run with the module in its module folder.
Finished runDriver(const std::vector<std::string>& arguments)
{
    // Each run in these tests goes through here, so all of them name the same module folder. The
    // result carries the exit status and the two output texts apart: tests of accepted input read
    // out, tests of refusals read err.
    return runOrvan(arguments, {.modules = ORVAN_TIME_SERIES_MODULE_DIR});
}

// Builds the argument list for command 32897 with one --input pair per entry, each entry written
// as control=value. The list ends with --items 1, the Analysis Summary; callers that want other
// panes overwrite the last element.
std::vector<std::string> describe(const fs::path& data, std::vector<std::string> inputs)
{
    std::vector<std::string> arguments = {"--data", data.string(), "--command", "32897"};
    for (const std::string& input : inputs) {
        arguments.push_back("--input");
        arguments.push_back(input);
    }
    // The value of --items has to stay the last element. describeItems and the Data Table test
    // replace it through back(), so anything appended here after it would be overwritten instead
    // of the item number.
    arguments.push_back("--items");
    arguments.push_back("1");
    return arguments;
}

// Writes a sheet with the single column x and returns its path. The values bring their own line
// ends, and an empty line stands for a missing value. The file name is fixed, so a second call for
// the same folder replaces the first series; run the first one before writing again.
fs::path writeColumn(const fs::path& folder, const std::string& values)
{
    const fs::path file = folder / "series.csv";
    // The stream is a temporary: it is flushed and closed at the end of this statement, before the
    // path is handed to a run that reads the file.
    std::ofstream(file) << "x\n" << values;
    return file;
}

// Looks for an exact piece of standard output, blanks and line ends included, so the expected
// texts below also pin column padding. Refusals go to standard error and are searched there
// directly.
bool has(const Finished& run, const std::string& text)
{
    return run.out.find(text) != std::string::npos;
}

TEST(TimeSeriesRun, TheSummaryDescribesTheSeriesByItsInterval)
{
    // Control 176 makes the unit years and 142 gives the start. No seasonality is typed, and the
    // expected text goes from the sampling interval straight to a blank line, which would fail if
    // a seasonality line were printed.
    const Finished nile = runDriver(describe(sharedFile("data/Nile.csv"), {"116=flow", "176=1", "142=1871"}));
    ASSERT_EQ(nile.status, 0) << nile.err;
    EXPECT_TRUE(has(nile, "Data variable: flow\n\nNumber of observations = 100\nStart index = 1871            \n"
                          "Sampling interval = 1.0 year(s)\n\n"))
        << nile.out;

    // With 178 the unit is months, and a start of 1/74 is read as month and year. The seasonality
    // typed at 143 adds its own line to the summary. The start is padded with blanks to a fixed
    // width, as in the yearly case.
    const Finished deaths =
        runDriver(describe(sharedFile("data/UKLungDeaths.csv"), {"116=mdeaths", "178=1", "142=1/74", "143=12"}));
    ASSERT_EQ(deaths.status, 0) << deaths.err;
    EXPECT_TRUE(has(deaths, "Number of observations = 72\nStart index = 1/74            \n"
                            "Sampling interval = 1.0 month(s)\nLength of seasonality = 12\n\n"))
        << deaths.out;

    // Quarters print no unit word; a start that is a plain number (Other) as a number.
    const Finished quarters =
        runDriver(describe(sharedFile("data/Nile.csv"), {"116=flow", "177=1", "142=q2/71", "141=2"}));
    // The start was typed as q2/71 and comes back with a capital Q. It is one character longer
    // than 1871 or 1/74 and is followed by one blank fewer, since the field keeps its width. The
    // interval of 2 is printed without a unit word.
    EXPECT_TRUE(has(quarters, "Start index = Q2/71           \nSampling interval = 2.0\n")) << quarters.out;
}

TEST(TimeSeriesRun, SeriesThatCannotBeAnalysedSayWhyAndMissingValuesAreEstimated)
{
    const TempDir folder;
    // Three values are too few for the procedure. The message takes the place of the results in
    // the summary, below the line that names the variable.
    const Finished three = runDriver(describe(writeColumn(folder.path(), "1\n2\n3\n"), {"116=x"}));
    EXPECT_TRUE(has(three, "Data variable: x\n\nNot enough data for this procedure.\n")) << three.out;

    // Two complete seasons of length 60 need 120 values and the Nile series has 100, so the
    // summary gives the reason instead of an analysis.
    const Finished seasons = runDriver(describe(sharedFile("data/Nile.csv"), {"116=flow", "143=60"}));
    EXPECT_TRUE(has(seasons, "Data has less than two complete seasons.")) << seasons.out;

    // Ten lines with blanks at rows 2, 5 and 6. The missing rows still count as observations,
    // hence 10 observations and 3 estimates. The file of the three-value series is overwritten
    // here, which is fine because that run has already finished.
    const Finished gaps = runDriver(describe(writeColumn(folder.path(), "5\n\n7\n9\n\n\n14\n15\n16\n18\n"), {"116=x"}));
    EXPECT_TRUE(has(gaps, "Number of observations = 10\n3 missing values were replaced with estimates\n")) << gaps.out;
}

// The columns of a saved sheet from the given heading on: one vector of texts per column.
std::vector<std::vector<std::string>> savedColumnsFrom(const fs::path& csv, const std::string& first)
{
    // Splits each line at the commas without interpreting quotes, so a quoted cell keeps its quote
    // marks and a comma inside quotes would cut the cell in two. The heading must match exactly.
    // Each returned column has one text per line below the heading.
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
            // When the heading is absent, find returns the end, from equals the number of cells
            // and no column is made. Callers therefore check the number of columns before they
            // index them. With the headings x, DATA and PERIODS and a search for DATA, from is 1
            // and two columns result.
            from = static_cast<std::size_t>(std::find(cells.begin(), cells.end(), first) - cells.begin());
            columns.resize(cells.size() > from ? cells.size() - from : 0);
            heading = false;
            continue;
        }
        // A line can hold fewer cells than the heading, because getline yields no cell after a
        // trailing comma. Padding with empty texts keeps all columns equally long, so a row number
        // means the same row in each of them.
        for (std::size_t k = 0; k < columns.size(); ++k)
            columns[k].push_back(from + k < cells.size() ? cells[from + k] : std::string());
    }
    return columns;
}

TEST(TimeSeriesRun, SavedResultsCarryTheEstimatesAtFullPrecisionAndThePeriods)
{
    const TempDir folder;
    // The sheet is saved as CSV so that the numbers can be read back as text and compared digit
    // for digit, which the rounded output of the panes would not allow.
    const fs::path saved = folder.path() / "saved.csv";
    const Finished run =
        runDriver({"--data", writeColumn(folder.path(), "5\n\n7\n9\n\n\n14\n15\n16\n18\n").string(), "--command",
                   "32897", "--input", "116=x", "--input", "177=1", "--input", "142=Q3/99", "--save-results", "107",
                   "--save-results", "109", "--save-data", saved.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    // Two results are saved, by boxes 107 and 109, and they land next to each other from the
    // heading DATA on: first the data with its estimates, then the periods. The original column x
    // lies to the left and is skipped.
    const auto columns = savedColumnsFrom(saved, "DATA");
    ASSERT_EQ(columns.size(), 2u);
    std::istringstream reference(readFile(testDataDir() / "timeseries" / "fill_short.csv"));
    std::string line;
    // The first line of the reference file is its heading and is dropped before the rows are
    // numbered, so row 0 is the first observation.
    std::getline(reference, line);
    for (std::size_t row = 0; std::getline(reference, line); ++row) {
        // Stops the test before the index below runs past the saved column, should the reference
        // have more rows than the sheet.
        ASSERT_LT(row, columns[0].size());
        // Every digit kept: the estimates agree with R's to the last bits of a double.
        const double expected = std::stod(line.substr(line.find(',') + 1));
        // The tolerance is relative and scales with the expected value, so it works here because
        // the series is positive. An estimate that was saved blank would not pass either: stod
        // throws on an empty text.
        EXPECT_NEAR(std::stod(columns[0][row]), expected, 1e-14 * expected) << "row " << row + 1;
    }
    // Ten quarters from Q3/99: two in 1999, four in 2000 and four in 2001, which ends at Q4/01 and
    // takes the two-digit year past the turn of the century. The quote marks belong to the
    // expected text because savedColumnsFrom leaves them in place.
    EXPECT_EQ(columns[1].front(), "\"Q3/99\"");
    EXPECT_EQ(columns[1].back(), "\"Q4/01\"");
}

// Inputs that the dialog must turn down before anything is computed. Messages name fields by their
// position, not by control number: 116 is field 1, 142 is field 3 and 143 is field 4.
TEST(TimeSeriesRun, TheInputDialogRefusesWhatItCannotTake)
{
    const fs::path nile = sharedFile("data/Nile.csv");
    struct Case {
        std::vector<std::string> inputs;
        const char* message;
    };
    // The single blank typed for 142 counts as an empty field. The form of the start depends on
    // the chosen unit: Q5/95 fails under quarters because there is no fifth quarter, and abc fails
    // under years.
    const Case cases[] = {
        {{"116=flow", "143=1"}, "Entry in field #4 must be at least 2."},
        {{"116=flow", "142= "}, "Field #3 cannot be blank."},
        {{"116=flow", "177=1", "142=Q5/95"}, "Entry in field #3 is not valid."},
        {{"116=flow", "176=1", "142=abc"}, "Entry in field #3 is not valid."},
        {{"116="}, "Entry in field #1 cannot be blank."},
    };
    // A refusal is recognised by exit status 2 together with its message on standard error. The
    // status alone would not tell which of the fields was refused.
    for (const Case& c : cases) {
        const Finished run = runDriver(describe(nile, c.inputs));
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    // The column month exists in the sheet but holds text, so it is found and then refused for its
    // type.
    const Finished text = runDriver(describe(sharedFile("data/UKLungDeaths.csv"), {"116=month"}));
    EXPECT_EQ(text.status, 2);
    EXPECT_NE(text.err.find("Entry in field #1 must be numeric."), std::string::npos) << text.err;
}

TEST(TimeSeriesRun, TheDataTableListsTheAdjustedSeries)
{
    std::vector<std::string> air = describe(sharedFile("data/AirPassengers.csv"), {"116=passengers", "143=12"});
    // The item number has to be replaced while it is still the last element, that is, before the
    // options are appended. In the other order the last option would be overwritten.
    air.back() = "2";
    // Options are written as item:control=value. Both belong to item 1, where the adjustments are
    // set, although the table that shows their effect is item 2.
    air.insert(air.end(), {"--option", "1:235=1", "--option", "1:143=1"});
    const Finished logs = runDriver(air);
    ASSERT_EQ(logs.status, 0) << logs.err;
    // diff(log(x), 12): twelve blanks, then R's values.
    EXPECT_TRUE(has(logs, "Period           Data                Adjusted\n" + std::string(57, '-') + "\n")) << logs.out;
    // Row 13 is the first with a value twelve places before it: log(115/112) is 0.0264333. Row 14
    // gives log(126/118), which is 0.0655973. Row 12 has no such partner, so its adjusted cell is
    // 20 blanks wide and keeps the line at full length.
    EXPECT_TRUE(has(logs, "12.0             118.0                                   \n"
                          "13.0             115.0               0.0264333           \n"
                          "14.0             126.0               0.0655973           \n"))
        << logs.out;
    // Row 144 is the last observation. The dashed rule must follow it at once, so an additional
    // row after the end of the series would break the match. The rule has 57 dashes for columns of
    // 17, 20 and 20 characters.
    EXPECT_TRUE(has(logs, "144.0            432.0               0.0645385           \n" + std::string(57, '-')))
        << logs.out;

    std::vector<std::string> nile = describe(sharedFile("data/Nile.csv"), {"116=flow", "176=1", "142=1871"});
    // Both panes are asked for: the summary must name the adjustment and the table must show its
    // effect on the values.
    nile.back() = "1,2";
    nile.insert(nile.end(), {"--option", "1:177=1"});
    const Finished trend = runDriver(nile);
    ASSERT_EQ(trend.status, 0) << trend.err;
    EXPECT_TRUE(has(trend, "Adjustments\n-----------\nTrend adjustment: Linear\n\n")) << trend.out;
    // The adjusted value is the observation minus the fitted line. In 1871 the line stands at 1120
    // - 66.2919 = 1053.71 and in 1970 at 740 + 44.9919 = 784.99, so it falls by about 2.71 a year.
    // Checking both ends pins the slope as well as the level.
    EXPECT_TRUE(has(trend, "1871             1120.0              66.2919             \n")) << trend.out;
    EXPECT_TRUE(has(trend, "1970             740.0               -44.9919            \n")) << trend.out;

    // What the Adjustment Options refuse.
    const fs::path data = sharedFile("data/Nile.csv");
    struct Case {
        std::vector<std::string> options;
        const char* message;
    };
    // The limits shown are a divisor or distance that may not be 0, a field that may not be left
    // empty, and an order that must lie between 0 and 6, for which 7 is the first value too large.
    const Case cases[] = {
        {{"1:141=0"}, "Field #1 cannot be 0."},
        {{"1:240=1", "1:146="}, "Field #3 cannot be blank."},
        {{"1:142=7"}, "Please enter an integer between 0 and 6."},
    };
    for (const Case& c : cases) {
        // The arguments are built anew for each case, so an option refused in one case cannot
        // cause the refusal in the next.
        std::vector<std::string> arguments = describe(data, {"116=flow"});
        for (const std::string& option : c.options)
            arguments.insert(arguments.end(), {"--option", option});
        const Finished run = runDriver(arguments);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

// Runs the Nile flow by years from 1871 through command 32898. Unlike describe it adds no --items,
// so the caller passes the panes it wants, along with options and output files, in more.
std::vector<std::string> smoothNile(std::vector<std::string> more)
{
    std::vector<std::string> arguments = {"--data",    sharedFile("data/Nile.csv").string(),
                                          "--command", "32898",
                                          "--input",   "116=flow",
                                          "--input",   "176=1",
                                          "--input",   "142=1871"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

TEST(TimeSeriesRun, SmoothingShowsTheSmoothAndTheRoughAndSavesThem)
{
    // No smoother is chosen, so the defaults apply: a centred average of 5 terms. It needs two
    // neighbours on each side, which leaves 1871 and 1872 blank. For 1873 it is (1120 + 1160 + 963
    // + 1210 + 1160) / 5 = 1122.6, and the rough is 963 - 1122.6 = -159.6.
    const Finished average = runDriver(smoothNile({"--items", "2"}));
    ASSERT_EQ(average.status, 0) << average.err;
    EXPECT_TRUE(has(average, "Period          Data            Smooth          Rough\n" + std::string(64, '-') +
                                 "\n"
                                 "1871            1120.0                          \n"
                                 "1872            1160.0                          \n"
                                 "1873            963.0           1122.6          -159.6\n"))
        << average.out;
    // The far end is blank for the same reason: 1970 has no later neighbours. The closing rule
    // directly after it shows that the table ends with the last observation.
    EXPECT_TRUE(has(average, "1970            740.0                           \n" + std::string(64, '-')))
        << average.out;

    const TempDir folder;
    const fs::path saved = folder.path() / "saved.csv";
    // Two smoothers in a row, the second working on the result of the first. Controls 181 and 141
    // choose the first and its number of terms, 501 and 144 the second and its constant. Box 109
    // saves the smooth.
    const Finished two =
        runDriver(smoothNile({"--option", "2:181=1", "--option", "2:141=13", "--option", "2:501=1", "--option",
                              "2:144=0.3", "--items", "1,2", "--save-results", "109", "--save-data", saved.string()}));
    ASSERT_EQ(two.status, 0) << two.err;
    EXPECT_TRUE(has(two, "First smoother: Henderson's moving average of 13 terms\n"
                         "Second smoother: EWMA with smoothing constant = 0.3\n\n\n"))
        << two.out;
    // A centred average of 13 terms reaches six values to each side, so 1871 to 1876 stay blank
    // and 1877 is the first year with a smooth. The rough is again data minus smooth: 813 -
    // 1132.62 is -319.62, printed from the unrounded smooth as -319.624.
    EXPECT_TRUE(has(two, "1876            1160.0                          \n"
                         "1877            813.0           1132.62         -319.624\n"))
        << two.out;
    // Six years are lost at the end too: 1970 - 6 = 1964 is the last year with a smooth, and 1965
    // shows its data alone. The second smoother does not fill the gap left by the first.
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
        // The reference marks the ends without a smooth as NA, and the sheet must leave those
        // cells empty. They are compared here and skipped, since neither text can be turned into a
        // number.
        if (expected == "NA") {
            EXPECT_EQ(columns[0][row], "") << "row " << row + 1;
            continue;
        }
        // The tolerance is a fraction of the expected value. That needs a positive value, which
        // holds for a smooth of river flows; a negative one would make the tolerance negative and
        // fail any comparison.
        EXPECT_NEAR(std::stod(columns[0][row]), std::stod(expected), 1e-12 * std::stod(expected)) << "row " << row + 1;
    }

    struct Case {
        std::vector<std::string> options;
        const char* message;
    };
    // The odd-number rule is tested for both smoothers, with their own field numbers. An average
    // of 1 term would leave the data as they are, and the entry must be at least 2. The smoothing
    // constant must lie strictly between 0 and 1, to four decimals.
    const Case cases[] = {
        {{"2:181=1", "2:141=4"}, "Field #1 must be an odd integer."},
        {{"2:500=1", "2:143=4"}, "Field #3 must be an odd integer."},
        {{"2:141=1"}, "Please enter an integer between 2 and 2147483647."},
        {{"2:182=1", "2:142=1"}, "Please enter a number between 0.0001 and 0.9999."},
    };
    for (const Case& c : cases) {
        // Each option needs its own --option switch in front of it, so the short list in the case
        // is expanded into pairs here.
        std::vector<std::string> more;
        for (const std::string& option : c.options)
            more.insert(more.end(), {"--option", option});
        const Finished run = runDriver(smoothNile(more));
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    // The plot of the rough offers no options; the smoothed plot those of the smoothers.
    const Finished rough = runDriver(smoothNile({"--option", "9:107=1", "--items", "9"}));
    // An option for a pane that has none is reported as an error that names the item, not silently
    // dropped.
    EXPECT_NE(rough.err.find("item 9 has no options"), std::string::npos) << rough.err;
    // The option is given to the plot, item 8, but read back in the summary, item 1. That shows
    // that the plot and the summary work from the same smoother settings.
    const Finished smoothed = runDriver(smoothNile({"--option", "8:141=7", "--items", "1"}));
    EXPECT_EQ(smoothed.status, 0) << smoothed.err;
    EXPECT_TRUE(has(smoothed, "simple moving average of 7 terms")) << smoothed.out;
}

TEST(TimeSeriesRun, TheCommentatorDescribesTheSmoothing)
{
    // The log, the linear trend and an EWMA with constant 0.3 are chosen together, because each of
    // them changes a sentence: the first two fill the list of adjustments, the third selects the
    // advice about the smoothing constant.
    const Finished run = runDriver(smoothNile({"--option", "1:235=1", "--option", "1:177=1", "--option", "2:182=1",
                                               "--option", "2:142=0.3", "--commentator", "on", "--items", "1,2"}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(has(run, "   This procedure will apply various smoothers to flow.")) << run.out;
    // The numbering follows the order in which the adjustments are listed, the log before the
    // trend, and the expected text runs over the line end so that nothing can stand between the
    // two.
    EXPECT_TRUE(has(run, "(1) A natural log transformation was applied.\n(2) A linear trend was removed.\n"))
        << run.out;
    // Once an adjustment is in force the table is titled for the adjusted series and not for flow
    // itself.
    EXPECT_TRUE(has(run, "Data Table for adjusted flow")) << run.out;
    EXPECT_TRUE(has(run, "   This table shows the results of applying the selected smoothers to")) << run.out;
    // The expected pieces stop at, or include, the line end at which the paragraph is wrapped. A
    // change of the line width would break them even if the wording stayed the same.
    EXPECT_TRUE(has(run, "or decreasing the smoothing constant.  The smaller the smoothing\n")) << run.out;
}

// Goes round the full circle: one run saves the data and the Casebook, the test reads the
// Casebook's stored words directly, and a second run opens it. The middle step catches a value
// that is stored wrongly but read back wrongly in the same way.
TEST(TimeSeriesRun, TheCasebookKeepsTheOptionsAndTheInput)
{
    const TempDir folder;
    const fs::path casebook = folder.path() / "t.vxp";
    std::vector<std::string> arguments =
        describe(sharedFile("data/UKLungDeaths.csv"), {"116=mdeaths", "178=1", "142=1/74", "143=12"});
    arguments.insert(arguments.end(),
                     {"--save-data", (folder.path() / "deaths.kd3").string(), "--save-casebook", casebook.string()});
    // Checked at once, since without a successful run there is no Casebook to read below.
    ASSERT_EQ(runDriver(arguments).status, 0);

    const std::string bytes = readFile(casebook);
    // The span is a view of the characters in bytes and not a copy, which is why the file content
    // is first held in a named string that lives until the end of the test.
    const auto contents = readCasebookBytes(std::as_bytes(std::span(bytes.data(), bytes.size())));
    // The result is tested before it is used, because the reader can come back empty. The number
    // of analyses is part of the same assertion, so the access to element 0 below is within
    // bounds.
    ASSERT_TRUE(contents && contents->analyses.size() == 1);
    const SavedAnalysis& saved = contents->analyses[0];
    EXPECT_EQ(saved.procCode, 2282);
    EXPECT_EQ(saved.variables[0], "mdeaths");
    // The seasonality typed at 143 must be stored as a number in the option words, next to the
    // settings of the panes.
    EXPECT_EQ(saved.optionBlock1[2], 12);
    EXPECT_EQ(saved.optionBlock1[20], 2);
    for (int word : {3, 4, 5, 11})
        EXPECT_EQ(saved.optionBlock1[static_cast<std::size_t>(word)], 24) << word;
    for (int word = 73; word <= 77; ++word)
        EXPECT_EQ(saved.optionBlock1[static_cast<std::size_t>(word)], 1297) << word;
    double start = 0.0;
    // The start is a double inside a block with another element type, beginning two elements in.
    // Copying its bytes avoids reading a double through a pointer of the wrong type or alignment.
    std::memcpy(&start, saved.optionBlock2.data() + 2, sizeof start);
    // The start typed as 1/74 is stored as a number. An exact comparison is right here, since a
    // whole number of this size has an exact double.
    EXPECT_EQ(start, 289.0);

    // Neither data, command nor input is given this time. The variable, the 72 observations and
    // the start as month and year can therefore come from nothing but the saved files.
    const Finished again = runDriver({"--casebook", casebook.string(), "--items", "1"});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_TRUE(has(again, "=== analysis 0: Descriptive Methods - mdeaths")) << again.out;
    EXPECT_TRUE(has(again, "Number of observations = 72\nStart index = 1/74")) << again.out;
}

// Like describe, but for a sheet among the shared files, with a choice of items and with pane
// options. Items are a comma-separated list such as 3,4,5,6.
std::vector<std::string> describeItems(const char* data, std::vector<std::string> inputs, const std::string& items,
                                       const std::vector<std::string>& options = {})
{
    std::vector<std::string> arguments = describe(sharedFile(data), std::move(inputs));
    // Overwrites the item number that describe leaves in last place. The options may be appended
    // only after this.
    arguments.back() = items;
    for (const std::string& option : options)
        arguments.insert(arguments.end(), {"--option", option});
    return arguments;
}

// The lines of the pane of the item in the run's output, up to the Commentator's heading.
std::vector<std::string> paneLines(const Finished& run, int item)
{
    std::vector<std::string> lines;
    // The colon is part of the search text, so that item 1 does not match the heading of item 10
    // or item 13.
    const std::size_t start = run.out.find("=== item " + std::to_string(item) + ":");
    // A pane that was not printed gives an empty list, which the callers notice by comparing the
    // number of rows.
    if (start == std::string::npos)
        return lines;
    std::istringstream in(run.out.substr(start));
    std::string line;
    // Drops the heading itself. Without this the loop below would stop at once, as the heading is
    // one of its end marks.
    std::getline(in, line);
    // The pane ends at the Commentator's heading, at the heading of the next item or at the end of
    // the output, whichever comes first. The first test wants the whole line to be equal, so a
    // sentence that mentions the Commentator does not end the pane.
    while (std::getline(in, line) && line != "The Commentator" && line.rfind("=== item", 0) != 0)
        lines.push_back(line);
    return lines;
}

// The rows of a table pane: the lines below its dashed rule that start with a number.
std::vector<std::string> tableRows(const std::vector<std::string>& lines)
{
    std::vector<std::string> rows;
    bool below = false;
    for (const std::string& line : lines) {
        // Skips what stands above the rule, such as titles and column headings that may begin with
        // a digit. Just the first rule is treated this way: a later line of dashes would begin
        // with '-' and count as a row, so this suits tables without a closing rule.
        if (line.rfind("-----", 0) == 0 && !below) {
            below = true;
            continue;
        }
        // A leading '-' is accepted for the negative lags of the crosscorrelations, such as -23.
        // The cast matters because isdigit is undefined for negative char values, which letters
        // outside ASCII can have.
        if (below && !line.empty() && (std::isdigit(static_cast<unsigned char>(line[0])) || line[0] == '-'))
            rows.push_back(line);
    }
    return rows;
}

TEST(TimeSeriesRun, CorrelationPeriodogramAndRandomnessPanesOfLh)
{
    // One run prints four panes: autocorrelations, partial autocorrelations, periodogram and tests
    // for randomness. paneLines takes them apart again, so the rows of one table cannot be
    // mistaken for those of another.
    const Finished run = runDriver(describeItems("data/lh.csv", {"116=hormone"}, "3,4,5,6"));
    ASSERT_EQ(run.status, 0) << run.err;
    // 24 lags asked, a third of 48 computed; Bartlett's standard errors grow, the partial ones
    // stay 1 / sqrt(48).
    const std::vector<std::string> acf = tableRows(paneLines(run, 3));
    ASSERT_EQ(acf.size(), 16u) << run.out;
    // The first standard error is 1 / sqrt(48) = 0.144338, and the limits are 1.95996 times that,
    // 0.282896. For lag 2 it becomes sqrt((1 + 2 * 0.575524^2) / 48) = 0.186104, so the limits
    // widen to 0.364756.
    EXPECT_EQ(acf[0], "1         0.575524          0.144338          -0.282896         0.282896          ");
    EXPECT_EQ(acf[1], "2         0.181818          0.186104          -0.364756         0.364756          ");
    // The first 46 characters hold the lag in 10 and the estimate and its standard error in 18
    // each. The limits begin at column 46, which the heading with its 46 leading blanks confirms.
    EXPECT_EQ(acf[2].substr(0, 46), "3         -0.144755         0.189768          ");
    EXPECT_TRUE(has(run, std::string(46, ' ') + "Lower 95.0%       Upper 95.0%       \n")) << run.out;
    const std::vector<std::string> pacf = tableRows(paneLines(run, 4));
    ASSERT_EQ(pacf.size(), 16u);
    // In contrast to the autocorrelation at lag 2, the standard error and the limits are the same
    // as those at lag 1.
    EXPECT_EQ(pacf[1], "2         -0.22341          0.144338          -0.282896         0.282896          ");

    // The periodogram about the mean: nothing at frequency 0, the integrated periodogram ends at 1.
    const std::vector<std::string> periodogram = tableRows(paneLines(run, 5));
    // 48 values give the frequencies 0/48 to 24/48, which makes 48 / 2 + 1 = 25 rows.
    ASSERT_EQ(periodogram.size(), 25u);
    // The second column, the period, is blank in this row: it is one over the frequency, and the
    // frequency is 0. The columns are 16 characters wide, so the fifth, the integrated
    // periodogram, starts at character 64.
    EXPECT_EQ(periodogram[0], "0.0                             0.0             0.0             0.0             ");
    EXPECT_EQ(periodogram[24].substr(64), "1.0             ");

    // The expected 22.9545 runs are 2 * 21 * 23 / 44 + 1: 44 of the 48 values lie off the median,
    // 21 and 23 to a side, and values equal to it are left out. Runs up and down expect (2 * 48 -
    // 1) / 3 = 31.6667. Both z statistics move the difference half a run towards 0, as in (13 -
    // 22.9545 + 0.5) / 3.2709 = -2.8905.
    EXPECT_TRUE(has(run, "Runs above and below median\n---------------------------\n     Median = 2.3\n"
                         "     Number of runs above and below median = 13\n"
                         "     Expected number of runs = 22.9545\n"
                         "     Large sample test statistic z = -2.8905\n     P-value = 0.00384625\n\n"
                         "Runs up and down\n---------------------------\n"
                         "     Number of runs up and down = 17\n     Expected number of runs = 31.6667\n"
                         "     Large sample test statistic z = -4.94387\n     P-value = 7.65883E-7\n\n"
                         "Box-Pierce Test\n---------------\n     Test based on first 16 autocorrelations\n"
                         "     Large sample test statistic = 26.4842\n     P-value = 0.0475849\n"))
        << run.out;
}

TEST(TimeSeriesRun, PaneOptionsChangeLagsLevelsTaperAndTheSecondSeries)
{
    // Each option carries the number of the pane it belongs to, so control 141 can mean the number
    // of lags in items 3 and 6 and the taper percentage in item 5 within one run.
    const Finished lh = runDriver(describeItems("data/lh.csv", {"116=hormone"}, "3,5,6",
                                                {"3:141=10", "3:142=90", "5:141=10", "5:107=0", "6:141=12"}));
    ASSERT_EQ(lh.status, 0) << lh.err;
    const std::vector<std::string> acf = tableRows(paneLines(lh, 3));
    ASSERT_EQ(acf.size(), 10u);
    // Estimate and standard error are those of the 95% table; a confidence level of 90 changes the
    // limits alone, to 1.64485 * 0.144338 = 0.237414.
    EXPECT_EQ(acf[0], "1         0.575524          0.144338          -0.237414         0.237414          ");
    EXPECT_TRUE(has(lh, "Lower 90.0%       Upper 90.0%")) << lh.out;
    EXPECT_TRUE(has(lh, "     Test based on first 12 autocorrelations\n")) << lh.out;
    // Mean kept and 10% tapered: R's ordinates and integrated periodogram to six digits.
    auto r = [] {
        // Reads the reference into rows of numbers. The lambda is called on the spot, so that the
        // stream and the line buffer do not outlive the reading. A cell that is not a number would
        // make stod throw, which suits this file but not those with NA.
        std::istringstream in(readFile(testDataDir() / "timeseries" / "lh_periodogram_taper10.csv"));
        std::vector<std::vector<double>> rows;
        std::string line;
        std::getline(in, line);
        while (std::getline(in, line)) {
            std::vector<double> row;
            std::istringstream fields(line);
            for (std::string cell; std::getline(fields, cell, ',');)
                row.push_back(std::stod(cell));
            rows.push_back(row);
        }
        return rows;
    }();
    const std::vector<std::string> periodogram = tableRows(paneLines(lh, 5));
    ASSERT_EQ(periodogram.size(), r.size());
    for (std::size_t i = 0; i < r.size(); ++i) {
        // Characters 32 to 47 are the third column, the ordinate, and 64 to 79 the fifth, the
        // integrated periodogram. They are compared with columns 1 and 3 of the reference rows.
        const double ordinate = std::stod(periodogram[i].substr(32, 16));
        const double integrated = std::stod(periodogram[i].substr(64, 16));
        // A number printed with six significant digits is off by at most 5 in the seventh, which
        // is a relative error of up to 5e-6. The small constant leaves room for an expected
        // ordinate of 0, where a relative tolerance would vanish.
        EXPECT_NEAR(ordinate, r[i][1], 5e-6 * r[i][1] + 1e-12) << i;
        EXPECT_NEAR(integrated, r[i][3], 5e-6 * r[i][3]) << i;
    }

    // The second series is typed in the pane's options; its lags are taken on each side.
    const Finished deaths =
        runDriver(describeItems("data/UKLungDeaths.csv", {"116=mdeaths"}, "7", {"7:116=fdeaths", "7:141=12"}));
    ASSERT_EQ(deaths.status, 0) << deaths.err;
    const std::vector<std::string> ccf = tableRows(paneLines(deaths, 7));
    // Twelve lags to each side and lag 0 make 25 rows, in which lag k stands at index k + 12. That
    // is why the lags -1, 0 and 1 are looked up at 11, 12 and 13.
    ASSERT_EQ(ccf.size(), 25u) << deaths.out;
    EXPECT_EQ(ccf[11], "-1        0.744309          ");
    EXPECT_EQ(ccf[12], "0         0.976241          ");
    EXPECT_EQ(ccf[13], "1         0.735669          ");
    EXPECT_TRUE(has(deaths, "Estimated Crosscorrelations for mdeaths with fdeaths\n")) << deaths.out;
    // Differencing leaves 71 of the 72 values: the lags typed in the options are cut to a third of
    // those, as when the window is reopened from the Casebook, which shows the same table.
    const TempDir folder;
    const fs::path casebook = folder.path() / "differenced.vxp";
    // Asks for 30 lags and a first difference at the same time, so that the limit depends on the
    // adjusted series and not on the sheet.
    std::vector<std::string> launch =
        describeItems("data/UKLungDeaths.csv", {"116=mdeaths"}, "7", {"1:142=1", "7:116=fdeaths", "7:141=30"});
    launch.insert(launch.end(),
                  {"--save-data", (folder.path() / "deaths.kd3").string(), "--save-casebook", casebook.string()});
    const Finished differenced = runDriver(launch);
    ASSERT_EQ(differenced.status, 0) << differenced.err;
    const std::vector<std::string> lagged = tableRows(paneLines(differenced, 7));
    // 71 / 3 rounds down to 23 lags, which gives 2 * 23 + 1 = 47 rows from -23 on. Taking the
    // limit from the 72 values of the sheet would give 24 lags and 49 rows.
    ASSERT_EQ(lagged.size(), 47u) << differenced.out;
    EXPECT_EQ(lagged.front().substr(0, 10), "-23       ");
    const Finished reopened = runDriver({"--casebook", casebook.string(), "--items", "7"});
    ASSERT_EQ(reopened.status, 0) << reopened.err;
    // Compares complete rows, so the reopened window has to agree in the estimates as well as in
    // the number of lags, without any option being typed again.
    EXPECT_EQ(tableRows(paneLines(reopened, 7)), lagged) << reopened.out;
    // Without a second series the pane prints its hint in place of a table.
    const Finished none = runDriver(describeItems("data/UKLungDeaths.csv", {"116=mdeaths"}, "7"));
    EXPECT_TRUE(has(none, "No input time series variable specified.\nPress the right mouse button.\n")) << none.out;

    struct Case {
        std::string option;
        const char* message;
    };
    const Case cases[] = {
        {"3:141=0", "Please enter an integer between 1 and 2147483647."},
        {"4:142=100", "Please enter a number between 0.0001 and 99.9999."},
        {"5:141=50.5", "Please enter a number between 0 and 50."},
        {"6:141=0", "Please enter an integer between 1 and 2147483647."},
        {"7:141=0", "Please enter an integer between 1 and 2147483647."},
        {"7:116=month", "Entry in field #1 must be numeric."},
        {"7:116=absent", "absent is not a number, a column name or a function."},
    };
    // All cases print item 7, although most options belong to items 3 to 6. An option is thus
    // checked even if its pane is not among the ones printed.
    for (const Case& c : cases) {
        const Finished refused = runDriver(describeItems("data/UKLungDeaths.csv", {"116=mdeaths"}, "7", {c.option}));
        EXPECT_EQ(refused.status, 2) << c.option;
        EXPECT_NE(refused.err.find(c.message), std::string::npos) << c.option << ": " << refused.err;
    }
}

TEST(TimeSeriesRun, NilesPeriodogramAndTheSavedMonthsAndAutocorrelations)
{
    const Finished nile = runDriver(describeItems("data/Nile.csv", {"116=flow", "176=1", "142=1871"}, "5"));
    const std::vector<std::string> rows = tableRows(paneLines(nile, 5));
    // 100 values give 100 / 2 + 1 = 51 frequencies. Row 1 is frequency 1/100 with period 100; its
    // ordinate equals the cumulative sum, because frequency 0 contributes nothing.
    ASSERT_EQ(rows.size(), 51u) << nile.out;
    EXPECT_EQ(rows[1], "0.01            100.0           746830.0        746830.0        0.263418        ");
    EXPECT_EQ(rows[50].substr(64), "1.0             ");

    // Month labels reach the sheet as months, the autocorrelations in full.
    const TempDir folder;
    const fs::path saved = folder.path() / "saved.csv";
    // A name after the equals sign of --save-results becomes the heading of the saved column.
    // PERIODS is therefore the heading to look for below, with ACF to its right.
    const Finished run =
        runDriver({"--data", sharedFile("data/UKLungDeaths.csv").string(), "--command", "32897", "--input",
                   "116=mdeaths", "--input", "178=1", "--input", "142=1/74", "--items", "1", "--save-results",
                   "109=PERIODS", "--save-results", "110=ACF", "--save-data", saved.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto columns = savedColumnsFrom(saved, "PERIODS");
    ASSERT_EQ(columns.size(), 2u);
    ASSERT_EQ(columns[0].size(), 72u);
    EXPECT_EQ(columns[0].front(), "1/74");
    // Twelve rows after 1/74 the label is 1/75, and 72 months end with 12/79. The cells carry no
    // quote marks, unlike the saved quarters.
    EXPECT_EQ(columns[0][12], "1/75");
    EXPECT_EQ(columns[0].back(), "12/79");
    std::istringstream reference(readFile(testDataDir() / "timeseries" / "mdeaths_acf.csv"));
    std::string line;
    std::getline(reference, line);
    // Declared outside the loop because its final value is needed afterwards, to check how many
    // lags the reference holds.
    std::size_t row = 0;
    for (; std::getline(reference, line); ++row) {
        const double expected = std::stod(line);
        // Autocorrelations lie between -1 and 1 and can be close to 0, so the tolerance is
        // absolute here.
        EXPECT_NEAR(std::stod(columns[1][row]), expected, 1e-13) << "lag " << row + 1;
    }
    // 24 lags are a third of the 72 observations. Together with the empty cell in the row after
    // them this shows that the saved column stops there, while the sheet goes on to row 72.
    EXPECT_EQ(row, 24u);
    EXPECT_EQ(columns[1][24], "");
}

TEST(TimeSeriesRun, GraphItemsAreWrittenAndTheBaselineOptionMovesTheVerticalPlot)
{
    const TempDir folder;
    // Gives each run a folder of its own, since the graphs are named by item number and would
    // overwrite those of the run before. The arguments are taken by value, so the folder switch
    // does not stay in the caller's list. A failed run is reported with EXPECT because ASSERT
    // cannot be used in a function that returns a value.
    const auto graphs = [&](const std::string& name, std::vector<std::string> arguments) {
        const fs::path dir = folder.path() / name;
        fs::create_directories(dir);
        arguments.insert(arguments.end(), {"--graphs", dir.string()});
        const Finished run = runDriver(arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        return dir;
    };
    std::vector<std::string> nile =
        describeItems("data/Nile.csv", {"116=flow", "176=1", "142=1871"}, "8,9,10,11,12,13,14");
    const fs::path plain = graphs("plain", nile);
    for (int item = 8; item <= 14; ++item)
        EXPECT_TRUE(fs::exists(plain / ("item-" + std::to_string(item) + ".svg"))) << item;
    // A graph that lacks its second series is still written, with the hint as its text, so the
    // file for item 14 exists like the others.
    EXPECT_NE(readFile(plain / "item-14.svg").find("No input time series variable specified."), std::string::npos);
    EXPECT_NE(readFile(plain / "item-10.svg").find("Estimated Autocorrelations for flow"), std::string::npos);

    // The list from the plain run is extended with the baseline option alone, so any difference
    // between the two sets of graphs comes from it.
    nile.insert(nile.end(), {"--option", "9:141=1000"});
    const fs::path moved = graphs("moved", nile);
    // The vertical plot must change and the time sequence plot of item 8 must stay the same byte
    // for byte. The second comparison shows that the option reaches its own pane and no other
    // plot's drawing of the series.
    EXPECT_NE(readFile(moved / "item-9.svg"), readFile(plain / "item-9.svg"));
    EXPECT_EQ(readFile(moved / "item-8.svg"), readFile(plain / "item-8.svg"));

    // No items are requested, yet the graphs of items 8 and 9 are expected in the folder. Their
    // titles differ from those of the same item numbers under the descriptive command.
    const fs::path smooth = graphs("smooth", smoothNile({}));
    EXPECT_NE(readFile(smooth / "item-8.svg").find("Smoothed Time Series Plot for flow"), std::string::npos);
    EXPECT_NE(readFile(smooth / "item-9.svg").find("Time Series Plot of Rough for flow"), std::string::npos);
}

TEST(TimeSeriesRun, TheCommentatorExplainsTheCorrelationsAndTheTestsForRandomness)
{
    std::vector<std::string> arguments = describeItems("data/lh.csv", {"116=hormone"}, "3,6");
    arguments.insert(arguments.end(), {"--commentator", "on"});
    const Finished run = runDriver(arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    std::string text = run.out;
    // The paragraphs are wrapped at a fixed width. Turning line ends into blanks lets a sentence
    // be found wherever it was broken; the unchanged output is kept for the failure messages.
    std::replace(text.begin(), text.end(), '\n', ' ');
    const auto says = [&](const std::string& sentence) { return text.find(sentence) != std::string::npos; };
    // Lag 1 is the one outside its limits: 0.575524 against 0.282896. At lag 2 the estimate
    // 0.181818 is already within 0.364756.
    EXPECT_TRUE(says("In this case, one of the 16 autocorrelation coefficients is statistically significant at the "
                     "95.0% confidence level"))
        << run.out;
    EXPECT_TRUE(says("The third test is based on the sum of squares of the first 16 autocorrelation coefficients."))
        << run.out;
    // Runs above and below the median and up and down below 0.01, Box-Pierce below 0.05.
    const std::string at99 = "we can reject the hypothesis that the series is random at the 99% confidence level.";
    // The same sentence has to occur twice, once for each test of runs, so the second search
    // begins one character after the first match.
    const std::size_t first = text.find(at99);
    ASSERT_NE(first, std::string::npos) << run.out;
    EXPECT_NE(text.find(at99, first + 1), std::string::npos) << run.out;
    EXPECT_TRUE(says("we can reject the hypothesis that the series is random at the 95% confidence level.")) << run.out;
    EXPECT_TRUE(says("failure to pass any test suggests that the time series may not be completely random."))
        << run.out;
}

// A module's graph pane sends its paragraph straight to the Commentator; the run prints it
// under the item's heading as it does the program's own graph panes'.
TEST(TimeSeriesRun, TheGraphPanesParagraphsArePrinted)
{
    const TempDir folder;
    std::vector<std::string> arguments = describeItems("data/lh.csv", {"116=hormone"}, "8,13");
    arguments.insert(arguments.end(), {"--graphs", folder.path().string(), "--commentator", "on"});
    const Finished run = runDriver(arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    std::string text = run.out;
    std::replace(text.begin(), text.end(), '\n', ' ');
    // The position of the heading is kept, so that the sentence about the 99% bounds is accepted
    // only below item 13 and not if it were printed under an earlier pane.
    const std::size_t periodogram = text.find("=== item 13:");
    ASSERT_NE(periodogram, std::string::npos) << run.out;
    EXPECT_NE(text.find("This graph shows a plot of hormone."), std::string::npos) << run.out;
    EXPECT_NE(text.find("Since it crosses the outer 99% bounds, we can reject the hypothesis that the series is "
                        "random at the 99% confidence level.",
                        periodogram),
              std::string::npos)
        << run.out;
}

} // namespace
} // namespace orvan::test

namespace orvan::test {
namespace {

// Builds the arguments for command 32899. The entries of more are appended as they are, so options
// in it must already come with their --option switch, and the choice of items is left to the
// caller.
std::vector<std::string> decompose(const fs::path& data, const std::vector<std::string>& inputs,
                                   const std::vector<std::string>& more)
{
    std::vector<std::string> arguments = {"--data", data.string(), "--command", "32899"};
    for (const std::string& input : inputs)
        arguments.insert(arguments.end(), {"--input", input});
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

// The columns of a reference file of R's values by their names; NA an empty text.
std::vector<std::pair<std::string, std::vector<std::string>>> referenceColumns(const std::string& file)
{
    // Keeps the columns in the order of the file, because the comparisons address them by
    // position; the names serve the failure messages. Each row must have as many cells as there
    // are headings. NA becomes an empty text, the same form a blank cell of the sheet has after
    // savedColumnsFrom.
    const CsvTable table = readCsv(testDataDir() / "timeseries" / file);
    std::vector<std::pair<std::string, std::vector<std::string>>> columns;
    for (std::size_t k = 0; k < table.names.size(); ++k) {
        columns.push_back({table.names[k], {}});
        for (const std::vector<std::string>& row : table.rows)
            columns.back().second.push_back(row[k] == "NA" ? std::string() : row[k]);
    }
    return columns;
}

// A printed or saved cell against R's value: both blank, or equal to `relative`.
void expectCell(const std::string& cell, const std::string& expected, double relative, const std::string& where)
{
    // Printed cells are padded to their column width, and a cell of blanks alone must count as
    // empty, so all blanks are removed before the comparison.
    std::string trimmed = cell;
    trimmed.erase(std::remove(trimmed.begin(), trimmed.end(), ' '), trimmed.end());
    // If one side is empty the other has to be empty as well. Returning here also keeps an empty
    // text away from stod.
    if (expected.empty() || trimmed.empty()) {
        EXPECT_EQ(trimmed, expected) << where;
        return;
    }
    const double r = std::stod(expected);
    // The tolerance is relative for values above 1 in size and absolute below. With 5e-6, an
    // expected -195.496 may be off by about 0.00098 and an expected 0.2 by 0.000005, so values
    // near 0 are not held to an impossible precision.
    EXPECT_NEAR(std::stod(trimmed), r, relative * std::max(std::fabs(r), 1.0)) << where;
}

// The reference series through the procedure: the Data Table's printed columns, the saved
// components at full precision and the paragraphs that quote the indices and the residual. The
// third is positive data whose seasonal swing grows: its additive adjusted values go below 0.
TEST(TimeSeriesRun, SeasonalDecompositionAgreesWithDecompose)
{
    struct Case {
        fs::path data;
        std::vector<std::string> inputs;
        std::vector<std::string> options;
        const char* reference;
        std::vector<std::string> sentences;
    };
    // The first series uses the default multiplicative method, where 100 is average: a residual of
    // 89.4086 is 100 - 89.4086 = 10.5914% below it. The other two choose the additive method,
    // whose indices and residuals are in the units of the data and can be negative.
    const Case cases[] = {
        {sharedFile("data/AirPassengers.csv"),
         {"116=passengers", "143=12"},
         {},
         "air_decomposed.csv",
         {"The indices range from a low of 80.1178 in season 11 to a high of 122.656 in season 7.",
          "The largest absolute residual equals 89.4086 at time point 135.  This indicates that the data at that "
          "point was 10.5914% below average"}},
        {sharedFile("data/UKLungDeaths.csv"),
         {"116=fdeaths", "143=12", "178=1", "142=1/74"},
         {"--option", "2:177=1"},
         "fdeaths_decomposed.csv",
         {"The indices range from a low of -195.496 in month 8 to a high of 276.721 in month 2.",
          "seasonal swing from -195.496 below average to 276.721 above average",
          "The largest absolute residual equals 278.029 at time point 26.  This indicates that the data at that "
          "point was 278.029 above average",
          "You can see the trend-cycle within each month by looking at the vertical lines."}},
        {testDataDir() / "timeseries" / "growing_swing.csv",
         {"116=swing", "143=12"},
         {"--option", "2:177=1"},
         "growing_swing_decomposed.csv",
         {"The indices range from a low of -6.33281 in season 6 to a high of 6.18691 in season 1.",
          "The largest absolute residual equals 2.81226 at time point 37."}},
    };
    for (const Case& c : cases) {
        const TempDir folder;
        const fs::path saved = folder.path() / "saved.csv";
        std::vector<std::string> more = c.options;
        more.insert(more.end(), {"--items", "2,3,10,12", "--graphs", folder.path().string(), "--commentator", "on",
                                 "--save-data", saved.string()});
        // Each of the five saved components has its own box and needs its own switch. Their order
        // fixes the order of the columns that are read back below.
        for (const char* box : {"107", "108", "109", "110", "111"})
            more.insert(more.end(), {"--save-results", box});
        const Finished run = runDriver(decompose(c.data, c.inputs, more));
        ASSERT_EQ(run.status, 0) << run.err;
        std::string text = run.out;
        std::replace(text.begin(), text.end(), '\n', ' ');
        for (const std::string& sentence : c.sentences)
            EXPECT_NE(text.find(sentence), std::string::npos) << sentence << "\n" << run.out;

        const auto r = referenceColumns(c.reference);
        ASSERT_EQ(r.size(), 6u);
        // Period, data, trend-cycle, seasonality, irregular and adjusted in 12 characters each.
        const std::vector<std::string> rows = tableRows(paneLines(run, 2));
        // The table must have one row per observation, including those at the ends where the
        // trend-cycle is blank.
        ASSERT_EQ(rows.size(), r[0].second.size()) << run.out;
        // The first 12 characters hold the period, so component k begins at 12 * (k + 1): the data
        // at 12, the adjusted values at 60. The tolerance of 5e-6 is that of six printed digits.
        for (std::size_t t = 0; t < rows.size(); ++t)
            for (std::size_t k = 0; k < 5; ++k)
                expectCell(rows[t].substr(12 * (k + 1), 12), r[k].second[t], 5e-6,
                           std::string(c.reference) + " row " + std::to_string(t + 1) + " " + r[k].first);

        const auto columns = savedColumnsFrom(saved, "DATA");
        ASSERT_EQ(columns.size(), 5u) << readFile(saved);
        // The sheet's third column holds the seasonal indices, one per season, where the table
        // prints the seasonality of each observation. It is therefore compared with the reference
        // column 5 and not 2; the rest keep the table's order.
        const std::size_t fromR[] = {0, 1, 5, 3, 4}; // data, trend, indices, irregular, adjusted
        for (std::size_t k = 0; k < 5; ++k) {
            const auto& expected = r[fromR[k]].second;
            ASSERT_EQ(columns[k].size(), expected.size()) << k;
            for (std::size_t t = 0; t < expected.size(); ++t)
                expectCell(columns[k][t], expected[t], 1e-12,
                           std::string(c.reference) + " saved " + r[fromR[k]].first + " row " + std::to_string(t + 1));
        }
        // Twelve months give twelve indices. The remaining cells of the column must be empty, not
        // repeat the indices for each year.
        const auto indices =
            std::count_if(columns[2].begin(), columns[2].end(), [](const std::string& cell) { return !cell.empty(); });
        EXPECT_EQ(indices, 12);
    }
}

TEST(TimeSeriesRun, SeasonalDecompositionRefusesWhatItCannotTake)
{
    const TempDir folder;
    std::string values;
    // Three full years, so the length is not the reason for the failure. All values lie between
    // 100 and 111 except a 0 at t = 20, which the default multiplicative method cannot take.
    for (int t = 0; t < 36; ++t)
        values += std::to_string(t == 20 ? 0 : 100 + t % 12) + "\n";
    const fs::path zero = writeColumn(folder.path(), values);
    const Finished failed =
        runDriver(decompose(zero, {"116=x", "143=12"}, {"--items", "1,2,8", "--graphs", folder.path().string()}));
    // Data that cannot be analysed do not make the run fail. The exit status stays 0 and the panes
    // carry the message, in contrast to the refused entries below, which end with status 2.
    ASSERT_EQ(failed.status, 0) << failed.err;
    EXPECT_TRUE(has(failed, "Data not all greater than zero.")) << failed.out;
    // Panes that depend on the failed computation say so themselves, in the table as well as in
    // the written graph.
    EXPECT_EQ(paneLines(failed, 2).front(), "No output due to data error.") << failed.out;
    EXPECT_NE(readFile(folder.path() / "item-8.svg").find("No output due to data error."), std::string::npos);

    struct Case {
        std::vector<std::string> inputs;
        std::vector<std::string> options;
        const char* message;
    };
    const Case cases[] = {
        {{"116=passengers", "143= "}, {}, "Field #4 cannot be blank."},
        {{"116=passengers", "143=12"}, {"1:239=1", "1:141=10.5"}, "Please enter a number between -10 and 10."},
        {{"116=passengers", "143=12"}, {"1:240=1", "1:146="}, "Field #3 cannot be blank."},
        {{"116=passengers", "143=12"}, {"1:141=0"}, "Field #1 cannot be 0."},
    };
    for (const Case& c : cases) {
        std::vector<std::string> more;
        for (const std::string& option : c.options)
            more.insert(more.end(), {"--option", option});
        const Finished run = runDriver(decompose(sharedFile("data/AirPassengers.csv"), c.inputs, more));
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

// The drawn elements of a written graph in any order: a pane drawn again after a recomputation
// groups its texts otherwise.
std::vector<std::string> graphElements(const fs::path& svg)
{
    // Takes just the lines that begin a path or a text and sorts them, so two graphs are equal
    // when they draw the same elements the same number of times. Groups and other surrounding
    // lines are left out of the comparison.
    std::istringstream in(readFile(svg));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("<path", 0) == 0 || line.rfind("<text", 0) == 0)
            lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Sixty cycles of a monthly series: every pane builds (the annual subseries' legend labels only
// what its title lines hold); the subseries options change only their own plot, the method
// chosen on a plot reaches the summary.
TEST(TimeSeriesRun, SeasonalDecompositionPlotsAndTheirOptions)
{
    const TempDir folder;
    std::string values;
    // Integer arithmetic builds the series: a trend that rises by 1 every four months, a yearly
    // curve that is 30 in the first month of the cycle and 0 in the seventh, and a remainder from
    // 0 to 10. At t = 0 this is 200 + 30 = 230. No value is below 200, as the multiplicative
    // default needs positive data.
    for (int t = 0; t < 720; ++t)
        values += std::to_string(200 + t / 4 + 30 * ((t % 12) - 6) * ((t % 12) - 6) / 36 + (t * 7) % 11) + "\n";
    const fs::path series = writeColumn(folder.path(), values);
    // Returns the folder together with the finished run, because some checks read the graphs and
    // others the printed summary. The series and its input are the same in each call; only the
    // options differ.
    const auto graphs = [&](const std::string& name, const std::vector<std::string>& options) {
        const fs::path dir = folder.path() / name;
        fs::create_directories(dir);
        std::vector<std::string> more = {"--graphs", dir.string(), "--items", "1,2,3,8,9,10,11,12,13"};
        for (const std::string& option : options)
            more.insert(more.end(), {"--option", option});
        Finished run = runDriver(decompose(series, {"116=x", "143=12"}, more));
        EXPECT_EQ(run.status, 0) << run.err;
        return std::make_pair(dir, run);
    };
    const auto [plain, run] = graphs("plain", {});
    for (int item = 8; item <= 13; ++item)
        EXPECT_TRUE(fs::exists(plain / ("item-" + std::to_string(item) + ".svg"))) << item;
    EXPECT_NE(readFile(plain / "item-13.svg").find("Annual Subseries Plot for x"), std::string::npos);
    EXPECT_TRUE(has(run, "Method: Multiplicative")) << run.out;

    const auto connected = graphs("connected", {"12:177=1"}).first;
    // To show a change it is enough that the files differ. To show that the other plot is
    // unchanged, the sorted elements are compared, since the order in the file may vary.
    EXPECT_NE(readFile(connected / "item-12.svg"), readFile(plain / "item-12.svg"));
    EXPECT_EQ(graphElements(connected / "item-13.svg"), graphElements(plain / "item-13.svg"));
    const auto cumulative = graphs("cumulative", {"13:107=1"}).first;
    EXPECT_NE(readFile(cumulative / "item-13.svg"), readFile(plain / "item-13.svg"));
    EXPECT_EQ(graphElements(cumulative / "item-12.svg"), graphElements(plain / "item-12.svg"));
    // The method is chosen on the plot, item 9, and must appear in the printed panes. The two
    // expected texts differ in the case of the m, so one line cannot satisfy both searches.
    const auto additive = graphs("additive", {"9:177=1"});
    EXPECT_TRUE(has(additive.second, "Method: Additive")) << additive.second.out;
    EXPECT_TRUE(has(additive.second, "Seasonal decomposition method: Additive")) << additive.second.out;
}

// The method and the plot words come back with a Casebook, and the analysis is computed again
// from its input.
TEST(TimeSeriesRun, TheCasebookKeepsSeasonalDecompositionsOptions)
{
    const TempDir folder;
    const fs::path casebook = folder.path() / "d.vxp";
    // Sets the method on item 2 and an option on plot 13, neither of which is the default, so that
    // a Casebook that lost them would be noticed. Data and Casebook are saved in the same run.
    const Finished first =
        runDriver(decompose(sharedFile("data/UKLungDeaths.csv"), {"116=fdeaths", "178=1", "142=1/74", "143=12"},
                            {"--option", "2:177=1", "--option", "13:107=1", "--items", "1", "--save-data",
                             (folder.path() / "deaths.kd3").string(), "--save-casebook", casebook.string()}));
    ASSERT_EQ(first.status, 0) << first.err;
    const std::string bytes = readFile(casebook);
    const auto contents = readCasebookBytes(std::as_bytes(std::span(bytes.data(), bytes.size())));
    // As in the descriptive Casebook test, the result is checked before the single analysis is
    // accessed.
    ASSERT_TRUE(contents && contents->analyses.size() == 1);
    EXPECT_EQ(contents->analyses[0].procCode, 2330);
    EXPECT_EQ(contents->analyses[0].optionBlock1[8], 1);
    EXPECT_EQ(contents->analyses[0].optionBlock1[42], 4);

    const Finished again = runDriver({"--casebook", casebook.string(), "--items", "1,3"});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_TRUE(has(again, "=== analysis 0: Seasonal Decomposition - fdeaths")) << again.out;
    EXPECT_TRUE(has(again, "Method: Additive")) << again.out;
    // The index of month 8 equals the one quoted for the same series and method in the comparison
    // with R. It shows that the reopened analysis has computed its results and not merely restored
    // its labels.
    EXPECT_TRUE(has(again, "8           -195.496")) << again.out;
}

// In every procedure's Analysis Summary the sentence after the list of adjustments starts the
// line after the list, with no blanks before it.
TEST(TimeSeriesRun, TheSentenceAfterTheAdjustmentsStartsItsLine)
{
    const std::string logged = "(1) A natural log transformation was applied.\n";
    // Each case names the words that must follow the list of adjustments in one procedure.
    // Forecasting, command 32900, has no helper that builds its arguments, so they are written
    // out.
    const struct {
        std::vector<std::string> arguments;
        std::string next;
    } cases[] = {
        {describeItems("data/Nile.csv", {"116=flow"}, "1", {"1:235=1"}), "Select the desired tables and graphs"},
        {smoothNile({"--option", "1:235=1", "--items", "1"}), "Currently, a moving average"},
        {decompose(sharedFile("data/AirPassengers.csv"), {"116=passengers", "143=12"},
                   {"--option", "1:235=1", "--items", "1"}),
         "Each of the tables and graphs shows"},
        {{"--data", sharedFile("data/Nile.csv").string(), "--command", "32900", "--input", "116=flow", "--option",
          "1:235=1", "--items", "1"},
         "You can select a different forecasting model"},
    };
    for (const auto& c : cases) {
        // The cases are const, so the switch for the Commentator is appended to a copy.
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.end(), {"--commentator", "on"});
        const Finished run = runDriver(arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        // The list line ends with a line end and the expected sentence is joined directly to it. A
        // blank or an empty line in between would break the match.
        EXPECT_TRUE(has(run, logged + c.next)) << c.next << "\n" << run.out;
    }
}

// Each paragraph of Descriptive Methods and of Forecasting ends as its pane says: most keep the
// two blanks after their last sentence, those that end in a hint or a closing remark do not.
TEST(TimeSeriesRun, TheParagraphsKeepTheirTwoBlanksWhereThePaneSays)
{
    const TempDir folder;
    std::vector<std::string> nile = describeItems("data/Nile.csv", {"116=flow"}, "1,2,8,10,11");
    // The graphs are written because the paragraphs of items 8, 10 and 11 belong to graph panes.
    // Two runs share the folder, which does no harm as the checks read the printed text alone.
    nile.insert(nile.end(), {"--commentator", "on", "--graphs", folder.path().string()});
    const Finished described = runDriver(nile);
    ASSERT_EQ(described.status, 0) << described.err;
    // With the log applied other closing sentences appear, those that speak of adjusted values.
    // They need a run of their own, since the adjustment holds for all panes of a run.
    std::vector<std::string> adjusted = describeItems("data/Nile.csv", {"116=flow"}, "1,2,9", {"1:235=1"});
    adjusted.insert(adjusted.end(), {"--commentator", "on", "--graphs", folder.path().string()});
    const Finished logs = runDriver(adjusted);
    ASSERT_EQ(logs.status, 0) << logs.err;
    const Finished forecast = runDriver({"--data", sharedFile("data/Nile.csv").string(), "--command", "32900",
                                         "--input", "116=flow", "--items", "1,3", "--commentator", "on"});
    ASSERT_EQ(forecast.status, 0) << forecast.err;
    // The cases refer to the finished runs without copying them, so the runs must be declared
    // before this table and live as long as it does.
    const struct {
        const Finished& run;
        const char* ending;
    } cases[] = {
        {described, "analysis toolbar.  \n\n"},
        {described, "flow.  \n\n"}, // the Data Table's and the time sequence plot's last sentences
        {described, "white noise).  \n\n"},
        {described, "confidence level.  \n\n"},
        {logs, "values of flow.\n\n"},
        {logs, "adjusted data values.\n\n"},
        {logs, "select Pane Options.\n\n"},
        {forecast, "Options.  \n\n"},
        {forecast, "close to 0.0.  \n\n"},
        {forecast, "for your needs.  \n\n"},
        {forecast, "another model.  \n\n"},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(has(c.run, c.ending)) << c.ending << "\n" << c.run.out;
}

} // namespace
} // namespace orvan::test

// Forecasting run by orvan-run through the time-series module on the Nile flows by years: the
// forecasts and limits of the default models, their comparison and residual tests against R
// (tests/data/timeseries/forecasting.R), withheld periods, the input dialog's refusals, the
// plots and Save Results.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/csv_table.h"
#include "tests/support/orvan_run.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

namespace fs = std::filesystem;

// Runs orvan-run with the time-series module's folder added and returns the finished process.
// Every test here goes through it: arguments are built, by hand or with forecastNile(), the run's
// exit status is checked, then a pane's text is cut from the output with itemText() and taken
// apart by linesOf() and tableUnder(). Printed cells are found by fixed character positions, so a
// change to a table's layout breaks the substr() calls below even when the numbers stay right.
Finished runDriver(const std::vector<std::string>& arguments)
{
    return runOrvan(arguments, {.modules = ORVAN_TIME_SERIES_MODULE_DIR});
}

// Builds the arguments that the Nile tests share, with the caller's own appended after them. The
// start 142=1871 is what dates the rows: with 100 yearly flows the data end in 1970 and the first
// forecast is for 1971. Callers must add --items themselves, since the shared part names no pane.
std::vector<std::string> forecastNile(const std::vector<std::string>& more)
{
    std::vector<std::string> arguments = {"--data",    sharedFile("data/Nile.csv").string(),
                                          "--command", "32900",
                                          "--input",   "116=flow",
                                          "--input",   "176=1",
                                          "--input",   "142=1871"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

// Splits a pane's text into lines without their line ends, so that comparisons hold for both "\n"
// and "\r\n". Blank lines are kept: tableUnder() stops at them and some tests compare them.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // The test for an empty line comes first because back() on an empty string is undefined.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// R's values by column of a reference file (one header line, numbers, NA).
std::vector<std::pair<std::string, std::vector<double>>> reference(const std::string& file)
{
    // The columns stay in the file's order as pairs of heading and values, and column() looks them
    // up by name. A row must have as many cells as the header, since row[k] is not checked.
    const CsvTable table = readCsv(testDataDir() / "timeseries" / file);
    std::vector<std::pair<std::string, std::vector<double>>> columns;
    for (std::size_t k = 0; k < table.names.size(); ++k) {
        columns.push_back({table.names[k], {}});
        for (const std::vector<std::string>& row : table.rows)
            columns.back().second.push_back(csvNumber(row[k]));
    }
    return columns;
}

// Looks a column up by its exact heading and returns a copy, so the result may outlive the table.
// An unknown name is recorded as a failure with ADD_FAILURE, because the fatal macros need a
// function that returns void; the empty vector then returned must not be indexed.
std::vector<double> column(const std::vector<std::pair<std::string, std::vector<double>>>& r, const std::string& name)
{
    for (const auto& [heading, values] : r)
        if (heading == name)
            return values;
    ADD_FAILURE() << "no column " << name;
    return {};
}

// A printed number of six significant digits against R's value.
void expectPrinted(const std::string& cell, double expected, const std::string& where)
{
    // The blanks that pad a fixed-width cell are dropped first, so that a cell of nothing but
    // blanks is seen as empty below.
    std::string trimmed = cell;
    trimmed.erase(std::remove(trimmed.begin(), trimmed.end(), ' '), trimmed.end());
    // std::stod throws on an empty string, so an empty cell is reported here with its place. The
    // assertion leaves this helper alone; the calling test goes on to its next cell.
    ASSERT_FALSE(trimmed.empty()) << where;
    // Rounding to six significant digits moves a number by at most 5e-6 of its size, the worst
    // case being a leading 1: 1.00000 may be off by 0.000005. For 740 the margin is 0.0037. Below
    // 1 the margin stays at an absolute 5e-6, so that an expected 0 can be compared too.
    EXPECT_NEAR(std::stod(trimmed), expected, 5e-6 * std::max(std::fabs(expected), 1.0)) << where;
}

// The lines of the table under the heading that starts with `heading`, up to its closing rule.
std::vector<std::string> tableUnder(const std::vector<std::string>& lines, const std::string& heading)
{
    std::vector<std::string> rows;
    // rfind() with position 0 can match at the start of the line alone, which makes it a prefix
    // test. The first such line wins, so where a heading occurs twice the caller must pass the
    // lines from the wanted section on.
    auto at = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(heading, 0) == 0; });
    // A heading that is absent or is the last line gives no rows. Without the second test,
    // stepping two lines on would pass the end.
    if (at == lines.end() || std::next(at) == lines.end())
        return rows;
    // Two steps skip the heading and the line beneath it. Rows then run to a blank line, a line
    // that starts with '-', or the end of the text; the empty() test must stand before front(). A
    // row whose first character is a minus sign would end the table as well.
    for (auto line = std::next(at, 2); line != lines.end() && !line->empty() && line->front() != '-'; ++line)
        rows.push_back(*line);
    return rows;
}

// Checks three panes of one run: the summary names the selected model, the forecast table gives
// its forecasts and limits, and the comparison gives the error statistics and residual tests of
// the models. R's figures come from two reference files, one by lead and one by model.
TEST(ForecastingRun, TheDefaultModelsAgreeWithR)
{
    const Finished run = runDriver(forecastNile({"--items", "1,2,3"}));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> summary = linesOf(itemText(run.out, 1));
    EXPECT_NE(std::find(summary.begin(), summary.end(), "Forecast model selected: Random walk"), summary.end())
        << run.out;

    // The random walk forecasts 740 with limits widening with the square root of the lead.
    const auto forecasts = reference("nile_forecasts.csv");
    const std::vector<std::string> ahead = tableUnder(linesOf(itemText(run.out, 2)), "Period           Forecast");
    // No number of forecasts is asked for, so this also fixes the default of 12. It must be an
    // assertion, as the loop takes its length from the table and would pass without a check on an
    // empty one.
    ASSERT_EQ(ahead.size(), 12u) << run.out;
    for (std::size_t h = 0; h < ahead.size(); ++h) {
        const std::string where = "lead " + std::to_string(h + 1);
        // The period stands in the first four characters: lead 1 is 1971, lead 12 is 1982.
        EXPECT_EQ(ahead[h].substr(0, 4), std::to_string(1971 + h)) << where;
        // The cells by position: the forecast takes characters 17 to 36, the lower limit 37 to 56,
        // and the upper limit runs from 57 to the end of the line. Other tests cut the forecast
        // table in the same places.
        expectPrinted(ahead[h].substr(17, 20), column(forecasts, "walk")[h], where);
        expectPrinted(ahead[h].substr(37, 20), column(forecasts, "walk_lower")[h], where + " lower");
        expectPrinted(ahead[h].substr(57), column(forecasts, "walk_upper")[h], where + " upper");
    }

    const std::string comparison = itemText(run.out, 3);
    // A negative slope is printed with its own sign after the plus, so "+ -2.71431 t" is the
    // expected text.
    EXPECT_NE(comparison.find("(C) Linear trend = 6132.17 + -2.71431 t"), std::string::npos) << comparison;
    const std::vector<std::string> lines = linesOf(comparison);
    const std::vector<std::string> estimation = tableUnder(lines, "Model  MSE");
    ASSERT_GE(estimation.size(), 4u) << comparison;
    const auto accuracy = reference("nile_forecast_accuracy.csv");
    // Maps a printed row, model A first, to the row of R's file that holds the same model. The two
    // orders agree at present; if either changes, this is the place to match them again.
    const std::size_t rowOfR[] = {0, 1, 2, 3}; // walk, mean, linear, moving average
    const char* statistics[] = {"mse", "mae", "mape", "me", "mpe"};
    // The label takes 7 characters and each statistic 13, so the mean squared error starts at 7
    // and the fifth statistic at 7 + 13 * 4 = 59. The label passed on names the cell in a failure:
    // m = 2 and k = 0 give "C mse".
    for (std::size_t m = 0; m < 4; ++m)
        for (std::size_t k = 0; k < 5; ++k)
            expectPrinted(estimation[m].substr(7 + 13 * k, 13), column(accuracy, statistics[k])[rowOfR[m]],
                          std::string(1, static_cast<char>('A' + m)) + " " + statistics[k]);
    const std::vector<std::string> tests = tableUnder(lines, "Model  RMSE");
    ASSERT_GE(tests.size(), 4u) << comparison;
    // The first 20 characters of a row hold the label and the RMSE; the codes of the residual
    // tests start right after them, which is where the check below cuts.
    for (std::size_t m = 0; m < 4; ++m)
        expectPrinted(tests[m].substr(7, 13), column(accuracy, "rmse")[rowOfR[m]], "RMSE");
    // A blank before each of the first four codes, none before the fifth.
    EXPECT_EQ(tests[0].substr(20), " OK    ***   *     OK   **   ") << comparison;
    // This run withholds no periods, so the comparison must not carry the section that the
    // withheld run further down looks for.
    EXPECT_EQ(comparison.find("Validation Period"), std::string::npos);
}

// A trend measured to 1e-4 on values up to 5e7 (tests/data/timeseries/near_exact_trends.R): the
// summary's error statistics and the table's residuals are lm's to the six digits printed, where
// forecasts rounded to doubles (steps of 7.5e-9) left them a digit or two.
TEST(ForecastingRun, ANearExactTrendPrintsItsErrorsAndResidualsToEveryDigit)
{
    const TempDir folder;
    const fs::path data = folder.path() / "ne.csv";
    {
        // The inner block closes the stream, and so writes out its buffer, before orvan-run opens
        // the file.
        std::ofstream out(data);
        out << "ne\n";
        // Cells that are NA or empty are left out, so the series handed to the run has no gaps and
        // its rows can be matched one by one with R's residuals.
        for (const std::string& cell : readCsv(testDataDir() / "timeseries" / "near_exact_trends.csv").column("ne"))
            if (cell != "NA" && !cell.empty())
                out << cell << "\n";
    }
    const auto errors = reference("near_exact_trend_errors.csv");
    const auto accuracy = reference("near_exact_trend_accuracy.csv");
    const auto residuals = reference("near_exact_trend_residuals.csv");
    // R's value rounded to the six significant digits printed (half a unit of the sixth); a value
    // of 0 but for round-off prints as small.
    const auto expectDigits = [](const std::string& cell, double expected, double zero, const std::string& where) {
        const double printed = std::stod(cell);
        // The size of one unit in the sixth significant digit. For 1234.56 the logarithm's floor
        // is 3, and 3 - 5 = -2 gives a unit of 0.01, so a printed value may differ by 0.005. Zero
        // has no logarithm and gets a unit of 0, which leaves `zero` as the whole margin.
        const double unit = expected == 0.0 ? 0.0 : std::pow(10.0, std::floor(std::log10(std::fabs(expected))) - 5.0);
        // The factor lies a hair above one half, so that a value rounded at the midpoint does not
        // fail on the binary round-off of the difference.
        EXPECT_NEAR(printed, expected, std::max(0.5000001 * unit, zero)) << where << ": " << cell;
    };
    // One pass for each trend. `option` selects the model, `model` names its column in the three
    // reference files, and `terms` is the number of coefficients, 2 for the line and 3 for the
    // quadratic, which also picks the row of the errors file to compare with the MSE.
    for (const auto& [option, model, terms] : {std::tuple{"1:506=1", "ne_linear", 2}, std::tuple{"1:534=1", "ne_quadratic", 3}}) {
        const Finished run = runDriver({"--data", data.string(), "--command", "32900", "--input", "116=ne", "--input",
                                        "236=1", "--input", "142=1", "--input", "146=6", "--option", option,
                                        "--items", "1,2", "--commentator", "off"});
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string name = model;
        // R's statistics are read by row: 1 is MAE, 2 MAPE, 3 ME and 4 MPE. Row 0 is passed over,
        // because the summary's MSE is divided by a different count and is taken from the errors
        // file instead.
        const std::vector<double> r = column(accuracy, name);
        const double mae = r[1];
        std::map<std::string, std::string> printed;
        // Takes the first two words of each line as a name and its value, so "MAE 0.5" is stored
        // under "MAE". Of two lines with the same first word the later one counts. A statistic
        // that was not printed reads back as an empty string below, on which std::stod throws and
        // so fails the test.
        for (const std::string& line : linesOf(itemText(run.out, 1))) {
            std::istringstream words(line);
            std::string statistic, value;
            if (words >> statistic >> value)
                printed[statistic] = value;
        }
        // The summary's MSE has the trend's terms taken off its count: lm's residual variance.
        expectDigits(printed["MSE"], column(errors, name)[static_cast<std::size_t>(terms)], 0.0, name + " MSE");
        expectDigits(printed["MAE"], mae, 0.0, name + " MAE");
        expectDigits(printed["MAPE"], r[2], 0.0, name + " MAPE");
        // The residuals of a least-squares trend with a constant sum to zero, so the ME is nothing
        // but round-off and has no digits to compare. It is held to 1e-12 of the MAE instead.
        expectDigits(printed["ME"], r[3], 1e-12 * mae, name + " ME");
        expectDigits(printed["MPE"], r[4], 0.0, name + " MPE");

        const std::vector<std::string> table = tableUnder(linesOf(itemText(run.out, 2)), "Period           Data");
        const std::vector<double> expected = column(residuals, name);
        // The sizes must agree before the loop, which indexes R's residuals by the table's rows.
        ASSERT_EQ(table.size(), expected.size()) << run.out;
        for (std::size_t i = 0; i < table.size(); ++i)
            expectDigits(table[i].substr(58), expected[i], 0.0, name + " residual " + std::to_string(i + 1));
    }
}

// Withholds the last 10 of the 100 flows and follows them through two panes: the table marks the
// rows, and the comparison gains a second set of statistics, computed on the withheld years and
// checked against R.
TEST(ForecastingRun, WithheldPeriodsAreMarkedAndValidated)
{
    const Finished run = runDriver(forecastNile({"--input", "145=10", "--items", "2,3"}));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> table = tableUnder(linesOf(itemText(run.out, 2)), "Period           Data");
    ASSERT_EQ(table.size(), 100u) << run.out;
    // Character 57 is 'V' for the rows 90 to 99 and for no other; comparing the two truth values
    // catches both a mark left out and one too many. The length is tested first because an
    // unmarked row may end before that position.
    for (std::size_t i = 0; i < table.size(); ++i)
        EXPECT_EQ(table[i].size() > 57 && table[i][57] == 'V', i >= 90) << table[i];
    EXPECT_NE(run.out.find("V = withheld for validation"), std::string::npos);

    const auto withheld = reference("nile_withheld.csv");
    const std::vector<std::string> lines = linesOf(itemText(run.out, 3));
    // The heading "Model  MSE" occurs in the estimation section and in the validation section, and
    // tableUnder() stops at the first. Handing it the lines from "Validation Period" on makes it
    // find the second.
    auto validation = std::find(lines.begin(), lines.end(), "Validation Period");
    ASSERT_NE(validation, lines.end()) << run.out;
    const std::vector<std::string> rows = tableUnder(std::vector<std::string>(validation, lines.end()), "Model  MSE");
    ASSERT_GE(rows.size(), 3u);
    const char* statistics[] = {"val_mse", "val_mae", "val_mape", "val_me", "val_mpe"};
    // Row 2 is model C, the linear trend. R's file has its statistics in one row, one column for
    // each, hence the index 0.
    for (std::size_t k = 0; k < 5; ++k)
        expectPrinted(rows[2].substr(7 + 13 * k, 13), column(withheld, statistics[k])[0], statistics[k]);
    // Searching the whole pane gives the first table, that of the estimation period.
    const std::vector<std::string> estimation = tableUnder(lines, "Model  MSE");
    expectPrinted(estimation[2].substr(7, 13), column(withheld, "est_mse")[0], "estimation MSE");
}

// Sets options by pane: the level of the limits goes in under 8 yet shows in the table of pane 2,
// and the form of the residual plot goes in under 10. A level of 100, for which normal limits
// would be infinite, must be refused.
TEST(ForecastingRun, TheLimitsLevelAndTheResidualPlotFormAreOptions)
{
    const TempDir folder;
    const Finished run = runDriver(forecastNile(
        {"--option", "8:141=90", "--option", "10:177=1", "--items", "2,10", "--graphs", folder.path().string()}));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string table = itemText(run.out, 2);
    EXPECT_NE(table.find("Lower 90.0%"), std::string::npos) << table;
    const std::vector<std::string> ahead = tableUnder(linesOf(table), "Period           Forecast");
    ASSERT_GE(ahead.size(), 2u) << table;
    // The random walk's limits lie evenly about 740: 275.22 away at lead 1 and 389.23 at lead 2,
    // which is the first distance times the square root of 2.
    const double limits[][2] = {{464.775, 1015.22}, {350.774, 1129.23}};
    for (std::size_t h = 0; h < 2; ++h) {
        expectPrinted(ahead[h].substr(37, 20), limits[h][0], "lower");
        expectPrinted(ahead[h].substr(57), limits[h][1], "upper");
    }
    EXPECT_NE(readFile(folder.path() / "item-10.svg").find("Residual Normal Probability Plot"), std::string::npos);

    // The refusal ends the run with status 2 and puts the dialog's message on the error stream, as
    // the other refused dialog entries in these tests do.
    const Finished refused = runDriver(forecastNile({"--option", "8:141=100", "--items", "2"}));
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("Please enter a number between"), std::string::npos) << refused.err;
}

// Model E selected in the model dialog and estimated without backforecasting: R's HoltWinters().
TEST(ForecastingRun, TheModelDialogSelectsAndSpecifiesTheModels)
{
    // 533:107=0 is the setting that turns backforecasting off; the first ARIMA case below uses it
    // and finds "Backforecasting: no" in its summary. It matters to the digits: here alpha is
    // 0.2466, while the run that leaves the setting alone gives 0.2457.
    const Finished simple = runDriver(
        forecastNile({"--option", "1:182=1", "--option", "1:544=1", "--dialog", "533:107=0", "--items", "1,2"}));
    ASSERT_EQ(simple.status, 0) << simple.err;
    EXPECT_NE(simple.out.find("Forecast model selected: Simple exponential smoothing with alpha = 0.2466"),
              std::string::npos)
        << simple.out;
    const std::vector<std::string> ahead = tableUnder(linesOf(itemText(simple.out, 2)), "Period           Forecast");
    ASSERT_FALSE(ahead.empty()) << simple.out;
    expectPrinted(ahead[0].substr(17, 20), 805.025, "forecast");
    expectPrinted(ahead[0].substr(37, 20), 523.753, "lower");
    expectPrinted(ahead[0].substr(57), 1086.3, "upper");

    // The same run with 1:540=1 added, which changes the model from simple smoothing to Holt's.
    const Finished holt = runDriver(forecastNile({"--option", "1:182=1", "--option", "1:540=1", "--option", "1:544=1",
                                                  "--dialog", "533:107=0", "--items", "2"}));
    ASSERT_EQ(holt.status, 0) << holt.err;
    EXPECT_NE(holt.out.find("Holt's linear exp. smoothing with alpha = 0.4191 and beta = 0.0599"), std::string::npos)
        << holt.out;
    const std::vector<std::string> rows = tableUnder(linesOf(itemText(holt.out, 2)), "Period           Forecast");
    ASSERT_GE(rows.size(), 3u);
    // Holt's forecasts lie on a straight line: each lead falls by about 7.43 from the one before,
    // where simple smoothing would repeat one value.
    const double expected[] = {749.476, 742.048, 734.619};
    for (std::size_t h = 0; h < 3; ++h)
        expectPrinted(rows[h].substr(17, 20), expected[h], "Holt forecast");

    // 0.00005 lies just under the smallest alpha taken, .0001, so the entry is refused and no
    // model is estimated.
    const Finished refused =
        runDriver(forecastNile({"--option", "1:182=1", "--option", "1:145=0.00005", "--items", "1"}));
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("Alpha must be between .0001 and .9999."), std::string::npos) << refused.err;
}

// ARIMA models of the model dialog: R's conditional sum of squares without backforecasting, the
// model's own criterion with it (tests/timeseries/arima_test.cpp keeps its minimisation).
TEST(ForecastingRun, ArimaModelsAreEstimatedAndForecast)
{
    // Starts an ARIMA run on one of the shared data files. The lambda gives the data, the column
    // and the model type; the sampling, the orders and the other settings come from the case. The
    // summary, the forecasts and the randomness tests are printed in one go, because the checks
    // after the loop need the third pane of the last case.
    const auto arimaRun = [](const std::string& file, const std::string& column, std::vector<std::string> more) {
        std::vector<std::string> arguments = {"--data",    sharedFile("data/" + file).string(),
                                              "--command", "32900",
                                              "--input",   "116=" + column,
                                              "--option",  "1:182=1",
                                              "--option",  "1:543=1",
                                              "--items",   "1,2,7"};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return runDriver(arguments);
    };
    // One finished run with what its panes must show. The run is kept in the case, not just its
    // result, because the randomness pane of the last one is read after the loop.
    struct Case {
        Finished run;
        std::vector<std::string> lines; // of the summary
        std::vector<double> forecasts;  // the first ones, with the limits of the first
        // Read just where `forecasts` has entries; the Nile case has none and carries zeros here.
        double lower, upper;
    };
    // The figures can be checked by hand. For lh the constant is the mean times one minus the AR
    // term, 2.41405 * (1 - 0.585963), about 0.9995, and the forecasts close in on the mean by the
    // AR term: 0.28475 above it, then 0.16685, then 0.09777. For AirPassengers the model works on
    // logarithms, so the limits lie evenly as ratios and not as distances: 484.41 / 450.286 and
    // 450.286 / 418.566 are both about 1.0758.
    const Case cases[] = {
        {arimaRun("Nile.csv", "flow",
                  {"--input", "176=1", "--input", "142=1871", "--option", "1:149=0", "--option", "1:253=1", "--option",
                   "1:378=1", "--option", "1:108=0", "--option", "1:544=1", "--dialog", "533:107=0"}),
         {"Forecast model selected: ARIMA(0,1,1)", "MA(1)               0.753436", "Backforecasting: no"},
         {},
         0.0,
         0.0},
        {arimaRun("lh.csv", "hormone", {"--input", "176=1", "--input", "142=1", "--option", "1:108=1"}),
         {"Forecast model selected: ARIMA(1,0,0) with constant", "AR(1)               0.585963",
          "Mean                2.41405", "Constant            0.999503", "Backforecasting: yes",
          "Estimated white noise variance = 0.206032 with 46 degrees of freedom"},
         {2.6988, 2.5809, 2.51182},
         1.78513,
         3.61246},
        {arimaRun("AirPassengers.csv", "passengers",
                  {"--input",  "178=1",    "--input",  "142=1/49", "--input",  "143=12",   "--option",
                   "1:235=1",  "--option", "1:149=0",  "--option", "1:253=1",  "--option", "1:313=1",
                   "--option", "1:378=1",  "--option", "1:379=1",  "--option", "1:108=0"}),
         {"Forecast model selected: ARIMA(0,1,1)x(0,1,1)12", "MA(1)               0.395855",
          "SMA(1)              0.613482", "Math adjustment: Natural log"},
         {450.286},
         418.566,
         484.41},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(c.run.status, 0) << c.run.err;
        const std::string summary = itemText(c.run.out, 1);
        for (const std::string& line : c.lines)
            EXPECT_NE(summary.find(line), std::string::npos) << line << "\n" << summary;
        const std::vector<std::string> ahead = tableUnder(linesOf(itemText(c.run.out, 2)), "Period           Forecast");
        // Guards the indexing below. A case without forecasts passes with an empty table too, and
        // the loop and the limits are then skipped.
        ASSERT_GE(ahead.size(), c.forecasts.size());
        for (std::size_t h = 0; h < c.forecasts.size(); ++h)
            expectPrinted(ahead[h].substr(17, 20), c.forecasts[h], "forecast " + std::to_string(h + 1));
        if (!c.forecasts.empty()) {
            expectPrinted(ahead[0].substr(37, 20), c.lower, "lower");
            expectPrinted(ahead[0].substr(57), c.upper, "upper");
        }
    }
    // The Box-Pierce test of the airline model's residuals takes its two MA terms off the 24
    // degrees of freedom: R's pchisq(22.2671, 22, lower = FALSE).
    const std::string randomness = itemText(cases[2].run.out, 7);
    EXPECT_NE(randomness.find("Large sample test statistic = 22.2671"), std::string::npos) << randomness;
    EXPECT_NE(randomness.find("P-value = 0.44404"), std::string::npos) << randomness;
}

// The residual tables of the airline model of AirPassengers carry the model under their title,
// and their paragraphs, and those of the residual plots, speak of the residuals.
TEST(ForecastingRun, ResidualPanesNameTheModelAndSpeakOfTheResiduals)
{
    // Runs with the Commentator on, since the wording is half of what is tested. Panes 4 to 7 are
    // tables and are checked for title, header and paragraph; 11 to 13 are graphs, of which the
    // text output is checked for the paragraph.
    const TempDir graphs;
    const Finished run = runDriver({"--data",        sharedFile("data/AirPassengers.csv").string(),
                                    "--command",     "32900",
                                    "--input",       "116=passengers",
                                    "--input",       "178=1",
                                    "--input",       "142=1/49",
                                    "--input",       "143=12",
                                    "--option",      "1:182=1",
                                    "--option",      "1:543=1",
                                    "--option",      "1:235=1",
                                    "--option",      "1:149=0",
                                    "--option",      "1:253=1",
                                    "--option",      "1:313=1",
                                    "--option",      "1:378=1",
                                    "--option",      "1:379=1",
                                    "--option",      "1:108=0",
                                    "--items",       "4,5,6,7,11,12,13",
                                    "--commentator", "on",
                                    "--graphs",      graphs.path().string()});
    ASSERT_EQ(run.status, 0) << run.err;
    // The block that follows the title and one blank line. Its own last entry is a blank line, so
    // the comparison also proves that nothing more is printed in the header.
    const std::vector<std::string> header = {"Data variable: passengers", "Model: ARIMA(0,1,1)x(0,1,1)12",
                                             "       Math adjustment: Natural log", ""};
    const std::map<int, std::string> titles = {{4, "Estimated Autocorrelations for residuals"},
                                               {5, "Estimated Partial Autocorrelations for residuals"},
                                               {6, "Periodogram for residuals"},
                                               {7, "Tests for Randomness of residuals"}};
    for (const auto& [item, title] : titles) {
        const std::vector<std::string> lines = linesOf(itemText(run.out, item));
        // The title, a blank and the four header lines make six; with fewer, begin() + 6 below
        // would pass the end.
        ASSERT_GE(lines.size(), 6u) << item;
        EXPECT_EQ(lines[0], title);
        EXPECT_EQ(lines[1], "");
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.begin() + 6), header) << itemText(run.out, item);
    }
    // Each pane's paragraph, its lines joined.
    const auto paragraph = [&](int item) {
        std::string text = itemText(run.out, item);
        std::replace(text.begin(), text.end(), '\r', ' ');
        std::replace(text.begin(), text.end(), '\n', ' ');
        // A line break of "\r\n" has become two blanks, and an indent may add more. One blank of
        // the first pair is erased until no pair is left, so "various\r\nlags" ends as "various
        // lags" and a sentence is found wherever it was wrapped. The loop ends because each pass
        // shortens the text.
        for (std::size_t at; (at = text.find("  ")) != std::string::npos;)
            text.erase(at, 1);
        return text;
    };
    const std::map<int, std::vector<std::string>> sentences = {
        {4,
         {"This table shows the estimated autocorrelations between the residuals at various lags.",
          "measures the correlation between the residuals at time t and time t-k.",
          "by selecting Residual Autocorrelation Function from the list of Graphical Options."}},
        {5,
         {"This table shows the estimated partial autocorrelations between the residuals at various lags.",
          "measures the correlation between the residuals at time t and time t+k"}},
        {6, {"This table shows the periodogram ordinates for the residuals."}},
        {7,
         {"Three tests have been run to determine whether or not the residuals form a random sequence of numbers.",
          "A sequence of random numbers is often called white noise,",
          // The first test's P-value (0.0429) in the residuals' words; the other two keep the series'.
          "Since the P-value for this test is less than 0.05, we can reject the hypothesis the residuals are random "
          "at the 95% confidence level.",
          "failure to pass any test suggests that the residuals are not completely random, and that the selected "
          "model does not capture all of the structure in the data."}},
        {11, {"This graph shows the estimated autocorrelations between the residuals at various lags."}},
        {12, {"This table shows the estimated partial autocorrelations between the residuals at various lags."}},
        {13, {"This plot shows the periodogram ordinates for the residuals."}},
    };
    for (const auto& [item, wanted] : sentences) {
        const std::string text = paragraph(item);
        for (const std::string& sentence : wanted)
            EXPECT_NE(text.find(sentence), std::string::npos) << item << ": " << sentence << "\n" << text;
        // The wording used for the series itself must be gone. Finding the residuals' sentences
        // would not show that, as a paragraph could carry both.
        EXPECT_EQ(text.find("values of passengers"), std::string::npos) << item << "\n" << text;
        EXPECT_EQ(text.find("passengers is a random sequence"), std::string::npos) << item << "\n" << text;
    }
    // The crosscorrelations of the residuals with a second series.
    const TempDir more;
    // The second series is given as an option of pane 14, not among the inputs. The paragraph must
    // name the residuals for the correlation but the variable mdeaths for what is being forecast.
    const Finished cross = runDriver({"--data",        sharedFile("data/UKLungDeaths.csv").string(),
                                      "--command",     "32900",
                                      "--input",       "116=mdeaths",
                                      "--input",       "178=1",
                                      "--input",       "142=1/74",
                                      "--input",       "143=12",
                                      "--option",      "14:116=fdeaths",
                                      "--items",       "14",
                                      "--commentator", "on",
                                      "--graphs",      more.path().string()});
    ASSERT_EQ(cross.status, 0) << cross.err;
    std::string text = itemText(cross.out, 14);
    // Here the "\n" becomes the blank and the "\r" is removed, so a line break leaves a single
    // blank and no pairs have to be collapsed.
    std::replace(text.begin(), text.end(), '\n', ' ');
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    EXPECT_NE(text.find("This graph shows crosscorrelations between the residuals and fdeaths."), std::string::npos)
        << text;
    EXPECT_NE(text.find("It can be used to determine whether fdeaths would help forecast mdeaths."), std::string::npos)
        << text;
}

// The second series of the crosscorrelations is typed in their options, not in the input dialog:
// a window reopened from a Casebook still shows its crosscorrelations, in Descriptive Methods'
// table and in Forecasting's graph alike.
TEST(ForecastingRun, AReopenedWindowKeepsTheCrosscorrelationsSecondSeries)
{
    // A procedure's command and the number of the pane that shows its crosscorrelations. The
    // number is used twice: as the pane to print and as the prefix of the option that names the
    // second series.
    struct Case {
        const char* command;
        int item;
    };
    const Case cases[] = {{"32897", 7}, {"32900", 14}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const TempDir folder;
        const std::string item = std::to_string(c.item);
        const fs::path casebook = folder.path() / "c.vxp";
        // The first run types in the second series and saves the data and the casebook. The
        // temporary folder is declared outside both runs so that the saved files are still there
        // for the second.
        const Finished launched = runDriver({"--data",          sharedFile("data/UKLungDeaths.csv").string(),
                                             "--command",       c.command,
                                             "--input",         "116=mdeaths",
                                             "--input",         "178=1",
                                             "--input",         "142=1/74",
                                             "--input",         "143=12",
                                             "--option",        item + ":116=fdeaths",
                                             "--items",         item,
                                             "--commentator",   "on",
                                             "--save-data",     (folder.path() / "d.kd3").string(),
                                             "--save-casebook", casebook.string(),
                                             "--graphs",        (folder.path() / "launched").string()});
        ASSERT_EQ(launched.status, 0) << launched.err;
        const std::string before = itemText(launched.out, c.item);
        // Makes sure the first run really shows the second series. Without this, two panes that
        // both lack it would be equal and the comparison at the end would pass.
        EXPECT_NE(before.find("fdeaths"), std::string::npos) << before;
        EXPECT_EQ(before.find("time series variable"), std::string::npos) << before;
        // This run gets the casebook and the pane but neither the data, the variables nor the
        // option, so fdeaths can come from nothing but what was saved.
        const Finished reopened = runDriver({"--casebook", casebook.string(), "--items", item, "--commentator", "on",
                                             "--graphs", (folder.path() / "reopened").string()});
        ASSERT_EQ(reopened.status, 0) << reopened.err;
        EXPECT_EQ(itemText(reopened.out, c.item), before);
    }
}

// The Commentator weighs each ARIMA term and advises a lower order for one that is not significant.
TEST(ForecastingRun, TheCommentatorWeighsTheArimaTerms)
{
    // 1:253=1 adds one MA term to the AR term and the constant that the model has by default, as
    // the lh case above shows. That gives one run with terms on both sides of 0.05, so both
    // wordings are met.
    const Finished run = runDriver({"--data",        sharedFile("data/lh.csv").string(),
                                    "--command",     "32900",
                                    "--input",       "116=hormone",
                                    "--input",       "176=1",
                                    "--input",       "142=1",
                                    "--option",      "1:182=1",
                                    "--option",      "1:543=1",
                                    "--option",      "1:253=1",
                                    "--items",       "1",
                                    "--commentator", "on"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::string text = run.out;
    std::replace(text.begin(), text.end(), '\r', ' ');
    std::replace(text.begin(), text.end(), '\n', ' ');
    // Collapses the blanks that wrapped lines leave, so that the sentences can be searched for
    // whole.
    for (std::size_t at; (at = text.find("  ")) != std::string::npos;)
        text.erase(at, 1);
    const std::string sentences[] = {
        "The P-value for the AR(1) term is less than 0.05, so it is significantly different from 0.0.",
        "The P-value for the MA(1) term is greater than or equal to 0.05, so it is not statistically significant. "
        "You should therefore consider reducing the order of the MA term to 0.",
        "The P-value for the constant term is less than 0.05, so it is significantly different from 0.0.",
        "The estimated standard deviation of the input white noise equals 0.452871.",
    };
    for (const std::string& sentence : sentences)
        EXPECT_NE(text.find(sentence), std::string::npos) << sentence << "\n" << run.out;
}

// A regressor picked in the Regression Variable(s) dialog: the Longley employment of twelve
// years on a linear trend and the GNP, forecast from the GNP of the years after, against R's lm()
// (tests/data/timeseries/regressors.R); six regressors are refused.
TEST(ForecastingRun, RegressorsJoinTheTrendModel)
{
    // Takes the regressors' names as the text of the dialog's field, so the same call serves one
    // name and a list. 1:545=1 goes with the entries for dialog 532, as 1:544=1 goes with those
    // for 533 in other tests. The four forecasts of 146=4 need the regressor's values for those
    // years, which the data file must hold.
    const auto longley = [](const std::string& regressors) {
        return runDriver({"--data",        (testDataDir() / "timeseries" / "longley_known.csv").string(),
                          "--command",     "32900",
                          "--input",       "116=Employed",
                          "--input",       "176=1",
                          "--input",       "142=1947",
                          "--input",       "146=4",
                          "--option",      "1:182=1",
                          "--option",      "1:506=1",
                          "--option",      "1:545=1",
                          "--dialog",      "532:116=" + regressors,
                          "--items",       "1,2",
                          "--commentator", "on"});
    };
    const Finished run = longley("GNP");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string summary = itemText(run.out, 1);
    EXPECT_NE(summary.find("Forecast model selected: Linear trend = 1530.13 + -0.764142 t  + 1 regressor"),
              std::string::npos)
        << summary;
    const auto r = reference("longley_regression.csv");
    const std::vector<std::string> rows = tableUnder(linesOf(summary), "Parameter           Estimate");
    // Three parameters are estimated: the constant, the slope and the coefficient of GNP, which
    // comes last. R's rows are in the same order.
    ASSERT_EQ(rows.size(), 3u) << summary;
    EXPECT_EQ(rows[2].substr(0, 20), "GNP                 ");
    for (std::size_t k = 0; k < 3; ++k) {
        expectPrinted(rows[k].substr(20, 16), column(r, "estimate")[k], "estimate");
        expectPrinted(rows[k].substr(36, 16), column(r, "se")[k], "standard error");
        // P-values are printed to a fixed number of decimals, so the margin is an absolute half
        // unit of the sixth. expectPrinted() would allow ten times as much for a value below 1.
        EXPECT_NEAR(std::stod(rows[k].substr(68)), column(r, "p")[k], 5e-7);
    }
    const std::vector<std::string> ahead = tableUnder(linesOf(itemText(run.out, 2)), "Period           Forecast");
    ASSERT_EQ(ahead.size(), 4u) << run.out;
    for (std::size_t h = 0; h < 3; ++h) {
        expectPrinted(ahead[h].substr(17, 20), column(r, "forecast")[h], "forecast");
        expectPrinted(ahead[h].substr(37, 20), column(r, "lower")[h], "lower");
        expectPrinted(ahead[h].substr(57), column(r, "upper")[h], "upper");
    }

    std::string commentary = itemText(run.out, 1);
    std::replace(commentary.begin(), commentary.end(), '\r', ' ');
    std::replace(commentary.begin(), commentary.end(), '\n', ' ');
    for (std::size_t at; (at = commentary.find("  ")) != std::string::npos;)
        commentary.erase(at, 1);
    // The sentence is in the singular because one regressor was chosen, and its verdict rests on
    // the P-value compared above.
    EXPECT_NE(commentary.find("The model also includes one independent regression variable. Since GNP has a P-value "
                              "which is less than 0.05, it is statistically significant at the 95% confidence level."),
              std::string::npos)
        << commentary;

    // Six entries, one over the limit of 5, separated by "\r\n" as lines of the field. They are
    // just two different names, so the refusal also shows that repeated names are counted and not
    // merged.
    const Finished six = longley("GNP\r\nYear\r\nGNP\r\nYear\r\nGNP\r\nYear");
    EXPECT_EQ(six.status, 2);
    EXPECT_NE(six.err.find("There cannot be more than 5 variables chosen."), std::string::npos) << six.err;
}

// The trading days and the regressors must cover the forecasts too: a regressor's gap is
// estimated from its neighbours as the data's are, past the data sheet's rows too, and only what
// cannot be estimated is refused (tests/data/timeseries/regressors.R for R's forecasts).
TEST(ForecastingRun, TradingDaysAndRegressorsCoverTheForecasts)
{
    const std::string data = (testDataDir() / "timeseries" / "forecast_inputs.csv").string();
    // Starts a run on the forecast inputs with y as the data; the caller adds the panes and
    // whatever else differs.
    const auto forecast = [&](std::vector<std::string> more) {
        std::vector<std::string> arguments = {"--data", data, "--command", "32900", "--input", "116=y"};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return runDriver(arguments);
    };
    // Adds one regressor to a linear trend. The number of forecasts is a parameter because it
    // decides how far past y the regressor must be known.
    const auto withRegressor = [&](const std::string& name, const std::string& forecasts) {
        return forecast({"--input", "146=" + forecasts, "--option", "1:182=1", "--option", "1:506=1", "--option",
                         "1:545=1", "--dialog", "532:116=" + name, "--items", "1,2"});
    };
    struct Refusal {
        Finished run;
        const char* message;
    };
    const Refusal refusals[] = {
        {forecast({"--input", "122=td", "--input", "146=2", "--items", "1"}),
         "Trading days variable cannot have missing values within the estimation or forecast periods."},
        // z lacks its first two values: the first has one neighbour and cannot be estimated.
        {withRegressor("z", "2"),
         "Regression variable cannot have missing values within the estimation or forecast periods."},
    };
    for (const Refusal& refusal : refusals) {
        // This refusal is unlike that of a dialog: the entries are valid, it is the data that
        // cannot serve. The run therefore ends with status 0, and the message stands in the
        // summary pane and not on the error stream.
        ASSERT_EQ(refusal.run.status, 0) << refusal.run.err;
        EXPECT_NE(itemText(refusal.run.out, 1).find(refusal.message), std::string::npos) << refusal.run.out;
    }

    // The regressor w can have its gaps estimated, so the same procedure must now give forecasts,
    // and three of them.
    const Finished run = withRegressor("w", "3");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto r = reference("forecast_inputs_regression.csv");
    const std::vector<std::string> ahead = tableUnder(linesOf(itemText(run.out, 2)), "Period           Forecast");
    ASSERT_EQ(ahead.size(), 3u) << run.out;
    for (std::size_t h = 0; h < ahead.size(); ++h) {
        expectPrinted(ahead[h].substr(17, 20), column(r, "forecast")[h], "forecast");
        expectPrinted(ahead[h].substr(37, 20), column(r, "lower")[h], "lower");
        expectPrinted(ahead[h].substr(57), column(r, "upper")[h], "upper");
    }

    // At most half of the 12 periods are withheld.
    const Finished withheld = forecast({"--input", "145=10", "--items", "1"});
    ASSERT_EQ(withheld.status, 0) << withheld.err;
    EXPECT_NE(itemText(withheld.out, 1).find("Number of periods withheld for validation: 6"), std::string::npos)
        << withheld.out;
}

// Winters' model on data with a 0 is not fitted, and the user is told why.
TEST(ForecastingRun, WintersRefusesNonPositiveData)
{
    const TempDir folder;
    const fs::path data = folder.path() / "counts.csv";
    // The stream is a temporary, destroyed at the end of this statement, so the file is complete
    // before the run reads it. A single 0, the third value, is enough to rule the model out.
    std::ofstream(data) << "x\n5\n3\n0\n4\n6\n4\n2\n5\n7\n5\n3\n6\n";
    // The seasonality 143=4 is needed to get as far as the data check: without one, Winters' model
    // cannot be chosen at all, as the next test shows.
    const Finished run = runDriver({"--data", data.string(), "--command", "32900", "--input", "116=x", "--input",
                                    "143=4", "--option", "1:542=1", "--items", "1"});
    // The procedure still runs and ends with status 0. The reason goes to the error stream, and
    // the summary pane says that there is no valid model.
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("Winter's smoothing cannot be done with non-positive data."), std::string::npos) << run.err;
    EXPECT_NE(itemText(run.out, 1).find("Primary model is not valid."), std::string::npos) << run.out;
}

// Entries outside a field's range must end the run with status 2 and the dialog's own message. The
// first case is a field of the model dialog, the other two are fields of the dialog 533 that it
// leads to; 6 and 1001 lie one past their upper limits.
TEST(ForecastingRun, TheModelDialogsRefuseWhatTheyCannotTake)
{
    struct Case {
        std::vector<std::string> options;
        const char* message;
    };
    const Case cases[] = {
        {{"--option", "1:543=1", "--option", "1:149=6"}, "Please enter an integer between 0 and 5."},
        {{"--option", "1:543=1", "--option", "1:544=1", "--dialog", "533:141=1.5"},
         "Please enter a number between 0 and 1."},
        {{"--option", "1:543=1", "--option", "1:544=1", "--dialog", "533:143=1001"},
         "Please enter an integer between 1 and 1000."},
    };
    for (const Case& c : cases) {
        // The entry 1:182=1 that the model tests share goes first, then the case's own options,
        // then the pane to print.
        std::vector<std::string> options = {"--option", "1:182=1"};
        options.insert(options.end(), c.options.begin(), c.options.end());
        options.insert(options.end(), {"--items", "1"});
        const Finished run = runDriver(forecastNile(options));
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    // Winters' smoothing cannot be chosen for a series without seasonality.
    const Finished winters = runDriver(forecastNile({"--option", "1:182=1", "--option", "1:542=1", "--items", "1"}));
    // The choice is not open for this series, so what is checked is that the run fails and that
    // the message names the control, 542; the exact status is left free.
    EXPECT_NE(winters.status, 0);
    EXPECT_NE(winters.err.find("542"), std::string::npos) << winters.err;
}

// Holds the Commentator's statements against figures checked elsewhere: that model A "passes 2
// tests" agrees with the two OK codes in its row of the comparison.
TEST(ForecastingRun, TheCommentatorExplainsTheSummaryTheTableAndTheComparison)
{
    const Finished run = runDriver(forecastNile({"--items", "1,2,3", "--commentator", "on"}));
    ASSERT_EQ(run.status, 0) << run.err;
    std::string text = run.out;
    // Both line-end characters become blanks and pairs are not collapsed here. A sentence added
    // below is found if it stands on one line or is broken by a single character, but not across
    // "\r\n".
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::replace(text.begin(), text.end(), '\r', ' ');
    const std::string sentences[] = {
        "Currently, a random walk model has been selected.",
        "This model assumes that the best forecast for future data is given by the last available data value.",
        "it shows 95.0% prediction limits for the forecasts.",
        "the model with the smallest mean squared error (MSE) during the estimation period is model E.",
        "The model with the smallest mean absolute error (MAE) is model E.",
        "The model with the smallest mean absolute percentage error (MAPE) is model E.",
        "Note that the currently selected model, model A, passes 2 tests.",
        "you should seriously consider selecting another model.",
    };
    for (const std::string& sentence : sentences)
        EXPECT_NE(text.find(sentence), std::string::npos) << sentence << "\n" << run.out;
    // Model E, which the paragraph calls the best, with its alpha as estimated under the default
    // settings.
    EXPECT_NE(run.out.find("Simple exponential smoothing with alpha = 0.2457"), std::string::npos) << run.out;
    const std::vector<std::string> tests = tableUnder(linesOf(itemText(run.out, 3)), "Model  RMSE");
    // The fifth row is model E, so the size is asserted before it is indexed.
    ASSERT_EQ(tests.size(), 5u) << run.out;
    expectPrinted(tests[4].substr(7, 13), 143.501, "model E's RMSE");
}

// Each entry that the input dialog cannot take must end the run with status 2 and a message that
// names the field's position or its range. The values 1, -1 and 32768 lie one outside what is
// taken.
TEST(ForecastingRun, TheInputDialogRefusesWhatItCannotTake)
{
    struct Case {
        std::vector<std::string> inputs;
        const char* message;
    };
    const Case cases[] = {
        {{"143=1", "142=1871"}, "Entry in field #4 must be at least 2."},
        {{"146=-1", "142=1871"}, "Please enter an integer between 0 and 32767."},
        // A forecast is a row of the saved columns, which hold the data sheet's 32,767 rows.
        {{"146=32768", "142=1871"}, "Please enter an integer between 0 and 32767."},
        {{"142=abc"}, "Entry in field #3 is not valid."},
    };
    for (const Case& c : cases) {
        // forecastNile() is not used because it fixes 142=1871, and the last case needs its own,
        // unreadable, value for that field.
        std::vector<std::string> arguments = {"--data",    sharedFile("data/Nile.csv").string(),
                                              "--command", "32900",
                                              "--input",   "116=flow",
                                              "--input",   "176=1",
                                              "--items",   "1"};
        for (const std::string& input : c.inputs)
            arguments.insert(arguments.end(), {"--input", input});
        const Finished run = runDriver(arguments);
        EXPECT_EQ(run.status, 2) << c.message << "\n" << run.out;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

// Draws the graphs and saves four result columns in one run, then reads the CSV file back. The
// saved values are held to 1e-9, far closer than the six digits a pane prints, so a column saved
// from rounded text would fail.
TEST(ForecastingRun, PlotsAndSavedForecastsAtFullPrecision)
{
    const TempDir folder;
    const fs::path graphs = folder.path() / "graphs";
    const fs::path saved = folder.path() / "saved.csv";
    fs::create_directories(graphs);
    const Finished run = runDriver(forecastNile({"--items", "8,9,10,11,12,13,14", "--graphs", graphs.string(),
                                                 "--save-results", "109", "--save-results", "110", "--save-results",
                                                 "111", "--save-results", "112", "--save-data", saved.string()}));
    ASSERT_EQ(run.status, 0) << run.err;
    for (int item = 8; item <= 14; ++item)
        EXPECT_TRUE(fs::exists(graphs / ("item-" + std::to_string(item) + ".svg"))) << item;
    EXPECT_NE(readFile(graphs / "item-9.svg").find("Forecast Plot for flow"), std::string::npos);
    // The residual plots name the model whose residuals they show.
    for (int item = 10; item <= 13; ++item)
        EXPECT_NE(readFile(graphs / ("item-" + std::to_string(item) + ".svg")).find("Random walk"), std::string::npos)
            << item;

    // FORECASTS: the one-step forecasts (none for the first year) and the 12 forecasts.
    std::istringstream in(readFile(saved));
    // The four saved columns stand side by side from FORECASTS on: the forecasts, the upper
    // limits, the lower limits and the residuals. Note that the upper limit comes before the lower
    // one.
    std::vector<std::vector<std::string>> columns(4);
    std::size_t first = 0;
    bool heading = true;
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cells;
        std::istringstream fields(line);
        // Reading up to commas yields no cell after a comma that ends the line, so a row whose
        // last cells are empty comes out short. The loop that fills the columns puts empty strings
        // in their place.
        for (std::string cell; std::getline(fields, cell, ',');)
            cells.push_back(cell);
        if (heading) {
            // Other columns may come first, so the position is taken from the heading. If the name
            // is absent, find() gives the end and the position equals the number of cells, which
            // the assertion catches.
            first = static_cast<std::size_t>(std::find(cells.begin(), cells.end(), "FORECASTS") - cells.begin());
            ASSERT_LT(first, cells.size()) << line;
            heading = false;
            continue;
        }
        for (std::size_t k = 0; k < 4; ++k)
            columns[k].push_back(first + k < cells.size() ? cells[first + k] : std::string());
    }
    // The number of rows up to and including the last filled cell. The search runs from the back,
    // and base() of the reverse iterator points one past the cell found: for "", "5", "", "" it
    // gives 2. A column of empty cells gives 0.
    const auto lastFilled = [](const std::vector<std::string>& c) {
        return static_cast<std::size_t>(
            std::find_if(c.rbegin(), c.rend(), [](const std::string& s) { return !s.empty(); }).base() - c.begin());
    };
    // 100 years of data and 12 forecasts. It is asserted because the checks below index up to row
    // 111.
    ASSERT_EQ(lastFilled(columns[0]), 112u);
    EXPECT_TRUE(columns[0][0].empty());
    // The random walk's forecast for the second year is the flow of the first, 1120.
    EXPECT_EQ(columns[0][1], "1120");
    const auto forecasts = reference("nile_forecasts.csv");
    for (std::size_t h = 0; h < 12; ++h) {
        // The forecast is the last flow carried forward without arithmetic, so it can be compared
        // exactly; the limits are computed and get a margin.
        EXPECT_EQ(std::stod(columns[0][100 + h]), 740.0);
        EXPECT_NEAR(std::stod(columns[1][100 + h]), column(forecasts, "walk_upper")[h], 1e-9);
        EXPECT_NEAR(std::stod(columns[2][100 + h]), column(forecasts, "walk_lower")[h], 1e-9);
    }
    // Limits belong to the forecasts alone: the 100 rows of the data must be empty in both
    // columns.
    for (std::size_t k = 1; k <= 2; ++k) {
        EXPECT_EQ(lastFilled(columns[k]), 112u);
        EXPECT_TRUE(
            std::all_of(columns[k].begin(), columns[k].begin() + 100, [](const std::string& s) { return s.empty(); }));
    }
    // Residuals need an observed flow, so this column ends with the data, 12 rows before the
    // others.
    EXPECT_EQ(lastFilled(columns[3]), 100u);
    EXPECT_TRUE(columns[3][0].empty());
    EXPECT_EQ(columns[3][1], "40"); // 1160 - 1120

    // Without forecasts the graph is still written, with a message in place of the plot. It goes
    // to the same folder as before, so a file left over from the first run would fail the check
    // that the plot's title is gone.
    const Finished none = runDriver(forecastNile({"--input", "146=0", "--items", "9", "--graphs", graphs.string()}));
    ASSERT_EQ(none.status, 0) << none.err;
    const std::string plot = readFile(graphs / "item-9.svg");
    EXPECT_NE(plot.find("There are no forecasts to plot."), std::string::npos);
    EXPECT_EQ(plot.find("Forecast Plot for"), std::string::npos);
}

} // namespace
} // namespace orvan::test

// The control charts run by orvan-run through the quality module: the Analysis Summary of the
// X-bar and R, c and EWMA individuals charts as a user reads them, the EWMAs saved to the
// sheet, the reports and runs tests, the options dialogs and their refusals, and a text column
// refused at input.

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/orvan_run.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

// orvan-run with the module in its module folder; what it printed on either stream, as one text.
Finished runDriver(const std::vector<std::string>& arguments)
{
    Finished run = runOrvan(arguments, {.modules = ORVAN_QUALITY_MODULE_DIR});
    // Standard error goes after the whole of standard output, so the two are not interleaved. The
    // refusal tests can then look for their message in run.out whichever stream carried it.
    run.out += run.err;
    return run;
}

std::string data(const char* name)
{
    return sharedFile(std::filesystem::path("data") / name).string();
}

// Each expected text must be followed at once by a line break, so "Centerline      = 3.1" does not
// match a line ending in 3.10. The start is not anchored and the order is not checked: one line
// can satisfy two equal entries, and a text may be the tail of a longer line.
void expectLines(const std::string& out, const std::vector<std::string>& lines)
{
    for (const std::string& line : lines)
        EXPECT_NE(out.find(line + "\n"), std::string::npos) << line << "\n" << out;
}

TEST(ControlChartRun, SummariesReadAsTheTextbookDoes)
{
    const Finished xbar = runDriver({"--data", data("morley.csv"), "--command", "32877", "--input", "116=Speed",
                                     "--input", "265=Expt", "--items", "1"});
    ASSERT_EQ(xbar.status, 0) << xbar.out;
    // The numbers hang together: sigma is the mean range over d2 for subgroups of 20, 276.0 /
    // 3.735 = 73.8956, and the X-bar limits are 852.4 +/- 3 * 73.8956 / sqrt(20) = 852.4 +/-
    // 49.571.
    expectLines(xbar.out, {"X-bar and Range - Initial Study for Speed", "UCL: +3.0 sigma = 901.971",
                           "Centerline      = 852.4", "LCL: -3.0 sigma = 802.829", "1 beyond limits",
                           "UCL: +3.0 sigma = 437.61", "Centerline      = 276.0", "LCL: -3.0 sigma = 114.39",
                           "Number of subgroups = 5", "Process mean = 852.4", "Process sigma = 73.8956",
                           "Mean range = 276.0"});

    const Finished c = runDriver({"--data", data("discoveries.csv"), "--command", "32884", "--input", "116=count",
                                  "--items", "1"});
    ASSERT_EQ(c.status, 0) << c.out;
    // The limits are 3.1 +/- 3 * sqrt(3.1) = 3.1 +/- 5.28205. The lower one would be -2.18205, and
    // as a count cannot be negative it is printed as 0.0.
    expectLines(c.out, {"UCL: +3.0 sigma = 8.38205", "Centerline      = 3.1", "LCL: -3.0 sigma = 0.0",
                        "3 beyond limits", "Number of observations = 100", "Mean c = 3.1"});
}

TEST(ControlChartRun, SavedEwmasFollowTheirRecurrence)
{
    const TempDir folder;
    const std::filesystem::path sheet = folder.path() / "nile.csv";
    const Finished run = runDriver({"--data", data("Nile.csv"), "--command", "32892", "--input", "116=flow",
                                    "--items", "1", "--save-results", "107=EW", "--save-data", sheet.string()});
    ASSERT_EQ(run.status, 0) << run.out;
    // The limits are those of the settled EWMA: 3 * 118.132 * sqrt(0.1 / (2 - 0.1)) = 81.304 on
    // either side of 919.35.
    expectLines(run.out, {"EWMA Chart - Lambda = 0.1", "UCL: +3.0 sigma = 1000.65", "Centerline      = 919.35",
                          "LCL: -3.0 sigma = 838.046", "Process sigma = 118.132"});
    std::istringstream in(readFile(sheet));
    std::string line;
    // The first line holds the column names, which std::stod below could not read.
    std::getline(in, line);
    // The recurrence starts from the centerline, not from the first observation. The same 919.35
    // is expected in the summary above, so the two change together.
    double z = 919.35;
    int rows = 0;
    while (std::getline(in, line)) {
        // The flow is read between the first and second comma and the saved EWMA after the second,
        // so the loop relies on the new column standing third in the sheet.
        const std::size_t first = line.find(',');
        const std::size_t second = line.find(',', first + 1);
        const double x = std::stod(line.substr(first + 1, second - first - 1));
        z = 0.1 * x + 0.9 * z;
        // z is carried on from the test's own values, never from the saved ones, so an error in
        // one row is not passed on to the next. Near 900 the tolerance is about 9e-13, some eight
        // units in the last place of a double: values saved with only six digits would fail.
        EXPECT_NEAR(std::stod(line.substr(second + 1)), z, 1e-15 * z) << rows;
        ++rows;
    }
    // Without this count a sheet holding nothing but its header would pass, as the loop would
    // compare nothing.
    EXPECT_EQ(rows, 100);
}

// Here 265 takes a subgroup size instead of a column name: the 100 speeds in runs of five give 20
// subgroups, against the five subgroups of 20 that Expt gives. The caller's arguments go last.
std::vector<std::string> morleyByFive(std::vector<std::string> more)
{
    std::vector<std::string> arguments = {"--data", data("morley.csv"), "--command", "32877", "--input", "116=Speed",
                                          "--input", "265=5"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

TEST(ControlChartRun, ReportsMarkTheSubgroupsBeyondAndTheRunsRules)
{
    const Finished run = runDriver(morleyByFive({"--items", "2,3"}));
    ASSERT_EQ(run.status, 0) << run.out;
    // Means 4, 5 and 14 and ranges 1, 3 and 10 beyond their limits.
    expectLines(run.out, {"1                   5           898.0           * 330.0",
                          "3                   5           864.0           * 350.0",
                          "4                   5         * 946.0             190.0",
                          "5                   5         * 936.0             80.0",
                          "10                  5           824.0           * 350.0",
                          "14                  5         * 756.0             30.0"});
    // The legend's and those six rows' marks only (the Commentator's paragraph follows the table).
    const std::string table = run.out.substr(0, run.out.find("The Commentator"));
    // Three means and three ranges are marked, and the legend shows the mark once: 3 + 3 + 1 = 7.
    // The rows above only prove that the expected marks are there; this count rules out others.
    EXPECT_EQ(std::count(table.begin(), table.end(), '*'), 7) << run.out;
    // The left column of letters belongs to the X-bar chart, the right one to the range chart.
    // Subgroups 1 and 10 have ranges beyond the limit but no row here: this table lists runs
    // rules, not single points outside.
    const std::string rows[] = {"   3                                     D",
                                "   4                     D               ",
                                "   5                     CD              ",
                                "   6                     D               ",
                                "   14                                    D",
                                "   15                                    C",
                                "   17                    C               ",
                                "   18                    C               A",
                                "   19                    C               A",
                                "   20                    C               "};
    const std::string violations = run.out.substr(run.out.find("Violations"));
    std::string listed;
    for (const std::string& row : rows)
        listed += row + "\n";
    // The rows are searched as one block, from the heading to the blank line that ends the table,
    // so an extra, missing or reordered row fails. expectLines would let an extra row through.
    EXPECT_NE(violations.find("Range Chart\n" + listed + "\n"), std::string::npos) << violations;
}

TEST(ControlChartRun, CapabilityAndExclusionThroughTheirDialogs)
{
    const Finished capability = runDriver(morleyByFive(
        {"--option", "4:141=1000", "--option", "4:142=850", "--option", "4:143=700", "--items", "4"}));
    ASSERT_EQ(capability.status, 0) << capability.out;
    // With sigma = 58.2545, Cp = (1000 - 700) / (6 * 58.2545) = 0.858303 and Cr is its reciprocal.
    // Cpk is the smaller side, (1000 - 852.4) / (3 * 58.2545) = 0.84457, and K = (852.4 - 850) /
    // 150 = 0.016.
    expectLines(capability.out, {"Cp = 0.858303", "Cpk = 0.84457", "Cpk (lower) = 0.872035", "Cr = 1.16509",
                                 "Cpm = 0.632532", "K = 0.016"});
    const Finished excluded = runDriver(morleyByFive({"--option", "1:436=1", "--dialog", "414:141=2", "--items", "1"}));
    ASSERT_EQ(excluded.status, 0) << excluded.out;
    // The center moves from 852.4 to 848.421, midway between these limits, because subgroup 2 with
    // its mean of 928 no longer counts. ChartsCarryTheirLimitsAndExcludeSubgroups expects the same
    // three lines from --exclude.
    expectLines(excluded.out, {"UCL: +3.0 sigma = 926.745", "LCL: -3.0 sigma = 770.097", "1 subgroups excluded"});
}

// The capability indices and the tolerance chart share one set of specification limits: limits
// given in either pane's options reach the other pane, already drawn, too.
TEST(ControlChartRun, SpecificationLimitsGivenInOnePaneReachTheOther)
{
    const std::vector<std::string> limits = {"1000", "850", "700"};
    for (const int given : {4, 10}) {
        // A folder for each round keeps the chart drawn in the first from satisfying the second.
        const TempDir folder;
        std::vector<std::string> more;
        // Fields 141, 142 and 143 are the USL, nominal and LSL in both panes, so for item 4 this
        // builds 4:141=1000, 4:142=850 and 4:143=700.
        for (std::size_t k = 0; k < limits.size(); ++k)
            more.insert(more.end(), {"--option", std::to_string(given) + ":" + std::to_string(141 + k) + "=" + limits[k]});
        more.insert(more.end(), {"--graphs", folder.path().string(), "--items", "4,10"});
        const Finished run = runDriver(morleyByFive(more));
        ASSERT_EQ(run.status, 0) << run.out;
        expectLines(run.out, {"Cp = 0.858303", "K = 0.016"});
        const std::string chart = readFile(folder.path() / "item-10.svg");
        for (const char* legend : {"USL = 1000.00", "Nominal = 850.00", "LSL = 700.00"})
            EXPECT_NE(chart.find(legend), std::string::npos) << "given in item " << given << ": " << legend;
    }
}

TEST(ControlChartRun, ChartsCarryTheirLimitsAndExcludeSubgroups)
{
    const TempDir folder;
    const Finished run = runDriver(morleyByFive({"--graphs", folder.path().string(), "--items", "8,9"}));
    ASSERT_EQ(run.status, 0) << run.out;
    const std::string first = readFile(folder.path() / "item-8.svg");
    // The legend carries the digits of the Analysis Summary (930.557, 852.4, 774.243), with at
    // least the two legend decimals.
    for (const char* legend : {"UCL = 930.557", "Centerline = 852.40", "LCL = 774.243"})
        EXPECT_NE(first.find(legend), std::string::npos) << legend;
    // Item 9 is the range chart that goes with the X-bar chart of item 8.
    EXPECT_NE(readFile(folder.path() / "item-9.svg").find("UCL = 286.496"), std::string::npos);
    // The tolerance chart's legend reads the USL, nominal and LSL given in its options; the OC curve
    // is drawn beside it.
    const TempDir more;
    const Finished tolerance = runDriver(morleyByFive({"--option", "10:141=1000", "--option", "10:142=850",
                                                       "--option", "10:143=700", "--graphs", more.path().string(),
                                                       "--items", "10,11"}));
    ASSERT_EQ(tolerance.status, 0) << tolerance.out;
    const std::string chart = readFile(more.path() / "item-10.svg");
    for (const char* legend : {"USL = 1000.00", "Nominal = 850.00", "LSL = 700.00", "Tolerance Chart for Speed"})
        EXPECT_NE(chart.find(legend), std::string::npos) << legend;
    EXPECT_NE(readFile(more.path() / "item-11.svg").find("OC Curve for X-bar"), std::string::npos);
    // The chart panes offer Exclude: subgroup 2 toggled out, and an out-of-range number ignored.
    const Finished excluded = runDriver(morleyByFive({"--exclude", "2", "--exclude", "21", "--items", "1"}));
    ASSERT_EQ(excluded.status, 0) << excluded.out;
    expectLines(excluded.out, {"UCL: +3.0 sigma = 926.745", "LCL: -3.0 sigma = 770.097", "1 subgroups excluded"});
}

TEST(ControlChartRun, OptionsDialogsRefuseWhatCannotMakeLimits)
{
    struct Case {
        std::vector<std::string> options;
        const char* message;
    };
    // A message names a field by its place in its own dialog, not by the option's number: 141 is
    // field #1 here but field #3 in the CuSum options. Subgroup 21 is refused because subgroups of
    // five leave only 20.
    const Case cases[] = {
        {{"--option", "4:141=700", "--option", "4:143=1000"}, "Field #1 must be greater than field #3."},
        {{"--option", "1:141=0", "--option", "1:142=0"}, "Field #1 and field #2 cannot both be 0."},
        {{"--option", "1:141=11"}, "Field #1 must be between 0 and 10."},
        {{"--option", "1:177=1", "--option", "1:145=850", "--option", "1:146=0"}, "Field #6 must be greater than 0."},
        {{"--option", "1:436=1", "--dialog", "414:141=21"}, "Field #1 must be between 1 and 20."},
        {{"--option", "8:107=1", "--option", "8:141=11"}, "Please enter a number between 1e-10 and 10."},
        {{"--option", "10:141=1000", "--option", "10:143=700"}, "Field #2 cannot be blank."},
        // A runs rule's window holds at least its count (4 for rule C).
        {{"--option", "3:143=3"}, "Please enter an integer between 4 and 100."},
    };
    for (const Case& c : cases) {
        const Finished run = runDriver(morleyByFive(c.options));
        EXPECT_EQ(run.status, 2) << c.message << "\n" << run.out;
        EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out;
    }
    // The moving-average chart's order is at least 2.
    const Finished order = runDriver({"--data", data("Nile.csv"), "--command", "32891", "--input", "116=flow",
                                      "--option", "1:147=1"});
    EXPECT_EQ(order.status, 2) << order.out;
    EXPECT_NE(order.out.find("Please enter an integer between 2 and 99."), std::string::npos) << order.out;
}

// The Commentator's paragraphs with their line breaks taken out.
std::string unwrapped(std::string text)
{
    // Each line break becomes one blank, so a sentence is found wherever it was wrapped, provided
    // the lines carry no trailing blank; that would leave two blanks between words.
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

TEST(ControlChartRun, CommentatorAndCuSumReadAsTheUserReadsThem)
{
    const Finished run = runDriver(morleyByFive({"--commentator", "on", "--items", "1,3"}));
    ASSERT_EQ(run.status, 0) << run.out;
    // The 3 points are means 4, 5 and 14. The 13 runs are the letters in the violations table of
    // the reports test, where subgroups 5, 18 and 19 carry two each, and its first row is the rule
    // D at point 3.
    const std::string text = unwrapped(run.out);
    // R: 1 - pbinom(2, 20, 2 * pnorm(-3)).
    for (const char* sentence :
         {"Since the probability of seeing 3 or more points beyond the limits just by chance is 0.0000216745 if the "
          "data comes from the assumed distribution, we can declare the process to be out of control at the 99% "
          "confidence level.",
          "13 unusual runs have been detected.", "For example, rule D was violated at point 3.",
          "At this location, there was a group of 2 out of 3 points beyond 2.0 sigma, all on the same side of the "
          "centerline."})
        EXPECT_NE(text.find(sentence), std::string::npos) << sentence << "\n" << run.out;

    const TempDir folder;
    const Finished cusum = runDriver({"--data", data("Nile.csv"), "--command", "32893", "--input", "116=flow",
                                      "--option", "1:148=0.5", "--option", "1:147=28", "--items", "1,8", "--graphs",
                                      folder.path().string()});
    ASSERT_EQ(cusum.status, 0) << cusum.out;
    // The shift is half the process sigma of the same flows, 0.5 * 118.132 = 59.066 to three
    // decimals. Option 1:147 places the V-mask here, while for command 32891 it is the order of
    // the moving average.
    expectLines(cusum.out, {"Detect shift of 0.5 sigma = 59.0658", "V-mask at sample 28"});
    EXPECT_NE(readFile(folder.path() / "item-8.svg").find("CuSum Chart for flow"), std::string::npos);
    const Finished alpha = runDriver({"--data", data("Nile.csv"), "--command", "32893", "--input", "116=flow",
                                      "--option", "1:141=0.00005"});
    EXPECT_EQ(alpha.status, 2) << alpha.out;
    EXPECT_NE(alpha.out.find("Field #3 must be between 0.0001 and 50."), std::string::npos) << alpha.out;
}

TEST(ControlChartRun, ATextColumnIsRefusedAtInput)
{
    // The age groups are texts such as 25-34, which begin with digits: reading only the leading
    // number would let the column pass.
    const Finished run = runDriver({"--data", data("esoph.csv"), "--command", "32880", "--input", "116=agegp"});
    EXPECT_EQ(run.status, 2) << run.out;
    EXPECT_NE(run.out.find("Entry in field #1 must be numeric."), std::string::npos) << run.out;
}

} // namespace
} // namespace orvan::test

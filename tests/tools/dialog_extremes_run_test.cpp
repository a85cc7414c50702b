// Extreme numbers typed into the dialogs of every analysis: each edit field of its input dialogs
// and of the options of each item that has them, one at a time, set to 1e300, -1e300, 1e-300 and
// 2147483647. A dialog may refuse the value, or the computation say that it cannot use it, but no
// run ends with an abort, a crash or a hang. The fields are those a run lists (--list-fields) for
// the analysis as launched, so that a field added to a dialog is swept too; a few dialogs that a
// push button opens are named here with their button.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/orvan_run.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

namespace fs = std::filesystem;

// The values stay as text because they are pasted straight into FIELD=VALUE arguments. As doubles
// the first three are finite and nonzero, but squaring 1e300 or -1e300 overflows to infinity and
// squaring 1e-300 underflows to zero; 2147483647 is the largest signed 32-bit integer, so adding
// one to it no longer fits an int.
const char* const kExtremes[] = {"1e300", "-1e300", "1e-300", "2147483647"};

// The runs of an analysis are split over this many tests, so that each stays short.
constexpr int kShards = 8;

// A dialog opened by a push button of an item's options: the settings that open it, its template
// and its fields.
struct Opened {
    // Needs at least two elements, the switch and its value, because fieldsOf uses the second one
    // to label the run.
    std::vector<std::string> opener;
    // Becomes the prefix of the --dialog argument, as 601 does in "601:141=1e300".
    int dialog;
    // Each field is tried with each extreme, so nine fields cost 36 runs for one opener.
    std::vector<int> fields;
};

// One analysis and the command line that starts it. The same arguments serve twice: with
// --list-fields added to learn the fields, then as the beginning of each run that types an
// extreme.
struct Launch {
    // Shown in failure messages, and also the key that openedDialogs compares, so renaming an
    // entry may need the same change there.
    const char* name;
    std::vector<std::string> arguments; // the data and the launch
};

std::string sample(const char* name)
{
    return (fs::path(ORVAN_SOURCE_DIR) / "samples" / name).string();
}

// The table is a local static, built on the first call, so the suite's instantiation can ask for
// its size without depending on the initialization order of globals. Its positions are the test
// parameters: a new entry adds kShards tests, and putting it at the end leaves the numbers of the
// existing tests unchanged.
const std::vector<Launch>& launches()
{
    static const std::string cars = sample("mtcars.kd3");
    static const std::string air = sample("airquality.kd3");
    static const std::string passengers = sample("AirPassengers.kd3");
    static const std::string steepest = (testDataDir() / "design" / "steepest_ascent.kdx").string();
    // Takes the launch by value and puts the data file in front, so {"--command", "32788"} becomes
    // --data, the path, --command, 32788.
    const auto on = [](const std::string& data, std::vector<std::string> launch) {
        launch.insert(launch.begin(), {"--data", data});
        return launch;
    };
    // These values must give an analysis that starts normally, since fieldsOf expects status 0
    // from the listing run. A "\r\n" inside a value is a line break within one argument:
    // "2=wt\r\nhp" gives field 2 the two lines wt and hp.
    static const std::vector<Launch> all = {
        {"One-Variable Analysis", on(cars, {"--command", "32788", "--field", "1=mpg"})},
        {"One-Column Scatterplot", on(cars, {"--command", "32777", "--field", "1=mpg"})},
        {"Box-and-Whisker Plot", on(cars, {"--command", "32782", "--field", "1=mpg"})},
        {"Histogram", on(cars, {"--command", "32830", "--field", "1=mpg"})},
        {"Normal Probability Plot", on(cars, {"--command", "32783", "--field", "1=mpg"})},
        {"Simple Regression", on(cars, {"--command", "32793", "--field", "1=mpg", "--field", "2=wt"})},
        {"Multiple Regression", on(cars, {"--command", "32794", "--field", "1=mpg", "--field", "2=wt\r\nhp"})},
        {"X-Y Scatterplot", on(cars, {"--command", "32778", "--field", "1=mpg", "--field", "2=wt"})},
        {"X-Y-Z Scatterplot", on(cars, {"--command", "32779", "--field", "1=mpg", "--field", "2=wt", "--field", "3=hp"})},
        {"Multiple X-Y Scatterplot",
         on(cars, {"--command", "32780", "--field", "1=mpg\r\nqsec", "--field", "3=wt"})},
        {"Tabulation", on(cars, {"--command", "32852", "--field", "1=mpg"})},
        {"Barchart", on(cars, {"--command", "32784", "--field", "1=cyl"})},
        {"Piechart", on(cars, {"--command", "32785", "--field", "1=cyl"})},
        {"Multiple-Variable Analysis", on(cars, {"--command", "32787", "--field", "1=mpg\r\nwt\r\nhp"})},
        {"Two-Sample Comparison",
         on(cars, {"--command", "32790", "--input", "177=1", "--field", "1=mpg", "--field", "2=qsec"})},
        {"One-Way ANOVA", on(cars, {"--command", "32791", "--field", "1=mpg", "--field", "2=cyl"})},
        {"Multifactor ANOVA", on(cars, {"--command", "32792", "--field", "1=mpg", "--field", "2=cyl\r\nam"})},
        {"Crosstabulation", on(cars, {"--command", "32789", "--field", "1=cyl", "--field", "2=gear"})},
        {"Multiple-Sample Comparison", on(cars, {"--command", "32874", "--field", "1=mpg\r\nqsec"})},
        {"Contingency Tables", on(cars, {"--command", "32933", "--field", "1=cyl\r\ngear"})},
        {"Paired-Sample Comparison", on(cars, {"--command", "32935", "--field", "1=mpg", "--field", "2=qsec"})},
        {"Box-and-Whisker Plots by Level", on(cars, {"--command", "32936", "--field", "1=mpg", "--field", "2=cyl"})},
        {"Pareto Analysis", on(cars, {"--command", "32875", "--input", "177=1", "--input", "122=carb"})},
        {"Process Capability",
         on(cars, {"--command", "32876", "--input", "116=mpg", "--input", "122=35", "--input", "261=20", "--input",
                   "265=10"})},
        {"X-bar and R Charts", on(cars, {"--command", "32877", "--input", "116=mpg", "--input", "265=4"})},
        {"Individuals Charts", on(cars, {"--command", "32880", "--input", "116=mpg"})},
        {"p Chart", on(cars, {"--command", "32881", "--field", "1=am", "--field", "2=10"})},
        {"u Chart", on(cars, {"--command", "32883", "--field", "1=carb", "--field", "2=gear"})},
        {"EWMA Chart", on(cars, {"--command", "32886", "--input", "116=mpg", "--input", "265=4"})},
        {"Cumulative Sum Chart", on(cars, {"--command", "32887", "--input", "116=mpg", "--input", "265=4"})},
        {"Multivariate Control Chart", on(cars, {"--command", "32888", "--input", "116=mpg\r\nwt"})},
        {"Gage R&R - Range Method", on(cars, {"--command", "32894", "--input", "116=mpg", "--input", "122=qsec"})},
        {"Descriptive Methods", on(passengers, {"--command", "32897", "--input", "116=passengers"})},
        {"Smoothing", on(passengers, {"--command", "32898", "--input", "116=passengers"})},
        {"Seasonal Decomposition",
         on(passengers, {"--command", "32899", "--input", "116=passengers", "--input", "143=12"})},
        {"Forecasting", on(passengers, {"--command", "32900", "--input", "116=passengers"})},
        {"Principal Components", on(cars, {"--command", "32905", "--input", "116=mpg\r\nwt\r\nhp"})},
        {"Factor Analysis", on(cars, {"--command", "32906", "--input", "116=mpg\r\nwt\r\nhp\r\nqsec"})},
        {"Cluster Analysis", on(cars, {"--command", "32907", "--input", "116=mpg\r\nwt\r\nhp"})},
        {"Discriminant Analysis",
         on(cars, {"--command", "32908", "--input", "116=cyl", "--input", "671=mpg\r\nwt"})},
        {"Canonical Correlations",
         on(cars, {"--command", "32909", "--input", "116=mpg\r\nwt", "--input", "671=hp\r\nqsec"})},
        {"Hypothesis Tests (one sample)",
         on(cars, {"--command", "32926", "--input", "141=20", "--input", "142=21", "--input", "145=6", "--input",
                   "144=24"})},
        {"Sample Size Determination (one sample)", on(cars, {"--command", "32927"})},
        {"Sample Size Determination (two samples)", on(cars, {"--command", "32929"})},
        {"Polynomial Regression", on(cars, {"--command", "32930", "--input", "116=mpg", "--input", "122=wt"})},
        {"Variance Components", on(cars, {"--command", "32931", "--input", "116=mpg", "--input", "122=cyl\r\n"})},
        {"Probability Distributions", on(cars, {"--command", "32932", "--input", "504=1"})},
        {"General Linear Models",
         on(cars, {"--command", "32963", "--field", "1=mpg", "--field", "2=cyl", "--field", "3=wt"})},
        {"Calibration Models", on(cars, {"--command", "32964", "--field", "1=mpg", "--field", "2=wt"})},
        {"Comparison of Regression Lines",
         on(cars, {"--command", "32965", "--field", "1=mpg", "--field", "2=wt", "--field", "3=am"})},
        {"Regression Model Selection",
         on(cars, {"--command", "32966", "--field", "1=mpg", "--field", "2=wt\r\nhp"})},
        {"Nonlinear Regression",
         on(cars, {"--command", "32967", "--field", "1=mpg", "--field", "2=a*EXP(b*wt)", "--dialog", "781:141=40",
                   "--dialog", "781:142=-0.3"})},
        {"Ridge Regression", on(cars, {"--command", "32968", "--field", "1=mpg", "--field", "2=wt\r\nhp\r\ndisp"})},
        {"Logistic Regression", on(cars, {"--command", "32969", "--field", "1=am", "--field", "3=wt"})},
        {"Distribution Fitting", on(air, {"--command", "32829", "--input", "116=Temp"})},
        {"Response Surfaces",
         on(cars, {"--command", "32976", "--input", "142=1", "--input", "144=1", "--input", "261=x*y"})},
        {"Dot Diagram", on(cars, {"--command", "32977", "--input", "116=mpg"})},
        {"Bubble Chart",
         on(cars, {"--command", "32978", "--input", "261=wt", "--input", "122=mpg", "--input", "265=hp"})},
        {"Row-Wise Statistics", on(cars, {"--command", "32980", "--input", "116=mpg\r\nqsec"})},
        {"Censored Data", on(air, {"--command", "32981", "--input", "116=Temp", "--input", "122=Temp > 90"})},
        {"Subset Analysis", on(cars, {"--command", "32984", "--input", "116=mpg", "--input", "122=cyl"})},
        {"Weibull Analysis", on(air, {"--command", "32988", "--input", "116=Wind"})},
        {"Life Tables (Times)", on(cars, {"--command", "33006", "--input", "116=mpg", "--input", "261=am"})},
        {"Analyze Experiment", on(steepest, {"--command", "32904", "--input", "116=y"})},
    };
    return all;
}

// The dialogs that push buttons of the analysis' options open: the response plots' ranges of the
// experiment's three factors and the values they are held at.
std::vector<Opened> openedDialogs(const Launch& launch)
{
    // The name is turned into a std::string so that the text is compared; comparing the two const
    // char pointers would compare addresses.
    if (std::string(launch.name) != "Analyze Experiment")
        return {};
    const std::vector<int> factors = {141, 142, 143, 144, 145, 146, 147, 148, 149};
    // Two openers lead to the same template, one through item 12 and one through item 13, and both
    // are swept: 2 openers x 9 fields x 4 extremes make 72 runs.
    return {{{"--option", "12:119=1"}, 601, factors}, {{"--option", "13:119=1"}, 601, factors}};
}

// One run: a field of a dialog at an extreme.
struct Typed {
    // The arguments appended to those of the launch: a switch and its value, preceded by the
    // opener's pair when a push button has to open the dialog first.
    std::vector<std::string> setting;
    std::string what;
};

// The fields the run lists: "=== fields ITEM TEMPLATE: ID ...".
std::vector<Typed> fieldsOf(const Launch& launch, const fs::path& folder)
{
    // A copy, because the launch belongs to the shared table and the runs that follow must not
    // receive --list-fields.
    std::vector<std::string> arguments = launch.arguments;
    arguments.push_back("--list-fields");
    const Finished listed =
        runOrvan(arguments, {.modules = ORVAN_REGRESSION_MODULE_DIR, .folder = folder});
    // An EXPECT rather than an ASSERT, since a fatal assertion cannot be used in a function that
    // returns a value. After a failure the output is still parsed for whatever it lists.
    EXPECT_EQ(listed.status, 0) << listed.err;
    std::vector<Typed> typed;
    std::istringstream lines(listed.out);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string marks, kind, dialog;
        int item = 0;
        // Lines of any other form are skipped. The template is read as a word because its colon is
        // attached: "=== fields 3 601: 141 142" gives item 3, dialog "601:" and then the fields
        // 141 and 142, which become eight entries.
        if (!(words >> marks >> kind >> item >> dialog) || marks != "===" || kind != "fields")
            continue;
        int field = 0;
        // Stops at the end of the line or at the first word that is not an integer.
        while (words >> field)
            for (const char* value : kExtremes) {
                const std::string set = std::to_string(field) + "=" + value;
                const std::string what = "item " + std::to_string(item) + " dialog " + dialog + " field " + set;
                // Item 0 stands for the input dialogs and is set with --input FIELD=VALUE; any
                // other item is set with --option ITEM:FIELD=VALUE, such as "3:141=1e300". The
                // template number goes only into the label.
                typed.push_back({item == 0 ? std::vector<std::string>{"--input", set}
                                           : std::vector<std::string>{"--option", std::to_string(item) + ":" + set},
                                 what});
            }
    }
    for (const Opened& opened : openedDialogs(launch))
        for (const int field : opened.fields)
            for (const char* value : kExtremes) {
                const std::string set = std::to_string(opened.dialog) + ":" + std::to_string(field) + "=" + value;
                // The opener comes first and the extreme after it, for example --option 12:119=1
                // --dialog 601:141=1e300. The copy leaves the opener unchanged for the next value.
                std::vector<std::string> setting = opened.opener;
                setting.insert(setting.end(), {"--dialog", set});
                typed.push_back({setting, opened.opener[1] + " dialog " + set});
            }
    // With an empty list the loop of the test would run nothing and pass, so a listing that yields
    // no fields has to fail here.
    EXPECT_FALSE(typed.empty()) << launch.name << " lists no field:\n" << listed.out << listed.err;
    return typed;
}

// The parameter is a pair: the position of the analysis in launches() and the shard, from 0 to
// kShards - 1.
class DialogExtremesRun : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(DialogExtremesRun, NoValueTypedIntoADialogEndsTheProgram)
{
    const auto [index, shard] = GetParam();
    const Launch& launch = launches()[static_cast<std::size_t>(index)];
    SCOPED_TRACE(launch.name);
    const TempDir folder;
    // Each shard lists the fields again for itself. The shards together cover all entries only if
    // these listings agree in content and order.
    const std::vector<Typed> typed = fieldsOf(launch, folder.path());
    // Takes every eighth entry from the shard's own number on, so no entry falls to two shards.
    // With 20 entries shard 3 runs 3, 11 and 19, and shard 4 runs 4 and 12; with fewer than eight,
    // the highest shards only do the listing.
    for (std::size_t k = static_cast<std::size_t>(shard); k < typed.size(); k += kShards) {
        SCOPED_TRACE(typed[k].what);
        std::vector<std::string> arguments = launch.arguments;
        arguments.insert(arguments.end(), typed[k].setting.begin(), typed[k].setting.end());
        arguments.insert(arguments.end(), {"--commentator", "on"});
        const Finished run = runOrvan(arguments, {.modules = ORVAN_REGRESSION_MODULE_DIR, .folder = folder.path()});
        // Statuses 0 to 3 all pass, because refusing the value is as acceptable as computing with
        // it. The check is not fatal, so the remaining values of the shard are still tried.
        EXPECT_TRUE(run.status >= 0 && run.status <= 3) << typed[k].what << ": status " << run.status << "\n"
                                                        << run.err.substr(0, 600);
        // "terminate called" is what the GNU C++ runtime prints when an exception is not caught.
        // It is looked for separately, so that such an end fails the test even if the status is
        // within the accepted range.
        EXPECT_EQ(run.err.find("terminate called"), std::string::npos) << typed[k].what << "\n" << run.err;
    }
}

// Combine varies the shard fastest, so the number in a test's name is index x 8 + shard: number 19
// is shard 3 of the entry at index 2, the Box-and-Whisker Plot. The cast keeps both ranges of int,
// to match the tuple of the fixture.
INSTANTIATE_TEST_SUITE_P(Analyses, DialogExtremesRun,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(launches().size())),
                                            ::testing::Range(0, kShards)));

} // namespace
} // namespace orvan::test

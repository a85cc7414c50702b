// Every module analysis, launched by its menu command on a sample with its input dialog's fields
// typed, comes back from its Casebook under the title its launch gave it: the window of a
// reopened analysis has no title of its own and is titled from its record, as each module titles
// the windows it launches. The design commands' design-attributes windows are among them.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "records/module_analyses.h"
#include "tests/support/test_support.h"
#include "tests/tools/in_process_run.h"

namespace orvan::test {
namespace {

namespace fs = std::filesystem;

constexpr int kCreateDesign = 32901;
constexpr int kOpenDesign = 32902;
constexpr int kAugmentDesign = 32903;

// A launch on a sample (a file of samples/, "FOLDER/NAME" a file of the tests' data, "@DIR@/NAME"
// a file the steps before it leave in the launch's own folder, empty for none).
struct Launch {
    const char* sample;
    std::vector<std::string> arguments;
    std::vector<std::vector<std::string>> before = {};
};

const std::vector<std::string> kScreeningDesign = {"--command", "32901", "--save-data", "@DIR@/design.kdx"};
const std::vector<std::string> kMixtureDesign = {
    "--command",  "32901",     "--dialog",  "570:178=1", "--dialog",    "570:142=3",         "--dialog",
    "572:141=y",  "--dialog",  "574:347=1", "--dialog",  "640:177=1",   "--dialog",          "640:107=1",
    "--dialog",   "640:108=0", "--save-data", "@DIR@/design.kdx"};

// Responses typed into the design's column, then the analysis of the experiment.
std::vector<std::string> experiment(int column, int rows, const std::string& response)
{
    std::vector<std::string> arguments;
    for (int row = 1; row <= rows; ++row)
        arguments.insert(arguments.end(), {"--type", std::to_string(column) + "," + std::to_string(row) + "=" +
                                                         std::to_string(row * 37 % 11 + row)});
    arguments.insert(arguments.end(), {"--command", "32904", "--input", "116=" + response});
    return arguments;
}

const std::vector<Launch>& launches()
{
    const std::string study = "COUNT(0,149,1)";
    const std::vector<std::string> gageStudy = {"--input", "116=TRUNCATE(" + study + "/50)",
                                                "--input", "122=TRUNCATE((" + study + "-50*TRUNCATE(" + study + "/50))/5)",
                                                "--input", "261=" + study + "-5*TRUNCATE(" + study + "/5)",
                                                "--input", "265=Sepal.Leng"};
    const auto with = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::vector<std::string> monthly = {"--input", "116=passengers", "--input", "178=1",
                                              "--input", "142=1/49",       "--input", "143=12"};
    static const std::vector<Launch> all = {
        // Quality: Pareto of observations and of tabulated counts, the charts of subgroups by
        // their observations and by their statistics, of individuals and of attributes.
        {"iris.kd3", {"--command", "32875", "--input", "116=Species"}},
        {"mtcars.kd3", {"--command", "32875", "--input", "177=1", "--input", "122=carb", "--input", "265=cyl"}},
        {"airquality.kd3",
         {"--command", "32876", "--input", "116=Temp", "--input", "122=100", "--input", "261=80", "--input", "265=60"}},
        {"airquality.kd3", {"--command", "32877", "--input", "116=Temp", "--input", "265=5"}},
        {"airquality.kd3",
         {"--command", "32877", "--input", "177=1", "--input", "122=Temp", "--input", "261=Wind", "--input", "265=5"}},
        {"airquality.kd3", {"--command", "32878", "--input", "116=Temp", "--input", "265=5"}},
        {"airquality.kd3", {"--command", "32879", "--input", "116=Temp", "--input", "265=5"}},
        {"airquality.kd3", {"--command", "32880", "--input", "116=Temp"}},
        {"iris.kd3", {"--command", "32881", "--field", "1=Petal.Widt/3", "--field", "2=50"}},
        {"mtcars.kd3", {"--command", "32882", "--field", "1=carb", "--field", "2=10"}},
        {"mtcars.kd3", {"--command", "32883", "--field", "1=carb", "--field", "2=gear"}},
        {"mtcars.kd3", {"--command", "32884", "--field", "1=carb"}},
        {"airquality.kd3", {"--command", "32885", "--input", "116=Temp", "--input", "265=5"}},
        {"airquality.kd3", {"--command", "32886", "--input", "116=Temp", "--input", "265=5"}},
        {"airquality.kd3", {"--command", "32887", "--input", "116=Temp", "--input", "265=5"}},
        {"iris.kd3", {"--command", "32888", "--input", "116=Sepal.Leng\r\nSepal.Widt\r\nPetal.Leng"}},
        {"iris.kd3", {"--command", "32889", "--input", "141=2", "--input", "142=4", "--input", "143=3"}},
        {"mtcars.kd3", {"--command", "32890", "--input", "141=Top"}},
        {"airquality.kd3", {"--command", "32891", "--input", "116=Temp"}},
        {"airquality.kd3", {"--command", "32892", "--input", "116=Temp"}},
        {"airquality.kd3", {"--command", "32893", "--input", "116=Temp"}},
        {"iris.kd3", {"--command", "32894", "--input", "116=Sepal.Leng", "--input", "122=Petal.Leng"}},
        {"iris.kd3", with({"--command", "32895"}, gageStudy)},
        {"iris.kd3", with({"--command", "32896"}, gageStudy)},
        // Time series.
        {"AirPassengers.kd3", with({"--command", "32897"}, monthly)},
        {"AirPassengers.kd3", with({"--command", "32898"}, monthly)},
        {"AirPassengers.kd3", with({"--command", "32899"}, monthly)},
        {"AirPassengers.kd3", with({"--command", "32900"}, monthly)},
        // Designs of the three classes created, a design opened and augmented, and the analyses
        // of a screening and of a mixture experiment.
        {"", {"--command", "32901"}},
        {"", {"--command", "32901", "--dialog", "570:177=1"}},
        {"", {kMixtureDesign.begin(), kMixtureDesign.end() - 2}},
        {"@DIR@/design.kdx", {"--command", "32902"}, {kScreeningDesign}},
        {"@DIR@/design.kdx", {"--command", "32903"}, {kScreeningDesign}},
        {"@DIR@/design.kdx", experiment(5, 8, "Var_1"), {kScreeningDesign}},
        {"@DIR@/design.kdx", experiment(5, 10, "y"), {kMixtureDesign}},
        // Multivariate methods.
        {"iris.kd3", {"--command", "32905", "--input", "116=Sepal.Leng\r\nSepal.Widt\r\nPetal.Leng"}},
        {"mtcars.kd3", {"--command", "32906", "--input", "116=mpg\r\ndisp\r\nhp\r\ndrat\r\nwt\r\nqsec"}},
        {"iris.kd3", {"--command", "32907", "--input", "116=Sepal.Leng\r\nSepal.Widt"}},
        {"iris.kd3", {"--command", "32908", "--input", "116=Species", "--input", "671=Sepal.Leng\r\nSepal.Widt"}},
        {"mtcars.kd3", {"--command", "32909", "--input", "116=disp\r\nhp\r\nwt", "--input", "671=mpg\r\nqsec"}},
        // The second basic-statistics module.
        {"mtcars.kd3", {"--command", "32926"}},
        {"mtcars.kd3", {"--command", "32927"}},
        {"mtcars.kd3", {"--command", "32928"}},
        {"mtcars.kd3", {"--command", "32929"}},
        {"mtcars.kd3", {"--command", "32930", "--input", "116=mpg", "--input", "122=wt"}},
        {"mtcars.kd3", {"--command", "32931", "--input", "116=mpg", "--input", "122=cyl\r\ngear\r\n"}},
        {"mtcars.kd3", {"--command", "32932"}},
        // Regression models; calibration fitting a model and predicting from a saved one.
        {"iris.kd3",
         {"--command", "32963", "--field", "1=Sepal.Leng", "--field", "2=Species", "--field", "3=Petal.Leng"}},
        {"mtcars.kd3", {"--command", "32964", "--field", "1=mpg", "--field", "2=wt"}},
        {"@DIR@/model.kd3",
         {"--command", "32964", "--input", "177=1", "--field", "1=mpg", "--field", "3=MS"},
         {{"--data", "mtcars.kd3", "--command", "32964", "--field", "1=mpg", "--field", "2=wt", "--save-results",
           "107=MS", "--save-data", "@DIR@/model.kd3"}}},
        {"mtcars.kd3", {"--command", "32965", "--field", "1=mpg", "--field", "2=wt", "--field", "3=am"}},
        {"mtcars.kd3", {"--command", "32966", "--field", "1=mpg", "--field", "2=wt\r\nhp\r\ndisp"}},
        {"mtcars.kd3",
         {"--command", "32967", "--field", "1=mpg", "--field", "2=a*EXP(b*wt)", "--dialog", "781:141=40", "--dialog",
          "781:142=-0.3"}},
        {"mtcars.kd3", {"--command", "32968", "--field", "1=mpg", "--field", "2=wt\r\nhp\r\ndisp"}},
        {"mtcars.kd3", {"--command", "32969", "--field", "1=am", "--field", "3=wt\r\nhp"}},
        // The third basic-statistics module.
        {"faithful.kd3", {"--command", "32829", "--input", "116=waiting"}},
        {"mtcars.kd3", {"--command", "32976", "--input", "142=1", "--input", "144=1", "--input", "261=x*y"}},
        {"faithful.kd3", {"--command", "32977", "--input", "116=eruptions"}},
        {"mtcars.kd3", {"--command", "32978", "--input", "261=wt", "--input", "122=mpg", "--input", "265=hp"}},
        {"mtcars.kd3", {"--command", "32980", "--input", "116=mpg\r\nqsec\r\n"}},
        {"airquality.kd3", {"--command", "32981", "--input", "116=Temp", "--input", "122=Temp > 90"}},
        {"iris.kd3", {"--command", "32984", "--input", "116=Petal.Leng", "--input", "122=Species"}},
        {"mtcars.kd3", {"--command", "32786", "--input", "141=Top"}},
        {"tervale/intervals.csv",
         {"--command", "32987", "--input", "116=W", "--input", "122=F\r\n", "--input", "261=C\r\n"}},
        {"airquality.kd3", {"--command", "32988", "--input", "116=Wind"}},
        {"airquality.kd3", {"--command", "33006", "--input", "116=Wind", "--input", "261=Month"}},
    };
    return all;
}

// The sample's path, or the file the steps before the launch left in its folder.
std::string placed(std::string argument, const fs::path& folder)
{
    for (std::size_t at; (at = argument.find("@DIR@")) != std::string::npos;)
        argument.replace(at, 5, folder.string());
    if (argument.size() > 4 && argument.find('/') == std::string::npos &&
        (argument.ends_with(".kd3") || argument.ends_with(".kdx")))
        return (fs::path(ORVAN_SOURCE_DIR) / "samples" / argument).string();
    if (const auto slash = argument.find('/'); slash != std::string::npos && argument.ends_with(".csv"))
        return dataFile(argument.substr(0, slash), argument.substr(slash + 1)).string();
    return argument;
}

// One run of orvan-run in this process; what it printed.
std::string run(const std::vector<std::string>& given, const fs::path& folder)
{
    std::vector<std::string> arguments{"--time", "1000000000", "--items", "1"};
    for (const std::string& argument : given)
        arguments.push_back(placed(argument, folder));
    return runInThisProcess(arguments);
}

// The titles of the "=== analysis SLOT: TITLE" lines, in order.
std::vector<std::string> titles(const std::string& out)
{
    std::vector<std::string> found;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("=== analysis "))
            found.push_back(line.substr(line.find(": ") + 2));
    return found;
}

int commandOf(const Launch& launch)
{
    for (std::size_t k = 0; k + 1 < launch.arguments.size(); ++k)
        if (launch.arguments[k] == "--command")
            return std::stoi(launch.arguments[k + 1]);
    return 0;
}

// Saved with its data file, the Casebook is opened by a second run, which launches the analysis
// again as the first did: the reopened window is printed first, the launched one last.
TEST(ModuleAnalysisTitles, EveryModuleAnalysisReopensUnderTheTitleItsLaunchGaveIt)
{
    std::set<int> launched;
    for (const Launch& launch : launches()) {
        const int command = commandOf(launch);
        SCOPED_TRACE(testing::Message() << "command " << command << " on " << launch.sample);
        launched.insert(command);
        const TempDir folder;
        for (const auto& step : launch.before)
            run(step, folder.path());
        std::vector<std::string> first;
        if (*launch.sample)
            first = {"--data", launch.sample};
        first.insert(first.end(), launch.arguments.begin(), launch.arguments.end());
        // The Casebook names a data file of its own: the sheet is saved first, as a user must
        // save an imported or a new one.
        const bool design = std::string(launch.sample).ends_with(".kdx") || !*launch.sample;
        const std::string saved = design ? "@DIR@/saved.kdx" : "@DIR@/saved.kd3";
        first.insert(first.end(), {"--save-data", saved, "--save-casebook", "@DIR@/titles.vxp"});
        run(first, folder.path());
        // The saved file is also the one Open Design asks for.
        std::vector<std::string> again;
        if (*launch.sample)
            again = {"--data", saved};
        again.insert(again.end(), {"--casebook", "@DIR@/titles.vxp"});
        again.insert(again.end(), launch.arguments.begin(), launch.arguments.end());
        const std::vector<std::string> shown = titles(run(again, folder.path()));
        if (shown.size() < 2) {
            ADD_FAILURE() << "the analysis did not reopen and launch again";
            continue;
        }
        EXPECT_FALSE(shown.back().empty());
        EXPECT_EQ(shown.front(), shown.back()) << "reopened, then launched";
    }
    for (const records::ModuleAnalysis* analysis : records::kModuleAnalyses)
        EXPECT_TRUE(analysis->command == 0 || launched.contains(analysis->command))
            << "no launch of command " << analysis->command;
    for (const int command : {kCreateDesign, kOpenDesign, kAugmentDesign})
        EXPECT_TRUE(launched.contains(command)) << command;
}

} // namespace
} // namespace orvan::test

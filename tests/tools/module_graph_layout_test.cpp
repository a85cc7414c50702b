// Every graph pane of the module analyses, built by orvan-run's own run on the shipped samples
// and drawn onto a recording canvas at the sizes a pane takes (a window of one graph, and a
// window that shows several or is small): the boxes of the drawn texts (titles, subtitles,
// axis titles, tick labels, label scales, legend entries) must not overlap one another, the
// titles must stay off the plot, and every text must stay inside the pane.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/graph.h"
#include "graphics/lumira.h"
#include "platform/canvas_outputs.h"
#include "platform/canvas_recording.h"
#include "tests/support/test_support.h"
#include "tests/graphics/graph_layout_check.h"
#include "tools/headless_run.h"
#include "tools/run_options.h"

namespace orvan::test {
namespace {

namespace fs = std::filesystem;

struct ModuleRun {
    const char* name;
    const char* sample;
    std::vector<std::string> arguments;
};

std::ostream& operator<<(std::ostream& out, const ModuleRun& run)
{
    return out << run.name;
}

const std::vector<ModuleRun>& moduleRuns()
{
    static const std::vector<ModuleRun> runs = {
        // Time series (months from 1/49, a season of 12).
        {"TimeSeriesDescriptive",
         "AirPassengers.kd3",
         {"--command", "32897", "--input", "116=passengers", "--input", "178=1", "--input", "142=1/49", "--input",
          "143=12"}},
        {"Smoothing",
         "AirPassengers.kd3",
         {"--command", "32898", "--input", "116=passengers", "--input", "178=1", "--input", "142=1/49", "--input",
          "143=12"}},
        {"SeasonalDecomposition",
         "AirPassengers.kd3",
         {"--command", "32899", "--input", "116=passengers", "--input", "178=1", "--input", "142=1/49", "--input",
          "143=12"}},
        {"Forecasting",
         "AirPassengers.kd3",
         {"--command", "32900",    "--input",  "116=passengers", "--input",  "178=1",    "--input",
          "142=1/49",  "--input",  "143=12",   "--option",       "1:182=1",  "--option", "1:543=1",
          "--option",  "1:235=1",  "--option", "1:149=0",        "--option", "1:253=1",  "--option",
          "1:313=1",   "--option", "1:378=1",  "--option",       "1:379=1",  "--option", "1:108=0"}},
        // Quality.
        {"ProcessCapability",
         "airquality.kd3",
         {"--command", "32876", "--input", "116=Temp", "--input", "122=100", "--input", "261=80", "--input", "265=60"}},
        {"Pareto", "iris.kd3", {"--command", "32875", "--input", "116=Species"}},
        {"XbarRChart", "airquality.kd3", {"--command", "32877", "--input", "116=Temp", "--input", "265=5"}},
        {"IndividualsChart", "airquality.kd3", {"--command", "32880", "--input", "116=Temp"}},
        {"CChart", "airquality.kd3", {"--command", "32884", "--input", "116=Month"}},
        {"EwmaChart", "airquality.kd3", {"--command", "32892", "--input", "116=Temp"}},
        {"CusumChart", "airquality.kd3", {"--command", "32893", "--input", "116=Temp"}},
        {"MovingAverageChart", "airquality.kd3", {"--command", "32891", "--input", "116=Temp"}},
        {"MultivariateChart",
         "iris.kd3",
         {"--command", "32888", "--input", "116=Sepal.Leng\r\nSepal.Widt\r\nPetal.Leng"}},
        // Second basic-statistics module.
        {"ProbabilityDistributions", "mtcars.kd3", {"--command", "32932", "--input", "234=1"}},
        {"NormalDistribution", "mtcars.kd3", {"--command", "32932"}},
        {"OneSampleTests", "mtcars.kd3", {"--command", "32926", "--input", "142=0.3"}},
        {"TwoSampleTests", "mtcars.kd3", {"--command", "32928", "--input", "141=3", "--input", "177=1"}},
        {"PolynomialRegression", "mtcars.kd3", {"--command", "32930", "--input", "116=mpg", "--input", "122=hp"}},
        {"VarianceComponents",
         "iris.kd3",
         {"--command", "32931", "--input", "116=Sepal.Leng", "--input", "122=Species\r\n"}},
        // Life data, distribution fitting and special plots.
        {"Weibull", "airquality.kd3", {"--command", "32988", "--input", "116=Temp"}},
        {"DistributionFitting", "faithful.kd3", {"--command", "32829", "--input", "116=eruptions"}},
        {"SubsetStatistics", "iris.kd3", {"--command", "32984", "--input", "116=Petal.Leng", "--input", "122=Species"}},
        {"RowwiseStatistics", "mtcars.kd3", {"--command", "32980", "--input", "116=mpg\r\nhp\r\nwt"}},
        {"DotDiagram", "faithful.kd3", {"--command", "32977", "--input", "116=eruptions"}},
        {"BubbleChart",
         "mtcars.kd3",
         {"--command", "32978", "--input", "261=mpg", "--input", "122=hp", "--input", "265=wt"}},
        {"SurfacePlot",
         "mtcars.kd3",
         {"--command", "32976", "--input", "142=1", "--input", "144=1", "--input", "261=sin(3*x)*cos(3*y)"}},
        {"LifeTables", "airquality.kd3", {"--command", "33006", "--input", "116=Temp"}},
        // Regression models.
        {"GeneralLinearModels",
         "iris.kd3",
         {"--command", "32963", "--field", "1=Sepal.Leng", "--field", "2=Species", "--field", "3=Petal.Leng"}},
        {"CalibrationModels", "mtcars.kd3", {"--command", "32964", "--field", "1=mpg", "--field", "2=hp"}},
        {"RegressionLines",
         "mtcars.kd3",
         {"--command", "32965", "--field", "1=mpg", "--field", "2=hp", "--field", "3=am"}},
        {"ModelSelection",
         "mtcars.kd3",
         {"--command", "32966", "--field", "1=mpg", "--field", "2=hp\r\nwt\r\ndisp\r\nqsec"}},
        {"NonlinearRegression",
         "faithful.kd3",
         {"--command", "32967", "--field", "1=waiting", "--field", "2=a+b*eruptions", "--dialog", "781:141=30",
          "--dialog", "781:142=10"}},
        {"RidgeRegression",
         "mtcars.kd3",
         {"--command", "32968", "--field", "1=mpg", "--field", "2=hp\r\nwt\r\ndisp\r\nqsec"}},
        {"LogisticRegression", "mtcars.kd3", {"--command", "32969", "--field", "1=am", "--field", "3=wt\r\nhp"}},
        // Multivariate methods.
        {"PrincipalComponents",
         "iris.kd3",
         {"--command", "32905", "--input", "116=Sepal.Leng\r\nSepal.Widt\r\nPetal.Leng\r\nPetal.Widt"}},
        {"FactorAnalysis",
         "mtcars.kd3",
         {"--command", "32906", "--input", "116=mpg\r\nhp\r\nwt\r\ndisp\r\nqsec\r\ndrat"}},
        {"ClusterAnalysis",
         "iris.kd3",
         {"--command", "32907", "--input", "116=Sepal.Leng\r\nSepal.Widt\r\nPetal.Leng\r\nPetal.Widt"}},
        {"DiscriminantAnalysis",
         "iris.kd3",
         {"--command", "32908", "--input", "116=Species", "--input",
          "671=Sepal.Leng\r\nSepal.Widt\r\nPetal.Leng\r\nPetal.Widt"}},
        {"CanonicalCorrelations",
         "mtcars.kd3",
         {"--command", "32909", "--input", "116=mpg\r\nhp", "--input", "671=wt\r\ndisp\r\nqsec"}},
    };
    return runs;
}

// The pane sizes checked: a pane of its own, a pane of a window showing several graphs side by
// side, and a small window.
constexpr platform::Size kPaneSizes[] = {{640, 480}, {560, 230}, {320, 240}};

class ModuleGraphLayout : public ::testing::TestWithParam<ModuleRun> {};

TEST_P(ModuleGraphLayout, DrawnTextsNeitherOverlapNorLeaveThePane)
{
    const ModuleRun& run = GetParam();
    std::vector<std::string> arguments = {"--data", (fs::path(ORVAN_SOURCE_DIR) / "samples" / run.sample).string(),
                                          "--commentator", "off"};
    arguments.insert(arguments.end(), run.arguments.begin(), run.arguments.end());
    const auto parsed = run::parseRunArguments(arguments);
    ASSERT_TRUE(parsed.options) << parsed.error;
    run::RunOptions options = *parsed.options;
    int graphs = 0;
    std::vector<std::string> faults;
    options.graphVisitor = [&](int item, int graphNumber) {
        if (!lumira::GetGraphPointer(graphNumber))
            return;
        ++graphs;
        // With ORVAN_LAYOUT_PICTURES set, each graph checked is also written there as a picture.
        if (const char* folder = std::getenv("ORVAN_LAYOUT_PICTURES"))
            for (const platform::Size size : kPaneSizes) {
                platform::ImageOutput picture(size);
                lumira::Redraw(graphNumber, nullptr, picture.canvas(), 1.0, 0, nullptr, 0);
                picture.savePng(fs::path(folder) /
                                (std::string(run.name) + "-" + std::to_string(item) + "-" + std::to_string(size.width) +
                                 "x" + std::to_string(size.height) + ".png"));
            }
        for (const platform::Size size : kPaneSizes)
            for (const std::string& fault : layoutFaults(graphNumber, size))
                faults.push_back("item " + std::to_string(item) + " at " + std::to_string(size.width) + "x" +
                                 std::to_string(size.height) + ": " + fault);
    };
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(run::runHeadless(options, out, err), run::kRunDone) << err.str();
    EXPECT_GT(graphs, 0);
    std::string all;
    for (const std::string& fault : faults)
        all += fault + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << all;
}

INSTANTIATE_TEST_SUITE_P(Samples, ModuleGraphLayout, ::testing::ValuesIn(moduleRuns()),
                         [](const ::testing::TestParamInfo<ModuleRun>& info) { return std::string(info.param.name); });

} // namespace
} // namespace orvan::test

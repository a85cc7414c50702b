// Every graph pane of the program's and the modules' analyses, built by orvan-run's own run on
// the shipped samples and drawn onto a recording canvas at the sizes a pane takes (a window of
// one graph, a window that shows several or is small, a maximised window showing five to seven
// graphs one under another): the boxes of the drawn texts (titles, subtitles, axis titles, tick
// labels, label scales, legend entries) must not overlap one another, nothing but the data's own
// texts may lie on the plot, an axis title stands out of its labels' row, no line drawn runs
// through a text, and every text must stay inside the pane; each legend sample stands on the line of its entry's text,
// the entries in the order they are set, none left out alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include "graphics/graph.h"
#include "graphics/lumira.h"
#include "graphics/text_arrangement.h"
#include "platform/canvas_outputs.h"
#include "platform/canvas_recording.h"
#include "tests/support/test_support.h"
#include "tests/graphics/graph_layout_check.h"
#include "tools/headless_run.h"
#include "tools/run_options.h"

namespace orvan::test {
namespace {

namespace fs = std::filesystem;

// A run on a sample (a file of samples/, or of the tests' data where no sample fits the
// analysis: "data/NAME" a public data set, "FOLDER/NAME" an analysis' own file); "@DIR@" in an
// argument stands for a folder of the run's own, where the steps before it (making a design)
// leave their files.
struct AnalysisRun {
    const char* name;
    const char* sample;
    std::vector<std::string> arguments;
    std::vector<std::vector<std::string>> before = {};
};

std::ostream& operator<<(std::ostream& out, const AnalysisRun& run)
{
    return out << run.name;
}

// The responses of a design's ten runs typed into its sheet's column, then the analysis.
std::vector<std::string> withResponses(int column, std::vector<std::string> analysis)
{
    static const char* const kMpg[] = {"21", "21", "22.8", "21.4", "18.7", "18.1", "14.3", "24.4", "22.8", "19.2"};
    std::vector<std::string> arguments;
    for (int row = 1; row <= 10; ++row)
        arguments.insert(arguments.end(),
                         {"--type", std::to_string(column) + "," + std::to_string(row) + "=" + kMpg[row - 1]});
    arguments.insert(arguments.end(), analysis.begin(), analysis.end());
    return arguments;
}

const std::vector<AnalysisRun>& analysisRuns()
{
    static const std::vector<AnalysisRun> runs = {
        // The program's own analyses.
        {"OneVariable", "mtcars.kd3", {"--command", "32788", "--field", "1=mpg"}},
        {"OneColumnScatter", "mtcars.kd3", {"--command", "32777", "--field", "1=mpg"}},
        {"BoxPlot", "mtcars.kd3", {"--command", "32782", "--field", "1=mpg"}},
        {"Histogram", "mtcars.kd3", {"--command", "32830", "--field", "1=mpg"}},
        {"NormalPlot", "mtcars.kd3", {"--command", "32783", "--field", "1=mpg"}},
        {"SimpleRegression", "mtcars.kd3", {"--command", "32793", "--field", "1=mpg", "--field", "2=wt"}},
        {"MultipleRegression",
         "mtcars.kd3",
         {"--command", "32794", "--field", "1=mpg", "--field", "2=wt\r\nhp\r\ndisp"}},
        {"XYScatterplot", "mtcars.kd3", {"--command", "32778", "--field", "1=mpg", "--field", "2=wt"}},
        {"XYZScatterplot",
         "mtcars.kd3",
         {"--command", "32779", "--field", "1=mpg", "--field", "2=wt", "--field", "3=hp"}},
        {"MultipleXYPlot", "mtcars.kd3", {"--command", "32780", "--field", "1=mpg\r\nqsec", "--field", "3=wt"}},
        {"MultipleXYZPlot",
         "mtcars.kd3",
         {"--command", "32781", "--field", "1=mpg\r\nqsec", "--field", "3=wt", "--field", "4=hp"}},
        {"Tabulation", "mtcars.kd3", {"--command", "32852", "--field", "1=cyl"}},
        {"Barchart", "mtcars.kd3", {"--command", "32784", "--field", "1=carb"}},
        {"Piechart", "mtcars.kd3", {"--command", "32785", "--field", "1=carb"}},
        {"MultipleVariable", "mtcars.kd3", {"--command", "32787", "--field", "1=mpg\r\nwt\r\nhp"}},
        {"TwoSample", "mtcars.kd3", {"--command", "32790", "--input", "177=1", "--field", "1=mpg", "--field", "2=am"}},
        {"OneWay", "mtcars.kd3", {"--command", "32791", "--field", "1=mpg", "--field", "2=cyl"}},
        {"Multifactor", "mtcars.kd3", {"--command", "32792", "--field", "1=mpg", "--field", "2=cyl\r\nam"}},
        {"Crosstabulation", "mtcars.kd3", {"--command", "32789", "--field", "1=cyl", "--field", "2=gear"}},
        {"MultipleSample", "mtcars.kd3", {"--command", "32874", "--field", "1=mpg\r\nqsec"}},
        {"ContingencyTable", "mtcars.kd3", {"--command", "32933", "--field", "1=carb\r\ngear"}},
        {"PairedSample", "mtcars.kd3", {"--command", "32935", "--field", "1=mpg", "--field", "2=qsec"}},
        {"MultipleBoxPlot", "mtcars.kd3", {"--command", "32936", "--field", "1=mpg", "--field", "2=cyl"}},
        {"TabulatedBarchart", "mtcars.kd3", {"--command", "32979", "--field", "1=carb\r\ngear"}},
        // Bars and classes named by cars' names of 16 to 19 characters, beside the axis.
        {"NamedBars", "charts/long_names.csv", {"--command", "32784", "--field", "1=hp", "--field", "2=name"}},
        {"NamedClasses", "charts/long_names.csv", {"--command", "32852", "--field", "1=name"}},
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
        // Six feeds named under their bars in two rows.
        {"ParetoOfFeeds", "data/chickwts.csv", {"--command", "32875", "--input", "116=feed"}},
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
        // Two factors of the four measures, three of whose loadings lie close together at the
        // plot's right edge, about its zero line.
        {"IrisFactors",
         "iris.kd3",
         {"--command", "32906", "--input", "116=Sepal.Leng\r\nSepal.Widt\r\nPetal.Leng\r\nPetal.Widt", "--option",
          "1:238=1", "--option", "1:142=2"}},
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
        // Gage studies: two columns measured alike, and trials of operators on parts.
        {"GageRange", "iris.kd3", {"--command", "32894", "--input", "116=Sepal.Leng", "--input", "122=Petal.Leng"}},
        {"GageAverageRange",
         "data/ToothGrowthTrials.csv",
         {"--command", "32895", "--input", "116=supp", "--input", "122=dose", "--input", "261=trial", "--input",
          "265=len"}},
        {"GageAnova",
         "data/ToothGrowthTrials.csv",
         {"--command", "32896", "--input", "116=supp", "--input", "122=dose", "--input", "261=trial", "--input",
          "265=len"}},
        // The blank charts with the user's titles and scaling.
        {"CustomChart", "mtcars.kd3", {"--command",  "32786",   "--input", "141=Top", "--input", "142=Left", "--input",
                                       "143=Bottom", "--input", "144=10",  "--input", "145=60",  "--input",  "146=10",
                                       "--input",    "147=0",   "--input", "148=100", "--input", "149=20"}},
        {"QualityCustomChart", "mtcars.kd3", {"--command", "32890", "--input", "141=Top"}},
        // Designed experiments: a 2^3 design with two centre points, a central composite design
        // and a simplex mixture design, their responses the first mpg values of mtcars.
        {"ScreeningExperiment",
         "@DIR@/centred.kdx",
         withResponses(5, {"--command", "32904", "--input", "116=Var_1"}),
         {{"--command", "32901", "--dialog", "575:141=2", "--save-data", "@DIR@/centred.kdx"}}},
        {"SurfaceExperiment",
         "@DIR@/ccd.kdx",
         withResponses(4, {"--command", "32904", "--input", "116=Var_1"}),
         {{"--command", "32901", "--dialog", "570:177=1", "--dialog", "570:142=2", "--save-data", "@DIR@/ccd.kdx"}}},
        {"MixtureExperiment",
         "@DIR@/mix.kdx",
         withResponses(5, {"--command", "32904", "--input", "116=y"}),
         {{"--command", "32901",     "--dialog",  "570:178=1", "--dialog",  "570:142=3",   "--dialog",
           "639:141=A", "--dialog",  "639:177=1", "--dialog",  "639:141=B", "--dialog",    "639:178=1",
           "--dialog",  "639:141=C", "--dialog",  "572:141=y", "--dialog",  "574:347=1",   "--dialog",
           "640:177=1", "--dialog",  "640:107=1", "--dialog",  "640:108=0", "--save-data", "@DIR@/mix.kdx"}}},
        // The charts of subgroups by standard deviation, of attributes and of smoothed subgroups.
        {"XbarSChart", "airquality.kd3", {"--command", "32878", "--input", "116=Temp", "--input", "265=5"}},
        {"XbarS2Chart", "airquality.kd3", {"--command", "32879", "--input", "116=Temp", "--input", "265=5"}},
        {"PChart", "iris.kd3", {"--command", "32881", "--field", "1=Petal.Widt/3", "--field", "2=50"}},
        {"NpChart", "mtcars.kd3", {"--command", "32882", "--field", "1=carb", "--field", "2=10"}},
        {"UChart", "mtcars.kd3", {"--command", "32883", "--field", "1=carb", "--field", "2=gear"}},
        {"SubgroupMovingAverageChart",
         "airquality.kd3",
         {"--command", "32885", "--input", "116=Temp", "--input", "265=5"}},
        {"SubgroupEwmaChart", "airquality.kd3", {"--command", "32886", "--input", "116=Temp", "--input", "265=5"}},
        {"SubgroupCusumChart", "airquality.kd3", {"--command", "32887", "--input", "116=Temp", "--input", "265=5"}},
        // Sample sizes, censored data and life intervals.
        {"OneSampleSize", "mtcars.kd3", {"--command", "32927"}},
        {"TwoSampleSize", "mtcars.kd3", {"--command", "32929"}},
        {"CensoredData", "airquality.kd3", {"--command", "32981", "--input", "116=Temp", "--input", "122=Temp > 90"}},
        // Legends of three sets of a distribution's parameters, with every graph shown.
        {"GammaDistributions",
         "mtcars.kd3",
         {"--command", "32932", "--input", "498=1", "--option", "1:142=2", "--option", "1:694=0.5", "--option",
          "1:143=5", "--option", "1:695=1"}},
        // Four clusters and three, each with its centroids in the legend.
        {"FourClusters",
         "iris.kd3",
         {"--command", "32907", "--input", "116=Sepal.Leng\r\nSepal.Widt\r\nPetal.Leng\r\nPetal.Widt", "--option",
          "1:141=4"}},
        {"ThreeClusters",
         "iris.kd3",
         {"--command", "32907", "--input", "116=Sepal.Leng\r\nSepal.Widt\r\nPetal.Leng\r\nPetal.Widt", "--option",
          "1:141=3"}},
        // The weights of two components, the names of variables at the plot's edges beside them.
        {"WeatherComponents",
         "airquality.kd3",
         {"--command", "32905", "--input", "116=Ozone\r\nSolar.R\r\nWind\r\nTemp", "--option", "1:181=1", "--option",
          "1:142=2"}},
        // Biplots of four variables, all four components extracted, whose arrows point close together.
        {"ArrestComponents",
         "data/USArrests.csv",
         {"--command", "32905", "--input", "116=Murder\r\nAssault\r\nUrbanPop\r\nRape", "--option", "1:181=1",
          "--option", "1:142=4"}},
    };
    return runs;
}

// Runs whose graphs stand in small panes: the texts under a low plot (a life table's functions,
// the levels of a variance component and the named subgroups of a control chart staggered under
// its plot, names repeated too, the factors of a main effects plot), the labels at the arrow tips of six variables'
// component weights, the three-dimensional plots of components, clusters and discriminant functions, and the means of
// two factors.
const std::vector<AnalysisRun>& smallPaneRuns()
{
    static const std::vector<AnalysisRun> runs = {
        {"LifeTableIntervals",
         "tervale/intervals.csv",
         {"--command", "32987", "--input", "116=W", "--input", "122=F\r\n", "--input", "261=C\r\n"}},
        {"BatchComponents",
         "duvale/batch.csv",
         {"--command", "32931", "--input", "116=yield", "--input", "122=batch\r\n"}},
        {"PlantComponents",
         "duvale/eight_plants.csv",
         {"--command", "32931", "--input", "116=uptake", "--input", "122=Plant\r\n"}},
        {"LabelledSubgroups",
         "quality/labelled_subgroups.csv",
         {"--command", "32877", "--input", "116=Temp", "--input", "265=5", "--field", "5=Days"}},
        // Eight subgroups of four named by their label column's first rows: January four times,
        // February four times.
        {"RepeatedSubgroupLabels",
         "quality/repeated_labels.csv",
         {"--command", "32877", "--input", "116=y", "--input", "265=g", "--input", "409=lab", "--items", "8"}},
        {"JudgeComponents",
         "multivariate/USJudgeRatings.csv",
         {"--command", "32905", "--input", "116=CONT\r\nINTG\r\nDMNR\r\nDILG\r\nCFMG\r\nDECI", "--option", "1:181=1",
          "--option", "1:142=3"}},
        {"ThreeComponents",
         "iris.kd3",
         {"--command", "32905", "--input", "116=Sepal.Leng\r\nSepal.Widt\r\nPetal.Leng\r\nPetal.Widt", "--option",
          "1:181=1", "--option", "1:142=3"}},
        {"FiveClusters",
         "iris.kd3",
         {"--command", "32907", "--input", "116=Sepal.Leng\r\nSepal.Widt\r\nPetal.Leng\r\nPetal.Widt", "--option",
          "1:141=5"}},
        {"WarpbreaksMultifactor",
         "data/warpbreaks.csv",
         {"--command", "32792", "--field", "1=breaks", "--field", "2=wool\r\ntension"}},
    };
    return runs;
}

// Runs whose graphs carry legends of many entries, keys of every kind and labels beside the plot.
const std::vector<AnalysisRun>& legendRuns()
{
    static const std::vector<AnalysisRun> runs = {
        // Slices of 44.44% down to 2.56%, named "Row 1" to "Row 6", their shares beside the pie.
        {"PiechartOfRows", "charts/slices.csv", {"--command", "32785", "--field", "1=count"}},
        // Five slices of death rates named by age groups, a legend of five hatched keys.
        {"PiechartOfDeathRates",
         "charts/vadeaths.csv",
         {"--command", "32785", "--field", "1=Rural Male", "--field", "2=age"}},
        // A key of each level of cylinders.
        {"BubbleChartByLevel",
         "mtcars.kd3",
         {"--command", "32978", "--field", "1=mpg", "--field", "2=wt", "--field", "3=hp", "--field", "4=cyl"}},
        // Two hatched boxes, the censored times stacked on the others.
        {"CensoredWeibull", "airquality.kd3", {"--command", "32988", "--field", "1=Temp", "--field", "2=Temp > 90"}},
        // Sixteen cycles of a season of nine months.
        {"SixteenCycles",
         "AirPassengers.kd3",
         {"--command", "32899", "--input", "116=passengers", "--input", "178=1", "--input", "142=1/49", "--input",
          "143=9"}},
        // Sixteen cycles of a season of twelve months, titled for a name of ten letters.
        {"SeatbeltCycles",
         "charts/seatbelts.csv",
         {"--command", "32899", "--input", "116=DriversKil", "--input", "178=1", "--input", "142=1/69", "--input",
          "143=12"}},
        // A second list of variables against a right-hand axis, the legend beside that axis' labels.
        {"TwoAxesXYPlot",
         "mtcars.kd3",
         {"--command", "32780", "--field", "1=mpg", "--field", "2=hp", "--field", "3=wt"}},
        // Contours of a fit on two quantitative factors, a line of each level beside its value.
        {"ContourOfTwoFactors", "mtcars.kd3", {"--command", "32963", "--field", "1=mpg", "--field", "3=wt\r\nhp"}},
    };
    return runs;
}

// The run of that name in the list, or none.
const AnalysisRun* namedRun(const std::vector<AnalysisRun>& runs, const std::string& name)
{
    const auto run = std::find_if(runs.begin(), runs.end(), [&](const AnalysisRun& r) { return r.name == name; });
    return run == runs.end() ? nullptr : &*run;
}

// Runs drawn with lines taller than their fonts' height: labels a pane sets in two rows under the
// plot (the levels of a variance component, named subgroups), the axis title under them; the
// cumulative percents of Pareto charts, the last one at the plot's top under the title; the axis
// titles of three-dimensional graphs (a column chart, a scatterplot, the scores of three
// components, a response surface) beyond the rows of their labels in low panes; the legend of a
// 3-D plot of two variables, which goes with its note in a small window.
std::vector<AnalysisRun> tallLineRuns()
{
    std::vector<AnalysisRun> runs;
    for (const char* name : {"BatchComponents", "PlantComponents", "LabelledSubgroups"})
        for (const AnalysisRun& run : smallPaneRuns())
            if (std::string(run.name) == name)
                runs.push_back(run);
    for (const AnalysisRun& run : analysisRuns())
        for (const char* name : {"Pareto", "ParetoOfFeeds", "Crosstabulation", "XYZScatterplot", "PrincipalComponents"})
            if (std::string(run.name) == name)
                runs.push_back(run);
    for (const AnalysisRun& run : smallPaneRuns())
        if (std::string(run.name) == "ThreeComponents")
            runs.push_back(run);
    for (const AnalysisRun& run : analysisRuns())
        if (std::string(run.name) == "MultipleXYZPlot")
            runs.push_back(run);
    for (const AnalysisRun& run : legendRuns())
        if (std::string(run.name) == "ContourOfTwoFactors")
            runs.push_back(run);
    return runs;
}

// Runs of graphs whose every text says what no other does: the predictions at a cube's corners and
// the ends of its three axes.
const std::vector<AnalysisRun>& everyLineRuns()
{
    static const std::vector<AnalysisRun> runs = {
        {"CubePlot",
         "mtcars.kd3",
         {"--command", "32963", "--field", "1=mpg", "--field", "3=wt\r\nhp\r\nqsec", "--option", "11:181=1", "--option",
          "11:119=1", "--dialog", "601:109=1", "--items", "11"}},
    };
    return runs;
}

// The pane sizes checked: a pane of its own, a pane of a window showing several graphs side by
// side, a small window; the panes of a window showing six graphs one under another, maximised
// and at 300 pixels high; those of a maximised window showing five graphs in its column on a
// screen of 1280 by 1024 pixels, and five and seven on one of 1024 by 768; the two of a
// window as it first opens on either screen; and those of a window restored on the larger
// screen showing seven, six or four graphs in a column about 280 pixels high. Only the first
// three have room for every text, and for every name beside an axis whole: elsewhere what has no
// room may be left out, the least needed first and a legend only whole; but a pane of a maximised
// window showing five graphs still names every bar beside its axis.
struct PaneSize {
    platform::Size size;
    bool everyText;     // no text is left out, no name cut short
    bool everyName;     // every name beside the vertical axis is drawn
    double scale = 1.0; // what the window scales the pane's markers by
};

// The scale a maximised window on a screen of 1600 by 1000 pixels hands a pane of its column
// (899 pixels high) for its markers: the pane's share of the column's height.
constexpr double maximisedShare(int height)
{
    return height / 899.0;
}
constexpr PaneSize kPaneSizes[] = {
    {{640, 480}, true, true},
    {{560, 230}, true, true},
    {{320, 240}, true, true},
    {{690, 120}, false, false},
    {{690, 34}, false, false},
    {{640, 170}, false, true},
    {{510, 118}, false, true},
    {{510, 84}, false, false},
    {{605, 122}, false, false},
    {{505, 122}, false, false},
    {{632, 32}, false, false},
    {{632, 37}, false, false},
    {{632, 56}, false, false},
    {{632, 96}, false, false},
    // A maximised window on a screen of 1600 by 1000 pixels showing seven, six, five or four
    // graphs in its column (each pane but the last, then the last, which takes the rest), and
    // the window as it first opens there showing one; a small window's panes.
    {{795, 121}, false, false, maximisedShare(121)},
    {{795, 149}, false, false, maximisedShare(149)},
    {{795, 141}, false, false, maximisedShare(141)},
    {{795, 174}, false, false, maximisedShare(174)},
    {{795, 169}, false, true, maximisedShare(169)},
    {{795, 207}, false, true, maximisedShare(207)},
    {{795, 212}, false, true, maximisedShare(212)},
    {{795, 251}, false, true, maximisedShare(251)},
    {{795, 273}, false, true},
    {{320, 200}, false, false},
    {{200, 150}, false, false},
    // Windows from small to large, as those where legends are looked at: the large ones name every
    // bar beside its axis.
    {{400, 280}, false, false},
    {{800, 600}, true, true},
    {{1400, 900}, true, true},
    {{240, 150}, false, false},
    {{690, 160}, false, false},
    {{690, 240}, false, false},
};

// Where legends are looked at too: the graph panes of a maximised window on a screen of 1600 by
// 1000 pixels, four to seven in its column (the last one a little taller), and those 690 pixels
// wide of a maximised window showing two to six graphs, which keep every legend and all the pane
// sizes' rules; and windows from small to large, where a legend names its entries apart and keeps
// its keys, and goes only with a line saying so.
struct LegendPaneSize {
    platform::Size size;
    bool keepLegend;    // a pane of a maximised window
    double scale = 1.0; // what the window scales the pane's markers by
};
constexpr LegendPaneSize kLegendPaneSizes[] = {
    {{796, 220}, true, maximisedShare(220)},
    {{796, 176}, true, maximisedShare(176)},
    {{796, 141}, true, maximisedShare(141)},
    {{796, 174}, true, maximisedShare(174)},
    {{796, 121}, true, maximisedShare(121)},
    {{796, 149}, true, maximisedShare(149)},
    {{690, 122}, true},
    {{690, 160}, true},
    {{690, 240}, true},
    {{200, 150}, false},
    {{240, 150}, false},
    {{320, 200}, false},
    {{400, 280}, false},
    {{800, 600}, false},
    {{1400, 900}, false},
};

// The labels of the data (names of points, shares of slices, values at a cube's corners) that each
// run's graphs leave out over the pane sizes where they have no room, counted (measured with the
// fixed-pitch model), every graph's and every size's together; for a graph whose texts each say
// what no other does, every text left out. A run not named here leaves none out.
const std::map<std::string, std::size_t> kLeftOutCounted = {
    {"ArrestComponents", 75},
    {"CubePlot", 35},
    {"FactorAnalysis", 6},
    {"IrisFactors", 15},
    {"JudgeComponents", 211},
    {"MixtureExperiment", 17},
    {"MultipleVariable", 90},
    {"MultivariateChart", 4},
    {"NamedClasses", 12},
    {"Pareto", 8},
    {"ParetoOfFeeds", 46},
    {"PiechartOfDeathRates", 11},
    {"PiechartOfRows", 15},
    {"ScreeningExperiment", 70},
    {"SurfaceExperiment", 35},
    {"Tabulation", 5},
    {"ThreeComponents", 122},
    {"WeatherComponents", 13},
};

class GraphPaneLayout : public ::testing::TestWithParam<AnalysisRun> {};

// What a run's graphs are looked at for beyond the layout at every pane size: their legends at
// every size where legends are looked at, or every text of a graph whose texts each say what no
// other does (a cube's corners and the ends of its axes) drawn wherever every text has room.
enum class Looked { Layout, Legends, EveryLine };

// One run on its sample (after the steps before it), visit(item, graph number) called for each
// graph it draws.
void runOnSample(const AnalysisRun& run, const std::function<void(int, int)>& visit)
{
    const TempDir folder;
    const auto placed = [&](std::string argument) {
        for (std::size_t at; (at = argument.find("@DIR@")) != std::string::npos;)
            argument.replace(at, 5, folder.path().string());
        return argument;
    };
    const auto parse = [&](const std::vector<std::string>& given) {
        std::vector<std::string> arguments{"--time", "1000000000", "--commentator", "off"};
        for (const std::string& argument : given)
            arguments.push_back(placed(argument));
        return run::parseRunArguments(arguments);
    };
    for (const auto& step : run.before) {
        const auto parsed = parse(step);
        ASSERT_TRUE(parsed.options) << parsed.error;
        std::ostringstream out;
        std::ostringstream err;
        ASSERT_EQ(run::runHeadless(*parsed.options, out, err), run::kRunDone) << err.str();
    }
    const std::string sample = run.sample;
    const auto slash = sample.find('/');
    const std::string data = sample.rfind("@DIR@", 0) == 0 ? placed(sample)
                             : sample.rfind("data/", 0) == 0 ? sharedFile(sample).string()
                             : slash != std::string::npos
                                 ? dataFile(sample.substr(0, slash), sample.substr(slash + 1)).string()
                                 : (fs::path(ORVAN_SOURCE_DIR) / "samples" / sample).string();
    std::vector<std::string> arguments = {"--data", data};
    arguments.insert(arguments.end(), run.arguments.begin(), run.arguments.end());
    const auto parsed = parse(arguments);
    ASSERT_TRUE(parsed.options) << parsed.error;
    run::RunOptions options = *parsed.options;
    options.graphVisitor = [&](int item, int graphNumber) {
        if (lumira::GetGraphPointer(graphNumber))
            visit(item, graphNumber);
    };
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(run::runHeadless(options, out, err), run::kRunDone) << err.str();
}

// One run on its sample, each of its graphs checked at every pane size (with maximisedOnly, at
// the panes of a maximised window only).
void checkPanes(const AnalysisRun& run, Looked looked = Looked::Layout, bool maximisedOnly = false,
                bool countLeftOut = true)
{
    const bool legendRun = looked == Looked::Legends;
    int graphs = 0;
    std::vector<std::string> faults;
    std::vector<std::string> textsGone;
    runOnSample(run, [&](int item, int graphNumber) {
        ++graphs;
        // With ORVAN_LAYOUT_PICTURES set, each graph checked is also written there as a picture.
        if (const char* pictures = std::getenv("ORVAN_LAYOUT_PICTURES")) {
            std::vector<std::pair<platform::Size, double>> sizes;
            for (const PaneSize& pane : kPaneSizes)
                sizes.emplace_back(pane.size, pane.scale);
            for (const LegendPaneSize& pane : kLegendPaneSizes)
                sizes.emplace_back(pane.size, pane.scale);
            for (const auto& [size, scale] : sizes) {
                platform::ImageOutput picture(size);
                lumira::Redraw(graphNumber, nullptr, picture.canvas(), scale, 0, nullptr, 0);
                picture.savePng(fs::path(pictures) /
                                (std::string(run.name) + "-" + std::to_string(item) + "-" + std::to_string(size.width) +
                                 "x" + std::to_string(size.height) + ".png"));
            }
        }
        const auto whereAt = [&](platform::Size size) {
            return "item " + std::to_string(item) + " at " + std::to_string(size.width) + "x" +
                   std::to_string(size.height);
        };
        // A legend left out at a size where it stands at one no larger either way had room (in
        // panes of some room: in lower ones what goes follows what the texts happen to meet).
        std::vector<platform::Size> shown;
        std::vector<platform::Size> leftOut;
        const auto noteLegend = [&](platform::Size size, double scale) {
            const PaneScale scaled(scale);
            if (size.height >= 48)
                (legendLeftOut(graphNumber, size) ? leftOut : shown).push_back(size);
        };
        for (const LegendPaneSize& pane : kLegendPaneSizes)
            if (pane.keepLegend || !maximisedOnly)
                noteLegend(pane.size, pane.scale);
        if (!maximisedOnly)
            for (const PaneSize& pane : kPaneSizes)
                noteLegend(pane.size, pane.scale);
        for (const platform::Size size : leftOut)
            for (const platform::Size smaller : shown)
                if (smaller.width <= size.width && smaller.height <= size.height) {
                    faults.push_back(whereAt(size) + ": the legend is left out, though it stands at " +
                                     std::to_string(smaller.width) + "x" + std::to_string(smaller.height));
                    break;
                }
        for (const LegendPaneSize& pane : kLegendPaneSizes) {
            if (maximisedOnly && !pane.keepLegend)
                continue;
            const PaneScale scaled(pane.scale);
            if (pane.keepLegend || legendRun)
                for (const std::string& fault : layoutFaults(graphNumber, pane.size))
                    faults.push_back(whereAt(pane.size) + ": " + fault);
            for (const std::string& fault : legendFaults(graphNumber, pane.size, pane.keepLegend))
                faults.push_back(whereAt(pane.size) + ": " + fault);
        }
        for (const PaneSize& pane : kPaneSizes) {
            if (maximisedOnly)
                break;
            const PaneScale scaled(pane.scale);
            const platform::Size size = pane.size;
            const std::string where = whereAt(size);
            for (const std::string& fault : layoutFaults(graphNumber, size))
                faults.push_back(where + ": " + fault);
            for (const std::string& fault : legendFaults(graphNumber, size, false))
                faults.push_back(where + ": " + fault);
            for (const std::string& line : linesLeftOut(graphNumber, looked != Looked::EveryLine))
                textsGone.push_back(where + ": \"" + line + "\"");
            // The ends of the axes stand in a small window's pane too: a cube's short depth axis
            // had no room for "52.0" of hp beside "5.424" of wt, which went without a word.
            if (looked == Looked::EveryLine && size.height >= 150)
                for (const std::string& label : tickLabelsNotDrawn(graphNumber, size))
                    faults.push_back(where + ": the tick label \"" + label + "\" is not drawn");
            if (pane.everyText && looked == Looked::EveryLine)
                for (const std::string& line : linesNotDrawn(graphNumber, size))
                    faults.push_back(where + ": the text \"" + line + "\" is not drawn");
            if (pane.everyName)
                for (const std::string& name : namesLeftOut(graphNumber, size))
                    faults.push_back(where + ": the name \"" + name + "\" beside the axis is not drawn");
            if (pane.everyText)
                for (const std::string& name : namesCut(graphNumber, size))
                    faults.push_back(where + ": the name beside the axis is cut to \"" + name + "\"");
            const lumira::Graph& graph = *lumira::GetGraphPointer(graphNumber);
            const auto& shifts = graph.textShifts;
            // A label of the data among the markers of a crowd of points (the names at a biplot's
            // arrow tips amid fifty states) may find no place clear of the others' markers even
            // there: it goes, counted with those left out.
            std::vector<int> kindOf;
            for (const records::TextElement& element : graph.record.textElements)
                kindOf.insert(kindOf.end(), static_cast<std::size_t>(std::abs(element.lineCount)), element.kind);
            const bool markers =
                std::any_of(graph.record.pointSeries.begin(), graph.record.pointSeries.end(),
                            [](const records::PointSeries& p) { return p.count > 0 && p.pointStyle > 0; });
            const auto amidMarkers = [&](std::size_t line) {
                return markers && line < kindOf.size() && lumira::isItemLabel(kindOf[line]);
            };
            if (pane.everyText)
                for (std::size_t line = 0; line < shifts.size(); ++line)
                    if (shifts[line].leftOut && !amidMarkers(line)) {
                        std::string text;
                        if (line < graph.record.displayLines.size())
                            text.assign(graph.record.displayLines[line].data(), 30);
                        faults.push_back(where + ": text line " + std::to_string(line) + " \"" + text + "\" left out");
                    }
        }
    });
    EXPECT_GT(graphs, 0);
    std::string all;
    for (const std::string& fault : faults)
        all += fault + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << all;
    // What the small panes leave out is counted: no more goes than the run's count.
    std::string gone;
    for (const std::string& line : textsGone)
        gone += line + "\n";
    const auto counted = kLeftOutCounted.find(run.name);
    const std::size_t most = counted == kLeftOutCounted.end() ? 0 : counted->second;
    if (!maximisedOnly && countLeftOut && !std::getenv("ORVAN_LAYOUT_MACHINE_FONTS")) {
        EXPECT_LE(textsGone.size(), most) << "left out at the pane sizes (" << most << " counted):\n" << gone;
    }
    if (std::getenv("ORVAN_LAYOUT_COUNTS"))
        std::cout << "COUNT " << run.name << " " << textsGone.size() << "\n";
}

TEST_P(GraphPaneLayout, DrawnTextsNeitherOverlapNorLeaveThePane)
{
    checkPanes(GetParam());
}

class TallLinePaneLayout : public ::testing::TestWithParam<AnalysisRun> {};

// Measured with lines taller than their fonts' height, as the machine's fonts draw them: a title
// made smaller to fit the room under the labels by its height alone still ran past the pane's
// foot and was left out over a plot that had room to give.
TEST_P(TallLinePaneLayout, DrawnTextsKeepTheirPlacesWithTallerLines)
{
    const TallLines tall;
    checkPanes(GetParam(), Looked::Layout, false, false);
}

class LegendPaneLayout : public ::testing::TestWithParam<AnalysisRun> {};

TEST_P(LegendPaneLayout, LegendsKeepTheirKeysAndNamesAtEverySize)
{
    checkPanes(GetParam(), Looked::Legends);
}

class EveryLinePaneLayout : public ::testing::TestWithParam<AnalysisRun> {};

TEST_P(EveryLinePaneLayout, EveryTextIsDrawnWhereThereIsRoom)
{
    checkPanes(GetParam(), Looked::EveryLine);
}

// Measured with lines taller than their fonts' height, the titles of every run's graphs stand
// clear of what stands under them at every pane size: a Pareto chart's last cumulative percent,
// set over the plot's top, had the title pressed down onto it where the plot could give the room.
TEST(TitlesWithTallLines, StandClearOfTheTextsUnderThemInEveryPane)
{
    const TallLines tall;
    std::vector<platform::Size> sizes;
    for (const PaneSize& pane : kPaneSizes)
        sizes.push_back(pane.size);
    for (const LegendPaneSize& pane : kLegendPaneSizes)
        if (std::find(sizes.begin(), sizes.end(), pane.size) == sizes.end())
            sizes.push_back(pane.size);
    for (const AnalysisRun& run : analysisRuns()) {
        SCOPED_TRACE(run.name);
        runOnSample(run, [&](int item, int graphNumber) {
            for (const platform::Size size : sizes) {
                const std::vector<DrawnText> texts = drawnTexts(graphNumber, size);
                for (const DrawnText& title : texts) {
                    if (title.kind != 1 && title.kind != 2)
                        continue;
                    for (const DrawnText& other : texts) {
                        const platform::Rect& a = title.box;
                        const platform::Rect& b = other.box;
                        if (&other != &title && a.left < b.right && b.left < a.right && a.top < b.bottom &&
                            b.top < a.bottom)
                            ADD_FAILURE() << "item " << item << " at " << size.width << "x" << size.height << ": \""
                                          << title.text << "\" lies over \"" << other.text << "\"";
                    }
                }
            }
        });
    }
}

// The legends of the 3-D cluster plots (three to five clusters and their centroids) and of a 3-D
// plot of two variables, drawn with the model's lines and with lines taller than their fonts'
// height, in a small window's panes: each stands whole, its keys and names readable, or goes with
// the line that says so (with taller lines, the box stood back for that line, the titles over it
// rose as far, and the legend went without a word).
TEST(ThreeDimensionalLegends, StandWholeOrGoWithTheirNoteInSmallWindows)
{
    std::vector<AnalysisRun> runs;
    for (const auto* list : {&analysisRuns(), &smallPaneRuns()})
        for (const AnalysisRun& run : *list)
            for (const char* name : {"ThreeClusters", "FourClusters", "FiveClusters", "MultipleXYZPlot"})
                if (std::string(run.name) == name)
                    runs.push_back(run);
    ASSERT_EQ(runs.size(), 4u);
    for (const AnalysisRun& run : runs)
        for (const bool tall : {false, true}) {
            SCOPED_TRACE(std::string(run.name) + (tall ? " with tall lines" : ""));
            std::optional<TallLines> taller;
            if (tall)
                taller.emplace();
            int graphs = 0;
            runOnSample(run, [&](int item, int graphNumber) {
                if (!lumira::GetGraphPointer(graphNumber)->record.threeDimensional())
                    return;
                ++graphs;
                for (const platform::Size size : {platform::Size{200, 150}, {240, 150}, {320, 200}, {400, 280}})
                    for (const std::string& fault : legendFaults(graphNumber, size, false))
                        ADD_FAILURE() << "item " << item << " at " << size.width << "x" << size.height << ": "
                                      << fault;
            });
            EXPECT_GT(graphs, 0);
        }
}

// Five clusters' 3-D legend beside the box, an axis title under its rows: with fonts wider than the
// model's, "Centroids" ran past the pane's edge and was cut to "Centr..." while the box had a
// hundred pixels free at its left; the box gives up its width first.
TEST(ThreeDimensionalLegends, NamesStandWholeWhereTheBoxCanGiveRoom)
{
    const AnalysisRun* run = namedRun(smallPaneRuns(), "FiveClusters");
    ASSERT_NE(run, nullptr);
    int graphs = 0;
    runOnSample(*run, [&](int item, int graphNumber) {
        if (!lumira::GetGraphPointer(graphNumber)->record.threeDimensional())
            return;
        ++graphs;
        for (const platform::Size size : {platform::Size{560, 230}, {560, 150}, {580, 150}, {600, 200}, {640, 480}})
            for (const DrawnLegendEntry& entry : drawnLegendEntries(graphNumber, size))
                EXPECT_EQ(entry.text.find("..."), std::string::npos)
                    << "item " << item << " at " << size.width << "x" << size.height << ": " << entry.text;
    });
    EXPECT_GT(graphs, 0);
}

// A pie of fifteen slices with its shares beside it: in every pane of a maximised window the plot
// gives up enough of its width for the legend to stand in columns beside the shares.
TEST(LegendPaneLayoutOfAPie, FifteenSlicesKeepTheirLegendInEveryPaneOfAMaximisedWindow)
{
    checkPanes({"PiechartOfFifteenRows", "data/women.csv", {"--command", "32785", "--field", "1=weight"}},
               Looked::Legends, true);
}

// The operator plots of the gage studies name each operator under the heading "Operators", with
// the marker and the line its series is drawn with.
TEST(GageOperatorLegend, NamesEachOperatorWithItsMarkerAndItsLine)
{
    const auto& runs = analysisRuns();
    struct Case {
        const char* run;
        std::vector<std::string> operators;
    };
    const Case cases[] = {
        {"GageRange", {"Sepal.Leng", "Petal.Leng"}},
        {"GageAverageRange", {"OJ", "VC"}},
        {"GageAnova", {"OJ", "VC"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.run);
        const auto run =
            std::find_if(runs.begin(), runs.end(), [&](const AnalysisRun& r) { return std::string(r.name) == c.run; });
        ASSERT_NE(run, runs.end());
        std::vector<DrawnLegendEntry> legend;
        runOnSample(*run, [&](int item, int graphNumber) {
            if (item == 8)
                legend = drawnLegendEntries(graphNumber, {800, 600});
        });
        ASSERT_EQ(legend.size(), c.operators.size() + 1);
        EXPECT_EQ(legend.front().text, "Operators");
        EXPECT_EQ(legend.front().markers + legend.front().lines, 0);
        for (std::size_t o = 0; o < c.operators.size(); ++o) {
            EXPECT_EQ(legend[o + 1].text, c.operators[o]);
            EXPECT_EQ(legend[o + 1].markers, 1) << c.operators[o];
            EXPECT_EQ(legend[o + 1].lines, 1) << c.operators[o];
        }
    }
}

// Names of 16 to 19 characters beside a bar chart's axis, made smaller together to fit the room
// the plot gives them: the widths of a smaller font do not follow its height exactly, and one
// still a little too wide was cut ("Lincoln Continen...") where a step smaller held it whole.
TEST(NamesBesideTheAxis, StandWholeWhereThePlotGivesThemRoom)
{
    const auto& runs = analysisRuns();
    const auto run =
        std::find_if(runs.begin(), runs.end(), [](const AnalysisRun& r) { return std::string(r.name) == "NamedBars"; });
    ASSERT_NE(run, runs.end());
    int graphs = 0;
    runOnSample(*run, [&](int, int graphNumber) {
        ++graphs;
        for (const int width : {745, 765, 785, 805, 825, 845, 865})
            for (const int height : {300, 480, 600})
                EXPECT_EQ(namesCut(graphNumber, {width, height}), std::vector<std::string>{})
                    << "at " << width << "x" << height;
    });
    EXPECT_EQ(graphs, 1);
}

// The legend of an annual subseries plot (a cycle a line) stands, in one column or in several,
// in panes where its columns fit beside the plot: a title stacked onto its first line moved it
// out with "no room".
TEST(SubseriesLegend, StandsWhereItsColumnsFit)
{
    const std::vector<std::string> subseries = {"--command", "32899", "--input", "116=passengers", "--input", "178=1",
                                                "--input",   "142=1/49", "--input", "143=12", "--items", "13"};
    const AnalysisRun runs[] = {{"TwelveCycles", "AirPassengers.csv", subseries},
                                {"SixteenCycles", "charts/sixteen_years.csv", subseries}};
    for (const AnalysisRun& run : runs) {
        int graphs = 0;
        runOnSample(run, [&](int, int graphNumber) {
            ++graphs;
            // Drawn with the machine's own fonts, as the pane draws it: the layout's stand-in
            // measure sets the title apart from the legend at these sizes.
            for (const platform::Size size : {platform::Size{320, 200}, {400, 280}, {640, 480}}) {
                platform::ImageOutput picture(size);
                lumira::Redraw(graphNumber, nullptr, picture.canvas(), 1.0, 0, nullptr, 0);
                const lumira::Graph& graph = *lumira::GetGraphPointer(graphNumber);
                // The legend goes whole: its heading stands for it.
                std::size_t headings = 0;
                std::size_t drawn = 0;
                for (std::size_t line = 0; line < graph.record.displayLines.size(); ++line) {
                    const auto& stored = graph.record.displayLines[line];
                    std::string text(stored.data(), stored.size());
                    text = text.substr(0, text.find('\0'));
                    const auto first = text.find_first_not_of(' ');
                    if (first == std::string::npos || text.substr(first, text.find_last_not_of(' ') + 1 - first) != "Cycle")
                        continue;
                    ++headings;
                    drawn += line < graph.textShifts.size() && !graph.textShifts[line].leftOut;
                }
                ASSERT_EQ(headings, 1u) << run.name;
                EXPECT_GT(drawn, 0u) << run.name << ": the legend is left out at " << size.width << "x"
                                     << size.height;
            }
        });
        EXPECT_EQ(graphs, 1) << run.name;
    }
}

// The title of a subseries plot of sixteen cycles, its legend a column as high as the pane beside
// it: made smaller to the room over the plot, it stood smaller than the legend's names (21 pixels
// over 26 at 640x480), where the plot had the height to give.
TEST(SubseriesTitle, StandsNoSmallerThanItsLegendsNames)
{
    for (const char* name : {"SixteenCycles", "SeatbeltCycles"}) {
        const AnalysisRun* run = namedRun(legendRuns(), name);
        ASSERT_NE(run, nullptr) << name;
        int graphs = 0;
        runOnSample(*run, [&](int item, int graphNumber) {
            if (item != 13)
                return;
            ++graphs;
            for (const platform::Size size : {platform::Size{640, 480}, {800, 600}, {1400, 900}}) {
                int title = 0;
                int legend = 0;
                for (const DrawnText& t : drawnTexts(graphNumber, size)) {
                    if (t.kind == 1)
                        title = t.font.height;
                    if (t.kind == 12)
                        legend = std::max(legend, t.font.height);
                }
                EXPECT_GE(title, legend) << name << " at " << size.width << "x" << size.height;
            }
        });
        EXPECT_EQ(graphs, 1) << name;
    }
}

// Two factors of iris: three loadings near the plot's right edge, two of them a few pixels apart.
// A name centred over its point that runs across the frame stands beside its point, away from the
// frame, rather than slid in over its point and its neighbour's.
TEST(IrisLoadingNames, StandOffEveryPointsMarker)
{
    const auto& runs = analysisRuns();
    const auto run =
        std::find_if(runs.begin(), runs.end(), [](const AnalysisRun& r) { return std::string(r.name) == "IrisFactors"; });
    ASSERT_NE(run, runs.end());
    const std::set<std::string> names = {"Sepal.Leng", "Sepal.Widt", "Petal.Leng", "Petal.Widt"};
    int loadings = 0;
    runOnSample(*run, [&](int item, int graphNumber) {
        for (const platform::Size size : {platform::Size{800, 600}, {640, 480}, {1400, 900}, {780, 330}}) {
            std::size_t named = 0;
            const std::vector<platform::Rect> markers = drawnMarkers(graphNumber, size);
            for (const DrawnText& t : drawnTexts(graphNumber, size)) {
                if (!names.count(t.text))
                    continue;
                ++named;
                for (const platform::Rect& m : markers) {
                    const platform::Point c{(m.left + m.right) / 2, (m.top + m.bottom) / 2};
                    EXPECT_FALSE(c.x >= t.box.left && c.x < t.box.right && c.y >= t.box.top && c.y < t.box.bottom)
                        << "item " << item << " at " << size.width << "x" << size.height << ": \"" << t.text
                        << "\" lies over the marker at " << c.x << "," << c.y;
                }
            }
            loadings += named == names.size();
        }
    });
    EXPECT_GT(loadings, 0);
}

// Names of points that crowd together: the loadings of two factors of iris (two points a few
// pixels apart near the plot's right edge) and the weights of judges' ratings on three components
// (names close together in a box). At the sizes a pane takes, from a small window to a maximised
// one, no name stands over another point's marker.
TEST(DataLabels, StandOffOtherPointsMarkers)
{
    std::vector<AnalysisRun> runs = analysisRuns();
    runs.insert(runs.end(), smallPaneRuns().begin(), smallPaneRuns().end());
    for (const char* name : {"IrisFactors", "JudgeComponents"}) {
        const auto run =
            std::find_if(runs.begin(), runs.end(), [&](const AnalysisRun& r) { return r.name == std::string(name); });
        ASSERT_NE(run, runs.end()) << name;
        int graphs = 0;
        runOnSample(*run, [&](int item, int graphNumber) {
            ++graphs;
            for (const platform::Size size :
                 {platform::Size{200, 150}, {400, 280}, {790, 262}, {800, 600}, {1600, 1000}})
                for (const std::string& fault : layoutFaults(graphNumber, size))
                    EXPECT_EQ(fault.find("over the marker"), std::string::npos)
                        << name << " item " << item << " at " << size.width << "x" << size.height << ": " << fault;
        });
        EXPECT_GT(graphs, 0) << name;
    }
}

// Names of points (a biplot's arrow tips, weights and loadings, flat and in a box) at the sizes a
// window takes, from a small one to a maximised one's low pane: each stands within a line of its
// own point, nearer it than any other point's marker, and in no row of tick labels or title (moved
// off the lines far from what they named, they were read as other points' names or as tick labels:
// "0 Assault").
TEST(NamesOfPoints, StandByTheirOwnPoints)
{
    std::vector<AnalysisRun> runs = analysisRuns();
    runs.insert(runs.end(), smallPaneRuns().begin(), smallPaneRuns().end());
    struct Pane {
        platform::Size size;
        double scale;
    };
    const Pane panes[] = {{{1400, 900}, 1.0}, {{800, 600}, 1.0}, {{640, 480}, 1.0}, {{400, 280}, 1.0},
                          {{320, 200}, 1.0},  {{796, 118}, 0.14}, {{795, 149}, maximisedShare(149)}};
    for (const char* name :
         {"JudgeComponents", "ThreeComponents", "PrincipalComponents", "ArrestComponents", "WeatherComponents",
          "IrisFactors", "FactorAnalysis"}) {
        const AnalysisRun* run = namedRun(runs, name);
        ASSERT_NE(run, nullptr) << name;
        int graphs = 0;
        runOnSample(*run, [&](int item, int graphNumber) {
            ++graphs;
            for (const Pane& pane : panes) {
                const PaneScale scaled(pane.scale);
                for (const std::string& fault : layoutFaults(graphNumber, pane.size))
                    for (const char* kind : {"pixels from its point", "nearer the marker", "row of tick labels",
                                             "stands in the row of"})
                        EXPECT_EQ(fault.find(kind), std::string::npos)
                            << name << " item " << item << " at " << pane.size.width << "x" << pane.size.height << ": "
                            << fault;
            }
        });
        EXPECT_GT(graphs, 0) << name;
    }
}

// The contours of a mixture's fitted response in the low panes a window gives it as it opens
// (about 60 pixels high): the names of the triangle's corners and of the sides across from them
// ("A=1.0" at its apex, "A=0.0" under its base) are drawn, each off the triangle and clear of the
// lines. Left out at the apex, or wedged between two contour lines over the base, one was missing
// and the other read as a contour's value.
TEST(MixtureTriangleNames, StandOffTheTriangleInALowPane)
{
    const AnalysisRun* run = namedRun(analysisRuns(), "MixtureExperiment");
    ASSERT_NE(run, nullptr);
    const std::vector<std::string> corners = {"A=1.0", "B=1.0", "C=1.0"};
    const std::vector<std::string> sides = {"A=0.0", "B=0.0", "C=0.0"};
    int contours = 0;
    runOnSample(*run, [&](int item, int graphNumber) {
        if (item != 9)
            return;
        ++contours;
        const lumira::Graph& graph = *lumira::GetGraphPointer(graphNumber);
        for (const platform::Size size : {platform::Size{632, 56}, {632, 60}, {690, 60}, {795, 62}, {560, 58}}) {
            const std::string where = std::to_string(size.width) + "x" + std::to_string(size.height);
            const std::vector<DrawnText> texts = drawnTexts(graphNumber, size);
            const auto named = [&](const std::string& name) -> const DrawnText* {
                const auto t = std::find_if(texts.begin(), texts.end(), [&](const DrawnText& d) { return d.text == name; });
                return t == texts.end() ? nullptr : &*t;
            };
            // The triangle: the points the corners' names are set by.
            std::vector<platform::Point> triangle;
            for (const std::string& name : corners)
                for (std::size_t line = 0; line < graph.record.displayLines.size(); ++line) {
                    const auto& stored = graph.record.displayLines[line];
                    std::string text(stored.data(), stored.size());
                    text = text.substr(0, text.find('\0'));
                    text.erase(text.find_last_not_of(' ') + 1);
                    text.erase(0, text.find_first_not_of(' '));
                    if (text == name)
                        if (const auto point = placeOnPane(graphNumber, size, line))
                            triangle.push_back(*point);
                }
            ASSERT_EQ(triangle.size(), 3u) << where;
            const auto inside = [&](double x, double y) {
                int sign = 0;
                for (std::size_t k = 0; k < 3; ++k) {
                    const platform::Point& a = triangle[k];
                    const platform::Point& b = triangle[(k + 1) % 3];
                    const double cross = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
                    const int side = cross > 0 ? 1 : -1;
                    if (sign != 0 && side != sign)
                        return false;
                    sign = side;
                }
                return true;
            };
            for (const std::string& name : corners) {
                const DrawnText* t = named(name);
                EXPECT_NE(t, nullptr) << where << ": \"" << name << "\" is not drawn";
            }
            for (const std::string& name : sides) {
                const DrawnText* t = named(name);
                EXPECT_NE(t, nullptr) << where << ": \"" << name << "\" is not drawn";
                if (!t)
                    continue;
                // Its middle is off the triangle (a corner of its box may reach over a side).
                EXPECT_FALSE(inside((t->box.left + t->box.right) / 2.0, (t->box.top + t->box.bottom) / 2.0)) << where << ": \"" << name << "\" (" << t->box.left << "," << t->box.top << " to "
                                 << t->box.right << "," << t->box.bottom << ") stands on the triangle";
            }
            for (const std::string& fault : layoutFaults(graphNumber, size))
                ADD_FAILURE() << where << ": " << fault;
        }
    });
    EXPECT_EQ(contours, 1);
}

// Names of subgroups set in two rows under a control chart, January four times and February four
// times: in a window of one graph every one stands, as eight distinct names do (the rows were
// thinned as one, every third label kept).
TEST(RepeatedSubgroupNames, StandAsDistinctOnesDoInAWindowOfOneGraph)
{
    const auto& runs = smallPaneRuns();
    const auto run = std::find_if(runs.begin(), runs.end(),
                                  [](const AnalysisRun& r) { return std::string(r.name) == "RepeatedSubgroupLabels"; });
    ASSERT_NE(run, runs.end());
    int graphs = 0;
    runOnSample(*run, [&](int, int graphNumber) {
        ++graphs;
        for (const platform::Size size : {platform::Size{800, 600}, {640, 480}, {1400, 900}}) {
            std::size_t names = 0;
            for (const DrawnText& t : drawnTexts(graphNumber, size))
                names += t.kind == 6 && (t.text == "January" || t.text == "February");
            EXPECT_EQ(names, 8u) << "at " << size.width << "x" << size.height;
        }
    });
    EXPECT_EQ(graphs, 1);
}

// Eight subgroups named by dates ("May 1-5" .. "Jun 5-9") under the charts of a small pane, in two
// rows: a name a little short of room in its row slides towards the next tick rather than going (the
// tolerance chart left "Jun 5-9" out at 320x200 with room for it a few pixels on), no two names meet,
// and each chart keeps at least as many as the earlier rule of one step over both rows did. Where the
// limits' values beside the plot leave two rows too narrow for all eight, the names take turns down
// more rows under it (at 320x200 the X-bar and range charts kept four, the tolerance chart seven).
TEST(RepeatedSubgroupNames, SlideALittleRatherThanGoInASmallPane)
{
    const AnalysisRun* run = namedRun(smallPaneRuns(), "LabelledSubgroups");
    ASSERT_NE(run, nullptr);
    struct Case {
        platform::Size size;
        std::size_t least; // names each chart keeps at the least
    };
    int charts = 0;
    runOnSample(*run, [&](int item, int graphNumber) {
        for (const Case& c : {Case{{320, 200}, 8}, Case{{400, 300}, 8}, Case{{200, 150}, 2}}) {
            const std::string where =
                "item " + std::to_string(item) + " at " + std::to_string(c.size.width) + "x" +
                std::to_string(c.size.height);
            std::vector<platform::Rect> boxes;
            std::optional<platform::Rect> title;
            for (const DrawnText& t : drawnTexts(graphNumber, c.size)) {
                if (t.kind == 6 && (t.text.rfind("May ", 0) == 0 || t.text.rfind("Jun ", 0) == 0))
                    boxes.push_back(t.box);
                if (t.kind == 3)
                    title = t.box;
            }
            if (boxes.empty())
                continue; // a chart with no subgroup names
            // The plot gives up no height the names do not take: the axis title under them stands
            // within half a line of the pane's foot.
            ASSERT_TRUE(title) << where;
            EXPECT_GE(title->bottom, c.size.height - lumira::kTextMargin - 6) << where;
            charts += c.size.width == 320;
            EXPECT_GE(boxes.size(), c.least) << where;
            for (std::size_t i = 0; i < boxes.size(); ++i)
                for (std::size_t j = i + 1; j < boxes.size(); ++j)
                    EXPECT_FALSE(boxes[i].left < boxes[j].right && boxes[j].left < boxes[i].right &&
                                 boxes[i].top < boxes[j].bottom && boxes[j].top < boxes[i].bottom)
                        << where << ": names " << i << " and " << j << " meet";
            // None thinned out of a row with room for it, none on the plot or on another text.
            for (const std::string& fault : layoutFaults(graphNumber, c.size))
                ADD_FAILURE() << where << ": " << fault;
        }
    });
    EXPECT_GE(charts, 3);
}

// Analyses run one after another in one process, as in one session of the program: a module
// entry that takes other arguments than the program passes reads what the analysis before left
// behind (Pareto's input dialog then took a redo flag that was never given).
TEST(GraphPaneLayoutInOneProcess, QualityAnalysesFollowOneAnother)
{
    const auto& runs = analysisRuns();
    for (const char* name : {"ProcessCapability", "Pareto", "MultivariateChart", "ProcessCapability", "Pareto"}) {
        SCOPED_TRACE(name);
        const auto run =
            std::find_if(runs.begin(), runs.end(), [&](const AnalysisRun& r) { return std::string(r.name) == name; });
        ASSERT_NE(run, runs.end());
        checkPanes(*run);
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, GraphPaneLayout, ::testing::ValuesIn(analysisRuns()),
                         [](const ::testing::TestParamInfo<AnalysisRun>& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(SmallPanes, GraphPaneLayout, ::testing::ValuesIn(smallPaneRuns()),
                         [](const ::testing::TestParamInfo<AnalysisRun>& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(TallLines, TallLinePaneLayout, ::testing::ValuesIn(tallLineRuns()),
                         [](const ::testing::TestParamInfo<AnalysisRun>& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(EveryLine, EveryLinePaneLayout, ::testing::ValuesIn(everyLineRuns()),
                         [](const ::testing::TestParamInfo<AnalysisRun>& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Legends, LegendPaneLayout, ::testing::ValuesIn(legendRuns()),
                         [](const ::testing::TestParamInfo<AnalysisRun>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace orvan::test

// Casebooks whose stored option words hold counts far beyond what the options dialogs allow (one
// changed word, as a damaged or hand-made file has it; mixture_responses.kdx is a simplex design
// of three components with typed responses y): reopened under a cap on the address space,
// every analysis draws its panes from the counts read back within the dialogs' limits, instead of
// evaluating a grid, a curve or a table of billions of points, running out of memory or reading
// past its option block.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "records/calib_layout.h"
#include "records/capability_layout.h"
#include "records/distfit_layout.h"
#include "records/experiment_layout.h"
#include "records/glm_layout.h"
#include "records/discrim_layout.h"
#include "records/logistic_layout.h"
#include "records/multiple_regression_layout.h"
#include "records/multifactor_layout.h"
#include "records/nonlin_layout.h"
#include "records/pcomp_layout.h"
#include "records/ridge_layout.h"
#include "records/surfplot_layout.h"
#include "records/timeseries_layout.h"
#include "records/varcomp_layout.h"
#include "records/weibull_layout.h"
#include "shell/casebook_format.h"
#include "tests/support/orvan_run.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

namespace fs = std::filesystem;

// None where caps cannot be tested.
constexpr std::size_t kCap = kAddressSpaceCapsApply ? 1024 : 0;

constexpr std::int32_t kFarBeyond = 268435466;

// A capped reopening of the Casebook with every graph written: whole, its panes drawn.
void expectReopenedWhole(const fs::path& casebook, const fs::path& folder, const std::string& what,
                         const char* commentator = "off")
{
    SCOPED_TRACE(what);
    const fs::path graphs = folder / "graphs";
    fs::remove_all(graphs);
    const Finished run =
        runOrvan({"--casebook", casebook.string(), "--graphs", graphs.string(), "--commentator", commentator},
                 {.modules = ORVAN_REGRESSION_MODULE_DIR, .folder = folder, .addressSpaceMegabytes = kCap});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.find("Out of memory."), std::string::npos) << run.out;
    for (const auto& entry : fs::directory_iterator(graphs))
        if (entry.path().extension() == ".svg") {
            EXPECT_EQ(readFile(entry.path()).find("Out of memory."), std::string::npos) << entry.path();
        }
}

// The analysis saved by its launch, then reopened once for each of its words at each value.
void expectEachWordReadWithinItsDialog(const std::vector<std::string>& launchArguments, const std::vector<int>& words,
                                       const std::vector<std::int32_t>& values, const char* commentator = "off")
{
    const TempDir folder;
    const fs::path saved = folder.path() / "saved.vxp";
    std::vector<std::string> launch = launchArguments;
    launch.insert(launch.end(), {"--items", "1", "--save-casebook", saved.string()});
    const Finished made = runOrvan(launch, {.modules = ORVAN_REGRESSION_MODULE_DIR, .folder = folder.path()});
    ASSERT_EQ(made.status, 0) << made.err;
    const std::string bytes = readFile(saved);
    const auto contents = readCasebookBytes(std::as_bytes(std::span(bytes.data(), bytes.size())));
    ASSERT_TRUE(contents && contents->analyses.size() == 1);
    for (const int word : words)
        for (const std::int32_t value : values) {
            CasebookContents changed = *contents;
            changed.analyses[0].optionBlock1[static_cast<std::size_t>(word)] = value;
            const fs::path casebook = folder.path() / "changed.vxp";
            const std::vector<std::byte> written = writeCasebookBytes(changed);
            std::ofstream(casebook, std::ios::binary)
                .write(reinterpret_cast<const char*>(written.data()), static_cast<std::streamsize>(written.size()));
            expectReopenedWhole(casebook, folder.path(), "word " + std::to_string(word) + " = " + std::to_string(value),
                                commentator);
        }
}

// The file of the issue: Analysis of an Experiment on scr3y.kdx, the surface's vertical divisions
// 268,435,466 where the dialog allows 5 to 100.
TEST(StoredCountsRun, TheSurfaceOfAnExperimentIsDrawnWithinItsDivisionsLimits)
{
    const TempDir folder;
    for (const char* name : {"surface_divisions.vxp", "scr3y.kdx"})
        fs::copy_file(testDataDir() / "design" / name, folder.path() / name);
    expectReopenedWhole(folder.path() / "surface_divisions.vxp", folder.path(), "surface_divisions.vxp");
}

// An analysis whose stored counts are changed: the launch that saves it, the words changed one at
// a time and the values each is set to.
struct CountsCase {
    const char* name;
    std::vector<std::string> launch;
    std::vector<int> words;
    std::vector<std::int32_t> values{kFarBeyond};
};

const std::vector<CountsCase>& countsCases()
{
    namespace ex = records::experiment;
    namespace glm = records::glm;
    const fs::path samples = fs::path(ORVAN_SOURCE_DIR) / "samples";
    const std::string steepest = (testDataDir() / "design" / "steepest_ascent.kdx").string();
    const std::string mtcars = (samples / "mtcars.kd3").string();
    const std::string airquality = (samples / "airquality.kd3").string();
    const std::string passengers = (samples / "AirPassengers.kd3").string();
    static const std::vector<CountsCase> cases = {
        {"experiment",
         {"--data", steepest, "--command", "32904", "--input", "116=y"},
         {ex::kOptHorizontalDivisions1, ex::kOptVerticalDivisions1, ex::kOptHorizontalDivisions2,
          ex::kOptVerticalDivisions2, ex::kOptContourResolution1, ex::kOptContourResolution2, ex::kOptStepResolution},
         {kFarBeyond, 2147483647}},
        {"general linear models",
         {"--data", mtcars, "--command", "32963", "--field", "1=mpg", "--field", "3=wt\r\nhp"},
         {glm::kOptDivisionsAcross1, glm::kOptDivisionsUp1, glm::kOptDivisionsAcross2, glm::kOptDivisionsUp2,
          glm::kOptContourResolution1, glm::kOptContourResolution2}},
        {"calibration",
         {"--data", mtcars, "--command", "32964", "--field", "1=mpg", "--field", "2=wt"},
         {records::calib::kOptFitPlotCurvePoints}},
        {"logistic regression",
         {"--data", mtcars, "--command", "32969", "--field", "1=am", "--field", "3=wt\r\nhp"},
         {records::logistic::kOptCurveIntervals}},
        {"nonlinear regression",
         {"--data", mtcars, "--command", "32967", "--field", "1=mpg", "--field", "2=a*EXP(b*wt)", "--dialog",
          "781:141=40", "--dialog", "781:142=-0.3"},
         {records::nonlin::kOptCurvePoints}},
        {"ridge regression",
         {"--data", mtcars, "--command", "32968", "--field", "1=mpg", "--field", "2=wt\r\nhp\r\ndisp"},
         {records::ridge::kOptDivisions}},
        {"process capability",
         {"--data", airquality, "--command", "32876", "--input", "116=Temp", "--input", "122=100", "--input", "261=80",
          "--input", "265=60"},
         {records::capability::kWordDensityPoints}},
        {"censored data",
         {"--data", airquality, "--command", "32981", "--input", "116=Temp", "--input", "122=Temp > 90"},
         {records::distfit::kOptClassCount}},
        {"weibull analysis",
         {"--data", airquality, "--command", "32988", "--input", "116=Wind"},
         {records::weibull::kOptClassCount}},
        {"response surfaces",
         {"--data", mtcars, "--command", "32976", "--input", "142=1", "--input", "144=1", "--input", "261=x*y"},
         {records::surfplot::kOptHorizontalDivisions, records::surfplot::kOptSurfaceResolution,
          records::surfplot::kOptContourResolution}},
        {"forecasting",
         {"--data", passengers, "--command", "32900", "--input", "116=passengers", "--input", "178=1", "--input",
          "142=1/49", "--input", "143=12"},
         {records::timeseries::kOptSelectedModel}},
        // Plotted components packed in a word: -1 named none of them.
        {"mixture experiment",
         {"--data", (testDataDir() / "design" / "mixture_responses.kdx").string(), "--command", "32904", "--input",
          "116=y"},
         {ex::kOptPlotFactors1, ex::kOptPlotFactors2},
         {-1}},
        {"multifactor anova",
         {"--data", mtcars, "--command", "32792", "--field", "1=mpg", "--field", "2=cyl\r\nam"},
         {records::multifactor::kWordCovariates}},
    };
    return cases;
}

// A word of an analysis' case: each a test of its own, so that a busy machine takes them side by
// side.
struct CaseWord {
    std::size_t analysis;
    int word;
};

template <typename Case> std::vector<CaseWord> wordsOf(const std::vector<Case>& cases)
{
    std::vector<CaseWord> all;
    for (std::size_t c = 0; c < cases.size(); ++c)
        for (const int word : cases[c].words)
            all.push_back({c, word});
    return all;
}

template <typename Case> std::string caseWordName(const std::vector<Case>& cases, const CaseWord& word)
{
    return testNameOf(cases[word.analysis].name) + "_word" + std::to_string(word.word);
}

class StoredCountsOf : public ::testing::TestWithParam<CaseWord> {};

// An analysis saved with its Casebook, then reopened once for each value of the word far beyond
// its dialog's limits.
TEST_P(StoredCountsOf, EveryCountBeyondItsDialogIsReadWithinIt)
{
    const CountsCase& c = countsCases()[GetParam().analysis];
    SCOPED_TRACE(c.name);
    expectEachWordReadWithinItsDialog(c.launch, {GetParam().word}, c.values);
}

INSTANTIATE_TEST_SUITE_P(Each, StoredCountsOf, ::testing::ValuesIn(wordsOf(countsCases())),
                         [](const ::testing::TestParamInfo<CaseWord>& info) {
                             return caseWordName(countsCases(), info.param);
                         });

// The words that name a column, a factor or a variable a plot shows, each set below zero (a
// damaged file): read within the list its dialog offers, in the panes and in the Commentator's
// paragraphs alike, rather than reading before the table. Each word a test of its own: it reopens
// the Casebook once for each value.
struct ColumnWordCase {
    const char* name;
    std::vector<std::string> launch;
    std::vector<int> words;
};

const std::vector<ColumnWordCase>& columnWordCases()
{
    namespace ex = records::experiment;
    namespace glm = records::glm;
    namespace mf = records::multifactor;
    static const std::string mtcars = (fs::path(ORVAN_SOURCE_DIR) / "samples" / "mtcars.kd3").string();
    static const std::string steepest = (testDataDir() / "design" / "steepest_ascent.kdx").string();
    static const std::vector<ColumnWordCase> cases = {
        {"multiple regression",
         {"--data", mtcars, "--command", "32794", "--field", "1=mpg", "--field", "2=wt\r\nhp\r\ndisp"},
         {records::multipleregression::kWordComponentColumn, records::multipleregression::kWordResidualColumn,
          records::multipleregression::kWordFittedPlotColumn}},
        {"multifactor anova",
         {"--data", mtcars, "--command", "32792", "--field", "1=mpg", "--field", "2=cyl\r\nam"},
         {mf::kWordRangeFactor, mf::kWordScatterFactor, mf::kWordResidualFactor, mf::kWordInteraction,
          mf::kWordMeansPlotFactor}},
        {"general linear models",
         {"--data", mtcars, "--command", "32963", "--field", "1=mpg", "--field", "2=cyl", "--field", "3=wt\r\nhp"},
         {glm::kOptScatterFactor, glm::kOptMeansFactor, glm::kOptComparedFactor, glm::kOptControlLevel,
          glm::kOptResponseFactors1, glm::kOptResponseFactors2}},
        {"logistic regression",
         {"--data", mtcars, "--command", "32969", "--field", "1=am", "--field", "3=wt\r\nhp"},
         {records::logistic::kOptPlottedFactor}},
        {"nonlinear regression",
         {"--data", mtcars, "--command", "32967", "--field", "1=mpg", "--field", "2=a*EXP(b*wt)", "--dialog",
          "781:141=40", "--dialog", "781:142=-0.3"},
         {records::nonlin::kOptFittedPlotFactor}},
        {"variance components",
         {"--data", mtcars, "--command", "32931", "--input", "116=mpg", "--input", "122=cyl\r\ngear"},
         {records::varcomp::kOptPlotFactor, records::varcomp::kOptResidualPlotFactor}},
        {"experiment",
         {"--data", steepest, "--command", "32904", "--input", "116=y"},
         {ex::kOptPlotFactors1, ex::kOptPlotFactors2, ex::kOptDiagnosticFactor, ex::kOptPowerCurveEffect,
          ex::kOptStepFactor}},
        {"discriminant analysis",
         {"--data", mtcars, "--command", "32908", "--input", "116=cyl", "--input", "671=mpg\r\nwt\r\nhp"},
         {records::discrim::kOptScatterX, records::discrim::kOptScatterY, records::discrim::kOptScatter3X,
          records::discrim::kOptScatter3Y, records::discrim::kOptScatter3Z, records::discrim::kOptFunctionsX,
          records::discrim::kOptFunctionsY}},
        {"principal components",
         {"--data", mtcars, "--command", "32905", "--input", "116=mpg\r\nwt\r\nhp"},
         {records::pcomp::kOptComponentPlotX, records::pcomp::kOptComponentPlotY, records::pcomp::kOptComponentPlot3Z,
          records::pcomp::kOptScatterX, records::pcomp::kOptScatter3Z, records::pcomp::kOptBiplotX,
          records::pcomp::kOptBiplot3Z}},
    };
    return cases;
}

class StoredColumnWordsRun : public ::testing::TestWithParam<CaseWord> {};

TEST_P(StoredColumnWordsRun, EachColumnWordBelowZeroIsReadWithinItsList)
{
    const ColumnWordCase& c = columnWordCases()[GetParam().analysis];
    SCOPED_TRACE(c.name);
    expectEachWordReadWithinItsDialog(c.launch, {GetParam().word}, {-1, -1000, -1153986957}, "on");
}

INSTANTIATE_TEST_SUITE_P(Analyses, StoredColumnWordsRun, ::testing::ValuesIn(wordsOf(columnWordCases())),
                         [](const ::testing::TestParamInfo<CaseWord>& info) {
                             return caseWordName(columnWordCases(), info.param);
                         });

} // namespace
} // namespace orvan::test

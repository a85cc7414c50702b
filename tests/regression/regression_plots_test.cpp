// The shared residual plots and effect-term helpers: the probability positions, autocorrelations
// and their limits against R (acf, plot.acf with ci.type = "ma") on dist ~ speed of cars, the
// small cases that change the plots' shape, and the two plots drawn on a recording canvas.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/lumira.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/module_context.h"
#include "modules/regression/glm_module.h"
#include "modules/regression/glm_result.h"
#include "modules/regression/regression_plots.h"
#include "platform/canvas_recording.h"
#include "platform/canvas_widget.h"
#include "records/analysis_record.h"
#include "records/casebook_record.h"
#include "records/pane_graph_record.h"
#include "kit/graph_builder.h"
#include "tests/support/test_support.h"

namespace briskel {
namespace {

namespace mf = modframework;
// The tests compare results with this by equality, so it has to be an ordinary number and not a
// NaN, which equals nothing.
constexpr double kMissing = records::kMissing;

// A record whose view refresh does nothing, so a computation can run with no panes attached.
class Record : public records::CProcDoc {
public:
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

// The reference of cars: per row fitted, residual, rstudent; the normal scores in sorted order;
// the least-squares line; the autocorrelations and their limits.
struct CarsReference {
    std::vector<double> speed, dist, rstudent;
    // Zero-based row of the k-th smallest residual, parallel to normalScores.
    std::vector<int> normalRows;
    std::vector<double> normalScores;
    double lsCentre = 0, lsSlope = 0;
    // Index k holds lag k + 1 in both vectors; the limit at lag 0 is kept apart in limit0.
    std::vector<double> acf, limits;
    double limit0 = 0;
};

CarsReference carsReference()
{
    CarsReference ref;
    std::ifstream data(orvan::test::sharedFile("data/cars.csv"));
    std::string line;
    std::getline(data, line);
    while (std::getline(data, line)) {
        double s = 0, d = 0;
        char comma = 0;
        // The character takes up the separator, so "4,2" gives s = 4 and d = 2.
        std::istringstream(line) >> s >> comma >> d;
        ref.speed.push_back(s);
        ref.dist.push_back(d);
    }
    // The first word of a line tells which values follow. Entries are stored in the order they
    // appear, since the row and lag numbers are read only to step over them, except in "normal"
    // lines.
    std::ifstream in(orvan::test::testDataDir() / "regression" / "cars_plots.txt");
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string kind;
        fields >> kind;
        if (kind == "row") {
            int row;
            double f, e, t;
            fields >> row >> f >> e >> t;
            ref.rstudent.push_back(t);
        } else if (kind == "normal") {
            int row;
            double r, z;
            fields >> row >> r >> z;
            // The reference counts rows from 1, the scores under test from 0.
            ref.normalRows.push_back(row - 1);
            ref.normalScores.push_back(z);
        } else if (kind == "lsline") {
            fields >> ref.lsCentre >> ref.lsSlope;
        } else if (kind == "acf") {
            int k;
            double a, u;
            fields >> k >> a >> u;
            ref.acf.push_back(a);
            ref.limits.push_back(u);
        } else if (kind == "acflimit0") {
            fields >> ref.limit0;
        }
    }
    return ref;
}

void expectClose(double value, double expected, const std::string& what)
{
    // The tolerance is relative above 1 and absolute below: 50 may differ by 5e-11, 0.01 by 1e-12.
    EXPECT_NEAR(value, expected, 1e-12 * std::max(1.0, std::fabs(expected))) << what;
}

// General Linear Models of dist on the quantitative factor speed, computed in the record.
class CarsFit : public ::testing::Test {
protected:
    // The record is registered in slot 0 before GLMCompute(0, 1), which gets no pointer to it. The
    // options ask for one dependent variable, one quantitative factor and a constant.
    void SetUp() override
    {
        mf::moduleContext().useResourceModule("PELNOR");
        mf::moduleContext().setCasebook(&casebook);
        mf::fileRecord(0, &record, nullptr);
        ref = carsReference();
        record.procCode = kGlmProcCode;
        record.rowsAtSetup = static_cast<int>(ref.dist.size());
        record.optionBlock1[kOptDependentCount] = 1;
        record.optionBlock1[kOptQuantitativeCount] = 1;
        record.optionBlock1[kOptConstant] = 1;
        record.optionBlock1[kOptResidualKind] = 1;
        // Number of lags asked for; the autocorrelation plot test raises it to 30.
        record.optionBlock1[43] = 10;
        record.optionBlock1[44] = 1;
        record.optionBlock1[45] = 2;
        record.setOptionValue(kValuePredictionLevel, 95.0);
        record.setOptionValue(kValueResidualPlotLevel, 95.0);
        record.variableTable[0].expression = "dist";
        record.variableTable[0].data = ref.dist;
        record.columnTable[0].expression = "speed";
        record.columnTable[0].data = ref.speed;
        // The model is the single term A, the first factor, which is speed in column 0.
        record.columnTable[kBModelText].expression = "A";
        // A fatal failure here skips the test body, but TearDown still runs and detaches the
        // record.
        ASSERT_EQ(GLMCompute(0, 1), 1);
        ASSERT_EQ(record.errorMessageId, 0);
        ASSERT_TRUE(GlmPlotRows(record, rows));
    }
    void TearDown() override
    {
        // The module context outlives the fixture, so its pointers to record and casebook are
        // cleared before those members are destroyed, in the reverse order of SetUp.
        mf::fileRecord(0, nullptr, nullptr);
        mf::moduleContext().setCasebook(nullptr);
        mf::moduleContext().useResourceModule({});
    }

    Record record;
    records::COrvanDoc casebook;
    CarsReference ref;
    PlotRows rows;
};

TEST_F(CarsFit, StudentizedResidualsNormalScoresAndAutocorrelationsAgreeWithR)
{
    // Without the studentized wording ResidualPlotValues returns plain residuals, and the
    // comparison with rstudent would mean nothing.
    ASSERT_TRUE(StudentizedWording(rows));
    const std::vector<double> values = ResidualPlotValues(rows);
    ASSERT_EQ(values.size(), ref.rstudent.size());
    for (std::size_t row = 0; row < values.size(); ++row)
        expectClose(values[row], ref.rstudent[row], "rstudent " + std::to_string(row + 1));

    const NormalScores scores = ResidualNormalScores(values);
    ASSERT_EQ(scores.scores.size(), ref.normalScores.size());
    for (std::size_t k = 0; k < scores.scores.size(); ++k) {
        expectClose(scores.scores[k], ref.normalScores[k], "normal score " + std::to_string(k + 1));
        EXPECT_EQ(scores.rows[k], ref.normalRows[k]) << k;
    }
    // Kind 2 fits the line by least squares from the scores alone, so the median and the quartiles
    // can be missing. Kind 1 needs them.
    const ProbabilityLine line = ResidualProbabilityLine(2, scores, kMissing, kMissing, kMissing);
    expectClose(line.centre, ref.lsCentre, "least-squares centre");
    expectClose(line.slope, ref.lsSlope, "least-squares slope");

    const Autocorrelations acf = ResidualAutocorrelations(values, 10, 95.0);
    ASSERT_EQ(acf.values.size(), 10u);
    // One more limit than values, because upper starts at lag 0 while values starts at lag 1.
    // Hence values[k] belongs with upper[k + 1] in the loop.
    ASSERT_EQ(acf.upper.size(), 11u);
    expectClose(acf.upper[0], ref.limit0, "limit at lag 0");
    for (std::size_t k = 0; k < 10; ++k) {
        expectClose(acf.values[k], ref.acf[k], "acf " + std::to_string(k + 1));
        expectClose(acf.upper[k + 1], ref.limits[k], "limit " + std::to_string(k + 1));
    }
    EXPECT_EQ(acf.significant, 0);
}

// The graph of the pane drawn on a recording canvas: its texts.
std::vector<std::string> drawnTexts(int graphNumber)
{
    platform::CanvasWidget window;
    window.resize(640, 480);
    platform::RecordingCanvas canvas(platform::DeviceCaps::forSize(640, 480));
    lumira::Redraw(graphNumber, &window, canvas, 1.0, 0, nullptr, 0);
    std::vector<std::string> texts;
    // Only text is kept, in drawing order; lines and symbols are dropped, so the tests check
    // labels and not positions.
    for (const platform::Primitive& p : canvas.primitives())
        if (p.kind == platform::PrimitiveKind::Text)
            texts.push_back(p.text);
    return texts;
}

bool drawn(const std::vector<std::string>& texts, const std::string& text)
{
    // The whole text must match, so a search for "120" is not met by a longer label that contains
    // it.
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST_F(CarsFit, ProbabilityAndAutocorrelationPlotsAreDrawn)
{
    // The engine, its defaults and its globals are set up before the first graph is built.
    lumira::startGraphicsEngine();
    lumira::SetFirstDefaults(nullptr, 0);
    lumira::SetGraphicsGlobals({0, 0, 0, 0, 0, 0, 0});
    records::PaneGraphRecord pane;
    mf::SetCurrentGraphRecord(&pane);

    // The builder fetches its rows through GlmPlotRows, the same function SetUp uses. The graph
    // number lands in a slot that follows the third argument: 14 fills graphNumbers[6], 13 fills
    // graphNumbers[5].
    EXPECT_EQ(BuildResidualProbabilityPlot(nullptr, 0, 14, GlmPlotRows), 1);
    const int probability = record.graphNumbers[6];
    ASSERT_NE(probability, 0);
    const std::vector<std::string> texts = drawnTexts(probability);
    for (const char* tick : {"0.1", "1", "5", "20", "50", "80", "95", "99", "99.9"})
        EXPECT_TRUE(drawn(texts, tick)) << "percentage tick " << tick;
    EXPECT_TRUE(drawn(texts, "Normal Probability Plot for dist"));
    EXPECT_TRUE(drawn(texts, "Studentized residual"));
    // The next plot writes its number to the same slot, so this graph is released while its number
    // is still at hand.
    lumira::KillGraph(probability);

    // 50 values give at most 25 lags; the limits go with a level above 0 only.
    record.optionBlock1[43] = 30;
    record.setOptionValue(kValueResidualPlotLevel, 0.0);
    EXPECT_EQ(BuildResidualAutocorrelationPlot(nullptr, 0, 14, GlmPlotRows), 1);
    EXPECT_EQ(record.paneResults[kResultLags], 25);
    // With no limits there is nothing to exceed, so the count is 0 whatever the autocorrelations
    // are.
    EXPECT_EQ(record.paneResults[kResultSignificantLags], 0);
    const int autocorrelations = record.graphNumbers[6];
    ASSERT_NE(autocorrelations, 0);
    const std::vector<std::string> acfTexts = drawnTexts(autocorrelations);
    EXPECT_TRUE(drawn(acfTexts, "Residual Autocorrelations for dist"));
    EXPECT_TRUE(drawn(acfTexts, "autocorrelation"));
    lumira::KillGraph(autocorrelations);

    // A failed fit leaves the message alone.
    record.errorMessageId = 1042;
    // The builder still returns 1 and files a graph that carries the message, so the return value
    // does not tell a failed fit from a good one.
    EXPECT_EQ(BuildObservedVsPredictedPlot(nullptr, 0, 13, GlmPlotRows), 1);
    const std::vector<std::string> failed = drawnTexts(record.graphNumbers[5]);
    EXPECT_TRUE(drawn(failed, "No output due to data error."));
    lumira::KillGraph(record.graphNumbers[5]);
    // The pane is local to the test, so the framework must let go of it before it goes out of
    // scope.
    mf::SetCurrentGraphRecord(nullptr);
}

// Against predicted values the horizontal axis spans the predictions: the fit of dist on speed
// predicts -1.85 for the slowest cars, below every observed distance (2 to 120).
TEST_F(CarsFit, TheResidualScatterAgainstPredictedValuesSpansThePredictions)
{
    lumira::startGraphicsEngine();
    lumira::SetFirstDefaults(nullptr, 0);
    lumira::SetGraphicsGlobals({0, 0, 0, 0, 0, 0, 0});
    records::PaneGraphRecord pane;
    mf::SetCurrentGraphRecord(&pane);

    // Guards the premise: without a negative prediction the "-20" tick below would prove nothing.
    ASSERT_LT(rows.fittedMin, 0.0);
    // The fourth argument, 1, puts the predicted values on the horizontal axis.
    EXPECT_EQ(BuildResidualScatterPlot(nullptr, 0, 14, 1, GlmPlotRows), 1);
    const int graph = record.graphNumbers[6];
    ASSERT_NE(graph, 0);
    const std::vector<std::string> texts = drawnTexts(graph);
    EXPECT_TRUE(drawn(texts, "predicted dist"));
    EXPECT_TRUE(drawn(texts, "-20")) << "the axis starts below the smallest prediction";
    // The predictions end near 81 at speed 25, so a tick at 120 could only come from the observed
    // distances.
    EXPECT_FALSE(drawn(texts, "120")) << "the observed maximum does not stretch the axis";
    lumira::KillGraph(graph);
    mf::SetCurrentGraphRecord(nullptr);
}

TEST(ResidualPlots, ProbabilityPositionsLinesAndAutocorrelationEdges)
{
    // m = 4: the normal scores of 0.1471, 0.3824, 0.6176 and 0.8529.
    const NormalScores four = ResidualNormalScores({2.0, kMissing, -1.0, 0.5, 3.0});
    // The missing value is dropped before ranking, so five inputs give m = 4.
    ASSERT_EQ(four.scores.size(), 4u);
    // The positions are (i - 0.375) / (m + 0.25) for i = 1 to 4. The loop turns each score back
    // into a probability with the normal distribution function, written through erfc, and
    // compares.
    const double p[] = {0.625 / 4.25, 1.625 / 4.25, 2.625 / 4.25, 3.625 / 4.25};
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_NEAR(std::erfc(-four.scores[k] / std::sqrt(2.0)) / 2.0, p[k], 1e-12);
    // Sorted, the values are -1, 0.5, 2 and 3. The rows index the original input, with the missing
    // entry still counted.
    EXPECT_EQ(four.rows, (std::vector<std::int32_t>{2, 3, 0, 4}));

    // Equal quartiles: no slope, the line stands at the median.
    const ProbabilityLine flat = ResidualProbabilityLine(1, four, 0.7, 0.5, 0.5);
    EXPECT_EQ(flat.centre, 0.7);
    EXPECT_EQ(flat.slope, kMissing);
    // Quartiles 1.35 apart, about the spacing in a standard normal distribution, give slope 1. The
    // tight tolerance ties the code to 1.35 rather than 1.349.
    EXPECT_NEAR(ResidualProbabilityLine(1, four, 0.7, 0.0, 1.35).slope, 1.0, 1e-15);

    std::vector<double> forty(40);
    for (std::size_t k = 0; k < forty.size(); ++k)
        forty[k] = std::sin(static_cast<double>(k));
    // Lags are capped at half the number of values: 30 are asked for, 40 / 2 = 20 come back.
    EXPECT_EQ(ResidualAutocorrelations(forty, 30, 95.0).values.size(), 20u);
    const Autocorrelations equal = ResidualAutocorrelations(std::vector<double>(12, 1.5), 4, 95.0);
    // Equal values have no variance to divide by; the result is zeros, not missing values.
    EXPECT_EQ(equal.values, std::vector<double>(4, 0.0));
    const Autocorrelations noLimits = ResidualAutocorrelations(forty, 5, 0.0);
    // Level 0 leaves upper empty while the autocorrelations are still computed, so a caller must
    // check before indexing it.
    EXPECT_TRUE(noLimits.upper.empty());
    EXPECT_EQ(noLimits.significant, 0);
    // Few values make wide limits that stop at 1.
    const Autocorrelations few = ResidualAutocorrelations({1.0, -1.0, 1.0, -1.0}, 2, 99.9999);
    // The normal quantile for 99.9999 percent is about 4.89; divided by the root of 4 values it
    // gives about 2.45, which is cut to 1.
    EXPECT_EQ(few.upper.front(), 1.0);
}

TEST(ResidualPlots, LeverageOneAndTheWordingOfTheResidualKind)
{
    // Each row is one case: ordinary, leverage 1, ordinary, excluded, and missing observation.
    PlotRows rows;
    rows.observed = {1.0, 2.0, 4.0, 3.0, kMissing};
    rows.fitted = {1.5, 2.0, 3.0, 3.5, 2.0};
    rows.leverage = {0.2, 1.0, 0.3, 0.2, 0.2};
    rows.excluded = {0, 0, 0, 1, 0};
    rows.df = 3;
    rows.sse = 2.0;
    rows.studentizedKind = true;
    const std::vector<double> values = ResidualPlotValues(rows);
    // The residual is 1 - 1.5 = -0.5 and 1 - leverage is 0.8. The variance leaves the row itself
    // out: (2 - 0.25 / 0.8) / (3 - 1) = 0.84375, so the value is about -0.609.
    EXPECT_NEAR(values[0], -0.5 / (std::sqrt(0.8) * std::sqrt((2.0 - 0.25 / 0.8) / 2.0)), 1e-15);
    EXPECT_EQ(values[1], kMissing) << "leverage 1 leaves the row out";
    EXPECT_EQ(values[3], kMissing) << "excluded";
    EXPECT_EQ(values[4], kMissing) << "no observation";
    rows.df = 1; // too few degrees of freedom: plain residuals
    EXPECT_FALSE(StudentizedWording(rows));
    // Plain residuals do not divide by 1 - leverage, so the row with leverage 1 comes back, as 2 -
    // 2 = 0.
    EXPECT_EQ(ResidualPlotValues(rows)[1], 0.0);
    EXPECT_EQ(ResidualPlotValues(rows)[2], 1.0);
}

TEST(EffectTerms, OrdersQuantitativeSquaresAndDegreesOfFreedom)
{
    // Three factors, the first one quantitative, up to order 2: only A gets a square, and there is
    // no BB or CC.
    EXPECT_EQ(EffectTerms(3, 1, 2), (std::vector<std::string>{"A", "B", "C", "AA", "AB", "AC", "BC"}));
    EXPECT_EQ(EffectTerms(3, 1, 1), (std::vector<std::string>{"A", "B", "C"}));
    // At order 3 two quantitative factors add AAB alone, without AAA, ABB or BBB.
    EXPECT_EQ(EffectTerms(2, 2, 3), (std::vector<std::string>{"A", "B", "AA", "AB", "BB", "AAB"}));
    // Each term fills four characters, padded with blanks. With levels 3, 1 and 4, A has 3 - 1 = 2
    // degrees of freedom, B counts as 1 and not 0, AB has 2 * 1 = 2 and BC has 1 * 3 = 3.
    const std::string terms = "A   B   AB  BC  ";
    std::vector<int> df;
    ComputeEffectDf(4, 4, terms, df, {3, 1, 4}, 4);
    EXPECT_EQ(df, (std::vector<int>{2, 1, 2, 3}));
}

TEST(EffectTerms, AllValuesEqualLooksOnlyAtRowsInUse)
{
    // With no usable value, whether missing here or weighted 0 in the next check, the answer is 1.
    EXPECT_EQ(AllValuesEqual({kMissing, kMissing}, {1.0, 1.0}), 1);
    EXPECT_EQ(AllValuesEqual({1.0, 2.0}, {0.0, 0.0}), 1);
    // The differing 2.0 has weight 0 and is ignored; the last check gives it weight 1 and the
    // answer turns to 0.
    EXPECT_EQ(AllValuesEqual({1.0, 2.0, 1.0}, {1.0, 0.0, 1.0}), 1);
    EXPECT_EQ(AllValuesEqual({1.0, 2.0, 1.0}, {1.0, 1.0, 1.0}), 0);
}

} // namespace
} // namespace briskel

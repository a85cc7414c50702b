// Logistic Regression's graph panes and Commentator pieces on the infert model of R's
// glm(case ~ spontaneous + induced + education, binomial): the fitted curve, the prediction
// capability curves and the histogram counts against R (tests/data/logistic/logistic_plots_ref.R),
// and the plots drawn on a recording canvas.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "graphics/lumira.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/module_context.h"
#include "modules/regression/logistic_compute.h"
#include "modules/regression/logistic_panes.h"
#include "modules/regression/logistic_plots.h"
#include "modules/regression/logistic_interpret.h"
#include "modules/regression/regression_interpret.h"
#include "platform/canvas_recording.h"
#include "platform/canvas_widget.h"
#include "records/casebook_record.h"
#include "records/logistic_layout.h"
#include "records/pane_graph_record.h"
#include "tests/support/test_support.h"

namespace briskel {
namespace {

namespace mf = modframework;
namespace lg = records::logistic;

// A casebook document with no panes behind it: the view update does nothing, so the computation
// and the plots can run on the record without a window.
class Record : public records::CProcDoc {
public:
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

// Keyed by curve or count name. The tests look the names up with at(), so a name absent from the
// file throws instead of comparing against an empty vector.
std::map<std::string, std::vector<double>> reference()
{
    return orvan::test::readReferenceValues(orvan::test::dataFile("logistic", "logistic_plots_ref.txt"));
}

// infert.csv: education (text), then the numbers of the other columns by name.
struct Infert {
    std::vector<std::string> education;
    std::map<std::string, std::vector<double>> numbers;
};

// Reads the file into parallel vectors, so entry r of education and of each numeric column belong
// to the same row. The header line is skipped unread, which means the list of names has to follow
// the order of the file's columns.
Infert readInfert()
{
    Infert data;
    std::ifstream in(orvan::test::sharedFile("data/infert.csv"));
    std::string line;
    std::getline(in, line);
    const char* names[] = {"age", "parity", "induced", "case", "spontaneous", "stratum", "pooled"};
    while (std::getline(in, line)) {
        // The search starts at 1 to pass the opening quote. For a line beginning "0-5yrs",26 the
        // closing quote is at 7, the text is the six characters from 1, and the numbers start at
        // 9, past the quote and its comma.
        const auto close = line.find('"', 1);
        data.education.push_back(line.substr(1, close - 1));
        std::string rest = line.substr(close + 2);
        for (const char* name : names) {
            // The last column has no comma after it: substr up to npos then takes all that is
            // left, and rest becomes empty. Adding 1 to npos would wrap to 0 and keep the same
            // text, so a line that is too short would repeat its last number; with an empty rest
            // std::stod throws instead.
            const auto comma = rest.find(',');
            data.numbers[name].push_back(std::stod(rest.substr(0, comma)));
            rest = comma == std::string::npos ? std::string() : rest.substr(comma + 1);
        }
    }
    return data;
}

// The infert model fitted in a record filed in slot 0.
class InfertModel : public ::testing::Test {
protected:
    // Sets up the shared module context, then the options and the columns, and runs the
    // computation last because it works from what the record holds by then. The tests therefore
    // start from a fitted model and only change options that concern plots and texts.
    void SetUp() override
    {
        mf::moduleContext().useResourceModule("PELNOR");
        mf::moduleContext().setCasebook(&casebook);
        // The plot builders are not handed the record, only the number 0, and yet leave their
        // graph numbers in it. That is why it has to be filed before one of them is called.
        mf::fileRecord(0, &record, nullptr);
        data = readInfert();
        const auto rows = data.education.size();
        record.procCode = lg::kLogisticProcCode;
        record.rowsAtSetup = static_cast<int>(rows);
        // The quantitative factors come first in the column table and the categorical ones after
        // them: spontaneous and induced are entries 0 and 1, education is entry 2. The counts and
        // the order of the table have to change together.
        record.optionBlock1[lg::kOptQuantitativeCount] = 2;
        record.optionBlock1[lg::kOptCategoricalCount] = 1;
        record.optionBlock1[lg::kOptConstant] = 1;
        record.optionBlock1[lg::kOptOrder] = 1;
        record.optionBlock1[lg::kOptCurveIntervals] = 50;
        record.optionBlock1[lg::kOptFitClasses] = 5;
        record.optionBlock1[lg::kOptMaxSteps] = 50;
        record.setOptionValue(lg::kValueIntervalLevel, 95.0);
        record.setOptionValue(lg::kValuePredictionLevel, 95.0);
        record.setOptionValue(lg::kValueCutoffTo, 1.0);
        record.setOptionValue(lg::kValueCutoffBy, 0.05);
        // Clears every value from the first low limit to the last held value, so no limit or held
        // value looks chosen by the user when SetLogisticPlotDefaults runs.
        for (int k = lg::kValueLowFirst; k < lg::kValueHoldFirst + lg::kMaxPlottedFactors; ++k)
            record.setOptionValue(k, records::kMissing);
        record.variableTable[lg::kADependent].expression = "case";
        record.variableTable[lg::kADependent].data = data.numbers["case"];
        record.columnTable[0].expression = "spontaneous";
        record.columnTable[0].data = data.numbers["spontaneous"];
        record.columnTable[1].expression = "induced";
        record.columnTable[1].data = data.numbers["induced"];
        // A text column is one block of fixed-width cells without separators: row r starts at
        // character 8 * r. Each text is padded to eight characters, "0-5yrs" gaining two blanks,
        // and a longer one would be cut. The loop variable is a copy, so data.education keeps its
        // original texts.
        std::string block;
        for (std::string text : data.education) {
            text.resize(8, ' ');
            block += text;
        }
        record.columnTable[2].expression = "education";
        record.columnTable[2].data = block;
        record.columnTable[2].width = 8;
        // Both checks are needed, as an error number left in the record makes a plot show only its
        // message. A fatal failure here makes GoogleTest skip the test body, so no test runs on a
        // model that was not fitted.
        ASSERT_EQ(ComputeLogistic(record, 1), 1);
        ASSERT_EQ(record.errorMessageId, 0);
    }
    // The module context is shared and holds pointers to this fixture's record and casebook. They
    // are withdrawn here, before the members are destroyed, so that the next test does not meet a
    // dangling pointer. GoogleTest calls this even when SetUp has failed.
    void TearDown() override
    {
        mf::fileRecord(0, nullptr, nullptr);
        mf::moduleContext().setCasebook(nullptr);
        mf::moduleContext().useResourceModule({});
    }

    Record record;
    records::COrvanDoc casebook;
    Infert data;
};

// The tolerance is relative for wanted values above 1 in size and absolute below: with 1e-9, a
// wanted 100 may be off by 1e-7 and a wanted 0.2 by 1e-9. A tolerance of 0 asks for equality. A
// difference in size ends only this helper, and the calling test goes on.
void expectClose(const std::vector<double>& got, const std::vector<double>& want, double tolerance,
                 const std::string& what)
{
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t k = 0; k < got.size(); ++k)
        EXPECT_NEAR(got[k], want[k], tolerance * std::max(1.0, std::fabs(want[k]))) << what << " " << k;
}

TEST_F(InfertModel, CurveCapabilityAndHistogramsAgreeWithR)
{
    const auto ref = reference();
    // The curve over spontaneous, induced at its mean and education at its first level.
    SetLogisticPlotDefaults(record);
    // Held values lie in factor order, so + 1 is induced and + 2 is education. The mean is taken
    // from the record rather than computed here, so a wrong default would show up as a curve that
    // misses R's.
    const double inducedMean = record.optionValue(lg::kValueHoldFirst + 1);
    EXPECT_EQ(record.optionValue(lg::kValueHoldFirst + 2), 1.0);
    // A categorical factor's limits are level numbers counted from 1, so the high limit of
    // education is its number of levels, 3. For spontaneous the limits are the smallest and
    // largest value in the data.
    EXPECT_EQ(record.optionValue(lg::kValueHighFirst + 2), 3.0);
    EXPECT_EQ(record.optionValue(lg::kValueLowFirst), 0.0);
    EXPECT_EQ(record.optionValue(lg::kValueHighFirst), 2.0);
    const LogisticResult fit = LoadLogisticResult(record);
    const std::vector<LogisticFactor> factors = LogisticFactorsOf(record);
    std::vector<double> curve;
    // One value per factor, in the order of the factors, with education given as a level number
    // and not as its text. The result is on the logit scale and is not a probability.
    for (double s : {0.0, 1.0, 2.0})
        curve.push_back(EvaluateLinearPredictor(fit, factors, {s, inducedMean, 1.0}));
    expectClose(curve, ref.at("infert_curve_spontaneous"), 1e-9, "eta");
    // The labels are in text order, which puts "12+ yrs" before "6-11yrs". The index counts from
    // 0, so 1 is the second label, while the held level number 1 means the first. An index past
    // the three levels, such as 7, gives the first label.
    EXPECT_EQ(GetLevelLabel(factors[2], 1), "12+ yrs");
    EXPECT_EQ(GetLevelLabel(factors[2], 7), "0-5yrs");

    const std::vector<LogisticCase> cases = LogisticPlotCases(record);
    const CapabilityCurves curves = PredictionCapabilityCurves(cases, 0.0, 1.0);
    expectClose(curves.correctTrue, ref.at("infert_capability_true"), 1e-9, "TRUE");
    expectClose(curves.correctFalse, ref.at("infert_capability_false"), 1e-9, "FALSE");
    expectClose(curves.total, ref.at("infert_capability_total"), 1e-9, "total");
    // A negative index would turn into a huge one in the cast below, so it has to stop the test
    // here. The totals are compared by value and not by position, which lets any of several equal
    // maxima be the best cutoff.
    ASSERT_GE(curves.best, 0);
    EXPECT_EQ(curves.total[static_cast<std::size_t>(curves.best)],
              *std::max_element(curves.total.begin(), curves.total.end()));

    // Ten classes from 0 to 1, each class with its own count. Counts are whole numbers, hence the
    // tolerance of 0; the totals 83 and 165 together make up the 248 cases.
    const HistogramCounts counts = PredictionHistogramCounts(cases, 10, 0.0, 1.0, false);
    expectClose(counts.trueCounts, ref.at("infert_histogram_true"), 0, "TRUE counts");
    expectClose(counts.falseCounts, ref.at("infert_histogram_false"), 0, "FALSE counts");
    EXPECT_EQ(counts.totalTrue, 83);
    EXPECT_EQ(counts.totalFalse, 165);
    // With the last argument true each class also includes those before it. The counts can then
    // never fall from one class to the next, and the last one equals the total, 83.
    const HistogramCounts running = PredictionHistogramCounts(cases, 10, 0.0, 1.0, true);
    EXPECT_TRUE(std::is_sorted(running.trueCounts.begin(), running.trueCounts.end()));
    EXPECT_TRUE(std::is_sorted(running.falseCounts.begin(), running.falseCounts.end()));
    EXPECT_EQ(running.trueCounts.back(), 83);
}

// Every drawn primitive of the pane's graph.
std::vector<platform::Primitive> drawn(int graphNumber)
{
    // The window and the device have the same size, so the recorded coordinates belong to one 640
    // by 480 area. The canvas keeps the primitives as data, which is what lets the tests read
    // positions and texts back.
    platform::CanvasWidget window;
    window.resize(640, 480);
    platform::RecordingCanvas canvas(platform::DeviceCaps::forSize(640, 480));
    lumira::Redraw(graphNumber, &window, canvas, 1.0, 0, nullptr, 0);
    return canvas.primitives();
}

// The text must be the whole of one primitive, so a label drawn in two pieces or with a blank
// added is not found.
bool hasText(const std::vector<platform::Primitive>& primitives, const std::string& text)
{
    return std::any_of(primitives.begin(), primitives.end(), [&](const platform::Primitive& p) {
        return p.kind == platform::PrimitiveKind::Text && p.text == text;
    });
}

TEST_F(InfertModel, PlotsAreDrawn)
{
    lumira::startGraphicsEngine();
    lumira::SetFirstDefaults(nullptr, 0);
    lumira::SetGraphicsGlobals({0, 0, 0, 0, 0, 0, 0});
    // Each pane its own graph record, as the analysis window gives them.
    std::array<records::PaneGraphRecord, 7> panes;
    // Pane items start at 8, so item 12 uses entry 4 here and entry 4 of the record's graph
    // numbers; seven entries serve items 8 to 14. The current graph record is a pointer into this
    // local array, so it must be changed before each build and cleared before the test ends.
    const auto pane = [&](int item) { mf::SetCurrentGraphRecord(&panes[static_cast<std::size_t>(item - 8)]); };
    pane(12);

    // Prediction capability: three curves of 51 points; at cutoff 0 every case is predicted
    // TRUE, so the TRUE curve starts at the top (100 %) and the FALSE curve at the bottom (0 %).
    ASSERT_EQ(BuildPredictionCapabilityPlot(nullptr, 0, 12), 1);
    const std::vector<platform::Primitive> capability = drawn(record.graphNumbers[12 - 8]);
    EXPECT_TRUE(hasText(capability, "Prediction Capability Plot for case"));
    EXPECT_TRUE(hasText(capability, "percent correct"));
    // The number of points tells the curves from the other lines of the graph: cutoffs from 0 to 1
    // in 50 steps give 51 points. The pointers refer into capability, which must stay unchanged
    // while they are used.
    std::vector<const platform::Primitive*> curves;
    for (const platform::Primitive& p : capability)
        if (p.kind == platform::PrimitiveKind::Polyline && p.points.size() == 51)
            curves.push_back(&p);
    ASSERT_EQ(curves.size(), 3u);
    // Canvas y grows downwards, so the smallest y is the top. The extremes are taken over all
    // three curves, which gives the heights of 100 % and 0 % without knowing where the axis was
    // placed.
    int top = curves[0]->points[0].y, bottom = top;
    for (const auto* c : curves)
        for (const auto& point : c->points) {
            top = std::min(top, point.y);
            bottom = std::max(bottom, point.y);
        }
    // The checks rely on the order of drawing: the total comes first, then TRUE, then FALSE. If
    // that order changes, these indices must change with it.
    EXPECT_EQ(curves[1]->points.front().y, top);    // TRUE 100 %
    EXPECT_EQ(curves[2]->points.front().y, bottom); // FALSE 0 %
    EXPECT_EQ(curves[1]->points.back().y, bottom);  // at cutoff 1 nothing is predicted TRUE
    lumira::KillGraph(record.graphNumbers[12 - 8]);

    // Cumulative histograms: the TRUE bars above the zero line grow from left to right.
    record.optionBlock1[lg::kOptHistogramCumulative] = 1;
    pane(13);
    ASSERT_EQ(BuildPredictionHistogramsPlot(nullptr, 0, 13), 1);
    const std::vector<platform::Primitive> histogram = drawn(record.graphNumbers[13 - 8]);
    EXPECT_TRUE(hasText(histogram, "Model Predictions for case"));
    EXPECT_TRUE(hasText(histogram, "frequency"));
    // The bars meet at the zero line: TRUE bars end there from above, FALSE bars start there.
    std::map<int, int> bottoms;
    std::vector<platform::Rect> bars;
    for (const platform::Primitive& p : histogram)
        if (p.kind == platform::PrimitiveKind::Rectangle) {
            bars.push_back(p.bounds);
            ++bottoms[p.bounds.bottom];
        }
    // The zero line is found as the bottom edge shared by the most rectangles: the TRUE bars all
    // end there, while the FALSE bars end at depths that depend on their counts.
    const int zero = std::max_element(bottoms.begin(), bottoms.end(), [](const auto& a, const auto& b) {
                         return a.second < b.second;
                     })->first;
    std::vector<platform::Rect> up, down;
    // The strict comparisons leave out rectangles without height, such as the bar of an empty
    // class, and those that do not touch the zero line at all.
    for (const platform::Rect& r : bars) {
        if (r.bottom == zero && r.top < zero)
            up.push_back(r);
        if (r.top == zero && r.bottom > zero)
            down.push_back(r);
    }
    // Sorting by the left edge puts the bars in class order, whatever order they were drawn in.
    const auto byLeft = [](const platform::Rect& a, const platform::Rect& b) { return a.left < b.left; };
    std::sort(up.begin(), up.end(), byLeft);
    std::sort(down.begin(), down.end(), byLeft);
    // The loops below compare neighbours and would pass without checking anything on an empty or
    // single-bar list, so a minimum number of bars is required first.
    ASSERT_GE(up.size(), 8u);
    ASSERT_GE(down.size(), 8u);
    // A taller TRUE bar has a smaller top and a taller FALSE bar a larger bottom, hence the
    // opposite comparisons. Equality is allowed because a class without cases adds nothing to the
    // running count.
    for (std::size_t k = 1; k < up.size(); ++k)
        EXPECT_LE(up[k].top, up[k - 1].top) << "TRUE class " << k;
    for (std::size_t k = 1; k < down.size(); ++k)
        EXPECT_GE(down[k].bottom, down[k - 1].bottom) << "FALSE class " << k;
    lumira::KillGraph(record.graphNumbers[13 - 8]);

    // The fitted-model plot of a model with three factors: the curve and a legend line for each
    // held factor, no data points.
    pane(8);
    ASSERT_EQ(BuildLogisticFittedModelPlot(nullptr, 0, 8), 1);
    const std::vector<platform::Primitive> fitted = drawn(record.graphNumbers[0]);
    EXPECT_TRUE(hasText(fitted, "Plot of Fitted Model"));
    EXPECT_TRUE(hasText(fitted, "education=0-5yrs"));
    lumira::KillGraph(record.graphNumbers[0]);

    // A categorical plotted factor: a curve of three points, one per level, with the levels'
    // labels below the axis.
    record.optionBlock1[lg::kOptPlottedFactor] = 2;
    // Factors are numbered from 0, so 2 is education. Pane 9 uses the same builder as pane 8 but
    // on the logit scale, and its graph number goes to entry 1.
    pane(9);
    ASSERT_EQ(BuildLogisticFittedModelPlot(nullptr, 0, 9), 1);
    const std::vector<platform::Primitive> logit = drawn(record.graphNumbers[1]);
    for (const char* label : {"0-5yrs", "6-11yrs"})
        EXPECT_TRUE(hasText(logit, label)) << label;
    EXPECT_TRUE(hasText(logit, "Logit(case)"));
    EXPECT_TRUE(std::any_of(logit.begin(), logit.end(), [](const platform::Primitive& p) {
        return p.kind == platform::PrimitiveKind::Polyline && p.points.size() == 3;
    }));
    lumira::KillGraph(record.graphNumbers[1]);

    // An analysis in error: the message alone.
    record.errorMessageId = 1136;
    // The builder still returns 1, since a graph was made even though it holds only the message.
    // This comes last in the test because the error number stays in the record and would affect
    // any plot built after it.
    ASSERT_EQ(BuildPredictionHistogramsPlot(nullptr, 0, 13), 1);
    EXPECT_TRUE(hasText(drawn(record.graphNumbers[13 - 8]), "No output due to data error."));
    lumira::KillGraph(record.graphNumbers[13 - 8]);
    // The panes array is about to go out of scope, so the shared pointer to one of its entries is
    // cleared first.
    mf::SetCurrentGraphRecord(nullptr);
}

// The summary's tests of the model and of the residuals; a residual P-value that is missing
// leaves the model's sentence alone. The residual plot's probability form is the shared text.
TEST_F(InfertModel, CommentatorTestsAndSharedResidualTexts)
{
    namespace lc = lg::commentary;
    // The returned text is not needed. The call is made for the P-values it leaves in the record,
    // which the interpretation then reads.
    LogisticSummaryText(record);
    std::string scratch;
    const std::string summary = LogisticInterpret(record, scratch, 1);
    EXPECT_NE(summary.find("Because the P-value for the model in the Analysis of Deviance table is less than 0.01"),
              std::string::npos)
        << summary;
    EXPECT_NE(summary.find("In addition, the P-value for the residuals"), std::string::npos) << summary;
    // Overwrites the stored P-value without running the summary again, so the second
    // interpretation differs from the first only in this one number.
    record.paneResultDoubles[lc::kResidualP] = records::kMissing;
    const std::string alone = LogisticInterpret(record, scratch, 1);
    EXPECT_NE(alone.find("less than 0.01"), std::string::npos);
    EXPECT_EQ(alone.find("In addition"), std::string::npos) << alone;

    // With plot type 1 the logistic piece 14 has to equal the regression piece 15. The two modules
    // number the same text differently, so the numbers must not be made alike.
    record.optionBlock1[lg::kOptResidualPlotType] = 1;
    EXPECT_EQ(LogisticInterpret(record, scratch, 14), RegressionInterpret(record, scratch, 15));
    record.optionBlock1[lg::kOptResidualPlotType] = 0;
    // An axis of -1 stands for the row number and not for a factor, which are numbered from 0; the
    // text then has to name the row number.
    record.optionBlock1[lg::kOptResidualAxis] = -1;
    EXPECT_NE(LogisticInterpret(record, scratch, 14).find("row number in the data file."), std::string::npos);
}

TEST(LogisticEta, SignsAndTheConstant)
{
    struct Case {
        std::vector<double> b;
        std::vector<std::string> names;
        bool constant;
        const char* text;
    };
    // The sign of the first term stays attached, as in "-0.5*x". A later negative coefficient
    // becomes " - " and its size, so -0.25 gives " - 0.25*g=a". With a constant, the first
    // coefficient is written without its label. Whole numbers keep one decimal, 2 as "2.0", and a
    // label such as "g=a" is copied as it is.
    const Case cases[] = {
        {{-1.5, 2.0, -0.25}, {"CONSTANT", "x", "g=a"}, true, "eta = -1.5 + 2.0*x - 0.25*g=a"},
        {{-0.5, 0.25}, {"x", "y"}, false, "eta = -0.5*x + 0.25*y"},
        {{0.5, -0.25}, {"x", "y"}, false, "eta = 0.5*x - 0.25*y"},
        {{3.0}, {"CONSTANT"}, true, "eta = 3.0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LogisticEtaText(c.b, c.names, c.constant), c.text);
}

} // namespace
} // namespace briskel

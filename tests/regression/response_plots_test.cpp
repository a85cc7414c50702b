// The response panes of General Linear Models on records computed in place: predictions and
// corner values against reference fits, the default low, high and hold values, the surface and
// contour graphs as the engine draws them, and a nonlinear model's formula path.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "datasheet/model_formulas.h"
#include "graphics/lumira.h"
#include "modules/framework/contour_geometry.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "modules/regression/glm_module.h"
#include "modules/regression/response_model.h"
#include "modules/regression/response_plots.h"
#include "platform/canvas_recording.h"
#include "platform/canvas_widget.h"
#include "platform/message_box.h"
#include "records/analysis_record.h"
#include "records/casebook_record.h"
#include "records/pane_graph_record.h"
#include "records/pane_view.h"
#include "tests/support/recording_frame.h"
#include "tests/support/csv_table.h"
#include "tests/support/test_support.h"

namespace briskel {
namespace {

namespace mf = modframework;

class Record : public records::CProcDoc {
public:
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

// Columns of a CSV file of numbers, by heading.
std::map<std::string, std::vector<double>> readColumns(const std::string& name)
{
    return orvan::test::readCsv(orvan::test::dataFile("response", name)).numberColumns();
}

std::map<std::string, std::vector<double>> reference()
{
    return orvan::test::readReferenceValues(orvan::test::testDataDir() / "response" / "response_ref.txt");
}

void fillEntry(records::VariableEntry& entry, const std::string& name, const std::vector<double>& values)
{
    entry.expression = name;
    entry.data = values;
    entry.minimum = *std::min_element(values.begin(), values.end());
    entry.maximum = *std::max_element(values.begin(), values.end());
    entry.count = static_cast<std::int32_t>(values.size());
}

class ResponsePlots : public ::testing::Test {
protected:
    void SetUp() override
    {
        lumira::startGraphicsEngine();
        lumira::SetFirstDefaults(nullptr, 0);
        lumira::SetGraphicsGlobals({0, 0, 0, 0, 0, 0, 0});
        mf::moduleContext().useResourceModule("PELNOR");
        mf::moduleContext().setCasebook(&casebook);
        mf::fileRecord(0, &record, &frame);
        mf::SetCurrentGraphRecord(&pane);
        record.procCode = kGlmProcCode;
        record.optionBlock1[kOptConstant] = 1;
        record.optionBlock1[kOptTypeIII] = 1;
        for (const auto& [w, v] : std::vector<std::pair<int, int>>{
                 {31, 0}, {32, 11}, {33, 16}, {34, 16}, {35, 0}, {36, 11}, {37, 10}, {38, 10}, {39, 10}, {40, 10},
                 {50, 0}, {51, 0},  {55, 21}, {56, 21}, {63, 0}, {64, 1},  {65, 0},  {66, 0},  {67, 0},  {68, 0}})
            record.optionBlock1[static_cast<std::size_t>(w)] = v;
        for (int k = kValueLowFirst; k <= kValueContourBy; ++k)
            record.setOptionValue(k, kResponseMissing);
    }
    void TearDown() override
    {
        lumira::KillGraph(pane.graphNumber);
        mf::SetCurrentGraphRecord(nullptr);
        mf::fileRecord(0, nullptr, nullptr);
        mf::moduleContext().setCasebook(nullptr);
        mf::moduleContext().useResourceModule({});
    }

    // Volume on Girth and Height with their interaction.
    void fillTrees()
    {
        auto t = readColumns("trees.csv");
        record.rowsAtSetup = static_cast<std::int32_t>(t["Volume"].size());
        record.optionBlock1[kOptDependentCount] = 1;
        record.optionBlock1[kOptQuantitativeCount] = 2;
        fillEntry(record.variableTable[0], "Volume", t["Volume"]);
        fillEntry(record.columnTable[0], "Girth", t["Girth"]);
        fillEntry(record.columnTable[1], "Height", t["Height"]);
        record.columnTable[kBModelText].expression = "A\r\nB\r\nA*B";
        ASSERT_EQ(GLMCompute(0, 1), 1);
        ASSERT_EQ(record.errorMessageId, 0);
    }

    // stack.loss on three quantitative factors and the first two's interaction.
    void fillStackloss()
    {
        auto s = readColumns("stackloss.csv");
        record.rowsAtSetup = static_cast<std::int32_t>(s["stack.loss"].size());
        record.optionBlock1[kOptDependentCount] = 1;
        record.optionBlock1[kOptQuantitativeCount] = 3;
        fillEntry(record.variableTable[0], "stack.loss", s["stack.loss"]);
        fillEntry(record.columnTable[0], "Air.Flow", s["Air.Flow"]);
        fillEntry(record.columnTable[1], "Water.Temp", s["Water.Temp"]);
        fillEntry(record.columnTable[2], "Acid.Conc.", s["Acid.Conc."]);
        record.columnTable[kBModelText].expression = "A\r\nB\r\nC\r\nA*B";
        ASSERT_EQ(GLMCompute(0, 1), 1);
        ASSERT_EQ(record.errorMessageId, 0);
    }

    const lumira::Graph& graph() const
    {
        const lumira::Graph* g = lumira::GetGraphPointer(pane.graphNumber);
        EXPECT_NE(g, nullptr);
        return *g;
    }

    // The movable corner labels, by label index.
    std::map<int, std::string> cornerLabels() const
    {
        std::map<int, std::string> labels;
        std::size_t position = 0;
        for (int h = 0; h < pane.elementHeaderCount; ++h) {
            const auto& element = (*pane.elementHeaders)[static_cast<std::size_t>(h)];
            for (int i = 0; i < element.lineCount; ++i, ++position)
                if (element.kind < 0) {
                    const auto& line = (*pane.elementTexts)[position];
                    const auto length = static_cast<std::size_t>((*pane.elementCoordinates)[position].length);
                    labels[-1 - element.kind] = std::string(line.data(), length);
                }
        }
        return labels;
    }

    Record record;
    records::PaneGraphRecord pane;
    orvan::test::RecordingFrame frame;
    records::COrvanDoc casebook;
};

TEST_F(ResponsePlots, PredictionsAgreeWithTheReferenceFit)
{
    fillTrees();
    const auto ref = reference();
    const double points[][2] = {{8, 60}, {22, 90}, {15, 75}, {10.1, 83.3}};
    for (std::size_t k = 0; k < 4; ++k) {
        std::array<double, kPointVectorSize> at{};
        at[0] = points[k][0];
        at[1] = points[k][1];
        EXPECT_NEAR(EvaluateModelAt(at.data(), record), ref.at("grid")[k], 1e-9 * std::fabs(ref.at("grid")[k])) << k;
    }
    // A grid of 10 by 10 intervals holds 121 values, x fastest.
    std::vector<double> grid;
    double low = kResponseMissing, high = kResponseMissing;
    std::array<double, kPointVectorSize> hold{};
    EXPECT_EQ(EvaluateResponseGrid(grid, record, 0, 1, 10, 10, hold, {8, 14, 60, 30}, low, high), 121);
    ASSERT_EQ(grid.size(), 121u);
    // (10, 0) is the eleventh value, (0, 1) the twelfth.
    std::array<double, kPointVectorSize> corner{};
    corner[0] = 22;
    corner[1] = 60;
    EXPECT_NEAR(grid[10], EvaluateModelAt(corner.data(), record), 1e-12);
    corner[0] = 8;
    corner[1] = 63;
    EXPECT_NEAR(grid[11], EvaluateModelAt(corner.data(), record), 1e-12);
    EXPECT_DOUBLE_EQ(low, *std::min_element(grid.begin(), grid.end()));
    EXPECT_DOUBLE_EQ(high, *std::max_element(grid.begin(), grid.end()));
}

TEST_F(ResponsePlots, DefaultsFillOnlyTheUnsetLowHighAndHold)
{
    fillTrees();
    // Girth 8.3..20.6 rounds to 8..23, the scale its axis gets.
    struct Case {
        double low, high, hold;
        double wantLow, wantHigh, wantHold;
    };
    const Case cases[] = {
        {kResponseMissing, kResponseMissing, kResponseMissing, 8, 23, 15.5},
        {kResponseMissing, kResponseMissing, 12.5, 8, 23, 12.5}, // a hold set with low unset stays
        {9, kResponseMissing, kResponseMissing, 9, 23, 16},
        {kResponseMissing, 20, kResponseMissing, 8, 20, 14},
    };
    for (const Case& c : cases) {
        record.setOptionValue(kValueLowFirst, c.low);
        record.setOptionValue(kValueHighFirst, c.high);
        record.setOptionValue(kValueHoldFirst, c.hold);
        SetDefaultHoldValues(record);
        EXPECT_DOUBLE_EQ(record.optionValue(kValueLowFirst), c.wantLow) << c.hold;
        EXPECT_DOUBLE_EQ(record.optionValue(kValueHighFirst), c.wantHigh) << c.hold;
        EXPECT_DOUBLE_EQ(record.optionValue(kValueHoldFirst), c.wantHold) << c.hold;
    }
}

TEST_F(ResponsePlots, SquareAndCubeWriteThePredictionsAtTheCorners)
{
    fillTrees();
    const auto ref = reference();
    record.optionBlock1[63] = kSquarePlot;
    record.optionBlock1[50] = 1;
    BuildResponsePane(nullptr, 0, 11);
    auto labels = cornerLabels();
    ASSERT_EQ(labels.size(), 4u);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(labels[k], mf::FormatNumber(ref.at("square")[static_cast<std::size_t>(k)], 16)) << k;
    // A square build clears the options-changed flag, so a rebuild keeps the pane's texts.
    EXPECT_EQ(record.optionBlock1[50], 0);
    // It fixes the automatic contour levels and the default holds for the other panes.
    EXPECT_NE(record.optionValue(kValueContourFrom), kResponseMissing);
    EXPECT_DOUBLE_EQ(record.optionValue(kValueHoldFirst + 1), 75.0);

    // A cube asked for with two factors is drawn as the square.
    record.optionBlock1[63] = kCubePlot;
    BuildResponsePane(nullptr, 0, 11);
    EXPECT_EQ(cornerLabels().size(), 4u);
    EXPECT_EQ(graph().record.threeDimensional(), false);
}

TEST_F(ResponsePlots, CubeCornersAndAHeldThirdFactor)
{
    fillStackloss();
    const auto ref = reference();
    record.optionBlock1[64] = kCubePlot;
    record.optionBlock1[34] = 0x210;
    BuildResponsePane(nullptr, 0, 12);
    auto labels = cornerLabels();
    ASSERT_EQ(labels.size(), 8u);
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(labels[k], mf::FormatNumber(ref.at("cube")[static_cast<std::size_t>(k)], 16)) << k;

    // The square of the first two factors with the third held where the user put it.
    lumira::KillGraph(pane.graphNumber);
    pane = records::PaneGraphRecord{};
    record.optionBlock1[64] = kSquarePlot;
    record.setOptionValue(kValueHoldFirst + 2, 85.0);
    BuildResponsePane(nullptr, 0, 12);
    labels = cornerLabels();
    ASSERT_EQ(labels.size(), 4u);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(labels[k], mf::FormatNumber(ref.at("square_hold85")[static_cast<std::size_t>(k)], 16)) << k;
}

// Device polylines of the graph drawn on a recording canvas.
std::vector<platform::Primitive> drawn(int number)
{
    platform::CanvasWidget window;
    window.resize(600, 450);
    platform::RecordingCanvas canvas(platform::DeviceCaps::forSize(600, 450));
    lumira::Redraw(number, &window, canvas, 1.0, 0, nullptr, 0);
    return canvas.primitives();
}

TEST_F(ResponsePlots, WireFrameMeshAndObservedPoints)
{
    fillTrees();
    record.optionBlock1[50] = 1;
    BuildResponsePane(nullptr, 0, 11);
    const auto& g = graph().record;
    // Divisions 10 x 10: 11 row lines and 11 column lines of 11 points each.
    ASSERT_EQ(g.pointSeries.size(), 22u);
    for (const auto& series : g.pointSeries) {
        EXPECT_EQ(series.count, 11);
        EXPECT_EQ(series.lineStyle, 1);
    }
    EXPECT_EQ(g.rowWidth, 4);
    const auto lines = drawn(pane.graphNumber);
    const auto polylines = std::count_if(lines.begin(), lines.end(), [](const platform::Primitive& p) {
        return p.kind == platform::PrimitiveKind::Polyline && p.points.size() == 11;
    });
    EXPECT_EQ(polylines, 22);

    // Show Points: an excluded row, a validation row and a row the fit left out are not shown.
    std::vector<std::int32_t> excluded(31, 0);
    excluded[0] = 1;
    record.exclusionEntry.data = excluded;
    std::vector<double> use(31, 1.0);
    use[1] = 0.0;
    record.columnTable[kBRowWeights].data = use;
    auto status = *record.variableTable[kARowStatus].flags();
    status[2] = 1;
    record.variableTable[kARowStatus].data = status;
    record.optionBlock1[31] = 1;
    BuildResponsePane(nullptr, 0, 11);
    const auto& shown = graph().record;
    ASSERT_EQ(shown.pointSeries.size(), 22u + 1 + 28);
    EXPECT_EQ(shown.pointSeries[22].count, 28);
    EXPECT_EQ(shown.pointSeries[22].pointStyle, 9);
    std::vector<int> rows;
    const std::size_t first = 22 * 11;
    for (std::size_t k = 0; k < 28; ++k)
        rows.push_back(static_cast<int>(shown.matrix[(first + k) * 4 + 3]));
    EXPECT_EQ(rows.front(), 3);
    EXPECT_EQ(std::count(rows.begin(), rows.end(), 0) + std::count(rows.begin(), rows.end(), 1) +
                  std::count(rows.begin(), rows.end(), 2),
              0);
    for (std::size_t k = 23; k < shown.pointSeries.size(); ++k)
        EXPECT_EQ(shown.pointSeries[k].count, 2);
}

TEST_F(ResponsePlots, ContourPanesTraceTheLevelsOfTheGrid)
{
    fillTrees();
    record.optionBlock1[64] = kContourPlot;
    record.optionBlock1[56] = 1; // a stored resolution of 1 still gives a grid with an interval
    BuildResponsePane(nullptr, 0, 12);
    const int levels = mf::contourLevels().count;
    EXPECT_GE(levels, 2);
    const auto& lines = graph().record;
    // Every contour segment is a two-point element; then one legend element per level.
    ASSERT_GE(lines.pointSeries.size(), static_cast<std::size_t>(levels));
    for (const auto& series : lines.pointSeries)
        EXPECT_TRUE(series.count == 2 || series.count == 0);

    record.optionBlock1[56] = 21;
    record.optionBlock1[68] = 1;
    BuildResponsePane(nullptr, 0, 12);
    const auto& painted = graph().record;
    EXPECT_FALSE(painted.facets.empty());
    EXPECT_EQ(painted.facetSeries.size(), painted.facets.size());
    EXPECT_EQ(static_cast<int>(painted.barSeries.size()), levels - 1);
    for (const auto& series : painted.facetSeries)
        EXPECT_GT(series.style, 1000);
}

TEST_F(ResponsePlots, SurfaceStylesAndContoursBelow)
{
    fillTrees();
    struct Case {
        int surfaceStyle, display, contourStyle;
        std::size_t solidFacets; // facets of style 1
        bool bands;              // facets of contour bands
        bool legendBoxes;
        bool legendLines; // contour segments below with one legend element per level
    };
    const Case cases[] = {
        {1, 0, 0, 100, false, false, false}, // solid: one facet per cell
        {2, 0, 0, 0, true, true, false},     // contoured: bands on the surface and their legend
        {0, 2, 0, 0, false, false, true},    // wire frame, contour lines below
        {0, 2, 1, 0, true, true, false},     // wire frame, painted contours below
        {1, 2, 0, 100, false, false, true},  // solid, contour lines below: no boxes
    };
    for (const Case& c : cases) {
        record.optionBlock1[65] = c.surfaceStyle;
        record.optionBlock1[31] = c.display;
        record.optionBlock1[67] = c.contourStyle;
        BuildResponsePane(nullptr, 0, 11);
        const auto& g = graph().record;
        const std::string which =
            std::to_string(c.surfaceStyle) + "/" + std::to_string(c.display) + "/" + std::to_string(c.contourStyle);
        EXPECT_EQ(g.rowWidth, 4) << which;
        const auto solid = std::count_if(g.facetSeries.begin(), g.facetSeries.end(),
                                         [](const records::SeriesEntry& e) { return e.style == 1; });
        const auto bands = std::count_if(g.facetSeries.begin(), g.facetSeries.end(),
                                         [](const records::SeriesEntry& e) { return e.style > 1000; });
        EXPECT_EQ(static_cast<std::size_t>(solid), c.solidFacets) << which;
        EXPECT_EQ(bands > 0, c.bands) << which;
        EXPECT_EQ(static_cast<int>(g.barSeries.size()), c.legendBoxes ? mf::contourLevels().count - 1 : 0) << which;
        const auto legendSamples = std::count_if(g.pointSeries.begin(), g.pointSeries.end(),
                                                 [](const records::PointSeries& e) { return e.count == 0; });
        const auto segments = std::count_if(g.pointSeries.begin(), g.pointSeries.end(),
                                            [](const records::PointSeries& e) { return e.count == 2; });
        EXPECT_EQ(segments > 0 || legendSamples > 0, c.legendLines) << which;
        EXPECT_EQ(pane.legendFlag, c.legendBoxes || c.legendLines ? 1 : 0) << which;
    }
}

// The tools each kind of response plot gives its pane in the analysis window: a surface can be
// turned (its own tools fewer over contours), the flat plots scaled.
TEST_F(ResponsePlots, EachPlotKindSetsItsPanesTools)
{
    fillStackloss();
    struct Case {
        int plotType, surfaceStyle, contourStyle, display;
        std::uint32_t tools;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0xff08}, {0, 1, 0, 0, 0xff08}, {0, 0, 0, 2, 0x7f08}, {0, 2, 1, 2, 0x7f08},
        {1, 0, 0, 0, 0xbb00}, {1, 0, 1, 0, 0xbb00}, {2, 0, 0, 0, 0x3800}, {3, 0, 0, 0, 0x3800},
    };
    for (const Case& c : cases) {
        record.optionBlock1[63] = c.plotType;
        record.optionBlock1[65] = c.surfaceStyle;
        record.optionBlock1[67] = c.contourStyle;
        record.optionBlock1[31] = c.display;
        frame.masks.clear();
        BuildResponsePane(nullptr, 0, 11);
        EXPECT_EQ(frame.paneFeatureMask(11), c.tools) << c.plotType << "/" << c.surfaceStyle << "/" << c.display;
    }
}

// A nonlinear fit of two variables, as the nonlinear procedure would describe it.
NonlinearFit twoVariableFit(const records::CProcDoc&)
{
    return {2, {"b0", "B1"}, {1.5, 0.25}};
}

TEST_F(ResponsePlots, NonlinearModelIsEvaluatedThroughItsFormula)
{
    record.procCode = kNonlinearProcCode;
    SetNonlinearFitReader(twoVariableFit);
    record.variableTable[7].expression = "b0 + b1*x*";
    record.variableTable[22].expression = "Z - x_2";
    record.columnTable[0].expression = "X";
    record.columnTable[1].expression = "z";
    // The estimates go in at full precision; a longer name that contains a variable's stays.
    EXPECT_EQ(FittedFormulaText(record), "(1.5) + (0.25)*1.2345e40*1.2345e41 - x_2");
    record.variableTable[22].expression = "z";
    ASSERT_TRUE(PrepareFittedFormula(record));
    std::array<double, kPointVectorSize> at{};
    at[0] = 2;
    at[1] = 4;
    EXPECT_DOUBLE_EQ(EvaluateModelAt(at.data(), record), 1.5 + 0.25 * 2 * 4);
    gridell::ModelParserCleanup();

    std::vector<double> grid;
    double low = kResponseMissing, high = kResponseMissing;
    EXPECT_EQ(EvaluateResponseGrid(grid, record, 0, 1, 2, 2, at, {0, 2, 0, 2}, low, high), 9);
    EXPECT_DOUBLE_EQ(grid[8], 1.5 + 0.25 * 2 * 2);
    EXPECT_DOUBLE_EQ(low, 1.5);
    EXPECT_DOUBLE_EQ(high, 2.5);

    // A formula that cannot be prepared leaves the grid missing and the range as it was.
    record.variableTable[22].expression = "z)(";
    low = high = kResponseMissing;
    const platform::MessageBoxRecorder boxes;
    EXPECT_EQ(EvaluateResponseGrid(grid, record, 0, 1, 2, 2, at, {0, 2, 0, 2}, low, high), 0);
    EXPECT_TRUE(std::all_of(grid.begin(), grid.end(), [](double v) { return v == kResponseMissing; }));
    EXPECT_EQ(low, kResponseMissing);
    SetNonlinearFitReader(nullptr);
}

} // namespace
} // namespace briskel

// The function of Response Surfaces: its words and checks through the data sheet's parser
// (a column's name, X and Y, a digit before X, the five probe points), and its grid.

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <string>
#include <vector>

#include "datasheet/column_exports.h"
#include "datasheet/data_access.h"
#include "datasheet/data_sheet.h"
#include "graphics/lumira.h"
#include "modules/basic3/surface_function.h"
#include "modules/basic3/surfplot_panes.h"
#include "modules/framework/module_graph_pane.h"
#include "records/analysis_record.h"
#include "records/casebook_record.h"
#include "records/pane_graph_record.h"
#include "records/surfplot_layout.h"
#include "modules/framework/module_context.h"
#include "records/missing_value.h"
#include "tests/datasheet/sheet_fixture.h"

namespace tervale {
namespace {

// Gives the tests a loaded data sheet with one extra numeric column, speed, so that a function's
// words have a column name to collide with.
class SurfaceFunction : public orvan::test::LoadedSheet {
protected:
    void SetUp() override
    {
        LoadedSheet::SetUp();
        modframework::moduleContext().useResourceModule("MARLOCK");
        // The check on speed*x+y needs this column. A fatal failure in SetUp keeps the test body
        // from running on a sheet without it.
        ASSERT_EQ(gridell::AddColumn("speed", 'N', 8, 0), 1);
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the module's resources are let go first, then the
        // sheet.
        modframework::moduleContext().useResourceModule({});
        LoadedSheet::TearDown();
    }
};

TEST_F(SurfaceFunction, WordsAndPlaceholders)
{
    // A word starts at a letter or underscore and may go on with digits. So x1 stays whole, while
    // 2x gives up its digit and leaves x.
    EXPECT_EQ(FunctionWords("sin(x1)+_y*2x"), (std::vector<std::string>{"sin", "x1", "_y", "x"}));
    // The replacement works on whole words in either case: X and y become numbers, but the x
    // inside exp and the word x2 stay as they are.
    EXPECT_EQ(FunctionFormula("X*y+exp(x2)"), "1.2345e40*1.2345e41+exp(x2)");
    EXPECT_EQ(JoinFunctionLines("sin(x)\r\n+cos(y)"), "sin(x)+cos(y)");
}

TEST_F(SurfaceFunction, ChecksRefuseWhatCannotBeDrawn)
{
    // The name is padded with blanks to the column's eight characters, so the check has to match
    // speed in the formula despite the padding.
    const std::vector<std::string> names = {"speed   "};
    const struct {
        const char* text;
        int error;
    } cases[] = {
        {"x*y", 0},
        {"X*Y", 0},
        {"xy", kFunctionLacksXY},
        {"x+1", kFunctionLacksXY},
        {"2x+y", kFunctionInvalid},
        {"speed*x+y", kFunctionHasColumn},
        {"x*y+(", kFunctionInvalid},
        // No value at the four corners, one at the centre: drawn.
        {"log(x*(1-x))+y", 0},
        // No value at any of the five points.
        {"log(-1-x*x)+y", kFunctionInvalid},
    };
    // Both ranges run from 0 to 1. The cases also fix the order of the checks: xy is a single word
    // and so lacks X and Y, whereas 2x+y does contain the words x and y and fails later, as a
    // formula.
    for (const auto& c : cases)
        EXPECT_EQ(CheckSurfaceFunction(c.text, names, 0.0, 1.0, 0.0, 1.0), c.error) << c.text;
}

TEST_F(SurfaceFunction, GridHoldsTheValuesAndLeavesHolesWhereThereAreNone)
{
    // The number after each start is a length, not an end: x starts at -1 and covers 2, giving -1,
    // 0 and 1 at two divisions, and y takes 0, 0.5 and 1.
    const SurfaceGrid grid = EvaluateFunctionGrid("x*x+y*y", 2, 2, -1.0, 2.0, 0.0, 1.0);
    // Two divisions give three points each way, nine values in all, with x running fastest. The
    // middle row is y = 0.5: 1 + 0.25, 0 + 0.25 and 1 + 0.25.
    const std::vector<double> expected = {1, 0, 1, 1.25, 0.25, 1.25, 2, 1, 2};
    ASSERT_EQ(grid.values.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k)
        EXPECT_DOUBLE_EQ(grid.values[k], expected[k]) << k;
    EXPECT_EQ(grid.zMin, 0.0);
    EXPECT_EQ(grid.zMax, 2.0);

    // At x = -1 the root has no value, so the hole is stored as missing and must stay out of zMin.
    // Index 5 is the last point, x = 1 and y = 1, which gives 2.
    const SurfaceGrid holes = EvaluateFunctionGrid("sqrt(x)+y", 2, 1, -1.0, 2.0, 0.0, 1.0);
    EXPECT_EQ(holes.values[0], records::kMissing);
    EXPECT_EQ(holes.values[1], 0.0);
    EXPECT_EQ(holes.values[5], 2.0);
    EXPECT_EQ(holes.zMin, 0.0);

    // One point each way is no division: no cell, no value, the range 0 to 0.
    const SurfaceGrid point = EvaluateFunctionGrid("x*x+y*y", 0, 0, -1.0, 2.0, 0.0, 1.0);
    EXPECT_EQ(point.values, std::vector<double>{records::kMissing});
    EXPECT_FALSE(point.hasValues);
    EXPECT_EQ(point.zMin, 0.0);
    EXPECT_EQ(point.zMax, 0.0);
}

// A record that can be created without a window: its override ignores requests to refresh views.
class Record : public records::CProcDoc {
public:
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

TEST_F(SurfaceFunction, TheFunctionIsKeptInPiecesAndCutForTheTitle)
{
    Record record;
    std::string text;
    // The terms are 4, 5 and then 6 characters long: 40 for k below 10, 450 more up to 99, and 35
    // terms of 6 bring the text to exactly 700.
    for (int k = 0; text.size() < 700; ++k)
        text += "+x*" + std::to_string(k);
    StoreSurfaceFunction(record, text);
    // The text is cut into pieces of 64 characters. Entries 0 to 9 hold 640 of the 700, and entry
    // 10 holds the remaining 60.
    EXPECT_EQ(record.variableTable[0].expression.size(), 64u);
    EXPECT_EQ(record.variableTable[10].expression.size(), text.size() - 640);
    EXPECT_EQ(SurfaceFunctionOf(record), text);
    // The limit of 80 includes the three dots. A short text such as x*y is returned without them.
    EXPECT_EQ(SurfaceTitleLine(text).size(), 80u);
    EXPECT_TRUE(SurfaceTitleLine(text).ends_with("..."));
    EXPECT_EQ(SurfaceTitleLine("x*y"), "x*y");
}

TEST_F(SurfaceFunction, EachSurfaceTypeAndContourStyleBuildsItsElements)
{
    using namespace records::surfplot;
    namespace mf = modframework;
    lumira::startGraphicsEngine();
    lumira::SetFirstDefaults(nullptr, 0);
    lumira::SetGraphicsGlobals({0, 0, 0, 0, 0, 0, 0});
    records::COrvanDoc casebook;
    Record record;
    // The pane functions below are not handed the record, so the casebook must be set and the
    // record filed under 0 before the first of them runs.
    mf::moduleContext().setCasebook(&casebook);
    mf::fileRecord(0, &record, nullptr);
    StoreSurfaceFunction(record, "x*x+y*y");
    // The four limits lie next to one another: even offsets are the lower ends, odd ones the
    // upper, so x and y both run from -1 to 1.
    for (int k = 0; k < 4; ++k)
        record.setOptionValue(kValueXFrom + k, k % 2 == 0 ? -1.0 : 1.0);
    // Missing levels ask for automatic ones. The first pane that needs them writes them back into
    // the record, which is checked after the loop.
    for (int k : {kValueLevelFrom, kValueLevelTo, kValueLevelBy})
        record.setOptionValue(k, records::kMissing);
    record.optionBlock1[kOptAutomaticIntervals] = kDefaultIntervals;
    record.optionBlock1[kOptHorizontalDivisions] = kDefaultDivisions;
    record.optionBlock1[kOptVerticalDivisions] = kDefaultDivisions;
    record.optionBlock1[kOptSurfaceResolution] = kDefaultResolution;
    record.optionBlock1[kOptContourResolution] = kDefaultResolution;
    CheckSurfplotFunction(record);
    ASSERT_EQ(record.errorMessageId, 0);
    // Finds the graph a pane has just built by the number it left in the record. The surface item
    // maps to slot 0 and the contour item to slot 1, the same slots passed to KillGraph below.
    const auto graph = [&](int item) -> const records::GraphRecord& {
        return lumira::GetGraphPointer(record.graphNumbers[static_cast<std::size_t>(item - 8)])->record;
    };
    // The pane record lives for one pass. The graph is killed and the current record reset before
    // the pass ends, so no pointer to the local pane is left behind; g must not be used after
    // KillGraph.
    for (int type : {kWireFrame, kSolid, kContoured}) {
        records::PaneGraphRecord pane;
        mf::SetCurrentGraphRecord(&pane);
        record.optionBlock1[kOptSurfaceType] = type;
        SurfplotSurfacePane(nullptr, 0, kSurfaceItem);
        const records::GraphRecord& g = graph(kSurfaceItem);
        if (type == kWireFrame) {
            // The default wire frame: 22 lines of 11 points, no legend.
            ASSERT_EQ(g.pointSeries.size(), 22u);
            EXPECT_EQ(g.pointSeries[0].count, 11);
            EXPECT_TRUE(g.facets.empty());
        } else if (type == kSolid) {
            // One facet for each cell of a grid of 10 by 10.
            EXPECT_EQ(g.facets.size(), 100u);
        } else {
            EXPECT_FALSE(g.facets.empty());
            EXPECT_EQ(g.pointSeries.size(), 4u); // the surface's four edges
        }
        lumira::KillGraph(record.graphNumbers[0]);
        mf::SetCurrentGraphRecord(nullptr);
    }
    // Automatic levels were found by the first pane and are kept from then on.
    EXPECT_NE(record.optionValue(kValueLevelFrom), records::kMissing);
    for (int style : {kLines, kPaintedRegions}) {
        records::PaneGraphRecord pane;
        mf::SetCurrentGraphRecord(&pane);
        record.optionBlock1[kOptContourStyle] = style;
        SurfplotContourPane(nullptr, 0, kContourItem);
        const records::GraphRecord& g = graph(kContourItem);
        // Lines are stored as point series and painted regions as facets, so the style decides
        // which of the two lists must hold something.
        EXPECT_EQ(style == kLines ? g.pointSeries.empty() : g.facets.empty(), false) << style;
        lumira::KillGraph(record.graphNumbers[1]);
        mf::SetCurrentGraphRecord(nullptr);
    }
    // A resolution of 1 leaves the contour plot its axes and legend, without a contour; the
    // surface with regions painted below keeps the height of its own grid.
    record.optionBlock1[kOptContourResolution] = 1;
    record.optionBlock1[kOptSurfaceResolution] = 1;
    for (int style : {kLines, kPaintedRegions}) {
        records::PaneGraphRecord pane;
        mf::SetCurrentGraphRecord(&pane);
        record.optionBlock1[kOptContourStyle] = style;
        ASSERT_EQ(SurfplotContourPane(nullptr, 0, kContourItem), 1);
        const records::GraphRecord& g = graph(kContourItem);
        EXPECT_TRUE(g.facets.empty()) << style;
        EXPECT_EQ(std::count(g.labels.begin(), g.labels.end(), -1), 0) << style;
        lumira::KillGraph(record.graphNumbers[1]);
        mf::SetCurrentGraphRecord(nullptr);
    }
    record.optionBlock1[kOptSurfaceType] = kWireFrame;
    record.optionBlock1[kOptContoursBelow] = 1;
    record.optionBlock1[kOptBelowStyle] = kPaintedRegions;
    {
        records::PaneGraphRecord pane;
        mf::SetCurrentGraphRecord(&pane);
        SurfplotSurfacePane(nullptr, 0, kSurfaceItem);
        // On -1 to 1 both ways x*x+y*y runs from 0 in the middle to 2 at the corners, hence the
        // offset 0 and the factor 2.
        EXPECT_EQ(pane.axisScales[2].offset, 0.0);
        EXPECT_EQ(pane.axisScales[2].factor, 2.0);
        lumira::KillGraph(record.graphNumbers[0]);
        mf::SetCurrentGraphRecord(nullptr);
    }
    // The record and the casebook are locals, so the module context must let go of both before
    // they are destroyed.
    mf::fileRecord(0, nullptr, nullptr);
    mf::moduleContext().setCasebook(nullptr);
}

} // namespace
} // namespace tervale

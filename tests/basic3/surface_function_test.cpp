// The function of Response Surfaces: its words and checks through the data sheet's parser
// (a column's name, X and Y, a digit before X, the five probe points), and its grid.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "datasheet/column_exports.h"
#include "datasheet/data_access.h"
#include "datasheet/data_sheet.h"
#include "modules/basic3/surface_function.h"
#include "modules/framework/module_context.h"
#include "records/missing_value.h"
#include "tests/datasheet/sheet_fixture.h"

namespace tervale {
namespace {

class SurfaceFunction : public orvan::test::LoadedSheet {
protected:
    void SetUp() override
    {
        LoadedSheet::SetUp();
        modframework::moduleContext().useResourceModule("MARLOCK");
        ASSERT_EQ(gridell::AddColumn("speed", 'N', 8, 0), 1);
    }
    void TearDown() override
    {
        modframework::moduleContext().useResourceModule({});
        LoadedSheet::TearDown();
    }
};

TEST_F(SurfaceFunction, WordsAndPlaceholders)
{
    EXPECT_EQ(FunctionWords("sin(x1)+_y*2x"), (std::vector<std::string>{"sin", "x1", "_y", "x"}));
    EXPECT_EQ(FunctionFormula("X*y+exp(x2)"), "1.2345e40*1.2345e41+exp(x2)");
    EXPECT_EQ(JoinFunctionLines("sin(x)\r\n+cos(y)"), "sin(x)+cos(y)");
}

TEST_F(SurfaceFunction, ChecksRefuseWhatCannotBeDrawn)
{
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
    for (const auto& c : cases)
        EXPECT_EQ(CheckSurfaceFunction(c.text, names, 0.0, 1.0, 0.0, 1.0), c.error) << c.text;
}

TEST_F(SurfaceFunction, GridHoldsTheValuesAndLeavesHolesWhereThereAreNone)
{
    const SurfaceGrid grid = EvaluateFunctionGrid("x*x+y*y", 2, 2, -1.0, 2.0, 0.0, 1.0);
    const std::vector<double> expected = {1, 0, 1, 1.25, 0.25, 1.25, 2, 1, 2};
    ASSERT_EQ(grid.values.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k)
        EXPECT_DOUBLE_EQ(grid.values[k], expected[k]) << k;
    EXPECT_EQ(grid.zMin, 0.0);
    EXPECT_EQ(grid.zMax, 2.0);

    const SurfaceGrid holes = EvaluateFunctionGrid("sqrt(x)+y", 2, 1, -1.0, 2.0, 0.0, 1.0);
    EXPECT_EQ(holes.values[0], records::kMissing);
    EXPECT_EQ(holes.values[1], 0.0);
    EXPECT_EQ(holes.values[5], 2.0);
    EXPECT_EQ(holes.zMin, 0.0);
}

} // namespace
} // namespace tervale

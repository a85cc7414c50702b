// The graph panes of Crosstabulation in a window on a column tabulated against itself: where
// the barchart puts its bars, how the stacked bars add up, and the mosaic's strips.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "analysis/crosstab/crosstab_analysis.h"
#include "records/crosstab_layout.h"
#include "tests/analysis/onevariable_window.h"

namespace orvan::test {
namespace {

using namespace records::crosstab;

// Three levels, 2, 3 and 1 times: a diagonal 3 by 3 table of 6 rows.
const std::vector<double> kSample = {1, 2, 2, 1, 3, 1};

class CrosstabGraphs : public OneVariableWindow {
protected:
    void SetUp() override
    {
        OneVariableWindow::SetUp();
        addColumn("x", kSample);
        ASSERT_EQ(open(kProcCode, "x"), 1);
    }

    // The regions of the graph before the legend boxes (one box per column level at the end).
    std::vector<records::RectangleEntry> bars(int item)
    {
        graph(item);
        const auto& all = engineGraph(item).rectangles;
        return {all.begin(), all.end() - 3};
    }
};

TEST_F(CrosstabGraphs, CellBarsSitInTheirSlotsAndReachTheirCounts)
{
    record().optionBlock1[kWordBarDirection] = 1; // bars up, row groups along X
    const auto cells = bars(8);
    ASSERT_EQ(cells.size(), 9u);
    // r (c + 1) = 12 slots; row i's bars begin i (c + 1) + 0.5 slots in, one per column level.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const records::RectangleEntry& bar = cells[static_cast<std::size_t>(i * 3 + j)];
            EXPECT_NEAR(bar.x1, (i * 4 + j + 0.5) / 12.0, 1e-12) << i << j;
            EXPECT_NEAR(bar.x2 - bar.x1, 1.0 / 12.0, 1e-12);
            EXPECT_LE(bar.y1, bar.y2);
        }
    // Heights in proportion to the counts: 3 of level 1 by level 1, 2 of level 2 by level 2.
    EXPECT_NEAR((cells[0].y2 - cells[0].y1) * 2.0, (cells[4].y2 - cells[4].y1) * 3.0, 1e-12);
    EXPECT_EQ(cells[1].y2 - cells[1].y1, 0.0);
}

TEST_F(CrosstabGraphs, StackedPercentagesAddUpToEachRowsShare)
{
    record().optionBlock1[kWordBarLayout] = 1;
    record().optionBlock1[kWordBarScale] = 1;
    record().setOptionValue(kValueBarReference, 50.0); // stacked bars ignore the reference value
    const auto sections = bars(8);
    ASSERT_EQ(sections.size(), 9u);
    double first = 0.0;
    for (int j = 0; j < 3; ++j)
        first += sections[static_cast<std::size_t>(j)].x2 - sections[static_cast<std::size_t>(j)].x1;
    double second = 0.0;
    for (int j = 3; j < 6; ++j)
        second += sections[static_cast<std::size_t>(j)].x2 - sections[static_cast<std::size_t>(j)].x1;
    // Rows of 3 and 2 of the 6: 50 and 33.3 percent.
    EXPECT_NEAR(first / second, 1.5, 1e-12);
    EXPECT_NEAR(sections[0].x1, 0.0, 1e-12) << "the first section starts at the axis, not at the reference";
}

TEST_F(CrosstabGraphs, MosaicStripsShareTheSquareByTheirCounts)
{
    const auto cells = bars(9);
    ASSERT_EQ(cells.size(), 9u);
    // Horizontal strips, row level 0 at the top: heights 3 : 2 : 1 of 1 - 2 gaps of 0.02,
    // scaled to fit.
    const double height0 = cells[0].y2 - cells[0].y1;
    const double height1 = cells[3].y2 - cells[3].y1;
    const double height2 = cells[6].y2 - cells[6].y1;
    EXPECT_NEAR(height0, 3.0 / 6.0 / 1.04, 1e-12);
    EXPECT_NEAR(height1 / height2, 2.0, 1e-12);
    EXPECT_NEAR(cells[0].y2, 1.0, 1e-12);
    EXPECT_GT(cells[0].y1, cells[3].y2);
}

} // namespace
} // namespace orvan::test

// The values of the Barchart and the Piechart and where their charts put them, and the table
// that Contingency Tables reads from columns of counts.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "analysis/charts/chart_geometry.h"
#include "analysis/charts/chart_values.h"
#include "analysis/charts/charts_analysis.h"
#include "analysis/contingency/contingency_tables.h"
#include "records/missing_value.h"
#include "analysis/charts/chart_ids.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

constexpr double kMissing = records::kMissing;
namespace ids = resource_ids::wexlar;
namespace chart_ids = resource_ids::charts;

std::string padded(std::string text)
{
    text.resize(20, ' ');
    return text;
}

ChartLabelColumn rowNumbers(const std::vector<std::string>& rows)
{
    // Generated labels are a text column like any other.
    static std::string block;
    block.clear();
    for (const std::string& r : rows)
        block += padded(r);
    ChartLabelColumn labels;
    labels.type = 'C';
    labels.texts = block;
    labels.width = 20;
    return labels;
}

TEST(ChartValues, MissingAndNegativeValuesDropTheirRows)
{
    const std::vector<double> values{5, kMissing, -2, 0, 7};
    const ChartValues kept = CollectChartRows(values, rowNumbers({"Row 1", "Row 2", "Row 3", "Row 4", "Row 5"}), {}, 5);
    EXPECT_EQ(kept.values, (std::vector<double>{5, 0, 7}));
    EXPECT_EQ(kept.rows, (std::vector<int>{0, 3, 4}));
    EXPECT_EQ(kept.labels, padded("Row 1") + padded("Row 4") + padded("Row 5"));
    EXPECT_EQ(kept.total, 12.0);
    EXPECT_EQ(kept.error, 0);
    EXPECT_EQ(RowNumberLabel("Row %d", 3), padded("Row 4"));
}

TEST(ChartValues, ErrorAmountsBelowZeroCountOnlyInKeptRows)
{
    const std::vector<double> values{5, -1, 2};
    const ChartLabelColumn none = rowNumbers({"a", "b", "c"});
    struct Case {
        std::vector<double> errors;
        int error;
    };
    const Case cases[] = {
        {{1, -3, 0}, 0}, // the negative amount's row is dropped
        {{1, 1, -0.5}, records::charts::kErrorNegativeErrorAmount},
        {{kMissing, 1, 1}, records::charts::kErrorNegativeErrorAmount},
    };
    for (const Case& c : cases) {
        const ChartValues kept = CollectChartRows(values, none, c.errors, 3);
        EXPECT_EQ(kept.error, c.error);
        EXPECT_EQ(kept.values.size(), 2u); // collected all the same
    }
}

TEST(ChartValues, LabelsByTheLabelColumnsType)
{
    const std::vector<double> numbers{3.0, 2.5, kMissing, 3e9, -4};
    ChartLabelColumn column;
    column.type = 'N';
    column.numbers = numbers;
    EXPECT_EQ(ChartLabel(column, 0), padded("3"));
    EXPECT_EQ(ChartLabel(column, 1), padded("2.5"));
    EXPECT_EQ(ChartLabel(column, 2), padded(""));
    EXPECT_EQ(ChartLabel(column, 3), padded("3000000000")); // beyond the int range, all digits
    EXPECT_EQ(ChartLabel(column, 4), padded("-4"));
    const ChartLabelColumn texts = [] {
        static const std::string block = "a label of twenty-five ch" + std::string(15, ' ');
        ChartLabelColumn c;
        c.type = 'C';
        c.texts = block;
        c.width = 40;
        return c;
    }();
    EXPECT_EQ(ChartLabel(texts, 0), "a label of twenty-fi");
}

TEST(BarchartGeometry, BarsRunFromTheBaseToTheirValues)
{
    BarchartLayout layout;
    layout.base = 4.0;
    const std::vector<double> values{3, 5};
    const ValueRange range = BarValueRange(values, {}, 8.0, layout);
    EXPECT_EQ(range.low, 0.0);
    EXPECT_EQ(range.high, 5.0);
    // A value axis scaled from 0 to 10, the bar axis from 0 to 1: fractions are value / 10.
    const BarchartShapes s = ComputeBarchartShapes(values, {}, 8.0, layout, {0.0, 10.0}, {0.0, 1.0});
    ASSERT_EQ(s.bars.size(), 2u);
    EXPECT_DOUBLE_EQ(s.bars[0].x1, 0.3);
    EXPECT_DOUBLE_EQ(s.bars[0].x2, 0.4);
    EXPECT_DOUBLE_EQ(s.bars[1].x1, 0.4);
    EXPECT_DOUBLE_EQ(s.bars[1].x2, 0.5);
    // The first bar at the top, each filling 80 % of its half.
    EXPECT_DOUBLE_EQ(s.bars[0].y1, 0.55);
    EXPECT_DOUBLE_EQ(s.bars[0].y2, 0.95);
    EXPECT_DOUBLE_EQ(s.bars[1].y1, 0.05);
    ASSERT_EQ(s.lines.size(), 1u); // the base line, across the bar axis
    EXPECT_EQ(s.lines[0].x0, 4.0);
    EXPECT_EQ(s.lines[0].x1, 4.0);
    EXPECT_EQ(s.lines[0].y0, 0.0);
    EXPECT_EQ(s.lines[0].y1, 1.0);
    layout.base = -0.0;
    EXPECT_TRUE(ComputeBarchartShapes(values, {}, 8.0, layout, {0.0, 10.0}, {0.0, 1.0}).lines.empty());
}

TEST(BarchartGeometry, StackedPercentSegmentsEndAtTheRunningShares)
{
    BarchartLayout layout;
    layout.stacked = true;
    layout.percent = true;
    layout.base = 50.0; // ignored when stacked
    layout.hasErrors = true;
    const std::vector<double> values{2, 6, 2};
    const std::vector<double> errors{100, 100, 100};
    const ValueRange range = BarValueRange(values, errors, 10.0, layout);
    EXPECT_EQ(range.low, 0.0);
    EXPECT_EQ(range.high, 100.0); // the error amounts play no part
    for (const bool vertical : {false, true}) {
        layout.vertical = vertical;
        const BarchartShapes s = ComputeBarchartShapes(values, errors, 10.0, layout, {0.0, 100.0}, {0.0, 1.0});
        ASSERT_EQ(s.bars.size(), 3u);
        EXPECT_TRUE(s.lines.empty());
        EXPECT_EQ(s.styles, (std::vector<int>{1, 2, 3}));
        std::vector<double> ends;
        for (const auto& b : s.bars)
            ends.push_back(vertical ? b.y2 : b.x2);
        // Horizontal: the first row at the left; vertical: the first row on top.
        const std::vector<double> expected =
            vertical ? std::vector<double>{1.0, 0.8, 0.2} : std::vector<double>{0.2, 0.8, 1.0};
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_NEAR(ends[k], expected[k], 1e-15) << vertical << k;
    }
}

TEST(BarchartGeometry, ErrorLinesPointAwayFromTheBaseAndStopAtZero)
{
    BarchartLayout layout;
    layout.vertical = true;
    layout.hasErrors = true;
    layout.base = 2.0;
    const std::vector<double> values{1, 4};
    const std::vector<double> errors{3, 0.5};
    EXPECT_EQ(BarValueRange(values, errors, 5.0, layout).high, 4.5);
    const BarchartShapes s = ComputeBarchartShapes(values, errors, 5.0, layout, {0.0, 5.0}, {0.0, 1.0});
    // Base line, then per bar its line and its cap.
    ASSERT_EQ(s.lines.size(), 5u);
    EXPECT_EQ(s.lines[1].x0, 0.25);
    EXPECT_EQ(s.lines[1].y0, 1.0);
    EXPECT_EQ(s.lines[1].y1, 0.0); // 1 - 3 clamped at 0, not -2
    EXPECT_EQ(s.lines[2].y0, 0.0);
    EXPECT_DOUBLE_EQ(s.lines[2].x0, 0.15);
    EXPECT_DOUBLE_EQ(s.lines[2].x1, 0.35);
    EXPECT_EQ(s.lines[3].y1, 4.5);
    layout.cap = false;
    EXPECT_EQ(ComputeBarchartShapes(values, errors, 5.0, layout, {0.0, 5.0}, {0.0, 1.0}).lines.size(), 3u);
}

TEST(PiechartGeometry, SlicesRunClockwiseFromTheTop)
{
    const std::vector<double> values{1, 1, 2};
    const std::vector<PieSlice> s = ComputePieSlices(values, 100, 2);
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].from, 0.0);
    EXPECT_EQ(s[0].to, 0.25);
    EXPECT_EQ(s[1].to, 0.5);
    EXPECT_EQ(s[2].to, 1.0);
    EXPECT_FALSE(s[0].leftHalf);
    EXPECT_FALSE(s[1].leftHalf);
    EXPECT_TRUE(s[2].leftHalf);
    EXPECT_NEAR(s[0].middle, std::numbers::pi / 4, 1e-15); // upper right
    // Only slice 2 is pulled out, and its leader line and label move with it.
    EXPECT_EQ(s[0].pull, 0.0);
    EXPECT_EQ(s[1].pull, 20.0);
    EXPECT_NEAR(s[1].leaderX[0], 0.5 + 0.5 * std::cos(s[1].middle) + 0.2 * std::cos(s[1].middle), 1e-15);
    EXPECT_NEAR(s[1].labelY, 0.5 + 0.57 * std::sin(s[1].middle) + 0.2 * std::sin(s[1].middle), 1e-12);
    // Right half: the label starts right of the leader's end; left half: left of it.
    EXPECT_NEAR(s[0].labelX - s[0].leaderX[1], 1.1 * 0.07, 1e-12);
    EXPECT_NEAR(s[0].leaderX[2] - s[0].leaderX[1], 0.07, 1e-12);
    EXPECT_NEAR(s[2].labelX - s[2].leaderX[1], -1.1 * 0.07, 1e-12);
    // A middle exactly at the bottom counts as the right half.
    EXPECT_FALSE(ComputePieSlices(std::vector<double>{1, 2, 1}, 100, 0)[1].leftHalf);
}

TEST(PiechartGeometry, SliceTexts)
{
    EXPECT_EQ(SliceText(0, 1, 4, true, ""), "25.00%");
    EXPECT_EQ(SliceText(1, 2, 5, true, ""), "2");
    // One value that is not whole makes every value text a FormatNumber one.
    EXPECT_EQ(SliceText(1, 3, 5.5, false, ""), "3.0");
    EXPECT_EQ(SliceText(1, 2.5, 5.5, false, ""), "2.5");
    EXPECT_EQ(SliceText(2, 1, 4, true, "  north   "), "north");
}

std::vector<std::span<const double>> spans(const std::vector<std::vector<double>>& columns)
{
    return {columns.begin(), columns.end()};
}

TEST(TabulatedTable, RowsWithAMissingOrNegativeCountAreLeftOut)
{
    const std::vector<std::vector<double>> columns{{10, 5, kMissing, 1}, {2, 0, 4, -1}};
    const TabulatedTable t = ReadTabulatedCounts(spans(columns), 4);
    EXPECT_EQ(t.rows, 2);
    EXPECT_EQ(t.columns, 2);
    EXPECT_EQ(t.cells, (std::vector<int>{10, 2, 5, 0}));
    EXPECT_EQ(t.rowTotals, (std::vector<int>{12, 5}));
    EXPECT_EQ(t.columnTotals, (std::vector<int>{15, 2}));
    EXPECT_EQ(t.dataRows, (std::vector<int>{0, 1}));
    EXPECT_EQ(t.total, 17);
    EXPECT_EQ(t.error, 0);
}

TEST(TabulatedTable, ManyRowsAreReadAsAFewRows)
{
    // Rows left out here and there, in runs and across block boundaries, runs of rows all kept,
    // and a column that stops short: the table is the kept rows' counts in order.
    const int n = 1000;
    std::vector<std::vector<double>> columns(3, std::vector<double>(n));
    unsigned state = 11;
    for (auto& column : columns)
        for (double& v : column) {
            state = state * 1103515245u + 12345u;
            const unsigned u = (state >> 8) % 40;
            v = u == 0 ? kMissing : u == 1 ? -1.0 : static_cast<double>(u);
        }
    for (int r = 120; r < 140; ++r)
        columns[1][static_cast<std::size_t>(r)] = kMissing;
    for (auto& column : columns) // two blocks of rows all kept
        for (int r = 256; r < 512; ++r)
            column[static_cast<std::size_t>(r)] = std::fabs(column[static_cast<std::size_t>(r)]);
    columns[2].resize(900);
    std::vector<int> cells, rowTotals, dataRows;
    std::vector<int> columnTotals(3, 0);
    for (int r = 0; r < 900; ++r) {
        const auto at = static_cast<std::size_t>(r);
        if (columns[0][at] < 0 || columns[1][at] < 0 || columns[2][at] < 0)
            continue;
        dataRows.push_back(r);
        int rowTotal = 0;
        for (std::size_t j = 0; j < 3; ++j) {
            cells.push_back(static_cast<int>(columns[j][at]));
            rowTotal += cells.back();
            columnTotals[j] += cells.back();
        }
        rowTotals.push_back(rowTotal);
    }
    const TabulatedTable t = ReadTabulatedCounts(spans(columns), n);
    EXPECT_EQ(t.error, 0);
    EXPECT_EQ(t.rows, static_cast<int>(dataRows.size()));
    EXPECT_EQ(t.dataRows, dataRows);
    EXPECT_EQ(t.cells, cells);
    EXPECT_EQ(t.rowTotals, rowTotals);
    EXPECT_EQ(t.columnTotals, columnTotals);
    EXPECT_EQ(t.total, columnTotals[0] + columnTotals[1] + columnTotals[2]);
}

TEST(TabulatedTable, ZeroMarginsAndCountsThatAreNotWholeAreRefused)
{
    struct Case {
        std::vector<std::vector<double>> columns;
        int error;
    };
    const Case cases[] = {
        {{{0, 5}, {0, 3}}, chart_ids::kZeroTableMargin},     // a row of zeros
        {{{1, 5}, {0, 0}}, chart_ids::kZeroTableMargin},     // a column of zeros
        {{{-1, -2}, {-3, -4}}, chart_ids::kZeroTableMargin}, // nothing left of the table
        {{{1, 3.9}, {2, 3}}, chart_ids::kCountsNotWhole},    // not truncated to 3
        {{{2e9, 1}, {2e9, 1}}, chart_ids::kCountsNotWhole},  // the total leaves the int range
        {{{3e9, 1}, {1, 1}}, chart_ids::kCountsNotWhole},    // a count past the int range
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadTabulatedCounts(spans(c.columns), 2).error, c.error);
}

} // namespace
} // namespace orvan

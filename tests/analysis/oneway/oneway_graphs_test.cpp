// The graph panes, pane options and Save Results of One-Way ANOVA and Multiple-Sample
// Comparison in a window without windows: what each graph holds and where its level names,
// boxes and interval bars stand (reference values from R), the options dialogs and the shared
// confidence level, and the saved columns read back at full precision.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/builtin/builtin_entries.h"
#include "analysis/builtin/entry_protocol.h"
#include "analysis/framework/command_dispatch.h"
#include "kit/box_whisker.h"
#include "kit/number_text.h"
#include "kit/sample_statistics.h"
#include "analysis/oneway/oneway_analysis.h"
#include "analysis/oneway/oneway_graphs.h"
#include "datasheet/column_exports.h"
#include "datasheet/data_access.h"
#include "datasheet/data_sheet.h"
#include "platform/message_box.h"
#include "records/missing_value.h"
#include "tests/analysis/onevariable_window.h"
#include "tests/support/csv_table.h"
#include "tests/support/graph_series.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

namespace layout = records::oneway;
using Cells = std::vector<std::string>;

// PlantGrowth from R: level means (tapply), quartiles and median by quantile(type = 2), the
// half-width of the 95 and 99 percent LSD intervals, and residuals(lm(weight ~ group)).
const double kMeans[] = {5.0320000000000000, 4.6609999999999996, 5.5259999999999998};
const double kQuartiles[][3] = {{4.5300000000000002, 5.1549999999999994, 5.3300000000000001},
                                {4.1699999999999999, 4.5500000000000007, 4.8899999999999997},
                                {5.2599999999999998, 5.4350000000000005, 5.7999999999999998}};
constexpr double kLsd95 = 0.28600630577998165;
constexpr double kLsd99 = 0.3862077255841872;
const double kResiduals[] = {
    -0.86199999999999832, 0.54799999999999949,  0.14799999999999944,  1.0780000000000001,   -0.53200000000000014,
    -0.42199999999999982, 0.13799999999999976,  -0.50199999999999989, 0.29799999999999993,  0.10799999999999951,
    0.1489999999999996,   -0.49099999999999999, -0.25099999999999983, -1.0710000000000002,  1.2090000000000003,
    -0.83099999999999996, 1.3690000000000004,   0.22899999999999962,  -0.34099999999999969, 0.029000000000000387,
    0.78399999999999959,  -0.40599999999999981, 0.014000000000000096, -0.02599999999999994, -0.15599999999999983,
    -0.23599999999999988, -0.60600000000000009, 0.62400000000000044,  0.27399999999999991,  -0.26600000000000013,
};

// Point i of the graph back in data units from the plot fractions the engine keeps.
std::pair<double, double> pointOf(const records::PaneGraphRecord& pane, const records::GraphRecord& g, int i)
{
    const auto row = static_cast<std::size_t>(i * g.rowWidth);
    const auto& x = pane.axisScales[0];
    const auto& y = pane.axisScales[1];
    return {g.matrix.at(row) * x.factor + x.offset, g.matrix.at(row + 1) * y.factor + y.offset};
}

class OneWayGraphs : public OneVariableWindow {
protected:
    // The file's columns into the sheet: numbers, or texts where the first cell is no number.
    void load(const std::string& file)
    {
        const orvan::test::CsvTable table = orvan::test::readCsv(dataFile("oneway", file));
        for (std::size_t c = 0; c < table.names.size(); ++c) {
            const Cells cells = table.column(table.names[c]);
            char* end = nullptr;
            std::strtod(cells.front().c_str(), &end);
            if (*end != '\0') {
                addTextColumn(table.names[c], cells);
                continue;
            }
            addColumn(table.names[c], table.numbers(table.names[c], records::kMissing));
        }
    }

    // A window of the code on the columns, every text and graph item in a pane, begun.
    int openOn(int code, const std::vector<std::string>& columns)
    {
        return openWindow(
            code, layout::kTextItems, layout::kGraphItems,
            [&](AnalysisRecord& r) {
                for (std::size_t c = 0; c < columns.size(); ++c)
                    r.columnTable[c].expression = columns[c];
                r.columnCount = static_cast<int>(columns.size());
            },
            [](AnalysisRecord& r) { SetOneWayDefaults(r); });
    }

    // Save Results with the kinds of those check boxes ticked (107 the first kind).
    void save(int kinds, std::vector<int> ticked)
    {
        std::vector<std::pair<int, int>> checks;
        for (int k = 0; k < kinds; ++k)
            checks.emplace_back(107 + k, std::count(ticked.begin(), ticked.end(), 107 + k) ? 1 : 0);
        const auto driver = answer({.checks = checks});
        DispatchSaveResults(0);
    }

    Cells cells(int column)
    {
        Cells texts;
        for (int row = 1; row <= gridell::GetNrows(); ++row)
            texts.push_back(grid.cellText(column, row));
        while (!texts.empty() && texts.back().empty())
            texts.pop_back();
        return texts;
    }
};

// The boxes from the used values' order (one sort for all groups) against each group's own
// values sorted apart, to the bit: groups of 1 to 9 values (every count modulo 4), ties, levels
// whose order is not the rows' (One-Way) and missing values among the columns (Multiple-Sample);
// an order that does not fit the tables falls back to the groups' own sorts.
TEST(OneWayBoxes, OneSortOfTheUsedValuesGivesEachGroupsOwnQuartiles)
{
    std::vector<double> response;
    std::vector<double> levels;
    std::vector<std::vector<double>> columns(9);
    for (int size = 1; size <= 9; ++size)
        for (int i = 0; i < size; ++i) {
            const double value = ((i * 7 + size * 3) % 5) * 0.5 - size + (i == 3 ? 40.0 : 0.0);
            response.push_back(value);
            levels.push_back(10 - size);
            columns[static_cast<std::size_t>(size - 1)].push_back(value);
            if (i % 3 == 1)
                columns[static_cast<std::size_t>(size - 1)].push_back(records::kMissing);
        }
    // Rows in an order of their own: every fourth row from each start.
    std::vector<double> y, codes;
    for (std::size_t start = 0; start < 4; ++start)
        for (std::size_t row = start; row < response.size(); row += 4) {
            y.push_back(response[row]);
            codes.push_back(levels[row]);
        }
    y.push_back(records::kMissing);
    codes.push_back(1);
    std::vector<const std::vector<double>*> columnPointers;
    for (const std::vector<double>& column : columns)
        columnPointers.push_back(&column);
    const std::vector<std::string> names(9, "x");

    const GroupTables byLevel = GroupLevels(y, LevelCodes{.numbers = &codes});
    const GroupTables byColumn = GroupColumns(columnPointers, names);
    for (const int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        const GroupTables& t = mode == 0 ? byLevel : byColumn;
        ASSERT_EQ(t.levelCount, 9);
        // The used values' points as the panes list them: rows in order, or column after column.
        std::vector<GroupPoint> points;
        std::vector<std::vector<double>> groups(9);
        if (mode == 0) {
            for (std::size_t row = 0; row < y.size(); ++row)
                if (t.rowLevels[row] >= 0)
                    points.push_back({t.rowLevels[row], y[row], static_cast<std::int32_t>(row), row + 1.0});
        } else {
            for (int c = 0; c < 9; ++c)
                for (const double v : columns[static_cast<std::size_t>(c)])
                    if (!records::isMissing(v))
                        points.push_back({c, v, 0, points.size() + 1.0});
        }
        for (const GroupPoint& p : points)
            groups[static_cast<std::size_t>(p.group)].push_back(p.value);

        StatisticRequests requests{};
        for (const int r : {kStatCount, kStatAverage, kStatMedian, kStatLowerQuartile, kStatUpperQuartile})
            requests[static_cast<std::size_t>(r)] = 1;
        const std::vector<int> order = SortValues(usedValues(t), true);
        for (const std::span<const int> usedOrder : {std::span<const int>(order), std::span<const int>()}) {
            const std::vector<BoxWhisker> boxes = ComputeGroupBoxes(points, t, mode, usedOrder, true, true);
            ASSERT_EQ(boxes.size(), 9u);
            for (std::size_t j = 0; j < 9; ++j) {
                SCOPED_TRACE(j);
                // In ascending order of the level codes: the largest group first in mode 0.
                EXPECT_EQ(groups[j].size(), mode == 0 ? 9 - j : j + 1);
                const BoxWhisker own =
                    ComputeBoxWhisker(groups[j], ComputeSummaryStatistics(groups[j], requests), true, true);
                const BoxWhisker& b = boxes[j];
                EXPECT_EQ(b.q1, own.q1);
                EXPECT_EQ(b.median, own.median);
                EXPECT_EQ(b.q3, own.q3);
                EXPECT_EQ(b.mean, own.mean);
                EXPECT_EQ(b.low, own.low);
                EXPECT_EQ(b.high, own.high);
                EXPECT_EQ(b.notchLow, own.notchLow);
                EXPECT_EQ(b.notchHigh, own.notchHigh);
                EXPECT_EQ(b.outside + 10 * b.farOutside, own.outside + 10 * own.farOutside);
            }
        }
    }
}

TEST_F(OneWayGraphs, EveryGraphItemOfBothAnalysesBuilds)
{
    struct Case {
        int item;
        std::string title;
        std::uint32_t mask;
        std::vector<Series> series;
        std::size_t fills;
    };
    // Default options: LSD intervals, horizontal boxes with outside points and means. In trt1
    // 6.03 lies beyond the upper inner fence 5.97.
    std::vector<Series> means{{3, 0, 5}};
    for (int i = 0; i < 9; ++i)
        means.push_back({2, 1, 0});
    const std::vector<Series> boxes{{23, 1, 0}, {23, 1, 0}, {23, 1, 0}, {1, 0, 1}, {3, 0, 20}};
    const std::vector<Series> residuals{{2, 1, 0}, {30, 0, 1}};
    const Case oneWay[] = {
        {8, "Scatterplot by Level Code", 0x2BA57, {{30, 0, 1}}, 0},
        {9, "{3}", 0x2BA00, means, 0},
        {10, "Box-and-Whisker Plot", 2144528, boxes, 21},
        {11, "Residual Plot", 0xBA77, residuals, 0},
        {12, "Residual Plot", 0xBB77, residuals, 0},
        {13, "Residual Plot", 0xBB77, residuals, 0},
    };
    load("PlantGrowth.csv");
    load("PlantGrowthWide.csv");
    for (const int code : {kOneWayCode, kMultiSampleCode}) {
        SCOPED_TRACE(code);
        ASSERT_EQ(code == kOneWayCode ? openOn(code, {"weight", "group"}) : openOn(code, {"ctrl", "trt1", "trt2"}), 1);
        ASSERT_EQ(record().errorMessageId, 0) << text(1);
        for (const Case& c : oneWay) {
            SCOPED_TRACE(c.item);
            const records::PaneGraphRecord& pane = graph(c.item);
            const std::vector<PlacedText> titles = textsOfKind(pane, 1);
            ASSERT_EQ(titles.size(), 1u);
            if (code == kOneWayCode || c.item == 9 || c.item == 10) {
                EXPECT_EQ(titles[0].text, c.title);
            }
            EXPECT_EQ(window->paneFeatureMask(c.item), c.mask);
            const records::GraphRecord& drawn = engineGraph(c.item);
            EXPECT_EQ(seriesOf(drawn), c.series);
            EXPECT_EQ(drawn.facets.size(), c.fills);
            EXPECT_EQ(record().itemDirty[static_cast<std::size_t>(c.item - 1)], 0);
        }
        EXPECT_EQ(record().paneResults[layout::kResultBoxOutside], 1);
        EXPECT_EQ(record().paneResults[layout::kResultBoxFarOutside], 0);

        // A data error leaves every graph item with the message alone.
        record().errorMessageId = 1042;
        for (int item = 8; item <= 13; ++item) {
            const records::PaneGraphRecord& pane = graph(item);
            const std::vector<PlacedText> message = textsOfKind(pane, 20);
            ASSERT_EQ(message.size(), 1u) << item;
            EXPECT_EQ(message[0].text, "No output due to data error.");
            EXPECT_TRUE(engineGraph(item).pointSeries.empty()) << item;
        }
        // ... and Save Results opens nothing.
        templates.clear();
        save(code == kOneWayCode ? 7 : 6, {108});
        EXPECT_TRUE(templates.empty());
        closeAnalysisRecord(0);
    }
}

TEST_F(OneWayGraphs, LevelNamesBoxesAndIntervalBarsStandWhereRPutsThem)
{
    load("PlantGrowth.csv");
    ASSERT_EQ(openOn(kOneWayCode, {"weight", "group"}), 1);
    ASSERT_EQ(record().errorMessageId, 0) << text(1);
    const std::string names[] = {"ctrl", "trt1", "trt2"};

    // The names below the level axis at j / (k + 1), in the scatterplot and the residuals by level.
    for (const int item : {8, 9, 11}) {
        const std::vector<PlacedText> labels = textsOfKind(graph(item), 6);
        ASSERT_EQ(labels.size(), 3u) << item;
        for (int j = 0; j < 3; ++j) {
            EXPECT_EQ(labels[static_cast<std::size_t>(j)].text, names[j]) << item;
            EXPECT_NEAR(labels[static_cast<std::size_t>(j)].x, (j + 1) / 4.0, 1e-5) << item;
            EXPECT_NEAR(labels[static_cast<std::size_t>(j)].y, -0.05, 1e-5) << item;
        }
    }

    // Vertical boxes: level j centred at (2j + 1 - k) / k, the box from the lower to the upper
    // quartile with the median across it; in trt1 the upper whisker stops at 5.87, the largest
    // value within the fences, and 6.03 is an outside point of row 17.
    record().optionBlock1[layout::kWordBoxDirection] = 0;
    const records::PaneGraphRecord& boxPane = graph(10);
    const records::GraphRecord& box = engineGraph(10);
    for (int j = 0; j < 3; ++j) {
        SCOPED_TRACE(names[j]);
        const double c = (2.0 * j + 1 - 3) / 3, d = 1.0 / 3;
        const int first = 23 * j;
        const auto point = [&](int i) { return pointOf(boxPane, box, first + i); };
        EXPECT_NEAR(point(3).first, c, 1e-12);
        EXPECT_NEAR(point(3).second, kQuartiles[j][0], 1e-12);
        EXPECT_NEAR(point(4).first, c + 0.8 * d, 1e-12);
        EXPECT_NEAR(point(6).first, c + 0.5 * d, 1e-12);
        EXPECT_NEAR(point(6).second, kQuartiles[j][1], 1e-12);
        EXPECT_NEAR(point(7).second, kQuartiles[j][1], 1e-12);
        EXPECT_NEAR(point(10).second, kQuartiles[j][2], 1e-12);
    }
    EXPECT_NEAR(pointOf(boxPane, box, 23 + 12).second, 5.87, 1e-12);
    EXPECT_NEAR(pointOf(boxPane, box, 23 + 0).second, 3.59, 1e-12);
    EXPECT_NEAR(pointOf(boxPane, box, 69).second, 6.03, 1e-12);
    const std::vector<PlacedText> levelNames = textsOfKind(graph(10), 6);
    ASSERT_EQ(levelNames.size(), 3u);
    EXPECT_NEAR(levelNames[0].x, 1.0 / 6, 1e-5);

    // The means plot: each mean with its 95 percent LSD bar, ends from R's t quantile.
    const records::PaneGraphRecord& plotPane = graph(9);
    const records::GraphRecord& plot = engineGraph(9);
    for (int j = 0; j < 3; ++j) {
        EXPECT_NEAR(pointOf(plotPane, plot, j).second, kMeans[j], 1e-12);
        const int bar = 3 + 6 * j + 2; // the top cap's two points come first
        EXPECT_NEAR(pointOf(plotPane, plot, bar).first, j + 1.0, 1e-12);
        EXPECT_NEAR(pointOf(plotPane, plot, bar).second, kMeans[j] + kLsd95, 1e-12);
        EXPECT_NEAR(pointOf(plotPane, plot, bar + 1).second, kMeans[j] - kLsd95, 1e-12);
    }

    // Residuals by row: the zero line across the axis, then the rows' residuals at row + 1.
    const records::PaneGraphRecord& rowPane = graph(13);
    const records::GraphRecord& byRow = engineGraph(13);
    for (int i = 0; i < 30; ++i) {
        EXPECT_NEAR(pointOf(rowPane, byRow, 2 + i).first, i + 1.0, 1e-12);
        EXPECT_NEAR(pointOf(rowPane, byRow, 2 + i).second, kResiduals[i], 1e-12);
    }
}

TEST_F(OneWayGraphs, SmallGroupsGiveFiniteGeometryAndWhiskersStartAtTheQuartiles)
{
    // Level 1: 1, 2, 3, 4, 100, 5 (quartiles 2 and 5, 100 far outside, mean 19.2); level 2
    // holds one value; a missing response leaves its row out without moving the others.
    addColumn("y", {1, 2, 3, 4, 100, 7, records::kMissing, 5});
    addColumn("g", {1, 1, 1, 1, 1, 2, 1, 1});
    ASSERT_EQ(openOn(kOneWayCode, {"y", "g"}), 1);
    record().optionBlock1[layout::kWordBoxDirection] = 0;
    const records::PaneGraphRecord& boxPane = graph(10);
    const records::GraphRecord& box = engineGraph(10);
    // The upper whisker reaches 5, the largest value within the fences, not the mean.
    EXPECT_NEAR(pointOf(boxPane, box, 12).second, 5.0, 1e-12);
    EXPECT_NEAR(pointOf(boxPane, box, 0).second, 1.0, 1e-12);
    EXPECT_EQ(record().paneResults[layout::kResultBoxFarOutside], 1);
    // The one value of level 2 is its box, whiskers and median.
    for (int i = 23; i < 46; ++i)
        EXPECT_NEAR(pointOf(boxPane, box, i).second, 7.0, 1e-12) << i;
    // Own standard errors: the level of one value has a bar of no length.
    record().optionBlock1[layout::kWordIntervalKind] = 2;
    const records::PaneGraphRecord& plotPane = graph(9);
    const records::GraphRecord& plot = engineGraph(9);
    for (int i = 0; i < plot.matrixRows(); ++i)
        EXPECT_TRUE(std::isfinite(pointOf(plotPane, plot, i).second)) << i;
    EXPECT_NEAR(pointOf(plotPane, plot, 2 + 6 + 2).second, 7.0, 1e-12);
    EXPECT_NEAR(pointOf(plotPane, plot, 2 + 6 + 3).second, 7.0, 1e-12);
    // Residuals by row: row 7 (missing) has no point, row 8 keeps its number.
    const records::PaneGraphRecord& rowPane = graph(13);
    const records::GraphRecord& byRow = engineGraph(13);
    ASSERT_EQ(seriesOf(byRow)[1].count, 7);
    EXPECT_NEAR(pointOf(rowPane, byRow, 2 + 6).first, 8.0, 1e-12);
}

TEST_F(OneWayGraphs, OptionsShareTheConfidenceLevelAndPressTheRadioButtons)
{
    load("InsectSprays.csv");
    ASSERT_EQ(openOn(kOneWayCode, {"count", "spray"}), 1);
    text(4);
    graph(9);
    record().keepScaling = 1;
    record().itemDirty.fill(0);
    {
        // The second method, Tukey HSD: R's TukeyHSD puts each limit 4.699408514 from the difference.
        const auto driver = answer({.radios = {177}});
        EXPECT_EQ(options(5), 1);
    }
    EXPECT_EQ(templates.back(), 286);
    EXPECT_EQ(record().optionBlock1[layout::kWordRangeMethod], 1);
    EXPECT_EQ(record().keepScaling, 1);
    EXPECT_NE(text(5).find("4.69941"), std::string::npos) << text(5);
    // Within the studentized-range quantile's accuracy of R's.
    const RangeTest tukey = ComputeRangeTest(groupTablesOf(record()), 1, 95.0);
    EXPECT_NEAR(tukey.limits[1], 4.699408514, 5e-9);

    {
        const auto driver = answer({.texts = {{141, "99"}}});
        EXPECT_EQ(options(4), 1);
    }
    EXPECT_EQ(templates.back(), 285);
    EXPECT_EQ(record().optionValue(layout::kValueConfidence), 99.0);
    EXPECT_EQ(record().keepScaling, 0);
    // The range tests were built again at the new level; the means plot waits for its paint.
    EXPECT_EQ(record().itemDirty[8], 1);
    const MeansPlot at99 = ComputeMeansPlot(groupTablesOf(record()), 5, 99.0);
    EXPECT_NEAR(pointOf(graph(9), engineGraph(9), 6).second, at99.upper[0], 1e-12);
    EXPECT_NE(window->textPanes[4]->text.find("99.0 percent"), std::string::npos) << window->textPanes[4]->text;

    {
        // The last interval kind, Bonferroni, is the ninth button.
        const auto driver = answer({.radios = {237}});
        EXPECT_EQ(options(9), 1);
    }
    EXPECT_EQ(record().optionBlock1[layout::kWordIntervalKind], 8);

    // Items without options say so and change nothing.
    platform::MessageBoxRecorder recorder;
    EXPECT_EQ(options(8), 1);
    EXPECT_EQ(recorder.shownIds(), std::vector<int>{1100});
}

TEST_F(OneWayGraphs, MeansPlotFollowsTheConfidenceLevel)
{
    load("PlantGrowth.csv");
    ASSERT_EQ(openOn(kOneWayCode, {"weight", "group"}), 1);
    graph(9);
    {
        const auto driver = answer({.texts = {{141, "99"}}});
        EXPECT_EQ(options(9), 1);
    }
    const records::GraphRecord& plot = engineGraph(9);
    EXPECT_NEAR(pointOf(*record().paneGraphRecords[1], plot, 3).second, kMeans[0] + kLsd99, 1e-12);
    EXPECT_NE(text(4).find(FormatNumberRight(kMeans[0] - kLsd99, 15)), std::string::npos) << text(4);
}

TEST_F(OneWayGraphs, SavedMeansAndResidualsKeepEveryDigit)
{
    load("PlantGrowth.csv");
    ASSERT_EQ(openOn(kOneWayCode, {"weight", "group"}), 1);
    save(7, {108, 113});
    const Cells means = cells(3), residuals = cells(4);
    ASSERT_EQ(means.size(), 3u);
    for (int j = 0; j < 3; ++j)
        EXPECT_DOUBLE_EQ(std::stod(means[static_cast<std::size_t>(j)]), kMeans[j]);
    ASSERT_EQ(residuals.size(), 30u);
    for (int i = 0; i < 30; ++i)
        EXPECT_NEAR(std::stod(residuals[static_cast<std::size_t>(i)]), kResiduals[i], 5e-15) << i;
    // Level names as texts, level numbers by row.
    save(7, {111, 112});
    EXPECT_EQ(cells(5), (Cells{"ctrl", "trt1", "trt2"}));
    const Cells levels = cells(6);
    ASSERT_EQ(levels.size(), 30u);
    EXPECT_EQ(levels[0], "1");
    EXPECT_EQ(levels[29], "3");
}

TEST_F(OneWayGraphs, StackedResidualsRaiseTheSheetAndKeepTheirPlaces)
{
    addColumn("a", {1, 2, 3});
    addColumn("b", {4, records::kMissing, 8});
    ASSERT_EQ(openOn(kMultiSampleCode, {"a", "b"}), 1);
    save(6, {112});
    EXPECT_GE(gridell::GetNrows(), 6);
    EXPECT_EQ(cells(3), (Cells{"-1", "0", "1", "-2", "", "2"}));
}

// The NIST analysis-of-variance sets: the between and within sums of squares rebuilt from the
// saved counts, means and standard deviations, within half a digit of ten.
TEST_F(OneWayGraphs, SavedLevelFiguresRebuildTheCertifiedSums)
{
    struct Set {
        std::string name;
        double ssBetween = 0, ssWithin = 0;
    };
    const Set sets[] = {{"SiRstv"}, {"SmLs01"}, {"SmLs02"}, {"SmLs03"}, {"AtmWtAg"}};
    for (Set set : sets) {
        SCOPED_TRACE(set.name);
        std::ifstream in(sharedFile("reference/strd/anova/" + set.name + ".dat"));
        ASSERT_TRUE(in);
        std::vector<double> treatments, responses;
        std::string line;
        bool data = false;
        while (std::getline(in, line)) {
            std::istringstream words(line);
            std::string first, second;
            if (data) {
                double t, r;
                if (words >> t >> r) {
                    treatments.push_back(t);
                    responses.push_back(r);
                }
                continue;
            }
            words >> first >> second;
            int df;
            if (first == "Between")
                words >> df >> set.ssBetween;
            else if (first == "Within")
                words >> df >> set.ssWithin;
            data = first == "Data:" && !second.empty() && std::isalpha(static_cast<unsigned char>(second[0]));
        }
        gridell::dataSheet().newUntitledSheet();
        addColumn(set.name + "T", treatments);
        addColumn(set.name + "Y", responses);
        ASSERT_EQ(openOn(kOneWayCode, {set.name + "Y", set.name + "T"}), 1);
        save(7, {107, 108, 109});
        const Cells counts = cells(3), means = cells(4), sds = cells(5);
        ASSERT_EQ(counts.size(), means.size());
        double n = 0, sum = 0;
        for (std::size_t i = 0; i < counts.size(); ++i) {
            n += std::stod(counts[i]);
            sum += std::stod(counts[i]) * std::stod(means[i]);
        }
        const double grand = sum / n;
        double between = 0, within = 0;
        for (std::size_t i = 0; i < counts.size(); ++i) {
            const double ni = std::stod(counts[i]), d = std::stod(means[i]) - grand, s = std::stod(sds[i]);
            between += ni * d * d;
            within += (ni - 1) * s * s;
        }
        EXPECT_LT(std::fabs(between - set.ssBetween) / set.ssBetween, 3.1e-10);
        EXPECT_LT(std::fabs(within - set.ssWithin) / set.ssWithin, 3.1e-10);
        closeAnalysisRecord(0);
    }
}

} // namespace
} // namespace orvan::test

// The Barchart and the Piechart in a window without windows, drawn on a recording canvas:
// where the bars and their labels go, and the slices with their keyed labels, which a rebuild
// moves instead of adding again.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "analysis/builtin/variable_lists.h"
#include "analysis/contingency/contingency_tables.h"
#include "analysis/contingency/tabulated_barchart.h"
#include "analysis/crosstab/crosstab_analysis.h"
#include "analysis/framework/analysis_registry.h"
#include "kit/analysis_input.h"
#include "kit/graph_builder.h"
#include "platform/message_box.h"
#include "records/chart_layout.h"
#include "records/crosstab_layout.h"
#include "tests/analysis/onevariable_window.h"

namespace orvan::test {
namespace {

using namespace records::charts;

// longley's Employed by Year.
const std::vector<double> kEmployed = {60.323, 61.122, 60.171, 61.187, 63.221, 63.639, 64.989, 63.761,
                                       66.019, 67.857, 68.169, 66.513, 68.655, 69.564, 69.331, 70.551};

std::vector<platform::Primitive> ofKind(const std::vector<platform::Primitive>& drawn, platform::PrimitiveKind kind)
{
    std::vector<platform::Primitive> found;
    std::copy_if(drawn.begin(), drawn.end(), std::back_inserter(found),
                 [&](const platform::Primitive& p) { return p.kind == kind; });
    return found;
}

double along(const records::PaneGraphRecord& g, int axis, double v)
{
    const auto& scale = g.axisScales[static_cast<std::size_t>(axis - 1)];
    return (v - scale.offset) / scale.factor;
}

struct PlacedText {
    int kind;
    std::string text;
    double x, y;
};

std::vector<PlacedText> texts(const records::PaneGraphRecord& r)
{
    std::vector<PlacedText> found;
    std::size_t position = 0;
    for (int h = 0; h < r.elementHeaderCount; ++h) {
        const auto& element = (*r.elementHeaders)[static_cast<std::size_t>(h)];
        for (int i = 0; i < element.lineCount; ++i, ++position) {
            const auto& p = (*r.elementCoordinates)[position];
            const auto& line = (*r.elementTexts)[position];
            found.push_back({element.kind, std::string(line.data(), static_cast<std::size_t>(p.length)), p.x, p.y});
        }
    }
    return found;
}

class ChartsWindow : public OneVariableWindow {};

TEST_F(ChartsWindow, EachBarRunsFromTheBaseToItsValueBesideItsLabel)
{
    std::vector<double> years;
    for (int y = 1947; y <= 1962; ++y)
        years.push_back(y);
    addColumn("Employed", kEmployed);
    addColumn("Year", years);
    beforeBegin = [](AnalysisRecord& r) { r.variableTable[kEntryLabels].expression = "Year"; };
    ASSERT_EQ(open(kBarchartCode, "Employed"), 1);
    EXPECT_NE(text(1).find("Number of values: 16     Total: 1045.07\r\n"), std::string::npos) << text(1);

    for (const bool vertical : {false, true}) {
        SCOPED_TRACE(vertical);
        record().optionBlock1[kWordVertical] = vertical ? 1 : 0;
        record().setOptionValue(kValueBase, 55.0);
        const records::PaneGraphRecord& pane = graph(8);
        const auto drawn = draw(8);
        auto bars = ofKind(drawn, platform::PrimitiveKind::Rectangle);
        const platform::Point origin = plotPoint(0, 0), corner = plotPoint(1, 1);
        std::erase_if(bars, [&](const platform::Primitive& p) {
            return p.bounds.left < origin.x || p.bounds.right > corner.x || p.bounds.top < corner.y ||
                   p.bounds.bottom > origin.y;
        });
        ASSERT_EQ(bars.size(), 16u);
        const int valueAxis = vertical ? 2 : 1;
        const auto labels = ofKind(drawn, platform::PrimitiveKind::Text);
        int labelled = 0;
        for (int k = 0; k < 16; ++k) {
            SCOPED_TRACE(k);
            // Bar k in its slot: the first at the top (horizontal) or at the left (vertical).
            const double slot = vertical ? (k + 0.5) / 16 : (15 - k + 0.5) / 16;
            const platform::Point base =
                vertical ? plotPoint(slot, along(pane, 2, 55.0)) : plotPoint(along(pane, 1, 55.0), slot);
            const platform::Point end =
                vertical ? plotPoint(slot, along(pane, valueAxis, kEmployed[static_cast<std::size_t>(k)]))
                         : plotPoint(along(pane, valueAxis, kEmployed[static_cast<std::size_t>(k)]), slot);
            const auto bar = std::find_if(bars.begin(), bars.end(), [&](const platform::Primitive& p) {
                return vertical ? p.bounds.left <= base.x && base.x <= p.bounds.right
                                : p.bounds.top <= base.y && base.y <= p.bounds.bottom;
            });
            ASSERT_NE(bar, bars.end());
            if (vertical) {
                EXPECT_NEAR(bar->bounds.bottom, base.y, 1);
                EXPECT_NEAR(bar->bounds.top, end.y, 1);
            } else {
                EXPECT_NEAR(bar->bounds.left, base.x, 1);
                EXPECT_NEAR(bar->bounds.right, end.x, 1);
            }
            // Its label beside the bar axis, at the bar's middle; staggered below vertical bars.
            // Labels that would run into each other are thinned out, the first kept.
            const std::string year = std::to_string(1947 + k);
            const auto label = std::find_if(labels.begin(), labels.end(),
                                            [&](const platform::Primitive& p) { return p.text == year; });
            if (k > 0 && label == labels.end())
                continue;
            ASSERT_NE(label, labels.end());
            ++labelled;
            const platform::Point at = label->points.at(0);
            if (vertical) {
                EXPECT_NEAR(at.x, plotPoint(slot, 0).x, 1);
                EXPECT_GT(at.y, origin.y);
            } else {
                EXPECT_LT(at.x, origin.x);
                EXPECT_NEAR(at.y, plotPoint(0, slot).y, 8); // the text's own height shifts it
            }
        }
        EXPECT_GE(labelled, 4);
    }
}

TEST_F(ChartsWindow, StackedPercentOfZeroValuesShowsAMessageInsteadOfTheChart)
{
    addColumn("x", {0, 0, records::kMissing, 0});
    ASSERT_EQ(open(kBarchartCode, "x"), 1);
    record().optionBlock1[kWordPercent] = 1;
    const auto drawn = texts(graph(8));
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].kind, kMessageText);
    record().optionBlock1[kWordPercent] = 0;
    EXPECT_GT(texts(graph(8)).size(), 1u); // zero bars in the column's units are fine
}

TEST_F(ChartsWindow, SliceLabelsAreKeyedAndPlacedOncePerSliceAlsoAfterARebuild)
{
    addColumn("x", {1, 1, 2});
    ASSERT_EQ(open(kPiechartCode, "x"), 1);
    for (const int size : {100, 60}) {
        SCOPED_TRACE(size);
        record().optionBlock1[kWordSize] = size;
        const records::PaneGraphRecord& pane = graph(8);
        std::vector<PlacedText> keyed;
        for (const PlacedText& t : texts(pane))
            if (t.kind < 0)
                keyed.push_back(t);
        ASSERT_EQ(keyed.size(), 3u);
        const double fractions[] = {0.0, 0.25, 0.5, 1.0};
        const char* const shares[] = {"25.00%", "25.00%", "50.00%"};
        for (int k = 0; k < 3; ++k) {
            const PlacedText& t = keyed[static_cast<std::size_t>(k)];
            EXPECT_EQ(t.kind, -1 - k);
            EXPECT_EQ(t.text, shares[k]);
            const double middle = std::numbers::pi / 2 - std::numbers::pi * (fractions[k] + fractions[k + 1]);
            const double side = k == 2 ? -1.0 : 1.0;
            EXPECT_NEAR(t.x, 0.5 + 0.0057 * size * std::cos(middle) + side * 1.1 * 0.0007 * size, 2e-5);
            EXPECT_NEAR(t.y, 0.5 + 0.0057 * size * std::sin(middle), 2e-5);
        }
        // The slices as the engine holds them: from and to fractions, size, pull-out.
        const auto& rectangles = engineGraph(8).rectangles;
        ASSERT_GE(rectangles.size(), 3u);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(rectangles[static_cast<std::size_t>(k)].x1, fractions[k]);
            EXPECT_EQ(rectangles[static_cast<std::size_t>(k)].y1, fractions[k + 1]);
            EXPECT_EQ(rectangles[static_cast<std::size_t>(k)].x2, size);
        }
        const auto drawn = ofKind(draw(8), platform::PrimitiveKind::Text);
        EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(), [](auto& p) { return p.text == "50.00%"; }), 1);
    }
}

// The legend's texts come back with a rebuild like every kept text; switched off, the legend
// leaves no header behind.
TEST_F(ChartsWindow, APiechartWithoutLegendKeepsNoLegendTextsFromTheBuildBefore)
{
    addColumn("x", {1, 1, 2});
    ASSERT_EQ(open(kPiechartCode, "x"), 1);
    const auto legendTexts = [](const records::PaneGraphRecord& pane) {
        const std::vector<PlacedText> all = texts(pane);
        return std::count_if(all.begin(), all.end(), [](const PlacedText& t) { return t.kind == kLegendText; });
    };
    EXPECT_EQ(legendTexts(graph(8)), 21);
    record().optionBlock1[kWordLegend] = 3;
    EXPECT_EQ(legendTexts(graph(8)), 0);
    const auto drawn = ofKind(draw(8), platform::PrimitiveKind::Text);
    EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(), [](auto& p) { return p.text == "x"; }), 0);
    record().optionBlock1[kWordLegend] = 2;
    EXPECT_EQ(legendTexts(graph(8)), 21);
}

TEST_F(ChartsWindow, ATabulatedTableNamesItsRowsAndIsCheckedWholeWhenRecomputed)
{
    addColumn("a", {10, 5, records::kMissing, 4});
    addColumn("b", {2, 1, 4, 3});
    addColumn("code", {12.0, 3e9, 7, 2.5});
    beforeBegin = [](AnalysisRecord& r) {
        NewAnalysisInput(r, contTableAnalysis(), std::vector<std::string>{"a\r\nb", "", ""});
        r.tabularItemCount = records::crosstab::kTextItems;
        r.graphicalItemCount = records::crosstab::kGraphItems;
    };
    ASSERT_EQ(open(records::crosstab::kContingencyCode, "a"), 1);
    CrosstabRecordTable t = ReadCrosstabTable(record());
    ASSERT_EQ(t.rows, 3);
    // Without a label column the rows keep their data-row numbers: row 3 was left out.
    EXPECT_EQ(std::string(t.rowLabels.substr(2 * kLabelWidth, kLabelWidth)), "Row 4" + std::string(15, ' '));
    EXPECT_EQ(std::vector<int>(t.columnCounts.begin(), t.columnCounts.end()), (std::vector<int>{19, 6}));

    record().variableTable[kContingencyRowLabelEntry].expression = "code";
    ASSERT_EQ(BeginWithNewInput(0, 1), 1);
    t = ReadCrosstabTable(record());
    EXPECT_EQ(std::string(t.rowLabels.substr(0 * kLabelWidth, kLabelWidth)), "12" + std::string(18, ' '));
    EXPECT_EQ(std::string(t.rowLabels.substr(1 * kLabelWidth, kLabelWidth)), "3000000000" + std::string(10, ' '));
    EXPECT_EQ(FormatRowLabel(3, 0, 0), "2.5");

    // Every column is checked again, and a table needs two of them.
    EXPECT_EQ(BeginAgainOf(0), 1);
    EXPECT_EQ(record().errorMessageId, 0);
    for (const char* const list : {"a\r\nb\r\ngone", "a"}) {
        SCOPED_TRACE(list);
        StoreColumnEntries(0, list);
        const platform::MessageBoxRecorder boxes;
        EXPECT_EQ(BeginAgainOf(0), 0);
        EXPECT_EQ(record().errorMessageId, 1025);
    }
}

TEST_F(ChartsWindow, TabulatedBarsCarryTheErrorsOfTheirOwnDataRows)
{
    // The third row has a negative count: it is no table row, and its negative error amount
    // is no error either.
    addColumn("a", {10, 5, -1, 4});
    addColumn("b", {2, 3, 4, 6});
    addColumn("ea", {1, 2, -7, 0.5});
    addColumn("eb", {0.5, 1, 1, 2});
    beforeBegin = [](AnalysisRecord& r) {
        NewAnalysisInput(r, tabBarchartAnalysis(), std::vector<std::string>{"a\r\nb", "ea\r\neb", "", ""});
        r.tabularItemCount = 1;
        r.graphicalItemCount = 1;
    };
    ASSERT_EQ(open(records::crosstab::kTabulatedBarchartCode, "a"), 1);
    EXPECT_EQ(record().errorMessageId, 0);
    const records::PaneGraphRecord& pane = graph(8);
    const auto& drawn = engineGraph(8);
    const auto& counts = pane.axisScales[0];
    // Per cell, row after row: a line from the count away by its error, then the cap.
    const std::vector<double> ends = {10, 11, 11, 11, 2, 2.5, 2.5, 2.5, 5, 7, 7, 7,
                                      3,  4,  4,  4,  4, 4.5, 4.5, 4.5, 6, 8, 8, 8};
    // The points go to the engine as rows of x, y and the row mark, x as a fraction of the
    // counts' axis.
    ASSERT_EQ(drawn.matrix.size(), 3 * ends.size());
    for (std::size_t k = 0; k < ends.size(); ++k)
        EXPECT_NEAR(drawn.matrix[3 * k] * counts.factor + counts.offset, ends[k], 1e-12) << k;

    record().optionBlock1[records::crosstab::kWordBarLayout] = 1; // stacked: no error bars
    graph(8);
    EXPECT_TRUE(engineGraph(8).matrix.empty());

    // One error column for two count columns.
    StoreColumnEntries(0, "a\r\nb\r\nea");
    record().optionBlock1[kWordErrorListColumns] = 1;
    ASSERT_EQ(BeginWithNewInput(0, 1), 1);
    EXPECT_EQ(record().errorMessageId, 856);
}

} // namespace
} // namespace orvan::test

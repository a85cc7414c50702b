// The scatterplots built through the framework's dispatchers on data-sheet columns and drawn by
// the graphics engine: the summaries' counts, the legend groups of a labels column, error bars,
// drop lines and the smoothed curve, the draftsman's and casement plots and the multiple plot.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "analysis/builtin/builtin_entries.h"
#include "analysis/builtin/entry_protocol.h"
#include "analysis/framework/analysis_registry.h"
#include "analysis/scatterplots/scatterplots.h"
#include "commentary/plot_text.h"
#include "datasheet/column_exports.h"
#include "datasheet/data_access.h"
#include "platform/message_box.h"
#include "records/scatterplot_layout.h"
#include "tests/analysis/dialog_fixture.h"
#include "tests/analysis/onevariable_window.h"
#include "tests/support/graph_series.h"

namespace orvan::test {
namespace {

namespace layout = records::scatterplot;
constexpr double kMissing = records::kMissing;

// Point i of the graph as the engine keeps it: x, y (and z in 3-D).
std::vector<double> pointOf(const records::GraphRecord& g, int i)
{
    // The matrix is flat with rowWidth values to a point, and the last value of the point's row is
    // left out of the result: with a rowWidth of 3, point 2 starts at element 6 and the result
    // holds elements 6 and 7.
    const auto row = static_cast<std::size_t>(i * g.rowWidth);
    return std::vector<double>(g.matrix.begin() + static_cast<std::ptrdiff_t>(row),
                               g.matrix.begin() + static_cast<std::ptrdiff_t>(row) + g.rowWidth - 1);
}

// The pane's text before its Commentator paragraphs.
std::string beforeCommentator(const std::string& text)
{
    // When the heading is absent, find gives npos and substr returns the whole text. The match
    // takes two line ends with it, so the one that closes the last line before them stays, as the
    // expected strings below have it.
    return text.substr(0, text.find("\r\n\r\nThe Commentator"));
}

// The texts come in drawing order with repeats kept, so the tests search the list for a text
// instead of comparing positions.
std::vector<std::string> textsDrawn(const std::vector<platform::Primitive>& drawn)
{
    std::vector<std::string> texts;
    for (const platform::Primitive& p : drawn)
        if (p.kind == platform::PrimitiveKind::Text)
            texts.push_back(p.text);
    return texts;
}

// The fixture opens its plots in slot 0. A test that opens a second plot first resets the window
// and closes record 0, because openPlot launches into the same slot again.
class Scatterplots : public OneVariableWindow {
protected:
    // A window of the code as its launcher fills it: table A and table B entries, the option
    // words after the defaults; the begin's result.
    int openPlot(int code, std::vector<std::string> tableA, std::vector<std::string> tableB,
                 std::vector<std::pair<int, int>> words = {})
    {
        // This 0 is the slot that the window, begin and the tests' closeAnalysisRecord calls name
        // as well.
        casebook.launchSlot = 0;
        // The row count is read from the sheet at this moment, so a test has to add its columns
        // before it calls openPlot.
        casebook.launchRows = gridell::GetNrows();
        casebook.launchLengthChanged = 0;
        AnalysisRecord* r = openAnalysisRecord(casebook);
        // The result is dereferenced at once, so the code must be one that findAnalysis knows.
        const AnalysisDescriptor& analysis = *findAnalysis(code);
        r->procCode = code;
        r->tabularItemCount = analysis.textItems;
        r->graphicalItemCount = analysis.graphItems;
        r->variableCount = static_cast<int>(tableA.size());
        r->columnCount = static_cast<int>(tableB.size());
        // The entries are placed by position. An unused place before a used one needs an empty
        // string, as in {"x", "", "", "e"}, where the Y errors are the fourth entry of table B.
        for (std::size_t k = 0; k < tableA.size(); ++k)
            r->variableTable[k].expression = tableA[k];
        for (std::size_t k = 0; k < tableB.size(); ++k)
            r->columnTable[k].expression = tableB[k];
        // The text pane starts on item 1, and the graph panes take consecutive items from
        // kFirstGraphItem, one for each graph the analysis declares.
        r->textPaneItem[0] = 1;
        for (int row = 0; row < r->graphicalItemCount; ++row)
            r->graphPaneItem[static_cast<std::size_t>(row)] = records::kFirstGraphItem + row;
        takeLaunchValues(*r);
        setOptionDefaults(analysis, *r);
        // These come after setOptionDefaults, which could otherwise overwrite what the test asks
        // for.
        for (const auto& [word, value] : words)
            r->optionBlock1[static_cast<std::size_t>(word)] = value;
        window = std::make_unique<FakeWindow>(0, r->tabularItemCount, r->graphicalItemCount);
        // A plot with too few rows still gives 1 here. That failure shows in the record's
        // errorMessageId, so the tests check the two separately.
        return builtInEntries(code)->begin(0);
    }
};

// x is present in rows 1, 2, 4 and 5 and y in rows 1, 3, 4 and 5, which leaves rows 1, 4 and 5 as
// the 3 complete cases of the first plot.
TEST_F(Scatterplots, SummariesCountTheCompleteCasesAndTooFewShowTheError)
{
    addColumn("x", {1, 2, kMissing, 4, 5});
    addColumn("y", {2, kMissing, 3, 5, 4});
    addColumn("z", {1, 1, 1, kMissing, 2});
    ASSERT_EQ(openPlot(layout::kXYCode, {"y"}, {"x"}), 1);
    EXPECT_EQ(beforeCommentator(text(1)),
              "Analysis Summary\r\n\r\nX variable: x\r\nY variable: y\r\n\r\n3 complete cases\r\n");

    // X, Y and Z are all present in rows 1 and 5 only.
    window.reset();
    closeAnalysisRecord(0);
    ASSERT_EQ(openPlot(layout::kXYZCode, {"y", "z"}, {"x"}), 1);
    EXPECT_EQ(beforeCommentator(text(1)),
              "Analysis Summary\r\n\r\nX variable: x\r\nY variable: y\r\nZ variable: z\r\n\r\n2 complete cases\r\n");
    EXPECT_EQ(record().errorMessageId, 0);

    // One complete row: the error in item 1 and no graph.
    window.reset();
    closeAnalysisRecord(0);
    addColumn("w", {kMissing, kMissing, kMissing, kMissing, 7});
    ASSERT_EQ(openPlot(layout::kXYCode, {"w"}, {"x"}), 1);
    EXPECT_EQ(record().errorMessageId, 1007);
    EXPECT_EQ(text(1), "Not enough data for this procedure.");
    // Asking for the graph must do no harm although there is nothing to draw; a graph number of 0
    // shows that the pane got no engine graph.
    graph(8);
    EXPECT_EQ(record().graphNumbers[0], 0);
}

// The 24 whole numbers and 102.5 make 25 distinct labels. In ascending order 102.5 is third, so
// group 19 is 118, and group 20 takes the six that remain, 119 to 124.
TEST_F(Scatterplots, TwentyFiveLabelsMakeTwentyGroupsTheLastOneDots)
{
    // Labels 101 to 124 and 102.5 in reverse row order; a row without a label is left out.
    std::vector<double> x, y, labels;
    for (int i = 0; i < 26; ++i) {
        x.push_back(i);
        y.push_back(i % 7);
        labels.push_back(i == 0 ? kMissing : i == 1 ? 102.5 : 126 - i);
    }
    addColumn("x", x);
    addColumn("y", y);
    addColumn("label", labels);
    ASSERT_EQ(openPlot(layout::kXYCode, {"y"}, {"x", "label"}, {{layout::kWordLabelsInUse, 1}}), 1);
    // The count is of complete X and Y pairs, so the row without a label is in it although it
    // belongs to no group.
    EXPECT_EQ(record().results<layout::Results>().count, 26.0);
    graph(8);
    const records::GraphRecord& g = engineGraph(8);
    std::vector<Series> expected;
    for (int k = 1; k <= 20; ++k)
        expected.push_back({k < 20 ? 1 : 6, 0, k});
    // After the groups' own points comes a second run of one-point series, numbered 1 to 20 as the
    // groups are.
    for (int k = 1; k <= 20; ++k)
        expected.push_back({1, 0, k});
    EXPECT_EQ(seriesOf(g), expected);
    EXPECT_EQ(window->paneFeatureMask(8), 0x80BB77u);

    const std::vector<std::string> texts = textsDrawn(draw(8));
    for (const char* legend : {"label", "101", "102", "102.5", "103", "118", "..."})
        EXPECT_NE(std::find(texts.begin(), texts.end(), legend), texts.end()) << legend;
    // 119 is the first label folded into the last group, so its own text must not appear beside
    // the "...".
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "119"), texts.end());
}

// At a width of 5 the data reads as "pear ", "apple", five blanks, "pear " and "fig  ". Row 2 is
// the blank one and is missing from the grouped rows.
TEST(LegendGroups, TextLabelsGroupInTheirOrderAndBlankOnesAreLeftOut)
{
    records::VariableEntry labels;
    labels.type = 'C';
    labels.width = 5;
    labels.data = std::string("pear apple     pear fig  ");
    const std::vector<int> candidates = {0, 1, 2, 3, 4};
    const LegendGroups groups = GroupRowsByLabel(labels, candidates, 20);
    // The rows of the groups follow one another in one list, which sizes cuts up: row 1 for apple,
    // row 4 for fig, rows 0 and 3 for pear. Within a group the rows keep their sheet order.
    EXPECT_EQ(groups.rows, (std::vector<int>{1, 4, 0, 3}));
    EXPECT_EQ(groups.sizes, (std::vector<int>{1, 1, 2}));
    // The texts keep the padding of the column's width.
    EXPECT_EQ(groups.texts, (std::vector<std::string>{"apple", "fig  ", "pear "}));
    EXPECT_FALSE(groups.overflow);
    // Two groups at most: the second holds the rest under "...".
    const LegendGroups two = GroupRowsByLabel(labels, candidates, 2);
    // The second group holds row 4 of fig and rows 0 and 3 of pear, three in all.
    EXPECT_EQ(two.sizes, (std::vector<int>{1, 3}));
    EXPECT_EQ(two.texts, (std::vector<std::string>{"apple", "..."}));
}

TEST_F(Scatterplots, OptionsNameFurtherColumnsAndABlankFieldDropsOne)
{
    addColumn("x", {1, 2, 3});
    addColumn("y", {3, 1, 2});
    addColumn("group", {1, 2, 1});
    ASSERT_EQ(openPlot(layout::kXYCode, {"y"}, {"x"}), 1);
    graph(8);
    // A value the dialog would not show: the comparison with an empty text below then proves that
    // the driver ran and read the field.
    std::string shown = "unread";
    // The labels are captured by copy because the driver runs after accept has returned, when its
    // parameter may be gone. shown is captured by reference so that the test can read it
    // afterwards.
    auto accept = [&](const std::string& labels) {
        return driveDialogs([&, labels](platform::DialogSession& session) {
            shown = session.text(141);
            session.setText(141, labels);
            session.press(platform::kIdOk);
        });
    };
    {
        // The driver has to be alive while options runs the dialog, and the block ends it before
        // the next one is made. The blanks around the name are taken off before it is stored.
        const auto driver = accept(" group ");
        EXPECT_EQ(options(8), 1);
    }
    EXPECT_EQ(shown, "");
    EXPECT_EQ(record().optionBlock1[layout::kWordLabelsInUse], 1);
    EXPECT_EQ(record().columnTable[layout::kEntryLabels].expression, "group");
    EXPECT_TRUE(record().columnTable[layout::kEntryLabels].hasData());
    EXPECT_EQ(graph(8).legendFlag, 1);
    {
        // A field of blanks counts as empty: it clears the in-use word and lets go of the column's
        // data.
        const auto driver = accept("  ");
        EXPECT_EQ(options(8), 1);
    }
    EXPECT_EQ(shown, "group");
    EXPECT_EQ(record().optionBlock1[layout::kWordLabelsInUse], 0);
    EXPECT_FALSE(record().columnTable[layout::kEntryLabels].hasData());
    EXPECT_EQ(graph(8).legendFlag, 0);
    {
        // Cancel after typing a valid name: options returns 0 and the labels stay out of use.
        const auto driver = driveDialogs([](platform::DialogSession& session) {
            session.setText(141, "group");
            session.press(platform::kIdCancel);
        });
        EXPECT_EQ(options(8), 0);
    }
    EXPECT_EQ(record().optionBlock1[layout::kWordLabelsInUse], 0);
}

TEST_F(Scatterplots, ErrorBarsDropLinesAndTheSmoothedCurve)
{
    addColumn("x", {1, 2, 3, 4, 5, 6});
    addColumn("y", {2, 1, 4, 3, 6, 5});
    addColumn("z", {3, 3, 4, 4, 5, 9});
    addColumn("e", {0.5, kMissing, 1, 1, 1, 2});
    ASSERT_EQ(openPlot(layout::kXYCode, {"y"}, {"x", "", "", "e"}, {{layout::kWordYErrorsInUse, 1}}), 1);
    {
        const records::PaneGraphRecord& pane = graph(8);
        const records::GraphRecord& g = engineGraph(8);
        // Six points come first, then one two-point line for each row, so the bar of row r,
        // counted from 0, is points 6 + 2r and 7 + 2r.
        std::vector<Series> expected{{6, 0, 1}};
        expected.insert(expected.end(), 6, Series{2, 1, 0});
        EXPECT_EQ(seriesOf(g), expected);
        // The bar of row 1 runs from y - 0.5 to y + 0.5; row 2's error is missing: no length.
        EXPECT_DOUBLE_EQ(pointOf(g, 6)[1], along(pane, 2, 1.5));
        EXPECT_DOUBLE_EQ(pointOf(g, 7)[1], along(pane, 2, 2.5));
        EXPECT_EQ(pointOf(g, 6)[0], pointOf(g, 7)[0]);
        // Points 8 and 9 are the bar of the second row. It stays in the graph with both ends in
        // one place, which keeps the numbering of the later bars regular.
        EXPECT_EQ(pointOf(g, 8), pointOf(g, 9));
    }
    // The smoothing method of the pane's graph adds one line through six points.
    record().keepScaling = 1;
    record().paneGraphRecords[0]->smoothingMethod = 2;
    graph(8);
    // The curve is added after the points and the bars, so the last series is the one to look at.
    EXPECT_EQ(seriesOf(engineGraph(8)).back(), (Series{6, 6, 0}));

    // Drop lines to the top of the Z axis.
    window.reset();
    closeAnalysisRecord(0);
    ASSERT_EQ(openPlot(layout::kXYZCode, {"y", "z"}, {"x"}, {{layout::kWordDropLines, 2}}), 1);
    const records::PaneGraphRecord& pane = graph(8);
    const records::GraphRecord& g = engineGraph(8);
    std::vector<Series> expected{{6, 0, 1}};
    expected.insert(expected.end(), 6, Series{2, 6, 0});
    EXPECT_EQ(seriesOf(g), expected);
    // The first row is x = 1, y = 2, z = 3, each turned into its position along its own axis.
    const std::vector<double> first{along(pane, 1, 1), along(pane, 2, 2), along(pane, 3, 3)};
    EXPECT_EQ(pointOf(g, 6), first);
    // The far end keeps the point's x and y, and 1.0 is the position of the top of the Z axis.
    EXPECT_EQ(pointOf(g, 7), (std::vector<double>{first[0], first[1], 1.0}));
    EXPECT_EQ(window->paneFeatureMask(8), 0xFFFFu);
}

TEST_F(Scatterplots, CasementSectionsOfZFromZeroToTenByTwo)
{
    addColumn("x", {1, 2, 3, 4, 5, 6});
    addColumn("y", {6, 5, 4, 3, 2, 1});
    addColumn("z", {0, 2, 4, 5, 9.5, 10});
    ASSERT_EQ(openPlot(layout::kXYZCode, {"y", "z"}, {"x"}), 1);
    graph(10);
    const records::GraphRecord& g = engineGraph(10);
    // Frame, four dividers, then the sections: 2 and 4 lie on boundaries and go up.
    std::vector<Series> expected{{5, 1, 0}};
    // The frame's 5 points and the dividers' 4 times 2 take indices 0 to 12, so the first
    // section's points start at index 13.
    expected.insert(expected.end(), 4, Series{2, 1, 0});
    // By z the sections hold 0, then 2, then 4 and 5, then nothing, then 9.5 and 10. The top bound
    // has no section above it, so 10 stays in the last one. The empty section keeps its place as a
    // series of no points.
    for (int count : {1, 1, 2, 0, 2})
        expected.push_back({count, 0, 1});
    EXPECT_EQ(seriesOf(g), expected);
    EXPECT_EQ(record().paneResults[layout::kResultSections], 5);
    EXPECT_EQ(record().paneResultDoubles[layout::kTestFirstLower], 0.0);
    EXPECT_EQ(record().paneResultDoubles[layout::kTestFirstUpper], 2.0);
    // The paragraph names the first section by the axis' bounds, whatever side a value on them
    // is drawn on.
    EXPECT_NE(notarin::BuildPlotText(record(), 10).find("z is greater than 0.0 and less than or equal to 2.0."),
              std::string::npos)
        << notarin::BuildPlotText(record(), 10);
    // Row 2 (x = 2 of 1 to 6) in section 1 of 5.
    EXPECT_DOUBLE_EQ(pointOf(g, 13 + 1)[0], ((2.0 - 1) / (1.2 * 5) + 0.1 + 1) / 5);
    EXPECT_EQ(window->paneFeatureMask(10), 0x3817u);
    // The Z axis along the top labels the sections' bounds.
    const std::vector<std::string> texts = textsDrawn(draw(10));
    // Five sections have six bounds, the two ends of the axis included.
    for (const char* bound : {"0", "2", "4", "6", "8", "10"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), bound), texts.end()) << bound;
}

TEST(CasementSections, AnAxisOfFewerThanTwoTicksLeavesOneSectionOfEveryRow)
{
    const std::vector<double> z = {4, 4, kMissing, 4};
    const std::vector<int> rows = {0, 1, 3};
    // Two ticks bound exactly one section; none and one bound no section, and the result must be
    // the same single section.
    for (int ticks : {0, 1, 2}) {
        const CasementSections s = ComputeCasementSections(z, rows, 4.0, 0.0, ticks);
        EXPECT_EQ(s.count, 1);
        // The result has an entry for each value of z, not for each listed row: row 2 is not in
        // rows and gets -1.
        EXPECT_EQ(s.sectionOfRow, (std::vector<int>{0, 0, -1, 0}));
    }
}

TEST_F(Scatterplots, VariablesWithoutSpreadDrawInTheMiddleOfTheirSquares)
{
    addColumn("x", {3, 3, 3, 3});
    addColumn("y", {1, 2, 3, 4});
    addColumn("z", {7, 7, 7, 7});
    ASSERT_EQ(openPlot(layout::kXYZCode, {"y", "z"}, {"x"}), 1);
    for (int item : {9, 10}) {
        SCOPED_TRACE(item);
        graph(item);
        const records::GraphRecord& g = engineGraph(item);
        // Without this check the loop below could pass on a graph that has no points at all.
        EXPECT_FALSE(g.pointSeries.empty());
        // Scaling by a spread of 0 would show up here as an infinite value or a NaN.
        for (double v : g.matrix)
            EXPECT_TRUE(std::isfinite(v));
    }
    // Draftsman's plot: the top-left square's points stand at x = 0.5 x 0.5.
    const records::GraphRecord& draftsman = engineGraph(9);
    // The first two series take 7 + 3 = 10 points, so the three squares of 4 points start at
    // indices 10, 14 and 18.
    EXPECT_EQ(seriesOf(draftsman), (std::vector<Series>{{7, 1, 0}, {3, 1, 0}, {4, 0, 1}, {4, 0, 1}, {4, 0, 1}}));
    EXPECT_EQ(pointOf(draftsman, 10)[0], 0.25);
    // In the second square it is the height that has no spread, and 0.25 is again half of 0.5.
    EXPECT_EQ(pointOf(draftsman, 14)[1], 0.25);
}

// x is present in rows 1 to 4. There a has 3 values, b has 4, c has none and d has 4, which makes
// the 11 points of the summary.
TEST_F(Scatterplots, MultiplePlotCountsThePairsAndPutsTheSecondListOnTheRightAxis)
{
    addColumn("x", {1, 2, 3, 4, kMissing});
    addColumn("a", {1, kMissing, 3, 4, 5});
    addColumn("b", {2, 2, 2, 2, 2});
    addColumn("c", {kMissing, kMissing, kMissing, kMissing, kMissing});
    addColumn("d", {10, 20, 30, 40, 50});
    ASSERT_EQ(openPlot(layout::kMultiXYCode, {"a", "b", "c", "d"}, {"x"},
                       {{layout::kWordFirstListCount, 3}, {layout::kWordSecondListCount, 1}}),
              1);
    EXPECT_EQ(record().results<layout::Results>().count, 3.0 + 4 + 0 + 4);
    EXPECT_EQ(beforeCommentator(text(1)), "Analysis Summary\r\n\r\nX variable: x\r\nY variables: \r\n     a\r\n"
                                          "     b\r\n     c\r\n     d\r\n\r\n11 points plotted\r\n");
    const records::PaneGraphRecord& pane = graph(8);
    // c keeps its series without points, so d is still number 4. Four one-point series follow, one
    // for each variable.
    EXPECT_EQ(
        seriesOf(engineGraph(8)),
        (std::vector<Series>{{3, 0, 1}, {4, 0, 2}, {0, 0, 3}, {4, 0, 4}, {1, 0, 1}, {1, 0, 2}, {1, 0, 3}, {1, 0, 4}}));
    EXPECT_EQ(pane.engineWords[0], 1);
    // Counted from 0, the points of a are 0 to 2, those of b 3 to 6 and those of d 7 to 10, which
    // agrees with the 7 here and the 10 below.
    EXPECT_EQ(pane.engineWords[1], 7);
    EXPECT_EQ(pane.engineWords[2], 10);
    EXPECT_EQ(window->paneFeatureMask(8), 0xBB77u);
    EXPECT_EQ(options(1), 1);
}

} // namespace
} // namespace orvan::test

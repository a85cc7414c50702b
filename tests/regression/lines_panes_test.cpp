// The comparison of regression lines' panes in their record: every text line ended by CR LF, the
// values each pane leaves for its Commentator paragraphs, what the panes show when the fit
// failed, and the graphs' series per level, for excluded rows and for a single line.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "graphics/lumira.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "modules/regression/lines_compute.h"
#include "modules/regression/lines_panes.h"
#include "modules/regression/lines_result.h"
#include "modules/regression/record_values.h"
#include "modules/regression/regression_interpret.h"
#include "records/analysis_record.h"
#include "records/casebook_record.h"
#include "records/compreg_layout.h"
#include "records/pane_graph_record.h"
#include "tests/support/graph_series.h"

namespace briskel {
namespace {

namespace cr = records::compreg;
namespace cf = commentary;
// Builds small records in memory, fits two regression lines to them through ComputeLines, and
// checks what the fit leaves for the pane texts, the Commentator and the graphs. Data takes one
// path: setUp fills the columns and options, ComputeLines stores results or an error id in the
// record, and the pane and graph functions read that record. The module context, the current graph
// record and the graphs by number are shared state outside the record, so tests that set them also
// put them back. Reading values left by a pane needs the fit first, then the pane's text.
constexpr double kMissing = records::kMissing;

// A record with no views behind it: the update call does nothing, so the procedure code can run
// without a window.
class Record : public records::CProcDoc {
public:
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

// The values must not be empty, since the extremes are read through the iterators min_element and
// max_element return. Count and extremes are taken before the move, which gives the vector away.
void setColumn(records::VariableEntry& entry, const std::string& name, std::vector<double> values)
{
    entry.expression = name;
    entry.count = static_cast<std::int32_t>(values.size());
    entry.minimum = *std::min_element(values.begin(), values.end());
    entry.maximum = *std::max_element(values.begin(), values.end());
    entry.data = std::move(values);
}

// Two lines of twelve rows each, one row far off its line.
void setUp(Record& record, std::vector<double> x)
{
    std::vector<double> y, codes;
    for (std::size_t i = 0; i < x.size(); ++i) {
        // Levels alternate by row, so the 24 values of xValues give twelve rows to level 1 (even
        // indexes) and twelve to level 2 (odd ones). Tests that alter one level's x rely on this.
        const double level = i % 2 == 0 ? 1.0 : 2.0;
        codes.push_back(level);
        // Level 1 follows 2 + 1.5x and level 2 follows 3 + 2.5x. The sine term keeps the residuals
        // from being zero, and index 5, which is row 6 and on the second line, is raised by 4.
        y.push_back(1.0 + level + (0.5 + level) * x[i] + 0.3 * std::sin(3.0 * static_cast<double>(i)) +
                    (i == 5 ? 4.0 : 0.0));
    }
    // Only the items below are set. The options in optionBlock1 and the exclusion flags keep their
    // values when setUp runs again on the same record, so a test that changed them has to reset
    // what it needs.
    record.procCode = cr::kCompregCode;
    record.rowsAtSetup = static_cast<std::int32_t>(x.size());
    setColumn(record.variableTable[cr::kAY], "y", y);
    setColumn(record.columnTable[cr::kBX], "x", x);
    setColumn(record.columnTable[cr::kBCodes], "z", codes);
    record.columnTable[cr::kBRowUse].data = std::vector<double>(x.size(), 1.0);
    record.setOptionValue(cr::kValueForecastLevel, 95.0);
    record.setOptionValue(cr::kValueIntervalLevel, 95.0);
    // Each forecast place is written, the later ones as unset, so a second setUp leaves no earlier
    // forecast behind.
    for (int k = 0; k < cr::kForecastAtCount; ++k)
        record.setOptionValue(cr::kValueForecastAt + k, k == 0 ? 2.0 : cr::kUnset);
}

std::vector<double> xValues()
{
    // The i % 3 part makes x rise and fall instead of growing steadily: 0, 1.25, 2.5, 0.75, 2,
    // 3.25 and so on up to 7.75. Both levels get varied x, which a slope for each needs.
    std::vector<double> x;
    for (int i = 0; i < 24; ++i)
        x.push_back(0.25 * i + (i % 3));
    return x;
}

std::string allPanes(Record& record)
{
    // The texts are joined in this order, but C++ leaves open the order in which the operands of +
    // are evaluated. The values the panes leave in the record must therefore not depend on which
    // pane runs first.
    return LinesSummaryText(record) + LinesConditionalText(record) + LinesIntervalsText(record) +
           LinesForecastsText(record) + LinesUnusualText(record) + LinesInfluentialText(record);
}

// The module context outlives a test, so the resource module is chosen before each one and cleared
// after it.
class LinesPanes : public ::testing::Test {
protected:
    void SetUp() override { modframework::moduleContext().useResourceModule("PELNOR"); }
    void TearDown() override { modframework::moduleContext().useResourceModule({}); }
};

// The typed result at the places the layout gives it: the p coefficients, then their standard
// errors, then the sequential sums of squares; the parameters loaded are the model df filed plus
// one, none for a df no fit gives.
TEST(LinesResult, EachFieldIsFiledAndLoadedAtItsLayoutPlace)
{
    // The numbers differ from field to field within each block, so a value filed one place off
    // shows up as a mismatch.
    LinesFit fit;
    fit.parameters = 3;
    fit.coefficients = {1.5, 2.5, 3.5};
    fit.standardErrors = {4.5, 5.5, 6.5};
    fit.sequentialSS = {0.0, 8.5, 9.5};
    fit.n = 20;
    fit.sse = 3.0;
    fit.sst = 10.0;
    fit.modelDf = 2;
    fit.errorDf = 17;
    fit.totalDf = 19;
    fit.durbinWatson = 1.75;
    fit.meanAbsolute = 0.25;
    // Entry k holds 100 + k, so a loaded entry tells its own index.
    for (std::size_t k = 0; k < fit.residualTable.size(); ++k)
        fit.residualTable[k] = 100.0 + static_cast<double>(k);

    Record record;
    FileLinesResult(record, LinesResultOf(fit, 2));
    // With three parameters the block runs coefficients at +0 to +2, standard errors at +3 to +5
    // and sequential sums at +6 to +8. The model sum of squares is not a field set above: it is
    // derived as 10 - 3 = 7.
    const std::pair<int, double> places[] = {
        {cr::kResultRows, 20.0},
        {cr::kResultModelSS, 7.0},
        {cr::kResultErrorSS, 3.0},
        {cr::kResultTotalSS, 10.0},
        {cr::kResultModelDf, 2.0},
        {cr::kResultErrorDf, 17.0},
        {cr::kResultTotalDf, 19.0},
        {cr::kResultDurbinWatson, 1.75},
        {cr::kResultMeanAbsolute, 0.25},
        {cr::kResultLevelCount, 2.0},
        {cr::kResultTableFirst, 100.0},
        {cr::kResultTableFirst + 11, 111.0},
        {cr::kResultCoefficientsFirst, 1.5},
        {cr::kResultCoefficientsFirst + 2, 3.5},
        {cr::kResultCoefficientsFirst + 3, 4.5},
        {cr::kResultCoefficientsFirst + 5, 6.5},
        {cr::kResultCoefficientsFirst + 7, 8.5},
        {cr::kResultCoefficientsFirst + 8, 9.5},
    };
    for (const auto& [place, value] : places)
        EXPECT_EQ(resultDouble(record, place), value) << place;

    const LinesResult loaded = LoadLinesResult(record);
    EXPECT_EQ(loaded.coefficients, fit.coefficients);
    EXPECT_EQ(loaded.standardErrors, fit.standardErrors);
    EXPECT_EQ(loaded.sequentialSS, fit.sequentialSS);
    // The table is split in two on loading: entry 5 is still in the estimation part and entry 6 is
    // the first of the validation part.
    EXPECT_EQ(loaded.estimation[5], 105.0);
    EXPECT_EQ(loaded.validation[0], 106.0);
    EXPECT_EQ(loaded.levels, 2.0);

    // Converting NaN or 1e300 to an integer is undefined in C++, so the df has to be checked as a
    // double before it becomes a count.
    for (double df : {kMissing, std::nan(""), 1e300, -1e300}) {
        setResultDouble(record, cr::kResultModelDf, df);
        EXPECT_TRUE(LoadLinesResult(record).coefficients.empty()) << df;
    }
    // A df of 1000 would ask for 1001 parameters; the count is held at kMaxParameters, which
    // bounds what is read from the record.
    setResultDouble(record, cr::kResultModelDf, 1000.0);
    EXPECT_EQ(LoadLinesResult(record).coefficients.size(), static_cast<std::size_t>(cr::kMaxParameters));
}

TEST_F(LinesPanes, EveryLineEndsInCrLfAndThePanesLeaveWhatTheirParagraphsQuote)
{
    Record record;
    setUp(record, xValues());
    // A return of 1 does not mean the fit succeeded: a failed fit also returns 1 and sets
    // errorMessageId, so both are checked.
    ASSERT_EQ(ComputeLines(record, 1), 1);
    ASSERT_EQ(record.errorMessageId, 0);
    const std::string text = allPanes(record);
    // The test for at > 0 comes first because a line feed at the very start has no character
    // before it to look at.
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
        ASSERT_TRUE(at > 0 && text[at - 1] == '\r') << "a bare line feed at " << at << ":\n" << text.substr(0, at);
    EXPECT_NE(text.find("Number of complete cases: 24\r\nNumber of regression lines: 2\r\n"), std::string::npos);

    // Read after allPanes, since the panes leave these values as they write their text. R-squared
    // is held as a percentage, hence the bound of 90 and not 0.9.
    const double r2 = record.paneResultDoubles[cf::kRSquared];
    EXPECT_GT(r2, 90.0);
    EXPECT_NE(text.find("R-Squared = " + modframework::FormatNumber(r2, 16) + " percent"), std::string::npos);
    EXPECT_GT(record.paneResultDoubles[cf::kStandardError], 0.0);
    EXPECT_LT(record.paneResultDoubles[cf::kModelP], 1e-6);
    EXPECT_NE(record.paneResultDoubles[cf::kInterceptsP], kMissing);
    EXPECT_NE(record.paneResultDoubles[cf::kSlopesP], kMissing);
    EXPECT_GE(record.paneResults[cf::kLinesOver2], 1) << "row 6 lies far off its line";
    // Average leverage is parameters over rows: two intercepts and two slopes over 24 rows, about
    // 0.1667.
    EXPECT_NEAR(record.paneResultDoubles[cf::kAverageLeverage], 4.0 / 24.0, 1e-15);

    // Equal slopes: no slopes row, so no P-value for the paragraph to judge.
    record.optionBlock1[cr::kOptEqualSlopes] = 1;
    ASSERT_EQ(ComputeLines(record, 0), 1);
    // The first fit left a real slopes P-value in the record, so finding kMissing below shows that
    // the old value does not survive into a model without that row.
    const std::string sums = LinesConditionalText(record);
    EXPECT_EQ(sums.find("Slopes"), std::string::npos);
    EXPECT_EQ(record.paneResultDoubles[cf::kSlopesP], kMissing);
    EXPECT_NE(record.paneResultDoubles[cf::kInterceptsP], kMissing);
}

// The two lists carry their names alone, centred over the rule under them (the other regression
// procedures name the response: "Unusual Residuals for y").
TEST_F(LinesPanes, TheUnusualResidualsAndInfluentialPointsTitlesAreCentred)
{
    Record record;
    setUp(record, xValues());
    ASSERT_EQ(ComputeLines(record, 1), 1);
    const struct {
        std::string text, name;
    } panes[] = {{LinesUnusualText(record), "Unusual Residuals"}, {LinesInfluentialText(record), "Influential Points"}};
    for (const auto& pane : panes) {
        const std::size_t end = pane.text.find("\r\n");
        ASSERT_NE(end, std::string::npos) << pane.text;
        const std::string title = pane.text.substr(0, end);
        // The rule is the second line: it starts two characters past the first CR LF and runs up
        // to the next one.
        const std::string rule = pane.text.substr(end + 2, pane.text.find("\r\n", end + 2) - end - 2);
        ASSERT_EQ(rule, std::string(62, '-')) << pane.text;
        // The division rounds down: 17 characters give (62 - 17) / 2 = 22 spaces and 18 characters
        // also give 22. Nothing pads the title on the right.
        EXPECT_EQ(title, std::string((62 - pane.name.size()) / 2, ' ') + pane.name) << pane.text;
    }
    EXPECT_EQ(LinesRegressionRows(record).textLimit, 30000u) << "the two lists stop at 30000 characters";
}

TEST_F(LinesPanes, AFailedFitShowsItsMessageInTheSummaryAndNoOutputElsewhere)
{
    Record record;
    std::vector<double> x = xValues();
    // Odd indexes are level 2. With x fixed at 3 there, that level's slope column is exactly three
    // times its intercept column, so the two cannot be estimated apart.
    for (std::size_t i = 1; i < x.size(); i += 2)
        x[i] = 3.0; // the second level's X all equal
    setUp(record, x);
    ASSERT_EQ(ComputeLines(record, 1), 1);
    ASSERT_EQ(record.errorMessageId, 1008);
    EXPECT_NE(LinesSummaryText(record).find("ERROR: x*z=2 is a linear combination of other variables.\r\n"),
              std::string::npos);
    for (const std::string& text : {LinesConditionalText(record), LinesIntervalsText(record),
                                    LinesForecastsText(record), LinesUnusualText(record), LinesInfluentialText(record)})
        EXPECT_EQ(text, "No output due to data error.\r\n");
}

// The point series of the item's graph, and the graph let go.
std::vector<orvan::test::Series> builtSeries(Record& record, int item, int (*build)(records::PaneView*, int, int))
{
    records::PaneGraphRecord pane;
    // The pointer set here is to a local, so it must be cleared before the function returns.
    modframework::SetCurrentGraphRecord(&pane);
    EXPECT_EQ(build(nullptr, 0, item), 1);
    const int number = record.graphNumbers[static_cast<std::size_t>(item - records::kFirstGraphItem)];
    const lumira::Graph* graph = lumira::GetGraphPointer(number);
    // No graph and a graph without series both come back as an empty list, which is what the
    // failed-fit checks compare with. The series are copied out before KillGraph ends the graph's
    // life.
    std::vector<orvan::test::Series> series =
        graph ? orvan::test::seriesOf(graph->record) : std::vector<orvan::test::Series>{};
    lumira::KillGraph(number);
    modframework::SetCurrentGraphRecord(nullptr);
    return series;
}

TEST_F(LinesPanes, TheCommentatorShowsASecondLineOnlyWhenThereIsOne)
{
    Record record;
    setUp(record, xValues());
    ASSERT_EQ(ComputeLines(record, 1), 1);
    std::string scratch;
    std::string text = RegressionInterpret(record, scratch, 1);
    EXPECT_NE(text.find("For example, when z=1, the model reduces to"), std::string::npos) << text;
    EXPECT_NE(text.find("When z=2, the model reduces to"), std::string::npos) << text;

    // The codes are overwritten in place, while the column's stored maximum stays at 2. One line
    // is expected all the same, so the levels have to come from the values.
    std::vector<double>& codes = *record.columnTable[cr::kBCodes].numbers();
    std::fill(codes.begin(), codes.end(), 1.0);
    ASSERT_EQ(ComputeLines(record, 1), 1);
    ASSERT_EQ(record.errorMessageId, 0);
    text = RegressionInterpret(record, scratch, 1);
    EXPECT_NE(text.find("For example, when z=1, the model reduces to"), std::string::npos) << text;
    // The search is case-sensitive: the capital W matches only the second line's sentence, not
    // "when z=1" in the first.
    EXPECT_EQ(text.find("When z="), std::string::npos) << text;
}

TEST_F(LinesPanes, TheGraphsDrawEachLevelAndTheExcludedRowsApartAndKeepEveryPointInTheFrame)
{
    lumira::startGraphicsEngine();
    lumira::SetFirstDefaults(nullptr, 0);
    lumira::SetGraphicsGlobals({0, 0, 0, 0, 0, 0, 0});
    records::COrvanDoc casebook;
    modframework::moduleContext().setCasebook(&casebook);
    Record record;
    modframework::fileRecord(0, &record, nullptr);
    setUp(record, xValues());
    ASSERT_EQ(ComputeLines(record, 1), 1);
    using orvan::test::Series;
    using Graph = std::vector<Series>;
    // Per level its points (marker 1, then 3), its line (style 1, 2) and its legend's line
    // sample and marker.
    EXPECT_EQ(builtSeries(record, 8, BuildFittedLinesPlot),
              (Graph{{12, 0, 1}, {12, 0, 3}, {2, 1, 0}, {2, 2, 0}, {2, 1, 0}, {1, 0, 1}, {2, 2, 0}, {1, 0, 3}}));

    // The first row excluded: apart with marker 2 in items 8 and 9, not drawn in item 10.
    (*record.exclusionEntry.flags())[0] = 1;
    record.optionBlock1[cr::kOptExcludedRows] = 1;
    // In these tests the second argument is 0 when only options or exclusions changed and 1 after
    // the columns did. Row 1 belongs to level 1, so that level drops from 12 points to 11.
    ASSERT_EQ(ComputeLines(record, 0), 1);
    const Graph fitted = builtSeries(record, 8, BuildFittedLinesPlot);
    ASSERT_GE(fitted.size(), 3u);
    EXPECT_EQ(Graph(fitted.begin(), fitted.begin() + 3), (Graph{{11, 0, 1}, {12, 0, 3}, {1, 0, 2}}));
    EXPECT_EQ(builtSeries(record, 9, BuildLinesObservedPredictedPlot),
              (Graph{{11, 0, 1}, {12, 0, 3}, {1, 0, 2}, {2, 1, 0}, {1, 0, 1}, {1, 0, 3}}));
    EXPECT_EQ(builtSeries(record, 10, BuildLinesResidualPlots),
              (Graph{{11, 0, 1}, {12, 0, 3}, {1, 0, 1}, {1, 0, 3}, {2, 1, 0}}));

    // One level: one series, one line, one legend entry.
    std::vector<double>& codes = *record.columnTable[cr::kBCodes].numbers();
    std::fill(codes.begin(), codes.end(), 1.0);
    ASSERT_EQ(ComputeLines(record, 1), 1);
    // All 24 rows are back as ordinary points although the exclusion flag was not cleared here: a
    // ComputeLines call with 1 does not carry the earlier exclusion over.
    EXPECT_EQ(builtSeries(record, 8, BuildFittedLinesPlot), (Graph{{24, 0, 1}, {2, 1, 0}, {2, 1, 0}, {1, 0, 1}}));

    // A failed fit: the message alone.
    record.errorMessageId = 1042;
    // Only the error id was changed and the good fit's results are still in the record, so the id
    // alone must stop the drawing.
    EXPECT_EQ(builtSeries(record, 8, BuildFittedLinesPlot), Graph{});
    record.errorMessageId = 0;

    // Against predicted values the axis spans the predictions, which here pass the largest
    // observed value: every point stays inside the frame.
    const std::vector<double> x = {0, 1, 2, 3, 4, 20, 0, 1, 2, 3, 4, 20};
    setUp(record, x);
    std::vector<double>& y = *record.variableTable[cr::kAY].numbers();
    y = {0, 1, 2, 3, 4, 10, 0, 1, 2, 3, 4, 10};
    // setUp took the extremes from the y it generated, so they are set again by hand to suit the
    // replaced values.
    record.variableTable[cr::kAY].maximum = 10.0;
    record.variableTable[cr::kAY].minimum = 0.0;
    record.optionBlock1[cr::kOptEqualIntercepts] = record.optionBlock1[cr::kOptEqualSlopes] = 1;
    record.optionBlock1[cr::kOptResidualAxis] = -2;
    ASSERT_EQ(ComputeLines(record, 1), 1);
    // Both levels share one line here. Mean x is 5, mean y 3.33 and the slope 130 / 280 = 0.464,
    // so the prediction at x = 20 is 3.33 + 15 * 0.464, about 10.3, beyond the largest observed
    // 10.
    ASSERT_GT(record.variableTable[cr::kAFitted].maximum, 10.2);
    // Built by hand and not through builtSeries, because the graph has to stay alive while its
    // points are read.
    records::PaneGraphRecord pane;
    modframework::SetCurrentGraphRecord(&pane);
    ASSERT_EQ(BuildLinesResidualPlots(nullptr, 0, 10), 1);
    const int number = record.graphNumbers[10 - records::kFirstGraphItem];
    const lumira::Graph* graph = lumira::GetGraphPointer(number);
    ASSERT_NE(graph, nullptr);
    // The points, x (as a fraction of the axis, once the graph is filed) and its row a point,
    // wherever the graph keeps them.
    const records::GraphRecord& drawn = graph->record;
    std::vector<std::pair<double, double>> points;
    for (std::size_t k = 0; k < drawn.labels.size(); ++k)
        points.emplace_back(drawn.x[k], drawn.labels[k]);
    const auto width = static_cast<std::size_t>(drawn.rowWidth);
    // In the matrix each point takes rowWidth cells, x in the first and the row number in the
    // last.
    for (std::size_t k = 0; k + width <= drawn.matrix.size(); k += width)
        points.emplace_back(drawn.matrix[k], drawn.matrix[k + width - 1]);
    ASSERT_FALSE(points.empty());
    for (const auto& [px, row] : points) {
        if (row < 0)
            continue;
        EXPECT_TRUE(px >= 0.0 && px <= 1.0) << px << " of the axis, row " << row;
    }
    lumira::KillGraph(number);
    modframework::SetCurrentGraphRecord(nullptr);

    // The legend stands at the pane's legend place: the level codes' heading at its origin, one
    // row per level below it, the code's text right of its marker (item 10: heading line 4).
    setUp(record, xValues());
    // setUp does not touch these options, and the shared line of the previous case would otherwise
    // remain.
    record.optionBlock1[cr::kOptEqualIntercepts] = record.optionBlock1[cr::kOptEqualSlopes] = 0;
    ASSERT_EQ(ComputeLines(record, 1), 1);
    const struct {
        int item;
        int (*build)(records::PaneView*, int, int);
        const char* heading;
    } legends[] = {{8, BuildFittedLinesPlot, "{3}"},
                   {9, BuildLinesObservedPredictedPlot, "{3}"},
                   {10, BuildLinesResidualPlots, "{4}"}};
    for (const auto& legend : legends) {
        // A fresh pane record for each graph, so the three texts counted below are this graph's
        // own.
        records::PaneGraphRecord placed;
        modframework::SetCurrentGraphRecord(&placed);
        ASSERT_EQ(legend.build(nullptr, 0, legend.item), 1);
        const auto texts = orvan::test::textsOfKind(placed, orvan::kLegendText);
        // The four numbers are x, y, the text's offset to the right and the line height. Row k of
        // the legend stands at y = origin[1] - k * origin[3], so a height of zero would put every
        // row on the heading.
        const std::array<double, 4>& origin = placed.Legpos; // as the graph's settings place it
        ASSERT_GT(origin[3], 0.0);
        ASSERT_EQ(texts.size(), 3u) << legend.item;
        const struct {
            std::string text;
            double x, y;
        } expected[] = {{legend.heading, origin[0], origin[1]},
                        {"{A}", origin[0] + origin[2], origin[1] - origin[3]},
                        {"{B}", origin[0] + origin[2], origin[1] - 2 * origin[3]}};
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(texts[k].text, expected[k].text) << legend.item;
            EXPECT_NEAR(texts[k].x, expected[k].x, 1e-12) << legend.item << " " << expected[k].text;
            EXPECT_NEAR(texts[k].y, expected[k].y, 1e-12) << legend.item << " " << expected[k].text;
        }
        EXPECT_EQ(placed.legendFlag, 1);
        lumira::KillGraph(record.graphNumbers[static_cast<std::size_t>(legend.item - records::kFirstGraphItem)]);
        modframework::SetCurrentGraphRecord(nullptr);
    }

    record.errorMessageId = 1042;
    EXPECT_EQ(builtSeries(record, 8, BuildFittedLinesPlot), Graph{});
    // The record and the casebook are locals of this test, so both shared places are emptied
    // before they go out of scope.
    modframework::fileRecord(0, nullptr, nullptr);
    modframework::moduleContext().setCasebook(nullptr);
}

} // namespace
} // namespace briskel

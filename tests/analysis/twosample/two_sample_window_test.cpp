// Two-Sample Comparison and the box-and-whisker plots by level in a window without windows: the
// panes of both input forms print R's values (t.test, var.test, wilcox.test(exact = FALSE),
// ks.test) for sleep, the bad inputs show their messages, the graphs hold what they should and
// the box plot's whiskers stop at the inner fences when drawn onto a recording canvas.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/builtin/builtin_entries.h"
#include "analysis/builtin/entry_protocol.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/program_messages.h"
#include "analysis/twosample/two_sample_analysis.h"
#include "calllayer/grid_control.h"
#include "datasheet/column_exports.h"
#include "datasheet/data_access.h"
#include "datasheet/data_sheet.h"
#include "kit/analysis_input.h"
#include "platform/message_box.h"
#include "records/missing_value.h"
#include "records/oneway_layout.h"
#include "records/two_sample_layout.h"
#include "tests/analysis/onevariable_window.h"
#include "tests/support/csv_table.h"
#include "tests/support/graph_series.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

namespace layout = records::twosample;
using records::kMissing;

class TwoSampleWindow : public OneVariableWindow {
protected:
    // The named columns of the file into the sheet: numbers, or texts where a cell is no number.
    void load(const std::string& file, const std::vector<std::string>& wanted)
    {
        const CsvTable table = readCsv(dataFile("twosample", file));
        ASSERT_FALSE(table.names.empty()) << file;
        for (const std::string& name : table.names) {
            if (std::find(wanted.begin(), wanted.end(), name) == wanted.end())
                continue;
            const std::vector<std::string> cells = table.column(name);
            std::vector<double> values;
            bool text = false;
            for (const std::string& cell : cells) {
                char* end = nullptr;
                const double v = std::strtod(cell.c_str(), &end);
                text = text || (!cell.empty() && cell != "NA" && *end != '\0');
                values.push_back(cell.empty() || cell == "NA" ? kMissing : v);
            }
            if (text)
                addTextColumn(name, cells);
            else
                addColumn(name, values);
        }
    }

    // A window of the code as its launcher fills it, every item in a pane, begun.
    int openOn(int code, int form, const std::string& first, const std::string& second)
    {
        casebook.launchSlot = 0;
        casebook.launchRows = gridell::GetNrows();
        casebook.launchLengthChanged = 0;
        AnalysisRecord* r = openAnalysisRecord(casebook);
        r->procCode = code;
        const bool twoSample = code == layout::kProcCode;
        r->tabularItemCount = twoSample ? layout::kTextItems : 1;
        r->graphicalItemCount = twoSample ? layout::kGraphItems : 1;
        for (int row = 0; row < r->tabularItemCount; ++row)
            r->textPaneItem[static_cast<std::size_t>(row)] = row + 1;
        for (int row = 0; row < r->graphicalItemCount; ++row)
            r->graphPaneItem[static_cast<std::size_t>(row)] = records::kFirstGraphItem + row;
        takeLaunchValues(*r);
        if (twoSample)
            NewAnalysisInput(*r, twoSampleAnalysis(), std::vector<std::string>{first, second}, form);
        else
            NewAnalysisInput(*r, multiBoxPlotAnalysis(), std::vector<std::string>{first, second});
        window = std::make_unique<FakeWindow>(0, r->tabularItemCount, r->graphicalItemCount);
        return builtInEntries(code)->begin(0);
    }
};

bool contains(const std::string& text, const std::string& piece)
{
    return text.find(piece) != std::string::npos;
}

TEST_F(TwoSampleWindow, SleepInBothFormsPrintsRsValues)
{
    load("sleep.csv", {"extra", "group"});
    load("sleepwide.csv", {"drug1", "drug2"});
    struct Form {
        int form;
        std::string first, second, name1, name2;
    };
    const Form forms[] = {{1, "extra", "group", "group=1", "group=2"}, {0, "drug1", "drug2", "drug1", "drug2"}};
    for (const Form& f : forms) {
        SCOPED_TRACE(f.first);
        ASSERT_EQ(openOn(layout::kProcCode, f.form, f.first, f.second), 1);
        ASSERT_EQ(record().errorMessageId, 0) << text(1);
        EXPECT_TRUE(contains(text(1), "Sample 1: " + f.name1 + "\r\nSample 2: " + f.name2 + "\r\n")) << text(1);
        EXPECT_TRUE(contains(text(1), "Sample 1: 10 values ranging from -1.6 to 3.7")) << text(1);
        EXPECT_EQ(contains(text(1), "Analysis Summary for extra\r\n"), f.form == 1);
        const std::string means = text(3);
        for (const char* piece : {"-1.58 +/- 1.78387\r\n", "-1.58 +/- 1.78548\r\n",
                                  "t = -1.86081   P-value = 0.0791867", "t = -1.86081   P-value = 0.0793941"})
            EXPECT_TRUE(contains(means, piece)) << piece << "\n" << means;
        const std::string sds = text(4);
        for (const char* piece :
             {"Ratio of variances = 0.798343", "[0.198297,3.21412]", "P-value = 0.74272\r\n", "[1.23054,3.26603]"})
            EXPECT_TRUE(contains(sds, piece)) << piece << "\n" << sds;
        EXPECT_TRUE(contains(text(5), "W = 74.5   P-value = 0.0693276")) << text(5);
        EXPECT_TRUE(contains(text(6), "DN = 0.4\r\n")) << text(6);
        // What the Commentator reads.
        const auto& t = record().paneResultDoubles;
        EXPECT_DOUBLE_EQ(t[layout::kTestMeanDifference], -1.58);
        EXPECT_NEAR(t[layout::kTestPooledHalfWidth], 1.7838740322875986, 1e-12);
        EXPECT_NEAR(t[layout::kTestFTestP], 0.74271993172604511, 1e-12);
        EXPECT_NEAR(t[layout::kTestRatioLower], 0.19829701351053944, 1e-12);
        EXPECT_NEAR(t[layout::kTestMannWhitneyP], 0.069327575433626581, 1e-12);
        EXPECT_DOUBLE_EQ(t[layout::kTestKsDistance], 0.4);
        closeAnalysisRecord(0);
    }
}

TEST_F(TwoSampleWindow, BadInputsShowTheirMessages)
{
    addColumn("one", {1, kMissing, kMissing, kMissing});
    addColumn("five", {5, 5, 5, 5});
    addColumn("data", {1, 2, 3, 4});
    addColumn("three", {1, 2, 3, 1});
    addColumn("single", {7, 7, kMissing, 7});
    addTextColumn("names", {"a", "b", "a", "b"});
    struct Case {
        int form;
        std::string first, second;
        int error;
    };
    const Case cases[] = {
        {0, "one", "data", 1007},    {0, "data", "five", 1042},  {1, "data", "three", 1005},
        {1, "data", "single", 1005}, {1, "five", "names", 1042},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first + " " + c.second);
        ASSERT_EQ(openOn(layout::kProcCode, c.form, c.first, c.second), 1);
        EXPECT_EQ(record().errorMessageId, c.error);
        EXPECT_EQ(text(1).rfind(LoadResString(c.error), 0), 0u) << text(1);
        EXPECT_EQ(text(3), LoadResString(1101));
        closeAnalysisRecord(0);
    }
    // Text codes split the data; a text column as data or as a second sample is refused.
    ASSERT_EQ(openOn(layout::kProcCode, 1, "data", "names"), 1);
    EXPECT_EQ(record().errorMessageId, 0);
    EXPECT_EQ(record().variableTable[0].expression, "names=a");
    closeAnalysisRecord(0);
    for (const int form : {0, 1}) {
        platform::MessageBoxRecorder recorder;
        EXPECT_EQ(openOn(layout::kProcCode, form, "names", "data"), 0);
        EXPECT_EQ(recorder.shownIds(), std::vector<int>{1022});
        closeAnalysisRecord(0);
    }
    // An allocation failure is reported as the memory message, not the raw id.
    ASSERT_EQ(openOn(layout::kProcCode, 0, "data", "three"), 1);
    record().errorMessageId = 2;
    EXPECT_EQ(text(1), LoadResString(1004));
    closeAnalysisRecord(0);
}

TEST_F(TwoSampleWindow, EveryGraphItemBuilds)
{
    load("sleepwide.csv", {"drug1", "drug2"});
    ASSERT_EQ(openOn(layout::kProcCode, 0, "drug1", "drug2"), 1);
    struct Case {
        int item;
        std::uint32_t tools;
        std::vector<Series> series;
        std::size_t regions, facets;
    };
    // Five classes for ten values each; 30-point traces; two outlines, no outside points and the
    // two means; two quantile curves of ten points; ten pairs and the diagonal. Each legend
    // line is two points.
    const Case cases[] = {
        {8, 47872, {}, 10, 0},
        {9, 47872, {{30, 1, 0}, {30, 6, 0}, {2, 1, 0}, {2, 6, 0}}, 0, 0},
        {10, 2144528, {{23, 1, 0}, {23, 1, 0}, {2, 0, 20}}, 0, 14},
        {11, 47392, {{10, 1, 0}, {10, 6, 0}, {2, 1, 0}, {2, 6, 0}}, 0, 0},
        {12, 47200, {{10, 0, 1}, {2, 1, 0}}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        graph(c.item);
        const records::GraphRecord& drawn = engineGraph(c.item);
        EXPECT_EQ(seriesOf(drawn), c.series);
        EXPECT_EQ(drawn.rectangles.size(), c.regions);
        EXPECT_EQ(drawn.facets.size(), c.facets);
        EXPECT_EQ(window->paneFeatureMask(c.item), c.tools);
    }
    // The histogram chose its classes and keeps them; a new input chooses again unless held.
    auto& words = record().optionBlock1;
    EXPECT_EQ(words[layout::kWordClassCount], 5);
    ChangeAnalysisInput(record(), twoSampleAnalysis(), std::vector<std::string>{"drug2", "drug1"});
    EXPECT_EQ(words[layout::kWordClassCount], 0);
    graph(8);
    words[layout::kWordHoldClasses] = 1;
    ChangeAnalysisInput(record(), twoSampleAnalysis(), std::vector<std::string>{"drug1", "drug2"});
    EXPECT_EQ(words[layout::kWordClassCount], 5);
    EXPECT_EQ(words[layout::kWordBoxDirection], 1) << "the other options stay";
    // A data error leaves the graphs alone and builds nothing new.
    record().errorMessageId = 1042;
    EXPECT_EQ(text(2), LoadResString(1101));
}

TEST_F(TwoSampleWindow, QuantileLegendLinesStandBesideTheirEntriesOnALogarithmicAxis)
{
    addColumn("a", {1, 3, 10, 30, 100});
    addColumn("b", {2, 5, 20, 50, 200});
    ASSERT_EQ(openOn(layout::kProcCode, 0, "a", "b"), 1);
    for (const bool logarithmic : {false, true}) {
        SCOPED_TRACE(logarithmic ? "logarithmic X" : "linear X");
        records::PaneGraphRecord& pane = graph(11);
        // As the axis dialog leaves it: the X axis to be scaled again, the others kept.
        pane.logarithmic[0] = logarithmic ? 1 : 0;
        pane.scaled[0] = 0;
        record().keepScaling = 1;
        graph(11);
        const records::GraphRecord& drawn = engineGraph(11);
        ASSERT_EQ(seriesOf(drawn).back(), (Series{2, 6, 0}));
        // The engine takes the logarithm of every x on such an axis: the two line samples'
        // ends must come out 0.03 either side of the legend's x, as on a linear axis.
        const auto rows = static_cast<std::size_t>(drawn.matrixRows());
        ASSERT_GE(rows, 4u);
        for (std::size_t k = rows - 4; k < rows; ++k) {
            const double x = drawn.matrix[k * static_cast<std::size_t>(drawn.rowWidth)];
            EXPECT_NEAR(x, pane.Legpos[0] + ((rows - k) % 2 == 0 ? -0.03 : 0.03), 1e-9) << k;
        }
        EXPECT_EQ(pane.logarithmic[0], logarithmic ? 1 : 0) << "the data allow the logarithmic axis";
    }
}

TEST_F(TwoSampleWindow, WhiskersStopAtTheInnerFences)
{
    addColumn("a", {1, 2, 3, 4, 1000});
    addColumn("b", {1, 2, 3, 4, 5});
    ASSERT_EQ(openOn(layout::kProcCode, 0, "a", "b"), 1);
    for (const bool alongX : {true, false}) {
        SCOPED_TRACE(alongX ? "values along X" : "values along Y");
        record().optionBlock1[layout::kWordBoxDirection] = alongX ? 1 : 0;
        record().optionBlock1[layout::kWordBoxNotch] = 1;
        const records::PaneGraphRecord& pane = graph(10);
        const int valueAxis = alongX ? 1 : 2;
        const auto value = [&](const platform::Point& p) { return alongX ? p.x : p.y; };
        const auto at = [&](double v) {
            const double a = along(pane, valueAxis, v);
            return alongX ? plotPoint(a, 0).x : plotPoint(0, a).y;
        };
        const auto drawn = draw(10);
        std::vector<std::vector<platform::Point>> outlines;
        for (const platform::Primitive& p : drawn)
            if (p.kind == platform::PrimitiveKind::Polyline && p.points.size() == 23)
                outlines.push_back(p.points);
        ASSERT_EQ(outlines.size(), 2u);
        // Quartiles 2 and 4 in both samples: inner fences -1 and 7. The whiskers run from 1 to
        // 4, and from 1 to 5; 1000 stands alone beyond the outer fence.
        const int innerHigh = at(7.0);
        for (std::size_t s = 0; s < 2; ++s) {
            const int low = value(outlines[s][0]), high = value(outlines[s][12]);
            EXPECT_NEAR(low, at(1.0), 1);
            EXPECT_NEAR(high, at(s == 0 ? 4.0 : 5.0), 1);
            EXPECT_TRUE(alongX ? high <= innerHigh : high >= innerHigh);
        }
        EXPECT_EQ(record().paneResults[layout::kResultBoxOutside], 0);
        EXPECT_EQ(record().paneResults[layout::kResultBoxFarOutside], 1);
        EXPECT_EQ(record().paneResults[layout::kResultNotchesOverlap], 1);
    }
}

TEST_F(TwoSampleWindow, BoxPlotsByLevelDrawOneBoxPerLevel)
{
    load("chickwts.csv", {"weight", "feed"});
    ASSERT_EQ(openOn(kMultiBoxPlotCode, 0, "weight", "feed"), 1);
    ASSERT_EQ(record().errorMessageId, 0);
    EXPECT_TRUE(contains(text(1), "Analysis Summary\r\n")) << text(1);
    EXPECT_TRUE(contains(text(1), "Number of observations: 71")) << text(1);
    EXPECT_TRUE(contains(text(1), "Number of levels: 6")) << text(1);
    graph(8);
    const auto series = seriesOf(engineGraph(8));
    EXPECT_EQ(std::count(series.begin(), series.end(), Series{23, 1, 0}), 6);
    closeAnalysisRecord(0);

    // A data column of texts is refused; one level is not enough.
    {
        platform::MessageBoxRecorder recorder;
        EXPECT_EQ(openOn(kMultiBoxPlotCode, 0, "feed", "weight"), 0);
        EXPECT_EQ(recorder.shownIds(), std::vector<int>{1022});
        closeAnalysisRecord(0);
    }
    addColumn("same", std::vector<double>(71, 1.0));
    ASSERT_EQ(openOn(kMultiBoxPlotCode, 0, "weight", "same"), 1);
    EXPECT_EQ(text(1), LoadResString(1005));
    closeAnalysisRecord(0);
}

} // namespace
} // namespace orvan::test

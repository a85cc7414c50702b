// The options of One-Variable Analysis' panes and of the one-column plots, changed through
// their dialogs by the dialog driver, and Save Results writing the chosen results into the
// data sheet.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "analysis/builtin/builtin_entries.h"
#include "analysis/dialogs/save_results.h"
#include "analysis/framework/command_dispatch.h"
#include "analysis/onevariable/one_column_plots.h"
#include "analysis/onevariable/one_variable_analysis.h"
#include "analysis/onevariable/one_variable_graphs.h"
#include "datasheet/data_access.h"
#include "datasheet/data_sheet.h"
#include "platform/message_box.h"
#include "tests/analysis/onevariable_window.h"

namespace orvan::test {
namespace {

using Cells = std::vector<std::string>;

const std::vector<double> kSample = {3, 7, 7, 2, 9, 4, records::kMissing, 5, 30, 6};

class OneVariableOptions : public OneVariableWindow {
protected:
    // The data sheet's cells of a column, empty trailing rows left out.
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

TEST_F(OneVariableOptions, HistogramClassesChangedInItsOptionsRebuildTheHistogramAndTheTable)
{
    addColumn("x", kSample);
    ASSERT_EQ(open(kOneVarCode, "x"), 1);
    text(4);
    graph(10);
    ASSERT_EQ(engineGraph(10).rectangles.size(), 5u);
    record().keepScaling = 1;

    {
        const auto driver = answer({.texts = {{143, "3"}, {141, "0"}, {142, "30"}}});
        EXPECT_EQ(options(10), 1);
    }
    EXPECT_EQ(templates, std::vector<int>{118});
    EXPECT_EQ(engineGraph(10).rectangles.size(), 3u);
    EXPECT_EQ(record().optionBlock1[kWordClassCount], 3);
    EXPECT_EQ(record().keepScaling, 0);
    EXPECT_TRUE(record().casebook().IsModified());
    // The frequency table shares the classes and was built again with them.
    const std::string& table = window->textPanes[3]->text;
    EXPECT_NE(table.find("\r\n   3      20.0      30.0"), std::string::npos) << table;
    EXPECT_EQ(table.find("\r\n   4 "), std::string::npos);

    // 301 classes are refused and the dialog stays open; Cancel then changes nothing.
    {
        const auto driver = answer({.texts = {{143, "301"}}});
        EXPECT_EQ(options(10), 0);
    }
    EXPECT_EQ(refusal, 964);
    EXPECT_EQ(record().optionBlock1[kWordClassCount], 3);

    // The frequency table's own options reach the histogram the same way.
    {
        const auto driver = answer({.texts = {{141, "2"}}});
        EXPECT_EQ(options(4), 1);
    }
    EXPECT_EQ(templates.back(), 112);
    EXPECT_EQ(record().itemDirty[9], 1);
    graph(10);
    EXPECT_EQ(engineGraph(10).rectangles.size(), 2u);
}

TEST_F(OneVariableOptions, BoxPlotKeepsItsScalingUnlessItTurns)
{
    addColumn("x", kSample);
    ASSERT_EQ(open(kOneVarCode, "x"), 1);
    graph(9);
    record().keepScaling = 1;
    {
        // Dialog order: direction, then notch, outside points and mean marker.
        const auto driver = answer({.checks = {{108, 0}}});
        EXPECT_EQ(options(9), 1);
    }
    EXPECT_EQ(record().keepScaling, 1);
    EXPECT_EQ(record().optionBlock1[kWordBoxOutliers], 0);
    EXPECT_EQ(record().paneResults[kResultBoxFarOutside], 0);
    EXPECT_EQ(window->paneFeatureMask(9), kHorizontalBoxPlotTools);
    {
        const auto driver = answer({.radios = {176}});
        EXPECT_EQ(options(9), 1);
    }
    EXPECT_EQ(record().keepScaling, 0);
    EXPECT_EQ(record().optionBlock1[kWordBoxDirection], 0);
    EXPECT_EQ(window->paneFeatureMask(9), kVerticalBoxPlotTools);
}

TEST_F(OneVariableOptions, TextPaneOptionsReachTheirWordsAndValues)
{
    addColumn("x", kSample);
    ASSERT_EQ(open(kOneVarCode, "x"), 1);
    platform::MessageBoxRecorder recorder;

    // Alpha is shown in percent and kept as a fraction; the third button is "greater than".
    {
        const auto driver = answer({.texts = {{142, "1"}}, .radios = {178}});
        EXPECT_EQ(options(7), 1);
    }
    EXPECT_EQ(record().optionValue(kValueAlpha), 0.01);
    EXPECT_EQ(record().optionBlock1[kWordAlternative], 2);
    EXPECT_NE(window->textPanes[6]->text.find("greater than"), std::string::npos);

    // All ticks every statistic; the pane then lists all twenty.
    {
        const auto driver = driveDialogs([](platform::DialogSession& session) {
            session.press(376);
            session.press(platform::kIdOk);
        });
        EXPECT_EQ(options(2), 1);
    }
    const auto& words = record().optionBlock1;
    EXPECT_TRUE(std::all_of(words.begin(), words.begin() + 19, [](int w) { return w == 1; }));
    const std::string& statistics = window->textPanes[1]->text;
    EXPECT_EQ(std::count(statistics.begin(), statistics.end(), '='), 20);

    // A percentage of 100 is refused; Cancel keeps the old ones.
    {
        const auto driver = answer({.texts = {{141, "100"}}});
        EXPECT_EQ(options(3), 0);
    }
    EXPECT_EQ(refusal, 962);
    EXPECT_EQ(record().optionValue(kValueFirstPercentage), 1.0);

    // Panes without options say so and open no dialog.
    templates.clear();
    recorder.clear();
    {
        const auto driver = answer({});
        for (const int item : {1, 8, 11, 14})
            EXPECT_EQ(options(item), 1) << item;
    }
    EXPECT_TRUE(templates.empty());
    EXPECT_EQ(recorder.shownIds(), (std::vector<int>{1100, 1100, 1100, 1100}));
}

TEST_F(OneVariableOptions, SaveResultsWritesTheChosenColumnsAskingBeforeReplacing)
{
    addColumn("x", kSample);
    addColumn("FREQ", {1, 2});
    ASSERT_EQ(open(kOneVarCode, "x"), 1);
    text(2);
    text(3);
    record().optionBlock1[kWordClassCount] = 2;
    record().setOptionValue(kValueLowerLimit, 0);
    record().setOptionValue(kValueUpperLimit, 10);
    text(4);

    platform::MessageBoxRecorder recorder;
    recorder.queueAnswer(platform::kIdYes);
    {
        // Summary statistics, percentiles, frequencies and relative frequencies.
        const auto driver = answer({.checks = {{107, 1}, {108, 0}, {109, 1}, {110, 0}, {111, 1}, {112, 0}}});
        DispatchSaveResults(0);
    }
    EXPECT_EQ(templates, std::vector<int>{312});
    EXPECT_EQ(recorder.shownIds(), std::vector<int>{902});
    // The count and the statistics the options show: average, variance, standard deviation,
    // minimum, maximum, standardized skewness and kurtosis, sum.
    const Cells summary = cells(3);
    ASSERT_EQ(summary.size(), 9u);
    const std::pair<std::size_t, double> rows[] = {{0, 9}, {1, 73.0 / 9}, {4, 2}, {5, 30}, {8, 73}};
    // Every digit is kept: each cell reads back as the computed double.
    for (const auto& [row, value] : rows)
        EXPECT_DOUBLE_EQ(std::stod(summary[row]), value) << row;
    // The existing FREQ column is replaced; 30 lies above the classes and is not counted in
    // the relative frequencies.
    EXPECT_EQ(cells(2), (Cells{"4", "4"}));
    EXPECT_EQ(cells(4), (Cells{"0.5", "0.5"}));

    // With every value outside the classes there are no relative frequencies to give.
    record().setOptionValue(kValueLowerLimit, 100);
    record().setOptionValue(kValueUpperLimit, 200);
    text(4);
    recorder.queueAnswer(platform::kIdYes);
    {
        const auto driver = answer({.checks = {{107, 0}, {109, 0}, {111, 1}}});
        DispatchSaveResults(0);
    }
    EXPECT_EQ(cells(4), Cells{});
}

TEST_F(OneVariableOptions, SaveResultsLengthensAShortDataSheet)
{
    // A sheet of 5 rows takes the saved column's length: 9 rows for the default summary
    // statistics, 10 for the percentiles. Making room for more rows only raises the rows the
    // grid holds, never fewer than 100, so no empty rows are added.
    struct Case {
        int item;
        int rows;
    };
    const Case cases[] = {{2, 9}, {3, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        gridell::dataSheet().newUntitledSheet();
        addColumn("x", {3, 7, 2, 9, 4});
        ASSERT_EQ(open(kOneVarCode, "x"), 1);
        text(c.item);
        {
            const auto driver = answer({.checks = {{107, 1}}});
            DispatchSaveResults(0);
        }
        ASSERT_EQ(gridell::GetNcols(), 2);
        EXPECT_EQ(gridell::GetNrows(), c.rows);
        EXPECT_EQ(gridell::dataSheet().columns.record(1).dimensions[0], c.rows);
        EXPECT_EQ(gridell::dataSheet().columns.allocatedRows(), gridell::kMinAllocatedRows);
        closeAnalysisRecord(0);
    }
}

TEST_F(OneVariableOptions, OneColumnPlotsDrawTheirGraphWithTheLauncherDefaults)
{
    struct Case {
        int code;
        std::uint32_t tools;
        int dialog;
    };
    const Case cases[] = {
        {kBoxPlotCode, kHorizontalBoxPlotTools, 117},
        {kHistogramCode, kHistogramTools, 118},
        {kNormalPlotCode, kNormalPlotVerticalTools, 130},
    };
    addColumn("x", kSample);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ASSERT_EQ(open(c.code, "x"), 1);
        EXPECT_EQ(text(1).rfind("Analysis Summary\r\n\r\nData variable: x\r\n", 0), 0u);
        graph(8);
        EXPECT_NE(record().graphNumbers[0], 0);
        EXPECT_EQ(window->paneFeatureMask(8), c.tools);

        platform::MessageBoxRecorder recorder;
        templates.clear();
        {
            const auto driver = answer({.cancel = true});
            EXPECT_EQ(options(1), 1);
            EXPECT_EQ(options(8), 0);
        }
        EXPECT_EQ(recorder.shownIds(), std::vector<int>{1100});
        EXPECT_EQ(templates, std::vector<int>{c.dialog});
        // Save Results does nothing for a plot.
        DispatchSaveResults(0);
        EXPECT_EQ(templates.size(), 1u);
        closeAnalysisRecord(0);
    }
    // A new histogram chooses its classes by Sturges' rule and keeps them; a new normal plot
    // draws the line through the quartiles.
    ASSERT_EQ(open(kHistogramCode, "x"), 1);
    graph(8);
    EXPECT_EQ(record().optionBlock1[kWordClassCount], 5);
    closeAnalysisRecord(0);
    ASSERT_EQ(open(kNormalPlotCode, "x"), 1);
    graph(8);
    EXPECT_EQ(engineGraph(8).pointSeries.size(), 2u);
}

} // namespace
} // namespace orvan::test

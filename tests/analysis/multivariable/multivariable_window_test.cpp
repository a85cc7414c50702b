// Multiple-Variable Analysis in a window without windows: its panes over data-sheet columns,
// both option dialogs and the shared ones driven by control id, the data errors, Save Results
// of the correlation matrix and the Commentator's lists.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "analysis/builtin/builtin_entries.h"
#include "analysis/builtin/entry_protocol.h"
#include "analysis/dialogs/multi_column_input_dialogs.h"
#include "analysis/framework/command_dispatch.h"
#include "analysis/framework/framework_state.h"
#include "analysis/multivariable/multivariable_analysis.h"
#include "commentary/multivariable_text.h"
#include "datasheet/column_exports.h"
#include "datasheet/data_access.h"
#include "platform/message_box.h"
#include "records/missing_value.h"
#include "tests/analysis/onevariable_window.h"

namespace orvan::test {
namespace {

namespace layout = records::multivariable;
using records::kMissing;
constexpr double M = kMissing;

bool contains(const std::string& text, const std::string& piece)
{
    return text.find(piece) != std::string::npos;
}

class MultiVarWindow : public OneVariableWindow {
protected:
    int openOn(const std::vector<std::string>& columns)
    {
        return openWindow(
            layout::kProcCode, layout::kTextItems, layout::kGraphItems,
            [&](AnalysisRecord& r) {
                for (std::size_t c = 0; c < columns.size(); ++c)
                    r.columnTable[c].expression = columns[c];
                r.columnCount = static_cast<int>(columns.size());
            },
            [](AnalysisRecord& r) { SetMultiVarDefaults(r); });
    }

    std::vector<std::string> sheetCells(int column)
    {
        std::vector<std::string> texts;
        for (int row = 1; row <= gridell::GetNrows(); ++row)
            texts.push_back(grid.cellText(column, row));
        while (!texts.empty() && texts.back().empty())
            texts.pop_back();
        return texts;
    }

    void addSample()
    {
        addColumn("a", {1, 2, 3, 4, 5, 6, M, 8});
        addColumn("b", {2, 1, 4, 3, 6, 5, 8, M});
        addColumn("c", {5, 3, 4, 1, 2, 9, 7, 6});
    }
};

TEST_F(MultiVarWindow, PanesPrintTheMatricesInBlocksAndTheModeDialogRecomputesAll)
{
    addSample();
    ASSERT_EQ(openOn({"a", "b", "c"}), 1);
    ASSERT_EQ(record().errorMessageId, 0);
    EXPECT_TRUE(contains(text(1), "6 complete cases used."));
    // cor(a, b) over the six complete rows is 0.8285714 (R); pairs 6; cor.test P 0.0416.
    const std::string pearson = text(4);
    EXPECT_TRUE(contains(pearson, "a" + std::string(39, ' ') + " 0.8286")) << pearson;
    EXPECT_TRUE(contains(pearson, std::string(20, ' ') + "(    6)")) << pearson;
    EXPECT_TRUE(contains(pearson, " 0.0416")) << pearson;
    // A covariance pane shows the variances (3.5 for a) with their counts on the diagonal.
    EXPECT_TRUE(contains(text(6), "a                   3.5")) << text(6);

    // All data: each pair over the rows both hold.
    {
        const auto driver = answer({.radios = {177}});
        EXPECT_EQ(options(1), 1);
    }
    EXPECT_EQ(templates.back(), 282);
    EXPECT_EQ(record().optionBlock1[layout::kWordMissingMode], 1);
    EXPECT_TRUE(contains(text(1), "All data used")) << text(1);
    const std::string pairs = text(4);
    EXPECT_TRUE(contains(pairs, "(    7)")) << pairs;
    EXPECT_TRUE(contains(pairs, "(    6)")) << pairs;
    // cor(a, c, use = "pairwise") over seven rows.
    EXPECT_TRUE(contains(pairs, " 0.3782")) << pairs;

    // The statistics switches and the confidence level come from the shared dialogs.
    {
        const auto driver = answer({.texts = {{141, "90"}}});
        EXPECT_EQ(options(3), 1);
    }
    EXPECT_DOUBLE_EQ(record().optionValue(layout::kValueConfidence), 90.0);
    // t.test(a, conf.level = 0.9) over a's seven values in the all-data mode.
    const std::string intervals = text(3);
    EXPECT_TRUE(contains(intervals, "90.0 percent")) << intervals;
    EXPECT_TRUE(contains(intervals, "2.37261")) << intervals;
    EXPECT_TRUE(contains(intervals, "5.91311")) << intervals;
    // Items without options say so and change nothing.
    platform::MessageBoxRecorder recorder;
    EXPECT_EQ(options(4), 1);
    EXPECT_EQ(recorder.shownIds(), std::vector<int>{1100});
}

TEST_F(MultiVarWindow, PlotOptionsCheckTheirRowAndLabelColumn)
{
    addSample();
    addColumn("name", {11, 12, 13, 14, 15, 16, 17, 18});
    ASSERT_EQ(openOn({"a", "b", "c"}), 1);
    {
        // Labels by column with the field blank: message 1019, the dialog stays open.
        platform::MessageBoxRecorder recorder;
        const auto driver = answer({.texts = {{141, "2"}}, .radios = {177}});
        EXPECT_EQ(options(9), 0);
        EXPECT_EQ(recorder.shownIds(), std::vector<int>{1019});
    }
    {
        platform::MessageBoxRecorder recorder;
        const auto driver = answer({.texts = {{141, "0"}}});
        EXPECT_EQ(options(9), 0);
        EXPECT_FALSE(recorder.shownIds().empty());
    }
    {
        // Row numbers: the label column is not looked at.
        const auto driver = answer({.texts = {{122, "no such column"}, {141, "2"}}, .radios = {176}});
        EXPECT_EQ(options(9), 1);
        EXPECT_EQ(record().optionBlock1[layout::kWordFirstGlyphRow], 2);
        EXPECT_TRUE(record().variableTable[layout::kTableGlyphLabels].expression.empty());
    }
    {
        // Picking a column with the arrow chooses labels by that column.
        const auto driver = driveDialogs([](platform::DialogSession& session) {
            session.chooseRadio(176);
            session.selectItem(114, 3); // a, b, c, name
            session.press(119);
            EXPECT_EQ(session.text(122), "name");
            EXPECT_EQ(session.check(177), 1);
            session.press(platform::kIdCancel);
        });
        EXPECT_EQ(options(9), 0);
    }
    {
        // The expression editor's OK chooses labels by the field, even with the text unchanged;
        // its Cancel leaves the choice alone.
        for (const int accepted : {1, 0}) {
            framework().editExpression = [accepted](std::string&) { return accepted; };
            const auto driver = driveDialogs([accepted](platform::DialogSession& session) {
                session.chooseRadio(176);
                session.press(118);
                EXPECT_EQ(session.check(177), accepted);
                session.press(platform::kIdCancel);
            });
            EXPECT_EQ(options(9), 0);
        }
        framework().editExpression = nullptr;
    }
    {
        const auto driver = answer({.texts = {{122, "name"}, {141, "3"}}, .radios = {177}});
        EXPECT_EQ(options(10), 1);
    }
    EXPECT_EQ(templates.back(), 284);
    EXPECT_EQ(record().optionBlock1[layout::kWordFirstGlyphRow], 3);
    EXPECT_EQ(record().optionBlock1[layout::kWordGlyphLabels], 1);
    EXPECT_EQ(record().variableTable[layout::kTableGlyphLabels].expression, "name");
    // Four complete rows from row 3 on, labelled by the column's values.
    graph(9);
    std::vector<std::string> labels;
    for (const records::TextLine& line : engineGraph(9).displayLines) {
        std::string text(line.data(), line.size());
        text.erase(std::min(text.find('\0'), text.size()));
        text.erase(text.find_last_not_of(' ') + 1);
        labels.push_back(text);
    }
    for (const char* shown : {"13.0", "16.0"})
        EXPECT_NE(std::find(labels.begin(), labels.end(), shown), labels.end()) << shown;
    EXPECT_EQ(std::find(labels.begin(), labels.end(), "12.0"), labels.end());
}

TEST_F(MultiVarWindow, ScatterplotMatrixCellsAndTheirSmoothedCurves)
{
    addSample();
    ASSERT_EQ(openOn({"a", "b", "c"}), 1);
    graph(8);
    // The frame, two horizontal and two vertical grid lines, then one cell per ordered pair.
    std::vector<records::PointSeries> series = engineGraph(8).pointSeries;
    ASSERT_EQ(series.size(), 11u);
    EXPECT_EQ(series[0].count, 5);
    for (std::size_t k = 1; k <= 4; ++k)
        EXPECT_EQ(series[k].count, 2) << k;
    for (std::size_t k = 5; k < 11; ++k) {
        EXPECT_EQ(series[k].count, 6) << k; // the complete rows
        EXPECT_EQ(series[k].lineStyle, 0) << k;
    }
    // A smoother adds one curve per cell.
    record().paneGraphRecords[0]->smoothingMethod = 1;
    record().paneGraphRecords[0]->smoothingSpan = 50;
    record().keepScaling = 1;
    graph(8);
    series = engineGraph(8).pointSeries;
    ASSERT_EQ(series.size(), 17u);
    EXPECT_NE(series[11].lineStyle, 0);
}

TEST_F(MultiVarWindow, DataErrorsShowTheirMessages)
{
    struct Case {
        const char* what;
        std::vector<std::vector<double>> columns;
        std::string summary;
    };
    const Case cases[] = {
        {"all values equal", {{1, 2, 3}, {4, 4, 4}}, "Data values are all equal."},
        {"no value", {{1, 2, 3}, {M, M, M}}, "Data values are all equal."},
        {"fewer than two complete rows", {{1, 2, M}, {M, 3, 4}}, "Not enough data"},
    };
    int k = 0;
    for (const Case& c : cases) {
        const std::string x = "x" + std::to_string(k), y = "y" + std::to_string(k++);
        addColumn(x, c.columns[0]);
        addColumn(y, c.columns[1]);
        ASSERT_EQ(openOn({x, y}), 1) << c.what;
        EXPECT_TRUE(contains(text(1), c.summary)) << c.what << text(1);
        EXPECT_TRUE(contains(text(4), "No output due to data error.")) << c.what;
        closeAnalysisRecord(0);
    }
}

TEST_F(MultiVarWindow, IdenticalColumnsStopOnlyThePartialCorrelations)
{
    addSample();
    addColumn("copy", {1, 2, 3, 4, 5, 6, M, 8});
    ASSERT_EQ(openOn({"a", "b", "copy"}), 1);
    platform::MessageBoxRecorder recorder;
    EXPECT_TRUE(contains(text(7), "No output due to data error."));
    EXPECT_EQ(recorder.shownIds(), std::vector<int>{1071});
    EXPECT_TRUE(contains(text(4), "1.0000")) << text(4);

    // Saved, the partial correlations say why their cells stay empty; the correlations beside
    // them are written without a word.
    {
        const auto driver = answer({.checks = {{107, 1}, {108, 0}, {109, 0}, {110, 1}}});
        DispatchSaveResults(0);
    }
    EXPECT_EQ(recorder.shownIds(), (std::vector<int>{1071, 1071}));
    // a, b, c and copy, then CORR_1 to CORR_3 and PCORR_1 to PCORR_3.
    EXPECT_EQ(sheetCells(5)[0], "1");
    for (int column = 8; column <= 10; ++column)
        EXPECT_TRUE(sheetCells(column).empty()) << column;
    {
        const auto driver = answer({.checks = {{107, 1}, {108, 0}, {109, 0}, {110, 0}}});
        recorder.queueAnswer(platform::kIdYes);
        DispatchSaveResults(0);
    }
    EXPECT_EQ(recorder.shownIds(), (std::vector<int>{1071, 1071, 902}));
}

TEST_F(MultiVarWindow, TextColumnIsRefused)
{
    addSample();
    ASSERT_EQ(gridell::AddColumn("t", 'C', 8, 0), 1);
    gridell::TieFile(0);
    gridell::SetLength(gridell::GetNcols(), 2, 0);
    gridell::MySSSetData(gridell::GetNcols(), 1, "p");
    gridell::MySSSetData(gridell::GetNcols(), 2, "q");
    gridell::UntieFile();
    platform::MessageBoxRecorder recorder;
    EXPECT_EQ(openOn({"a", "t"}), 0);
    EXPECT_EQ(recorder.shownIds(), std::vector<int>{1022});
}

TEST_F(MultiVarWindow, InputRefusesMoreColumnsThanTheAnalysisHolds)
{
    std::string list;
    for (int c = 1; c <= 65; ++c) {
        addColumn("v" + std::to_string(c), {1, 2});
        list += "v" + std::to_string(c) + "\r\n";
    }
    platform::MessageBoxRecorder recorder;
    CColumnsInputDialog dialog;
    dialog.field(1) = list;
    const auto driver = answer({});
    EXPECT_NE(dialog.doModal(), platform::kIdOk);
    EXPECT_EQ(recorder.shownIds(), std::vector<int>{1128});
    // Sixty-four pass, and Multiple-Sample Comparison keeps its own limit.
    CColumnsInputDialog fits;
    fits.field(1) = list.substr(0, list.rfind("v65"));
    EXPECT_EQ(fits.doModal(), platform::kIdOk);
    CColumnsInputDialog samples;
    samples.m_nMode = 1;
    samples.field(1) = list;
    EXPECT_EQ(samples.doModal(), platform::kIdOk);
}

TEST_F(MultiVarWindow, SaveResultsWritesTheCorrelationColumnsAtFullPrecision)
{
    addSample();
    ASSERT_EQ(openOn({"a", "b", "c"}), 1);
    {
        const auto driver = answer({.checks = {{107, 1}, {108, 0}, {109, 0}, {110, 0}}});
        DispatchSaveResults(0);
    }
    EXPECT_EQ(templates, std::vector<int>{312});
    // CORR_1 .. CORR_3 after a, b and c: column j holds column j of the matrix.
    const std::vector<std::string> first = sheetCells(4);
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0], "1");
    EXPECT_NEAR(std::stod(first[1]), 0.82857142857142851, 1e-15);
    EXPECT_EQ(sheetCells(5)[1], "1");
}

TEST_F(MultiVarWindow, CommentatorListsSignificantPairsAndShapes)
{
    addSample();
    ASSERT_EQ(openOn({"a", "b", "c"}), 1);
    text(2);
    text(4);
    const std::string pearson = notarin::BuildMultipleVariableText(record(), 4);
    EXPECT_TRUE(contains(pearson, "   a and b\r\n")) << pearson;
    EXPECT_FALSE(contains(pearson, "b and c")) << pearson;
    // No statistic computed besides average and standard deviation: no shape lists.
    for (int k = 0; k < 19; ++k)
        record().optionBlock1[static_cast<std::size_t>(k)] = k == 0 || k == 5;
    text(2);
    const std::string shapes = notarin::BuildMultipleVariableText(record(), 2);
    EXPECT_TRUE(contains(shapes, "choose them in the Pane Options")) << shapes;
    EXPECT_TRUE(notarin::BuildMultipleVariableText(record(), 12).empty());
}

} // namespace
} // namespace orvan::test

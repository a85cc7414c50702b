// Multifactor ANOVA in a window without windows: the model options leave interactions out by
// their factors, the ANOVA table's options name an error term by its term, the interaction plot
// puts its lines, intervals and legend where they belong, Save Results keeps every digit and
// scales the standard errors, and designs without an error estimate show messages, not faults.
// Reference values: means.R beside the data (R 4, sum-to-zero contrasts).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/builtin/builtin_entries.h"
#include "analysis/builtin/entry_protocol.h"
#include "analysis/framework/command_dispatch.h"
#include "analysis/framework/program_messages.h"
#include "kit/graph_builder.h"
#include "analysis/multifactor/multifactor_analysis.h"
#include "kit/analysis_input.h"
#include "datasheet/column_exports.h"
#include "datasheet/data_access.h"
#include "platform/exceptions.h"
#include "platform/message_box.h"
#include "records/missing_value.h"
#include "resources/WEXLAR/wexlar_ids.h"
#include "tests/analysis/onevariable_window.h"
#include "tests/support/csv_table.h"
#include "tests/support/graph_series.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

namespace layout = records::multifactor;
using Cells = std::vector<std::string>;

// means.txt: per key the numbers on its line (words between them skipped); "limits" lines are
// keyed by their factor too.
std::map<std::string, std::vector<double>> reference()
{
    return readReferenceValues(testDataDir() / "multifactor" / "means.txt",
                               {.skipWords = true, .twoWordKeys = {"limits"}});
}

class MultifactorWindow : public OneVariableWindow {
protected:
    void loadToothGrowth()
    {
        const CsvTable tooth = readCsv(sharedFile("data/ToothGrowth.csv"));
        ASSERT_FALSE(tooth.rows.empty());
        const std::vector<double> len = tooth.numbers("len");
        const Cells supp = tooth.column("supp");
        const std::vector<double> dose = tooth.numbers("dose");
        addColumn("len", len);
        addTextColumn("supp", supp);
        addColumn("dose", dose);
    }

    // A window on the response and factors with the maximum order, every item in a pane, begun.
    int openOn(const std::string& response, const std::vector<std::string>& factors, int order)
    {
        const auto input = [&](AnalysisRecord& r) {
            r.variableCount = 1;
            r.variableTable[0].expression = response;
            for (std::size_t c = 0; c < factors.size(); ++c)
                r.columnTable[c].expression = factors[c];
            r.columnCount = static_cast<int>(factors.size());
        };
        return openWindow(layout::kProcCode, layout::kTextItems, layout::kGraphItems, input, [&](AnalysisRecord& r) {
            SetMultifactorDefaults(r);
            r.optionBlock1[layout::kWordFactors] = static_cast<int>(factors.size());
            r.optionBlock1[layout::kWordCovariates] = 0;
            r.optionBlock1[layout::kWordMaxOrder] = order;
        });
    }

    std::vector<int> flags(int entry)
    {
        const std::vector<std::int32_t>& v = *record().variableTable[static_cast<std::size_t>(entry)].flags();
        return {v.begin(), v.end()};
    }

    // Picks line `line` of a list as a user does.
    static void pick(platform::DialogSession& session, int list, int line)
    {
        session.selectItem(list, line);
        session.dialog().notify(list, platform::Notification::SelChange);
    }
};

TEST_F(MultifactorWindow, ModelOptionsKeepTheModelHierarchicalAndErrorTermsNameTheirTerm)
{
    std::vector<double> a, b, c, y;
    for (int i = 0; i < 24; ++i) {
        a.push_back(i % 2);
        b.push_back(i / 2 % 2);
        c.push_back(i / 4 % 3);
        y.push_back(10 + 3 * (i % 2) - (i / 2 % 2) + 2 * (i / 4 % 3) + std::sin(i * 1.7) * 2);
    }
    addColumn("By", a);
    addColumn("y", b);
    addColumn("z", c);
    addColumn("resp", y);
    ASSERT_EQ(openOn("resp", {"By", "y", "z"}, 1), 1);
    ASSERT_EQ(record().errorMessageId, 0) << text(1);

    platform::MessageBoxRecorder recorder;
    {
        // Order 2, and AB left out: AC's label holds every character of AB's, but not its factors.
        const auto driver = driveDialogs([](platform::DialogSession& session) {
            if (session.templateId() == 767) {
                EXPECT_EQ(session.dialog().getDlgItem(242)->count(), 3);
                session.doubleClickItem(242, 0);
                EXPECT_EQ(session.dialog().getDlgItem(304)->count(), 1);
            } else {
                session.setText(141, "2");
                session.press(119);
            }
            session.press(platform::kIdOk);
        });
        EXPECT_EQ(options(1), 1);
    }
    EXPECT_TRUE(recorder.shownIds().empty());
    EXPECT_EQ(flags(layout::kEntryTermInModel), (std::vector<int>{1, 1, 1, 0, 1, 1}));
    EXPECT_EQ(text(2).find(" AB "), std::string::npos);

    {
        // The term list is A, B, C, AC, BC: BC, the fifth listed term, is term 5 of all six.
        const auto driver = driveDialogs([](platform::DialogSession& session) {
            pick(session, 242, 0);
            pick(session, 304, 2 + 4);
            session.press(platform::kIdOk);
        });
        EXPECT_EQ(options(2), 1);
    }
    EXPECT_EQ(flags(layout::kEntryErrorTerms), (std::vector<int>{2 + 5, 1, 1, 1, 1, 1}));
    const std::string table = text(2);
    EXPECT_NE(table.find("   (1) BC  \r\n"), std::string::npos) << table;
    // F of A is MS(A) / MS(BC) on 1 and 2 degrees of freedom.
    const std::vector<double>& ss = *record().variableTable[layout::kEntryAdjusted].numbers();
    const double f = ss[0] / (ss[5] / 2.0);
    std::ostringstream printed;
    printed.precision(2);
    printed << std::fixed << f << "(1)";
    EXPECT_NE(table.find(printed.str()), std::string::npos) << printed.str() << "\n" << table;

    {
        // Order 3: AB cannot leave while ABC stays; ABC can, then AB.
        const auto driver = driveDialogs([](platform::DialogSession& session) {
            if (session.templateId() == 767) {
                session.doubleClickItem(242, 0);
                EXPECT_EQ(session.dialog().getDlgItem(304)->count(), 0);
                session.doubleClickItem(242, 3);
                session.doubleClickItem(242, 0);
                EXPECT_EQ(session.dialog().getDlgItem(304)->count(), 2);
            } else {
                session.setText(141, "3");
                session.press(119);
            }
            session.press(platform::kIdOk);
        });
        EXPECT_EQ(options(1), 1);
    }
    EXPECT_EQ(recorder.shownIds(), std::vector<int>{1115});
    EXPECT_EQ(flags(layout::kEntryTermInModel), (std::vector<int>{1, 1, 1, 0, 1, 1, 0}));

    {
        // Excluding and then cancelling leaves the model as it was.
        const auto driver = driveDialogs([](platform::DialogSession& session) {
            if (session.templateId() == 767) {
                session.doubleClickItem(242, 0);
                session.press(platform::kIdOk);
            } else {
                session.press(119);
                session.press(platform::kIdCancel);
            }
        });
        EXPECT_EQ(options(1), 0);
    }
    record().errorMessageId = 0;
    MultiFactorCompute(0);
    EXPECT_EQ(flags(layout::kEntryTermInModel), (std::vector<int>{1, 1, 1, 0, 1, 1, 0}));
}

TEST_F(MultifactorWindow, GraphsThatCannotBeDrawnSayWhy)
{
    // Three factors of two levels, twice each: terms A, B, C, AB, AC, BC, ABC.
    addColumn("a", {0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1});
    addColumn("b", {0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1});
    addColumn("c", {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1});
    addColumn("y", {3, 5, 4, 8, 9, 13, 2, 7, 4, 4, 5, 9, 8, 12, 3, 6});
    ASSERT_EQ(openOn("y", {"a", "b", "c"}, 3), 1);
    ASSERT_EQ(record().errorMessageId, 0) << text(1);
    const auto messageOf = [&](int item) {
        const std::vector<PlacedText> texts = textsOfKind(graph(item), kMessageText);
        return texts.size() == 1 ? texts[0].text : std::string();
    };
    // Past the two-factor terms: a term left out of the model is named as such first, one in it
    // is no two-factor interaction.
    record().optionBlock1[layout::kWordInteraction] = 3;
    std::vector<std::int32_t>& inModel = *record().variableTable[layout::kEntryTermInModel].flags();
    inModel[6] = 0;
    EXPECT_EQ(messageOf(10), "Selected interaction not in the current model.");
    inModel[6] = 1;
    EXPECT_EQ(messageOf(10), "Two-factor interaction not specified.");
    // A model order below 0, as a damaged Casebook may hold, leaves the scatterplot its message.
    record().optionBlock1[layout::kWordMaxOrder] = -1;
    EXPECT_EQ(messageOf(8), "No factor to plot.");
}

// New input drops the terms picked in the model dialog for the old input; the flags saved with
// the analysis stay.
TEST_F(MultifactorWindow, NewInputDropsThePickedTerms)
{
    loadToothGrowth();
    ASSERT_EQ(openOn("len", {"supp", "dose"}, 2), 1);
    records::VariableEntry& pending = record().variableTable[layout::kEntryPendingTerms];
    pending.data = std::vector<std::int32_t>{1, 1, 0};
    pending.count = 3;
    const auto saved = record().exclusionEntry.data;
    ChangeAnalysisInput(record(), multifactorAnalysis(), std::vector<std::string>{"len", "supp\r\ndose\r\n", "", ""});
    EXPECT_FALSE(pending.hasData());
    EXPECT_EQ(pending.count, 0);
    EXPECT_EQ(record().exclusionEntry.data, saved);
}

std::pair<double, double> pointOf(const records::PaneGraphRecord& pane, const records::GraphRecord& g, int i)
{
    const auto row = static_cast<std::size_t>(i * g.rowWidth);
    const auto& x = pane.axisScales[0];
    const auto& y = pane.axisScales[1];
    return {g.matrix.at(row) * x.factor + x.offset, g.matrix.at(row + 1) * y.factor + y.offset};
}

TEST_F(MultifactorWindow, MeansAndInteractionPlotsDrawMeansIntervalsLinesAndLegend)
{
    loadToothGrowth();
    ASSERT_EQ(openOn("len", {"supp", "dose"}, 1), 1);
    {
        // Without interactions: no options, and the message alone.
        platform::MessageBoxRecorder recorder;
        int opened = 0;
        const auto driver = driveDialogs([&](platform::DialogSession& session) {
            ++opened;
            session.press(platform::kIdCancel);
        });
        EXPECT_EQ(options(10), 0);
        EXPECT_EQ(opened, 0);
        EXPECT_TRUE(recorder.shownIds().empty());
    }
    const std::vector<PlacedText> message = textsOfKind(graph(10), kMessageText);
    ASSERT_EQ(message.size(), 1u);
    EXPECT_EQ(message[0].text, "No two-factor interactions in model.");

    closeAnalysisRecord(0);
    ASSERT_EQ(openOn("len", {"supp", "dose"}, 2), 1);
    record().optionBlock1[layout::kWordInteractionInterval] = 1; // confidence intervals
    const auto ref = reference();
    const records::PaneGraphRecord& pane = graph(10);
    const records::GraphRecord& g = engineGraph(10);
    // Series: the 6 cell means; a line per dose (styles 1 to 3); 3 segments per cell; the legend.
    ASSERT_EQ(g.pointSeries.size(), 1u + 3u + 18u + 3u);
    EXPECT_EQ(g.pointSeries[0].count, 6);
    EXPECT_EQ(g.pointSeries[0].pointStyle, 5);
    for (int ib = 0; ib < 3; ++ib) {
        EXPECT_EQ(g.pointSeries[static_cast<std::size_t>(1 + ib)].lineStyle, ib + 1);
        EXPECT_EQ(g.pointSeries[static_cast<std::size_t>(22 + ib)].lineStyle, ib + 1);
    }
    // The means in the order of the plot: supp along the axis varying fastest, then dose.
    const char* cells[2][3] = {{"cell:OJ:0.5", "cell:OJ:1", "cell:OJ:2"}, {"cell:VC:0.5", "cell:VC:1", "cell:VC:2"}};
    for (int ib = 0; ib < 3; ++ib)
        for (int ia = 0; ia < 2; ++ia) {
            const std::vector<double>& r = ref.at(cells[ia][ib]);
            const int point = ib * 2 + ia;
            EXPECT_NEAR(pointOf(pane, g, point).first, ia + 1.0, 1e-12);
            EXPECT_NEAR(pointOf(pane, g, point).second, r[1], 1e-9);
            // The cell's vertical bar: the second segment of its three, from the upper limit down.
            const int bar = 6 + 6 + (ib * 2 + ia) * 6 + 2;
            EXPECT_NEAR(pointOf(pane, g, bar).second, r[4], 1e-9);
            EXPECT_NEAR(pointOf(pane, g, bar + 1).second, r[3], 1e-9);
        }
    // Legend: its title and three entries at the legend anchor, one line spacing apart.
    const std::vector<PlacedText> legend = textsOfKind(pane, kLegendText);
    ASSERT_EQ(legend.size(), 4u);
    EXPECT_EQ(legend[0].text, "{4}");
    EXPECT_NEAR(legend[0].x, pane.Legpos[0], 1e-5);
    for (int ib = 0; ib < 3; ++ib) {
        EXPECT_EQ(legend[static_cast<std::size_t>(1 + ib)].text, std::string("{") + static_cast<char>('A' + ib) + "}");
        EXPECT_NEAR(legend[static_cast<std::size_t>(1 + ib)].x, pane.Legpos[0] + pane.Legpos[2], 1e-5);
        EXPECT_NEAR(legend[static_cast<std::size_t>(1 + ib)].y, pane.Legpos[1] - (ib + 1) * pane.Legpos[3], 1e-5);
    }
    EXPECT_EQ(pane.legendFlag, 1);

    // The means plot's default LSD bars: half R's LSD limit either side of each supp mean.
    const records::PaneGraphRecord& meansPane = graph(9);
    const records::GraphRecord& means = engineGraph(9);
    const char* levels[] = {"supp:OJ", "supp:VC"};
    for (int k = 0; k < 2; ++k) {
        const double m = ref.at(levels[k])[1];
        EXPECT_NEAR(pointOf(meansPane, means, k).second, m, 1e-9);
        EXPECT_NEAR(pointOf(meansPane, means, 2 + 6 * k + 2).second, m + ref.at("limits supp")[0] / 2, 1e-9);
        EXPECT_NEAR(pointOf(meansPane, means, 2 + 6 * k + 3).second, m - ref.at("limits supp")[0] / 2, 1e-9);
    }

    // Swapped: dose along the axis, the same cell means.
    record().optionBlock1[layout::kWordInteractionSwap] = 1;
    const records::PaneGraphRecord& swapped = graph(10);
    const records::GraphRecord& sg = engineGraph(10);
    EXPECT_NEAR(pointOf(swapped, sg, 1).second, ref.at("cell:OJ:1")[1], 1e-9);
    EXPECT_EQ(textsOfKind(swapped, kXTickLabelText).size(), 3u);
}

TEST_F(MultifactorWindow, SavedResultsKeepEveryDigitAndScaleErrorsToTheirTerm)
{
    loadToothGrowth();
    ASSERT_EQ(openOn("len", {"supp", "dose"}, 2), 1);
    const auto ref = reference();
    // A tested against B: A's standard errors times sqrt(MS(B) / MSE).
    (*record().variableTable[layout::kEntryErrorTerms].flags())[0] = 3;
    {
        const auto driver = driveDialogs([](platform::DialogSession& session) {
            for (int k = 0; k < 5; ++k)
                session.setCheck(107 + k, k >= 2 ? 1 : 0);
            session.press(platform::kIdOk);
        });
        DispatchSaveResults(0);
    }
    const auto column = [&](int c) {
        Cells texts;
        for (int row = 1; row <= gridell::GetNrows(); ++row)
            texts.push_back(grid.cellText(c, row));
        return texts;
    };
    const Cells errors = column(4), lsMeans = column(5), residuals = column(6);
    const double scale = std::sqrt(ref.at("msB")[0] / ref.at("msB")[1]);
    EXPECT_NEAR(std::stod(errors[0]), ref.at("supp:OJ")[2] * scale, 1e-12);
    EXPECT_NEAR(std::stod(errors[2]), ref.at("dose:0.5")[2], 1e-12);
    EXPECT_TRUE(errors[5].empty()); // the one-factor cells only
    EXPECT_NEAR(std::stod(lsMeans[5]), ref.at("cell:OJ:0.5")[1], 1e-12);
    EXPECT_TRUE(lsMeans[11].empty());
    const std::vector<double>& r = ref.at("residuals");
    ASSERT_EQ(r.size(), 60u);
    for (std::size_t i = 0; i < r.size(); ++i)
        EXPECT_NEAR(std::stod(residuals[i]), r[i], 1e-13) << i;
}

TEST_F(MultifactorWindow, NoErrorEstimateGivesMessagesAndBlankLimits)
{
    // One row a cell with the interaction: no residual degrees of freedom.
    addColumn("a", {0, 0, 0, 1, 1, 1});
    addColumn("b", {0, 1, 2, 0, 1, 2});
    addColumn("y", {3, 5, 4, 8, 9, 13});
    ASSERT_EQ(openOn("y", {"a", "b"}, 2), 1);
    ASSERT_EQ(record().errorMessageId, 0) << text(1);
    // Judged by the residual, the range tests have no error degrees of freedom: the message alone.
    EXPECT_EQ(text(4).rfind("Invalid data for this procedure.", 0), 0u) << text(4);
    EXPECT_EQ(text(4).find("Multiple Range Tests"), std::string::npos) << text(4);
    // Level 0 of a: count and least-squares mean, blanks for its error and limits.
    const std::string means = text(3);
    const std::string row = "0                     3        4.0";
    const auto at = means.find(row);
    ASSERT_NE(at, std::string::npos) << means;
    const std::string rest = means.substr(at + row.size(), means.find('\r', at) - at - row.size());
    EXPECT_EQ(rest, std::string(rest.size(), ' ')) << means;
    record().optionBlock1[layout::kWordInteractionInterval] = 3;
    EXPECT_NO_THROW(graph(10));
    EXPECT_NO_THROW(graph(9));
    // Another term as the error leaves the stepwise methods without a residual mean square.
    (*record().variableTable[layout::kEntryErrorTerms].flags())[0] = 2 + 2;
    EXPECT_NE(text(4).find("No estimate of error"), std::string::npos);
    // Nor can the means plot scale a's errors to that term: the pane says it has no output.
    platform::MessageBoxRecorder boxes;
    record().optionBlock1[layout::kWordMeansPlotFactor] = 0;
    const std::vector<PlacedText> message = textsOfKind(graph(9), kMessageText);
    ASSERT_EQ(message.size(), 1u);
    EXPECT_EQ(message[0].text, LoadResString(resource_ids::wexlar::kNoOutputDataError));
    EXPECT_EQ(boxes.shownIds(), std::vector<int>{platform::kOtherErrorMessage});
}

} // namespace
} // namespace orvan::test

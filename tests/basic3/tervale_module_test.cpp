// The Weibull analysis on a record computed in place: its pane texts and Commentator paragraphs,
// and the module's dialogs driven as a user would.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "datasheet/column_exports.h"
#include "datasheet/data_access.h"
#include "modules/basic3/life_intervals_analysis.h"
#include "modules/basic3/life_panes.h"
#include "modules/basic3/life_times_analysis.h"
#include "modules/basic3/tervale_dialogs.h"
#include "modules/basic3/tervale_interpret.h"
#include "modules/basic3/weibull_analysis.h"
#include "modules/basic3/weibull_panes.h"
#include "modules/framework/module_context.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "records/analysis_record.h"
#include "records/life_tables_layout.h"
#include "records/weibull_layout.h"
#include "tests/basic3/tervale_test_data.h"
#include "tests/datasheet/sheet_fixture.h"

namespace tervale {
namespace {

namespace mf = modframework;
using namespace records::weibull;

// A record that stands alone in a test: the override drops requests to refresh views, so computing
// and changing options need no window.
class Record : public records::CProcDoc {
public:
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

// Runs a modal dialog with a script in the user's place and returns the id that closed it. The
// scoped driver has to be in place before doModal and to stay until it returns, which the order of
// the locals ensures.
int run(platform::Dialog& dialog, std::function<void(platform::DialogSession&)> drive)
{
    platform::DialogDriver driver;
    driver.drive = std::move(drive);
    const platform::ScopedDialogDriver scoped(std::move(driver));
    return dialog.doModal();
}

// Five failure times without censoring or groups, put straight into the record's tables, so that
// the computation and the pane texts can be tested without a data sheet or a dialog.
class WeibullPanes : public ::testing::Test {
protected:
    void SetUp() override
    {
        mf::moduleContext().useResourceModule("MARLOCK");
        record.procCode = kWeibullProcCode;
        record.variableTable[kAData].expression = "T";
        record.variableTable[kAData].data = std::vector<double>{10, 20, 30, 40, 50};
        // The range is entered by hand to match the data above. The same two times, 10 and 50, are
        // what the tail areas pane starts with.
        record.variableTable[kAData].minimum = 10;
        record.variableTable[kAData].maximum = 50;
        // The mark in the first slot says that no critical values have been chosen yet, and the
        // loop therefore starts at 1 so as not to overwrite it. The other slots are set to the
        // missing value.
        record.setOptionValue(kValueTailFirst, kNothingChosen);
        for (int k = 1; k < kListLength; ++k)
            record.setOptionValue(kValueTailFirst + k, -32768.0);
        // These areas fill the whole list, from the smallest to the largest; the critical values
        // pane and its paragraph are checked against the two ends.
        const double areas[] = {0.01, 0.1, 0.5, 0.9, 0.99};
        for (int k = 0; k < kListLength; ++k)
            record.setOptionValue(kValueCriticalFirst + k, areas[k]);
    }
    void TearDown() override { mf::moduleContext().useResourceModule({}); }

    Record record;
};

TEST_F(WeibullPanes, OneGroupByRankRegression)
{
    // The computation comes first, since the texts below print the estimates it leaves in the
    // record.
    ComputeWeibullAnalysis(record);
    // With plotting positions (i - 0.3) / 5.4 and ln t fitted on ln(-ln(1 - F)), the five times
    // give the shape 1.64093 and the scale 35.1363. The whole text is compared, so spacing and
    // line ends count as well.
    EXPECT_EQ(WeibullSummaryText(record), "Analysis Summary\r\n\r\nData variable: T\r\n"
                                          "Estimation method: rank regression\r\n\r\n"
                                          "Sample size = 5\r\nNumber of failures = 5\r\n"
                                          "Estimated shape = 1.64093\r\nEstimated scale = 35.1363\r\n"
                                          "Starting point = 0.0\r\n");
    // A new analysis shows the areas below the smallest and the largest time.
    const std::string tails = WeibullTailAreasText(record);
    EXPECT_NE(tails.find("     area below 10.0 = "), std::string::npos) << tails;
    EXPECT_NE(tails.find("     area below 50.0 = "), std::string::npos) << tails;
    // Building the tail areas text has a lasting effect: it replaces the mark for nothing chosen
    // by the smallest time, 10.
    EXPECT_EQ(record.optionValue(kValueTailFirst), 10.0);
    const std::string critical = WeibullCriticalValuesText(record);
    EXPECT_EQ(critical.rfind("Critical Values for T\r\n\r\n     area below ", 0), 0u) << critical;
    EXPECT_NE(critical.find(" = 0.99\r\n\r\n"), std::string::npos) << critical;

    const std::string paragraph = WeibullInterpret(record, kSummaryItem);
    // Without a censoring column the paragraph still names the number of censored values, as 0.
    EXPECT_NE(paragraph.find("Of the 5 data values, 0 were treated as right-censored"), std::string::npos);
    EXPECT_NE(paragraph.find("fitting a straight line"), std::string::npos);
    EXPECT_NE(WeibullInterpret(record, kCriticalValuesItem).find("an area equal to 0.01 is "),
              std::string::npos);
    // An item without a paragraph of its own gives an empty string, not an error.
    EXPECT_EQ(WeibullInterpret(record, 4), "");
}

TEST_F(WeibullPanes, GroupsInATableAndAGroupWithoutEstimatesLeftEmpty)
{
    record.variableTable[kAGroup].expression = "G";
    // The codes make three groups: 2 with the times 10, 30 and 50, and 1 and 1.5 with a single
    // time each. The code 1.5 is a group of its own and is not rounded into a neighbour.
    record.variableTable[kAGroup].data = std::vector<double>{2, 1, 2, 1.5, 2};
    ComputeWeibullAnalysis(record);
    const std::string summary = WeibullSummaryText(record);
    // The group with one failure keeps its row and its counts, but the columns for shape and scale
    // stay blank, as a line cannot be fitted through one point.
    EXPECT_NE(summary.find("Groups: G\r\nNumber of groups = 3\r\n"), std::string::npos);
    EXPECT_NE(summary.find("\r\n1                    1         1                                        0.0"),
              std::string::npos)
        << summary;
    EXPECT_NE(summary.find("\r\n2                    3         3          1.18367        36.3365        0.0"),
              std::string::npos)
        << summary;
    // Only the group with estimates has tail areas.
    const std::string tails = WeibullTailAreasText(record);
    // The areas follow from the group's estimates: 1 - exp(-(10 / 36.3365)^1.18367) is 0.195183,
    // and the same with 50 is 0.767557. The whole text is compared, so a row for either of the
    // other groups would fail the test.
    EXPECT_EQ(tails, "Tail Areas for T\r\n\r\nGroup                Critical Value  Lower Tail Area\r\n" +
                         std::string(53, '-') + "\r\n2                    10.0            0.195183        \r\n"
                                                "                     50.0            0.767557        \r\n");
}

TEST_F(WeibullPanes, DataAtTheStartingPointShowsTheMessage)
{
    // The starting point equals the smallest time. That is already too large, since the fit takes
    // the logarithm of the time less the starting point, and 10 - 10 has none.
    record.setOptionValue(kValueStart, 10);
    ComputeWeibullAnalysis(record);
    EXPECT_EQ(record.errorMessageId, 855);
    // After an error the summary carries the message that explains it, while the other panes give
    // just the short line about a data error.
    const std::string summary = WeibullSummaryText(record);
    EXPECT_NE(summary.find("\r\n\r\nAt least one data value equal to or less than 10.0.\r\n"), std::string::npos)
        << summary;
    EXPECT_EQ(WeibullTailAreasText(record), "No output due to data error.\r\n");
}

// A pane's lines as a window shows them, each ended by CR LF as the whole text ends its lines.
std::string shownLines(const tervale::LifeTableListing& listing)
{
    // Fetches the listing by index, one line at a time, so that this way of reading can be held
    // against text(), which gives the listing in one string.
    std::string text;
    for (std::size_t k = 0; k < listing.lineCount(); ++k)
        text += listing.line(k) + "\r\n";
    return text;
}

// Tied failures with a withdrawal among them and a last row withdrawn.
class LifeTimesPanes : public ::testing::Test {
protected:
    void SetUp() override
    {
        namespace lt = records::life_tables;
        mf::moduleContext().useResourceModule("MARLOCK");
        record.procCode = lt::kTimesProcCode;
        record.variableTable[lt::kAData].expression = "T";
        // The times are already in order, with three of them tied at 5, so that a tie contains
        // both failures and a withdrawal.
        record.variableTable[lt::kAData].data = std::vector<double>{3, 5, 5, 5, 8, 10, 12};
        record.variableTable[lt::kACensoring].expression = "W";
        // A code of 1 marks a withdrawal, and 0 a failure. The -1 counts as a failure too, which
        // makes 5 failures and 2 withdrawals among the 7 rows.
        record.variableTable[lt::kACensoring].data = std::vector<double>{0, 0, -1, 1, 0, 0, 1};
        // Three percentages are asked for, not in order. The slots holding 0 are unused and must
        // not appear as rows in the percentiles pane.
        const double percentages[] = {75, 50, 97, 0, 0, 0, 0, 0, 0, 0};
        for (int k = 0; k < lt::kPercentCount; ++k)
            record.setOptionValue(lt::kValuePercentFirst + k, percentages[k]);
    }
    void TearDown() override { mf::moduleContext().useResourceModule({}); }

    Record record;
};

TEST_F(LifeTimesPanes, EstimatesStandAtTheLastRowOfEachRunOfFailuresAsSurvfitGivesThem)
{
    ComputeLifeTimes(record);
    // The mean checked further down is the area under the curve up to 12: 3 + 2 * 6/7 + 3 * 4/7 +
    // 2 * 0.38095 + 2 * 0.19048 = 7.57143.
    ASSERT_EQ(record.errorMessageId, 0);
    const std::string summary = LifeTimesSummaryText(record);
    // Survival and its error from survfit, to four decimals, on the row that ends each run.
    auto reference = tervale::test::ReadCsvColumns("tervale/life_times_ties.csv");
    // The reference values are rounded to four decimals as the pane prints them, so text is
    // compared with text and no tolerance is needed.
    const auto fixed = [](const std::string& value) {
        char text[32];
        std::snprintf(text, sizeof text, "%.4f", std::stod(value));
        return std::string(text);
    };
    // The number after the status counts the items left after that row. Rows 2 and 3 are two
    // failures at 5, so the estimate is left blank on the first and stands on the second, where
    // survival falls from 6/7 to 4/7 in one step.
    const std::string expected[] = {
        "1      3.0           FAILED         6             " + fixed(reference["surv"][0]) + "         " +
            fixed(reference["se"][0]),
        "2      5.0           FAILED         5             \r\n",
        "3      5.0           FAILED         4             " + fixed(reference["surv"][1]) + "         " +
            fixed(reference["se"][1]),
        "4      5.0           WITHDRAWN      3             \r\n",
        "5      8.0           FAILED         2             " + fixed(reference["surv"][2]),
        "6      10.0          FAILED         1             " + fixed(reference["surv"][3]) + "         " +
            fixed(reference["se"][3]),
        "7      12.0          WITHDRAWN      0             \r\n",
    };
    for (const std::string& line : expected)
        EXPECT_NE(summary.find(line), std::string::npos) << line << "\n" << summary;
    // The last row withdrawn: the mean runs to its time, its error without d / (d - 1)
    // (survfit's rmean 7.57 and se(rmean) 1.21).
    EXPECT_NE(summary.find("Mean survival time = 7.57143   Standard error = 1.21165\r\n"), std::string::npos)
        << summary;

    // 97 % lies less than 0.05 below 1: an estimate without an error.
    const std::string percentiles = LifeTimesPercentilesText(record);
    // Survival falls from 1 to 6/7 at time 3 and so passes 0.97 there, which makes 3.0 the time
    // for 97 percent; the 27 blanks are the empty place of the error.
    EXPECT_NE(percentiles.find("97.0           3.0" + std::string(27, ' ') + "\r\n"), std::string::npos) << percentiles;
    EXPECT_EQ(percentiles.find("0.0            "), std::string::npos) << percentiles;
    // Survival is 6/7 before time 5 and 4/7 from it on, so 0.75 is passed at 5.
    EXPECT_NE(Life2Interpret(record, 2).find("estimates that 75.0 percent of the items will survive for "
                                                      "a length of time equal to 5.0."),
              std::string::npos);
    const std::string comparison = LifeTimesComparisonText(record);
    // The last column is the share withdrawn, 2 of 7 or 0.2857. With a single group there is
    // nothing to compare, so the logrank test is left out.
    EXPECT_NE(comparison.find("1                    7           5           2           0.2857"), std::string::npos)
        << comparison;
    EXPECT_EQ(comparison.find("Logrank"), std::string::npos);
}

TEST_F(LifeTimesPanes, StepsOfTheCurvesEndAtTheLastWithdrawalOrTheAxisEnd)
{
    // No computation has run on this record, so the result comes from analysing its inputs on the
    // spot.
    const LifeTimesResult result = LifeTimesOf(record);
    ASSERT_EQ(result.tables.size(), 1u);
    const auto& rows = result.data.groups[0].rows;
    const StepCurve survival = LifeTimesCurve(rows, result.tables[0], 0, 14);
    // The axis would run to 14, but the curve ends at 12, the last withdrawal. A drop takes two
    // points at the same time, the old height and then the new: index 3 is still at 6/7 and index
    // 4 already at 4/7.
    EXPECT_EQ(survival.x, (std::vector<double>{0, 3, 3, 5, 5, 5, 5, 8, 8, 10, 10, 12}));
    EXPECT_EQ(survival.y.front(), 1.0);
    EXPECT_NEAR(survival.y[3], 6.0 / 7, 1e-15);
    EXPECT_NEAR(survival.y[4], 4.0 / 7, 1e-15);
    // A withdrawal does not lower survival, so the last stretch is flat.
    EXPECT_EQ(survival.y.back(), survival.y[survival.y.size() - 2]);
    // A last failure: S falls to 0, the hazard is missing from there and the curve runs on.
    const StepCurve hazard = LifeTimesCurve({{2, 4}, {false, false}}, ComputeProductLimit({{2, 4}, {false, false}}), 2, 9);
    // Two failures at 2 and 4 halve survival and then bring it to 0. Minus the logarithm of 1/2 is
    // ln 2; for 0 there is no finite value, so the missing value stands from 4 up to the axis end
    // at 9.
    EXPECT_EQ(hazard.x, (std::vector<double>{0, 2, 2, 4, 4, 9}));
    EXPECT_NEAR(hazard.y[2], std::log(2.0), 1e-15);
    EXPECT_EQ(hazard.y[4], -32768.0);
}

TEST_F(LifeTimesPanes, GroupsWithoutACommonFailureTimeHaveNoTests)
{
    namespace lt = records::life_tables;
    // One group is withdrawn before the other's first failure; a group of one row fails.
    record.variableTable[lt::kAData].data = std::vector<double>{1, 2, 3, 4, 6};
    // Both rows of group 1 are withdrawn, at 1 and 2, before the first failure at 3. The group is
    // not at risk at a single failure time and adds nothing to the tests, which are then reported
    // as not computed.
    record.variableTable[lt::kACensoring].data = std::vector<double>{1, 1, 0, 0, 0};
    record.variableTable[lt::kAGroup].expression = "G";
    record.variableTable[lt::kAGroup].data = std::vector<double>{1, 1, 2, 2, 3};
    ComputeLifeTimes(record);
    const std::string comparison = LifeTimesComparisonText(record);
    EXPECT_NE(comparison.find("Logrank test\r\n------------\r\nChi-square = not computed\r\nP-value = not computed"),
              std::string::npos)
        << comparison;
    const std::string summary = LifeTimesSummaryText(record);
    EXPECT_NE(summary.find("G = 3                   \r\n"), std::string::npos) << summary;
    // The group of one row ends in a failure with nobody left, so its survival is 0. The estimate
    // and its error are printed as zeros here, not left blank.
    EXPECT_NE(summary.find("5      6.0           FAILED         0             0.0000         0.0000         \r\n"),
              std::string::npos)
        << summary;
    // The smaller P-value decides the sentence; 0.05 is not below 0.05.
    record.paneResultDoubles[lt::kResultSmallerP] = 0.05;
    EXPECT_NE(Life2Interpret(record, 3).find(Sentence(5606)), std::string::npos);
}

// The summary written as shown: its lines, those of several groups' tables, are the whole text's;
// a recompute on rows in another order lists them in theirs, not in the order kept before.
TEST_F(LifeTimesPanes, TheSummaryShownLineByLineIsItsWholeTextAfterEveryRecompute)
{
    namespace lt = records::life_tables;
    record.variableTable[lt::kAGroup].expression = "G";
    // The two groups alternate and the list reads the same backwards, so turning the other columns
    // round below leaves each observation in its group.
    record.variableTable[lt::kAGroup].data = std::vector<double>{1, 2, 1, 2, 1, 2, 1};
    ComputeLifeTimes(record);
    ASSERT_EQ(record.errorMessageId, 0);
    // The listing is held by a shared pointer and read again after the next computation, so it
    // must not depend on tables that the record replaces.
    const std::shared_ptr<LifeTableListing> lines = LifeTimesSummaryLines(record);
    EXPECT_EQ(shownLines(*lines), lines->text());
    EXPECT_NE(lines->text().find("G = 2                   \r\n"), std::string::npos) << lines->text();

    // A copy of the text taken before the recompute, for the later check that the listing has not
    // followed the record.
    const std::string shown = lines->text();
    // The same seven observations in reverse, times and codes alike. Their values have not
    // changed, just their order, which a row order kept from the first computation would get
    // wrong.
    record.variableTable[lt::kAData].data = std::vector<double>{12, 10, 8, 5, 5, 5, 3};
    record.variableTable[lt::kACensoring].data = std::vector<double>{1, 0, 0, 1, -1, 0, 0};
    ComputeLifeTimes(record);
    // A pane's lines keep the analysis they were made from.
    EXPECT_EQ(lines->text(), shown);
    // A second record with the same inputs and options shows what a first computation would print
    // for the reversed rows.
    Record fresh;
    fresh.procCode = record.procCode;
    fresh.variableTable = record.variableTable;
    // The variable table was copied with its results, so the two stored orders are freed.
    // Otherwise the fresh record would start from the very orders this test must rule out.
    for (const int entry : {lt::kAOrder, lt::kATimeOrder})
        fresh.variableTable[static_cast<std::size_t>(entry)].freeData();
    fresh.optionBlock1 = record.optionBlock1;
    fresh.optionBlock2 = record.optionBlock2;
    ComputeLifeTimes(fresh);
    // If the recomputed record still used an earlier order, its rows would be listed differently
    // from those of the fresh record.
    EXPECT_EQ(LifeTimesSummaryText(record), LifeTimesSummaryText(fresh));
    EXPECT_EQ(LifeTimesPercentilesText(record), LifeTimesPercentilesText(fresh));
}

// Bit for bit: the panes print these.
void expectSameTimes(const LifeTimesResult& kept, const LifeTimesResult& fresh)
{
    EXPECT_EQ(kept.error, fresh.error);
    EXPECT_EQ(kept.data.smallest, fresh.data.smallest);
    EXPECT_EQ(kept.data.groupOf, fresh.data.groupOf);
    EXPECT_EQ(kept.data.order, fresh.data.order);
    // The sizes are asserted before the loops index both sides with the same counter. A failed
    // assertion leaves this function but not the test that called it.
    ASSERT_EQ(kept.data.groups.size(), fresh.data.groups.size());
    ASSERT_EQ(kept.tables.size(), fresh.tables.size());
    for (std::size_t g = 0; g < kept.data.groups.size(); ++g) {
        const LifeGroupRows& a = kept.data.groups[g];
        const LifeGroupRows& b = fresh.data.groups[g];
        EXPECT_EQ(a.label, b.label);
        EXPECT_EQ(a.rows.times, b.rows.times);
        EXPECT_EQ(a.rows.censored, b.rows.censored);
        EXPECT_EQ(a.rowNumbers, b.rowNumbers);
        EXPECT_EQ(a.failures, b.failures);
        const ProductLimitTable& s = kept.tables[g];
        const ProductLimitTable& t = fresh.tables[g];
        EXPECT_EQ(s.mean, t.mean);
        EXPECT_EQ(s.meanError, t.meanError);
        ASSERT_EQ(s.rows.size(), t.rows.size());
        for (std::size_t j = 0; j < s.rows.size(); ++j) {
            const ProductLimitRow& x = s.rows[j];
            const ProductLimitRow& y = t.rows[j];
            // The fields of a row are compared as one tuple, exactly and without a tolerance; on
            // failure the message names the group and the row.
            EXPECT_EQ(std::tie(x.remaining, x.survival, x.standardError, x.cumulativeHazard, x.showsEstimate),
                      std::tie(y.remaining, y.survival, y.standardError, y.cumulativeHazard, y.showsEstimate))
                << "group " << g << " row " << j;
        }
    }
    const GroupComparison& c = kept.comparison;
    const GroupComparison& d = fresh.comparison;
    EXPECT_EQ(std::tie(c.logrankChiSquare, c.logrankP, c.wilcoxonChiSquare, c.wilcoxonP, c.degreesOfFreedom),
              std::tie(d.logrankChiSquare, d.logrankP, d.wilcoxonChiSquare, d.wilcoxonP, d.degreesOfFreedom));
}

// The computation keeps the tables for the panes: what they read is what analysing the inputs
// afresh gives, after each recompute, and nothing of an earlier computation once one fails.
TEST_F(LifeTimesPanes, PanesReadTheTablesTheComputationKept)
{
    namespace lt = records::life_tables;
    // Analyses the inputs as the record holds them at the moment of the call, past the tables kept
    // by the computation. Calling it again after a change of inputs therefore gives a different
    // result.
    const auto fresh = [&] {
        std::vector<std::string> texts;
        return AnalyseLifeTimes(LifeDataInputOf(record, texts));
    };
    // Text groups whose labels end in blanks, a row without a group, a row without a code.
    record.variableTable[lt::kAGroup].expression = "G";
    // One string holds the labels for the seven rows, three characters each and without
    // separators. The fourth label is blank, which is the row without a group.
    record.variableTable[lt::kAGroup].data = std::string("b  a  b     a  a  b  ");
    // The width tells where one label ends and the next begins, so it has to be set together with
    // the text; number columns set it to 0.
    record.variableTable[lt::kAGroup].width = 3;
    // The fifth row has the missing value as its code and so cannot be counted as failed or
    // withdrawn.
    record.variableTable[lt::kACensoring].data = std::vector<double>{0, 0, -1, 1, -32768.0, 0, 1};
    ComputeLifeTimes(record);
    ASSERT_EQ(record.errorMessageId, 0);
    expectSameTimes(LifeTimesOf(record), fresh());
    // Groups are put in order of their labels, so a comes first although the first row belongs to
    // b. The label keeps its padding.
    EXPECT_EQ(LifeTimesOf(record).data.groups[0].label, "a  ");
    // What the panes read is the computation's, not the inputs changed since.
    const double mean = LifeTimesOf(record).tables[0].mean;
    // A copy of the times, moved back below, since the loop doubles the record's own numbers in
    // place.
    std::vector<double> times = *record.variableTable[lt::kAData].numbers();
    for (double& t : *record.variableTable[lt::kAData].numbers())
        t *= 2;
    // The kept mean stays as it was, while a fresh analysis of the doubled times gives another.
    // This shows that the result really comes from the kept tables.
    EXPECT_EQ(LifeTimesOf(record).tables[0].mean, mean);
    EXPECT_NE(fresh().tables[0].mean, mean);
    record.variableTable[lt::kAData].data = std::move(times);

    // Numbered groups, fewer rows and more groups: a group with a single row, no common failure.
    record.variableTable[lt::kAGroup].data = std::vector<double>{3, 1, 2, 1, 3};
    record.variableTable[lt::kAGroup].width = 0;
    record.variableTable[lt::kAData].data = std::vector<double>{4, 2, 9, 2, 4};
    record.variableTable[lt::kACensoring].data = std::vector<double>{0, 0, 0, 1, 1};
    ComputeLifeTimes(record);
    ASSERT_EQ(record.errorMessageId, 0);
    EXPECT_EQ(LifeTimesOf(record).data.groups.size(), 3u);
    expectSameTimes(LifeTimesOf(record), fresh());

    // Without what the computation kept, the panes analyse the inputs afresh and print the same.
    const std::string texts[] = {LifeTimesSummaryText(record), LifeTimesPercentilesText(record),
                                 LifeTimesComparisonText(record)};
    // Freeing one of the stored results is enough to send the panes back to the inputs.
    record.variableTable[lt::kASurvival].freeData();
    EXPECT_EQ(LifeTimesSummaryText(record), texts[0]);
    EXPECT_EQ(LifeTimesPercentilesText(record), texts[1]);
    EXPECT_EQ(LifeTimesComparisonText(record), texts[2]);

    record.variableTable[lt::kAData].data = std::vector<double>{0, -2, 0, 0, 0};
    ComputeLifeTimes(record);
    ASSERT_EQ(record.errorMessageId, lt::kErrNotPositive);
    // A computation that fails must also clear what the one before it stored. Otherwise the panes
    // would go on showing tables for data that is no longer there.
    for (const int entry : {lt::kASurvival, lt::kAOrder, lt::kAComparison, lt::kAGroupNames})
        EXPECT_FALSE(record.variableTable[static_cast<std::size_t>(entry)].hasData()) << entry;
    EXPECT_EQ(LifeTimesOf(record).error, lt::kErrNotPositive);
}

TEST_F(LifeTimesPanes, NoTimeAboveZeroIsADataError)
{
    namespace lt = records::life_tables;
    // A single time of 0 beside a valid 5 is enough to refuse the data: times must be greater than
    // zero, not merely not negative.
    record.variableTable[lt::kAData].data = std::vector<double>{0, 5};
    ComputeLifeTimes(record);
    EXPECT_EQ(record.errorMessageId, 1069);
    EXPECT_NE(LifeTimesSummaryText(record).find("Data not all greater than zero."), std::string::npos);
    EXPECT_EQ(LifeTimesPercentilesText(record), "No output due to data error.\r\n");
}

// Three intervals of width 10 with failures 5, 3, 2 and withdrawn 2, 1, 0.
class LifeIntervalsPanes : public ::testing::Test {
protected:
    void SetUp() override
    {
        namespace lt = records::life_tables;
        mf::moduleContext().useResourceModule("MARLOCK");
        record.procCode = lt::kIntervalsProcCode;
        record.variableTable[lt::kAWidths].expression = "W";
        record.variableTable[lt::kAWidths].data = std::vector<double>{10, 10, 10};
        // The columns come in two halves, failures first and then withdrawals, so a count of 2
        // means one group with one column of each kind.
        record.columnCount = 2;
        record.columnTable[0].expression = "F";
        record.columnTable[0].data = std::vector<double>{5, 3, 2};
        record.columnTable[1].expression = "C";
        record.columnTable[1].data = std::vector<double>{2, 1, 0};
    }
    void TearDown() override { mf::moduleContext().useResourceModule({}); }

    Record record;
};

// Two groups' tables written as shown: three lines an interval but the last, then the totals.
TEST_F(LifeIntervalsPanes, TheSummaryShownLineByLineIsItsWholeText)
{
    // With four columns the halves are 0 and 1 for failures and 2 and 3 for withdrawals. Group 1
    // therefore pairs columns 0 and 2, and its withdrawals have to move from column 1 to column 2.
    record.columnCount = 4;
    record.columnTable[1].expression = "F2";
    record.columnTable[1].data = std::vector<double>{4, 4, 1};
    record.columnTable[2].expression = "C";
    record.columnTable[2].data = std::vector<double>{2, 1, 0};
    record.columnTable[3].expression = "C2";
    record.columnTable[3].data = std::vector<double>{0, 1, 2};
    ComputeLifeIntervals(record);
    ASSERT_EQ(record.errorMessageId, 0);
    const std::shared_ptr<LifeTableListing> lines = LifeIntervalsSummaryLines(record);
    const std::string text = lines->text();
    EXPECT_EQ(shownLines(*lines), text);
    // The first group's total is followed directly by the heading of the second table. The totals
    // are 5 + 3 + 2 = 10 failed and 3 withdrawn, then 4 + 4 + 1 = 9 failed and 3 withdrawn.
    EXPECT_NE(text.find("Total           10          3           \r\n\r\nLife Table"), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with("Total           9           3           \r\n\r\n")) << text;

    // A pane's lines keep the tables they were made from.
    record.columnCount = 2;
    record.columnTable[1].data = std::vector<double>{2, 1, 0};
    ComputeLifeIntervals(record);
    ASSERT_EQ(record.errorMessageId, 0);
    EXPECT_EQ(lines->text(), text);
}

TEST_F(LifeIntervalsPanes, TheTableShowsTheCutlerEdererEstimates)
{
    ComputeLifeIntervals(record);
    ASSERT_EQ(record.errorMessageId, 0);
    const std::string summary = LifeIntervalsSummaryText(record);
    auto reference = tervale::test::ReadCsvColumns("tervale/actuarial.csv");
    // Rounds a reference value to the six decimals of the table, so that whole pieces of a printed
    // line can be searched for.
    const auto six = [](const std::string& value) {
        char text[32];
        std::snprintf(text, sizeof text, "%.6f", std::stod(value));
        return std::string(text);
    };
    for (std::size_t j = 0; j < 3; ++j) {
        char risk[16];
        // Those withdrawn count as half at risk: 13 enter the first interval and 2 withdraw, which
        // gives 12.0; then 6 enter and 1 withdraws, which gives 5.5. The field is padded to 11
        // characters like the table's column.
        std::snprintf(risk, sizeof risk, "%-11.1f", std::stod(reference["atrisk"][j]));
        const std::string line = risk + six(reference["surv"][j]) + "     " + six(reference["hazard"][j]) + "     " +
                                 six(reference["pdf"][j]);
        EXPECT_NE(summary.find(line), std::string::npos) << line << "\n" << summary;
        // The standard errors stand in brackets and are searched for apart from the estimates they
        // belong to.
        const std::string errors = "(" + six(reference["se.surv"][j]) + ")   (" + six(reference["se.hazard"][j]) +
                                   ")   (" + six(reference["se.pdf"][j]) + ")";
        EXPECT_NE(summary.find(errors), std::string::npos) << errors << "\n" << summary;
    }
    EXPECT_NE(summary.find("Total           10          3           \r\n"), std::string::npos) << summary;
    // The 13 items are the 10 failures and 3 withdrawals together, and the share withdrawn in the
    // comparison below is 3 / 13 = 0.2308.
    EXPECT_NE(Life1Interpret(record, 1).find("within 3 intervals for a total of 13 items."), std::string::npos);
    EXPECT_NE(LifeIntervalsComparisonText(record).find("Group 1              13          10          3           0.2308"),
              std::string::npos);

    // The hazard is a line through its values at the intervals' ends; the cumulative hazard
    // steps by width times hazard.
    const LifeIntervalsResult result = LifeIntervalsOf(record);
    // Inner boundaries appear twice in x, once as an interval's end and once as the next one's
    // start. The line begins at 0 and reaches the first interval's hazard at 10.
    const IntervalCurve hazard = LifeIntervalsCurve(result.groups[0].table, 4);
    EXPECT_EQ(hazard.x, (std::vector<double>{0, 10, 10, 20, 20, 30}));
    EXPECT_EQ(hazard.y[0], 0.0);
    EXPECT_NEAR(hazard.y[1], std::stod(reference["hazard"][0]), 1e-15);
    EXPECT_EQ(hazard.y[2], hazard.y[1]);
    // Index 3 is the end of the second interval, at 20, where two widths of 10 have been
    // multiplied by their hazards and added up.
    const IntervalCurve cumulative = LifeIntervalsCurve(result.groups[0].table, 2);
    EXPECT_NEAR(cumulative.y[3], 10 * (std::stod(reference["hazard"][0]) + std::stod(reference["hazard"][1])), 1e-14);
}

// The computation keeps the tables for the panes: what they read is, bit for bit, what analysing
// the inputs afresh gives, after each recompute, and nothing of an earlier computation once one
// fails.
TEST_F(LifeIntervalsPanes, PanesReadTheTablesTheComputationKept)
{
    namespace lt = records::life_tables;
    // Compares the result the panes would read with a new analysis of the same inputs, without a
    // tolerance. It fits right after a computation; once an input has been changed the two may
    // differ.
    const auto expectFresh = [&] {
        const LifeIntervalsResult kept = LifeIntervalsOf(record);
        const LifeIntervalsResult fresh = AnalyseLifeIntervals(record);
        EXPECT_EQ(kept.error, fresh.error);
        EXPECT_EQ(kept.intervals, fresh.intervals);
        ASSERT_EQ(kept.groups.size(), fresh.groups.size());
        for (std::size_t g = 0; g < kept.groups.size(); ++g) {
            const LifeIntervalsGroup& a = kept.groups[g];
            const LifeIntervalsGroup& b = fresh.groups[g];
            EXPECT_EQ(std::tie(a.label, a.failures, a.withdrawn), std::tie(b.label, b.failures, b.withdrawn));
            ASSERT_EQ(a.table.size(), b.table.size());
            for (std::size_t j = 0; j < a.table.size(); ++j) {
                const ActuarialRow& x = a.table[j];
                const ActuarialRow& y = b.table[j];
                EXPECT_EQ(std::tie(x.lower, x.width, x.failures, x.withdrawn, x.entering, x.atRisk),
                          std::tie(y.lower, y.width, y.failures, y.withdrawn, y.entering, y.atRisk))
                    << "group " << g << " interval " << j;
                EXPECT_EQ(std::tie(x.survival, x.survivalError, x.hazard, x.hazardError, x.density, x.densityError),
                          std::tie(y.survival, y.survivalError, y.hazard, y.hazardError, y.density, y.densityError))
                    << "group " << g << " interval " << j;
            }
        }
    };
    // Two groups labelled by text ending in blanks; the second group's last interval nobody
    // enters, so its values are blank.
    record.columnCount = 4;
    // With column 3 this gives the second group 8 items: 4 fail and 1 withdraws in the first
    // interval and 3 fail in the second, so nobody is left for the third.
    record.columnTable[1].data = std::vector<double>{4, 3, 0};
    record.columnTable[2].data = std::vector<double>{2, 1, 0};
    record.columnTable[3].data = std::vector<double>{1, 0, 0};
    // Binary fractions cannot hold these widths exactly, so the interval limits agree to the last
    // bit just when both ways add them up alike.
    record.variableTable[lt::kAWidths].data = std::vector<double>{0.1, 0.2, 0.7};
    record.variableTable[lt::kAGroupLabels].expression = "L";
    // Two labels of four characters in one string. The blank at the end belongs to the second
    // label and is still there when it is read back.
    record.variableTable[lt::kAGroupLabels].data = std::string("new old ");
    record.variableTable[lt::kAGroupLabels].width = 4;
    ComputeLifeIntervals(record);
    ASSERT_EQ(record.errorMessageId, 0);
    expectFresh();
    EXPECT_EQ(LifeIntervalsOf(record).groups[1].label, "old ");
    // The hazard of an interval without items is an empty value, not a zero, so it can be told
    // from an interval in which nobody failed.
    EXPECT_FALSE(LifeIntervalsOf(record).groups[1].table[2].hazard);
    // What the panes read is the computation's, not the inputs changed since.
    record.columnTable[0].data = std::vector<double>{1, 1, 1};
    // The total is still 5 + 3 + 2 from the computation, although the column now adds up to 3.
    EXPECT_EQ(LifeIntervalsOf(record).groups[0].failures, 10);

    // One group over four intervals.
    record.columnCount = 2;
    record.columnTable[0].data = std::vector<double>{1, 0, 2, 1};
    record.columnTable[1].data = std::vector<double>{0, 3, 0, 1};
    record.variableTable[lt::kAWidths].data = std::vector<double>{5, 5, 10, 10};
    // Assigning an empty entry removes the expression, the text and the width together, so the
    // single group is not labelled from the old text.
    record.variableTable[lt::kAGroupLabels] = {};
    ComputeLifeIntervals(record);
    ASSERT_EQ(record.errorMessageId, 0);
    EXPECT_EQ(LifeIntervalsOf(record).groups.size(), 1u);
    expectFresh();
    // Without what the computation kept, the panes analyse the inputs afresh and print the same.
    const std::string texts[] = {LifeIntervalsSummaryText(record), LifeIntervalsPercentilesText(record),
                                 LifeIntervalsComparisonText(record)};
    // One missing piece of the stored tables makes the panes turn to the inputs again, and the
    // texts must come out the same.
    record.variableTable[lt::kAHazard].freeData();
    EXPECT_EQ(LifeIntervalsSummaryText(record), texts[0]);
    EXPECT_EQ(LifeIntervalsPercentilesText(record), texts[1]);
    EXPECT_EQ(LifeIntervalsComparisonText(record), texts[2]);

    // A count of 0.5 is not a whole number of failures and makes the computation fail, after two
    // that succeeded and left tables behind.
    record.columnTable[0].data = std::vector<double>{1, 0.5, 2, 1};
    ComputeLifeIntervals(record);
    ASSERT_EQ(record.errorMessageId, lt::kErrInvalidData);
    // The casts give the list a single type, which a loop over braces needs when the constants are
    // of different enumeration types.
    for (const int entry : {int{lt::kAFailures}, int{lt::kAIntervalSurvival}, int{lt::kATotals}, int{lt::kAGroupNames}})
        EXPECT_FALSE(record.variableTable[static_cast<std::size_t>(entry)].hasData()) << entry;
    EXPECT_EQ(LifeIntervalsOf(record).error, lt::kErrInvalidData);
}

TEST_F(LifeIntervalsPanes, DataTheTableCannotUseIsRefused)
{
    // Replaces the widths and the failures, computes anew and returns the error. The withdrawals
    // in column 1 stay as they were set before, so a case varies just these two columns.
    const auto errorOf = [&](std::vector<double> widths, std::vector<double> failed) {
        record.variableTable[0].data = std::move(widths);
        record.columnTable[0].data = std::move(failed);
        ComputeLifeIntervals(record);
        return record.errorMessageId;
    };
    EXPECT_EQ(errorOf({10, 10, 10, -32768.0}, {5, 3, 2, -32768.0}), 0); // an empty last row ends the table
    // The fourth row is not counted, and the number of intervals stored in the options is 3.
    EXPECT_EQ(record.optionBlock1[0], 3);
    // A missing count between two others is an error of its own, unlike one at the end of the
    // table. The cases below, a fraction, a width of 0 and a negative count, share a different
    // message.
    EXPECT_EQ(errorOf({10, 10, 10}, {5, -32768.0, 2}), 859);
    EXPECT_EQ(errorOf({10, 10, 10}, {5, 1.5, 2}), 1005);
    EXPECT_EQ(errorOf({10, 0, 10}, {5, 3, 2}), 1005);
    EXPECT_EQ(errorOf({10, 10, 10}, {5, -3, 2}), 1005);
    // One interval alone is too few, even with valid numbers. The withdrawals are shortened as
    // well, so that the columns match in length.
    record.columnTable[1].data = std::vector<double>{2};
    EXPECT_EQ(errorOf({10}, {5}), 1007);
    EXPECT_NE(LifeIntervalsSummaryText(record).find("Not enough data for this procedure."), std::string::npos);
}

// A sheet with a numeric column t and a character column g, the two kinds the dialogs' fields
// accept or refuse.
class TervaleDialogs : public orvan::test::LoadedSheet {
protected:
    void SetUp() override
    {
        LoadedSheet::SetUp();
        mf::moduleContext().useResourceModule("MARLOCK");
        for (const auto& [name, type] : {std::pair{"t", 'N'}, std::pair{"g", 'C'}}) {
            // The new column is the last one, so the column count serves as its number in the
            // SetType call.
            ASSERT_EQ(gridell::AddColumn(name, type, 8, 0), 1);
            ASSERT_EQ(gridell::SetType(gridell::GetNcols(), type, 8, 0), 1);
        }
    }
    void TearDown() override
    {
        mf::moduleContext().useResourceModule({});
        LoadedSheet::TearDown();
    }
};

TEST_F(TervaleDialogs, LifeDataInputRefusesATextCensoringColumnAndTakesATextGroup)
{
    // Collects the ids of the messages in the order shown. It must exist before the dialog runs,
    // as the refusals happen inside the script.
    platform::MessageBoxRecorder boxes;
    CLifeDataInputDlg dialog;
    ASSERT_EQ(run(dialog,
                  [](platform::DialogSession& session) {
                      session.setText(116, "  t ");
                      session.setText(122, "g");
                      // A refused OK leaves the dialog open, so the script can correct the field
                      // and press again.
                      EXPECT_FALSE(session.press(platform::kIdOk));
                      session.setText(122, "");
                      session.setText(261, "g");
                      EXPECT_TRUE(session.press(platform::kIdOk));
                  }),
              platform::kIdOk);
    EXPECT_EQ(boxes.shownIds(), (std::vector<int>{1022}));
    // The blanks typed around t are gone from the result, and the emptied censoring field is kept
    // as an empty string in its place.
    EXPECT_EQ(dialog.texts, (std::vector<std::string>{"t", "", "g", ""}));
}

TEST_F(TervaleDialogs, IntervalListsMustPairTheirColumns)
{
    platform::MessageBoxRecorder boxes;
    CLifeTableIntervalsDlg dialog;
    ASSERT_EQ(run(dialog,
                  [](platform::DialogSession& session) {
                      session.setText(116, "t");
                      // Two columns of failures against one of withdrawals cannot be paired, which
                      // gives the first message, 1005.
                      session.setText(122, "t\r\nt\r\n");
                      session.setText(261, "t\r\n");
                      EXPECT_FALSE(session.press(platform::kIdOk));
                      std::string many;
                      // 129 lines are one more than a list may hold.
                      for (int k = 0; k < 129; ++k)
                          many += "t\r\n";
                      session.setText(122, many);
                      session.setText(261, many);
                      EXPECT_FALSE(session.press(platform::kIdOk));
                      // The fields' own checks come first: a list too long is told as such,
                      // whatever the other list holds.
                      session.setText(261, "t\r\n");
                      EXPECT_FALSE(session.press(platform::kIdOk));
                      // The focus goes to the list that is too long, so the message and the field
                      // belong together.
                      EXPECT_EQ(session.focusedControl(), 122);
                      session.setText(122, "t\r\nt\r\n");
                      // The last line may lack its line end; it still counts as the second column
                      // and the lists pair up.
                      session.setText(261, "t\r\nt");
                      EXPECT_TRUE(session.press(platform::kIdOk));
                  }),
              platform::kIdOk);
    EXPECT_EQ(boxes.shownIds(), (std::vector<int>{1005, 1128, 1128}));
}

TEST_F(TervaleDialogs, OptionsDialogsRefuseWhatTheyCannotUse)
{
    platform::MessageBoxRecorder boxes;
    CWeibullOptionsDlg options;
    // The limit is handed to the dialog by its caller. It belongs to the range: 8.4 is refused and
    // 8.3 itself is taken.
    options.largestStart = 8.3;
    EXPECT_EQ(run(options,
                  [](platform::DialogSession& session) {
                      session.setText(141, "8.4");
                      EXPECT_FALSE(session.press(platform::kIdOk));
                      session.setText(141, "8.3");
                      EXPECT_TRUE(session.press(platform::kIdOk));
                  }),
              platform::kIdOk);
    EXPECT_EQ(options.start, 8.3);

    CGroupFrequencyDlg frequency;
    // The number of groups is the upper limit for the group field, which is why 4 is refused below
    // and 3 accepted.
    frequency.groups = 3;
    EXPECT_EQ(run(frequency,
                  [](platform::DialogSession& session) {
                      // Each set of entries has one fault: 301 classes where 300 is the most, an
                      // upper limit equal to the lower, and group numbers just below and just
                      // above the range 1 to 3.
                      for (const auto& [classes, lower, upper, group] :
                           {std::tuple{"301", "0", "1", "1"}, std::tuple{"300", "10", "10", "1"},
                            std::tuple{"300", "10", "11", "0"}, std::tuple{"300", "10", "11", "4"}}) {
                          session.setText(141, classes);
                          session.setText(142, lower);
                          session.setText(143, upper);
                          session.setText(144, group);
                          EXPECT_FALSE(session.press(platform::kIdOk)) << classes << " " << upper << " " << group;
                      }
                      // The other fields still hold the last set's entries, 300 classes from 10 to
                      // 11, so correcting the group is enough.
                      session.setText(144, "3");
                      EXPECT_TRUE(session.press(platform::kIdOk));
                  }),
              platform::kIdOk);
    EXPECT_EQ(frequency.classes, 300u);
    EXPECT_EQ(frequency.group, 3);

    CCriticalValuesDlg critical;
    EXPECT_EQ(run(critical,
                  [](platform::DialogSession& session) {
                      // The list has room for five areas. An empty field and one with blanks both
                      // become the missing value, and the two smallest and largest entries show
                      // how near to 0 and 1 an area may lie.
                      const char* entries[] = {"0.5", "", "   ", "1e-6", "0.999999"};
                      for (int k = 0; k < 5; ++k)
                          session.setText(141 + k, entries[k]);
                      session.setText(142, "0");
                      EXPECT_FALSE(session.press(platform::kIdOk));
                      session.setText(142, "half");
                      EXPECT_FALSE(session.press(platform::kIdOk));
                      session.setText(142, "");
                      EXPECT_TRUE(session.press(platform::kIdOk));
                  }),
              platform::kIdOk);
    EXPECT_EQ(critical.values, (std::array<double, 5>{0.5, -32768.0, -32768.0, 1e-6, 0.999999}));
    // Letters read as 0, outside the tail areas' range.
    EXPECT_EQ(boxes.shownIds(), (std::vector<int>{962, 964, 962, 964, 964, 1046, 1046}));
}

TEST_F(TervaleDialogs, RowWiseInputWantsTwoToOneHundredTwentyEightNumericColumns)
{
    platform::MessageBoxRecorder boxes;
    CRowWiseStatisticsDlg rows;
    ASSERT_EQ(run(rows,
                  [](platform::DialogSession& session) {
                      std::string many;
                      for (int k = 0; k < 129; ++k)
                          many += "t\r\n";
                      // Three faults with three messages: a blank line does not count, so the
                      // first list has one column where two are needed; the second is too long;
                      // the third names a character column.
                      for (const std::string& columns : {std::string("t\r\n  \r\n"), many, std::string("t\r\ng\r\n")})  {
                          session.setText(116, columns);
                          EXPECT_FALSE(session.press(platform::kIdOk)) << columns;
                      }
                      // The same column may be given twice, which lets one numeric column meet the
                      // lower limit of two.
                      session.setText(116, "t\r\nt");
                      EXPECT_TRUE(session.press(platform::kIdOk));
                  }),
              platform::kIdOk);
    CSubsetAnalysisDlg subset;
    ASSERT_EQ(run(subset,
                  [](platform::DialogSession& session) {
                      // The first field wants numbers and refuses g, while the second and third
                      // take a character column.
                      session.setText(116, "g");
                      session.setText(122, "g");
                      EXPECT_FALSE(session.press(platform::kIdOk));
                      session.setText(116, "t");
                      session.setText(261, "g");
                      EXPECT_TRUE(session.press(platform::kIdOk));
                  }),
              platform::kIdOk);
    EXPECT_EQ(boxes.shownIds(), (std::vector<int>{1056, 1128, 1022, 1022}));
    EXPECT_EQ(subset.texts, (std::vector<std::string>{"t", "g", "g", ""}));
}

// An arrow with no column selected empties a field of Subset Analysis and leaves Row-Wise
// Statistics' columns as they are, even with the list's caret on a name.
TEST_F(TervaleDialogs, SubsetAndRowWiseArrowsWithoutASelection)
{
    CSubsetAnalysisDlg subset;
    ASSERT_EQ(run(subset,
                  [](platform::DialogSession& session) {
                      // The arrows 119, 120 and 121 belong to the fields 116, 122 and 261. With
                      // nothing selected in the list the first of them clears its field.
                      session.setText(116, "t");
                      session.press(119);
                      EXPECT_EQ(session.text(116), "");
                      session.selectItem(114, "t");
                      session.press(120);
                      EXPECT_EQ(session.text(122), "t");
                      session.setText(261, "g");
                      // The selection survives the earlier arrow, and the field's previous content
                      // is replaced, not added to.
                      session.press(121);
                      EXPECT_EQ(session.text(261), "t");
                      session.press(platform::kIdCancel);
                  }),
              platform::kIdCancel);
    CRowWiseStatisticsDlg rows;
    ASSERT_EQ(run(rows,
                  [](platform::DialogSession& session) {
                      // The list is sorted by name, g before t, so index 1 is t. The double click
                      // appends it with a line end.
                      session.doubleClickItem(114, 1);
                      EXPECT_EQ(session.text(116), "t\r\n");
                      session.selectItems(114, {});
                      session.press(119);
                      EXPECT_EQ(session.text(116), "t\r\n");
                      session.setText(117, "t > 0");
                      session.press(120);
                      EXPECT_EQ(session.text(117), "t > 0");
                      // Both names go in at the cursor, which has been set to the start of the
                      // text, so they come before the t already there.
                      session.selectItems(114, {0, 1});
                      session.setEditSelection(116, 0, 0);
                      session.press(119);
                      EXPECT_EQ(session.text(116), "g\r\nt\r\nt\r\n");
                      session.press(platform::kIdCancel);
                  }),
              platform::kIdCancel);
}

TEST_F(TervaleDialogs, SubsetOptionDialogsTickAllRefuseALevelOutsideAndReadTheDirection)
{
    platform::MessageBoxRecorder boxes;
    CSummaryStatisticsOptionsDlg statistics;
    ASSERT_EQ(run(statistics,
                  [](platform::DialogSession& session) {
                      // The button ticks the statistics without closing the dialog, hence the
                      // false result; OK then returns true.
                      EXPECT_FALSE(session.press(376));
                      EXPECT_TRUE(session.press(platform::kIdOk));
                  }),
              platform::kIdOk);
    EXPECT_EQ(statistics.shown, (std::array<int, 19>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));

    CMeansTableOptionsDlg means;
    ASSERT_EQ(run(means,
                  [](platform::DialogSession& session) {
                      // The confidence level must lie strictly between the two ends, 0 and 100.
                      for (const char* level : {"0", "100"}) {
                          session.setText(141, level);
                          EXPECT_FALSE(session.press(platform::kIdOk)) << level;
                      }
                      // The buttons count from 0, so the third one, 178, is read back as 2.
                      session.chooseRadio(178);
                      session.setText(141, "90");
                      EXPECT_TRUE(session.press(platform::kIdOk));
                  }),
              platform::kIdOk);
    EXPECT_EQ(means.intervals, 2);
    EXPECT_EQ(means.level, 90.0);
    EXPECT_EQ(boxes.shownIds(), (std::vector<int>{962, 962}));

    CBoxWhiskerOptionsDialog box;
    box.horizontal = 1;
    ASSERT_EQ(run(box,
                  [](platform::DialogSession& session) {
                      // The stored direction has to show on the buttons when the dialog opens: 1
                      // is the second button, and choosing the first brings it back to 0.
                      EXPECT_EQ(session.check(177), 1);
                      session.chooseRadio(176);
                      session.setCheck(107, 1);
                      EXPECT_TRUE(session.press(platform::kIdOk));
                  }),
              platform::kIdOk);
    EXPECT_EQ(box.horizontal, 0);
    EXPECT_EQ(box.notch, 1);

    // The statistic plots' options have their help, behind the Help button.
    CPlotOptionsDialog plot;
    plot.lines = 1;
    ASSERT_EQ(run(plot,
                  [](platform::DialogSession& session) {
                      EXPECT_EQ(session.check(108), 1);
                      session.setCheck(107, 0);
                      EXPECT_TRUE(session.press(platform::kIdOk));
                  }),
              platform::kIdOk);
    EXPECT_EQ(plot.points, 0);
    EXPECT_EQ(plot.helpContext(), 42619);
    EXPECT_NE(plot.dialogTemplate().findControl(9), nullptr);
}

// The contour fields follow a contoured surface or contours below; the style only the contours
// below. A click first checks the fields, and a refused field leaves the controls as they were.
TEST_F(TervaleDialogs, SurfaceOptionsEnableTheContourFieldsOnlyWhenChecked)
{
    platform::MessageBoxRecorder boxes;
    CSurfacePlotOptionsDlg surface;
    EXPECT_EQ(run(surface,
                  [](platform::DialogSession& session) {
                      // Asks the live dialog for a control's state, so it shows the effect of the
                      // clicks made just before it.
                      const auto enabled = [&](int id) { return session.dialog().getDlgItem(id)->isEnabled(); };
                      EXPECT_FALSE(enabled(143));
                      EXPECT_FALSE(enabled(238));
                      // A value of 4 is out of range in this field, so the click on the contoured
                      // type ends in a message and 143 remains disabled.
                      session.setText(141, "4");
                      session.chooseRadio(236);
                      EXPECT_FALSE(enabled(143));
                      session.setText(141, "10");
                      // With the field corrected the same click goes through. It enables 143 but
                      // not yet the style, which waits for the contours below.
                      session.press(236);
                      EXPECT_TRUE(enabled(143));
                      EXPECT_FALSE(enabled(238));
                      session.press(107);
                      EXPECT_TRUE(enabled(238));
                      EXPECT_TRUE(session.press(platform::kIdOk));
                  }),
              platform::kIdOk);
    // One message in all: the click on 236 with the wrong entry caused it, and the later clicks
    // and OK passed their checks.
    EXPECT_EQ(boxes.shownIds(), (std::vector<int>{964}));
    EXPECT_EQ(surface.type, 2);
    EXPECT_EQ(surface.below, 1);
    EXPECT_EQ(surface.horizontal, 10);
}

TEST_F(TervaleDialogs, DistributionChooserEnablesTheCountsOfItsDistribution)
{
    // Going from kind to index and back must return the same kind for the 22 distributions. The
    // two orders are not the same, as index 17 stands for kind 18.
    for (int kind = 0; kind < 22; ++kind)
        EXPECT_EQ(DistributionKindOfIndex(IndexOfDistributionKind(kind)), kind);
    EXPECT_EQ(DistributionKindOfIndex(17), 18);
    CProbabilityDistributionDlg chooser;
    chooser.index = 1;
    EXPECT_EQ(run(chooser,
                  [](platform::DialogSession& session) {
                      const auto enabled = [&](int id) { return session.dialog().getDlgItem(id)->isEnabled(); };
                      // The dialog opens on the distribution at index 1, so its count field is
                      // enabled and the other is not.
                      EXPECT_TRUE(enabled(141));
                      EXPECT_FALSE(enabled(142));
                      session.chooseRadio(182);
                      session.press(182);
                      EXPECT_FALSE(enabled(141));
                      EXPECT_TRUE(enabled(142));
                      // A count of 0 is entered while another distribution is chosen. It is
                      // refused on OK once 502 is selected, and 1 is accepted.
                      session.setText(141, "0");
                      session.chooseRadio(502);
                      EXPECT_FALSE(session.press(platform::kIdOk));
                      session.setText(141, "1");
                      EXPECT_TRUE(session.press(platform::kIdOk));
                  }),
              platform::kIdOk);
    EXPECT_EQ(chooser.index, 16);
}

TEST_F(TervaleDialogs, DirectionAndMethodAreSetAndReadByHand)
{
    CNormalProbPlotDlg plot;
    EXPECT_EQ(run(plot,
                  [](platform::DialogSession& session) {
                      // A new dialog starts with the second direction, 177, and the method 182
                      // marked; choosing 176 must come back as direction 0.
                      EXPECT_EQ(session.check(177), 1);
                      EXPECT_EQ(session.check(182), 1);
                      session.chooseRadio(176);
                      EXPECT_TRUE(session.press(platform::kIdOk));
                  }),
              platform::kIdOk);
    EXPECT_EQ(plot.direction, 0);
    CDensityTraceDlg trace;
    // The width and the resolution start from valid values, so the refusal below is due to the
    // width typed into the field.
    trace.width = 60;
    trace.resolution = 60;
    EXPECT_EQ(run(trace,
                  [](platform::DialogSession& session) {
                      EXPECT_EQ(session.check(176), 1);
                      session.chooseRadio(177);
                      // The largest width accepted is 90: 91 keeps the dialog open, and 90 closes
                      // it and is read back.
                      session.setText(141, "91");
                      EXPECT_FALSE(session.press(platform::kIdOk));
                      session.setText(141, "90");
                      EXPECT_TRUE(session.press(platform::kIdOk));
                  }),
              platform::kIdOk);
    EXPECT_EQ(trace.method, 1);
    EXPECT_EQ(trace.width, 90);
}

} // namespace
} // namespace tervale

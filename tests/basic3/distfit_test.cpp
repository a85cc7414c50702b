// Distribution fitting on records computed in place: the fits the record keeps against R for
// every kind, censored rows and rows left out, the data messages and what the panes then show,
// and the tail areas' default values.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "graphics/lumira.h"
#include "modules/basic3/distfit_analysis.h"
#include "modules/basic3/distfit_graphs.h"
#include "modules/basic3/tervale_interpret.h"
#include "modules/basic3/distfit_panes.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/module_context.h"
#include "records/analysis_record.h"
#include "records/casebook_record.h"
#include "records/pane_graph_record.h"
#include "records/distfit_layout.h"
#include "tests/basic3/tervale_test_data.h"
#include "tests/support/recording_frame.h"

namespace tervale {
namespace {

namespace mf = modframework;
using namespace records::distfit;

// Stands in for the application's document: UpdateAllViews does nothing, so a test can compute on
// the record without a window to refresh.
class Record : public records::CProcDoc {
public:
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

// NaN (R's NA) as the sheet's missing value.
std::vector<double> Sheet(std::vector<double> values)
{
    // Works on the by-value parameter, so the caller's vector keeps its NaNs. std::isnan is needed
    // because NaN compares unequal even to itself.
    for (double& x : values)
        if (std::isnan(x))
            x = -32768.0;
    return values;
}

// One record serves all fits within a test. Options, list entries and the procedure code therefore
// carry over from one fit to the next, while each TEST_F starts from a new fixture and SetUp.
class DistFit : public ::testing::Test {
protected:
    void SetUp() override
    {
        mf::moduleContext().useResourceModule("MARLOCK");
        record.procCode = kUncensoredProcCode;
        record.variableTable[kAData].expression = "X";
        // The mark in the first tail entry asks for default values, which replace the whole list;
        // the other entries start as missing. Without the mark the list would be taken as already
        // chosen.
        record.setOptionValue(kValueTailFirst, kNothingChosen);
        for (int k = 1; k < kListLength; ++k)
            record.setOptionValue(kValueTailFirst + k, -32768.0);
        // Unlike the tail list, the critical-value areas get fixed entries. The loop below reads
        // kListLength of them, so this array must be at least that long.
        const double areas[] = {0.01, 0.1, 0.5, 0.9, 0.99};
        for (int k = 0; k < kListLength; ++k)
            record.setOptionValue(kValueCriticalFirst + k, areas[k]);
    }
    // The resource module is set on the shared module context, so it is cleared here to keep it
    // from reaching the tests that run afterwards.
    void TearDown() override { mf::moduleContext().useResourceModule({}); }

    // Fills the record's inputs first and computes last. An empty codes vector means an uncensored
    // fit; otherwise codes run parallel to values, one per row.
    void fit(int kind, const std::vector<double>& values, double count = 0, const std::vector<double>& codes = {})
    {
        record.optionBlock1[kOptDistribution] = kind;
        // This slot is both input and output: it takes the number of trials or successes for the
        // kinds that need one, and holds the second estimate after a fit. It is therefore written
        // on each call, so that an earlier estimate is not read as a count.
        record.setOptionValue(kValueParams + 1, count);
        record.variableTable[kAData].data = Sheet(values);
        record.optionBlock1[kOptCensoredData] = codes.empty() ? 0 : 1;
        if (!codes.empty()) {
            // The procedure code stays censored for the rest of the test once codes have been
            // given; a later call without codes resets just the option above.
            record.procCode = kCensoredProcCode;
            record.variableTable[kACensoring].expression = "C";
            record.variableTable[kACensoring].data = codes;
        }
        // Cleared so that a message from an earlier fit cannot be mistaken for this one's result.
        record.errorMessageId = 0;
        ComputeDistributionFit(record);
    }

    Record record;
};

TEST_F(DistFit, TheRecordKeepsRsEstimatesOfEveryKind)
{
    auto reference = test::ReadCsvColumns("tervale/distribution_fits.csv");
    // Ties the reference table to the number of kinds, so adding a kind without a reference row
    // fails here instead of going untested.
    ASSERT_EQ(reference["kind"].size(), static_cast<std::size_t>(kFitKindCount));
    for (std::size_t k = 0; k < reference["kind"].size(); ++k) {
        const std::string what = "kind " + reference["kind"][k];
        fit(std::stoi(reference["kind"][k]), test::DataColumn(reference["set"][k], reference["column"][k]),
            std::stod(reference["count"][k]));
        ASSERT_EQ(record.errorMessageId, 0) << what;
        for (int j = 0; j < 4; ++j)
            test::ExpectRelative(record.optionValue(kValueParams + j), reference["p" + std::to_string(j)][k], 1e-9,
                                 what + " p" + std::to_string(j));
        // A fit also sets the tolerance limits' sample size to the number of values it used. The
        // count is stored as a double, hence the cast.
        EXPECT_EQ(record.optionBlock1[kOptToleranceSize], static_cast<int>(record.paneResultDoubles[kResultCount]));
    }
    // The summary names the kind; the user's trials are a whole number, for the estimate too.
    fit(static_cast<int>(FitKind::Binomial), {1, 2, 3, 9}, 9.6);
    // The mean of 1, 2, 3 and 9 is 3.75. With 9.6 trials rounded to 10 the probability is 3.75 /
    // 10 = 0.375; the unrounded count would give 0.390625.
    const std::string summary = DistFitSummaryText(record);
    EXPECT_NE(summary.find("4 values ranging from 1.0 to 9.0\r\n\r\nFitted binomial distribution:\r\n"
                           "     event probability = 0.375\r\n     number of trials = 10\r\n"),
              std::string::npos)
        << summary;
}

TEST_F(DistFit, CensoredRowsAreCountedAndARowWithoutACodeTakesNoPart)
{
    auto reference = test::ReadCsvColumns("tervale/censored_fits.csv");
    std::vector<double> values = test::DataColumn("stackloss", "stack.loss");
    std::vector<double> codes;
    // Code 1 marks a right-censored value and 0 an exact one. Above 30 lie 42, 37 and 37, the
    // three right-censored observations the summary must report.
    for (double x : values)
        codes.push_back(x > 30 ? 1 : 0);
    // A row whose code is missing is left out of the fit, though the data check reads it.
    values.push_back(1000);
    codes.push_back(-32768.0);
    fit(static_cast<int>(FitKind::Lognormal), values, 0, codes);
    ASSERT_EQ(record.errorMessageId, 0);
    test::ExpectRelative(record.optionValue(kValueParams), reference["p0"][0], 1e-7, "mean");
    test::ExpectRelative(record.optionValue(kValueParams + 1), reference["p1"][0], 1e-7, "standard deviation");
    const std::string summary = DistFitSummaryText(record);
    // The added row would show up here if it were counted: there would be 22 values and the upper
    // end would be 1000.
    EXPECT_NE(summary.find("Data variable: X\r\nCensoring: C\r\n\r\n21 values ranging from 7.0 to 42.0\r\n"
                           "Number of left-censored observations: 0\r\nNumber of right-censored observations: 3\r\n"),
              std::string::npos)
        << summary;

    // The same row, still without a code, now holds a negative value. The lognormal's positivity
    // check reads the data before rows are dropped, so it refuses the whole fit.
    values.back() = -5;
    fit(static_cast<int>(FitKind::Lognormal), values, 0, codes);
    EXPECT_EQ(record.errorMessageId, kNotAllPositive);

    // Codes that leave a single value give no estimate, though the data check passes.
    fit(static_cast<int>(FitKind::Normal), {3, 5, 8}, 0, {0, -32768.0, -32768.0});
    // The check sees three differing values, but only the 3 has a code, and one value is too few
    // to estimate from.
    EXPECT_EQ(record.errorMessageId, kNotEnoughData);
}

TEST_F(DistFit, DataMessagesStandInTheSummaryAndTheOtherPanesShowNoOutput)
{
    struct Case {
        FitKind kind;
        std::vector<double> values;
        double count;
        const char* message;
    };
    // The sets sit at or just past the limit of their kind's rule: the beta's upper bound excludes
    // 1 itself, 11 exceeds 10 trials, and 2 falls short of 3 successes. NAN becomes a missing
    // value in fit, leaving the single value 4. The Student's t set breaks no range rule, but its
    // sample variance is about 0.87, while a t distribution's variance, where finite, is above 1.
    const Case cases[] = {
        {FitKind::Normal, {4, NAN}, 0, "Not enough data for this procedure."},
        {FitKind::Normal, {4, 4}, 0, "Cannot perform analysis.  Data values are all equal."},
        {FitKind::Poisson, {1, 2.5}, 0, "Not all data are integers."},
        {FitKind::Binomial, {3, 11}, 10, "Not all data less than or equal to number of trials."},
        {FitKind::NegativeBinomial, {4, 2}, 3, "Not all data greater than or equal to number of successes."},
        {FitKind::Pareto, {2, 0.5}, 0, "Not all data greater than or equal to one."},
        {FitKind::Geometric, {1, -1}, 0, "Negative data not valid."},
        {FitKind::Lognormal, {1, 0}, 0, "Data not all greater than zero."},
        {FitKind::Beta, {0.5, 1}, 0, "Not all data greater than 0 and less than 1."},
        {FitKind::Bernoulli, {0, 2}, 0, "Not all data either 0 or 1."},
        {FitKind::StudentT, {0.8, -0.8, 1, -0.6}, 0, "Distribution could not be fit to this data."},
    };
    for (const Case& c : cases) {
        fit(static_cast<int>(c.kind), c.values, c.count);
        const std::string summary = DistFitSummaryText(record);
        // Matching the end of the text proves that the message replaces the estimates: nothing may
        // follow it.
        EXPECT_TRUE(summary.ends_with(std::string("Data variable: X\r\n\r\n") + c.message + "\r\n")) << summary;
        EXPECT_EQ(DistFitTailAreasText(record), "No output due to data error.\r\n") << c.message;
        EXPECT_EQ(DistFitCriticalValuesText(record), "No output due to data error.\r\n") << c.message;
    }
}

TEST_F(DistFit, TailAreasStartAboutTheMeanAndSkipBlankEntries)
{
    // Mean 10 and standard deviation 2 give defaults from 8 to 12, one standard deviation either
    // side in steps of half a deviation. The area below 8 is the normal area below -1, 0.158655.
    fit(static_cast<int>(FitKind::Normal), {8, 10, 12});
    EXPECT_EQ(DistFitTailAreasText(record), "Tail Areas for X\r\n\r\n"
                                            "     area below 8.0 = 0.158655\r\n\r\n"
                                            "     area below 9.0 = 0.308538\r\n\r\n"
                                            "     area below 10.0 = 0.5\r\n\r\n"
                                            "     area below 11.0 = 0.691462\r\n\r\n"
                                            "     area below 12.0 = 0.841345\r\n\r\n");
    // The defaults are stored in the record, not just printed, so they count as the user's list
    // from then on.
    EXPECT_EQ(record.optionValue(kValueTailFirst + 4), 12.0);

    // Without the mark the Poisson fit would keep the normal fit's 8 to 12.
    record.setOptionValue(kValueTailFirst, kNothingChosen);
    fit(static_cast<int>(FitKind::Poisson), {3, 3, 3, 4, 4});
    const std::string text = DistFitTailAreasText(record);
    // The Poisson mean is 3.4 and its deviation about 1.84, so one deviation either side is 1.56
    // and 5.24; the list runs between their whole parts, 1 and 5.
    EXPECT_NE(text.find("     area below 1.0 = "), std::string::npos) << text;
    EXPECT_NE(text.find("     area below 5.0 = "), std::string::npos) << text;

    // Leaves the middle entry alone filled. The missing ones must print no line at all, and area
    // 0.5 gives the normal's mean, 10.
    for (int k = 0; k < kListLength; ++k)
        record.setOptionValue(kValueCriticalFirst + k, k == 2 ? 0.5 : -32768.0);
    fit(static_cast<int>(FitKind::Normal), {8, 10, 12});
    EXPECT_EQ(DistFitCriticalValuesText(record), "Critical Values for X\r\n\r\n     area below 10.0 = 0.5\r\n\r\n");
}

// The summary's and the goodness-of-fit pane's opening sentences take "an" before an exponential
// or extreme value fit.
TEST_F(DistFit, TheOpeningSentencesNameTheFittedDistribution)
{
    struct Case {
        FitKind kind;
        std::string summary;
        std::string goodness;
    };
    const Case cases[] = {
        {FitKind::Exponential, "fitting an exponential distribution to the data on X.",
         "whether X can be adequately modeled by an exponential distribution."},
        {FitKind::ExtremeValue, "fitting an extreme value distribution to the data on X.",
         "whether X can be adequately modeled by an extreme value distribution."},
        {FitKind::Normal, "fitting a normal distribution to the data on X.",
         "whether X can be adequately modeled by a normal distribution."},
    };
    for (const Case& c : cases) {
        // Ten positive, differing values suit all three kinds, so the wording is the one thing
        // that varies between cases.
        fit(static_cast<int>(c.kind), {1.5, 2.25, 3.5, 4.0, 5.75, 6.5, 7.0, 8.25, 9.5, 10.0});
        const std::string summary = DistFitInterpret(record, kSummaryItem);
        EXPECT_NE(summary.find(c.summary), std::string::npos) << summary;
        const std::string goodness = DistFitInterpret(record, kGoodnessItem);
        EXPECT_NE(goodness.find(c.goodness), std::string::npos) << goodness;
    }
}

TEST_F(DistFit, TheHistogramCountsTheValuesOutsideItsClassesForTheCommentator)
{
    // The pane function gets a record number instead of a record, so the engine, casebook, filed
    // record and current graph record must all be in place before it is called.
    lumira::startGraphicsEngine();
    lumira::SetFirstDefaults(nullptr, 0);
    lumira::SetGraphicsGlobals({0, 0, 0, 0, 0, 0, 0});
    records::COrvanDoc casebook;
    mf::moduleContext().setCasebook(&casebook);
    mf::fileRecord(0, &record, nullptr);
    records::PaneGraphRecord pane;
    mf::SetCurrentGraphRecord(&pane);
    fit(static_cast<int>(FitKind::Normal), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    // Classes from 2 to 8: 1 and 2 at or below, 9 and 10 above.
    record.optionBlock1[kOptClassCount] = 3;
    // The lower limit is outside the first class and the upper limit inside the last: 2 counts as
    // outside but 8 does not. With the lower limit included the count would be 3, not 4.
    record.setOptionValue(kValueClassLower, 2);
    record.setOptionValue(kValueClassUpper, 8);
    // Drawing comes before interpreting, because the pane stores the outside count in the record
    // and the commentary reports it.
    DistFitHistogramPane(nullptr, 0, kHistogramItem);
    EXPECT_EQ(record.paneResults[kResultHistogramOutside], 4);
    const std::string text = DistFitInterpret(record, kHistogramItem);
    EXPECT_NE(text.find("In this plot, 3 intervals have been formed ranging from a lower limit of 2.0 to an upper "
                        "limit of 8.0."),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("NOTE: There are 4 data value(s) outside the range of the plot."), std::string::npos) << text;
    for (int number : record.graphNumbers)
        if (number != 0)
            lumira::KillGraph(number);
    // The shared state still points at the local pane and casebook and at the fixture's record, so
    // these pointers are withdrawn before the objects are destroyed.
    mf::SetCurrentGraphRecord(nullptr);
    mf::fileRecord(0, nullptr, nullptr);
    mf::moduleContext().setCasebook(nullptr);
}

// The probability plots: their points stand for their data rows and offer the point tools; the
// quartile line takes the quartiles the summary statistics give (2.5 and 6.5 of 1 to 8).
TEST_F(DistFit, ProbabilityPlotsMarkTheirRowsAndTheQuartileLineTakesTheSummarysQuartiles)
{
    lumira::startGraphicsEngine();
    lumira::SetFirstDefaults(nullptr, 0);
    lumira::SetGraphicsGlobals({0, 0, 0, 0, 0, 0, 0});
    records::COrvanDoc casebook;
    // Takes the place of the window frame and remembers the tool mask set for each pane item,
    // which the loop below reads back.
    orvan::test::RecordingFrame frame;
    mf::moduleContext().setCasebook(&casebook);
    mf::fileRecord(0, &record, &frame);
    fit(static_cast<int>(FitKind::Normal), {5, 3, 8, 1, 7, 2, 6, 4});
    ASSERT_EQ(record.errorMessageId, 0);
    record.optionBlock1[kOptNppLine] = 1;
    struct Case {
        int item;
        int (*build)(records::PaneView*, int, int);
        int direction;
        std::uint32_t tools;
    };
    // The normal plot runs in both directions because its tool mask depends on the direction. The
    // line's slope is checked for direction 1, where the data lie on the first axis.
    for (const Case c : {Case{kNormalPlotItem, DistFitNormalProbPlotPane, 1, 47381},
                         Case{kNormalPlotItem, DistFitNormalProbPlotPane, 0, 47637},
                         Case{kWeibullPlotItem, DistFitWeibullPlotPane, 1, 47125},
                         Case{kSymmetryItem, DistFitSymmetryPlotPane, 1, 47200}}) {
        // A new pane record for each case keeps one plot's axis scales from being used to read the
        // next. It lives for one pass, so it is withdrawn at the end of the pass.
        records::PaneGraphRecord pane;
        mf::SetCurrentGraphRecord(&pane);
        record.optionBlock1[kOptNppDirection] = c.direction;
        ASSERT_EQ(c.build(nullptr, 0, c.item), 1) << c.item;
        EXPECT_EQ(frame.paneFeatureMask(c.item), c.tools) << c.item << " " << c.direction;
        // Graph slots are numbered from item 8, hence the subtraction. The reference points into
        // the graph itself and must not be used after KillGraph.
        const records::GraphRecord& g =
            lumira::GetGraphPointer(record.graphNumbers[static_cast<std::size_t>(c.item - 8)])->record;
        // The matrix holds triples of x, y and data row, so entry 2 is the first point's row. Rows
        // count from 0: the value 1 is the fourth one given.
        ASSERT_GE(g.matrix.size(), 3u) << c.item;
        // The smallest value, 1, stands in row 3; the symmetry plot's pairs stand for no row.
        EXPECT_EQ(g.matrix[2], c.item == kSymmetryItem ? -1.0 : 3.0) << c.item;
        if (c.item == kNormalPlotItem && c.direction == 1) {
            // The line's two ends, in data units and normal scores.
            const std::size_t rows = g.matrix.size() / 3;
            // Turns a stored plot coordinate back into axis units with the scale the pane
            // recorded. The line's ends are the last two triples, after the data points.
            const auto at = [&](std::size_t row, std::size_t axis) {
                return pane.axisScales[axis].offset + g.matrix[3 * row + axis] * pane.axisScales[axis].factor;
            };
            const double slope = (at(rows - 1, 1) - at(rows - 2, 1)) / (at(rows - 1, 0) - at(rows - 2, 0));
            // The quartiles are 4 apart, so the line's deviation is 4 * 0.7407 = 2.963 and its
            // slope, in normal scores per data unit, is 0.3375.
            EXPECT_NEAR(slope, 1 / (4 * 0.7407407407407407), 1e-9);
            // The line must cross score 0 at 4.5, halfway between the quartiles 2.5 and 6.5.
            EXPECT_NEAR(at(rows - 1, 1) - (at(rows - 1, 0) - 4.5) * slope, 0.0, 1e-9);
        }
        lumira::KillGraph(record.graphNumbers[static_cast<std::size_t>(c.item - 8)]);
        mf::SetCurrentGraphRecord(nullptr);
    }
    mf::fileRecord(0, nullptr, nullptr);
    mf::moduleContext().setCasebook(nullptr);
}

} // namespace
} // namespace tervale

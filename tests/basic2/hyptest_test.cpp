// The hypothesis tests from summary figures: every test, alternative and level of a table
// against R (tests/data/duvale/hyptest_cases.R), the power curves against the exact tails, the
// critical counts at their edges, a sample of one, levels without critical values, and the
// results pane with the record it writes.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "modules/basic2/hyptest.h"
#include "modules/basic2/hyptest_dialogs.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "modules/framework/module_context.h"
#include "modules/framework/module_state.h"
#include "records/missing_value.h"
#include "tests/basic2/reference_table.h"
#include "tests/support/help_context_application.h"

namespace duvale {
namespace {

using records::isMissing;
using records::kMissing;
namespace h = records::hyptest;

// A record with no panes to refresh. Only the results pane test uses it, and that test reads the
// options, results and error id straight from the record.
class Record : public records::CProcDoc {
public:
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

using Row = test::ReferenceRow;

// Builds the input from one table row by column name. The count, null value, level and flags must
// be in the row, while a parameter that the row's test does not use may be absent. The second
// sample is filled only for a two-sample row.
HypothesisInput inputOf(const Row& row)
{
    HypothesisInput in;
    in.twoSamples = row.at("two") != 0;
    in.kind = static_cast<int>(row.at("kind"));
    in.alternative = static_cast<int>(row.at("alternative"));
    in.equalVariances = row.at("equal") != 0;
    in.alpha = row.at("alpha");
    in.nullValue = row.at("null");
    // The values go in by position: count, mean, deviation, proportion, rate. An absent column
    // takes 0, 1, 0.5 or 1 in that order, so the order here must follow the struct's.
    in.samples[0] = {static_cast<int>(row.at("n1")), row.count("mean1") ? row.at("mean1") : 0,
                     row.count("sigma1") ? row.at("sigma1") : 1, row.count("p1") ? row.at("p1") : 0.5,
                     row.count("rate1") ? row.at("rate1") : 1};
    if (in.twoSamples)
        in.samples[1] = {static_cast<int>(row.at("n2")), row.count("mean2") ? row.at("mean2") : 0,
                         row.count("sigma2") ? row.at("sigma2") : 1, row.count("p2") ? row.at("p2") : 0.5,
                         row.count("rate2") ? row.at("rate2") : 1};
    return in;
}

// The tolerance is absolute up to a size of 1 and relative above it: an expected 0.01 allows 1e-9,
// an expected 250 allows 2.5e-7. A missing reference demands a missing result, not just any
// number.
void expectClose(double actual, double expected, const std::string& what)
{
    if (isMissing(expected)) {
        EXPECT_TRUE(isMissing(actual)) << what << ": " << actual;
        return;
    }
    EXPECT_NEAR(actual, expected, 1e-9 * std::max(1.0, std::fabs(expected))) << what;
}

TEST(Hyptest, EveryTestAlternativeAndLevelAgreesWithR)
{
    const std::vector<Row> rows = test::ReadReferenceTable("hyptest_cases.csv");
    // A table that is empty or cut short would otherwise pass, since the loop would have few or no
    // rows to check.
    ASSERT_GT(rows.size(), 90u);
    int line = 1;
    for (const Row& row : rows) {
        ++line;
        const HypothesisInput in = inputOf(row);
        const HypothesisResult r = RunHypothesisTest(in);
        const std::string where = "line " + std::to_string(line);
        ASSERT_FALSE(r.tooSmall) << where;
        // A missing statistic in the table means there is nothing to compare. Passing it to
        // expectClose would instead require the computed one to be missing.
        if (!isMissing(row.at("statistic")))
            expectClose(r.statistic, row.at("statistic"), where + " statistic");
        if (in.kind == h::kMeans)
            expectClose(r.df, row.at("df"), where + " df");
        // P-values: relative to their size, however small.
        EXPECT_NEAR(r.pValue, row.at("pvalue"), 1e-9 * row.at("pvalue") + 1e-15) << where << " P";
        // A one-sided count interval is checked on its shown side (R's other end is 0, 1 or
        // infinite); the deviations and ratios keep only that side.
        const bool countBound = !in.twoSamples && in.kind >= h::kProportions && in.alternative != h::kNotEqual;
        if (!countBound || in.alternative == h::kGreaterThan)
            expectClose(r.lowerBound, row.at("lower"), where + " lower");
        if (!countBound || in.alternative == h::kLessThan)
            expectClose(r.upperBound, row.at("upper"), where + " upper");
    }
}

TEST(Hyptest, PowerCurvesAgreeWithTheExactTailsBeyondTheCriticalValues)
{
    const std::vector<Row> rows = test::ReadReferenceTable("hyptest_power.csv");
    ASSERT_GT(rows.size(), 60u);
    int line = 1;
    for (const Row& row : rows) {
        ++line;
        const HypothesisInput in = inputOf(row);
        // The sigma2 column serves twice: inputOf takes it as the second sample's deviation, and
        // here it is the second deviation of the curve. It must therefore be present in every row
        // of this table, though inputOf alone could do without it.
        const PowerSettings settings{row.at("parameter"), row.at("sigma2")};
        PowerRange range;
        ASSERT_TRUE(PowerCurveRange(in, settings, range)) << line;
        EXPECT_LT(range.lower, range.upper) << line;
        const double power = RejectionProbability(in, settings, row.at("x"));
        // Relative down to a power of 1e-6, then a fixed 1e-15: a power of 0.5 allows 5e-10, and a
        // power of 1e-8 still allows 1e-15.
        EXPECT_NEAR(power, row.at("power"), 1e-9 * std::max(row.at("power"), 1e-6)) << "line " << line;
    }
}

// The critical count is the greatest one whose lower tail is at most q, with equality allowed, and
// -1 when even P(X <= 0) exceeds q. The usual quantile is instead the smallest count whose tail
// reaches q, so the two can differ by one.
TEST(Hyptest, CriticalCountsKeepTheirTailAtMostTheProbability)
{
    struct Case {
        double q, p, n, binomial;
    };
    // P(X <= 0) = 0.5 exactly for one fair trial: 0 itself; a sure failure: -1; q = 1: n.
    const Case binomialCases[] = {{0.5, 0.5, 1, 0}, {0.025, 0.25, 500, 105}, {0.2, 0, 10, -1}, {1, 0.3, 7, 7}};
    for (const Case& c : binomialCases)
        EXPECT_EQ(BinomialQuantile(c.q, c.p, c.n), c.binomial) << c.q << " " << c.p << " " << c.n;
    // With a rate of 0 the count is surely 0, so P(X <= 0) = 1 exceeds 0.1 and no count qualifies.
    EXPECT_EQ(PoissonQuantile(0.1, 0, 5), -1);
    EXPECT_EQ(PoissonQuantile(0.025, 2, 40), 62); // qpois(0.025, 80) = 63 has a tail above 0.025
    // A Poisson count has no greatest value, so q = 1 has no answer, whereas the binomial stops at
    // n. The next check covers a p that is not a probability.
    EXPECT_TRUE(isMissing(PoissonQuantile(1, 2, 40)));
    EXPECT_TRUE(isMissing(BinomialQuantile(0.5, 1.5, 10)));
}

TEST(Hyptest, ASampleOfOneHasNoTestNoIntervalAndNoCurve)
{
    struct Case {
        bool two;
        int kind;
        bool equal;
        int n1, n2;
        bool tooSmall;
    };
    // Pooling lets one sample of one borrow the other's deviation: 1 and 5 leave 1 + 5 - 2 = 4
    // degrees of freedom, but 1 and 1 leave none. With separate variances, or for a ratio of
    // variances, each sample needs its own deviation, so 1 and 8 fail. Proportions and rates need
    // no deviation.
    const Case cases[] = {
        {false, h::kMeans, true, 1, 0, true},        {false, h::kDeviations, true, 1, 0, true},
        {true, h::kMeans, true, 1, 1, true},         {true, h::kMeans, false, 1, 8, true},
        {true, h::kDeviations, true, 8, 1, true},    {true, h::kMeans, true, 1, 5, false},
        {false, h::kProportions, true, 1, 0, false}, {false, h::kRates, true, 1, 0, false},
    };
    for (const Case& c : cases) {
        HypothesisInput in = DefaultHypothesisInput(c.two);
        in.kind = c.kind;
        in.equalVariances = c.equal;
        in.nullValue = c.kind == h::kDeviations ? 1.0 : c.kind == h::kProportions ? 0.5 : 0.0;
        in.samples[0].n = c.n1;
        in.samples[1].n = c.n2;
        const HypothesisResult r = RunHypothesisTest(in);
        PowerRange range;
        const std::string what = std::to_string(c.kind) + (c.two ? " two" : " one");
        EXPECT_EQ(r.tooSmall, c.tooSmall) << what;
        // The curve must be refused in exactly the cases where the test is.
        EXPECT_EQ(PowerCurveRange(in, {1.0, 1.0}, range), !c.tooSmall) << what;
        if (c.tooSmall) {
            EXPECT_TRUE(isMissing(r.pValue) && isMissing(r.lowerBound) && isMissing(r.upperBound)) << what;
            EXPECT_TRUE(isMissing(RejectionProbability(in, {1.0, 1.0}, 0.5))) << what;
        } else {
            EXPECT_TRUE(r.pValue >= 0 && r.pValue <= 1) << what;
        }
    }
}

TEST(Hyptest, ALevelWithoutCriticalValuesLeavesTheLimitsMissing)
{
    // The options refuse 0 and 100 %; a record that holds them still gives a P-value and no
    // limits rather than quantiles at 0 or 1 (two-sided at 0, one-sided at 100 %).
    for (double alpha : {0.0, 1.0})
        for (int kind = 0; kind < 4; ++kind) {
            HypothesisInput in = DefaultHypothesisInput(true);
            in.kind = kind;
            in.alpha = alpha;
            in.alternative = alpha == 0 ? h::kNotEqual : h::kGreaterThan;
            // The deviations compare a ratio, whose neutral null value is 1; the other kinds
            // compare differences, where it is 0.
            in.nullValue = kind == h::kDeviations ? 1.0 : 0.0;
            in.samples[0].mean = 1;
            const HypothesisResult r = RunHypothesisTest(in);
            EXPECT_TRUE(r.pValue >= 0 && r.pValue <= 1) << kind;
            EXPECT_TRUE(isMissing(r.lowerBound) && isMissing(r.upperBound)) << kind << " " << alpha;
        }
}

TEST(Hyptest, TheResultsPaneWritesTheRecordAndRefusesARatioOfZero)
{
    modframework::moduleContext().useResourceModule("KIPLAR");
    Record record;
    record.procCode = h::kTwoSampleCode;
    HypothesisInput in = DefaultHypothesisInput(true);
    // With separate variances the squared error is 1.69/12 + 0.81/15 = 0.194833, so the statistic
    // is 0.7 / 0.441399 = 1.58587 on 18.87 degrees of freedom, the figures expected below.
    in.samples[0] = {12, 5.1, 1.3, 0.5, 1};
    in.samples[1] = {15, 4.4, 0.9, 0.5, 1};
    StoreHypothesisInput(record, in);
    SetHypothesisDefaults(record);
    // Set after the defaults so that they cannot replace it, and before ResetPowerSettings, whose
    // deviation depends on it.
    record.optionBlock1[h::kOptEqualVariances] = 0;
    ResetPowerSettings(record);
    EXPECT_EQ(PowerSettingsOf(record).plotParameter, 1.3);
    EXPECT_EQ(PowerSettingsOf(record).plotSigma2, 0.9);
    const std::string text = HyptestSummaryText(record);
    EXPECT_NE(text.find("[-0.224281,1.62428]"), std::string::npos) << text;
    // The statistic's line holds the statistic alone; the fractional degrees of freedom are kept.
    EXPECT_NE(text.find("1.58587\r\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("d.f."), std::string::npos) << text;
    EXPECT_NE(text.find("0.129383"), std::string::npos) << text;
    // HyptestSummaryText fills these results as well as returning the text, so they are read only
    // after it has run.
    const auto& results = record.results<h::Results>();
    EXPECT_NEAR(results.pValue, 0.129383091654, 1e-11);
    EXPECT_NEAR(results.df, 18.872636620326, 1e-10);
    EXPECT_NE(Hyptest2Interpret(record, h::kSummaryItem).find("between -0.224281 and 1.62428"), std::string::npos);
    EXPECT_TRUE(Hyptest2Interpret(record, 2).empty());

    // The pooled test pools the curve's deviation too.
    record.optionBlock1[h::kOptEqualVariances] = 1;
    ResetPowerSettings(record);
    // The pooled variance is (18.59 + 11.34) / 25 = 1.1972, a deviation of about 1.0942 in place
    // of the first sample's 1.3.
    EXPECT_NEAR(PowerSettingsOf(record).plotParameter, std::sqrt((11 * 1.69 + 14 * 0.81) / 25), 1e-15);

    record.optionBlock1[h::kOptTestKind] = h::kDeviations;
    // A ratio of variances cannot be tested against 0. The refusal shows in the record's error id
    // and in a text without a P-value.
    record.setOptionValue(h::kValueNull, 0.0);
    const std::string refused = HyptestSummaryText(record);
    EXPECT_EQ(record.errorMessageId, 1005);
    EXPECT_EQ(refused.find("P-Value"), std::string::npos);

    // A sample of one says so instead of the test.
    Record one;
    one.procCode = h::kOneSampleCode;
    HypothesisInput single = DefaultHypothesisInput(false);
    single.samples[0].n = 1;
    StoreHypothesisInput(one, single);
    SetHypothesisDefaults(one);
    const std::string small = HyptestSummaryText(one);
    EXPECT_NE(small.find("too small"), std::string::npos) << small;
    EXPECT_EQ(small.find("P-Value"), std::string::npos);
    EXPECT_EQ(one.results<h::Results>().tooSmall, 1);
}

TEST(Hyptest, TheInputCommandShowsTheNullValueAndAChosenKindStartsItAfresh)
{
    modframework::moduleContext().useResourceModule("KIPLAR");
    CHyptestInputDialog dialog(true);
    dialog.input = DefaultHypothesisInput(true);
    dialog.input.kind = h::kDeviations;
    dialog.input.nullValue = 3;
    std::string shown, chosen;
    platform::DialogDriver driver;
    driver.drive = [&](platform::DialogSession& session) {
        shown = session.text(h::kNullField);
        // Choosing another kind must discard the 3, which was meant as a ratio, and put 0 in the
        // field.
        session.chooseRadio(h::kKindRadios[h::kProportions]);
        chosen = session.text(h::kNullField);
        session.press(platform::kIdOk);
    };
    // The driver has to be installed before doModal, because its callback is what operates the
    // dialog and closes it.
    const platform::ScopedDialogDriver scoped(driver);
    ASSERT_EQ(dialog.doModal(), platform::kIdOk);
    EXPECT_EQ(std::strtod(shown.c_str(), nullptr), 3.0);
    EXPECT_EQ(std::strtod(chosen.c_str(), nullptr), 0.0);
    EXPECT_EQ(dialog.input.kind, h::kProportions);
    EXPECT_EQ(dialog.input.nullValue, 0.0);
}

// The caption over the null value names the parameters of the test chosen, whole.
TEST(Hyptest, TheTwoSampleDialogShowsEachNullHypothesisCaptionWhole)
{
    modframework::moduleContext().useResourceModule("KIPLAR");
    CHyptestInputDialog dialog(true);
    dialog.input = DefaultHypothesisInput(true);
    std::vector<std::string> captions;
    platform::DialogDriver driver;
    driver.drive = [&](platform::DialogSession& session) {
        // The captions are collected in the order of kKindRadios, which the expected list below
        // must follow: means, deviations, proportions, rates.
        for (const int radio : h::kKindRadios) {
            session.chooseRadio(radio);
            const platform::DialogItem& caption = *session.dialog().getDlgItem(h::kNullCaption);
            captions.push_back(caption.text());
            EXPECT_TRUE(caption.textShownWhole()) << caption.text();
        }
        session.press(platform::kIdCancel);
    };
    const platform::ScopedDialogDriver scoped(driver);
    dialog.doModal();
    EXPECT_EQ(captions, (std::vector<std::string>{"Null Hypothesis (mean1 - mean2):",
                                                  "Null Hypothesis (sigma1^2 / sigma2^2):",
                                                  "Null Hypothesis (p1 - p2):", "Null Hypothesis (rate1 - rate2):"}));
}

// The power curve's two deviations have no help topic: the dialog leaves the program's help
// context as it found it, while open and after OK or Cancel.
TEST(Hyptest, ThePlotSigmasDialogLeavesTheHelpContextAlone)
{
    modframework::moduleContext().useResourceModule("KIPLAR");
    orvan::test::HelpContextApplication application;
    modframework::moduleState().application = &application;
    for (const int button : {platform::kIdOk, platform::kIdCancel}) {
        // Set anew for each button, so that the Cancel pass does not depend on what the OK pass
        // left behind.
        application.setHelpContext(4321);
        CHyptest2PlotSigmasDialog dialog;
        // Starts at a value other than 4321, so a driver that never ran fails the check.
        int whileOpen = 0;
        platform::DialogDriver driver;
        driver.drive = [&](platform::DialogSession& session) {
            whileOpen = application.helpContext();
            session.press(button);
        };
        const platform::ScopedDialogDriver scoped(driver);
        EXPECT_EQ(dialog.doModal(), button);
        EXPECT_EQ(whileOpen, 4321) << button;
        EXPECT_EQ(application.helpContext(), 4321) << button;
    }
    // The application is a local object, so the module state must let go of it before the test
    // ends. The checks above are EXPECTs, which do not return early and skip this line.
    modframework::moduleState().application = nullptr;
}

} // namespace
} // namespace duvale

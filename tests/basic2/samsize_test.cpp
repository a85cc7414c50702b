// The first sample-size procedure: every parameter, mode, alternative and level against the
// sizes R computes by the same rules (tests/data/duvale/samsize_cases.R), the mean's power sizes
// beside power.t.test's, settings no size meets, and the pane's words for them.

#include <gtest/gtest.h>

#include <limits>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "modules/basic2/samsize.h"
#include "modules/framework/module_context.h"
#include "records/missing_value.h"
#include "tests/basic2/reference_table.h"

namespace duvale {
namespace {

namespace ss = records::samsize;

class Record : public records::CProcDoc {
public:
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

SampleSizeSettings settingsOf(const std::map<std::string, double>& row)
{
    SampleSizeSettings s;
    s.parameter = static_cast<int>(row.at("parameter"));
    s.mode = static_cast<int>(row.at("mode"));
    s.alternative = static_cast<int>(row.at("alternative"));
    s.confidence = row.at("confidence");
    s.mean = row.at("mean");
    s.sigma = row.at("sigma");
    s.proportion = row.at("proportion");
    s.rate = row.at("rate");
    s.difference = row.at("difference");
    s.tolerance = row.at("tolerance");
    s.percent = row.at("percent");
    s.power = row.at("power");
    s.givenSize = static_cast<int>(row.at("given"));
    return s;
}

TEST(Samsize1, EverySizeAndMarginAgreesWithR)
{
    const auto rows = test::ReadReferenceTable("samsize_cases.csv");
    ASSERT_GT(rows.size(), 90u);
    int line = 1;
    for (const auto& row : rows) {
        ++line;
        const SampleSizeSettings s = settingsOf(row);
        const int size = RequiredSampleSize(s);
        EXPECT_EQ(size, static_cast<int>(row.at("size"))) << "line " << line;
        if (!records::isMissing(row.at("margin"))) {
            EXPECT_NEAR(AchievedMargin(s, size), row.at("margin"), 1e-12 * row.at("margin")) << "line " << line;
        }
        // The shifted central t never asks for fewer than the noncentral t's n, and at most one more.
        if (!records::isMissing(row.at("powert"))) {
            EXPECT_GE(size, static_cast<int>(std::ceil(row.at("powert")))) << "line " << line;
            EXPECT_LE(size, static_cast<int>(std::ceil(row.at("powert"))) + 1) << "line " << line;
        }
    }
}

TEST(Samsize2, EverySizeOfTwoSamplesAndKMeansAgreesWithR)
{
    const auto rows = test::ReadReferenceTable("samsize2_cases.csv");
    ASSERT_GT(rows.size(), 120u);
    int line = 1;
    for (const auto& row : rows) {
        ++line;
        TwoSampleSizeSettings s;
        s.comparison = static_cast<int>(row.at("comparison"));
        s.criterion = static_cast<int>(row.at("criterion"));
        s.alternative = static_cast<int>(row.at("alternative"));
        s.confidence = row.at("confidence");
        s.groups = static_cast<int>(row.at("groups"));
        s.allocation = row.at("allocation");
        s.sigma = row.at("sigma");
        s.proportion = row.at("proportion");
        s.rate = row.at("rate");
        s.difference = row.at("difference");
        s.tolerance = row.at("tolerance");
        s.percent = row.at("percent");
        s.power = row.at("power");
        s.nullValue = row.at("null");
        s.givenSize = static_cast<int>(row.at("given"));
        const TwoSampleSizes n = RequiredTwoSampleSizes(s);
        EXPECT_EQ(n.n1, static_cast<int>(row.at("n1"))) << "line " << line;
        EXPECT_EQ(n.n2, static_cast<int>(row.at("n2"))) << "line " << line;
        EXPECT_EQ(n.total, static_cast<int>(row.at("total"))) << "line " << line;
        if (!records::isMissing(row.at("achieved"))) {
            EXPECT_NEAR(AchievedTwoSampleTolerance(s, n), row.at("achieved"), 1e-9 * row.at("achieved"))
                << "line " << line;
        }
    }
}

// A deviation that is no positive number, as a Casebook file may hold one, gives no size; the
// search for the total stepped through every total up to the largest, each with its t quantiles.
TEST(Samsize2, ASigmaThatIsNoPositiveNumberGivesNoSize)
{
    for (const double sigma : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        TwoSampleSizeSettings s;
        s.sigma = sigma;
        EXPECT_EQ(RequiredTwoSampleSizes(s).total, records::samsize::kNoSize) << sigma;
    }
}

TEST(Samsize2, NoEarlierSizeStaysWhenNoneCanBeDetermined)
{
    modframework::moduleContext().useResourceModule("KIPLAR");
    Record record;
    record.procCode = ss::kTwoSampleCode;
    TwoSampleSizeSettings s;
    StoreTwoSampleSizeSettings(record, s);
    ComputeTwoSampleSizes(record);
    EXPECT_EQ(TwoSampleSizesOf(record).n1, 9);
    for (const bool refusedRatio : {false, true}) {
        TwoSampleSizeSettings none = s;
        if (refusedRatio) {
            none.comparison = kTwoDeviations;
            none.nullValue = 0;
        } else {
            none.tolerance = 0;
        }
        StoreTwoSampleSizeSettings(record, s);
        ComputeTwoSampleSizes(record);
        StoreTwoSampleSizeSettings(record, none);
        ComputeTwoSampleSizes(record);
        const TwoSampleSizes n = TwoSampleSizesOf(record);
        EXPECT_TRUE(n.n1 == ss::kNoSize && n.n2 == ss::kNoSize && n.total == ss::kNoSize) << refusedRatio;
        EXPECT_EQ(record.errorMessageId, refusedRatio ? 1005 : 0);
        if (!refusedRatio) {
            EXPECT_NE(Samsize2SummaryText(record).find("cannot be determined"), std::string::npos);
        }
        record.errorMessageId = 0;
    }

    // A one-sided test of two sigmas never reaches a power at a ratio on its other side: the pane
    // and the paragraph say so (the closed approximation gave sizes whose power lay below alpha).
    TwoSampleSizeSettings otherSide = s;
    otherSide.comparison = kTwoDeviations;
    otherSide.criterion = ss::kPower;
    otherSide.alternative = records::hyptest::kLessThan;
    otherSide.difference = 0.25;
    otherSide.nullValue = 1.0;
    StoreTwoSampleSizeSettings(record, otherSide);
    ComputeTwoSampleSizes(record);
    EXPECT_EQ(TwoSampleSizesOf(record).n1, ss::kNoSize);
    EXPECT_NE(Samsize2SummaryText(record).find("cannot be determined"), std::string::npos);
    EXPECT_NE(Samsize2Interpret(record, ss::kSummaryItem).find("on the side a one-sided test rejects"),
              std::string::npos);
}

TEST(Samsize1, APaneSaysInWordsWhatNoSizeMeets)
{
    modframework::moduleContext().useResourceModule("KIPLAR");
    Record record;
    record.procCode = ss::kOneSampleCode;
    SampleSizeSettings s;
    s.parameter = records::hyptest::kDeviations;
    s.mode = ss::kTolerance;
    s.tolerance = 0; // once a search without end
    StoreSampleSizeSettings(record, s);
    ComputeSampleSize(record);
    EXPECT_EQ(record.optionBlock1[ss::kOptSampleSize], ss::kNoSize);
    const std::string text = Samsize1SummaryText(record);
    EXPECT_NE(text.find("cannot be determined"), std::string::npos) << text;
    EXPECT_EQ(text.find("-32768"), std::string::npos) << text;
    EXPECT_EQ(Samsize1Interpret(record, ss::kSummaryItem).find("-32768"), std::string::npos);

    // A given size of one has no margin for a mean.
    s.parameter = records::hyptest::kMeans;
    s.mode = ss::kGivenSize;
    s.givenSize = 1;
    StoreSampleSizeSettings(record, s);
    ComputeSampleSize(record);
    const std::string one = Samsize1SummaryText(record);
    EXPECT_NE(one.find("achieved: +/- cannot be determined"), std::string::npos) << one;
}

// The power criterion names the null value and the true value to detect, each after its own
// words: the true one is the null value moved by the difference to the alternative's side.
TEST(Samsize1, ThePowerLineNamesTheNullAndTheTrueValueEachByItsWords)
{
    modframework::moduleContext().useResourceModule("KIPLAR");
    using records::hyptest::kGreaterThan;
    using records::hyptest::kLessThan;
    using records::hyptest::kNotEqual;
    struct Case {
        int parameter;
        int alternative;
        const char* line;
    };
    const Case cases[] = {
        {records::hyptest::kProportions, kNotEqual,
         "Desired power: 80.0% to detect a difference from the null proportion 0.3: true proportion = 0.4"},
        {records::hyptest::kProportions, kLessThan,
         "Desired power: 80.0% to detect a difference from the null proportion 0.3: true proportion = 0.2"},
        {records::hyptest::kMeans, kGreaterThan,
         "Desired power: 80.0% to detect a difference from the null mean 10.0: true mean = 10.1"},
        {records::hyptest::kDeviations, kGreaterThan,
         "Desired power: 80.0% to detect a difference from the null sigma 2.0: true sigma = 2.1"},
        {records::hyptest::kRates, kNotEqual,
         "Desired power: 80.0% to detect a difference from the null rate 4.0: true rate = 4.1"},
    };
    for (const Case& c : cases) {
        Record record;
        record.procCode = ss::kOneSampleCode;
        SampleSizeSettings s;
        s.parameter = c.parameter;
        s.mode = ss::kPower;
        s.alternative = c.alternative;
        s.mean = 10;
        s.sigma = 2;
        s.proportion = 0.3;
        s.rate = 4;
        s.difference = 0.1;
        s.power = 80;
        StoreSampleSizeSettings(record, s);
        ComputeSampleSize(record);
        const std::string text = Samsize1SummaryText(record);
        EXPECT_NE(text.find(std::string(c.line) + "\r\n"), std::string::npos) << c.line << "\n" << text;
    }
}

TEST(Samsize1, ANewParameterStartsItsDifferenceAndTheLimitsKeepTheAlternativeInside)
{
    SampleSizeSettings s;
    s.parameter = records::hyptest::kProportions;
    s.proportion = 0.3;
    UseParameterDefaults(s);
    EXPECT_DOUBLE_EQ(s.difference, 0.03);
    double low = 0, high = 0;
    DifferenceLimits(s, low, high);
    EXPECT_DOUBLE_EQ(low, 1e-10 - 0.3);
    EXPECT_DOUBLE_EQ(high, 0.9999999999 - 0.3);
    s.parameter = records::hyptest::kMeans;
    s.mean = 0;
    EXPECT_FALSE(PercentAllowed(s));
    s.mean = 2;
    EXPECT_TRUE(PercentAllowed(s));
}


// Every pane and paragraph of both procedures, in every mode: each hole filled, each percent sign
// kept and each bracket closed. A sentence that goes on after a percentage ("90.0% to reject
// ...") once lost the "% " and put the parameter's name in its place, leaving its own "%s"
// unfilled; a reference value once opened a bracket that nothing closed ("+- 0.05 (proportion =
// 0.5").
TEST(SampleSizeCommentator, EveryParagraphFillsItsHolesKeepsItsPercentSignsAndClosesItsBrackets)
{
    modframework::moduleContext().useResourceModule("KIPLAR");
    const auto closed = [](const std::string& text) {
        int depth = 0;
        for (const char c : text) {
            if (c == '(')
                ++depth;
            else if (c == ')' && --depth < 0)
                return false;
            else if (c == '\n' && depth != 0)
                return false;
        }
        return depth == 0;
    };
    const auto checkParagraph = [&](const std::string& text, const std::string& what) {
        for (const char* hole : {"%s", "%d", "%c", "%%"})
            EXPECT_EQ(text.find(hole), std::string::npos) << what << ": " << text;
        EXPECT_EQ(text.find("-32768"), std::string::npos) << what << ": " << text;
        EXPECT_TRUE(closed(text)) << what << ": " << text;
    };
    Record record;
    record.procCode = ss::kOneSampleCode;
    for (int parameter = 0; parameter <= 3; ++parameter)
        for (int mode = 0; mode <= 3; ++mode) {
            SampleSizeSettings s;
            s.parameter = parameter;
            s.mode = mode;
            s.mean = 20.0;
            s.power = 90.0;
            s.difference = parameter == records::hyptest::kProportions ? 0.1 : 5.0;
            StoreSampleSizeSettings(record, s);
            ComputeSampleSize(record);
            const std::string what = "parameter " + std::to_string(parameter) + " mode " + std::to_string(mode);
            EXPECT_TRUE(closed(Samsize1SummaryText(record))) << what << ": " << Samsize1SummaryText(record);
            checkParagraph(Samsize1Interpret(record, ss::kSummaryItem), what);
        }
    record.procCode = ss::kTwoSampleCode;
    for (int comparison = 0; comparison <= 4; ++comparison)
        for (int criterion = 0; criterion <= 3; ++criterion) {
            TwoSampleSizeSettings s;
            s.comparison = comparison;
            s.criterion = criterion;
            s.nullValue = comparison == kTwoDeviations ? 1.0 : 0.0;
            s.difference = comparison == kTwoProportions ? 0.1 : 1.0;
            StoreTwoSampleSizeSettings(record, s);
            ComputeTwoSampleSizes(record);
            const std::string what =
                "comparison " + std::to_string(comparison) + " criterion " + std::to_string(criterion);
            EXPECT_TRUE(closed(Samsize2SummaryText(record))) << what << ": " << Samsize2SummaryText(record);
            checkParagraph(Samsize2Interpret(record, ss::kSummaryItem), what);
        }
}

// One window names one true value for the power: the pane's settings and the Commentator's
// sentence alike, on the alternative's side of the null value (a ratio of sigmas, which the sizes
// are for, not of variances: the null ratio times 1 + the difference, whose sign gives the side;
// k means, whose F test has no side, above it).
TEST(SampleSizeCommentator, ThePaneAndTheParagraphNameOneTrueValue)
{
    modframework::moduleContext().useResourceModule("KIPLAR");
    using records::hyptest::kGreaterThan;
    using records::hyptest::kLessThan;
    struct Case {
        int comparison;
        int alternative;
        double difference;
        double nullValue;
        const char* pane;
        const char* paragraph;
    };
    const Case cases[] = {
        {kTwoMeans, kLessThan, 1.0, 0.0, ": true difference = -1.0", " truly equals -1.0 "},
        {kTwoMeans, kGreaterThan, 1.0, 0.0, ": true difference = 1.0", " truly equals 1.0 "},
        {kTwoProportions, kLessThan, 0.1, 0.05, ": true difference = -0.05", " truly equals -0.05, "},
        {kTwoRates, kLessThan, 0.5, 0.0, ": true difference = -0.5", " truly equals -0.5, "},
        {kTwoDeviations, kLessThan, -0.2, 1.0, ": true ratio = 0.8", " sigma1/sigma2 truly equals 0.8 "},
        {kTwoDeviations, kGreaterThan, 0.25, 2.0, ": true ratio = 2.5", " sigma1/sigma2 truly equals 2.5 "},
        {kSeveralMeans, kLessThan, 1.0, 0.0, ": true difference = 1.0", " differ by 1.0."},
    };
    Record record;
    record.procCode = ss::kTwoSampleCode;
    for (const Case& c : cases) {
        TwoSampleSizeSettings s;
        s.comparison = c.comparison;
        s.criterion = ss::kPower;
        s.alternative = c.alternative;
        s.difference = c.difference;
        s.nullValue = c.nullValue;
        StoreTwoSampleSizeSettings(record, s);
        ComputeTwoSampleSizes(record);
        const std::string pane = Samsize2SummaryText(record);
        const std::string paragraph = Samsize2Interpret(record, ss::kSummaryItem);
        EXPECT_NE(pane.find(c.pane), std::string::npos) << c.pane << "\n" << pane;
        EXPECT_NE(paragraph.find(c.paragraph), std::string::npos) << c.paragraph << "\n" << paragraph;
    }
}

// The power sentence names the null value as the hypothesis and the true value that the power
// is for, as the summary's settings give them (mean 20, difference 5, power 90).
TEST(SampleSizeCommentator, ThePowerSentenceRejectsTheNullValueWhenTheTrueOneHolds)
{
    modframework::moduleContext().useResourceModule("KIPLAR");
    Record record;
    record.procCode = ss::kOneSampleCode;
    struct Case {
        int alternative;
        const char* sentence;
    };
    const Case cases[] = {
        {records::hyptest::kNotEqual,
         "gives a power of 90.0% to reject the hypothesis that mu = 20.0 when mu truly equals 25.0 in a two-sided test."},
        {records::hyptest::kLessThan,
         "gives a power of 90.0% to reject the hypothesis that mu = 20.0 when mu truly equals 15.0 in a one-sided test."},
        {records::hyptest::kGreaterThan,
         "gives a power of 90.0% to reject the hypothesis that mu = 20.0 when mu truly equals 25.0 in a one-sided test."},
    };
    for (const Case& c : cases) {
        SampleSizeSettings s;
        s.mode = ss::kPower;
        s.mean = 20.0;
        s.sigma = 4.0;
        s.difference = 5.0;
        s.power = 90.0;
        s.alternative = c.alternative;
        StoreSampleSizeSettings(record, s);
        ComputeSampleSize(record);
        const std::string text = Samsize1Interpret(record, ss::kSummaryItem);
        EXPECT_NE(text.find(c.sentence), std::string::npos) << text;
    }
}

} // namespace
} // namespace duvale

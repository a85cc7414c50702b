// Probability Distributions inside the module: its catalogue against the chooser's kinds, the
// parameter sets in the record, the evaluation at the counts' edges, and the panes' texts and
// Commentator paragraphs (values against R).

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "modules/basic2/probdist.h"
#include "modules/framework/module_context.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "records/missing_value.h"

namespace duvale {
namespace {

using records::kMissing;

class Record : public records::CProcDoc {
public:
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

TEST(Probdist, TheCatalogueTakesTheKindsOfTheChoosersOrder)
{
    // The chooser's index, its radio button and the kind of the distribution routines.
    constexpr int kKinds[kDistributionCount] = {9,  10, 15, 16, 21, 5, 6,  7,  8,  0,  1,
                                                11, 12, 13, 14, 2,  3, 18, 17, 19, 20, 4};
    for (int k = 0; k < kDistributionCount; ++k)
        EXPECT_EQ(static_cast<int>(ProbdistKindOf(k)), kKinds[k]) << k;
    EXPECT_EQ(kChooserRadios[18], 504);
    EXPECT_EQ(kChooserRadios[21], 534);
}

TEST(Probdist, ASetIsActiveOnlyWithEveryParameterAndANewChoiceResetsTheSets)
{
    Record record;
    SetUpProbdistRecord(record, 1); // binomial
    ProbdistSettings settings = SettingsOf(record);
    EXPECT_EQ(settings.parameterCount, 2);
    EXPECT_TRUE(settings.active[0]);
    EXPECT_EQ(settings.parameters[0][0], 0.1);
    EXPECT_EQ(settings.parameters[1][0], 10);
    EXPECT_EQ(settings.criticalValues[0], 0);
    EXPECT_TRUE(records::isMissing(settings.criticalValues[1]));
    EXPECT_EQ(settings.tailAreas[4], 0.99);
    EXPECT_EQ(settings.sampleSize, 100);
    SetParameter(record, 0, 2, 0.5); // set 3: probability only
    CountDistributionParameters(record);
    EXPECT_FALSE(SettingsOf(record).active[2]);
    SetParameter(record, 1, 2, 4);
    CountDistributionParameters(record);
    EXPECT_TRUE(SettingsOf(record).active[2]);
    // Choosing again, even the same family, leaves set 1 alone with its defaults.
    ResetDistributionParameters(record);
    CountDistributionParameters(record);
    settings = SettingsOf(record);
    EXPECT_TRUE(settings.active[0]);
    EXPECT_FALSE(settings.active[1] || settings.active[2] || settings.active[3] || settings.active[4]);
}

TEST(Probdist, CountsKeepTheValueOutOfBothTails)
{
    Record record;
    SetUpProbdistRecord(record, 1);
    const ProbdistSettings binomial = SettingsOf(record);
    // R: pbinom(1, 10, 0.1), pbinom(2, 10, 0.1, lower.tail = FALSE), dbinom(2, 10, 0.1).
    EXPECT_NEAR(ProbdistLowerTail(binomial, 0, 2), 0.7360989291, 1e-10);
    EXPECT_NEAR(ProbdistUpperTail(binomial, 0, 2), 0.0701908264, 1e-11);
    EXPECT_NEAR(ProbdistDensity(binomial, 0, 2), 0.1937102445, 1e-10);
    EXPECT_EQ(ProbdistDensity(binomial, 0, 2.5), 0.0) << "between two counts";
    EXPECT_EQ(ProbdistLowerTail(binomial, 0, 2.5), ProbdistLowerTail(binomial, 0, 3));
    EXPECT_TRUE(std::isnan(ProbdistLowerTail(binomial, 1, 2))) << "set 2 is inactive";
    SetUpProbdistRecord(record, 7); // chi-square
    SetParameter(record, 0, 0, 1);
    SetParameter(record, 0, 1, 2);
    CountDistributionParameters(record);
    const ProbdistSettings chi = SettingsOf(record);
    EXPECT_TRUE(records::isMissing(ProbdistDensity(chi, 0, 0))) << "1 degree of freedom: a pole at 0";
    EXPECT_EQ(ProbdistDensity(chi, 1, 0), 0.5);
}

// Outside the support the density is missing, and the pane leaves its cell blank; at the ends
// of the support and however far out in an unbounded one it has its value (R's d functions at
// the catalogue's default parameters).
// Outside the support a density is missing; a count's probability between two whole numbers
// is 0, within its range or beyond it.
TEST(Probdist, ADensityOutsideTheSupportIsMissingAndACountsBetweenWholeNumbersIs0)
{
    struct Case {
        int distribution; // in the chooser's order
        double x;
        double density; // the missing value outside the support
    };
    const Case cases[] = {
        {0, 0.5, 0},
        {0, 1, 0.1}, // Bernoulli(0.1)
        {0, 2, kMissing},
        {1, 2.5, 0},
        {1, -0.5, 0},
        {1, 2, 0.1937102445}, // R: dbinom(2, 10, 0.1)
        {1, -1, kMissing},
        {1, 11, kMissing},
        {1, 10, 1e-10}, // binomial(0.1, 10)
        {4, 9, kMissing},
        {4, 10.5, 0},
        {4, 10, 1e-10}, // trials to the 10th success
        {6, 1.5, kMissing},
        {6, 1, 1}, // beta(1, 1)
        {9, -1, kMissing},
        {9, 0, 0.1},                        // exponential, mean 10
        {16, -30, 1.4736461348785152e-196}, // normal: no end
        {17, 0.5, kMissing},
        {17, 1, 10}, // Pareto(10)
        {19, 2.5, kMissing},
        {19, 2, 0}, // triangular(0, 1, 2)
        {20, 2.5, kMissing},
        {20, 2, 0.5}, // uniform(0, 2)
        {21, -0.5, kMissing},
        {21, 0, 1}, // Weibull(1, 1)
    };
    for (const Case& c : cases) {
        Record record;
        SetUpProbdistRecord(record, c.distribution);
        const double density = ProbdistDensity(SettingsOf(record), 0, c.x);
        if (records::isMissing(c.density)) {
            EXPECT_TRUE(records::isMissing(density)) << c.distribution << " at " << c.x << ": " << density;
            continue;
        }
        EXPECT_NEAR(density, c.density, 1e-12 * c.density) << c.distribution << " at " << c.x;
    }
    // The binomial's probability of 2.5 is a number the paragraph quotes.
    Record binomial;
    binomial.procCode = kProcCode;
    SetUpProbdistRecord(binomial, 1);
    binomial.setOptionValue(kValueCriticalValues, 2.5);
    modframework::moduleContext().useResourceModule("KIPLAR");
    ProbdistTailAreasText(binomial);
    EXPECT_EQ(binomial.paneResultDoubles[kResultFirstDensity], 0.0);
    const std::string paragraph = ProbdistInterpret(binomial, kTailAreasItem);
    EXPECT_TRUE(contains(paragraph, "The probability of exactly 2.5 is 0.0.")) << paragraph;
    // A chi-square of one degree of freedom has a pole at 0: no density, and no sentence for it
    // (it read "The probability density at 0.0 is .").
    Record chi;
    chi.procCode = kProcCode;
    SetUpProbdistRecord(chi, 7);
    SetParameter(chi, 0, 0, 1);
    CountDistributionParameters(chi);
    ProbdistTailAreasText(chi);
    EXPECT_TRUE(records::isMissing(chi.paneResultDoubles[kResultFirstDensity]));
    const std::string pole = ProbdistInterpret(chi, kTailAreasItem);
    EXPECT_FALSE(contains(pole, "density at")) << pole;
    EXPECT_TRUE(pole.ends_with(".  \r\n\r\n")) << pole;
    // The tail areas pane: the density's cell blank, the tails beside it.
    Record record;
    SetUpProbdistRecord(record, 9);
    record.setOptionValue(kValueCriticalValues, -1);
    modframework::moduleContext().useResourceModule("KIPLAR");
    const std::string text = ProbdistTailAreasText(record);
    EXPECT_TRUE(records::isMissing(record.paneResultDoubles[kResultFirstDensity]));
    const std::size_t densities = text.find("-1.0", text.find("Probability Density"));
    ASSERT_NE(densities, std::string::npos) << text;
    const std::string row = text.substr(densities + 4, text.find('\n', densities) - densities - 4);
    EXPECT_EQ(row.find_first_not_of(" \r"), std::string::npos) << "[" << row << "]";
}

TEST(Probdist, PlotsKeepTheirPointsFarIntoTheTail)
{
    Record record;
    SetUpProbdistRecord(record, kNormal);
    const ProbdistSettings normal = SettingsOf(record);
    // R: pnorm(15, lower.tail = FALSE, log.p = TRUE), dnorm(15) / pnorm(15, lower.tail = FALSE).
    EXPECT_NEAR(ProbdistPlotValue(normal, 0, 11, 15), -116.1313848457117, 1e-10);
    EXPECT_NEAR(ProbdistPlotValue(normal, 0, 12, 15), 15.0660868271678, 1e-10);
    EXPECT_NEAR(ProbdistPlotValue(normal, 0, 9, -15) * 1e51, 3.6709661993126e-51 * 1e51, 1e-9);
    // At the upper limit of a uniform the survival is 0: no log survival, no hazard.
    SetUpProbdistRecord(record, 20);
    const ProbdistSettings uniform = SettingsOf(record);
    EXPECT_TRUE(records::isMissing(ProbdistPlotValue(uniform, 0, 11, 2)));
    EXPECT_TRUE(records::isMissing(ProbdistPlotValue(uniform, 0, 12, 2)));
    EXPECT_DOUBLE_EQ(ProbdistPlotValue(uniform, 0, 12, 1), 1.0);
    // Outside the support the density curve has gaps, as the table has blanks.
    EXPECT_DOUBLE_EQ(ProbdistPlotValue(uniform, 0, 8, 1), 0.5);
    for (double x : {-1.0, 3.0})
        EXPECT_TRUE(records::isMissing(ProbdistPlotValue(uniform, 0, 8, x))) << x;
}

TEST(Probdist, PanesAndParagraphsQuoteTheFirstSet)
{
    modframework::moduleContext().useResourceModule("KIPLAR");
    Record record;
    record.procCode = kProcCode;
    SetUpProbdistRecord(record, kNormal);
    const std::string tails = ProbdistTailAreasText(record);
    EXPECT_TRUE(contains(tails, "Distribution: Normal")) << tails;
    EXPECT_TRUE(contains(tails, "0             0.398942 ")) << tails; // R: dnorm(0)
    EXPECT_EQ(record.paneResultDoubles[kResultFirstLowerTail], 0.5);
    const std::string critical = ProbdistCriticalValuesText(record);
    EXPECT_TRUE(contains(critical, "0.01          -2.32635")) << critical; // R: qnorm(0.01)
    EXPECT_NEAR(record.paneResultDoubles[kResultFirstQuantile], -2.3263478740408408, 1e-14);

    const std::string paragraph = ProbdistInterpret(record, kTailAreasItem);
    EXPECT_TRUE(paragraph.starts_with("   "));
    EXPECT_TRUE(paragraph.ends_with(".  \r\n\r\n")) << paragraph;
    EXPECT_TRUE(contains(paragraph, "0.398942")) << paragraph;
    // Without a density at the value its sentence is left out.
    record.paneResultDoubles[kResultFirstDensity] = kMissing;
    const std::string without = ProbdistInterpret(record, kTailAreasItem);
    EXPECT_FALSE(contains(without, "0.398942"));
    EXPECT_TRUE(without.ends_with("\r\n\r\n"));
    for (const int item : {5, 6, 7, 13})
        EXPECT_EQ(ProbdistInterpret(record, item), "") << item;

    // A data error set by the framework: the other panes give message 1101 alone.
    record.errorMessageId = 1025;
    EXPECT_EQ(ProbdistTailAreasText(record), "No output due to data error.");
    EXPECT_TRUE(contains(ProbdistSummaryText(record), "Probability Distributions\r\n"));
}

TEST(Probdist, SaveResultsOffersTheActiveSetsAndNothingWithTheAnalysisInError)
{
    Record record;
    SetUpProbdistRecord(record, kNormal);
    SetParameter(record, 0, 3, 5);
    SetParameter(record, 1, 3, 2);
    CountDistributionParameters(record);
    std::array<int, kSetCount> sets{};
    ASSERT_EQ(SavedSamplesOffered(record, sets), 2);
    EXPECT_EQ(sets[0], 0);
    EXPECT_EQ(sets[1], 3);

    int opened = 0;
    platform::DialogDriver cancelling;
    cancelling.drive = [&](platform::DialogSession& session) {
        ++opened;
        session.press(platform::kIdCancel);
    };
    const platform::ScopedDialogDriver driver(cancelling);
    record.errorMessageId = 1025;
    SaveProbdistResults(record);
    EXPECT_EQ(opened, 0);
}

} // namespace
} // namespace duvale

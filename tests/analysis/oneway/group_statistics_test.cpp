// The computations of One-Way ANOVA and Multiple-Sample Comparison without any window: the
// NIST analysis-of-variance sets against their certified values, and PlantGrowth (weight by
// group) and InsectSprays (count by spray) against R 4 (anova(lm()), kruskal.test,
// bartlett.test, qt, qtukey, qf; Cochran's P from pf by its formula).

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/oneway/group_statistics.h"
#include "records/missing_value.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

using records::kMissing;

struct NistSet {
    std::vector<double> treatments;
    std::vector<double> responses;
    double ssBetween = 0, ssWithin = 0, msBetween = 0, msWithin = 0, f = 0, rSquared = 0, residualSd = 0;
};

NistSet readNist(const std::string& name)
{
    NistSet set;
    std::ifstream in(sharedFile("reference/strd/anova/" + name + ".dat"));
    EXPECT_TRUE(in) << name;
    std::string line;
    bool data = false;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        if (data) {
            double treatment, response;
            if (words >> treatment >> response) {
                set.treatments.push_back(treatment);
                set.responses.push_back(response);
            }
            continue;
        }
        std::string first, second;
        words >> first >> second;
        int df;
        if (first == "Between")
            words >> df >> set.ssBetween >> set.msBetween >> set.f;
        else if (first == "Within")
            words >> df >> set.ssWithin >> set.msWithin;
        else if (first == "Certified" && second == "R-Squared")
            words >> set.rSquared;
        else if (first == "Standard" && second == "Deviation")
            words >> set.residualSd;
        else if (first == "Data:" && !second.empty() && std::isalpha(static_cast<unsigned char>(second[0])))
            data = true; // the header's "Data:" line names the design, the second the columns
    }
    return set;
}

// Correct digits: the log relative error.
double lre(double value, double certified)
{
    const double error = std::fabs(value - certified);
    return error == 0.0 ? 15.0 : std::min(15.0, -std::log10(error / std::fabs(certified)));
}

TEST(GroupStatistics, NistSetsReachWhatDoublesAllow)
{
    struct Case {
        const char* name;
        double least;        // every figure
        double leastBetween; // the between sum and mean square, where the data as doubles allow fewer
    };
    // SmLs05-06 hold values like 1000000.4: as doubles they carry about 9.9 digits of the
    // between sum; SmLs07-09 (1000000000000.4) about 4.
    const Case cases[] = {
        {"SiRstv", 10, 10},   {"SmLs01", 10, 10},   {"SmLs02", 10, 10},   {"SmLs03", 10, 10},
        {"SmLs04", 10, 10},   {"SmLs05", 10, 9.4},  {"SmLs06", 10, 9.4},  {"AtmWtAg", 10, 10},
        {"SmLs07", 3.5, 3.5}, {"SmLs08", 3.5, 3.5}, {"SmLs09", 3.5, 3.5},
    };
    for (const Case& c : cases) {
        const NistSet set = readNist(c.name);
        ASSERT_FALSE(set.responses.empty()) << c.name;
        const GroupTables tables = GroupLevels(set.responses, {&set.treatments, nullptr, 0});
        ASSERT_EQ(tables.errorMessageId, 0) << c.name;
        const AnovaTable a = ComputeAnovaTable(tables);
        EXPECT_GE(lre(a.ssBetween, set.ssBetween), c.leastBetween) << c.name;
        EXPECT_GE(lre(a.msBetween, set.msBetween), c.leastBetween) << c.name;
        EXPECT_GE(lre(a.f, set.f), c.leastBetween) << c.name;
        EXPECT_GE(lre(a.ssBetween / a.ssTotal, set.rSquared), c.leastBetween) << c.name;
        EXPECT_GE(lre(a.ssWithin, set.ssWithin), c.least) << c.name;
        EXPECT_GE(lre(a.msWithin, set.msWithin), c.least) << c.name;
        EXPECT_GE(lre(std::sqrt(a.msWithin), set.residualSd), c.least) << c.name;
    }
}

TEST(GroupStatistics, CorrectedMeanKeepsDigitsThatThePlainSumLoses)
{
    // Nine values 1e12 + 0.4 / 0.3 / 0.5 ...: the plain sum rounds at 1e13 and loses the tail.
    std::vector<double> values;
    for (int i = 0; i < 2001; ++i)
        values.push_back(i == 0 ? 1000000000000.4 : (i % 2 ? 1000000000000.3 : 1000000000000.5));
    long double exact = 0;
    for (double v : values)
        exact += static_cast<long double>(v);
    exact /= values.size();
    EXPECT_NEAR(CorrectedMean(values) - 1e12, static_cast<double>(exact - 1e12L), 1e-4);
}

// PlantGrowth: weight by group (ctrl, trt1, trt2; ten plants each).
const std::vector<double> kWeight{4.17, 5.58, 5.18, 6.11, 4.50, 4.61, 5.17, 4.53, 5.33, 5.14,
                                  4.81, 4.17, 4.41, 3.59, 5.87, 3.83, 6.03, 4.89, 4.32, 4.69,
                                  6.31, 5.12, 5.54, 5.50, 5.37, 5.29, 4.92, 6.15, 5.80, 5.26};
std::string plantGroups()
{
    std::string codes;
    for (int i = 0; i < 30; ++i)
        codes += i < 10 ? "ctrl" : i < 20 ? "trt1" : "trt2";
    return codes;
}

// InsectSprays: count by spray A to F, twelve each.
const std::vector<double> kCount{10, 7,  20, 14, 14, 12, 10, 23, 17, 20, 14, 13, 11, 17, 21, 11, 16, 14,
                                 17, 17, 19, 21, 7,  13, 0,  1,  7,  2,  3,  1,  2,  1,  3,  0,  1,  4,
                                 3,  5,  12, 6,  4,  3,  5,  5,  5,  5,  2,  4,  3,  5,  3,  5,  3,  6,
                                 1,  1,  3,  2,  6,  4,  11, 9,  15, 22, 15, 16, 13, 10, 26, 26, 24, 13};
std::vector<double> sprays()
{
    std::vector<double> codes;
    for (int i = 0; i < 72; ++i)
        codes.push_back(i / 12 + 1.0);
    return codes;
}

void expectRelative(double value, double expected, const char* what)
{
    EXPECT_NEAR(value, expected, std::fabs(expected) * 1e-9 + 1e-15) << what;
}

TEST(GroupStatistics, PlantGrowthAgreesWithR)
{
    const std::string codes = plantGroups();
    const GroupTables t = GroupLevels(kWeight, {nullptr, &codes, 4});
    ASSERT_EQ(t.errorMessageId, 0);
    ASSERT_EQ(t.levelCount, 3);
    EXPECT_EQ(t.name(0), "ctrl                ");
    EXPECT_EQ(t.name(2), "trt2                ");
    EXPECT_EQ(t.unequalGroupSizes, 0);
    expectRelative(t.means[1], 4.661, "mean trt1");
    expectRelative(t.stdDevs[1], 0.79367569643470326, "sd trt1");
    expectRelative(t.grandMean, 5.073, "grand mean");
    expectRelative(t.overallStdDev, 0.70119184250816835, "overall sd");

    const AnovaTable a = ComputeAnovaTable(t);
    expectRelative(a.ssBetween, 3.76634, "SS between");
    expectRelative(a.msWithin, 0.388595925925926, "MS within");
    expectRelative(a.f, 4.846087862380136, "F");
    expectRelative(a.p, 0.015909958325622937, "P");

    const KruskalWallis kw = ComputeKruskalWallis(std::span(t.groupedValues).first(30), t.counts);
    expectRelative(kw.h, 7.9882287494437154, "H");
    expectRelative(kw.p, 0.01842375573147197, "KW P");
    expectRelative(kw.averageRanks[2], 21.4, "rank trt2");

    const VarianceCheck v = ComputeVarianceCheck(t.counts, t.stdDevs);
    expectRelative(v.cochran, 0.54033943666133255, "Cochran");
    expectRelative(v.cochranP, 0.17586227638746488, "Cochran P");
    expectRelative(v.bartlett, 1.1183772213967744, "Bartlett");
    expectRelative(v.bartlettP, 0.23709677363455817, "Bartlett P");
    expectRelative(v.hartley, 3.2159980486033919, "Hartley");

    // Interval half-widths by kind: pooled CI, own CI, LSD, Tukey, Scheffe, Bonferroni.
    const struct {
        int kind;
        double halfWidth; // of level 0
    } kinds[] = {{3, 0.40447399655827654}, {4, 0.41711844434496137}, {5, 0.28600630577998165},
                 {6, 0.34560802570522919}, {7, 0.36102653295692771}, {8, 0.35578928563368334}};
    for (const auto& k : kinds) {
        const auto iv = ComputeMeanIntervals(t, k.kind, 95.0);
        EXPECT_NEAR(iv[0].upper - t.means[0], k.halfWidth, 1e-9) << k.kind;
        EXPECT_NEAR(t.means[0] - iv[0].lower, k.halfWidth, 1e-9) << k.kind;
    }
    const RangeTest lsd = ComputeRangeTest(t, 0, 95.0);
    ASSERT_TRUE(lsd.valid);
    EXPECT_NEAR(lsd.limits[1], 0.5720126115599633, 1e-9);
    // trt1 < ctrl < trt2: only trt1 and trt2 differ; groups {trt1, ctrl} and {ctrl, trt2}.
    EXPECT_EQ(lsd.order, (std::vector<int>{1, 0, 2}));
    EXPECT_TRUE(lsd.differ(1, 2));
    EXPECT_FALSE(lsd.differ(0, 1));
    EXPECT_FALSE(lsd.differ(0, 2));
    EXPECT_EQ(lsd.columns, (std::vector<std::vector<char>>{{1, 1, 0}, {0, 1, 1}}));
}

TEST(GroupStatistics, InsectSpraysAgreeWithR)
{
    const std::vector<double> codes = sprays();
    const GroupTables t = GroupLevels(kCount, {&codes, nullptr, 0});
    ASSERT_EQ(t.errorMessageId, 0);
    EXPECT_EQ(t.name(5), "6                   ");
    const AnovaTable a = ComputeAnovaTable(t);
    expectRelative(a.ssBetween, 2668.83333333334, "SS between");
    expectRelative(a.ssWithin, 1015.16666666667, "SS within");
    EXPECT_LT(a.p, 1e-15);
    const KruskalWallis kw = ComputeKruskalWallis(std::span(t.groupedValues).first(72), t.counts);
    expectRelative(kw.h, 54.691344622371446, "H");
    EXPECT_NEAR(kw.p, 1.5108444394185103e-10, 1e-15);
    const VarianceCheck v = ComputeVarianceCheck(t.counts, t.stdDevs);
    expectRelative(v.cochranP, 0.0044345035468005278, "Cochran P");
    expectRelative(v.bartlett, 1.502659167626974, "Bartlett");
    expectRelative(v.bartlettP, 9.0851223329453131e-05, "Bartlett P");
    expectRelative(v.hartley, 12.868686868686874, "Hartley");

    // Limits of the pairwise methods for spray A against B (equal counts: one limit each).
    const double se2 = std::sqrt(15.381313131313 * 2.0 / 12.0);
    const struct {
        int method;
        double d;
    } methods[] = {{0, 1.9965644189523117},
                   {1, 4.1508507274692139 / std::sqrt(2.0)},
                   {2, std::sqrt(2.353808957919036 * 5)},
                   {3, 3.0457924639613134}};
    for (const auto& m : methods) {
        const RangeTest r = ComputeRangeTest(t, m.method, 95.0);
        EXPECT_NEAR(r.limits[1], m.d * se2, 1e-7) << m.method;
    }
    // Means ascending C E D A B F; Newman-Keuls (W2 3.1967, W3 3.8390, ...) and Duncan keep
    // {C, E, D} and {A, B, F} apart.
    for (int method : {4, 5}) {
        const RangeTest r = ComputeRangeTest(t, method, 95.0);
        EXPECT_EQ(r.order, (std::vector<int>{2, 4, 3, 0, 1, 5})) << method;
        EXPECT_EQ(r.columns, (std::vector<std::vector<char>>{{1, 1, 1, 0, 0, 0}, {0, 0, 0, 1, 1, 1}})) << method;
        EXPECT_TRUE(r.limits.empty());
    }
}

// MASS Cars93: city mileage and price by type (six types, 93 cars). Every P-value lies far out
// in its tail and keeps its digits: R's anova(lm()), kruskal.test and bartlett.test, Cochran's P
// as m pf(F, nu, (m - 1) nu, lower.tail = FALSE).
TEST(GroupStatistics, FarTailPValuesKeepTheirDigits)
{
    std::ifstream in(testDataDir() / "oneway" / "Cars93.csv");
    std::string line;
    std::getline(in, line);
    std::string types;
    std::vector<double> mpg, price;
    while (std::getline(in, line)) {
        std::istringstream cells(line);
        std::string type, a, b;
        std::getline(cells, type, ',');
        std::getline(cells, a, ',');
        std::getline(cells, b, ',');
        type = type.substr(1, type.size() - 2);
        type.resize(7, ' ');
        types += type;
        mpg.push_back(std::stod(a));
        price.push_back(std::stod(b));
    }
    ASSERT_EQ(mpg.size(), 93u);
    const struct {
        const std::vector<double>* response;
        double p, kruskalWallisP, cochranP, bartlett, bartlettP;
    } cases[] = {{&mpg, 7.5006289668045827e-17, 4.7524364775021211e-12, 2.5962931846429774e-08, 1.9009878705713084,
                  1.8688419871803556e-10},
                 {&price, 1.4769990356645157e-08, 6.3385853101895053e-10, 1.6965784971321001e-05, 2.1153023623086584,
                  2.5686158746886013e-12}};
    // Relative only: an absolute slack would pass a P of 0.
    const auto relative = [](double value, double expected, const char* what) {
        EXPECT_NEAR(value, expected, expected * 1e-9) << what;
    };
    for (const auto& c : cases) {
        const GroupTables t = GroupLevels(*c.response, {nullptr, &types, 7});
        ASSERT_EQ(t.levelCount, 6);
        relative(ComputeAnovaTable(t).p, c.p, "ANOVA P");
        relative(ComputeKruskalWallis(std::span(t.groupedValues).first(93), t.counts).p, c.kruskalWallisP, "KW P");
        const VarianceCheck v = ComputeVarianceCheck(t.counts, t.stdDevs);
        relative(v.cochranP, c.cochranP, "Cochran P");
        relative(v.bartlett, c.bartlett, "Bartlett");
        relative(v.bartlettP, c.bartlettP, "Bartlett P");
    }
}

TEST(GroupStatistics, BadInputGivesItsMessage)
{
    const std::vector<double> oneLevelCodes{1, 1, 1};
    const std::vector<double> twoLevels{1, 1, 2, 2};
    EXPECT_EQ(GroupLevels(std::vector<double>{3, 3, 3, 3}, {&twoLevels, nullptr, 0}).errorMessageId, 1042);
    EXPECT_EQ(GroupLevels(std::vector<double>{1, 2, 3}, {&oneLevelCodes, nullptr, 0}).errorMessageId, 1005);
    // Only one usable row: the others have missing codes.
    const std::vector<double> mostlyMissing{1, kMissing, kMissing, kMissing};
    EXPECT_EQ(GroupLevels(std::vector<double>{1, 2, 3, 4}, {&mostlyMissing, nullptr, 0}).errorMessageId, 1042);
    // Equal within each level is not an error, equal everywhere is.
    EXPECT_EQ(GroupLevels(std::vector<double>{1, 1, 2, 2}, {&twoLevels, nullptr, 0}).errorMessageId, 0);

    const std::vector<double> a{1, 2, 3}, empty{kMissing, kMissing}, constant{5, 5, 5}, single{4, kMissing};
    const std::string names[] = {"a", "b"};
    auto columns = [&](const std::vector<double>& second) {
        const std::vector<double>* list[] = {&a, &second};
        return GroupColumns(list, names);
    };
    EXPECT_EQ(columns(empty).errorMessageId, 1058);
    EXPECT_EQ(columns(constant).errorMessageId, 1059);
    EXPECT_EQ(columns(single).errorMessageId, 1059);
    EXPECT_EQ(columns(single).unequalGroupSizes, 1);
}

TEST(GroupStatistics, LevelsByTheirCodes)
{
    // Numeric codes: whole ones as integers (beyond the int range too), others as numbers;
    // text codes by case, blank codes left out, codes equal in 20 characters still two levels.
    const std::vector<double> numeric{3.0, 2.5, -1.0, 3e9, 3.0, kMissing};
    const GroupTables n = GroupLevels(std::vector<double>{1, 2, 3, 4, 5, 6}, {&numeric, nullptr, 0});
    ASSERT_EQ(n.levelCount, 4);
    EXPECT_EQ(n.name(0), "-1                  ");
    EXPECT_EQ(n.name(1), "2.5                 ");
    EXPECT_EQ(n.name(2), "3                   ");
    EXPECT_EQ(n.name(3), "3000000000          ");
    EXPECT_EQ(n.observationCount, 5);
    EXPECT_EQ(n.counts[2], 2);
    EXPECT_EQ(n.unequalGroupSizes, 1);
    // The row with a missing code still stands in the grouped values, after the used ones.
    EXPECT_EQ(n.groupedValues[5], 6.0);
    EXPECT_EQ(n.rowLevels[5], records::kMissingInt);

    const std::string text = std::string("a  ") + "A  " + "   " + "a  ";
    const GroupTables c = GroupLevels(std::vector<double>{1, 2, 3, 4}, {nullptr, &text, 3});
    ASSERT_EQ(c.levelCount, 2);
    EXPECT_EQ(c.observationCount, 3);
    EXPECT_EQ(c.counts[0] + c.counts[1], 3);

    const std::string longCodes = std::string(20, 'x') + "1" + std::string(20, 'x') + "2" + std::string(20, 'x') + "1";
    const GroupTables l = GroupLevels(std::vector<double>{1, 2, 4}, {nullptr, &longCodes, 21});
    EXPECT_EQ(l.levelCount, 2);
    EXPECT_EQ(l.name(0), l.name(1));
}

TEST(GroupStatistics, StatisticsWithoutAValueAreMissing)
{
    // Every level holds one value: no residual degrees of freedom.
    const std::vector<double> codes{1, 2, 3};
    const GroupTables t = GroupLevels(std::vector<double>{1, 2, 4}, {&codes, nullptr, 0});
    ASSERT_EQ(t.errorMessageId, 0);
    EXPECT_EQ(t.pooledVariance, kMissing);
    const AnovaTable a = ComputeAnovaTable(t);
    EXPECT_EQ(a.msWithin, kMissing);
    EXPECT_EQ(a.f, kMissing);
    EXPECT_EQ(a.p, kMissing);
    for (const MeanInterval& iv : ComputeMeanIntervals(t, 5, 95.0))
        EXPECT_TRUE(iv.standardError == 0.0 && iv.lower == kMissing && iv.upper == kMissing);
    EXPECT_FALSE(ComputeRangeTest(t, 0, 95.0).valid);
    EXPECT_EQ(ComputeVarianceCheck(t.counts, t.stdDevs).groupsUsed, 0);

    // A level of one value beside levels with spread: the intervals from each level's own
    // standard deviation leave that level's standard error and limits blank, the pooled ones not.
    const std::vector<double> sizes{1, 1, 1, 2, 2, 3};
    const GroupTables one = GroupLevels(std::vector<double>{1, 2, 3, 5, 8, 13}, {&sizes, nullptr, 0});
    ASSERT_EQ(one.levelCount, 3);
    for (const int kind : {2, 4}) {
        const std::vector<MeanInterval> own = ComputeMeanIntervals(one, kind, 95.0);
        EXPECT_NEAR(own[0].standardError, 1.0 / std::sqrt(3.0), 1e-15) << kind;
        EXPECT_NE(own[0].lower, kMissing) << kind;
        EXPECT_TRUE(own[2].standardError == kMissing && own[2].lower == kMissing && own[2].upper == kMissing) << kind;
    }
    const std::vector<MeanInterval> pooled = ComputeMeanIntervals(one, 1, 95.0);
    EXPECT_NEAR(pooled[2].standardError, std::sqrt(one.pooledVariance), 1e-15);
    EXPECT_NEAR(pooled[2].upper, 13.0 + std::sqrt(one.pooledVariance), 1e-13);

    // Equal standard deviations: Cochran 1/m, Hartley 1, the Bartlett ratio 1.
    const std::vector<std::int32_t> counts{4, 4, 4};
    const std::vector<double> sds{2, 2, 2};
    const VarianceCheck v = ComputeVarianceCheck(counts, sds);
    EXPECT_NEAR(v.cochran, 1.0 / 3.0, 1e-15);
    EXPECT_NEAR(v.hartley, 1.0, 1e-15);
    EXPECT_NEAR(v.bartlett, 1.0, 1e-14);
}

} // namespace
} // namespace orvan::test

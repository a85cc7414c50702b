// The statistics of Two-Sample Comparison without any window, against R 4 (t.test pooled and
// Welch, var.test, wilcox.test(exact = FALSE, correct = TRUE), ks.test's statistic with the
// P-value of its limiting distribution summed in full (ks.test stops the sum at 1e-6), the
// chi-square intervals of each standard deviation) on public data, and the splitting of a
// data column by its codes.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/twosample/two_sample_tests.h"
#include "records/missing_value.h"
#include "tests/support/csv_table.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

using records::kMissing;

// A CSV file of tests/data/twosample by its column names; "NA" is missing.
std::map<std::string, std::vector<std::string>> readCsv(const std::string& file)
{
    return orvan::test::readCsv(dataFile("twosample", file)).columns();
}

std::vector<double> numbers(const std::vector<std::string>& cells)
{
    std::vector<double> out;
    for (const std::string& cell : cells)
        out.push_back(csvNumber(cell, kMissing));
    return out;
}

std::string packed(const std::vector<std::string>& cells, int width)
{
    std::string out;
    for (std::string cell : cells) {
        cell.resize(static_cast<std::size_t>(width), ' ');
        out += cell;
    }
    return out;
}

// The reference values by case and name.
const std::map<std::string, double>& reference(const std::string& kase)
{
    static const auto all = [] {
        std::map<std::string, std::map<std::string, double>> r;
        const auto table = readCsv("reference.csv");
        for (std::size_t i = 0; i < table.at("case").size(); ++i)
            r[table.at("case")[i]][table.at("name")[i]] = std::stod(table.at("value")[i]);
        return r;
    }();
    return all.at(kase);
}

struct Samples {
    std::vector<double> first, second;
};

Samples splitNumeric(const std::string& file, const std::string& data, const std::string& codes)
{
    const auto t = readCsv(file);
    const std::vector<double> d = numbers(t.at(data)), c = numbers(t.at(codes));
    SampleCodes sc;
    sc.numbers = &c;
    const SplitSamples s = SplitByCode(d, sc);
    EXPECT_EQ(s.errorId, 0);
    return {s.sample1, s.sample2};
}

Samples caseSamples(const std::string& kase)
{
    if (kase == "sleep")
        return splitNumeric("sleep.csv", "extra", "group");
    if (kase == "mtcars_am")
        return splitNumeric("mtcars.csv", "mpg", "am");
    if (kase == "toothgrowth") {
        const auto t = readCsv("ToothGrowth.csv");
        const std::vector<double> d = numbers(t.at("len"));
        const std::string text = packed(t.at("supp"), 4);
        SampleCodes sc;
        sc.text = &text;
        sc.width = 4;
        const SplitSamples s = SplitByCode(d, sc);
        EXPECT_EQ(s.errorId, 0);
        EXPECT_EQ(s.label1, "OJ");
        EXPECT_EQ(s.label2, "VC");
        return {s.sample1, s.sample2};
    }
    if (kase == "airquality") {
        const auto t = readCsv("airquality.csv");
        return {numbers(t.at("Ozone")), numbers(t.at("Temp"))};
    }
    const auto t = readCsv("sleepwide.csv");
    return {numbers(t.at("drug1")), numbers(t.at("drug2"))};
}

// Relative agreement to far beyond the six printed digits.
void expectNear(double actual, double expected, const std::string& what, double tolerance = 1e-9)
{
    EXPECT_NEAR(actual, expected, tolerance * std::max(1.0, std::fabs(expected))) << what;
}

class AgainstR : public testing::TestWithParam<const char*> {};

TEST_P(AgainstR, EveryComparisonAgrees)
{
    const std::string kase = GetParam();
    const auto& r = reference(kase);
    const Samples s = caseSamples(kase);
    const SampleMoments a = ComputeSampleMoments(s.first), b = ComputeSampleMoments(s.second);
    EXPECT_EQ(a.count, r.at("n1"));
    EXPECT_EQ(b.count, r.at("n2"));
    expectNear(a.mean, r.at("mean1"), "mean1");
    expectNear(b.sd, r.at("sd2"), "sd2");

    const MeansComparison m = CompareMeans(a, b, 95.0);
    expectNear(m.meanHalfWidth[0], r.at("meanhw1"), "meanhw1");
    expectNear(m.meanHalfWidth[1], r.at("meanhw2"), "meanhw2");
    expectNear(m.difference, r.at("diff"), "diff");
    expectNear(m.pooledHalfWidth, r.at("pooledhw"), "pooledhw");
    expectNear(m.welchHalfWidth, r.at("welchhw"), "welchhw");
    expectNear(m.pooledT, r.at("tpooled"), "tpooled");
    expectNear(m.welchT, r.at("twelch"), "twelch");
    expectNear(m.welchDf, r.at("welchdf"), "welchdf");
    const char* tails[] = {"ne", "gt", "lt"};
    for (std::size_t k = 0; k < 3; ++k) {
        expectNear(m.pooledP[k], r.at(std::string("ppooled_") + tails[k]), "pooled P");
        expectNear(m.welchP[k], r.at(std::string("pwelch_") + tails[k]), "Welch P");
    }

    const StdDevComparison v = CompareStdDevs(a, b, 95.0);
    expectNear(v.ratio, r.at("ratio"), "ratio");
    expectNear(v.ratioLower, r.at("ratiolo"), "ratio lower");
    expectNear(v.ratioUpper, r.at("ratiohi"), "ratio upper");
    for (std::size_t k = 0; k < 3; ++k)
        expectNear(v.p[k], r.at(std::string("pf_") + tails[k]), "F P");
    for (std::size_t i = 0; i < 2; ++i) {
        expectNear(v.sdLower[i], r.at("sdlo" + std::to_string(i + 1)), "sd lower");
        expectNear(v.sdUpper[i], r.at("sdhi" + std::to_string(i + 1)), "sd upper");
    }

    const MannWhitneyResult w = MannWhitneyTest(s.first, s.second);
    expectNear(w.w, r.at("w"), "W");
    for (std::size_t k = 0; k < 3; ++k)
        expectNear(w.p[k], r.at(std::string("pmw_") + tails[k]), "Mann-Whitney P");
    expectNear(w.median1, r.at("median1"), "median1");
    expectNear(w.median2, r.at("median2"), "median2");
    expectNear(w.averageRank1, r.at("avgrank1"), "average rank 1");
    expectNear(w.averageRank2, r.at("avgrank2"), "average rank 2");

    const KolmogorovSmirnovResult ks = KolmogorovSmirnovTest(s.first, s.second);
    expectNear(ks.distance, r.at("ksd"), "KS distance");
    expectNear(ks.p, r.at("ksp"), "KS P");
}

INSTANTIATE_TEST_SUITE_P(PublicData, AgainstR,
                         testing::Values("sleep", "toothgrowth", "mtcars_am", "airquality", "sleepwide"));

TEST(TwoSampleTests, IdenticalSamplesShowNoDifference)
{
    const std::vector<double> x{1, 2, 3};
    EXPECT_DOUBLE_EQ(MannWhitneyTest(x, x).p[0], reference("identical").at("pmw_ne"));
    EXPECT_EQ(KolmogorovSmirnovTest(x, x).distance, 0.0);
    EXPECT_EQ(KolmogorovSmirnovTest(x, x).p, 1.0);
    // Tied values across the samples: only whole runs of ties count.
    EXPECT_EQ(KolmogorovSmirnovTest(std::vector<double>{1, 2}, std::vector<double>{2, 1}).distance, 0.0);
}

TEST(TwoSampleTests, SeparatedSamplesAreAtDistanceOne)
{
    const std::vector<double> x{1, 2, 3}, y{4, 5, 6, 7};
    const KolmogorovSmirnovResult ks = KolmogorovSmirnovTest(x, y);
    EXPECT_EQ(ks.distance, 1.0);
    EXPECT_DOUBLE_EQ(ks.k, std::sqrt(12.0 / 7.0));
}

// R: 2 sum (-1)^(j-1) exp(-2 j^2 K^2) from K = 1 on, 1 - sqrt(2 pi) / K sum exp(-(2j-1)^2
// pi^2 / (8 K^2)) below. Far out the series is the tail itself: no cut where it becomes small.
TEST(TwoSampleTests, LimitingDistributionKeepsItsDigitsFarOut)
{
    const struct {
        double k, p;
    } cases[] = {{0.1, 1.0},
                 {0.2, 0.99999999999949496},
                 {0.5, 0.96394524366487511},
                 {0.8, 0.54414241157419796},
                 {1, 0.26999967167735456},
                 {1.5, 0.022217962616525127},
                 {2.5, 7.4533063441573419e-06},
                 {3.15, 4.8134448726021041e-09},
                 {3.3, 6.9517825624798689e-10},
                 {3.7, 2.5706744502672914e-12},
                 {5, 3.8574996959278356e-22},
                 {8, 5.1444187452848296e-56}};
    for (const auto& c : cases)
        EXPECT_NEAR(KolmogorovUpperTail(c.k), c.p, c.p * 1e-13) << c.k;

    // iris: the sepal widths of setosa and versicolor are 0.68 apart, K = 3.4.
    std::vector<double> setosa, versicolor;
    for (const std::vector<std::string>& cells : orvan::test::readCsv(sharedFile("data/iris.csv")).rows) {
        if (cells.at(4) == "setosa")
            setosa.push_back(std::stod(cells.at(1)));
        else if (cells.at(4) == "versicolor")
            versicolor.push_back(std::stod(cells.at(1)));
    }
    const KolmogorovSmirnovResult ks = KolmogorovSmirnovTest(setosa, versicolor);
    EXPECT_DOUBLE_EQ(ks.distance, 0.68);
    EXPECT_NEAR(ks.p, 1.8202941528975806e-10, 1.8202941528975806e-10 * 1e-12);
}

TEST(TwoSampleTests, EqualCountsPairOrderStatistics)
{
    const std::vector<double> x{3, 1, 2}, y{30, kMissing, 10, 20};
    const QuantilePairs q = QuantileQuantilePairs(x, y);
    EXPECT_EQ(q.x, (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(q.y, (std::vector<double>{10, 20, 30}));
    // A larger second sample: its quantiles interpolated at (k + 0.5) r + 0.5.
    const QuantilePairs u = QuantileQuantilePairs(std::vector<double>{1, 2}, std::vector<double>{1, 2, 3, 4, 5});
    EXPECT_EQ(u.y, (std::vector<double>{1.75, 4.25}));
}

TEST(SplitByCode, LevelsLabelsAndErrors)
{
    const std::vector<double> data{1, 2, 3, 4, 5, kMissing, 7};
    const std::vector<double> codes{2.5, -3, 2.5, -3, kMissing, 9, -3};
    SampleCodes sc;
    sc.numbers = &codes;
    const SplitSamples s = SplitByCode(data, sc);
    ASSERT_EQ(s.errorId, 0);
    EXPECT_EQ(s.label1, "-3");
    EXPECT_EQ(s.label2, "2.5");
    // Rows without a value or without a code open no level; the rest of a block is missing.
    EXPECT_EQ(s.sample1, (std::vector<double>{2, 4, 7, kMissing, kMissing, kMissing, kMissing}));
    EXPECT_EQ(s.sample2, (std::vector<double>{1, 3, kMissing, kMissing, kMissing, kMissing, kMissing}));

    struct Case {
        std::vector<double> data, codes;
        int error;
    };
    const Case cases[] = {
        {{1, 2, 3}, {1, 2, 3}, 1005},         // three levels
        {{1, 2, 3}, {1, 1, 1}, 1005},         // one level
        {{1, 2, kMissing}, {1, 1, 2}, 1005},  // the second level has no data
        {{5, 5, 5}, {1, 2, 2}, 1042},         // the data do not vary
        {{1, 2}, {1, kMissing}, 1042},        // one usable row
        {{kMissing, kMissing}, {1, 2}, 1042}, // no data
    };
    for (const Case& c : cases) {
        SampleCodes k;
        k.numbers = &c.codes;
        EXPECT_EQ(SplitByCode(c.data, k).errorId, c.error);
    }
}

TEST(SplitByCode, TextCodesCompareInFullButAreLabelledTrimmed)
{
    const std::vector<double> data{1, 2, 3, 4};
    SampleCodes sc;
    sc.width = 2;
    // " A", "A ", blank and " A" in rows of two characters.
    const std::string four = std::string(" A") + "A " + "  " + " A";
    sc.text = &four;
    const SplitSamples s = SplitByCode(data, sc);
    ASSERT_EQ(s.errorId, 0);
    EXPECT_EQ(s.label1, "A");
    EXPECT_EQ(s.label2, "A");
    EXPECT_EQ(s.sample1[0] + s.sample1[1], 5.0);
    EXPECT_EQ(s.sample2[0], 2.0);
}

} // namespace
} // namespace orvan::test

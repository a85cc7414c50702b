#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <deque>
#include <map>
#include <cmath>
#include <limits>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kit/sample_statistics.h"
#include "platform/plain_numbers.h"
#include "records/missing_value.h"
#include "tests/support/test_support.h"

namespace orvan {
namespace {

using records::kMissing;
constexpr double M = kMissing;

StatisticResults allStatistics(const std::vector<double>& values)
{
    StatisticRequests all;
    all.fill(1);
    std::vector<int> index;
    return ComputeSummaryStatistics(values, all, index);
}

struct ReferenceSet {
    std::vector<double> data;
    double mean = 0;
    double sd = 0;
};

// A univariate reference file: the certified mean and standard deviation in its header, the
// data as the lines that hold a single number.
ReferenceSet readReferenceSet(const std::string& name)
{
    std::ifstream in(orvan::test::sharedFile("reference/strd/univariate/" + name + ".txt"));
    EXPECT_TRUE(in) << name;
    ReferenceSet set;
    std::string line;
    auto valueAfter = [&](char mark) { return *platform::parseDouble(line.substr(line.find(mark) + 1)); };
    while (std::getline(in, line)) {
        if (line.find("ybar:") != std::string::npos || line.rfind("mean ", 0) == 0)
            set.mean = valueAfter(line.find("ybar:") != std::string::npos ? ':' : '=');
        else if (line.find(" s:") != std::string::npos || line.rfind("standardDeviation", 0) == 0)
            set.sd = valueAfter(line.find(" s:") != std::string::npos ? ':' : '=');
        else if (const auto value = platform::parseDouble(line))
            set.data.push_back(*value);
    }
    return set;
}

double correctDigits(double estimate, double certified)
{
    return estimate == certified ? 99 : -std::log10(std::fabs(estimate - certified) / std::fabs(certified));
}

TEST(SummaryStatistics, ReferenceDataSetsGiveTheCertifiedMeanAndStandardDeviation)
{
    // Doubles cannot hold the last digits of NumAcc3 and NumAcc4: there the standard deviation
    // can reach only about 9.5 and 8.3 correct digits.
    struct Case {
        const char* name;
        std::size_t count;
        double sdDigits;
    };
    const Case cases[] = {{"Lew", 200, 12},       {"Lottery", 218, 12},   {"Mavro", 50, 12},
                          {"Michelso", 100, 12},  {"NumAcc1", 3, 12},     {"NumAcc2", 1001, 12},
                          {"NumAcc3", 1001, 9.0}, {"NumAcc4", 1001, 7.8}, {"PiDigits", 5000, 12}};
    for (const Case& c : cases) {
        const ReferenceSet set = readReferenceSet(c.name);
        ASSERT_EQ(set.data.size(), c.count) << c.name;
        const StatisticResults r = allStatistics(set.data);
        EXPECT_GE(correctDigits(r[kStatAverage], set.mean), 13) << c.name;
        EXPECT_GE(correctDigits(r[kStatStandardDeviation], set.sd), c.sdDigits) << c.name;
    }
}

// Scaling by a power of two by multiplication gives what ldexp gives, at the ends of the range
// too: results that fall among the subnormal numbers round alike, and scales whose power of two
// is no double still go through ldexp.
TEST(SummaryStatistics, PowerOfTwoScaleEqualsLdexp)
{
    const double tiny = std::numeric_limits<double>::denorm_min();
    const double largest = std::numeric_limits<double>::max();
    const std::vector<double> values{0.0,       -0.0, 1.0,      -3.75,   0.1,      1e-300,
                                     3e-310,    tiny, 5 * tiny, largest, -largest, 2.2250738585072014e-308,
                                     123456.789};
    for (const int scale :
         {-2148, -1074, -1050, -1001, -1000, -999, -10, -1, 0, 1, 7, 52, 1000, 1022, 1023, 1074, 1075, 2148})
        for (const double v : values) {
            const double expected = std::ldexp(v, -scale);
            const double got = PowerOfTwoScale(scale)(v);
            EXPECT_EQ(std::signbit(got), std::signbit(expected)) << v << " scale " << scale;
            EXPECT_EQ(got, expected) << v << " scale " << scale;
        }
}

TEST(SummaryStatistics, SmallAndDegenerateSamples)
{
    const StatisticResults none = allStatistics({M, M});
    EXPECT_EQ(none[kStatCount], 0);
    EXPECT_EQ(none[kStatSum], 0);
    for (int k : {kStatAverage, kStatMedian, kStatMode, kStatMinimum, kStatMaximum, kStatRange, kStatGeometricMean,
                  kStatVariance, kStatLowerQuartile})
        EXPECT_EQ(none[k], M) << k;

    const StatisticResults one = allStatistics({M, 7});
    EXPECT_EQ(one[kStatCount], 1);
    for (int k : {kStatAverage, kStatMedian, kStatMode, kStatLowerQuartile, kStatUpperQuartile})
        EXPECT_EQ(one[k], 7) << k;
    for (int k : {kStatVariance, kStatStandardDeviation, kStatStandardError, kStatCoefficientOfVariation})
        EXPECT_EQ(one[k], 0) << k;
    EXPECT_EQ(one[kStatSkewness], M);
    EXPECT_EQ(one[kStatKurtosis], M);

    const StatisticResults withZero = allStatistics({0, 2, 4});
    EXPECT_EQ(withZero[kStatGeometricMean], M);
    EXPECT_EQ(withZero[kStatAverage], 2);
    EXPECT_EQ(allStatistics({-1, 1})[kStatCoefficientOfVariation], M);
}

TEST(SummaryStatistics, MomentsAndOrderStatistics)
{
    const std::vector<double> v{2, 8, M, 4, 1, 9, 3, 3, 7};
    const StatisticResults r = allStatistics(v);
    EXPECT_EQ(r[kStatCount], 8);
    EXPECT_DOUBLE_EQ(r[kStatAverage], 4.625);
    EXPECT_DOUBLE_EQ(r[kStatVariance], 61.875 / 7);
    EXPECT_DOUBLE_EQ(r[kStatMedian], 3.5);
    EXPECT_DOUBLE_EQ(r[kStatLowerQuartile], 2.5); // (x(2) + x(3)) / 2
    EXPECT_DOUBLE_EQ(r[kStatUpperQuartile], 7.5); // (x(6) + x(7)) / 2
    EXPECT_EQ(r[kStatMode], 3);
    EXPECT_NEAR(r[kStatGeometricMean], std::pow(2.0 * 8 * 4 * 1 * 9 * 3 * 3 * 7, 1.0 / 8), 1e-12);
    EXPECT_NEAR(r[kStatSkewness], 0.44235119380510846, 1e-13);
    EXPECT_NEAR(r[kStatKurtosis], -1.5554527089072536, 1e-13);
    EXPECT_NEAR(r[kStatStandardizedSkewness], r[kStatSkewness] * std::sqrt(8.0 / 6), 1e-12);
    EXPECT_DOUBLE_EQ(r[kStatRange], 8);

    const std::vector<double> five{5, 1, 4, 2, 3};
    const StatisticResults q = allStatistics(five);
    EXPECT_EQ(q[kStatMedian], 3);
    EXPECT_EQ(q[kStatLowerQuartile], 2);
    EXPECT_EQ(q[kStatUpperQuartile], 4);
}

TEST(SummaryStatistics, ModeNeedsOneLongestRun)
{
    struct Case {
        std::vector<double> values;
        double mode;
    };
    const Case cases[] = {
        {{1, 2, 2, 3, 3}, M}, {{1, 2, 2, 3}, 2}, {{1, 2}, M}, {{1, 2, 2, M, M}, 2}, {{3, 3, 1, 1, 1, 2, 2}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(allStatistics(c.values)[kStatMode], c.mode);
}

// Values computed from decimals tie as the decimals they stand for: within a few units of the
// last digit of the data each was computed from (its magnitude), the mode being the run's smallest
// value; values further apart stay apart. Typed values (no magnitudes) tie only when equal,
// whatever else the column holds.
TEST(SummaryStatistics, TheModeTiesComputedDecimalsAndTypedValuesOnlyWhenEqual)
{
    struct Case {
        std::vector<double> values;
        std::vector<double> magnitudes;
        double mode;
    };
    const double a = 0.1 + 0.2, b = 0.7 - 0.4; // 0.30000000000000004, 0.29999999999999993
    const std::vector<double> differences = {10.9 - 11.2, 9.5 - 9.8, 3.2 - 3.5, -0.5, -0.5};
    const Case cases[] = {
        {{a, b, 0.3, 0.9, 0.9}, {0.2, 0.7, 0.3, 0.9, 0.9}, b},
        {{a, 0.3, 0.9, 0.9}, {}, 0.9},
        {{1.0, 1.0 + 1e-12, 2.0, 2.0}, {}, 2.0},
        // Differences of columns up to 11.2 are off by their own rows' last digits: only with each
        // row's magnitude do the three -0.3 outnumber the two -0.5.
        {differences, {}, -0.5},
        {differences, {11.2, 9.8, 3.5, 1.0, 1.0}, 9.5 - 9.8},
        // Typed decimals beside a far larger value tie only when equal: the largest magnitude of
        // the column is no width for them.
        {{0.01, 0.02, 0.02, 0.03, 0.03, 0.03, 1.2e13}, {}, 0.03},
        {{1, 2, 2, 3, 3, 3, 1e16}, {}, 3.0},
        {{1, 2, 3, 1e16}, {}, M},
        // Computed decimals beside a far larger one tie by their own rows' magnitudes.
        {{0.05 - 0.04, 0.06 - 0.04, 0.07 - 0.05, 0.08 - 0.05, 0.09 - 0.06, 0.10 - 0.07, 1.2e13 - 0.5},
         {0.05, 0.06, 0.07, 0.08, 0.09, 0.10, 1.2e13},
         0.10 - 0.07},
    };
    StatisticRequests requests{};
    requests[kStatMode] = 1;
    for (const Case& c : cases) {
        std::vector<int> index;
        EXPECT_EQ(ComputeSummaryStatistics(c.values, requests, index, c.magnitudes)[kStatMode], c.mode)
            << c.values[0] << " " << c.magnitudes.size();
    }
}

TEST(SummaryStatistics, OnlyRequestedGroupsAreWrittenAndTheOrderIndexIsReused)
{
    StatisticRequests requests{};
    requests[kStatStandardError] = 1;
    std::vector<int> index;
    const StatisticResults r = ComputeSummaryStatistics(std::vector<double>{1, 2, 3}, requests, index);
    EXPECT_EQ(r[kStatAverage], 2);
    EXPECT_EQ(r[kStatSum], 6);
    EXPECT_EQ(r[kStatVariance], 1);
    EXPECT_EQ(r[kStatMedian], M);
    EXPECT_EQ(r[kStatMinimum], M);
    EXPECT_TRUE(index.empty());

    // An index the caller kept for these values is used as it stands.
    requests[kStatMedian] = 1;
    index = {2, 1, 0};
    EXPECT_EQ(ComputeSummaryStatistics(std::vector<double>{1, 2, 3}, requests, index)[kStatLowerQuartile], 3);
}

// Without an order index the order statistics come from selection (or a sort, for the mode):
// the same values as through the index, for every count from 1 to 13 with ties and gaps.
TEST(SummaryStatistics, WithoutAnOrderIndexTheOrderStatisticsAreTheSame)
{
    const std::vector<double> pool = {4, M, 1, 7, 7, 2, 9, M, 4, 4, 0, 3, 8, 7, 5};
    StatisticRequests order{}, everything{};
    for (const int s : {kStatMedian, kStatLowerQuartile, kStatUpperQuartile, kStatInterquartileRange})
        order[static_cast<std::size_t>(s)] = 1;
    everything.fill(1);
    for (std::size_t n = 1; n <= pool.size(); ++n) {
        SCOPED_TRACE(n);
        const std::vector<double> values(pool.begin(), pool.begin() + static_cast<std::ptrdiff_t>(n));
        for (const StatisticRequests& requests : {order, everything}) {
            std::vector<int> index;
            const StatisticResults expected = ComputeSummaryStatistics(values, requests, index);
            const StatisticResults plain = ComputeSummaryStatistics(values, requests);
            for (const int s :
                 {kStatCount, kStatMedian, kStatLowerQuartile, kStatUpperQuartile, kStatInterquartileRange})
                EXPECT_EQ(plain[static_cast<std::size_t>(s)], expected[static_cast<std::size_t>(s)]) << s;
            if (requests[kStatMode] != 0) {
                EXPECT_EQ(plain, expected);
            }
        }
    }
}

// The order index that reads the values in the arrangement std::sort leaves a copy of the present
// ones in (missing values last): equal values, -0 and 0 among them, take their places from it.
std::vector<int> indexOfTheSortsArrangement(const std::vector<double>& values)
{
    std::vector<double> sorted;
    for (const double v : values)
        if (v != M)
            sorted.push_back(v);
    std::sort(sorted.begin(), sorted.end());
    std::map<std::uint64_t, std::deque<int>> positions;
    for (std::size_t i = 0; i < values.size(); ++i)
        positions[std::bit_cast<std::uint64_t>(values[i])].push_back(static_cast<int>(i));
    std::vector<int> index;
    for (const double v : sorted) {
        std::deque<int>& alike = positions[std::bit_cast<std::uint64_t>(v)];
        index.push_back(alike.front());
        alike.pop_front();
    }
    for (const int i : positions[std::bit_cast<std::uint64_t>(M)])
        index.push_back(i);
    return index;
}

// Without an order index the median, quartiles and mode, of a long vector or of a few values, are
// what std::sort of the present values gives, bit for bit: the zero of the sign the sort leaves
// at a place, the mode only where one run of equal values is the longest.
TEST(SummaryStatistics, WithoutAnOrderIndexEveryResultIsTheSortsBitForBit)
{
    const double inf = std::numeric_limits<double>::infinity();
    // n values, each drawn from `distinct` ones (u = 0 gives z, u = 1 the first of `special`),
    // every 97th missing.
    const auto column = [](int n, unsigned distinct, double z, std::vector<double> special = {}) {
        std::vector<double> values;
        unsigned state = 12345;
        for (int i = 0; i < n; ++i) {
            state = state * 1103515245u + 12345u;
            const unsigned u = (state >> 8) % distinct;
            const double drawn = u == 0 ? z : u <= special.size() ? special[u - 1] : (u % 2 ? 1.0 : -1.0) * u / 8.0;
            values.push_back(i % 97 == 5 ? M : drawn);
        }
        return values;
    };
    std::vector<double> twoLongest = column(3000, 1u << 30, 1.5);
    std::fill(twoLongest.begin(), twoLongest.begin() + 40, 7.25);
    std::fill(twoLongest.end() - 40, twoLongest.end(), -2.5);
    // Zeros, a quarter of the values more, the most frequent value.
    const auto manyZeros = [&](double z) {
        std::vector<double> values = column(3000, 9, z);
        for (std::size_t i = 0; i < values.size(); i += 4)
            values[i] = z;
        return values;
    };
    std::vector<double> mixedZeros = manyZeros(0.0);
    for (std::size_t i = 0; i < mixedZeros.size(); i += 3)
        if (mixedZeros[i] == 0.0)
            mixedZeros[i] = -0.0;
    // Infinities and NaN have no moments: their cases ask for the order statistics alone.
    struct Case {
        const char* name;
        std::vector<double> values;
        bool orderOnly = false;
    };
    const Case cases[] = {
        {"all distinct", column(3000, 1u << 30, 0.5)},
        {"ties, one longest run", column(3000, 50, 3.0)},
        {"two longest runs", twoLongest},
        {"zeros all negative, the mode", manyZeros(-0.0)},
        {"zeros of both signs", mixedZeros},
        {"infinities", column(3000, 20, inf, {-inf}), true},
        {"a NaN", column(2000, 1000, std::nan("")), true},
        {"one value", {-0.0}},
        {"a few, zeros of both signs", {0.0, 2, -0.0, M, -0.0, 0.0, -1}},
        {"a few and a NaN", {3, std::nan(""), 1, -0.0, M, 0.0, 2, 1, -0.0}, true},
        {"sixteen", {5, 0.0, -0.0, 4, 4, 1, 2, -0.0, 3, 9, 8, 0.0, 7, 6, 4, -1}},
        {"seventeen, the first a NaN", {std::nan(""), 0.0, -0.0, 4, 4, 1, 2, -0.0, 3, 9, 8, 0.0, 7, 6, 4, -1, 2}, true},
    };
    StatisticRequests all, order{};
    all.fill(1);
    for (const int s : {kStatMedian, kStatMode, kStatLowerQuartile, kStatUpperQuartile, kStatMinimum})
        order[static_cast<std::size_t>(s)] = 1;
    for (const Case& c : cases) {
        const StatisticRequests& requests = c.orderOnly ? order : all;
        std::vector<int> index = indexOfTheSortsArrangement(c.values);
        const StatisticResults expected = ComputeSummaryStatistics(c.values, requests, index);
        const StatisticResults got = ComputeSummaryStatistics(c.values, requests);
        for (std::size_t s = 0; s < got.size(); ++s)
            EXPECT_EQ(std::bit_cast<std::uint64_t>(got[s]), std::bit_cast<std::uint64_t>(expected[s]))
                << c.name << ": statistic " << s << " " << got[s] << " for " << expected[s];
    }
    // The cases reach what they are named for.
    EXPECT_EQ(ComputeSummaryStatistics(cases[0].values, all)[kStatMode], M);
    EXPECT_NE(ComputeSummaryStatistics(cases[1].values, all)[kStatMode], M);
    EXPECT_EQ(ComputeSummaryStatistics(cases[2].values, all)[kStatMode], M);
    const double negativeMode = ComputeSummaryStatistics(cases[3].values, all)[kStatMode];
    EXPECT_TRUE(negativeMode == 0.0 && std::signbit(negativeMode));
    EXPECT_EQ(ComputeSummaryStatistics(cases[4].values, all)[kStatMode], 0.0);
    EXPECT_EQ(ComputeSummaryStatistics(cases[7].values, all)[kStatMedian], 0.0);
}

// The geometric mean splits each value into its power of two and its mantissa: subnormal values,
// powers of two and the values next to them come out as from std::ilogb and std::ldexp.
TEST(SummaryStatistics, GeometricMeanSplitsEveryValueAsIlogbAndLdexpDo)
{
    const double tiny = std::numeric_limits<double>::denorm_min();
    const double largest = std::numeric_limits<double>::max();
    const double smallestNormal = std::numeric_limits<double>::min();
    const std::vector<std::vector<double>> cases = {
        {1.0, 2.0, 4.0},
        {std::nextafter(1.0, 0.0), std::nextafter(2.0, 3.0), 0.75},
        {tiny, 5 * tiny, smallestNormal, std::nextafter(smallestNormal, 0.0)},
        {largest, 0.1, 3.0, M},
        {1e-300, 7e300, 123.456, 0.001},
        {std::numeric_limits<double>::infinity(), 2.0},
    };
    StatisticRequests geometric{};
    geometric[kStatGeometricMean] = 1;
    for (const std::vector<double>& values : cases) {
        double logSum = 0.0;
        long long exponents = 0;
        int m = 0;
        for (const double v : values)
            if (v != M) {
                const int e = std::ilogb(v);
                logSum += std::log(std::ldexp(v, -e));
                exponents += e;
                ++m;
            }
        long long whole = exponents / m;
        if (exponents % m < 0)
            --whole;
        const double part = static_cast<double>(exponents - whole * m) / m;
        const double expected =
            std::ldexp(std::exp(logSum / m + part * 0.69314718055994530942), static_cast<int>(whole));
        const double got = ComputeSummaryStatistics(values, geometric)[kStatGeometricMean];
        EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(expected)) << values[0] << " " << got;
    }
}

// The squared deviations, not the values, must stay within doubles; a sum of the values that
// would pass the largest double does not count, nor do missing values.
TEST(SummaryStatistics, SquaresOverflowOnlyWhereTheSquaredDeviationsPassTheLargestDouble)
{
    const std::pair<std::vector<double>, bool> cases[] = {
        {{1e154, 2e154, kMissing}, false}, {{1e154, 3e154}, true}, {{1.7e308, 1.7e308, 1.7e308}, false},
        {{1.7e308, -1.7e308}, true},       {{kMissing}, false},    {{1e99, -1e99, 3}, false},
        {{1, std::nan(""), 2}, true},
    };
    for (const auto& [values, overflows] : cases)
        EXPECT_EQ(SquaresOverflow(values), overflows) << values[0];
}

// Values near either end of the doubles: every statistic that is a double is computed (the
// geometric mean through the logarithms, the moments on scaled values), and only one past the
// largest double, as the variance of values near it, is left missing.
TEST(SummaryStatistics, ValuesNearTheEndsOfTheDoublesKeepEveryStatisticThatIsADouble)
{
    const StatisticResults large = allStatistics({1e305, 3e305});
    EXPECT_NEAR(large[kStatGeometricMean] / (std::sqrt(3.0) * 1e305), 1, 1e-14);
    EXPECT_NEAR(large[kStatAverage] / 2e305, 1, 1e-15);
    EXPECT_NEAR(large[kStatSum] / 4e305, 1, 1e-15);
    EXPECT_NEAR(large[kStatStandardDeviation] / (std::sqrt(2.0) * 1e305), 1, 1e-15);
    EXPECT_NEAR(large[kStatCoefficientOfVariation], 100 / std::sqrt(2.0), 1e-12);
    EXPECT_EQ(large[kStatVariance], M);
    EXPECT_EQ(large[kStatMedian], 2e305);

    const StatisticResults tiny = allStatistics({1e-305, 4e-305});
    EXPECT_NEAR(tiny[kStatGeometricMean] / 2e-305, 1, 1e-14);
    EXPECT_NEAR(tiny[kStatAverage] / 2.5e-305, 1, 1e-15);
    EXPECT_NEAR(allStatistics({1e308, 1e-308, 4})[kStatGeometricMean] / std::cbrt(4.0), 1, 1e-14);
}

TEST(SortValues, MissingValuesLastAndTiesInPositionOrder)
{
    EXPECT_EQ(SortValues(std::vector<double>{3, M, 1, 3}, true), (std::vector<int>{2, 0, 3, 1}));
    const std::vector<double> many{5, 5, 5, 1, 5, 5, M, 5, 0, 5};
    const std::vector<int> index = SortValues(many, true);
    EXPECT_EQ(index, (std::vector<int>{8, 3, 0, 1, 2, 4, 5, 7, 9, 6}));
    EXPECT_EQ(SortValues(std::vector<double>{M, M}, false).size(), 2u);
    // Values so large that adding one changes nothing still sort before the missing ones.
    const std::vector<double> large{1e17, M, 1e17, 5, 1e17, M, 1e17};
    EXPECT_EQ(SortValues(large, true), (std::vector<int>{3, 0, 2, 4, 6, 1, 5}));
    // Without the tie rule, equal values keep the order the heap sort leaves them in, which the
    // smoothers' neighbourhoods depend on.
    const std::vector<double> ties{2, M, 1, 2, 2, 0, 1, M, 2, 1, 0, 2, M, 1};
    EXPECT_EQ(SortValues(ties, false), (std::vector<int>{10, 5, 2, 9, 13, 6, 11, 4, 8, 3, 0, 12, 7, 1}));
}

// The classic heap sort on the values' order (missing last), as the sort without the tie rule
// is defined: the reference for its order of equal values.
std::vector<int> referenceHeapOrder(const std::vector<double>& values)
{
    const auto less = [&](int a, int b) {
        const bool ma = values[static_cast<std::size_t>(a)] == M, mb = values[static_cast<std::size_t>(b)] == M;
        return ma || mb ? !ma && mb : values[static_cast<std::size_t>(a)] < values[static_cast<std::size_t>(b)];
    };
    std::vector<int> items(values.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i] = static_cast<int>(i);
    const int n = static_cast<int>(items.size());
    if (n < 2)
        return items;
    auto at = [&](int j) -> int& { return items[static_cast<std::size_t>(j - 1)]; };
    int l = n / 2 + 1, ir = n;
    for (;;) {
        int moving = 0;
        if (l > 1) {
            moving = at(--l);
        } else {
            moving = at(ir);
            at(ir) = at(1);
            if (--ir == 1) {
                at(1) = moving;
                break;
            }
        }
        int i = l, j = l + l;
        while (j <= ir) {
            if (j < ir && less(at(j), at(j + 1)))
                ++j;
            if (less(moving, at(j))) {
                at(i) = at(j);
                i = j;
                j += j;
            } else {
                j = ir + 1;
            }
        }
        at(i) = moving;
    }
    return items;
}

TEST(SortValues, EitherOrderIsTheComparisonSortsOnLongColumns)
{
    // Long columns of every kind of value: with and without ties and missing values, zeros of
    // both signs, infinities and values of every size.
    const auto column = [](unsigned seed, int n, int distinct, bool missing, bool negativeZeros) {
        std::vector<double> values;
        unsigned state = seed;
        for (int i = 0; i < n; ++i) {
            state = state * 1103515245u + 12345u;
            const unsigned u = (state >> 8) % static_cast<unsigned>(distinct);
            const double zero = negativeZeros && i % 2 == 0 ? -0.0 : 0.0;
            const double v = u % 7 == 0 ? -(u + 1.0) * 1.5e-3 : u % 5 == 0 ? u * 3.25e200 : u % 3 == 0 ? zero : u * 0.1;
            values.push_back(missing && u % 11 == 0 ? M : v);
        }
        values.push_back(std::numeric_limits<double>::infinity());
        values.push_back(-std::numeric_limits<double>::infinity());
        return values;
    };
    const std::vector<std::vector<double>> columns = {
        column(1, 5000, 1 << 30, false, false), column(2, 5000, 1 << 30, true, true), column(3, 5000, 40, false, false),
        column(4, 5000, 40, true, true),        column(5, 300, 2, true, false),       column(6, 300, 4, false, true),
    };
    for (std::size_t k = 0; k < columns.size(); ++k) {
        const std::vector<double>& values = columns[k];
        std::vector<int> stable(values.size());
        for (std::size_t i = 0; i < stable.size(); ++i)
            stable[i] = static_cast<int>(i);
        std::stable_sort(stable.begin(), stable.end(), [&](int a, int b) {
            const double x = values[static_cast<std::size_t>(a)], y = values[static_cast<std::size_t>(b)];
            return x == M || y == M ? x != M && y == M : x < y;
        });
        EXPECT_EQ(SortValues(values, true), stable) << "column " << k;
        EXPECT_EQ(SortValues(values, false), referenceHeapOrder(values)) << "column " << k;

        std::vector<double> present;
        for (const double v : values)
            if (v != M)
                present.push_back(v);
        std::vector<double> sorted = present;
        std::sort(sorted.begin(), sorted.end());
        const std::vector<double> got = SortPresentValues(values);
        ASSERT_EQ(got.size(), sorted.size()) << "column " << k;
        for (std::size_t i = 0; i < got.size(); ++i)
            ASSERT_EQ(std::signbit(got[i]), std::signbit(sorted[i])) << "column " << k << " at " << i;
        EXPECT_EQ(got, sorted) << "column " << k;
    }
}

TEST(SortLevelCodes, BlankTextsSortLast)
{
    const std::string_view packed("pear    ab  zz\0x    ", 20); // the fourth text ends at its zero byte
    EXPECT_EQ(SortLevelCodes(packed, 5, 4, true), (std::vector<int>{2, 0, 3, 1, 4}));
    EXPECT_EQ(CompareLevelCodes("", "   "), 0);
    EXPECT_EQ(CompareLevelCodes("  ", "a"), 1);
    EXPECT_EQ(CompareLevelCodes("a", "b"), -1);
}

TEST(ComputePercentiles, AverageTwoOrderStatisticsExactlyWhenMTimesPIsWhole)
{
    std::vector<double> ten{10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
    std::vector<int> index;
    const std::vector<double> p{25, 50, 10, 0, 99.99};
    EXPECT_EQ(ComputePercentiles(ten, p, index), (std::vector<double>{3, 5.5, 1.5, M, 10}));

    // Every percentage in hundredths from 0.01 to 99.99 and every count up to 200: the two
    // order statistics are averaged exactly when m P / 100 is a whole number.
    for (int m = 1; m <= 200; ++m) {
        std::vector<double> values(static_cast<std::size_t>(m));
        for (int i = 0; i < m; ++i)
            values[static_cast<std::size_t>(i)] = i + 1; // x(k) = k
        index.clear();
        std::vector<double> percentages;
        for (int hundredths = 1; hundredths < 10000; ++hundredths)
            percentages.push_back(hundredths / 100.0);
        const std::vector<double> result = ComputePercentiles(values, percentages, index);
        for (int hundredths = 1; hundredths < 10000; ++hundredths) {
            const long long scaled = static_cast<long long>(m) * hundredths; // m P in 1/100 of a percent
            const int k = static_cast<int>(scaled / 10000);
            const double expected = scaled % 10000 == 0 ? std::max(k, 1) + 0.5 : k + 1;
            ASSERT_EQ(result[static_cast<std::size_t>(hundredths - 1)], expected) << "m " << m << " P " << hundredths;
        }
    }
}

TEST(RankValues, TiesShareTheirMeanPosition)
{
    std::vector<double> v{3, 1, 3, 2};
    std::vector<int> index;
    EXPECT_EQ(RankValues(v, index), 6);
    EXPECT_EQ(v, (std::vector<double>{3.5, 1, 3.5, 2}));
    std::vector<double> withMissing{5, 7, M, M};
    EXPECT_EQ(RankValues(withMissing, index), 6);
    EXPECT_EQ(withMissing, (std::vector<double>{1, 2, 3.5, 3.5}));
    std::vector<double> empty;
    EXPECT_EQ(RankValues(empty, index), 0);
}

TEST(TabulateFrequencies, ClassesIncludeTheirUpperLimit)
{
    const FrequencyCounts c = TabulateFrequencies(std::vector<double>{0, 2, 2.0001, 10, 10.5, M}, 0, 10, 5);
    EXPECT_EQ(c.below, 1);
    EXPECT_EQ(c.above, 1);
    EXPECT_EQ(c.classes, (std::vector<int>{1, 1, 0, 0, 1}));
    // 3.6 is the printed upper limit of the third class of 0 to 6 in five classes, although
    // 0 + (3 / 5) x 6 is 3.5999999999999996 in binary.
    const FrequencyCounts limits = TabulateFrequencies(std::vector<double>{3.6, 1.2, 6}, 0, 6, 5);
    EXPECT_EQ(limits.classes, (std::vector<int>{1, 0, 1, 0, 1}));
    EXPECT_EQ(limits.above, 0);
}

// Limits that are no numbers, as a damaged Casebook may give a histogram, count nothing; they
// sent the halving of limits too far apart into endless recursion.
TEST(TabulateFrequencies, LimitsThatAreNoNumbersCountNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::pair<double, double> limits[] = {{nan, 10}, {0, nan}, {-inf, 10}, {0, inf}, {-inf, inf}};
    for (const auto& [lower, upper] : limits) {
        const FrequencyCounts c = TabulateFrequencies(std::vector<double>{1, 2, 3}, lower, upper, 3);
        EXPECT_EQ(c.classes, (std::vector<int>{0, 0, 0})) << lower << " to " << upper;
    }
}

} // namespace
} // namespace orvan

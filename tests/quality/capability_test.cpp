// The process capability computation against R (tests/data/quality/capability.R): the fitted
// parameters, the tails beyond the limits and their Z-scores, the indices and their
// intervals, the normal and distribution-free tolerance limits; the refusals of bad input; a
// tail beyond the smallest double; and a Weibull fit after a lognormal one.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "modules/quality/capability_analysis.h"
#include "modules/quality/capability_compute.h"
#include "modules/quality/capability_graphs.h"
#include "modules/quality/capability_interpret.h"
#include "kit/sample_statistics.h"
#include "modules/framework/distribution_kinds.h"
#include "modules/framework/module_context.h"
#include "modules/framework/tolerance_limits.h"
#include "records/analysis_record.h"
#include "records/capability_layout.h"
#include "records/missing_value.h"
#include "tests/support/csv_table.h"
#include "tests/support/test_support.h"

namespace quental::test {
namespace {

namespace cap = records::capability;
using orvan::test::readFile;
constexpr double kMissing = records::kMissing;

// The numeric columns of a shared data set by name (NA reads as missing).
std::map<std::string, std::vector<double>> dataSet(const char* file)
{
    return orvan::test::readCsv(orvan::test::testDataDir() / "shared" / "data" / file).numberColumns(kMissing);
}

std::map<std::string, std::vector<double>> airquality()
{
    return dataSet("airquality.csv");
}

// R's values: case -> name -> value.
std::map<std::string, std::map<std::string, double>> reference(const char* file = "capability.csv")
{
    std::istringstream in(readFile(orvan::test::testDataDir() / "quality" / file));
    std::map<std::string, std::map<std::string, double>> values;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::istringstream row(line);
        std::string c, name, value;
        std::getline(row, c, ',');
        std::getline(row, name, ',');
        std::getline(row, value, ',');
        values[c][name] = std::stod(value);
    }
    return values;
}

struct Case {
    const char* name;
    const char* column;
    int distribution;
    CapabilityTargets targets;
};
constexpr Case kCases[] = {
    {"temp_normal", "Temp", cap::kNormal, {100, 80, 60}},
    {"wind_weibull", "Wind", cap::kWeibull, {20, 10, 2}},
    {"ozone_lognormal", "Ozone", cap::kLognormal, {150, 40, 2}},
    {"temp_exponential", "Temp", cap::kExponential, {100, 80, 60}},
    {"temp_extreme", "Temp", cap::kExtremeValue, {100, 80, 60}},
    {"temp_upper_only", "Temp", cap::kNormal, {100, 80, kMissing}},
    {"temp_lower_only", "Temp", cap::kNormal, {kMissing, 80, 60}},
    {"wind_weibull_far", "Wind", cap::kWeibull, {40, 10, 2}},
    {"wind_weibull_upper_only", "Wind", cap::kWeibull, {60, 10, kMissing}},
    {"wind_exponential_upper_only", "Wind", cap::kExponential, {60, 10, kMissing}},
    {"ozone_lognormal_lower_only", "Ozone", cap::kLognormal, {kMissing, 40, 2}},
};

void expectClose(double actual, double expected, const std::string& what)
{
    EXPECT_NEAR(actual, expected, 1e-9 * std::max(1.0, std::fabs(expected))) << what;
}

CapabilitySettings settingsFor(int distribution)
{
    CapabilitySettings s;
    s.distribution = distribution;
    s.param1 = kMissing;
    s.param2 = kMissing;
    return s;
}

TEST(Capability, FitTailsIndicesAndLimitsAgreeWithR)
{
    const auto data = airquality();
    const auto r = reference();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::map<std::string, double>& want = r.at(c.name);
        const std::vector<double>& values = data.at(c.column);
        const CapabilityOutcome out = ComputeCapabilityOutcome(values, c.targets, settingsFor(c.distribution));
        ASSERT_EQ(out.error, 0);
        const cap::Results& got = out.results;
        const std::map<std::string, double> computed = {
            {"count", got.sampleCount},
            {"mean", got.sampleMean},
            {"sd", got.sampleSd},
            {"param1", got.fitParams[0]},
            {"param2", got.fitParams[1]},
            {"observed_above", got.observedAbove},
            {"observed_below", got.observedBelow},
            {"estimated_above", got.estimatedAbove},
            {"estimated_below", got.estimatedBelow},
            {"z_upper", got.zUpper},
            {"z_lower", got.zLower},
            {"cp", got.indices[cap::kCp]},
            {"cpk", got.indices[cap::kCpk]},
            {"cpk_upper", got.indices[cap::kCpkUpper]},
            {"cpk_lower", got.indices[cap::kCpkLower]},
            {"cr", got.indices[cap::kCr]},
            {"cpm", got.indices[cap::kCpm]},
            {"k", got.indices[cap::kK]},
        };
        for (const auto& [name, value] : computed) {
            const auto at = want.find(name);
            if (at == want.end())
                EXPECT_EQ(value, kMissing) << name << " has no value in R";
            else if (name == "estimated_above" || name == "estimated_below")
                // A tail far out keeps its digits, however small.
                EXPECT_NEAR(value, at->second, 1e-9 * std::fabs(at->second) + 1e-300) << name;
            else
                expectClose(value, at->second, name);
        }

        // Normal tolerance limits (95 %, 99.73 %) about the fitted normal or the sample.
        const bool normal = c.distribution == cap::kNormal;
        const ToleranceLimits tolerance =
            ComputeNormalTolerance(normal ? got.fitParams[0] : got.sampleMean, normal ? got.fitParams[1] : got.sampleSd,
                                   static_cast<int>(got.sampleCount), 99.73, 95.0, c.targets);
        expectClose(tolerance.factor, want.at("tolerance_factor"), "tolerance factor");
        expectClose(tolerance.upper, want.contains("tolerance_upper") ? want.at("tolerance_upper") : kMissing,
                    "tolerance upper");
        expectClose(tolerance.lower, want.contains("tolerance_lower") ? want.at("tolerance_lower") : kMissing,
                    "tolerance lower");

        // Distribution-free limits at depth 1: the proportion for 95 % confidence, the
        // confidence for 95 % of the population.
        std::vector<double> ascending;
        std::copy_if(values.begin(), values.end(), std::back_inserter(ascending),
                     [](double v) { return v != kMissing; });
        std::sort(ascending.begin(), ascending.end());
        const FreeLimits byConfidence = ComputeFreeLimits(ascending, 1, false, 95.0, 95.0, c.targets);
        const FreeLimits byProportion = ComputeFreeLimits(ascending, 1, true, 95.0, 95.0, c.targets);
        expectClose(byConfidence.proportion, want.at("free_proportion"), "free proportion");
        expectClose(byProportion.confidence, want.at("free_confidence"), "free confidence");
        expectClose(byConfidence.upper, want.contains("free_upper") ? want.at("free_upper") : kMissing, "free upper");
        expectClose(byConfidence.lower, want.contains("free_lower") ? want.at("free_lower") : kMissing, "free lower");
    }
}

// The temperatures as they are, and scaled by 1e-150: a spread so tiny beside the distance to the
// nominal that (1 + a^2)^2 has no double, while Cpm's degrees of freedom (about 5e303) do.
TEST(Capability, IndexIntervalsAgreeWithR)
{
    const struct {
        const char* name;
        double scale;
    } cases[] = {{"temp_normal", 1.0}, {"temp_tiny_spread", 1e-150}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto want = reference().at(c.name);
        const CapabilityTargets targets{100, 80, 60};
        std::vector<double> values = airquality().at("Temp");
        for (double& v : values)
            v = v == kMissing ? v : v * c.scale;
        const CapabilityOutcome out = ComputeCapabilityOutcome(values, targets, settingsFor(cap::kNormal));
        const IndexIntervals intervals = ComputeIndexIntervals(out.results, targets, 95.0);
        expectClose(intervals.cp.lower, want.at("cp_lower"), "Cp lower");
        expectClose(intervals.cp.upper, want.at("cp_upper"), "Cp upper");
        expectClose(intervals.cpk.lower, want.at("cpk_lower_limit"), "Cpk lower");
        expectClose(intervals.cpk.upper, want.at("cpk_upper_limit"), "Cpk upper");
        expectClose(intervals.cpm.lower, want.at("cpm_lower"), "Cpm lower");
        expectClose(intervals.cpm.upper, want.at("cpm_upper"), "Cpm upper");
    }
}

// The degrees of freedom keep their limit n a^2 / 2 as a grows, and are endless, not undefined,
// where a itself has no double.
TEST(Capability, CpmDegreesOfFreedomNeverOverflowToNaN)
{
    EXPECT_DOUBLE_EQ(CpmDegreesOfFreedom(10, 0), 10);
    EXPECT_DOUBLE_EQ(CpmDegreesOfFreedom(10, 1), 10 * 4.0 / 3.0);
    EXPECT_DOUBLE_EQ(CpmDegreesOfFreedom(10, 1e100), 5e200);
    EXPECT_DOUBLE_EQ(CpmDegreesOfFreedom(10, -1e100), 5e200);
    EXPECT_EQ(CpmDegreesOfFreedom(10, 1e200), std::numeric_limits<double>::infinity());
    EXPECT_EQ(CpmDegreesOfFreedom(10, -std::numeric_limits<double>::infinity()),
              std::numeric_limits<double>::infinity());
}

TEST(Capability, RefusesDataAndLimitsItCannotUse)
{
    const std::vector<double> six{1, 2, 3, 4, 5, 6};
    const std::vector<double> withZero{0, 2, 3, 4, 5, 6};
    const std::vector<double> withNegative{-1, 2, 3, 4, 5, 6};
    const std::vector<double> equal{3, 3, 3, 3, 3, 3, kMissing};
    const std::vector<double> five{1, 2, 3, 4, 5, kMissing};
    const std::vector<double> none{kMissing, kMissing};
    const CapabilityTargets valid{10, 3.5, 0};
    struct Row {
        const char* what;
        const std::vector<double>* values;
        int distribution;
        CapabilityTargets targets;
        int error;
    };
    const Row rows[] = {
        {"six values", &six, cap::kNormal, valid, 0},
        {"five values", &five, cap::kNormal, valid, cap::kErrNotEnough},
        {"no values", &none, cap::kNormal, valid, cap::kErrNoData},
        {"exponential from 0", &withZero, cap::kExponential, valid, 0},
        {"exponential below 0", &withNegative, cap::kExponential, valid, cap::kErrNegative},
        {"lognormal at 0", &withZero, cap::kLognormal, valid, cap::kErrNotPositive},
        {"Weibull at 0", &withZero, cap::kWeibull, valid, cap::kErrNotPositive},
        {"all equal", &equal, cap::kNormal, valid, cap::kErrAllEqual},
        {"no USL and no LSL", &six, cap::kNormal, {kMissing, 3.5, kMissing}, cap::kErrTargets},
        {"USL at the nominal", &six, cap::kNormal, {3.5, 3.5, 0}, cap::kErrTargets},
        {"LSL above the nominal", &six, cap::kNormal, {kMissing, 3.5, 4}, cap::kErrTargets},
        {"no nominal", &six, cap::kNormal, {10, kMissing, 0}, cap::kErrTargets},
    };
    for (const Row& row : rows) {
        const CapabilityOutcome out = ComputeCapabilityOutcome(*row.values, row.targets, settingsFor(row.distribution));
        EXPECT_EQ(out.error, row.error) << row.what;
        if (out.error == 0) {
            for (const double index : out.results.indices)
                EXPECT_FALSE(std::isnan(index)) << row.what;
        }
    }
}

// A USL so far out that its Weibull tail is below the smallest double: no Z-score and no index
// that needs it, rather than a Z of 1e200 shown as valid; the lower side is still computed.
TEST(Capability, TailBeyondTheSmallestDoubleLeavesItsIndicesBlank)
{
    const CapabilityTargets targets{400, 10, 2};
    const CapabilityOutcome out =
        ComputeCapabilityOutcome(airquality().at("Wind"), targets, settingsFor(cap::kWeibull));
    ASSERT_EQ(out.error, 0);
    const cap::Results& r = out.results;
    EXPECT_EQ(r.estimatedAbove, 0.0);
    EXPECT_EQ(r.zUpper, kMissing);
    for (const int index : {cap::kCp, cap::kCpk, cap::kCpkUpper, cap::kCr})
        EXPECT_EQ(r.indices[static_cast<std::size_t>(index)], kMissing) << index;
    expectClose(r.indices[cap::kCpkLower], reference().at("wind_weibull").at("cpk_lower"), "Cpk (lower)");
}

std::vector<double> ascending(std::vector<double> values)
{
    std::erase(values, kMissing);
    std::sort(values.begin(), values.end());
    return values;
}

TEST(Capability, NormalityAndGoodnessOfFitTestsAgreeWithR)
{
    const auto want = reference("capability_tests.csv");
    const auto data = airquality();
    const std::vector<double> temp = ascending(data.at("Temp"));
    const auto& t = want.at("temp");
    const CapabilityOutcome fit = ComputeCapabilityOutcome(temp, {100, 80, 60}, settingsFor(cap::kNormal));
    const NormalityTests normality = ComputeNormalityTests(temp, fit.results.sampleMean, fit.results.sampleSd);
    EXPECT_EQ(normality.classes, t.at("classes"));
    expectClose(normality.chiSquare, t.at("chisq"), "chi-square");
    expectClose(normality.chiSquareP, t.at("chisq_p"), "chi-square P");
    expectClose(normality.w, t.at("w"), "W");
    expectClose(normality.wP, t.at("w_p"), "W's P");
    expectClose(normality.skewnessZ, t.at("skew_z"), "skewness Z");
    expectClose(normality.skewnessP, t.at("skew_p"), "skewness P");
    expectClose(normality.kurtosisZ, t.at("kurt_z"), "kurtosis Z");
    expectClose(normality.kurtosisP, t.at("kurt_p"), "kurtosis P");

    // Against the fitted normal over the automatic histogram, and against the fitted Weibull.
    const HistogramLayout layout = AutomaticHistogram(temp.front(), temp.back(), static_cast<double>(temp.size()));
    ASSERT_EQ(layout.classes, 9);
    const GoodnessOfFit normal = ComputeGoodnessOfFit(temp, modframework::DistributionKind::Normal,
                                                      FittedParameters(cap::kNormal, fit.results), layout);
    EXPECT_EQ(normal.df, t.at("fit_df"));
    expectClose(normal.chiSquare, t.at("fit_chisq"), "fit chi-square");
    expectClose(normal.chiSquareP, t.at("fit_p"), "fit P");
    const std::vector<double> wind = ascending(data.at("Wind"));
    const CapabilityOutcome weibull = ComputeCapabilityOutcome(wind, {20, 10, 2}, settingsFor(cap::kWeibull));
    const GoodnessOfFit ks = ComputeGoodnessOfFit(wind, modframework::DistributionKind::Weibull,
                                                  FittedParameters(cap::kWeibull, weibull.results),
                                                  AutomaticHistogram(wind.front(), wind.back(), 153));
    for (const auto& [name, got] : {std::pair{"temp", normal}, std::pair{"wind_weibull", ks}}) {
        const auto& w = want.at(name);
        expectClose(got.dPlus, w.at("dplus"), std::string(name) + " D+");
        expectClose(got.dMinus, w.at("dminus"), std::string(name) + " D-");
        expectClose(got.dn, w.at("dn"), std::string(name) + " DN");
        // Kolmogorov's series cut after three terms, as R's asymptotic P-value is to 1e-12 here.
        EXPECT_NEAR(got.kolmogorovP, w.at("ks_p"), 1e-9) << name;
    }
}

// The kurtosis score needs 20 values, and a sample far flatter than normal has none (the
// transformation does not exist there, where a cube root of a negative number gave a large
// positive score).
TEST(Capability, KurtosisScoreOnlyWhereItExists)
{
    const std::vector<double> depth = ascending(dataSet("quakes.csv").at("depth"));
    const auto meanSd = [](const std::vector<double>& x) {
        const CapabilityOutcome out = ComputeCapabilityOutcome(x, {1e6, 0, -1e6}, settingsFor(cap::kNormal));
        return std::pair{out.results.sampleMean, out.results.sampleSd};
    };
    const auto [m, s] = meanSd(depth);
    const NormalityTests flat = ComputeNormalityTests(depth, m, s);
    EXPECT_EQ(flat.kurtosisZ, kMissing);
    EXPECT_EQ(flat.kurtosisP, kMissing);
    EXPECT_NE(flat.skewnessZ, kMissing);

    std::vector<double> twenty(depth.begin(), depth.begin() + 20);
    std::vector<double> nineteen(depth.begin(), depth.begin() + 19);
    nineteen.push_back(kMissing);
    const auto [m20, s20] = meanSd(twenty);
    const auto [m19, s19] = meanSd(nineteen);
    EXPECT_NE(ComputeNormalityTests(twenty, m20, s20).kurtosisZ, kMissing);
    EXPECT_EQ(ComputeNormalityTests(nineteen, m19, s19).kurtosisZ, kMissing);
}

class Record : public records::CProcDoc {
public:
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

void fillRecord(Record& record, const std::vector<double>& values, int distribution)
{
    record.variableTable[cap::kEntryData].data = values;
    record.variableTable[cap::kEntryUpper].data = std::vector<double>{20.0, 99.0};
    record.variableTable[cap::kEntryNominal].data = std::vector<double>{10.0};
    record.variableTable[cap::kEntryLower].data = std::vector<double>{2.0};
    record.optionBlock1[cap::kWordHasUpper] = 1;
    record.optionBlock1[cap::kWordHasLower] = 1;
    record.optionBlock1[cap::kWordDistribution] = distribution;
    record.setOptionValue(cap::kValueSigmaMultiple, 6.0);
}

// The lognormal's log parameters are no Weibull threshold: a Weibull fit after a lognormal one
// on the same record gives the tails of a fresh Weibull analysis.
TEST(Capability, CapabilityWeibullAfterLognormal)
{
    const std::vector<double> wind = airquality().at("Wind");
    Record switched;
    fillRecord(switched, wind, cap::kLognormal);
    ComputeCapability(switched);
    ASSERT_EQ(switched.errorMessageId, 0);
    switched.optionBlock1[cap::kWordDistribution] = cap::kWeibull;
    ComputeCapability(switched);
    Record fresh;
    fillRecord(fresh, wind, cap::kWeibull);
    ComputeCapability(fresh);
    const auto& a = switched.results<cap::Results>();
    const auto& b = fresh.results<cap::Results>();
    EXPECT_EQ(a.estimatedAbove, b.estimatedAbove);
    EXPECT_EQ(a.estimatedBelow, b.estimatedBelow);
    EXPECT_EQ(a.logParams[0], kMissing);
    const auto want = reference().at("wind_weibull");
    expectClose(a.estimatedAbove, want.at("estimated_above"), "above");
    expectClose(a.estimatedBelow, want.at("estimated_below"), "below");
    // The USL column's first value is the USL.
    EXPECT_EQ(switched.optionValue(cap::kValueUpperTarget), 20.0);
}

bool sameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// The probability plot's points as they are defined: the present values sorted afresh (equal
// values in row order), the i-th of n with the fitted quantile at (i - 0.375) / (n + 0.25).
ProbabilityPoints freshProbabilityPoints(Record& record)
{
    const std::vector<double>& data = *record.variableTable[cap::kEntryData].numbers();
    const int distribution = record.optionBlock1[cap::kWordDistribution];
    const auto& r = record.results<cap::Results>();
    const auto params = FittedParameters(distribution, r);
    ProbabilityPoints points;
    int i = 0;
    for (const int at : orvan::SortValues(data, true)) {
        if (data[static_cast<std::size_t>(at)] == kMissing)
            break;
        ++i;
        points.values.push_back(data[static_cast<std::size_t>(at)]);
        points.quantiles.push_back(modframework::DistributionQuantile(
            static_cast<modframework::DistributionKind>(distribution), params, (i - 0.375) / (r.sampleCount + 0.25)));
        points.rows.push_back(at);
    }
    return points;
}

// What the computation keeps for the panes (the data's order and its values in that order, and
// through them the median and the probability plot's points) is what a fresh sort gives, after
// every change of the data in place: other values of the same count, another count, missing
// values, ties, each distribution; a computation that fails keeps nothing.
TEST(Capability, KeptOrderAndPlotPointsFollowEveryChangeOfTheData)
{
    const auto values = [](int n, int step, int missingEvery) {
        std::vector<double> v;
        for (int i = 0; i < n; ++i)
            v.push_back(missingEvery > 0 && i % missingEvery == 3 ? kMissing : 4.0 + ((i * step) % 23) * 0.5);
        return v;
    };
    struct Step {
        const char* what;
        std::vector<double> data;
        int distribution;
    };
    const Step steps[] = {
        {"ties and missing values", values(61, 7, 9), cap::kNormal},
        {"other values of the same count", values(61, 11, 9), cap::kNormal},
        {"another count", values(40, 5, 0), cap::kNormal},
        {"the first count again", values(61, 13, 0), cap::kLognormal},
        {"lognormal, an even count", values(52, 3, 7), cap::kLognormal},
        {"Weibull", values(61, 7, 9), cap::kWeibull},
        {"exponential", values(45, 9, 0), cap::kExponential},
        {"extreme value", values(45, 9, 0), cap::kExtremeValue},
        {"normal after the others", values(52, 3, 7), cap::kNormal},
    };
    Record record;
    fillRecord(record, steps[0].data, steps[0].distribution);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        record.variableTable[cap::kEntryData].data = step.data;
        record.optionBlock1[cap::kWordDistribution] = step.distribution;
        ComputeCapability(record);
        ASSERT_EQ(record.errorMessageId, 0);
        EXPECT_EQ(record.sortedFlag, 1);
        EXPECT_EQ(record.sortIndex, orvan::SortValues(step.data, true));
        const ProbabilityPoints fresh = freshProbabilityPoints(record);
        const std::vector<double>* ascending = record.variableTable[cap::kEntryAscending].numbers();
        ASSERT_NE(ascending, nullptr);
        EXPECT_EQ(*ascending, fresh.values);
        // The median read from the kept order is the one found without it.
        const CapabilityOutcome unordered =
            ComputeCapabilityOutcome(step.data, TargetsOf(record), CapabilitySettingsOf(record));
        EXPECT_TRUE(sameBits(record.results<cap::Results>().sampleMedian, unordered.results.sampleMedian));

        // The points from the kept order and the kept scores, and from a record whose order is
        // gone (as a new start of the analysis leaves it): those of the fresh sort, bit for bit.
        for (const bool keep : {true, false}) {
            SCOPED_TRACE(keep ? "kept order" : "no kept order");
            if (!keep) {
                record.sortIndex.clear();
                record.sortedFlag = 0;
            }
            const ProbabilityPoints got = ProbabilityPlotPoints(record);
            EXPECT_EQ(got.values, fresh.values);
            EXPECT_EQ(got.rows, fresh.rows);
            ASSERT_EQ(got.quantiles.size(), fresh.quantiles.size());
            for (std::size_t i = 0; i < got.quantiles.size(); ++i)
                ASSERT_TRUE(sameBits(got.quantiles[i], fresh.quantiles[i])) << "point " << i;
        }
    }

    // A computation that fails on the data or on the limits leaves no order and no values.
    const struct {
        const char* what;
        std::vector<double> data;
        double nominal;
    } failures[] = {{"five values", {5, 6, 7, 8, 9, kMissing}, 10.0},
                    {"nominal beyond the USL", values(61, 7, 9), 30.0}};
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.what);
        record.variableTable[cap::kEntryData].data = values(61, 7, 9);
        record.variableTable[cap::kEntryNominal].data = std::vector<double>{10.0};
        ComputeCapability(record);
        ASSERT_EQ(record.errorMessageId, 0);
        record.variableTable[cap::kEntryData].data = failure.data;
        record.variableTable[cap::kEntryNominal].data = std::vector<double>{failure.nominal};
        ComputeCapability(record);
        EXPECT_NE(record.errorMessageId, 0);
        EXPECT_EQ(record.sortedFlag, 0);
        EXPECT_TRUE(record.sortIndex.empty());
        EXPECT_FALSE(record.variableTable[cap::kEntryAscending].hasData());
    }
}

// The tolerance factor is kept with the arguments it was found for: each call gives the factor
// of its own proportion, confidence, sample size and sides, whatever came before.
TEST(Capability, ToleranceFactorOfItsOwnArguments)
{
    const CapabilityTargets both{20, 10, 2};
    const CapabilityTargets upperOnly{20, 10, kMissing};
    const struct {
        int size;
        double proportion;
        double confidence;
        const CapabilityTargets* targets;
    } calls[] = {
        {30, 99.73, 95.0, &both}, {30, 99.73, 95.0, &both}, {31, 99.73, 95.0, &both},
        {30, 99.0, 95.0, &both},  {30, 99.73, 90.0, &both}, {30, 99.73, 95.0, &upperOnly},
        {30, 99.73, 95.0, &both}, {4, 99.73, 95.0, &both},  {30, 99.73, 95.0, &both},
    };
    for (const auto& call : calls) {
        SCOPED_TRACE(testing::Message() << call.size << " " << call.proportion << " " << call.confidence);
        const ToleranceLimits got =
            ComputeNormalTolerance(10, 2, call.size, call.proportion, call.confidence, *call.targets);
        const std::optional<double> fresh = modframework::NormalToleranceFactor(
            call.proportion / 100, call.confidence / 100, call.size, call.targets == &both ? 2 : 1);
        EXPECT_TRUE(sameBits(got.factor, fresh ? *fresh : kMissing));
        EXPECT_TRUE(sameBits(got.upper, fresh ? 10 + *fresh * 2 : kMissing));
    }
}

// The Commentator's verdicts at their thresholds, read from the record's results.
class CapabilityCommentator : public ::testing::Test {
protected:
    void SetUp() override
    {
        modframework::moduleContext().useResourceModule("SOVRIN");
        fillRecord(record, {1, 2, 3, 4, 5, 6}, cap::kNormal);
        for (int k = 0; k < cap::kIndexCount; ++k)
            record.optionBlock1[static_cast<std::size_t>(cap::kWordIndexShown + k)] = 1;
        record.optionBlock1[cap::kWordProbPlotLine] = 1;
        auto& r = record.results<cap::Results>();
        std::fill_n(reinterpret_cast<double*>(&r), sizeof r / sizeof(double), kMissing);
        r.sampleCount = 6;
    }
    void TearDown() override { modframework::moduleContext().useResourceModule({}); }

    std::string indices(double cp, double cpk, double k)
    {
        auto& r = record.results<cap::Results>();
        r.indices[cap::kCp] = cp;
        r.indices[cap::kCpk] = cpk;
        r.indices[cap::kK] = k;
        return CapableInterpret(record, cap::kIndicesItem);
    }

    Record record;
};

TEST_F(CapabilityCommentator, GradesCpAndFlagsPoorCentring)
{
    struct Row {
        double cp;
        double cpk;
        const char* grade;
        bool offCentre;
    };
    const Row rows[] = {
        {0.99, 0.99, "not good.", false}, {1.0, 1.0, "okay.", false}, {1.33, 1.33, " good.", false},
        {2.0, 2.0, "very good.", false},  {1.2, 0.9, "okay.", true},  {1.2, 0.91, "okay.", false},
    };
    for (const Row& row : rows) {
        const std::string text = indices(row.cp, row.cpk, -0.25);
        EXPECT_NE(text.find(std::string("considered to be ") + (row.grade[0] == ' ' ? "good." : row.grade)),
                  std::string::npos)
            << row.cp << "\n"
            << text;
        EXPECT_EQ(text.find("rather large difference") != std::string::npos, row.offCentre) << row.cp << " " << row.cpk;
        EXPECT_NE(text.find("25.0% of the way"), std::string::npos) << text;
    }
}

TEST_F(CapabilityCommentator, SaysWhatItCouldNotTestAndDescribesTheFittedPlot)
{
    // No normality test ran: no paragraph of P-values.
    const std::string normality = CapableInterpret(record, cap::kNormalityItem);
    EXPECT_EQ(normality.find("lowest P-value"), std::string::npos) << normality;
    EXPECT_NE(normality.find("The standardized kurtosis could not be computed."), std::string::npos);
    // Below 30 values the goodness-of-fit pane holds only its refusal.
    EXPECT_EQ(CapableInterpret(record, cap::kGoodnessItem), "");
    // The probability plot is of the fitted distribution with the line y = x.
    record.optionBlock1[cap::kWordDistribution] = cap::kWeibull;
    const std::string plot = CapableInterpret(record, cap::kProbabilityPlotItem);
    EXPECT_NE(plot.find("against the fitted Weibull distribution"), std::string::npos) << plot;
    EXPECT_EQ(plot.find("median"), std::string::npos) << plot;
    EXPECT_EQ(plot.find("normal"), std::string::npos) << plot;
}

} // namespace
} // namespace quental::test

// The control charts' computation against R (tests/data/quality/charts.R): limits, sigma
// estimates, smoothed and cumulated statistics of every kind; the factors against their
// integrals; and the refusals of bad input.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "kit/sample_statistics.h"
#include "modules/quality/chart_compute.h"
#include "modules/quality/chart_constants.h"
#include "records/module_analyses.h"
#include "resources/common/analysis_ids.h"
#include "tests/support/csv_table.h"
#include "tests/support/test_support.h"

namespace quental::test {
namespace {

namespace cc = records::controlchart;
using orvan::test::readFile;
constexpr double kMissing = records::kMissing;

// The columns of a csv file by name (numbers; a text cell reads as missing).
std::map<std::string, std::vector<double>> readColumns(const std::filesystem::path& file)
{
    // Passing kMissing makes a text cell come back as the missing value, so the columns keep their
    // length and their rows stay aligned with each other.
    return orvan::test::readCsv(file).numberColumns(kMissing);
}

// R's values: key -> values in order.
std::map<std::string, std::vector<double>> reference(const std::string& name)
{
    // A row is key,index,value under a header line that is read and dropped. The index is read
    // only to step past it, so the order of values under a key is the order of the file's rows.
    // std::stod throws on an empty or non-numeric value, which fails the calling test.
    std::istringstream in(readFile(orvan::test::testDataDir() / "quality" / name));
    std::map<std::string, std::vector<double>> values;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::istringstream row(line);
        std::string key, index, value;
        std::getline(row, key, ',');
        std::getline(row, index, ',');
        std::getline(row, value, ',');
        values[key].push_back(std::stod(value));
    }
    return values;
}

// The tolerance is relative for expected values above 1 in size and absolute below: an expected
// 850 allows a difference of 8.5e-8, an expected 0.02 allows 1e-10. Single numbers are passed as
// one-element lists so that they get the same tolerance.
void expectNear(const std::vector<double>& expected, const std::vector<double>& actual, const std::string& what)
{
    // The length check keeps the loop from reading past the end of the computed series. That
    // series may be longer than R's, and its extra values are not compared. A fatal failure here
    // leaves only this helper; the calling test goes on.
    ASSERT_LE(expected.size(), actual.size()) << what;
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-10 * std::max(1.0, std::fabs(expected[i]))) << what << " " << i;
}

// The three limits stand in the order upper, centre, lower, as the normalized chart's 3, 0, -3
// further down shows. R's ".first" keys must list them in the same order.
std::vector<double> firstChart(const ChartOutcome& out)
{
    return {out.limits[0], out.limits[1], out.limits[2]};
}

std::vector<double> secondChart(const ChartOutcome& out)
{
    return {out.limits[3], out.limits[4], out.limits[5]};
}

// Runs one chart kind without exclusions. The settings are taken by value, so the kind and input
// form set here never reach the caller's copy; a test that calls ComputeChart itself has to set
// the kind on its own settings.
ChartOutcome compute(const ChartInput& input, int kind, ChartSettings settings = {})
{
    settings.kind = kind;
    // The condition groups as (subgroup or individuals) ? 0 : 1. Form 0 goes with data in
    // input.observations, form 1 with ready statistics in input.statistic, so a test must fill the
    // member that suits its kind.
    settings.inputForm = cc::isSubgroupKind(kind) || cc::isIndividualsKind(kind) ? 0 : 1;
    // An empty list stands for no exclusions; otherwise the tests pass one flag per subgroup.
    std::vector<std::int32_t> excluded;
    return ComputeChart(input, settings, excluded, true);
}

TEST(ControlChartConstants, ChartConstantsMatchTheirIntegrals)
{
    std::istringstream in(readFile(orvan::test::testDataDir() / "quality" / "chart_constants.csv"));
    std::string line;
    std::getline(in, line);
    int rows = 0;
    while (std::getline(in, line)) {
        std::istringstream row(line);
        std::string n, d2, d3, c4;
        std::getline(row, n, ',');
        std::getline(row, d2, ',');
        std::getline(row, d3, ',');
        std::getline(row, c4, ',');
        const int size = std::stoi(n);
        EXPECT_NEAR(ChartFactor(FactorRow::C4, size), std::stod(c4), 1e-14) << size;
        // Rows without a d2 check c4 alone. The skip has to come before the conversions below,
        // because std::stod throws on empty text, and it also keeps such rows out of the count.
        if (d2.empty())
            continue;
        const RangeMoments moments = ComputeRangeMoments(size);
        EXPECT_NEAR(moments.d2, std::stod(d2), 1e-11) << size;
        EXPECT_NEAR(moments.d3, std::stod(d3), 1e-11) << size;
        // The stored rows are R's values rounded to three decimals.
        EXPECT_EQ(TabledFactor(FactorRow::D2, size), std::round(std::stod(d2) * 1000) / 1000) << size;
        // Exact equality works because a whole number divided by 1000 gives the same double as the
        // three-decimal literal: for size 2, d2 is 1.12838, which rounds to 1128 and gives 1.128.
        EXPECT_EQ(TabledFactor(FactorRow::D3, size), std::round(std::stod(d3) * 1000) / 1000) << size;
        ++rows;
    }
    // Guards against a shortened reference file, with which the loop would pass after checking too
    // little.
    EXPECT_EQ(rows, 24);
    // Sizes below 2 are raised to 2; between whole sizes the rows interpolate.
    EXPECT_EQ(ChartFactor(FactorRow::D2, 1.0), 1.128);
    EXPECT_EQ(ChartFactor(FactorRow::D2, 0.5), 1.128);
    // Halfway between the stored d2 of size 4 and that of size 5: (2.059 + 2.326) / 2 = 2.1925.
    EXPECT_NEAR(ChartFactor(FactorRow::D2, 4.5), 2.1925, 1e-15);
    EXPECT_EQ(ChartFactor(FactorRow::D3, 20), 0.729);
    EXPECT_EQ(ChartFactor(FactorRow::GageD1, 5), 0.0);
    // c4 is not raised to size 2 as d2 is: its formula divides by n - 1, so a size of 1 has no
    // value and gives missing.
    EXPECT_TRUE(records::isMissing(ChartFactor(FactorRow::C4, 1.0)));
}

// Each chart kind's procedure code, menu command and window title.
TEST(ControlCharts, EachKindHasItsCodeCommandAndTitle)
{
    struct Kind {
        int code;
        int command;
        const char* title;
    };
    // The position in this list is the kind number that indexes cc::kKinds, so the entries must
    // keep that order. It is not the order of the codes: 2234, 2202 and 2218 come before 2106.
    const Kind kinds[cc::kKindCount] = {
        {1978, 32877, "X-bar and R Charts"},
        {1994, 32878, "X-bar and S Charts"},
        {2010, 32879, "X-bar and S-squared Charts"},
        {2026, 32880, "Individuals Charts"},
        {2042, 32881, "p Chart"},
        {2058, 32882, "np Chart"},
        {2074, 32883, "u Chart"},
        {2090, 32884, "c Chart"},
        {2234, 32891, "Moving Average Individuals Chart"},
        {2202, 32892, "EWMA Individuals Chart"},
        {2218, 32893, "Cumulative Sum Individuals Chart"},
        {2106, 32885, "Moving Average Chart"},
        {2122, 32886, "EWMA Chart"},
        {2138, 32887, "Cumulative Sum Chart"},
    };
    for (int kind = 0; kind < cc::kKindCount; ++kind) {
        const Kind& expected = kinds[kind];
        const cc::KindRow& row = cc::kKinds[static_cast<std::size_t>(kind)];
        EXPECT_EQ(row.code, expected.code) << kind;
        EXPECT_EQ(row.command, expected.command) << kind;
        const records::ModuleAnalysis* analysis = records::findModuleAnalysis(expected.code);
        // Fatal, since the next lines read through the pointer.
        ASSERT_NE(analysis, nullptr) << kind;
        EXPECT_EQ(analysis->title, std::string_view(expected.title)) << kind;
        EXPECT_EQ(analysis->command, expected.command) << kind;
    }
}

// The data are 100 speeds in five experiments of 20. One input serves every kind here, so
// differences between the results come from the kind alone.
TEST(ControlCharts, SubgroupKindsAgreeWithR)
{
    const auto morley = readColumns(orvan::test::sharedFile("data/morley.csv"));
    const auto r = reference("charts.csv");
    ChartInput input;
    input.rows = static_cast<int>(morley.at("Speed").size());
    input.observations = morley.at("Speed");
    // With one entry per row, sizes holds each row's subgroup number, not a size. A single entry,
    // as in the capability test, is instead the common size of consecutive subgroups.
    input.sizes = morley.at("Expt");

    const ChartOutcome xr = compute(input, cc::kXbarR);
    ASSERT_EQ(xr.error, 0);
    expectNear(r.at("R.first"), firstChart(xr), "X-bar (R)");
    expectNear(r.at("R.second"), secondChart(xr), "range");
    expectNear(r.at("R.sigma"), {xr.sigma}, "sigma (R)");
    // 100 rows over five experiment numbers give 20; reading the column as sizes would give
    // something else.
    EXPECT_EQ(xr.averageSize, 20.0);

    const ChartOutcome xs = compute(input, cc::kXbarS);
    expectNear(r.at("S.first"), firstChart(xs), "X-bar (S)");
    expectNear(r.at("S.second"), secondChart(xs), "S");
    expectNear(r.at("S.sigma"), {xs.sigma}, "sigma (S)");

    const ChartOutcome xs2 = compute(input, cc::kXbarS2);
    expectNear(r.at("S2.first"), firstChart(xs2), "X-bar (S2)");
    expectNear(r.at("S2.second"), secondChart(xs2), "S-squared");
    expectNear(r.at("S2.sigma"), {xs2.sigma}, "sigma (S2)");

    const ChartOutcome ma = compute(input, cc::kMovingAverage);
    expectNear(r.at("MA.stat"), ma.stat1, "moving averages");
    // From here on the limits are compared as a series with one value per subgroup, not as the
    // three numbers of firstChart.
    expectNear(r.at("MA.upper"), ma.upper1, "moving-average limits");
    const ChartOutcome ewma = compute(input, cc::kEwma);
    expectNear(r.at("EWMA.stat"), ewma.stat1, "EWMAs");
    expectNear(r.at("EWMA.upper"), ewma.upper1, "EWMA limits");
    const ChartOutcome cusum = compute(input, cc::kCusum);
    expectNear(r.at("CUSUM.stat"), cusum.stat1, "cumulative sums");
    expectNear(r.at("CUSUM.upper"), cusum.upper1, "V-mask");
    // No placement is set, and the mask then sits at the last of the five subgroups.
    EXPECT_EQ(cusum.vmaskPosition, 5);
}

TEST(ControlCharts, IndividualsAndAttributeKindsAgreeWithR)
{
    const auto r = reference("charts.csv");
    ChartInput nile;
    nile.observations = readColumns(orvan::test::sharedFile("data/Nile.csv")).at("flow");
    nile.rows = static_cast<int>(nile.observations.size());
    const ChartOutcome x = compute(nile, cc::kIndividuals);
    expectNear(r.at("X.first"), firstChart(x), "X");
    expectNear(r.at("X.second"), secondChart(x), "MR(2)");
    expectNear(r.at("X.sigma"), {x.sigma}, "sigma (X)");
    int beyond = 0;
    // beyond1 holds a flag of 0 or 1 for each point, so the sum is the number of points outside
    // the limits, which R gives as a single count.
    for (int flag : x.beyond1)
        beyond += flag;
    EXPECT_EQ(beyond, static_cast<int>(r.at("X.beyond")[0]));

    ChartInput discoveries;
    // Attribute kinds read their values from statistic. A c chart needs no sizes, so they stay
    // empty.
    discoveries.statistic = readColumns(orvan::test::sharedFile("data/discoveries.csv")).at("count");
    discoveries.rows = static_cast<int>(discoveries.statistic.size());
    expectNear(r.at("C.first"), firstChart(compute(discoveries, cc::kC)), "c");

    const auto esoph = readColumns(orvan::test::sharedFile("data/esoph.csv"));
    const std::vector<double>& cases = esoph.at("ncases");
    const std::vector<double>& controls = esoph.at("ncontrols");
    ChartInput p;
    p.rows = static_cast<int>(cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // The subgroup size is cases plus controls, and the statistic is the share of cases: 2
        // cases and 8 controls would give size 10 and proportion 0.2.
        p.sizes.push_back(cases[i] + controls[i]);
        p.statistic.push_back(cases[i] / (cases[i] + controls[i]));
    }
    expectNear(r.at("P.first"), firstChart(compute(p, cc::kP)), "p");
    // Limits of each subgroup's own size.
    ChartSettings each;
    each.useAverageSize = false;
    expectNear(r.at("P.upperEach"), compute(p, cc::kP, each).upper1, "p, each size");
    // An np chart plots counts where a p chart plots proportions, so only the statistic is
    // replaced and the sizes are kept. The u chart below takes the p input as it is, reading the
    // same quotient as a rate per unit.
    ChartInput np = p;
    np.statistic = cases;
    expectNear(r.at("NP.first"), firstChart(compute(np, cc::kNp)), "np");
    expectNear(r.at("U.first"), firstChart(compute(p, cc::kU)), "u");
}

TEST(ControlCharts, CapabilityAndExclusionAgreeWithR)
{
    const auto morley = readColumns(orvan::test::sharedFile("data/morley.csv"));
    const auto r = reference("charts.csv");
    ChartInput input;
    input.rows = static_cast<int>(morley.at("Speed").size());
    input.observations = morley.at("Speed");
    // One entry means subgroups of five consecutive rows, so the 100 speeds form 20 subgroups.
    input.sizes = {5.0};
    ChartSettings settings;
    settings.usl = 1000.0;
    settings.nominal = 850.0;
    settings.lsl = 700.0;
    const ChartOutcome out = compute(input, cc::kXbarR, settings);
    expectNear(r.at("CAP"), std::vector<double>(out.capability.begin(), out.capability.end()), "capability");

    // Needed because compute set the kind only on its own copy of the settings.
    settings.kind = cc::kXbarR;
    // One flag per subgroup, not per row: 100 rows in fives make 20. Index 1 is the second
    // subgroup.
    std::vector<std::int32_t> excluded(20, 0);
    excluded[1] = 1;
    const ChartOutcome without = ComputeChart(input, settings, excluded, false);
    expectNear(r.at("EXCL.first"), firstChart(without), "X-bar without subgroup 2");
}

// The runs rules on small series of an individuals chart whose limits are set: centre 0,
// sigma 1 (limits at +-3), so that a value's zone reads off directly.
TEST(ControlCharts, RunsRulesMarkWhereTheirPatternHolds)
{
    struct Case {
        const char* what;
        std::vector<double> x;
        std::vector<int> excluded; // subgroups (from 0)
        double upperMultiple;
        std::string marks; // the rule letters of the first chart, subgroup by subgroup; "." none
    };
    // In "two of three beyond 2 sigma" the fourth point is marked because its window 2.5, 0, 2.5
    // has two such values, while the third point's window 0, 2.5, 0 has one. In the last case
    // points 3 to 8 each get D and the eighth also gets F, so nine characters describe eight
    // subgroups. An excluded point is passed over by the run on one side, but it ends the run
    // within 1 sigma, leaving stretches of seven and eight.
    const Case cases[] = {
        {"eight above", {1, 2, 1, 2, 1, 2, 1, 2, 1}, {}, 3.0, ".......AA"},
        {"on the centre line both ways", {-0.5, -0.6, -0.5, 0, -0.5, -0.6, -0.5, -0.6, 0.5}, {}, 3.0, ".......A."},
        {"an excluded point does not break a run", {1, 2, 1, -5, 2, 1, 2, 1, 2}, {3}, 3.0, "........A"},
        {"eight rising", {-0.7, -0.5, -0.3, -0.1, 0.1, 0.3, 0.5, 0.7}, {}, 3.0, ".......B"},
        {"an equal neighbour goes both ways", {-0.8, -0.6, -0.4, -0.2, -0.2, 0, 0.2, 0.2}, {}, 3.0, ".......B"},
        {"two of three beyond 2 sigma", {0, 2.5, 0, 2.5}, {}, 3.0, "...D"},
        {"one on each side", {0, 2.5, -2.5}, {}, 3.0, "..."},
        {"four of five beyond 1 sigma", {1.5, 1.5, 0, 1.5, 1.5}, {}, 3.0, "....C"},
        {"blank upper multiple: only below", {1.5, 1.6, 1.5, 1.6, -1.5, -1.6, -1.5, -1.6}, {}, kMissing, ".......C"},
        {"fifteen within 1 sigma",
         {0.5, -0.5, 0.5, -0.5, 0.5, -0.5, 0.5, -0.5, 0.5, -0.5, 0.5, -0.5, 0.5, -0.5, 0.5, -0.5},
         {}, 3.0, "..............EE"},
        {"an excluded point counts outside the zone",
         {0.5, -0.5, 0.5, -0.5, 0.5, -0.5, 0.5, -0.5, 0.5, -0.5, 0.5, -0.5, 0.5, -0.5, 0.5, -0.5},
         {7}, 3.0, "................"},
        {"eight beyond 2 sigma either side", {2.5, -2.5, 2.5, -2.5, 2.5, -2.5, 2.5, -2.5}, {}, 3.0, "..DDDDDDF"},
    };
    for (const Case& c : cases) {
        ChartInput input;
        input.observations = c.x;
        input.rows = static_cast<int>(c.x.size());
        ChartSettings settings;
        settings.kind = cc::kIndividuals;
        settings.controlToStandard = true;
        settings.stdMean = 0.0;
        settings.stdSigma = 1.0;
        // A missing multiple switches off the rules on the upper side, which is why the four
        // values above 1.5 or at it in that case go unmarked.
        settings.multiples[0] = c.upperMultiple;
        // All six rules are on in every case, so an expected string also proves that the other
        // rules stay silent.
        settings.runsOn = {true, true, true, true, true, true};
        std::vector<std::int32_t> excluded(c.x.size(), 0);
        for (int i : c.excluded)
            excluded[static_cast<std::size_t>(i)] = 1;
        const ChartOutcome out = ComputeChart(input, settings, excluded, false);
        ASSERT_EQ(out.error, 0) << c.what;
        std::string marks;
        for (std::int32_t word : out.runs) {
            std::string letters;
            // Bit k of a subgroup's word is the rule with letter 'A' + k: a word of 40 has bits 3
            // and 5 set and reads "DF".
            for (int rule = 0; rule < 6; ++rule)
                if (word & (1 << rule))
                    letters += static_cast<char>('A' + rule);
            marks += letters.empty() ? "." : letters;
        }
        EXPECT_EQ(marks, c.marks) << c.what;
    }
}

TEST(ControlCharts, StandardsNormalizedChartsAndOtherSpansAgreeWithR)
{
    const auto r = reference("charts.csv");
    ChartInput morley;
    morley.observations = readColumns(orvan::test::sharedFile("data/morley.csv")).at("Speed");
    morley.rows = static_cast<int>(morley.observations.size());
    morley.sizes = {5.0};
    ChartSettings standard;
    // The limits now come from the given mean and sigma instead of the data: for means of five,
    // 850 ± 3 * 60 / √5, about 930.5 and 769.5.
    standard.controlToStandard = true;
    standard.stdMean = 850.0;
    standard.stdSigma = 60.0;
    const ChartOutcome toStandard = compute(morley, cc::kXbarR, standard);
    expectNear(r.at("STD.first"), firstChart(toStandard), "X-bar to standard");
    expectNear(r.at("STD.second"), secondChart(toStandard), "range to standard");
    ChartSettings normalized;
    normalized.normalize = true;
    const ChartOutcome normal = compute(morley, cc::kXbarR, normalized);
    expectNear(r.at("NORM.stat"), normal.stat1, "normalized means");
    // Normalized means are in units of their own standard error, so the limits are the multiples
    // themselves and can be compared exactly.
    EXPECT_EQ(firstChart(normal), (std::vector<double>{3.0, 0.0, -3.0}));

    ChartInput nile;
    nile.observations = readColumns(orvan::test::sharedFile("data/Nile.csv")).at("flow");
    nile.rows = static_cast<int>(nile.observations.size());
    // One settings object serves both calls: lambda is for the EWMA chart, the order 7 for the
    // moving average.
    ChartSettings spans;
    spans.lambda1 = 0.2;
    spans.maOrder1 = 7;
    expectNear(r.at("EWMA2.first"), firstChart(compute(nile, cc::kEwmaIndividuals, spans)), "EWMA, lambda 0.2");
    expectNear(r.at("MA7.first"), firstChart(compute(nile, cc::kMaIndividuals, spans)), "moving average of 7");
}

TEST(ControlCharts, BadInputIsRefusedWithItsMessage)
{
    struct Case {
        const char* what;
        int kind;
        std::vector<double> data;
        std::vector<double> sizes;
        int error;
    };
    const std::vector<double> thirty(30, 1.0);
    // Subgroup numbers for 60 rows: the first 30 belong to subgroup 1, the rest to subgroup 2.
    std::vector<double> numbered;
    for (int i = 0; i < 60; ++i)
        numbered.push_back(i < 30 ? 1 : 2);
    // Sizes are empty for none, one entry for a common size, or one entry per subgroup or row.
    // Magnitude is judged before sign: -1e20 is reported as too large, not as below two.
    // 2147483648 is one past the largest 32-bit count. In the last case both sizes are allowed,
    // but 1e300 * 2147483647 is about 2.1e309, beyond the largest double of about 1.8e308.
    const Case cases[] = {
        {"proportion above 1", cc::kP, {0.5, 1.5}, {10, 10}, cc::kErrorAboveOne},
        {"fractional np", cc::kNp, {1, 2.5}, {10, 10}, cc::kErrorNotIntegers},
        {"fractional count", cc::kC, {1, 2.5}, {}, cc::kErrorNotIntegers},
        {"negative count", cc::kC, {1, -2}, {}, cc::kErrorNegative},
        {"np above its size", cc::kNp, {3, 12}, {10, 10}, cc::kErrorNpAboveSize},
        {"one subgroup", cc::kC, {4}, {}, cc::kErrorTooFewSubgroups},
        {"size 0", cc::kXbarR, {1, 2, 3, 4}, {0}, cc::kErrorSubgroupBelowTwo},
        {"size 1", cc::kXbarS, {1, 2, 3, 4}, {1}, cc::kErrorSubgroupBelowTwo},
        {"size 0 of a p chart", cc::kP, {0.1, 0.2}, {0}, cc::kErrorSubgroupBelowTwo},
        // A p or u chart divides by each subgroup's own size: one of 0 or below among them has no
        // limits either.
        {"a size 0 among the sizes of a p chart", cc::kP, {0.1, 0.2, 0.3}, {10, 0, 10}, cc::kErrorSubgroupBelowTwo},
        {"a negative size among the sizes of a p chart",
         cc::kP,
         {0.1, 0.2, 0.3},
         {10, -5, 10},
         cc::kErrorSubgroupBelowTwo},
        {"sizes 0 of a u chart", cc::kU, {1, 2}, {0, 0}, cc::kErrorSubgroupBelowTwo},
        {"a negative size among the sizes of a u chart", cc::kU, {1, 2, 3}, {5, -2.5, 5}, cc::kErrorSubgroupBelowTwo},
        {"30 in a subgroup", cc::kXbarR, std::vector<double>(60, 1.0), numbered, cc::kErrorSubgroupAbove25},
        // A size is a count the reports print as a whole number: one past that is refused as
        // values too large for the computation.
        {"sizes of 1e20", cc::kP, {0.1, 0.2}, {1e20, 1e20}, resource_ids::analysis::kValuesTooLarge},
        {"sizes near the largest double", cc::kU, {1, 2}, {1.7e308, 1.7e308}, resource_ids::analysis::kValuesTooLarge},
        {"a size one past the largest count", cc::kP, {0.1, 0.2, 0.3}, {10, 2147483648.0, 10},
         resource_ids::analysis::kValuesTooLarge},
        {"a negative size past it", cc::kU, {1, 2}, {-1e20, 10}, resource_ids::analysis::kValuesTooLarge},
        {"one size for every subgroup", cc::kP, {0.1, 0.2}, {1e20}, resource_ids::analysis::kValuesTooLarge},
        {"one size for subgroups of observations", cc::kXbarS, {1, 2, 3, 4}, {1e20},
         resource_ids::analysis::kValuesTooLarge},
        {"rates whose sum over the sizes passes the largest double", cc::kU, {1e300, 1e300},
         {2147483647.0, 2147483647.0}, resource_ids::analysis::kValuesTooLarge},
    };
    for (const Case& c : cases) {
        ChartInput input;
        input.rows = static_cast<int>(c.data.size());
        (cc::isSubgroupKind(c.kind) ? input.observations : input.statistic) = c.data;
        input.sizes = c.sizes;
        EXPECT_EQ(compute(input, c.kind).error, c.error) << c.what;
    }
    // The largest count is a size.
    ChartInput largest;
    largest.rows = 2;
    largest.statistic = {0.1, 0.2};
    largest.sizes = {2147483647.0, 2147483647.0};
    // Error 0 means accepted. Together with the refusal of 2147483648 above, this fixes the
    // boundary exactly.
    EXPECT_EQ(compute(largest, cc::kP).error, 0);
    // Thirty in a subgroup are fine for an S chart.
    ChartInput wide;
    wide.rows = 60;
    for (int i = 0; i < 60; ++i)
        wide.observations.push_back(i % 7);
    // The same grouping that the X-bar and R chart refuses above: the limit of 25 belongs to the
    // range chart.
    wide.sizes = numbered;
    EXPECT_EQ(compute(wide, cc::kXbarS).error, 0);
    // Missing observations leave an S chart with subgroups of one: c4 is not defined there.
    ChartInput thin;
    thin.rows = 6;
    thin.observations = {1, kMissing, 2, kMissing, 3, kMissing};
    // The declared size of 2 is valid, so the refusal comes from the one value present in each
    // pair: (1, missing), (2, missing), (3, missing).
    thin.sizes = {2};
    EXPECT_EQ(compute(thin, cc::kXbarS).error, cc::kErrorSubgroupBelowTwo);
}

TEST(ControlCharts, ExclusionsAndTheMask)
{
    // Individuals: the moving range after an excluded point spans it.
    ChartInput input;
    input.observations = {1, 5, 2, 4, 3};
    input.rows = 5;
    ChartSettings settings;
    settings.kind = cc::kCusumIndividuals;
    settings.vmaskPlacement = 9; // placed beyond the subgroups, as a data change can leave it
    // Leaves out the 5, the second of the five values.
    std::vector<std::int32_t> excluded{0, 1, 0, 0, 0};
    const ChartOutcome out = ComputeChart(input, settings, excluded, false);
    ASSERT_EQ(out.error, 0);
    EXPECT_TRUE(records::isMissing(out.stat2[1]));
    // The range is |2 - 1| = 1, taken from the last point kept; against the excluded 5 it would be
    // 3.
    EXPECT_EQ(out.stat2[2], 1.0);
    // The requested position 9 is brought back to the last of the five subgroups.
    EXPECT_EQ(out.vmaskPosition, 5);
    // The mean deviation is over the summed points: centre 2.5 of 1, 2, 4, 3.
    EXPECT_DOUBLE_EQ(out.centre, 2.5);
    // The deviations from 2.5 are -1.5, -0.5, 1.5 and 0.5, which add up to 0.
    EXPECT_DOUBLE_EQ(out.cusumMeanDeviation, 0.0);
    // The excluded point holds 0 and does not repeat the running sum of -1.5 before it; its limit
    // is missing.
    EXPECT_EQ(out.stat1[1], 0.0);
    EXPECT_TRUE(records::isMissing(out.upper1[1]));
}

// The quality analyses count classes with the kit's routine.
TEST(QualityRoutines, FrequenciesCountEachValueInTheClassClosedAtItsRight)
{
    // Five classes of width 2: 2.0 lies on an edge and stays in the first, 2.0000001 goes to the
    // second, 7.3 to the fourth and 10.0 to the fifth, while 10.5 is above. Of 0.0 and -32768.0
    // only one adds to the count below, so the seven values give six counts.
    const double values[] = {0.0, 10.0, 10.5, 2.0, -32768.0, 2.0000001, 7.3};
    const orvan::FrequencyCounts table = orvan::TabulateFrequencies(values, 0.0, 10.0, 5);
    EXPECT_EQ(table.below, 1);
    EXPECT_EQ(table.above, 1);
    EXPECT_EQ(table.classes, (std::vector<int>{1, 1, 0, 1, 1}));
    // The last computed edge, 0.2 + 0.35 * 2, rounds below the upper bound 0.9: a value at the
    // bound still counts in the last class.
    const double edge[] = {0.9};
    // Going by the computed edge alone, 0.9 would lie past the last class.
    EXPECT_EQ(orvan::TabulateFrequencies(edge, 0.2, 0.9, 2).classes, (std::vector<int>{0, 1}));
}

} // namespace
} // namespace quental::test

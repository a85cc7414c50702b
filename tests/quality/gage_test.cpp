// The gage studies' computation against R (tests/data/quality/gage.R): the ANOVA and
// average-and-range estimates of ToothGrowth measured in trials, the range method on the paired
// sleep columns, the d2* of averaged ranges, the box plot's quartiles and fences; the level
// coding, the refusals of bad studies, the run sheet's generator and orders, and the
// Commentator's verdicts at their thresholds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/quality/gage_analysis.h"
#include "modules/quality/gage_compute.h"
#include "modules/quality/gage_interpret.h"
#include "records/analysis_record.h"
#include "records/gage_layout.h"
#include "records/missing_value.h"
#include "tests/support/test_support.h"

namespace quental::test {
namespace {

namespace gg = records::gage;
using orvan::test::readFile;
constexpr double kMissing = records::kMissing;

std::map<std::string, double> reference()
{
    std::istringstream in(readFile(orvan::test::testDataDir() / "quality" / "gage.csv"));
    std::map<std::string, double> values;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        const std::size_t comma = line.find(',');
        std::string name = line.substr(0, comma);
        std::erase(name, '"');
        values[name] = std::stod(line.substr(comma + 1));
    }
    return values;
}

// ToothGrowth as a gage study: supplement as operator, dose as part, ten trials.
struct Study {
    std::string supplements; // packed, two characters a row
    std::vector<double> doses, trials, lengths;
};

Study toothGrowth()
{
    std::istringstream in(readFile(orvan::test::testDataDir() / "shared" / "data" / "ToothGrowthTrials.csv"));
    Study s;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::istringstream row(line);
        std::string supp, dose, trial, len;
        std::getline(row, supp, ',');
        std::getline(row, dose, ',');
        std::getline(row, trial, ',');
        std::getline(row, len, ',');
        std::erase(supp, '"');
        s.supplements += supp;
        s.doses.push_back(std::stod(dose));
        s.trials.push_back(std::stod(trial));
        s.lengths.push_back(std::stod(len));
    }
    return s;
}

GageStudyInput inputOf(const Study& s, int method, bool interaction = true)
{
    GageStudyInput input;
    input.operators = CodeFactorLevels(s.supplements, 2, s.lengths.size());
    input.parts = CodeFactorLevels(s.doses);
    input.trials = CodeFactorLevels(s.trials);
    input.measurements = s.lengths;
    input.method = method;
    input.includeInteraction = interaction;
    return input;
}

void expectClose(double actual, double expected, const std::string& what)
{
    EXPECT_NEAR(actual, expected, 1e-9 * std::max(1.0, std::fabs(expected))) << what;
}

TEST(GageStudy, AnovaMethodMatchesTheTwoWayAnova)
{
    const auto r = reference();
    const Study tg = toothGrowth();
    const GageStudy s = ComputeGageStudy(inputOf(tg, gg::kAnova));
    ASSERT_EQ(s.error, 0);
    EXPECT_EQ(s.operators, 2);
    EXPECT_EQ(s.parts, 3);
    EXPECT_EQ(s.trials, 10);
    expectClose(s.ssOperators, r.at("anova.ss.operators"), "SS operators");
    expectClose(s.ssParts, r.at("anova.ss.parts"), "SS parts");
    expectClose(s.ssInteraction, r.at("anova.ss.interaction"), "SS interaction");
    expectClose(s.ssError, r.at("anova.ss.residual"), "SS residual");
    expectClose(s.evSpread, r.at("anova.ev"), "EV");
    expectClose(s.avSpread, r.at("anova.av"), "AV");
    expectClose(s.ivSpread, r.at("anova.iv"), "IV");
    expectClose(s.rrSpread, r.at("anova.rr"), "R&R");
    expectClose(s.pvSpread, r.at("anova.pv"), "PV");
    const GageLimits limits = GageConfidenceLimits(s, gg::kAnova, true, 5.15, 95.0);
    EXPECT_NEAR(limits.lower[kRepeatability], r.at("anova.ev.lower"), 1e-7);
    EXPECT_NEAR(limits.upper[kRepeatability], r.at("anova.ev.upper"), 1e-7);

    // Without the interaction it is pooled into the residual.
    const GageStudy pooled = ComputeGageStudy(inputOf(tg, gg::kAnova, false));
    ASSERT_EQ(pooled.error, 0);
    EXPECT_EQ(pooled.repeatabilityDF, r.at("additive.df.residual"));
    expectClose(pooled.evSpread, r.at("additive.ev"), "pooled EV");
    expectClose(pooled.avSpread, r.at("additive.av"), "pooled AV");
    expectClose(pooled.pvSpread, r.at("additive.pv"), "pooled PV");
    EXPECT_EQ(pooled.ivSpread, 0.0);
}

TEST(GageStudy, AverageAndRangeMethodMatchesItsRangeEstimates)
{
    const auto r = reference();
    const GageStudy s = ComputeGageStudy(inputOf(toothGrowth(), gg::kAverageRange));
    ASSERT_EQ(s.error, 0);
    expectClose(s.averageRange, r.at("ar.average.range"), "average range");
    expectClose(s.operatorMeansRange, r.at("ar.xbar.range"), "range of x-bars");
    expectClose(s.repeatabilityDF, r.at("ar.nu"), "nu");
    expectClose(s.evSpread, r.at("ar.ev"), "EV");
    expectClose(s.avSpread, r.at("ar.av"), "AV");
    expectClose(s.rrSpread, r.at("ar.rr"), "R&R");
    expectClose(s.pvSpread, r.at("ar.pv"), "PV");
    EXPECT_EQ(s.ivSpread, 0.0);
    const GageLimits limits = GageConfidenceLimits(s, gg::kAverageRange, false, 5.15, 95.0);
    EXPECT_NEAR(limits.lower[kRepeatability], r.at("ar.ev.lower"), 1e-7);
    EXPECT_NEAR(limits.upper[kRepeatability], r.at("ar.ev.upper"), 1e-7);
}

TEST(GageStudy, AdjustedD2FromTheFixedRowsAndTheFormula)
{
    const auto r = reference();
    struct Case {
        int m, g;
        double d2star, nu, tolerance;
    };
    const Case cases[] = {
        {2, 1, 1.41, 1.0, 0.0},   {3, 1, 1.91, 2.0, 0.0},   {4, 2, 2.15, 5.7, 0.0},
        {5, 1, 2.477, 3.859, 5e-4}, // the formula with d2 2.326 and d3 0.864
        {10, 6, r.at("ar.d2star"), r.at("ar.nu"), 1e-9},
        {2, 10, r.at("range.d2star"), 0.0, 1e-9},
    };
    for (const Case& c : cases) {
        const AdjustedRangeFactor f = AdjustedD2(c.m, c.g);
        EXPECT_NEAR(f.d2star, c.d2star, c.tolerance) << c.m << " " << c.g;
        if (c.nu > 0.0) {
            EXPECT_NEAR(f.nu, c.nu, std::max(c.tolerance, 1e-12)) << c.m << " " << c.g;
        }
    }
}

TEST(GageStudy, RangeMethodOnPairedColumns)
{
    const auto r = reference();
    const std::vector<double> drug1{0.7, -1.6, -0.2, -1.2, -0.1, 3.4, 3.7, 0.8, 0.0, 2.0};
    const std::vector<double> drug2{1.9, 0.8, 1.1, 0.1, -0.1, 4.4, 5.5, 1.6, 4.6, 3.4};
    const RangeMethodStudy s = ComputeRangeMethod(drug1, drug2);
    ASSERT_EQ(s.error, 0);
    EXPECT_EQ(s.pairs, 10);
    expectClose(s.averageRange, r.at("range.mean"), "mean range");
    expectClose(s.sigma, r.at("range.sigma"), "sigma");

    // Rows missing either value are skipped; the last complete row is remembered.
    const RangeMethodStudy gaps = ComputeRangeMethod(std::vector<double>{1, kMissing, 3, 4, 9},
                                                     std::vector<double>{2, 5, 1, 4, kMissing});
    EXPECT_EQ(gaps.pairs, 3);
    EXPECT_EQ(gaps.lastPairRow, 4);
    EXPECT_DOUBLE_EQ(gaps.averageRange, 1.0);
    EXPECT_DOUBLE_EQ(gaps.sigma, 1.0 / AdjustedD2(2, 3).d2star);
    // Two pairs use the fixed 1.28.
    EXPECT_DOUBLE_EQ(ComputeRangeMethod(std::vector<double>{1, 2}, std::vector<double>{2, 4}).sigma, 1.5 / 1.28);

    struct Refusal {
        std::vector<double> a, b;
        int error;
    };
    const Refusal refusals[] = {
        {{kMissing, kMissing}, {1, 2}, gg::kErrNoData},
        {{1, 2}, {kMissing, 3}, gg::kErrNotEnough},
        {std::vector<double>(501, 1.0), std::vector<double>(501, 2.0), gg::kErrPartsAbove500},
    };
    for (const Refusal& refusal : refusals)
        EXPECT_EQ(ComputeRangeMethod(refusal.a, refusal.b).error, refusal.error);
}

TEST(GageStudy, LevelsAreCodedInAscendingOrder)
{
    const FactorLevels numbers = CodeFactorLevels(std::vector<double>{3, 1, kMissing, 2, 1.5, 3});
    EXPECT_EQ(numbers.codes, (std::vector<int>{4, 1, 0, 3, 2, 4}));
    EXPECT_EQ(numbers.labels, (std::vector<std::string>{"1", "1.5", "2", "3"}));
    // Character fields: blank padding is no part of a text, a blank field is missing, case counts.
    const FactorLevels texts = CodeFactorLevels("bob  amy       Amy  bob  ", 5, 5);
    EXPECT_EQ(texts.codes, (std::vector<int>{3, 2, 0, 1, 3}));
    EXPECT_EQ(texts.labels, (std::vector<std::string>{"Amy", "amy", "bob"}));
}

// A factor of a few hundred levels or fewer is coded by searching the levels, one of more by
// sorting its rows: either way each row gets its level's rank and each level its label.
TEST(GageStudy, FewAndManyLevelsAreCodedAlike)
{
    for (const int count : {3, 512, 513, 2000}) {
        SCOPED_TRACE(count);
        // Each level three times, in a shuffled order; one row missing.
        std::vector<double> values;
        for (int i = 0; i < 3 * count; ++i)
            values.push_back(static_cast<double>(i * 7919 % count));
        values[1] = kMissing;
        const FactorLevels coded = CodeFactorLevels(values);
        ASSERT_EQ(coded.count(), count);
        for (std::size_t i = 0; i < values.size(); ++i)
            EXPECT_EQ(coded.codes[i], i == 1 ? 0 : static_cast<int>(values[i]) + 1) << "row " << i;
        for (int level = 0; level < count; ++level)
            EXPECT_EQ(coded.labels[static_cast<std::size_t>(level)], std::to_string(level));
    }
}

// A balanced study of o operators, p parts and t trials with the measurements the function gives.
template <class Value> GageStudyInput crossed(int o, int p, int t, int method, Value value)
{
    static std::vector<double> ops, parts, trials, x;
    ops.clear();
    parts.clear();
    trials.clear();
    x.clear();
    for (int i = 1; i <= o; ++i)
        for (int j = 1; j <= p; ++j)
            for (int k = 1; k <= t; ++k) {
                ops.push_back(i);
                parts.push_back(j);
                trials.push_back(k);
                x.push_back(value(i, j, k));
            }
    GageStudyInput input;
    input.operators = CodeFactorLevels(ops);
    input.parts = CodeFactorLevels(parts);
    input.trials = CodeFactorLevels(trials);
    input.measurements = x;
    input.method = method;
    return input;
}

TEST(GageStudy, BadStudiesAreRefused)
{
    const auto varied = [](int i, int j, int k) { return i + 10.0 * j + 0.1 * k * k + 0.01 * i * j * k; };
    struct Case {
        int o, p, t, method, error;
    };
    const Case cases[] = {
        {2, 2, 2, gg::kAverageRange, 0},
        {18, 2, 2, gg::kAnova, 0},
        {1, 3, 2, gg::kAnova, gg::kErrOperatorsBelow2},
        {19, 2, 2, gg::kAnova, gg::kErrOperatorsAbove18},
        {2, 1, 2, gg::kAnova, gg::kErrPartsBelow2},
        {2, 26, 2, gg::kAverageRange, gg::kErrPartsAbove25},
        {2, 26, 2, gg::kAnova, 0},
        {2, 2, 26, gg::kAverageRange, gg::kErrTrialsAbove25},
        {2, 2, 26, gg::kAnova, 0},
        {2, 501, 2, gg::kAnova, gg::kErrPartsAbove500},
        {2, 2, 501, gg::kAnova, gg::kErrTrialsAbove500},
        {2, 2, 1, gg::kAnova, gg::kErrTrialsBelow2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComputeGageStudy(crossed(c.o, c.p, c.t, c.method, varied)).error, c.error)
            << c.o << " x " << c.p << " x " << c.t << " method " << c.method;

    EXPECT_EQ(ComputeGageStudy(crossed(2, 3, 2, gg::kAnova, [](int, int, int) { return 4.0; })).error,
              gg::kErrAllEqual);

    // One missing measurement leaves its cell short.
    GageStudyInput missing = crossed(2, 3, 2, gg::kAnova, varied);
    std::vector<double> x(missing.measurements.begin(), missing.measurements.end());
    x[4] = kMissing;
    missing.measurements = x;
    EXPECT_EQ(ComputeGageStudy(missing).error, gg::kErrUnbalanced);

    // Every operator, part and trial measured twice would be divided as if measured once.
    std::vector<double> ops{1, 1, 1, 1, 2, 2, 2, 2}, parts{1, 1, 2, 2, 1, 1, 2, 2}, trials(8, 1.0);
    std::vector<double> twice{1, 2, 3, 4, 5, 6, 7, 9};
    trials.insert(trials.end(), 8, 2.0);
    ops.insert(ops.end(), ops.begin(), ops.end());
    parts.insert(parts.end(), parts.begin(), parts.end());
    twice.insert(twice.end(), twice.begin(), twice.end());
    GageStudyInput doubled;
    doubled.operators = CodeFactorLevels(ops);
    doubled.parts = CodeFactorLevels(parts);
    doubled.trials = CodeFactorLevels(trials);
    doubled.measurements = twice;
    doubled.method = gg::kAnova;
    EXPECT_EQ(ComputeGageStudy(doubled).error, gg::kErrUnbalanced);
}

TEST(GageStudy, IdenticalTrialsLeaveNoNegativeResidual)
{
    // Every cell's trials agree: the residual is exactly 0, never a rounding below it.
    const GageStudy s =
        ComputeGageStudy(crossed(3, 4, 3, gg::kAnova, [](int i, int j, int) { return 0.1 * i + 0.7 * j * j + 0.3; }));
    ASSERT_EQ(s.error, 0);
    EXPECT_EQ(s.ssError, 0.0);
    EXPECT_EQ(s.evSpread, 0.0);
    EXPECT_TRUE(std::isfinite(s.rrSpread));
}

class StudyRecord : public records::CProcDoc {
public:
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

void expectSameStudy(const GageStudy& kept, const GageStudy& computed)
{
    EXPECT_EQ(kept.error, computed.error);
    EXPECT_EQ(std::tie(kept.operators, kept.parts, kept.trials),
              std::tie(computed.operators, computed.parts, computed.trials));
    // Bit for bit: the panes print these.
    EXPECT_EQ(kept.cellMeans, computed.cellMeans);
    EXPECT_EQ(kept.cellRanges, computed.cellRanges);
    EXPECT_EQ(kept.operatorMeans, computed.operatorMeans);
    EXPECT_EQ(kept.partMeans, computed.partMeans);
    EXPECT_EQ(kept.operatorAverageRanges, computed.operatorAverageRanges);
    EXPECT_EQ(kept.partAverageRanges, computed.partAverageRanges);
    const double GageStudy::*values[] = {
        &GageStudy::averageRange, &GageStudy::operatorMeansRange, &GageStudy::partMeansRange,
        &GageStudy::partRangesMean, &GageStudy::cellRangesMean, &GageStudy::ssOperators, &GageStudy::ssParts,
        &GageStudy::ssInteraction, &GageStudy::ssTotal, &GageStudy::ssError, &GageStudy::grandMean,
        &GageStudy::evSpread, &GageStudy::avSpread, &GageStudy::ivSpread, &GageStudy::rrSpread, &GageStudy::pvSpread,
        &GageStudy::tvSpread, &GageStudy::repeatabilityDF, &GageStudy::operatorDF, &GageStudy::partDF,
        &GageStudy::msOperators, &GageStudy::msParts, &GageStudy::msInteraction, &GageStudy::msError};
    for (const auto value : values)
        EXPECT_EQ(kept.*value, computed.*value) << &value - values;
}

// The computation codes the levels once and keeps them with the study: the panes read exactly
// what computing from the columns gives, after each recompute, and nothing once a study fails.
TEST(GageStudy, PanesReadTheStudyTheComputationKept)
{
    const Study tg = toothGrowth();
    StudyRecord record;
    record.procCode = gg::kAnovaCode;
    auto& table = record.variableTable;
    table[gg::kEntryOperator].data = tg.supplements;
    table[gg::kEntryOperator].width = 2;
    table[gg::kEntryPart].data = tg.doses;
    table[gg::kEntryTrial].data = tg.trials;
    table[gg::kEntryMeasurement].data = tg.lengths;
    record.setOptionValue(gg::kValueStudyFactor, 5.15);
    for (const int interaction : {1, 0}) {
        record.optionBlock1[gg::kWordIncludeInteraction] = interaction;
        ComputeGageRecord(record);
        ASSERT_EQ(record.errorMessageId, 0);
        GageStudyInput input = inputOf(tg, gg::kAnova, interaction != 0);
        expectSameStudy(GageStudyOf(record), ComputeGageStudy(input));
        EXPECT_EQ(GageLevelLabels(record, gg::kEntryOperator), input.operators.labels);
        EXPECT_EQ(GageLevelLabels(record, gg::kEntryPart), input.parts.labels);
        for (const auto& [entry, levels] : {std::pair{gg::kEntryOperator, &input.operators},
                                            std::pair{gg::kEntryPart, &input.parts},
                                            std::pair{gg::kEntryTrial, &input.trials}})
            EXPECT_EQ(GageLevelCodes(record, entry), std::vector<std::int32_t>(levels->codes.begin(), levels->codes.end()));
    }

    // A trial left out unbalances the study: no study of the earlier computation remains.
    std::get<std::vector<double>>(table[gg::kEntryMeasurement].data)[0] = kMissing;
    ComputeGageRecord(record);
    EXPECT_EQ(record.errorMessageId, gg::kErrUnbalanced);
    EXPECT_EQ(GageStudyOf(record).error, gg::kErrUnbalanced);
}

TEST(GageBoxPlot, GageBoxPlotFencesMatchTypeTwoQuartiles)
{
    const auto r = reference();
    const std::vector<std::vector<double>> samples{{1, 2, 3, 4, 100},
                                                   {5, 1, 4, 2, 3, 6},
                                                   {1, 2, 2, 3, 3, 3, 9, 14},
                                                   {10, 11, 12, 13, 14, 15, 16, 40, -20, 22}};
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const std::string name = "box" + std::to_string(i + 1);
        const GageBox box = ComputeGageBox(samples[i], true);
        EXPECT_DOUBLE_EQ(box.lowerQuartile, r.at(name + ".lower")) << name;
        EXPECT_DOUBLE_EQ(box.upperQuartile, r.at(name + ".upper")) << name;
        EXPECT_EQ(static_cast<double>(box.outside.size()), r.at(name + ".outside")) << name;
        EXPECT_EQ(static_cast<double>(box.farOutside.size()), r.at(name + ".far")) << name;
        // The whiskers end at the most extreme values inside the inner fences.
        const double iqr = box.upperQuartile - box.lowerQuartile;
        for (const double v : samples[i])
            if (v >= box.lowerQuartile - 1.5 * iqr && v <= box.upperQuartile + 1.5 * iqr) {
                EXPECT_TRUE(v >= box.lowerWhisker && v <= box.upperWhisker) << name << " " << v;
            }
    }
    // Without outlier symbols the whiskers reach the extremes and nothing is set apart.
    const GageBox plain = ComputeGageBox(samples[0], false);
    EXPECT_EQ(plain.upperWhisker, 100.0);
    EXPECT_TRUE(plain.farOutside.empty());
}

TEST(GageRunSheet, GeneratorAndOrders)
{
    modframework::RuntimeRandom random(1);
    EXPECT_EQ(random.next(), 41);
    EXPECT_EQ(random.next(), 18467);
    EXPECT_EQ(random.next(), 6334);

    // In order: operator by operator, trial by trial, parts 1 to P.
    modframework::RuntimeRandom unused(1);
    const std::vector<GageRun> plain = GenerateRunSheet(3, 5, 2, false, unused);
    ASSERT_EQ(plain.size(), 30u);
    for (std::size_t i = 0; i < plain.size(); ++i) {
        EXPECT_EQ(plain[i].operatorIndex, static_cast<int>(i / 10));
        EXPECT_EQ(plain[i].trial, static_cast<int>(i / 5 % 2) + 1);
        EXPECT_EQ(plain[i].part, static_cast<int>(i % 5) + 1);
    }

    // At random: every block a permutation, the same state the same sheet.
    modframework::RuntimeRandom first(7), second(7);
    const std::vector<GageRun> shuffled = GenerateRunSheet(2, 4, 3, true, first);
    ASSERT_EQ(shuffled.size(), 24u);
    for (std::size_t block = 0; block < 6; ++block) {
        std::set<int> parts;
        for (std::size_t m = 0; m < 4; ++m)
            parts.insert(shuffled[block * 4 + m].part);
        EXPECT_EQ(parts, (std::set<int>{1, 2, 3, 4})) << block;
    }
    const std::vector<GageRun> again = GenerateRunSheet(2, 4, 3, true, second);
    EXPECT_TRUE(std::equal(shuffled.begin(), shuffled.end(), again.begin(),
                           [](const GageRun& a, const GageRun& b) { return a.part == b.part; }));

    // The first draw from state 1 for four parts: 41 / 8191 = 0, so part 1 takes the first place.
    modframework::RuntimeRandom fromOne(1);
    EXPECT_EQ(ShufflePartOrder(4, true, fromOne).front(), 1);
}

class Record : public records::CProcDoc {
public:
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

// The Commentator's verdicts at their thresholds, read from what the panes left in the record.
class GageCommentator : public ::testing::Test {
protected:
    void SetUp() override { modframework::moduleContext().useResourceModule("SOVRIN"); }
    void TearDown() override { modframework::moduleContext().useResourceModule({}); }

    static bool says(const std::string& paragraph, int sentence)
    {
        return paragraph.find(modframework::LoadResString(sentence)) != std::string::npos;
    }
};

TEST_F(GageCommentator, InteractionVerdictsAndAMissingPValue)
{
    Record record;
    record.procCode = gg::kAnovaCode;
    record.variableTable[gg::kEntryMeasurement].expression = "len";
    record.optionBlock1[gg::kWordIncludeInteraction] = 1;
    struct Case {
        double p;
        int sentence;
    };
    // A study whose trials all agree has no residual and so no P-value: never "below 0.01".
    const Case cases[] = {{0.10, 8195}, {0.05, 8196}, {0.01, 8197}, {0.0099, 8198}, {kMissing, 8200}};
    for (const Case& c : cases) {
        record.paneResultDoubles[gg::kInteractionPValue] = c.p;
        const std::string paragraph = GageInterpret(record, gg::kAnovaTableItem);
        for (const int sentence : {8195, 8196, 8197, 8198, 8200})
            EXPECT_EQ(says(paragraph, sentence), sentence == c.sentence) << c.p << " " << sentence;
    }
    record.optionBlock1[gg::kWordIncludeInteraction] = 0;
    const std::string pooled = GageInterpret(record, gg::kAnovaTableItem);
    EXPECT_FALSE(says(pooled, 8194));
    EXPECT_TRUE(says(pooled, 8199));
}

// The summary names the operators' and the instrument's shares of the measurement variance; a
// study whose measurements vary between parts alone has no such variance and no shares to name.
TEST_F(GageCommentator, SummarySharesOnlyAVarianceThereIs)
{
    Record record;
    record.procCode = gg::kAverageRangeCode;
    record.variableTable[gg::kEntryMeasurement].expression = "len";
    record.setOptionValue(gg::kValueStudyFactor, 5.0);
    struct Case {
        double ev, av;
        const char* shares; // nullptr: no share sentence
    };
    const Case cases[] = {{15.0, 20.0, "Of the total variance, 64.0% is due to"}, {0.0, 0.0, nullptr}};
    for (const Case& c : cases) {
        gg::Results& r = record.results<gg::Results>();
        r.evSpread = c.ev;
        r.avSpread = c.av;
        r.rrSpread = std::sqrt(c.ev * c.ev + c.av * c.av);
        const std::string paragraph = GageInterpret(record, gg::kArSummaryItem);
        EXPECT_EQ(says(paragraph, 8162), c.shares != nullptr) << paragraph;
        if (c.shares) {
            EXPECT_NE(paragraph.find(c.shares), std::string::npos) << paragraph;
        }
        EXPECT_EQ(paragraph.find(" % "), std::string::npos) << paragraph;
        EXPECT_TRUE(says(paragraph, 8165)) << paragraph;
    }
}

TEST_F(GageCommentator, ToleranceVerdictsAndBoxCounts)
{
    Record record;
    record.procCode = gg::kRangeCode;
    record.optionBlock1[gg::kWordPairCount] = 10;
    record.setOptionValue(gg::kValueStudyFactor, 5.0);
    record.setOptionValue(gg::kValueTolerance, 100.0);
    struct Case {
        double sigma; // 5 sigma percent of a tolerance of 100
        int sentence;
    };
    const Case cases[] = {{2.0, 8185}, {5.0, 8186}, {5.02, 8187}};
    for (const Case& c : cases) {
        record.results<gg::RangeResults>() = {1.0, c.sigma};
        const std::string paragraph = GageInterpret(record, gg::kRangeSummaryItem);
        for (const int sentence : {8185, 8186, 8187})
            EXPECT_EQ(says(paragraph, sentence), sentence == c.sentence) << c.sigma << " " << sentence;
    }
    // Several outside points and one far outside point: the count sentence names both.
    record.optionBlock1[gg::kWordBoxOutlierSymbols] = 1;
    record.paneResults[gg::kBoxOutsideCount] = 3;
    record.paneResults[gg::kBoxFarOutsideCount] = 1;
    const std::string box = GageInterpret(record, gg::kRangeBoxPlotItem);
    EXPECT_NE(box.find("there are 3 outside points and 1 far outside point."), std::string::npos) << box;
    EXPECT_TRUE(says(box, 7327));
    // Notches: overlapping ones mean no significant difference.
    record.optionBlock1[gg::kWordBoxMedianNotch] = 1;
    EXPECT_NE(GageInterpret(record, gg::kRangeBoxPlotItem).find("overlap, there is not a statistically significant"),
              std::string::npos);
}

} // namespace
} // namespace quental::test

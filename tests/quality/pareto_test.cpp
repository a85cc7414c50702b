// Pareto analysis' classes: chickwts' feed counted as R's table() counts it, the order of equal
// scores, weights, missing counts and weights, the combining of small classes into "Other" and
// the refused inputs.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "modules/quality/pareto_compute.h"
#include "records/missing_value.h"
#include "tests/support/test_support.h"

namespace {

using quental::ComputePareto;
using quental::ParetoClasses;
using quental::ParetoObservations;
using quental::ParetoSettings;
using quental::TabulateParetoObservations;

constexpr double M = records::kMissing;

// Runs both steps, tallying the observations and then ranking the tally. The null weights make
// each score equal its count, and "Other" is the label a combined class would get.
ParetoClasses fromObservations(const ParetoObservations& observations, const ParetoSettings& settings = {})
{
    const quental::ParetoTally tally = TabulateParetoObservations(observations);
    return ComputePareto(tally.counts, tally.labels, nullptr, settings, "Other");
}

// The shown member holds indexes into labels, counts and scores in display order, so those vectors
// must be read through it and not by position.
std::vector<std::string> shownLabels(const ParetoClasses& p)
{
    std::vector<std::string> labels;
    for (int c : p.shown)
        labels.push_back(p.labels[static_cast<std::size_t>(c)]);
    return labels;
}

std::vector<double> shownScores(const ParetoClasses& p)
{
    std::vector<double> scores;
    for (int c : p.shown)
        scores.push_back(p.scores[static_cast<std::size_t>(c)]);
    return scores;
}

TEST(ParetoClasses, ChickFeedsAreRsTableInDescendingOrder)
{
    ParetoObservations feeds;
    feeds.character = true;
    std::istringstream data(orvan::test::readFile(orvan::test::testDataDir() / "shared" / "data" / "chickwts.csv"));
    std::string line;
    std::getline(data, line);
    while (std::getline(data, line)) {
        // Keeps what lies between the quotes after the first comma: for "casein" the closing quote
        // is at 7, so six characters are taken from position 1. Anything after the closing quote
        // is dropped too.
        std::string feed = line.substr(line.find(',') + 1);
        feeds.texts.push_back(feed.substr(1, feed.find('"', 1) - 1));
    }
    const ParetoClasses p = fromObservations(feeds);
    ASSERT_EQ(p.errorId, 0);
    EXPECT_EQ(p.totalCount, 71.0);
    EXPECT_EQ(p.distinctClasses, 6);
    std::istringstream reference(orvan::test::readFile(orvan::test::testDataDir() / "quality" / "pareto_chickwts.csv"));
    std::getline(reference, line);
    double cumulative = 0.0;
    for (std::size_t k = 0; std::getline(reference, line); ++k) {
        std::istringstream fields(line);
        std::string label, count, cum, percent, cumPercent;
        std::getline(fields, label, ',');
        std::getline(fields, count, ',');
        std::getline(fields, cum, ',');
        std::getline(fields, percent, ',');
        std::getline(fields, cumPercent, ',');
        // Guards the index into shown on the next line if fewer classes come out than the
        // reference lists.
        ASSERT_LT(k, p.shown.size());
        const auto c = static_cast<std::size_t>(p.shown[k]);
        EXPECT_EQ(p.labels[c], label) << k;
        EXPECT_EQ(p.counts[c], std::stod(count)) << label;
        // The running total is rebuilt here from the scores in display order, so a wrong order
        // shows up in it as well. Whole counts add exactly in a double and can be compared for
        // equality, whereas the percent involves a division and needs a tolerance.
        cumulative += p.scores[c];
        EXPECT_EQ(cumulative, std::stod(cum)) << label;
        EXPECT_NEAR(100.0 * cumulative / p.totalScore, std::stod(cumPercent), 1e-12) << label;
    }
    EXPECT_EQ(p.labels[static_cast<std::size_t>(p.topClass)], "soybean");
    EXPECT_NEAR(p.topPercent, 100.0 * 14 / 71, 1e-12);
}

TEST(ParetoClasses, OrderIsLargestFirstAndTheLaterOfEqualClassesFirst)
{
    // Sets character so that the tally reads texts. The numbers helper below leaves it at its
    // default, and its values are read instead.
    const auto texts = [](std::vector<std::string> t) {
        ParetoObservations o;
        o.character = true;
        o.texts = std::move(t);
        return o;
    };
    const auto numbers = [](std::vector<double> v) {
        ParetoObservations o;
        o.numbers = std::move(v);
        return o;
    };
    // In "equal numbers", 1 and 2 occur once each and 2 comes first. In "negative and whole", 7
    // and -3 tie at two each, so 7 leads and 0.5 follows with one. The labels also fix how numbers
    // are written: 10 and 2.5 carry no padding zeros.
    const struct {
        const char* name;
        ParetoObservations observations;
        std::vector<std::string> labels;
        std::vector<double> counts;
    } cases[] = {
        {"texts", texts({"B", "A", "B", "C", "B", "A"}), {"B", "A", "C"}, {3, 2, 1}},
        {"equal numbers", numbers({1, 2}), {"2", "1"}, {1, 1}},
        {"blank texts and missing numbers left out", texts({"x", " ", "", "y", "x"}), {"x", "y"}, {2, 1}},
        {"missing numbers", numbers({M, 2.5, 10, M, 2.5}), {"2.5", "10"}, {2, 1}},
        {"negative and whole", numbers({-3, -3, 7, 7, 0.5}), {"7", "-3", "0.5"}, {2, 2, 1}},
    };
    for (const auto& c : cases) {
        const ParetoClasses p = fromObservations(c.observations);
        ASSERT_EQ(p.errorId, 0) << c.name;
        EXPECT_EQ(shownLabels(p), c.labels) << c.name;
        EXPECT_EQ(shownScores(p), c.counts) << c.name;
    }
}

TEST(ParetoClasses, TabulatedCountsWithWeightsAndMissingRows)
{
    const std::vector<std::string> rows = {"Row 1", "Row 2", "Row 3", "Row 4"};
    // A missing count or weight makes no class; the others keep their rows' labels.
    const std::vector<double> weights = {1, 0.5, M, 4};
    // Row 3 drops out for its missing weight and Row 4 for its missing count. What remains scores
    // 5 x 1 = 5 and 8 x 0.5 = 4, giving a total score of 9 and a total count of 5 + 8 = 13.
    const ParetoClasses p = ComputePareto({5, 8, 2, M}, rows, &weights, {}, "Other");
    ASSERT_EQ(p.errorId, 0);
    EXPECT_EQ(shownLabels(p), (std::vector<std::string>{"Row 1", "Row 2"}));
    EXPECT_EQ(shownScores(p), (std::vector<double>{5, 4}));
    EXPECT_EQ(p.totalCount, 13.0);
    EXPECT_EQ(p.totalScore, 9.0);
    // The top class is the one with the highest score, so its count is 5 although Row 2 has the
    // larger count, 8.
    EXPECT_EQ(p.topCount, 5.0);

    // Weights order by score, not by count.
    const std::vector<double> heavy = {1, 1, 10};
    // The scores are 50, 40 and 6 x 10 = 60, which puts the smallest count first.
    const ParetoClasses weighted = ComputePareto({50, 40, 6}, {"a", "b", "c"}, &heavy, {}, "Other");
    EXPECT_EQ(shownLabels(weighted), (std::vector<std::string>{"c", "a", "b"}));
}

TEST(ParetoClasses, SmallClassesCombineIntoOtherShownLast)
{
    const std::vector<double> ten = {10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
    std::vector<std::string> names;
    // The shorter cases below pass all ten names as well, so names beyond the last count must be
    // ignored.
    for (int k = 0; k < 10; ++k)
        names.push_back(std::string(1, static_cast<char>('a' + k)));
    // The settings hold the way of combining, the count threshold, the percent threshold and the
    // number of smallest classes. Thresholds are strict: below 5 takes 4 + 3 + 2 + 1 = 10 and
    // leaves 5 alone. Ten percent of 55 is 5.5, so 5 and less combine to 15, while 6 stays. In the
    // weighted case the scores are 3, 1.5 and 10, and only 1.5 is below 2. With a zero total
    // everything falls into "Other", and with nothing small no "Other" appears.
    const struct {
        const char* name;
        std::vector<double> counts;
        std::vector<double> weights;
        ParetoSettings settings;
        std::vector<std::string> labels;
        std::vector<double> scores;
    } cases[] = {
        {"three smallest", ten, {}, {quental::kCombineSmallest, 2, 5, 3},
         {"a", "b", "c", "d", "e", "f", "g", "Other"}, {10, 9, 8, 7, 6, 5, 4, 6}},
        {"counts below 5", ten, {}, {quental::kCombineCounts, 5, 5, 3},
         {"a", "b", "c", "d", "e", "f", "Other"}, {10, 9, 8, 7, 6, 5, 10}},
        {"scores, not counts, against the threshold", {3, 3, 1}, {1, 0.5, 10}, {quental::kCombineCounts, 2, 5, 3},
         {"c", "a", "Other"}, {10, 3, 1.5}},
        {"percents below 10 (of 55)", ten, {}, {quental::kCombinePercents, 2, 10, 3},
         {"a", "b", "c", "d", "e", "Other"}, {10, 9, 8, 7, 6, 15}},
        {"all scores zero", {0, 0, 0}, {}, {quental::kCombinePercents, 2, 5, 3}, {"Other"}, {0}},
        {"nothing small", {5, 4}, {}, {quental::kCombineCounts, 2, 5, 3}, {"a", "b"}, {5, 4}},
    };
    for (const auto& c : cases) {
        // A null pointer stands for no weights, so an empty vector in a case is turned into one.
        const ParetoClasses p =
            ComputePareto(c.counts, names, c.weights.empty() ? nullptr : &c.weights, c.settings, "Other");
        ASSERT_EQ(p.errorId, 0) << c.name;
        // "Other" stays last even when its score exceeds the class before it, as with 10 after 5
        // and 15 after 6.
        EXPECT_EQ(shownLabels(p), c.labels) << c.name;
        EXPECT_EQ(shownScores(p), c.scores) << c.name;
        // The distinct classes are counted before combining, so this stays 10 where only eight are
        // shown.
        EXPECT_EQ(p.distinctClasses, static_cast<int>(c.counts.size())) << c.name;
    }
}

TEST(ParetoClasses, NegativeOrNoCountsAreRefused)
{
    // The cases hold a pointer to this vector, so it must outlive them.
    const std::vector<double> negativeWeight = {1, -2};
    const struct {
        std::vector<double> counts;
        const std::vector<double>* weights;
        int error;
    } cases[] = {
        {{3, -1, 2}, nullptr, quental::kParetoNegative},
        {{3, 1}, &negativeWeight, quental::kParetoNegative},
        {{M, M}, nullptr, quental::kParetoNoData},
        {{}, nullptr, quental::kParetoNoData},
    };
    // A negative count and a negative weight give the same error, as do all-missing and empty
    // counts. The labels are passed empty even where counts exist, so a refusal must not depend on
    // them.
    for (const auto& c : cases)
        EXPECT_EQ(ComputePareto(c.counts, {}, c.weights, {}, "Other").errorId, c.error);
}

} // namespace

// Regression model selection's search against R (tests/data/regsel/regsel.R, a fresh lm fit of
// every model): each model's residual sum of squares, MSE, R-squared, adjusted R-squared and Cp on
// longley (plain, weighted and without a constant), mtcars (1024 models) and a small set where
// some adjusted R-squared values would be negative (stored as 0); the order of the models, the
// size window, exclusions, an exact fit and the input the search refuses; the best models kept
// and the models handed on in order as every model's numbers give them, and each found again on
// its own to the last bit; 26 candidates.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "modules/regression/regsel_fit.h"
#include "tests/support/csv_table.h"
#include "tests/support/test_support.h"

namespace briskel {
namespace {

using Columns = std::map<std::string, std::vector<double>>;

// The numeric columns of a comma-separated file by their header names.
Columns readColumns(const std::filesystem::path& file)
{
    return orvan::test::readCsv(file).numberColumns(kRegselMissing);
}

// The order of names in x matters: candidate i is bit i of a model's mask and the letter at
// position i, counting from A. Weights, exclusions, constant and size window keep their defaults
// for the caller to change. A name not among the columns makes at() throw.
SubsetSearchInput inputOf(const Columns& data, const std::string& y, const std::vector<std::string>& x)
{
    SubsetSearchInput input;
    input.y = data.at(y);
    for (const std::string& name : x)
        input.x.push_back(data.at(name));
    return input;
}

// Six candidates, so 64 models, lettered A to F in this order. The reference values are compared
// position by position, so reordering the names would pair models with another model's numbers.
const std::vector<std::string> kLongley = {"GNP.deflator", "GNP", "Unemployed", "Armed.Forces", "Population", "Year"};

TEST(RegselFit, EveryModelMatchesAFreshFitInR)
{
    // Values are looked up by case key plus a suffix such as _sse or _cp, each a vector in the
    // order of ListModels.
    const auto r = orvan::test::readReferenceValues(orvan::test::testDataDir() / "regsel" / "regsel.txt");
    const Columns longley = readColumns(orvan::test::sharedFile("data/longley.csv"));
    const Columns mtcars = readColumns(orvan::test::sharedFile("data/mtcars.csv"));
    const Columns small = readColumns(orvan::test::dataFile("regsel", "small.csv"));
    SubsetSearchInput weighted = inputOf(longley, "Employed", kLongley);
    // The weights run 2, 3, 1, 2, 3, 1 and so on from the first row: row 1 gives 1 + 1 % 3 = 2 and
    // row 3 gives 1 + 3 % 3 = 1. The reference fit depends on the same pattern.
    for (std::size_t i = 0; i < weighted.y.size(); ++i)
        weighted.weights.push_back(1.0 + static_cast<double>((i + 1) % 3));
    SubsetSearchInput noConstant = inputOf(longley, "Employed", kLongley);
    noConstant.constant = false;
    struct Case {
        const char* key;
        SubsetSearchInput input;
    };
    // Each key is also the prefix of the reference names. The small set lists x3 first, so there A
    // is x3, and its reference values have to follow that order.
    const Case cases[] = {
        {"longley", inputOf(longley, "Employed", kLongley)},
        {"weighted", weighted},
        {"noconstant", noConstant},
        {"mtcars", inputOf(mtcars, "mpg", {"cyl", "disp", "hp", "drat", "wt", "qsec", "vs", "am", "gear", "carb"})},
        {"small", inputOf(small, "y", {"x3", "x1", "x2"})},
    };
    for (const Case& c : cases) {
        const std::string key = c.key;
        const SubsetSearch search = SearchAllSubsets(c.input);
        // ASSERT leaves the whole test, so a refused search here also skips the cases after it.
        // The vectors below could not be indexed without a result.
        ASSERT_EQ(search.error, SubsetError::kNone) << key;
        const std::vector<double>& sse = r.at(key + "_sse");
        ASSERT_EQ(search.sse.size(), sse.size()) << key;
        EXPECT_NEAR(search.totalSS, r.at(key + "_sst")[0], 1e-12 * r.at(key + "_sst")[0]) << key;
        const std::vector<std::uint32_t> models = ListModels(static_cast<int>(c.input.x.size()));
        // The last model in the list is the one with every candidate, so its reference MSE is the
        // error variance that Cp is measured against.
        const double fullMse = r.at(key + "_mse").back();
        EXPECT_NEAR(search.fullMse, fullMse, 1e-10 * fullMse) << key;
        for (std::size_t m = 0; m < sse.size(); ++m) {
            const std::string what = key + " model " + ModelLetters(models[m], static_cast<int>(c.input.x.size()));
            // Ten digits of a fresh fit.
            EXPECT_NEAR(search.sse[m], sse[m], 1e-10 * sse[m]) << what;
            // The statistics need only the model's residual sum of squares, its number of
            // candidates (the set bits of the mask), whether there is a constant, and the totals
            // shared by the whole search.
            const ModelStatistics s = StatisticsOf(search.sse[m], std::popcount(models[m]), c.input.constant ? 1 : 0,
                                                   search.cases, search.totalSS, search.fullMse);
            EXPECT_NEAR(s.mse, r.at(key + "_mse")[m], 1e-10 * r.at(key + "_mse")[m]) << what;
            // The tolerance is absolute for both R-squared values because they can be 0, as for
            // the model with only a constant, where a relative one would shrink to nothing.
            EXPECT_NEAR(s.rSquared, r.at(key + "_rsquared")[m], 1e-9) << what;
            EXPECT_NEAR(s.adjustedRSquared, r.at(key + "_adjusted")[m], 1e-9) << what;
            const double cp = r.at(key + "_cp")[m];
            // Cp can lie near 0 or be very large, so the bound has an absolute and a relative
            // part: a Cp of 1000000 may differ by about 0.00000101, one near 0 by 0.00000001.
            EXPECT_NEAR(s.cp, cp, 1e-8 + 1e-12 * std::fabs(cp)) << what;
        }
    }
}

TEST(RegselFit, ModelsAreListedBySizeThenAlphabetically)
{
    const std::vector<std::uint32_t> three = ListModels(3);
    std::vector<std::string> letters;
    for (std::uint32_t mask : three)
        letters.push_back(ModelLetters(mask, 3));
    // Letters are packed to the left and padded with blanks to the number of candidates, so A with
    // C is "AC ", not "A C". A blank sorts before any letter, which lets plain string comparison
    // serve as the alphabetical order.
    EXPECT_EQ(letters, (std::vector<std::string>{"   ", "A  ", "B  ", "C  ", "AB ", "AC ", "BC ", "ABC"}));
    const std::vector<std::uint32_t> models = ListModels(12);
    ASSERT_EQ(models.size(), 4096u);
    for (std::size_t m = 1; m < models.size(); ++m) {
        // Each model must come strictly after the one before it, by size or, at equal size, by
        // letters. Being strict, this also rules out a model listed twice.
        const int before = std::popcount(models[m - 1]), now = std::popcount(models[m]);
        ASSERT_TRUE(before < now || (before == now && ModelLetters(models[m - 1], 12) < ModelLetters(models[m], 12)))
            << m;
    }
    // A model's candidates from its index alone, as the list has them.
    for (int n = 0; n <= 12; ++n) {
        // The upper bound of 26 passed to ModelsInWindow is beyond n for each of these lists.
        // Sizes above n must add no models, so the count is still that of the full list.
        const std::vector<std::uint32_t> listed = ListModels(n);
        for (std::size_t m = 0; m < listed.size(); ++m)
            ASSERT_EQ(ModelMaskAt(m, n), listed[m]) << n << " " << m;
        EXPECT_EQ(ModelsInWindow(n, 0, 26), listed.size());
    }
    // The last of the 2^26 models has all 26 bits set. The index is passed as 64 bits, the mask as
    // 32.
    EXPECT_EQ(ModelMaskAt((std::uint64_t{1} << 26) - 1, 26), (std::uint32_t{1} << 26) - 1);
    // Index 352 skips the empty model (1), the single candidates (26) and the pairs (26 * 25 / 2 =
    // 325), so it lands on the first model of three.
    EXPECT_EQ(ModelLetters(ModelMaskAt(1 + 26 + 325, 26), 26), "ABC" + std::string(23, ' ')) << "the first of three";
    // Pairs and triples of 26 candidates: 325 and 26 * 25 * 24 / 6 = 2600.
    EXPECT_EQ(ModelsInWindow(26, 2, 3), 325u + 2600u);
}

TEST(RegselFit, TheSizeWindowAndExcludedRowsLeaveTheOtherModelsAsTheyAre)
{
    const Columns longley = readColumns(orvan::test::sharedFile("data/longley.csv"));
    const SubsetSearch all = SearchAllSubsets(inputOf(longley, "Employed", kLongley));
    SubsetSearchInput window = inputOf(longley, "Employed", kLongley);
    // Models outside the window keep their place in sse and hold the missing marker, so an index
    // means the same model with or without a window. Of the 64 models, 15 + 20 + 15 = 50 are
    // fitted here and 14 are marked.
    window.minSize = 2;
    window.maxSize = 4;
    const SubsetSearch some = SearchAllSubsets(window);
    const std::vector<std::uint32_t> models = ListModels(6);
    for (std::size_t m = 0; m < models.size(); ++m) {
        const int size = std::popcount(models[m]);
        if (size < 2 || size > 4) {
            EXPECT_EQ(some.sse[m], kRegselMissing) << m;
        } else {
            EXPECT_NEAR(some.sse[m], all.sse[m], 1e-12 * all.sse[m]) << m;
        }
    }
    EXPECT_EQ(some.fullMse, all.fullMse) << "Cp still measures against the full model";

    // Rows 3 and 10 excluded fit as the data without them.
    SubsetSearchInput excluded = inputOf(longley, "Employed", kLongley);
    excluded.excluded.assign(16, 0);
    // The flags count rows from 0, so 2 and 9 are rows 3 and 10.
    excluded.excluded[2] = excluded.excluded[9] = 1;
    SubsetSearchInput fewer = inputOf(longley, "Employed", kLongley);
    for (std::vector<double>* column : {&fewer.y, &fewer.x[0], &fewer.x[1], &fewer.x[2], &fewer.x[3], &fewer.x[4],
                                        &fewer.x[5]}) {
        // The later row goes first. Erasing index 2 first would move row 10 to index 8, and index
        // 9 would then remove row 11.
        column->erase(column->begin() + 9);
        column->erase(column->begin() + 2);
    }
    const SubsetSearch a = SearchAllSubsets(excluded), b = SearchAllSubsets(fewer);
    // The case count drops to 14 while lastRow stays 16: it is a row number of the data, not a
    // count of the cases used.
    EXPECT_EQ(a.cases, 14);
    EXPECT_EQ(a.lastRow, 16);
    for (std::size_t m = 0; m < models.size(); ++m)
        EXPECT_NEAR(a.sse[m], b.sse[m], 1e-11 * b.sse[m]) << m;
}

// The models each size keeps by one criterion, from every model's numbers: the best perSize by
// adjusted R-squared (equal values: the later model) or by Cp (equal values: the earlier).
std::set<std::uint32_t> bestOfEachSize(const SubsetSearch& all, int n, int constant, int perSize, bool byCp)
{
    const std::vector<std::uint32_t> models = ListModels(n);
    std::map<int, std::vector<std::pair<double, std::uint32_t>>> bySize;
    // The model's index is stored, not its mask, because ties are settled by position in the list.
    for (std::uint32_t m = 0; m < all.sse.size(); ++m) {
        // Models outside the size window have no residual sum of squares; ranking the marker as a
        // number would put them among the best.
        if (all.sse[m] == kRegselMissing)
            continue;
        const int size = std::popcount(models[m]);
        const ModelStatistics s = StatisticsOf(all.sse[m], size, constant, all.cases, all.totalSS, all.fullMse);
        bySize[size].push_back({byCp ? s.cp : s.adjustedRSquared, m});
    }
    std::set<std::uint32_t> best;
    for (auto& [size, ofSize] : bySize) {
        // Indices are distinct, so the order is complete. If models 5 and 8 tie and one is kept,
        // Cp keeps 5 and adjusted R-squared keeps 8. When every Cp is missing they all tie, and
        // the Cp ranking keeps the first perSize models of the size.
        std::stable_sort(ofSize.begin(), ofSize.end(), [&](const auto& a, const auto& b) {
            if (a.first != b.first)
                return byCp ? a.first < b.first : a.first > b.first;
            return byCp ? a.second < b.second : a.second > b.second;
        });
        // A size with fewer models than perSize keeps them all; the empty model, for one, is alone
        // in its size.
        for (std::size_t k = 0; k < ofSize.size() && k < static_cast<std::size_t>(perSize); ++k)
            best.insert(ofSize[k].second);
    }
    return best;
}

// The search that stores every model is the yardstick: the best-models search, the ordered walk
// and the finder are each compared with its numbers for the same input.
TEST(RegselFit, BestModelsAndModelsInOrderCarryEveryModelsOwnNumbers)
{
    const Columns mtcars = readColumns(orvan::test::sharedFile("data/mtcars.csv"));
    const Columns small = readColumns(orvan::test::dataFile("regsel", "small.csv"));
    SubsetSearchInput cars =
        inputOf(mtcars, "mpg", {"cyl", "disp", "hp", "drat", "wt", "qsec", "vs", "am", "gear", "carb"});
    SubsetSearchInput window = cars;
    window.minSize = 2;
    window.maxSize = 5;
    SubsetSearchInput noConstant = cars;
    noConstant.constant = false;
    struct Case {
        const char* what;
        SubsetSearchInput input;
        int perSize;
    };
    const Case cases[] = {
        {"mtcars, one of each size", cars, 1},
        {"mtcars, three of each size", cars, 3},
        {"mtcars, as many as asked", cars, kMostModelsPerSize},
        {"mtcars, 2 to 5 candidates", window, 4},
        {"mtcars without a constant", noConstant, 2},
        {"an exact fit, every Cp missing", inputOf(small, "exact", {"x1", "x2", "x3"}), 2},
    };
    for (const Case& c : cases) {
        const int n = static_cast<int>(c.input.x.size());
        const int constant = c.input.constant ? 1 : 0;
        const SubsetSearch all = SearchAllSubsets(c.input);
        ASSERT_EQ(all.error, SubsetError::kNone) << c.what;
        // Within a size both criteria improve as the residual sum of squares falls, so they pick
        // different models only through ties, for example among adjusted R-squared values stored
        // as 0. A size can therefore keep up to twice perSize models.
        std::set<std::uint32_t> expected = bestOfEachSize(all, n, constant, c.perSize, false);
        // The set keeps a model chosen by both criteria once.
        expected.merge(bestOfEachSize(all, n, constant, c.perSize, true));

        const SubsetSearch best = SearchBestSubsets(c.input, c.perSize);
        ASSERT_EQ(best.error, SubsetError::kNone) << c.what;
        EXPECT_EQ(best.fullMse, all.fullMse) << c.what;
        std::set<std::uint32_t> kept;
        for (std::size_t k = 0; k < best.best.size(); ++k) {
            const SubsetModel& m = best.best[k];
            if (k > 0) {
                EXPECT_LT(best.best[k - 1].index, m.index) << c.what << ": in model order, once";
            }
            kept.insert(m.index);
            EXPECT_EQ(m.mask, ModelMaskAt(m.index, n)) << c.what;
            // There is no tolerance here: both searches must arrive at the same double. Changing
            // the order of the arithmetic in just one of them can break this.
            EXPECT_EQ(m.sse, all.sse[m.index]) << c.what << " model " << m.index;
        }
        EXPECT_EQ(kept, expected) << c.what;

        // In model order: the models of the window with the same numbers, until told to stop.
        std::vector<SubsetModel> listed;
        // The visitor's return value steers the walk: true asks for the next model, false ends it.
        ListSubsetsInOrder(c.input, [&](const SubsetModel& m) {
            listed.push_back(m);
            return true;
        });
        // The expected list is built from the stored sums: the models that are not marked missing,
        // with their original indices, in ascending order.
        std::vector<SubsetModel> window;
        for (std::uint32_t m = 0; m < all.sse.size(); ++m)
            if (all.sse[m] != kRegselMissing)
                window.push_back({m, ModelMaskAt(m, n), all.sse[m]});
        // The sizes must agree before the loop indexes both lists with the same k.
        ASSERT_EQ(listed.size(), window.size()) << c.what;
        for (std::size_t k = 0; k < listed.size(); ++k) {
            EXPECT_EQ(listed[k].index, window[k].index) << c.what;
            EXPECT_EQ(listed[k].mask, window[k].mask) << c.what;
            EXPECT_EQ(listed[k].sse, window[k].sse) << c.what << " model " << listed[k].index;
        }
        std::size_t visits = 0;
        // The seventh call returns false, and no eighth may follow. The minimum below covers a
        // list of fewer than seven models.
        ListSubsetsInOrder(c.input, [&](const SubsetModel&) { return ++visits < 7; });
        EXPECT_EQ(visits, std::min<std::size_t>(7, window.size())) << c.what;

        // One at a time, from the last back: the very numbers of the walk, to the last bit.
        const SubsetModelFinder finder(c.input);
        ASSERT_EQ(finder.search().error, SubsetError::kNone) << c.what;
        // The test k-- > 0 compares before it decrements, so the unsigned k covers size - 1 down
        // to 0 and an empty list is skipped. Going backwards shows that a lookup does not rely on
        // the earlier models having been asked for first.
        for (std::size_t k = listed.size(); k-- > 0;) {
            const SubsetModel found = finder.at(listed[k].index);
            EXPECT_EQ(found.mask, listed[k].mask) << c.what;
            // Comparing the bit patterns is stricter than ==, which takes 0.0 and -0.0 as equal.
            EXPECT_EQ(std::bit_cast<std::uint64_t>(found.sse), std::bit_cast<std::uint64_t>(listed[k].sse))
                << c.what << " model " << listed[k].index;
        }
    }
}

TEST(RegselFit, TheFinderOfRefusedInputLeavesEveryModelMissing)
{
    const Columns small = readColumns(orvan::test::dataFile("regsel", "small.csv"));
    SubsetSearchInput input = inputOf(small, "exact", {"x1", "x2", "x3"});
    // Three values of y against four coefficients, the constant and three candidates; the x
    // columns keep their full length.
    input.y.resize(3);  // no more complete cases than coefficients
    const SubsetModelFinder finder(input);
    // Refusal is reported through search().error, and at() can still be called afterwards. Indices
    // 0 and 5 both lie within the 8 models of three candidates, so the missing values come from
    // the refusal, not from the range.
    EXPECT_EQ(finder.search().error, SubsetError::kTooFewCases);
    EXPECT_EQ(finder.at(0).sse, kRegselMissing);
    EXPECT_EQ(finder.at(5).sse, kRegselMissing);
}

// The residual sum of squares of y on the columns (and a constant), by modified Gram-Schmidt in
// extended precision: a fit of its own, not the search's.
double residualSS(const std::vector<const std::vector<double>*>& columns, const std::vector<double>& y, bool constant)
{
    const std::size_t rows = y.size();
    // The columns to be made orthonormal. The constant goes in first as a column of ones, so the
    // later columns and y are freed of their means along the way.
    std::vector<std::vector<long double>> q;
    if (constant)
        q.emplace_back(rows, 1.0L);
    for (const std::vector<double>* column : columns)
        q.emplace_back(column->begin(), column->end());
    std::vector<long double> r(y.begin(), y.end());
    for (std::size_t j = 0; j < q.size(); ++j) {
        // The second pass removes what rounding left of the earlier columns after the first, which
        // matters when columns are strongly correlated.
        for (int pass = 0; pass < 2; ++pass)
            for (std::size_t i = 0; i < j; ++i) {
                long double dot = 0.0L;
                for (std::size_t t = 0; t < rows; ++t)
                    dot += q[i][t] * q[j][t];
                for (std::size_t t = 0; t < rows; ++t)
                    q[j][t] -= dot * q[i][t];
            }
        // The columns must be linearly independent: one that is a combination of the earlier ones
        // has a length of about 0 here, and the division would give meaningless values.
        long double norm = 0.0L;
        for (long double v : q[j])
            norm += v * v;
        norm = std::sqrt(norm);
        for (long double& v : q[j])
            v /= norm;
        // The projection is taken from the current residual, not from y. After step j, r is
        // orthogonal to columns 0 to j, and after the last step it is the residual of the fit.
        long double dot = 0.0L;
        for (std::size_t t = 0; t < rows; ++t)
            dot += q[j][t] * r[t];
        for (std::size_t t = 0; t < rows; ++t)
            r[t] -= dot * q[j][t];
    }
    long double sse = 0.0L;
    for (long double v : r)
        sse += v * v;
    return static_cast<double>(sse);
}

TEST(RegselFit, TwentySixCandidatesKeepTheBestModelsOfEachSize)
{
    // 26 candidates on 80 rows: a column of its own each and a shared part, y on five of them.
    constexpr int kCandidates = 26;
    constexpr std::size_t kRows = 80;
    std::uint64_t state = 20261215;
    // Each call advances the shared state, so the data depend on the order of the draws: the
    // shared part, the candidates column by column, then the noise in y. Unsigned 64-bit overflow
    // wraps by definition, so the sequence is the same on every run.
    const auto uniform = [&] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        // The upper 53 bits divided by 2^53 give a value from 0 up to but not including 1, which a
        // double holds exactly; subtracting 0.5 centres it on 0.
        return static_cast<double>(state >> 11) / 9007199254740992.0 - 0.5;
    };
    SubsetSearchInput input;
    std::vector<double> shared(kRows);
    for (double& v : shared)
        v = uniform();
    input.x.assign(kCandidates, std::vector<double>(kRows));
    // Half of the shared column in each candidate makes them correlated, while their own draws
    // keep them independent enough to fit.
    for (std::vector<double>& column : input.x)
        for (std::size_t i = 0; i < kRows; ++i)
            column[i] = uniform() + 0.5 * shared[i];
    input.y.resize(kRows);
    // The noise lies between -0.15 and 0.15, small beside the five terms, so these five candidates
    // should stand out among the models of their size.
    for (std::size_t i = 0; i < kRows; ++i)
        input.y[i] = 3.0 * input.x[2][i] - 2.0 * input.x[7][i] + input.x[11][i] + 0.5 * input.x[19][i] -
                     input.x[25][i] + 0.3 * uniform();

    // There are 2^26 = 67108864 models; storing a double for each, as SearchAllSubsets does, would
    // take 512 MiB, whereas here only the best of each size are kept.
    const SubsetSearch search = SearchBestSubsets(input, 5);
    ASSERT_EQ(search.error, SubsetError::kNone);
    // These point into input.x, which must not be resized while they are in use.
    std::vector<const std::vector<double>*> every;
    for (const std::vector<double>& column : input.x)
        every.push_back(&column);
    EXPECT_NEAR(search.fullSSE, residualSS(every, input.y, true), 1e-9 * search.fullSSE);

    // Of one and of two candidates: the five smallest residual sums of squares of every such
    // model fitted on its own (a size's best adjusted R-squared and Cp are its smallest SSE).
    std::map<int, std::vector<std::pair<double, std::uint32_t>>> fitted;
    for (int a = 0; a < kCandidates; ++a) {
        fitted[1].push_back({residualSS({&input.x[a]}, input.y, true), std::uint32_t{1} << a});
        for (int b = a + 1; b < kCandidates; ++b)
            fitted[2].push_back(
                {residualSS({&input.x[a], &input.x[b]}, input.y, true), (std::uint32_t{1} << a) | (1u << b)});
    }
    for (auto& [size, models] : fitted) {
        // Pairs compare by residual sum of squares first and by mask only when those are equal.
        std::sort(models.begin(), models.end());
        std::vector<std::pair<double, std::uint32_t>> kept;
        for (const SubsetModel& m : search.best)
            if (std::popcount(m.mask) == size)
                kept.push_back({m.sse, m.mask});
        // The search returns its models in model order, so they are sorted by residual sum of
        // squares before being compared rank by rank.
        std::sort(kept.begin(), kept.end());
        // Two criteria could keep up to ten models of a size; exactly five means that both chose
        // the same ones.
        ASSERT_EQ(kept.size(), 5u) << size;
        for (std::size_t k = 0; k < kept.size(); ++k) {
            EXPECT_EQ(kept[k].second, models[k].second) << size << " " << k;
            EXPECT_NEAR(kept[k].first, models[k].first, 1e-9 * models[k].first) << size << " " << k;
        }
    }
    // The model of the five that make y, and the full model, are among the kept.
    const std::uint32_t truth = (1u << 2) | (1u << 7) | (1u << 11) | (1u << 19) | (1u << 25);
    const auto keeps = [&](std::uint32_t mask) {
        return std::any_of(search.best.begin(), search.best.end(), [&](const SubsetModel& m) { return m.mask == mask; });
    };
    EXPECT_TRUE(keeps(truth));
    // The full model is the only one of its size, so it is kept whatever its numbers.
    EXPECT_TRUE(keeps((1u << kCandidates) - 1));

    // The first models in order: the empty one, then each candidate alone.
    std::vector<SubsetModel> first;
    ListSubsetsInOrder(input, [&](const SubsetModel& m) {
        first.push_back(m);
        // The 27th model makes this false and ends the walk; otherwise it would go on through all
        // 2^26 models.
        return first.size() < 1 + kCandidates;
    });
    ASSERT_EQ(first.size(), 1u + kCandidates);
    // With only a constant the fit is the mean of y, so the residual sum of squares equals the
    // total one, here to the last bit.
    EXPECT_EQ(first[0].sse, search.totalSS);
    for (int a = 0; a < kCandidates; ++a) {
        EXPECT_EQ(first[static_cast<std::size_t>(a) + 1].mask, std::uint32_t{1} << a);
        EXPECT_NEAR(first[static_cast<std::size_t>(a) + 1].sse, residualSS({&input.x[a]}, input.y, true),
                    1e-9 * search.totalSS);
    }
}

TEST(RegselFit, AnExactFullFitLeavesCpMissing)
{
    const Columns small = readColumns(orvan::test::dataFile("regsel", "small.csv"));
    // Index 1 of the result, used below, is the model with x1 alone.
    const SubsetSearch search = SearchAllSubsets(inputOf(small, "exact", {"x1", "x2", "x3"}));
    ASSERT_EQ(search.error, SubsetError::kNone);
    // An exact 0 is required, not a tiny remainder from rounding: a remainder would give a nonzero
    // full MSE, and Cp would be computed by dividing by it.
    EXPECT_EQ(search.fullSSE, 0.0);
    EXPECT_EQ(search.fullMse, 0.0);
    const ModelStatistics s = StatisticsOf(search.sse[1], 1, 1, search.cases, search.totalSS, search.fullMse);
    EXPECT_EQ(s.cp, kRegselMissing);
    // The model's own MSE is positive, so the missing Cp comes from the full model's MSE of 0
    // alone.
    EXPECT_GT(s.mse, 0.0);
}

TEST(RegselFit, InputThatCannotBeFittedIsRefused)
{
    const Columns longley = readColumns(orvan::test::sharedFile("data/longley.csv"));
    const Columns small = readColumns(orvan::test::dataFile("regsel", "small.csv"));
    // Seven cases for seven coefficients leave no degrees of freedom for error, hence no MSE for
    // the full model.
    SubsetSearchInput fewCases = inputOf(longley, "Employed", kLongley);
    fewCases.excluded.assign(16, 1);
    for (int i = 0; i < 7; ++i)
        fewCases.excluded[static_cast<std::size_t>(i)] = 0; // 7 cases for 6 candidates and the constant
    SubsetSearchInput zeroWeight = inputOf(longley, "Employed", kLongley);
    zeroWeight.weights.assign(16, 1.0);
    zeroWeight.weights[4] = 0.0;
    // This starts from the input with the zero weight and overwrites that same entry, so no zero
    // remains and only the effect of a missing weight is tested.
    SubsetSearchInput missingWeight = zeroWeight;
    missingWeight.weights[4] = kRegselMissing; // the row is only left out
    SubsetSearchInput tooMany = inputOf(small, "y", {});
    // The 27 identical columns are also collinear, so the expected error shows that the number of
    // candidates is checked before collinearity.
    tooMany.x.assign(27, small.at("x1"));
    SubsetSearchInput constantAfterExclusion = inputOf(small, "y", {"x1", "x2"});
    constantAfterExclusion.x[1] = std::vector<double>(12, 2.0);
    constantAfterExclusion.x[1][0] = 3.0;
    // A single flag covers the first row only, and the rows after it count as included. Without
    // row 1, whose value is 3, the column is 2 throughout.
    constantAfterExclusion.excluded = {1};
    struct Case {
        const char* what;
        SubsetSearchInput input;
        SubsetError error;
        int variable;
    };
    // The last field is the index of the candidate at fault, or -1 when no single candidate is, as
    // with a constant dependent variable. Of twins the later one is reported: index 2, not 0.
    const Case cases[] = {
        {"cases = candidates + 1", fewCases, SubsetError::kTooFewCases, -1},
        {"a weight of 0", zeroWeight, SubsetError::kWeightNotPositive, -1},
        {"a missing weight", missingWeight, SubsetError::kNone, -1},
        {"27 candidates", tooMany, SubsetError::kTooManyCandidates, -1},
        {"constant over the cases", constantAfterExclusion, SubsetError::kConstant, 1},
        {"constant column", inputOf(small, "y", {"x1", "k"}), SubsetError::kConstant, 1},
        {"constant dependent", inputOf(small, "k", {"x1"}), SubsetError::kConstant, -1},
        {"a combination", inputOf(small, "y", {"x1", "x2", "exact", "x3"}), SubsetError::kCollinear, 2},
        {"twins", inputOf(small, "y", {"x1", "x3", "x1"}), SubsetError::kCollinear, 2},
    };
    for (const Case& c : cases) {
        const SubsetSearch search = SearchAllSubsets(c.input);
        EXPECT_EQ(search.error, c.error) << c.what;
        // For accepted input the variable field is not checked.
        if (c.error != SubsetError::kNone) {
            EXPECT_EQ(search.variable, c.variable) << c.what;
        }
    }
}

} // namespace
} // namespace briskel

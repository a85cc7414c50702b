// The effects fit of a designed experiment: R's npk experiment (six blocks, main effects and
// two-factor interactions) against lm, the same responses raised by 1e8, and the fit's
// refusals and labels on small designs.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "modules/design/effects_fit.h"
#include "tests/support/csv_table.h"
#include "tests/support/test_support.h"

namespace dumarel {
namespace {

using orvan::test::dataFile;
constexpr double kMissing = -32768.0;

std::vector<std::vector<std::string>> csv(const std::filesystem::path& file)
{
    return orvan::test::readCsv(file).rows;
}

// npk: factors N, P, K coded -1/+1 from 0/1, blocks, the yields raised by `shift`.
EffectsFitInput npk(double shift)
{
    EffectsFitInput in;
    in.factors = 3;
    in.factorNames = {"N", "P", "K"};
    for (const auto& row : csv(dataFile("shared", "data/npk.csv"))) {
        in.blocks.push_back(std::stod(row[0]));
        for (int f = 1; f <= 3; ++f)
            in.coded.push_back(2.0 * std::stod(row[static_cast<std::size_t>(f)]) - 1.0);
        in.response.push_back(std::stod(row[4]) + shift);
    }
    in.candidates = {"A", "B", "C", "AB", "AC", "BC"};
    in.included.assign(6, 1);
    return in;
}

TEST(EffectsFit, NpkAgreesWithLm)
{
    std::map<std::string, double> r;
    for (const auto& row : csv(dataFile("design", "npk_effects.csv")))
        r[row[0]] = std::stod(row[1]);
    const auto rows = csv(dataFile("design", "npk_rows.csv"));
    const std::vector<std::string> terms{"N", "P", "K", "N:P", "N:K", "P:K"};
    // Raised by 1e8 the response keeps the digits of its sums of squares.
    for (const double shift : {0.0, 1e8}) {
        const EffectsFit fit = FitEffects(npk(shift));
        ASSERT_EQ(fit.error, 0);
        const double tolerance = shift == 0.0 ? 1e-10 : 1e-6;
        EXPECT_EQ(fit.labels, (std::vector<std::string>{"average", "A:N", "B:P", "C:K", "AB", "AC", "BC", "block",
                                                        "block", "block", "block", "block"}));
        EXPECT_EQ(fit.observations, 24);
        EXPECT_EQ(fit.blockDf, 5);
        EXPECT_EQ(fit.confounded, 0);
        EXPECT_NEAR(fit.effects[0], r["constant"] + shift, tolerance * (1.0 + shift));
        for (std::size_t j = 0; j < terms.size(); ++j) {
            EXPECT_NEAR(fit.effects[j + 1], r["effect_" + terms[j]], tolerance) << terms[j] << " " << shift;
            EXPECT_NEAR(fit.effectErrors[j + 1], r["se_" + terms[j]], tolerance) << terms[j];
            EXPECT_NEAR(fit.effectSS[j + 1], r["ss_" + terms[j]], tolerance * 100) << terms[j];
        }
        EXPECT_NEAR(fit.effectSS[7], r["ss_blocks"], tolerance * 100);
        EXPECT_NEAR(fit.errorSS, r["error_ss"], tolerance * 100);
        EXPECT_EQ(fit.errorDf, r["error_df"]);
        EXPECT_NEAR(fit.totalSS, r["total_ss"], tolerance * 100);
        EXPECT_NEAR(fit.meanAbsoluteError, r["mean_absolute_error"], tolerance);
        EXPECT_NEAR(fit.durbinWatson, r["durbin_watson"], tolerance);
        // On the 0/1 scale of the sheet: the centre is the constant; half-way to N's high level
        // adds a quarter of its effect.
        const std::vector<double> low(3, 0.0);
        const std::vector<double> high(3, 1.0);
        EXPECT_NEAR(EvaluateModel(fit, std::vector<double>{0.5, 0.5, 0.5}, low, high), r["constant"] + shift,
                    tolerance * (1.0 + shift));
        EXPECT_NEAR(EvaluateModel(fit, std::vector<double>{0.75, 0.5, 0.5}, low, high) -
                        EvaluateModel(fit, std::vector<double>{0.5, 0.5, 0.5}, low, high),
                    r["effect_N"] / 4.0, tolerance);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_NEAR(fit.fitted[i] - shift, std::stod(rows[i][0]), tolerance) << i;
            EXPECT_NEAR(fit.residuals[i], std::stod(rows[i][1]), tolerance) << i;
            EXPECT_NEAR(fit.leverages[i], std::stod(rows[i][2]), 1e-12) << i;
        }
    }
}

// A 2^3 in standard order, the response y = A + 2B + the row number's parity.
EffectsFitInput cube(std::vector<std::string> candidates)
{
    EffectsFitInput in;
    in.factors = 3;
    in.factorNames = {"A", "B", "C"};
    for (int r = 0; r < 8; ++r) {
        const double a = r & 1 ? 1.0 : -1.0;
        const double b = r & 2 ? 1.0 : -1.0;
        const double c = r & 4 ? 1.0 : -1.0;
        in.coded.insert(in.coded.end(), {a, b, c});
        in.response.push_back(a + 2.0 * b + (r % 3 == 0 ? 0.5 : 0.0));
        in.blocks.push_back(1.0);
    }
    in.included.assign(candidates.size(), 1);
    in.candidates = std::move(candidates);
    return in;
}

TEST(EffectsFit, AliasesRefusalsAndBlocks)
{
    // The half fraction C = AB: AB merges into C's label.
    EffectsFitInput half = cube({"A", "B", "C", "AB"});
    for (int r = 0; r < 8; ++r)
        half.coded[static_cast<std::size_t>(3 * r + 2)] =
            half.coded[static_cast<std::size_t>(3 * r)] * half.coded[static_cast<std::size_t>(3 * r + 1)];
    const EffectsFit aliased = FitEffects(half);
    EXPECT_EQ(aliased.confounded, 1);
    EXPECT_EQ(aliased.labels, (std::vector<std::string>{"average", "A:A", "B:B", "C:C+AB"}));

    struct Refusal {
        const char* what;
        EffectsFitInput input;
        int error;
    };
    EffectsFitInput constant = cube({"A"});
    constant.response.assign(8, 3.0);
    EffectsFitInput square = cube({"A", "AA"});
    EffectsFitInput crowded = cube({"A", "B", "C", "AB", "AC", "BC", "ABC"});
    crowded.blocks = {1, 2, 1, 2, 1, 2, 1, 2};
    std::vector<Refusal> refusals{{"constant response", constant, 1042},
                                  {"square of a two-level factor", square, 1008},
                                  {"more columns than rows", crowded, 1064}};
    for (const Refusal& c : refusals)
        EXPECT_EQ(FitEffects(c.input).error, c.error) << c.what;

    // Four blocks of two runs orthogonal to the main effects: the block columns correlate with
    // each other, which confounds nothing.
    EffectsFitInput blocked = cube({"A", "B", "C"});
    for (int r = 0; r < 8; ++r) {
        const double a = blocked.coded[static_cast<std::size_t>(3 * r)];
        const double b = blocked.coded[static_cast<std::size_t>(3 * r + 1)];
        const double c = blocked.coded[static_cast<std::size_t>(3 * r + 2)];
        blocked.blocks[static_cast<std::size_t>(r)] = (a * b > 0 ? 1 : 2) + (b * c > 0 ? 0 : 2);
    }
    const EffectsFit orthogonal = FitEffects(blocked);
    ASSERT_EQ(orthogonal.error, 0);
    EXPECT_EQ(orthogonal.blockDf, 3);
    EXPECT_EQ(orthogonal.confounded, 0);
    blocked.ignoreBlocks = true;
    blocked.blocks.assign(8, kMissing);
    const EffectsFit ignored = FitEffects(blocked);
    EXPECT_EQ(ignored.blockDf, 0);
    EXPECT_EQ(ignored.observations, 8);
}

TEST(EffectsFit, PureErrorOnlyWhereRunsAreRepeated)
{
    // Without repeated runs the standard errors stay those of the residual.
    EffectsFitInput plain = cube({"A", "B", "C"});
    plain.pureErrorRequested = true;
    const EffectsFit noRepeats = FitEffects(plain);
    ASSERT_EQ(noRepeats.error, 0);
    EXPECT_EQ(noRepeats.pureErrorDf, 0.0);
    EXPECT_FALSE(noRepeats.pureErrorAvailable);
    EXPECT_NEAR(noRepeats.effectErrors[1], 2.0 * std::sqrt(noRepeats.errorMeanSquare / 8.0), 1e-12);
    // Three centre runs 1, 2, 4 give 2 d.f. and the sum of squares about their mean 14/3.
    EffectsFitInput centred = plain;
    for (const double y : {1.0, 2.0, 4.0}) {
        centred.coded.insert(centred.coded.end(), {0.0, 0.0, 0.0});
        centred.response.push_back(y);
        centred.blocks.push_back(1.0);
    }
    const EffectsFit repeats = FitEffects(centred);
    ASSERT_EQ(repeats.error, 0);
    EXPECT_EQ(repeats.pureErrorDf, 2.0);
    EXPECT_NEAR(repeats.pureErrorSS, 14.0 / 3.0, 1e-12);
    EXPECT_NEAR(repeats.effectErrors[1], 2.0 * std::sqrt(14.0 / 3.0 / 2.0 / 8.0), 1e-12);
}

} // namespace
} // namespace dumarel

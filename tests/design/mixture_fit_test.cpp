// The mixture fit against R's lm on the augmented simplex-centroid design of three components:
// the sequential sums of squares, the quadratic model's coefficients, standard errors,
// correlations, fitted values and leverages; the same on L-pseudo-components and with a
// response near 1e8; three blocks by their -1/+1/0 codes; pure error of replicates; the blend
// check and the fit's refusals.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "modules/design/mixture_fit.h"
#include "records/mixture_layout.h"
#include "tests/support/test_support.h"

namespace dumarel {
namespace {

namespace mx = records::mixture;
// Stands for an empty cell, both in the blends and in the response.
constexpr double kMissing = -32768.0;
constexpr double kThird = 1.0 / 3.0;

// R's values by name, each a vector (tests/data/design/mixture_fits.csv).
std::map<std::string, std::vector<double>> reference()
{
    // Values are appended in file order and the index column is read but not used, so the lookups
    // by position below rely on the file listing each name's values in sequence.
    std::map<std::string, std::vector<double>> values;
    std::ifstream in(orvan::test::dataFile("design", "mixture_fits.csv"));
    std::string line;
    // Skips the header, whose last field std::stod could not convert.
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::stringstream row(line);
        std::string name, index, value;
        std::getline(row, name, ',');
        std::getline(row, index, ',');
        std::getline(row, value, ',');
        values[name].push_back(std::stod(value));
    }
    return values;
}

// Vertices, edge midpoints, centroid, then the three blends halfway to a vertex. Each row belongs
// to the response at the same index.
const std::vector<std::vector<double>> kBlends = {
    {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.5, 0.5, 0}, {0.5, 0, 0.5}, {0, 0.5, 0.5}, {kThird, kThird, kThird},
    {2.0 / 3, 1.0 / 6, 1.0 / 6}, {1.0 / 6, 2.0 / 3, 1.0 / 6}, {1.0 / 6, 1.0 / 6, 2.0 / 3}};
const std::vector<double> kResponse = {11.8, 14.9, 8.3, 16.6, 8.1, 12.4, 13.2, 12.9, 14.7, 10.2};

// The ten blends as an input for the fit, squeezed into the region above the lower bounds. With
// lows 0.1, 0.2, 0.3 the free share is 0.4, so the blend 1, 0, 0 becomes 0.5, 0.2, 0.3. Its
// pseudo-components are again 1, 0, 0, which lets one set of reference values serve both cases.
// The shift moves the response alone.
MixtureFitInput simplex(std::vector<double> low = {0, 0, 0}, std::vector<double> high = {1, 1, 1}, double shift = 0.0)
{
    MixtureFitInput in;
    in.components = 3;
    in.componentNames = {"A", "B", "C"};
    double lowSum = 0.0;
    for (const double l : low)
        lowSum += l;
    for (std::size_t r = 0; r < kBlends.size(); ++r) {
        for (std::size_t i = 0; i < 3; ++i)
            in.values.push_back(low[i] + (1.0 - lowSum) * kBlends[r][i]);
        in.response.push_back(kResponse[r] + shift);
        in.blocks.push_back(1.0);
    }
    // Moved only after the loop above has read the lower bounds.
    in.low = std::move(low);
    in.high = std::move(high);
    in.total = 1.0;
    in.included.assign(BuildMixtureTerms(3).size(), 1);
    in.modelType = mx::kQuadratic;
    return in;
}

// The tolerance is relative for values above 1 in size and absolute below, so an expected value of
// zero does not demand an exact match.
void expectNear(double actual, double expected, double relative, const std::string& what)
{
    EXPECT_NEAR(actual, expected, relative * std::max(std::fabs(expected), 1.0)) << what;
}

// Terms A, B, C, AB, AC, BC sit at candidate indexes 1 to 6.
void expectQuadraticModel(const MixtureFit& fit, const std::map<std::string, std::vector<double>>& r,
                          const std::string& tag, double shift, double relative)
{
    // In the blocked model R lists the two block coefficients at 3 and 4, between the linear terms
    // and the products, so the products move on to 5, 6 and 7.
    const std::vector<std::size_t> coefficient = tag == "blocked" ? std::vector<std::size_t>{0, 1, 2, 5, 6, 7}
                                                                   : std::vector<std::size_t>{0, 1, 2, 3, 4, 5};
    // Because the proportions add up to 1, a constant added to the response goes in full into each
    // of the three linear coefficients and leaves the products as they were.
    for (std::size_t t = 0; t < 6; ++t) {
        // A response near 1e8 carries its values to 1.5e-8 only.
        EXPECT_NEAR(fit.coefficients[t + 1], r.at(tag + ".coef")[coefficient[t]] + (t < 3 ? shift : 0.0),
                    relative * std::max(std::fabs(r.at(tag + ".coef")[coefficient[t]]), 1.0) + 1e-15 * shift)
            << tag << " coefficient " << fit.terms[t];
        expectNear(fit.errors[t + 1], r.at(tag + ".se")[coefficient[t]], 1e-7, tag + " error " + fit.terms[t]);
    }
    for (std::size_t row = 0; row < r.at(tag + ".fitted").size(); ++row) {
        EXPECT_NEAR(fit.model.fitted[row], r.at(tag + ".fitted")[row] + shift,
                    relative * std::fabs(r.at(tag + ".fitted")[row]) + 1e-15 * shift)
            << tag << " fitted";
        // Leverages depend on the blends and not on the response, so no shift enters here.
        expectNear(fit.model.leverages[row], r.at(tag + ".hat")[row], 1e-9, tag + " leverage");
    }
}

TEST(MixtureFit, SimplexCentroidAgreesWithR)
{
    const auto r = reference();
    const MixtureFit fit = FitScheffeModels(simplex());
    ASSERT_EQ(fit.error, 0);
    const MixtureSequence& s = fit.sequence;
    // Order of the entries: mean, blocks, linear, quadratic, special cubic, error, raw total.
    // Entry 1 is read by the blocked test.
    const std::vector<double>& seq = r.at("simplex.seq");
    expectNear(s.meanSS, seq[0], 1e-12, "mean");
    expectNear(s.linearSS, seq[2], 1e-10, "linear");
    expectNear(s.quadraticSS, seq[3], 1e-10, "quadratic");
    expectNear(s.specialCubicSS, seq[4], 1e-9, "special cubic");
    expectNear(s.residualSS, seq[5], 1e-9, "error");
    expectNear(s.rawTotalSS, seq[6], 1e-12, "total");
    // The degrees of freedom use up the ten runs: 1 for the mean, then 2 + 3 + 1 + 0 and 3 for
    // error. The sequence goes past the quadratic model asked for, up to the highest order the
    // blends can estimate.
    EXPECT_EQ(s.linearDf, 2);
    EXPECT_EQ(s.quadraticDf, 3);
    EXPECT_EQ(s.specialCubicDf, 1);
    EXPECT_EQ(s.cubicDf, 0) << "the cubic terms are not estimable on ten blends";
    EXPECT_EQ(s.residualDf, 3);
    EXPECT_EQ(fit.maxModel, mx::kSpecialCubic);
    EXPECT_EQ(fit.modelOrder, mx::kQuadratic);
    expectQuadraticModel(fit, r, "simplex", 0.0, 1e-9);
    const std::vector<double>& anova = r.at("simplex.anova");
    expectNear(fit.model.totalSS - fit.model.errorSS, anova[0], 1e-9, "model SS");
    EXPECT_EQ(fit.model.errorDf, anova[3]);
    // The coefficients' correlations from the swept matrix.
    const std::size_t stride = fit.terms.size() + 1;
    // A correlation is v_ij / sqrt(v_ii * v_jj), in which the error variance cancels, so the
    // unscaled inverse will do. Row and column 0 are skipped because terms start at 1.
    for (std::size_t i = 0; i < 6; ++i)
        for (std::size_t j = 0; j < 6; ++j) {
            const double v = fit.inverse[(i + 1) * stride + j + 1] /
                             std::sqrt(fit.inverse[(i + 1) * stride + i + 1] * fit.inverse[(j + 1) * stride + j + 1]);
            expectNear(v, r.at("simplex.corr")[j * 6 + i], 1e-9, "correlation");
        }
}

TEST(MixtureFit, PseudoComponentsAndALargeResponseKeepTheFit)
{
    const auto r = reference();
    struct Case {
        std::vector<double> low, high;
        double shift;
        double relative;
    };
    // The first case has bounds that leave 0.4 to share out. In the second the response is so
    // large that neighbouring doubles lie 1.5e-8 apart, and sums of squares taken without centring
    // would lose the small differences.
    const Case cases[] = {{{0.1, 0.2, 0.3}, {0.5, 0.6, 0.7}, 0.0, 1e-9}, {{0, 0, 0}, {1, 1, 1}, 1e8, 1e-9}};
    for (const Case& c : cases) {
        const MixtureFit fit = FitScheffeModels(simplex(c.low, c.high, c.shift));
        ASSERT_EQ(fit.error, 0);
        // The first run's A maps back to (0.5 - 0.1) / 0.4 = 1 in the first case.
        EXPECT_NEAR(fit.pseudo[0], 1.0, 1e-12);
        expectNear(fit.sequence.quadraticSS, r.at("simplex.seq")[3], 1e-7, "quadratic SS");
        expectNear(fit.sequence.residualSS, r.at("simplex.seq")[5], 1e-6, "error SS");
        expectQuadraticModel(fit, r, "simplex", c.shift, c.relative);
    }
}

// Repeats the three vertices and the centroid as runs 11 to 14. The blocks are assigned whole,
// since simplex() filled in ten ones only. The repeats are all in block 3, while their first runs
// are in block 1 or 2.
MixtureFitInput replicated()
{
    MixtureFitInput in = simplex();
    const double extra[] = {12.1, 15.3, 8.0, 13.5};
    const std::size_t rows[] = {0, 1, 2, 6};
    for (std::size_t e = 0; e < 4; ++e) {
        for (std::size_t i = 0; i < 3; ++i)
            in.values.push_back(kBlends[rows[e]][i]);
        in.response.push_back(extra[e]);
    }
    in.blocks = {1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3};
    return in;
}

TEST(MixtureFit, BlocksEnterByTheirCodes)
{
    const auto r = reference();
    const MixtureFit fit = FitScheffeModels(replicated());
    ASSERT_EQ(fit.error, 0);
    const std::vector<double>& seq = r.at("blocked.seq");
    expectNear(fit.sequence.blocksSS, seq[1], 1e-10, "blocks");
    expectNear(fit.sequence.linearSS, seq[2], 1e-10, "linear");
    expectNear(fit.sequence.quadraticSS, seq[3], 1e-10, "quadratic");
    expectNear(fit.sequence.residualSS, seq[5], 1e-9, "error");
    // Three blocks take two coded columns.
    EXPECT_EQ(fit.sequence.blocksDf, 2);
    expectQuadraticModel(fit, r, "blocked", 0.0, 1e-9);
    expectNear(fit.blockCoefficients[0], r.at("blocked.coef")[3], 1e-9, "first block");
    expectNear(fit.blockCoefficients[1], r.at("blocked.coef")[4], 1e-9, "second block");
}

TEST(MixtureFit, PureErrorOfReplicatedBlends)
{
    const auto r = reference();
    MixtureFitInput in = replicated();
    // No blend is repeated within a block, so the replicates are compared across blocks. Each pair
    // adds half its squared difference: 0.045 + 0.08 + 0.045 + 0.045 = 0.215 on 4 degrees of
    // freedom.
    in.ignoreBlocks = true;
    in.pureErrorRequested = true;
    const MixtureFit fit = FitScheffeModels(in);
    ASSERT_EQ(fit.error, 0);
    const std::vector<double>& lof = r.at("replicates.lof");
    expectNear(fit.model.errorSS, lof[0], 1e-9, "error SS");
    EXPECT_EQ(fit.model.errorDf, lof[1]);
    expectNear(fit.model.pureErrorSS, lof[2], 1e-9, "pure error SS");
    EXPECT_EQ(fit.model.pureErrorDf, lof[3]);
}

TEST(MixtureFit, ExcludedTermLeavesTheSequenceAndTheOrderIsCapped)
{
    MixtureFitInput in = simplex();
    // The inclusion flags count from 0, unlike the coefficients, which start at 1.
    in.included[5] = 0; // BC
    in.modelType = mx::kCubic;
    const MixtureFit fit = FitScheffeModels(in);
    ASSERT_EQ(fit.error, 0);
    // The exclusion does not reach the sequential table: the quadratic stage still has its three
    // products.
    EXPECT_EQ(fit.sequence.quadraticDf, 3);
    // Cubic was asked for, but these ten blends support no more than the special cubic.
    EXPECT_EQ(fit.modelOrder, mx::kSpecialCubic);
    // Entry 5 here and coefficient 6 below are the same term, BC. A term left out reports a
    // coefficient of exactly zero.
    EXPECT_EQ(fit.fitted[5], 0);
    EXPECT_EQ(fit.fitted[6], 1);
    EXPECT_EQ(fit.coefficients[6], 0.0);
    // Seven terms up to ABC, less BC, leave six.
    EXPECT_EQ(fit.model.errorDf, 10 - 6);
}

TEST(MixtureFit, TwoComponentsReachTheCubicStage)
{
    MixtureFitInput in;
    in.components = 2;
    in.low = {0, 0};
    in.high = {1, 1};
    // Five distinct blends, three of them run twice, are enough for the four terms A, B, AB and
    // AB(A-B).
    for (const double a : {1.0, 0.0, 0.5, 2.0 / 3, 1.0 / 3, 0.5, 1.0, 0.0})
        in.values.insert(in.values.end(), {a, 1.0 - a});
    in.response = {3, 5, 6, 5.1, 6.3, 6.2, 3.2, 4.8};
    in.blocks.assign(8, 1.0);
    in.included.assign(BuildMixtureTerms(2).size(), 1);
    in.modelType = mx::kCubic;
    const MixtureFit fit = FitScheffeModels(in);
    ASSERT_EQ(fit.error, 0);
    EXPECT_EQ(fit.maxModel, mx::kCubic);
    // A special cubic term needs three components, so that stage is empty here.
    EXPECT_EQ(fit.sequence.specialCubicDf, 0);
    EXPECT_EQ(fit.sequence.cubicDf, 1);
    // R: the cubic term's sequential SS and the residual of lm(y ~ -1 + A + B + A:B + I(A*B*(A-B))).
    EXPECT_NEAR(fit.sequence.cubicSS, 0.1705263157894734, 1e-12);
    EXPECT_NEAR(fit.model.errorSS, 0.0909278350515468, 1e-12);
}

TEST(MixtureFit, BlendCheck)
{
    struct Case {
        std::vector<double> blend; // two components, total 100, limits 10 to 95
        bool bad;
    };
    // A sum of 100.9 passes and 101.2 does not, so the total has some slack, but the limits have
    // none: 9.999 fails against 10, while exactly 10 is accepted. The blend 95, 5 adds up to 100
    // and fails on its second component.
    const Case cases[] = {{{50, 50.9}, false}, {{50, 51.2}, true}, {{9.999, 90}, true},
                          {{50, kMissing}, true}, {{95, 5}, true}, {{10, 90}, false}};
    for (const Case& c : cases) {
        std::vector<double> values = c.blend;
        values.insert(values.end(), {kMissing, kMissing}); // a trailing empty row
        const BlendCheck check = CheckMixtureBlends(2, values, 2, std::vector<double>{10, 10},
                                                    std::vector<double>{95, 95}, 100.0);
        // The empty row at the end is not counted as a blend, nor reported as a bad one.
        EXPECT_EQ(check.lastBlendRow, 1);
        EXPECT_EQ(check.badRows.size(), c.bad ? 1u : 0u) << c.blend[0] << " " << c.blend[1];
    }
    // The rows add up to 1.1, 1.0 and 1.2, so the first and third are bad. Row numbers start at 1.
    const BlendCheck two = CheckMixtureBlends(3, std::vector<double>{0.6, 0.3, 0.2, 0.2, 0.3, 0.5, 0.5, 0.5, 0.2}, 3,
                                              std::vector<double>{0, 0, 0}, std::vector<double>{1, 1, 1}, 1.0);
    EXPECT_EQ(two.badRows, (std::vector<int>{1, 3}));
    EXPECT_EQ(BadBlendText(two, "The following rows have bad blends: "),
              "The following rows have bad blends: \r\n   1\n   3\n\r\n");
}

TEST(MixtureFit, Refusals)
{
    struct Case {
        const char* what;
        void (*change)(MixtureFitInput&);
        int error;
    };
    // Each change starts from the input that fits without error above, so the code returned comes
    // from that change alone.
    const Case cases[] = {
        {"no response", [](MixtureFitInput& in) { in.response.assign(10, kMissing); }, 3},
        {"one response", [](MixtureFitInput& in) { in.response.assign(10, kMissing); in.response[2] = 4; },
         mx::kNotEnoughDataError},
        {"constant response", [](MixtureFitInput& in) { in.response.assign(10, 7.0); }, mx::kConstantResponseError},
        {"bad blend", [](MixtureFitInput& in) { in.values[0] = 0.9; }, mx::kBadBlendError},
        {"33 blocks",
         [](MixtureFitInput& in) {
             in = simplex();
             // Ten runs cannot hold 33 blocks. Three more copies make 40, and r % 33 then takes
             // each value from 0 to 32.
             for (int copy = 0; copy < 3; ++copy)
                 for (std::size_t r = 0; r < 10; ++r) {
                     in.values.insert(in.values.end(), kBlends[r].begin(), kBlends[r].end());
                     in.response.push_back(kResponse[r] + copy);
                 }
             in.blocks.resize(in.response.size());
             for (std::size_t r = 0; r < in.blocks.size(); ++r)
                 in.blocks[r] = static_cast<double>(r % 33);
         },
         mx::kTooManyBlocksError},
        {"more columns than runs",
         [](MixtureFitInput& in) {
             // Leaves the three vertices, each in its own block: 3 runs against six quadratic
             // terms and two block columns.
             in.values.resize(9);
             in.response = {1, 2, 3};
             in.blocks = {1, 2, 3};
         },
         mx::kTooManyColumnsError},
    };
    for (const Case& c : cases) {
        MixtureFitInput in = simplex();
        c.change(in);
        EXPECT_EQ(FitScheffeModels(in).error, c.error) << c.what;
    }
}

TEST(MixtureFit, TermsInTheirOrder)
{
    EXPECT_EQ(BuildMixtureTerms(3), (std::vector<std::string>{"A", "B", "C", "AB", "AC", "BC", "ABC", "AB(A-B)",
                                                              "AC(A-C)", "BC(B-C)"}));
    // For 12 components: 12 linear terms, 66 products, 220 triples and 66 cubic differences, 364
    // in all, which equals C(14, 3).
    EXPECT_EQ(BuildMixtureTerms(12).size(), 14u * 13u * 12u / 6u);
}

} // namespace
} // namespace dumarel

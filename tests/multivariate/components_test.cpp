// Principal components and factor analysis against R's eigen(), prcomp() and rotations to the
// optimum of each criterion.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "modules/multivariate/components.h"
#include "modules/multivariate/error_ids.h"
#include "tests/multivariate/reference_tables.h"

namespace {

using polmare::test::Column;
using polmare::test::DataSet;
using polmare::test::EqualUpToSign;
using polmare::test::ReadDataSet;
using polmare::test::ReadReference;

// Checks ExtractComponents for principal components and factor analysis, and
// CheckCommunalityColumn for its input rules. Most tests read a data set, pass named columns
// through extract() and compare eigenvalues, weights, scores, communalities or loadings with
// reference tables; the others build small columns by hand. Eigenvectors and rotated factors are
// determined only up to sign, and rotated factors also up to order, so the comparisons allow for
// that. Matrices are flat and row-major, one row per variable, while scores are held as one vector
// per component.
const std::vector<std::string> kArrests{"Murder", "Assault", "UrbanPop", "Rape"};
const std::vector<std::string> kAir{"Ozone", "Solar.R", "Wind", "Temp"};
const std::vector<std::string> kSwiss{"Fertility", "Agriculture", "Examination", "Education", "Catholic",
                                      "Infant.Mortality"};
const std::vector<std::string> kMtcars{"mpg", "cyl", "disp", "hp", "drat", "wt", "qsec", "vs", "am", "gear", "carb"};
const std::vector<std::string> kLife{"sr", "pop15", "pop75", "dpi", "ddpi"};
const std::vector<std::string> kIris{"Sepal.Length", "Sepal.Width", "Petal.Length", "Petal.Width"};

// Shared way into ExtractComponents. A null factors pointer asks for plain principal components.
// The default kept of -1 leaves the number of components to the settings' own rule, because
// givenNumber is set only for a positive count.
polmare::Extraction extract(const DataSet& set, const std::vector<std::string>& names, bool standardize,
                            bool pairwise = false, const polmare::FactorSettings* factors = nullptr, int kept = -1)
{
    const auto columns = set.columns(names);
    polmare::ExtractionSettings settings;
    settings.standardize = standardize;
    settings.pairwise = pairwise;
    settings.givenNumber = kept > 0;
    settings.numberToExtract = kept;
    return polmare::ExtractComponents(columns, set.rows, settings, factors);
}

// Covers correlation and covariance matrices, and for airquality, which has missing values, both
// pairwise and complete rows. The case name is also the key of its reference rows.
TEST(ExtractComponents, EigenvaluesMatchCorrelationAndCovarianceMatrices)
{
    struct Case {
        const char* name;
        const char* data;
        const std::vector<std::string>* columns;
        bool standardize;
        bool pairwise;
    };
    const Case cases[] = {
        {"usarrests_cor", "USArrests", &kArrests, true, false},
        {"usarrests_cov", "USArrests", &kArrests, false, false},
        {"airquality_pairwise_cor", "airquality", &kAir, true, true},
        {"airquality_complete_cor", "airquality", &kAir, true, false},
        {"airquality_pairwise_cov", "airquality", &kAir, false, true},
        {"swiss_cor", "swiss", &kSwiss, true, false},
        {"mtcars_cor", "mtcars", &kMtcars, true, false},
        {"lifecyclesavings_cov", "LifeCycleSavings", &kLife, false, false},
        {"iris_cor", "iris", &kIris, true, false},
    };
    const auto reference = ReadReference("pca_eigenvalues.csv");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto x = extract(ReadDataSet(c.data), *c.columns, c.standardize, c.pairwise);
        ASSERT_EQ(x.errorId, 0);
        const auto expected = reference.select({c.name});
        // The sizes must agree before the loop indexes both lists.
        ASSERT_EQ(x.eigenvalues.size(), expected.size());
        // The tolerance scales with the first eigenvalue, the largest, because rounding errors in
        // an eigenvalue grow with the size of the whole matrix. A tolerance relative to a tiny
        // last eigenvalue would be too strict.
        for (std::size_t k = 0; k < expected.size(); ++k)
            EXPECT_NEAR(x.eigenvalues[k], expected[k], 1e-12 * expected[0]) << k;
    }
}

// Only one component is kept here, yet the weights and scores of all four are compared, so both
// must be filled for every component and not just for the kept ones.
TEST(ExtractComponents, WeightsAndScoresMatchPrcomp)
{
    const DataSet set = ReadDataSet("USArrests");
    const auto x = extract(set, kArrests, true);
    ASSERT_EQ(x.errorId, 0);
    EXPECT_EQ(x.kept, 1);
    EXPECT_EQ(x.completeRows, 50);
    const auto reference = ReadReference("pca_usarrests.csv");
    int rows = 0, cols = 0;
    const auto rotation = reference.matrix({"rotation"}, rows, cols);
    const auto scores = reference.matrix({"scores"}, rows, cols);
    for (int c = 0; c < 4; ++c) {
        // The sign of an eigenvector is arbitrary, so each column may match as it stands or
        // negated.
        EXPECT_TRUE(EqualUpToSign(Column(x.weights, 4, c), Column(rotation, 4, c), 1e-12)) << c;
        EXPECT_TRUE(EqualUpToSign(x.scores[static_cast<std::size_t>(c)], Column(scores, 4, c), 1e-12)) << c;
    }
}

// Feeds the correlation matrix computed from swiss back in as if typed into a sheet, and expects
// the same eigenvalues as from the data. Then it breaks the symmetry and expects the columns to be
// taken as observations.
TEST(ExtractComponents, TypedCorrelationMatrixIsDecomposedAsGiven)
{
    const auto fromData = extract(ReadDataSet("swiss"), kSwiss, true);
    ASSERT_EQ(fromData.errorId, 0);
    // The matrix typed into six columns of a longer sheet, the rows below it empty.
    const int rows = 10;
    // Ten rows for six variables: the four below the matrix stay at -32768 and must not keep it
    // from being recognized.
    std::vector<std::vector<double>> typed(6, std::vector<double>(rows, -32768.0));
    for (int i = 0; i < 6; ++i)
        for (int k = 0; k < 6; ++k)
            typed[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)] = fromData.matrix[static_cast<std::size_t>(i * 6 + k)];
    std::vector<std::span<const double>> columns(typed.begin(), typed.end());
    const auto x = polmare::ExtractComponents(columns, rows, {}, nullptr);
    ASSERT_EQ(x.errorId, 0);
    EXPECT_TRUE(x.matrixInput);
    // A matrix has no observations to compute scores from.
    EXPECT_TRUE(x.scores.empty());
    const auto expected = ReadReference("pca_eigenvalues.csv").select({"swiss_cor"});
    for (std::size_t k = 0; k < expected.size(); ++k)
        EXPECT_NEAR(x.eigenvalues[k], expected[k], 1e-12) << k;

    // One pair typed unequal: six observations of six variables.
    typed[1][0] += 0.01;
    columns.assign(typed.begin(), typed.end());
    // Entry (0, 1) now differs by 0.01 from its mirror (1, 0), which is enough to refuse the
    // columns as a matrix.
    EXPECT_FALSE(polmare::ExtractComponents(columns, rows, {}, nullptr).matrixInput);
}

// Each bad input must end in its error id, and a single variable must still work.
TEST(ExtractComponents, BadDataGivesItsErrorId)
{
    const std::vector<double> a{1, 2, 3, 4, 5, 6};
    const std::vector<double> b{2, 1, 4, 3, 6, 7};
    const std::vector<double> constant{3, 3, 3, 3, 3, 3};
    // Only rows 0, 2 and 5 are present, so columns that include this one have three complete rows.
    const std::vector<double> gappy{1, -32768.0, 2, -32768.0, -32768.0, 5};
    struct Case {
        const char* name;
        std::vector<const std::vector<double>*> columns;
        int rows;
        int errorId;
    };
    // The second case has three complete rows for four variables and a constant column as well;
    // the expected id shows that the shortage of rows takes precedence. A duplicated column makes
    // the matrix singular and is refused like a constant one.
    const Case cases[] = {
        {"fewer rows than variables", {&a, &b, &gappy}, 2, polmare::kNotEnoughData},
        {"fewer complete rows than variables", {&a, &b, &gappy, &constant}, 6, polmare::kNotEnoughData},
        {"constant column", {&a, &constant}, 6, polmare::kInvalidData},
        {"duplicated column", {&a, &b, &a}, 6, polmare::kInvalidData},
        {"one variable", {&b}, 6, 0},
    };
    for (const Case& c : cases) {
        std::vector<std::span<const double>> columns;
        for (const auto* column : c.columns)
            columns.emplace_back(*column);
        const auto x = polmare::ExtractComponents(columns, c.rows, {}, nullptr);
        EXPECT_EQ(x.errorId, c.errorId) << c.name;
        if (c.errorId == 0) {
            EXPECT_EQ(x.kept, 1);
            // The correlation matrix of one variable is just 1. The variance of b, about 5.37,
            // would show up here if the default settings did not standardize.
            EXPECT_DOUBLE_EQ(x.eigenvalues[0], 1.0);
        }
    }
}

// At least one component is kept however high the minimum eigenvalue, and no more than there are
// variables however many are asked for.
TEST(ExtractComponents, KeptCountStaysBetweenOneAndTheVariables)
{
    const DataSet set = ReadDataSet("USArrests");
    const auto columns = set.columns(kArrests);
    struct Case {
        bool givenNumber;
        int number;
        double minimum;
        int kept;
    };
    // The eigenvalues of four standardized variables add up to 4, so none can reach 5 and the
    // floor of one applies. A request for 9 is cut to 4, and a given number of -1 keeps all four.
    for (const Case c : {Case{false, -1, 5.0, 1}, Case{false, -1, 0.5, 2}, Case{true, 9, 1.0, 4}, Case{true, -1, 1.0, 4}}) {
        polmare::ExtractionSettings settings;
        settings.givenNumber = c.givenNumber;
        settings.numberToExtract = c.number;
        settings.minimumEigenvalue = c.minimum;
        EXPECT_EQ(polmare::ExtractComponents(columns, set.rows, settings, nullptr).kept, c.kept) << c.minimum;
    }
}

// Each reference column matched by one of ours, whatever their order, up to its sign.
void expectSameColumnsUpToOrderAndSign(const std::vector<double>& actual, const std::vector<double>& expected,
                                       int width, double tolerance)
{
    // Swapping two factors or flipping a sign leaves the rotation criterion unchanged, so the
    // position of a column carries no meaning.
    for (int c = 0; c < width; ++c) {
        ::testing::AssertionResult found = ::testing::AssertionFailure();
        // The search stops at the first match. If there is none, found keeps the message of the
        // last column tried, which the check below prints.
        for (int k = 0; k < width && !found; ++k)
            found = EqualUpToSign(Column(actual, width, k), Column(expected, width, c), tolerance);
        EXPECT_TRUE(found) << "reference column " << c;
    }
}

// Runs each combination of data, factor count and rotation twice: once to the optimum for a tight
// comparison and once with a tolerance that may stop the sweeps earlier.
TEST(ExtractComponents, FactorsAndRotationsMatchTheOptimumOfEachCriterion)
{
    struct Case {
        const char* name;
        const char* data;
        const std::vector<std::string>* columns;
        int factors;
        int method;
    };
    const Case cases[] = {
        {"swiss2", "swiss", &kSwiss, 2, polmare::kClassicalFactoring},
        {"swiss3", "swiss", &kSwiss, 3, polmare::kClassicalFactoring},
        {"mtcars3", "mtcars", &kMtcars, 3, polmare::kPrincipalComponentsMethod},
    };
    struct Rotation {
        const char* name;
        int rotation;
    };
    const Rotation rotations[] = {{"varimax", polmare::kVarimax},
                                  {"quartimax", polmare::kQuartimax},
                                  {"equamax", polmare::kEquamax}};
    const auto values = ReadReference("factor_values.csv");
    const auto loadings = ReadReference("factor_loadings.csv");
    for (const Case& c : cases) {
        for (const Rotation& r : rotations) {
            const std::string name = std::string(c.name) + "_" + r.name;
            int rows = 0, cols = 0;
            const auto expected = loadings.matrix({name}, rows, cols);
            // Combinations without reference loadings are passed over, so the table decides which
            // ones are tested.
            if (expected.empty())
                continue;
            SCOPED_TRACE(name);
            polmare::FactorSettings factors;
            factors.method = c.method;
            factors.rotation = r.rotation;
            // No tolerance: every sweep allowed is made, so the rotation reaches the optimum.
            factors.tolerance = 0;
            // With the tolerance at 0 this bounds the number of sweeps, so it has to be large
            // enough for the loadings to settle within 1e-12.
            factors.maxIterations = 200;
            const auto x = extract(ReadDataSet(c.data), *c.columns, true, false, &factors, c.factors);
            ASSERT_EQ(x.errorId, 0);
            // The loadings are read with c.factors as their row width, so the number kept has to
            // agree first.
            ASSERT_EQ(x.kept, c.factors);
            const auto initial = values.select({c.name, "initial"});
            const auto eigenvalues = values.select({c.name, "eigenvalue"});
            const auto final = values.select({c.name, "final"});
            for (std::size_t i = 0; i < initial.size(); ++i) {
                EXPECT_NEAR(x.initialCommunalities[i], initial[i], 1e-12);
                EXPECT_NEAR(x.eigenvalues[i], eigenvalues[i], 1e-12);
                EXPECT_NEAR(x.finalCommunalities[i], final[i], 1e-12);
                // These rotations are orthogonal and leave each row's sum of squares alone:
                // loadings of 0.6 and 0.3 give 0.36 + 0.09 = 0.45 before and after. The same
                // reference therefore serves both communalities.
                EXPECT_NEAR(x.rotated.communalities[i], final[i], 1e-12);
            }
            expectSameColumnsUpToOrderAndSign(x.rotated.loadings, expected, c.factors, 1e-12);
            // The user's tolerance of 1e-12 stops within the printed digits.
            factors.tolerance = 1e-12;
            const auto stopped = extract(ReadDataSet(c.data), *c.columns, true, false, &factors, c.factors);
            // A rotation stopped by its tolerance lies near the optimum, not on it, hence the
            // wider bound of 1e-7.
            expectSameColumnsUpToOrderAndSign(stopped.rotated.loadings, expected, c.factors, 1e-7);
        }
    }
}

// Recomputes scores by hand from the means, deviations and rotated loadings of the result, so the
// three must fit together with the scores.
TEST(ExtractComponents, FactorScoresAreStandardizedDataTimesRotatedLoadings)
{
    const DataSet set = ReadDataSet("swiss");
    polmare::FactorSettings factors;
    factors.method = polmare::kClassicalFactoring;
    const auto x = extract(set, kSwiss, true, false, &factors, 2);
    ASSERT_EQ(x.errorId, 0);
    ASSERT_EQ(x.scores.size(), 2U);
    const auto columns = set.columns(kSwiss);
    // The first and the last row of the data set, to catch a shift at either end.
    for (int row : {0, 46})
        for (std::size_t c = 0; c < 2; ++c) {
            double expected = 0;
            // Each variable is centred, divided by its deviation and weighted with its loading on
            // factor c. With two factors the loading of variable k stands at k * 2 + c.
            for (std::size_t k = 0; k < 6; ++k)
                expected += (columns[k][static_cast<std::size_t>(row)] - x.means[k]) / x.deviations[k] *
                            x.rotated.loadings[k * 2 + c];
            EXPECT_NEAR(x.scores[c][static_cast<std::size_t>(row)], expected, 1e-12);
        }
}

// A usable column has a value for each of the three variables, none missing and none negative.
TEST(CheckCommunalityColumn, RefusesShortMissingOrOutOfRangeColumns)
{
    struct Case {
        std::vector<double> column;
        bool standardize;
        bool valid;
    };
    // A communality is the part of a variable's variance that the factors share. For standardized
    // variables that variance is 1, so 1.2 is refused, while on the covariance scale the same
    // value is accepted.
    const Case cases[] = {
        {{0.5, 0.6, 0.7}, true, true},
        {{0.5, 0.6}, true, false},
        {{0.5, -32768.0, 0.7}, true, false},
        {{0.5, 1.2, 0.7}, true, false},
        {{0.5, 1.2, 0.7}, false, true},
        {{0.5, -0.1, 0.7}, false, false},
    };
    // The second entry is what varies between most cases, so it identifies a failure in the
    // message.
    for (const Case& c : cases)
        EXPECT_EQ(polmare::CheckCommunalityColumn(c.column, 3, c.standardize), c.valid)
            << c.column[1] << " " << c.standardize;
}

} // namespace

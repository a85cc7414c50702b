// Discriminant analysis and stepwise selection against R's lda() and Wilks' lambda of each
// model.

#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "modules/multivariate/discriminant.h"
#include "modules/multivariate/error_ids.h"
#include "tests/multivariate/reference_tables.h"

namespace {

using polmare::test::Column;
using polmare::test::DataSet;
using polmare::test::EqualUpToSign;
using polmare::test::ReadDataSet;
using polmare::test::ReadReference;

// The order of these names matters: the reference tables lay out coefficients by variable and give
// the variables entered, removed and kept as plain numbers, so reordering a list breaks the
// comparisons.
const std::vector<std::string> kIris{"Sepal.Length", "Sepal.Width", "Petal.Length", "Petal.Width"};
const std::vector<std::string> kCars{"mpg", "disp", "hp", "drat", "wt"};
const std::vector<std::string> kCarsStepwise{"mpg", "disp", "hp", "drat", "wt", "qsec", "vs", "am", "gear", "carb"};

// Hands the species over as text: isText makes the analysis group by codes, and values stays
// empty.
polmare::ClassificationFactor irisSpecies(const DataSet& set)
{
    polmare::ClassificationFactor factor;
    factor.isText = true;
    factor.codes = set.texts.at("Species");
    return factor;
}

// The numeric counterpart of irisSpecies: only values is filled and isText keeps its default, so
// the cylinder counts themselves become the groups.
polmare::ClassificationFactor carCylinders(const DataSet& set)
{
    polmare::ClassificationFactor factor;
    factor.values = set.numbers.at("cyl");
    return factor;
}

// Runs one analysis for each case and checks its result, then passes that result on to
// DiscriminantScores and DiscriminantFunctionTests, so a wrong eigenvalue or coefficient also
// shows up in what is derived from it. The two cases cover a text factor with equal priors and a
// numeric factor with priors from the group sizes.
TEST(ComputeDiscriminant, MatchesLdaWithEqualAndGroupSizePriors)
{
    struct Case {
        const char* name;
        const char* data;
        const std::vector<std::string>* variables;
        // A function rather than a ready factor, because the data set it reads from is loaded only
        // inside the loop.
        polmare::ClassificationFactor (*factor)(const DataSet&);
        int priors;
    };
    const Case cases[] = {
        {"iris", "iris", &kIris, irisSpecies, polmare::kEqualPriors},
        {"mtcars_cyl", "mtcars", &kCars, carCylinders, polmare::kGroupSizePriors},
    };
    const auto reference = ReadReference("discriminant.csv");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DataSet set = ReadDataSet(c.data);
        const auto columns = set.columns(*c.variables);
        polmare::DiscriminantSettings settings;
        settings.priors = c.priors;
        const auto d = polmare::ComputeDiscriminant(c.factor(set), columns, set.rows, settings);
        // Stops here on an error, since the checks below index the result's vectors by the sizes
        // of the reference tables.
        ASSERT_EQ(d.errorId, 0);
        const int g = d.groups;
        const int m = d.modelSize;
        const auto eigenvalues = reference.select({c.name, "eigenvalue"});
        ASSERT_EQ(d.functions, static_cast<int>(eigenvalues.size()));
        // The bound scales with the largest eigenvalue, not with each one, because rounding in an
        // eigenvalue decomposition is relative to the size of the whole matrix. A small second
        // eigenvalue is therefore not held to ten digits of its own.
        for (std::size_t k = 0; k < eigenvalues.size(); ++k)
            EXPECT_NEAR(d.eigenvalues[k], eigenvalues[k], 1e-10 * eigenvalues[0]);

        // Each matrix() call below overwrites these two with the shape of the table it read.
        int rows = 0, cols = 0;
        const auto coefficients = reference.matrix({c.name, "coefficients"}, rows, cols);
        // Compared as one flat sequence, so both sides must use the same layout of variables and
        // groups. The bound is relative to each value because coefficients of different variables
        // can differ widely in size.
        for (std::size_t i = 0; i < coefficients.size(); ++i)
            EXPECT_NEAR(d.classificationCoefficients[i], coefficients[i], 1e-10 * std::fabs(coefficients[i]));
        const auto constants = reference.select({c.name, "constant"});
        for (int j = 0; j < g; ++j)
            EXPECT_NEAR(d.classificationConstants[static_cast<std::size_t>(j)], constants[static_cast<std::size_t>(j)],
                        1e-10 * std::fabs(constants[static_cast<std::size_t>(j)]));

        // The loop below uses cols for both tables, and by then it holds the width of the scores.
        // This works as long as both have one column for each function.
        const auto scaling = reference.matrix({c.name, "scaling"}, rows, cols);
        const auto scores = reference.matrix({c.name, "scores"}, rows, cols);
        for (int k = 0; k < d.functions; ++k) {
            // The raw coefficients are stored row by row with m entries to a row, although only
            // the first d.functions columns are compared. With four iris variables and three
            // species, columns 0 and 1 of 4 are read. An eigenvector's sign is arbitrary, so
            // either sign passes.
            EXPECT_TRUE(EqualUpToSign(Column(d.rawCoefficients, m, k), Column(scaling, cols, k), 1e-10)) << k;
            EXPECT_TRUE(EqualUpToSign(polmare::DiscriminantScores(d, columns, k), Column(scores, cols, k), 1e-10)) << k;
        }
        // Counts of classified rows are whole numbers, so they must agree exactly: one row
        // assigned to another group fails the test.
        const auto counts = reference.matrix({c.name, "counts"}, rows, cols);
        for (std::size_t i = 0; i < counts.size(); ++i)
            EXPECT_EQ(d.classificationCounts[i], static_cast<int>(counts[i])) << i;

        const auto tests = polmare::DiscriminantFunctionTests(d);
        const auto chi = reference.select({c.name, "chisquare"});
        const auto pValue = reference.select({c.name, "p"});
        for (std::size_t k = 0; k < tests.size(); ++k) {
            EXPECT_NEAR(tests[k].chiSquare, chi[k], 1e-10 * chi[k]);
            // The added 1e-300 keeps the bound above zero when the p-value is 0 or so small that
            // 1e-9 of it vanishes.
            EXPECT_NEAR(tests[k].pValue, pValue[k], 1e-9 * pValue[k] + 1e-300);
            // The correlation follows from the eigenvalue alone: an eigenvalue of 3 gives the
            // square root of 3/4, about 0.866.
            EXPECT_NEAR(tests[k].canonicalCorrelation, std::sqrt(eigenvalues[k] / (1 + eigenvalues[k])), 1e-12);
        }
    }
}

// Follows the selection's log step by step. Entry s describes the model after s changes, so entry
// 0 is the starting model and has no change to check. Each later entry is compared twice: its
// model statistics with reference step s, and the change that led to it with step s - 1.
TEST(SelectDiscriminatingVariables, StepsMatchWilksLambdaOfEachModel)
{
    struct Case {
        const char* name;
        const char* data;
        const std::vector<std::string>* variables;
        polmare::ClassificationFactor (*factor)(const DataSet&);
        int direction;
        double fToEnter;
        double fToRemove;
    };
    // The names are keys into stepwise.csv, so thresholds and direction must stay those the
    // reference was made with.
    const Case cases[] = {
        {"iris_forward", "iris", &kIris, irisSpecies, polmare::kForwardSelection, 4, 4},
        {"iris_forward5", "iris", &kIris, irisSpecies, polmare::kForwardSelection, 5, 5},
        {"iris_backward", "iris", &kIris, irisSpecies, polmare::kBackwardSelection, 4, 4},
        {"mtcars_forward", "mtcars", &kCarsStepwise, carCylinders, polmare::kForwardSelection, 2, 2},
    };
    const auto reference = ReadReference("stepwise.csv");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DataSet set = ReadDataSet(c.data);
        const auto columns = set.columns(*c.variables);
        polmare::DiscriminantSettings settings;
        settings.selection = c.direction;
        // F-to-enter is never below F-to-remove in these cases; otherwise a variable could enter
        // and be removed again without end.
        settings.stepwise.fToEnter = c.fToEnter;
        settings.stepwise.fToRemove = c.fToRemove;
        const auto d = polmare::ComputeDiscriminant(c.factor(set), columns, set.rows, settings);
        ASSERT_EQ(d.errorId, 0);
        const auto& steps = d.selection.steps;
        for (std::size_t s = 0; s < steps.size(); ++s) {
            SCOPED_TRACE(s);
            const std::string step = std::to_string(s);
            const auto size = reference.select({c.name, step, "size"});
            // A step without a size in the reference has no model statistics to compare; its
            // change is still checked further down.
            if (!size.empty()) {
                EXPECT_EQ(steps[s].modelSize, static_cast<int>(size[0]));
                EXPECT_NEAR(steps[s].wilksLambda, reference.select({c.name, step, "wilks"})[0], 1e-12);
                const double f = reference.select({c.name, step, "f"})[0];
                EXPECT_NEAR(steps[s].approximateF, f, 1e-10 * f);
                const double p = reference.select({c.name, step, "p"})[0];
                EXPECT_NEAR(steps[s].pValue, p, 1e-9 * p + 1e-300);
            }
            if (s == 0)
                continue;
            // What step s - 1 changed is logged with the model it left.
            const std::string previous = std::to_string(s - 1);
            const auto entered = reference.select({c.name, previous, "entered"});
            const auto removed = reference.select({c.name, previous, "removed"});
            // One step moves exactly one variable, in or out. The assertion also guards the [0]
            // below, which reads whichever of the two is filled.
            ASSERT_EQ(entered.size() + removed.size(), 1U);
            EXPECT_EQ(steps[s].entered, !entered.empty());
            EXPECT_EQ(steps[s].changedVariable, static_cast<int>(entered.empty() ? removed[0] : entered[0]));
            const double f = reference.select({c.name, previous, "f_change"})[0];
            EXPECT_NEAR(steps[s].changeF, f, 1e-10 * f);
        }
        // The final model is filed under step -1. It is compared position by position, so the
        // order of modelVariables counts as well as its members.
        const auto model = reference.select({c.name, "-1", "model"});
        ASSERT_EQ(d.modelVariables.size(), model.size());
        for (std::size_t i = 0; i < model.size(); ++i)
            EXPECT_EQ(d.modelVariables[i], static_cast<int>(model[i]));
    }
}

// Each case spoils one aspect of a small six-row data set and expects the matching error id. One
// case with valid column priors expects 0, which shows that the refusals beside it come from the
// prior values and not from the use of a column.
TEST(ComputeDiscriminant, UnusableDataGivesItsErrorId)
{
    const std::vector<double> x{1, 2, 3, 4, 5, 6};
    const std::vector<double> y{2, 1, 4, 3, 6, 9};
    const std::vector<double> twoGroups{1, 1, 1, 2, 2, 2};
    const std::vector<double> oneGroup{1, 1, 1, 1, 1, 1};
    const std::vector<double> sixGroups{1, 2, 3, 4, 5, 6};
    // -32768 marks a missing value, so with this factor no row is complete.
    const std::vector<double> missing(6, -32768.0);
    struct Case {
        const char* name;
        const std::vector<double>* factor;
        std::vector<const std::vector<double>*> variables;
        int priors;
        std::vector<double> priorColumn;
        int errorId;
        // The default lets the other cases leave the selection out; only the stepwise one at the
        // end sets it.
        int selection = polmare::kAllVariables;
    };
    // Six groups in six rows leave 6 - 6 = 0 degrees of freedom within groups. Using x twice gives
    // the within-groups matrix two equal rows, so it cannot be inverted. The priors 0 and 1 do sum
    // to 1 and are refused for the 0 itself, while 0.51 + 0.51 is 0.02 too high.
    const Case cases[] = {
        {"no complete row", &missing, {&x, &y}, polmare::kEqualPriors, {}, polmare::kNotEnoughData},
        {"one group", &oneGroup, {&x, &y}, polmare::kEqualPriors, {}, polmare::kInvalidData},
        {"no more rows than groups", &sixGroups, {&x, &y}, polmare::kEqualPriors, {}, polmare::kNotEnoughData},
        {"singular within-groups matrix", &twoGroups, {&x, &x}, polmare::kEqualPriors, {}, polmare::kLinearlyDependent},
        {"a prior of 0", &twoGroups, {&x, &y}, polmare::kColumnPriors, {0.0, 1.0}, polmare::kBadPriors},
        {"a prior of 1", &twoGroups, {&x, &y}, polmare::kColumnPriors, {1.0, 0.5}, polmare::kBadPriors},
        {"priors summing to 1.02", &twoGroups, {&x, &y}, polmare::kColumnPriors, {0.51, 0.51}, polmare::kBadPriors},
        {"priors from a column", &twoGroups, {&x, &y}, polmare::kColumnPriors, {0.25, 0.75}, 0},
        // The duplicate's tolerance is 0 once the first is in: the selection stops there.
        {"stepwise entry of a duplicate",
         &twoGroups,
         {&x, &y, &x},
         polmare::kEqualPriors,
         {},
         polmare::kLinearlyDependent,
         polmare::kForwardSelection},
    };
    for (const Case& c : cases) {
        polmare::ClassificationFactor factor;
        factor.values = *c.factor;
        // The spans only view the vectors declared at the top of the test, which therefore must
        // outlive the call.
        std::vector<std::span<const double>> columns;
        for (const auto* column : c.variables)
            columns.emplace_back(*column);
        polmare::DiscriminantSettings settings;
        settings.priors = c.priors;
        settings.priorColumn = c.priorColumn;
        settings.selection = c.selection;
        // With thresholds of 0 a small F does not end the selection early, so the stepwise case
        // gets as far as the duplicate column.
        settings.stepwise.fToEnter = settings.stepwise.fToRemove = 0.0;
        const auto d = polmare::ComputeDiscriminant(factor, columns, 6, settings);
        EXPECT_EQ(d.errorId, c.errorId) << c.name;
        // The way a selection ended is checked only where one was asked for.
        if (c.selection != polmare::kAllVariables) {
            EXPECT_EQ(d.selection.end, polmare::SelectionEnd::Failed) << c.name;
        }
    }
}

// Groups come from the complete rows in the sorted order of the factor's values; a row whose
// variables are present but whose factor is missing is no member but still counts for the rows
// the classification table lists.
TEST(ComputeDiscriminant, GroupsLabelsAndRowExtents)
{
    const double missing = -32768.0;
    // Rows 0 to 6 are complete. Row 7 has both variables but no factor, and row 8 has a factor but
    // no x, so the two kinds of gap can be told apart in the results.
    const std::vector<double> x{1, 2, 3, 4, 5, 6, 2, 7, missing};
    const std::vector<double> y{2, 1, 5, 3, 7, 4, 3, 2, 6};
    const std::vector<std::span<const double>> columns{x, y};
    polmare::ClassificationFactor numbers;
    numbers.values = {2, 1, 2.5, 2, 1, 2.5, 1, missing, 2};
    polmare::ClassificationFactor texts;
    texts.isText = true;
    texts.codes = {"b  ", "a  ", "B  ", "b  ", "a  ", "B  ", "a  ", "   ", "b  "};
    struct Case {
        const char* name;
        const polmare::ClassificationFactor* factor;
        std::vector<std::string> labels;
        std::vector<int> codes;
        // The group sizes in label order, followed by their total.
        std::vector<int> counts;
    };
    // Rows outside the analysis carry the missing marker as their group code, here as an integer.
    const int none = -32768;
    const Case cases[] = {
        {"numbers", &numbers, {"1", "2", "2.5"}, {1, 0, 2, 1, 0, 2, 0, none, none}, {3, 2, 2, 7}},
        // Byte order of the fixed-width codes: capitals first, and "b" apart from "B".
        {"texts", &texts, {"B  ", "a  ", "b  "}, {2, 1, 0, 2, 1, 0, 1, none, none}, {2, 3, 2, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto d = polmare::ComputeDiscriminant(*c.factor, columns, 9, polmare::DiscriminantSettings{});
        ASSERT_EQ(d.errorId, 0);
        EXPECT_EQ(d.completeRows, 7);
        EXPECT_EQ(d.groups, 3);
        EXPECT_EQ(d.labelWidth, 10);
        // Both extents are one past the last row that counts: row 6 is the last complete one,
        // giving 7, and row 7 still has its variables, giving 8. Row 8 lacks x and extends
        // neither.
        EXPECT_EQ(d.rowExtent, 7);
        EXPECT_EQ(d.labelExtent, 8);
        // The number of functions is the smaller of groups less one and variables: here 3 - 1 and
        // 2, so 2.
        EXPECT_EQ(d.functions, 2);
        ASSERT_EQ(d.groupLabels.size(), c.labels.size());
        for (std::size_t j = 0; j < c.labels.size(); ++j) {
            std::string padded = c.labels[j];
            // Labels come back padded with blanks to their full fixed width, so the expected text
            // is padded before comparing.
            padded.resize(polmare::kMaxGroupLabel, ' ');
            EXPECT_EQ(d.groupLabels[j], padded) << j;
        }
        EXPECT_EQ(d.groupCodes, c.codes);
        EXPECT_EQ(d.groupCounts, c.counts);
    }
}

// Equal priors against group-size priors move each constant by the difference of the logs;
// a prior column within 0.01 of summing to 1 is taken, one further off is refused.
TEST(ComputeDiscriminant, PriorsSetTheConstants)
{
    // Ten rows in group 1 and thirty in group 2 give group-size priors of 0.25 and 0.75. The 2.0
    // added to x in the first ten rows separates the groups.
    std::vector<double> x, y, factor;
    for (int r = 0; r < 40; ++r) {
        x.push_back(std::sin(r * 1.7) + (r < 10 ? 2.0 : 0.0));
        y.push_back(std::cos(r * 0.9) + r % 3);
        factor.push_back(r < 10 ? 1 : 2);
    }
    polmare::ClassificationFactor f;
    f.values = factor;
    const std::vector<std::span<const double>> columns{x, y};
    polmare::DiscriminantSettings equal;
    polmare::DiscriminantSettings sizes;
    sizes.priors = polmare::kGroupSizePriors;
    const auto a = polmare::ComputeDiscriminant(f, columns, 40, equal);
    const auto b = polmare::ComputeDiscriminant(f, columns, 40, sizes);
    ASSERT_EQ(a.errorId, 0);
    ASSERT_EQ(b.errorId, 0);
    // A constant contains the log of its group's prior, and everything else cancels in the
    // difference: log 0.5 - log 0.25 is about 0.693 for group 1, and log 0.5 - log 0.75 about
    // -0.405 for group 2.
    EXPECT_NEAR(a.classificationConstants[0] - b.classificationConstants[0], std::log(0.5) - std::log(0.25), 1e-12);
    EXPECT_NEAR(a.classificationConstants[1] - b.classificationConstants[1], std::log(0.5) - std::log(0.75), 1e-12);
    // Priors do not enter the coefficients, so these must be identical and not merely close.
    EXPECT_EQ(a.classificationCoefficients, b.classificationCoefficients);

    struct Case {
        std::vector<double> column;
        int errorId;
    };
    const std::vector<double> three{1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3};
    const std::vector<double> u{1, 3, 2, 5, 4, 6, 5, 8, 9, 7, 8, 10};
    const std::vector<double> v{2, 1, 3, 2, 5, 3, 4, 4, 6, 7, 5, 7};
    polmare::ClassificationFactor groups;
    groups.values = three;
    const std::vector<std::span<const double>> uv{u, v};
    // Three groups need three priors. The first column sums to 1.005 and is accepted, the second
    // to 1.02 and is not. The third has only two entries, and the last has four, one of them
    // missing.
    const Case cases[] = {
        {{0.5, 0.3, 0.205}, 0},
        {{0.5, 0.3, 0.22}, polmare::kBadPriors},
        {{0.5, 0.3}, polmare::kBadPriors},
        {{0.5, -32768.0, 0.5, 0.2}, polmare::kBadPriors},
    };
    for (const Case& c : cases) {
        polmare::DiscriminantSettings settings;
        settings.priors = polmare::kColumnPriors;
        settings.priorColumn = c.column;
        const auto d = polmare::ComputeDiscriminant(groups, uv, 12, settings);
        EXPECT_EQ(d.errorId, c.errorId) << c.column.size() << " " << c.column.back();
        if (c.errorId == 0) {
            // Accepted priors are kept as given: 0.5, 0.3 and 0.205 are not rescaled to sum to 1.
            EXPECT_EQ(d.priors, c.column);
        }
    }
}

// Only a strictly higher score displaces an earlier group. In 3, 1, 3, 2 group 0 stays best and
// group 2, its equal, comes second; in 2, 1, 1 the second place goes to group 1, not group 2. The
// case 1, 2 checks that the first group drops to second when a later one beats it.
TEST(BestTwoGroups, TiesGoToTheLowerGroup)
{
    struct Case {
        std::vector<double> scores;
        int best;
        int second;
    };
    const Case cases[] = {
        {{1, 1}, 0, 1}, {{1, 2}, 1, 0}, {{3, 1, 3, 2}, 0, 2}, {{1, 5, 4, 5}, 1, 3}, {{2, 1, 1}, 0, 1},
    };
    for (const Case& c : cases) {
        const polmare::BestGroups b = polmare::BestTwoGroups(c.scores);
        EXPECT_EQ(b.best, c.best) << c.scores[0] << " " << c.scores[1];
        EXPECT_EQ(b.second, c.second) << c.scores[0] << " " << c.scores[1];
    }
}

// No variable reaches an F of 1e9, so the selection ends where it began. That is a normal result
// and not an error: the end is Converged, the only logged step is the starting model, and there
// are no functions.
TEST(ComputeDiscriminant, ForwardSelectionThatEntersNothingLeavesAnEmptyModel)
{
    const DataSet set = ReadDataSet("iris");
    polmare::DiscriminantSettings settings;
    settings.selection = polmare::kForwardSelection;
    settings.stepwise.fToEnter = 1e9;
    settings.stepwise.fToRemove = 1e9;
    const auto d = polmare::ComputeDiscriminant(irisSpecies(set), set.columns(kIris), set.rows, settings);
    EXPECT_EQ(d.errorId, 0);
    EXPECT_EQ(d.modelSize, 0);
    EXPECT_EQ(d.functions, 0);
    EXPECT_EQ(d.selection.steps.size(), 1U);
    EXPECT_EQ(d.selection.end, polmare::SelectionEnd::Converged);
}

} // namespace

namespace {

// The first matrix gives 4*3 - 3*6 = -6. The second has 0 in its first pivot position, so rows
// must be exchanged, and that exchange makes the result -2 instead of 2. The last two have a row
// that is twice another.
TEST(DeterminantByLU, PivotsRowsAndGivesZeroForASingularMatrix)
{
    struct Case {
        std::vector<double> matrix;
        int k;
        double determinant;
    };
    const Case cases[] = {
        {{4, 3, 6, 3}, 2, -6.0},
        {{0, 1, 0, 1, 0, 0, 0, 0, 2}, 3, -2.0},
        {{1, 2, 2, 4}, 2, 0.0},
        {{1, 2, 3, 2, 4, 6, 1, 0, 1}, 3, 0.0},
    };
    for (const Case& c : cases) {
        // The cases are const, so the routine gets a copy it can modify.
        std::vector<double> a = c.matrix;
        // The bound is absolute because a relative one would be 0 for the singular matrices.
        EXPECT_NEAR(polmare::DeterminantByLU(a, c.k), c.determinant, 1e-14) << c.matrix[0] << " " << c.k;
    }
}

} // namespace

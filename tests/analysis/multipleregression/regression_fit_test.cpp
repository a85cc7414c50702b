// The least-squares core and the fit of Multiple Regression against certified results and R.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "kit/least_squares.h"
#include "analysis/multipleregression/multiple_regression_save.h"
#include "analysis/multipleregression/regression_fit.h"
#include "records/missing_value.h"
#include "tests/support/csv_table.h"
#include "tests/support/test_support.h"

namespace orvan {
namespace {

using records::kMissing;

struct ReferenceSet {
    std::vector<double> y;
    std::vector<std::vector<double>> x; // as read, one vector per predictor column of the file
    std::vector<double> coefficients;
    std::vector<double> standardDeviations;
    double residualSd = 0.0;
    double rSquared = 0.0;
};

ReferenceSet readReferenceSet(const std::string& name)
{
    std::ifstream in(test::sharedFile("reference/strd/linear/" + name + ".dat"));
    EXPECT_TRUE(in) << name;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ReferenceSet set;
    const std::regex coefficient(R"(^\s*B\d+\s+(\S+)\s+(\S+))");
    const std::regex residualSd(R"(^\s*Standard Deviation\s+(\S+))");
    const std::regex rSquared(R"(^\s*R-Squared\s+(\S+))");
    std::size_t data = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::smatch m;
        if (std::regex_search(lines[i], m, coefficient) && set.y.empty()) {
            set.coefficients.push_back(std::strtod(m[1].str().c_str(), nullptr));
            set.standardDeviations.push_back(std::strtod(m[2].str().c_str(), nullptr));
        } else if (std::regex_search(lines[i], m, residualSd)) {
            set.residualSd = std::strtod(m[1].str().c_str(), nullptr);
        } else if (std::regex_search(lines[i], m, rSquared)) {
            set.rSquared = std::strtod(m[1].str().c_str(), nullptr);
        } else if (lines[i].find("Data:") != std::string::npos) {
            data = i + 1;
        }
    }
    for (std::size_t i = data; i < lines.size(); ++i) {
        std::istringstream row(lines[i]);
        std::vector<double> values;
        for (double v; row >> v;)
            values.push_back(v);
        if (values.empty())
            continue;
        set.y.push_back(values[0]);
        set.x.resize(values.size() - 1);
        for (std::size_t j = 1; j < values.size(); ++j)
            set.x[j - 1].push_back(values[j]);
    }
    return set;
}

// Digits of agreement: the log relative error, or the absolute one for a certified 0.
double agreement(double value, double certified)
{
    const double error = certified == 0.0 ? std::fabs(value) : std::fabs(value - certified) / std::fabs(certified);
    return error == 0.0 ? 16.0 : -std::log10(error);
}

TEST(MultipleRegressionFit, LinearReferenceSetsMeetCertifiedValues)
{
    struct Case {
        const char* name;
        int degree; // the powers of x fitted; 0: the file's columns as they are
        bool constant;
        double digits;
    };
    const Case cases[] = {
        {"Norris", 1, true, 12},  {"Pontius", 2, true, 12}, {"NoInt1", 1, false, 12}, {"NoInt2", 1, false, 12},
        {"Longley", 0, true, 12}, {"Wampler1", 5, true, 7}, {"Wampler2", 5, true, 7},
        {"Wampler3", 5, true, 7}, {"Wampler4", 5, true, 7}, {"Wampler5", 5, true, 6},
    };
    // Filip's high powers keep far below 1e-10 of their centred sums of squares after the lower
    // ones (x^8 is the first): aliased, where R's lm, which keeps a term down to 1e-14, leaves x^10
    // out.
    {
        const ReferenceSet set = readReferenceSet("Filip");
        std::vector<std::vector<double>> powers(10);
        for (int d = 1; d <= 10; ++d)
            for (double x : set.x[0])
                powers[static_cast<std::size_t>(d - 1)].push_back(std::pow(x, d));
        RegressionData data;
        data.y = set.y;
        for (const auto& column : powers)
            data.x.emplace_back(column);
        EXPECT_EQ(FitMultipleRegression(data, {}).error, kRegressionCollinear);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReferenceSet set = readReferenceSet(c.name);
        std::vector<std::vector<double>> columns = set.x;
        if (c.degree > 0) {
            columns.assign(static_cast<std::size_t>(c.degree), {});
            for (double x : set.x[0])
                for (int d = 1; d <= c.degree; ++d)
                    columns[static_cast<std::size_t>(d - 1)].push_back(std::pow(x, d));
        }
        RegressionData data;
        data.y = set.y;
        for (const auto& column : columns)
            data.x.emplace_back(column);
        data.constant = c.constant;
        const RegressionFit fit = FitMultipleRegression(data, {});
        ASSERT_EQ(fit.error, kRegressionOk);
        ASSERT_EQ(fit.coefficients.size(), set.coefficients.size());
        for (std::size_t j = 0; j < set.coefficients.size(); ++j) {
            EXPECT_GE(agreement(fit.coefficients[j], set.coefficients[j]), c.digits) << "B" << j;
            EXPECT_GE(agreement(fit.standardErrors[j], set.standardDeviations[j]), c.digits) << "sd B" << j;
        }
        const double residualSd = std::sqrt(fit.residualSumOfSquares / fit.residualDf);
        EXPECT_GE(agreement(residualSd, set.residualSd), c.digits);
        EXPECT_GE(agreement(fit.modelSumOfSquares / fit.totalSumOfSquares, set.rSquared), c.digits);
    }
}

// The columns of a CSV with a header line, by name (quotes dropped); an empty cell is missing.
std::vector<std::vector<double>> readColumns(const std::string& file, const std::vector<std::string>& names)
{
    const test::CsvTable table = test::readCsv(test::sharedFile(file));
    std::vector<std::vector<double>> columns;
    for (const std::string& name : names)
        columns.push_back(table.numbers(name, kMissing));
    return columns;
}

// Forward and backward selection on six columns of mtcars: each step's model and F values as
// R's add1 and drop1 give them (F tests), and the final fit that of lm on the chosen columns.
TEST(MultipleRegressionFit, StepwiseSelectionFollowsTheFTests)
{
    const auto columns = readColumns("data/mtcars.csv", {"mpg", "cyl", "disp", "hp", "drat", "wt", "qsec"});
    RegressionData data;
    data.y = columns[0];
    for (std::size_t j = 1; j < columns.size(); ++j)
        data.x.emplace_back(columns[j]);
    enum { kCyl, kDisp, kHp, kDrat, kWt, kQsec };
    struct Step {
        int changed;
        bool entered;
        double f;
        int terms;
        double rSquared;
    };
    struct Case {
        int method;
        int maxSteps;
        std::vector<Step> steps;
        bool limitReached;
        std::vector<int> inModel;
    };
    const Case cases[] = {
        {1,
         50,
         {{-1, false, 0, 0, 0.0}, {kWt, true, 91.375325, 1, 0.7528328}, {kCyl, true, 13.2202917, 2, 0.8302274}},
         false,
         {1, 0, 0, 0, 1, 0}},
        {2,
         50,
         {{-1, false, 0, 6, 0.8548224},
          {kQsec, false, 0.6039554, 5, 0.8513152},
          {kDrat, false, 0.4687099, 4, 0.8486348},
          {kDisp, false, 0.9783614, 3, 0.84315},
          {kHp, false, 2.306869, 2, 0.8302274}},
         false,
         {1, 0, 0, 0, 1, 0}},
        {2, 2, {{-1, false, 0, 6, 0.8548224}, {kQsec, false, 0.6039554, 5, 0.8513152}}, true, {1, 1, 1, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method * 100 + c.maxSteps);
        RegressionOptions options;
        options.method = c.method;
        options.maxSteps = c.maxSteps;
        const RegressionFit fit = FitMultipleRegression(data, options);
        ASSERT_EQ(fit.error, kRegressionOk);
        ASSERT_EQ(fit.report.steps.size(), c.steps.size());
        for (std::size_t s = 0; s < c.steps.size(); ++s) {
            const StepwiseStep& step = fit.report.steps[s];
            EXPECT_EQ(step.changedColumn, c.steps[s].changed) << s;
            EXPECT_EQ(step.entered, c.steps[s].entered) << s;
            EXPECT_NEAR(step.f, c.steps[s].f, 1e-6 * c.steps[s].f) << s;
            EXPECT_EQ(step.terms, c.steps[s].terms) << s;
            EXPECT_NEAR(step.rSquared, c.steps[s].rSquared, 1e-7) << s;
        }
        EXPECT_EQ(fit.report.limitReached, c.limitReached);
        EXPECT_EQ(fit.inModel, c.inModel);
    }
    // lm(mpg ~ wt + cyl): the columns left out have coefficient 0.
    const RegressionFit forward = FitMultipleRegression(data, {1, 50, 4.0, 4.0});
    const double expected[] = {39.686261, -1.507795, 0, 0, 0, -3.190972, 0};
    for (std::size_t j = 0; j < 7; ++j)
        EXPECT_NEAR(forward.coefficients[j], expected[j], 1e-6) << j;
    EXPECT_EQ(forward.modelDf, 2);
    EXPECT_EQ(forward.residualDf, 29);
}

// A weighted fit with a row whose Y is missing and a row left out: the leverages of every row
// with its X values (R's hatvalues where the row is used), the fitted values, the
// Durbin-Watson statistic over the used rows in order and the weighted mean absolute error.
TEST(MultipleRegressionFit, RowsOutsideTheFitStillGetFittedValuesAndLeverages)
{
    auto columns = readColumns("data/mtcars.csv", {"mpg", "wt", "hp", "cyl"});
    for (auto& column : columns)
        column.resize(10);
    columns[0][2] = kMissing;
    const std::vector<std::int32_t> excluded{0, 0, 0, 0, 1, 0, 0, 0, 0, 0};
    RegressionData data;
    data.y = columns[0];
    data.x = {columns[1], columns[2]};
    data.weights = columns[3];
    data.excluded = excluded;
    const RegressionFit fit = FitMultipleRegression(data, {});
    ASSERT_EQ(fit.error, kRegressionOk);
    EXPECT_EQ(fit.n, 8);
    const double leverages[] = {0.659090329836899, 0.285481435952868, 0.86343796259676,  0.1529034955701,
                                0.317454259051494, 0.342089547802205, 0.941531317557891, 0.25261621855611,
                                0.121973282781955, 0.244314371941938};
    const double fitted[] = {21.75202655142,   21.2326487653718, 23.1020172741984, 20.5401450506409, 17.2564427591191,
                             20.2584756189407, 13.9488935545632, 22.6775341825405, 21.3245572607895, 19.5167849786555};
    for (std::size_t r = 0; r < 10; ++r) {
        EXPECT_NEAR(fit.leverages[r], leverages[r], 1e-12) << r;
        EXPECT_NEAR(fit.fitted[r], fitted[r], 1e-11) << r;
    }
    EXPECT_NEAR(fit.durbinWatson, 2.11128327570974, 1e-12);
    EXPECT_NEAR(fit.meanAbsoluteError, 0.902591977666463, 1e-12);

    // Weight 0 leaves the row out as lm does: the same fit, and no leverage for the row.
    std::vector<double> weights = columns[3];
    weights[4] = 0.0;
    data.weights = weights;
    data.excluded = {};
    const RegressionFit zero = FitMultipleRegression(data, {});
    EXPECT_EQ(zero.n, 8);
    EXPECT_EQ(zero.residualDf, 5);
    EXPECT_NEAR(zero.coefficients[1], fit.coefficients[1], 1e-12);
    EXPECT_EQ(zero.leverages[4], 0.0);
    EXPECT_NEAR(zero.fitted[4], fitted[4], 1e-11);
}

// Rows left out here and there (a missing Y, a missing X, a row excluded) take nothing from the
// rows that are used: over three blocks of rows, with gaps in the middle one only, every result
// and every used row's fitted value and leverage are those of the used rows fitted alone, to the
// bit, and a row with its X values but no Y still gets both.
TEST(MultipleRegressionFit, RowsLeftOutBetweenUsedRowsChangeNothingOfTheOthers)
{
    constexpr std::size_t kRows = 700;
    std::vector<std::vector<double>> x(3, std::vector<double>(kRows));
    std::vector<double> y(kRows);
    unsigned state = 7;
    const auto uniform = [&] {
        state = state * 1103515245u + 12345u;
        return ((state >> 8) & 0xFFFF) / 65536.0;
    };
    for (std::size_t r = 0; r < kRows; ++r) {
        for (auto& column : x)
            column[r] = 100.0 + 10.0 * uniform();
        y[r] = 2.0 + 0.5 * x[0][r] - 0.25 * x[2][r] + uniform();
    }
    std::vector<std::int32_t> excluded(kRows, 0);
    y[300] = kMissing;
    x[1][301] = kMissing;
    x[0][390] = kMissing;
    excluded[391] = 1;
    excluded[450] = 1;
    y[451] = kMissing;
    RegressionData gaps;
    gaps.y = y;
    gaps.x = {x[0], x[1], x[2]};
    gaps.excluded = excluded;

    std::vector<std::size_t> used;
    std::vector<std::vector<double>> usedX(3);
    std::vector<double> usedY;
    for (std::size_t r = 0; r < kRows; ++r) {
        const bool withX = x[0][r] != kMissing && x[1][r] != kMissing && x[2][r] != kMissing;
        if (!withX || y[r] == kMissing || excluded[r] != 0)
            continue;
        used.push_back(r);
        usedY.push_back(y[r]);
        for (std::size_t j = 0; j < 3; ++j)
            usedX[j].push_back(x[j][r]);
    }
    RegressionData alone;
    alone.y = usedY;
    alone.x = {usedX[0], usedX[1], usedX[2]};

    for (const bool constant : {true, false}) {
        SCOPED_TRACE(constant ? "with a constant" : "without a constant");
        gaps.constant = alone.constant = constant;
        const RegressionFit a = FitMultipleRegression(gaps, {});
        const RegressionFit b = FitMultipleRegression(alone, {});
        ASSERT_EQ(a.error, kRegressionOk);
        ASSERT_EQ(b.error, kRegressionOk);
        EXPECT_EQ(a.n, static_cast<int>(used.size()));
        EXPECT_EQ(a.coefficients, b.coefficients);
        EXPECT_EQ(a.standardErrors, b.standardErrors);
        EXPECT_EQ(a.residualSumOfSquares, b.residualSumOfSquares);
        EXPECT_EQ(a.durbinWatson, b.durbinWatson);
        EXPECT_EQ(a.meanAbsoluteError, b.meanAbsoluteError);
        for (std::size_t i = 0; i < used.size(); ++i) {
            ASSERT_EQ(a.fitted[used[i]], b.fitted[i]) << "row " << used[i];
            ASSERT_EQ(a.leverages[used[i]], b.leverages[i]) << "row " << used[i];
        }
        for (const std::size_t r : {std::size_t{300}, std::size_t{391}, std::size_t{450}, std::size_t{451}}) {
            EXPECT_NE(a.fitted[r], kMissing) << "row " << r;
            EXPECT_GT(a.leverages[r], 0.0) << "row " << r;
        }
        for (const std::size_t r : {std::size_t{301}, std::size_t{390}}) {
            EXPECT_EQ(a.fitted[r], kMissing) << "row " << r;
            EXPECT_EQ(a.leverages[r], kMissing) << "row " << r;
        }
    }
}

// Data that cannot be fitted: the error, and for a combination the column that is one.
TEST(MultipleRegressionFit, RefusesWhatCannotBeFitted)
{
    const std::vector<double> y{3.1, 4.2, 6.0, 7.9, 10.2, 11.8};
    const std::vector<double> x1{1, 2, 3, 4, 5, 6};
    const std::vector<double> x2{2.5, 1.5, 3.5, 2.0, 4.5, 3.0};
    const std::vector<double> sum{3.5, 3.5, 6.5, 6.0, 9.5, 9.0}; // x1 + x2
    const std::vector<double> scaled{1e-9, 2e-9, 3e-9, 4e-9, 5e-9, 6e-9};
    const std::vector<double> sameInUsedRows{1, 1, 1, 1, 1, 9};
    const std::vector<double> fewY{3.1, 4.2, kMissing, kMissing, kMissing, kMissing};
    struct Case {
        const char* what;
        std::vector<std::span<const double>> x;
        std::span<const double> y;
        int error;
        int column;
    };
    const std::vector<std::int32_t> lastLeftOut{0, 0, 0, 0, 0, 1};
    const Case cases[] = {
        {"identical columns", {x1, x2, x1}, y, kRegressionCollinear, 2},
        {"an exact combination", {x1, x2, sum}, y, kRegressionCollinear, 2},
        {"the same column on another scale", {x1, scaled}, y, kRegressionCollinear, 1},
        {"constant over the used rows", {x1, sameInUsedRows}, y, kRegressionConstant, -1},
        {"fewer rows than coefficients", {x1, x2}, fewY, kRegressionTooFewRows, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RegressionData data;
        data.y = c.y;
        data.x = c.x;
        data.excluded = lastLeftOut;
        const RegressionFit fit = FitMultipleRegression(data, {});
        EXPECT_EQ(fit.error, c.error);
        EXPECT_EQ(fit.collinearColumn, c.column);
    }
    // Through the origin a column constant over the used rows is a regressor like another (Y = b
    // X fits a constant Y); only a column of zeros leaves nothing to fit.
    const std::vector<double> fiveInUsedRows{5, 5, 5, 5, 5, 9};
    const std::vector<double> zeroInUsedRows{0, 0, 0, 0, 0, 9};
    const struct {
        const char* what;
        std::span<const double> y;
        std::vector<std::span<const double>> x;
        int error;
    } throughOrigin[] = {
        {"a constant Y", fiveInUsedRows, {x1}, kRegressionOk},
        {"a constant X", y, {x1, sameInUsedRows}, kRegressionOk},
        {"a Y of zeros", zeroInUsedRows, {x1}, kRegressionConstant},
        {"an X of zeros", y, {x1, zeroInUsedRows}, kRegressionConstant},
    };
    for (const auto& c : throughOrigin) {
        SCOPED_TRACE(std::string("through the origin: ") + c.what);
        RegressionData data;
        data.y = c.y;
        data.x = c.x;
        data.excluded = lastLeftOut;
        data.constant = false;
        EXPECT_EQ(FitMultipleRegression(data, {}).error, c.error);
    }
    // As many rows as coefficients: an exact fit without residual degrees of freedom.
    RegressionData exact;
    const std::vector<double> y3{1, 2, 4};
    const std::vector<double> a{1, 2, 3};
    const std::vector<double> b{1, 0, 1};
    exact.y = y3;
    exact.x = {a, b};
    const RegressionFit fit = FitMultipleRegression(exact, {});
    ASSERT_EQ(fit.error, kRegressionOk);
    EXPECT_EQ(fit.residualDf, 0);
    EXPECT_EQ(fit.residualSumOfSquares, 0.0);
    EXPECT_EQ(fit.standardErrors, std::vector<double>(3, kMissing));
    EXPECT_EQ(fit.durbinWatson, kMissing);
}

// The row diagnostics where the formulas break down: a leverage of 1, a left-out row, a row to
// predict, too few residual degrees of freedom and a deleted variance that rounding left below 0.
TEST(MultiRegDiagnose, RowsWhereTheFormulasBreakDownGetSentinelsOrNothing)
{
    const double y[] = {1.0, 2.0, kMissing, 4.0, 5.0};
    // Row 5's fitted value is a unit of its last digit off its Y: round-off.
    const double fitted[] = {1.5, 2.0, 3.0, 3.5, 5.0 - 8.881784197001252e-16};
    const double leverage[] = {1.0, 0.2, 0.3, 0.2, 0.4};
    const std::int32_t excluded[] = {0, 1, 0, 0, 0};
    MultiRegRows rows{y, fitted, leverage, {}, excluded, 4, 2, 0.5};
    struct Case {
        std::size_t row;
        int residualDf;
        double sse;
        double residual, studentized, dfits, mahalanobis;
    };
    const double u = kUnboundedInfluence;
    const double md = (0.3 - 0.25) * 2 * 4 / (0.7 * 3);
    // Row 4: e = 0.5, e^2 / (1 - h) = 0.3125, s = sqrt((0.5 - 0.3125) / 1).
    const double t4 = 0.5 / (std::sqrt(0.8) * std::sqrt(0.1875));
    const Case cases[] = {
        {0, 2, 0.5, -0.5, u, u, u},
        {1, 2, 0.5, kMissing, kMissing, kMissing, kMissing},
        {2, 2, 0.5, kMissing, kMissing, kMissing, md},
        {3, 2, 0.5, 0.5, t4, t4 * 0.5, (0.2 - 0.25) * 8 / (0.8 * 3)},
        {3, 1, 0.5, 0.5, kMissing, kMissing, (0.2 - 0.25) * 8 / (0.8 * 3)},
        {3, 2, 0.3125 * (1 - 1e-12), 0.5, kMissing, kMissing, (0.2 - 0.25) * 8 / (0.8 * 3)},
        {4, 2, 0.5, 0.0, 0.0, 0.0, (0.4 - 0.25) * 8 / (0.6 * 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row + 1 << " dfR " << c.residualDf << " sse " << c.sse);
        rows.residualDf = c.residualDf;
        rows.sse = c.sse;
        const MultiRegRowDiagnostics d = MultiRegDiagnose(rows, c.row);
        EXPECT_DOUBLE_EQ(d.residual, c.residual);
        EXPECT_DOUBLE_EQ(d.studentized, c.studentized);
        EXPECT_DOUBLE_EQ(d.dfits, c.dfits);
        EXPECT_DOUBLE_EQ(d.mahalanobis, c.mahalanobis);
    }
}

// What the graphs and tables read of a row without the whole diagnosis (whether it is used, its
// residual, its Studentized residual, and the distance of a row listed) is the whole diagnosis'
// to the bit, weighted or not, a missing weight included.
TEST(MultiRegDiagnose, TheShortFormsAgreeWithTheWholeDiagnosis)
{
    const double y[] = {1.0, 2.0, kMissing, 4.0, 5.0, 6.5, 7.0};
    const double fitted[] = {1.5, 2.0, 3.0, 3.5, 5.0 - 8.881784197001252e-16, 6.0, kMissing};
    const double leverage[] = {1.0, 0.2, 0.3, 0.2, 0.4, 0.35, kMissing};
    const double weights[] = {1.0, 2.0, 1.5, 0.5, kMissing, 3.0, 1.0};
    const std::int32_t excluded[] = {0, 1, 0, 0, 0, 0, 0};
    for (const bool weighted : {false, true})
        for (const double sse : {0.5, 0.3125 * (1 - 1e-12), 0.0}) {
            MultiRegRows rows{y, fitted, leverage, {}, excluded, 5, 2, sse};
            if (weighted) {
                rows.weights = weights;
                rows.weightSum = 7.0;
            }
            for (std::size_t r = 0; r < std::size(y); ++r) {
                SCOPED_TRACE(testing::Message() << "weighted " << weighted << " sse " << sse << " row " << r + 1);
                const MultiRegRowDiagnostics whole = MultiRegDiagnose(rows, r);
                EXPECT_EQ(MultiRegRowUsed(rows, r), whole.used);
                if (whole.used) {
                    EXPECT_EQ(multireg_rows::distance(rows, leverage[r], MultiRegRowWeight(rows, r)),
                              whole.mahalanobis);
                }
                for (const bool studentized : {true, false}) {
                    const MultiRegRowDiagnostics part = MultiRegResiduals(rows, r, studentized);
                    EXPECT_EQ(part.used, whole.used);
                    EXPECT_EQ(part.residual, whole.residual);
                    EXPECT_EQ(part.studentized, studentized ? whole.studentized : kMissing);
                    EXPECT_EQ(part.dfits, kMissing);
                    EXPECT_EQ(part.mahalanobis, kMissing);
                }
            }
        }
}

} // namespace
} // namespace orvan

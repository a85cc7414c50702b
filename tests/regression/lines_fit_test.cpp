// The comparison of regression lines' level coding and fit against R's lm on ToothGrowth (len on
// dose, one line per supplement; tests/data/lines holds the R script and its values), and the
// codings and refusals a user's data can run into.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "modules/framework/module_context.h"
#include "modules/regression/lines_fit.h"
#include "tests/support/test_support.h"

namespace briskel {
namespace {

constexpr double kMissing = kLinesMissing;

struct ToothGrowth {
    std::vector<double> len, dose;
    std::vector<std::string> supp;
};

ToothGrowth readToothGrowth()
{
    ToothGrowth data;
    std::ifstream in(orvan::test::sharedFile("data/ToothGrowth.csv"));
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        const auto a = line.find(','), b = line.rfind(',');
        data.len.push_back(std::stod(line.substr(0, a)));
        data.supp.push_back(line.substr(a + 2, b - a - 3));
        data.dose.push_back(std::stod(line.substr(b + 1)));
    }
    return data;
}

void expectClose(const std::vector<double>& got, const std::vector<double>& want, const std::string& what)
{
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t k = 0; k < got.size(); ++k)
        EXPECT_NEAR(got[k], want[k], 1e-10 * std::max(1.0, std::fabs(want[k]))) << what << " " << k;
}

LinesInput inputOf(const ToothGrowth& data, bool equalIntercepts, bool equalSlopes)
{
    const LinesLevels levels = CodeLinesLevels(data.len, data.dose, {}, data.supp, {});
    LinesInput input;
    input.y = data.len;
    input.x = data.dose;
    input.level = levels.level;
    input.levels = static_cast<int>(levels.labels.size());
    input.equalIntercepts = equalIntercepts;
    input.equalSlopes = equalSlopes;
    return input;
}

TEST(LinesFit, ToothGrowthAgreesWithLm)
{
    modframework::moduleContext().useResourceModule("PELNOR");
    const auto ref = orvan::test::readReferenceValues(orvan::test::dataFile("lines", "lines_ref.txt"));
    const ToothGrowth data = readToothGrowth();
    const LinesLevels levels = CodeLinesLevels(data.len, data.dose, {}, data.supp, {});
    EXPECT_EQ(levels.labels, (std::vector<std::string>{"OJ", "VC"}));
    EXPECT_EQ(levels.codedRows, 60);
    struct Case {
        const char* name;
        bool equalIntercepts, equalSlopes;
    };
    for (const Case& c : {Case{"separate", false, false}, Case{"intercept", true, false}, Case{"single", true, true}}) {
        const std::string name = c.name;
        const LinesFit fit = FitRegressionLines(inputOf(data, c.equalIntercepts, c.equalSlopes));
        ASSERT_EQ(fit.error, 0) << name;
        expectClose(fit.coefficients, ref.at(name + "_coef"), name + " coefficients");
        expectClose(fit.standardErrors, ref.at(name + "_se"), name + " standard errors");
        const std::vector<double>& seq = ref.at(name + "_seqss");
        std::vector<double> sequential(fit.sequentialSS.begin() + 1, fit.sequentialSS.end());
        sequential.push_back(fit.sse);
        expectClose(sequential, seq, name + " sequential sums of squares");
        const std::vector<double>& stats = ref.at(name + "_stats");
        EXPECT_NEAR(1.0 - fit.sse / fit.sst, stats[0], 1e-12) << name;
        EXPECT_NEAR(std::sqrt(fit.sse / fit.errorDf), stats[1], 1e-12) << name;
        EXPECT_NEAR(fit.durbinWatson, stats[2], 1e-12) << name;
        EXPECT_NEAR(fit.meanAbsolute, stats[3], 1e-12) << name;
        expectClose(fit.leverage, ref.at(name + "_leverage"), name + " leverages");
        expectClose(fit.fitted, ref.at(name + "_fitted"), name + " fitted");
        EXPECT_EQ(fit.errorDf, 60 - fit.parameters) << name;
    }

    // The tests of equal intercepts and equal slopes, and a forecast with its limits.
    const LinesInput separate = inputOf(data, false, false);
    const LinesFit fit = FitRegressionLines(separate);
    const LinesConditionalTests tests = LinesConditionalSums(fit, 2, false, false);
    const std::vector<double>& ss = ref.at("separate_seqss");
    const std::vector<double>& ft = ref.at("separate_tests");
    expectClose({tests.x.ss, tests.intercepts.ss, tests.slopes.ss}, {ss[0], ss[1], ss[2]}, "conditional sums");
    expectClose({tests.intercepts.f, tests.slopes.f, tests.intercepts.p, tests.slopes.p}, ft, "F and P");
    EXPECT_EQ(tests.slopes.df, 1);
    const LinesConditionalTests single = LinesConditionalSums(FitRegressionLines(inputOf(data, true, true)), 2, true, true);
    EXPECT_EQ(single.intercepts.ss, kMissing);
    EXPECT_EQ(single.slopes.ss, kMissing);
    const LinesForecast at2 = ForecastLine(fit, 2.0, 0, 2, false, false, 95.0);
    expectClose({at2.fitted, at2.predictionLower, at2.predictionUpper, at2.confidenceLower, at2.confidenceUpper},
                ref.at("forecast_dose2_oj"), "forecast at dose 2 for OJ");
    modframework::moduleContext().useResourceModule({});
}

TEST(LinesFit, CodingAndRefusals)
{
    modframework::moduleContext().useResourceModule("PELNOR");
    // Numeric codes 1 and 2.5; a missing code drops its row; a validation row takes the level of
    // its code only when an estimation row has that code.
    const std::vector<double> y = {1, 2, 3, 4, 5, 6, 7};
    const std::vector<double> x = {1, 2, 1, 2, 3, 1, 2};
    const LinesLevels numeric =
        CodeLinesLevels(y, x, {2.5, 1, 2.5, 1, kMissing, 7, 2.5}, {}, {1, 1, 1, 1, 1, 0, 0});
    EXPECT_EQ(numeric.labels, (std::vector<std::string>{"1", "2.5"}));
    EXPECT_EQ(numeric.level, (std::vector<int>{1, 0, 1, 0, -1, -1, 1}));
    EXPECT_EQ(numeric.codedRows, 4);
    // Whole codes beyond the range of an int are written out whole, each its own label.
    const LinesLevels large = CodeLinesLevels({1, 2, 3}, {1, 2, 3}, {3000000001.0, 3000000002.0, -5.0}, {}, {});
    EXPECT_EQ(large.labels, (std::vector<std::string>{"-5", "3000000001", "3000000002"}));
    const LinesLevels blanks = CodeLinesLevels(y, x, {}, {"b", "a", "  ", "a", "b", "", "b"}, {});
    EXPECT_EQ(blanks.labels, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(blanks.level, (std::vector<int>{1, 0, -1, 0, 1, -1, 1}));

    // One level: a single line of two parameters.
    LinesInput one{{1, 2, 4}, {1, 2, 3}, {0, 0, 0}, {}, {}, 1};
    const LinesFit single = FitRegressionLines(one);
    EXPECT_EQ(single.error, 0);
    EXPECT_EQ(single.parameters, 2);
    EXPECT_NEAR(single.coefficients[1], 1.5, 1e-12);

    // n = p: no error degrees of freedom, no standard errors.
    LinesInput exact{{1, 2, 4, 3}, {1, 2, 1, 3}, {0, 0, 1, 1}, {}, {}, 2};
    const LinesFit saturated = FitRegressionLines(exact);
    EXPECT_EQ(saturated.error, 0);
    EXPECT_EQ(saturated.errorDf, 0);
    for (double se : saturated.standardErrors)
        EXPECT_EQ(se, kMissing);

    // A level whose X values are all equal has no slope of its own.
    LinesInput flat{{1, 2, 4, 3, 5}, {1, 2, 3, 2, 2}, {0, 0, 0, 1, 1}, {}, {}, 2};
    const LinesFit dependent = FitRegressionLines(flat);
    EXPECT_EQ(dependent.error, kLinesDependent);
    EXPECT_EQ(dependent.dependentColumn, 3);
    flat.equalSlopes = true;
    EXPECT_EQ(FitRegressionLines(flat).error, 0);

    LinesInput many;
    many.levels = 17;
    EXPECT_EQ(FitRegressionLines(many).error, kLinesTooManyLevels);
    LinesInput constantX{{1, 2, 3}, {2, 2, 2}, {0, 0, 0}, {}, {}, 1};
    EXPECT_EQ(FitRegressionLines(constantX).error, kLinesAllEqual);
    modframework::moduleContext().useResourceModule({});
}

// A pivot whose own diagonal passes can still make an earlier column a combination of the
// others: the variance inflation of that column after the sweep passes 1e10.
TEST(LinesFit, APivotThatMakesAnEarlierColumnDependentIsRefused)
{
    // Centred cross products of x0, x1 = x0 + 1e-3 u and x2 = u + 1e-4 w, then y: pivot 2 leaves
    // 1.7e-9 of its sum of squares, but x0 would inflate by 9.4e14.
    const std::vector<double> x0 = {1, 2, 3, 4, 5, 6}, u = {1, -1, 2, 0, -2, 1}, w = {0, 1, -1, 1, 0, -1};
    const std::vector<double> y = {1, 3, 2, 5, 4, 6};
    std::vector<std::vector<double>> columns(4);
    for (std::size_t r = 0; r < x0.size(); ++r) {
        columns[0].push_back(x0[r]);
        columns[1].push_back(x0[r] + 1e-3 * u[r]);
        columns[2].push_back(u[r] + 1e-4 * w[r]);
        columns[3].push_back(y[r]);
    }
    constexpr std::size_t m = 4;
    std::vector<double> a(m * m, 0.0);
    for (auto& c : columns) {
        double mean = 0;
        for (double v : c)
            mean += v / static_cast<double>(c.size());
        for (double& v : c)
            v -= mean;
    }
    for (std::size_t i = 0; i < m; ++i)
        for (std::size_t j = 0; j < m; ++j)
            for (std::size_t r = 0; r < x0.size(); ++r)
                a[i * m + j] += columns[i][r] * columns[j][r];
    const std::vector<double> reference = {a[0], a[5], a[10], a[15]};
    ASSERT_TRUE(SweepLinesPivot(a, m, 0, reference));
    ASSERT_TRUE(SweepLinesPivot(a, m, 1, reference));
    const std::vector<double> before = a;
    EXPECT_FALSE(SweepLinesPivot(a, m, 2, reference));
    EXPECT_EQ(a, before) << "a refused pivot leaves the matrix as it was";

    // The same in a fit: the first level's X spread over 0.002 around 1000 has no slope of its
    // own, though its slope column passes the test of its own diagonal.
    LinesInput narrow{{1, 2, 3, 4, 3, 5, 4, 6}, {1000, 1000.001, 999.999, 1000, -10, 0, 10, 20},
                      {0, 0, 0, 0, 1, 1, 1, 1}, {}, {}, 2};
    const LinesFit refused = FitRegressionLines(narrow);
    EXPECT_EQ(refused.error, kLinesDependent);
    EXPECT_EQ(refused.dependentColumn, 3);
    narrow.equalSlopes = true;
    EXPECT_EQ(FitRegressionLines(narrow).error, 0);
}

} // namespace
} // namespace briskel

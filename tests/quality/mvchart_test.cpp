// The multivariate chart's T-squared against R's mahalanobis on trees (tests/data/quality/
// mvchart.R), also for columns on a scale of millionths, its limits, the standard values it
// refuses, and the exclusion of rows.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "modules/quality/mvchart_compute.h"
#include "modules/quality/mvchart_interpret.h"
#include "records/missing_value.h"
#include "tests/support/test_support.h"

namespace quental::test {
namespace {

constexpr double M = records::kMissing;

std::map<std::string, double> reference()
{
    std::istringstream in(orvan::test::readFile(orvan::test::testDataDir() / "quality" / "mvchart.csv"));
    std::map<std::string, double> values;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        const std::size_t comma = line.find(',');
        values[line.substr(0, comma)] = std::stod(line.substr(comma + 1));
    }
    return values;
}

// trees' Girth, Height and Volume, each divided by `divisor`.
TSquaredInput trees(double divisor = 1.0)
{
    std::istringstream in(orvan::test::readFile(orvan::test::testDataDir() / "shared" / "data" / "trees.csv"));
    TSquaredInput input;
    input.columns.assign(3, {});
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::istringstream row(line);
        std::string cell;
        for (auto& column : input.columns) {
            std::getline(row, cell, ',');
            column.push_back(std::stod(cell) / divisor);
        }
    }
    return input;
}

TEST(MvChart, TSquaredIsMahalanobisAtAnyScale)
{
    const auto want = reference();
    for (const double divisor : {1.0, 1e6}) {
        const TSquaredResult r = ComputeTSquared(trees(divisor));
        ASSERT_EQ(r.error, 0) << divisor;
        ASSERT_EQ(r.tSquared.size(), 31u);
        EXPECT_EQ(r.included, 31);
        for (std::size_t row = 0; row < 31; ++row)
            EXPECT_NEAR(r.tSquared[row], want.at("t2_" + std::to_string(row + 1)), 1e-9) << row << " " << divisor;
        EXPECT_NEAR(r.ucl, want.at("ucl"), 1e-9);
        EXPECT_EQ(r.beyond, 1);
        EXPECT_EQ(r.beyondFlags[30], 1);
    }
}

TEST(MvChart, StandardValuesGiveTheChiSquareLimitAndAreChecked)
{
    TSquaredInput input;
    input.columns = {{1, 2, 3, 4, 5, 6}, {2, 1, 4, 3, 6, 5}, {1, 3, 2, 5, 4, 7}, {0, 1, 1, 0, 2, 1}};
    input.standardMeans = std::vector<double>{3, 3, 3, 1};
    std::vector<double> identity(16, 0.0);
    for (int k = 0; k < 4; ++k)
        identity[static_cast<std::size_t>(k * 5)] = 1.0;
    input.standardCovariances = identity;
    const TSquaredResult known = ComputeTSquared(input);
    ASSERT_EQ(known.error, 0);
    EXPECT_NEAR(known.ucl, reference().at("chisq_4"), 1e-9);
    // Row 1 from the standard means with the identity: 4 + 1 + 4 + 1.
    EXPECT_NEAR(known.tSquared[0], 10.0, 1e-12);

    const struct {
        const char* name;
        std::vector<double> means;
        std::vector<double> covariances;
        int error;
    } cases[] = {
        {"a mean missing", {3, 3, M, 1}, identity, 1095},
        {"too few means", {3, 3, 3}, identity, 1095},
        {"asymmetric", {3, 3, 3, 1}, [&] { auto c = identity; c[1] = 0.5; return c; }(), 1096},
        {"too few covariances", {3, 3, 3, 1}, std::vector<double>(15, 1.0), 1096},
    };
    for (const auto& c : cases) {
        input.standardMeans = c.means;
        input.standardCovariances = c.covariances;
        EXPECT_EQ(ComputeTSquared(input).error, c.error) << c.name;
    }
}

TEST(MvChart, TooFewRowsAndDependentVariables)
{
    TSquaredInput input;
    input.columns = {{1, 2, 3, M}, {2, 1, 5, 7}, {4, 4, 1, 2}};
    // Three complete rows for three variables: one too few; the incomplete row counts nowhere.
    const TSquaredResult few = ComputeTSquared(input);
    EXPECT_EQ(few.error, 1007);
    EXPECT_EQ(few.included, 3);
    EXPECT_EQ(few.excludedComplete, 0);
    input.columns = {{1, 2, 3, 4, 5}, {2, 4, 6, 8, 10}};
    EXPECT_EQ(ComputeTSquared(input).error, 1008);
}

TEST(MvChart, RowsExcludedByHandAutomaticallyAndReset)
{
    TSquaredInput input = trees();
    ApplyMvExclusions(input, MvExclusion::Manual, 31, -32768);
    EXPECT_EQ(input.excluded[30], 1);
    const TSquaredResult r = ComputeTSquared(input);
    EXPECT_EQ(r.included, 30);
    EXPECT_EQ(r.excludedComplete, 1);
    EXPECT_FALSE(std::isnan(r.tSquared[30])); // an excluded row keeps its distance
    ApplyMvExclusions(input, MvExclusion::Reset, -32768, -32768);
    EXPECT_EQ(input.excluded[30], 0);
    ApplyMvExclusions(input, MvExclusion::Automatic, -32768, -32768);
    EXPECT_EQ(input.excluded[30], 1);
    const TSquaredResult after = ComputeTSquared(input);
    for (std::size_t row = 0; row < 31; ++row) {
        if (input.excluded[row] == 0) {
            EXPECT_EQ(after.beyondFlags[row], 0) << row;
        }
    }
}

// The Commentator's chance of b or more of m cases beyond the limit: R's 1 - pbinom(b - 1, m, a).
TEST(MvChart, ChanceOfCasesBeyondTheLimit)
{
    EXPECT_NEAR(ChanceOfBeyond(6, 50, 5.0), 0.0377761729897774, 1e-12);
    EXPECT_NEAR(ChanceOfBeyond(3, 64, 10.0), 0.961092390893463, 1e-12);
    // Far in the tail, where 1 minus the lower terms errs in the second digit (R's
    // pbinom(19, 50, 0.05, lower.tail = FALSE)).
    EXPECT_NEAR(ChanceOfBeyond(20, 50, 5.0), 1.0426234691989278e-13, 1e-24);
    EXPECT_EQ(ChanceOfBeyond(0, 50, 5.0), 1.0);
}

} // namespace
} // namespace quental::test

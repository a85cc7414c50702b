/*
 * Compares the distribution functions and their inverses with known values in two ways. The table
 * test looks each function up by its code and calls it directly, so it needs no sheet and can run
 * through thousands of rows quickly. The second test sends whole expressions through the
 * evaluator, which also covers the function names, the order of arguments and the reported domain
 * codes. In both, an argument outside the domain ends up as the missing value M.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "datasheet/formula_functions.h"
#include "tests/datasheet/formula_sheet_fixture.h"
#include "tests/support/test_support.h"

namespace {

using gridell::ElementFunction;
using orvan::test::M;
using FormulaSheetDistributions = orvan::test::FormulaSheet;

struct Named {
    int code;
    int operands;
    bool standardized; // the reference takes one argument; mean 0 and sd 1 are added
};

const std::map<std::string, Named> kReferenceFunctions = {
    {"NormalCdf", {300, 3, true}},       {"InverseNormal", {301, 3, true}},
    {"TDistCdf", {219, 2, false}},       {"TQuantile", {220, 2, false}},
    {"ChiSquareCdf", {221, 2, false}},   {"ChiSquareQuantile", {222, 2, false}},
    {"FDistCdf", {302, 3, false}},       {"FQuantile", {303, 3, false}},
    {"IncompleteBeta", {304, 3, false}}, {"InverseIncompleteBeta", {305, 3, false}},
};

double evaluate(int code, std::initializer_list<double> arguments, int& domain)
{
    const ElementFunction function = gridell::elementFunction(code);
    EXPECT_NE(function, nullptr) << code;
    // Room for four arguments at most; places that are not given stay 0. The function reports a
    // refused argument through domain, which is cleared first so that no earlier code can turn a
    // good value into M.
    double values[4] = {};
    std::copy(arguments.begin(), arguments.end(), values);
    domain = 0;
    const double value = function(values, domain);
    return domain != 0 ? M : value;
}

// Every row of the reference table agrees to nine significant digits (values below 1e-300 to
// their magnitude).
TEST(FormulaDistributions, AgreeWithReferenceTable)
{
    std::ifstream in(orvan::test::testDataDir() / "shared/reference/distributions.csv");
    ASSERT_TRUE(in) << "reference table";
    std::string line;
    std::getline(in, line);
    int compared = 0;
    std::map<std::string, double> worst;
    while (std::getline(in, line)) {
        std::stringstream fields(line);
        std::string fn, cell;
        std::getline(fields, fn, ',');
        const auto found = kReferenceFunctions.find(fn);
        // Rows for functions outside the map are passed over without failing; the count after the
        // loop catches a table in which hardly any name matches.
        if (found == kReferenceFunctions.end())
            continue;
        double a[4] = {};
        // Four fields follow the name, up to three arguments and then the expected value, so the
        // result is a[3] even for a function of one or two arguments. An empty field reads as 0.
        for (double& value : a) {
            std::getline(fields, cell, ',');
            // strtod, not stod: the table holds values below the normal range.
            value = std::strtod(cell.c_str(), nullptr);
        }
        const Named& named = found->second;
        int domain = 0;
        const double got = named.standardized ? evaluate(named.code, {a[0], 0.0, 1.0}, domain)
                                              : evaluate(named.code, {a[0], a[1], a[2]}, domain);
        const double want = a[3];
        // Quantiles at the centre are 0 up to rounding.
        const bool quantile =
            named.code == 301 || named.code == 220 || named.code == 222 || named.code == 303 || named.code == 305;
        const double difference = std::fabs(got - want);
        // The error is relative, with 1e-300 as the smallest divisor. A quantile of 3e-17 where 0
        // is expected would otherwise score 3e283, so quantiles within 1e-15 count as exact. An
        // expected 1e-310 answered by 0 scores 1e-10 and passes.
        const double error = quantile && difference < 1e-15 ? 0.0 : difference / std::max(std::fabs(want), 1e-300);
        // std::max would drop a NaN, as comparisons with it are false, so it is entered as 1.0 to
        // show up in the printed summary.
        worst[fn] = std::max(worst[fn], std::isnan(error) ? 1.0 : error);
        EXPECT_LE(error, 1e-9) << line << " gives " << got;
        ++compared;
    }
    EXPECT_GT(compared, 2000);
    for (const auto& [fn, error] : worst)
        std::printf("%s %.3g\n", fn.c_str(), error);
}

// Points where cruder methods print wrong digits, and the domains, through the evaluator;
// the expected values are R's.
TEST_F(FormulaSheetDistributions, EdgePointsAndDomains)
{
    struct Case {
        const char* expression;
        double expected;
        int domainError = 0;
    };
    // A case without a third entry also asserts that no domain error is reported; STUDENT(1,0) is
    // missing without one. The two SNEDECOR terms add up to 1 because 0.4 is 1/2.5 and the degrees
    // of freedom are swapped.
    const Case cases[] = {
        {"NORMAL(1.96,0,1)", 0.97500210485177963},
        {"NORMAL(0,0,1)", 0.5},
        {"NORMAL(-1.3,0,1)", 0.096800484585610344},
        {"NORMAL(1,0,0)", M, 300},
        {"INVNORMAL(0.5,10,2)", 10.0},
        {"INVNORMAL(0.975,0,1)", 1.9599639845400536},
        {"INVNORMAL(1,0,1)", M, 301},
        {"STUDENT(-2,3)", 0.069662984279421566},
        {"STUDENT(1,0)", M},
        {"INVSTUDENT(0.975,1)", 12.706204736174694},
        {"INVSTUDENT(0.5,10)", 0.0},
        {"INVSTUDENT(0.025,10)", -2.2281388519862739},
        {"INVSTUDENT(0,10)", M, 220},
        {"CHISQUARE(0,5)", 0.0},
        {"CHISQUARE(-1,5)", M, 221},
        {"CHISQUARE(3.84146,1)", 0.95000003516625275},
        {"CHISQUARE(2000,3)", 1.0},
        {"CHISQUARE(150,120)", 0.96692651908869531},
        {"INVCHISQUARE(0.05,1)", 0.0039321400000195249},
        {"INVCHISQUARE(0.95,30)", 43.772971825742182},
        {"INVCHISQUARE(0.5,0)", M, 222},
        {"SNEDECOR(2.5,1,10)", 0.85507239459591955},
        {"SNEDECOR(0.4,10,1)+SNEDECOR(2.5,1,10)", 1.0},
        {"SNEDECOR(1,0,1)", M, 302},
        {"INVSNEDECOR(0.95,3,12)", 3.4902948194976036},
        {"INVSNEDECOR(1,3,12)", M, 303},
        {"BETA(0.5,2,2)", 0.5},
        {"BETA(1,2,3)", 1.0},
        {"BETA(0.3,2,3)", 0.3483},
        {"BETA(1.5,2,3)", M, 304},
        {"INVBETA(0.9,2,3)", 0.6795394162781816},
        {"INVBETA(1,2,3)", 1.0},
        {"INVBETA(0.5,0,3)", M, 305},
        // Very large degrees of freedom and shapes.
        {"STUDENT(-2,1e9)", 0.022750132083156665},
        {"INVSTUDENT(0.975,1e11)", 1.9599639845637762},
        {"CHISQUARE(1e9,1e9)", 0.50000594708038726},
        {"INVCHISQUARE(0.3,1e9)", 999976547.61279571},
        {"BETA(0.49999,1e9,1e9)", 0.18554668476732861},
    };
    for (const Case& c : cases) {
        const auto got = orvan::test::evaluateThroughHandOver(c.expression);
        // A domain error still counts as a successful evaluation, with M as its value.
        ASSERT_TRUE(got.ok) << c.expression;
        ASSERT_EQ(got.numbers.size(), 1u) << c.expression;
        EXPECT_EQ(got.domainError, c.domainError) << c.expression;
        // The tolerance is absolute up to a magnitude of 1 and relative above it: 1e-12 for an
        // expected 0.5, but about 0.001 for 999976547.6.
        EXPECT_NEAR(got.numbers[0], c.expected, 1e-12 * std::max(1.0, std::fabs(c.expected))) << c.expression;
    }
}

} // namespace

/*
 * Runs tables of expressions through the evaluator and compares values, texts, domain codes and
 * messages with what is expected. The expressions read the fixture's named columns, among them q
 * with 1 4 9 16 25, x with the same values but the fourth missing, and a with 1 2 3 followed by
 * missing rows. Failure takes two forms here: a value outside a function's domain leaves a missing
 * entry and a code while the evaluation succeeds, whereas a wrong operand type or a refused
 * argument ends the evaluation with one message.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "datasheet/formula_evaluator.h"
#include "datasheet/formula_tokens.h"
#include "resources/ADELMO/adelmo_ids.h"
#include "tests/datasheet/formula_sheet_fixture.h"

namespace {

using orvan::test::evaluateThroughHandOver;
using orvan::test::M;
namespace ids = resource_ids::adelmo;

// domainError defaults to 0, so a case that omits it also asserts that no domain error is
// reported. An empty expected list stands for a result without any values.
struct NumberCase {
    const char* expression;
    std::vector<double> expected;
    int domainError = 0;
};

// A failed ASSERT leaves only this helper, so the caller's loop goes on with the next expression.
// The size is asserted before the values because the loop below indexes both vectors.
void expectValues(const NumberCase& c)
{
    const auto got = evaluateThroughHandOver(c.expression);
    ASSERT_TRUE(got.ok) << c.expression;
    EXPECT_EQ(got.type, 'N') << c.expression;
    EXPECT_EQ(got.domainError, c.domainError) << c.expression;
    ASSERT_EQ(got.numbers.size(), c.expected.size()) << c.expression;
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
        const double want = c.expected[i];
        // The allowed difference is 1e-9 up to a magnitude of 1 and grows with the value above it:
        // an expected 120 may be off by 1.2e-7. M is compared like any other number.
        EXPECT_NEAR(got.numbers[i], want, 1e-9 * std::max(1.0, std::fabs(want))) << c.expression << " [" << i << "]";
    }
}

using FormulaFunctions = orvan::test::FormulaSheet;

// Several results follow rules that differ from common ones. Halves round downward, so 2.5 gives 2
// and -2.5 gives -3. A minus sign binds tighter than a power, so -x^2 is 16 for 4, and powers
// group from the left, so 2^3^2 is 8^2 = 64. 0^0 is 0. The logical operators take only 0 and 1 and
// give a missing value otherwise, as for 2&1.
TEST_F(FormulaFunctions, OperatorsAndFunctionsOfOneValue)
{
    // Only the functions whose names end in R work in radians: ASINR(1) is pi/2, while ASIN(0.5)
    // is 30 degrees.
    const double pi = std::acos(-1.0);
    // In q/(q-4)*1e308 the second row divides by zero and reports 204. The third reaches 9/5*1e308
    // = 1.8e308, just past the largest double, and becomes missing too, but the earlier 204 stays.
    // The fourth and fifth, 1.33e308 and 1.19e308, still fit. In abs+1 the name has no parenthesis
    // after it and means the column, whose first value is 7; abs(-1) is the function.
    const NumberCase cases[] = {
        {"ABS(-2.5)", {2.5}},
        {"TRUNCATE(-2.7)", {-2}},
        {"ROUND(0.5)", {0}},
        {"ROUND(1.5)", {1}},
        {"ROUND(2.5)", {2}},
        {"ROUND(-2.5)", {-3}},
        {"FACT(5)", {120}},
        {"FACT(2.5)", {3.323350970447843}},
        {"FACT(-1)", {M}, 105},
        {"FACT(169)", {4.2690680090050111e+304}},
        {"FACT(170)", {7.2574156153088822e+306}},
        {"FACT(171)", {M}, gridell::kOverflowDomain}, // overflows: missing, not 0, and said so
        {"ROUND(4503599627370497)", {4503599627370497.0}},
        {"ROUND(-4503599627370497)", {-4503599627370497.0}},
        {"SQRT(x)", {1, 2, 3, M, 5}},
        {"SQRT(-1)", {M}, 106},
        {"LOG10(1000)", {3}},
        {"LOG10(0)", {M}, 107},
        {"LOG(EXP(2))", {2}},
        {"LOG(-1)", {M}, 108},
        {"EXP(-201)", {0}},
        {"EXP(201)", {M}, 109},
        {"EXP10(2)", {100}},
        {"EXP10(201)", {M}, 111},
        {"SIN(30)", {0.5}},
        {"COS(60)", {0.5}},
        {"TAN(45)", {1}},
        {"TAN(90)", {M}, 119},
        {"TAN(-90)", {M}, 119},
        {"ASIN(0.5)", {30}},
        {"ASIN(2)", {M}, 116},
        {"ACOS(0.5)", {60}},
        {"ACOS(-2)", {M}, 118},
        {"ATAN(1)", {45}},
        {"SINR(0)", {0}},
        {"COSR(0)", {1}},
        {"TANR(0)", {0}},
        {"ASINR(1)", {pi / 2}},
        {"ASINR(2)", {M}, 122},
        {"ACOSR(1)", {0}},
        {"ACOSR(2)", {M}, 124},
        {"ATANR(1)", {pi / 4}},
        {"-x^2", {1, 16, 81, M, 625}},
        {"2^-1", {0.5}},
        {"3-(-2)", {5}},
        {"2-x", {1, -2, -7, M, -23}},             // the result written over the second operand
        {"x-x*x", {0, -12, -72, M, -600}},        // over a column read twice
        {"1-2-3", {-4}},
        {"2^3^2", {64}},
        {"1+2*3", {7}},
        {"(1+2)*3", {9}},
        {"x+a", {2, 6, 12, M, M}},
        {"x*a-a", {0, 6, 24, M, M}},
        {"1/(x-4)", {-1.0 / 3, M, 0.2, M, 1.0 / 21}, 204}, // a zero divisor among the rows
        {"1/0", {M}, 204},
        {"0^0", {0}},
        {"0^-1", {M}, 204}, // 0 to a negative power divides by 0
        {"(-8)^(1/3)", {M}, 205},
        {"(-2)^3", {-8}},
        {"10^400", {M}, gridell::kOverflowDomain},
        {"1e308*10", {M}, gridell::kOverflowDomain},
        // Over the rows two at a time and the last alone: overflow and zero divisors among them,
        // a missing operand giving neither, the first domain error kept over a later overflow.
        {"q*1e308", {1e308, M, M, M, M}, gridell::kOverflowDomain},
        {"1e308*x-q", {1e308 - 1, M, M, M, M}, gridell::kOverflowDomain},
        {"x/(q-q)", {M, M, M, M, M}, 204},
        {"x/(x-x)+1", {M, M, M, M, M}, 204},
        {"q/(q-4)*1e308", {-1e308 / 3, M, M, 16.0 / 12 * 1e308, 25.0 / 21 * 1e308}, 204},
        {"(x-4)/1e-308", {M, 0, M, M, M}, gridell::kOverflowDomain},
        {"1e308*a", {1e308, M, M, M, M}, gridell::kOverflowDomain}, // a has three rows: two, then one
        {"a/(a-2)", {-1, M, 3, M, M}, 204},
        {"~0", {1}},
        {"~1", {0}},
        {"~0.5", {M}},
        {"2&1", {M}},
        {"1&1", {1}},
        {"1&0", {0}},
        {"0|1", {1}},
        {"0|0", {0}},
        {"x=q", {1, 1, 1, M, 1}},
        {"a<2", {1, 0, 0, M, M}},
        {"x>=9", {0, 0, 1, M, 1}},
        {"x<=4", {1, 1, 0, M, 0}},
        {"x>4", {0, 0, 1, M, 1}},
        {"x<>4", {1, 0, 1, M, 1}},
        {"x><4", {1, 0, 1, M, 1}},
        {"1=1+1e-12", {1}}, // equal within 1e-10 of the magnitudes
        {"t=t", {1, 1, 1, M, M}},
        {"t<>TAKE(t,1)", {0, 1, 0, M, M}},
        // t is 3 wide, JOIN(t,u) holds the same texts 8 wide: the narrower side is padded.
        {"t=JOIN(t,u)", {1, 1, 1, M, M}},
        {"JOIN(t,u)=t", {1, 1, 1, M, M}},
        {"t<JOIN(t,u)", {0, 0, 0, M, M}},
        {"JOIN(t,u)<t", {0, 0, 0, M, M}},
        {"TAKE(t,2)<JOIN(t,u)", {0, 0}},
        {"LAG(t,1)<JOIN(t,u)", {M, 0, 1, 0, M}},
        {"abs+1", {8, M, M, M, M}}, // a column named like a function
        {"abs(-1)", {1}},
        {"log10(q)", {0, std::log10(4.0), std::log10(9.0), std::log10(16.0), std::log10(25.0)}},
    };
    for (const NumberCase& c : cases)
        expectValues(c);
}

// Compares with EXPECT_EQ instead of a tolerance, because a plain sine of pi/6 comes out one digit
// below 0.5 in doubles. Angles beyond one turn or below zero must be just as exact: -210 degrees
// is equivalent to 150, and 420 to 60.
TEST_F(FormulaFunctions, SpecialAnglesAreExact)
{
    for (const auto& [expression, value] : std::vector<std::pair<const char*, double>>{
             {"SIN(30)", 0.5}, {"COS(60)", 0.5}, {"TAN(45)", 1.0}, {"ASIN(0.5)", 30.0}, {"ATAN(1)", 45.0},
             {"SIN(-210)", 0.5}, {"COS(420)", 0.5}}) {
        const auto got = evaluateThroughHandOver(expression);
        ASSERT_EQ(got.numbers.size(), 1u) << expression;
        EXPECT_EQ(got.numbers[0], value) << expression;
    }
}

TEST_F(FormulaFunctions, SummaryStatistics)
{
    // q is 1 4 9 16 25: mean 11, deviations -10 -7 -2 5 14.
    const double n = 5, variance = 374.0 / 4, sd = std::sqrt(variance);
    // The cubed deviations -1000, -343, -8, 125 and 2744 add up to 1518. With the variance 93.5
    // this gives a skewness of about 0.70.
    const double skewness = n * 1518.0 / ((n - 1) * (n - 2) * variance * sd);
    // 51458 is the sum of the fourth powers, 10000 + 2401 + 16 + 625 + 38416. The bias-corrected
    // excess kurtosis comes to about -0.64.
    const double kurtosis = (n * (n + 1) * 51458.0 / ((n - 1) * variance * variance) - 3 * (n - 1) * (n - 1)) /
                            ((n - 2) * (n - 3));
    // A percentile takes position count * p / 100. A fraction is rounded up: Q25(q) has 1.25,
    // hence the second value, 4. A whole position averages that value and the next: Q25(r) has 1,
    // hence (10+20)/2 = 15. Missing rows do not count, so SIZE(x) is 4. MODE needs a repeated
    // value unless there is only one. For the tie in r, RECODE numbers the distinct values 1, 2,
    // 2, 3, while RANK shares the mean rank 2.5.
    const NumberCase cases[] = {
        {"SIZE(x)", {4}},
        {"AVG(q)", {11}},
        {"SUM(q)", {55}},
        {"MAX(q)", {25}},
        {"MIN(x)", {1}},
        {"RANGE(q)", {24}},
        {"MEDIAN(q)", {9}},
        {"MEDIAN(r)", {20}},
        {"Q25(q)", {4}},
        {"Q75(q)", {16}},
        {"IQR(q)", {12}},
        {"Q25(r)", {15}},
        {"Q25(COUNT(1,8,1))", {2.5}},
        {"VARIANCE(q)", {variance}},
        {"SD(q)", {sd}},
        {"SERROR(q)", {sd / std::sqrt(n)}},
        {"CV(q)", {sd / 11 * 100}},
        {"GEOMEAN(q)", {std::pow(14400.0, 0.2)}},
        {"SKEWNESS(q)", {skewness}},
        {"SSKEW(q)", {skewness * std::sqrt(n / 6)}},
        {"KURTOSIS(q)", {kurtosis}},
        {"SKURT(q)", {kurtosis * std::sqrt(n / 24)}},
        {"MODE(r)", {20}},
        {"MODE(m)", {M}},
        {"MODE(a)", {M}},
        {"MODE(5)", {5}},
        {"VARIANCE(5)", {0}},
        // Equal values whose sum / count misses them in the last digit still have no spread.
        {"SD(REP(0.1,10))", {0}},
        {"CV(REP(0.1,10))", {0}},
        {"SKEWNESS(REP(0.1,10))", {M}},
        {"KURTOSIS(REP(0.1,10))", {M}},
        // No values at all: a size and a sum of 0, every other statistic missing.
        {"SIZE(e)", {0}},
        {"SUM(e)", {0}},
        {"VARIANCE(e)", {M}},
        {"MEDIAN(e)", {M}},
        {"Q25(e)", {M}},
        {"IQR(e)", {M}},
        {"RANGE(e)", {M}},
        {"GEOMEAN(e)", {M}},
        {"GEOMEAN(JOIN(q,0))", {M}},
        {"PERCENTILE(q,50)", {9}},
        {"PERCENTILE(COUNT(1,25,1),44)", {11.5}}, // 25 · 44 is exactly 11 hundreds
        {"PERCENTILE(q,0)", {M}},
        {"PERCENTILE(q,100)", {M}},
        {"PERCENTILE(e,50)", {M}},
        {"ROUNDTO(1.25,1)", {1.2}},
        {"ROUNDTO(1.35,0)", {1}},
        // Past the digits of a double a value is already rounded: it stays, never overflows.
        {"ROUNDTO(1.25,1e308)", {1.25}},
        {"ROUNDTO(JOIN(1e300,-2.5e-300),400)", {1e300, -2.5e-300}},
        {"ROUNDTO(123456789.123,20)", {123456789.123}},
        {"RECODE(t)", {2, 1, 2, M, M}},
        {"RECODE(JOIN(0,-0))", {1, 1}},
        {"RECODE(r)", {1, 2, 2, 3, M}},
        {"STANDARDIZE(a)", {-1, 0, 1, M, M}},
        {"DATENUM(d)", {2, 3, M, M, M}},
        {"RANK(r)", {1, 2.5, 2.5, 4, M}},
    };
    for (const NumberCase& c : cases)
        expectValues(c);
}

// Covers functions that shift, cut, join or generate columns, where the length of the result
// matters as much as its values. TAKE pads with missing values when asked for more than there are,
// while DROP can leave nothing at all. FIRSTROWS and LASTROWS keep the length and blank the other
// rows, and SELECT does the same where COMPRESS closes the gaps.
TEST_F(FormulaFunctions, VectorsAndSelections)
{
    // SDIFF(q,2) subtracts the value two rows up, 9-1 = 8, whereas MDIFF(q,2) takes differences
    // twice: 3 5 7 9, then 2 2 2. RUNTOT passes over the missing row, so 14 is followed by M and
    // then 14+25 = 39. REPLACE with -32768 reaches the missing entry of x. COUNT allows for
    // rounding at the stop, which lets 0 to 1 by 0.1 give eleven values, but 1e12 is too far past
    // 999999999000 to be included.
    const NumberCase cases[] = {
        {"DIFF(x)", {M, 3, 5, M, M}},
        {"SDIFF(q,2)", {M, M, 8, 12, 16}},
        {"MDIFF(q,1)", {M, 3, 5, 7, 9}},
        {"MDIFF(q,2)", {M, M, 2, 2, 2}},
        {"MDIFF(q,5)", {M, M, M, M, M}},
        {"LAG(a,1)", {M, 1, 2, 3, M}},
        {"LAG(a,-1)", {2, 3, M, M, M}},
        {"RUNTOT(x)", {1, 5, 14, M, 39}},
        {"TAKE(q,2)", {1, 4}},
        {"TAKE(q,7)", {1, 4, 9, 16, 25, M, M}},
        {"TAKE(q,-1)", {}},
        {"TAKELAST(a,2)", {2, 3}},
        {"TAKELAST(a,5)", {1, 2, 3, M, M}},
        {"DROP(q,2)", {9, 16, 25}},
        {"DROP(q,9)", {}},
        {"DROPLAST(a,1)", {1, 2}},
        {"FIRSTROWS(TAKE(q,4),2)", {1, 4, M, M}},
        {"LASTROWS(TAKE(q,4),2)", {M, M, 9, 16}},
        {"LASTROWS(a,5)", {M, M, 1, 2, 3}},
        {"CELL(q,2)", {4}},
        {"CELL(q,9)", {M}},
        {"CELL(q,TAKE(q,0))", {}},
        {"REP(TAKE(a,2),3)", {1, 1, 1, 2, 2, 2}},
        {"RESHAPE(a,5)", {1, 2, 3, 1, 2}},
        {"RESHAPE(e,2)", {M, M}},
        {"JOIN(a,7)", {1, 2, 3, 7}},
        {"JOIN(a,TAKE(a,0))", {}},
        {"JOIN3(1,a,9)", {1, 1, 2, 3, 9}},
        {"JOIN4(1,2,3,4)", {1, 2, 3, 4}},
        {"SELECT(TAKE(q,3),s)", {1, M, 9}},
        {"COMPRESS(q,s)", {1, 9}},
        {"REPLACE(a,2,7)", {1, 7, 3, M, M}},
        {"REPLACE(x,-32768,0)", {1, 4, 9, 0, 25}},
        {"COUNT(1,2,0.25)", {1, 1.25, 1.5, 1.75, 2}},
        {"COUNT(0,1,0.1)", {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1}},
        {"COUNT(3,3,-1)", {3}},
        {"COUNT(0,999999999000,1e12)", {0}}, // never beyond the stop
        {"COUNT(0,-999999999000,-1e12)", {0}},
        {"COUNT(0,0,1e-12)", {0}},
        {"COUNT(1e8,1e8+0.3,0.1)", {1e8, 1e8 + 0.1, 1e8 + 0.2, 1e8 + 0.3}}, // the stop within rounding
        {"FIRST(2)", {1, 1, 0, 0, 0}},
        {"LAST(2)", {0, 0, 0, 1, 1}},
        {"ROWS(3,1)", {1, 1, 1, 0, 0}},
        {"SELECT(q,FIRST(2))", {1, 4, M, M, M}},
    };
    for (const NumberCase& c : cases)
        expectValues(c);
}

// Texts are compared at full width, so trailing blanks are part of each expected result and an
// entry without text is a run of blanks.
TEST_F(FormulaFunctions, CharacterResults)
{
    struct TextCase {
        const char* expression;
        std::vector<std::string> expected;
    };
    // t is 3 wide and u is 8. JOIN pads to the wider of the two, while JUXTAPOSE sets them side by
    // side in 3+8 = 11 characters. STRIPBLANKS reduces each run of blanks to one, even at the
    // start, and fills up at the end, so the width stays 8.
    const TextCase cases[] = {
        {"LAG(t,1)", {"   ", "b  ", "a  ", "b  ", "   "}},
        {"TAKE(t,2)", {"b  ", "a  "}},
        {"JOIN(TAKE(t,2),u)", {"b       ", "a       ", "ab  cd  ", "  x  y  ", "        ", "        ",
                               "        "}},
        {"REPLACE(t,CELL(t,1),CELL(t,2))", {"a  ", "a  ", "a  ", "   ", "   "}},
        {"JUXTAPOSE(TAKE(t,2),TAKE(u,2))", {"b  ab  cd  ", "a    x  y  "}},
        {"STRIPBLANKS(TAKE(u,2))", {"ab cd   ", " x y    "}},
        {"COMPRESS(t,s)", {"b  ", "b  "}},
    };
    for (const TextCase& c : cases) {
        const auto got = evaluateThroughHandOver(c.expression);
        // Here an ASSERT ends the whole test, unlike in expectValues, so the cases after a failed
        // evaluation are not run.
        ASSERT_TRUE(got.ok) << c.expression;
        EXPECT_EQ(got.type, 'C') << c.expression;
        EXPECT_EQ(got.texts, c.expected) << c.expression;
    }
}

// Each message belongs to one function or a small group, so a function that checked its operands
// with another's message would be caught.
TEST_F(FormulaFunctions, WrongOperandTypesFailWithTheFunctionsMessage)
{
    struct ErrorCase {
        const char* expression;
        int message;
    };
    // Among the refused arguments, SDIFF(q,6) asks for a lag longer than the five rows, and
    // REP(q,1000000) for five million values. COUNT needs a step that leads from start to stop: 2
    // to 1 by 1 and 1 to 2 by -1 are turned down with different messages. REP(0.1,10) has no
    // spread even though its computed mean may miss 0.1 in the last digit, so STANDARDIZE must not
    // divide by that remainder.
    const ErrorCase cases[] = {
        {"SQRT(t)", ids::kNeedsNumbers},
        {"AVG(t)", ids::kNeedsNumbers},
        {"t=q", ids::kComparedTypes},
        {"STRIPBLANKS(q)", ids::kStripBlanksType},
        {"JUXTAPOSE(t,q)", ids::kJuxtaposeType},
        {"LAG(q,t)", ids::kLagType},
        {"DROP(q,t)", ids::kDropType},
        {"TAKE(q,t)", ids::kTakeType},
        {"DROPLAST(q,t)", ids::kDropLastType},
        {"TAKELAST(q,t)", ids::kTakeLastType},
        {"FIRSTROWS(q,t)", ids::kFirstRowsType},
        {"LASTROWS(q,t)", ids::kLastRowsType},
        {"SELECT(q,t)", ids::kSelectType},
        {"JOIN(q,t)", ids::kJoinType},
        {"JOIN3(q,q,t)", ids::kJoinType},
        {"COMPRESS(q,t)", ids::kCompressType},
        {"CELL(q,t)", ids::kCellType},
        {"REP(q,t)", ids::kRepType},
        {"DIFF(t)", ids::kDiffType},
        {"SDIFF(t,1)", ids::kSeasonalDiffType},
        {"MDIFF(t,1)", ids::kMultipleDiffType},
        {"RESHAPE(q,t)", ids::kReshapeType},
        {"PERCENTILE(t,5)", ids::kPercentileType},
        {"ROWS(t,1)", ids::kRowsType},
        {"FIRST(t)", ids::kFirstType},
        {"LAST(t)", ids::kLastType},
        {"REPLACE(q,t,1)", ids::kReplaceTypes},
        {"ROUNDTO(t,1)", ids::kRoundToType},
        {"RANK(t)", ids::kRankType},
        {"RUNTOT(t)", ids::kNeedsNumbers},
        {"STANDARDIZE(t)", ids::kNeedsNumbers},
        {"DATENUM(t)", ids::kNeedsNumbers},
        {"COUNT(1,t,1)", ids::kNeedsNumbers},
        // Refused arguments.
        {"SDIFF(q,0)", ids::kSeasonalLag},
        {"SDIFF(q,6)", ids::kSeasonalLag},
        {"COUNT(1,2,0)", ids::kCountStepZero},
        {"COUNT(2,1,1)", ids::kCountStepUpward},
        {"COUNT(1,2,-1)", ids::kCountStepDownward},
        {"ROUNDTO(x,-1)", ids::kNegativeDecimals},
        {"STANDARDIZE(5)", ids::kZeroDeviation},
        {"REP(q,1000000)", ids::kTooManyValues},
        {"STANDARDIZE(REP(0.1,10))", ids::kZeroDeviation},
        {"COUNT(0,1e9,1)", ids::kTooManyValues},
        {"NORMAL(t,0,1)", ids::kNeedsNumbers},
    };
    for (const ErrorCase& c : cases) {
        const auto got = evaluateThroughHandOver(c.expression);
        EXPECT_FALSE(got.ok) << c.expression;
        // Comparing the whole list also rules out a second message, such as one from an outer step
        // reacting to the same failure.
        EXPECT_EQ(got.messages, std::vector<int>{c.message}) << c.expression;
    }
}

}  // namespace

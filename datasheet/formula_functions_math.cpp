// The operators and the functions of one value: arithmetic, logic, logarithms and powers,
// trigonometry in degrees and in radians, and the comparisons.

#include <algorithm>
#include <cmath>
#include <string>

#include "datasheet/formula_functions.h"
#include "resources/ADELMO/adelmo_ids.h"

namespace gridell {

namespace ids = resource_ids::adelmo;
namespace {

// Computes the operators and functions that take one or two numbers, and compares whole operands
// element by element. elementFunction looks a code up in the table below and passes codes it does
// not find there to distributionFunction. A function given a value it has no result for calls
// outside, which records a code in domain and returns the missing value; the logic operators
// return missing without a code. compareOperands works on whole operands instead, and reduces
// numbers and text to the same three flags before holds picks the answer. LogGammaLanczos stands
// outside the unnamed namespace and also serves factorial, which relies on its missing result to
// detect the end of its range.
constexpr double kMissing = records::kMissing;
const double kDegreesToRadians = 6.283185307179586 * 0.002777777777777778;
constexpr double kRadiansToDegrees = 57.29577951308232;

// Lets a caller record the code and return missing in one expression. domain is written only here
// on failure, so a successful call leaves whatever it held before.
double outside(int code, int& domain)
{
    domain = code;
    return kMissing;
}

// floor goes down, so -2 is whole and -2.5 is not (floor gives -3).
bool isWhole(double x)
{
    return x == std::floor(x);
}

bool isZeroOrOne(double x)
{
    return x == 0.0 || x == 1.0;
}

// Degrees are reduced exactly before the conversion, and the angles whose values are whole or
// halves give those values exactly: sin 30 is 0.5, not the 0.49999999999999994 that the
// converted angle gives.
double sinDegrees(double x)
{
    // Sine is odd, so only angles from 0 up need the exact cases: -390 becomes 390, r is 30, and
    // the result is -0.5. The recursion goes one level deep, because -x is then positive.
    if (x < 0)
        return -sinDegrees(-x);
    const double r = std::fmod(x, 360.0);
    if (r == 0.0 || r == 180.0)
        return 0.0;
    if (r == 90.0)
        return 1.0;
    if (r == 270.0)
        return -1.0;
    if (r == 30.0 || r == 150.0)
        return 0.5;
    if (r == 210.0 || r == 330.0)
        return -0.5;
    return std::sin(r * kDegreesToRadians);
}

double cosDegrees(double x)
{
    // Cosine is even, so the sign is dropped before the reduction: -240 gives r = 240 and the
    // exact -0.5.
    const double r = std::fmod(std::fabs(x), 360.0);
    if (r == 0.0)
        return 1.0;
    if (r == 180.0)
        return -1.0;
    if (r == 90.0 || r == 270.0)
        return 0.0;
    if (r == 60.0 || r == 300.0)
        return 0.5;
    if (r == 120.0 || r == 240.0)
        return -0.5;
    return std::cos(r * kDegreesToRadians);
}

double tanDegrees(double x, int& domain)
{
    if (x < 0)
        return -tanDegrees(-x, domain);
    const double r = std::fmod(x, 180.0);
    // Tangent repeats every 180 degrees, so 270 also arrives here as 90. The pole needs its own
    // test: the converted angle only comes close to a quarter turn, and std::tan would return a
    // huge finite number.
    if (r == 90.0)
        return outside(119, domain);
    if (r == 0.0)
        return 0.0;
    if (r == 45.0)
        return 1.0;
    if (r == 135.0)
        return -1.0;
    return std::tan(r * kDegreesToRadians);
}

double asinDegrees(double x, int& domain)
{
    // The range is tested before the sign is flipped, so the recursive call below sees only values
    // from 0 to 1 and cannot fail; a missing result is never negated.
    if (x < -1.0 || x > 1.0)
        return outside(116, domain);
    if (x < 0)
        return -asinDegrees(-x, domain);
    if (x == 0.5)
        return 30.0;
    if (x == 1.0)
        return 90.0;
    return std::asin(x) * kRadiansToDegrees;
}

double acosDegrees(double x, int& domain)
{
    // Arc cosine is not odd, so its negative exact cases are listed one by one instead of being
    // mirrored as in asinDegrees.
    if (x < -1.0 || x > 1.0)
        return outside(118, domain);
    if (x == 1.0)
        return 0.0;
    if (x == 0.5)
        return 60.0;
    if (x == 0.0)
        return 90.0;
    if (x == -0.5)
        return 120.0;
    if (x == -1.0)
        return 180.0;
    return std::acos(x) * kRadiansToDegrees;
}

double atanDegrees(double x)
{
    if (x == 1.0)
        return 45.0;
    if (x == -1.0)
        return -45.0;
    return std::atan(x) * kRadiansToDegrees;
}

// Whole numbers up to 15 are multiplied out, which keeps them exact. Larger or fractional values
// use x! = gamma(x + 1), so 0.5 gives about 0.886. Negative values are refused, whole or not.
double factorial(double x, int& domain)
{
    if (x < 0)
        return outside(105, domain);
    if (isWhole(x) && x <= 15.0) {
        double product = 1.0;
        // For 0 and 1 the loop does not run and the product stays 1.
        for (int k = 2; k <= static_cast<int>(x); ++k)
            product *= k;
        return product;
    }
    const double logGamma = LogGammaLanczos(x + 1.0);
    if (!records::isMissing(logGamma))
        return std::exp(logGamma);
    // 169! and 170! still fit in a double past the series' range; beyond them the factorial
    // overflows: missing, not the 0 of exp(missing).
    const double value = std::tgamma(x + 1.0);
    return std::isfinite(value) ? value : outside(kOverflowDomain, domain);
}

double power(double x, double y, int& domain)
{
    if (x == 0.0) {
        // 0 to a negative power divides by 0.
        if (y < 0)
            return outside(kCodeDivide, domain);
        return 0.0;
    }
    // A negative base has a real power only for a whole exponent: -2 to the 3 is -8, while -8 to
    // the 0.5 is refused with the code of the power operator.
    if (x < 0 && !isWhole(y))
        return outside(kCodePower, domain);
    return std::pow(x, y);
}

// Ties a code to its function. The function reads its operands from v, where v[1] is used only by
// the operators of two values, and reports a domain code through its second parameter.
// elementFunction scans the rows in order, so a code listed twice would use its first row.
struct ElementEntry {
    int code;
    ElementFunction function;
};

// clang-format off
constexpr ElementEntry kElementFunctions[] = {
    {kCodeNegate, [](const double* v, int&) { return -v[0]; }},
    {kCodeNot, [](const double* v, int&) { return v[0] == 0.0 ? 1.0 : v[0] == 1.0 ? 0.0 : kMissing; }},
    {kCodeAdd, [](const double* v, int&) { return v[0] + v[1]; }},
    {kCodeSubtract, [](const double* v, int&) { return v[0] - v[1]; }},
    {kCodeMultiply, [](const double* v, int&) { return v[0] * v[1]; }},
    {kCodeDivide, [](const double* v, int& d) { return v[1] == 0.0 ? outside(kCodeDivide, d) : v[0] / v[1]; }},
    {kCodePower, [](const double* v, int& d) { return power(v[0], v[1], d); }},
    {kCodeAnd, [](const double* v, int&) {
        // Both operands must be exactly 0 or 1 before either decides: 0 and 2 gives missing, not
        // 0.
        return isZeroOrOne(v[0]) && isZeroOrOne(v[1]) ? (v[0] == 1.0 && v[1] == 1.0 ? 1.0 : 0.0) : kMissing; }},
    {kCodeOr, [](const double* v, int&) {
        // The same rule as for "and": 1 or 2 gives missing, although the first operand alone would
        // settle it.
        return isZeroOrOne(v[0]) && isZeroOrOne(v[1]) ? (v[0] == 1.0 || v[1] == 1.0 ? 1.0 : 0.0) : kMissing; }},
    {102, [](const double* v, int&) { return std::fabs(v[0]); }},
    {103, [](const double* v, int&) { return std::trunc(v[0]); }},
    // Halves go down: 2.5 gives 2 and -2.5 gives -3.
    // From 2^52 on every double is whole, and x - 0.5 would round to a neighbour.
    {104, [](const double* v, int&) { return std::fabs(v[0]) >= 4503599627370496.0 ? v[0] : std::ceil(v[0] - 0.5); }},
    {105, [](const double* v, int& d) { return factorial(v[0], d); }},
    {106, [](const double* v, int& d) { return v[0] < 0 ? outside(106, d) : std::sqrt(v[0]); }},
    {107, [](const double* v, int& d) { return v[0] <= 0 ? outside(107, d) : std::log10(v[0]); }},
    {108, [](const double* v, int& d) { return v[0] <= 0 ? outside(108, d) : std::log(v[0]); }},
    {kCodeExp, [](const double* v, int& d) { return exponentialElement(v[0], false, kCodeExp, d); }},
    {kCodeExp10, [](const double* v, int& d) { return exponentialElement(v[0], true, kCodeExp10, d); }},
    {115, [](const double* v, int&) { return sinDegrees(v[0]); }},
    {116, [](const double* v, int& d) { return asinDegrees(v[0], d); }},
    {117, [](const double* v, int&) { return cosDegrees(v[0]); }},
    {118, [](const double* v, int& d) { return acosDegrees(v[0], d); }},
    {119, [](const double* v, int& d) { return tanDegrees(v[0], d); }},
    {120, [](const double* v, int&) { return atanDegrees(v[0]); }},
    {121, [](const double* v, int&) { return std::sin(v[0]); }},
    {122, [](const double* v, int& d) { return std::fabs(v[0]) > 1.0 ? outside(122, d) : std::asin(v[0]); }},
    {123, [](const double* v, int&) { return std::cos(v[0]); }},
    {124, [](const double* v, int& d) { return std::fabs(v[0]) > 1.0 ? outside(124, d) : std::acos(v[0]); }},
    {125, [](const double* v, int&) { return std::tan(v[0]); }},
    {126, [](const double* v, int&) { return std::atan(v[0]); }},
};
// clang-format on

// Byte by byte as unsigned characters up to the first NUL, the narrower value blank-padded to
// the wider one's width, so that the order of the operands does not matter.
int compareText(std::string_view left, std::string_view right)
{
    const std::size_t width = std::max(left.size(), right.size());
    for (std::size_t k = 0;; ++k) {
        // Bytes are widened as unsigned, so those from 128 up sort after ASCII whatever the sign
        // of char on the platform.
        const auto at = [&](std::string_view value) -> unsigned {
            if (k < value.size())
                return static_cast<unsigned char>(value[k]);
            // The 0 past the wider width ends the endless loop when neither text holds a NUL. "AB"
            // against "AB" with one blank added: blank meets blank at k = 2, both sides give 0 at
            // k = 3, and the texts are equal.
            return k < width ? unsigned{' '} : 0u;
        };
        const auto a = at(left);
        const auto b = at(right);
        if (a != b)
            return a < b ? -1 : 1;
        if (a == 0)
            return 0;
    }
}

// equal takes precedence over less and greater, because numbers are matched with nearlyEqual and
// may also differ slightly. Where it accepts two such values, "greater" gives 0 and "greater or
// equal" gives 1. The default branch answers "not equal", so other codes must be kept out with
// isComparison.
bool holds(int code, bool equal, bool less, bool greater)
{
    switch (code) {
    case kCodeEqual: return equal;
    case kCodeLess: return !equal && less;
    case kCodeGreater: return !equal && greater;
    case kCodeLessOrEqual: return equal || less;
    case kCodeGreaterOrEqual: return equal || greater;
    default: return !equal;
    }
}

}  // namespace

ElementFunction elementFunction(int code)
{
    for (const ElementEntry& entry : kElementFunctions)
        if (entry.code == code)
            return entry.function;
    return distributionFunction(code);
}

// Relies on the comparison codes forming one unbroken range from kCodeEqual to kCodeNotEqual; a
// new one must lie inside it and get a case in holds.
bool isComparison(int code)
{
    return code >= kCodeEqual && code <= kCodeNotEqual;
}

// Fills result with 1, 0 or missing for each pair. Text against numbers is refused before anything
// is allocated, so the loop can choose the kind of comparison from the left operand alone.
bool compareOperands(int code, CToken& result, const TokenValues& left, const TokenValues& right,
                     EvaluationContext& context)
{
    if (left.isCharacter() != right.isCharacter())
        return refuse(context, ids::kComparedTypes);
    const std::size_t n = pairedLength(left, right);
    if (!allocateNumberResult(result, n, context))
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        // A missing value on either side makes the answer missing, even for "not equal".
        if (isMissingAt(left, i) || isMissingAt(right, i)) {
            result.numbers[i] = kMissing;
            continue;
        }
        bool equal, less, greater;
        if (left.isCharacter()) {
            const int order = compareText(left.textAt(i), right.textAt(i));
            equal = order == 0;
            less = order < 0;
            greater = order > 0;
        } else {
            const double a = left.numberAt(i), b = right.numberAt(i);
            equal = nearlyEqual(a, b);
            less = a < b;
            greater = a > b;
        }
        result.numbers[i] = holds(code, equal, less, greater) ? 1.0 : 0.0;
    }
    return true;
}

// Natural logarithm of the gamma function by the Lanczos series, for x strictly between 0 and 170.
// At x = 1, y is 0 and the terms cancel to about 0, the logarithm of gamma(1) = 1. Working with
// the logarithm keeps the intermediate values small where gamma itself is huge.
double LogGammaLanczos(double x)
{
    // Written as a negated range so that a NaN is turned away too.
    if (!(x > 0.0 && x < 170.0))
        return kMissing;
    const double y = x - 1.0;
    const double s = 1.0 + 76.18009173 / (y + 1.0) - 86.50532033 / (y + 2.0) + 24.01409822 / (y + 3.0) -
                     1.231739516 / (y + 4.0) + 0.00120858003 / (y + 5.0) - 0.00000536382 / (y + 6.0);
    return std::log(2.50662827465 * s) - (y + 5.5) + (y + 0.5) * std::log(y + 5.5);
}

}  // namespace gridell

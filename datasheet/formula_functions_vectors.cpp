// The functions over whole vectors: differences and lags, running totals, cutting and filling
// up, repeating and joining, selecting rows, sequences and 0/1 selection vectors of the sheet's
// length. A count, lag or position is the first value of its operand truncated toward 0 (0
// when the operand has none); a negative count asks for no values.

#include <algorithm>
#include <cmath>
#include <limits>

#include "datasheet/formula_functions.h"
#include "resources/ADELMO/adelmo_ids.h"

namespace gridell {

namespace ids = resource_ids::adelmo;
namespace {

constexpr double kMissing = records::kMissing;

using Operands = std::span<const CToken>;

// Clamps before the cast, because a negative count turned into a size_t would wrap round to a huge
// length.
std::size_t nonNegative(long long count)
{
    return count < 0 ? 0 : static_cast<std::size_t>(count);
}

// x[i] - x[i - k], missing for the first k values and where either value is missing.
void difference(std::vector<double>& values, std::size_t k)
{
    // Runs from the end down so that values[i - k] still holds its original value when it is read.
    // With k = 1, {1, 4, 9} becomes {missing, 3, 5}; going upward, the missing value written at 0
    // would spread through the whole vector.
    for (std::size_t i = values.size(); i-- > 0;) {
        if (i < k || records::isMissing(values[i]) || records::isMissing(values[i - k]))
            values[i] = kMissing;
        else
            values[i] = values[i] - values[i - k];
    }
}

// A copy of the operand's numbers, which the callers then change in place; the operand itself is
// const.
std::vector<double> numbersOf(const TokenValues& x)
{
    std::vector<double> values(x.count);
    for (std::size_t i = 0; i < x.count; ++i)
        values[i] = x.numberAt(i);
    return values;
}

// The allocation is asked for exactly the length of values, and its refusal ends the function
// before anything is moved in.
bool numberResult(CToken& result, std::vector<double> values, EvaluationContext& context)
{
    if (!allocateNumberResult(result, values.size(), context))
        return false;
    result.numbers = std::move(values);
    return true;
}

// The seasonal difference with a fixed lag of 1, but without its check on the length: an empty
// operand gives an empty result.
bool diff(CToken& result, Operands x, EvaluationContext& context)
{
    if (x[0].isCharacter())
        return refuse(context, ids::kDiffType);
    std::vector<double> values = numbersOf(x[0]);
    difference(values, 1);
    return numberResult(result, std::move(values), context);
}

bool seasonalDiff(CToken& result, Operands x, EvaluationContext& context)
{
    if (x[0].isCharacter() || x[1].isCharacter())
        return refuse(context, ids::kSeasonalDiffType);
    const long long k = wholeCount(x[1]);
    // k is tested against 1 before it is cast, so a negative lag never becomes a large size_t. A
    // lag equal to the length is accepted and makes every value missing; an empty operand refuses
    // any lag.
    if (k < 1 || static_cast<std::size_t>(k) > x[0].count)
        return refuse(context, ids::kSeasonalLag);
    std::vector<double> values = numbersOf(x[0]);
    difference(values, static_cast<std::size_t>(k));
    return numberResult(result, std::move(values), context);
}

// Differences of order d: binomial up to order 4, repeated first differences beyond.
bool multipleDiff(CToken& result, Operands x, EvaluationContext& context)
{
    if (x[0].isCharacter() || x[1].isCharacter())
        return refuse(context, ids::kMultipleDiffType);
    // Row d - 1 holds the signed binomial coefficients of order d, the one for the newest value
    // first. For order 2, {1, 4, 9} gives 9 - 2·4 + 1 = 2 at the last position.
    static constexpr double kCoefficients[4][5] = {
        {1, -1}, {1, -2, 1}, {1, -3, 3, -1}, {1, -4, 6, -4, 1}};
    // An order of 0 or below meets neither branch, and the values are returned unchanged.
    const long long d = wholeCount(x[1]);
    std::vector<double> values = numbersOf(x[0]);
    if (d >= 1 && d <= 4) {
        const auto order = static_cast<std::size_t>(d);
        // A separate vector is needed because each sum reads up to five original values. It starts
        // out missing, which settles the first d positions, and all of them when d reaches the
        // length.
        std::vector<double> differences(values.size(), kMissing);
        for (std::size_t i = order; i < values.size(); ++i) {
            double sum = 0.0;
            bool missing = false;
            for (std::size_t j = 0; j <= order && !missing; ++j) {
                // One missing value among the d + 1 values makes the whole difference missing; the
                // sum is then discarded.
                missing = records::isMissing(values[i - j]);
                sum += kCoefficients[order - 1][j] * values[i - j];
            }
            differences[i] = missing ? kMissing : sum;
        }
        values = std::move(differences);
    } else if (d > 4) {
        // Past the vector's length every value is missing already.
        const std::size_t passes = std::min(static_cast<std::size_t>(d), values.size());
        // Each pass differences the outcome of the one before and makes one more leading value
        // missing, so the work grows with passes times length.
        for (std::size_t pass = 0; pass < passes; ++pass)
            difference(values, 1);
        if (static_cast<std::size_t>(d) >= values.size())
            std::fill(values.begin(), values.end(), kMissing);
    }
    return numberResult(result, std::move(values), context);
}

// A positive lag moves values to later positions, a negative one to earlier positions. With {5, 6,
// 7}, a lag of 1 puts 5 and 6 at positions 1 and 2, and a lag of -1 puts 6 and 7 at positions 0
// and 1. The vacated positions stay as allocateLike left them.
bool lag(CToken& result, Operands x, EvaluationContext& context)
{
    if (x[1].isCharacter())
        return refuse(context, ids::kLagType);
    const long long k = wholeCount(x[1]);
    const std::size_t n = x[0].count;
    if (!allocateLike(result, x[0], n, context))
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        // Signed arithmetic, since the source position may fall before the start; it is cast back
        // only after both bounds are checked.
        const long long from = static_cast<long long>(i) - k;
        if (from >= 0 && from < static_cast<long long>(n))
            copyElement(result, i, x[0], static_cast<std::size_t>(from));
    }
    return true;
}

// A missing value stays missing and does not restart the total: {2, missing, 3} gives {2, missing,
// 5}.
bool runningTotal(CToken& result, Operands x, EvaluationContext& context)
{
    if (x[0].isCharacter())
        return refuse(context, ids::kNeedsNumbers);
    std::vector<double> values = numbersOf(x[0]);
    double sum = 0.0;
    for (double& v : values)
        if (!records::isMissing(v)) {
            sum += v;
            v = sum;
        }
    return numberResult(result, std::move(values), context);
}

// The result has n values even when the operand is shorter; positions past the operand's end are
// not written.
bool take(CToken& result, Operands x, EvaluationContext& context)
{
    if (x[1].isCharacter())
        return refuse(context, ids::kTakeType);
    const std::size_t n = nonNegative(wholeCount(x[1]));
    if (!allocateLike(result, x[0], n, context))
        return false;
    for (std::size_t i = 0; i < n && i < x[0].count; ++i)
        copyElement(result, i, x[0], i);
    return true;
}

bool takeLast(CToken& result, Operands x, EvaluationContext& context)
{
    if (x[1].isCharacter())
        return refuse(context, ids::kTakeLastType);
    const std::size_t n = nonNegative(wholeCount(x[1]));
    const std::size_t e = effectiveLength(x[0]);
    if (!allocateLike(result, x[0], n, context))
        return false;
    // Counts back from the effective end, guarding the subtraction against wrapping. With e = 5
    // and n = 2 it copies from position 3; with e = 3 and n = 5 it copies from 0, and the last two
    // places of the result are not written.
    const std::size_t start = e > n ? e - n : 0;
    for (std::size_t j = start; j < e; ++j)
        copyElement(result, j - start, x[0], j);
    return true;
}

// The count of DROP and DROPLAST: the whole length when the operand has no values.
std::size_t dropCount(const TokenValues& x, const TokenValues& n)
{
    return n.count == 0 ? x.count : nonNegative(wholeCount(n));
}

bool drop(CToken& result, Operands x, EvaluationContext& context)
{
    if (x[1].isCharacter())
        return refuse(context, ids::kDropType);
    // Limiting n to the length keeps the subtraction below from wrapping; dropping more than there
    // is gives an empty result.
    const std::size_t n = std::min<std::size_t>(dropCount(x[0], x[1]), x[0].count);
    if (!allocateLike(result, x[0], x[0].count - n, context))
        return false;
    for (std::size_t j = n; j < x[0].count; ++j)
        copyElement(result, j - n, x[0], j);
    return true;
}

bool dropLast(CToken& result, Operands x, EvaluationContext& context)
{
    if (x[1].isCharacter())
        return refuse(context, ids::kDropLastType);
    // The count is taken off the effective length, so whatever lies past it goes too: with 6
    // values, an effective length of 5 and a count of 2, three values remain.
    const std::size_t e = effectiveLength(x[0]);
    const std::size_t n = std::min(dropCount(x[0], x[1]), e);
    if (!allocateLike(result, x[0], e - n, context))
        return false;
    for (std::size_t j = 0; j < e - n; ++j)
        copyElement(result, j, x[0], j);
    return true;
}

// FIRSTROWS and LASTROWS compare positions with the count itself, not truncated.
double rowCount(const TokenValues& n)
{
    const double value = n.count == 0 ? 0.0 : n.numberAt(0);
    return records::isMissing(value) ? 0.0 : std::max(value, 0.0);
}

// Makes the result at least e long, so the callers can write any effective position. The count is
// compared as a double first, because casting a double too large for size_t is undefined; such a
// count is passed on as one past the limit.
bool allocateRows(CToken& result, const TokenValues& x, double count, std::size_t e, EvaluationContext& context)
{
    if (count > static_cast<double>(kMaxFormulaValues))
        return allocateLike(result, x, kMaxFormulaValues + 1, context);
    return allocateLike(result, x, std::max(static_cast<std::size_t>(count), e), context);
}

// Chosen values keep their positions, and the rest of the result is not written. As the count is
// not truncated, 2.5 takes positions 0, 1 and 2.
bool firstRows(CToken& result, Operands x, EvaluationContext& context)
{
    if (x[1].isCharacter())
        return refuse(context, ids::kFirstRowsType);
    const double n = rowCount(x[1]);
    const std::size_t e = effectiveLength(x[0]);
    if (!allocateRows(result, x[0], n, e, context))
        return false;
    for (std::size_t j = 0; j < e && static_cast<double>(j) < n; ++j)
        copyElement(result, j, x[0], j);
    return true;
}

bool lastRows(CToken& result, Operands x, EvaluationContext& context)
{
    if (x[1].isCharacter())
        return refuse(context, ids::kLastRowsType);
    const double n = rowCount(x[1]);
    const std::size_t e = effectiveLength(x[0]);
    if (!allocateRows(result, x[0], n, e, context))
        return false;
    // Within the effective length, values stay where they are: with e = 5, a count of 2 copies
    // positions 3 and 4, and so does 2.5.
    if (n <= static_cast<double>(e)) {
        for (std::size_t j = 0; j < e; ++j)
            if (static_cast<double>(j) >= static_cast<double>(e) - n)
                copyElement(result, j, x[0], j);
    } else {
        // A count beyond the effective length moves the values to the end of the longer result:
        // with e = 3 and a count of 5, lead is 2 and they fill positions 2 to 4.
        const std::size_t lead = result.count - e;
        for (std::size_t j = 0; j < e; ++j)
            copyElement(result, lead + j, x[0], j);
    }
    return true;
}

// Positions count from 1. A position outside the vector still gives one value, left as allocated,
// while an empty operand on either side gives an empty result.
bool cell(CToken& result, Operands x, EvaluationContext& context)
{
    if (x[1].isCharacter())
        return refuse(context, ids::kCellType);
    const bool none = x[0].count == 0 || x[1].count == 0;
    if (!allocateLike(result, x[0], none ? 0 : 1, context))
        return false;
    const long long k = wholeCount(x[1]);
    if (!none && k >= 1 && static_cast<std::size_t>(k) <= x[0].count)
        copyElement(result, 0, x[0], static_cast<std::size_t>(k - 1));
    return true;
}

bool repeat(CToken& result, Operands x, EvaluationContext& context)
{
    if (x[1].isCharacter())
        return refuse(context, ids::kRepType);
    const std::size_t n = nonNegative(wholeCount(x[1]));
    const std::size_t length = x[0].count;
    // Dividing the limit by the length finds an excessive product without computing it, as n *
    // length could overflow. The length is tested for 0 first because it is the divisor.
    const std::size_t total = length == 0 ? 0 : n > kMaxFormulaValues / length ? kMaxFormulaValues + 1 : n * length;
    if (!allocateLike(result, x[0], total, context))
        return false;
    // Repeats each value n times in a row: {5, 6} with n = 3 gives {5, 5, 5, 6, 6, 6}. With n = 0
    // the total is 0, so i / n is not evaluated.
    for (std::size_t i = 0; i < total; ++i)
        copyElement(result, i, x[0], i / n);
    return true;
}

bool reshape(CToken& result, Operands x, EvaluationContext& context)
{
    if (x[1].isCharacter())
        return refuse(context, ids::kReshapeType);
    const std::size_t n = nonNegative(wholeCount(x[1]));
    const std::size_t e = effectiveLength(x[0]);
    if (!allocateLike(result, x[0], n, context))
        return false;
    // Cycles through the effective values until n places are filled: with e = 3 and n = 7 the
    // sources are 0, 1, 2, 0, 1, 2, 0. The test keeps the remainder from dividing by 0.
    if (e > 0)
        for (std::size_t i = 0; i < n; ++i)
            copyElement(result, i, x[0], i % e);
    return true;
}

// The effective parts of every operand but the last, then all of the last.
bool joinAll(CToken& result, Operands x, EvaluationContext& context, bool noneWhenAnyEmpty)
{
    // The first operand sets the type that the others must share, so at least one operand is
    // required. The result takes the greatest width among them.
    const bool characters = x[0].isCharacter();
    int width = 0;
    for (const CToken& operand : x) {
        if (operand.isCharacter() != characters)
            return refuse(context, ids::kJoinType);
        width = std::max(width, operand.width);
    }
    std::vector<std::size_t> lengths;
    std::size_t total = 0;
    for (std::size_t k = 0; k < x.size(); ++k) {
        lengths.push_back(k + 1 < x.size() ? effectiveLength(x[k]) : x[k].count);
        total += lengths.back();
    }
    if (noneWhenAnyEmpty && std::any_of(x.begin(), x.end(), [](const CToken& t) { return t.count == 0; }))
        total = 0;
    TokenValues shape;
    shape.type = characters ? 'C' : 'N';
    shape.width = width;
    if (!allocateLike(result, shape, total, context))
        return false;
    std::size_t at = 0;
    // When total was set to 0 above, lengths still holds the real lengths; the test on at is what
    // stops the copying into an empty result.
    for (std::size_t k = 0; k < x.size() && at < total; ++k)
        for (std::size_t j = 0; j < lengths[k]; ++j)
            copyElement(result, at++, x[k], j);
    return true;
}

// An empty operand makes the whole result empty.
bool join(CToken& result, Operands x, EvaluationContext& context)
{
    return joinAll(result, x, context, true);
}

// An empty operand adds nothing, and the others are still joined.
bool joinMany(CToken& result, Operands x, EvaluationContext& context)
{
    return joinAll(result, x, context, false);
}

// Any value except 0 and missing selects, negative and fractional ones included.
bool isSelected(const TokenValues& s, std::size_t i)
{
    const double v = s.numberAt(i);
    return !records::isMissing(v) && v != 0.0;
}

// Chosen values keep their positions and the others are left as allocated, so the rows stay
// aligned: {7, 8, 9} with {1, 0, 1} keeps 7 at position 0 and 9 at position 2. compress would
// close the gap and give {7, 9}.
bool select(CToken& result, Operands x, EvaluationContext& context)
{
    if (x[1].isCharacter())
        return refuse(context, ids::kSelectType);
    const std::size_t n = pairedLength(x[0], x[1]);
    if (!allocateLike(result, x[0], n, context))
        return false;
    for (std::size_t i = 0; i < n; ++i)
        if (isSelected(x[1], i))
            copyBroadcast(result, i, x[0], i);
    return true;
}

bool compress(CToken& result, Operands x, EvaluationContext& context)
{
    if (x[1].isCharacter())
        return refuse(context, ids::kCompressType);
    // The positions are gathered first because the result's length must be known before it is
    // allocated.
    std::vector<std::size_t> chosen;
    if (x[0].count > 0)
        for (std::size_t j = 0; j < x[1].count; ++j)
            if (isSelected(x[1], j))
                chosen.push_back(j);
    if (!allocateLike(result, x[0], chosen.size(), context))
        return false;
    for (std::size_t i = 0; i < chosen.size(); ++i)
        copyElement(result, i, x[0], chosen[i]);
    return true;
}

// New where x equals old: numbers by the comparisons' equality (an old of -32768 replaces
// missing values), characters with leading and trailing blanks ignored.
bool replace(CToken& result, Operands x, EvaluationContext& context)
{
    const bool characters = x[1].isCharacter();
    if (x[2].isCharacter() != characters || x[0].isCharacter() != characters)
        return refuse(context, ids::kReplaceTypes);
    const std::size_t n = x[0].count;
    if (!allocateLike(result, x[0], n, context))
        return false;
    const auto trimmed = [](std::string_view text) {
        const auto first = text.find_first_not_of(' ');
        if (first == std::string_view::npos)
            return std::string_view{};
        return text.substr(first, text.find_last_not_of(' ') - first + 1);
    };
    // An old text that is empty or all blanks trims to nothing and so matches every blank value.
    // The new text is not trimmed.
    const std::string_view oldText = trimmed(x[1].count > 0 ? x[1].textAt(0) : std::string_view{});
    const std::string_view newText = x[2].count > 0 ? x[2].textAt(0) : std::string_view{};
    const double oldValue = firstValue(x[1]), newValue = firstValue(x[2]);
    for (std::size_t i = 0; i < n; ++i) {
        if (characters) {
            const std::string_view value = x[0].textAt(i);
            // Trimming serves only the comparison; a value that does not match is copied with its
            // own blanks.
            result.setTextAt(i, trimmed(value) == oldText ? newText : value);
        } else {
            const double value = x[0].numberAt(i);
            result.numbers[i] = nearlyEqual(value, oldValue) ? newValue : value;
        }
    }
    return true;
}

// start, start + step, start + 2·step ... while the value has not passed stop (by more than a
// rounding). Each value is computed from start, so the end point is not lost to additions.
bool countSequence(CToken& result, Operands x, EvaluationContext& context)
{
    for (const CToken& operand : x)
        if (operand.isCharacter())
            return refuse(context, ids::kNeedsNumbers);
    const double start = firstValue(x[0]), stop = firstValue(x[1]), step = firstValue(x[2]);
    // Refused first, since the step is a divisor below. When start equals stop, either direction
    // passes and the result is the single value start.
    if (step == 0.0)
        return refuse(context, ids::kCountStepZero);
    if (stop < start && step > 0)
        return refuse(context, ids::kCountStepUpward);
    if (stop > start && step < 0)
        return refuse(context, ids::kCountStepDownward);
    // A value may pass stop by 1e-10 (by 1e-9 of a step below 0.1) or by the rounding of values
    // of that size, never by half a step: a large step does not widen it.
    const double magnitude = std::fabs(start) + std::fabs(stop);
    const double tolerance = std::min(
        std::max(std::min(1e-10, std::fabs(step) * 1e-9), 8 * std::numeric_limits<double>::epsilon() * magnitude),
        std::fabs(step) / 2);
    const auto beyond = [&](double i) {
        const double value = start + i * step;
        return step > 0 ? value > stop + tolerance : value < stop - tolerance;
    };
    // The index of the last value, estimated with the tolerance counted in steps. From 0 to 0.3 by
    // 0.1 the quotient comes out just under 3 in binary; the tolerance of 1e-10 adds 1e-9 and
    // floor gives 3, hence four values.
    double steps = std::floor((stop - start) / step + tolerance / std::fabs(step));
    const auto tooMany = [](double last) {
        return !std::isfinite(last) || last >= static_cast<double>(kMaxFormulaValues);
    };
    // Tested before the loop, which would not end on an infinite estimate. The 1 taken off lets
    // through an estimate just past the limit that the loop may still lower.
    if (tooMany(steps - 1))
        return allocateNumberResult(result, kMaxFormulaValues + 1, context);
    // Steps back when rounding made the estimate one too high, judging by the value that would
    // really be stored.
    while (steps > 0 && beyond(steps))
        --steps;
    if (tooMany(steps))
        return allocateNumberResult(result, kMaxFormulaValues + 1, context);
    const auto n = static_cast<std::size_t>(steps) + 1;
    if (!allocateNumberResult(result, n, context))
        return false;
    for (std::size_t i = 0; i < n; ++i)
        result.numbers[i] = start + static_cast<double>(i) * step;
    return true;
}

// A 0/1 selection vector of the sheet's length, 1 where the row position i (from 0) is chosen.
template <typename Chosen>
bool selectionVector(CToken& result, EvaluationContext& context, Chosen chosen)
{
    // At least one row, even for a sheet that reports none. Positions go to chosen as doubles so
    // that they compare directly with fractional counts.
    const auto length = static_cast<std::size_t>(std::max(context.environment.rowsToUse(), 1));
    if (!allocateNumberResult(result, length, context))
        return false;
    for (std::size_t i = 0; i < length; ++i)
        result.numbers[i] = chosen(static_cast<double>(i), static_cast<double>(length)) ? 1.0 : 0.0;
    return true;
}

// Unlike wholeCount, keeps the fraction, and unlike rowCount, keeps the sign.
double countOf(const TokenValues& n)
{
    return n.count == 0 ? 0.0 : n.numberAt(0);
}

bool first(CToken& result, Operands x, EvaluationContext& context)
{
    if (x[0].isCharacter())
        return refuse(context, ids::kFirstType);
    const double n = countOf(x[0]);
    // A count of 2.5 marks positions 0, 1 and 2; a count of 0 or less marks none.
    return selectionVector(result, context, [n](double i, double) { return i < n; });
}

bool last(CToken& result, Operands x, EvaluationContext& context)
{
    if (x[0].isCharacter())
        return refuse(context, ids::kLastType);
    const double n = countOf(x[0]);
    // In a sheet of 5 rows, a count of 2 marks positions 3 and 4; a count above the length marks
    // every row.
    return selectionVector(result, context, [n](double i, double length) { return i >= length - n; });
}

bool rows(CToken& result, Operands x, EvaluationContext& context)
{
    if (x[0].isCharacter() || x[1].isCharacter())
        return refuse(context, ids::kRowsType);
    const double a = countOf(x[0]), b = countOf(x[1]);
    // The bounds may come in either order and both are included, counting rows from 1: 4 and 2
    // mark rows 2, 3 and 4. An empty operand counts as 0, so the range then starts at the first
    // row if the other bound is positive.
    const double low = std::min(a, b), high = std::max(a, b);
    return selectionVector(result, context, [=](double i, double) { return i + 1 >= low && i + 1 <= high; });
}

// Pairs function codes with their implementations. None of these functions checks how many
// operands it is given, so a code must only be called with as many as its function reads. joinMany
// serves two codes.
constexpr VectorFunctionEntry kVectorFunctions[] = {
    {114, diff},          {214, seasonalDiff}, {215, multipleDiff}, {216, lag},       {153, runningTotal},
    {224, take},          {226, takeLast},     {223, drop},         {225, dropLast},  {234, firstRows},
    {235, lastRows},      {231, cell},         {228, repeat},       {227, reshape},   {230, join},
    {322, joinMany},      {401, joinMany},     {217, select},       {229, compress},  {321, replace},
    {306, countSequence}, {149, first},        {150, last},         {237, rows},
};

}  // namespace

// The span views a constant array of static storage, so it stays valid for the whole run.
std::span<const VectorFunctionEntry> vectorFunctions()
{
    return kVectorFunctions;
}

}  // namespace gridell

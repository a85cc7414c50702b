/*
 * Shared groundwork for the formula functions: reading single values and counts from operands,
 * measuring them, sizing results and copying elements. The allocators give a result its type and
 * length, which the copy helpers then go by to choose text or number access, so allocation comes
 * first. Failures leave a message in the context and return false for the caller to pass on.
 */
#include "datasheet/formula_functions.h"
#include "resources/ADELMO/adelmo_ids.h"

#include <algorithm>
#include <cmath>

namespace gridell {

namespace ids = resource_ids::adelmo;

double firstValue(const TokenValues& operand)
{
    return operand.count == 0 ? records::kMissing : operand.numberAt(0);
}

long long wholeCount(const TokenValues& operand)
{
    // NaN must be caught before the cast, since clamp lets it through and converting it to an
    // integer is undefined.
    if (operand.count == 0 || std::isnan(operand.numberAt(0)))
        return 0;
    // Held within what a long long takes; no count near either end can be met anyway.
    return static_cast<long long>(std::clamp(std::trunc(operand.numberAt(0)), -1e15, 1e15));
}

bool isMissingAt(const TokenValues& operand, std::size_t i)
{
    return operand.isCharacter() ? isMissingText(operand.textAt(i)) : records::isMissing(operand.numberAt(i));
}

std::size_t effectiveLength(const TokenValues& operand)
{
    // Only trailing gaps are dropped: 4, missing, 7, missing gives 3.
    std::size_t n = operand.count;
    while (n > 0 && isMissingAt(operand, n - 1))
        --n;
    return n;
}

bool allocateLike(TokenValues& result, const TokenValues& like, std::size_t n, EvaluationContext& context)
{
    // Tested before anything is allocated, so a refused length leaves result untouched.
    if (n > kMaxFormulaValues) {
        context.message = {ids::kTooManyValues, std::to_string(kMaxFormulaValues)};
        return false;
    }
    result.column = -1;
    if (like.isCharacter()) {
        result.allocateText(n, like.width);
    } else {
        result.allocateNumbers(n);
        std::fill(result.numbers.begin(), result.numbers.end(), records::kMissing);
    }
    return true;
}

bool allocateNumberResult(TokenValues& result, std::size_t n, EvaluationContext& context)
{
    if (n > kMaxFormulaValues) {
        context.message = {ids::kTooManyValues, std::to_string(kMaxFormulaValues)};
        return false;
    }
    result.column = -1;
    // Unlike allocateLike, nothing is filled with missing here, so the caller must set each
    // element.
    result.allocateNumbers(n);
    return true;
}

void copyElement(TokenValues& to, std::size_t i, const TokenValues& from, std::size_t j)
{
    if (j < from.count)
        copyBroadcast(to, i, from, j);
    else if (to.isCharacter())
        to.setTextAt(i, {});
    else
        to.setNumberAt(i, records::kMissing);
}

void copyBroadcast(TokenValues& to, std::size_t i, const TokenValues& from, std::size_t j)
{
    if (to.isCharacter())
        to.setTextAt(i, from.textAt(j));
    else
        to.setNumberAt(i, from.numberAt(j));
}

bool refuse(EvaluationContext& context, int messageId)
{
    context.message = {messageId, {}};
    return false;
}

std::size_t pairedLength(const TokenValues& a, const TokenValues& b)
{
    // Counts 1 and 5 give 5, 4 and 6 give 4, but 1 and 0 give 1, not 0.
    if (a.count == 1 || b.count == 1)
        return std::max(a.count, b.count);
    return std::min(a.count, b.count);
}

}  // namespace gridell

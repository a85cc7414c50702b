// Random samples and the random selection of rows.

#include <algorithm>
#include <cmath>

#include "datasheet/formula_functions.h"
#include "datasheet/random_numbers.h"
#include "resources/ADELMO/adelmo_ids.h"

namespace gridell {

namespace ids = resource_ids::adelmo;
namespace {

using Operands = std::span<const CToken>;

// n values of draw(p), where n is the first operand and p the first values of the others; all
// values are missing when a parameter is.
template <std::size_t Parameters, typename Draw>
bool sample(CToken& result, Operands x, EvaluationContext& context, int typeMessage, Draw draw)
{
    for (std::size_t i = 0; i <= Parameters; ++i)
        if (x[i].isCharacter())
            return refuse(context, typeMessage);
    const auto n = static_cast<std::size_t>(std::max(wholeCount(x[0]), 0LL));
    if (!allocateNumberResult(result, n, context))
        return false;
    std::array<double, Parameters> p{};
    bool missing = false;
    for (std::size_t i = 0; i < Parameters; ++i) {
        p[i] = firstValue(x[i + 1]);
        missing = missing || records::isMissing(p[i]);
    }
    SeedRandomUniform();
    for (std::size_t i = 0; i < n; ++i)
        result.numbers[i] = missing ? records::kMissing : draw(p);
    return true;
}

bool randomNormal(CToken& result, Operands x, EvaluationContext& context)
{
    return sample<2>(result, x, context, ids::kRnormalType, [](const auto& p) { return RandomNormal(p[0], p[1]); });
}

bool randomUniform(CToken& result, Operands x, EvaluationContext& context)
{
    return sample<2>(result, x, context, ids::kRuniformType,
                     [](const auto& p) { return p[0] + RandomUniform() * (p[1] - p[0]); });
}

// Rounded down, so that every whole number from lo to hi is as likely, below 0 as above.
bool randomInteger(CToken& result, Operands x, EvaluationContext& context)
{
    return sample<2>(result, x, context, ids::kRintegerType, [](const auto& p) {
        const double lo = std::trunc(p[0]), hi = std::trunc(p[1]);
        return std::floor(lo + RandomUniform() * (hi + 1.0 - lo));
    });
}

bool randomWeibull(CToken& result, Operands x, EvaluationContext& context)
{
    return sample<2>(result, x, context, ids::kRweibullType, [](const auto& p) {
        const double e = -std::log(RandomUniform());
        return p[0] == 1.0 ? e * p[1] : p[1] * std::pow(e, 1.0 / p[0]);
    });
}

bool randomGamma(CToken& result, Operands x, EvaluationContext& context)
{
    return sample<2>(result, x, context, ids::kRgammaType, [](const auto& p) { return RandomGamma(p[0]) * p[1]; });
}

bool randomLogNormal(CToken& result, Operands x, EvaluationContext& context)
{
    return sample<2>(result, x, context, ids::kRlognormalType,
                     [](const auto& p) { return std::exp(RandomNormal(p[0], p[1])); });
}

bool randomExponential(CToken& result, Operands x, EvaluationContext& context)
{
    return sample<1>(result, x, context, ids::kRexponentialType,
                     [](const auto& p) { return -std::log(RandomUniform()) * p[0]; });
}

// A 0/1 vector of the sheet's length with n ones at random rows. Rows are drawn over the whole
// length, however long the sheet, so every row can be chosen and the drawing always ends.
bool randomRows(CToken& result, Operands x, EvaluationContext& context)
{
    if (x[0].isCharacter())
        return refuse(context, ids::kRandomType);
    const double n = firstValue(x[0]);
    const auto length = static_cast<std::size_t>(std::max(context.environment.rowsToUse(), 1));
    if (!allocateNumberResult(result, length, context))
        return false;
    const auto rows = static_cast<double>(length);
    if (rows <= n) {
        std::fill(result.numbers.begin(), result.numbers.end(), 1.0);
        return true;
    }
    // Fill from the emptier side, so that at most half the rows are drawn.
    const bool setting = std::floor(rows / 2.0) > n;
    std::fill(result.numbers.begin(), result.numbers.end(), setting ? 0.0 : 1.0);
    const double wanted = setting ? std::max(std::ceil(n), 0.0) : rows - std::floor(n);
    for (double done = 0.0; done < wanted;) {
        double& at = result.numbers[static_cast<std::size_t>(RandomBelow(static_cast<std::int64_t>(length)))];
        if (at == (setting ? 0.0 : 1.0)) {
            at = setting ? 1.0 : 0.0;
            ++done;
        }
    }
    return true;
}

constexpr VectorFunctionEntry kRandomFunctions[] = {
    {315, randomNormal}, {316, randomUniform},   {317, randomInteger},     {318, randomWeibull},
    {319, randomGamma},  {320, randomLogNormal}, {236, randomExponential}, {151, randomRows},
};

} // namespace

std::span<const VectorFunctionEntry> randomFunctions()
{
    return kRandomFunctions;
}

} // namespace gridell

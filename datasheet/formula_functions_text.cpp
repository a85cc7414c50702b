// The functions of character values.

#include <algorithm>

#include "datasheet/formula_functions.h"
#include "resources/ADELMO/adelmo_ids.h"

namespace gridell {

namespace ids = resource_ids::adelmo;
namespace {

// The widest character value the sheet's cells hold.
constexpr int kMaxJoinedWidth = 70;

using Operands = std::span<const CToken>;

// a[i] at its full width followed by as much of b[i] as the width leaves room for.
bool juxtapose(CToken& result, Operands x, EvaluationContext& context)
{
    if (!x[0].isCharacter() || !x[1].isCharacter())
        return refuse(context, ids::kJuxtaposeType);
    const int width = std::min(x[0].width + x[1].width, kMaxJoinedWidth);
    const std::size_t n = pairedLength(x[0], x[1]);
    TokenValues shape;
    shape.type = 'C';
    shape.width = width;
    if (!allocateLike(result, shape, n, context))
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        std::string value(x[0].textAt(i));
        value.resize(static_cast<std::size_t>(std::max(x[0].width, 0)), ' ');
        value += x[1].textAt(i);
        result.setTextAt(i, value);
    }
    return true;
}

// Every run of blanks becomes one blank.
bool stripBlanks(CToken& result, Operands x, EvaluationContext& context)
{
    if (!x[0].isCharacter())
        return refuse(context, ids::kStripBlanksType);
    if (!allocateLike(result, x[0], x[0].count, context))
        return false;
    for (std::size_t i = 0; i < x[0].count; ++i) {
        std::string value;
        for (const char c : x[0].textAt(i))
            if (c != ' ' || value.empty() || value.back() != ' ')
                value += c;
        result.setTextAt(i, value);
    }
    return true;
}

constexpr VectorFunctionEntry kTextFunctions[] = {{232, juxtapose}, {147, stripBlanks}};

}  // namespace

std::span<const VectorFunctionEntry> textFunctions()
{
    return kTextFunctions;
}

}  // namespace gridell

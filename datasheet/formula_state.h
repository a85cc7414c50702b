#pragma once

// What the data sheet keeps of the formula language between calls: the last result of the
// expression exports with the read position of the hand-over, and the domain error of the
// last evaluation.

#include <cstddef>
#include <cstdint>

#include "datasheet/formula_tokens.h"

namespace gridell {

struct LastResult : TokenValues {
    std::size_t readPosition = 0;
    // Between SetupTheData and SendTheData(0) the column records stay locked and the wait
    // cursor shown.
    bool handOverOpen = false;
};

struct FormulaState {
    LastResult lastResult;
    // The code of the last function that met an argument outside its domain, 0 for none.
    std::int32_t domainError = 0;
};

}  // namespace gridell

#pragma once

// How a reopened module or customer analysis without a title of its own is titled (A[i], B[i]:
// entry i of the variable and the column table); module analyses name theirs in their layout
// headers. A built-in analysis takes the title its launch gave it, from its input fields.

#include <cstdint>

namespace records {

enum class TitleForm : std::uint8_t {
    FirstVariable,         // name - A0
    NameOnly,              // name
    VersusColumn,          // name - A0 vs. B0
    VersusColumnAndSecond, // name - A0 vs. B0 and A1
    VersusTwoColumns,      // name - A0 vs. B0 and B1
    TwoVariables,          // name - A0 & A1
    ColumnByColumn,        // name - B0 by B1
    VariableByColumn,      // name - A0 by B0
    FirstOrFourth,         // name - A0 when option word 1 is set, else A3
    OneOrTwoVariables,     // name - A0 when option word 0 is 0, else A1 & A2
    SecondAndFourth,       // name - A1 - A3
    FourthVariable,        // name - A3
};

} // namespace records

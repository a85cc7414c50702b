#pragma once

// The function of X and Y that Response Surfaces draws: its words, the checks it must pass
// (no column names, both X and Y, a formula that parses and gives a value at one of five probe
// points of the ranges), and its values over a grid. The function is evaluated by the data
// sheet's model-formula parser with X and Y as its first two parameters.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "resources/MARLOCK/marlock_ids.h"

namespace tervale {

inline constexpr int kFunctionHasColumn = resource_ids::marlock::kFunctionHasVariables;
inline constexpr int kFunctionLacksXY = resource_ids::marlock::kFunctionNeedsXAndY;
inline constexpr int kFunctionInvalid = resource_ids::marlock::kFunctionInvalid;

// The words of a function: a letter or "_" starts or continues a word, a digit continues one.
std::vector<std::string> FunctionWords(std::string_view text);
// The typed text without its line breaks.
std::string JoinFunctionLines(std::string_view text);
// A word of the function names one of the columns (blanks trimmed, case ignored).
bool FunctionHasColumnName(std::string_view text, std::span<const std::string> columnNames);
// Some word is X and some word is Y (case ignored).
bool FunctionReferencesXY(std::string_view text);
// The function with X and Y as the parser's first two parameters.
std::string FunctionFormula(std::string_view text);
// X and Y as the function writes them (its first use of each), for the parser's messages.
std::vector<std::string> FunctionNames(std::string_view text);

// 0 when the function can be drawn over the ranges, else the message id: 1143, 1144 or 1145.
int CheckSurfaceFunction(std::string_view text, std::span<const std::string> columnNames, double xFrom, double xTo,
                         double yFrom, double yTo);

// The function's values at the (nx + 1) x (ny + 1) points of the ranges, point (i, j) at
// i + j (nx + 1); a point where it has no value (a math error) is missing. zMin and zMax are
// the range of the values, 0 and nx * ny when there is none.
struct SurfaceGrid {
    std::vector<double> values;
    double zMin = 0.0;
    double zMax = 0.0;
    bool hasValues = false;
};
SurfaceGrid EvaluateFunctionGrid(std::string_view text, int nx, int ny, double xLow, double xRange, double yLow,
                                 double yRange);

} // namespace tervale

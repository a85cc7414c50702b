/*
 * Checks a typed function of X and Y and computes its values through the model-formula parser. A
 * scanner splits the text into words, the words X and Y are swapped for placeholder numbers, and
 * the result goes to the pre-parser. Evaluations then pass only x and y, since the parser itself
 * holds the prepared formula. Preparing, evaluating and cleaning up must therefore run as one
 * sequence, with no other formula prepared in between.
 */
#include "modules/basic3/surface_function.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "datasheet/model_formulas.h"
#include "modules/framework/messages.h"
#include "records/missing_value.h"

namespace tervale {
namespace {

namespace mf = modframework;

bool sameWord(std::string_view a, std::string_view b)
{
    // The sizes are compared first because std::equal reads as many characters of b as a has. The
    // casts matter because std::tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char p, char q) {
               return std::tolower(static_cast<unsigned char>(p)) == std::tolower(static_cast<unsigned char>(q));
           });
}

bool startsWord(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_'; }
bool continuesWord(char c) { return startsWord(c) || std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Calls `word` for each word and `other` for each character between words, in order.
template <class Word, class Other> void scanWords(std::string_view text, Word word, Other other)
{
    // In "2*X1+y" the words are "X1" and "y", while '2', '*' and '+' go to the other callback.
    // Together the calls deliver each character once and in order, which lets FunctionFormula
    // rebuild the text around its replacements.
    std::size_t i = 0;
    while (i < text.size()) {
        if (!startsWord(text[i])) {
            other(text[i]);
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        while (end < text.size() && continuesWord(text[end]))
            ++end;
        word(text.substr(i, end - i));
        i = end;
    }
}

// The parser's placeholders of its first two parameters.
constexpr const char* kXPlaceholder = "1.2345e40";
constexpr const char* kYPlaceholder = "1.2345e41";

// An X or Y written right after a digit ("2x"): the parser would read another number.
bool variableAfterDigit(std::string_view text)
{
    // With the placeholder put in, "2x" would read "21.2345e40". The test looks at characters and
    // not at words, so "a1x" counts as well.
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
        if ((c == 'x' || c == 'y') && std::isdigit(static_cast<unsigned char>(text[i - 1])) != 0)
            return true;
    }
    return false;
}

// The value of the prepared formula at (x, y): the missing value for a math error; failed is
// set when the parser cannot evaluate it.
double evaluatePrepared(double x, double y, bool& failed)
{
    std::array<double, gridell::kModelParameters> parameters{};
    parameters[0] = x;
    parameters[1] = y;
    double value = records::kMissing;
    // The value starts out as missing, so a call that succeeds without storing a result still
    // yields a missing point and not a stray number.
    failed = gridell::CallModelParser(parameters.data(), &value, 1, 0, 1) == 0;
    return failed ? records::kMissing : value;
}

} // namespace

std::vector<std::string> FunctionWords(std::string_view text)
{
    std::vector<std::string> words;
    scanWords(text, [&](std::string_view w) { words.emplace_back(w); }, [](char) {});
    return words;
}

std::string JoinFunctionLines(std::string_view text)
{
    // Breaks are dropped, not turned into blanks: "X+" and "Y" on two lines give "X+Y", but "X"
    // and "Y" alone give the single word "XY".
    std::string joined;
    for (char c : text)
        if (c != '\r' && c != '\n')
            joined += c;
    return joined;
}

bool FunctionHasColumnName(std::string_view text, std::span<const std::string> columnNames)
{
    // Whole words are compared, so a column X1 does not clash with X, but a column called x rules
    // out a function that uses X.
    for (const std::string& word : FunctionWords(text))
        for (const std::string& name : columnNames)
            if (sameWord(word, mf::TrimBlanks(name)))
                return true;
    return false;
}

bool FunctionReferencesXY(std::string_view text)
{
    bool x = false;
    bool y = false;
    for (const std::string& word : FunctionWords(text)) {
        x = x || sameWord(word, "X");
        y = y || sameWord(word, "Y");
    }
    return x && y;
}

std::string FunctionFormula(std::string_view text)
{
    // Only whole words are replaced: "2*X+exp(Y)" becomes "2*1.2345e40+exp(1.2345e41)", and the x
    // inside exp stays.
    std::string formula;
    scanWords(
        text,
        [&](std::string_view w) {
            formula += sameWord(w, "X") ? kXPlaceholder : sameWord(w, "Y") ? kYPlaceholder : std::string(w);
        },
        [&](char c) { formula += c; });
    return formula;
}

std::vector<std::string> FunctionNames(std::string_view text)
{
    // The defaults stay for a variable that the text lacks, so there are always two names, X
    // before Y whatever their order in the text. For "y + x*X" the result is "x", "y".
    std::vector<std::string> names = {"X", "Y"};
    bool seen[2] = {false, false};
    for (const std::string& word : FunctionWords(text))
        for (std::size_t k = 0; k < 2; ++k)
            if (!seen[k] && sameWord(word, k == 0 ? "X" : "Y")) {
                names[k] = word;
                seen[k] = true;
            }
    return names;
}

int CheckSurfaceFunction(std::string_view text, std::span<const std::string> columnNames, double xFrom, double xTo,
                         double yFrom, double yTo)
{
    if (FunctionHasColumnName(text, columnNames))
        return kFunctionHasColumn;
    if (!FunctionReferencesXY(text))
        return kFunctionLacksXY;
    if (variableAfterDigit(text))
        return kFunctionInvalid;
    const std::string formula = FunctionFormula(text);
    if (gridell::CallModelPreParser(formula, FunctionNames(text)) == 0)
        return kFunctionInvalid;
    // The four corners and the centre of the ranges; one value among them is enough. Over 0 to 1
    // both ways, a function undefined where X or Y is 0 has no value at the first three points but
    // passes at (1, 1).
    const std::array<std::array<double, 2>, 5> probes = {{{xFrom, yFrom},
                                                          {xFrom, yTo},
                                                          {xTo, yFrom},
                                                          {xTo, yTo},
                                                          {(xFrom + xTo) * 0.5, (yFrom + yTo) * 0.5}}};
    // This stands both when the parser fails and when all five probes are missing.
    int result = kFunctionInvalid;
    for (const auto& [x, y] : probes) {
        bool failed = false;
        const double value = evaluatePrepared(x, y, failed);
        if (failed)
            break; // the parser dropped the formula: it cannot be evaluated at all
        if (!records::isMissing(value)) {
            result = 0;
            break;
        }
    }
    // The loop above leaves by break and not by return, so the cleanup also runs after a failed
    // evaluation.
    gridell::ModelParserCleanup();
    return result;
}

SurfaceGrid EvaluateFunctionGrid(std::string_view text, int nx, int ny, double xLow, double xRange, double yLow,
                                 double yRange)
{
    // Negative counts are raised to 0 before the size is computed, since they would turn into huge
    // unsigned numbers.
    nx = std::max(nx, 0);
    ny = std::max(ny, 0);
    SurfaceGrid grid;
    grid.values.assign(static_cast<std::size_t>(nx + 1) * static_cast<std::size_t>(ny + 1), records::kMissing);
    grid.zMax = static_cast<double>(nx) * ny;
    // A resolution of one point has no cells, and its one point lies nowhere in the range.
    if (nx == 0 || ny == 0)
        return grid;
    if (variableAfterDigit(text) || gridell::CallModelPreParser(FunctionFormula(text), FunctionNames(text)) == 0)
        return grid;
    bool failed = false;
    for (int i = 0; i <= nx && !failed; ++i)
        for (int j = 0; j <= ny && !failed; ++j) {
            // The arguments are a low end and a width, not two ends. With xLow 10, xRange 5 and nx
            // 20, i = 4 gives 11, and i = nx gives the upper end, 15.
            const double x = xRange / nx * i + xLow;
            const double y = yRange * j / ny + yLow;
            const double value = evaluatePrepared(x, y, failed);
            // A missing value leaves its point as first filled and the scan goes on; a failure
            // also ends both loops through their conditions, keeping the values found so far.
            if (failed || records::isMissing(value))
                continue;
            grid.values[static_cast<std::size_t>(i) + static_cast<std::size_t>(j) * static_cast<std::size_t>(nx + 1)] =
                value;
            // The first value replaces both limits outright. Otherwise the initial zMax, 400 for a
            // 20 by 20 grid, would outlast a true maximum of 3.
            grid.zMin = grid.hasValues ? std::min(grid.zMin, value) : value;
            grid.zMax = grid.hasValues ? std::max(grid.zMax, value) : value;
            grid.hasValues = true;
        }
    gridell::ModelParserCleanup();
    return grid;
}

} // namespace tervale

// Random expressions through the formula parser and evaluator, built with AddressSanitizer and
// UndefinedBehaviorSanitizer. Every expression must either give a well-formed result or fail
// with a message; a crash, a sanitizer report or a malformed result fails the run and prints
// the seed and the expression. Run with a seed and a count to repeat one series:
//   formula_fuzz [seed [count]]

#include <sanitizer/common_interface_defs.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "datasheet/formula_evaluator.h"

namespace {

// The function names as the data sheet's resource script gives them.
std::map<int, std::string> readFunctionNames()
{
    // A script that cannot be opened simply yields no lines, so the map comes back empty and main
    // stops on the size comparison.
    std::map<int, std::string> names;
    std::ifstream script(ORVAN_SOURCE_DIR "/resources/ADELMO/formula_names.rc");
    std::string line;
    while (std::getline(script, line)) {
        const auto open = line.find('"'), close = line.rfind('"');
        // With a single quote on the line both searches find the same position, so close <= open
        // drops that line as well.
        if (open == std::string::npos || close <= open)
            continue;
        // atoi stops at the first character that is not a digit, so a line reading 12 "ABC" stores
        // ABC under 12. A later line with the same number replaces the earlier one.
        names[std::atoi(line.c_str())] = line.substr(open + 1, close - open - 1);
    }
    return names;
}

// The values may be fewer than the rows in use; columnValue fills in the rest.
struct Column {
    std::string name;
    char type;
    int width;
    std::vector<records::SheetValue> values;
};

// A fixed sheet of four columns whose lengths differ: 12 numbers, 6 texts, 3 selection flags and
// none at all. With 12 rows in use, expressions that mix columns also meet rows past a column's
// end.
class FuzzSheet : public gridell::FormulaEnvironment {
public:
    explicit FuzzSheet(std::map<int, std::string> names) : names_(std::move(names))
    {
        std::vector<records::SheetValue> numbers;
        for (const double v : {1.0, -2.5, 0.0, records::kMissing, 1e300, -1e-300, 90.0, 7.0, 3.0, 0.5, 1.0, 2.0})
            numbers.push_back({v, {}});
        std::vector<records::SheetValue> texts;
        // The texts are not padded to the column's width of 4, and the last has bytes above 127,
        // which are negative where char is signed.
        for (const char* t : {"ab", "", "  x ", "abcd", "b", "\xE9t\xE9"})
            texts.push_back({records::kMissing, t});
        columns_ = {{"x", 'N', 8, numbers}, {"t", 'C', 4, texts}, {"Sel", 'N', 8, {{1, {}}, {0, {}}, {1, {}}}},
                    {"e", 'N', 8, {}}};
    }
    void setDecimal(char decimal) { decimal_ = decimal; }

    std::string functionName(int stringId) const override
    {
        const auto found = names_.find(stringId);
        return found == names_.end() ? std::string() : found->second;
    }
    char decimalCharacter() const override { return decimal_; }
    int columnCount() const override { return static_cast<int>(columns_.size()); }
    // at() throws for a record outside the columns, and a negative one becomes a huge index and
    // throws too. main catches the exception and counts it as a failure.
    std::string columnName(int record) const override { return columns_.at(static_cast<std::size_t>(record)).name; }
    char columnType(int record) const override { return columns_.at(static_cast<std::size_t>(record)).type; }
    int columnWidth(int record) const override { return columns_.at(static_cast<std::size_t>(record)).width; }
    int rowsToUse() const override { return 12; }
    records::SheetValue columnValue(int record, int row) const override
    {
        const Column& column = columns_.at(static_cast<std::size_t>(record));
        // Rows count from 1. Row 7 of t lies past its 6 texts, so it gives the missing number and
        // four blanks.
        if (row < 1 || static_cast<std::size_t>(row) > column.values.size())
            return {records::kMissing, std::string(static_cast<std::size_t>(column.width), ' ')};
        return column.values[static_cast<std::size_t>(row) - 1];
    }
    const std::map<int, std::string>& names() const { return names_; }

private:
    std::map<int, std::string> names_;
    std::vector<Column> columns_;
    char decimal_ = '.';
};

// Draws all its choices from one random stream, so an input depends on those drawn before it. To
// repeat input 41 of seed 3, run the series from its start with at least 42 as the count.
class Generator {
public:
    Generator(unsigned seed, const FuzzSheet& sheet) : random_(seed)
    {
        for (const gridell::FunctionCode& function : gridell::kFunctionCodes)
            functions_.push_back({sheet.functionName(function.stringId), gridell::operandCount(function.code)});
    }

    std::string expression()
    {
        return pick(2) == 0 ? tokenSoup() : term(0);
    }

private:
    // The distribution includes both ends, hence n - 1. n must not be 0, as the subtraction would
    // wrap to the largest size.
    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }

    template <std::size_t N>
    const char* oneOf(const char* const (&choices)[N])
    {
        return choices[pick(N)];
    }

    std::string operand()
    {
        // Besides plain values these hold numbers too large or too small for a double, unmatched
        // quotes and a column used as a function. 2,5 is one number or two arguments, depending on
        // the decimal character.
        static const char* const kOperands[] = {"0",      "1",     "2.5", "3",        "-1",     "1e-5",     "1e400",
                                                "1e-400", "32768", "1e9", ".5",       "90",     "100",      "12",
                                                "x",      "t",     "Sel", "e",        "X",      "2,5",      "x()",
                                                "\"x",    "x\"",   "x x", "1e308*10", "10^309", "FACT(171)"};
        return oneOf(kOperands);
    }

    std::string term(int depth)
    {
        static const char* const kBinary[] = {"+", "-", "*", "/", "^", "=", "<", ">", "<=", ">=", "<>", "&", "|"};
        // Ends the recursion: terms at depths 0 to 6 may branch, and those at depth 7 are plain
        // operands.
        if (depth > 6)
            return operand();
        // Cases 0 to 3 have one chance in six each; the default takes 4 and 5, so a third of the
        // draws are function calls.
        switch (pick(6)) {
        case 0: return operand();
        case 1: return (pick(2) ? "-" : "~") + term(depth + 1);
        case 2: return term(depth + 1) + oneOf(kBinary) + term(depth + 1);
        case 3: return "(" + term(depth + 1) + ")";
        default: {
            const auto& [name, operands] = functions_[pick(functions_.size())];
            std::string call = name + "(";
            // Mostly the right number of arguments, so that most calls get to be computed.
            const std::size_t arguments = pick(5) == 0 ? 1 + pick(4) : static_cast<std::size_t>(operands);
            // One later argument in eight follows a semicolon, the separator when the decimal
            // character is a comma.
            for (std::size_t k = 0; k < arguments; ++k)
                call += (k > 0 ? (pick(8) == 0 ? ";" : ",") : "") + term(depth + 1);
            return call + ")";
        }
        }
    }

    // Any mixture of tokens and stray characters.
    std::string tokenSoup()
    {
        static const char* const kPieces[] = {"(", ")",    ",",  ";",  "+",  "-",  "*",  "/", "^", "~",
                                              "&", "|",    "<",  ">",  "=",  " ",  "\"", "'", "e", "E",
                                              ".", "!201", "#0", "@1", "$0", "()", ",,", "(,"};
        std::string text;
        // Between 0 and 23 pieces, so the empty text is tried too.
        const std::size_t n = pick(24);
        for (std::size_t k = 0; k < n; ++k) {
            switch (pick(4)) {
            case 0: text += oneOf(kPieces); break;
            case 1: text += operand(); break;
            case 2: text += functions_[pick(functions_.size())].first; break;
            // The byte is 1 to 255 and never 0, so printing through c_str() in reportCurrent is
            // not cut short.
            default: text += static_cast<char>(1 + pick(255)); break;
            }
        }
        return text;
    }

    std::mt19937 random_;
    std::vector<std::pair<std::string, int>> functions_;  // name and number of operands
};

// Kept at namespace scope because the sanitizer's death callback takes no arguments. main sets all
// three before an input runs.
unsigned currentSeed = 0;
int currentInput = 0;
std::string currentExpression;

void reportCurrent()
{
    std::fprintf(stderr, "formula fuzz: seed %u, input %d: [%s]\n", currentSeed, currentInput,
                 currentExpression.c_str());
}

// A result's values must match its shape.
bool wellFormed(const gridell::TokenValues& result)
{
    // The result stands for a sheet column, so it must not carry values of its own.
    if (result.column >= 0)
        return result.numbers.empty() && result.characters.empty();
    // Texts lie end to end in one string: 3 texts of width 4 need exactly 12 characters.
    if (result.type == 'C')
        return result.characters.size() == std::size_t{result.count} * static_cast<std::size_t>(result.width);
    return result.type == 'N' && result.numbers.size() == result.count;
}

// Runs one text four times: with each decimal character, first checked only and then computed. The
// first breach ends it with false; exceptions pass through to main.
bool runOne(FuzzSheet& sheet, const std::string& text)
{
    for (const char decimal : {'.', ','}) {
        sheet.setDecimal(decimal);
        for (const bool checkOnly : {true, false}) {
            // Made anew for each pass, so nothing left by the check-only pass can be taken for a
            // computed value.
            gridell::TokenValues result;
            gridell::FormulaMessage message;
            int domainError = 0;
            // The text as typed is checked first; a refusal must say why.
            if (!gridell::CheckExpressionText(text, sheet, message)) {
                if (message.id == 0)
                    return false;
                continue;
            }
            // Blanks go only after the check above, which needs them to tell a name such as "ab s"
            // from abs.
            const std::string normalised = gridell::RemoveBlanksOutsideQuotes(text);
            const bool ok = gridell::evaluateFormula(normalised, sheet, checkOnly, result, domainError, message);
            // A success is judged by its shape only when values were computed; a failure in either
            // mode must have set a message.
            if (ok ? (!checkOnly && !wellFormed(result)) : message.id == 0)
                return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    __sanitizer_set_death_callback(reportCurrent);
    FuzzSheet sheet(readFunctionNames());
    // Without the names, generated calls would shrink to bare parentheses and the run would test
    // hardly any function.
    if (sheet.names().size() != gridell::kFunctionCodes.size()) {
        std::fprintf(stderr, "formula fuzz: the function names could not be read\n");
        return 1;
    }
    std::vector<unsigned> seeds{1, 2, 3, 4, 5, 6, 7, 8};
    int count = 500;
    // Text that is no number gives seed 0.
    if (argc > 1)
        seeds = {static_cast<unsigned>(std::strtoul(argv[1], nullptr, 10))};
    if (argc > 2)
        count = std::atoi(argv[2]);
    int evaluated = 0;
    for (const unsigned seed : seeds) {
        // A new generator for each seed keeps a series independent of the seeds run before it.
        Generator generator(seed, sheet);
        currentSeed = seed;
        for (currentInput = 0; currentInput < count; ++currentInput) {
            currentExpression = generator.expression();
            bool passed = false;
            // An exception leaves passed false, so it is reported with its seed and expression
            // like any other failure.
            try {
                passed = runOne(sheet, currentExpression);
            } catch (const std::exception& error) {
                std::fprintf(stderr, "formula fuzz: %s\n", error.what());
            }
            if (!passed) {
                reportCurrent();
                return 1;
            }
            // Expressions refused with a message count as well; a full default run gives 8 x 500 =
            // 4000.
            ++evaluated;
        }
    }
    std::printf("formula fuzz: %d expressions from %zu seeds\n", evaluated, seeds.size());
    return 0;
}

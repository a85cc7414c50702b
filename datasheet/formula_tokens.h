#pragma once

// The tokens of the formula language: the token record, the operator and function codes with
// their precedence weights, and what the language sees of the sheet (FormulaEnvironment).
//
// A token's name says what it is by its first character: "!" and a three-digit code for an
// operator or function ("!201"), "@" for a numeric constant, "#" for a column reference, "$"
// for a computed temporary; before classification the name is the token's own text. The
// hundreds digit of a code is the number of operands it takes; "!001" separates arguments.
//
// Values: a count of 1 is a single value that stands for every row; an element past the end
// of a longer vector is missing. The missing value is -32768.0 for numbers and a value of all
// blanks for characters ('C', fixed width).

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/export.h"
#include "records/missing_value.h"
#include "records/sheet_value.h"

namespace gridell {

// Operator codes; the function codes are those of kFunctionCodes.
enum FormulaCode : int {
    kCodeSeparator = 1,
    kCodeNegate = 100,
    kCodeNot = 101,
    kCodeAdd = 201,
    kCodeSubtract = 202,
    kCodeMultiply = 203,
    kCodeDivide = 204,
    kCodePower = 205,
    kCodeEqual = 206,
    kCodeLess = 207,
    kCodeGreater = 208,
    kCodeLessOrEqual = 209,
    kCodeGreaterOrEqual = 210,
    kCodeNotEqual = 211,
    kCodeAnd = 212,
    kCodeOr = 213,
};

// A function name is a string of ADELMO; the parser turns it into this code.
struct FunctionCode {
    int stringId;
    int code;
};

namespace detail {
struct FunctionCodeRun {
    int firstId;
    int lastId;
    int firstCode;
};
inline constexpr FunctionCodeRun kFunctionCodeRuns[] = {
    {1468, 1475, 102}, {1476, 1476, 111}, {1478, 1511, 114}, {1512, 1515, 149}, {1567, 1569, 153},
    {1574, 1574, 156}, {1516, 1534, 214}, {1535, 1537, 234}, {1538, 1538, 237}, {1573, 1573, 238},
    {1539, 1545, 300}, {1546, 1551, 315}, {1562, 1562, 321}, {1570, 1570, 322}, {1571, 1571, 401},
};
constexpr auto makeFunctionCodes()
{
    std::array<FunctionCode, 91> table{};
    std::size_t n = 0;
    for (const FunctionCodeRun& run : kFunctionCodeRuns)
        for (int id = run.firstId; id <= run.lastId; ++id)
            table[n++] = {id, run.firstCode + id - run.firstId};
    return table;
}
}  // namespace detail

// The 91 functions of the language.
inline constexpr std::array<FunctionCode, 91> kFunctionCodes = detail::makeFunctionCodes();

// The string id of a function code, 0 for an operator.
ORVAN_EXPORT int functionStringId(int code);

// Number of operands: the hundreds digit (0 for the separator).
constexpr int operandCount(int code) { return code / 100; }

// Precedence: 1 separator; 7 sign and "~"; 6 "^"; 5 "*" "/"; 4 "+" "-"; 3 comparisons;
// 2 "&" "|"; 8 every function. Each level of parentheses adds kParenthesisWeight.
ORVAN_EXPORT int baseWeight(int code);
inline constexpr int kParenthesisWeight = 1000;

// The values a token holds, and the shape of an evaluation's result: count values of type
// 'N' (8-byte doubles) or 'C' (width characters each); column is the 0-based column record
// of a plain column reference, whose values stay in the sheet, and -1 otherwise.
struct ORVAN_EXPORT TokenValues {
    std::uint32_t count = 0;
    char type = '0';
    std::int32_t width = 0;
    std::int32_t column = -1;
    std::vector<double> numbers;  // type 'N'
    std::string characters;       // type 'C': count values of width characters

    bool isCharacter() const { return type == 'C'; }

    // Element i: the only value of a single value, missing past the end.
    double numberAt(std::size_t i) const
    {
        if (count == 1 && !numbers.empty())
            return numbers.front();
        return i < count && i < numbers.size() ? numbers[i] : records::kMissing;
    }
    // Element i as its width characters; empty past the end (missing).
    std::string_view textAt(std::size_t i) const;

    void setNumberAt(std::size_t i, double value);
    // Cut or blank-padded to the width.
    void setTextAt(std::size_t i, std::string_view value);

    // count zero-filled numbers, or count values of blanks.
    void allocateNumbers(std::size_t n);
    void allocateText(std::size_t n, int valueWidth);
    // Drops the values.
    void freeValues();
};

ORVAN_EXPORT bool isMissingText(std::string_view value);

class ORVAN_EXPORT CToken : public TokenValues {
public:
    CToken() = default;
    CToken(std::string tokenText, std::int32_t tokenWeight);

    std::string name;
    std::string text;
    std::int32_t weight = 0;

    bool isOperator() const { return !name.empty() && name.front() == '!'; }
    bool isColumnReference() const { return !name.empty() && name.front() == '#'; }
    // The code of an operator or function token.
    int code() const;
};

// A message of the formula language: a string id of ADELMO and, for texts with a "%s", the
// text that goes into it.
struct FormulaMessage {
    int id = 0;
    std::string argument;
};

// What the formula language sees of the data sheet and its settings. Records count from 0,
// rows from 1.
class ORVAN_EXPORT FormulaEnvironment {
public:
    virtual ~FormulaEnvironment();
    // The text of a function's name string; empty when there is none.
    virtual std::string functionName(int stringId) const = 0;
    virtual char decimalCharacter() const = 0;
    // The records in use and their stored names (blank-padded).
    virtual int columnCount() const = 0;
    virtual std::string columnName(int record) const = 0;
    virtual char columnType(int record) const = 0;
    // The length of a character column's values.
    virtual int columnWidth(int record) const = 0;
    // The number of values of a column reference: the sheet length.
    virtual int rowsToUse() const = 0;
    virtual records::SheetValue columnValue(int record, int row) const = 0;
    // The numbers of rows 1 to count of a numeric column written as out's values, where the
    // environment holds them at hand; false when it does not (they are then read cell by cell).
    virtual bool columnNumbers(int record, std::size_t count, std::vector<double>& out) const;
};

}  // namespace gridell

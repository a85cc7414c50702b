#include "datasheet/formula_parser.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>

#include "platform/name_case.h"
#include "resources/ADELMO/adelmo_ids.h"

namespace gridell {

namespace ids = resource_ids::adelmo;
namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isQuote(char c)
{
    return c == '"' || c == '\'';
}

// Whether the token so far is a mantissa waiting for its exponent ("1e", "2.5E"), so that a
// sign after it belongs to the number: 1e-5 is one number, not 1 minus 5.
bool awaitsExponent(std::string_view token)
{
    if (token.size() < 2 || (token.back() != 'e' && token.back() != 'E'))
        return false;
    const std::string_view mantissa = token.substr(0, token.size() - 1);
    return std::any_of(mantissa.begin(), mantissa.end(), isDigit) &&
           std::count(mantissa.begin(), mantissa.end(), '.') <= 1 &&
           std::all_of(mantissa.begin(), mantissa.end(), [](char c) { return isDigit(c) || c == '.'; });
}

// The value of a numeric constant; none unless the whole token is a number.
std::optional<double> constantValue(std::string token, char decimal)
{
    std::replace(token.begin(), token.end(), decimal, '.');
    double value = 0.0;
    const char* end = token.data() + token.size();
    const auto [stop, error] = std::from_chars(token.data(), end, value);
    if (stop != end)
        return std::nullopt;
    if (error == std::errc::result_out_of_range) {
        // Too small to hold is 0; too large to hold is no number at all, and is refused.
        const auto e = token.find_first_of("eE");
        const bool tiny = e != std::string::npos && e + 1 < token.size() && token[e + 1] == '-';
        return tiny ? std::optional<double>(0.0) : std::nullopt;
    }
    if (error != std::errc())
        return std::nullopt;
    return value;
}

std::optional<int> operatorCode(std::string_view text)
{
    static constexpr std::pair<std::string_view, int> kOperators[] = {
        {"+", kCodeAdd},          {"*", kCodeMultiply},  {"/", kCodeDivide},         {"^", kCodePower},
        {"=", kCodeEqual},        {"<", kCodeLess},      {">", kCodeGreater},        {"<=", kCodeLessOrEqual},
        {">=", kCodeGreaterOrEqual}, {"<>", kCodeNotEqual}, {"><", kCodeNotEqual},    {"&", kCodeAnd},
        {"|", kCodeOr},
    };
    for (const auto& [symbol, code] : kOperators)
        if (text == symbol)
            return code;
    return std::nullopt;
}

std::string codeName(int code)
{
    std::string name = "!000";
    name[1] = static_cast<char>('0' + code / 100);
    name[2] = static_cast<char>('0' + code / 10 % 10);
    name[3] = static_cast<char>('0' + code % 10);
    return name;
}

class Classifier {
public:
    explicit Classifier(const FormulaEnvironment& environment) : environment_(environment)
    {
        // Lower codes first, so that a name given twice is taken by the one-operand function.
        std::vector<FunctionCode> byCode(kFunctionCodes.begin(), kFunctionCodes.end());
        std::sort(byCode.begin(), byCode.end(), [](const auto& a, const auto& b) { return a.code < b.code; });
        for (const FunctionCode& each : byCode) {
            std::string name = environment.functionName(each.stringId);
            if (!name.empty())
                functions_.emplace_back(std::move(name), each.code);
        }
    }

    // Classifies token i of the list; false with the message for a name that is nothing.
    bool classify(TokenList& list, std::size_t i, FormulaMessage& message)
    {
        CToken& token = list[i];
        const std::string& name = token.name;
        if (name == "(" || name == ")")
            return true;
        if (name == "," || name == ";") {
            token.name = codeName(kCodeSeparator);
            return true;
        }
        if (name == "~") {
            token.name = codeName(kCodeNot);
            return true;
        }
        const bool openFollows = i + 1 < list.size() && list[i + 1].name == "(";
        const std::optional<int> function = openFollows ? functionCode(name) : std::nullopt;
        if (function && *function < 200) {
            token.name = codeName(*function);
            return true;
        }
        if (name == "-") {
            const bool sign = i == 0 || list[i - 1].name == "(" || list[i - 1].isOperator();
            token.name = codeName(sign ? kCodeNegate : kCodeSubtract);
            return true;
        }
        if (const std::optional<int> code = operatorCode(name)) {
            token.name = codeName(*code);
            return true;
        }
        if (function) {
            token.name = codeName(*function);
            return true;
        }
        if (isDigit(name.front()) || name.front() == '.') {
            if (const std::optional<double> value = constantValue(name, environment_.decimalCharacter())) {
                token.name = "@" + std::to_string(serial_++);
                token.allocateNumbers(1);
                token.numbers.front() = *value;
                return true;
            }
        } else if (const std::optional<int> record = columnRecord(name)) {
            token.name = "#" + std::to_string(serial_++);
            token.column = *record;
            token.count = static_cast<std::uint32_t>(std::max(environment_.rowsToUse(), 1));
            if (environment_.columnType(*record) == 'C') {
                token.type = 'C';
                token.width = environment_.columnWidth(*record);
            } else {
                token.type = 'N';
                token.width = 8;
            }
            return true;
        }
        message = {openFollows ? ids::kNoSuchFunction : ids::kNoSuchName, token.text};
        return false;
    }

private:
    std::optional<int> functionCode(std::string_view name) const
    {
        for (const auto& [text, code] : functions_)
            if (platform::sameNameIgnoringCase(text, name))
                return code;
        return std::nullopt;
    }

    std::optional<int> columnRecord(std::string_view name)
    {
        if (!namesRead_) {
            for (int record = 0; record < environment_.columnCount(); ++record) {
                std::string stored = environment_.columnName(record);
                RemoveBlanksOutsideQuotesInPlace(stored);
                columnNames_.push_back(stored.substr(0, stored.find(' ')));
            }
            namesRead_ = true;
        }
        for (std::size_t record = 0; record < columnNames_.size(); ++record)
            if (platform::sameNameIgnoringCase(columnNames_[record], name))
                return static_cast<int>(record);
        return std::nullopt;
    }

    const FormulaEnvironment& environment_;
    std::vector<std::pair<std::string, int>> functions_;
    bool namesRead_ = false;  // the sheet's names are read when a name is first looked up
    std::vector<std::string> columnNames_;
    int serial_ = 0;
};

// Parentheses become weights: each operator gets its base weight plus 1000 for every level of
// parentheses around it. A ")" before its "(" is refused as unbalanced: left alone it gives
// negative weights, which never finish bracketing.
bool weighParentheses(TokenList& infix, FormulaMessage& message)
{
    TokenList weighed;
    weighed.reserve(infix.size());
    int depth = 0;
    for (CToken& token : infix) {
        if (token.name == "(") {
            depth += kParenthesisWeight;
        } else if (token.name == ")") {
            depth -= kParenthesisWeight;
            if (depth < 0)
                break;
        } else {
            if (token.isOperator())
                token.weight = baseWeight(token.code()) + depth;
            weighed.push_back(std::move(token));
        }
    }
    if (depth != 0) {
        message = {ids::kUnbalancedParentheses, {}};
        return false;
    }
    infix = std::move(weighed);
    return true;
}

// The order of the classified tokens: a "(" opens a function's arguments or a group, never
// follows a value (hp() is no call, 2(3) no product), and a separator stands between two
// arguments. Without this, hp() reads as hp and LOG(,hp) as LOG(hp).
bool checkTokenOrder(const TokenList& infix, FormulaMessage& message)
{
    const auto endsValue = [](const CToken& token) {
        return token.name == ")" || (token.name != "(" && !token.isOperator());
    };
    const auto startsValue = [](const CToken& token) {
        if (token.name == ")")
            return false;
        if (token.name == "(" || !token.isOperator())
            return true;
        // A sign, a "~" or a function name; not a separator or an operator between two values.
        const int code = token.code();
        return code != kCodeSeparator && (code < kCodeAdd || code > kCodeOr);
    };
    int depth = 0;
    for (std::size_t i = 0; i < infix.size(); ++i) {
        const CToken& token = infix[i];
        const CToken* before = i > 0 ? &infix[i - 1] : nullptr;
        if (token.name == ")" && --depth < 0)
            return true; // unbalanced: the weighing says so
        if (token.name == "(") {
            ++depth;
            if (before && endsValue(*before)) {
                message = before->isColumnReference() ? FormulaMessage{ids::kNoSuchFunction, before->text}
                                                      : FormulaMessage{ids::kNotOneResult, {}};
                return false;
            }
        } else if (token.isOperator() && token.code() == kCodeSeparator) {
            if (!before || !endsValue(*before) || i + 1 == infix.size() || !startsValue(infix[i + 1])) {
                message = {ids::kSeparatorWithoutArgument, token.text};
                return false;
            }
        }
    }
    return true;
}

// Each operator ends after its right operand, at the next operator of the same or a lower
// weight; operands keep their order. An operator stack does this in one pass.
TokenList toPostfix(TokenList& infix)
{
    TokenList postfix;
    postfix.reserve(infix.size());
    std::vector<CToken> stack;
    for (CToken& token : infix) {
        if (!token.isOperator()) {
            postfix.push_back(std::move(token));
            continue;
        }
        while (!stack.empty() && stack.back().weight >= token.weight) {
            postfix.push_back(std::move(stack.back()));
            stack.pop_back();
        }
        stack.push_back(std::move(token));
    }
    while (!stack.empty()) {
        postfix.push_back(std::move(stack.back()));
        stack.pop_back();
    }
    for (CToken& token : postfix)
        token.weight = 0;
    return postfix;
}

}  // namespace

std::string RemoveBlanksOutsideQuotes(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    char open = 0;
    for (char c : text) {
        if (isQuote(c)) {
            if (open == 0)
                open = c;
            else if (c == open)
                open = 0;
            continue;
        }
        if (c == ' ' && open == 0)
            continue;
        result += c;
    }
    return result;
}

void RemoveBlanksOutsideQuotesInPlace(std::string& text)
{
    text = RemoveBlanksOutsideQuotes(text);
}

bool CheckExpressionText(std::string_view text, const FormulaEnvironment& environment, FormulaMessage& message)
{
    // The words of a name with its blanks, runs of blanks taken as one.
    const auto words = [](std::string_view name) {
        std::string joined;
        for (std::size_t i = 0; i < name.size(); ++i)
            if (name[i] != ' ' || (!joined.empty() && joined.back() != ' '))
                joined += name[i];
        while (!joined.empty() && joined.back() == ' ')
            joined.pop_back();
        return joined;
    };
    const auto isColumnName = [&](std::string_view typed) {
        for (int record = 0; record < environment.columnCount(); ++record)
            if (platform::sameNameIgnoringCase(words(environment.columnName(record)), typed))
                return true;
        return false;
    };
    const char decimal = environment.decimalCharacter();
    char open = 0;
    bool quoted = false; // the piece so far has a quoted part, which the parser judges itself
    bool emptyQuotes = false; // the piece has a pair of quotes with nothing between them
    bool justOpened = false;  // the last character opened a quote
    std::string piece;   // the characters since the last operator, parenthesis or separator
    const auto endPiece = [&]() -> bool {
        const bool judgedByParser = std::exchange(quoted, false);
        const bool emptyText = std::exchange(emptyQuotes, false);
        const std::string typed = words(piece);
        piece.clear();
        // Two quotes beside a name or a number are an empty text standing after it: a second
        // value without an operator, not a part of the name.
        if (emptyText && !typed.empty()) {
            message = {ids::kNotOneResult, {}};
            return false;
        }
        if (typed.find(' ') == std::string::npos || judgedByParser || isColumnName(typed))
            return true;
        message = {ids::kNoSuchName, typed};
        return false;
    };
    for (const char c : text) {
        if (open != 0) {
            if (c == open)
                emptyQuotes = emptyQuotes || justOpened;
            else
                piece += c;
            open = c == open ? 0 : open;
            justOpened = false;
            continue;
        }
        if (isQuote(c)) {
            open = c;
            quoted = true;
            justOpened = true;
            continue;
        }
        const bool splits =
            std::string_view("&*+-/=^|~()<>;").find(c) != std::string_view::npos || (c == ',' && decimal != ',');
        if (!splits) {
            piece += c;
            continue;
        }
        if (!endPiece())
            return false;
    }
    if (open != 0) {
        message = {ids::kUnmatchedQuotes, {}};
        return false;
    }
    return endPiece();
}

TokenList splitFormulaText(std::string_view text, char decimal)
{
    TokenList list;
    std::string current;
    const auto endToken = [&] {
        if (!current.empty())
            list.emplace_back(std::move(current), 0);
        current.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        switch (c) {
        case ' ': endToken(); break;
        case '+':
        case '-':
            if (awaitsExponent(current) && isDigit(next)) {
                current += c;
                break;
            }
            [[fallthrough]];
        case '&':
        case '*':
        case '/':
        case '=':
        case '^':
        case '|':
        case '~':
            endToken();
            list.emplace_back(std::string(1, c), 0);
            break;
        case ',':
            if (decimal == ',') {
                current += '.';
                break;
            }
            [[fallthrough]];
        case '(':
        case ')':
        case ';':
            endToken();
            list.emplace_back(std::string(1, c), 0);
            break;
        case '<':
        case '>': {
            endToken();
            const char pairs = c == '<' ? '>' : '<';
            if (next == '=' || next == pairs) {
                list.emplace_back(std::string{c, next}, 0);
                ++i;
            } else {
                list.emplace_back(std::string(1, c), 0);
            }
            break;
        }
        default: current += c; break;
        }
    }
    endToken();
    return list;
}

bool ParseExpression(std::string_view text, const FormulaEnvironment& environment, TokenList& postfixList,
                     FormulaMessage& message)
{
    postfixList.clear();
    if (text.size() > kMaxExpressionLength) {
        message = {ids::kExpressionTooLong, std::to_string(kMaxExpressionLength)};
        return false;
    }
    TokenList infix = splitFormulaText(text, environment.decimalCharacter());
    Classifier classifier(environment);
    for (std::size_t i = 0; i < infix.size(); ++i)
        if (!classifier.classify(infix, i, message))
            return false;
    if (!checkTokenOrder(infix, message) || !weighParentheses(infix, message))
        return false;
    postfixList = toPostfix(infix);
    return true;
}

}  // namespace gridell

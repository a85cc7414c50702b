/*
 * Checks a model text line by line and builds the one-line-per-factor proposal. Each line passes
 * through the token test, the shape test and the repetition test before ClassifyEffect gives it a
 * kind, so a later test can rely on the earlier ones. The first failure of those three tests ends
 * the check with the codes gathered so far, whereas an unrecognized kind is only noted.
 */
#include "modules/regression/glm_model_text.h"

#include <cctype>

#include "modules/regression/glm_fit.h"

namespace briskel {

ModelTextCheck CheckModelText(std::string_view text, int factorCount, int categoricalCount)
{
    ModelTextCheck check;
    std::vector<std::string> lines(1);
    for (char ch : text) {
        if (ch == '\r')
            lines.emplace_back();
        else if (ch != '\n')
            lines.back().push_back(ch);
    }
    // A closing CR ends the last line and opens no new one; empty text thus leaves no lines and no
    // codes.
    if (lines.back().empty())
        lines.pop_back();
    for (std::string line : lines) {
        if (line.size() > 80)
            line.resize(80);
        std::string upper;
        std::string token;
        // Adjacent separators leave an empty token, which passes. With factorCount 3 only A to C
        // are accepted; "AB" or "D" goes to badToken.
        const auto endToken = [&]() -> bool {
            if (token.empty())
                return true;
            const bool letter = token.size() == 1 && token[0] >= 'A' && token[0] < 'A' + factorCount;
            if (!letter)
                check.badToken = token;
            token.clear();
            return letter;
        };
        for (char ch : line) {
            const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            upper.push_back(up);
            if (up == ' ' || up == '(' || up == ')' || up == '*') {
                if (!endToken())
                    return check;
            } else {
                token.push_back(up);
            }
        }
        // The last token has no separator behind it to end it.
        if (!endToken())
            return check;
        if (upper.find_first_not_of(' ') == std::string::npos) {
            // The placeholder keeps codes in step with the line numbers.
            check.codes.push_back(0);
            continue;
        }
        if (!IsWellFormedEffect(upper)) {
            check.malformed = line;
            return check;
        }
        if (RepeatsAFactorWithoutMeaning(upper, categoricalCount)) {
            check.selfRepeated = line;
            return check;
        }
        const int kind = ClassifyEffect(upper, categoricalCount);
        check.codes.push_back(kind);
        if (kind == kInvalidEffect)
            check.unrecognized.push_back(line);
    }
    return check;
}

bool IsWellFormedEffect(std::string_view line)
{
    bool operandDue = true; // at the start, after '*' and after '('
    int depth = 0;
    for (char ch : line) {
        const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        if (up == ' ')
            continue;
        if (up >= 'A' && up <= 'Z') {
            operandDue = false;
        } else if (up == '*' || up == '(') {
            if (operandDue)
                return false;
            depth += up == '(' ? 1 : 0;
            operandDue = true;
        } else if (up == ')') {
            // A pending operand here means "()" or "A*)"; a negative depth means a ')' that closes
            // nothing.
            if (operandDue || --depth < 0)
                return false;
        } else {
            return false;
        }
    }
    return !operandDue && depth == 0;
}

bool RepeatsAFactorWithoutMeaning(std::string_view line, int categoricalCount)
{
    int crossed[26] = {};
    int nesting[26] = {};
    bool nested = false;
    for (char ch : line) {
        const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        if (up == '(')
            nested = true;
        else if (up >= 'A' && up <= 'Z')
            ++(nested ? nesting : crossed)[up - 'A'];
    }
    for (int letter = 0; letter < 26; ++letter) {
        const int times = crossed[letter] + nesting[letter];
        if (times < 2)
            continue;
        // With one categorical factor, A*A is refused and B*B passes, but B(B) and A(B*B) are
        // refused because B counts as nesting.
        if (letter < categoricalCount || nesting[letter] > 0)
            return true;
    }
    return false;
}

std::string ProposedModel(int factorCount)
{
    std::string model;
    for (int k = 0; k < factorCount; ++k) {
        // The separator goes only between letters: three factors give "A", "B" and "C" with no
        // line end after C.
        if (k > 0)
            model += "\r\n";
        model.push_back(static_cast<char>('A' + k));
    }
    return model;
}

} // namespace briskel

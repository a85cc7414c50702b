// The model text of a general linear model as the model dialog checks it on OK: every token
// must be one factor letter, and each line gets the fit's own effect kind.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace briskel {

struct ModelTextCheck {
    std::string badToken;                  // the first token that names no factor (message 5009)
    std::vector<int> codes;                // the effect kind of each line, empty lines included (0)
    std::vector<std::string> unrecognized; // lines that are no effect (message 5010, a warning only)
    std::string malformed;                 // the first line that is no effect at all (5010, refused)
    std::string selfRepeated;              // the first line naming a factor twice without meaning (5013, refused)
};

// Whether a line is built as an effect: factor letters joined by '*' and nested in balanced
// parentheses after a letter or a ')', no operator without a factor on each side and nothing in
// empty parentheses. Blanks are ignored.
bool IsWellFormedEffect(std::string_view line);

// Whether a line names a factor twice where that has no meaning. A quantitative factor crossed
// with itself is the product of its values (A*A, the square of a covariate), also within a
// nested effect; but a categorical factor crossed with itself, or any factor on both sides of a
// '(' (nested in itself, a nesting without end), would make a design that grows with each
// repetition and estimates nothing. The first `categoricalCount` letters are categorical.
bool RepeatsAFactorWithoutMeaning(std::string_view line, int categoricalCount);

// `factorCount` factors, the first `categoricalCount` categorical; lower case is taken as upper.
// Lines are split at CR (LF skipped); at most 80 characters of each are read.
ModelTextCheck CheckModelText(std::string_view text, int factorCount, int categoricalCount);

// The proposed model: one line per factor letter, CR LF between them.
std::string ProposedModel(int factorCount);

} // namespace briskel

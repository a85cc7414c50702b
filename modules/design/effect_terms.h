#pragma once

// Effects named by factor letters: factor i is 'A' + i; "A" a main effect, "AB" a two-factor
// interaction, and with repeated letters "AA" the square of A and "AAB" a cubic term.

#include <string>
#include <vector>

namespace dumarel {

// Every term of `factors` factors up to maxOrder letters (lowered to the number of factors):
// the main effects, then the terms of two letters, three, ..., each length in lexicographic
// order, the letters increasing (repeats false) or non-decreasing (repeats true).
std::vector<std::string> BuildEffectTerms(int factors, int maxOrder, bool repeats);

// The same terms in slots of 16 characters, blank padded, as the panes keep them; the number
// of terms.
inline constexpr std::size_t kEffectTermWidth = 16;
int BuildEffectTerms(int factors, std::string& termSlots, int maxOrder, int repeats);

} // namespace dumarel

/*
 * Builds the list of effect terms order by order, each order from the terms of the one before it;
 * the second overload lays the same list out in fixed-width slots of one string.
 */
#include "modules/design/effect_terms.h"

#include <algorithm>

namespace dumarel {

std::vector<std::string> BuildEffectTerms(int factors, int maxOrder, bool repeats)
{
    std::vector<std::string> terms;
    maxOrder = std::min(maxOrder, factors);
    for (int i = 0; i < factors; ++i)
        terms.emplace_back(1, static_cast<char>('A' + i));
    // Each order extends the terms of the order before it by every later (or equal) letter.
    std::size_t previousBegin = 0;
    for (int order = 2; order <= maxOrder; ++order) {
        // The end is fixed before the loop appends, so only terms of the previous order are
        // extended. Three factors without repeats give A, B, C, then AB, AC, BC, then ABC.
        const std::size_t previousEnd = terms.size();
        for (std::size_t t = previousBegin; t < previousEnd; ++t) {
            for (int i = 0; i < factors; ++i) {
                const char letter = static_cast<char>('A' + i);
                const char last = terms[t].back();
                if (letter > last || (repeats && letter == last))
                    terms.push_back(terms[t] + letter);
            }
        }
        previousBegin = previousEnd;
    }
    return terms;
}

int BuildEffectTerms(int factors, std::string& termSlots, int maxOrder, int repeats)
{
    const std::vector<std::string> terms = BuildEffectTerms(factors, maxOrder, repeats != 0);
    termSlots.assign(terms.size() * kEffectTermWidth, ' ');
    for (std::size_t t = 0; t < terms.size(); ++t)
        termSlots.replace(t * kEffectTermWidth, terms[t].size(), terms[t]);
    return static_cast<int>(terms.size());
}

} // namespace dumarel

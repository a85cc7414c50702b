// Effect terms: main effects, then each length of interaction in lexicographic order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/design/effect_terms.h"

namespace dumarel {
namespace {

using Terms = std::vector<std::string>;

TEST(EffectTerms, ListEachLengthInLexicographicOrder)
{
    EXPECT_EQ(BuildEffectTerms(3, 2, false), (Terms{"A", "B", "C", "AB", "AC", "BC"}));
    EXPECT_EQ(BuildEffectTerms(2, 2, true), (Terms{"A", "B", "AA", "AB", "BB"}));
    EXPECT_EQ(BuildEffectTerms(3, 3, true).size(), 19u); // 3 + 6 + 10
    // An order above the number of factors is that number.
    EXPECT_EQ(BuildEffectTerms(2, 5, false), (Terms{"A", "B", "AB"}));
    EXPECT_EQ(BuildEffectTerms(16, 16, false).size(), 65535u);
}

TEST(EffectTerms, CountsAreTheModelSizes)
{
    for (int k = 1; k <= 8; ++k) {
        const auto choose = [](int n, int r) {
            long result = 1;
            for (int i = 1; i <= r; ++i)
                result = result * (n - r + i) / i;
            return result;
        };
        EXPECT_EQ(static_cast<long>(BuildEffectTerms(k, 3, false).size()), choose(k, 1) + choose(k, 2) + choose(k, 3));
        // The full cubic response-surface model without the constant (from three factors on,
        // where the order need not be lowered).
        if (k >= 3) {
            EXPECT_EQ(static_cast<int>(BuildEffectTerms(k, 3, true).size()),
                      k * (k - 1) / 2 + 2 * k + (k - 2) * (k - 1) * k / 6 + k * k)
                << k;
        }
    }
}

TEST(EffectTerms, SlotsAreSixteenCharactersBlankPadded)
{
    std::string slots;
    EXPECT_EQ(BuildEffectTerms(3, slots, 2, 1), 9);
    ASSERT_EQ(slots.size(), 9 * kEffectTermWidth);
    EXPECT_EQ(slots.substr(3 * kEffectTermWidth, kEffectTermWidth), "AA              ");
}

} // namespace
} // namespace dumarel

// The multivariate module's line counts and the order of a classification factor's level codes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/multivariate/multv_utilities.h"

namespace {

TEST(MultvUtilities, ListLinesCountThoseHoldingACharacter)
{
    const struct {
        std::string text;
        int lines;
    } cases[] = {
        {"", 0},
        {"Murder", 1},                  // no line end after the last name
        {"Murder\r\n\r\nRape\r\n", 2},  // an empty line between two names
        {"Murder\r\n  \r\n", 2},        // a line of blanks is a line the dialog checks
        {"\r\n\r\n", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(polmare::CountListEntries(c.text), c.lines) << c.text;
}

TEST(MultvUtilities, BlankCodesSortLastAndStableOrderKeepsRows)
{
    EXPECT_EQ(polmare::CompareLevelCodes("a", "b"), -1);
    EXPECT_EQ(polmare::CompareLevelCodes("   ", ""), 0);
    EXPECT_EQ(polmare::CompareLevelCodes("  ", "a"), 1);
    EXPECT_EQ(polmare::CompareLevelCodes("B", "a"), -1) << "case counts";
    // Codes b, a and a blank one, two characters each.
    EXPECT_EQ(polmare::LevelCodeOrder("b a   ", 3, 2, true), (std::vector<int>{1, 0, 2}));
    // x, y, x: the two x keep their rows' order.
    EXPECT_EQ(polmare::LevelCodeOrder("xyx", 3, 1, true), (std::vector<int>{0, 2, 1}));
}

} // namespace

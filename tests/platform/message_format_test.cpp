/*
 * Runs formatMessage over printf-like and numbered holes, first with arguments that fill them,
 * then with too few, too many or unknown ones, where the text must still come out.
 */
#include <gtest/gtest.h>

#include "platform/message_format.h"

namespace {

using platform::formatMessage;

TEST(MessageFormat, FillsSequentialAndNumberedHoles)
{
    struct Case {
        std::string text;
        std::vector<platform::MessageArg> args;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"%d of %s", {3, "Ozone"}, "3 of Ozone"},
        {"%1 and %2", {"mpg", "cyl"}, "mpg and cyl"},
        {"%2 before %1", {"first", "second"}, "second before first"},
        {"%ld rows, 100%%", {153L}, "153 rows, 100%"},
        {"[%5d|%-4s|%03d]", {42, "ab", 7}, "[   42|ab  |007]"},
        {"%.3f", {3.14159}, "3.142"},
        {"%c%c", {'O', 'K'}, "OK"},
        // A text where a number is expected, and a number where a text is.
        {"%d / %s", {"x", 2.5}, "x / 2.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatMessage(c.text, c.args), c.expected) << c.text;
}

TEST(MessageFormat, SurvivesMismatchedArguments)
{
    // A hole without an argument becomes empty while the text around it stays, hence the two
    // spaces after "of".
    EXPECT_EQ(formatMessage("%d of %s in %s", {5}), "5 of  in ");
    EXPECT_EQ(formatMessage("%1 and %2 and %3", {"a"}), "a and  and ");
    EXPECT_EQ(formatMessage("no holes", {1, 2, 3}), "no holes");
    // Unknown letters and a lone percent sign stay as written and take no argument.
    EXPECT_EQ(formatMessage("%s %n %p trailing %", {"x"}), "x %n %p trailing %");
    // The width is beyond a 32-bit int; the result stops at 1000 characters, 999 of them padding.
    EXPECT_EQ(formatMessage("%999999999999d", {1}).size(), 1000u) << "width is bounded";
}

}  // namespace

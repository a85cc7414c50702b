/*
 * Backs the fake application's profile with one map and gives the tests the sentences and
 * paragraphs they expect. The profile methods share keys of the form "section/key" and keep
 * numbers as text, so a value written as a number can be read as a string. Setting up restarts the
 * library before the analyses register, so that their builders reach the fresh library.
 */
#include "tests/commentary/commentary_fixture.h"

#include "analysis/framework/analysis_registry.h"
#include "commentary/library_state.h"
#include "platform/plain_numbers.h"
#include "platform/resource_module.h"

namespace commentary_test {
namespace {

std::string keyOf(std::string_view section, std::string_view key)
{
    return std::string(section) + "/" + std::string(key);
}

}  // namespace

int FakeApplication::getProfileInt(std::string_view section, std::string_view key, int defaultValue) const
{
    const auto found = profile.find(keyOf(section, key));
    // A stored text that yields no number gives the default, just as an absent key does.
    return found == profile.end() ? defaultValue : platform::parseLeadingInt(found->second).value_or(defaultValue);
}

std::string FakeApplication::getProfileString(std::string_view section, std::string_view key,
                                              std::string_view defaultValue) const
{
    const auto found = profile.find(keyOf(section, key));
    return found == profile.end() ? std::string(defaultValue) : found->second;
}

void FakeApplication::writeProfileInt(std::string_view section, std::string_view key, int value)
{
    profile[keyOf(section, key)] = std::to_string(value);
}

void FakeApplication::writeProfileString(std::string_view section, std::string_view key, std::string_view value)
{
    profile[keyOf(section, key)] = std::string(value);
}

std::string S(int id)
{
    return platform::loadResourceModule("HOLTRIM").loadString(id);
}

std::string S(int id, const std::vector<platform::MessageArg>& args)
{
    return platform::formatMessage(S(id), args);
}

std::string paragraph(std::initializer_list<std::string> pieces)
{
    // For example, {"A.", "/", "B."} becomes three blanks, "A.  B." and two line ends.
    std::string text = "   ";
    for (const std::string& piece : pieces)
        text += piece == "/" ? "  " : piece;
    return text + "\r\n\r\n";
}

void CommentaryTest::SetUp()
{
    notarin::restartLibrary();
    // The program's analyses hand the Commentator their builders as they register.
    (void)orvan::registeredAnalyses();
}

void CommentaryTest::TearDown()
{
    notarin::restartLibrary();
}

}  // namespace commentary_test

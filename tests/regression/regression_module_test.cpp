// The regression module loads as a plug-in and offers its module-wide entries.

#include <gtest/gtest.h>

#include <string>

#include "platform/plugin_library.h"
#include "records/entry_points.h"

namespace {

// The second and third lookups go through the same open library, so a failed open must stop the
// test first.
TEST(RegressionModule, LoadsAndAnnouncesItself)
{
    platform::PluginLibrary module = platform::PluginLibrary::open(BRISKEL_MODULE_FILE);
    ASSERT_TRUE(module);
    auto* announce = module.entry<records::AnnounceEntry>("IsModelLoaded");
    auto* interpret = module.entry<records::CallInterpretEntry>("CallModelInterpret");
    ASSERT_NE(announce, nullptr);
    ASSERT_NE(interpret, nullptr);
    ASSERT_NE(module.entry<records::SetAddedTextEntry>("ModelSetAddedText"), nullptr);
    std::string buffer;
    EXPECT_EQ(announce(nullptr, &buffer, 1), 1);
    // Starting with text in the string makes the clearing visible: an entry that returned 1 but
    // left it alone would fail below.
    std::string out = "old text";
    EXPECT_EQ(interpret(nullptr, out, 1), 1);
    EXPECT_EQ(out, "");
}

} // namespace

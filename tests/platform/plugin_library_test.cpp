/*
 * Loads the test module yarnel through PluginLibrary and checks how a holder opens it, looks up
 * entries in it and lets it go. The module leaves memory with its last holder, so a test that kept
 * one alive would spoil the residency checks of tests run after it in the same process. A file
 * that cannot be opened gives an unloaded holder with an error text, while lack of address space
 * is thrown as MemoryError, which the last test checks in a child process.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/exceptions.h"
#include "platform/install_paths.h"
#include "platform/plugin_library.h"
#include "records/customer_module.h"
#include "records/entry_points.h"
#include "tests/support/test_support.h"

namespace {

using platform::PluginLibrary;

TEST(PluginLibrary, LoadsCallsAndReallyUnloadsTheTestModule)
{
    // The .dll ending is swapped for .so, and the path points into the folder of test modules.
    const auto file = platform::modulePath("yarnel.dll");
    ASSERT_EQ(file, orvan::test::testModuleDir() / "yarnel.so");
    ASSERT_FALSE(PluginLibrary::isResident(file));
    {
        // The upper-case name without an ending must reach the same file, which the residency
        // check on that path confirms.
        PluginLibrary library = PluginLibrary::openModule("YARNEL");
        ASSERT_TRUE(library.isLoaded()) << library.error();
        EXPECT_TRUE(PluginLibrary::isResident(file));

        auto* announce = library.entry<records::AnnounceEntry>("IsCustomLoaded");
        ASSERT_NE(announce, nullptr);
        std::string buffer;
        EXPECT_EQ(announce(nullptr, &buffer, 1), 1);
        EXPECT_EQ(library.entry<int()>("TestModuleAppendFlag")(), 1);

        auto* setStructures = library.entry<records::CustomSetStructuresEntry>("CustomSetStructures");
        ASSERT_NE(setStructures, nullptr);
        std::vector<records::CustomProcRecord> table(records::kCustomProcedureCount);
        // The module writes through these pointers into the table, so the vector must keep its
        // size while they are in use.
        records::CustomProcRecord* pointers[records::kCustomProcedureCount];
        for (int i = 0; i < records::kCustomProcedureCount; ++i)
            pointers[i] = &table[static_cast<std::size_t>(i)];
        std::string caption;
        EXPECT_EQ(setStructures(caption, pointers), 3);
        EXPECT_EQ(caption, "Test Module");
        EXPECT_STREQ(table[0].name, "Test Procedure");
        EXPECT_EQ(table[0].textItems, 2);
        EXPECT_STREQ(table[1].name, "Framework Probe");
        EXPECT_STREQ(table[2].name, "Midrange");
    }
    EXPECT_FALSE(PluginLibrary::isResident(file)) << "the module stayed in memory after its last holder went";
}

TEST(PluginLibrary, TwoHoldersKeepTheModuleUntilTheLastLetsGo)
{
    const auto file = platform::modulePath("yarnel");
    PluginLibrary first = PluginLibrary::open(file);
    PluginLibrary second = PluginLibrary::open(file);
    ASSERT_TRUE(first && second);
    first.reset();
    EXPECT_TRUE(PluginLibrary::isResident(file));
    // Ownership moves out of second here, so the module stays resident until
    // releaseDeferredLibraries lets the handed-over holder go.
    platform::releaseLater(std::move(second));
    EXPECT_TRUE(PluginLibrary::isResident(file)) << "a deferred release must not unload at once";
    platform::releaseDeferredLibraries();
    EXPECT_FALSE(PluginLibrary::isResident(file));
}

TEST(PluginLibrary, MissingFileAndMissingEntryFailClearly)
{
    PluginLibrary missing = PluginLibrary::openModule("nosuchmodule.dll");
    EXPECT_FALSE(missing.isLoaded());
    EXPECT_NE(missing.error().find("nosuchmodule.so"), std::string::npos) << missing.error();
    EXPECT_EQ(missing.entry<records::AnnounceEntry>("IsCustomLoaded"), nullptr);

    PluginLibrary library = PluginLibrary::openModule("yarnel");
    ASSERT_TRUE(library.isLoaded());
    // A failed lookup gives null and sets the error text, though the library itself loaded.
    EXPECT_EQ(library.entry<records::ItemEntry>("NoSuchItem"), nullptr);
    EXPECT_NE(library.error().find("NoSuchItem"), std::string::npos) << library.error();
}

TEST(PluginLibrary, ExceptionsThrownInAModuleAreCaughtByType)
{
    PluginLibrary library = PluginLibrary::openModule("yarnel");
    auto* raise = library.entry<void(int)>("TestModuleThrow");
    ASSERT_NE(raise, nullptr);
    EXPECT_THROW(raise(0), platform::MemoryError);
    // EXPECT_THROW checks only the type; the fields need the caught object.
    try {
        raise(1);
        FAIL() << "no exception";
    } catch (const platform::FileError& error) {
        EXPECT_EQ(error.cause(), 3);
        EXPECT_EQ(error.messageId(), 1076);
    }
    EXPECT_THROW(raise(2), platform::ResourceError);
    EXPECT_THROW(raise(3), platform::UserError);
}

// A module that is there but finds no room in the address space is short of memory, not missing:
// taken for a missing one, it left its analyses out of the program without a word. A missing file
// and a file that is no library stay what they were, under the cap too.
TEST(PluginLibrary, AModuleWithNoRoomToLoadIsShortOfMemoryNotMissing)
{
    if (!orvan::test::kAddressSpaceCapsApply)
        GTEST_SKIP() << "the sanitizer build needs more address space than any cap";
    orvan::test::TempDir folder;
    const auto notALibrary = folder.path() / "notalibrary.so";
    std::ofstream(notALibrary) << "no library\n";
    EXPECT_FALSE(PluginLibrary::open(notALibrary).isLoaded());

    // The threadsafe style runs this test again from its start in a new process, so the folder and
    // the file are made there too, before the cap is set.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            orvan::test::capAddressSpace(std::size_t{64} << 10);
            if (PluginLibrary::openModule("nosuchmodule.dll").isLoaded() || PluginLibrary::open(notALibrary).isLoaded())
                std::exit(1);
            try {
                // Its segments take some 650 KB.
                PluginLibrary library = PluginLibrary::openModule("yarnel");
                // The exit codes tell the outcomes apart: 1 for a bad file that loaded, 2 for a
                // module that fitted under the cap, 3 for one reported as not loaded, the mix-up
                // this test is about.
                std::exit(library.isLoaded() ? 2 : 3);
            } catch (const platform::MemoryError&) {
                std::exit(0);
            }
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace

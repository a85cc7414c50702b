/*
 * Checks how an analysis code leads to a module file, to entry names and to a variant, and how
 * such a module is then loaded, shared between windows and let go. The first two tests read the
 * code tables alone. The fixture tests open records in a casebook, load yarnel.dll for them and
 * call the module through pointers looked up by name or by code and kind. Whether that file is
 * resident is state of the whole process, so the tests drain the deferred releases before they
 * expect it to be gone.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <set>
#include <string>

#include "analysis/framework/module_binding.h"
#include "analysis/framework/procedure_codes.h"
#include "platform/install_paths.h"
#include "platform/message_box.h"
#include "records/entry_points.h"
#include "tests/support/allocation_counter.h"
#include "tests/analysis/framework_fixture.h"

namespace {

using orvan::EntryKind;
using orvan::entryName;

TEST(ProcedureCodes, EachCodeNamesItsModuleFileEntriesAndVariant)
{
    // The file and variant depend on the code alone, the entry name on code and kind together, so
    // a code may take several rows.
    struct Case {
        int code;
        const char* file;  // null: built in
        EntryKind kind;
        const char* entry;
        int variant;
    };
    // For 2042 both rows give quental.dll and variant 4, yet the item entry is VchartItem and the
    // options entry AchartOpts: the prefix cannot be carried from one kind to another. An empty
    // entry does not imply a built-in analysis, as 2362 and 2553 have a module file but no item
    // name here.
    const Case cases[] = {
        {1616, nullptr, EntryKind::Item, "", orvan::kShortForm},
        {1930, nullptr, EntryKind::Item, "", orvan::kShortForm},
        {1648, "tervale.dll", EntryKind::Item, "UncensoredItem", 0},
        {1946, "quental.dll", EntryKind::Opts, "ParetoOpts", orvan::kShortForm},
        {2042, "quental.dll", EntryKind::Item, "VchartItem", 4},
        {2042, "quental.dll", EntryKind::Opts, "AchartOpts", 4},
        {2234, "quental.dll", EntryKind::BeginAgain, "VchartBeginAgain", 8},
        {2346, "quental.dll", EntryKind::Item, "GagelongItem", 3},
        {2186, "quental.dll", EntryKind::Item, "CustomItem", orvan::kShortForm},
        {5700, "tervale.dll", EntryKind::Item, "CustomItem", orvan::kShortForm},
        {2298, "sevorn.dll", EntryKind::Item, "TSSmoothItem", 1},
        {2314, "sevorn.dll", EntryKind::BeginAgain, "TSDescribeBeginAgain", 3},
        {2362, "sevorn.dll", EntryKind::Item, "", orvan::kShortForm},
        {2442, "dumarel.dll", EntryKind::BeginAgain, "DOEFitBeginAgain", orvan::kShortForm},
        {2522, "polmare.dll", EntryKind::Opts, "DiscrimOpts", orvan::kShortForm},
        {2650, "duvale.dll", EntryKind::Vsave, "ProbdistVsave", 0},
        {2714, "briskel.dll", EntryKind::Setup, "GLMSetup", 0},
        {3032, "tervale.dll", EntryKind::Item, "CodebookItem", 0},
        {5764, "tervale.dll", EntryKind::RedoItem1, "Life2RedoItem1", 0},
        {2553, "yarnel.dll", EntryKind::Item, "", 15},
        {1617, nullptr, EntryKind::Item, "", orvan::kShortForm},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const orvan::ModuleFile* module = orvan::moduleFileOf(c.code);
        if (c.file) {
            // An assertion, not an expectation, because the next check reads through the pointer.
            ASSERT_NE(module, nullptr);
            EXPECT_EQ(module->file, c.file);
        } else {
            EXPECT_EQ(module, nullptr);
        }
        EXPECT_EQ(entryName(c.code, c.kind), c.entry);
        EXPECT_EQ(orvan::procedureVariant(c.code), c.variant);
    }
    // A module file also carries names that belong to the file as a whole and are found without an
    // entry kind.
    EXPECT_EQ(orvan::moduleFileOf(2714)->announce, "IsModelLoaded");
    EXPECT_EQ(orvan::moduleFileOf(1962)->setAddedText, "QualSetAddedText");
    EXPECT_EQ(orvan::moduleFileOf(1962)->callInterpret, "CallQualityInterpret");
}

TEST(ProcedureCodes, EveryAnalysisHasARow)
{
    // Codes 2362 and 2553 are left out: the table above shows that they name a module without an
    // item entry, so they would fail the check in the loop.
    const int analyses[] = {1616, 1632, 1648, 1664, 1680, 1696, 1712, 1728, 1744, 1760, 1776, 1792, 1808, 1824, 1840,
                            1856, 1872, 1888, 1904, 1920, 1930, 1946, 1962, 1978, 1994, 2010, 2026, 2042, 2058, 2074,
                            2090, 2106, 2122, 2138, 2154, 2170, 2186, 2202, 2218, 2234, 2250, 2266, 2282, 2298, 2314,
                            2330, 2346, 2378, 2394, 2410, 2426, 2442, 2458, 2474, 2490, 2506, 2522, 2554, 2570, 2586,
                            2602, 2618, 2634, 2650, 2666, 2682, 2698, 2714, 2730, 2746, 2762, 2778, 2794, 2810, 2826,
                            2842, 2858, 2874, 2890, 3032, 5700, 5716, 5732, 5748, 5764};
    // Guards the list itself, since a code dropped by an edit would otherwise go unnoticed by the
    // loop.
    ASSERT_EQ(std::size(analyses), 85u);
    int builtIn = 0;
    for (int code : analyses) {
        const orvan::ProcedureCode* row = orvan::findProcedure(code);
        ASSERT_NE(row, nullptr) << code;
        if (!row->module)
            ++builtIn;
        else
            EXPECT_FALSE(entryName(code, EntryKind::Item).empty()) << code;
    }
    // With 85 codes and 24 built in, the other 61 went through the check for an item entry name.
    EXPECT_EQ(builtIn, 24);
}

using ModuleBindingTest = orvan::test::FrameworkTest;

std::filesystem::path testModuleFile()
{
    return platform::modulePath("yarnel.dll");
}

// Opens a record for a customer procedure, as a Casebook restore does before its window loads
// the module.
orvan::AnalysisRecord* openCustomerRecord(records::COrvanDoc& casebook, int slot, int code)
{
    // The slot must be set before the record is opened, because opening takes it from the
    // casebook. The code follows afterwards: a fresh record has code 0, and LoadModule is given no
    // more than the slot number to find it by. A null record is passed on for the caller to
    // assert.
    casebook.launchSlot = slot;
    orvan::AnalysisRecord* record = orvan::openAnalysisRecord(casebook);
    if (record)
        record->procCode = code;
    return record;
}

TEST_F(ModuleBindingTest, OneModuleServesTwoAnalysesAndGoesAfterTheLastCloses)
{
    // A copy left resident by an earlier test would make the later residency checks meaningless.
    ASSERT_FALSE(platform::PluginLibrary::isResident(testModuleFile()));
    ASSERT_NE(openCustomerRecord(casebook, 0, 2538), nullptr);
    ASSERT_NE(openCustomerRecord(casebook, 1, 2539), nullptr);
    ASSERT_NE(openCustomerRecord(casebook, 2, 1616), nullptr);

    orvan::AnalysisModule first;
    orvan::AnalysisModule second;
    orvan::AnalysisModule builtIn;
    first.LoadModule(0);
    ASSERT_TRUE(first.isLoaded());
    // The counter lives in the module, so it can be read only while a copy is loaded; the first
    // load is already included in the value kept here.
    auto* announceCount = first.find<int()>("TestModuleAnnounceCount");
    ASSERT_NE(announceCount, nullptr);
    const int announced = announceCount();
    // The repeated load on the first window adds no announcement, the load for the second window
    // adds one and the built-in analysis has no module to announce, which gives the total of
    // announced + 1.
    first.LoadModule(0);
    second.LoadModule(1);
    builtIn.LoadModule(2);
    EXPECT_TRUE(second.isLoaded());
    EXPECT_FALSE(builtIn.isLoaded());
    EXPECT_EQ(announceCount(), announced + 1) << "a window that holds its module never loads it again";
    EXPECT_EQ(second.find<int()>("TestModuleAnnounceCount"), announceCount) << "both windows share one copy";

    // The second window still holds the module, so even draining the deferred releases must leave
    // it resident. After the second release the file stays until the drain, and announceCount must
    // not be called beyond that point.
    first.release();
    orvan::closeAnalysisRecord(0);
    platform::releaseDeferredLibraries();
    EXPECT_TRUE(platform::PluginLibrary::isResident(testModuleFile()));

    second.release();
    orvan::closeAnalysisRecord(1);
    EXPECT_TRUE(platform::PluginLibrary::isResident(testModuleFile())) << "released only after the command returns";
    platform::releaseDeferredLibraries();
    EXPECT_FALSE(platform::PluginLibrary::isResident(testModuleFile()));
}

// Lets go of a module now, with the event that a deferred release leaves behind.
void releaseNow(orvan::AnalysisModule& module)
{
    // The order matters: release hands the library over, the next call lets it go, and sending the
    // posted events clears the event this leaves, which would otherwise still count as a live
    // allocation.
    module.release();
    platform::releaseDeferredLibraries();
    QCoreApplication::sendPostedEvents();
}

TEST_F(ModuleBindingTest, WhatAModuleFilledIsFreedWithTheRecordAfterTheModuleHasGone)
{
    {
        // What the first use of the framework, the graphics engine and a deferred release
        // keep for good.
        orvan::closeAnalysisRecord(orvan::openAnalysisRecord(casebook)->slot);
        orvan::AnalysisModule warmUp;
        warmUp.adopt(platform::PluginLibrary::open(testModuleFile()));
        releaseNow(warmUp);
    }
    // Taken after the warm-up, so that memory kept from first use is not mistaken for a leak.
    const long before = orvan::test::liveAllocations();

    orvan::AnalysisModule module;
    module.adopt(orvan::loadAnnouncedModule(*orvan::moduleFileOf(2538)));
    // Comes before the binding because the entry names of customer procedures are in the procedure
    // records read here. Three records cover 2538 to 2540, which is why 2541 has none in the next
    // test.
    ASSERT_EQ(orvan::refreshCustomProcedures(module.library()), 3);
    // The template argument fixes the signature while the kind is a run-time value, so the
    // compiler cannot notice a pair that does not match.
    auto* dialog = module.bind<records::DialogEntryL>(2538, EntryKind::Dialog);
    auto* setup = module.bind<records::SetupEntryVariant>(2538, EntryKind::Setup);
    auto* begin = module.bind<records::BeginEntry2>(2538, EntryKind::Begin);
    auto* item = module.bind<records::ItemEntryVariant>(2538, EntryKind::Item);
    ASSERT_TRUE(dialog && setup && begin && item);

    casebook.launchSlot = 6;
    casebook.launchRows = 40;
    ASSERT_EQ(dialog(6, &casebook, nullptr, nullptr, 0, 0), 1);
    orvan::AnalysisRecord* record = orvan::openAnalysisRecord(casebook);
    ASSERT_NE(record, nullptr);
    std::string titles;
    setup(6, record, nullptr, titles, 0, orvan::procedureVariant(2538));
    begin(6, 0, 0);
    item(nullptr, 6, 1, nullptr, 0);
    EXPECT_EQ(record->procCode, 2538);
    EXPECT_EQ(casebook.launchCommand[6], 32910);
    EXPECT_EQ(record->rowsAtSetup, 40);
    // The length is given because the literal contains a null character: 14 characters of title,
    // the null and the X make 16. Without it the expected string would end after the title.
    EXPECT_EQ(titles, std::string("Test Procedure\0X", 16));
    ASSERT_NE(record->variableTable[0].numbers(), nullptr);
    EXPECT_EQ(record->variableTable[0].numbers()->size(), 40u);
    EXPECT_EQ(module.find<int()>("TestModuleItemCount")(), 1);

    // The module goes before the record on purpose. The 40 numbers it put in the variable table
    // must be freed by closing the record, with none of the module's code left to call.
    releaseNow(module);
    ASSERT_FALSE(platform::PluginLibrary::isResident(testModuleFile()));
    // Swapping with an empty string gives up the buffer, whereas clear could keep it and upset the
    // count.
    std::string().swap(titles);
    orvan::closeAnalysisRecord(6);
    EXPECT_EQ(orvan::test::liveAllocations(), before);
}

TEST_F(ModuleBindingTest, AMissingModuleOrEntryIsNeverCalledAndReportsMessage1088)
{
    ASSERT_NE(openCustomerRecord(casebook, 0, 2538), nullptr);
    ASSERT_NE(openCustomerRecord(casebook, 1, 2714), nullptr);
    orvan::AnalysisModule customer;
    orvan::AnalysisModule absent;
    customer.LoadModule(0);
    ASSERT_TRUE(customer.isLoaded());
    ASSERT_EQ(orvan::refreshCustomProcedures(customer.library()), 3);

    {
        platform::MessageBoxRecorder recorder;
        // Code 2714 leads to briskel.dll, which cannot be loaded here; the window is left without
        // a module and one message is shown.
        absent.LoadModule(1);
        EXPECT_FALSE(absent.isLoaded());
        EXPECT_EQ(recorder.shownIds(), std::vector<int>{1088}) << "a module that cannot be loaded";
    }

    struct Case {
        const orvan::AnalysisModule* module;
        int code;
        EntryKind kind;
    };
    const Case cases[] = {
        {&customer, 2538, EntryKind::Vsave},   // named by the procedure record, not exported
        {&customer, 2538, EntryKind::Exclude},  // customer procedures have none
        {&customer, 2541, EntryKind::Item},    // no procedure record behind the code
        {&customer, 2548, EntryKind::Item},    // beyond the ten records
        {&absent, 2714, EntryKind::Item},      // the window's module is missing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // A new recorder for each case lets the check ask for exactly one message, not merely for
        // its presence.
        platform::MessageBoxRecorder recorder;
        // One pointer type serves for all the kinds because the result is compared with null and
        // never called.
        EXPECT_EQ(c.module->bind<records::ItemEntryVariant>(c.code, c.kind), nullptr);
        EXPECT_EQ(recorder.shownIds(), std::vector<int>{1088});
    }
    platform::MessageBoxRecorder quiet;
    EXPECT_EQ(customer.find<records::VsaveEntry>("TestVsave"), nullptr);
    EXPECT_TRUE(quiet.shownIds().empty()) << "looking for an optional entry reports nothing";
}

}  // namespace

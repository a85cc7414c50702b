// Every registered analysis against its own descriptor: the procedure code names it, the entry
// set the dispatchers call is the one derived from it, every item it shows has a builder, its
// options masks follow its items with options, its defaults reach the record and every Save
// Results label it lists exists.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/builtin/builtin_entries.h"
#include "analysis/framework/analysis_registry.h"
#include "analysis/framework/framework_state.h"
#include "analysis/framework/procedure_codes.h"
#include "analysis/framework/warnings.h"
#include "records/analysis_record.h"

namespace orvan::test {
namespace {

// Parameters are collected before any fixture exists, so the framework must be started here. The
// tests keep the pointers, so the descriptors must live until the last test has run.
std::vector<const AnalysisDescriptor*> everyAnalysis()
{
    (void)framework(); // registers the program's own analyses
    const auto registered = registeredAnalyses();
    return {registered.begin(), registered.end()};
}

class EveryDescriptorTest : public ::testing::TestWithParam<const AnalysisDescriptor*> {
protected:
    const AnalysisDescriptor& analysis() const { return *GetParam(); }
};

// GoogleTest needs unique names of letters, digits and underscores. The code keeps analyses of the
// same name apart, and a descriptor name must hold no blanks or punctuation.
INSTANTIATE_TEST_SUITE_P(Registered, EveryDescriptorTest, ::testing::ValuesIn(everyAnalysis()), [](const auto& info) {
    return std::string(info.param->name) + std::to_string(info.param->procCode);
});

TEST_P(EveryDescriptorTest, TheFrameworkCallsTheEntriesOfTheDescriptor)
{
    // ASSERT ends the test on null, since the pointer is read on the next line.
    const ProcedureCode* row = findProcedure(analysis().procCode);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->prefix, analysis().name);
    const BuiltInEntries* entries = builtInEntries(analysis().procCode);
    ASSERT_NE(entries, nullptr);
    const BuiltInEntries derived = entriesOf(analysis());
    EXPECT_EQ(entries->begin, derived.begin);
    EXPECT_EQ(entries->beginAgain, derived.beginAgain);
    EXPECT_EQ(entries->item, derived.item);
    EXPECT_EQ(entries->opts, analysis().opts);
    EXPECT_EQ(entries->vsave, analysis().vsave);
    EXPECT_EQ(entries->exclude, analysis().exclude);
    // Every analysis begins, by its own entry or by the framework's over its input.
    EXPECT_NE(entries->begin, nullptr);
    EXPECT_NE(entries->beginAgain, nullptr);
    EXPECT_NE(entries->item, nullptr);
    // Compares addresses, so if two descriptors shared a menu command, one of them would fail
    // here.
    EXPECT_EQ(findAnalysisByCommand(analysis().menuCommand), &analysis());
}

TEST_P(EveryDescriptorTest, EveryItemShownHasABuilderAndEveryItemWithOptionsAnOptionsEntry)
{
    // Items count from 1 and builders from 0. Graph items start at kFirstGraphItem however few
    // text items there are, so a gap between the two ranges is not checked.
    for (int item = 1; item <= analysis().textItems; ++item)
        EXPECT_NE(analysis().builders[static_cast<std::size_t>(item - 1)], nullptr) << item;
    for (int item = kFirstGraphItem; item < kFirstGraphItem + analysis().graphItems; ++item)
        EXPECT_NE(analysis().builders[static_cast<std::size_t>(item - 1)], nullptr) << item;
    // Rebuilds both masks by hand, with bit 0 for the first item of its kind: options on text
    // items 1 and 3 give 1 + 4 = 5.
    int tabular = 0;
    int graphical = 0;
    for (int item : analysis().itemsWithOptions) {
        const bool text = item >= 1 && item <= analysis().textItems;
        const bool graph = item >= kFirstGraphItem && item < kFirstGraphItem + analysis().graphItems;
        EXPECT_TRUE(text || graph) << item;
        (text ? tabular : graphical) |= 1 << (item - (text ? 1 : kFirstGraphItem));
    }
    EXPECT_EQ(tabularOptionsMask(analysis()), tabular);
    EXPECT_EQ(graphicalOptionsMask(analysis()), graphical);
    // An options entry is required only if some item has options; one without such items is
    // accepted.
    if (!analysis().itemsWithOptions.empty()) {
        EXPECT_NE(analysis().opts, nullptr);
    }
}

TEST_P(EveryDescriptorTest, DefaultsReachTheRecordAndSavedResultsHaveLabels)
{
    struct PlainRecord final : records::CProcDoc {
        void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
    } record;
    // A filler other than 0 exposes a word that the defaults fail to write.
    record.optionBlock1.fill(7);
    setOptionDefaults(analysis(), record);
    // Words up to lastOptionWord without a default of their own must come out as 0, not keep the
    // 7.
    for (int word = 0; word <= analysis().lastOptionWord; ++word) {
        int expected = 0;
        for (const OptionWordDefault& entry : analysis().wordDefaults)
            if (entry.word == word)
                expected = entry.value;
        EXPECT_EQ(record.optionBlock1[static_cast<std::size_t>(word)], expected) << word;
    }
    // Also reaches defaults for words after lastOptionWord, which the loop above does not visit.
    for (const OptionWordDefault& entry : analysis().wordDefaults)
        EXPECT_EQ(record.optionBlock1[static_cast<std::size_t>(entry.word)], entry.value) << entry.word;
    // These go through optionValue by index, apart from the words of optionBlock1.
    for (const OptionValueDefault& entry : analysis().valueDefaults)
        EXPECT_EQ(record.optionValue(entry.index), entry.value) << entry.index;
    for (int label : analysis().saveResultsLabels)
        EXPECT_FALSE(LoadResString(label).empty()) << label;
}

} // namespace
} // namespace orvan::test

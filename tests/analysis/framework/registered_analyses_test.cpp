// Every registered analysis in a window on a data-sheet column: every item it shows builds,
// a text pane is built again only when its item is dirty and its window shown, a data error
// shows in the text panes, every options dialog it has, accepted as it opens, stores back the
// option words and values it was filled from, and it begins again from the fields its Input
// command shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "analysis/framework/analysis_registry.h"
#include "analysis/framework/framework_state.h"
#include "analysis/framework/pane_dispatch.h"
#include "analysis/framework/warnings.h"
#include "kit/analysis_input.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "records/missing_value.h"
#include "resources/WEXLAR/wexlar_ids.h"
#include "tests/analysis/onevariable_window.h"

namespace orvan::test {
namespace {

const std::vector<double> kSample = {3, 7, 7, 2, 9, 4, records::kMissing, 5, 30, 6};

std::vector<const AnalysisDescriptor*> everyAnalysis()
{
    (void)framework(); // registers the program's own analyses
    const auto registered = registeredAnalyses();
    return {registered.begin(), registered.end()};
}

const std::vector<double> kSecond = {2, 4, 2, 4, 6, 6, 4, 2, 6, 4};
const std::vector<double> kThird = {1, 1, 2, 2, 1, 2, 1, 2, 1, 2};
constexpr const char* kColumns[] = {"x", "y", "z"};

// The input as the launch stores it: the sample in the first field, then the other columns in
// turn (two in a list that must have entries), and every item in a pane.
void fillInput(AnalysisRecord& r)
{
    const AnalysisDescriptor& analysis = *findAnalysis(r.procCode);
    const AnalysisInput& input = inputOf(analysis);
    std::vector<std::string> fields;
    int column = 0;
    for (const AnalysisField& field : input.fields) {
        if (field.table == InputTable::Selection || (field.optional && !fields.empty())) {
            fields.emplace_back();
            continue;
        }
        std::string text;
        for (int k = 0; k < (field.list ? std::max(field.minEntries, 2) : 1); ++k)
            text += std::string(kColumns[column++ % 3]) + (field.list ? "\r\n" : "");
        fields.push_back(text);
    }
    NewAnalysisInput(r, analysis, fields);
    r.tabularItemCount = analysis.textItems;
    r.graphicalItemCount = analysis.graphItems;
    for (int row = 0; row < r.tabularItemCount; ++row)
        r.textPaneItem[static_cast<std::size_t>(row)] = row + 1;
    for (int row = 0; row < r.graphicalItemCount; ++row)
        r.graphPaneItem[static_cast<std::size_t>(row)] = kFirstGraphItem + row;
}

class EveryRegisteredAnalysis : public OneVariableWindow,
                                public ::testing::WithParamInterface<const AnalysisDescriptor*> {
protected:
    const AnalysisDescriptor& analysis() const { return *GetParam(); }

    void openOnSample()
    {
        addColumn("x", kSample);
        addColumn("y", kSecond);
        addColumn("z", kThird);
        beforeBegin = fillInput;
        ASSERT_EQ(open(analysis().procCode, "x"), 1);
    }
};

INSTANTIATE_TEST_SUITE_P(Registered, EveryRegisteredAnalysis, ::testing::ValuesIn(everyAnalysis()),
                         [](const auto& info) {
                             return std::string(info.param->name) + std::to_string(info.param->procCode);
                         });

TEST_P(EveryRegisteredAnalysis, EveryItemBuilds)
{
    openOnSample();
    EXPECT_NE(text(1).find("x"), std::string::npos) << "the summary names its variable";
    for (int item = 2; item <= analysis().textItems; ++item) {
        const std::string built = text(item);
        EXPECT_FALSE(built.empty()) << "text item " << item;
        EXPECT_EQ(built.find(LoadResString(resource_ids::wexlar::kNoOutputDataError)), std::string::npos) << item;
    }
    for (int item = kFirstGraphItem; item < kFirstGraphItem + analysis().graphItems; ++item) {
        SCOPED_TRACE(item);
        EXPECT_NE(graph(item).graphNumber, 0);
        EXPECT_EQ(record().itemDirty[static_cast<std::size_t>(item - 1)], 0);
        EXPECT_FALSE(draw(item).empty());
    }
}

TEST_P(EveryRegisteredAnalysis, TextPanesAreRebuiltOnlyWhenDirtyAndShowADataError)
{
    namespace ids = resource_ids::wexlar;
    openOnSample();
    record().rebuildAll = 0; // as after the window's first update
    for (int item = 1; item <= analysis().textItems; ++item) {
        SCOPED_TRACE(item);
        const std::string built = text(item);
        FakePane& pane = *window->textPanes.at(static_cast<std::size_t>(item - 1));
        pane.text = "kept";
        DispatchTextItem(pane, 0);
        EXPECT_EQ(pane.text, "kept") << "an item that is not dirty is not built again";
        record().itemDirty[static_cast<std::size_t>(item - 1)] = 1;
        window->minimised = true;
        DispatchTextItem(pane, 0);
        EXPECT_EQ(pane.text, "kept") << "a minimised window builds when it is shown again";
        window->minimised = false;
        DispatchTextItem(pane, 0);
        EXPECT_EQ(pane.text, built);
    }
    const std::string summary = text(1);
    record().errorMessageId = ids::kNotEnoughData;
    EXPECT_NE(text(1), summary) << "the summary shows the error";
    for (int item = 2; item <= analysis().textItems; ++item)
        EXPECT_EQ(text(item), LoadResString(ids::kNoOutputDataError)) << item;
}

TEST_P(EveryRegisteredAnalysis, EveryOptionsDialogStoresBackTheWordsItWasFilledFrom)
{
    openOnSample();
    // The options command is on a pane shown, and so built (the classes are chosen then).
    for (const int item : analysis().itemsWithOptions)
        item < kFirstGraphItem ? (void)text(item) : (void)graph(item);
    // Values other than the defaults, each of its own, as a user could type them (a value
    // before another keeps its place: F to enter stays at least F to remove).
    for (const OptionValueDefault& entry : analysis().valueDefaults)
        if (const double value = record().optionValue(entry.index); value != 0.0)
            record().setOptionValue(entry.index, value - 0.125 * entry.index / 64.0);
    for (const int item : analysis().itemsWithOptions) {
        SCOPED_TRACE(item);
        const auto words = record().optionBlock1;
        const auto values = record().optionBlock2;
        int opened = 0;
        {
            const auto driver = driveDialogs([&](platform::DialogSession& session) {
                ++opened;
                EXPECT_TRUE(session.press(platform::kIdOk));
            });
            // A pane whose options need more than the defaults (an interaction plot of a
            // model without interactions) declines without a dialog.
            const int result = options(item);
            EXPECT_EQ(result, opened);
        }
        EXPECT_LE(opened, 1);
        EXPECT_EQ(record().optionBlock1, words);
        EXPECT_EQ(record().optionBlock2, values);
    }
}

// The Input command shows the fields the launch stored; stored again unchanged, a begin-again
// from them loads the same columns and every text item reads as before.
TEST_P(EveryRegisteredAnalysis, BeginsAgainFromTheInputCommandsFields)
{
    openOnSample();
    std::vector<std::string> before;
    for (int item = 1; item <= analysis().textItems; ++item)
        before.push_back(text(item));
    const AnalysisInput& input = inputOf(analysis());
    const std::vector<std::string> fields = InputFieldTexts(record(), input);
    ChangeAnalysisInput(record(), analysis(), fields, InputForm(record(), input));
    EXPECT_EQ(InputFieldTexts(record(), input), fields);
    ASSERT_EQ(BeginAgainOf(0), 1);
    EXPECT_EQ(record().errorMessageId, 0);
    for (int item = 1; item <= analysis().textItems; ++item) {
        record().itemDirty[static_cast<std::size_t>(item - 1)] = 1;
        EXPECT_EQ(text(item), before[static_cast<std::size_t>(item - 1)]) << "item " << item;
    }
}

} // namespace
} // namespace orvan::test

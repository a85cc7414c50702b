// Every registered analysis in a window on a data-sheet column: every item it shows builds,
// a text pane is built again only when its item is dirty and its window shown, a data error
// shows in the text panes, and every options dialog it has, accepted as it opens, stores back the option words and
// values it was filled from.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/framework/analysis_registry.h"
#include "analysis/framework/framework_state.h"
#include "analysis/framework/pane_dispatch.h"
#include "analysis/framework/warnings.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "analysis/contingency/contingency_tables.h"
#include "analysis/contingency/tabulated_barchart.h"
#include "records/crosstab_layout.h"
#include "records/missing_value.h"
#include "records/scatterplot_layout.h"
#include "records/two_sample_layout.h"
#include "analysis/twosample/two_sample_analysis.h"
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

// Analyses that read more than one variable take the sample in every field, with the option
// words their launchers set.
void fillFurtherVariables(AnalysisRecord& r)
{
    namespace layout = records::scatterplot;
    switch (r.procCode) {
    case layout::kXYCode:
    case layout::kXYZCode:
        r.columnTable[layout::kEntryX].expression = "x";
        r.variableTable[layout::kEntryZ].expression = "x";
        setOptionDefaults(*findAnalysis(r.procCode), r);
        // The X-Y-Z plot's draftsman's and casement plots.
        r.graphicalItemCount = findAnalysis(r.procCode)->graphItems;
        for (int row = 0; row < r.graphicalItemCount; ++row)
            r.graphPaneItem[static_cast<std::size_t>(row)] = kFirstGraphItem + row;
        break;
    case layout::kMultiXYCode:
    case layout::kMultiXYZCode:
        r.columnTable[0].expression = "x";
        r.columnTable[1].expression = "x";
        setOptionDefaults(*findAnalysis(r.procCode), r);
        r.optionBlock1[layout::kWordFirstListCount] = 1;
        break;
    case records::crosstab::kContingencyCode:
        // The sample as both columns of a tabulated table.
        SetContingencyInput(r, 0, "x\r\nx", "", "");
        r.tabularItemCount = records::crosstab::kTextItems;
        r.graphicalItemCount = records::crosstab::kGraphItems;
        for (int row = 0; row < r.graphicalItemCount; ++row)
            r.graphPaneItem[static_cast<std::size_t>(row)] = kFirstGraphItem + row;
        for (int row = 0; row < r.tabularItemCount; ++row)
            r.textPaneItem[static_cast<std::size_t>(row)] = row + 1;
        break;
    case records::crosstab::kTabulatedBarchartCode:
        SetTabulatedBarchartInput(r, 0, "x\r\nx", "", "", "");
        r.tabularItemCount = 1;
        r.graphicalItemCount = 1;
        r.textPaneItem[0] = 1;
        r.graphPaneItem[0] = kFirstGraphItem;
        break;
    case records::twosample::kProcCode:
        // The sample against itself.
        SetTwoSampleInput(r, 0, "x", "x", "");
        r.tabularItemCount = records::twosample::kTextItems;
        r.graphicalItemCount = records::twosample::kGraphItems;
        for (int row = 0; row < r.tabularItemCount; ++row)
            r.textPaneItem[static_cast<std::size_t>(row)] = row + 1;
        for (int row = 0; row < r.graphicalItemCount; ++row)
            r.graphPaneItem[static_cast<std::size_t>(row)] = kFirstGraphItem + row;
        break;
    case kMultiBoxPlotCode:
        // The sample's values as its own level codes.
        SetMultiBoxPlotInput(r, "x", "x", "");
        break;
    default:
        break;
    }
}

class EveryRegisteredAnalysis : public OneVariableWindow,
                                public ::testing::WithParamInterface<const AnalysisDescriptor*> {
protected:
    const AnalysisDescriptor& analysis() const { return *GetParam(); }

    void openOnSample()
    {
        addColumn("x", kSample);
        beforeBegin = [](AnalysisRecord& r) { fillFurtherVariables(r); };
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
    record().errorMessageId = ids::kNotEnoughData;
    EXPECT_NE(text(1).find(LoadResString(ids::kNotEnoughData)), std::string::npos);
    for (int item = 2; item <= analysis().textItems; ++item)
        EXPECT_EQ(text(item), LoadResString(ids::kNoOutputDataError)) << item;
}

TEST_P(EveryRegisteredAnalysis, EveryOptionsDialogStoresBackTheWordsItWasFilledFrom)
{
    openOnSample();
    // The options command is on a pane shown, and so built (the classes are chosen then).
    for (const int item : analysis().itemsWithOptions)
        item < kFirstGraphItem ? (void)text(item) : (void)graph(item);
    // Values other than the defaults, each of its own, as a user could type them.
    for (const OptionValueDefault& entry : analysis().valueDefaults)
        if (const double value = record().optionValue(entry.index); value != 0.0)
            record().setOptionValue(entry.index, value + 0.125 * entry.index / 64.0);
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
            EXPECT_EQ(options(item), 1);
        }
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(record().optionBlock1, words);
        EXPECT_EQ(record().optionBlock2, values);
    }
}

} // namespace
} // namespace orvan::test

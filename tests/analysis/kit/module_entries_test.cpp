// The entries the macro makes from a descriptor call the descriptor's builders, options, Save
// Results and module entry set, hand the pane's graph record to the module first, and do
// nothing for an entry the descriptor has none of.

#include <gtest/gtest.h>

#include <string>

#include "kit/module_entries.h"
#include "records/pane_graph_record.h"

namespace {

int built = 0;
int saved = 0;
int excluded = 0;
records::PaneGraphRecord* entered = nullptr;

int buildFirst(records::PaneView*, int, int item)
{
    built = item;
    return 1;
}

void saveResults(int slot)
{
    saved = slot + 100;
}

int exclude(int slot, int row)
{
    excluded = slot * 1000 + row;
    return 1;
}

void enterPane(records::PaneGraphRecord* graph)
{
    entered = graph;
}

constexpr orvan::PaneBuilder kBuilders[] = {buildFirst};
constexpr orvan::ModuleEntrySet kEntries{.exclude = exclude, .enterPane = enterPane};
constexpr orvan::AnalysisDescriptor kDescribed{
    .name = "Described", .textItems = 1, .builders = kBuilders, .vsave = saveResults, .module = &kEntries};

} // namespace

ORVAN_ANALYSIS_ENTRIES(Described, kDescribed);

TEST(ModuleEntries, TheMacroEntriesCallTheDescriptor)
{
    records::PaneGraphRecord pane;
    DescribedItem(nullptr, 3, 1, &pane, 0);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(entered, &pane) << "the graph record reaches the module before the builder runs";
    built = 0;
    DescribedItem(nullptr, 3, 2, nullptr, 0);
    EXPECT_EQ(built, 0) << "no builder for item 2";
    std::string text;
    EXPECT_EQ(DescribedOpts(nullptr, 3, 1, nullptr, 0, text, nullptr), 1) << "no options entry: nothing to set";
    DescribedVsave(3);
    EXPECT_EQ(saved, 103);
    EXPECT_EQ(DescribedExclude(3, 7), 1);
    EXPECT_EQ(excluded, 3007);
    EXPECT_EQ(DescribedDialog(3, nullptr, nullptr, nullptr, 0, 0), 0) << "no input dialog: cancelled";
    EXPECT_EQ(DescribedRedoItem1(nullptr, 3, 1, nullptr, 0, text), 1);
}

// The entries the macro makes from a descriptor call the descriptor's builders, options and
// Save Results, and build nothing for an item it has no builder for.

#include <gtest/gtest.h>

#include "kit/module_entries.h"

namespace {

int built = 0;
int saved = 0;

int buildFirst(records::PaneView*, int, int item)
{
    built = item;
    return 1;
}

void saveResults(int slot)
{
    saved = slot + 100;
}

constexpr orvan::PaneBuilder kBuilders[] = {buildFirst};
constexpr orvan::AnalysisDescriptor kDescribed{
    .name = "Described", .textItems = 1, .builders = kBuilders, .vsave = saveResults};

} // namespace

ORVAN_ANALYSIS_ENTRIES(Described, kDescribed);

TEST(ModuleEntries, TheMacroEntriesCallTheDescriptor)
{
    DescribedItem(nullptr, 3, 1, nullptr);
    EXPECT_EQ(built, 1);
    built = 0;
    DescribedItem(nullptr, 3, 2, nullptr);
    EXPECT_EQ(built, 0) << "no builder for item 2";
    EXPECT_EQ(DescribedOpts(nullptr, 3, 1, nullptr), 1) << "no options entry: nothing to set";
    DescribedVsave(3);
    EXPECT_EQ(saved, 103);
}

// The two-pane procedures' item routine: item 1 builds only the summary, item 8 only the plot,
// and any other item nothing.

#include <gtest/gtest.h>

#include <vector>

#include "kit/module_entries.h"
#include "modules/framework/two_pane_item.h"

namespace modframework {
namespace {

std::vector<int> built;

int summary(records::PaneView*, int, int item)
{
    built.push_back(item);
    return 1;
}

int plot(records::PaneView*, int, int item)
{
    built.push_back(-item);
    return 1;
}

constexpr auto kBuilders = TwoPaneBuilders(summary, plot);

TEST(TwoPaneItem, ItemOneBuildsTheSummaryItemEightThePlotAndNoOtherAnything)
{
    const orvan::AnalysisDescriptor analysis{.textItems = 1, .graphItems = 1, .builders = kBuilders};
    built.clear();
    for (const int item : {1, 8, 2, 7, 9, 14})
        orvan::BuildModuleItem(analysis, nullptr, 0, item, nullptr);
    EXPECT_EQ(built, (std::vector<int>{1, -8}));
}

} // namespace
} // namespace modframework

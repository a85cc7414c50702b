#pragma once

// The procedures with one summary text pane (item 1) and one graph pane (item 8): the hypothesis
// tests, the sample sizes, the dot diagram and the bubble chart. Their descriptor lists the two
// builders in these places, and the item entry that ORVAN_ANALYSIS_ENTRIES makes from it is the
// one item routine they share, exported as <Prefix>Item in the variant form: the pane's graph
// record handed to the module, the wait cursor while the builder runs, the pane repainted; any
// other item builds nothing.

#include <array>

#include "kit/analysis_descriptor.h"

namespace modframework {

constexpr std::array<orvan::PaneBuilder, orvan::kFirstGraphItem> TwoPaneBuilders(orvan::PaneBuilder summary,
                                                                                orvan::PaneBuilder plot)
{
    return {summary, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, plot};
}

} // namespace modframework

#pragma once

// The thin entries a module exports for an analysis, made from its descriptor by one macro:
// <Prefix>Item builds the item with the descriptor's builder, <Prefix>Opts runs its options
// entry (1 when it has none) and <Prefix>Vsave its Save Results. Each is checked against the
// entry type the program binds it by.

#include <cstddef>
#include <type_traits>

#include "kit/analysis_descriptor.h"
#include "records/entry_points.h"
#include "records/export.h"

namespace orvan {

// The builder of the item (builders[item - 1]) run on the pane: its result, or 0 when the
// descriptor has no builder for the item.
inline int buildDescribedItem(const AnalysisDescriptor& analysis, records::PaneView* view, int slot, int item)
{
    if (item < 1 || static_cast<std::size_t>(item) > analysis.builders.size())
        return 0;
    const PaneBuilder builder = analysis.builders[static_cast<std::size_t>(item - 1)];
    return builder ? builder(view, slot, item) : 0;
}

}  // namespace orvan

#define ORVAN_ANALYSIS_ENTRIES(Prefix, descriptor)                                                                    \
    ORVAN_ENTRY void Prefix##Item(records::PaneView* view, int slot, int item, records::PaneGraphRecord*)             \
    {                                                                                                                 \
        orvan::buildDescribedItem(descriptor, view, slot, item);                                                      \
    }                                                                                                                 \
    ORVAN_ENTRY int Prefix##Opts(records::PaneView* view, int slot, int item, records::PaneGraphRecord*)              \
    {                                                                                                                 \
        return (descriptor).opts ? (descriptor).opts(view, slot, item) : 1;                                           \
    }                                                                                                                 \
    ORVAN_ENTRY void Prefix##Vsave(int slot)                                                                          \
    {                                                                                                                 \
        if ((descriptor).vsave)                                                                                       \
            (descriptor).vsave(slot);                                                                                 \
    }                                                                                                                 \
    static_assert(std::is_same_v<decltype(Prefix##Item), records::ItemEntry> &&                                      \
                  std::is_same_v<decltype(Prefix##Opts), records::OptsEntry> &&                                       \
                  std::is_same_v<decltype(Prefix##Vsave), records::VsaveEntry>)

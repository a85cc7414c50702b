#pragma once

// The entries a module exports for an analysis, made from its descriptor by one macro:
//
//     ORVAN_ANALYSIS_ENTRIES(GLM, kGlmAnalysis);
//
// gives GLMDialog, GLMSetup, GLMBegin, GLMBeginAgain, GLMItem, GLMOpts, GLMVsave, GLMRedoItem1
// and GLMExclude in the forms by which the program binds a module analysis launched with a
// variant number (records/entry_points.h), each checked against its entry type. The item entry
// builds the item with the descriptor's builder, the options entry runs its options and the
// Save Results entry its Save Results; the others run the descriptor's module entry set.
// ORVAN_ANALYSIS_VARIANT_ENTRIES gives the options entry in the form with the variant alone.

#include <cstddef>
#include <string>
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

// The module's item entry: the pane's graph record handed to the module, the wait cursor while
// the item's builder runs, and the pane repainted.
ORVAN_EXPORT void BuildModuleItem(const AnalysisDescriptor& analysis, records::PaneView* view, int slot, int item,
                                  records::PaneGraphRecord* graph);
// The module's options entry: 1 without options.
ORVAN_EXPORT int RunModuleOptions(const AnalysisDescriptor& analysis, records::PaneView* view, int slot, int item,
                                  records::PaneGraphRecord* graph);

}  // namespace orvan

// An input dialog entry of the descriptor's under a prefix of its own: an analysis whose kinds
// open their dialogs by other names (the control charts' IndividDialog and AchartDialog).
#define ORVAN_ANALYSIS_DIALOG_ENTRY(Prefix, descriptor)                                                               \
    ORVAN_ENTRY int Prefix##Dialog(int slot, records::COrvanDoc* casebook, records::DataSheetDocument* sheetDoc,     \
                                   records::DataSheetView* sheetView, int redo, int variant)                         \
    {                                                                                                                 \
        const orvan::ModuleEntrySet* set = (descriptor).module;                                                       \
        return set && set->dialog ? set->dialog(slot, casebook, sheetDoc, sheetView, redo, variant) : 0;              \
    }                                                                                                                 \
    static_assert(std::is_same_v<decltype(Prefix##Dialog), records::DialogEntryL>)

// The options entry in the form with the variant alone, where the program's table binds it so.
#define ORVAN_ANALYSIS_VARIANT_OPTIONS_ENTRY(Prefix, descriptor)                                                      \
    ORVAN_ENTRY int Prefix##Opts(records::PaneView* view, int slot, int item, records::PaneGraphRecord* graph,       \
                                 int /*variant*/)                                                                     \
    {                                                                                                                 \
        return orvan::RunModuleOptions(descriptor, view, slot, item, graph);                                          \
    }                                                                                                                 \
    static_assert(std::is_same_v<decltype(Prefix##Opts), records::OptsEntryVariant>)

#define ORVAN_ANALYSIS_ENTRIES(Prefix, descriptor)                                                                    \
    ORVAN_ANALYSIS_DIALOG_ENTRY(Prefix, descriptor);                                                                  \
    ORVAN_ANALYSIS_OPTIONS_ENTRY(Prefix, descriptor);                                                                 \
    ORVAN_ANALYSIS_COMMON_ENTRIES(Prefix, descriptor)

// ORVAN_ANALYSIS_ENTRIES with the options entry in the variant form.
#define ORVAN_ANALYSIS_VARIANT_ENTRIES(Prefix, descriptor)                                                            \
    ORVAN_ANALYSIS_DIALOG_ENTRY(Prefix, descriptor);                                                                  \
    ORVAN_ANALYSIS_VARIANT_OPTIONS_ENTRY(Prefix, descriptor);                                                         \
    ORVAN_ANALYSIS_COMMON_ENTRIES(Prefix, descriptor)

#define ORVAN_ANALYSIS_OPTIONS_ENTRY(Prefix, descriptor)                                                              \
    ORVAN_ENTRY int Prefix##Opts(records::PaneView* view, int slot, int item, records::PaneGraphRecord* graph,       \
                                 int /*variant*/, std::string& /*text*/, int* /*index*/)                              \
    {                                                                                                                 \
        return orvan::RunModuleOptions(descriptor, view, slot, item, graph);                                          \
    }                                                                                                                 \
    static_assert(std::is_same_v<decltype(Prefix##Opts), records::OptsEntryLong>)

#define ORVAN_ANALYSIS_COMMON_ENTRIES(Prefix, descriptor)                                                             \
    ORVAN_ENTRY void Prefix##Setup(int slot, records::CProcDoc* record, records::AnalysisFrame* frame,               \
                                   std::string& titleBuffer, int redo, int variant)                                  \
    {                                                                                                                 \
        if (const orvan::ModuleEntrySet* set = (descriptor).module; set && set->setup)                                \
            set->setup(slot, record, frame, titleBuffer, redo, variant);                                              \
    }                                                                                                                 \
    ORVAN_ENTRY void Prefix##Begin(int slot, int a, int b)                                                            \
    {                                                                                                                 \
        if (const orvan::ModuleEntrySet* set = (descriptor).module; set && set->begin)                                \
            set->begin(slot, a, b);                                                                                   \
    }                                                                                                                 \
    ORVAN_ENTRY void Prefix##BeginAgain(int slot, records::CProcDoc* record, records::AnalysisFrame* frame,          \
                                        records::COrvanDoc* casebook, records::DataSheetDocument* sheetDoc,          \
                                        records::DataSheetView* sheetView, int variant)                              \
    {                                                                                                                 \
        if (const orvan::ModuleEntrySet* set = (descriptor).module; set && set->beginAgain)                           \
            set->beginAgain(slot, record, frame, casebook, sheetDoc, sheetView, variant);                             \
    }                                                                                                                 \
    ORVAN_ENTRY void Prefix##Item(records::PaneView* view, int slot, int item, records::PaneGraphRecord* graph,      \
                                  int /*variant*/)                                                                    \
    {                                                                                                                 \
        orvan::BuildModuleItem(descriptor, view, slot, item, graph);                                                  \
    }                                                                                                                 \
    ORVAN_ENTRY void Prefix##Vsave(int slot)                                                                          \
    {                                                                                                                 \
        if ((descriptor).vsave)                                                                                       \
            (descriptor).vsave(slot);                                                                                 \
    }                                                                                                                 \
    ORVAN_ENTRY int Prefix##RedoItem1(records::PaneView* view, int slot, int item, records::PaneGraphRecord* graph,  \
                                      int variant, std::string& text)                                                 \
    {                                                                                                                 \
        const orvan::ModuleEntrySet* set = (descriptor).module;                                                       \
        return set && set->redoItem1 ? set->redoItem1(view, slot, item, graph, variant, text) : 1;                    \
    }                                                                                                                 \
    ORVAN_ENTRY int Prefix##Exclude(int slot, int row)                                                                \
    {                                                                                                                 \
        const orvan::ModuleEntrySet* set = (descriptor).module;                                                       \
        return set && set->exclude ? set->exclude(slot, row) : 1;                                                     \
    }                                                                                                                 \
    static_assert(std::is_same_v<decltype(Prefix##Setup), records::SetupEntryVariant> &&                              \
                  std::is_same_v<decltype(Prefix##Begin), records::BeginEntry2> &&                                    \
                  std::is_same_v<decltype(Prefix##BeginAgain), records::BeginAgainEntryVariant> &&                    \
                  std::is_same_v<decltype(Prefix##Item), records::ItemEntryVariant> &&                                \
                  std::is_same_v<decltype(Prefix##Vsave), records::VsaveEntry> &&                                     \
                  std::is_same_v<decltype(Prefix##RedoItem1), records::RedoItem1Entry> &&                             \
                  std::is_same_v<decltype(Prefix##Exclude), records::ExcludeEntry>)

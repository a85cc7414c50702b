#pragma once

// An analysis described by data: its procedure code and menu command, its items with the
// builder of each, which items have options, the defaults of its option words, its entries and
// its Save Results list. The framework registers an analysis from this alone: the entries it
// calls, the options masks, the launch and the defaults all come from here, so adding an
// analysis touches no framework file.

#include <cstddef>
#include <span>
#include <string_view>

#include "records/entry_points.h"
#include "records/export.h"

namespace records {
class CProcDoc;
class PaneView;
struct PaneGraphRecord;
} // namespace records

namespace orvan {

// Builds one item's pane: 1, or 0 where the pane could not be built.
using PaneBuilder = int (*)(records::PaneView* view, int slot, int item);

struct OptionWordDefault {
    int word; // of option block 1
    int value;
};

struct OptionValueDefault {
    int index; // double i of option block 2
    double value;
};

inline constexpr int kFirstTextItem = 1;
inline constexpr int kFirstGraphItem = 8;

// The entries of an analysis in a module besides its items, options and Save Results, in the
// forms of records/entry_points.h by which the program binds a module analysis that it launches
// with a variant number: the input dialog, the set-up, the begin (two further numbers), the
// begin-again, the redo of item 1 and the exclusion of a row. A null entry does nothing (the
// dialog is then cancelled). `enterPane` receives the pane's graph record (null for a text
// pane) before an item or options entry runs: the module's graph layer builds on it.
struct ModuleEntrySet {
    records::DialogEntryL* dialog = nullptr;
    records::SetupEntryVariant* setup = nullptr;
    records::BeginEntry2* begin = nullptr;
    records::BeginAgainEntryVariant* beginAgain = nullptr;
    records::RedoItem1Entry* redoItem1 = nullptr;
    records::ExcludeEntry* exclude = nullptr;
    void (*enterPane)(records::PaneGraphRecord* graph) = nullptr;
};

struct AnalysisDescriptor {
    std::string_view name{}; // the name the procedure-code table gives its codes
    int procCode = 0;
    int menuCommand = 0;
    int textItems = 0;  // items 1 ..
    int graphItems = 0; // items 8 ..
    // The builder of item i at i - 1 (graph items from index 7 on); null builds nothing.
    std::span<const PaneBuilder> builders{};
    // Items whose pane has an options dialog.
    std::span<const int> itemsWithOptions{};
    // Option words are cleared up to this one (inclusive) before the defaults are set.
    int lastOptionWord = -1;
    std::span<const OptionWordDefault> wordDefaults{};
    std::span<const OptionValueDefault> valueDefaults{};
    // The label string ids of what Save Results can offer.
    std::span<const int> saveResultsLabels{};
    // Graph panes shown right after the first computation: items 8 (and 9).
    int firstGraphPanes = 0;

    // The entries: loading and computing (1, or 0 when a variable cannot be loaded), the same
    // after a data change, one pane's options (1 applied, 0 cancelled) and Save Results.
    // Null where the analysis has none.
    int (*begin)(int slot) = nullptr;
    int (*beginAgain)(int slot) = nullptr;
    int (*opts)(records::PaneView* view, int slot, int item) = nullptr;
    void (*vsave)(int slot) = nullptr;

    // An analysis in a module: the rest of its entries (ORVAN_ANALYSIS_ENTRIES exports them).
    const ModuleEntrySet* module = nullptr;
};

// Bit item - 1 for each text item with options.
constexpr int tabularOptionsMask(const AnalysisDescriptor& analysis)
{
    int mask = 0;
    for (int item : analysis.itemsWithOptions)
        if (item >= kFirstTextItem && item < kFirstGraphItem)
            mask |= 1 << (item - kFirstTextItem);
    return mask;
}

// Bit item - 8 for each graph item with options.
constexpr int graphicalOptionsMask(const AnalysisDescriptor& analysis)
{
    int mask = 0;
    for (int item : analysis.itemsWithOptions)
        if (item >= kFirstGraphItem)
            mask |= 1 << (item - kFirstGraphItem);
    return mask;
}

// Sets the option words and values to the analysis' defaults: the words up to the last one
// cleared first.
ORVAN_EXPORT void setOptionDefaults(const AnalysisDescriptor& analysis, records::CProcDoc& record);

} // namespace orvan

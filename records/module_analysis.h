#pragma once

// What the program knows of an analysis that a module computes, written once in the analysis'
// layout header (records/<analysis>_layout.h): its procedure code and menu command, its module
// and the names of its entries, how a launch calls them and where the strings of its set-up go,
// the names of its items (their counts are the lengths of the lists), its help, how a reopened
// window is titled, its window title and its menu item. records/module_analyses.h lists every
// one; the program's tables of module analyses (launches, procedure codes, Save Results and
// Exclude, item options, help topics, title forms, the Commentator's routes, the enabling of
// module commands) and the item names, window titles and analysis menus of the resource
// modules are built from that list, so none of them names an analysis.

#include <cstdint>
#include <span>
#include <string_view>

#include "records/title_form.h"
#include "records/while_dragging.h"

namespace records {

// A module's file and its three entries of the whole module: announce, the added text of the
// next graph, and the Commentator's paragraphs of a record.
struct ModuleFile {
    std::string_view file{}; // loaded by this name
    std::string_view announce{};
    std::string_view setAddedText{};
    std::string_view callInterpret{};
};

inline constexpr ModuleFile kBasic2Module{"duvale.dll", "IsBase2Loaded", "Base2SetAddedText", "CallBase2Interpret"};
inline constexpr ModuleFile kBasic3Module{"tervale.dll", "IsBase3Loaded", "Base3SetAddedText", "CallBase3Interpret"};
inline constexpr ModuleFile kQualityModule{"quental.dll", "IsQualityLoaded", "QualSetAddedText",
                                           "CallQualityInterpret"};
inline constexpr ModuleFile kTimeSeriesModule{"sevorn.dll", "IsTimeLoaded", "TimeSetAddedText", "CallTimeInterpret"};
inline constexpr ModuleFile kDesignModule{"dumarel.dll", "IsDoeLoaded", "DoeSetAddedText", "CallDoeInterpret"};
inline constexpr ModuleFile kMultivariateModule{"polmare.dll", "IsMultvLoaded", "MultvSetAddedText",
                                                "CallMultvInterpret"};
inline constexpr ModuleFile kRegressionModule{"briskel.dll", "IsModelLoaded", "ModelSetAddedText",
                                              "CallModelInterpret"};
// The customer module's procedures describe themselves at start-up (records/customer_module.h).
inline constexpr ModuleFile kCustomerModule{"yarnel.dll", "IsCustomLoaded", "CustomSetAddedText",
                                            "CallCustomInterpret"};

// The entries of a procedure take no variant argument.
inline constexpr int kShortForm = -1;

// The arguments an input-dialog entry takes: L (slot, Casebook, data-sheet document and view,
// redo, variant), M (the same without the variant), S (slot, Casebook, redo), G (S and the
// variant).
enum class DialogForm : std::uint8_t { L, M, S, G };

// What a launch does once the first text pane is shown: nothing more, show the first graph
// pane, or lay the panes out.
enum class ClosingStep : std::uint8_t { None, Graph, Layout };

// The arguments its options entry takes (records/entry_points.h): as its other entries (without
// a variant OptsEntry, with one OptsEntryLong), or a form of its own.
enum class OptionsForm : std::uint8_t { AsTheEntries, Variant, Text, TimeSeries, Long };

// What the program does after the options entry reported a change, before the panes are
// refreshed: nothing, or store the text it returned and call a redo entry (records/entry_points.h)
// to build the item again: the descriptive series' cross-correlation items (TSDescribeRedoCCF),
// the forecasts' texts (TSFcastRedoItem1, and TSDescribeRedoCCF for item 14), the design
// attributes' names (<prefix>RedoItem1 with a text), Factor Analysis' item 1 and the
// discriminant functions' item 4 (likewise).
enum class OptionsFollowUp : std::uint8_t {
    None,
    DescriptiveSeries,
    Forecast,
    DesignAttributes,
    FactorAnalysis,
    Discriminant
};

// The names of the analysis' entries: the prefix followed by "Item", "Opts", "BeginAgain",
// "RedoItem1", ... The long entry forms take the variant last.
struct ModuleEntries {
    std::string_view prefix{}; // empty: the code has no entries and only selects its module
    int variant = kShortForm;
    std::string_view opts{};        // the options entries' prefix where it differs
    std::string_view beginAgain{};  // the begin-again entry's prefix where it differs
    std::string_view saveResults{}; // the prefix of its Save Results entry; empty: no Save Results
    // The prefix of its row exclusion entry; empty: the quality charts' entry, as for any code.
    std::string_view exclude{};
    OptionsForm optionsForm = OptionsForm::AsTheEntries;
    OptionsFollowUp optionsFollowUp = OptionsFollowUp::None;
    bool optionsOnGraphPanesOnly = false; // the options of its text panes do nothing
};

// How its menu command launches it: the input dialog, the set-up and the begin.
struct ModuleLaunch {
    std::string_view dialog{}; // the prefix of its Dialog entry; empty: the entries' prefix
    DialogForm form = DialogForm::L;
    int dialogVariant = kShortForm; // the variant the Dialog entry takes where it is not the entries'
    std::string_view setup{}; // the prefix of its Setup and Begin entries; empty: the entries' prefix
    // Where the strings the set-up returns after the window title go: "V3; V0; Sel", "V-list",
    // "C26>V12>V13", "V10 .. V21", "C0 .." (as many as the column count); empty: the title alone.
    std::string_view strings{};
    int beginArguments = 0; // after the slot: 0, 1 or 2
    int beginA = 0;
    int beginB = 0;
    ClosingStep closing = ClosingStep::None;
    // Its menu command while a drag on a graph holds the mouse.
    WhileDragging whileDragging = WhileDragging::SentOn;
};

struct ModuleHelp {
    int tabularOptions = 0; // the Tabular and Graphical Options dialogs; 0: none
    int graphicalOptions = 0;
    // Item i's topic at i - 1 (0: none); empty: ten times the procedure code plus the item.
    std::span<const int> itemTopics{};
    // Item 1's topic while the current design is a screening design; 0: item 1's own.
    int screeningSummary = 0;
};

// Where its menu command stands in the analysis menus (resources/WEXLAR/analysis_menus.rc.in):
// `place` names a MODULEITEMS line of that script, then the submenus below it, parted by '/'
// ("quality control/&Variables Charts"); `rank` orders the items of one place, and a submenu
// stands where its first item would.
struct ModuleMenuItem {
    std::string_view place{};
    std::string_view text{}; // "&" marks the mnemonic
    int rank = 0;
};

struct ModuleAnalysis {
    int code = 0;    // also the string of its window title; its item names follow it
    int command = 0; // the menu command that launches it; 0: none
    std::string_view title{}; // its window title, the string of its code; empty: none
    ModuleMenuItem menu{};    // with a menu command
    const ModuleFile* module = nullptr;
    ModuleEntries entries{};
    ModuleLaunch launch{}; // with a menu command
    // The names of its text items (1 ..) and graph items (8 ..): strings code + 1 onward in the
    // program's resources, the graph items' right after the text items'. A new window has all.
    std::span<const std::string_view> textItems{};
    std::span<const std::string_view> graphItems{};
    ModuleHelp help{};
    TitleForm titleForm = TitleForm::FirstVariable;

    constexpr int textItemCount() const { return static_cast<int>(textItems.size()); }
    constexpr int graphItemCount() const { return static_cast<int>(graphItems.size()); }
    // A code with entries is an analysis: it has help, and its module's Commentator entry
    // (`module->callInterpret`) writes its paragraphs.
    constexpr bool isAnalysis() const { return !entries.prefix.empty(); }
    constexpr std::string_view dialogPrefix() const { return launch.dialog.empty() ? entries.prefix : launch.dialog; }
    constexpr std::string_view setupPrefix() const { return launch.setup.empty() ? entries.prefix : launch.setup; }
    constexpr int dialogVariant() const
    {
        return launch.dialogVariant != kShortForm ? launch.dialogVariant : (entries.variant < 0 ? 0 : entries.variant);
    }
};

} // namespace records

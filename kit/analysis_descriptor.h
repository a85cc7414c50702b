#pragma once

// An analysis described by data: its procedure code and menu command, its input dialog and
// what each field fills, its items with the builder of each, which items have options, the
// defaults of its option words, its computation and the steps of its begin, its Save Results
// list, its help, window title and Commentator. The framework registers an analysis from this
// alone: the launch, the Input command, begin and begin-again, the entries it calls, the
// options masks and the defaults all come from here, so adding an analysis touches no
// framework file.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "records/commentary_route.h"
#include "records/entry_points.h"
#include "records/export.h"
#include "records/while_dragging.h"

namespace records {
class CProcDoc;
class PaneView;
struct PaneGraphRecord;
} // namespace records

namespace orvan {

class AnalysisContext;
struct AnalysisDescriptor;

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
// with a variant number: the input dialog, the set-up, the begin (two further numbers; 1, or 0
// when it stopped after saying why, which the Input command takes as a refusal), the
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
    // The text an options entry of the text form hands back to the program (which files it in
    // the record before it calls the redo of item 1); null: none.
    std::string (*optionsText)(int slot) = nullptr;
    // An options entry of the module's own, in place of the descriptor's options (the panes
    // whose options hand a text back); null: the descriptor's.
    records::OptsEntryTimeSeries* options = nullptr;
    // Where one set of entries serves several analyses, the one a slot holds (a method its
    // record keeps; the variant when there is no record yet); null: the descriptor's own.
    const AnalysisDescriptor& (*analysisOf)(int slot, int variant) = nullptr;
};

// ---- The input ------------------------------------------------------------------------------

// Where a field of the input dialog goes in the record.
enum class InputTable : std::uint8_t {
    Variables, // the variable table (A)
    Columns,   // the column table (B)
    Selection, // the selection entry
};

// What a field's columns may hold.
enum class InputValues : std::uint8_t {
    Numbers,        // a text column is refused when the analysis begins (message 1022)
    Text,           // text columns too (level codes, labels)
    NumbersInPanes, // numbers; the computation reports a text column in the panes
    NumbersAtBegin, // numbers; a recomputation's check lets a text column through to the begin
};

struct AnalysisField {
    InputTable table = InputTable::Selection;
    int entry = 0;     // a single column's entry
    bool list = false; // one expression per line, into the entries after the table's lists before it
    InputValues values = InputValues::Numbers;
    bool optional = false; // may be left blank
    int countWord = -1;    // a list: the option word that keeps its entry count; -1 the table's count
    int minEntries = 0;    // a list: a recomputation refuses fewer entries
    // The dialog's edit control of the field, for a dialog that takes its fields from its
    // descriptor (a module's); 0: the program's dialog shapes name it.
    int control = 0;
};

// When the analysis' own input step runs: the fields of a new analysis, or the Input command's.
enum class InputStep : std::uint8_t { Launch, Reinput };

struct AnalysisInput {
    int dialog = 0;     // the input dialog's template
    int dialogMode = 0; // the dialog's mode (the dialogs that serve two analyses)
    int caption = 0;    // string id of the dialog's caption; 0: the template's
    int help = 0;       // its help context; 0: the dialog's own
    std::span<const AnalysisField> fields{}; // field 1 first
    // The table counts every input sets; -1: as its lists leave them.
    int variableCount = -1;
    int columnCount = -1;
    int formWord = -1; // the option word that keeps the dialog's input form
    // The fields the window title names after " - "; none: the analysis' name alone. The first
    // two are joined by the string `titleJoin` (0: " vs. "), a third by " and ".
    std::array<int, 3> titleFields{};
    int titleJoin = 0;
    // The Input command sets the title before the begin, so a failing begin keeps it.
    bool titleBeforeBegin = false;
    // The analysis' own step once the fields are stored.
    void (*takeInput)(records::CProcDoc& record, InputStep step) = nullptr;
};

// The steps of the analysis' begin besides loading its input fields' columns.
struct BeginSteps {
    // The computation: newInput 1 right after the launch's input dialog, 0 otherwise.
    void (*compute)(int slot, int newInput) = nullptr;
    // Before the columns load: false ends the begin (the step said why).
    bool (*check)(AnalysisContext& context, records::CProcDoc& record) = nullptr;
    // Loads the inputs in place of each field's columns: false ends the begin.
    bool (*load)(AnalysisContext& context, records::CProcDoc& record, int slot) = nullptr;
    // Once the columns loaded: false ends the begin.
    bool (*loaded)(AnalysisContext& context, records::CProcDoc& record, int newInput) = nullptr;
    // Begin-again: the check of what the analysis reads besides its input fields.
    bool (*checkAgain)(AnalysisContext& context, records::CProcDoc& record) = nullptr;
    // Begin-again frees only the result block when a length changed; the point marks stay.
    bool keepsPointMarks = false;
};

struct AnalysisHelp {
    // Item i's topic at i - 1; empty: ten times the procedure code plus the item.
    std::span<const int> itemTopics{};
    int tabularOptions = 0;   // the Tabular and Graphical Options dialogs
    int graphicalOptions = 0;
    int saveResults = 0;      // the Save Results Options dialog
};

struct AnalysisDescriptor {
    std::string_view name{}; // the name the procedure-code table gives its codes
    int procCode = 0;
    int menuCommand = 0;
    records::WhileDragging whileDragging = records::WhileDragging::SentOn; // its menu command's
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
    // With a data error item 1's builder shows the error itself; otherwise item 1 shows the
    // error's text. The other text items show message 1101 either way.
    bool summaryShowsError = false;

    // The input dialog and what it fills; the analysis' begin loads its fields' columns.
    AnalysisInput input{};
    BeginSteps steps{};

    // The entries: loading and computing (1, or 0 when a variable cannot be loaded), the same
    // after a data change, one pane's options (1 applied, 0 cancelled) and Save Results. Null
    // where the analysis has none; a null begin and begin-again with a computation: the
    // framework's begin over the input fields and the steps.
    int (*begin)(int slot) = nullptr;
    int (*beginAgain)(int slot) = nullptr;
    int (*opts)(records::PaneView* view, int slot, int item) = nullptr;
    void (*vsave)(int slot) = nullptr;
    // The item entry, where the analysis' own shows a data error otherwise than by its
    // builders; null: the builders.
    int (*item)(records::PaneView* view, int slot, int item) = nullptr;
    // Takes data row `row` (from 1) out of the fit, or back in; null: no point exclusion.
    void (*exclude)(int slot, int row) = nullptr;

    // The analysis window's toolbar (the regressions' point exclusion): 1 shown.
    int toolbar = 0;
    AnalysisHelp help{};
    records::CommentaryRoute commentary{};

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

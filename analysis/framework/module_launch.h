#pragma once

// What starting a module analysis needs besides the slot and its window: one row per menu
// command (the module's entries, their forms and arguments, the default item counts, where
// the strings of Setup go), built from the module analyses' list (records/module_analyses.h),
// the calls of the Dialog, Setup and Begin entries, and the placing of Setup's strings into the
// analysis record. The launchers and the Input command share them.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/framework/procedure_codes.h"
#include "records/export.h"

namespace platform {
class PluginLibrary;
}
namespace records {
class AnalysisFrame;
class CProcDoc;
class COrvanDoc;
} // namespace records

namespace orvan {

// The arguments a Dialog entry takes: L (slot, Casebook, data-sheet document and view, redo,
// variant), M (the same without the variant), S (slot, Casebook, redo), G (S and the variant).
using DialogForm = records::DialogForm;

// What the launch does once the first text pane is shown.
using ClosingStep = records::ClosingStep;

struct ModuleLaunch {
    int command;
    int code; // what the module's Setup stores; it names the module file
    std::string_view dialogPrefix;
    std::string_view prefix; // of Setup and Begin
    DialogForm form;
    int dialogVariant;
    int textItems;
    int graphItems;
    int setupVariant; // kShortForm: Setup takes no variant
    // Where the strings after the window title go: "V3; V0; Sel", "V-list", "C26>V12>V13",
    // "V10 .. V21", "C0 .." (as many as the column count), empty for the title alone.
    std::string_view strings;
    int beginArguments; // after the slot: 0, 1 or 2
    int beginA;
    int beginB;
    ClosingStep closing;
};

// The row of a menu command, or null.
ORVAN_EXPORT const ModuleLaunch* findModuleLaunch(int command);
ORVAN_EXPORT std::span<const ModuleLaunch> moduleLaunches();

// One place for a Setup string: an entry of the variable table (V) or the column table (C),
// the selection, a list of lines into a table, a chain of 64-character pieces, a range of
// consecutive entries, or as many column entries as the record's column count.
struct StringPlacement {
    enum class Kind { Entry, Selection, List, Chain, Range, ColumnCount };
    struct Target {
        bool column = false;
        int index = 0;
    };
    Kind kind = Kind::Entry;
    Target first; // Entry; List and ColumnCount name only the table
    int last = 0; // Range: first.index to last
    std::vector<Target> chain;
};

// The placements a string map names; a piece it does not know is left out.
ORVAN_EXPORT std::vector<StringPlacement> parseStringMap(std::string_view map);

// The NUL-separated strings of the title buffer (a trailing NUL ends the last one).
ORVAN_EXPORT std::vector<std::string> splitSetupStrings(const std::string& buffer);

// Places strings[first ..] by the placements, in order; a string the module did not return is
// taken as empty, entries beyond the tables are left out. Lists and counts go through the
// slot's record (the tables' counts).
ORVAN_EXPORT void PlaceSetupStrings(records::CProcDoc& record, int slot, const std::vector<StringPlacement>& placements,
                                    const std::vector<std::string>& strings, std::size_t first = 1);

// The module entries of a launch, looked up by name and called in their forms; each tells when
// the module lacks the entry (nothing was called).
struct DialogCall {
    std::string name;
    DialogForm form;
    int variant;
};
// The Dialog's answer (nonzero: accepted), or -1 when there is no such entry.
ORVAN_EXPORT int callDialogEntry(const platform::PluginLibrary& module, const DialogCall& call, int slot,
                                 records::COrvanDoc* casebook, int redo);
// False when there is no such entry.
ORVAN_EXPORT bool callSetupEntry(const platform::PluginLibrary& module, const std::string& name, int variant, int slot,
                                 records::CProcDoc* record, records::AnalysisFrame* frame, std::string& titleBuffer,
                                 int redo);
// The Begin's answer (nonzero: the analysis began, 0: it stopped after reporting why), or none
// when there is no such entry.
ORVAN_EXPORT std::optional<int> callBeginEntry(const platform::PluginLibrary& module, const std::string& name,
                                               int slot, int argumentCount, int a, int b);

} // namespace orvan

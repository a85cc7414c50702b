#pragma once

// The entries that the module's analyses of life data share: an input dialog of data,
// censoring, group and selection as their descriptors declare it, the set-up that stores the
// fields where the descriptor says, the begin that loads and computes, the begin-again after a
// data change and the redo of item 1. Each analysis describes itself by a LifeAnalysisShell;
// LifeEntries<shell> makes its entry set.

#include <string>

#include "kit/analysis_descriptor.h"
#include "resources/MARLOCK/marlock_ids.h"

namespace records {
class AnalysisFrame;
class COrvanDoc;
class CProcDoc;
class DataSheetDocument;
class DataSheetView;
class PaneView;
struct PaneGraphRecord;
} // namespace records

namespace tervale {

// The input dialog of life data (Weibull, the life tables by times): the times, the censoring
// and the groups into table A's first entries, and the selection.
inline constexpr orvan::AnalysisField kLifeDataFields[] = {
    {.table = orvan::InputTable::Variables, .entry = 0, .control = resource_ids::marlock::kEntryField1},
    {.table = orvan::InputTable::Variables,
     .entry = 1,
     .optional = true,
     .control = resource_ids::marlock::kEntryField2},
    {.table = orvan::InputTable::Variables,
     .entry = 2,
     .values = orvan::InputValues::Text,
     .optional = true,
     .control = resource_ids::marlock::kEntryField3},
    {.table = orvan::InputTable::Selection, .control = resource_ids::marlock::kSelectField},
};

// The life tables by intervals: the widths, the failure columns and the censored columns (the
// second list after the first in table B, a censored column for each failure column) and the
// groups' labels. There is no selection: a row is an interval.
inline constexpr orvan::AnalysisField kIntervalsFields[] = {
    {.table = orvan::InputTable::Variables, .entry = 0, .control = resource_ids::marlock::kEntryField1},
    {.table = orvan::InputTable::Columns, .list = true, .control = resource_ids::marlock::kEntryField2},
    {.table = orvan::InputTable::Columns, .list = true, .control = resource_ids::marlock::kEntryField3},
    {.table = orvan::InputTable::Variables,
     .entry = 1,
     .values = orvan::InputValues::Text,
     .optional = true,
     .control = resource_ids::marlock::kEntryField4},
};

struct LifeAnalysisShell {
    int procCode;
    int command;
    int inputDialog; // its template
    int inputHelp;
    const orvan::AnalysisDescriptor* descriptor;
    void (*compute)(records::CProcDoc& record);
    // The input lists the failure and the censored columns (the life tables by intervals):
    // widths, the two lists and the labels in place of data, censoring, group and selection.
    bool lists = false;
};

int LifeDialog(const LifeAnalysisShell& shell, int slot, records::COrvanDoc* casebook, int redo);
void LifeSetup(const LifeAnalysisShell& shell, int slot, records::CProcDoc* record, records::AnalysisFrame* frame,
               std::string& titleBuffer, int redo);
// 1, or 0 when a variable could not be loaded (its loading said why).
int LifeBegin(const LifeAnalysisShell& shell, int slot);
void LifeBeginAgain(const LifeAnalysisShell& shell, int slot, records::CProcDoc* record, records::AnalysisFrame* frame,
                    records::COrvanDoc* casebook);
int LifeRedoItem1(const LifeAnalysisShell& shell, records::PaneView* view, int slot);

// After an accepted options dialog: the Casebook modified, item 1's options recomputed and
// every item redrawn, any other item rebuilt alone.
void AfterOptions(const LifeAnalysisShell& shell, records::PaneView* view, int slot, int item, bool recompute);

// A text pane with its Commentator paragraphs (none with a data error).
template <std::string (*Text)(records::CProcDoc&)> int LifeTextPane(records::PaneView* view, int slot, int item);
int StoreTextPane(std::string (*text)(records::CProcDoc&), records::PaneView* view, int slot, int item);
template <std::string (*Text)(records::CProcDoc&)> int LifeTextPane(records::PaneView* view, int slot, int item)
{
    return StoreTextPane(Text, view, slot, item);
}

void EnterPane(records::PaneGraphRecord* graph);

// The five values whose tail areas a pane shows, or the five tail areas whose critical values
// it shows, in the option values from `first` on; false when cancelled.
bool EditFiveValues(records::CProcDoc& record, int first, bool criticalValues);

template <const LifeAnalysisShell& Shell> struct LifeEntries {
    static int dialog(int slot, records::COrvanDoc* casebook, records::DataSheetDocument*, records::DataSheetView*,
                      int redo, int)
    {
        return LifeDialog(Shell, slot, casebook, redo);
    }
    static void setup(int slot, records::CProcDoc* record, records::AnalysisFrame* frame, std::string& titleBuffer,
                      int redo, int)
    {
        LifeSetup(Shell, slot, record, frame, titleBuffer, redo);
    }
    static int begin(int slot, int, int) { return LifeBegin(Shell, slot); }
    static void beginAgain(int slot, records::CProcDoc* record, records::AnalysisFrame* frame,
                           records::COrvanDoc* casebook, records::DataSheetDocument*, records::DataSheetView*, int)
    {
        LifeBeginAgain(Shell, slot, record, frame, casebook);
    }
    static int redoItem1(records::PaneView* view, int slot, int, records::PaneGraphRecord*, int, std::string&)
    {
        return LifeRedoItem1(Shell, view, slot);
    }
    static constexpr orvan::ModuleEntrySet set{
        .dialog = dialog,
        .setup = setup,
        .begin = begin,
        .beginAgain = beginAgain,
        .redoItem1 = redoItem1,
        .enterPane = EnterPane,
    };
};

} // namespace tervale

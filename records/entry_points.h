#pragma once

// The function types of the analysis modules' entries. A module declares each entry it
// exports with ORVAN_ENTRY and checks it against these types with static_assert; the program
// binds entries by name and calls them only through these types. Argument order and count
// follow the module protocol; a text buffer is a std::string that the callee keeps within the
// protocol's limit, a NUL-separated list where the protocol returns several strings.

#include <string>

namespace records {

class HostApplication;
class CProcDoc;           // the analysis record, owned by the program
struct PaneGraphRecord;   // the per-pane graph record, owned by the analysis record
class COrvanDoc;          // the Casebook document, owned by the program
class AnalysisFrame;      // the analysis window, owned by the program
class PaneView;           // a pane of an analysis window
class DataSheetDocument;  // the program's one data-sheet window's document
class DataSheetView;      // ... and its view

// The shared interpretive-text buffer holds at most this many characters.
inline constexpr std::size_t kTextBufferSize = 8192;

// Per module.
using AnnounceEntry = int(HostApplication* application, std::string* textBuffer, int appendFlag);
using SetAddedTextEntry = void(const std::string& text, int angle);
using CallInterpretEntry = int(CProcDoc* record, std::string& buffer, int section);

// Input dialogs: forms L, M, S and G. Nonzero when the user accepted the input.
using DialogEntryL = int(int slot, COrvanDoc* casebook, DataSheetDocument* sheetDoc, DataSheetView* sheetView,
                         int redo, int variant);
using DialogEntryM = int(int slot, COrvanDoc* casebook, DataSheetDocument* sheetDoc, DataSheetView* sheetView,
                         int redo);
using DialogEntryS = int(int slot, COrvanDoc* casebook, int redo);
using DialogEntryG = int(int slot, COrvanDoc* casebook, int redo, int variant);

// Setup writes the window title and the further strings, NUL-separated, into the title buffer.
using SetupEntry = void(int slot, CProcDoc* record, AnalysisFrame* frame, std::string& titleBuffer, int redo);
using SetupEntryVariant = void(int slot, CProcDoc* record, AnalysisFrame* frame, std::string& titleBuffer,
                               int redo, int variant);

// Begin takes the slot and up to two further numbers: nonzero when the analysis began, 0 when
// it stopped early after reporting why (a variable that cannot be loaded, too few rows, ...).
using BeginEntry = int(int slot);
using BeginEntry1 = int(int slot, int a);
using BeginEntry2 = int(int slot, int a, int b);

// Begin-again after a data change or a Casebook load.
using BeginAgainEntry = void(int slot, CProcDoc* record, AnalysisFrame* frame, COrvanDoc* casebook,
                             DataSheetDocument* sheetDoc, DataSheetView* sheetView);
using BeginAgainEntryVariant = void(int slot, CProcDoc* record, AnalysisFrame* frame, COrvanDoc* casebook,
                                    DataSheetDocument* sheetDoc, DataSheetView* sheetView, int variant);

// Pane items: the graph record is null when a text pane is built.
using ItemEntry = void(PaneView* view, int slot, int item, PaneGraphRecord* graph);
using ItemEntryVariant = void(PaneView* view, int slot, int item, PaneGraphRecord* graph, int variant);

// Pane options: nonzero when the options changed. The text is the dispatcher's 404-byte buffer.
inline constexpr std::size_t kOptionsTextSize = 404;
using OptsEntry = int(PaneView* view, int slot, int item, PaneGraphRecord* graph);
using OptsEntryVariant = int(PaneView* view, int slot, int item, PaneGraphRecord* graph, int variant);
using OptsEntryText = int(PaneView* view, int slot, int item, PaneGraphRecord* graph, std::string& text);
using OptsEntryTimeSeries = int(PaneView* view, int slot, int item, PaneGraphRecord* graph, int variant,
                                std::string& text);
using OptsEntryLong = int(PaneView* view, int slot, int item, PaneGraphRecord* graph, int variant,
                          std::string& text, int* index);

// After an options change the options dispatch stores the texts an options entry returned in
// the record and calls a redo entry to build the item again with them. Nonzero: refresh the
// panes.
using RedoItem1Entry = int(PaneView* view, int slot, int item, PaneGraphRecord* graph, int variant, std::string& text);
using RedoItem1EntryText = int(PaneView* view, int slot, int item, PaneGraphRecord* graph, std::string& text);

using VsaveEntry = void(int slot);
using ExcludeEntry = int(int slot, int row);

// The design module's commands: create a design (mode 1 new, 2 from the current design, with the
// slot of the design-attributes window or -1) and augment it, nonzero when the data sheet holds
// the changed design; read the design of the open experiment file into the experiment record.
using DesignCreateEntry = int(int mode, COrvanDoc* casebook, DataSheetDocument* sheetDoc, DataSheetView* sheetView,
                              int slot);
using DesignAugmentEntry = int(int mode, COrvanDoc* casebook, DataSheetDocument* sheetDoc, DataSheetView* sheetView);
// 1 when the stored design was read, 0 when it could not be.
using ReadDesignEntry = int(COrvanDoc* casebook);

}  // namespace records

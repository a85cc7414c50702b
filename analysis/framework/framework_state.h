#pragma once

// The analysis framework's process-wide state: the slot table of analysis records, the frames
// of the slots, the current record and graph record, what every module is told when it is
// loaded, and the customer module's procedure table.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kit/analysis_context.h"
#include "records/analysis_record.h"
#include "records/customer_module.h"
#include "records/export.h"

namespace records {
class DataSheetDocument;
class DataSheetView;
class HostApplication;
class PaneView;
}  // namespace records

namespace orvan {

class AnalysisRecord;
class AnalysisWindow;
struct BuiltInEntries;

// The interpretive text's Interpret: the paragraphs of an item of the record into the buffer,
// wrapped to the width (0: the page width); toWindow 1 also shows them in the interpretive-text
// window.
using InterpretFunction = int (*)(records::CProcDoc* record, int item, std::string& buffer, int bufferSize, int width,
                                  int toWindow);

// The graph builder's calls that the framework and the built-in pane frame make on the current
// pane graph record.
struct GraphSequence {
    int (*startGraph)(int keepScaling, int dataRows) = nullptr;  // the new graph number, 0 on failure
    void (*addGraphText)(const std::string& text, int kind, double x, double y, double z) = nullptr;
    void (*finishGraph)(records::PaneView* view, int slot) = nullptr;

    bool available() const { return startGraph && addGraphText && finishGraph; }
};

// What the design-attributes options read of the data sheet's experiment.
struct ExperimentNames {
    int designClass = 0;  // 0 screening, 1 response surface, 2 mixture
    std::vector<std::string> factorNames;
    std::vector<std::string> responseNames;
    std::string blockColumnName;
};

struct FrameworkState {
    FrameworkState();
    ~FrameworkState();

    // The record of each slot. The table owns the records: closing a slot deletes its record.
    std::array<std::unique_ptr<AnalysisRecord>, records::kAnalysisSlotCount> analysisRecords;
    std::array<AnalysisWindow*, records::kAnalysisSlotCount> analysisFrames{};
    // Set by every handler before it dispatches; cleared when the record goes.
    records::CProcDoc* currentRecord = nullptr;
    records::PaneGraphRecord* currentGraphRecord = nullptr;

    // Announced to every module when it is loaded.
    records::HostApplication* application = nullptr;
    std::string interpretBuffer;  // the shared interpretive-text buffer
    int appendFlag = 1;          // interpretive text is appended to the text panes

    // Set while a Casebook restore opens an analysis window; every launch clears it.
    int restoring = 0;
    // Panes whose build the pane dispatchers caught failing (memory ran out, a resource or the
    // program failed) and filled with the data-error text: a run with no user to see the message
    // reads it for its exit status.
    int panesNotBuilt = 0;
    // The strings a module's Setup returns (NUL-separated), kept until the next launch.
    std::string titleBuffer;

    // The customer module's procedures, fetched at start-up and at each customer launch.
    std::array<records::CustomProcRecord, records::kCustomProcedureCount> customProcedures{};
    int customProcedureCount = 0;
    std::string customMenuCaption;

    // Tells the interpretive text that an analysis is closing.
    std::function<void(records::CProcDoc*)> analysisClosed;

    // The entries of the program's own analyses, by the analysis name of their codes.
    std::map<std::string, const BuiltInEntries*, std::less<>> builtInEntries;

    // Services of other parts of the program, set when it starts. Null: the service is not
    // there, and what needs it is left out (no interpretation, no message graph, ...).
    InterpretFunction interpret = nullptr;
    GraphSequence graphSequence;
    // A graph pane was redrawn from its graph: the Pinboard's linked copies follow (slot,
    // creation time, item, graph number).
    std::function<void(int, std::uint32_t, int, int)> linkedGraphRedrawn;
    // The data-sheet window, handed to module begin-again entries.
    records::DataSheetDocument* dataSheetDocument = nullptr;
    records::DataSheetView* dataSheetView = nullptr;
    // The data sheet's current experiment, and the Casebook view's reopening of the
    // design-attributes window (show 1: shown normally).
    std::function<ExperimentNames()> currentExperiment;
    std::function<void(int show)> launchDesignAttributes;
    // The Casebook view's check of one variable field: 1 accepted, 0 refused after its message.
    std::function<int(int field, const std::string& text, int blankAllowed, int characterAllowed)> checkVariableField;
    // The kit's way to the program: its strings and messages, the slot table and the sheet.
    std::unique_ptr<AnalysisContext> context;
    // Wraps every message box of the program (question: a Yes/No box): the program window gives
    // the focus back afterwards and comes to the front for a question. Empty: the box alone.
    std::function<int(const std::function<int()>& showBox, bool question)> aroundMessageBox;
    // The data-sheet view's editing of an expression in the Transform Data dialog: 1 with the
    // accepted expression in the text, 0 after Cancel with the text unchanged.
    std::function<int(std::string& expression)> editExpression;
};

ORVAN_EXPORT FrameworkState& framework();

}  // namespace orvan

#pragma once

// What an analysis reaches of the program that runs it: strings and message boxes of its
// resource module, the analysis records by slot, the Casebook, the data sheet and the graphics
// engine with the graph builder. The kit holds
// no process-wide state of its own; its user hands this in (the main program its framework's
// context, a module its own with its own resource module).

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/numeric_profile.h"
#include "platform/message_format.h"
#include "records/export.h"
#include "records/sheet_value.h"

namespace platform {
class ResourceModule;
}

namespace records {
class COrvanDoc;
class CProcDoc;
struct VariableEntry;
} // namespace records

namespace orvan {

class GraphicsEngine;
class PaneGraphBuilder;

// The data sheet as the analyses read it: its columns, and the formula language's evaluation
// of an expression.
class ORVAN_EXPORT SheetAccess {
public:
    virtual ~SheetAccess();

    // The column names as stored (blank-padded to the name length).
    virtual std::vector<std::string> columnNames() = 0;
    virtual int rowCount() = 0;
    virtual char columnType(int column) = 0; // 'C' text, otherwise numbers
    virtual int columnWidth(int column) = 0;
    // Reading a column: rows are 1-based, columns 0-based, between tieColumns and untieColumns.
    virtual void tieColumns() = 0;
    virtual void readCell(int column, int row, records::SheetValue& value) = 0;
    virtual void untieColumns() = 0;

    // Evaluating an expression: 0 when it failed after its own message (with `quiet`, without
    // one: the caller says it in its own way). Then the count, type letter, width and plain
    // column (-1 when computed) of the result; a computed result is read value by value and
    // released by endValues.
    virtual int evaluate(std::string_view expression, bool quiet) = 0;
    virtual int evaluatedCount() = 0;
    virtual char evaluatedType() = 0;
    virtual int evaluatedWidth() = 0;
    virtual int evaluatedColumn() = 0;
    virtual void nextValue(records::SheetValue& value) = 0;
    virtual void endValues() = 0;

    // The rows the formula language's selection functions see.
    virtual void setSelectionRows(int rows) = 0;

    // Saving results: columns numbered from 1, as the sheet's writers number them. Whether the
    // sheet's values are loaded, and loading them.
    virtual bool loaded() = 0;
    virtual void load() = 0;
    virtual int columnCount() = 0;
    // A new last column: false when the sheet refused it (a bad or taken name, no room).
    virtual bool appendColumn(const std::string& name, char type, int width) = 0;
    virtual bool emptyColumn(int column) = 0;
    virtual bool retypeColumn(int column, char type, int width) = 0;
    virtual void removeColumn(int column) = 0;
    // The sheet's changed flag: -1 without a loaded sheet, 0 unchanged, 1 changed.
    virtual int changedFlag() = 0;
    virtual void setChangedFlag(int changed) = 0;
    // Writing cells: between beginWriting and endWriting; a column longer than the sheet
    // lengthens the sheet first.
    virtual void beginWriting() = 0;
    virtual void writeColumn(int column, const std::vector<std::string>& cells) = 0;
    virtual void endWriting() = 0;
};

class ORVAN_EXPORT AnalysisContext {
public:
    virtual ~AnalysisContext();

    // The string of the user's resource module; empty when it has none of that id.
    virtual std::string loadString(int stringId) = 0;
    // The user's numeric conventions: its "Intl" values and number-text rules, the guarded
    // exponential's limits.
    virtual const NumericProfile& numericProfile() = 0;
    // Message boxes, exclamation icon, OK: by string id, with the string's holes filled, or a
    // made text.
    virtual void showWarning(int stringId) = 0;
    virtual void showWarningFormatted(int stringId, std::initializer_list<platform::MessageArg> values) = 0;
    virtual void showWarningText(const std::string& text) = 0;
    // Yes 6, No 7.
    virtual int askYesNo(int stringId) = 0;

    // The resource module that holds the user's dialog templates and help.
    virtual const platform::ResourceModule& dialogResources() = 0;
    // The application's current help context (0: no dialog context); without an application
    // nothing is recorded and the context is 0.
    virtual void setHelpContext(int helpContext) = 0;
    virtual int helpContext() = 0;
    // The user's own check of an input field's text (in the program, the Casebook view's): 1
    // accepted, 0 refused after its message; none while no such check is installed.
    virtual std::optional<int> checkInputField(int field, const std::string& text, bool blankAllowed,
                                               bool charactersAllowed) = 0;

    // The interpretive paragraphs of the slot's item that its text pane ends with; empty when
    // there are none or they are not appended to the panes.
    virtual std::string interpretation(int slot, int item) = 0;

    // The user's check of numbers just loaded into an entry of the record: false ends the
    // loading (the check filed its reason in the record). The program's analyses judge their
    // values themselves; a module's context refuses values no analysis of theirs can compute.
    virtual bool acceptLoadedNumbers(records::CProcDoc& /*record*/, const records::VariableEntry& /*entry*/)
    {
        return true;
    }

    // The record of the slot, or null.
    virtual records::CProcDoc* record(int slot) = 0;
    // The Casebook that holds the slot's record; null without one.
    virtual records::COrvanDoc* casebook(int slot) = 0;
    virtual SheetAccess& sheet() = 0;

    // The engine the graph panes' graphs are filed with, and the one graph builder the graph
    // panes build on (one graph at a time).
    virtual GraphicsEngine& graphics() = 0;
    virtual PaneGraphBuilder& graphBuilder() = 0;
};

} // namespace orvan

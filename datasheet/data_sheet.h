#pragma once

// The data sheet's process-wide state: the column store, the grid control that shows the
// sheet, the tied data file, the quiet-message mode, the marked row of graph brushing and the
// pending undo. One object per process, reached through dataSheet().

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calllayer/grid_control.h"
#include "datasheet/column_store.h"
#include "datasheet/delimited_import.h"
#include "datasheet/formula_state.h"
#include "datasheet/link_file.h"
#include "datasheet/stored_values.h"
#include "records/experiment_record.h"
#include "records/export.h"

namespace platform {
class Window;
}
namespace records {
class HostApplication;
}

namespace gridell {

// Kinds of the one level of undo.
enum UndoKind : int {
    kUndoNone = 0,
    kUndoSort = 1,
    kUndoCut = 2,
    kUndoPaste = 3,
    kUndoColumnProperties = 4,
    kUndoFormulaColumn = 5,
    kUndoInsertion = 6,
    kUndoDeletion = 7,
    kUndoCellEdit = 8,
    kUndoRecode = 9,
};

// The pending undo. The cells it restores are the call layer's saved block.
struct PendingUndo {
    int kind = kUndoNone;
    tobrin::CellBlock block;
    ColumnRecord savedRecord; // the properties a one-column undo puts back
    std::string cellText;     // a cell edit: the text the cell had before
    // A deletion of whole columns: the records of the deleted columns, in sheet order.
    std::vector<ColumnRecord> savedColumns;
    // A deletion of cells or rows: every record's stored rows before it.
    std::vector<int> storedRows;
    // A paste: the records, by number, of the columns it turned into character columns.
    std::vector<std::pair<int, ColumnRecord>> retypedColumns;
};

// The cell the user is editing in the sheet window, with the text it had when the edit began.
struct CellEdit {
    tobrin::CellRef cell{0, 0}; // column 0: no cell
    std::string keptText;
    bool changed = false;
};

class ORVAN_EXPORT DataSheet {
public:
    DataSheet();
    ~DataSheet();
    DataSheet(const DataSheet&) = delete;
    DataSheet& operator=(const DataSheet&) = delete;

    ColumnStore columns;

    tobrin::GridControl* sheetWindow = nullptr;
    platform::Window* sheetParent = nullptr;
    // The grid made by StartBrowse, and what it was given.
    std::unique_ptr<tobrin::GridControl> browseGrid;
    platform::Window* notifyWindow = nullptr;
    records::HostApplication* application = nullptr;
    // Gives the window that shows the grid the keyboard focus (set by that window).
    std::function<void()> focusSheetWindow;

    // Wait cursors shown and not yet taken away.
    int waitCursorCount = 0;

    // While set, warnings are kept in lastMessageText instead of being shown.
    bool quietMessages = false;
    std::string lastMessageText;

    // Open between TieFile and UntieFile while a named file is tied for reading.
    std::unique_ptr<StoredValues> tiedFile;
    int selectedRows = 0;

    // Graph brushing marks one row at a time.
    int litRow = 0;
    tobrin::ColourPair normalColours;
    tobrin::ColourPair highlightColours{tobrin::rgb(0, 120, 215), tobrin::kWhite};

    // Filled in by the links, experiment and clipboard parts of the sheet. linkCount is the
    // number of links in use, the first ones of links.
    int linkCount = 0;
    std::vector<LinkRecord> links;
    int experimentKeyColumns = 0; // factors + responses + 1 of an experiment file
    records::ExperimentRecord experiment;

    PendingUndo undo;
    CellEdit edit;

    // The type letter of a formula's result.
    std::function<char(std::string_view formula)> formulaResultType;
    // Asks the import options of a file kind (the options dialog); false when the user
    // cancels. Without it the import takes the defaults.
    std::function<bool(int kind, ImportSettings& settings)> importOptions;

    FormulaState formulas;

    // Binds the call layer to the grid that shows the sheet, takes the grid's notifications of
    // cell edits and reads the locale settings.
    void attachSheetWindow(tobrin::GridControl* grid, platform::Window* parent);
    // A new, untitled, loaded sheet of ten empty default columns.
    void newUntitledSheet();
    // Drops the pending undo and its saved cells.
    void dropUndo();
};

ORVAN_EXPORT DataSheet& dataSheet();

} // namespace gridell

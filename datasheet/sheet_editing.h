#pragma once

// The sheet's editing commands: inserting and deleting cells, rows and columns at the
// selected block, cutting, copying and pasting tab-separated text through the system
// clipboard, and the one level of undo of these and of the other sheet changes.

#include <cstdint>
#include <string>
#include <vector>

#include "records/export.h"

namespace gridell {

// The commands of InsertDeleteCells.
enum ShapeCommand : int { kInsertBefore = 11, kInsertAfter = 12, kDeleteCells = 13 };

// Inserts before (11) or after (12), or deletes (13), the selected block: cells, whole rows
// (first column 0 or below), whole columns (first row 0 or below); the active cell when
// nothing is selected. Column records, links and the pending undo follow. fromUndo: the call
// takes back an earlier one and keeps the undo as it is.
ORVAN_EXPORT void InsertDeleteCells(int command, bool fromUndo);

// Cut (cut true) or copy of the selected block, the whole used sheet when nothing is
// selected, onto the system clipboard.
ORVAN_EXPORT void CutOrCopyCells(bool cut);

// Pastes the clipboard's text from the active cell: TAB to the next column, a line end to
// the next row; the sheet grows to hold it, each cell keeps 70 characters, and a text the
// column's type cannot hold turns the column into a character column.
ORVAN_EXPORT void PasteCells();

// The rows and cells of a pasted text: CR (or LF alone) ends a row, TAB ends a cell, the LF
// of CR LF is skipped.
ORVAN_EXPORT std::vector<std::vector<std::string>> splitPastedText(const std::string& text);

// The pending undo's kind (0 to 9).
ORVAN_EXPORT int GetUndoType();

// Runs undo command 29 to 36 (kinds 2 to 9). Afterwards nothing is left to undo.
ORVAN_EXPORT void UndoCommand(int command);

// Saves the sheet column for undo before a recode; 1, or 0 when the user cancels.
ORVAN_EXPORT int SetRecodeUndo(int column);

// Unlocks every cell, then locks the ranges of the links and the formula columns again.
ORVAN_EXPORT void RelockCells();

} // namespace gridell

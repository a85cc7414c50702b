#pragma once

// The exports through which the main program, the analysis modules and the data sheet use the
// formula language: Transform (CallTheParser), the syntax check and preview of an expression,
// and the hand-over of an expression's values to variable readers.
//
// A variable reader calls, in this order and with no other expression export in between:
//   SetupTheData(expression)     0: the expression failed, its message was shown, nothing held
//   GetTheInfo(0 / 1 / 2 / 3)    number of values, type letter, width, column record
//   when GetTheInfo(3) is not -1 the expression was a plain column: read sheet column
//     GetTheInfo(3) + 1 with TieFile(1), MySSGetData, UntieFile, and call nothing more;
//   otherwise SendTheData(1, value) once per value, then SendTheData(0, value) once.
// Expressions are normalised (blanks outside quotes and the quotes dropped) before parsing.

#include <string>
#include <string_view>

#include "records/export.h"
#include "records/sheet_value.h"

namespace gridell {

// Replaces the sheet column (from 1) by the expression's values with an undo copy: 1, -1 when
// the user chose to go on without undo, 0 when nothing changed.
ORVAN_EXPORT int CallTheParser(int column, std::string_view expression);
// 1 when the expression is valid; its messages are shown.
ORVAN_EXPORT int CheckTheSyntax(std::string_view expression);
// Shows the number of values and the first three.
ORVAN_EXPORT void DisplayTheResults(std::string_view expression);

ORVAN_EXPORT int SetupTheData(std::string_view expression);
// 0 number of values, 1 type letter ('N' or 'C'), 2 width (8 or the character length),
// 3 column record of a plain column (-1 for a computed result); 0 for anything else.
ORVAN_EXPORT int GetTheInfo(int what);
// more nonzero: the next value into destination (a number, or exactly width characters);
// missing once the values are used up. more 0: ends the hand-over and frees the values.
ORVAN_EXPORT int SendTheData(int more, records::SheetValue& destination);

// Checks the expression without showing messages; on failure the buffer receives the message.
ORVAN_EXPORT int CheckForDialog(std::string& expression);

}  // namespace gridell

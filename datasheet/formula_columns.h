#pragma once

// Formula columns: columns whose format letter is 'X' and whose values are always the result of
// the formula stored in their record. They are refilled after every change of the sheet, a
// formula column after the formula columns it refers to; a formula column may not refer to
// itself, directly or through other formula columns.

#include <string_view>

#include "datasheet/formula_tokens.h"
#include "records/export.h"

namespace gridell {

// Refills every formula column.
ORVAN_EXPORT void FillAllFormulaColumns();
// 1 when some column is a formula column.
ORVAN_EXPORT int HasFormulas();
// Replaces the values of the sheet column (from 1) by the expression's, without undo and
// without messages for domain errors.
ORVAN_EXPORT void TransformColumn(int column, std::string_view expression);
ORVAN_EXPORT void RefillFormulaColumn(int record);
// The type letter of the result of the record's formula ('N' or 'C'); 'N' when it fails.
ORVAN_EXPORT char FormulaResultType(int record);
ORVAN_EXPORT char formulaResultTypeOf(std::string_view formula);

// Whether the record may become a formula column with this formula under this name; shows
// message 1410 when it would refer to itself.
ORVAN_EXPORT bool formulaColumnAllowed(int record, std::string_view formula, std::string_view name);

// Puts an evaluation's result into the sheet column: its length, type and values. Cells of rows
// past the result up to oldRows are blanked.
bool writeResultIntoColumn(int column, const TokenValues& result, int oldRows);

}  // namespace gridell

#pragma once

// Reading an analysis' variables from the data sheet: an expression (a column name or a
// formula) is evaluated over the record's rows at set-up into its variable entry, with the rows
// that the selection leaves out made missing.

#include <string>

#include "records/export.h"

namespace records {
class COrvanDoc;
struct VariableEntry;
} // namespace records

namespace orvan {

// Evaluates the entry's expression into its data: numbers (-32768.0 missing) or fixed-width
// texts, one per row at set-up. Rows the selection entry excludes (value 0 or missing) become
// missing or blank. Sets the type letter, width, and for numbers the minimum, maximum and
// count of present values, for texts the count of rows that are not blank. 1, or 0 after the
// evaluator's message when the expression cannot be evaluated.
ORVAN_EXPORT int LoadVariableEntry(int slot, records::VariableEntry& entry);

// Loads the point-label, brushing and selection entries that have an expression, in that
// order; one that is no longer valid is emptied after message 1027, 1028 or 1026 (a brushing
// or selection entry of a text column too). Always 1.
ORVAN_EXPORT int LoadSelectionEntries(int slot);

// Checks an input field: 1 accepted, 0 refused after its message. An empty text passes when
// blanks are allowed, else message 1019 with the field number; a text column where none is
// allowed gives message 1022 with the field number; an expression that cannot be evaluated
// gives the evaluator's message. Field 0 (a recomputation) refuses without a message. A
// column whose length differs from the launch's row count marks the length changed and
// raises the row count to the longer length.
ORVAN_EXPORT int CheckVariableField(records::COrvanDoc& casebook, int field, const std::string& text, bool blankAllowed,
                                    bool charactersAllowed);

} // namespace orvan

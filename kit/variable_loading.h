#pragma once

// Reading the analyses' variables from the data sheet: the check of one input field, the
// values of a variable (a column name or an expression of the formula language) read into a
// variable entry of an analysis record with its range and count, and the reload of the
// record's point-label, brushing and selection entries. Everything goes through the context.

#include <string>
#include <string_view>

#include "kit/analysis_context.h"
#include "records/analysis_record.h"
#include "records/export.h"

namespace records {
class COrvanDoc;
}

namespace orvan {

// Checks one field of an input dialog: 1 acceptable, 0 refused after a message. `field` is the
// number the dialog shows (1, 2, ...); 0 or less is a field without a number (a recomputation),
// which gets no field-numbered message. A numeric result whose length differs from the rows
// recorded at launch marks the launch's length changed and raises the rows to the longer one.
ORVAN_EXPORT int CheckVariableField(AnalysisContext& context, records::COrvanDoc& casebook, int field,
                                    const std::string& text, int blankAllowed, int textAllowed);

// The values of the expression for the rows at set-up of the slot's record, into `data`: a
// column of the sheet (matched by name without regard to case or surrounding blanks) or the
// formula evaluator's result, padded with missing values (blanks) to the rows. A negative slot
// only checks the expression (type, width and count are still given) and leaves `data` alone.
// 1, or 0 after a message: 1009 for an empty expression, the evaluator's own, or 1001 when no
// memory is left for the values (the record's error id becomes 1004).
ORVAN_EXPORT int FetchVariableData(AnalysisContext& context, const std::string& expression, records::VariableData* data,
                                   int slot, char& type, int& width, int& count);

// Reads the entry's expression into its data and sets its type, width, count and (numbers)
// range. The slot's selection blanks the rows it leaves out (value 0 or missing); a slot given
// as -1 - s reads for slot s without the selection. 1, or 0 after a message.
ORVAN_EXPORT int LoadVariable(AnalysisContext& context, int slot, records::VariableEntry& entry);

// Reloads the record's point-label, brushing and selection entries, each on its own: one that
// no longer checks is left empty after message 1027, 1028 (a text brushing variable too; the
// brushing tool goes off) or 1026 (a text selection too). Always 1.
ORVAN_EXPORT int ReloadAuxVariables(AnalysisContext& context, int slot);

// The position (from 0) of the sheet column whose name matches, blanks outside quotes and the
// quotes left out and case ignored; -1 when none does.
ORVAN_EXPORT int FindColumnIndex(SheetAccess& sheet, std::string_view name);

} // namespace orvan

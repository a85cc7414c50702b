#pragma once

// The variables of an analysis: the texts typed into its input dialog (a column name, a column
// name in parentheses, or an expression of the formula language) checked and read into the
// variable entries of the analysis record, for the record's rows at set-up, with the record's
// selection applied. The kit's variable loading, through the module's context.

#include <string>
#include <vector>
#include <string_view>

#include "records/analysis_record.h"

namespace platform {
class DialogItem;
}

namespace modframework {

// Reads the variable into `data` for the rows at set-up of the slot's record; a negative slot
// only checks it (data is left alone). Gives its type letter, width and the number of rows it
// has. 1, or 0 after a message (1009 for an empty text, the data sheet's own for an expression
// it refuses).
int FetchVariableData(const std::string& text, records::VariableData* data, int slot, char& type, int& width,
                      int& rows);
// Fills the entry from its text: data, type, width, count and (numbers) range, with the
// record's selection applied; a slot given as -1 - slot reads without the selection. 1 or 0.
int LoadVariable(int slot, records::VariableEntry& entry);
// Checks one input field (numbered `field` in messages, 0 or less for none). 1 when it is
// acceptable, 0 after a message (1019 blank, 1022 not numeric, or the reading's own).
int CheckVariableField(int field, const std::string& text, int optional, int characterAllowed);
// Checks a field of several variables, one per CR LF line: each line as CheckVariableField, at
// least one unless optional (1019), at most `maximum` (1128).
int ValidateVariableList(int field, const std::string& text, int optional, int characterAllowed, int maximum);
// Stores the number of non-empty lines of the text as the record's count of listed variables.
void CountListLines(int slot, const std::string& text);
// Reloads the point-label, brushing and selection variables; one that no longer reads is left
// empty after message 1027, 1028 or 1026. 1.
int ReloadAuxVariables(int slot);
// The position (from 0) of the sheet column whose name matches, blanks outside quotes and the
// quotes left out and case ignored; -1 when none does.
int FindColumnIndex(std::string_view name);
// The data sheet's column names in sheet order, blanks trimmed, as the input and Save Results
// dialogs list them.
std::vector<std::string> SheetColumnNames();
// Fills an input dialog's list of columns with those names, sorted when asked, leaving out the
// first `skipped` columns of the sheet.
void FillColumnList(platform::DialogItem* list, bool sorted, int skipped = 0);

} // namespace modframework

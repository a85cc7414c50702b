/*
 * Splits text lists into lines and stores them as expressions in the tables of a slot's record; a
 * slot without a record is left alone. storeEntries does the filling for the store functions, and
 * StoreTwoVariableLists uses the column table as a stopover to place the second list behind the
 * first.
 */
#include "analysis/builtin/variable_lists.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "analysis/framework/record_slots.h"
#include "analysis/framework/program_context.h"
#include "kit/dialog_support.h"
#include "kit/string_helpers.h"

namespace orvan {
namespace {

void storeEntries(std::span<records::VariableEntry> table, std::int32_t& count, std::string_view list)
{
    count = 0;
    for (const std::string& line : VariableListLines(list)) {
        // Lines beyond the table's size are dropped without notice. Entries after the count keep
        // their old expressions, so readers must go by the count.
        if (static_cast<std::size_t>(count) == table.size())
            break;
        table[static_cast<std::size_t>(count++)].expression = TrimRightBlanks(line);
    }
}

} // namespace

void StoreColumnEntries(int slot, std::string_view list)
{
    if (AnalysisRecord* record = analysisRecord(slot))
        storeEntries(record->columnTable, record->columnCount, list);
}

void StoreVariableEntries(int slot, std::string_view list)
{
    if (AnalysisRecord* record = analysisRecord(slot))
        storeEntries(record->variableTable, record->variableCount, list);
}

void StoreTwoVariableLists(int slot, std::string_view first, std::string_view second)
{
    AnalysisRecord* record = analysisRecord(slot);
    if (!record)
        return;
    storeEntries(record->variableTable, record->variableCount, first);
    const int firstCount = record->variableCount;
    storeEntries(record->columnTable, record->columnCount, second);
    const int secondCount = record->columnCount;
    // Only what still fits is appended: if the table held 40 entries and the first list filled 38,
    // a second list of 5 would add 2.
    const int appended = std::min(secondCount, static_cast<int>(record->variableTable.size()) - firstCount);
    for (int k = 0; k < appended; ++k)
        record->variableTable[static_cast<std::size_t>(firstCount + k)].expression =
            record->columnTable[static_cast<std::size_t>(k)].expression;
    record->variableCount = firstCount + appended;
    // Runs over the whole second list, not just the part appended, so none of its lines stays
    // behind in the column table.
    for (int k = 0; k < secondCount; ++k)
        record->columnTable[static_cast<std::size_t>(k)].expression.clear();
    record->columnCount = 0;
    // Marks where the joined table divides: lists of 3 and 2 lines that fit give a count of 5 and
    // the pair 3, 2.
    record->optionBlock1[0] = firstCount;
    record->optionBlock1[1] = appended;
}

int ValidateVariableList(int field, std::string_view list, bool emptyAllowed, bool charactersAllowed, int maxLines)
{
    return ValidateVariableList(programContext(), field, list, emptyAllowed, charactersAllowed, maxLines);
}

} // namespace orvan

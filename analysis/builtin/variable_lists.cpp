#include "analysis/builtin/variable_lists.h"

#include <span>
#include <string>
#include <vector>

#include "analysis/framework/analysis_record.h"
#include "analysis/framework/program_context.h"
#include "analysis/kit/dialog_support.h"
#include "analysis/kit/string_helpers.h"

namespace orvan {
namespace {

void storeEntries(std::span<records::VariableEntry> table, std::int32_t& count, std::string_view list)
{
    count = 0;
    for (const std::string& line : VariableListLines(list)) {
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

int ValidateVariableList(int field, std::string_view list, bool emptyAllowed, bool charactersAllowed, int maxLines)
{
    return ValidateVariableList(programContext(), field, list, emptyAllowed, charactersAllowed, maxLines);
}

} // namespace orvan

#include "analysis/builtin/variable_lists.h"

#include <span>
#include <string>
#include <vector>

#include "analysis/framework/analysis_record.h"
#include "analysis/framework/framework_state.h"
#include "analysis/framework/warnings.h"
#include "analysis/kit/string_helpers.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;


// The lines of a list that hold at least one character: a carriage return ends a line, line
// feeds are skipped.
std::vector<std::string> listLines(std::string_view list)
{
    std::vector<std::string> lines;
    std::string line;
    for (char c : list) {
        if (c == '\n')
            continue;
        if (c == '\r') {
            if (!line.empty())
                lines.push_back(std::move(line));
            line.clear();
            continue;
        }
        line.push_back(c);
    }
    if (!line.empty())
        lines.push_back(std::move(line));
    return lines;
}

void storeEntries(std::span<records::VariableEntry> table, std::int32_t& count, std::string_view list)
{
    count = 0;
    for (const std::string& line : listLines(list)) {
        if (static_cast<std::size_t>(count) == table.size())
            break;
        table[static_cast<std::size_t>(count++)].expression = TrimRightBlanks(line);
    }
}

}  // namespace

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
    const auto& check = framework().checkVariableField;
    const std::vector<std::string> lines = listLines(list);
    for (const std::string& line : lines)
        if (check && !check(field, line, emptyAllowed ? 1 : 0, charactersAllowed ? 1 : 0))
            return 0;
    if (lines.empty() && !emptyAllowed) {
        ShowWarningFormatted(ids::kFieldBlank, {field});
        return 0;
    }
    if (lines.size() > static_cast<std::size_t>(maxLines < 0 ? 0 : maxLines)) {
        ShowWarningFormatted(ids::kTooManyVariablesInField, {field, maxLines});
        return 0;
    }
    return 1;
}

}  // namespace orvan

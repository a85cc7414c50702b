/*
 * Finds and installs entry sets in a map held by the shared framework state. A lookup goes from
 * code to table row to analysis name to set, and gives null where a step finds nothing. The map
 * stores plain pointers and owns no set.
 */
#include "analysis/builtin/builtin_entries.h"

#include <string>

#include "analysis/framework/framework_state.h"
#include "analysis/framework/procedure_codes.h"

namespace orvan {

std::string_view builtInAnalysisName(int code)
{
    const ProcedureCode* row = findProcedure(code);
    return row && !row->module ? row->prefix : std::string_view();
}

const BuiltInEntries* builtInEntries(int code)
{
    const auto& installed = framework().builtInEntries;
    const std::string_view name = builtInAnalysisName(code);
    if (name.empty())
        return nullptr;
    const auto found = installed.find(name);
    return found == installed.end() ? nullptr : found->second;
}

const BuiltInEntries* installBuiltInEntries(std::string_view analysis, const BuiltInEntries* entries)
{
    auto& installed = framework().builtInEntries;
    const auto found = installed.find(analysis);
    // Read before the map changes, since erasing invalidates the iterator.
    const BuiltInEntries* previous = found == installed.end() ? nullptr : found->second;
    if (entries)
        installed.insert_or_assign(std::string(analysis), entries);
    else if (found != installed.end())
        installed.erase(found);
    return previous;
}

}  // namespace orvan

#include "analysis/framework/analysis_registry.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "analysis/builtin/builtin_entries.h"
#include "analysis/builtin/item_entry.h"
#include "analysis/framework/analysis_record.h"
#include "analysis/framework/procedure_codes.h"

namespace orvan {
namespace {

struct Registered {
    const AnalysisDescriptor* analysis;
    BuiltInEntries entries;
    ProcedureCode procedure;
};

struct Registry {
    std::deque<Registered> rows; // a deque: the entry sets stay where they were installed
    std::vector<const AnalysisDescriptor*> analyses;
};

Registry& registry()
{
    static Registry table;
    return table;
}

// The item entry of every registered analysis: the record's code finds its builders.
int registeredItem(records::PaneView* view, int slot, int item)
{
    const AnalysisRecord* record = analysisRecord(slot);
    const AnalysisDescriptor* analysis = record ? findAnalysis(record->procCode) : nullptr;
    if (!analysis)
        return 0;
    return BuildItem(view, slot, item, analysis->builders, ErrorPanes::ItemShowsIt);
}

} // namespace

BuiltInEntries entriesOf(const AnalysisDescriptor& analysis)
{
    return {nullptr,        nullptr,       analysis.begin, analysis.beginAgain,
            registeredItem, analysis.opts, analysis.vsave, nullptr};
}

const BuiltInEntries& addToRegistry(const AnalysisDescriptor& analysis)
{
    Registry& table = registry();
    auto found = std::find_if(table.rows.begin(), table.rows.end(),
                              [&](const Registered& row) { return row.analysis->procCode == analysis.procCode; });
    if (found == table.rows.end()) {
        table.rows.push_back({});
        found = table.rows.end() - 1;
    }
    found->analysis = &analysis;
    found->entries = entriesOf(analysis);
    found->procedure = ProcedureCode();
    found->procedure.code = analysis.procCode;
    found->procedure.prefix = analysis.name;
    table.analyses.clear();
    for (const Registered& row : table.rows)
        table.analyses.push_back(row.analysis);
    return found->entries;
}

void registerAnalysis(const AnalysisDescriptor& analysis)
{
    installBuiltInEntries(analysis.name, &addToRegistry(analysis));
}

std::span<const AnalysisDescriptor* const> registeredAnalyses()
{
    return registry().analyses;
}

const AnalysisDescriptor* findAnalysis(int procCode)
{
    for (const AnalysisDescriptor* analysis : registry().analyses)
        if (analysis->procCode == procCode)
            return analysis;
    return nullptr;
}

const AnalysisDescriptor* findAnalysisByCommand(int menuCommand)
{
    for (const AnalysisDescriptor* analysis : registry().analyses)
        if (analysis->menuCommand == menuCommand)
            return analysis;
    return nullptr;
}

const ProcedureCode* registeredProcedure(int procCode)
{
    for (const Registered& row : registry().rows)
        if (row.analysis->procCode == procCode)
            return &row.procedure;
    return nullptr;
}

} // namespace orvan

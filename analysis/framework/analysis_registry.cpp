/*
 * Keeps the table of analyses by procedure code and turns each descriptor into the entry points
 * that are called with a slot. Where a descriptor lacks a begin, begin-again or item function, a
 * generic one can stand in, which finds the descriptor again from the slot's record and runs the
 * shared code on it. registerAnalysis fills the table and then installs the entries. The lookups
 * call framework() first, so that the program's own analyses are registered before the table is
 * read.
 */
#include "analysis/framework/analysis_registry.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "analysis/builtin/builtin_entries.h"
#include "analysis/builtin/item_entry.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/framework_state.h"
#include "analysis/framework/procedure_codes.h"
#include "analysis/framework/program_context.h"
#include "commentary/routing.h"
#include "kit/analysis_begin.h"

namespace orvan {
namespace {

struct Registered {
    // Not owned: the descriptor must stay alive as long as it is registered.
    const AnalysisDescriptor* analysis;
    BuiltInEntries entries;
    ProcedureCode procedure;
};

struct Registry {
    std::deque<Registered> rows; // a deque: the entry sets stay where they were installed
    // The descriptors of rows in the same order, kept in contiguous storage because a deque cannot
    // be viewed as a std::span.
    std::vector<const AnalysisDescriptor* > analyses;
};

Registry& registry()
{
    static Registry table;
    return table;
}

// The registered analysis of the slot's record.
const AnalysisDescriptor* analysisOf(int slot)
{
    // Null both for a slot without a record and for a code that is not registered; the three
    // generic entries below then return 0.
    const AnalysisRecord* record = analysisRecord(slot);
    return record ? findAnalysis(record->procCode) : nullptr;
}

// The entries of every registered analysis: the record's code finds its descriptor.
int registeredItem(records::PaneView* view, int slot, int item)
{
    const AnalysisDescriptor* analysis = analysisOf(slot);
    if (!analysis)
        return 0;
    return BuildItem(view, slot, item, analysis->builders,
                     analysis->summaryShowsError ? ErrorPanes::SummaryBuilderShowsIt : ErrorPanes::ItemShowsIt);
}

int registeredBegin(int slot)
{
    const AnalysisDescriptor* analysis = analysisOf(slot);
    // An entry takes only the slot, so newInput is fixed at 1 here; BeginWithNewInput passes
    // another value.
    return analysis ? BeginAnalysis(programContext(), *analysis, slot, 1) : 0;
}

int registeredBeginAgain(int slot)
{
    const AnalysisDescriptor* analysis = analysisOf(slot);
    return analysis ? BeginAnalysisAgain(programContext(), *analysis, slot) : 0;
}

bool declaredBegin(const AnalysisDescriptor& analysis)
{
    return !analysis.begin && analysis.steps.compute;
}

} // namespace

BuiltInEntries entriesOf(const AnalysisDescriptor& analysis)
{
    // The descriptor's own functions win. A descriptor with nothing but steps.compute gets all
    // three generic functions; without steps.compute, a missing begin or beginAgain stays null and
    // callers must test for it. item is always filled.
    BuiltInEntries entries;
    entries.begin = declaredBegin(analysis) ? registeredBegin : analysis.begin;
    entries.beginAgain = !analysis.beginAgain && analysis.steps.compute ? registeredBeginAgain : analysis.beginAgain;
    entries.item = analysis.item ? analysis.item : registeredItem;
    entries.opts = analysis.opts;
    entries.vsave = analysis.vsave;
    entries.exclude = analysis.exclude;
    return entries;
}

int BuildAnalysisItem(records::PaneView* view, int slot, int item)
{
    const AnalysisDescriptor* analysis = analysisOf(slot);
    if (analysis && analysis->item)
        return analysis->item(view, slot, item);
    return registeredItem(view, slot, item);
}

int BeginWithNewInput(int slot, int newInput)
{
    const AnalysisRecord* record = analysisRecord(slot);
    const BuiltInEntries* entries = record ? builtInEntries(record->procCode) : nullptr;
    if (!entries || !entries->begin)
        return 0;
    const AnalysisDescriptor* analysis = analysisOf(slot);
    // Only the generic begin can be replaced by a call that carries newInput. An analysis's own
    // begin takes the slot alone, so newInput is dropped for it.
    if (entries->begin != registeredBegin || !analysis)
        return entries->begin(slot);
    return BeginAnalysis(programContext(), *analysis, slot, newInput);
}

int BeginAgainOf(int slot)
{
    const AnalysisRecord* record = analysisRecord(slot);
    const BuiltInEntries* entries = record ? builtInEntries(record->procCode) : nullptr;
    return entries && entries->beginAgain ? entries->beginAgain(slot) : 0;
}

const BuiltInEntries& addToRegistry(const AnalysisDescriptor& analysis)
{
    // Uses registry() directly, since registeredAnalyses would call framework() in the middle of a
    // registration.
    Registry& table = registry();
    // A second descriptor with the same code takes over the existing row, so the address of its
    // entries stays the same while their contents change.
    auto found = std::find_if(table.rows.begin(), table.rows.end(),
                              [&](const Registered& row) { return row.analysis->procCode == analysis.procCode; });
    if (found == table.rows.end()) {
        table.rows.push_back({});
        // push_back invalidates deque iterators, though not references to the elements, so found
        // is taken anew.
        found = table.rows.end() - 1;
    }
    found->analysis = &analysis;
    found->entries = entriesOf(analysis);
    found->procedure = ProcedureCode();
    found->procedure.code = analysis.procCode;
    found->procedure.prefix = analysis.name;
    // Rebuilt as a whole, because appending would leave the old descriptor of a replaced row in
    // the list. A span from registeredAnalyses must therefore not be kept across a registration.
    table.analyses.clear();
    for (const Registered& row : table.rows)
        table.analyses.push_back(row.analysis);
    notarin::registerCommentary(analysis.procCode, analysis.commentary);
    return found->entries;
}

void registerAnalysis(const AnalysisDescriptor& analysis)
{
    installBuiltInEntries(analysis.name, &addToRegistry(analysis));
}

std::span<const AnalysisDescriptor* const> registeredAnalyses()
{
    (void)framework(); // registers the program's own analyses
    return registry().analyses;
}

const AnalysisDescriptor* findAnalysis(int procCode)
{
    for (const AnalysisDescriptor* analysis : registeredAnalyses())
        if (analysis->procCode == procCode)
            return analysis;
    return nullptr;
}

const AnalysisDescriptor* findAnalysisByCommand(int menuCommand)
{
    // Registration does not check that menu commands are unique; of two analyses with the same
    // command, the one registered first is found.
    for (const AnalysisDescriptor* analysis : registeredAnalyses())
        if (analysis->menuCommand == menuCommand)
            return analysis;
    return nullptr;
}

const ProcedureCode* registeredProcedure(int procCode)
{
    (void)framework();
    // The pointer returned stays valid when more analyses are added, but what it points to changes
    // if the same code is registered again.
    for (const Registered& row : registry().rows)
        if (row.analysis->procCode == procCode)
            return &row.procedure;
    return nullptr;
}

} // namespace orvan

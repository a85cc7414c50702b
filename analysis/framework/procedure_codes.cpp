/*
 * Answers questions about a procedure code from three sources: a compile-time table of the module
 * analyses, the registry of the program's own, and the customer module's table in the framework
 * state. The public functions other than findProcedure test for a customer code first and
 * otherwise go through findProcedure. entryName joins a prefix and a suffix for table rows, but
 * takes customer names as the module wrote them.
 */
#include "analysis/framework/procedure_codes.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "analysis/framework/analysis_registry.h"
#include "analysis/framework/framework_state.h"
#include "records/customer_module.h"
#include "records/module_analyses.h"

namespace orvan {

namespace {

// The analyses of the modules, in the order of their codes; the program's own come from their
// descriptors.
constexpr auto kProcedures = [] {
    // One row for each module analysis, in list order. The list must be ascending by code, because
    // findProcedure searches the rows by halving.
    std::array<ProcedureCode, std::size(records::kModuleAnalyses)> rows{};
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const records::ModuleAnalysis& analysis = *records::kModuleAnalyses[k];
        const records::ModuleEntries& entries = analysis.entries;
        rows[k] = {analysis.code, analysis.module, entries.prefix, entries.variant, entries.opts, entries.beginAgain};
    }
    return rows;
}();

// These suffixes are part of the names looked up in the modules, so a changed spelling makes the
// lookup miss.
constexpr std::string_view suffixOf(EntryKind kind)
{
    switch (kind) {
    case EntryKind::Dialog:
        return "Dialog";
    case EntryKind::Setup:
        return "Setup";
    case EntryKind::Begin:
        return "Begin";
    case EntryKind::BeginAgain:
        return "BeginAgain";
    case EntryKind::Item:
        return "Item";
    case EntryKind::Opts:
        return "Opts";
    case EntryKind::Vsave:
        return "Vsave";
    case EntryKind::Exclude:
        return "Exclude";
    case EntryKind::RedoItem1:
        return "RedoItem1";
    }
        return {};
}

std::string customerEntryName(int code, EntryKind kind)
{
    const auto& state = framework();
    const int index = code - records::kFirstCustomCode;
    // The table describes at most ten procedures; the other customer codes have no record.
    if (index < 0 || index >= std::min(state.customProcedureCount, records::kCustomProcedureCount))
        return {};
    records::CustomEntry entry{};
    switch (kind) {
    case EntryKind::Dialog:
        entry = records::CustomEntry::Dialog;
        break;
    case EntryKind::Setup:
        entry = records::CustomEntry::Setup;
        break;
    case EntryKind::Begin:
        entry = records::CustomEntry::Begin;
        break;
    case EntryKind::BeginAgain:
        entry = records::CustomEntry::BeginAgain;
        break;
    case EntryKind::Item:
        entry = records::CustomEntry::Item;
        break;
    case EntryKind::Opts:
        entry = records::CustomEntry::Opts;
        break;
    case EntryKind::Vsave:
        entry = records::CustomEntry::Vsave;
        break;
    case EntryKind::RedoItem1:
        entry = records::CustomEntry::Opts2;
        break;
    case EntryKind::Exclude:
        return {};
    }
    // The kind's enum value is the index into entryNames, so CustomEntry must keep the order of
    // the names in the record.
    const auto& name =
        state.customProcedures[static_cast<std::size_t>(index)].entryNames[static_cast<std::size_t>(entry)];
    // The module fills the names; one without its terminator is cut at the field's end.
    return std::string(name, strnlen(name, sizeof name));
}

}  // namespace

const ProcedureCode* findProcedure(int code)
{
    const auto end = kProcedures.end();
    // lower_bound stops at the first row whose code is not less than the one sought, so equality
    // must still be tested: with rows 10 and 20, a search for 15 stops at 20 and goes on to the
    // registry.
    const auto found = std::lower_bound(kProcedures.begin(), end, code,
                                        [](const ProcedureCode& row, int value) { return row.code < value; });
    return found != end && found->code == code ? &*found : registeredProcedure(code);
}

bool isCustomerCode(int code)
{
    return code >= records::kFirstCustomCode && code <= kLastCustomerCode;
}

const ModuleFile* moduleFileOf(int code)
{
    if (isCustomerCode(code))
        return &records::kCustomerModule;
    const auto* row = findProcedure(code);
    return row ? row->module : nullptr;
}

int procedureVariant(int code)
{
    // The first customer code gives 0. The customer record count is not consulted, so a code
    // without a record still gets its distance from the first.
    if (isCustomerCode(code))
        return code - records::kFirstCustomCode;
    const auto* row = findProcedure(code);
    return row ? row->variant : kShortForm;
}

std::string entryName(int code, EntryKind kind)
{
    if (isCustomerCode(code))
        return customerEntryName(code, kind);
    const auto* row = findProcedure(code);
    // A built-in row may have a prefix, but there it names an analysis; the module test keeps it
    // from being turned into an entry name.
    if (!row || !row->module || row->prefix.empty())
        return {};
    std::string_view prefix = row->prefix;
    // With prefix "Abc" and options prefix "Xyz", Opts gives "XyzOpts" while Item stays "AbcItem".
    if (kind == EntryKind::Opts && !row->optsPrefix.empty())
        prefix = row->optsPrefix;
    if (kind == EntryKind::BeginAgain && !row->beginAgainPrefix.empty())
        prefix = row->beginAgainPrefix;
    std::string name(prefix);
    name += suffixOf(kind);
    return name;
}

}  // namespace orvan

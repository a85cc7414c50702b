/*
 * Carries out Save Results and Exclude for the analysis in a slot, and tells whether Save Results
 * applies to it. Each command finds the slot's record, makes it the current one and branches on
 * its procedure code: built-in analyses must be in a list of codes here and have the function in
 * their entry set, while the others are reached through a name built from a prefix and looked up
 * in the window's module. A missing record, window or entry leaves the command without effect.
 */
#include "analysis/framework/command_dispatch.h"

#include <string>
#include <string_view>

#include "analysis/builtin/builtin_entries.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/analysis_window.h"
#include "analysis/framework/framework_state.h"
#include "analysis/framework/module_binding.h"
#include "analysis/framework/procedure_codes.h"
#include "platform/cursor.h"
#include "platform/exceptions.h"
#include "records/crosstab_layout.h"
#include "records/entry_points.h"
#include "records/module_entry_forms.h"
#include "records/multifactor_layout.h"
#include "records/multiple_regression_layout.h"
#include "records/multivariable_layout.h"
#include "records/one_variable_layout.h"
#include "records/oneway_layout.h"
#include "records/simple_regression_layout.h"
#include "records/tabulation_layout.h"

namespace orvan {

namespace {

// For a built-in analysis this list alone decides whether Save Results is enabled, and a vsave
// function whose code is not listed is not called from here. A new built-in analysis that saves
// results needs its code added.
constexpr int kBuiltInSaveCodes[] = {records::onevariable::kProcCode,        records::simpleregression::kProcCode,
                                     records::multipleregression::kProcCode, records::tabulation::kProcCode,
                                     records::multivariable::kProcCode,      records::oneway::kOneWayCode,
                                     records::multifactor::kProcCode,        records::crosstab::kProcCode,
                                     records::oneway::kMultiSampleCode,      records::onevariable::kPairedCode};

constexpr int kBuiltInExcludeCodes[] = {records::simpleregression::kProcCode, records::multipleregression::kProcCode};

template <std::size_t N> bool listed(const int (&codes)[N], int code)
{
    for (int listedCode : codes)
        if (listedCode == code)
            return true;
    return false;
}

// A module analysis' entry names as its layout header declares them; none for another code.
records::ModuleEntries listedEntries(int code)
{
    const records::ModuleAnalysis* analysis = records::findModuleAnalysis(code);
    return analysis ? analysis->entries : records::ModuleEntries();
}

// An empty prefix must give an empty name, not the bare suffix, because callers read an empty name
// as "no entry". A prefix "Abc" with "Vsave" gives "AbcVsave".
std::string entryOrNone(std::string_view prefix, std::string_view suffix)
{
    return prefix.empty() ? std::string() : std::string(prefix) + std::string(suffix);
}

// Customer codes take their name from the general naming rule, all others from the prefix declared
// with their layout.
std::string saveResultsEntry(int code)
{
    if (isCustomerCode(code))
        return entryName(code, EntryKind::Vsave);
    return entryOrNone(listedEntries(code).saveResults, "Vsave");
}

// Null when the slot has no window or the name is empty, so callers need only the one test before
// the call.
template <class Fn> Fn* moduleEntry(int slot, std::string_view name)
{
    const AnalysisWindow* window = analysisWindow(slot);
    return window && !name.empty() ? window->module().find<Fn>(std::string(name)) : nullptr;
}

}  // namespace

void DispatchSaveResults(int slot)
{
    AnalysisRecord* record = analysisRecord(slot);
    if (!record)
        return;
    framework().currentRecord = record;
    platform::WaitCursor wait;
    const int code = record->procCode;
    // The returns inside the lambda leave only the lambda; control still comes back here
    // afterwards.
    platform::runUserAction([&] {
        if (!builtInAnalysisName(code).empty()) {
            const BuiltInEntries* entries = builtInEntries(code);
            if (listed(kBuiltInSaveCodes, code) && entries && entries->vsave)
                entries->vsave(slot);
            return;
        }
        if (auto* entry = moduleEntry<records::VsaveEntry>(slot, saveResultsEntry(code)))
            entry(slot);
    });
}

// Answers from the code and the entry name without asking the module, so true does not promise
// that the module exports the entry.
bool HasSaveResults(int slot)
{
    const AnalysisRecord* record = analysisRecord(slot);
    if (!record)
        return false;
    const int code = record->procCode;
    if (!builtInAnalysisName(code).empty())
        return listed(kBuiltInSaveCodes, code);
    return !saveResultsEntry(code).empty();
}

void DispatchExclude(int slot, int row)
{
    AnalysisRecord* record = analysisRecord(slot);
    if (!record)
        return;
    framework().currentRecord = record;
    const int code = record->procCode;
    platform::runUserAction([&] {
        if (!builtInAnalysisName(code).empty()) {
            const BuiltInEntries* entries = builtInEntries(code);
            if (listed(kBuiltInExcludeCodes, code) && entries && entries->exclude)
                entries->exclude(slot, row);
        } else {
            // The quality charts' entry serves every other code.
            const std::string_view prefix = listedEntries(code).exclude;
            const std::string name = entryOrNone(prefix.empty() ? records::kSharedExcludePrefix : prefix, "Exclude");
            if (auto* entry = moduleEntry<records::ExcludeEntry>(slot, name))
                entry(slot, row);
        }
    });
    // Runs whichever branch was taken, even if no entry was found. The record is used again here,
    // so an exclude entry must not close its analysis.
    record->UpdateAllViews(nullptr, 0, nullptr);
}

}  // namespace orvan

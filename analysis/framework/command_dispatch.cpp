#include "analysis/framework/command_dispatch.h"

#include <string>
#include <string_view>

#include "analysis/builtin/builtin_entries.h"
#include "analysis/framework/analysis_record.h"
#include "analysis/framework/analysis_window.h"
#include "analysis/framework/framework_state.h"
#include "analysis/framework/module_binding.h"
#include "analysis/framework/procedure_codes.h"
#include "platform/cursor.h"
#include "records/entry_points.h"

namespace orvan {
namespace {

struct CodeEntry {
    int code;
    std::string_view name;
};

constexpr int kBuiltInSaveCodes[] = {1616, 1632, 1728, 1808, 1856, 1888, 1904, 1920, 1930, 2682};

constexpr CodeEntry kModuleSaveEntries[] = {
    {1978, "VchartVsave"},     {1994, "VchartVsave"},   {2010, "VchartVsave"},   {2026, "VchartVsave"},
    {2042, "VchartVsave"},     {2058, "VchartVsave"},   {2074, "VchartVsave"},   {2090, "VchartVsave"},
    {2106, "VchartVsave"},     {2122, "VchartVsave"},   {2138, "VchartVsave"},   {2154, "MvchartVsave"},
    {2170, "GageSetVsave"},    {2202, "VchartVsave"},   {2218, "VchartVsave"},   {2234, "VchartVsave"},
    {2282, "TSDescribeVsave"}, {2298, "TSSmoothVsave"}, {2314, "TSFcastVsave"},  {2330, "TSDecompVsave"},
    {2426, "DOEFitVsave"},     {2442, "DOEFitVsave"},   {2458, "ClusterVsave"},  {2474, "FactorVsave"},
    {2490, "PcompVsave"},      {2506, "CanonVsave"},    {2522, "DiscrimVsave"},  {2554, "PregVsave"},
    {2570, "VarcompVsave"},    {2650, "ProbdistVsave"}, {2714, "GLMVsave"},      {2730, "CalibrateVsave"},
    {2746, "CompregVsave"},    {2762, "RegselVsave"},   {2778, "NonlinVsave"},   {2794, "RidgeregVsave"},
    {2810, "LogisticVsave"},   {2890, "RowwiseVsave"},  {3032, "CodebookVsave"},
};

constexpr int kBuiltInExcludeCodes[] = {1632, 1728};

constexpr CodeEntry kModuleExcludeEntries[] = {
    {2154, "MvchartExclude"},   {2554, "PregExclude"},     {2714, "GLMExclude"},
    {2730, "CalibrateExclude"}, {2746, "CompregExclude"},  {2762, "RegselExclude"},
    {2778, "NonlinExclude"},    {2794, "RidgeregExclude"}, {2810, "LogisticExclude"},
};
// The quality charts' entry serves every other code.
constexpr std::string_view kOtherExcludeEntry = "VchartExclude";

template <std::size_t N> bool listed(const int (&codes)[N], int code)
{
    for (int listedCode : codes)
        if (listedCode == code)
            return true;
    return false;
}

template <std::size_t N> std::string_view nameFor(const CodeEntry (&entries)[N], int code)
{
    for (const auto& entry : entries)
        if (entry.code == code)
            return entry.name;
    return {};
}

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
    if (!builtInAnalysisName(code).empty()) {
        const BuiltInEntries* entries = builtInEntries(code);
        if (listed(kBuiltInSaveCodes, code) && entries && entries->vsave)
            entries->vsave(slot);
        return;
    }
    const std::string name =
        isCustomerCode(code) ? entryName(code, EntryKind::Vsave) : std::string(nameFor(kModuleSaveEntries, code));
    if (auto* entry = moduleEntry<records::VsaveEntry>(slot, name))
        entry(slot);
}

bool HasSaveResults(int slot)
{
    const AnalysisRecord* record = analysisRecord(slot);
    if (!record)
        return false;
    const int code = record->procCode;
    if (!builtInAnalysisName(code).empty())
        return listed(kBuiltInSaveCodes, code);
    if (isCustomerCode(code))
        return !entryName(code, EntryKind::Vsave).empty();
    return !nameFor(kModuleSaveEntries, code).empty();
}

void DispatchExclude(int slot, int row)
{
    AnalysisRecord* record = analysisRecord(slot);
    if (!record)
        return;
    framework().currentRecord = record;
    const int code = record->procCode;
    if (!builtInAnalysisName(code).empty()) {
        const BuiltInEntries* entries = builtInEntries(code);
        if (listed(kBuiltInExcludeCodes, code) && entries && entries->exclude)
            entries->exclude(slot, row);
    } else {
        std::string_view name = nameFor(kModuleExcludeEntries, code);
        if (name.empty())
            name = kOtherExcludeEntry;
        if (auto* entry = moduleEntry<records::ExcludeEntry>(slot, name))
            entry(slot, row);
    }
    record->UpdateAllViews(nullptr, 0, nullptr);
}

}  // namespace orvan

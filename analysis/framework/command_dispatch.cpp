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
#include "records/crosstab_layout.h"
#include "records/entry_points.h"
#include "records/glm_layout.h"
#include "records/module_analyses_layout.h"
#include "records/multifactor_layout.h"
#include "records/multiple_regression_layout.h"
#include "records/multivariable_layout.h"
#include "records/one_variable_layout.h"
#include "records/oneway_layout.h"
#include "records/simple_regression_layout.h"
#include "records/tabulation_layout.h"

namespace orvan {

namespace ma = records::module_analyses;
namespace {

struct CodeEntry {
    int code;
    std::string_view name;
};

constexpr int kBuiltInSaveCodes[] = {
    records::onevariable::kProcCode, records::simpleregression::kProcCode, records::multipleregression::kProcCode,
    records::tabulation::kProcCode, records::multivariable::kProcCode, records::oneway::kOneWayCode,
    records::multifactor::kProcCode, records::crosstab::kProcCode, records::oneway::kMultiSampleCode,
    records::onevariable::kPairedCode};

constexpr CodeEntry kModuleSaveEntries[] = {
    {ma::kXbarRChartCode, "VchartVsave"},
    {ma::kXbarSChartCode, "VchartVsave"},
    {ma::kXbarS2ChartCode, "VchartVsave"},
    {ma::kIndividualsChartCode, "VchartVsave"},
    {ma::kPChartCode, "VchartVsave"},
    {ma::kNpChartCode, "VchartVsave"},
    {ma::kUChartCode, "VchartVsave"},
    {ma::kCChartCode, "VchartVsave"},
    {ma::kMovingAverageChartCode, "VchartVsave"},
    {ma::kEwmaChartCode, "VchartVsave"},
    {ma::kCusumChartCode, "VchartVsave"},
    {ma::kMultivariateChartCode, "MvchartVsave"},
    {ma::kGageSetupCode, "GageSetVsave"},
    {ma::kEwmaIndividualsCode, "VchartVsave"},
    {ma::kCusumIndividualsCode, "VchartVsave"},
    {ma::kMovingAverageIndividualsCode, "VchartVsave"},
    {ma::kTimeDescribeCode, "TSDescribeVsave"},
    {ma::kSmoothingCode, "TSSmoothVsave"},
    {ma::kForecastingCode, "TSFcastVsave"},
    {ma::kDecompositionCode, "TSDecompVsave"},
    {ma::kExperimentCode, "DOEFitVsave"},
    {ma::kMixtureExperimentCode, "DOEFitVsave"},
    {ma::kClusterCode, "ClusterVsave"},
    {ma::kFactorCode, "FactorVsave"},
    {ma::kPrincipalComponentsCode, "PcompVsave"},
    {ma::kCanonicalCode, "CanonVsave"},
    {ma::kDiscriminantCode, "DiscrimVsave"},
    {ma::kPolynomialCode, "PregVsave"},
    {ma::kVarianceComponentsCode, "VarcompVsave"},
    {ma::kProbabilityCode, "ProbdistVsave"},
    {records::glm::kGlmProcCode, "GLMVsave"},
    {ma::kCalibrationCode, "CalibrateVsave"},
    {ma::kCompareLinesCode, "CompregVsave"},
    {ma::kModelSelectionCode, "RegselVsave"},
    {ma::kNonlinearCode, "NonlinVsave"},
    {ma::kRidgeCode, "RidgeregVsave"},
    {ma::kLogisticCode, "LogisticVsave"},
    {ma::kRowwiseCode, "RowwiseVsave"},
    {ma::kSubsetCode, "CodebookVsave"},
};

constexpr int kBuiltInExcludeCodes[] = {records::simpleregression::kProcCode, records::multipleregression::kProcCode};

constexpr CodeEntry kModuleExcludeEntries[] = {
    {ma::kMultivariateChartCode, "MvchartExclude"},
    {ma::kPolynomialCode, "PregExclude"},
    {records::glm::kGlmProcCode, "GLMExclude"},
    {ma::kCalibrationCode, "CalibrateExclude"},
    {ma::kCompareLinesCode, "CompregExclude"},
    {ma::kModelSelectionCode, "RegselExclude"},
    {ma::kNonlinearCode, "NonlinExclude"},
    {ma::kRidgeCode, "RidgeregExclude"},
    {ma::kLogisticCode, "LogisticExclude"},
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

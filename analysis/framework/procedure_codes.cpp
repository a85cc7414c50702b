#include "analysis/framework/procedure_codes.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "analysis/framework/analysis_registry.h"
#include "analysis/framework/framework_state.h"
#include "records/customer_module.h"
#include "records/glm_layout.h"
#include "records/module_analyses_layout.h"

namespace orvan {

namespace ma = records::module_analyses;
namespace {

constexpr ModuleFile kTervale{"tervale.dll", "IsBase3Loaded", "Base3SetAddedText", "CallBase3Interpret"};
constexpr ModuleFile kQuental{"quental.dll", "IsQualityLoaded", "QualSetAddedText", "CallQualityInterpret"};
constexpr ModuleFile kSevorn{"sevorn.dll", "IsTimeLoaded", "TimeSetAddedText", "CallTimeInterpret"};
constexpr ModuleFile kDumarel{"dumarel.dll", "IsDoeLoaded", "DoeSetAddedText", "CallDoeInterpret"};
constexpr ModuleFile kPolmare{"polmare.dll", "IsMultvLoaded", "MultvSetAddedText", "CallMultvInterpret"};
constexpr ModuleFile kYarnel{"yarnel.dll", "IsCustomLoaded", "CustomSetAddedText", "CallCustomInterpret"};
constexpr ModuleFile kDuvale{"duvale.dll", "IsBase2Loaded", "Base2SetAddedText", "CallBase2Interpret"};
constexpr ModuleFile kBriskel{"briskel.dll", "IsModelLoaded", "ModelSetAddedText", "CallModelInterpret"};

constexpr ProcedureCode inModule(int code, const ModuleFile& module, std::string_view prefix, int variant = kShortForm,
                                 std::string_view optsPrefix = {}, std::string_view beginAgainPrefix = {})
{
    return {code, &module, prefix, variant, optsPrefix, beginAgainPrefix};
}

// The analyses of the modules, sorted by code; the program's own come from their descriptors.
constexpr ProcedureCode kProcedures[] = {
    inModule(ma::kUncensoredCode, kTervale, "Uncensored", 0),
    inModule(ma::kParetoCode, kQuental, "Pareto"),
    inModule(ma::kCapabilityCode, kQuental, "Capable"),
    inModule(ma::kXbarRChartCode, kQuental, "Vchart", 0),
    inModule(ma::kXbarSChartCode, kQuental, "Vchart", 1),
    inModule(ma::kXbarS2ChartCode, kQuental, "Vchart", 2),
    inModule(ma::kIndividualsChartCode, kQuental, "Vchart", 3),
    inModule(ma::kPChartCode, kQuental, "Vchart", 4, "Achart"),
    inModule(ma::kNpChartCode, kQuental, "Vchart", 5, "Achart"),
    inModule(ma::kUChartCode, kQuental, "Vchart", 6, "Achart"),
    inModule(ma::kCChartCode, kQuental, "Vchart", 7, "Achart"),
    inModule(ma::kMovingAverageChartCode, kQuental, "Vchart", 11),
    inModule(ma::kEwmaChartCode, kQuental, "Vchart", 12),
    inModule(ma::kCusumChartCode, kQuental, "Vchart", 13),
    inModule(ma::kMultivariateChartCode, kQuental, "Mvchart"),
    inModule(ma::kGageSetupCode, kQuental, "GageSet", 0),
    inModule(ma::kQualityCustomChartCode, kQuental, "Custom"),
    inModule(ma::kEwmaIndividualsCode, kQuental, "Vchart", 9),
    inModule(ma::kCusumIndividualsCode, kQuental, "Vchart", 10),
    inModule(ma::kMovingAverageIndividualsCode, kQuental, "Vchart", 8),
    inModule(ma::kGageRangeCode, kQuental, "Gagerr", 1),
    inModule(ma::kGageAverageRangeCode, kQuental, "Gagelong", 2),
    inModule(ma::kTimeDescribeCode, kSevorn, "TSDescribe", 0),
    inModule(ma::kSmoothingCode, kSevorn, "TSSmooth", 1, {}, "TSDescribe"),
    inModule(ma::kForecastingCode, kSevorn, "TSFcast", 3, {}, "TSDescribe"),
    inModule(ma::kDecompositionCode, kSevorn, "TSDecomp", 2, {}, "TSDescribe"),
    inModule(ma::kGageAnovaCode, kQuental, "Gagelong", 3),
    inModule(ma::kTimeSeriesModuleCode, kSevorn, {}),
    inModule(ma::kScreeningDesignCode, kDumarel, "DOEOpen"),
    inModule(ma::kResponseSurfaceDesignCode, kDumarel, "DOEOpen"),
    inModule(ma::kMixtureDesignCode, kDumarel, "DOEOpen"),
    inModule(ma::kExperimentCode, kDumarel, "DOEFit"),
    inModule(ma::kMixtureExperimentCode, kDumarel, "DOEMix", kShortForm, {}, "DOEFit"),
    inModule(ma::kClusterCode, kPolmare, "Cluster"),
    inModule(ma::kFactorCode, kPolmare, "Factor"),
    inModule(ma::kPrincipalComponentsCode, kPolmare, "Pcomp"),
    inModule(ma::kCanonicalCode, kPolmare, "Canon"),
    inModule(ma::kDiscriminantCode, kPolmare, "Discrim"),
    inModule(ma::kPolynomialCode, kDuvale, "Preg", 0),
    inModule(ma::kVarianceComponentsCode, kDuvale, "Varcomp", 0),
    inModule(ma::kOneSampleTestsCode, kDuvale, "Hyptest1", 0),
    inModule(ma::kTwoSampleTestsCode, kDuvale, "Hyptest2", 0),
    inModule(ma::kOneSampleSizeCode, kDuvale, "Samsize1", 0),
    inModule(ma::kTwoSampleSizeCode, kDuvale, "Samsize2", 0),
    inModule(ma::kProbabilityCode, kDuvale, "Probdist", 0),
    inModule(records::glm::kGlmProcCode, kBriskel, "GLM", 0),
    inModule(ma::kCalibrationCode, kBriskel, "Calibrate", 0),
    inModule(ma::kCompareLinesCode, kBriskel, "Compreg", 0),
    inModule(ma::kModelSelectionCode, kBriskel, "Regsel", 0),
    inModule(ma::kNonlinearCode, kBriskel, "Nonlin", 0),
    inModule(ma::kRidgeCode, kBriskel, "Ridgereg", 0),
    inModule(ma::kLogisticCode, kBriskel, "Logistic", 0),
    inModule(ma::kResponseSurfacesCode, kTervale, "Surfplot", 0),
    inModule(ma::kDotDiagramCode, kTervale, "DotDiagram", 0),
    inModule(ma::kBubbleChartCode, kTervale, "BubbleChart", 0),
    inModule(ma::kRowwiseCode, kTervale, "Rowwise", 0),
    inModule(ma::kSubsetCode, kTervale, "Codebook", 0),
    inModule(ma::kCustomChartCode, kTervale, "Custom"),
    inModule(ma::kCensoredCode, kTervale, "Censored", 0),
    inModule(ma::kWeibullCode, kTervale, "Weibull", 0),
    inModule(ma::kLifeIntervalsCode, kTervale, "Life1", 0),
    inModule(ma::kLifeTimesCode, kTervale, "Life2", 0),
};

constexpr bool sortedByCode()
{
    for (std::size_t k = 1; k < std::size(kProcedures); ++k)
        if (kProcedures[k - 1].code >= kProcedures[k].code)
            return false;
    return true;
}
static_assert(sortedByCode());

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
    const auto& name =
        state.customProcedures[static_cast<std::size_t>(index)].entryNames[static_cast<std::size_t>(entry)];
    // The module fills the names; one without its terminator is cut at the field's end.
    return std::string(name, strnlen(name, sizeof name));
}

}  // namespace

const ProcedureCode* findProcedure(int code)
{
    const auto* end = std::end(kProcedures);
    const auto* found = std::lower_bound(std::begin(kProcedures), end, code,
                                         [](const ProcedureCode& row, int value) { return row.code < value; });
    return found != end && found->code == code ? found : registeredProcedure(code);
}

bool isCustomerCode(int code)
{
    return code >= records::kFirstCustomCode && code <= kLastCustomerCode;
}

const ModuleFile* moduleFileOf(int code)
{
    if (isCustomerCode(code))
        return &kYarnel;
    const auto* row = findProcedure(code);
    return row ? row->module : nullptr;
}

int procedureVariant(int code)
{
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
    if (!row || !row->module || row->prefix.empty())
        return {};
    std::string_view prefix = row->prefix;
    if (kind == EntryKind::Opts && !row->optsPrefix.empty())
        prefix = row->optsPrefix;
    if (kind == EntryKind::BeginAgain && !row->beginAgainPrefix.empty())
        prefix = row->beginAgainPrefix;
    std::string name(prefix);
    name += suffixOf(kind);
    return name;
}

}  // namespace orvan

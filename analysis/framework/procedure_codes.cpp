#include "analysis/framework/procedure_codes.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "analysis/framework/analysis_registry.h"
#include "analysis/framework/framework_state.h"
#include "records/customer_module.h"

namespace orvan {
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
    inModule(1648, kTervale, "Uncensored", 0),                    // uncensored data (distribution fitting)
    inModule(1946, kQuental, "Pareto"),                           // Pareto analysis
    inModule(1962, kQuental, "Capable"),                          // process capability analysis
    inModule(1978, kQuental, "Vchart", 0),                        // X-bar and R chart
    inModule(1994, kQuental, "Vchart", 1),                        // X-bar and S chart
    inModule(2010, kQuental, "Vchart", 2),                        // X-bar and S-squared chart
    inModule(2026, kQuental, "Vchart", 3),                        // individuals chart
    inModule(2042, kQuental, "Vchart", 4, "Achart"),              // p chart
    inModule(2058, kQuental, "Vchart", 5, "Achart"),              // np chart
    inModule(2074, kQuental, "Vchart", 6, "Achart"),              // u chart
    inModule(2090, kQuental, "Vchart", 7, "Achart"),              // c chart
    inModule(2106, kQuental, "Vchart", 11),                       // moving-average chart
    inModule(2122, kQuental, "Vchart", 12),                       // EWMA chart
    inModule(2138, kQuental, "Vchart", 13),                       // cumulative-sum chart
    inModule(2154, kQuental, "Mvchart"),                          // multivariate control chart
    inModule(2170, kQuental, "GageSet", 0),                       // gage study data set-up
    inModule(2186, kQuental, "Custom"),                           // custom chart
    inModule(2202, kQuental, "Vchart", 9),                        // EWMA individuals chart
    inModule(2218, kQuental, "Vchart", 10),                       // cumulative-sum individuals chart
    inModule(2234, kQuental, "Vchart", 8),                        // moving-average individuals chart
    inModule(2250, kQuental, "Gagerr", 1),                        // gage study, range method
    inModule(2266, kQuental, "Gagelong", 2),                      // gage study, average-and-range method
    inModule(2282, kSevorn, "TSDescribe", 0),                     // time series, descriptive methods
    inModule(2298, kSevorn, "TSSmooth", 1, {}, "TSDescribe"),     // smoothing
    inModule(2314, kSevorn, "TSFcast", 3, {}, "TSDescribe"),      // forecasting
    inModule(2330, kSevorn, "TSDecomp", 2, {}, "TSDescribe"),     // seasonal decomposition
    inModule(2346, kQuental, "Gagelong", 3),                      // gage study, ANOVA method
    inModule(2362, kSevorn, {}),                                  // selects the time-series module only
    inModule(2378, kDumarel, "DOEOpen"),                          // screening design attributes
    inModule(2394, kDumarel, "DOEOpen"),                          // response-surface design attributes
    inModule(2410, kDumarel, "DOEOpen"),                          // mixture design attributes
    inModule(2426, kDumarel, "DOEFit"),                           // analysis of an experiment
    inModule(2442, kDumarel, "DOEMix", kShortForm, {}, "DOEFit"),  // analysis of a mixture experiment
    inModule(2458, kPolmare, "Cluster"),                          // cluster analysis
    inModule(2474, kPolmare, "Factor"),                           // factor analysis
    inModule(2490, kPolmare, "Pcomp"),                            // principal components
    inModule(2506, kPolmare, "Canon"),                            // canonical correlations
    inModule(2522, kPolmare, "Discrim"),                          // discriminant analysis
    inModule(2554, kDuvale, "Preg", 0),                           // polynomial regression
    inModule(2570, kDuvale, "Varcomp", 0),                        // variance components
    inModule(2586, kDuvale, "Hyptest1", 0),                       // one-sample hypothesis tests
    inModule(2602, kDuvale, "Hyptest2", 0),                       // two-sample hypothesis tests
    inModule(2618, kDuvale, "Samsize1", 0),                       // sample size, one sample
    inModule(2634, kDuvale, "Samsize2", 0),                       // sample size, two samples
    inModule(2650, kDuvale, "Probdist", 0),                       // probability distributions
    inModule(2714, kBriskel, "GLM", 0),                           // general linear models
    inModule(2730, kBriskel, "Calibrate", 0),                     // calibration models
    inModule(2746, kBriskel, "Compreg", 0),                       // comparison of regression lines
    inModule(2762, kBriskel, "Regsel", 0),                        // regression model selection
    inModule(2778, kBriskel, "Nonlin", 0),                        // nonlinear regression
    inModule(2794, kBriskel, "Ridgereg", 0),                      // ridge regression
    inModule(2810, kBriskel, "Logistic", 0),                      // logistic regression
    inModule(2826, kTervale, "Surfplot", 0),                      // response surfaces
    inModule(2842, kTervale, "DotDiagram", 0),                    // dot diagram
    inModule(2858, kTervale, "BubbleChart", 0),                   // bubble chart
    inModule(2890, kTervale, "Rowwise", 0),                       // row-wise statistics
    inModule(3032, kTervale, "Codebook", 0),                      // subset analysis
    inModule(5700, kTervale, "Custom"),                           // custom chart
    inModule(5716, kTervale, "Censored", 0),                      // censored data (distribution fitting)
    inModule(5732, kTervale, "Weibull", 0),                       // Weibull analysis
    inModule(5748, kTervale, "Life1", 0),                         // life tables by intervals
    inModule(5764, kTervale, "Life2", 0),                         // life tables by times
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

#include "commentary/routing.h"

#include <map>

#include "records/glm_layout.h"
#include "records/module_analyses_layout.h"

namespace notarin {

namespace ma = records::module_analyses;
namespace {

std::map<int, records::CommentaryRoute>& registered()
{
    static std::map<int, records::CommentaryRoute> routes;
    return routes;
}

// Codes first to last in steps of step.
struct CodeRange {
    int first;
    int last;
    int step;
    ModuleRoute module;
};

constexpr ModuleRoute kQuality{"quental.dll", "CallQualityInterpret"};
constexpr ModuleRoute kTime{"sevorn.dll", "CallTimeInterpret"};
constexpr ModuleRoute kDesign{"dumarel.dll", "CallDoeInterpret"};
constexpr ModuleRoute kMultivariate{"polmare.dll", "CallMultvInterpret"};
constexpr ModuleRoute kCustomer{"yarnel.dll", "CallCustomInterpret"};
constexpr ModuleRoute kBasic2{"duvale.dll", "CallBase2Interpret"};
constexpr ModuleRoute kRegression{"briskel.dll", "CallModelInterpret"};
constexpr ModuleRoute kBasic3{"tervale.dll", "CallBase3Interpret"};

// The time-series code 2362 and the customer codes past 2547 have no interpreter.
constexpr CodeRange kModuleCodes[] = {
    {ma::kParetoCode, ma::kGageAverageRangeCode, 16, kQuality},
    {ma::kGageAnovaCode, ma::kGageAnovaCode, 1, kQuality},
    {ma::kTimeDescribeCode, ma::kDecompositionCode, 16, kTime},
    {ma::kScreeningDesignCode, ma::kMixtureExperimentCode, 16, kDesign},
    {ma::kClusterCode, ma::kDiscriminantCode, 16, kMultivariate},
    {ma::kFirstCustomCode, 2547, 1, kCustomer},
    {ma::kPolynomialCode, ma::kProbabilityCode, 16, kBasic2},
    {records::glm::kGlmProcCode, ma::kLogisticCode, 16, kRegression},
    {ma::kUncensoredCode, ma::kUncensoredCode, 1, kBasic3},
    {ma::kResponseSurfacesCode, ma::kBubbleChartCode, 16, kBasic3},
    {ma::kRowwiseCode, ma::kRowwiseCode, 1, kBasic3},
    {ma::kSubsetCode, ma::kSubsetCode, 1, kBasic3},
    {ma::kCustomChartCode, ma::kLifeTimesCode, 16, kBasic3},
};

} // namespace

void registerCommentary(int code, const records::CommentaryRoute& route)
{
    if (route.builder)
        registered().insert_or_assign(code, route);
    else
        registered().erase(code);
}

std::optional<BuiltInRoute> builtInRoute(int code, int section)
{
    const auto found = registered().find(code);
    if (found == registered().end())
        return std::nullopt;
    return BuiltInRoute{found->second.builder, found->second.caseOf(section)};
}

std::string buildParagraph(const records::CProcDoc& record, const BuiltInRoute& route)
{
    return route.builder ? route.builder(record, route.caseNumber) : std::string();
}

std::optional<ModuleRoute> moduleRoute(int code)
{
    for (const CodeRange& range : kModuleCodes)
        if (code >= range.first && code <= range.last && (code - range.first) % range.step == 0)
            return range.module;
    return std::nullopt;
}

} // namespace notarin

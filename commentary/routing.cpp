#include "commentary/routing.h"

#include <map>

namespace notarin {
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
    {1946, 2266, 16, kQuality}, {2346, 2346, 1, kQuality},       {2282, 2330, 16, kTime},
    {2378, 2442, 16, kDesign},  {2458, 2522, 16, kMultivariate}, {2538, 2547, 1, kCustomer},
    {2554, 2650, 16, kBasic2},  {2714, 2810, 16, kRegression},   {1648, 1648, 1, kBasic3},
    {2826, 2858, 16, kBasic3},  {2890, 2890, 1, kBasic3},        {3032, 3032, 1, kBasic3},
    {5700, 5764, 16, kBasic3},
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

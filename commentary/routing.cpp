#include "commentary/routing.h"

#include <array>
#include <utility>

#include "commentary/multiple_regression_text.h"
#include "commentary/crosstab_text.h"
#include "commentary/tabulation_text.h"
#include "commentary/multifactor_text.h"
#include "commentary/one_variable_text.h"
#include "commentary/simple_regression_text.h"
#include "commentary/multivariable_text.h"
#include "commentary/oneway_text.h"
#include "commentary/plot_text.h"
#include "commentary/two_sample_text.h"

namespace notarin {
namespace {

// A code's case: a fixed case, or the section plus an offset, with up to two sections mapped to
// cases of their own.
struct CodeRoute {
    int code;
    Family family;
    int fixedCase = 0; // nonzero: every section gives this case
    int offset = 0;
    std::array<std::pair<int, int>, 2> remapped{}; // section, case
};

constexpr CodeRoute kBuiltIn[] = {
    {1616, Family::OneVariable},
    {1632, Family::SimpleRegression},
    {1664, Family::OneVariable, 0, 0, {{{1, 21}, {9, 26}}}},
    {1680, Family::OneVariable, 0, 0, {{{8, 9}, {1, 22}}}},
    {1696, Family::OneVariable, 0, 0, {{{8, 10}, {1, 24}}}},
    {1712, Family::OneVariable, 0, 0, {{{8, 12}, {1, 23}}}},
    {1728, Family::MultipleRegression},
    {1744, Family::Plot, 1},
    {1760, Family::Plot, 0, 0, {{{1, 2}, {8, 2}}}},
    {1776, Family::Plot, 3},
    {1792, Family::Plot, 4},
    {1808, Family::Tabulation},
    {1824, Family::Plot, 5},
    {1840, Family::Plot, 6},
    {1856, Family::MultipleVariable},
    {1872, Family::TwoSample},
    {1888, Family::OneWay},
    {1904, Family::Multifactor},
    {1920, Family::Crosstab},
    {1930, Family::OneWay, 0, 30},
    {2666, Family::Crosstab, 0, 14},
    {2682, Family::OneVariable, 0, 0, {{{1, 25}, {0, 0}}}},
    {2698, Family::OneWay, 0, 0, {{{1, 21}, {8, 10}}}},
    {2874, Family::Crosstab, 0, 28},
};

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

// The builders in family order; a family whose paragraphs are not written yet has none.
using Builder = std::string(const records::CProcDoc& record, int caseNumber);
constexpr std::array<Builder*, 10> kBuilders = {
    BuildOneVariableText,        // OneVariable
    BuildSimpleRegressionText,   // SimpleRegression
    BuildMultipleRegressionText, // MultipleRegression
    BuildPlotText,               // Plot
    BuildTabulationText,         // Tabulation
    BuildMultipleVariableText,   // MultipleVariable
    BuildTwoSampleText,          // TwoSample
    BuildOneWayText,             // OneWay
    BuildMultifactorText,        // Multifactor
    BuildCrosstabText,           // Crosstab
};
static_assert(static_cast<std::size_t>(Family::Crosstab) + 1 == kBuilders.size());

} // namespace

std::optional<BuiltInRoute> builtInRoute(int code, int section)
{
    for (const CodeRoute& route : kBuiltIn) {
        if (route.code != code)
            continue;
        if (route.fixedCase != 0)
            return BuiltInRoute{route.family, route.fixedCase};
        for (const auto& [from, to] : route.remapped)
            if (to != 0 && from == section)
                return BuiltInRoute{route.family, to};
        return BuiltInRoute{route.family, section + route.offset};
    }
    return std::nullopt;
}

std::string buildParagraph(const records::CProcDoc& record, const BuiltInRoute& route)
{
    Builder* builder = kBuilders[static_cast<std::size_t>(route.family)];
    return builder ? builder(record, route.caseNumber) : std::string();
}

std::optional<ModuleRoute> moduleRoute(int code)
{
    for (const CodeRange& range : kModuleCodes)
        if (code >= range.first && code <= range.last && (code - range.first) % range.step == 0)
            return range.module;
    return std::nullopt;
}

} // namespace notarin

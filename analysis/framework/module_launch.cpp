#include "analysis/framework/module_launch.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>
#include <utility>

#include "analysis/builtin/variable_lists.h"
#include "analysis/framework/framework_state.h"
#include "kit/string_helpers.h"
#include "platform/plugin_library.h"
#include "records/analysis_record.h"
#include "records/entry_points.h"
#include "records/glm_layout.h"
#include "records/module_analyses_layout.h"

namespace orvan {

namespace ma = records::module_analyses;
namespace {

using enum DialogForm;
using enum ClosingStep;
constexpr int N = kShortForm;

// clang-format off
constexpr ModuleLaunch kLaunches[] = {
    // command, code;
    // dialog      prefix        form d  items  setup strings after the title                    begin  closing
    {ma::kParetoCommand, ma::kParetoCode,
     "Pareto",     "Pareto",     S, 0,  2, 2, N,  "V3; V0; V1; V2; Sel",                            0, 0, 0,  None},
    {ma::kCapabilityCommand, ma::kCapabilityCode,
     "Capable",    "Capable",    S, 0,  7, 2, N,  "V0; V1; V2; V3; Sel",                            0, 0, 0,  None},
    {ma::kXbarRChartCommand, ma::kXbarRChartCode,
     "Vchart",     "Vchart",     L, 0,  4, 4, 0,  "V0; V1; V2; V3; V4; Sel",                        2, 0, 1,  None},
    {ma::kXbarSChartCommand, ma::kXbarSChartCode,
     "Vchart",     "Vchart",     L, 1,  4, 4, 1,  "V0; V1; V2; V3; V4; Sel",                        2, 1, 1,  None},
    {ma::kXbarS2ChartCommand, ma::kXbarS2ChartCode,
     "Vchart",     "Vchart",     L, 2,  4, 4, 2,  "V0; V1; V2; V3; V4; Sel",                        2, 2, 1,  None},
    {ma::kIndividualsChartCommand, ma::kIndividualsChartCode,
     "Individ",    "Vchart",     L, 3,  4, 3, 3,  "V0; V4; Sel",                                    2, 3, 1,  None},
    {ma::kPChartCommand, ma::kPChartCode,
     "Achart",     "Vchart",     L, 4,  3, 2, 4,  "V1; V3; V4; Sel",                                2, 4, 1,  None},
    {ma::kNpChartCommand, ma::kNpChartCode,
     "Achart",     "Vchart",     L, 5,  3, 2, 5,  "V1; V3; V4; Sel",                                2, 5, 1,  None},
    {ma::kUChartCommand, ma::kUChartCode,
     "Achart",     "Vchart",     L, 6,  3, 2, 6,  "V1; V3; V4; Sel",                                2, 6, 1,  None},
    {ma::kCChartCommand, ma::kCChartCode,
     "Achart",     "Vchart",     L, 7,  3, 2, 7,  "V1; V4; Sel",                                    2, 7, 1,  None},
    {ma::kMovingAverageChartCommand, ma::kMovingAverageChartCode,
     "Vchart",     "Vchart",     L, 11, 3, 4, 11, "V0; V1; V2; V3; V4; Sel",                        2, 11, 1, None},
    {ma::kEwmaChartCommand, ma::kEwmaChartCode,
     "Vchart",     "Vchart",     L, 12, 3, 4, 12, "V0; V1; V2; V3; V4; Sel",                        2, 12, 1, None},
    {ma::kCusumChartCommand, ma::kCusumChartCode,
     "Vchart",     "Vchart",     L, 13, 2, 2, 13, "V0; V1; V2; V3; V4; Sel",                        2, 13, 1, None},
    {ma::kMovingAverageIndividualsCommand, ma::kMovingAverageIndividualsCode,
     "Individ",    "Vchart",     L, 8,  3, 3, 8,  "V0; V4; Sel",                                    2, 8, 1,  None},
    {ma::kEwmaIndividualsCommand, ma::kEwmaIndividualsCode,
     "Individ",    "Vchart",     L, 9,  3, 3, 9,  "V0; V4; Sel",                                    2, 9, 1,  None},
    {ma::kCusumIndividualsCommand, ma::kCusumIndividualsCode,
     "Individ",    "Vchart",     L, 10, 2, 2, 10, "V0; V4; Sel",                                    2, 10, 1, None},
    {ma::kMultivariateChartCommand, ma::kMultivariateChartCode,
     "Mvchart",    "Mvchart",    M, 0,  2, 2, N,  "V-list; C0; C1; Sel",                            1, 1, 0,  None},
    {ma::kGageSetupCommand, ma::kGageSetupCode,
     "GageSet",    "GageSet",    L, 0,  1, 0, 0,  "V0 .. V17",                                      1, 0, 0,  None},
    {ma::kGageRangeCommand, ma::kGageRangeCode,
     "Gagerr",     "Gagerr",     G, 2,  1, 3, 1,  "V0; V1; Sel",                                    1, 1, 0,  None},
    {ma::kGageAverageRangeCommand, ma::kGageAverageRangeCode,
     "Gagelong",   "Gagelong",   G, 2,  2, 5, 2,  "V0; V1; V2; V3; Sel",                            1, 2, 0,  None},
    {ma::kGageAnovaCommand, ma::kGageAnovaCode,
     "Gagelong",   "Gagelong",   G, 3,  3, 3, 3,  "V0; V1; V2; V3; Sel",                            1, 3, 0,  None},
    {ma::kQualityCustomChartCommand, ma::kQualityCustomChartCode,
     "Custom",     "Custom",     S, 0,  1, 1, N,  "V0; V1; V2",                                     0, 0, 0,  Graph},
    {ma::kTimeDescribeCommand, ma::kTimeDescribeCode,
     "TSDescribe", "TSDescribe", L, 0,  7, 7, 0,  "V0; V1; Sel",                                    1, 0, 0,  None},
    {ma::kSmoothingCommand, ma::kSmoothingCode,
     "TSDescribe", "TSDescribe", L, 1,  2, 2, 1,  "V0; V1; Sel",                                    1, 1, 0,  None},
    {ma::kDecompositionCommand, ma::kDecompositionCode,
     "TSDescribe", "TSDescribe", L, 2,  3, 6, 2,  "V0; V1; Sel",                                    1, 2, 0,  None},
    {ma::kForecastingCommand, ma::kForecastingCode,
     "TSFcast",    "TSDescribe", M, 0,  7, 7, 3,  "V0; V1; Sel",                                    1, 3, 0,  None},
    // The design's analysis: items by the design's class, factor names added by the launcher.
    {ma::kExperimentCommand, ma::kExperimentCode,
     "DOEFit",     "DOEFit",     M, 0,  7, 7, N,  "V0; Sel",                                        0, 0, 0,  None},
    {ma::kClusterCommand, ma::kClusterCode,
     "Cluster",    "Cluster",    M, 0,  4, 4, N,  "C11; V-list; Sel",                               0, 0, 0,  None},
    {ma::kDiscriminantCommand, ma::kDiscriminantCode,
     "Discrim",    "Discrim",    M, 0,  7, 3, N,  "V0; V2; C-list; Sel",                            0, 0, 0,  None},
    {ma::kFactorCommand, ma::kFactorCode,
     "Factor",     "Factor",     M, 0,  4, 5, N,  "C11; V-list; Sel",                               0, 0, 0,  None},
    {ma::kPrincipalComponentsCommand, ma::kPrincipalComponentsCode,
     "Pcomp",      "Pcomp",      M, 0,  3, 7, N,  "C11; V-list; Sel",                               0, 0, 0,  None},
    {ma::kCanonicalCommand, ma::kCanonicalCode,
     "Canon",      "Canon",      M, 0,  2, 1, N,  "C11; V-list; Sel",                               0, 0, 0,  None},
    {ma::kPolynomialCommand, ma::kPolynomialCode,
     "Preg",       "Preg",       L, 0,  7, 5, 0,  "V0; C0; C1; Sel",                                2, 0, 1,  None},
    {ma::kVarianceComponentsCommand, ma::kVarianceComponentsCode,
     "Varcomp",    "Varcomp",    L, 0,  2, 4, 0,  "V0; C-list; Sel",                                2, 0, 0,  None},
    {ma::kOneSampleTestsCommand, ma::kOneSampleTestsCode,
     "Hyptest1",   "Hyptest1",   L, 0,  1, 1, 0,  "",                                               2, 0, 0,  None},
    {ma::kTwoSampleTestsCommand, ma::kTwoSampleTestsCode,
     "Hyptest2",   "Hyptest2",   L, 0,  1, 1, 0,  "",                                               2, 0, 0,  None},
    {ma::kOneSampleSizeCommand, ma::kOneSampleSizeCode,
     "Samsize1",   "Samsize1",   L, 0,  1, 1, 0,  "",                                               2, 0, 0,  None},
    {ma::kTwoSampleSizeCommand, ma::kTwoSampleSizeCode,
     "Samsize2",   "Samsize2",   L, 0,  1, 1, 0,  "",                                               2, 0, 0,  None},
    {ma::kProbabilityCommand, ma::kProbabilityCode,
     "Probdist",   "Probdist",   L, 0,  4, 5, 0,  "",                                               2, 0, 0,  None},
    {records::glm::kGlmCommand, records::glm::kGlmProcCode,
     "GLM",        "GLM",        L, 0,  7, 7, 0,  "C26>V12>V13>V17>V18; C27; C29",                   2, 0, 0,  None},
    {ma::kCalibrationCommand, ma::kCalibrationCode,
     "Calibrate",  "Calibrate",  L, 0,  7, 3, 0,  "V0; V3; C0; C1; Sel",                            2, 0, 0,  None},
    {ma::kCompareLinesCommand, ma::kCompareLinesCode,
     "Compreg",    "Compreg",    L, 0,  6, 3, 0,  "V0; C0; C1; Sel",                                2, 0, 0,  None},
    {ma::kModelSelectionCommand, ma::kModelSelectionCode,
     "Regsel",     "Regsel",     L, 0,  3, 4, 0,  "V0; V3; C-list; Sel",                            2, 0, 0,  None},
    {ma::kNonlinearCommand, ma::kNonlinearCode,
     "Nonlin",     "Nonlin",     L, 0,  5, 5, 0,  "V0; V3; V7>V22>V23>V24>V25; V10 .. V21; C0 ..; Sel", 2, 0, 0, None},
    {ma::kRidgeCommand, ma::kRidgeCode,
     "Ridgereg",   "Ridgereg",   L, 0,  5, 4, 0,  "V0; V3; C-list; Sel",                            2, 0, 0,  None},
    {ma::kLogisticCommand, ma::kLogisticCode,
     "Logistic",   "Logistic",   L, 0,  7, 7, 0,  "V0; V7; C-list; Sel",                            2, 0, 0,  None},
    {ma::kResponseSurfacesCommand, ma::kResponseSurfacesCode,
     "Surfplot",   "Surfplot",   L, 0,  1, 2, 0,  "V0>V1>V2>V3>V4>V5>V6>V7>V8>V9>V10",              2, 0, 0,  None},
    {ma::kRowwiseCommand, ma::kRowwiseCode,
     "Rowwise",    "Rowwise",    L, 0,  3, 6, 0,  "C-list; Sel",                                    2, 0, 0,  None},
    {ma::kSubsetCommand, ma::kSubsetCode,
     "Codebook",   "Codebook",   L, 0,  3, 6, 0,  "C0; C1; C2; Sel",                                2, 0, 0,  None},
    {ma::kDotDiagramCommand, ma::kDotDiagramCode,
     "DotDiagram", "DotDiagram", L, 0,  1, 1, 0,  "V0; Sel",                                        2, 0, 0,  Graph},
    {ma::kBubbleChartCommand, ma::kBubbleChartCode,
     "BubbleChart","BubbleChart",L, 0,  1, 1, 0,  "C0; C1; C2; C3; Sel",                            2, 0, 0,  Graph},
    {ma::kCustomChartCommand, ma::kCustomChartCode,
     "Custom",     "Custom",     S, 0,  1, 1, N,  "V0; V1; V2",                                     0, 0, 0,  Graph},
    {ma::kUncensoredCommand, ma::kUncensoredCode,
     "Uncensored", "Uncensored", L, 0,  7, 7, 0,  "V0; Sel",                                        2, 0, 0,  Layout},
    {ma::kCensoredCommand, ma::kCensoredCode,
     "Censored",   "Censored",   L, 0,  4, 3, 0,  "V0; V1; Sel",                                    2, 0, 0,  Layout},
    {ma::kLifeIntervalsCommand, ma::kLifeIntervalsCode,
     "Life1",      "Life1",      L, 0,  3, 5, 0,  "V0; V1; C-list",                                 2, 0, 0,  Layout},
    {ma::kLifeTimesCommand, ma::kLifeTimesCode,
     "Life2",      "Life2",      L, 0,  3, 3, 0,  "V0; V1; V2; Sel",                                2, 0, 0,  Layout},
    {ma::kWeibullCommand, ma::kWeibullCode,
     "Weibull",    "Weibull",    L, 0,  3, 7, 0,  "V0; V1; V2; Sel",                                2, 0, 0,  Layout},
};
// clang-format on

// A piece of 64 characters: what one entry of the record holds in a Casebook file.
constexpr std::size_t kChainPiece = 64;

// The pieces of `text` between `separator`s, in order. With `withEmptyLast` there is always one
// piece more than separators (a separator at the end leaves an empty last piece); without it an
// empty last piece is dropped.
std::vector<std::string_view> piecesOf(std::string_view text, char separator, bool withEmptyLast = false)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (start < text.size() || (withEmptyLast && start == text.size())) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

// Calls the module's entry `name` of type Entry; false where the module has none.
template <class Entry, class... Args>
bool callEntry(const platform::PluginLibrary& module, const char* name, Args&&... args)
{
    Entry* entry = module.entry<Entry>(name);
    if (entry)
        entry(std::forward<Args>(args)...);
    return entry != nullptr;
}

// The result of the module's dialog entry `name` of type Entry; -1 where the module has none.
template <class Entry, class... Args>
int dialogResult(const platform::PluginLibrary& module, const char* name, Args&&... args)
{
    Entry* entry = module.entry<Entry>(name);
    return entry ? entry(std::forward<Args>(args)...) : -1;
}

std::optional<int> numberAt(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// "V12" or "C0".
std::optional<StringPlacement::Target> targetOf(std::string_view text)
{
    if (text.size() < 2 || (text[0] != 'V' && text[0] != 'C'))
        return std::nullopt;
    const auto index = numberAt(text.substr(1));
    if (!index)
        return std::nullopt;
    return StringPlacement::Target{text[0] == 'C', *index};
}

std::optional<StringPlacement> placementOf(std::string_view piece)
{
    using Kind = StringPlacement::Kind;
    StringPlacement placement;
    if (piece == "Sel") {
        placement.kind = Kind::Selection;
        return placement;
    }
    if (piece == "V-list" || piece == "C-list") {
        placement.kind = Kind::List;
        placement.first.column = piece[0] == 'C';
        return placement;
    }
    if (const auto dots = piece.find(".."); dots != std::string_view::npos) {
        const auto from = targetOf(TrimBlanks(piece.substr(0, dots)));
        const std::string rest = TrimBlanks(piece.substr(dots + 2));
        if (!from)
            return std::nullopt;
        placement.first = *from;
        if (rest.empty()) {
            placement.kind = Kind::ColumnCount;
            return placement;
        }
        const auto to = targetOf(rest);
        if (!to || to->column != from->column || to->index < from->index)
            return std::nullopt;
        placement.kind = Kind::Range;
        placement.last = to->index;
        return placement;
    }
    if (piece.find('>') != std::string_view::npos) {
        placement.kind = Kind::Chain;
        for (const std::string_view link : piecesOf(piece, '>', true)) {
            const auto target = targetOf(TrimBlanks(link));
            if (!target)
                return std::nullopt;
            placement.chain.push_back(*target);
        }
        return placement;
    }
    const auto target = targetOf(piece);
    if (!target)
        return std::nullopt;
    placement.first = *target;
    return placement;
}

// The entry of the record a target names; null beyond its table.
records::VariableEntry* entryOf(records::CProcDoc& record, StringPlacement::Target target)
{
    if (target.index < 0)
        return nullptr;
    const auto index = static_cast<std::size_t>(target.index);
    if (target.column)
        return index < record.columnTable.size() ? &record.columnTable[index] : nullptr;
    return index < record.variableTable.size() ? &record.variableTable[index] : nullptr;
}

void placeChain(records::CProcDoc& record, const std::vector<StringPlacement::Target>& chain, const std::string& text)
{
    std::vector<records::VariableEntry*> entries;
    for (const auto& target : chain)
        if (auto* entry = entryOf(record, target))
            entries.push_back(entry);
    if (entries.empty())
        return;
    for (auto* entry : entries)
        entry->expression.clear();
    entries.front()->expression = text;
    // Each entry keeps 64 characters and hands the rest on; the last keeps what reaches it.
    for (std::size_t k = 0; k + 1 < entries.size(); ++k) {
        std::string& held = entries[k]->expression;
        if (held.size() > kChainPiece) {
            entries[k + 1]->expression = held.substr(kChainPiece);
            held.resize(kChainPiece);
        }
    }
}

} // namespace

const ModuleLaunch* findModuleLaunch(int command)
{
    for (const ModuleLaunch& row : kLaunches)
        if (row.command == command)
            return &row;
    return nullptr;
}

std::span<const ModuleLaunch> moduleLaunches()
{
    return kLaunches;
}

std::vector<StringPlacement> parseStringMap(std::string_view map)
{
    std::vector<StringPlacement> placements;
    for (const std::string_view piece : piecesOf(map, ';'))
        if (const auto placement = placementOf(TrimBlanks(piece)))
            placements.push_back(*placement);
    return placements;
}

std::vector<std::string> splitSetupStrings(const std::string& buffer)
{
    std::vector<std::string> strings;
    for (const std::string_view piece : piecesOf(buffer, '\0'))
        strings.emplace_back(piece);
    return strings;
}

void PlaceSetupStrings(records::CProcDoc& record, int slot, const std::vector<StringPlacement>& placements,
                       const std::vector<std::string>& strings, std::size_t first)
{
    using Kind = StringPlacement::Kind;
    std::size_t next = first;
    const auto take = [&]() {
        const std::size_t k = next++;
        return k < strings.size() ? strings[k] : std::string();
    };
    for (const StringPlacement& placement : placements) {
        switch (placement.kind) {
        case Kind::Entry:
            if (auto* entry = entryOf(record, placement.first))
                entry->expression = take();
            else
                take();
            break;
        case Kind::Selection:
            record.selectionEntry.expression = take();
            break;
        case Kind::List:
            if (placement.first.column)
                StoreColumnEntries(slot, take());
            else
                StoreVariableEntries(slot, take());
            break;
        case Kind::Chain:
            placeChain(record, placement.chain, take());
            break;
        case Kind::Range:
        case Kind::ColumnCount: {
            const int last =
                placement.kind == Kind::Range ? placement.last : placement.first.index + record.columnCount - 1;
            for (int index = placement.first.index; index <= last; ++index) {
                const std::string text = take();
                if (auto* entry = entryOf(record, {placement.first.column, index}))
                    entry->expression = text;
            }
            break;
        }
        }
    }
}

int callDialogEntry(const platform::PluginLibrary& module, const DialogCall& call, int slot,
                    records::COrvanDoc* casebook, int redo)
{
    const auto& state = framework();
    const char* name = call.name.c_str();
    switch (call.form) {
    case L:
        return dialogResult<records::DialogEntryL>(module, name, slot, casebook, state.dataSheetDocument,
                                                   state.dataSheetView, redo, call.variant);
    case M:
        return dialogResult<records::DialogEntryM>(module, name, slot, casebook, state.dataSheetDocument,
                                                   state.dataSheetView, redo);
    case S:
        return dialogResult<records::DialogEntryS>(module, name, slot, casebook, redo);
    case G:
        return dialogResult<records::DialogEntryG>(module, name, slot, casebook, redo, call.variant);
    }
    return -1;
}

bool callSetupEntry(const platform::PluginLibrary& module, const std::string& name, int variant, int slot,
                    records::CProcDoc* record, records::AnalysisFrame* frame, std::string& titleBuffer, int redo)
{
    if (variant == kShortForm)
        return callEntry<records::SetupEntry>(module, name.c_str(), slot, record, frame, titleBuffer, redo);
    return callEntry<records::SetupEntryVariant>(module, name.c_str(), slot, record, frame, titleBuffer, redo, variant);
}

bool callBeginEntry(const platform::PluginLibrary& module, const std::string& name, int slot, int argumentCount, int a,
                    int b)
{
    switch (argumentCount) {
    case 0:
        return callEntry<records::BeginEntry>(module, name.c_str(), slot);
    case 1:
        return callEntry<records::BeginEntry1>(module, name.c_str(), slot, a);
    default:
        return callEntry<records::BeginEntry2>(module, name.c_str(), slot, a, b);
    }
}

} // namespace orvan

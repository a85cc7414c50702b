/*
 * Predicts the fitted response of a regression at a point or over a grid, and reads and stores the
 * plot options, variable ranges and contour range that go with it. The procedure code decides the
 * route: a General Linear Model sums coefficient times design value, while other procedures have
 * their formula rewritten with numbers and evaluated by the gridell parser. That formula has to be
 * prepared before a point is evaluated; the grid function prepares it once for all its points.
 * Facts about a nonlinear fit come through one static reader pointer, and until a reader is
 * installed the fit has no variables and no parameters.
 */
#include "modules/regression/response_model.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>
#include <vector>

#include "datasheet/data_access.h"
#include "datasheet/model_formulas.h"
#include "modules/framework/contour_geometry.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/regression/glm_fit.h"
#include "modules/regression/glm_module.h"
#include "modules/regression/glm_pane_support.h"
#include "modules/regression/nonlin_formula.h"

namespace briskel {
namespace {

using namespace panes;

// Block 2 doubles of the other procedures' twelve variables.
constexpr int kNonlinearLowFirst = 19;
// Each run holds twelve consecutive values, so low takes 19 to 30, high 31 to 42 and hold 43 to
// 54. Raising the number of nonlinear variables would make the runs overlap.
constexpr int kNonlinearHighFirst = 31;
constexpr int kNonlinearHoldFirst = 43;

NonlinearFit noFit(const records::CProcDoc&)
{
    return {};
}

NonlinearFitReader& fitReader()
{
    // Being local to the function, the pointer is initialised on first use, so a reader may be
    // installed even during static initialisation elsewhere.
    static NonlinearFitReader reader = noFit;
    return reader;
}

// Shortest text that reads back as the same double, whatever the locale.
std::string fullPrecision(double value)
{
    char buffer[40];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    // The parentheses keep a negative estimate one operand: with b = -2, a-b becomes a-(-2).
    return "(" + std::string(buffer, end) + ")";
}

int kindOf(const records::CProcDoc& record, int e)
{
    return integerAt(integers(record.columnTable[kBEffectKinds]), e);
}

std::string effectLabel(const records::CProcDoc& record, int e)
{
    const std::string* labels = record.columnTable[kBModelLabels].characters();
    const auto from = static_cast<std::size_t>(e) * kEffectNameWidth;
    // Labels are fixed-width fields in one string. An effect past its end gets an empty label,
    // where substr would throw.
    if (!labels || from >= labels->size())
        return {};
    return modframework::TrimBlanks(labels->substr(from, kEffectNameWidth));
}

} // namespace

int ResponsePaneOf(const records::CProcDoc& record, int item)
{
    return item == (record.procCode == kGlmProcCode ? 11 : 9) ? 0 : 1;
}

ResponsePlotOptions ReadResponseOptions(const records::CProcDoc& record, int pane)
{
    const ResponseWords& w = kResponseWords[pane == 0 ? 0 : 1];
    const auto at = [&](int index) { return record.optionBlock1[static_cast<std::size_t>(index)]; };
    // Divisions and resolution are read through their limits objects; the other words are returned
    // as stored.
    const auto divisions = [&](int index) { return records::kResponseDivisionLimits.read(at(index)); };
    return {at(w.plotType),          at(w.surfaceStyle),
            at(w.contourStyle),      divisions(w.hDivisions),
            divisions(w.vDivisions), records::glm::kContourResolutionLimits.read(at(w.resolution)),
            at(w.display),           at(w.levelCount),
            at(w.selection),         at(w.changed)};
}

void WriteResponseOptions(records::CProcDoc& record, int pane, const ResponsePlotOptions& o)
{
    const ResponseWords& w = kResponseWords[pane == 0 ? 0 : 1];
    const auto set = [&](int index, int value) { record.optionBlock1[static_cast<std::size_t>(index)] = value; };
    set(w.plotType, o.plotType);
    set(w.surfaceStyle, o.surfaceStyle);
    set(w.contourStyle, o.contourStyle);
    set(w.hDivisions, o.hDivisions);
    set(w.vDivisions, o.vDivisions);
    set(w.resolution, o.resolution);
    set(w.display, o.display);
    set(w.levelCount, o.levelCount);
    set(w.selection, o.selection);
    set(w.changed, o.changed);
}

ResponseVariables ResponseVariables::of(const records::CProcDoc& record)
{
    ResponseVariables v;
    v.glm = record.procCode == kGlmProcCode;
    if (v.glm) {
        v.count = std::clamp(word(record, kOptQuantitativeCount), 0, kMaxQuantitativeInPlots);
        // Quantitative variables follow the categorical ones in table B. The upper bound keeps
        // firstEntry + count from passing kBModelText.
        v.firstEntry = std::clamp(word(record, kOptCategoricalCount), 0, kBModelText - v.count);
        v.lowFirst = kValueLowFirst;
        v.highFirst = kValueHighFirst;
        v.holdFirst = kValueHoldFirst;
        // At least one dependent is assumed, so the upper bound d - 1 on the next line cannot fall
        // below zero.
        const int d = std::clamp(word(record, kOptDependentCount), 1, kMaxDependents);
        v.responseIndex = std::clamp(word(record, kOptResponseShown), 0, d - 1);
    } else {
        v.count = std::clamp(fitReader()(record).variables, 0, kMaxNonlinearVariables);
        v.lowFirst = kNonlinearLowFirst;
        v.highFirst = kNonlinearHighFirst;
        v.holdFirst = kNonlinearHoldFirst;
    }
    return v;
}

void SetDefaultHoldValues(records::CProcDoc& record)
{
    const ResponseVariables v = ResponseVariables::of(record);
    for (int i = 0; i < v.count; ++i) {
        const records::VariableEntry& entry = v.entry(record, i);
        double low = entry.minimum, high = entry.maximum, factor = 1.0;
        modframework::ComputeNiceScale(entry.minimum, entry.maximum, low, high, factor);
        // Each of the three is tested on its own, so that a value the user set is never replaced.
        if (record.optionValue(v.lowFirst + i) == kResponseMissing)
            record.setOptionValue(v.lowFirst + i, low);
        if (record.optionValue(v.highFirst + i) == kResponseMissing)
            record.setOptionValue(v.highFirst + i, high);
        // Hold comes last because it is the midpoint of the stored low and high, whether set by
        // the user or just filled in: a user low of 2 with a default high of 10 gives 6.
        if (record.optionValue(v.holdFirst + i) == kResponseMissing)
            record.setOptionValue(v.holdFirst + i,
                                  (record.optionValue(v.lowFirst + i) + record.optionValue(v.highFirst + i)) / 2.0);
    }
}

void SetNonlinearFitReader(NonlinearFitReader reader)
{
    // A null reader restores the empty fit, so the pointer can be called without a test.
    fitReader() = reader ? reader : noFit;
}

std::string FittedFormulaText(const records::CProcDoc& record)
{
    std::string text;
    for (int entry : {7, 22, 23, 24, 25})
        text += record.variableTable[static_cast<std::size_t>(entry)].expression;
    const NonlinearFit fit = fitReader()(record);
    // The shorter of the two lists ends the loop. Estimates go in before the variables, so a name
    // found in both is taken as a parameter.
    for (std::size_t k = 0; k < fit.parameterNames.size() && k < fit.estimates.size(); ++k)
        text =
            ReplaceIdentifier(text, modframework::TrimBlanks(fit.parameterNames[k]), fullPrecision(fit.estimates[k]));
    const int variables = std::clamp(fit.variables, 0, kMaxNonlinearVariables);
    for (int k = 0; k < variables; ++k) {
        const std::string name = modframework::TrimBlanks(record.columnTable[static_cast<std::size_t>(k)].expression);
        // A blank name is skipped but still uses up its k, so the variables after it keep their
        // own placeholder numbers.
        if (!name.empty())
            text = ReplaceIdentifier(text, name, PlaceholderOf(k));
    }
    return text;
}

bool PrepareFittedFormula(const records::CProcDoc& record)
{
    std::vector<std::string> names;
    const int variables = std::clamp(fitReader()(record).variables, 0, kMaxNonlinearVariables);
    for (int k = 0; k < variables; ++k)
        names.push_back(modframework::TrimBlanks(record.columnTable[static_cast<std::size_t>(k)].expression));
    // Blank names stay in the list, so that position k matches placeholder k.
    return gridell::CallModelPreParser(FittedFormulaText(record), names) == 1;
}

double PredictGLMResponse(const double* point, const records::CProcDoc& record)
{
    const Model model(record);
    const ResponseVariables v = ResponseVariables::of(record);
    const GlmResponseResult res = model.response(v.responseIndex);

    GlmInput input;
    input.constant = model.constant;
    for (int k = 0; k < model.c; ++k) {
        input.levelCounts.push_back(integerAt(integers(record.columnTable[kBLevelCounts]), k));
        // Categorical factors come first, each with -1.0 in place of a level number; the
        // quantitative values follow in the order of point.
        input.factors.push_back({-1.0});
    }
    // The point holds kPointVectorSize values, so factors beyond it are entered as missing and not
    // read past its end.
    for (int k = 0; k < model.q; ++k)
        input.factors.push_back({k < kPointVectorSize ? point[k] : kGlmMissing});
    std::vector<GlmEffect> effects;
    for (int e = 0; e < model.ne; ++e) {
        GlmEffect effect;
        effect.label = effectLabel(record, e);
        effect.kind = kindOf(record, e);
        effect.df = integerAt(integers(record.columnTable[kBEffectDf]), e);
        effects.push_back(effect);
    }
    const NestedLevels noNesting;
    // Without this test a model with no columns would return the empty sum 0.0, which looks like a
    // real prediction.
    if (model.p <= 0 || !res.filed)
        return kResponseMissing;
    double mean = 0.0;
    for (int j = 0; j < model.p; ++j) {
        // Aliased columns are passed over before the missing test, so a missing coefficient there
        // does not void the prediction.
        if (model.aliased(j))
            continue;
        const double f = ComputeDesignValue(input, effects, 0, j, noNesting);
        const double b = GlmResponseResult::at(res.coefficients, j);
        // One missing term voids the whole result, since a partial sum would pass for a valid
        // mean.
        if (f == kGlmMissing || b == kGlmMissing)
            return kResponseMissing;
        // Coefficients 2 and 0.5 with design values 1 and 10 give 2 + 5 = 7.
        mean += b * f;
    }
    return mean;
}

double EvaluateModelAt(const double* point, const records::CProcDoc& record)
{
    if (record.procCode == kGlmProcCode)
        return PredictGLMResponse(point, record);
    // A formula that still names data columns gives a value per row: room for all of them.
    static std::vector<double> values;
    // The buffer is static to reuse its storage from point to point, so calls must not overlap. It
    // is zeroed each time.
    values.assign(static_cast<std::size_t>(std::max(gridell::GetNrows(), 0)) + 16, 0.0);
    std::array<double, gridell::kModelParameters> parameters{};
    // The caller's array must hold at least kModelParameters values, however few variables the
    // model has.
    std::copy_n(point, gridell::kModelParameters, parameters.begin());
    if (gridell::CallModelParser(parameters.data(), values.data(), static_cast<int>(values.size()), 0, 0) == 0)
        return kResponseMissing;
    // Only the first row's value is used.
    return values[0];
}

int EvaluateResponseGrid(std::vector<double>& grid, const records::CProcDoc& record, int xIndex, int yIndex, int nx,
                         int ny, std::array<double, kPointVectorSize> point, const GridSpan& span, double& minimum,
                         double& maximum)
{
    // nx divisions have nx + 1 nodes: 10 by 5 divisions give 11 * 6 = 66 values.
    const auto columns = static_cast<std::size_t>(nx + 1);
    grid.assign(columns * static_cast<std::size_t>(ny + 1), kResponseMissing);
    const bool glm = record.procCode == kGlmProcCode;
    // A formula that cannot be prepared leaves every value missing rather than garbage.
    const bool prepared = glm || PrepareFittedFormula(record);
    if (!prepared || nx <= 0 || ny <= 0)
        return 0;
    int present = 0;
    for (int i = 0; i <= nx; ++i)
        for (int j = 0; j <= ny; ++j) {
            // With xLow 2, xExtent 8 and nx 4, i = 3 gives 2 + 24 / 4 = 8. The point is a copy, so
            // the caller's held values stay as they were.
            point[static_cast<std::size_t>(xIndex)] = span.xLow + i * span.xExtent / nx;
            point[static_cast<std::size_t>(yIndex)] = span.yLow + j * span.yExtent / ny;
            const double value = EvaluateModelAt(point.data(), record);
            // With nx 10, node i = 3, j = 2 lands at 3 + 2 * 11 = 25.
            grid[static_cast<std::size_t>(i) + static_cast<std::size_t>(j) * columns] = value;
            if (value == kResponseMissing)
                continue;
            // The first value present replaces whatever the caller passed in; later ones only
            // widen the range.
            if (present++ == 0) {
                minimum = maximum = value;
            } else {
                minimum = std::min(minimum, value);
                maximum = std::max(maximum, value);
            }
        }
    if (!glm)
        gridell::ModelParserCleanup();
    return present;
}

int SetContourLevels(records::CProcDoc& record, double minimum, double maximum, int item, int responseIndex)
{
    const records::VariableEntry& response = record.variableTable[static_cast<std::size_t>(std::max(responseIndex, 0))];
    // Each end is replaced on its own, so a known minimum can be paired with the data maximum.
    if (minimum == kResponseMissing)
        minimum = response.minimum;
    if (maximum == kResponseMissing)
        maximum = response.maximum;
    const int pane = ResponsePaneOf(record, item);
    // The stored From, To and By go in through range, and what it holds after the call is written
    // back. Both panes share these three values; only the level count depends on item.
    modframework::ContourRange range{record.optionValue(kValueContourFrom), record.optionValue(kValueContourTo),
                                     record.optionValue(kValueContourBy)};
    const int count =
        modframework::ComputeContourLevels(minimum, maximum, ReadResponseOptions(record, pane).levelCount, range);
    record.setOptionValue(kValueContourFrom, range.from);
    record.setOptionValue(kValueContourTo, range.to);
    record.setOptionValue(kValueContourBy, range.by);
    return count;
}

} // namespace briskel

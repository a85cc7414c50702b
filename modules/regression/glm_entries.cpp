// The regression module's binding and the nine entries of General Linear Models through which
// the program runs the analysis: input, set-up, computation, panes, options, Save Results,
// the redo of the summary and point exclusion.

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "datasheet/data_access.h"
#include "modules/framework/binding.h"
#include "modules/framework/graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_state.h"
#include "modules/framework/variables.h"
#include "modules/regression/glm_dialogs.h"
#include "modules/regression/glm_comparisons.h"
#include "modules/regression/glm_pane_support.h"
#include "modules/regression/glm_fit.h"
#include "modules/regression/glm_means.h"
#include "modules/regression/glm_model_text.h"
#include "modules/regression/glm_plots.h"
#include "modules/regression/glm_module.h"
#include "modules/regression/glm_save.h"
#include "modules/regression/regression_dialogs.h"
#include "modules/regression/regression_plots.h"
#include "modules/regression/regression_interpret.h"
#include "modules/regression/regression_reports.h"
#include "modules/regression/response_dialogs.h"
#include "modules/regression/response_plots.h"
#include "modules/regression/glm_summary_panes.h"
#include "platform/cursor.h"
#include "platform/message_box.h"
#include "records/analysis_record.h"
#include "records/casebook_record.h"
#include "records/entry_points.h"
#include "records/export.h"
#include "records/pane_view.h"

namespace briskel {
namespace {

namespace mf = modframework;

constexpr int kNoOptions = 1100;
constexpr int kFactorEntryWidth = 20;
constexpr double kUnset = -32768.0;

std::int32_t& word(records::CProcDoc& record, int index)
{
    return record.optionBlock1[static_cast<std::size_t>(index)];
}

void markDirty(records::CProcDoc& record, int first, int last)
{
    for (int item = first; item <= last; ++item)
        record.itemDirty[static_cast<std::size_t>(item - 1)] = 1;
}

void markCasebookModified()
{
    if (records::COrvanDoc* casebook = mf::moduleState().casebook)
        casebook->SetModifiedFlag(true);
}

std::string joinedLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

std::string expressionsOf(const records::CProcDoc& record, bool columns, int first, int count)
{
    std::vector<std::string> lines;
    for (int k = first; k < first + count; ++k) {
        const auto& table = columns ? record.columnTable[static_cast<std::size_t>(k)]
                                    : record.variableTable[static_cast<std::size_t>(k)];
        lines.push_back(mf::TrimBlanks(table.expression));
    }
    return joinedLines(lines);
}

void setDefaults(records::CProcDoc& record)
{
    struct Default {
        int word;
        std::int32_t value;
    };
    static constexpr Default kDefaults[] = {
        {0, 0},   {1, 0},   {2, 1},   {3, 0},   {4, 1},  {5, 0},   {11, 1},  {12, 0},  {13, 0}, {14, 0},
        {15, 1},  {16, 0},  {17, 0},  {18, 0},  {19, 0}, {21, 0},  {22, 0},  {23, 0},  {24, 1}, {25, 0},
        {26, 0},  {27, 1},  {28, 1},  {29, 1},  {31, 0}, {32, 11}, {33, 16}, {34, 16}, {35, 0}, {36, 11},
        {37, 10}, {38, 10}, {39, 10}, {40, 10}, {41, 0}, {42, -2}, {43, 10}, {44, 1},  {45, 1}, {46, 0},
        {50, 0},  {51, 0},  {55, 21}, {56, 21}, {63, 0}, {64, 1},  {65, 0},  {66, 0},  {67, 0}, {68, 0},
    };
    for (const Default& d : kDefaults)
        word(record, d.word) = d.value;
    for (int value : {kValueMeansLevel, kValueComparisonLevel, kValueMeansPlotLevel, kValueCoefficientLevel,
                      kValuePredictionLevel, kValueResidualPlotLevel, kValueInteractionLevel})
        record.setOptionValue(value, 95.0);
    for (int k = kValueLowFirst; k < kValueHoldFirst + kMaxQuantitativeInPlots; ++k)
        record.setOptionValue(k, kUnset);
    for (int k : {kValueContourFrom, kValueContourTo, kValueContourBy})
        record.setOptionValue(k, kUnset);
}

// A two-factor interaction of categorical factors is in the model.
bool hasCategoricalInteraction(const records::CProcDoc& record)
{
    const int c = record.optionBlock1[kOptCategoricalCount];
    for (const std::string& line : textLines(modelTextOf(record))) {
        std::string letters;
        for (char ch : line)
            if (ch >= 'A' && ch <= 'Z')
                letters.push_back(ch);
        if (letters.size() == 2 && line.find('*') != std::string::npos && letters[0] - 'A' < c && letters[1] - 'A' < c)
            return true;
    }
    return false;
}

// The analysis options of item 1: sums of squares, response shown, constant, multivariate tests
// and the error term of every effect. 1 when accepted.
int analysisOptions(records::CProcDoc& record)
{
    CGlmOptionsDlg dialog;
    dialog.type = word(record, kOptTypeIII);
    dialog.response = word(record, kOptResponseShown);
    dialog.multivariate = word(record, kOptMultivariate);
    dialog.constant = word(record, kOptConstant);
    dialog.constantEnabled = word(record, kOptCategoricalCount) == 0 ? 1 : 0;
    const int d = std::clamp<int>(word(record, kOptDependentCount), 0, kMaxDependents);
    for (int j = 0; j < d; ++j)
        dialog.responseNames.push_back(mf::TrimBlanks(record.variableTable[static_cast<std::size_t>(j)].expression));
    for (const std::string& line : textLines(modelTextOf(record)))
        dialog.effectNames.push_back(line.substr(0, kEffectNameWidth));
    if (dialog.effectNames.size() > static_cast<std::size_t>(kMaxEffects))
        dialog.effectNames.resize(kMaxEffects);
    const std::vector<std::int32_t>* codes = record.variableTable[kAErrorTerms].flags();
    for (std::size_t e = 0; e < dialog.effectNames.size(); ++e)
        dialog.codes.push_back(codes && e < codes->size() ? (*codes)[e] : 1);
    if (dialog.doModal() != platform::kIdOk)
        return 0;
    word(record, kOptTypeIII) = dialog.type;
    word(record, kOptResponseShown) = dialog.response;
    word(record, kOptMultivariate) = dialog.multivariate;
    word(record, kOptConstant) = dialog.constant;
    // The codes go into both tables: the fit's and the use vector's, which keeps them.
    std::vector<std::int32_t> kept(256, 1);
    for (std::size_t e = 0; e < dialog.codes.size() && e < kept.size(); ++e)
        kept[e] = dialog.codes[e];
    record.variableTable[kAErrorTerms].data = kept;
    if (std::vector<std::int32_t>* use = record.exclusionEntry.flags(); use && use->size() >= kept.size())
        std::copy(kept.begin(), kept.end(), use->end() - static_cast<std::ptrdiff_t>(kept.size()));
    return 1;
}

int coefficientOptions(records::CProcDoc& record)
{
    CModelCoefficientsOptionsDlg dialog;
    dialog.confidence = record.optionValue(kValueCoefficientLevel);
    dialog.correlations = word(record, kOptCorrelations);
    dialog.intervalType = word(record, kOptIntervalType);
    if (dialog.doModal() != platform::kIdOk)
        return 0;
    record.setOptionValue(kValueCoefficientLevel, dialog.confidence);
    word(record, kOptCorrelations) = dialog.correlations;
    word(record, kOptIntervalType) = dialog.intervalType;
    return 1;
}

// The categorical factors whose main effect is in the model, in model order: the factor list
// of the comparisons dialog, each entry standing for its own factor.
std::vector<int> comparedFactors(const records::CProcDoc& record)
{
    const int c = record.optionBlock1[kOptCategoricalCount];
    std::vector<int> factors;
    for (const std::string& line : textLines(modelTextOf(record)))
        if (line.size() == 1 && line[0] >= 'A' && line[0] - 'A' < c &&
            std::find(factors.begin(), factors.end(), line[0] - 'A') == factors.end())
            factors.push_back(line[0] - 'A');
    return factors;
}

int levelCount(const records::CProcDoc& record, int factor)
{
    const std::vector<std::int32_t>* counts = record.columnTable[kBLevelCounts].flags();
    return counts && factor >= 0 && static_cast<std::size_t>(factor) < counts->size()
               ? (*counts)[static_cast<std::size_t>(factor)]
               : 0;
}

int comparisonOptions(records::CProcDoc& record)
{
    CMultipleComparisonsOptionsDlg dialog;
    const std::vector<int> factors = comparedFactors(record);
    for (int factor : factors)
        dialog.names.push_back(mf::TrimBlanks(record.columnTable[static_cast<std::size_t>(factor)].expression));
    const auto current = std::find(factors.begin(), factors.end(), word(record, kOptComparedFactor));
    dialog.factor = current == factors.end() ? 0 : static_cast<int>(current - factors.begin());
    dialog.confidence = record.optionValue(kValueComparisonLevel);
    dialog.method = word(record, kOptComparisonMethod);
    dialog.type = word(record, kOptComparisonType);
    dialog.control = word(record, kOptControlLevel) + 1;
    dialog.maxControl = std::max(levelCount(record, current == factors.end() ? 0 : *current), 1);
    if (dialog.doModal() != platform::kIdOk)
        return 0;
    word(record, kOptComparisonType) = dialog.type;
    if (dialog.factor >= 0 && static_cast<std::size_t>(dialog.factor) < factors.size())
        word(record, kOptComparedFactor) = factors[static_cast<std::size_t>(dialog.factor)];
    word(record, kOptComparisonMethod) = dialog.method;
    word(record, kOptControlLevel) = dialog.control - 1;
    record.setOptionValue(kValueComparisonLevel, dialog.confidence);
    markCasebookModified();
    if (dialog.type == 2) {
        const int k = levelCount(record, word(record, kOptComparedFactor));
        if (k > 0) {
            std::vector<double> matrix = HypothesisMatrix(record);
            CHypothesisMatrixDlg contrasts;
            contrasts.columns = k;
            contrasts.rows = kHypothesisDoubles / k;
            contrasts.matrix = matrix.data();
            if (contrasts.doModal() == platform::kIdOk)
                SetHypothesisMatrix(record, matrix);
        }
    }
    return 1;
}

int meansPlotOptions(records::CProcDoc& record)
{
    CGlmMeansPlotOptionsDlg dialog;
    int c = std::min<int>(word(record, kOptCategoricalCount), kMaxQuantitativeInPlots);
    const int q = std::min<int>(word(record, kOptQuantitativeCount), kMaxQuantitativeInPlots - c);
    const int allCategorical = word(record, kOptCategoricalCount);
    dialog.categorical = c;
    dialog.quantitative = q;
    for (int k = 0; k < c; ++k)
        dialog.names.push_back(mf::TrimBlanks(record.columnTable[static_cast<std::size_t>(k)].expression));
    for (int k = 0; k < q; ++k) {
        dialog.names.push_back(
            mf::TrimBlanks(record.columnTable[static_cast<std::size_t>(allCategorical + k)].expression));
        dialog.holdValues.push_back(record.optionValue(kValueHoldFirst + k));
    }
    // The list skips the categorical factors beyond the first 16: the stored factor index maps
    // through it.
    const int stored = word(record, kOptMeansFactor);
    dialog.factor = stored < c ? stored : stored >= allCategorical ? c + stored - allCategorical : 0;
    dialog.type = word(record, kOptMeansInterval);
    dialog.confidence = record.optionValue(kValueMeansPlotLevel);
    if (dialog.doModal() != platform::kIdOk)
        return 0;
    word(record, kOptMeansInterval) = dialog.type;
    word(record, kOptMeansFactor) = dialog.factor < c ? dialog.factor : allCategorical + dialog.factor - c;
    record.setOptionValue(kValueMeansPlotLevel, dialog.confidence);
    for (int k = 0; k < q && static_cast<std::size_t>(k) < dialog.holdValues.size(); ++k)
        record.setOptionValue(kValueHoldFirst + k, dialog.holdValues[static_cast<std::size_t>(k)]);
    return 1;
}

int interactionPlotOptions(records::CProcDoc& record)
{
    CInteractionPlotOptionsDlg dialog;
    const panes::Model model(record);
    for (int e : TwoFactorInteractions(record)) {
        const std::vector<int> factors = EffectFactors(record, e);
        dialog.names.push_back(model.factorName(factors[0]) + "*" + model.factorName(factors[1]));
    }
    dialog.confidence = record.optionValue(kValueInteractionLevel);
    dialog.interaction = word(record, kOptInteractionShown);
    dialog.intervalType = word(record, kOptInteractionIntervals);
    dialog.axis = word(record, kOptInteractionAxis);
    if (dialog.doModal() != platform::kIdOk)
        return 0;
    if (dialog.interaction != word(record, kOptInteractionShown) ||
        dialog.intervalType != word(record, kOptInteractionIntervals) ||
        dialog.axis != word(record, kOptInteractionAxis) ||
        dialog.confidence != record.optionValue(kValueInteractionLevel))
        record.keepScaling = 0;
    word(record, kOptInteractionShown) = dialog.interaction;
    word(record, kOptInteractionIntervals) = dialog.intervalType;
    word(record, kOptInteractionAxis) = dialog.axis;
    record.setOptionValue(kValueInteractionLevel, dialog.confidence);
    return 1;
}

} // namespace
} // namespace briskel

ORVAN_MODULE_BINDING(Model, "PELNOR", briskel::ModelInterpret);

using briskel::word;
namespace mf = modframework;

ORVAN_ENTRY void GLMItem(records::PaneView* view, int slot, int item, records::PaneGraphRecord* graph, int variant);

ORVAN_ENTRY int GLMDialog(int slot, records::COrvanDoc* casebook, records::DataSheetDocument* /*sheetDoc*/,
                          records::DataSheetView* /*sheetView*/, int redo, int /*variant*/)
{
    mf::moduleState().casebook = casebook;
    records::CProcDoc* record = redo ? mf::recordOf(slot) : nullptr;
    briskel::CGlmInputDlg input;
    if (record) {
        const int d = std::clamp<int>(word(*record, briskel::kOptDependentCount), 0, briskel::kMaxDependents);
        const int c = word(*record, briskel::kOptCategoricalCount);
        const int q = word(*record, briskel::kOptQuantitativeCount);
        input.texts[briskel::CGlmInputDlg::kDependents] = briskel::expressionsOf(*record, false, 0, d);
        input.texts[briskel::CGlmInputDlg::kCategorical] = briskel::expressionsOf(*record, true, 0, c);
        input.texts[briskel::CGlmInputDlg::kQuantitative] = briskel::expressionsOf(*record, true, c, q);
        input.texts[briskel::CGlmInputDlg::kWeights] = record->variableTable[briskel::kAWeight].expression;
        input.texts[briskel::CGlmInputDlg::kSelection] = record->selectionEntry.expression;
    }
    for (;;) {
        if (input.doModal() != platform::kIdOk)
            return 0;
        briskel::CGlmModelDlg model;
        const std::vector<std::string> categorical =
            briskel::textLines(input.texts[briskel::CGlmInputDlg::kCategorical]);
        const std::vector<std::string> quantitative =
            briskel::textLines(input.texts[briskel::CGlmInputDlg::kQuantitative]);
        int index = 0;
        for (const auto* lines : {&categorical, &quantitative})
            for (const std::string& name : *lines) {
                std::string entry = std::string(1, static_cast<char>('A' + index++)) + ":" + name;
                entry.resize(briskel::CGlmModelDlg::kEntryWidth, ' ');
                model.entries.push_back(entry);
                model.categorical.push_back(lines == &categorical ? 1 : 0);
            }
        model.effects = record ? briskel::modelTextOf(*record) : briskel::ProposedModel(index) + "\r\n";
        if (model.doModal() != platform::kIdOk)
            continue;
        briskel::GlmHandOver& handed = briskel::handOver();
        handed.model = model.effects;
        std::transform(handed.model.begin(), handed.model.end(), handed.model.begin(),
                       [](char ch) { return static_cast<char>(std::toupper(static_cast<unsigned char>(ch))); });
        handed.kinds = model.codes;
        handed.dependents = input.texts[briskel::CGlmInputDlg::kDependents];
        handed.factors = briskel::joinedLines(categorical) + briskel::joinedLines(quantitative);
        handed.weight = input.texts[briskel::CGlmInputDlg::kWeights];
        handed.selection = input.texts[briskel::CGlmInputDlg::kSelection];
        handed.categorical = static_cast<int>(categorical.size());
        handed.quantitative = static_cast<int>(quantitative.size());
        if (record)
            for (int k = briskel::kValueLowFirst; k < briskel::kValueHoldFirst + briskel::kMaxQuantitativeInPlots; ++k)
                record->setOptionValue(k, briskel::kUnset);
        return 1;
    }
}

ORVAN_ENTRY void GLMSetup(int slot, records::CProcDoc* record, records::AnalysisFrame* frame, std::string& titleBuffer,
                          int redo, int /*variant*/)
{
    if (!record || slot < 0 || slot >= records::kAnalysisSlotCount)
        return;
    mf::fileRecord(slot, record, frame);
    records::COrvanDoc* casebook = mf::moduleState().casebook;
    if (casebook) {
        record->rowsAtSetup = casebook->launchRows;
        record->lengthChangedAtSetup = casebook->launchLengthChanged;
        casebook->launchCommand[static_cast<std::size_t>(slot)] = briskel::kGlmCommand;
    }
    record->slot = slot;
    record->procCode = briskel::kGlmProcCode;
    if (!redo && casebook) {
        record->tabularItemCount = casebook->defaultTabularItems;
        record->graphicalItemCount = casebook->defaultGraphicalItems;
        if (casebook->slotHighWater == slot)
            ++casebook->slotHighWater;
    }
    briskel::markCasebookModified();

    const briskel::GlmHandOver& handed = briskel::handOver();
    std::string kinds;
    for (int kind : handed.kinds)
        kinds.push_back(static_cast<char>('0' + std::clamp(kind, 0, 9)));
    const std::string strings[] = {mf::LoadResString(briskel::kGlmProcCode),
                                   handed.dependents,
                                   handed.weight,
                                   handed.factors,
                                   handed.model,
                                   handed.model,
                                   kinds,
                                   handed.selection};
    titleBuffer.clear();
    for (std::size_t k = 0; k < std::size(strings); ++k) {
        if (k > 0)
            titleBuffer.push_back('\0');
        titleBuffer += strings[k];
    }

    const int d = static_cast<int>(briskel::textLines(handed.dependents).size());
    record->variableCount = d;
    record->columnCount = static_cast<std::int32_t>(briskel::textLines(handed.factors).size());
    if (!redo)
        briskel::setDefaults(*record);
    word(*record, briskel::kOptDependentCount) = d;
    word(*record, briskel::kOptCategoricalCount) = handed.categorical;
    word(*record, briskel::kOptQuantitativeCount) = handed.quantitative;
    if (handed.categorical > 0)
        word(*record, briskel::kOptConstant) = 1;
}

ORVAN_ENTRY void GLMBegin(int slot, int /*unused*/, int rebuild)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return;
    record->errorMessageId = 0;
    // Options for text items 1 to 5 and for every graph item but 13.
    record->tabularOptionsMask = 31;
    record->graphicalOptionsMask = 95;
    record->sortedFlag = 0;
    mf::ReloadAuxVariables(slot);

    // The selection decides which rows are fitted (nonzero) and which are only predicted; the
    // variables themselves are read for every row.
    const auto rows = static_cast<std::size_t>(std::max(record->rowsAtSetup, 0));
    std::vector<double> weights(rows, 1.0);
    if (std::vector<double>* selection = record->selectionEntry.numbers()) {
        for (std::size_t row = 0; row < rows && row < selection->size(); ++row) {
            weights[row] = (*selection)[row];
            (*selection)[row] = 1.0;
        }
    }
    record->columnTable[briskel::kBRowWeights].data = std::move(weights);

    const int d = std::clamp<int>(word(*record, briskel::kOptDependentCount), 0, briskel::kMaxDependents);
    const int factors = word(*record, briskel::kOptCategoricalCount) + word(*record, briskel::kOptQuantitativeCount);
    std::vector<records::VariableEntry*> entries;
    for (int j = 0; j < d; ++j)
        entries.push_back(&record->variableTable[static_cast<std::size_t>(j)]);
    for (int k = 0; k < factors && k < briskel::kBModelText; ++k)
        entries.push_back(&record->columnTable[static_cast<std::size_t>(k)]);
    if (!record->variableTable[briskel::kAWeight].expression.empty())
        entries.push_back(&record->variableTable[briskel::kAWeight]);
    else
        record->variableTable[briskel::kAWeight].freeData();
    for (records::VariableEntry* entry : entries)
        if (!mf::LoadVariable(slot, *entry))
            return;

    briskel::markDirty(*record, 1, records::kItemCount);
    if (!record->countedOpen) {
        if (records::COrvanDoc* casebook = mf::moduleState().casebook)
            ++casebook->openAnalysisCount;
        record->countedOpen = 1;
    }
    record->variableCount = 19;
    record->columnCount = 30;
    const platform::WaitCursor wait;
    briskel::GLMCompute(slot, rebuild);
}

ORVAN_ENTRY void GLMBeginAgain(int slot, records::CProcDoc* record, records::AnalysisFrame* frame,
                               records::COrvanDoc* casebook, records::DataSheetDocument* /*sheetDoc*/,
                               records::DataSheetView* /*sheetView*/, int /*variant*/)
{
    if (!record || slot < 0 || slot >= records::kAnalysisSlotCount)
        return;
    mf::fileRecord(slot, record, frame);
    mf::moduleState().casebook = casebook;
    if (casebook) {
        casebook->launchCommand[static_cast<std::size_t>(slot)] = briskel::kGlmCommand;
        casebook->launchSlot = slot;
        casebook->launchRows = gridell::GetNrows();
        casebook->launchLengthChanged = 0;
    }
    // Every variable must still be in the data file.
    const int d = std::clamp<int>(word(*record, briskel::kOptDependentCount), 0, briskel::kMaxDependents);
    const int factors = word(*record, briskel::kOptCategoricalCount) + word(*record, briskel::kOptQuantitativeCount);
    bool present = true;
    for (int j = 0; j < d && present; ++j)
        present = mf::CheckVariableField(0, record->variableTable[static_cast<std::size_t>(j)].expression, 0, 0) != 0;
    present = present && mf::CheckVariableField(0, record->variableTable[briskel::kAWeight].expression, 1, 0) != 0;
    for (int k = 0; k < factors && k < briskel::kBModelText && present; ++k)
        present = mf::CheckVariableField(0, record->columnTable[static_cast<std::size_t>(k)].expression, 0, 1) != 0;
    if (!present) {
        record->errorMessageId = 1025;
        return;
    }
    if (casebook) {
        record->rowsAtSetup = casebook->launchRows;
        record->lengthChangedAtSetup = casebook->launchLengthChanged;
    }
    GLMBegin(slot, 0, 0);
    if (record->lengthChangedAtSetup)
        record->resultBlock.clear();
}

ORVAN_ENTRY void GLMItem(records::PaneView* view, int slot, int item, records::PaneGraphRecord* graph, int /*variant*/)
{
    mf::SetCurrentGraphRecord(graph);
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record || item < 1 || item > records::kItemCount)
        return;
    const platform::WaitCursor wait;
    // The panes' tables are built by their own builders; a failed fit names its reason here.
    if (item == 1 && view)
        mf::StorePaneText(view, slot, item,
                          briskel::WithInterpretation(*record, item, briskel::GlmSummaryText(*record)));
    else if (item == 2 && view)
        mf::StorePaneText(view, slot, item,
                          briskel::WithInterpretation(*record, item, briskel::GlmCoefficientsText(*record)));
    else if (item == 3 && view)
        mf::StorePaneText(view, slot, item, briskel::WithInterpretation(*record, item, briskel::GlmMeansText(*record)));
    else if (item == 4 && view)
        mf::StorePaneText(view, slot, item,
                          briskel::WithInterpretation(*record, item, briskel::GlmComparisonsText(*record)));
    else if (item == 5)
        briskel::BuildReportsPane(view, slot, item);
    else if (item == 6)
        briskel::BuildUnusualResidualsPane(view, slot, item);
    else if (item == 7)
        briskel::BuildInfluentialPointsPane(view, slot, item);
    else if (item == 11 || item == 12)
        briskel::BuildResponsePane(view, slot, item);
    else if (item == 13)
        briskel::BuildObservedVsPredictedPlot(view, slot, item);
    else if (item == 14 && word(*record, briskel::kOptResidualPlotType) == 0)
        briskel::BuildGLMResidualPlot(view, slot, item);
    else if (item == 14 && word(*record, briskel::kOptResidualPlotType) == 1)
        briskel::BuildResidualProbabilityPlot(view, slot, item);
    else if (item == 14)
        briskel::BuildResidualAutocorrelationPlot(view, slot, item);
    else if (item == briskel::kScatterplotItem)
        briskel::BuildGLMScatterplot(view, slot, item);
    else if (item == briskel::kMeansPlotItem)
        briskel::BuildMeansPlot(view, slot, item);
    else if (item == briskel::kInteractionPlotItem)
        briskel::BuildInteractionPlot(view, slot, item);
    if (view)
        view->invalidatePane();
}

ORVAN_ENTRY int GLMOpts(records::PaneView* view, int slot, int item, records::PaneGraphRecord* graph, int /*variant*/,
                        std::string& /*text*/, int* /*index*/)
{
    mf::moduleState().currentGraph = graph;
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 0;
    if (item != 1 && record->errorMessageId != 0)
        return 0;
    if (item == 6 || item == 7 || item == 13 || item < 1 || item > records::kItemCount) {
        mf::ShowInfoById(briskel::kNoOptions);
        return 1;
    }
    if (item == 10 && !briskel::hasCategoricalInteraction(*record))
        return 0;
    if ((item == 11 || item == 12) && word(*record, briskel::kOptQuantitativeCount) < 2) {
        mf::ShowWarning("Cannot create response plot with only one quantitative factor.");
        return 0;
    }
    int accepted = 0;
    if (item == 1)
        accepted = briskel::analysisOptions(*record);
    else if (item == 2)
        accepted = briskel::coefficientOptions(*record);
    else if (item == 11 || item == 12)
        accepted = briskel::RunResponsePlotOptions(*record, item);
    else if (item == 3)
        accepted = briskel::EditConfidenceLevel(*record, 1, briskel::kValueMeansLevel);
    else if (item == 5)
        accepted = briskel::EditReportsOptions(*record, 0);
    else if (item == 14 || item == briskel::kScatterplotItem) {
        std::vector<std::string> factors;
        const int count = word(*record, briskel::kOptCategoricalCount) + word(*record, briskel::kOptQuantitativeCount);
        for (int k = 0; k < count && k < briskel::kBModelText; ++k)
            factors.push_back(mf::TrimBlanks(record->columnTable[static_cast<std::size_t>(k)].expression));
        accepted = item == 14 ? briskel::EditResidualPlotOptions(*record, 2, factors, 0)
                              : briskel::EditScatterplotOptions(*record, briskel::kOptScatterFactor, factors);
    } else if (item == 4)
        accepted = briskel::comparisonOptions(*record);
    else if (item == briskel::kMeansPlotItem)
        accepted = briskel::meansPlotOptions(*record);
    else if (item == briskel::kInteractionPlotItem)
        accepted = briskel::interactionPlotOptions(*record);
    if (!accepted)
        return 0;
    briskel::markCasebookModified();
    record->errorMessageId = 0;
    if (item == 1) {
        const platform::WaitCursor wait;
        briskel::GLMCompute(slot, 0);
    }
    GLMItem(view, slot, item, graph, 0);
    if (item == 1) {
        briskel::markDirty(*record, 2, records::kItemCount);
        record->UpdateAllViews(nullptr, 0, nullptr);
    }
    return 1;
}

ORVAN_ENTRY void GLMVsave(int slot)
{
    if (records::CProcDoc* record = mf::recordOf(slot); record && record->errorMessageId == 0)
        briskel::SaveGlmResults(*record, slot);
}

ORVAN_ENTRY int GLMRedoItem1(records::PaneView* view, int slot, int /*item*/, records::PaneGraphRecord* /*graph*/,
                             int variant, std::string& /*text*/)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 1;
    {
        const platform::WaitCursor wait;
        briskel::GLMCompute(slot, 0);
    }
    GLMItem(view, slot, 1, nullptr, variant);
    briskel::markDirty(*record, 2, records::kItemCount);
    return 1;
}

ORVAN_ENTRY int GLMExclude(int slot, int row)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 1;
    std::vector<std::int32_t>* use = record->exclusionEntry.flags();
    if (use && row >= 1 && row <= record->rowsAtSetup && static_cast<std::size_t>(row) <= use->size()) {
        std::int32_t& flag = (*use)[static_cast<std::size_t>(row - 1)];
        flag = flag ? 0 : 1;
        word(*record, briskel::kOptExcludedCount) += flag ? 1 : -1;
    }
    record->errorMessageId = 0;
    briskel::GLMCompute(slot, 0);
    briskel::markDirty(*record, 1, records::kItemCount);
    return 1;
}

static_assert(std::is_same_v<decltype(GLMDialog), records::DialogEntryL>);
static_assert(std::is_same_v<decltype(GLMSetup), records::SetupEntryVariant>);
static_assert(std::is_same_v<decltype(GLMBegin), records::BeginEntry2>);
static_assert(std::is_same_v<decltype(GLMBeginAgain), records::BeginAgainEntryVariant>);
static_assert(std::is_same_v<decltype(GLMItem), records::ItemEntryVariant>);
static_assert(std::is_same_v<decltype(GLMOpts), records::OptsEntryLong>);
static_assert(std::is_same_v<decltype(GLMVsave), records::VsaveEntry>);
static_assert(std::is_same_v<decltype(GLMRedoItem1), records::RedoItem1Entry>);
static_assert(std::is_same_v<decltype(GLMExclude), records::ExcludeEntry>);

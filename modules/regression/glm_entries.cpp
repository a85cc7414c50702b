// The regression module's binding, and General Linear Models as the program runs it: its
// descriptor (items and their builders, the items with options, the defaults of its option
// words and values, Save Results) and the bodies of its entries, which ORVAN_ANALYSIS_ENTRIES
// exports as GLMDialog, GLMSetup, GLMBegin, GLMBeginAgain, GLMItem, GLMOpts, GLMVsave,
// GLMRedoItem1 and GLMExclude.

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "kit/analysis_begin.h"
#include "kit/module_entries.h"
#include "kit/option_binding.h"
#include "modules/framework/binding.h"
#include "modules/framework/declared_input.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/variables.h"
#include "modules/regression/glm_dialogs.h"
#include "modules/regression/regression_framework.h"
#include "modules/regression/glm_comparisons.h"
#include "modules/regression/glm_pane_support.h"
#include "modules/regression/glm_fit.h"
#include "modules/regression/glm_interpret.h"
#include "modules/regression/glm_input.h"
#include "modules/regression/glm_means.h"
#include "modules/regression/glm_model_text.h"
#include "modules/regression/glm_plots.h"
#include "modules/regression/glm_module.h"
#include "modules/regression/glm_result.h"
#include "modules/regression/regression_save.h"
#include "modules/regression/regression_dialogs.h"
#include "modules/regression/regression_entries.h"
#include "modules/regression/regression_plots.h"
#include "modules/regression/regression_analyses.h"
#include "modules/regression/regression_interpret.h"
#include "modules/regression/regression_reports.h"
#include "modules/regression/response_dialogs.h"
#include "modules/regression/response_plots.h"
#include "modules/regression/glm_summary_panes.h"
#include "modules/regression/record_values.h"
#include "platform/cursor.h"
#include "platform/message_box.h"
#include "records/analysis_record.h"
#include "records/casebook_record.h"
#include "records/entry_points.h"
#include "records/export.h"
#include "records/pane_view.h"
#include "resources/PELNOR/pelnor_ids.h"

namespace ids = resource_ids::pelnor;

namespace briskel {

// The analysis, described below its entries' bodies.
extern const orvan::AnalysisDescriptor kGlmAnalysis;

namespace {

namespace mf = modframework;

constexpr int kFactorEntryWidth = 20;
// Marks an option value that has not been set. The defaults below store it for the response plots'
// ranges, hold values and contour levels, and glmDialog puts it back into the ranges and hold
// values when an analysis is redone.
constexpr double kUnset = -32768.0;

// Returns a reference, so the same call reads an option word or, on the left of an assignment,
// stores it. The index goes to the block unchecked and has to be one of the option word constants.
std::int32_t& word(records::CProcDoc& record, int index)
{
    return record.optionBlock1[static_cast<std::size_t>(index)];
}

// Ends every line with a line break, the last one too: "x" and "y" give "x\r\ny\r\n", and an empty
// list gives an empty string. glmSetup relies on this when it appends the quantitative list
// straight to the categorical one.
std::string joinedLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// A two-factor interaction of categorical factors is in the model.
bool hasCategoricalInteraction(const records::CProcDoc& record)
{
    // Categorical factors get the first letters (glmDialog numbers them before the quantitative
    // ones), so a letter is categorical exactly when its distance from 'A' is below this count.
    const int c = record.optionBlock1[kOptCategoricalCount];
    for (const std::string& line : textLines(modelTextOf(record))) {
        std::string letters;
        for (char ch : line)
            if (ch >= 'A' && ch <= 'Z')
                letters.push_back(ch);
        // With two categorical factors, "A*B" passes because 0 and 1 are both below 2; "A*C" fails
        // because C is 2, and "A*B*C" fails because it has three letters. Two letters without an
        // asterisk do not count as an interaction.
        if (letters.size() == 2 && line.find('*') != std::string::npos && letters[0] - 'A' < c && letters[1] - 'A' < c)
            return true;
    }
    return false;
}

// The options dialogs: the option words and values they show, bound by table.
using AnalysisBinding = orvan::OptionBinding<CGlmOptionsDlg>;
// Only the plain option words are bound here. The error-term codes are a vector in the variable
// table, so analysisOptions carries them in and out through its two callbacks.
constexpr AnalysisBinding kAnalysisBindings[] = {
    AnalysisBinding::Word{&CGlmOptionsDlg::type, kOptTypeIII},
    AnalysisBinding::Word{&CGlmOptionsDlg::response, kOptResponseShown},
    AnalysisBinding::Word{&CGlmOptionsDlg::multivariate, kOptMultivariate},
    AnalysisBinding::Word{&CGlmOptionsDlg::constant, kOptConstant},
};
using CoefficientBinding = orvan::OptionBinding<CModelCoefficientsOptionsDlg>;
constexpr CoefficientBinding kCoefficientBindings[] = {
    CoefficientBinding::Value{&CModelCoefficientsOptionsDlg::confidence, kValueCoefficientLevel},
    CoefficientBinding::Word{&CModelCoefficientsOptionsDlg::correlations, kOptCorrelations},
    CoefficientBinding::Word{&CModelCoefficientsOptionsDlg::intervalType, kOptIntervalType},
};
using ComparisonBinding = orvan::OptionBinding<CMultipleComparisonsOptionsDlg>;
// Type, method, control level and confidence map directly to the record. The factor is left out on
// purpose: the dialog's factor is a position in a filtered list, which comparisonOptions has to
// translate.
constexpr ComparisonBinding kComparisonBindings[] = {
    ComparisonBinding::Word{&CMultipleComparisonsOptionsDlg::type, kOptComparisonType},
    ComparisonBinding::Word{&CMultipleComparisonsOptionsDlg::method, kOptComparisonMethod},
    // The dialog counts the control level from 1.
    ComparisonBinding::Word{&CMultipleComparisonsOptionsDlg::control, kOptControlLevel, 1},
    ComparisonBinding::Value{&CMultipleComparisonsOptionsDlg::confidence, kValueComparisonLevel},
};
using MeansPlotBinding = orvan::OptionBinding<CGlmMeansPlotOptionsDlg>;
// The factor and the hold values are missing here because both need index arithmetic;
// meansPlotOptions moves them in its callbacks.
constexpr MeansPlotBinding kMeansPlotBindings[] = {
    MeansPlotBinding::Word{&CGlmMeansPlotOptionsDlg::type, kOptMeansInterval},
    MeansPlotBinding::Value{&CGlmMeansPlotOptionsDlg::confidence, kValueMeansPlotLevel},
};
using InteractionBinding = orvan::OptionBinding<CInteractionPlotOptionsDlg>;
constexpr InteractionBinding kInteractionBindings[] = {
    InteractionBinding::Word{&CInteractionPlotOptionsDlg::interaction, kOptInteractionShown},
    InteractionBinding::Word{&CInteractionPlotOptionsDlg::intervalType, kOptInteractionIntervals},
    InteractionBinding::Word{&CInteractionPlotOptionsDlg::axis, kOptInteractionAxis},
    InteractionBinding::Value{&CInteractionPlotOptionsDlg::confidence, kValueInteractionLevel},
};

// The analysis options of item 1: sums of squares, response shown, constant, multivariate tests
// and the error term of every effect. 1 when accepted.
int analysisOptions(records::CProcDoc& record)
{
    // Fills what the binding table cannot express: the names shown in the lists, the error-term
    // codes and whether the constant may be changed.
    const auto prepare = [&](CGlmOptionsDlg& dialog) {
        // The constant is open to choice only in a model without categorical factors. This matches
        // glmSetup, which sets the constant word to 1 as soon as there is a categorical factor.
        dialog.constantEnabled = word(record, kOptCategoricalCount) == 0 ? 1 : 0;
        // The clamp keeps the loop inside the dependent variables' entries of the variable table;
        // a negative count lists no responses.
        const int d = std::clamp<int>(word(record, kOptDependentCount), 0, kMaxDependents);
        for (int j = 0; j < d; ++j)
            dialog.responseNames.push_back(
                mf::TrimBlanks(record.variableTable[static_cast<std::size_t>(j)].expression));
        for (const std::string& line : textLines(modelTextOf(record)))
            dialog.effectNames.push_back(mf::TrimBlanks(line.substr(0, kEffectNameWidth)));
        // The names are cut before the codes are collected, so both lists have the same length and
        // a position means the same effect in each.
        if (dialog.effectNames.size() > static_cast<std::size_t>(kMaxEffects))
            dialog.effectNames.resize(kMaxEffects);
        // A code is an index shifted by two: 0 is no error term, 1 the residual, and 4 the effect
        // at position 2. Effects for which the record holds no code yet, or all of them when the
        // table entry has no flags, start with 1, the residual.
        const std::vector<std::int32_t>* codes = record.variableTable[kAErrorTerms].flags();
        for (std::size_t e = 0; e < dialog.effectNames.size(); ++e)
            dialog.codes.push_back(codes && e < codes->size() ? (*codes)[e] : 1);
    };
    // Writes back the codes that the user may have changed in the dialog; the bound words are not
    // its concern.
    const auto storeCodes = [&](const CGlmOptionsDlg& dialog) {
        // The codes go into both tables: the fit's and the use vector's, which keeps them.
        std::vector<std::int32_t> kept(256, 1);
        // The vector has a fixed length of 256 and starts with 1 throughout, so effects beyond the
        // dialog's list keep the residual as their error term.
        for (std::size_t e = 0; e < dialog.codes.size() && e < kept.size(); ++e)
            kept[e] = dialog.codes[e];
        record.variableTable[kAErrorTerms].data = kept;
        // The codes occupy the last 256 elements of the use vector. With 1256 elements they land
        // at 1000 to 1255 and the elements before them are untouched; a vector shorter than 256 is
        // left alone.
        if (std::vector<std::int32_t>* use = record.exclusionEntry.flags(); use && use->size() >= kept.size())
            std::copy(kept.begin(), kept.end(), use->end() - static_cast<std::ptrdiff_t>(kept.size()));
    };
    return orvan::RunBoundDialog<CGlmOptionsDlg>(record, kAnalysisBindings, prepare, storeCodes) ? 1 : 0;
}

// Needs no callbacks, since all three of the dialog's fields are in the binding table.
int coefficientOptions(records::CProcDoc& record)
{
    return orvan::RunBoundDialog<CModelCoefficientsOptionsDlg>(record, kCoefficientBindings) ? 1 : 0;
}

// The categorical factors whose main effect is in the model, in model order: the factor list
// of the comparisons dialog, each entry standing for its own factor.
std::vector<int> comparedFactors(const records::CProcDoc& record)
{
    const int c = record.optionBlock1[kOptCategoricalCount];
    // Only a line of exactly one letter is a main effect. With two categorical factors, the lines
    // B, A, A*B and C give {1, 0}: model order is kept, the interaction is passed over and C is
    // quantitative. A repeated line adds nothing.
    std::vector<int> factors;
    for (const std::string& line : textLines(modelTextOf(record)))
        if (line.size() == 1 && line[0] >= 'A' && line[0] - 'A' < c &&
            std::find(factors.begin(), factors.end(), line[0] - 'A') == factors.end())
            factors.push_back(line[0] - 'A');
    return factors;
}

// Gives 0 when the level counts are not there or the factor is outside them, so callers must allow
// for 0: comparisonOptions raises it to 1 for the control limit and skips the contrast matrix.
int levelCount(const records::CProcDoc& record, int factor)
{
    const std::vector<std::int32_t>* counts = record.columnTable[kBLevelCounts].flags();
    return counts && factor >= 0 && static_cast<std::size_t>(factor) < counts->size()
               ? (*counts)[static_cast<std::size_t>(factor)]
               : 0;
}

int comparisonOptions(records::CProcDoc& record)
{
    // Two numberings meet in this function: the position in this list, which the dialog uses, and
    // the factor's own index, which the record keeps. With factors {0, 2}, a stored 2 opens the
    // dialog at position 1, and choosing position 1 stores 2 again.
    const std::vector<int> factors = comparedFactors(record);
    // Points past the end when the stored factor has no main effect in the model; the dialog then
    // opens on its first entry.
    const auto current = std::find(factors.begin(), factors.end(), word(record, kOptComparedFactor));
    const auto prepare = [&](CMultipleComparisonsOptionsDlg& dialog) {
        for (int factor : factors)
            dialog.names.push_back(mf::TrimBlanks(record.columnTable[static_cast<std::size_t>(factor)].expression));
        dialog.factor = current == factors.end() ? 0 : static_cast<int>(current - factors.begin());
        dialog.maxControl = std::max(levelCount(record, current == factors.end() ? 0 : *current), 1);
    };
    // These outlive the dialog, which exists only inside the bound run. The factor is translated
    // and the type examined after that run has returned.
    int chosen = -1;
    int type = 0;
    const auto takeFactor = [&](const CMultipleComparisonsOptionsDlg& dialog) {
        chosen = dialog.factor;
        type = dialog.type;
    };
    if (!orvan::RunBoundDialog<CMultipleComparisonsOptionsDlg>(record, kComparisonBindings, prepare, takeFactor))
        return 0;
    // The dialog lists the compared factors; the record keeps the factor's own index.
    if (chosen >= 0 && static_cast<std::size_t>(chosen) < factors.size())
        word(record, kOptComparedFactor) = factors[static_cast<std::size_t>(chosen)];
    MarkCasebookModified();
    // Comparison type 2 is the one with the user's own contrasts, so a second dialog follows for
    // their coefficients.
    if (type == 2) {
        // Reads the factor word again, because the number of matrix columns must follow the factor
        // just chosen, not the one the dialog opened with.
        const int k = levelCount(record, word(record, kOptComparedFactor));
        if (k > 0) {
            // The grid edits this local vector through a raw pointer. It is declared before the
            // dialog so that it lives longer, and the record gets the numbers only through
            // SetHypothesisMatrix.
            std::vector<double> matrix = HypothesisMatrix(record);
            CHypothesisMatrixDlg contrasts;
            contrasts.columns = k;
            // Integer division gives as many whole rows as fit in the fixed store, so rows times
            // columns cannot exceed it. For example, a store of 100 doubles and 7 levels would
            // give 14 rows, using 98.
            contrasts.rows = kHypothesisDoubles / k;
            contrasts.matrix = matrix.data();
            // Cancelling here leaves the stored matrix as it was, but the options accepted in the
            // first dialog stay and the function still returns 1.
            if (contrasts.doModal() == platform::kIdOk)
                SetHypothesisMatrix(record, matrix);
        }
    }
    return 1;
}

int meansPlotOptions(records::CProcDoc& record)
{
    // Categorical factors take their places in the list first and quantitative ones get what
    // remains, so the two together stay within the limit.
    const int c = std::min<int>(word(record, kOptCategoricalCount), kMaxQuantitativeInPlots);
    const int q = std::min<int>(word(record, kOptQuantitativeCount), kMaxQuantitativeInPlots - c);
    // The uncapped count is needed as well: in the column table the quantitative factors start
    // after all the categorical ones, not after those that are listed.
    const int allCategorical = word(record, kOptCategoricalCount);
    const auto prepare = [&](CGlmMeansPlotOptionsDlg& dialog) {
        dialog.categorical = c;
        dialog.quantitative = q;
        for (int k = 0; k < c; ++k)
            dialog.names.push_back(mf::TrimBlanks(record.columnTable[static_cast<std::size_t>(k)].expression));
        for (int k = 0; k < q; ++k) {
            dialog.names.push_back(
                mf::TrimBlanks(record.columnTable[static_cast<std::size_t>(allCategorical + k)].expression));
            dialog.holdValues.push_back(record.optionValue(kValueHoldFirst + k));
        }
        // The list skips the categorical factors beyond the first 16: the stored factor index
        // maps through it.
        const int stored = word(record, kOptMeansFactor);
        // A factor that the list leaves out falls back to the first entry. With 18 categorical
        // factors, of which 16 are listed, a stored 17 is neither below 16 nor at least 18 and
        // becomes 0.
        dialog.factor = stored < c ? stored : stored >= allCategorical ? c + stored - allCategorical : 0;
    };
    // The reverse of the mapping above: a position below c is the factor's own index, and later
    // positions count from the first quantitative column. Change the two together, or reopening
    // the dialog would show another factor than the one chosen.
    const auto storeFactorAndHolds = [&](const CGlmMeansPlotOptionsDlg& dialog) {
        word(record, kOptMeansFactor) = dialog.factor < c ? dialog.factor : allCategorical + dialog.factor - c;
        for (int k = 0; k < q && static_cast<std::size_t>(k) < dialog.holdValues.size(); ++k)
            record.setOptionValue(kValueHoldFirst + k, dialog.holdValues[static_cast<std::size_t>(k)]);
    };
    return orvan::RunBoundDialog<CGlmMeansPlotOptionsDlg>(record, kMeansPlotBindings, prepare, storeFactorAndHolds) ? 1
                                                                                                                    : 0;
}

int interactionPlotOptions(records::CProcDoc& record)
{
    const auto prepare = [&](CInteractionPlotOptionsDlg& dialog) {
        const panes::Model model(record);
        // The names follow the order of TwoFactorInteractions, so the bound interaction word is a
        // position in that list and not an effect number of the model.
        for (int e : TwoFactorInteractions(record)) {
            const std::vector<int> factors = EffectFactors(record, e);
            dialog.names.push_back(model.factorName(factors[0]) + "*" + model.factorName(factors[1]));
        }
    };
    // A changed choice draws the plot anew, with scaling of its own.
    const auto changed = [&](const CInteractionPlotOptionsDlg& dialog) {
        // Compares the accepted choices with the record's words, so it has to run while the record
        // still holds the old ones; after the bound fields are written back nothing would differ.
        if (dialog.interaction != word(record, kOptInteractionShown) ||
            dialog.intervalType != word(record, kOptInteractionIntervals) ||
            dialog.axis != word(record, kOptInteractionAxis) ||
            dialog.confidence != record.optionValue(kValueInteractionLevel))
            record.keepScaling = 0;
    };
    return orvan::RunBoundDialog<CInteractionPlotOptionsDlg>(record, kInteractionBindings, prepare, changed) ? 1 : 0;
}

} // namespace
} // namespace briskel

// The bodies of the entries.
namespace {

using briskel::word;
namespace mf = modframework;

// Runs the input dialog and then the model dialog, and returns 1 only when both are accepted.
// Cancelling the model returns to the input dialog with its texts intact, since that object lives
// outside the loop; cancelling the input ends with 0. Nothing is handed over before both are
// accepted, and glmSetup then picks up the hand-over.
int glmDialog(int slot, records::COrvanDoc* casebook, records::DataSheetDocument* /*sheetDoc*/,
              records::DataSheetView* /*sheetView*/, int redo, int /*variant*/)
{
    mf::moduleContext().setCasebook(casebook);
    // Stays null for a new analysis. Later steps test this pointer, not the redo flag, to decide
    // between stored and proposed contents.
    records::CProcDoc* record = redo ? mf::recordOf(slot) : nullptr;
    briskel::CGlmInputDlg input;
    if (record) {
        briskel::FillDeclaredTexts(briskel::kGlmAnalysis, slot, input.texts);
    }
    for (;;) {
        if (input.doModal() != platform::kIdOk)
            return 0;
        briskel::CGlmModelDlg model;
        const std::vector<std::string> categorical =
            briskel::textLines(input.texts[briskel::CGlmInputDlg::kCategorical]);
        const std::vector<std::string> quantitative =
            briskel::textLines(input.texts[briskel::CGlmInputDlg::kQuantitative]);
        // Runs on across both lists, so the letters are continuous: one categorical and two
        // quantitative factors become A, B and C, with kinds 1, 0, 0. The categorical list must
        // come first, because code elsewhere tells the kinds apart by comparing the letter with
        // the categorical count.
        int index = 0;
        for (const auto* lines : {&categorical, &quantitative})
            for (const std::string& name : *lines) {
                // The name keeps its first 20 characters after the letter, and a short entry is
                // padded to that width.
                constexpr auto width = static_cast<std::size_t>(briskel::CGlmModelDlg::kEntryWidth);
                // The width limits the name alone, the letter and colon coming on top: a
                // 25-character name gives an entry of 22 characters, while "A:Batch" with its 7 is
                // padded to 20.
                std::string entry = std::string(1, static_cast<char>('A' + index++)) + ":" + name.substr(0, width);
                if (entry.size() < width)
                    entry.resize(width, ' ');
                model.entries.push_back(entry);
                model.categorical.push_back(lines == &categorical ? 1 : 0);
            }
        // A redo starts from the model stored in the record; a new analysis gets a proposal made
        // from the number of factors alone.
        model.effects = record ? briskel::modelTextOf(*record) : briskel::ProposedModel(index) + "\r\n";
        if (model.doModal() != platform::kIdOk)
            continue;
        briskel::GlmHandOver& handed = briskel::handOver();
        handed.model = model.effects;
        // The model is handed over in capitals because factor letters are looked for as 'A' to
        // 'Z'. The cast to unsigned char is needed: toupper is undefined for negative values,
        // which a plain char can have.
        std::transform(handed.model.begin(), handed.model.end(), handed.model.begin(),
                       [](char ch) { return static_cast<char>(std::toupper(static_cast<unsigned char>(ch))); });
        handed.kinds = model.codes;
        // The factor lists as the model dialog numbered them.
        handed.fields.assign(input.texts.begin(), input.texts.end());
        // The lists are built again from the parsed lines, so every name ends in a line break
        // whatever the ending of the typed text, and their order agrees with the letters.
        handed.fields[briskel::CGlmInputDlg::kCategorical] = briskel::joinedLines(categorical);
        handed.fields[briskel::CGlmInputDlg::kQuantitative] = briskel::joinedLines(quantitative);
        handed.categorical = static_cast<int>(categorical.size());
        // On a redo the factors may have changed, so the low, high and hold values kept by factor
        // position no longer belong to them and are cleared. The one loop covers all three groups,
        // which requires their indices to be contiguous with the hold values last.
        if (record)
            for (int k = briskel::kValueLowFirst; k < briskel::kValueHoldFirst + briskel::kMaxQuantitativeInPlots; ++k)
                record->setOptionValue(k, briskel::kUnset);
        return 1;
    }
}

// The set-up: the title, the dependent variables, the weights, the factors (categorical, then
// quantitative), the model twice, the kinds of its effects and the selection, as strings for the
// program to place; the input fields go where the descriptor declares.
void glmSetup(int slot, records::CProcDoc* record, records::AnalysisFrame* frame, std::string& titleBuffer, int redo,
              int /*variant*/)
{
    using Dlg = briskel::CGlmInputDlg;
    const briskel::GlmHandOver& handed = briskel::handOver();
    // Works on a copy stretched to the full field count, so that every index used below exists
    // even when fewer fields were handed over.
    std::vector<std::string> fields = handed.fields;
    fields.resize(Dlg::kFieldCount);
    std::string kinds;
    // Each code becomes exactly one digit, so a character's position in the string is the position
    // of its code. The clamp keeps it a digit: a code of 12 is written as 9.
    for (int kind : handed.kinds)
        kinds.push_back(static_cast<char>('0' + std::clamp(kind, 0, 9)));
    titleBuffer = briskel::JoinSetupStrings({mf::LoadResString(briskel::kGlmProcCode), fields[Dlg::kDependents],
                                             fields[Dlg::kWeights],
                                             fields[Dlg::kCategorical] + fields[Dlg::kQuantitative], handed.model,
                                             handed.model, kinds, fields[Dlg::kSelection]});
    // The set-up must succeed before the constant word is written. With categorical factors the
    // constant is always in the model, and the options dialog then does not let the user remove
    // it.
    if (mf::SetUpDeclaredInput(briskel::kGlmAnalysis, slot, record, frame, handed.fields, redo) &&
        handed.categorical > 0)
        word(*record, briskel::kOptConstant) = 1;
}

// The text panes, each followed by its Commentator paragraphs.
template <std::string (*Text)(records::CProcDoc&)> int textPane(records::PaneView* view, int slot, int item)
{
    // The text function is a template argument, so each instance has the plain signature of a pane
    // builder and can stand in the table of builders. Without a record or a view nothing is stored
    // and the result is 0.
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record || !view)
        return 0;
    // A failed fit names its reason in item 1 and leaves the others without output.
    return mf::StorePaneText(view, slot, item, briskel::WithInterpretation(*record, item, Text(*record))) ? 1 : 0;
}

// Adapts a plot function without a result to the builders' signature; it reports 1 whatever the
// plot function did.
template <void (*Build)(records::PaneView*, int, int)> int graphPane(records::PaneView* view, int slot, int item)
{
    Build(view, slot, item);
    return 1;
}

// Item 14: the residual plot its options choose.
int residualPlotPane(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 0;
    // Values other than 0 and 1 all lead to the autocorrelation plot. The three plots take their
    // data through the same GlmPlotRows, so only the drawing differs.
    switch (word(*record, briskel::kOptResidualPlotType)) {
    case 0:
        return briskel::BuildGLMResidualPlot(view, slot, item, briskel::GlmPlotRows);
    case 1:
        return briskel::BuildResidualProbabilityPlot(view, slot, item, briskel::GlmPlotRows);
    default:
        return briskel::BuildResidualAutocorrelationPlot(view, slot, item, briskel::GlmPlotRows);
    }
}

// Works in three stages: refuse panes whose options make no sense now, run the dialog that belongs
// to the item, then rebuild. Refusals and a cancelled dialog return before the rebuild, so the
// panes stay as they are.
int glmOptions(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 0;
    // After a failed fit only the analysis options remain open, since they can change the fit
    // itself; the other panes have no output to adjust.
    if (item != 1 && record->errorMessageId != 0)
        return 0;
    // Items 6, 7 and 13 are the ones within 1 to 14 that kGlmItemsWithOptions does not list, so
    // the two places must be changed together. Showing the notice counts as handled and returns 1.
    if (item == 6 || item == 7 || item == 13 || item < 1 || item > records::kItemCount) {
        mf::ShowInfoById(ids::kNoPaneOptions);
        return 1;
    }
    // The interaction plot needs two categorical factors that interact in the model. Without such
    // a pair its options do not open, and no message is shown.
    if (item == 10 && !briskel::hasCategoricalInteraction(*record))
        return 0;
    if ((item == 11 || item == 12) && word(*record, briskel::kOptQuantitativeCount) < 2) {
        mf::ShowWarning("Cannot create response plot with only one quantitative factor.");
        return 0;
    }
    // Stays 0 when the user cancels and also for an item that no branch below handles; both end
    // without a rebuild.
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
        // Factor names are read from the start of the column table, categorical ones first. The
        // loop stops before kBModelText, where the entries are no longer factors.
        const int count = word(*record, briskel::kOptCategoricalCount) + word(*record, briskel::kOptQuantitativeCount);
        for (int k = 0; k < count && k < briskel::kBModelText; ++k)
            factors.push_back(mf::TrimBlanks(record->columnTable[static_cast<std::size_t>(k)].expression));
        accepted = item == 14 ? briskel::EditResidualPlotOptions(*record, ids::kGlmResidualPlotsHelp, factors, 0)
                              : briskel::EditScatterplotOptions(*record, briskel::kOptScatterFactor, factors);
    } else if (item == 4)
        accepted = briskel::comparisonOptions(*record);
    else if (item == briskel::kMeansPlotItem)
        accepted = briskel::meansPlotOptions(*record);
    else if (item == briskel::kInteractionPlotItem)
        accepted = briskel::interactionPlotOptions(*record);
    if (!accepted)
        return 0;
    // Receives GLMCompute along with the item, as some options change the fit and not just the way
    // a pane is shown.
    briskel::RebuildAfterOptions(briskel::kGlmAnalysis, *record, view, slot, item, briskel::GLMCompute);
    // The means plot and the two response plots hold the quantitative factors at the same values.
    if (briskel::MarkSharingItemsDirty(*record, item,
                                       {briskel::kMeansPlotItem, briskel::kSurfacePlotItem, briskel::kContourPlotItem}))
        record->UpdateAllViews(nullptr, 0, nullptr);
    return 1;
}

void glmSave(int slot)
{
    // Does nothing when the slot has no record or its fit failed, as there are then no results to
    // save.
    if (records::CProcDoc* record = mf::recordOf(slot); record && record->errorMessageId == 0)
        briskel::SaveGlmResults(*record, slot);
}

// Fits again and rebuilds the summary at once, while the other panes are only marked and wait for
// their turn. A slot without a record also returns 1.
int glmRedoItem1(records::PaneView* view, int slot, int /*item*/, records::PaneGraphRecord* /*graph*/, int /*variant*/,
                 std::string& /*text*/)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 1;
    {
        // The inner block limits the wait cursor to the fit; it ends before the pane is built.
        const platform::WaitCursor wait;
        briskel::GLMCompute(slot, 0);
    }
    orvan::BuildModuleItem(briskel::kGlmAnalysis, view, slot, 1, nullptr);
    // Starts at 2 because item 1 has just been built. glmExclude builds nothing itself and
    // therefore marks from 1.
    briskel::MarkItemsDirty(*record, 2, records::kItemCount);
    return 1;
}

// Changes the state of one row, fits again and marks every pane, the summary included, since each
// depends on the rows used.
int glmExclude(int slot, int row)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 1;
    briskel::ToggleExcludedRow(*record, row, briskel::kOptExcludedCount);
    // Cleared before the fit so that an error from the earlier set of rows does not stand for the
    // new one. While it is nonzero glmSave refuses to work, and so do the options of every item
    // but the first.
    record->errorMessageId = 0;
    briskel::GLMCompute(slot, 0);
    briskel::MarkItemsDirty(*record, 1, records::kItemCount);
    return 1;
}

} // namespace

namespace briskel {
namespace {

// The selection decides which rows are fitted (nonzero) and which are only predicted; the
// variables themselves are read for every row.
bool loadGlmInput(orvan::AnalysisContext& context, records::CProcDoc& record, int slot)
{
    // A negative row count is treated as zero, which gives an empty weight column instead of a
    // huge size after the conversion.
    const auto rows = static_cast<std::size_t>(std::max(record.rowsAtSetup, 0));
    // Rows start with weight 1, so an analysis without a selection fits them all, and rows beyond
    // the end of a shorter selection are fitted too.
    std::vector<double> weights(rows, 1.0);
    if (std::vector<double>* selection = record.selectionEntry.numbers()) {
        for (std::size_t row = 0; row < rows && row < selection->size(); ++row) {
            // The selection moves into the weights and is itself set to 1. A selection of 1, 0, 1
            // leaves weights 1, 0, 1 and a selection of 1, 1, 1. This must precede the loading of
            // the columns, or the unselected rows would not be read and could not be predicted.
            weights[row] = (*selection)[row];
            (*selection)[row] = 1.0;
        }
    }
    record.columnTable[kBRowWeights].data = std::move(weights);
    return orvan::LoadInputColumns(context, record, kGlmInput, slot) != 0;
}

// The fit reads the whole tables.
bool glmInputLoaded(orvan::AnalysisContext& /*context*/, records::CProcDoc& record, int /*newInput*/)
{
    record.variableCount = 19;
    record.columnCount = 30;
    return true;
}

void computeGlm(int slot, int rebuild)
{
    GLMCompute(slot, rebuild);
}

// Position decides the item: the first entry builds item 1 and the fourteenth item 14. Inserting
// or moving an entry shifts the numbers that glmOptions tests and kGlmItemsWithOptions lists.
constexpr orvan::PaneBuilder kGlmBuilders[] = {
    textPane<GlmSummaryText>,
    textPane<GlmCoefficientsText>,
    textPane<GlmMeansText>,
    textPane<GlmComparisonsText>,
    SharedReports<GlmReportRows>::reports,
    SharedReports<GlmReportRows>::unusualResiduals,
    SharedReports<GlmReportRows>::influentialPoints,
    // Each graph pane then hands its paragraphs to the Commentator.
    GraphPaneWithCommentary<graphPane<BuildGLMScatterplot>>,
    GraphPaneWithCommentary<graphPane<BuildMeansPlot>>,
    GraphPaneWithCommentary<graphPane<BuildInteractionPlot>>,
    // A response plot asks for its paragraphs itself, only when it drew the plot.
    BuildResponsePane,
    BuildResponsePane,
    GraphPaneWithCommentary<SharedPlots<GlmPlotRows>::observedVsPredicted>,
    GraphPaneWithCommentary<residualPlotPane>,
};
// The complement of the items that glmOptions answers with its notice: 6, 7 and 13 are missing
// here.
constexpr int kGlmItemsWithOptions[] = {1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 14};
// Defaults are in the record's terms, not the dialogs': the control level 0 appears as 1 in the
// comparisons dialog, whose binding adds the offset. The factor words start at 0, the first
// factor.
constexpr orvan::OptionWordDefault kGlmWordDefaults[] = {
    {kOptResponseShown, 0},
    {kOptMultivariate, 0},
    {kOptConstant, 1},
    {kOptInteractionAxis, 0},
    {kOptTypeIII, 1},
    {kOptInteractionShown, 0},
    {kOptResidualKind, 1},
    {kOptNotRead, 0},
    {kOptScatterFactor, 0},
    {kOptIntervalType, 0},
    {kOptMeansInterval, 1},
    {kOptMeansFactor, 0},
    {kOptCorrelations, 0},
    {kOptComparisonType, 0},
    {kOptControlLevel, 0},
    {kOptComparedFactor, 0},
    {kOptComparisonMethod, 0},
    {kOptReportsObserved, 0},
    {kOptReportsFitted, 1},
    {kOptReportsResidual, 0},
    {kOptReportsStudentized, 0},
    {kOptReportsForecastError, 1},
    {kOptReportsForecastLimits, 1},
    {kOptReportsMeanLimits, 1},
    {kOptResponseDisplay1, 0},
    {kOptContourLevels1, 11},
    {kOptResponseFactors1, 16},
    {kOptResponseFactors2, 16},
    {kOptResponseDisplay2, 0},
    {kOptContourLevels2, 11},
    {kOptDivisionsAcross1, 10},
    {kOptDivisionsUp1, 10},
    {kOptDivisionsAcross2, 10},
    {kOptDivisionsUp2, 10},
    {kOptResidualPlotType, 0},
    {kOptResidualAxis, -2},
    {kOptResidualLags, 10},
    {kOptProbabilityVertical, 1},
    {kOptProbabilityLine, 1},
    {kOptInteractionIntervals, 0},
    {kOptResponseChanged1, 0},
    {kOptResponseChanged2, 0},
    {kOptContourResolution1, 21},
    {kOptContourResolution2, 21},
    {kOptResponsePlotType1, 0},
    {kOptResponsePlotType2, 1},
    {kOptSurfaceStyle1, 0},
    {kOptSurfaceStyle2, 0},
    {kOptContourStyle1, 0},
    {kOptContourStyle2, 0},
};
// Every confidence level 95 percent; the response plots' low, high and hold values and the
// contour levels unset.
constexpr auto kGlmValueDefaults = [] {
    // The size is the sum of what the loops below write: 7 levels, three groups of per-factor
    // values and 3 contour values, or 58 with 16 factors per group. Writing past the end would
    // stop compilation, as this is evaluated at compile time; writing too few would leave zeroed
    // entries at the end.
    std::array<orvan::OptionValueDefault, 7 + 3 * kMaxQuantitativeInPlots + 3> values{};
    std::size_t n = 0;
    for (int level : {kValueMeansLevel, kValueComparisonLevel, kValueMeansPlotLevel, kValueCoefficientLevel,
                      kValuePredictionLevel, kValueResidualPlotLevel, kValueInteractionLevel})
        values[n++] = {level, 95.0};
    // One pass from the first low value to the last hold value; it fills the three groups exactly
    // only while their indices follow each other without gaps.
    for (int k = kValueLowFirst; k < kValueHoldFirst + kMaxQuantitativeInPlots; ++k)
        values[n++] = {k, kUnset};
    for (int k : {kValueContourFrom, kValueContourTo, kValueContourBy})
        values[n++] = {k, kUnset};
    return values;
}();
// The entries and the descriptor refer to each other: the begin templates take kGlmAnalysis as an
// argument, and the descriptor points back here. The extern declaration near the top makes this
// possible.
constexpr orvan::ModuleEntrySet kGlmEntries{
    .dialog = glmDialog,
    .setup = glmSetup,
    .begin = BeginEntry<kGlmAnalysis>,
    .beginAgain = BeginAgainEntry<kGlmAnalysis>,
    .redoItem1 = glmRedoItem1,
    .exclude = glmExclude,
    .enterPane = modframework::SetCurrentGraphRecord,
};

} // namespace

// Being const at namespace scope, this would be private to the file without the earlier extern
// declaration. The tables it names are linked by item number, so item lists, builders and the list
// of items with options have to agree.
const orvan::AnalysisDescriptor kGlmAnalysis{
    .name = "GLM",
    .procCode = kGlmProcCode,
    .menuCommand = kGlmCommand,
    .textItems = kGlmTextItems,
    .graphItems = kGlmGraphItems,
    .builders = kGlmBuilders,
    .itemsWithOptions = kGlmItemsWithOptions,
    .lastOptionWord = kOptLastOption,
    .wordDefaults = kGlmWordDefaults,
    .valueDefaults = kGlmValueDefaults,
    .saveResultsLabels = kGlmSavedResults,
    .input = kGlmInput,
    .steps = {.compute = computeGlm, .load = loadGlmInput, .loaded = glmInputLoaded, .keepsPointMarks = true},
    .opts = glmOptions,
    .vsave = glmSave,
    .commentary = {GlmCommentary},
    .module = &kGlmEntries,
};

} // namespace briskel

ORVAN_MODULE_BINDING(Model, "PELNOR", briskel::kModelAnalyses);
ORVAN_ANALYSIS_ENTRIES(GLM, briskel::kGlmAnalysis);

namespace {

// The module's start: its dialogs' digits, and the Commentator behind its panes' paragraphs.
const bool regressionStarted = [] {
    // Runs during static initialisation, when the module is loaded and before its entries can be
    // called. The constant exists only to trigger these calls; its value is not used.
    briskel::UseRegressionConventions();
    modframework::moduleContext().useCommentator(briskel::AskCommentator);
    return true;
}();

} // namespace

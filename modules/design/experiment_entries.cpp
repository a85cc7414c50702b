// The analysis of a designed experiment (menu command 32904): the entries the program calls,
// one procedure for the screening and response-surface analysis and the mixture analysis, told
// apart by the procedure code its Setup stores.

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "datasheet/data_access.h"
#include "datasheet/experiment_file.h"
#include "kit/analysis_input.h"
#include "kit/module_entries.h"
#include "modules/design/design_analyses.h"
#include "modules/design/effect_terms.h"
#include "modules/design/effects_fit.h"
#include "modules/design/experiment_analysis.h"
#include "modules/design/experiment_dialogs.h"
#include "modules/design/experiment_fields.h"
#include "modules/design/experiment_graphs.h"
#include "modules/design/experiment_input.h"
#include "modules/framework/declared_input.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/variables.h"
#include "platform/cursor.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "records/casebook_record.h"
#include "records/entry_points.h"
#include "records/experiment_layout.h"
#include "records/export.h"
#include "records/pane_view.h"
#include "resources/FENWIX/fenwix_ids.h"

namespace dumarel {

// Declared ahead because fitDialog and fitSetup pass the descriptor to the input helpers, while
// its definition further down points back to kFitEntries, which holds those same functions. The
// extern also gives the constant external linkage, which a const at namespace scope would not have
// by itself.
extern const orvan::AnalysisDescriptor kFitAnalysis;

namespace {

namespace mf = modframework;
namespace ex = records::experiment;
namespace ids = resource_ids::fenwix;

// The texts the input dialog accepted.
struct InputTexts {
    std::string response;
    std::string selection;
};
// Carries the accepted texts from fitDialog to fitSetup, which takes them out and leaves the
// object empty. There is one object for the module and not one per slot, so the texts belong to
// whichever analysis is set up next.
InputTexts& inputTexts()
{
    static InputTexts texts;
    return texts;
}

// Checks the slot's range before the framework is asked, so callers need to test only the returned
// pointer, which is null for a slot out of range.
records::CProcDoc* recordAt(int slot)
{
    return slot >= 0 && slot < records::kAnalysisSlotCount ? mf::recordOf(slot) : nullptr;
}

// Empty when no casebook is current. fitSetup hands the path to SetExperimentDefaults or
// ResetStalePlotSettings.
std::string casebookPath()
{
    const records::COrvanDoc* casebook = mf::currentCasebook();
    return casebook ? casebook->dataFilePath : std::string();
}

// The graph items, by the pane's options where an item has several graphs.
int buildGraphItem(records::PaneView* view, int slot, int item, const records::CProcDoc& record)
{
    switch (item) {
    case ex::kParetoItem:
        return DOEFitParetoPane(view, slot, item);
    case ex::kMainEffectsItem:
        return DOEFitMainEffectsPane(view, slot, item);
    case ex::kInteractionItem:
        return DOEFitInteractionPane(view, slot, item);
    case ex::kEffectsPlotItem:
        // The option word is read at each build, so a change made in the options dialog takes
        // effect as soon as the pane is built again.
        return record.optionBlock1[ex::kOptHalfNormalPlot] != 0 ? DOEFitEffectsHalfNormalPlotPane(view, slot, item)
                                                                : DOEFitEffectsNormalPlotPane(view, slot, item);
    case ex::kFirstResponsePlotItem:
    case ex::kSecondResponsePlotItem:
        // Both response plots share one procedure, which receives the item and so can tell the two
        // apart.
        return DOEFitResponsePane(view, slot, item);
    case ex::kDiagnosticItem:
        return DOEDiagnosticPane(view, slot, item, false);
    default:
        return 1;
    }
}

// Builds one pane of a slot and is the builder registered for every item in kFitBuilders. It
// returns 0 when the slot has no record. An item number it does not know gives 1 and leaves
// nothing stored.
int buildItem(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = recordAt(slot);
    if (!record)
        return 0;
    records::ExperimentRecord* experiment = gridell::GetExperiment();
    const EffectsFit* fit = ExperimentFitOf(slot);
    // Every number from kParetoItem upwards is taken for a graph, so a text item has to be
    // numbered below it to reach the chain that follows.
    if (item >= ex::kParetoItem)
        return buildGraphItem(view, slot, item, *record);
    PaneText text;
    if (item == ex::kSummaryItem)
        text = ExperimentSummaryText(*record, fit, experiment);
    else if (item == ex::kAnovaItem)
        text = ExperimentAnovaText(*record, fit, experiment);
    else if (item == ex::kCoefficientsItem)
        text = ExperimentCoefficientsText(*record, fit, experiment);
    else if (item == ex::kPredictionsItem)
        text = ExperimentPredictionsText(*record, fit, experiment);
    else if (item == ex::kCorrelationItem)
        text = ExperimentCorrelationText(*record, fit);
    else if (item == ex::kSteepestAscentItem)
        text = ExperimentSteepestAscentText(*record, fit, experiment);
    else if (item == ex::kInfluenceItem)
        text = ExperimentInfluenceText(*record, fit, experiment);
    else
        return 1;
    return StoreTextPane(view, slot, item, *record, std::move(text));
}

// Builds a pane and asks its view to repaint. The graph is made current before the build starts,
// and the inner block ends the wait cursor before the view is invalidated. A null view skips only
// the repaint.
void itemEntry(records::PaneView* view, int slot, int item, records::PaneGraphRecord* graph)
{
    mf::moduleContext().setCurrentGraph(graph);
    {
        const platform::WaitCursor wait;
        buildItem(view, slot, item);
    }
    if (view)
        view->invalidatePane();
}

// The main effects' labels, for the diagnostic plots' factor list.
int mainEffectLabels(const EffectsFit* fit, CDiagnosticPlotOptionsDlg& dialog)
{
    dialog.entryCount = 0;
    if (!fit)
        return 0;
    // A main effect is recognised by the colon in second place: "A:speed" is listed, "AB" is not.
    // Labels beyond kMostEntries are left out, and the count returned is the limit against which
    // itemOptions checks a stored index.
    for (const std::string& label : fit->labels)
        if (label.size() > 1 && label[1] == ':' && dialog.entryCount < CDiagnosticPlotOptionsDlg::kMostEntries)
            dialog.entries[static_cast<std::size_t>(dialog.entryCount++)] = label;
    return dialog.entryCount;
}

// The options of an item: 1 accepted or answered, 0 cancelled or refused.
int itemOptions(records::PaneView* view, int slot, int item, records::PaneGraphRecord* graph)
{
    records::CProcDoc* record = recordAt(slot);
    if (!record)
        return 0;
    mf::moduleContext().setCurrentGraph(graph);
    // While the record carries an error message only the summary's options can be opened;
    // accepting them runs DOEFitModel again.
    if (item != ex::kSummaryItem && record->errorMessageId != 0)
        return 0;
    // This is a reference into the record, so an assignment through it changes the stored option
    // at once. The cases that show their own dialog therefore write through it only after kIdOk,
    // which keeps these words unchanged on Cancel.
    auto& words = record->optionBlock1;
    const bool confounded = words[ex::kOptConfoundedFlag] == 1;
    const records::ExperimentRecord* experiment = gridell::GetExperiment();
    // The clamp keeps every loop over the factors inside the fixed arrays of the record and the
    // dialogs; without an experiment the count is 0.
    const int factors = experiment ? std::clamp(experiment->factorCount, 0, records::kMaxDesignFactors) : 0;
    const bool screening = !experiment || experiment->designClass == records::kScreeningDesign;
    switch (item) {
    case ex::kSummaryItem: {
        CEstimateEffectsOptionsDlg dialog;
        // The highest interaction order offered is 16 for a screening design and 3 otherwise, but
        // not more than the factors. Five factors give 5 for screening and 3 for a response
        // surface. The floor of 1 also keeps the clamp on the next line valid when there are no
        // factors.
        dialog.upperBound = std::max(std::min(screening ? 16 : 3, factors), 1);
        dialog.maxOrder = std::clamp(words[ex::kOptMaxInteractionOrder], 1, dialog.upperBound);
        dialog.showIntervals = words[ex::kOptShowIntervals];
        dialog.confidence = record->optionValue(ex::kValEffectConfidence);
        dialog.errorSource = words[ex::kOptErrorSource];
        dialog.sigma = record->optionValue(ex::kValExternalSigma);
        dialog.sheetFactors = words[ex::kOptUseSheetFactorValues];
        dialog.ignoreBlocks = words[ex::kOptIgnoreBlocks];
        // The exclusions are chosen into the pending flags, which Cancel sets back to the fit's.
        records::VariableEntry& pending = record->variableTable[ex::kPendingIncludedEntry];
        // Copies the flags of kIncludedEntry, or gives an empty list when that entry holds none.
        // It is used both to start the pending flags and to restore them.
        const auto fitted = [&] {
            const std::vector<std::int32_t>* flags = record->variableTable[ex::kIncludedEntry].flags();
            return flags ? *flags : std::vector<std::int32_t>{};
        };
        pending.data = fitted();
        // The callback holds references to locals of this case, which is sound because doModal
        // below returns before they go out of scope. It builds the term list for the order it is
        // called with, not for the order stored in the record.
        dialog.exclude = [&](int order) {
            const std::vector<std::string> terms = BuildEffectTerms(
                factors, order, experiment && experiment->designClass == records::kResponseSurfaceDesign);
            CExcludeEffectsDlg exclusions;
            // A main effect by its letter and the factor's name, the others by their letters
            // as wide as the order.
            for (const std::string& term : terms)
                exclusions.labels.push_back(
                    term.size() == 1
                        ? term + ":" +
                              (experiment ? FieldText(experiment->factorNames[static_cast<std::size_t>(term[0] - 'A')])
                                          : record->columnTable[static_cast<std::size_t>(term[0] - 'A') + 1].expression)
                        : ExcludeTermLabel(term, static_cast<std::size_t>(std::max(order, 1))));
            // Saved flags are reused only if there is one for each term. If 3 flags were kept and
            // the order now gives 6 terms, the old positions no longer fit, and all 6 start as
            // included.
            const std::vector<std::int32_t>* saved = pending.flags();
            exclusions.flags =
                saved && saved->size() == terms.size() ? *saved : std::vector<std::int32_t>(terms.size(), 1);
            // Stored before the dialog is shown, so that even after Cancel the pending flags have
            // the length of the term list for this order.
            pending.data = exclusions.flags;
            if (exclusions.doModal() != platform::kIdOk)
                return;
            pending.data = exclusions.flags;
            if (records::COrvanDoc* casebook = mf::currentCasebook())
                casebook->SetModifiedFlag(true);
        };
        if (dialog.doModal() != platform::kIdOk) {
            pending.data = fitted();
            return 0;
        }
        // The exclusions are not written here: they stay in the pending entry, and nothing in this
        // function copies them to kIncludedEntry.
        words[ex::kOptMaxInteractionOrder] = dialog.maxOrder;
        words[ex::kOptShowIntervals] = dialog.showIntervals;
        record->setOptionValue(ex::kValEffectConfidence, dialog.confidence);
        words[ex::kOptErrorSource] = dialog.errorSource;
        record->setOptionValue(ex::kValExternalSigma, dialog.sigma);
        words[ex::kOptUseSheetFactorValues] = dialog.sheetFactors;
        words[ex::kOptIgnoreBlocks] = dialog.ignoreBlocks;
        break;
    }
    case ex::kAnovaItem:
        if (!RunAnovaOptions(*record))
            return 0;
        break;
    case ex::kPredictionsItem:
        if (!RunPredictionsOptions(*record))
            return 0;
        break;
    case ex::kSteepestAscentItem: {
        // Confounded effects lead to a message instead of a dialog. The result is 1, as for an
        // answered dialog, but nothing is stored or rebuilt.
        if (confounded) {
            mf::ShowInfoById(ids::kNoPaneOptions);
            return 1;
        }
        CSteepestAscentOptionsDlg dialog;
        dialog.factors = factors;
        // Factor f is kept in columnTable[f + 1], so the first factor is entry 1.
        for (int f = 0; f < factors; ++f)
            dialog.names[static_cast<std::size_t>(f)] =
                TrimmedRight(record->columnTable[static_cast<std::size_t>(f) + 1].expression);
        // A stored factor beyond the present design falls back to the last one: 4 in a design of
        // three factors becomes 2. The inner max keeps the upper bound at 0 when there are no
        // factors, as std::clamp needs bounds in order.
        dialog.factor = std::clamp(words[ex::kOptStepFactor], 0, std::max(factors - 1, 0));
        dialog.stepBy = record->optionValue(ex::kValStepBy);
        dialog.steps = words[ex::kOptStepCount];
        dialog.resolution = words[ex::kOptStepResolution];
        if (dialog.doModal() != platform::kIdOk)
            return 0;
        words[ex::kOptStepFactor] = dialog.factor;
        record->setOptionValue(ex::kValStepBy, dialog.stepBy);
        words[ex::kOptStepCount] = dialog.steps;
        words[ex::kOptStepResolution] = dialog.resolution;
        break;
    }
    case ex::kParetoItem: {
        CParetoChartOptionsDlg dialog;
        dialog.standardize = words[ex::kOptParetoStandardized];
        dialog.alphaPercent = record->optionValue(ex::kValEffectAlphaPercent);
        if (dialog.doModal() != platform::kIdOk)
            return 0;
        words[ex::kOptParetoStandardized] = dialog.standardize;
        record->setOptionValue(ex::kValEffectAlphaPercent, dialog.alphaPercent);
        break;
    }
    case ex::kMainEffectsItem:
    case ex::kInteractionItem: {
        if (confounded) {
            mf::ShowInfoById(ids::kNoPaneOptions);
            return 1;
        }
        const int mode = item == ex::kInteractionItem ? 1 : 0;
        // The main effects and the interaction plot keep their factor choices in separate masks,
        // so changing one plot does not change the other.
        const int word = mode == 1 ? ex::kOptInteractionMask : ex::kOptMainEffectMask;
        CMainEffectsPlotOptionsDlg dialog(mode);
        // With no factor to offer there is no dialog to show.
        const std::vector<int> listed = ListPlotFactors(dialog, *record, experiment, words[word]);
        if (listed.empty())
            return 1;
        dialog.reverse = words[ex::kOptReverseFactors];
        if (dialog.doModal() != platform::kIdOk)
            return 0;
        // The list made before the dialog goes back in with the old mask, so the answers are read
        // against the same factors that were offered.
        words[word] = ChosenPlotFactors(dialog, listed, words[word]);
        // The order of the factors is loaded for both plots but stored only for the interaction
        // plot, the one whose lines depend on it.
        if (mode == 1)
            words[ex::kOptReverseFactors] = dialog.reverse;
        break;
    }
    case ex::kFirstResponsePlotItem:
    case ex::kSecondResponsePlotItem: {
        // The experiment is required here as well, since it is dereferenced for the defaults
        // below.
        if (confounded || !experiment) {
            mf::ShowInfoById(ids::kNoPaneOptions);
            return 1;
        }
        // One dialog serves both response plots; this flag selects which of the two sets of option
        // words is written back.
        const bool first = item == ex::kFirstResponsePlotItem;
        const ResponsePaneOptions o = ReadResponsePaneOptions(*record, item);
        // Has to run before the contour values and the factors' ranges are read from the record,
        // so that the dialog shows whatever it leaves there.
        SetResponsePlotDefaults(*record, *experiment);
        CResponsePlotOptionsDlg dialog;
        dialog.count = factors;
        // A cube of fewer than three factors is offered as the square it draws.
        dialog.plotType = o.type == kCubePlotType && factors < 3 ? kSquarePlotType : std::clamp(o.type, 0, 3);
        dialog.hDivisions = o.hDivisions;
        dialog.vDivisions = o.vDivisions;
        dialog.surfaceStyle = std::clamp(o.surfaceStyle, 0, 2);
        // Two switches share one word: 2 stands for contours below and 1 for the points. A stored
        // 3 sets both, a stored 2 only the contours; the same sum is formed again after OK.
        dialog.contoursBelow = o.surfaceFlags / 2 != 0 ? 1 : 0;
        dialog.showPoints = o.surfaceFlags % 2;
        // o.contour is the index of the first of three neighbouring option values: from, to and
        // by.
        dialog.from = record->optionValue(o.contour);
        dialog.to = record->optionValue(o.contour + 1);
        dialog.by = record->optionValue(o.contour + 2);
        dialog.painted = o.painted != 0 ? 1 : 0;
        dialog.resolution = o.resolution;
        // Takes the packed word apart, four bits to a factor, with the third taking all that is
        // left. The word 528 (hexadecimal 210) gives 0, 1 and 2, the first three factors.
        const int plotted[3] = {o.factors & 15, (o.factors >> 4) & 15, o.factors >> 8};
        for (int f = 0; f < factors; ++f) {
            ResponsePlotFactor& factor = dialog.factors[static_cast<std::size_t>(f)];
            factor.low = record->optionValue(ex::kValPlotLow + f);
            factor.high = record->optionValue(ex::kValPlotHigh + f);
            factor.hold = record->optionValue(ex::kValPlotHold + f);
            factor.name = TrimmedRight(record->columnTable[static_cast<std::size_t>(f) + 1].expression);
            // Only a cube uses the third packed factor. For the other plot types it is ignored, so
            // whatever it holds does not mark a factor as chosen.
            const int shown = dialog.plotType == kCubePlotType ? 3 : 2;
            factor.chosen = std::find(plotted, plotted + shown, f) != plotted + shown ? 1 : 0;
        }
        if (dialog.doModal() != platform::kIdOk)
            return 0;
        // Compared with the stored type and not with the one offered, so a cube that was shown as
        // a square and accepted unchanged also counts as a change.
        words[first ? ex::kOptPlotTypeChanged1 : ex::kOptPlotTypeChanged2] = dialog.plotType != o.type ? 1 : 0;
        words[first ? ex::kOptPlotType1 : ex::kOptPlotType2] = dialog.plotType;
        words[first ? ex::kOptHorizontalDivisions1 : ex::kOptHorizontalDivisions2] = dialog.hDivisions;
        words[first ? ex::kOptVerticalDivisions1 : ex::kOptVerticalDivisions2] = dialog.vDivisions;
        words[first ? ex::kOptSurfaceStyle1 : ex::kOptSurfaceStyle2] = dialog.surfaceStyle;
        words[first ? ex::kOptSurfaceFlags1 : ex::kOptSurfaceFlags2] = 2 * dialog.contoursBelow + dialog.showPoints;
        words[first ? ex::kOptContourPainted1 : ex::kOptContourPainted2] = dialog.painted;
        words[first ? ex::kOptContourResolution1 : ex::kOptContourResolution2] = dialog.resolution;
        record->setOptionValue(o.contour, dialog.from);
        record->setOptionValue(o.contour + 1, dialog.to);
        record->setOptionValue(o.contour + 2, dialog.by);
        // The chosen factors in factor order, four bits each, the first in the lowest bits.
        int word = 0;
        int shift = 0;
        for (int f = 0; f < factors; ++f) {
            const ResponsePlotFactor& factor = dialog.factors[static_cast<std::size_t>(f)];
            // The range and hold values are kept for every factor, chosen for the plot or not.
            record->setOptionValue(ex::kValPlotLow + f, factor.low);
            record->setOptionValue(ex::kValPlotHigh + f, factor.high);
            record->setOptionValue(ex::kValPlotHold + f, factor.hold);
            // The shift takes the values 0, 4 and 8, so at most three factors are packed and a
            // fourth chosen one is passed over. Factors 0, 2 and 3 give 0 + 2 * 16 + 3 * 256 =
            // 800.
            if (factor.chosen && shift <= 8) {
                word |= f << shift;
                shift += 4;
            }
        }
        words[first ? ex::kOptPlotFactors1 : ex::kOptPlotFactors2] = word;
        break;
    }
    case ex::kEffectsPlotItem: {
        CEffectsProbPlotOptionsDlg dialog;
        dialog.halfNormal = words[ex::kOptHalfNormalPlot];
        dialog.vertical = words[ex::kOptEffectsPlotDirection];
        dialog.fittedLine = words[ex::kOptEffectsPlotFittedLine];
        dialog.labels = words[ex::kOptEffectsPlotLabels];
        if (dialog.doModal() != platform::kIdOk)
            return 0;
        // This word decides which of two graph procedures buildGraphItem calls when the pane is
        // built again at the end of this function.
        words[ex::kOptHalfNormalPlot] = dialog.halfNormal;
        words[ex::kOptEffectsPlotDirection] = dialog.vertical;
        words[ex::kOptEffectsPlotFittedLine] = dialog.fittedLine;
        words[ex::kOptEffectsPlotLabels] = dialog.labels;
        break;
    }
    case ex::kDiagnosticItem: {
        CDiagnosticPlotOptionsDlg dialog;
        dialog.kind = words[ex::kOptDiagnosticPlotKind];
        dialog.vertical = words[ex::kOptDiagnosticDirection];
        dialog.fittedLine = words[ex::kOptDiagnosticFittedLine];
        // The record keeps this alpha as a fraction and the dialog as a percentage: 0.05 is
        // offered as 5 and divided by 100 on the way back. The Pareto chart's alpha is already
        // stored as a percentage and is not converted.
        dialog.alphaPercent = record->optionValue(ex::kValDiagnosticAlpha) * 100.0;
        dialog.powerCurveAllowed = screening ? 1 : 0;
        const int listed = mainEffectLabels(ExperimentFitOf(slot), dialog);
        // For kind 5 the stored effect counts from 1, for the other kinds the stored factor counts
        // from 0. A stored 3 thus selects index 2 for kind 5. An index outside the present list,
        // such as the -1 from a stored 0, falls back to the first entry.
        const int stored = dialog.kind == 5 ? words[ex::kOptPowerCurveEffect] - 1 : words[ex::kOptDiagnosticFactor];
        dialog.index = stored >= 0 && stored < listed ? stored : 0;
        if (dialog.doModal() != platform::kIdOk)
            return 0;
        words[ex::kOptDiagnosticPlotKind] = dialog.kind;
        words[ex::kOptDiagnosticDirection] = dialog.vertical;
        words[ex::kOptDiagnosticFittedLine] = dialog.fittedLine;
        record->setOptionValue(ex::kValDiagnosticAlpha, dialog.alphaPercent / 100.0);
        // The kind may have changed in the dialog, so the new kind decides which word is written;
        // the other word keeps its earlier choice.
        if (dialog.kind == 5)
            words[ex::kOptPowerCurveEffect] = dialog.index + 1;
        else
            words[ex::kOptDiagnosticFactor] = dialog.index;
        break;
    }
    default:
        // The other panes' options come with the panes.
        mf::ShowInfoById(ids::kNoPaneOptions);
        // Leaves before the casebook is marked as modified, since no option has changed.
        return 1;
    }
    // Cancelled dialogs and the cases that only show a message have returned above, so this is
    // reached only after options were accepted.
    if (records::COrvanDoc* casebook = mf::currentCasebook())
        casebook->SetModifiedFlag(true);
    // These two items' options lead to a new fit, on which the other panes depend too. The
    // remaining items' options lead to a rebuild of their own pane only.
    if (item == ex::kSummaryItem || item == ex::kAnovaItem) {
        {
            const platform::WaitCursor wait;
            // The fit has to be renewed before itemEntry builds the pane, because buildItem takes
            // its numbers from ExperimentFitOf.
            DOEFitModel(slot);
        }
        // The pane asked is built again at once, every other one when it is next shown.
        itemEntry(view, slot, item, graph);
        // Items count from 1 and itemDirty from 0, so item 1 is marked in element 0. The item just
        // built is left out, as it is already up to date.
        for (int other = 1; other <= records::kItemCount; ++other)
            if (other != item)
                record->itemDirty[static_cast<std::size_t>(other - 1)] = 1;
        return 1;
    }
    itemEntry(view, slot, item, graph);
    return 1;
}

// Asks for the response and the selection. OK stores both for fitSetup and returns 1; Cancel
// returns 0 and leaves the stored texts alone. With redo set and a record in the slot, the dialog
// starts from the texts that analysis already has.
int fitDialog(int slot, records::COrvanDoc* casebook, records::DataSheetDocument* /*sheetDoc*/,
              records::DataSheetView* /*sheetView*/, int redo, int)
{
    modframework::SetCasebook(casebook);
    const records::ExperimentRecord* experiment = gridell::GetExperiment();
    dumarel::CAnalyzeDesignDlg dialog;
    // One column more than the factors is skipped: 4 for three factors, and none when there is no
    // experiment.
    dialog.skippedColumns = experiment ? std::clamp(experiment->factorCount, 0, records::kMaxDesignFactors) + 1 : 0;
    if (redo && modframework::recordOf(slot)) {
        const std::vector<std::string> texts = modframework::DeclaredFieldTexts(dumarel::kFitAnalysis, slot);
        // Copies only as many texts as both sides have, so a difference between the declared
        // fields and the dialog's array cannot run past either end.
        std::copy_n(texts.begin(), std::min(texts.size(), dialog.texts.size()), dialog.texts.begin());
    }
    if (dialog.doModal() != platform::kIdOk)
        return 0;
    dumarel::inputTexts() = {modframework::TrimBlanks(dialog.texts[0]), modframework::TrimBlanks(dialog.texts[1])};
    return 1;
}

// Prepares the record of a slot, either as a new analysis or, with redo set, as a change of an
// existing one. The procedure code is set first for a new analysis, because the option masks and
// the title further down are chosen by it.
void fitSetup(int slot, records::CProcDoc* record, records::AnalysisFrame* frame, std::string& titleBuffer, int redo,
              int)
{
    namespace ex = records::experiment;
    if (!record || slot < 0 || slot >= records::kAnalysisSlotCount)
        return;
    modframework::fileRecord(slot, record, frame);
    records::COrvanDoc* casebook = modframework::currentCasebook();
    if (casebook) {
        // The row count and the length flag of the launch are copied into the record, where the
        // graph panes later find the row count.
        record->rowsAtSetup = casebook->launchRows;
        record->lengthChangedAtSetup = casebook->launchLengthChanged;
        casebook->launchCommand[static_cast<std::size_t>(slot)] = ex::kExperimentCommand;
    }
    record->slot = slot;
    const records::ExperimentRecord* experiment = gridell::GetExperiment();
    // The texts the input dialog has just accepted; a Casebook's analysis set up again without
    // the dialog keeps its own.
    dumarel::InputTexts texts = std::exchange(dumarel::inputTexts(), {});
    // An empty response is the sign that no dialog was answered, and both texts then come from the
    // record. An empty selection alone is kept as it is, so that a selection can be cleared in the
    // dialog.
    if (texts.response.empty()) {
        texts.response = record->variableTable[0].expression;
        texts.selection = record->selectionEntry.expression;
    }
    // The fields go where the input declares them (a mixture experiment's as well).
    const std::string fields[] = {texts.response, texts.selection};
    const std::string path = dumarel::casebookPath();
    if (!redo) {
        record->procCode = experiment ? dumarel::ExperimentCodeOf(*experiment) : ex::kExperimentCode;
        if (casebook) {
            record->tabularItemCount = casebook->defaultTabularItems;
            record->graphicalItemCount = casebook->defaultGraphicalItems;
            // The mark moves only when the slot at its edge is taken. With the mark at 4, slot 4
            // raises it to 5, while using slot 2 again leaves it at 4.
            if (casebook->slotHighWater == slot)
                ++casebook->slotHighWater;
        }
        orvan::NewAnalysisInput(*record, dumarel::kFitAnalysis, fields);
        dumarel::SetExperimentDefaults(*record, experiment, texts.response, path);
    } else {
        // A changed analysis keeps its procedure code and its item counts, and its slot is not
        // counted a second time.
        orvan::ChangeAnalysisInput(*record, dumarel::kFitAnalysis, fields);
        dumarel::ResetStalePlotSettings(*record, texts.response, path);
    }
    const bool mixture = record->procCode == ex::kMixtureExperimentCode;
    record->tabularOptionsMask = mixture ? ex::kMixtureTextOptionsMask : ex::kTextOptionsMask;
    record->graphicalOptionsMask = mixture ? ex::kMixtureGraphOptionsMask : ex::kGraphOptionsMask;
    if (casebook)
        casebook->SetModifiedFlag(true);
    // The buffer holds three texts in a row, each ended by a zero: the title, the response and the
    // selection. An empty selection still gets its zero, so a reader always finds three. The
    // procedure code serves as the resource id of the title.
    titleBuffer = modframework::LoadResString(record->procCode) + " - " + texts.response;
    titleBuffer.push_back('\0');
    titleBuffer += texts.response;
    titleBuffer.push_back('\0');
    titleBuffer += texts.selection;
    titleBuffer.push_back('\0');
}

int fitBegin(int slot, int, int)
{
    return dumarel::BeginExperiment(slot);
}

// Starts an existing analysis again without a dialog. Where fitSetup copies the launch values from
// the casebook, this entry sets them itself from the data sheet as it is now.
void fitBeginAgain(int slot, records::CProcDoc* record, records::AnalysisFrame* frame, records::COrvanDoc* casebook,
                   records::DataSheetDocument* /*sheetDoc*/, records::DataSheetView* /*sheetView*/, int)
{
    namespace ex = records::experiment;
    if (!record || slot < 0 || slot >= records::kAnalysisSlotCount)
        return;
    modframework::fileRecord(slot, record, frame);
    modframework::SetCasebook(casebook);
    if (casebook) {
        casebook->launchCommand[static_cast<std::size_t>(slot)] = ex::kExperimentCommand;
        casebook->launchSlot = slot;
        casebook->launchRows = gridell::GetNrows();
        casebook->launchLengthChanged = 0;
    }
    // When the response fails the check, the message id is recorded and no fit is started. That
    // nonzero id makes failureOf give a message pane for the effect plots and makes itemOptions
    // refuse everything but the summary's options.
    if (!modframework::CheckVariableField(0, record->variableTable[0].expression, 0, 0)) {
        record->errorMessageId = resource_ids::fenwix::kInputNotInFile;
        return;
    }
    // Updated only once the response has passed the check; a failed restart keeps the earlier row
    // count.
    record->rowsAtSetup = gridell::GetNrows();
    dumarel::BeginExperiment(slot);
}

// The options entry: the dialogs of the pane's item, the pane (or all of them) built again.
int fitOptions(records::PaneView* view, int slot, int item, records::PaneGraphRecord* graph, int, std::string&)
{
    return itemOptions(view, slot, item, graph);
}

// Designated initializers have to follow the order in which ModuleEntrySet declares its members,
// so a new entry must be inserted at its place.
constexpr orvan::ModuleEntrySet kFitEntries{.dialog = fitDialog,
                                            .setup = fitSetup,
                                            .begin = fitBegin,
                                            .beginAgain = fitBeginAgain,
                                            .enterPane = mf::SetCurrentGraphRecord,
                                            .options = fitOptions};

// Every item goes through the one builder, which picks the pane by the item.
constexpr auto kFitBuilders = [] {
    // The array is filled at compile time and takes its length from kItemCount, so an added item
    // gets buildItem without a change here. What the new item shows still has to be chosen in
    // buildItem or buildGraphItem.
    std::array<orvan::PaneBuilder, records::kItemCount> builders{};
    builders.fill(buildItem);
    return builders;
}();

} // namespace

// The analysis of a screening or response-surface experiment, its items and options its own;
// the module sets the record's code by the experiment's class.
const orvan::AnalysisDescriptor kFitAnalysis{
    .name = "DOEFit",
    .procCode = ex::kExperimentCode,
    .menuCommand = ex::kExperimentCommand,
    .textItems = ex::kTextItems,
    .graphItems = ex::kGraphItems,
    .builders = kFitBuilders,
    .input = kExperimentInput,
    .vsave = SaveExperimentResults,
    .commentary = {DoeAnalysisInterpret},
    .module = &kFitEntries,
};

} // namespace dumarel

// Stands outside the namespace, so the descriptor is named in full.
ORVAN_ANALYSIS_ENTRIES(DOEFit, dumarel::kFitAnalysis, DialogM, Setup, Begin, BeginAgain, Item, OptsText, Vsave);

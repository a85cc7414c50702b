// The analysis of a mixture experiment (procedure code of the mixture class, begun through the
// experiment analysis' entries): its item and options entries.

#include <algorithm>
#include <array>
#include <string>

#include "datasheet/experiment_file.h"
#include "kit/module_entries.h"
#include "modules/design/design_analyses.h"
#include "modules/design/experiment_analysis.h"
#include "modules/design/experiment_fields.h"
#include "modules/design/experiment_dialogs.h"
#include "modules/design/experiment_graphs.h"
#include "modules/design/experiment_input.h"
#include "modules/design/mixture_analysis.h"
#include "modules/design/mixture_dialogs.h"
#include "modules/design/mixture_graphs.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "platform/cursor.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "records/casebook_record.h"
#include "records/entry_points.h"
#include "records/experiment_layout.h"
#include "records/export.h"
#include "records/mixture_layout.h"
#include "records/pane_view.h"
#include "resources/FENWIX/fenwix_ids.h"

namespace dumarel {
namespace {

namespace mf = modframework;
namespace ex = records::experiment;
namespace mx = records::mixture;
namespace ids = resource_ids::fenwix;

// The longest names BuildMixtureTerms makes, such as AB(A-B), have seven characters.
constexpr std::size_t kExcludeLabelLength = 7;

// The diagnostic plots of the experiment analysis on the mixture fit's residuals; the mixture
// has no power curve.
int diagnosticPane(records::PaneView* view, int slot, int item)
{
    return DOEDiagnosticPane(view, slot, item, true);
}

using PaneBuilder = int (*)(records::PaneView*, int, int);
// Pairs an item number with the function that builds its pane. Both response plots share one
// builder, which tells them apart by the item passed on to it.
struct ItemBuilder {
    int item;
    PaneBuilder build;
};
// An item absent from this table builds nothing and makes mixtureBuildItem return 0.
constexpr ItemBuilder kBuilders[] = {
    {mx::kSummaryItem, DOEMixSummaryPane},         {mx::kAnovaItem, DOEMixAnovaPane},
    {mx::kModelItem, DOEMixModelPane},             {mx::kCorrelationItem, DOEMixCorrelationPane},
    {mx::kPredictionsItem, DOEMixPredictionsItem}, {mx::kInfluenceItem, DOEMixInfluenceItem},
    {mx::kFirstResponsePlotItem, DOEMixResponsePlotPane}, {mx::kSecondResponsePlotItem, DOEMixResponsePlotPane},
    {mx::kTracePlotItem, DOEMixTracePlotPane},     {mx::kDiagnosticItem, diagnosticPane},
};

// Gives null for a slot outside 0 to kAnalysisSlotCount - 1, without calling recordOf, so callers
// must test the result before using it.
records::CProcDoc* mixtureRecordAt(int slot)
{
    return slot >= 0 && slot < records::kAnalysisSlotCount ? mf::recordOf(slot) : nullptr;
}

// The search does not stop at a match: were an item listed twice, both builders would run and the
// later result would be returned. The return value is the pane builder's own, or 0 when the item
// is not listed.
int mixtureBuildItem(records::PaneView* view, int slot, int item)
{
    int built = 0;
    for (const ItemBuilder& builder : kBuilders)
        if (builder.item == item)
            built = builder.build(view, slot, item);
    return built;
}

// Builds one item with the given graph record made current first, since the builders receive no
// graph argument. The view may be null, in which case there is nothing to invalidate.
int mixtureItemEntry(records::PaneView* view, int slot, int item, records::PaneGraphRecord* graph)
{
    mf::moduleContext().setCurrentGraph(graph);
    int built = 0;
    {
        // The inner block ends the wait cursor before the pane is invalidated.
        const platform::WaitCursor wait;
        built = mixtureBuildItem(view, slot, item);
    }
    if (view)
        view->invalidatePane();
    return built;
}

void markModified()
{
    // There may be no current casebook; then nothing is marked.
    if (records::COrvanDoc* casebook = mf::currentCasebook())
        casebook->SetModifiedFlag(true);
}

// The Estimate Model Options of items 1 and 3: the order, and the exclusions chosen into the
// pending flags, which Cancel sets back to the fit's.
bool modelOptions(records::CProcDoc& record, int slot)
{
    const records::ExperimentRecord* experiment = gridell::GetExperiment();
    // Without an experiment k is 0, the term list is empty and there is nothing to exclude.
    const int k = experiment ? std::clamp(experiment->factorCount, 0, records::kMaxDesignFactors) : 0;
    const MixtureFit* fit = MixtureFitOf(slot);
    auto& words = record.optionBlock1;
    CEstimateModelOptionsDlg dialog;
    // Without a fit just the linear model is offered.
    dialog.maxModel = fit ? fit->maxModel : 0;
    // A stored order above what the data support opens at the highest one offered: stored 3 with a
    // maximum of 1 shows the quadratic model.
    dialog.model = std::clamp(words[ex::kOptMixtureModelType], 0, dialog.maxModel);
    const std::vector<std::string> terms = BuildMixtureTerms(k);
    records::VariableEntry& pending = record.variableTable[ex::kPendingIncludedEntry];
    // The last fit's inclusion flags, taken only if there is one per term. After a change in the
    // number of components the old list no longer matches, and every term counts as included.
    const auto fitted = [&] {
        const std::vector<std::int32_t>* flags = record.variableTable[ex::kIncludedEntry].flags();
        return flags && flags->size() == terms.size() ? *flags : std::vector<std::int32_t>(terms.size(), 1);
    };
    // Editing starts from the fit's flags, so leftovers of an earlier dialog are not carried over.
    // It also gives the list one flag per term, which the indexing in the callback relies on.
    pending.data = fitted();
    // Runs while the order dialog is open, so the locals it captures by reference are still alive.
    dialog.exclude = [&](int order) {
        // The non-linear terms up to the order; the linear blending terms always stay.
        const int pairs = k * (k - 1) / 2;
        // Running totals of the term list, order by order. Three components give 3, 6, 7 and 10:
        // the linear terms, plus three pairs, plus one triple, plus three cubic differences.
        const std::array<int, 4> upTo{k, k + pairs, k + pairs + k * (k - 1) * (k - 2) / 6,
                                      static_cast<int>(terms.size())};
        const auto listed = static_cast<std::size_t>(upTo[static_cast<std::size_t>(std::clamp(order, 0, 3))]);
        // Reads the pending flags rather than the fit's, so pressing the button again shows the
        // exclusions already made in this dialog.
        std::vector<std::int32_t> flags = pending.flags() ? *pending.flags() : fitted();
        CExcludeEffectsDlg exclusions;
        // The list starts after the k linear terms, so row t - k of the dialog stands for term t.
        // With three components and the quadratic order, rows 0 to 2 are AB, AC and BC.
        for (std::size_t t = static_cast<std::size_t>(k); t < listed; ++t) {
            exclusions.labels.push_back(ExcludeTermLabel(terms[t], kExcludeLabelLength));
            exclusions.flags.push_back(flags[t]);
        }
        if (exclusions.doModal() != platform::kIdOk)
            return;
        // Flags of terms above the chosen order are not listed and keep their values.
        for (std::size_t t = static_cast<std::size_t>(k); t < listed; ++t)
            flags[t] = exclusions.flags[t - static_cast<std::size_t>(k)];
        pending.data = flags;
        markModified();
    };
    if (dialog.doModal() != platform::kIdOk) {
        pending.data = fitted();
        return false;
    }
    // The order is stored on OK alone; the refit that uses it is done by mixtureItemOptions.
    words[ex::kOptMixtureModelType] = dialog.model;
    return true;
}

// The options of response plot 8 or 9; both are built again.
bool responsePlotOptions(records::CProcDoc& record, int item)
{
    const records::ExperimentRecord* experiment = gridell::GetExperiment();
    const bool second = item == mx::kSecondResponsePlotItem;
    auto& w = record.optionBlock1;
    // Picks the option word of the plot being edited. It returns a reference, so the same helper
    // reads the words before the dialog and writes them after it.
    const auto word = [&](int first, int other) -> std::int32_t& {
        return w[static_cast<std::size_t>(second ? other : first)];
    };
    const int range = second ? ex::kValContour2 : ex::kValContour1;
    CMixtureResponsePlotOptionsDlg dialog;
    dialog.plotType = word(ex::kOptPlotType1, ex::kOptPlotType2);
    dialog.horizontal = word(ex::kOptHorizontalDivisions1, ex::kOptHorizontalDivisions2);
    dialog.vertical = word(ex::kOptVerticalDivisions1, ex::kOptVerticalDivisions2);
    // Stored styles above 1 appear as solid. On OK such a style survives if solid is still chosen:
    // stored 2 and shown 1 stays 2, while wire frame writes 0.
    dialog.surfaceStyle = std::min(word(ex::kOptSurfaceStyle1, ex::kOptSurfaceStyle2), 1);
    dialog.contourStyle = word(ex::kOptContourPainted1, ex::kOptContourPainted2);
    // The contour range takes three neighbouring values: from, to and by.
    dialog.from = record.optionValue(range);
    dialog.to = record.optionValue(range + 1);
    dialog.by = record.optionValue(range + 2);
    // A flags word of 2 or 3 reads as on, 0 or 1 as off; it is written back as 2 or 0.
    dialog.below = word(ex::kOptSurfaceFlags1, ex::kOptSurfaceFlags2) / 2 != 0 ? 1 : 0;
    dialog.resolution = word(ex::kOptContourResolution1, ex::kOptContourResolution2);
    dialog.components = experiment ? std::clamp(experiment->factorCount, 0, records::kMaxDesignFactors) : 0;
    // The plotted components, packed four bits each, and the amounts the others are held at.
    const int packedAt = second ? ex::kOptPlotFactors2 : ex::kOptPlotFactors1;
    const int holdAt = second ? ex::kValPlotHigh : ex::kValPlotLow;
    // The dialog's arrays hold twelve components, so a larger mixture is cut to its first twelve
    // here, though the dialog is still told the full count.
    const std::size_t rows = std::min(static_cast<std::size_t>(dialog.components), dialog.plotted.size());
    // Clears the dialog's default of the first three ticked, which would otherwise be added to the
    // stored choice.
    dialog.plotted.fill(0);
    // Components 0, 1 and 3 are stored as 0 + 1 * 16 + 3 * 256 = 784, lowest digit first. A digit
    // at or beyond the row count is ignored, and a repeated digit ticks its row once.
    for (const int shift : {0, 4, 8})
        if (const auto c = static_cast<std::size_t>((w[static_cast<std::size_t>(packedAt)] >> shift) & 15); c < rows)
            dialog.plotted[c] = 1;
    // Without an experiment rows is 0, so the null pointer is not read. The components' columns
    // start at entry 1 of the column table, hence j + 1.
    for (std::size_t j = 0; j < rows; ++j) {
        dialog.low[j] = experiment->lowLevel[j];
        dialog.high[j] = experiment->highLevel[j];
        dialog.hold[j] = record.optionValue(holdAt + static_cast<int>(j));
        dialog.names[j] = mf::TrimBlanks(record.columnTable[j + 1].expression);
    }
    if (dialog.doModal() != platform::kIdOk)
        return false;
    // Packs the ticked rows in ascending order, the reverse of the unpacking above. After three
    // digits the shift reaches 12 and further ticks are ignored.
    int packed = 0;
    for (std::size_t j = 0, shift = 0; j < rows; ++j)
        if (dialog.plotted[j] != 0 && shift <= 8) {
            packed |= static_cast<int>(j) << shift;
            shift += 4;
        }
    // With fewer than three components there is no full triangle to store, and the word keeps its
    // old value.
    if (rows >= 3)
        w[static_cast<std::size_t>(packedAt)] = packed;
    for (std::size_t j = 0; j < rows; ++j)
        record.setOptionValue(holdAt + static_cast<int>(j), dialog.hold[j]);
    // Must come before the plot type is stored on the next step: afterwards old and new would be
    // equal and the change would go unnoticed.
    word(ex::kOptPlotTypeChanged1, ex::kOptPlotTypeChanged2) =
        dialog.plotType != word(ex::kOptPlotType1, ex::kOptPlotType2) ? 1 : 0;
    word(ex::kOptPlotType1, ex::kOptPlotType2) = dialog.plotType;
    word(ex::kOptHorizontalDivisions1, ex::kOptHorizontalDivisions2) = dialog.horizontal;
    word(ex::kOptVerticalDivisions1, ex::kOptVerticalDivisions2) = dialog.vertical;
    // A contoured solid surface keeps its style while the dialog shows it as solid.
    if (dialog.surfaceStyle == 0 || word(ex::kOptSurfaceStyle1, ex::kOptSurfaceStyle2) == 0)
        word(ex::kOptSurfaceStyle1, ex::kOptSurfaceStyle2) = dialog.surfaceStyle;
    word(ex::kOptContourPainted1, ex::kOptContourPainted2) = dialog.contourStyle;
    record.setOptionValue(range, dialog.from);
    record.setOptionValue(range + 1, dialog.to);
    record.setOptionValue(range + 2, dialog.by);
    word(ex::kOptSurfaceFlags1, ex::kOptSurfaceFlags2) = 2 * dialog.below;
    word(ex::kOptContourResolution1, ex::kOptContourResolution2) = dialog.resolution;
    // Items count from 1 and the dirty flags from 0.
    for (const int graph : {mx::kFirstResponsePlotItem, mx::kSecondResponsePlotItem})
        record.itemDirty[static_cast<std::size_t>(graph - 1)] = 1;
    return true;
}

// The reference blend of the trace plot; the components beyond the twelfth keep theirs.
bool traceOptions(records::CProcDoc& record)
{
    const records::ExperimentRecord* experiment = gridell::GetExperiment();
    if (!experiment)
        return false;
    const MixtureDesign design = MixtureDesignOf(*experiment);
    // The length of this blend sets how many components the dialog has.
    const std::vector<double> blend = MixtureReferenceBlend(record, design);
    CTracePlotOptionsDlg dialog;
    dialog.components = static_cast<int>(blend.size());
    dialog.total = design.total;
    // The dialog has rows for the first twelve amounts. Those of later components are added into
    // one sum, so with fourteen components the last two arrive as othersSum.
    for (std::size_t j = 0; j < blend.size(); ++j) {
        if (j >= static_cast<std::size_t>(CTracePlotOptionsDlg::kRows)) {
            dialog.othersSum += blend[j];
            continue;
        }
        dialog.names[j] = mf::TrimBlanks(record.columnTable[j + 1].expression);
        dialog.low[j] = design.low[j];
        dialog.high[j] = design.high[j];
        dialog.reference[j] = blend[j];
    }
    if (dialog.doModal() != platform::kIdOk)
        return false;
    for (std::size_t j = 0; j < blend.size() && j < static_cast<std::size_t>(CTracePlotOptionsDlg::kRows); ++j)
        record.setOptionValue(ex::kValPlotHold + static_cast<int>(j), dialog.reference[j]);
    return true;
}

// The kind of diagnostic plot and the component the residuals are plotted against.
bool diagnosticOptions(records::CProcDoc& record, int slot)
{
    auto& words = record.optionBlock1;
    CDiagnosticPlotOptionsDlg dialog;
    dialog.kind = words[ex::kOptDiagnosticPlotKind];
    dialog.vertical = words[ex::kOptDiagnosticDirection];
    dialog.fittedLine = words[ex::kOptDiagnosticFittedLine];
    // Alpha is stored as a fraction and edited in percent: 0.05 is shown as 5 and divided by 100
    // again on OK.
    dialog.alphaPercent = record.optionValue(ex::kValDiagnosticAlpha) * 100.0;
    dialog.powerCurveAllowed = 0;
    // The linear blending terms, one per component.
    if (const EffectsFit* fit = ExperimentFitOf(slot))
        for (const std::string& label : fit->labels)
            if (label.size() > 1 && label[1] == ':' && dialog.entryCount < CDiagnosticPlotOptionsDlg::kMostEntries)
                dialog.entries[static_cast<std::size_t>(dialog.entryCount++)] = label;
    // The stored number is a position in the entries gathered above, which are the labels with a
    // colon as second character, such as A: followed by a name. A position outside that list falls
    // back to the first entry.
    const int stored = words[ex::kOptDiagnosticFactor];
    dialog.index = stored >= 0 && stored < dialog.entryCount ? stored : 0;
    if (dialog.doModal() != platform::kIdOk)
        return false;
    words[ex::kOptDiagnosticPlotKind] = dialog.kind;
    words[ex::kOptDiagnosticDirection] = dialog.vertical;
    words[ex::kOptDiagnosticFittedLine] = dialog.fittedLine;
    record.setOptionValue(ex::kValDiagnosticAlpha, dialog.alphaPercent / 100.0);
    words[ex::kOptDiagnosticFactor] = dialog.index;
    return true;
}

// Runs the options dialog that belongs to the item, then refits or rebuilds what it affects. It
// returns 0 when there is no record, the analysis is in error or the dialog gives no OK, and 1
// otherwise, including for an item that has no options.
int mixtureItemOptions(records::PaneView* view, int slot, int item, records::PaneGraphRecord* graph)
{
    records::CProcDoc* record = mixtureRecordAt(slot);
    if (!record)
        return 0;
    mf::moduleContext().setCurrentGraph(graph);
    // After an error just the summary's options open, which leaves a way to change the model order
    // and its exclusions.
    if (item != mx::kSummaryItem && record->errorMessageId != 0)
        return 0;
    switch (item) {
    case mx::kSummaryItem:
    case mx::kModelItem:
        if (!modelOptions(*record, slot))
            return 0;
        break;
    case mx::kAnovaItem:
        if (!RunAnovaOptions(*record))
            return 0;
        break;
    case mx::kPredictionsItem:
        if (!RunPredictionsOptions(*record))
            return 0;
        break;
    case mx::kFirstResponsePlotItem:
    case mx::kSecondResponsePlotItem:
        if (!responsePlotOptions(*record, item))
            return 0;
        break;
    case mx::kTracePlotItem:
        if (!traceOptions(*record))
            return 0;
        break;
    case mx::kDiagnosticItem:
        if (!diagnosticOptions(*record, slot))
            return 0;
        break;
    default:
        // Nothing was changed, so this returns without marking the casebook modified or building a
        // pane.
        mf::ShowInfoById(ids::kNoPaneOptions);
        return 1;
    }
    markModified();
    // These three dialogs lead to a new fit. Whichever of them was used, the summary is the item
    // built here, after the fit, and the later items are flagged dirty because their contents rest
    // on the old one.
    if (item == mx::kSummaryItem || item == mx::kAnovaItem || item == mx::kModelItem) {
        {
            const platform::WaitCursor wait;
            DOEFitModel(slot);
        }
        mixtureItemEntry(view, slot, mx::kSummaryItem, graph);
        for (int other = 2; other <= records::kItemCount; ++other)
            record->itemDirty[static_cast<std::size_t>(other - 1)] = 1;
        return 1;
    }
    // The other options leave the fit alone, so building the item itself is enough; the response
    // plot dialog has already flagged both plots.
    mixtureItemEntry(view, slot, item, graph);
    return 1;
}

// The options entry: the dialogs of the pane's item, the pane (or all of them) built again.
int mixtureOptions(records::PaneView* view, int slot, int item, records::PaneGraphRecord* graph, int, std::string&)
{
    // The last two parameters of the entry are not used.
    return mixtureItemOptions(view, slot, item, graph);
}

constexpr orvan::ModuleEntrySet kMixtureEntries{.enterPane = mf::SetCurrentGraphRecord, .options = mixtureOptions};

// Every item goes through the one builder, which picks the pane by the item.
constexpr auto kMixtureBuilders = [] {
    std::array<orvan::PaneBuilder, records::kItemCount> builders{};
    builders.fill(mixtureBuildItem);
    return builders;
}();

} // namespace

// The analysis of a mixture experiment: its items and options; its launch, set-up, begin and
// Save Results are those of the other experiments.
const orvan::AnalysisDescriptor kMixtureAnalysis{
    .name = "DOEMix",
    .procCode = ex::kMixtureExperimentCode,
    .textItems = ex::kMixtureTextItems,
    .graphItems = ex::kMixtureGraphItems,
    .builders = kMixtureBuilders,
    .input = kExperimentInput,
    .commentary = {DoeAnalysisInterpret},
    .module = &kMixtureEntries,
};

} // namespace dumarel

ORVAN_ANALYSIS_ENTRIES(DOEMix, dumarel::kMixtureAnalysis, Item, OptsText);

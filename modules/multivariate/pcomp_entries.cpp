// The multivariate module's binding, and Principal Components as the program runs it: its
// descriptor (items and their builders, the items with options, the defaults of its option
// words and value, Save Results) and the bodies of its entries, which
// ORVAN_ANALYSIS_ENTRIES exports as PcompDialog, PcompSetup, PcompBegin, PcompBeginAgain,
// PcompItem, PcompOpts and PcompVsave.

#include <algorithm>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "commentary/notarin.h"
#include "kit/analysis_begin.h"
#include "kit/module_entries.h"
#include "kit/option_binding.h"
#include "modules/framework/binding.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/variables.h"
#include "modules/multivariate/components_plots.h"
#include "modules/multivariate/multv_dialogs.h"
#include "modules/multivariate/multv_entries.h"
#include "modules/multivariate/multv_analyses.h"
#include "modules/multivariate/multv_interpret.h"
#include "modules/multivariate/pcomp_analysis.h"
#include "platform/cursor.h"
#include "platform/message_box.h"
#include "records/analysis_record.h"
#include "records/casebook_record.h"
#include "records/entry_points.h"
#include "records/export.h"
#include "records/pane_view.h"
#include "records/pcomp_layout.h"
#include "resources/NORBEX/norbex_ids.h"

namespace ids = resource_ids::norbex;

namespace polmare {

// The functions below name the descriptor and the descriptor in turn points at them, so it is
// declared ahead of both. The extern matters as well: a const object at namespace scope would
// otherwise have internal linkage, and this declaration gives the later definition external
// linkage.
extern const orvan::AnalysisDescriptor kPcompAnalysis;

namespace {

namespace mf = modframework;
namespace multv = records::multv;
namespace pc = records::pcomp;

// Returns a reference into the record, so an assignment through it changes the stored option. The
// index is used as it comes, without a range check, and must be one of the record's option word
// positions.
std::int32_t& word(records::CProcDoc& record, int index)
{
    return record.optionBlock1[static_cast<std::size_t>(index)];
}

// Extracts the components (the begin shows the wait cursor).
void compute(records::CProcDoc& record)
{
    // Both the first computation and a change of the analysis options come through here. The
    // extraction goes first and the two option masks are then filed again from the descriptor, so
    // they do not depend on how the extraction ended.
    ComputePrincipalComponents(record);
    record.tabularOptionsMask = orvan::tabularOptionsMask(kPcompAnalysis);
    record.graphicalOptionsMask = orvan::graphicalOptionsMask(kPcompAnalysis);
}

int pcompDialog(int slot, records::COrvanDoc* casebook, records::DataSheetDocument* /*sheetDoc*/,
                records::DataSheetView* /*sheetView*/, int redo, int /*variant*/)
{
    // Only the slot, the casebook and the redo flag are passed on. The variant argument is ignored
    // in favour of the fixed one for principal components, since the dialog routine takes a
    // variant and a descriptor.
    return RunVariablesDialog(slot, casebook, redo, multv::kPcompVariant, kPcompAnalysis);
}

void pcompSetup(int slot, records::CProcDoc* record, records::AnalysisFrame* frame, std::string& titleBuffer, int redo,
                int /*variant*/)
{
    // A false result ends the setup before any option word is touched.
    if (!SetUpComponentsAnalysis(slot, record, frame, titleBuffer, redo, kPcompAnalysis,
                                 multv::kComponentsColumnCount))
        return;
    // Defaults are filed only for a new analysis. On a redo the record already carries the options
    // chosen earlier, and filing defaults again would discard them.
    if (!redo)
        orvan::setOptionDefaults(kPcompAnalysis, *record);
}

void computeSlot(int slot, int /*newInput*/)
{
    // The descriptor's compute step knows only a slot, so the record is looked up here. A slot
    // without a record is passed over silently, and new and old input are computed alike.
    if (records::CProcDoc* record = mf::recordOf(slot))
        compute(*record);
}

int pcompBegin(int slot, int /*unused*/, int /*unused*/)
{
    // The begin gets no work of its own here: it hands over the descriptor, whose compute step is
    // computeSlot.
    return orvan::BeginAnalysis(mf::moduleContext(), kPcompAnalysis, slot, 0);
}

void pcompBeginAgain(int slot, records::CProcDoc* record, records::AnalysisFrame* frame, records::COrvanDoc* casebook,
                     records::DataSheetDocument* /*sheetDoc*/, records::DataSheetView* /*sheetView*/, int /*variant*/)
{
    BeginAnalysisAgain(slot, record, frame, casebook, kPcompAnalysis);
}

// The text panes, each followed by its Commentator paragraphs.
template <std::string (*Text)(records::CProcDoc&)> int textPane(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    // The text function is a template argument, so each pane gets a function of its own with the
    // plain builder signature that the table below needs. The result is 1 only when the text was
    // stored, and 0 also when the record or the view is absent.
    if (!record || !view)
        return 0;
    // The pane's own text is finished before the paragraphs are added, because it is an argument
    // of the call that adds them.
    return mf::StorePaneText(view, slot, item, WithInterpretation(*record, item, Text(*record))) ? 1 : 0;
}

std::string summaryText(records::CProcDoc& record)
{
    // Mode 0 selects the principal components wording of a summary that factor analysis shares.
    return ExtractionSummaryText(record, 0);
}

std::string weightsText(records::CProcDoc& record)
{
    // The page width is asked for at each build, so a pane built again follows the width then in
    // force.
    return ComponentWeightsText(record, notarin::GetPageWidth());
}

std::string dataTableText(records::CProcDoc& record)
{
    return ComponentDataTableText(record, notarin::GetPageWidth());
}

// The analysis options of item 1: the matrix, missing values and the extraction rule.
using AnalysisBinding = orvan::OptionBinding<CPcompOptionsDialog>;
// The number of components is left out of this table because its stored form differs from the one
// shown. The two functions in analysisOptions translate it instead.
constexpr AnalysisBinding kAnalysisBindings[] = {
    AnalysisBinding::Word{&CPcompOptionsDialog::standardize, pc::kOptStandardize},
    AnalysisBinding::Word{&CPcompOptionsDialog::pairwise, pc::kOptPairwise},
    AnalysisBinding::Word{&CPcompOptionsDialog::givenNumber, pc::kOptGivenNumber},
    AnalysisBinding::Value{&CPcompOptionsDialog::minimumEigenvalue, pc::kValueMinimumEigenvalue},
};

int analysisOptions(records::CProcDoc& record)
{
    // Kept at 1 or more, so the dialog's maximum never becomes zero when the record counts no
    // variables.
    const int p = std::max<int>(record.variableCount, 1);
    const auto prepare = [&](CPcompOptionsDialog& dialog) {
        // A typed matrix has no data rows, so the choice of how to treat missing values is open
        // only for data input.
        dialog.missingEnabled = word(record, pc::kOptMatrixInput) == 0 ? 1 : 0;
        dialog.maximumNumber = p;
        // A stored -1 is shown as the full count. With 5 variables the dialog shows 5; accepting 5
        // stores -1 again, while 3 is stored as 3.
        dialog.number = word(record, pc::kOptNumberToExtract) == -1 ? p : word(record, pc::kOptNumberToExtract);
    };
    // All the components are asked for as -1, so that a longer list of variables keeps them all.
    const auto storeNumber = [&](const CPcompOptionsDialog& dialog) {
        word(record, pc::kOptNumberToExtract) = dialog.number == p ? -1 : dialog.number;
    };
    return orvan::RunBoundDialog<CPcompOptionsDialog>(record, kAnalysisBindings, prepare, storeNumber) ? 1 : 0;
}

// Serves the options of whichever pane asks, in a fixed order: a record with an error is turned
// away, then the plots are tried, then panes without options get a message, and what remains is
// the summary with the analysis options. Returns 1 only when something was changed.
int pcompOptions(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    // Despite its name, the call must return true for the options to go on; false ends the request
    // here.
    if (!record || !RefuseOptionsAfterError(*record, item))
        return 0;
    // The plots' options: the dialog's kind, the first of its option words and its axes.
    constexpr PlotOptions kPlots[] = {
        {pc::kScreePlotItem, 0, pc::kOptScreePercent, 0},   {pc::kScatterplot2DItem, 1, pc::kOptScatterX, 2},
        {pc::kScatterplot3DItem, 1, pc::kOptScatter3X, 3},  {pc::kComponentPlot2DItem, 0, pc::kOptComponentPlotX, 2},
        {pc::kComponentPlot3DItem, 0, pc::kOptComponentPlot3X, 3}, {pc::kBiplot2DItem, 2, pc::kOptBiplotX, 2},
        {pc::kBiplot3DItem, 2, pc::kOptBiplot3X, 3},
    };
    // A negative result means the item is not in the plot table and the search goes on below. Zero
    // is returned as it is, without a rebuild. A positive one rebuilds this plot alone, since plot
    // options do not alter the extraction the other panes read.
    if (const int plot = RunItemPlotOptions(*record, item, kPlots, 0); plot >= 0) {
        if (plot)
            orvan::BuildModuleItem(kPcompAnalysis, view, slot, item, mf::moduleContext().currentGraph());
        return plot;
    }
    if (item != pc::kSummaryItem) {
        mf::ShowInfoById(ids::kNoPaneOptions);
        return 0;
    }
    if (!analysisOptions(*record))
        return 0;
    // Reached only after the dialog was accepted, so a cancelled dialog neither marks the casebook
    // nor computes again.
    MarkCasebookModified();
    {
        // The block limits the life of the wait cursor to the extraction; it is gone before the
        // pane is built.
        const platform::WaitCursor wait;
        compute(*record);
    }
    // The extraction has to be finished by now, because the builders read only what it filed.
    orvan::BuildModuleItem(kPcompAnalysis, view, slot, item, mf::moduleContext().currentGraph());
    // The summary, item 1, has just been rebuilt. Every item from 2 on still shows the former
    // extraction and is marked instead of being built at once.
    MarkDirty(*record, 2, records::kItemCount);
    return 1;
}

void pcompSave(int slot)
{
    // After a failed extraction there are no results to write, so saving does nothing unless the
    // error id is 0. The null test comes first and guards the read of that id.
    if (records::CProcDoc* record = mf::recordOf(slot); record && record->errorMessageId == 0)
        SavePcompResults(*record);
}

// Supplies the fourth argument these plot builders take, always 0, so that they fit the
// three-argument builder signature. BuildBiplot already has that signature and stands in the table
// directly.
template <int (*Build)(records::PaneView*, int, int, int)> int componentsPlot(records::PaneView* view, int slot, int item)
{
    return Build(view, slot, item, 0);
}

// The place in this table decides which item a builder serves: three text panes, four empty
// places, then seven plots. Removing the empty places would shift the plots to other items. The
// flat and the spatial form of a plot share one builder, which tells them apart by the item it is
// given.
constexpr orvan::PaneBuilder kPcompBuilders[] = {
    textPane<summaryText>,
    textPane<weightsText>,
    textPane<dataTableText>,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    componentsPlot<BuildScreePlot>,
    componentsPlot<BuildScoresScatterplot>,
    componentsPlot<BuildScoresScatterplot>,
    componentsPlot<BuildWeightsPlot>,
    componentsPlot<BuildWeightsPlot>,
    BuildBiplot,
    BuildBiplot,
};
// Must agree with pcompOptions: the summary and the seven plots of its table. The weights and the
// data table are absent, and a request for their options ends in the message there.
constexpr int kPcompItemsWithOptions[] = {pc::kSummaryItem,         pc::kScreePlotItem,        pc::kScatterplot2DItem,
                                          pc::kScatterplot3DItem,    pc::kComponentPlot2DItem,  pc::kComponentPlot3DItem,
                                          pc::kBiplot2DItem,         pc::kBiplot3DItem};
// By default the variables are standardized and the eigenvalue rule, not a given number, decides
// what is kept. The axis words start at 0, 1 and 2, so no two axes of one plot begin with the same
// component.
constexpr orvan::OptionWordDefault kPcompWordDefaults[] = {
    {pc::kOptPairwise, 0},        {pc::kOptScreePercent, 0},     {pc::kOptStandardize, 1},
    {pc::kOptGivenNumber, 0},     {pc::kOptNumberToExtract, -1}, {pc::kOptComponentPlotX, 0},
    {pc::kOptComponentPlotY, 1},  {pc::kOptComponentPlot3X, 0},  {pc::kOptComponentPlot3Y, 1},
    {pc::kOptComponentPlot3Z, 2}, {pc::kOptScatterX, 0},         {pc::kOptScatterY, 1},
    {pc::kOptScatter3X, 0},       {pc::kOptScatter3Y, 1},        {pc::kOptScatter3Z, 2},
    {pc::kOptBiplotX, 0},         {pc::kOptBiplotY, 1},          {pc::kOptBiplot3X, 0},
    {pc::kOptBiplot3Y, 1},        {pc::kOptBiplot3Z, 2},
};
// When the variables are standardized each has variance 1, so this minimum compares a component
// with the variance of a single variable.
constexpr orvan::OptionValueDefault kPcompValueDefaults[] = {{pc::kValueMinimumEigenvalue, 1.0}};
// The order is that of the lists PcompSavedValues returns: eigenvalues, weights, scores. Changing
// one without the other would put values under the wrong label.
constexpr int kPcompSavedResults[] = {pc::kSavedEigenvalues, pc::kSavedWeights, pc::kSavedScores};

// Field 1 the variables, field 2 the point labels (table B's entry 11), field 3 the selection.
constexpr orvan::AnalysisField kPcompFields[] = {
    {.table = orvan::InputTable::Variables, .list = true, .values = orvan::InputValues::Numbers},
    {.table = orvan::InputTable::Columns, .entry = multv::kLabelEntry, .values = orvan::InputValues::Text,
     .optional = true},
    {.table = orvan::InputTable::Selection, .optional = true},
};

// Holds only the entries that need a body of their own. The options and Save Results are reached
// through the descriptor's opts and vsave, and the panes through its builders.
constexpr orvan::ModuleEntrySet kPcompEntries{
    .dialog = pcompDialog,
    .setup = pcompSetup,
    .begin = pcompBegin,
    .beginAgain = pcompBeginAgain,
    .enterPane = modframework::SetCurrentGraphRecord,
};

} // namespace

// Stands after everything it points at. It refers to the tables above, which have static storage
// and so live as long as the descriptor. Designated initializers must keep the order in which the
// members are declared.
const orvan::AnalysisDescriptor kPcompAnalysis{
    .name = "Pcomp",
    .procCode = pc::kPcompProcCode,
    .menuCommand = pc::kPcompCommand,
    .textItems = pc::kPcompTextItems,
    .graphItems = pc::kPcompGraphItems,
    .builders = kPcompBuilders,
    .itemsWithOptions = kPcompItemsWithOptions,
    .lastOptionWord = pc::kOptLastOption,
    .wordDefaults = kPcompWordDefaults,
    .valueDefaults = kPcompValueDefaults,
    .saveResultsLabels = kPcompSavedResults,
    .input = {.dialog = multv::kVariablesDialog,
              .dialogMode = multv::kPcompVariant,
              .caption = multv::kPcompDialogCaption,
              .help = multv::kPcompInputHelp,
              .fields = kPcompFields},
    .steps = {.compute = computeSlot},
    .opts = pcompOptions,
    .vsave = pcompSave,
    .commentary = {PcompInterpret},
    .module = &kPcompEntries,
};

} // namespace polmare

ORVAN_MODULE_BINDING(Multv, "NORBEX", polmare::kMultvAnalyses);
// The names listed after the descriptor select which entries are exported, so an entry left out of
// the list would not exist for the program.
ORVAN_ANALYSIS_ENTRIES(Pcomp, polmare::kPcompAnalysis, DialogM, Setup, Begin, BeginAgain, Item, Opts, Vsave);

namespace {

// The module's start: the Commentator behind its panes' paragraphs.
const bool multivariateStarted = [] {
    // The constant serves only to have its initializer run with the module's other static objects;
    // nothing here reads its value.
    modframework::moduleContext().useCommentator(polmare::AskCommentator);
    return true;
}();

} // namespace

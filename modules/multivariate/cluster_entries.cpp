// Cluster Analysis as the program runs it: its descriptor (items and their builders, the items
// with options, the defaults of its option words, Save Results, its declared input) and the
// bodies of its entries, which ORVAN_ANALYSIS_ENTRIES exports as ClusterDialog,
// ClusterSetup, ClusterBegin, ClusterBeginAgain, ClusterItem, ClusterOpts and ClusterVsave.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "commentary/notarin.h"
#include "kit/analysis_begin.h"
#include "kit/listing_text.h"
#include "kit/module_entries.h"
#include "modules/framework/declared_input.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/multivariate/cluster_record.h"
#include "modules/multivariate/multv_dialogs.h"
#include "modules/multivariate/multv_entries.h"
#include "modules/multivariate/multv_interpret.h"
#include "platform/cursor.h"
#include "platform/message_box.h"
#include "records/analysis_record.h"
#include "records/cluster_layout.h"
#include "records/entry_points.h"
#include "records/export.h"
#include "records/pane_view.h"
#include "resources/NORBEX/norbex_ids.h"

namespace polmare {

namespace ids = resource_ids::norbex;

// The functions below pass the descriptor on, and its definition near the end names those
// functions, so it has to be declared first. The extern is needed: a namespace-scope const has
// internal linkage by default, and without an initializer this line would then not compile.
extern const orvan::AnalysisDescriptor kClusterAnalysis;

namespace {

namespace mf = modframework;
namespace multv = records::multv;
namespace cl = records::cluster;

// Returns a reference, so one helper both reads and writes an option word. The index is not
// checked; pass only the cl::kOpt constants or offsets within their runs.
std::int32_t& word(records::CProcDoc& record, int index)
{
    return record.optionBlock1[static_cast<std::size_t>(index)];
}

// Shared by the compute step and the Summary options. The two masks come from the descriptor
// alone, so they are set even when ComputeCluster has left an error in the record.
void compute(records::CProcDoc& record)
{
    ComputeCluster(record);
    record.tabularOptionsMask = orvan::tabularOptionsMask(kClusterAnalysis);
    record.graphicalOptionsMask = orvan::graphicalOptionsMask(kClusterAnalysis);
}

// Newness of the input makes no difference here: the clustering is run from the start on each
// call. A slot without a record is passed over silently.
void computeSlot(int slot, int /*newInput*/)
{
    if (records::CProcDoc* record = mf::recordOf(slot))
        compute(*record);
}

int clusterDialog(int slot, records::COrvanDoc* casebook, records::DataSheetDocument* /*sheetDoc*/,
                  records::DataSheetView* /*sheetView*/, int redo, int /*variant*/)
{
    // The variant is fixed here and the parameter ignored. It has to agree with dialogMode in the
    // descriptor, which names the same constant.
    return RunVariablesDialog(slot, casebook, redo, multv::kClusterVariant, kClusterAnalysis);
}

// The fields go where the descriptor declares them; the title buffer holds what the program
// places after the window title (the point labels, the variables, the selection).
void clusterSetup(int slot, records::CProcDoc* record, records::AnalysisFrame* frame, std::string& titleBuffer,
                  int redo, int /*variant*/)
{
    const DialogTexts& texts = dialogTexts();
    // The three texts follow the order of the title buffer (labels, variables, selection), not the
    // order of kClusterFields, where the variables come first.
    SetUpDeclaredAnalysis(kClusterAnalysis, slot, record, frame, titleBuffer, redo,
                          {texts.labels, texts.firstList, texts.selection});
}

int clusterBegin(int slot, int /*unused*/, int newInput)
{
    return mf::BeginDeclared(kClusterAnalysis, slot, newInput);
}

void clusterBeginAgain(int slot, records::CProcDoc* record, records::AnalysisFrame* frame,
                       records::COrvanDoc* casebook, records::DataSheetDocument* /*sheetDoc*/,
                       records::DataSheetView* /*sheetView*/, int /*variant*/)
{
    mf::BeginDeclaredAgain(kClusterAnalysis, slot, record, frame, casebook);
}

std::string summaryText(records::CProcDoc& record)
{
    // The page width is asked for at each build, because ClusterSummaryText derives from it how
    // many centroid columns fit side by side.
    return ClusterSummaryText(record, notarin::GetPageWidth());
}

// ClusterMembershipText takes a const record; this wrapper gives it the non-const signature that
// ClusterScheduleText, handed to TextPane directly, already has.
std::string membershipText(records::CProcDoc& record)
{
    return ClusterMembershipText(record);
}

// Copies the option words into the dialog and back only after OK, so a cancelled dialog leaves the
// record as it was. Returns 1 when the words were written; recomputing is left to clusterOptions.
int analysisOptions(records::CProcDoc& record)
{
    CClusterOptionsDialog dialog;
    dialog.method = word(record, cl::kOptMethod);
    dialog.metric = word(record, cl::kOptMetric);
    dialog.standardize = word(record, cl::kOptStandardize);
    dialog.clusters = word(record, cl::kOptClusters);
    dialog.clusterWhat = word(record, cl::kOptVariables);
    // The count of complete rows can be 0, for instance after an analysis without data; the dialog
    // still gets a bound of at least 1.
    dialog.bound = std::max<int>(word(record, cl::kOptCompleteRows), 1);
    const bool matrix = word(record, cl::kOptDistanceMatrix) != 0;
    // With a distance matrix as input the distances are already given, so the metric, the
    // standardization and the choice between rows and variables are switched off together.
    dialog.metricEnabled = dialog.standardizeEnabled = dialog.clusterWhatEnabled = matrix ? 0 : 1;
    for (int s = 0; s < cl::kSeedCount; ++s)
        dialog.seeds[static_cast<std::size_t>(s)] = word(record, cl::kOptFirstSeed + s);
    if (dialog.doModal() != platform::kIdOk)
        return 0;
    // The sixteenth seed's word was the icicle plot's width in older Casebooks: keep the width.
    word(record, cl::kOptIcicleWidth) = IcicleWidth(record);
    word(record, cl::kOptMethod) = dialog.method;
    word(record, cl::kOptMetric) = dialog.metric;
    word(record, cl::kOptStandardize) = dialog.standardize;
    word(record, cl::kOptClusters) = dialog.clusters;
    word(record, cl::kOptVariables) = dialog.clusterWhat;
    // This loop has to come after IcicleWidth was read above: while the width's own word is not
    // positive, that function falls back on the old word, which is overwritten here as a seed.
    for (int s = 0; s < cl::kSeedCount; ++s)
        word(record, cl::kOptFirstSeed + s) = dialog.seeds[static_cast<std::size_t>(s)];
    return 1;
}

// Changes a pane's options and rebuilds the pane; returns 1 after a rebuild and 0 when nothing
// changed. Only the Summary options alter the clustering itself and so run compute again. The
// other items change how stored results are shown, and rebuild just their own pane.
int clusterOptions(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    // Despite its name, RefuseOptionsAfterError has to return true for the options to go on; false
    // ends the call here.
    if (!record || !RefuseOptionsAfterError(*record, item))
        return 0;
    switch (item) {
    case cl::kSummaryItem: {
        if (!analysisOptions(*record))
            return 0;
        MarkCasebookModified();
        {
            // The inner block limits the wait cursor to the computation: its destructor runs
            // before the pane is rebuilt.
            const platform::WaitCursor wait;
            compute(*record);
        }
        orvan::BuildModuleItem(kClusterAnalysis, view, slot, item, mf::moduleContext().currentGraph());
        // The new clustering outdates the other panes too, so after the Summary has been rebuilt
        // the items from 2 on are marked dirty.
        MarkDirty(*record, 2, records::kItemCount);
        return 1;
    }
    case cl::kMembershipItem: {
        CMembershipOptionsDialog dialog;
        dialog.byCluster = word(*record, cl::kOptByCluster);
        if (dialog.doModal() != platform::kIdOk)
            return 0;
        word(*record, cl::kOptByCluster) = dialog.byCluster;
        break;
    }
    case cl::kIcicleItem: {
        CIcicleOptionsDialog dialog;
        // IcicleWidth rather than the bare word, so that a record without a width of its own shows
        // the one it was drawn with. OK then stores it in the word of its own.
        dialog.columns = IcicleWidth(*record);
        if (dialog.doModal() != platform::kIdOk)
            return 0;
        word(*record, cl::kOptIcicleWidth) = dialog.columns;
        break;
    }
    case cl::kScatterplot2DItem:
    case cl::kScatterplot3DItem: {
        const bool twoD = item == cl::kScatterplot2DItem;
        CScatter2DOptionsDialog dialog2D;
        CScatter3DOptionsDialog dialog3D;
        // Both dialogs are constructed but only the one chosen here is shown. The cast is needed
        // because the two branches of the conditional have different derived types; with one of
        // them cast to the common base, the other converts to it.
        CScatterVariablesDialog& dialog = twoD ? static_cast<CScatterVariablesDialog&>(dialog2D) : dialog3D;
        const int axes = twoD ? 2 : 3;
        // The axis words are reached as first + a, here and in BuildClusterScatterplot, so the X,
        // Y and Z words of a plot must stay consecutive in the record layout.
        const int first = twoD ? cl::kOptScatterX : cl::kOptScatter3X;
        dialog.texts = ClusterVariableNames(*record);
        dialog.outline = word(*record, cl::kOptOutline);
        for (int a = 0; a < axes; ++a)
            dialog.index[static_cast<std::size_t>(a)] = word(*record, first + a);
        if (dialog.doModal() != platform::kIdOk)
            return 0;
        // Outlines are drawn only on the 2D plot, so the 3D dialog must not write this word.
        if (twoD)
            word(*record, cl::kOptOutline) = dialog.outline;
        for (int a = 0; a < axes; ++a)
            word(*record, first + a) = dialog.index[static_cast<std::size_t>(a)];
        break;
    }
    default:
        // The cases above are the same five items as in kClusterItemsWithOptions; an item added to
        // one needs the other as well, or the user gets this message.
        mf::ShowInfoById(ids::kNoPaneOptions);
        return 0;
    }
    MarkCasebookModified();
    orvan::BuildModuleItem(kClusterAnalysis, view, slot, item, mf::moduleContext().currentGraph());
    return 1;
}

void clusterSave(int slot)
{
    // A record whose analysis ended in an error is not offered for saving.
    if (records::CProcDoc* record = mf::recordOf(slot); record && record->errorMessageId == 0)
        SaveClusterResults(*record);
}

// The icicle plot's lines are written as the pane shows them: the text of thousands of items
// runs to hundreds of megabytes.
int icicleLines(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record || !view)
        return 0;
    std::string shortText;
    const std::shared_ptr<orvan::ListingText> lines = ClusterIcicleLines(*record, shortText);
    // A null result means that shortText holds a message in place of the plot. It is stored as
    // ordinary pane text together with its commentary.
    if (!lines)
        return mf::StorePaneText(view, slot, item, WithInterpretation(*record, item, std::move(shortText))) ? 1 : 0;
    // Called with an empty text, so that only the commentary comes back, to stand after the plot.
    // It has to follow ClusterIcicleLines, which sets the icicleBuilt flag that ClusterInterpret
    // tests.
    lines->appendTail(WithInterpretation(*record, item, std::string()));
    return orvan::StorePaneLines(view, lines);
}

// A table by position: four text panes, three places without a builder, then four graphs. The
// nulls hold the graphs at their places. Both scatterplots share one builder, which tells 2D from
// 3D by the item number.
constexpr orvan::PaneBuilder kClusterBuilders[] = {
    TextPane<summaryText>,
    TextPane<membershipText>,
    icicleLines,
    TextPane<ClusterScheduleText>,
    nullptr,
    nullptr,
    nullptr,
    BuildClusterDendrogram,
    BuildClusterScatterplot,
    BuildClusterScatterplot,
    BuildClusterDistancePlot,
};
constexpr int kClusterItemsWithOptions[] = {cl::kSummaryItem, cl::kMembershipItem, cl::kIcicleItem,
                                            cl::kScatterplot2DItem, cl::kScatterplot3DItem};
// Variable indexes count from 0, so the 2D plot starts with the first two variables and the 3D
// plot with the first three. Seeds 1 to 15 start as the rows 1 to 15; the sixteenth starts as 60,
// the default icicle width, as its word once held that width.
constexpr orvan::OptionWordDefault kClusterWordDefaults[] = {
    {cl::kOptClusters, 1},      {cl::kOptMetric, 0},          {cl::kOptStandardize, 1},  {cl::kOptMethod, 0},
    {cl::kOptScatterX, 0},      {cl::kOptScatterY, 1},        {cl::kOptScatter3X, 0},    {cl::kOptScatter3Y, 1},
    {cl::kOptScatter3Z, 2},     {cl::kOptOutline, 0},         {cl::kOptVariables, 0},    {cl::kOptFirstSeed, 1},
    {cl::kOptFirstSeed + 1, 2}, {cl::kOptFirstSeed + 2, 3},   {cl::kOptFirstSeed + 3, 4}, {cl::kOptFirstSeed + 4, 5},
    {cl::kOptFirstSeed + 5, 6}, {cl::kOptFirstSeed + 6, 7},   {cl::kOptFirstSeed + 7, 8}, {cl::kOptFirstSeed + 8, 9},
    {cl::kOptFirstSeed + 9, 10}, {cl::kOptFirstSeed + 10, 11}, {cl::kOptFirstSeed + 11, 12},
    {cl::kOptFirstSeed + 12, 13}, {cl::kOptFirstSeed + 13, 14}, {cl::kOptFirstSeed + 14, 15},
    {cl::kOptFirstSeed + 15, 60}, {cl::kOptByCluster, 0},     {cl::kOptIcicleWidth, 60},
};
// The order is shared with ClusterSavedValues, whose entry 0 is the membership and entry 1 the
// distances, and with the labels in SaveClusterResults.
constexpr int kClusterSavedResults[] = {cl::kSavedMembership, cl::kSavedDistances};

// Field 1 the variables, field 2 the point labels (table B's entry 11), field 3 the selection.
constexpr orvan::AnalysisField kClusterFields[] = {
    {.table = orvan::InputTable::Variables, .list = true, .values = orvan::InputValues::Numbers},
    {.table = orvan::InputTable::Columns, .entry = multv::kLabelEntry, .values = orvan::InputValues::Text,
     .optional = true},
    {.table = orvan::InputTable::Selection, .optional = true},
};

constexpr orvan::ModuleEntrySet kClusterEntries{
    .dialog = clusterDialog,
    .setup = clusterSetup,
    .begin = clusterBegin,
    .beginAgain = clusterBeginAgain,
    .enterPane = modframework::SetCurrentGraphRecord,
};

} // namespace

const orvan::AnalysisDescriptor kClusterAnalysis{
    .name = "Cluster",
    .procCode = cl::kClusterProcCode,
    .menuCommand = cl::kClusterCommand,
    .textItems = cl::kClusterTextItems,
    .graphItems = cl::kClusterGraphItems,
    .builders = kClusterBuilders,
    .itemsWithOptions = kClusterItemsWithOptions,
    .lastOptionWord = cl::kOptLastOption,
    .wordDefaults = kClusterWordDefaults,
    .saveResultsLabels = kClusterSavedResults,
    .input = {.dialog = multv::kVariablesDialog,
              .dialogMode = multv::kClusterVariant,
              .help = multv::kClusterInputHelp,
              .fields = kClusterFields,
              .columnCount = cl::kClusterColumnCount},
    .steps = {.compute = computeSlot},
    .opts = clusterOptions,
    .vsave = clusterSave,
    .commentary = {ClusterInterpret},
    .module = &kClusterEntries,
};

} // namespace polmare

ORVAN_ANALYSIS_ENTRIES(Cluster, polmare::kClusterAnalysis, DialogM, Setup, Begin, BeginAgain, Item, Opts, Vsave);

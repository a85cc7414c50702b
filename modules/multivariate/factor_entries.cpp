// Factor Analysis as the program runs it: its descriptor and the bodies of its entries, which
// ORVAN_ANALYSIS_ENTRIES exports as FactorDialog, FactorSetup, FactorBegin,
// FactorBeginAgain, FactorItem, FactorOpts (handing back the communality column's text),
// FactorRedoItem1 and FactorVsave.

#include <algorithm>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "commentary/notarin.h"
#include "kit/analysis_begin.h"
#include "kit/analysis_context.h"
#include "kit/module_entries.h"
#include "kit/option_binding.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/variables.h"
#include "modules/multivariate/components_plots.h"
#include "modules/multivariate/error_ids.h"
#include "modules/multivariate/factor_analysis.h"
#include "modules/multivariate/multv_dialogs.h"
#include "modules/multivariate/multv_entries.h"
#include "modules/multivariate/multv_interpret.h"
#include "modules/multivariate/pcomp_analysis.h"
#include "platform/cursor.h"
#include "platform/message_box.h"
#include "records/analysis_record.h"
#include "records/casebook_record.h"
#include "records/entry_points.h"
#include "records/export.h"
#include "records/factor_layout.h"
#include "records/pane_view.h"
#include "resources/NORBEX/norbex_ids.h"

namespace polmare {

namespace ids = resource_ids::norbex;

// The functions below refer to the descriptor, and the descriptor at the end refers to them, so it
// has to be declared first. The extern also gives the constant external linkage, which a const at
// namespace scope would otherwise not have.
extern const orvan::AnalysisDescriptor kFactorAnalysis;

namespace {

namespace mf = modframework;
namespace multv = records::multv;
namespace pc = records::pcomp;
namespace fa = records::factor;

// Hands back a reference, so the same call reads an option word and, in analysisOptions, assigns
// it.
std::int32_t& word(records::CProcDoc& record, int index)
{
    return record.optionBlock1[static_cast<std::size_t>(index)];
}

// The communality column the options dialog named last, for the options entry to hand back.
std::string& chosenCommunalityColumn()
{
    // The text has to outlive the call that sets it: factorOptions fills it and optionsText
    // returns it in a later call. There is one text for all slots, so the next options call, for
    // whichever slot, replaces it.
    static std::string text;
    return text;
}

// The two masks are set whether or not the computation reported an error, so both callers, the
// begin's step and the redo of item 1, leave the record with the same kind of state.
void compute(records::CProcDoc& record)
{
    ComputeFactorAnalysis(record);
    record.tabularOptionsMask = orvan::tabularOptionsMask(kFactorAnalysis);
    record.graphicalOptionsMask = orvan::graphicalOptionsMask(kFactorAnalysis);
}

void computeSlot(int slot, int /*newInput*/)
{
    // A slot without a record is passed over silently.
    if (records::CProcDoc* record = mf::recordOf(slot))
        compute(*record);
}

// The communality column, when one is given, is read with the variables; one that cannot be
// read is refused by the computation (1126) rather than ending the begin.
bool loadCommunalities(orvan::AnalysisContext& /*context*/, records::CProcDoc& record, int /*newInput*/)
{
    records::VariableEntry& column = record.columnTable[multv::kCommunalityEntry];
    // The tests run from left to right and stop at the first that fails, so the column is loaded
    // only when it is asked for, has a text and passes the field check. In every other case its
    // data are freed; otherwise numbers of an earlier column could enter the next computation.
    if (word(record, fa::kOptCommunalityGiven) == 0 || column.expression.empty() ||
        !mf::CheckVariableField(0, column.expression, 1, 0) || !mf::LoadVariable(record.slot, column))
        column.freeData();
    return true;
}

int factorDialog(int slot, records::COrvanDoc* casebook, records::DataSheetDocument* /*sheetDoc*/,
                 records::DataSheetView* /*sheetView*/, int redo, int /*variant*/)
{
    return RunVariablesDialog(slot, casebook, redo, multv::kFactorVariant, kFactorAnalysis);
}

void factorSetup(int slot, records::CProcDoc* record, records::AnalysisFrame* frame, std::string& titleBuffer,
                 int redo, int /*variant*/)
{
    // A setup that did not succeed ends here, before any option is written.
    if (!SetUpComponentsAnalysis(slot, record, frame, titleBuffer, redo, kFactorAnalysis,
                                 multv::kFactorColumnCount))
        return;
    // On a redo the record already carries the user's choices, which the defaults would overwrite.
    if (!redo)
        orvan::setOptionDefaults(kFactorAnalysis, *record);
}

int factorBegin(int slot, int /*unused*/, int /*unused*/)
{
    return orvan::BeginAnalysis(mf::moduleContext(), kFactorAnalysis, slot, 0);
}

void factorBeginAgain(int slot, records::CProcDoc* record, records::AnalysisFrame* frame, records::COrvanDoc* casebook,
                      records::DataSheetDocument* /*sheetDoc*/, records::DataSheetView* /*sheetView*/,
                      int /*variant*/)
{
    BeginAnalysisAgain(slot, record, frame, casebook, kFactorAnalysis);
}

// The text function is a template argument, not a call argument, so that each pane gets a plain
// function of the signature the builder table needs. The result is 1 only when the text was
// stored; a slot without a record, or no view, gives 0.
template <std::string (*Text)(const records::CProcDoc&, int)> int textPane(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record || !view)
        return 0;
    return mf::StorePaneText(view, slot, item,
                             WithInterpretation(*record, item, Text(*record, notarin::GetPageWidth())))
               ? 1
               : 0;
}

// Kept apart from textPane because ExtractionSummaryText is passed a fixed 1 where textPane would
// pass the page width.
int summaryPane(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record || !view)
        return 0;
    return mf::StorePaneText(view, slot, item, WithInterpretation(*record, item, ExtractionSummaryText(*record, 1)))
               ? 1
               : 0;
}

using AnalysisBinding = orvan::OptionBinding<CFactorOptionsDialog>;
// Lists the dialog members that travel to and from the record unchanged, integers as option words
// and doubles as option values. The number of factors and the communality column need translating
// and are therefore handled by prepare and store in analysisOptions; a member should be in one
// place or the other, not both.
constexpr AnalysisBinding kAnalysisBindings[] = {
    AnalysisBinding::Word{&CFactorOptionsDialog::pairwise, pc::kOptPairwise},
    AnalysisBinding::Word{&CFactorOptionsDialog::standardize, pc::kOptStandardize},
    AnalysisBinding::Word{&CFactorOptionsDialog::rotation, fa::kOptRotation},
    AnalysisBinding::Word{&CFactorOptionsDialog::method, fa::kOptMethod},
    AnalysisBinding::Word{&CFactorOptionsDialog::givenNumber, pc::kOptGivenNumber},
    AnalysisBinding::Value{&CFactorOptionsDialog::minimumEigenvalue, pc::kValueMinimumEigenvalue},
    AnalysisBinding::Value{&CFactorOptionsDialog::tolerance, fa::kValueTolerance},
    AnalysisBinding::Word{&CFactorOptionsDialog::maxIterations, fa::kOptMaxIterations},
};

// The analysis options: stored here, computed by the redo of item 1 once the program has filed
// the communality column's text.
int analysisOptions(records::CProcDoc& record)
{
    // At least 1, so that the dialog is not given a maximum of 0 factors.
    const int p = std::max<int>(record.variableCount, 1);
    const auto prepare = [&](CFactorOptionsDialog& dialog) {
        // The choice for missing values is open only while the input is not itself a matrix.
        dialog.missingEnabled = word(record, pc::kOptMatrixInput) == 0 ? 1 : 0;
        dialog.maximumNumber = p;
        // A stored -1 means as many factors as there are variables. With p = 6 the dialog shows 6,
        // and if the analysis later has 8 variables it shows 8.
        dialog.number = word(record, pc::kOptNumberToExtract) == -1 ? p : word(record, pc::kOptNumberToExtract);
        dialog.communalityColumn = word(record, fa::kOptCommunalityGiven)
                                       ? record.columnTable[multv::kCommunalityEntry].expression
                                       : std::string();
    };
    const auto store = [&](const CFactorOptionsDialog& dialog) {
        // The reverse of the translation in prepare: with p = 6, an entry of 6 is stored as -1 and
        // an entry of 4 as 4. Storing the 6 itself would tie the setting to the present number of
        // variables.
        word(record, pc::kOptNumberToExtract) = dialog.number == p ? -1 : dialog.number;
        // Only the text is put aside and the flag set; the record's communality entry is not
        // touched here. A text of nothing but blanks is trimmed to empty and so switches the given
        // column off.
        chosenCommunalityColumn() = mf::TrimBlanks(dialog.communalityColumn);
        word(record, fa::kOptCommunalityGiven) = chosenCommunalityColumn().empty() ? 0 : 1;
    };
    return orvan::RunBoundDialog<CFactorOptionsDialog>(record, kAnalysisBindings, prepare, store) ? 1 : 0;
}

int factorOptions(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    // Cleared before any check, so that a refused or cancelled call, or one for a plot, does not
    // hand back the column of an earlier call.
    chosenCommunalityColumn().clear();
    if (!record || !RefuseOptionsAfterError(*record, item))
        return 0;
    constexpr PlotOptions kPlots[] = {
        {fa::kScreePlotItem, 0, pc::kOptScreePercent, 0},     {fa::kScatterplot2DItem, 4, pc::kOptScatterX, 2},
        {fa::kScatterplot3DItem, 4, pc::kOptScatter3X, 3},    {fa::kFactorPlot2DItem, 3, pc::kOptComponentPlotX, 2},
        {fa::kFactorPlot3DItem, 3, pc::kOptComponentPlot3X, 3},
    };
    // A negative answer means the item was not dealt with as a plot and goes on to the tests
    // below. 0 and above end the call here, and only a value other than 0 rebuilds the graph. Plot
    // options need no new computation, since they change only how the filed results are drawn.
    if (const int plot = RunItemPlotOptions(*record, item, kPlots, 1); plot >= 0) {
        if (plot)
            orvan::BuildModuleItem(kFactorAnalysis, view, slot, item, mf::moduleContext().currentGraph());
        return plot;
    }
    // Of the items that are not plots only the summary has options, and they are those of the
    // whole analysis; the others get a message and count as unchanged.
    if (item != fa::kSummaryItem) {
        mf::ShowInfoById(ids::kNoPaneOptions);
        return 0;
    }
    if (!analysisOptions(*record))
        return 0;
    // Reached only after the dialog was accepted. The results in the record are still the old ones
    // at this point; factorRedoItem1 computes the new ones.
    MarkCasebookModified();
    return 1;
}

// The slot plays no part, because the text kept is that of the latest options call.
std::string optionsText(int /*slot*/)
{
    return chosenCommunalityColumn();
}

int factorRedoItem1(records::PaneView* view, int slot, int /*item*/, records::PaneGraphRecord* /*graph*/,
                    int /*variant*/, std::string& /*text*/)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 1;
    {
        const platform::WaitCursor wait;
        // The column has to be read before the computation, which copies its numbers out of the
        // record in FactorSettingsOf. In the other order the factors would be extracted with the
        // previous column. The enclosing block ends the wait cursor before the pane is rebuilt.
        loadCommunalities(mf::moduleContext(), *record, 0);
        compute(*record);
    }
    orvan::BuildModuleItem(kFactorAnalysis, view, slot, fa::kSummaryItem, nullptr);
    // All items draw on the same filed results, so a new computation outdates every pane. The
    // summary has just been rebuilt; those from item 2 on are only marked.
    MarkDirty(*record, 2, records::kItemCount);
    return 1;
}

void factorSave(int slot)
{
    // After a failed computation there are no results to offer, so the dialog is not opened.
    if (records::CProcDoc* record = mf::recordOf(slot); record && record->errorMessageId == 0)
        SaveFactorResults(*record);
}

// Fits the plot builders, which take a fourth argument, to the three-argument signature of the
// builder table. The fixed 1 is the same value that factorOptions passes to RunItemPlotOptions,
// and the two should stay equal.
template <int (*Build)(records::PaneView*, int, int, int)> int factorsPlot(records::PaneView* view, int slot, int item)
{
    return Build(view, slot, item, 1);
}

// The position of a builder matters, so the null entries hold the places between the four text
// panes and the five graphs. The scatterplot and the weights plot each stand here twice, for two
// and for three dimensions; the item number handed on tells the two uses apart.
constexpr orvan::PaneBuilder kFactorBuilders[] = {
    summaryPane,
    textPane<ExtractionStatisticsText>,
    textPane<RotationStatisticsText>,
    textPane<FactorScoresText>,
    nullptr,
    nullptr,
    nullptr,
    factorsPlot<BuildScreePlot>,
    factorsPlot<BuildScoresScatterplot>,
    factorsPlot<BuildScoresScatterplot>,
    factorsPlot<BuildWeightsPlot>,
    factorsPlot<BuildWeightsPlot>,
};
// These are the items factorOptions can answer: the summary and the five plots of its kPlots
// table. A plot that gets options has to be entered in both.
constexpr int kFactorItemsWithOptions[] = {fa::kSummaryItem,       fa::kScreePlotItem,    fa::kScatterplot2DItem,
                                           fa::kScatterplot3DItem, fa::kFactorPlot2DItem, fa::kFactorPlot3DItem};
// Applied by factorSetup to a new analysis only. The axis words count from 0, so 0, 1 and 2 put
// the first three factors on the axes, and -1 as the number to extract stands for all variables.
constexpr orvan::OptionWordDefault kFactorWordDefaults[] = {
    {pc::kOptPairwise, 0},        {pc::kOptScreePercent, 0},     {pc::kOptStandardize, 1},
    {pc::kOptGivenNumber, 0},     {pc::kOptNumberToExtract, -1}, {pc::kOptComponentPlotX, 0},
    {pc::kOptComponentPlotY, 1},  {pc::kOptComponentPlot3X, 0},  {pc::kOptComponentPlot3Y, 1},
    {pc::kOptComponentPlot3Z, 2}, {pc::kOptScatterX, 0},         {pc::kOptScatterY, 1},
    {pc::kOptScatter3X, 0},       {pc::kOptScatter3Y, 1},        {pc::kOptScatter3Z, 2},
    {fa::kOptCommunalityGiven, 0}, {fa::kOptMethod, 0},          {fa::kOptRotation, 1},
    {fa::kOptMaxIterations, 100},
};
constexpr orvan::OptionValueDefault kFactorValueDefaults[] = {{pc::kValueMinimumEigenvalue, 1.0},
                                                              {fa::kValueTolerance, 0.00001}};
// In the same order as kResults in SaveFactorResults and the lists of FactorSavedValues; a result
// added or moved in one has to be changed in all three.
constexpr int kFactorSavedResults[] = {pc::kSavedEigenvalues,      ids::kSavedFactorLoadings,
                                       ids::kSavedRotatedLoadings, ids::kSavedTransformationMatrix,
                                       ids::kSavedCommunalities,   ids::kSavedFactorScores};

// Only the list of numeric variables is required; the label column and the selection may be left
// empty. The communality column is not among the fields because it comes from the options dialog
// and is read by loadCommunalities.
constexpr orvan::AnalysisField kFactorFields[] = {
    {.table = orvan::InputTable::Variables, .list = true, .values = orvan::InputValues::Numbers},
    {.table = orvan::InputTable::Columns, .entry = multv::kLabelEntry, .values = orvan::InputValues::Text,
     .optional = true},
    {.table = orvan::InputTable::Selection, .optional = true},
};

constexpr orvan::ModuleEntrySet kFactorEntries{
    .dialog = factorDialog,
    .setup = factorSetup,
    .begin = factorBegin,
    .beginAgain = factorBeginAgain,
    .redoItem1 = factorRedoItem1,
    .enterPane = modframework::SetCurrentGraphRecord,
    .optionsText = optionsText,
};

} // namespace

// Ties the tables and functions above together for the framework. The computation takes the
// communality column from the record, so loadCommunalities has to have run before computeSlot.
// Designated initializers must keep the order in which the members are declared, so a new one
// cannot simply be added at the end.
const orvan::AnalysisDescriptor kFactorAnalysis{
    .name = "Factor",
    .procCode = fa::kFactorProcCode,
    .menuCommand = fa::kFactorCommand,
    .textItems = fa::kFactorTextItems,
    .graphItems = fa::kFactorGraphItems,
    .builders = kFactorBuilders,
    .itemsWithOptions = kFactorItemsWithOptions,
    .lastOptionWord = fa::kOptLastOption,
    .wordDefaults = kFactorWordDefaults,
    .valueDefaults = kFactorValueDefaults,
    .saveResultsLabels = kFactorSavedResults,
    .input = {.dialog = multv::kVariablesDialog,
              .dialogMode = multv::kFactorVariant,
              .caption = multv::kFactorDialogCaption,
              .help = multv::kFactorInputHelp,
              .fields = kFactorFields},
    .steps = {.compute = computeSlot, .loaded = loadCommunalities},
    .opts = factorOptions,
    .vsave = factorSave,
    .commentary = {BuildFactorInterpretation},
    .module = &kFactorEntries,
};

} // namespace polmare

// Stands outside the namespace, hence the qualified name of the descriptor.
ORVAN_ANALYSIS_ENTRIES(Factor, polmare::kFactorAnalysis, DialogM, Setup, Begin, BeginAgain, Item, OptsText, Vsave, RedoItem1Text);

// Regression Model Selection as the program runs it: its descriptor (input, items and their
// builders, the items with options, the defaults of its option words, Save Results) and the
// bodies of its entries, which ORVAN_ANALYSIS_ENTRIES exports as RegselDialog, RegselSetup,
// RegselBegin, RegselBeginAgain, RegselItem, RegselOpts, RegselVsave, RegselRedoItem1 and
// RegselExclude.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "kit/analysis_begin.h"
#include "kit/analysis_input.h"
#include "kit/module_entries.h"
#include "kit/option_binding.h"
#include "modules/framework/declared_input.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/regression/regression_save.h"
#include "modules/regression/logistic_dialogs.h"
#include "modules/regression/regression_dialogs.h"
#include "modules/regression/regression_entries.h"
#include "modules/regression/regression_interpret.h"
#include "modules/regression/regsel_compute.h"
#include "modules/regression/regsel_dialogs.h"
#include "modules/regression/regsel_interpret.h"
#include "modules/regression/regsel_panes.h"
#include "platform/cursor.h"
#include "platform/message_box.h"
#include "records/analysis_record.h"
#include "records/casebook_record.h"
#include "records/entry_points.h"
#include "records/pane_view.h"
#include "records/regsel_layout.h"
#include "resources/PELNOR/pelnor_ids.h"

namespace ids = resource_ids::pelnor;

namespace briskel {

// Declared ahead because the options function and the entry templates name the descriptor before
// its definition; extern also gives the constant external linkage, which a namespace-scope const
// would otherwise lack.
extern const orvan::AnalysisDescriptor kRegselAnalysis;

namespace {

namespace mf = modframework;
namespace rs = records::regsel;

// Model identifiers, adjusted R-squared, Cp, MSE and R-squared (label strings, each followed by
// its default column's).
constexpr int kRegselSavedResults[] = {ids::kSavedModelIdentifiers, ids::kSavedAdjustedRSquared, ids::kSavedCp,
                                       ids::kSavedMse, ids::kSavedRSquared};

// The dependent variable, the candidates one per line, the selection and the weights, in the
// order of the Multiple Regression dialog's fields.
constexpr orvan::AnalysisField kRegselFields[] = {
    {.table = orvan::InputTable::Variables, .entry = rs::kADependent, .control = ids::kEntryField1},
    {.table = orvan::InputTable::Columns, .list = true, .control = ids::kEntryField2},
    {.table = orvan::InputTable::Selection, .control = ids::kSelectField},
    {.table = orvan::InputTable::Variables, .entry = rs::kAWeight, .optional = true, .control = ids::kEdit1},
};

// The Multiple Regression dialog as Regression Model Selection shows it.
constexpr MultipleRegressionShape kRegselDialogShape{.caption = "Regression Model Selection",
                                                     .independentLimit = rs::kMaxCandidates};

constexpr orvan::AnalysisInput kRegselInput{.dialog = rs::kInputDialog,
                                            .help = rs::kInputHelp,
                                            .fields = kRegselFields,
                                            .variableCount = rs::kTableACount,
                                            .titleFields = {1, 0, 0}};

using RegselOptionsBinding = orvan::OptionBinding<CRegselOptionsDlg>;
// These are the two words readOptions hands to the search as its size window, so a change here
// alters which models are fitted, not just how many are shown.
constexpr RegselOptionsBinding kRegselOptionsBindings[] = {
    RegselOptionsBinding::Word{&CRegselOptionsDlg::minimum, rs::kOptMinVariables},
    RegselOptionsBinding::Word{&CRegselOptionsDlg::maximum, rs::kOptMaxVariables},
};

// The best-models options captioned for item 2 (mode 0) or item 3 (mode 1).
template <int Mode> class BestModelsDialog : public CBestSubsetOptionsDlg {
public:
    // The mode is part of the type because RunBoundDialog is given a dialog type and no
    // constructor arguments.
    BestModelsDialog() : CBestSubsetOptionsDlg(Mode) {}
};
// Both modes bind the same word, so a number entered for one table holds for the other as well.
template <int Mode> constexpr orvan::OptionBinding<BestModelsDialog<Mode>> kBestModelsBindings[] = {
    typename orvan::OptionBinding<BestModelsDialog<Mode>>::Word{&BestModelsDialog<Mode>::maximum,
                                                                 rs::kOptTablePerSize},
};

// The criterion plots' options captioned for plot 0 to 3 (items 8 to 11).
template <int Plot> class PlotDialog : public CCriterionPlotOptionsDlg {
public:
    // The plot number is fixed by the type for the same reason as the mode above; the base class
    // picks the help id and caption from it.
    PlotDialog() : CCriterionPlotOptionsDlg(Plot) {}
};
// All four plots bind the same two words, which is why regselOptions marks the other plots after a
// change to one.
template <int Plot> constexpr orvan::OptionBinding<PlotDialog<Plot>> kPlotBindings[] = {
    typename orvan::OptionBinding<PlotDialog<Plot>>::Word{&PlotDialog<Plot>::label, rs::kOptLabelModels},
    typename orvan::OptionBinding<PlotDialog<Plot>>::Word{&PlotDialog<Plot>::perSubset, rs::kOptPlotPerSize},
};

template <int Plot> bool runPlotOptions(records::CProcDoc& record)
{
    return orvan::RunBoundDialog<PlotDialog<Plot>>(record, kPlotBindings<Plot>);
}

void computeRegsel(int slot, int reset)
{
    // The object lives to the end of the function, so it spans the whole search.
    const platform::WaitCursor wait;
    // The result is dropped: what went wrong, if anything, is read from the record's
    // errorMessageId.
    RegselCompute(slot, reset);
}

// The Exclude command refits without the wait cursor.
void refitRegsel(int slot, int reset)
{
    RegselCompute(slot, reset);
}

} // namespace
} // namespace briskel

// The bodies of the entries.
namespace {

namespace mf = modframework;
namespace rs = records::regsel;

int bestModelsPane(records::PaneView* view, int slot, int item)
{
    // One builder serves both tables; the captured item tells RegselBestModelsText which of them
    // to write.
    return briskel::StoreInterpretedPane(view, slot, item, [item](records::CProcDoc& record) {
        return briskel::RegselBestModelsText(record, item);
    });
}

int regselOptions(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 0;
    // After a failed computation only the summary's options still open, the ones that set the size
    // window; with kInputNotInFile not even those do.
    if ((item != rs::kItemSummary && record->errorMessageId != 0) || record->errorMessageId == ids::kInputNotInFile)
        return 0;
    bool accepted = false;
    // The dialogs are template instances, so each item needs its own case to turn a run-time
    // number into a type.
    switch (item) {
    case rs::kItemSummary:
        accepted = orvan::RunBoundDialog<briskel::CRegselOptionsDlg>(*record, briskel::kRegselOptionsBindings);
        break;
    case rs::kItemBestAdjusted:
        accepted = orvan::RunBoundDialog<briskel::BestModelsDialog<0>>(*record, briskel::kBestModelsBindings<0>);
        break;
    case rs::kItemBestCp:
        accepted = orvan::RunBoundDialog<briskel::BestModelsDialog<1>>(*record, briskel::kBestModelsBindings<1>);
        break;
    case rs::kItemAdjustedPlot:
        accepted = briskel::runPlotOptions<0>(*record);
        break;
    case rs::kItemCpPlot:
        accepted = briskel::runPlotOptions<1>(*record);
        break;
    case rs::kItemMsePlot:
        accepted = briskel::runPlotOptions<2>(*record);
        break;
    case rs::kItemRSquaredPlot:
        accepted = briskel::runPlotOptions<3>(*record);
        break;
    default:
        // An item without options gets a notice and counts as handled; nothing is rebuilt or
        // marked.
        mf::ShowInfoById(ids::kNoPaneOptions);
        return 1;
    }
    // A dialog that was not accepted ends here, before any pane is rebuilt or marked.
    if (!accepted)
        return 0;
    // RegselCompute is passed directly, not computeRegsel, so a computation started from here does
    // not set that function's wait cursor.
    briskel::RebuildAfterOptions(briskel::kRegselAnalysis, *record, view, slot, item, briskel::RegselCompute);
    // The two tables share their option, and the four plots theirs.
    briskel::MarkSharingItemsDirty(*record, item, {rs::kItemBestAdjusted, rs::kItemBestCp});
    // For example, a new number per size entered for the Cp plot also changes the adjusted
    // R-squared, MSE and R-squared plots, which read the same word.
    briskel::MarkSharingItemsDirty(*record, item,
                                   {rs::kItemAdjustedPlot, rs::kItemCpPlot, rs::kItemMsePlot, rs::kItemRSquaredPlot});
    return 1;
}

// Per model shown, in model order: its letters, adjusted R-squared, Cp, MSE and R-squared, at
// full precision; as many models as the data sheet has rows.
void regselSave(int slot)
{
    records::CProcDoc* record = mf::recordOf(slot);
    // A record with an error has no models to list, so no dialog is opened for it.
    if (!record || record->errorMessageId != 0)
        return;
    briskel::RunModuleSaveResults(*record, briskel::kRegselSavedResults, ids::kRegselSaveResultsHelp, [record] {
        const int candidates = briskel::LoadRegselStored(*record).candidates;
        briskel::SavedColumnCells letters;
        // Keeps the text column at least one character wide when there are no candidates.
        letters.textWidth = std::max(candidates, 1);
        std::vector<double> adjusted, cp, mse, rSquared;
        // Each visit appends one cell to all five lists, so row k of every column belongs to the
        // same model. The models are fitted again here, not taken from the kept best ones.
        briskel::EachModelInOrder(*record, [&](const briskel::RegselModel& m) {
            // ModelLetters pads to the number of candidates: mask 5 of 3 candidates gives A and C
            // and one blank, and the trim leaves AC.
            letters.cells.push_back(mf::TrimBlanks(briskel::ModelLetters(m.mask, candidates)));
            adjusted.push_back(m.stats.adjustedRSquared);
            cp.push_back(m.stats.cp);
            mse.push_back(m.stats.mse);
            rSquared.push_back(m.stats.rSquared);
            // Tested after the append, so the model that brings the list to kMostSavedModels is
            // still saved and the walk stops there.
            return letters.cells.size() < static_cast<std::size_t>(rs::kMostSavedModels);
        });
        // The order has to follow kRegselSavedResults: identifiers, adjusted R-squared, Cp, MSE,
        // R-squared. A column moved in one place only would be saved under another's label.
        return std::vector<briskel::SavedColumnCells>{letters,
                                                      {briskel::SavedCells(adjusted)},
                                                      {briskel::SavedCells(cp)},
                                                      {briskel::SavedCells(mse)},
                                                      {briskel::SavedCells(rSquared)}};
    });
}

} // namespace

namespace briskel {
namespace {

// Every model's row is written as the pane shows it: 2^20 models make 74 MB of text.
int summaryPane(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = modframework::recordOf(slot);
    if (!record || !view)
        return 0;
    std::string shortText;
    // Gives either a listing or, when the pointer is null, a short text in shortText; the two
    // branches below store one or the other.
    const std::shared_ptr<orvan::ListingText> lines = RegselSummaryLines(*record, shortText);
    // The lambda refers to the local string and moves it out, so it can deliver the text only once
    // and only while this function is running.
    if (!lines)
        return StoreInterpretedPane(view, slot, item, [&](records::CProcDoc&) { return std::move(shortText); });
    // The listing does not pass through StoreInterpretedPane, so the interpretation is added here;
    // the empty string stands where the pane's text would be, leaving just the addition for the
    // tail.
    lines->appendTail(WithInterpretation(*record, item, std::string()));
    return orvan::StorePaneLines(view, lines);
}

// The position is the item number less one: the summary is item 1, the two tables are 2 and 3, and
// the plots are 8 to 11. The four nulls hold the places of items 4 to 7, and removing one would
// shift every plot.
constexpr orvan::PaneBuilder kRegselBuilders[] = {
    summaryPane,
    bestModelsPane,
    bestModelsPane,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    GraphPaneWithCommentary<BuildRegselPlot>,
    GraphPaneWithCommentary<BuildRegselPlot>,
    GraphPaneWithCommentary<BuildRegselPlot>,
    GraphPaneWithCommentary<BuildRegselPlot>,
};
// Has to agree with the cases of regselOptions, where an item not handled gets the notice that it
// has no options.
constexpr int kRegselItemsWithOptions[] = {1, 2, 3, 8, 9, 10, 11};
// The default window runs from 0 to the limit and the search cuts it to the candidates present, so
// every subset is fitted: 5 candidates give 32 models, the empty one included. The best model
// starts at -1, the value ComputeRegsel also puts back on each run.
constexpr orvan::OptionWordDefault kRegselWordDefaults[] = {
    {rs::kOptMinVariables, 0},  {rs::kOptMaxVariables, rs::kMaxCandidates},
    {rs::kOptConstant, 1},      {rs::kOptTablePerSize, 5},
    {rs::kOptPlotPerSize, 5},   {rs::kOptLabelModels, 0},
    {rs::kOptBestModel, -1},    {rs::kOptExcludedRows, 0},
};

// Redoing item 1 goes through computeRegsel and excluding rows through refitRegsel, which differ
// only in the wait cursor. The exclusion entry is tied to kOptExcludedRows, the word ComputeRegsel
// clears whenever it rebuilds the flags.
constexpr orvan::ModuleEntrySet kRegselEntries{
    .dialog = MultipleRegressionEntries<kRegselAnalysis, kRegselDialogShape>::dialog,
    .setup = MultipleRegressionEntries<kRegselAnalysis, kRegselDialogShape>::setup,
    .begin = BeginEntry<kRegselAnalysis>,
    .beginAgain = BeginAgainEntry<kRegselAnalysis>,
    .redoItem1 = RedoItem1Entry<kRegselAnalysis, computeRegsel>,
    .exclude = ExcludeEntry<rs::kOptExcludedRows, refitRegsel>,
    .enterPane = modframework::SetCurrentGraphRecord,
};

} // namespace

// Defined last because it points to the tables and functions above; kRegselEntries in turn names
// it through the earlier declaration, so the two refer to each other.
const orvan::AnalysisDescriptor kRegselAnalysis{
    .name = "Regsel",
    .procCode = rs::kRegselProcCode,
    .menuCommand = rs::kRegselCommand,
    .textItems = rs::kRegselTextItems,
    .graphItems = rs::kRegselGraphItems,
    .builders = kRegselBuilders,
    .itemsWithOptions = kRegselItemsWithOptions,
    .lastOptionWord = rs::kOptLastOption,
    .wordDefaults = kRegselWordDefaults,
    .saveResultsLabels = kRegselSavedResults,
    .summaryShowsError = true,
    .input = kRegselInput,
    .steps = {.compute = computeRegsel},
    .opts = regselOptions,
    .vsave = regselSave,
    .commentary = {RegselCommentary},
    .module = &kRegselEntries,
};

} // namespace briskel

// The first argument is the prefix of the exported names, as in RegselSetup, and is the same word
// as the descriptor's name.
ORVAN_ANALYSIS_ENTRIES(Regsel, briskel::kRegselAnalysis);

// Distribution fitting as the program runs it, uncensored and censored: their descriptors
// (inputs, items and their builders, the items with options, the defaults of the option words
// and values) and the bodies of their entries, which ORVAN_ANALYSIS_ENTRIES exports as
// UncensoredDialog, UncensoredSetup, ... and CensoredDialog, CensoredSetup, ...

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "kit/analysis_begin.h"
#include "kit/module_entries.h"
#include "kit/option_binding.h"
#include "modules/basic3/distfit_analysis.h"
#include "modules/basic3/distfit_graphs.h"
#include "modules/basic3/distfit_panes.h"
#include "modules/basic3/life_entries.h"
#include "modules/basic3/tervale_dialogs.h"
#include "modules/basic3/tervale_interpret.h"
#include "modules/framework/declared_input.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "records/analysis_record.h"
#include "records/distfit_layout.h"
#include "resources/MARLOCK/marlock_ids.h"

namespace tervale {

namespace ids = resource_ids::marlock;

// Declared ahead because the shells and templates below refer to the descriptors, whose own
// initializers need those templates. The extern is needed as well: a const object at namespace
// scope would otherwise have internal linkage.
extern const orvan::AnalysisDescriptor kUncensoredAnalysis;
extern const orvan::AnalysisDescriptor kCensoredAnalysis;

namespace {

namespace mf = modframework;
using namespace records::distfit;

// The kinds as plain ints, to compare with the option word.
constexpr int kBinomialKind = static_cast<int>(FitKind::Binomial);
constexpr int kNegativeBinomialKind = static_cast<int>(FitKind::NegativeBinomial);

// The order counts: the dialog hands its texts over in this order, and the set-up takes the first
// as the data's name for the title. The number of entries also fixes how many texts the set-up
// keeps.
constexpr orvan::AnalysisField kUncensoredFields[] = {
    {.table = orvan::InputTable::Variables, .entry = kAData, .control = kDataField},
    {.table = orvan::InputTable::Selection, .control = kSelectionField},
};
constexpr orvan::AnalysisField kCensoredFields[] = {
    {.table = orvan::InputTable::Variables, .entry = kAData, .control = kDataField},
    {.table = orvan::InputTable::Variables, .entry = kACensoring, .control = kCensoringField},
    {.table = orvan::InputTable::Selection, .control = kSelectionField},
};
constexpr orvan::AnalysisInput kUncensoredInput{
    .dialog = kUncensoredInputDialog, .help = kUncensoredInputHelp, .fields = kUncensoredFields, .variableCount = 1};
constexpr orvan::AnalysisInput kCensoredInput{
    .dialog = kCensoredInputDialog, .fields = kCensoredFields, .variableCount = 2};

void compute(records::CProcDoc& record)
{
    ComputeDistributionFit(record);
}

// What the shared life-analysis helpers need to know of this analysis. It takes the descriptor's
// address, not its contents, so it can be a constant although the descriptor is defined at the
// end.
constexpr LifeAnalysisShell kUncensoredShell{kUncensoredProcCode, kUncensoredCommand, kUncensoredInputDialog,
                                             kUncensoredInputHelp, &kUncensoredAnalysis, compute};
constexpr LifeAnalysisShell kCensoredShell{kCensoredProcCode, kCensoredCommand, kCensoredInputDialog, 0,
                                           &kCensoredAnalysis, compute};

// What an accepted input dialog hands to the set-up that follows, field 1 first.
std::vector<std::string>& handedFields()
{
    // One list for both analyses, alive between two separate entry calls: runInput fills it on
    // acceptance and fitSetup reads it. A set-up must therefore follow its own dialog before
    // another one is accepted.
    static std::vector<std::string> fields;
    return fields;
}

template <bool Censored> const orvan::AnalysisDescriptor& analysisOf()
{
    return Censored ? kCensoredAnalysis : kUncensoredAnalysis;
}

// Runs either input dialog; it requires a `texts` member with one string per field. On a redo the
// record's present inputs are shown first. It returns 1 on acceptance and 0 on cancel, when the
// handed fields stay as they were.
template <bool Censored, class Dialog> int runInput(Dialog& dialog, int slot, int redo)
{
    if (redo && mf::recordOf(slot)) {
        const std::vector<std::string> texts = mf::DeclaredFieldTexts(analysisOf<Censored>(), slot);
        // The shorter of the two lists sets the number copied, so neither is overrun if the dialog
        // and the declared input differ in length.
        std::copy_n(texts.begin(), std::min(texts.size(), dialog.texts.size()), dialog.texts.begin());
    }
    if (dialog.doModal() != platform::kIdOk)
        return 0;
    handedFields().assign(dialog.texts.begin(), dialog.texts.end());
    return 1;
}

template <bool Censored>
int fitDialog(int slot, records::COrvanDoc* casebook, records::DataSheetDocument*, records::DataSheetView*, int redo,
              int)
{
    // Set before the dialog is built, so that the module context already holds the casebook while
    // the dialog runs.
    mf::moduleContext().setCasebook(casebook);
    if constexpr (Censored) {
        CCensoredDataInputDlg dialog;
        return runInput<true>(dialog, slot, redo);
    } else {
        CDotDiagramInputDlg dialog(1);
        return runInput<false>(dialog, slot, redo);
    }
}

// Turns the handed fields into the analysis's title and inputs. The title buffer holds several
// strings in one: the visible title, then each field after a zero character. With the fields A and
// B it reads "<name> - A", zero, "A", zero, "B".
template <bool Censored>
void fitSetup(int slot, records::CProcDoc* record, records::AnalysisFrame* frame, std::string& titleBuffer, int redo,
              int)
{
    const orvan::AnalysisDescriptor& analysis = analysisOf<Censored>();
    std::vector<std::string>& fields = handedFields();
    // Brings the list to the declared length: missing fields become empty and surplus ones are
    // dropped. Both analyses declare at least two fields, so front() below is valid.
    fields.resize(analysis.input.fields.size());
    titleBuffer = mf::LoadResString(analysis.procCode) + " - " + fields.front();
    for (const std::string& field : fields) {
        // push_back adds the zero as a character; appending it as a string literal would add
        // nothing.
        titleBuffer.push_back('\0');
        titleBuffer += field;
    }
    mf::SetUpDeclaredInput(analysis, slot, record, frame, fields, redo);
}

template <bool Censored> int fitBegin(int slot, int, int newInput)
{
    return mf::BeginDeclared(analysisOf<Censored>(), slot, newInput);
}

template <bool Censored>
void fitBeginAgain(int slot, records::CProcDoc* record, records::AnalysisFrame* frame, records::COrvanDoc* casebook,
                   records::DataSheetDocument*, records::DataSheetView*, int)
{
    mf::BeginDeclaredAgain(analysisOf<Censored>(), slot, record, frame, casebook);
}

// The shell carries the dialog and the compute function, so redoing the input differs between the
// two analyses in the shell alone.
template <bool Censored>
int fitRedoItem1(records::PaneView* view, int slot, int, records::PaneGraphRecord*, int, std::string&)
{
    return LifeRedoItem1(Censored ? kCensoredShell : kUncensoredShell, view, slot);
}

// A column that cannot be loaded leaves the panes a data error rather than an empty fit.
bool loadFitInput(orvan::AnalysisContext& context, records::CProcDoc& record, int slot)
{
    // Chosen by the record's procedure code, since this step is a plain function shared by both
    // descriptors and has no template argument to tell them apart.
    const orvan::AnalysisDescriptor& analysis =
        record.procCode == kCensoredProcCode ? kCensoredAnalysis : kUncensoredAnalysis;
    // A nonzero result means the columns were loaded.
    if (orvan::LoadInputColumns(context, record, analysis.input, slot) != 0)
        return true;
    if (record.errorMessageId == 0) // the loading's own reason stands
        record.errorMessageId = kErrNotLoaded;
    return false;
}

// Does nothing for a slot without a record; the outcome of the fit is read from the record's error
// word.
void computeFit(int slot, int)
{
    if (records::CProcDoc* record = mf::recordOf(slot))
        ComputeDistributionFit(*record);
}

// The chooser of the distribution: the trials or successes of the current kind shown, those of
// the chosen kind kept as its second parameter.
bool distributionOptions(records::CProcDoc& record)
{
    // The first function fills the dialog from the record, the second stores the dialog's values
    // back. The trials or successes go where the second parameter is kept; the fit reads them from
    // there before it files its estimates over them.
    return orvan::RunDialog<CProbabilityDistributionDlg>(
        [&](CProbabilityDistributionDlg& dialog) {
            const int kind = record.optionBlock1[kOptDistribution];
            // A kind that the dialog does not list would give a negative index; the first choice
            // is shown instead.
            dialog.index = std::max(IndexOfDistributionKind(kind), 0);
            // Adding a half before the cast rounds to the nearest whole number for counts that are
            // not negative: 19.9999 becomes 20, not 19.
            const auto count = static_cast<int>(record.optionValue(kValueParams + 1) + 0.5);
            if (kind == kBinomialKind)
                dialog.trials = count;
            if (kind == kNegativeBinomialKind)
                dialog.successes = count;
        },
        [&](const CProbabilityDistributionDlg& dialog) {
            const int kind = DistributionKindOfIndex(dialog.index);
            record.optionBlock1[kOptDistribution] = kind;
            // For any other kind the second parameter is left alone here; the next successful fit
            // replaces it.
            if (kind == kBinomialKind)
                record.setOptionValue(kValueParams + 1, dialog.trials);
            if (kind == kNegativeBinomialKind)
                record.setOptionValue(kValueParams + 1, dialog.successes);
        });
}

using ClassBinding = orvan::OptionBinding<CFrequencyTabulationDlg>;
// Each row ties a member of the dialog to the option word or value that keeps it, so
// RunBoundDialog can work from the table. A new control needs a row here and an entry in the
// defaults below.
constexpr ClassBinding kClassBindings[] = {
    ClassBinding::Count{&CFrequencyTabulationDlg::classes, kOptClassCount},
    ClassBinding::Value{&CFrequencyTabulationDlg::lower, kValueClassLower},
    ClassBinding::Value{&CFrequencyTabulationDlg::upper, kValueClassUpper},
    ClassBinding::Word{&CFrequencyTabulationDlg::hold, kOptHold},
};
using ToleranceBinding = orvan::OptionBinding<CNormalToleranceDlg>;
// The sample size shown is the word that the uncensored fit sets to the number of values used; a
// size typed here lasts until the next fit does so again.
constexpr ToleranceBinding kToleranceBindings[] = {
    ToleranceBinding::Word{&CNormalToleranceDlg::sampleSize, kOptToleranceSize},
    ToleranceBinding::Value{&CNormalToleranceDlg::confidence, kValueToleranceConfidence},
    ToleranceBinding::Value{&CNormalToleranceDlg::proportion, kValueTolerancePopulation},
};
using LimitsBinding = orvan::OptionBinding<CDistFreeLimitsDlg>;
// The dialog's sample size has no row: it comes from the fit's results, and fitOptions fills it in
// separately.
constexpr LimitsBinding kLimitsBindings[] = {
    LimitsBinding::Word{&CDistFreeLimitsDlg::mode, kOptDfInputMode},
    LimitsBinding::Value{&CDistFreeLimitsDlg::confidence, kValueDfConfidence},
    LimitsBinding::Value{&CDistFreeLimitsDlg::proportion, kValueDfPopulation},
    LimitsBinding::Word{&CDistFreeLimitsDlg::depth, kOptDfDepth},
};

using TraceBinding = orvan::OptionBinding<CDensityTraceDlg>;
constexpr TraceBinding kTraceBindings[] = {
    TraceBinding::Word{&CDensityTraceDlg::method, kOptDensityMethod},
    TraceBinding::Word{&CDensityTraceDlg::width, kOptDensityWidth},
    TraceBinding::Word{&CDensityTraceDlg::resolution, kOptDensityResolution},
};
using PlotBinding = orvan::OptionBinding<CNormalProbPlotDlg>;
constexpr PlotBinding kPlotBindings[] = {
    PlotBinding::Word{&CNormalProbPlotDlg::fittedLine, kOptNppLine},
    PlotBinding::Word{&CNormalProbPlotDlg::direction, kOptNppDirection},
};
// The two function panes use the same dialog with separate option words; the word numbers are
// template arguments so that one table serves both.
template <int FunctionWord, int ResolutionWord> struct FunctionBindings {
    using Binding = orvan::OptionBinding<CDistributionFunctionsDlg>;
    static constexpr Binding rows[] = {
        typename Binding::Word{&CDistributionFunctionsDlg::function, FunctionWord},
        typename Binding::Word{&CDistributionFunctionsDlg::resolution, ResolutionWord},
    };
};

// Flags other panes that depend on an option just changed, then updates the views once for all of
// them. Items are numbered from 1 and the flags from 0, so item 1 sets flag 0.
void markDirty(records::CProcDoc& record, std::initializer_list<int> items)
{
    for (int item : items)
        record.itemDirty[static_cast<std::size_t>(item - 1)] = 1;
    record.UpdateAllViews(nullptr, 0, nullptr);
}

// Opens the options dialog of the given item, then refreshes what depends on it. It returns 0 when
// there is no record, when an error blocks the item or when the dialog is cancelled, and 1 when
// options were accepted or the pane has none to offer.
template <bool Censored> int fitOptions(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 0;
    // After a failed fit the summary still opens its dialog, since choosing another distribution
    // there can cure the failure; the other panes have no valid fit to set options for.
    if (item != kSummaryItem && record->errorMessageId != 0)
        return 0;
    // The shared panes have different item numbers in the two analyses, so the chain below
    // compares with these and not with the constants. The panes of the uncensored analysis alone
    // are also tested for !Censored, because their numbers could mean another pane in the censored
    // one.
    const int tailAreas = Censored ? kCensoredTailAreasItem : kTailAreasItem;
    const int criticalValues = Censored ? kCensoredCriticalValuesItem : kCriticalValuesItem;
    const int goodness = Censored ? kCensoredGoodnessItem : kGoodnessItem;
    const int histogram = Censored ? kCensoredHistogramItem : kHistogramItem;
    const int functions1 = Censored ? kCensoredFunctions1Item : kFunctions1Item;
    const int functions2 = Censored ? kCensoredFunctions2Item : kFunctions2Item;
    bool accepted = false;
    if (item == kSummaryItem)
        accepted = distributionOptions(*record);
    else if (item == tailAreas)
        accepted = EditFiveValues(*record, kValueTailFirst, false);
    else if (item == criticalValues)
        accepted = EditFiveValues(*record, kValueCriticalFirst, true);
    else if (item == goodness || item == histogram)
        // A new tabulation draws the histogram with scaling of its own.
        accepted = orvan::RunBoundDialog<CFrequencyTabulationDlg>(*record, kClassBindings,
                                                                  [&](const auto&) { record->keepScaling = 0; });
    else if (item == functions1)
        accepted = orvan::RunBoundDialog<CDistributionFunctionsDlg>(
            *record, std::span(FunctionBindings<kOptFunctionPane1, kOptResolution1>::rows));
    else if (item == functions2)
        accepted = orvan::RunBoundDialog<CDistributionFunctionsDlg>(
            *record, std::span(FunctionBindings<kOptFunctionPane2, kOptResolution2>::rows));
    else if (!Censored && item == kDensityTraceItem)
        accepted = orvan::RunBoundDialog<CDensityTraceDlg>(*record, kTraceBindings);
    else if (!Censored && item == kNormalPlotItem)
        accepted = orvan::RunBoundDialog<CNormalProbPlotDlg>(*record, kPlotBindings);
    else if (!Censored && item == kToleranceItem)
        accepted = orvan::RunBoundDialog<CNormalToleranceDlg>(*record, kToleranceBindings);
    else if (!Censored && item == kDistributionFreeItem)
        accepted = orvan::RunBoundDialog<CDistFreeLimitsDlg>(
            *record, kLimitsBindings,
            [&](CDistFreeLimitsDlg& dialog) {
                // The number of values used, filed by the fit as a double and rounded back to a
                // whole number. It is for the dialog alone; nothing stores it on acceptance.
                dialog.sampleSize = static_cast<int>(record->paneResultDoubles[kResultCount] + 0.5);
            },
            [](const CDistFreeLimitsDlg&) {});
    else {
        mf::ShowInfoById(ids::kNoPaneOptions);
        return 1;
    }
    // A cancelled dialog leaves the panes as they are, with nothing flagged for redrawing.
    if (!accepted)
        return 0;
    // The last argument is true for the summary alone: its dialog is the one here that changes
    // what ComputeDistributionFit reads, the distribution and its trials or successes.
    AfterOptions(Censored ? kCensoredShell : kUncensoredShell, view, slot, item, item == kSummaryItem);
    // The table and the histogram share their classes.
    if (item == goodness)
        markDirty(*record, {histogram});
    else if (item == histogram)
        markDirty(*record, {goodness});
    // The histogram draws its curve at the first function pane's resolution.
    else if (item == functions1 || item == functions2)
        markDirty(*record, {histogram, functions1, functions2});
    return 1;
}

// Ordered by item: seven text panes, then seven graph panes. The last two entries are the same
// builder, which serves both function panes. Moving an entry would attach a pane to another item's
// number and options.
constexpr orvan::PaneBuilder kUncensoredBuilders[] = {
    LifeTextPane<DistFitSummaryText>,
    LifeTextPane<DistFitNormalityText>,
    LifeTextPane<DistFitGoodnessText>,
    LifeTextPane<DistFitTailAreasText>,
    LifeTextPane<DistFitCriticalValuesText>,
    LifeTextPane<DistFitToleranceText>,
    LifeTextPane<DistFitDistributionFreeText>,
    DistFitDensityTracePane,
    DistFitSymmetryPlotPane,
    DistFitNormalProbPlotPane,
    DistFitWeibullPlotPane,
    DistFitHistogramPane,
    DistFitFunctionsPane,
    DistFitFunctionsPane,
};
// Keeps the layout of the uncensored table, with text panes in the first seven places and graphs
// from the eighth. The null entries fill the unused places, so they cannot be removed without
// shifting the histogram and the functions.
constexpr orvan::PaneBuilder kCensoredBuilders[] = {
    LifeTextPane<DistFitSummaryText>,
    LifeTextPane<DistFitGoodnessText>,
    LifeTextPane<DistFitTailAreasText>,
    LifeTextPane<DistFitCriticalValuesText>,
    nullptr,
    nullptr,
    nullptr,
    DistFitHistogramPane,
    DistFitFunctionsPane,
    DistFitFunctionsPane,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};
// Has to agree with the chain in fitOptions: an item listed here needs a branch there, or its
// options end in the message that the pane has none. The normality, symmetry and Weibull panes are
// left out for that reason.
constexpr int kUncensoredItemsWithOptions[] = {
    kSummaryItem,      kGoodnessItem,  kTailAreasItem, kCriticalValuesItem, kToleranceItem, kDistributionFreeItem,
    kDensityTraceItem, kNormalPlotItem, kHistogramItem, kFunctions1Item,    kFunctions2Item};
// The censored item numbers of the seven panes that fitOptions handles in both analyses.
constexpr int kCensoredItemsWithOptions[] = {kSummaryItem,           kCensoredGoodnessItem,   kCensoredTailAreasItem,
                                             kCensoredCriticalValuesItem, kCensoredHistogramItem, kCensoredFunctions1Item,
                                             kCensoredFunctions2Item};

// One table for both analyses; the template argument fills the single word that differs, 0 for
// uncensored and 1 for censored. FittedValuesOf reads that word to decide whether codes are
// needed. The two function panes start with different functions, and the tolerance size of 0 is
// replaced by the number of values once an uncensored fit succeeds.
template <int CensoredWord> constexpr orvan::OptionWordDefault kWordDefaults[] = {
    {kOptDistribution, static_cast<int>(FitKind::Normal)},
    {kOptFunctionPane1, 0},
    {kOptFunctionPane2, 1},
    {kOptCensoredData, CensoredWord},
    {kOptDfInputMode, 0},
    {kOptDfDepth, 1},
    {kOptToleranceSize, 0},
    {kOptClassCount, 0},
    {kOptResolution1, 250},
    {kOptResolution2, 250},
    {kOptNppDirection, 1},
    {kOptNppLine, 1},
    {kOptDensityMethod, 1},
    {kOptDensityResolution, 60},
    {kOptDensityWidth, 60},
    {kOptHold, 0},
};
// Confidence levels and population shares are in percent, while the critical values' areas are
// fractions from 0.01 to 0.99. The five tail values and the five critical ones lie in consecutive
// places, because EditFiveValues is given just the first of each.
constexpr orvan::OptionValueDefault kValueDefaults[] = {
    {kValueToleranceConfidence, 95.0},
    {kValueTolerancePopulation, 99.73},
    {kValueDfConfidence, 95.0},
    {kValueDfPopulation, 95.0},
    {kValueClassLower, 0.0},
    {kValueClassUpper, 0.0},
    {kValueTailFirst, kNothingChosen},
    {kValueTailFirst + 1, -32768.0},
    {kValueTailFirst + 2, -32768.0},
    {kValueTailFirst + 3, -32768.0},
    {kValueTailFirst + 4, -32768.0},
    {kValueCriticalFirst, 0.01},
    {kValueCriticalFirst + 1, 0.1},
    {kValueCriticalFirst + 2, 0.5},
    {kValueCriticalFirst + 3, 0.9},
    {kValueCriticalFirst + 4, 0.99},
};

// Gathers the entry functions of one analysis. Being a static constexpr member, the set has a
// lasting address for the descriptor's `module` pointer.
template <bool Censored> struct FitEntries {
    static constexpr orvan::ModuleEntrySet set{
        .dialog = fitDialog<Censored>,
        .setup = fitSetup<Censored>,
        .begin = fitBegin<Censored>,
        .beginAgain = fitBeginAgain<Censored>,
        .redoItem1 = fitRedoItem1<Censored>,
        .enterPane = EnterPane,
    };
};

} // namespace

// Ties the tables above together for the uncensored analysis. The dialog, the options and the
// entries must all use the same template argument as the word defaults, here false and 0; a mix
// would read one analysis's item numbers with the other's data.
const orvan::AnalysisDescriptor kUncensoredAnalysis{
    .name = "Uncensored",
    .procCode = kUncensoredProcCode,
    .menuCommand = kUncensoredCommand,
    .textItems = kUncensoredTextItems,
    .graphItems = kUncensoredGraphItems,
    .builders = kUncensoredBuilders,
    .itemsWithOptions = kUncensoredItemsWithOptions,
    .lastOptionWord = kOptLastOption,
    .wordDefaults = kWordDefaults<0>,
    .valueDefaults = kValueDefaults,
    .input = kUncensoredInput,
    .steps = {.compute = computeFit, .load = loadFitInput},
    .opts = fitOptions<false>,
    .commentary = {DistFitInterpret},
    .module = &FitEntries<false>::set,
};

// Shares the compute and load steps, the value defaults and the commentary with the uncensored
// analysis. Those functions tell the two apart at run time, the loading by the procedure code and
// the fit by the censoring word.
const orvan::AnalysisDescriptor kCensoredAnalysis{
    .name = "Censored",
    .procCode = kCensoredProcCode,
    .menuCommand = kCensoredCommand,
    .textItems = kCensoredTextItems,
    .graphItems = kCensoredGraphItems,
    .builders = kCensoredBuilders,
    .itemsWithOptions = kCensoredItemsWithOptions,
    .lastOptionWord = kOptLastOption,
    .wordDefaults = kWordDefaults<1>,
    .valueDefaults = kValueDefaults,
    .input = kCensoredInput,
    .steps = {.compute = computeFit, .load = loadFitInput},
    .opts = fitOptions<true>,
    .commentary = {DistFitInterpret},
    .module = &FitEntries<true>::set,
};

} // namespace tervale

// Placed outside the namespace, so the descriptors are written with their full names.
ORVAN_ANALYSIS_ENTRIES(Uncensored, tervale::kUncensoredAnalysis);
ORVAN_ANALYSIS_ENTRIES(Censored, tervale::kCensoredAnalysis);

// The module's binding, and the Weibull analysis as the program runs it: its descriptor (input,
// items and their builders, the items with options, the defaults of its option words and values)
// and the bodies of its entries, which ORVAN_ANALYSIS_ENTRIES exports as WeibullDialog,
// WeibullSetup, WeibullBegin, WeibullBeginAgain, WeibullItem, WeibullOpts, WeibullVsave,
// WeibullRedoItem1 and WeibullExclude.

#include <algorithm>
#include <array>
#include <string>

#include "kit/module_entries.h"
#include "kit/option_binding.h"
#include "modules/basic3/life_entries.h"
#include "modules/basic3/tervale_analyses.h"
#include "modules/basic3/tervale_dialogs.h"
#include "modules/basic3/tervale_interpret.h"
#include "modules/basic3/weibull_analysis.h"
#include "modules/basic3/weibull_panes.h"
#include "modules/framework/binding.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/variables.h"
#include "platform/cursor.h"
#include "records/analysis_record.h"
#include "records/casebook_record.h"
#include "records/entry_points.h"
#include "records/export.h"
#include "records/weibull_layout.h"
#include "resources/MARLOCK/marlock_ids.h"

namespace ids = resource_ids::marlock;

namespace tervale {

// Declared ahead because the definition at the end needs weibullOptions and
// LifeEntries<kWeibullShell>, while the shell needs the descriptor's address. Without extern a
// const at namespace scope would have internal linkage.
extern const orvan::AnalysisDescriptor kWeibullAnalysis;

namespace {

namespace mf = modframework;
using namespace records::weibull;

// Serves as a template argument of LifeEntries below, so it must stay a constant expression.
constexpr LifeAnalysisShell kWeibullShell{kWeibullProcCode, kWeibullCommand, kInputDialog, kInputHelp,
                                         &kWeibullAnalysis, ComputeWeibullAnalysis};

using OptionsBinding = orvan::OptionBinding<CWeibullOptionsDlg>;
// Each row ties a dialog field to its place in the record, and RunBoundDialog works from these
// rows. largestStart has no row because it is derived from the data each time the dialog opens.
constexpr OptionsBinding kOptionsBindings[] = {
    OptionsBinding::Value{&CWeibullOptionsDlg::start, kValueStart},
    OptionsBinding::Word{&CWeibullOptionsDlg::method, kOptMethod},
};
// The rows name their fields through the Dialog parameter, so they fit any dialog with these four
// members. The group dialog has its own table below, whose first four rows must be kept in step
// with these.
template <class Dialog> struct ClassBindings {
    using Binding = orvan::OptionBinding<Dialog>;
    static constexpr Binding rows[] = {
        typename Binding::Count{&Dialog::classes, kOptClassCount},
        typename Binding::Value{&Dialog::lower, kValueLowerLimit},
        typename Binding::Value{&Dialog::upper, kValueUpperLimit},
        typename Binding::Word{&Dialog::hold, kOptHold},
    };
};
using GroupBinding = orvan::OptionBinding<CGroupFrequencyDlg>;
// The dialog counts groups from 1, while the default of kOptHistogramGroup is 0; only that row
// carries an extra 1.
constexpr GroupBinding kGroupBindings[] = {
    GroupBinding::Count{&CGroupFrequencyDlg::classes, kOptClassCount},
    GroupBinding::Value{&CGroupFrequencyDlg::lower, kValueLowerLimit},
    GroupBinding::Value{&CGroupFrequencyDlg::upper, kValueUpperLimit},
    GroupBinding::Word{&CGroupFrequencyDlg::hold, kOptHold},
    GroupBinding::Word{&CGroupFrequencyDlg::group, kOptHistogramGroup, 1},
};

// Returns 1 once options were applied or the "no options" message was shown, and 0 when there is
// no record, the analysis is in error or the dialog was not accepted.
int weibullOptions(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 0;
    // After a failed computation only the summary's options still open: the starting point and the
    // method are set there, so the user can change them and leave the error state.
    if (item != kSummaryItem && record->errorMessageId != 0)
        return 0;
    bool accepted = false;
    switch (item) {
    case kSummaryItem: {
        // -32768 is the missing value and becomes a limit of 0; a smallest time of 12.5 gives
        // largestStart 12.5.
        const double smallest = record->optionValue(kValueSmallest);
        // The starting point must stay below the smallest time; one equal to it is refused by
        // the computation.
        const auto limit = [&](CWeibullOptionsDlg& dialog) { dialog.largestStart = smallest == -32768.0 ? 0 : smallest; };
        accepted = orvan::RunBoundDialog<CWeibullOptionsDlg>(*record, kOptionsBindings, limit,
                                                             [](const CWeibullOptionsDlg&) {});
        break;
    }
    // This item and the next edit five consecutive record values from the given index; they differ
    // in that index and in the flag.
    case kTailAreasItem:
        accepted = EditFiveValues(*record, kValueTailFirst, false);
        break;
    case kCriticalValuesItem:
        accepted = EditFiveValues(*record, kValueCriticalFirst, true);
        break;
    case kHistogramItem: {
        // A new tabulation draws the histogram with scaling of its own.
        const auto rescale = [&](const auto&) { record->keepScaling = 0; };
        // With no groups or a single one there is nothing to choose, so the dialog without a group
        // number is used.
        const int groups = record->optionBlock1[kOptGroupCount];
        if (groups <= 1)
            accepted = orvan::RunBoundDialog<CFrequencyTabulationDlg>(
                *record, std::span(ClassBindings<CFrequencyTabulationDlg>::rows), rescale);
        else
            accepted = orvan::RunBoundDialog<CGroupFrequencyDlg>(
                *record, kGroupBindings,
                [&](CGroupFrequencyDlg& dialog) {
                    dialog.groups = groups;
                    // The stored number may not fit the present data: with 3 groups a 5 becomes 3
                    // and a 0 becomes 1. The branch guarantees at least 2 groups, so the bounds
                    // are in order.
                    dialog.group = std::clamp(dialog.group, 1, groups);
                },
                rescale);
        break;
    }
    default:
        mf::ShowInfoById(ids::kNoPaneOptions);
        return 1;
    }
    // Leaving here on a cancelled dialog keeps AfterOptions from running for options that did not
    // change.
    if (!accepted)
        return 0;
    // The last argument is true only for the summary, whose options belong to the fit itself; the
    // other items' options concern a single table or plot.
    AfterOptions(kWeibullShell, view, slot, item, item == kSummaryItem);
    return 1;
}

// Builders go by position: the four empty slots keep the Weibull plot at index 7 and the histogram
// at 8. The last five entries share one builder, in line with the five resolution words from
// kOptFunctionResolution on.
constexpr orvan::PaneBuilder kWeibullBuilders[] = {
    LifeTextPane<WeibullSummaryText>,
    LifeTextPane<WeibullTailAreasText>,
    LifeTextPane<WeibullCriticalValuesText>,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    WeibullPlotPane,
    WeibullHistogramPane,
    WeibullDistributionPane,
    WeibullDistributionPane,
    WeibullDistributionPane,
    WeibullDistributionPane,
    WeibullDistributionPane,
};
// Must name the same items as the cases of weibullOptions, where any other item only gets the
// message.
constexpr int kWeibullItemsWithOptions[] = {kSummaryItem, kTailAreasItem, kCriticalValuesItem, kHistogramItem};
constexpr orvan::OptionWordDefault kWeibullWordDefaults[] = {
    {kOptMethod, kRankRegression},
    {kOptHistogramGroup, 0},
    {kOptClassCount, 0},
    {kOptHistogramResolution, kDefaultResolution},
    {kOptFunctionResolution, kDefaultResolution},
    {kOptFunctionResolution + 1, kDefaultResolution},
    {kOptFunctionResolution + 2, kDefaultResolution},
    {kOptFunctionResolution + 3, kDefaultResolution},
    {kOptFunctionResolution + 4, kDefaultResolution},
    {kOptHold, 0},
};
// The first tail slot starts as kNothingChosen and the other four as missing, which the dialog
// shows as empty edits. The critical values' defaults must lie within the dialog's range of
// 0.000001 to 0.999999.
constexpr orvan::OptionValueDefault kWeibullValueDefaults[] = {
    {kValueStart, 0.0},
    {kValueLowerLimit, 0.0},
    {kValueUpperLimit, 0.0},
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

} // namespace

// Ties the tables above together. It and kWeibullShell refer to each other, the shell by address
// and the descriptor through LifeEntries.
const orvan::AnalysisDescriptor kWeibullAnalysis{
    .name = "Weibull",
    .procCode = kWeibullProcCode,
    .menuCommand = kWeibullCommand,
    .textItems = kWeibullTextItems,
    .graphItems = kWeibullGraphItems,
    .builders = kWeibullBuilders,
    .itemsWithOptions = kWeibullItemsWithOptions,
    .lastOptionWord = kOptLastOption,
    .wordDefaults = kWeibullWordDefaults,
    .valueDefaults = kWeibullValueDefaults,
    .input =
        {.dialog = kInputDialog, .help = kInputHelp, .fields = kLifeDataFields, .variableCount = 3, .columnCount = 0},
    .opts = weibullOptions,
    .commentary = {WeibullInterpret},
    .module = &LifeEntries<kWeibullShell>::set,
};

} // namespace tervale

ORVAN_MODULE_BINDING(Base3, "MARLOCK", tervale::kBase3Analyses);
ORVAN_ANALYSIS_ENTRIES(Weibull, tervale::kWeibullAnalysis);

namespace {

// The module's start: the Commentator behind its panes' paragraphs.
const bool base3Started = [] {
    // Runs during static initialization, as the initializer of base3Started, so both hooks are
    // registered without an explicit call.
    modframework::moduleContext().useCommentator(tervale::AskCommentator);
    modframework::moduleContext().useWindowCommentator(tervale::SendGraphParagraph);
    return true;
}();

} // namespace

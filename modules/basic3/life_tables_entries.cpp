// The life tables by times and by intervals as the program runs them: their descriptors (input,
// items and their builders, the items with options, the defaults of their option words and values)
// and their options, whose entries ORVAN_ANALYSIS_ENTRIES exports with the prefixes Life2 and
// Life1 (Dialog, Setup, Begin, BeginAgain, Item, Opts, Vsave, RedoItem1 and Exclude).

#include <array>

#include "kit/module_entries.h"
#include "kit/option_binding.h"
#include "modules/basic3/life_entries.h"
#include "modules/basic3/life_intervals_analysis.h"
#include "modules/basic3/life_times_analysis.h"
#include "modules/basic3/tervale_dialogs.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "records/analysis_record.h"
#include "records/life_tables_layout.h"
#include "resources/MARLOCK/marlock_ids.h"

namespace tervale {

namespace ids = resource_ids::marlock;

// Declared ahead because the shells below take the addresses of the descriptors, while the
// descriptors in turn refer to the shells. The extern also gives these constants external linkage,
// which a const at namespace scope would otherwise lack.
extern const orvan::AnalysisDescriptor kLifeTimesAnalysis;
extern const orvan::AnalysisDescriptor kLifeIntervalsAnalysis;

namespace {

namespace mf = modframework;
using namespace records::life_tables;


// Must stay constexpr, since the shell is a template argument of LifeEntries further down.
constexpr LifeAnalysisShell kLifeTimesShell{kTimesProcCode, kTimesCommand, kTimesInputDialog, ids::kTimesInputHelp,
                                            &kLifeTimesAnalysis, ComputeLifeTimes};

// The closing true has no counterpart in the times shell; lifeOptions tells the two analyses apart
// by the shell's lists flag.
constexpr LifeAnalysisShell kLifeIntervalsShell{kIntervalsProcCode,  kIntervalsCommand,      kIntervalsInputDialog,
                                                ids::kIntervalsInputHelp, &kLifeIntervalsAnalysis, ComputeLifeIntervals,
                                                true};

// The percentages lie in kPercentCount consecutive option values from kValuePercentFirst on. The
// first function fills the dialog from them and the second writes them back; the result tells
// lifeOptions whether there is anything to redo.
bool editPercentages(records::CProcDoc* record)
{
    return orvan::RunDialog<CPercentilesOptionsDlg>(
            [&](CPercentilesOptionsDlg& dialog) {
                for (int k = 0; k < kPercentCount; ++k)
                    dialog.percentages[static_cast<std::size_t>(k)] = record->optionValue(kValuePercentFirst + k);
            },
            [&](const CPercentilesOptionsDlg& dialog) {
                for (int k = 0; k < kPercentCount; ++k)
                    record->setOptionValue(kValuePercentFirst + k, dialog.percentages[static_cast<std::size_t>(k)]);
            });
}

// The percentiles of item 2, and the limits of the plots that offer them (Times: item 8;
// Intervals: items 8, 11 and 12, each with its own flag, the level shared by all).
int lifeOptions(const LifeAnalysisShell& shell, records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 0;
    // An analysis in error has no options to offer on its other items; the summary alone gets past
    // this test.
    if (item != kSummaryItem && record->errorMessageId != 0)
        return 0;
    const bool intervals = shell.lists;
    bool accepted = false;
    if (item == kPercentilesItem) {
        accepted = editPercentages(record);
    } else if (item == kSurvivalItem || (intervals && (item == kDensityItem || item == kRateItem))) {
        // The intervals analysis keeps one flag per plot, three below the item number: item 8 uses
        // word 5, item 11 word 8 and item 12 word 9. The times analysis has a single flag.
        const int flag = intervals ? item - 3 : kOptLimits;
        accepted = orvan::RunDialog<CLifePlotsOptionsDialog>(
            [&](CLifePlotsOptionsDialog& dialog) {
                dialog.limits = record->optionBlock1[static_cast<std::size_t>(flag)];
                dialog.level = record->optionValue(kValueLevel);
            },
            [&](const CLifePlotsOptionsDialog& dialog) {
                record->optionBlock1[static_cast<std::size_t>(flag)] = dialog.limits;
                // There is one level for the whole analysis, so a change made from one plot also
                // alters the limits of the others.
                record->setOptionValue(kValueLevel, dialog.level);
            });
    } else {
        mf::ShowInfoById(ids::kNoPaneOptions);
        // Showing the message counts as handled, and nothing is recomputed or redrawn.
        return 1;
    }
    // A dialog that was not accepted ends here, before any pane is marked or rebuilt.
    if (!accepted)
        return 0;
    AfterOptions(shell, view, slot, item, false);
    if (intervals && item != kPercentilesItem) {
        // The level is shared, so every plot from the survival to the rate item is marked, not
        // just the one whose dialog was open. Item numbers start at 1 and the flags at 0: items 8
        // to 12 set flags 7 to 11. The flags are set before the views are told to update. The
        // times analysis offers limits on one plot only and needs no such round.
        for (int plot = kSurvivalItem; plot <= kRateItem; ++plot)
            record->itemDirty[static_cast<std::size_t>(plot - 1)] = 1;
        record->UpdateAllViews(nullptr, 0, nullptr);
    }
    return 1;
}

// Binds the shell, because the descriptor's opts entry receives only the view, the slot and the
// item.
int lifeTimesOptions(records::PaneView* view, int slot, int item)
{
    return lifeOptions(kLifeTimesShell, view, slot, item);
}

// The counterpart for intervals, whose shell switches lifeOptions to separate flags and to marking
// all the plots.
int lifeIntervalsOptions(records::PaneView* view, int slot, int item)
{
    return lifeOptions(kLifeIntervalsShell, view, slot, item);
}

// Position decides the item: entry 0 builds item 1. The four nulls hold the places of items 4 to
// 7, so that the plots start at item 8; removing one would shift every plot.
constexpr orvan::PaneBuilder kLifeTimesBuilders[] = {
    LifeTimesSummaryPane,
    LifeTextPane<LifeTimesPercentilesText>,
    LifeTextPane<LifeTimesComparisonText>,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    LifeTimesPlotPane,
    LifeTimesPlotPane,
    LifeTimesPlotPane,
};
// Has to agree with the branches of lifeOptions, where an item without a branch only gets the
// message that it has no options.
constexpr int kLifeTimesItemsWithOptions[] = {kPercentilesItem, kSurvivalItem};
constexpr orvan::OptionWordDefault kLifeTimesWordDefaults[] = {{kOptLimits, 0}};
// Three survival levels are preset, 75, 50 and 25 percent, the other seven percentages are 0, and
// the level of the limits is 95. Both descriptors use this table, as both analyses keep these
// values at the same indices.
constexpr orvan::OptionValueDefault kLifeTimesValueDefaults[] = {
    {kValuePercentFirst, 75.0},    {kValuePercentFirst + 1, 50.0}, {kValuePercentFirst + 2, 25.0},
    {kValuePercentFirst + 3, 0.0}, {kValuePercentFirst + 4, 0.0},  {kValuePercentFirst + 5, 0.0},
    {kValuePercentFirst + 6, 0.0}, {kValuePercentFirst + 7, 0.0},  {kValuePercentFirst + 8, 0.0},
    {kValuePercentFirst + 9, 0.0}, {kValueLevel, 95.0},
};

// The same layout as for times, with five plots at items 8 to 12 instead of three, all going
// through one builder.
constexpr orvan::PaneBuilder kLifeIntervalsBuilders[] = {
    LifeIntervalsSummaryPane,
    LifeTextPane<LifeIntervalsPercentilesText>,
    LifeTextPane<LifeIntervalsComparisonText>,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    LifeIntervalsPlotPane,
    LifeIntervalsPlotPane,
    LifeIntervalsPlotPane,
    LifeIntervalsPlotPane,
    LifeIntervalsPlotPane,
};
// The density and rate plots come in addition here; lifeOptions accepts them only when the shell's
// lists flag is set.
constexpr int kLifeIntervalsItemsWithOptions[] = {kPercentilesItem, kSurvivalItem, kDensityItem, kRateItem};
// Five consecutive words, as many as there are plots, and the limits start switched off in each.
constexpr orvan::OptionWordDefault kLifeIntervalsWordDefaults[] = {
    {kOptFirstLimits, 0}, {kOptFirstLimits + 1, 0}, {kOptFirstLimits + 2, 0}, {kOptFirstLimits + 3, 0},
    {kOptFirstLimits + 4, 0}};

} // namespace

// The shell's address of this object and the entry template's use of the shell close the circle,
// so the dialog, help, codes and command given here must match those in kLifeIntervalsShell.
const orvan::AnalysisDescriptor kLifeIntervalsAnalysis{
    .name = "Life1",
    .procCode = kIntervalsProcCode,
    .menuCommand = kIntervalsCommand,
    .textItems = kIntervalsTextItems,
    .graphItems = kIntervalsGraphItems,
    .builders = kLifeIntervalsBuilders,
    .itemsWithOptions = kLifeIntervalsItemsWithOptions,
    .lastOptionWord = kOptIntervalsLastOption,
    .wordDefaults = kLifeIntervalsWordDefaults,
    .valueDefaults = kLifeTimesValueDefaults,
    .input = {.dialog = kIntervalsInputDialog, .help = ids::kIntervalsInputHelp, .fields = kIntervalsFields},
    .opts = lifeIntervalsOptions,
    .commentary = {Life1Interpret},
    .module = &LifeEntries<kLifeIntervalsShell>::set,
};

// States its variable and column counts outright, the three variables being data, censoring and
// group, whereas the intervals descriptor leaves both at their defaults.
const orvan::AnalysisDescriptor kLifeTimesAnalysis{
    .name = "Life2",
    .procCode = kTimesProcCode,
    .menuCommand = kTimesCommand,
    .textItems = kTimesTextItems,
    .graphItems = kTimesGraphItems,
    .builders = kLifeTimesBuilders,
    .itemsWithOptions = kLifeTimesItemsWithOptions,
    .lastOptionWord = kOptLastOption,
    .wordDefaults = kLifeTimesWordDefaults,
    .valueDefaults = kLifeTimesValueDefaults,
    .input = {.dialog = kTimesInputDialog,
              .help = ids::kTimesInputHelp,
              .fields = kLifeDataFields,
              .variableCount = 3,
              .columnCount = 0},
    .opts = lifeTimesOptions,
    .commentary = {Life2Interpret},
    .module = &LifeEntries<kLifeTimesShell>::set,
};

} // namespace tervale

// Stands outside the namespace, hence the qualified name. The prefix matches the descriptor's name
// field: Life2 is the analysis by times.
ORVAN_ANALYSIS_ENTRIES(Life2, tervale::kLifeTimesAnalysis);
// Life1 is the analysis by intervals; swapping the two descriptors would attach each set of
// entries to the wrong analysis.
ORVAN_ANALYSIS_ENTRIES(Life1, tervale::kLifeIntervalsAnalysis);

// Life Tables (Times) as the program runs it: its descriptor (items and their builders, the
// items with options, the defaults of its option words and values) and its options, whose
// entries ORVAN_ANALYSIS_ENTRIES exports as Life2Dialog, Life2Setup, Life2Begin,
// Life2BeginAgain, Life2Item, Life2Opts, Life2Vsave, Life2RedoItem1 and Life2Exclude.

#include <array>

#include "kit/module_entries.h"
#include "kit/option_binding.h"
#include "modules/basic3/life_entries.h"
#include "modules/basic3/life_times_analysis.h"
#include "modules/basic3/tervale_dialogs.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "records/analysis_record.h"
#include "records/life_tables_layout.h"

namespace tervale {

extern const orvan::AnalysisDescriptor kLifeTimesAnalysis;

namespace {

namespace mf = modframework;
using namespace records::life_tables;

constexpr int kNoOptions = 1100;
constexpr int kTimesInputHelp = 42634;

constexpr LifeAnalysisShell kLifeTimesShell{kTimesProcCode, kTimesCommand, kTimesInputDialog, kTimesInputHelp,
                                            &kLifeTimesAnalysis, ComputeLifeTimes};

using PlotsBinding = orvan::OptionBinding<CLifePlotsOptionsDialog>;
constexpr PlotsBinding kPlotsBindings[] = {
    PlotsBinding::Word{&CLifePlotsOptionsDialog::limits, kOptLimits},
    PlotsBinding::Value{&CLifePlotsOptionsDialog::level, kValueLevel},
};

int lifeTimesOptions(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 0;
    if (item != kSummaryItem && record->errorMessageId != 0)
        return 0;
    bool accepted = false;
    if (item == kPercentilesItem) {
        accepted = orvan::RunDialog<CPercentilesOptionsDlg>(
            [&](CPercentilesOptionsDlg& dialog) {
                for (int k = 0; k < kPercentCount; ++k)
                    dialog.percentages[static_cast<std::size_t>(k)] = record->optionValue(kValuePercentFirst + k);
            },
            [&](const CPercentilesOptionsDlg& dialog) {
                for (int k = 0; k < kPercentCount; ++k)
                    record->setOptionValue(kValuePercentFirst + k, dialog.percentages[static_cast<std::size_t>(k)]);
            });
    } else if (item == kSurvivalItem) {
        accepted = orvan::RunBoundDialog<CLifePlotsOptionsDialog>(*record, kPlotsBindings);
    } else {
        mf::ShowInfoById(kNoOptions);
        return 1;
    }
    if (!accepted)
        return 0;
    AfterOptions(kLifeTimesShell, view, slot, item, false);
    return 1;
}

constexpr orvan::PaneBuilder kLifeTimesBuilders[] = {
    LifeTextPane<LifeTimesSummaryText>,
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
constexpr int kLifeTimesItemsWithOptions[] = {kPercentilesItem, kSurvivalItem};
constexpr orvan::OptionWordDefault kLifeTimesWordDefaults[] = {{kOptLimits, 0}};
constexpr orvan::OptionValueDefault kLifeTimesValueDefaults[] = {
    {kValuePercentFirst, 75.0},    {kValuePercentFirst + 1, 50.0}, {kValuePercentFirst + 2, 25.0},
    {kValuePercentFirst + 3, 0.0}, {kValuePercentFirst + 4, 0.0},  {kValuePercentFirst + 5, 0.0},
    {kValuePercentFirst + 6, 0.0}, {kValuePercentFirst + 7, 0.0},  {kValuePercentFirst + 8, 0.0},
    {kValuePercentFirst + 9, 0.0}, {kValueLevel, 95.0},
};

} // namespace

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
    .opts = lifeTimesOptions,
    .module = &LifeEntries<kLifeTimesShell>::set,
};

} // namespace tervale

ORVAN_ANALYSIS_ENTRIES(Life2, tervale::kLifeTimesAnalysis);

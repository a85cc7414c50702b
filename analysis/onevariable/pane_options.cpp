/*
 * Lets the user change the options of a one-variable pane in a dialog and then builds the pane
 * again. OneVarOpts looks up the item's kind of options in a table, and RunOneVarPaneOptions runs
 * the matching dialog through RunPaneOptions and rebuilds when that hands back a record. Binding
 * tables pair dialog members with entries of the record, while summary statistics and percentiles
 * take paths of their own. The record carries the state between these steps; because the frequency
 * table and the histogram bind the same class entries, OneVarOpts also marks the partner pane for
 * rebuilding.
 */
#include "analysis/onevariable/pane_options.h"

#include <span>

#include "analysis/dialogs/distribution_plot_options_dialogs.h"
#include "analysis/dialogs/statistics_options_dialogs.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/framework_state.h"
#include "analysis/framework/pane_dispatch.h"
#include "analysis/framework/program_context.h"
#include "analysis/framework/warnings.h"
#include "kit/option_binding.h"
#include "platform/message_box.h"
#include "analysis/onevariable/one_variable_analysis.h"
#include "records/casebook_record.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;

// The dialog of each item of One-Variable Analysis (item 1 first).
constexpr OneVarPaneOptions kItemOptions[records::kItemCount] = {
    OneVarPaneOptions::None,
    OneVarPaneOptions::SummaryStatistics,
    OneVarPaneOptions::Percentiles,
    OneVarPaneOptions::FrequencyTable,
    OneVarPaneOptions::StemAndLeaf,
    OneVarPaneOptions::ConfidenceIntervals,
    OneVarPaneOptions::HypothesisTests,
    OneVarPaneOptions::None,
    OneVarPaneOptions::BoxPlot,
    OneVarPaneOptions::Histogram,
    OneVarPaneOptions::None,
    OneVarPaneOptions::NormalPlot,
    OneVarPaneOptions::DensityTrace,
    OneVarPaneOptions::None,
};
// These 1-based item numbers must agree with the places of FrequencyTable and Histogram in
// kItemOptions, at indexes 3 and 9.
constexpr int kFrequencyTableItem = 4;
constexpr int kHistogramItem = 10;

// The option words and values each dialog shows.
using FrequencyTable = CFrequencyTabOptionsDialog;
using FrequencyTableRow = OptionBinding<FrequencyTable>;
constexpr FrequencyTableRow kFrequencyTableBindings[] = {
    FrequencyTableRow::Count{&FrequencyTable::m_nClasses, kWordClassCount},
    FrequencyTableRow::Value{&FrequencyTable::m_dLower, kValueLowerLimit},
    FrequencyTableRow::Value{&FrequencyTable::m_dUpper, kValueUpperLimit},
    FrequencyTableRow::Word{&FrequencyTable::m_bHold, kWordHoldClasses},
};

using Histogram = CFrequencyHistogramOptionsDialog;
using HistogramRow = OptionBinding<Histogram>;
// The first four rows bind the same record entries as the frequency table's rows, so the two
// tables have to change together; the last three belong to the histogram alone.
constexpr HistogramRow kHistogramBindings[] = {
    HistogramRow::Count{&Histogram::m_nClasses, kWordClassCount},
    HistogramRow::Value{&Histogram::m_dLower, kValueLowerLimit},
    HistogramRow::Value{&Histogram::m_dUpper, kValueUpperLimit},
    HistogramRow::Word{&Histogram::m_bHold, kWordHoldClasses},
    HistogramRow::Word{&Histogram::m_nType, kWordHistogramForm},
    HistogramRow::Word{&Histogram::m_bRelative, kWordHistogramRelative},
    HistogramRow::Word{&Histogram::m_bCumulative, kWordHistogramCumulative},
};

using StemAndLeaf = CStemLeafOptionsDialog;
constexpr OptionBinding<StemAndLeaf> kStemAndLeafBindings[] = {
    OptionBinding<StemAndLeaf>::Word{&StemAndLeaf::m_bFlagOutside, kWordFlagOutside},
};

using Confidence = CConfidenceIntervalsOptionsDialog;
constexpr OptionBinding<Confidence> kConfidenceBindings[] = {
    OptionBinding<Confidence>::Value{&Confidence::m_dLevel, kValueConfidence},
};

// The record keeps alpha as a fraction; the dialog shows percent.
using Tests = CHypothesisTestsOptionsDialog;
using TestsRow = OptionBinding<Tests>;
// The factor 100 on alpha makes a stored 0.05 appear as 5, and an entered 1 is kept as 0.01.
constexpr TestsRow kTestsBindings[] = {
    TestsRow::Value{&Tests::m_dNullValue, kValueNullValue},
    TestsRow::Value{&Tests::m_dAlpha, kValueAlpha, 100.0},
    TestsRow::Word{&Tests::m_nAlternative, kWordAlternative},
};

using BoxPlot = CBoxWhiskerOptionsDialog;
using BoxPlotRow = OptionBinding<BoxPlot>;
constexpr BoxPlotRow kBoxPlotBindings[] = {
    BoxPlotRow::Word{&BoxPlot::m_nDirection, kWordBoxDirection},
    BoxPlotRow::Word{&BoxPlot::m_bNotch, kWordBoxNotch},
    BoxPlotRow::Word{&BoxPlot::m_bOutliers, kWordBoxOutliers},
    BoxPlotRow::Word{&BoxPlot::m_bMean, kWordBoxMean},
};

using NormalPlot = CNormalProbPlotOptionsDialog;
using NormalPlotRow = OptionBinding<NormalPlot>;
constexpr NormalPlotRow kNormalPlotBindings[] = {
    NormalPlotRow::Word{&NormalPlot::m_nDirection, kWordNormalPlotDirection},
    NormalPlotRow::Word{&NormalPlot::m_nFitLine, kWordNormalPlotLine},
};

using DensityTrace = CDensityTraceOptionsDialog;
using DensityTraceRow = OptionBinding<DensityTrace>;
constexpr DensityTraceRow kDensityTraceBindings[] = {
    DensityTraceRow::Word{&DensityTrace::m_nMethod, kWordDensityMethod},
    DensityTraceRow::Word{&DensityTrace::m_nResolution, kWordDensityResolution},
    DensityTraceRow::Word{&DensityTrace::m_nWidth, kWordDensityWidth},
};

// Passes on the outcome of the dialog it runs. None gives false without a dialog;
// RunOneVarPaneOptions has already told RunPaneOptions that such an item has no options.
bool runOptions(AnalysisRecord& r, OneVarPaneOptions options)
{
    auto& words = r.optionBlock1;
    switch (options) {
    case OneVarPaneOptions::SummaryStatistics:
        // The words start at statistic 1: statistic i has its word at kWordFirstStatistic + i - 1,
        // the layout Save Results reads too. The count, index 0, has no word.
        return RunSummaryStatsOptions(r, kWordFirstStatistic);
    case OneVarPaneOptions::Percentiles:
        // The percentages are an array in the dialog and consecutive values in the record, so two
        // loops replace a binding table: the first callback fills the dialog, the second copies it
        // back. Field 2, for example, pairs with kValueFirstPercentage + 2.
        return RunDialog<CPercentilesOptionsDialog>(
            [&](auto& d) {
                for (int k = 0; k < kPercentageFields; ++k)
                    d.m_dPercent[static_cast<std::size_t>(k)] = r.optionValue(kValueFirstPercentage + k);
            },
            [&](auto& d) {
                for (int k = 0; k < kPercentageFields; ++k)
                    r.setOptionValue(kValueFirstPercentage + k, d.m_dPercent[static_cast<std::size_t>(k)]);
            });
    case OneVarPaneOptions::FrequencyTable:
        return RunBoundDialog<FrequencyTable>(r, kFrequencyTableBindings);
    case OneVarPaneOptions::StemAndLeaf:
        return RunBoundDialog<StemAndLeaf>(r, kStemAndLeafBindings);
    case OneVarPaneOptions::ConfidenceIntervals:
        return RunBoundDialog<Confidence>(r, kConfidenceBindings);
    case OneVarPaneOptions::HypothesisTests:
        return RunBoundDialog<Tests>(r, kTestsBindings);
    case OneVarPaneOptions::BoxPlot:
        // The comparison needs the old direction still in the record, so this callback must run
        // before the dialog's values are copied there; afterwards both sides would be equal and
        // the scaling would be kept.
        return RunBoundDialog<BoxPlot>(r, kBoxPlotBindings, [&](const BoxPlot& d) {
            // Turning the box needs new axes; the other choices keep the user's scaling.
            if (d.m_nDirection != words[kWordBoxDirection])
                r.keepScaling = 0;
        });
    // The callback doesn't look at the dialog's values, so it drops the kept scaling even when
    // none of them changed.
    case OneVarPaneOptions::Histogram:
        // A histogram with new classes or heights needs new axes.
        return RunBoundDialog<Histogram>(r, kHistogramBindings, [&](const Histogram&) { r.keepScaling = 0; });
    case OneVarPaneOptions::NormalPlot:
        return RunBoundDialog<NormalPlot>(r, kNormalPlotBindings);
    case OneVarPaneOptions::DensityTrace:
        return RunBoundDialog<DensityTrace>(r, kDensityTraceBindings);
    case OneVarPaneOptions::None:
        break;
    }
    return false;
}

} // namespace

int RunOneVarPaneOptions(records::PaneView* view, int slot, int item, OneVarPaneOptions options, PaneBuilder rebuild)
{
    const auto [record, result] = RunPaneOptions(slot, options != OneVarPaneOptions::None,
                                                 [&](AnalysisRecord& r) { return runOptions(r, options); });
    // Without a record there is nothing to rebuild, and the result alone tells why: 1 after the
    // message for None, 0 after Cancel.
    if (!record)
        return result;
    RebuildItemNow(view, *record, item, rebuild);
    return 1;
}

int OneVarOpts(records::PaneView* view, int slot, int item)
{
    // Items count from 1 and the table from 0, so item 10 reads entry 9, Histogram. An item
    // outside the table becomes None and gets the message instead of an out-of-range read.
    const OneVarPaneOptions options = item >= 1 && item <= records::kItemCount
                                          ? kItemOptions[static_cast<std::size_t>(item - 1)]
                                          : OneVarPaneOptions::None;
    const int result = RunOneVarPaneOptions(view, slot, item, options, OneVarItem);
    AnalysisRecord* record = frameworkRecord(programContext(), slot);
    const bool sharedClasses = options == OneVarPaneOptions::FrequencyTable || options == OneVarPaneOptions::Histogram;
    // A result of 1 is not enough, since None returns it as well; the kind of options must also be
    // one of the two that share classes.
    if (result == 1 && sharedClasses && record) {
        // The frequency table and the histogram share their classes.
        const int other = item == kFrequencyTableItem ? kHistogramItem : kFrequencyTableItem;
        // After item 4 this marks entry 9, the histogram, and after item 10 entry 3, the frequency
        // table. The mark is set before UpdateAllViews so that it is in place when the views
        // respond.
        record->itemDirty[static_cast<std::size_t>(other - 1)] = 1;
        record->UpdateAllViews(nullptr, 0, nullptr);
    }
    return result;
}

} // namespace orvan

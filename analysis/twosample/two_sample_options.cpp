// The options of Two-Sample Comparison's panes: the summary statistics shown, the confidence
// level of the means and standard deviations, and the histogram, density traces and box plots.

#include <span>

#include "analysis/dialogs/distribution_plot_options_dialogs.h"
#include "analysis/dialogs/statistics_options_dialogs.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/analysis_registry.h"
#include "analysis/framework/framework_state.h"
#include "analysis/framework/pane_dispatch.h"
#include "analysis/framework/program_context.h"
#include "analysis/framework/program_messages.h"
#include "kit/option_binding.h"
#include "analysis/twosample/two_sample_analysis.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "records/casebook_record.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;
namespace layout = records::twosample;

// Pane numbers count from one, as the item - 1 index into itemDirty shows. Both runOptions and the
// offered test in TwoSampleOpts list them, so a pane that gains a dialog has to be entered in both
// places.
constexpr int kStatisticsItem = 2;
constexpr int kMeansItem = 3;
constexpr int kStdDevItem = 4;
constexpr int kHistogramItem = 8;
constexpr int kDensityItem = 9;
constexpr int kBoxItem = 10;

using Confidence = CConfidenceIntervalsOptionsDialog;
// One confidence slot serves the means and the standard deviations alike, which is why a change
// made from either pane also concerns the other.
constexpr OptionBinding<Confidence> kConfidenceBindings[] = {
    OptionBinding<Confidence>::Value{&Confidence::m_dLevel, layout::kValueConfidence},
};

using Histogram = CHistogramOptionsDialog;
using HistogramRow = OptionBinding<Histogram>;
// The row kind has to suit the slot: Count and Word rows take kWord slots, Value rows take kValue
// slots. The class count and the three switches are therefore words, and the two limits are
// values.
constexpr HistogramRow kHistogramBindings[] = {
    HistogramRow::Count{&Histogram::m_nClasses, layout::kWordClassCount},
    HistogramRow::Value{&Histogram::m_dLower, layout::kValueLowerLimit},
    HistogramRow::Value{&Histogram::m_dUpper, layout::kValueUpperLimit},
    HistogramRow::Word{&Histogram::m_bRelative, layout::kWordHistogramRelative},
    HistogramRow::Word{&Histogram::m_bCumulative, layout::kWordHistogramCumulative},
    HistogramRow::Word{&Histogram::m_bHold, layout::kWordHoldClasses},
};

using DensityTrace = CDensityTraceOptionsDialog;
using DensityTraceRow = OptionBinding<DensityTrace>;
constexpr DensityTraceRow kDensityTraceBindings[] = {
    DensityTraceRow::Word{&DensityTrace::m_nMethod, layout::kWordDensityMethod},
    DensityTraceRow::Word{&DensityTrace::m_nWidth, layout::kWordDensityWidth},
    DensityTraceRow::Word{&DensityTrace::m_nResolution, layout::kWordDensityResolution},
};

using BoxPlot = CBoxWhiskerOptionsDialog;
using BoxPlotRow = OptionBinding<BoxPlot>;
constexpr BoxPlotRow kBoxPlotBindings[] = {
    BoxPlotRow::Word{&BoxPlot::m_bOutliers, layout::kWordBoxOutliers},
    BoxPlotRow::Word{&BoxPlot::m_bNotch, layout::kWordBoxNotch},
    BoxPlotRow::Word{&BoxPlot::m_bMean, layout::kWordBoxMean},
    BoxPlotRow::Word{&BoxPlot::m_nDirection, layout::kWordBoxDirection},
};

// Picks the dialog by pane number and hands back its result; a number without a dialog gives
// false. The callbacks passed to RunBoundDialog hold what a pane needs beyond the plain copying of
// its bindings.
bool runOptions(AnalysisRecord& r, int item)
{
    auto& words = r.optionBlock1;
    switch (item) {
    case kStatisticsItem:
        return RunSummaryStatsOptions(r, layout::kWordFirstStatistic);
    case kMeansItem:
    case kStdDevItem:
        return RunBoundDialog<Confidence>(r, kConfidenceBindings, [](const Confidence&) {});
    case kHistogramItem:
        // New classes or heights need new axes.
        return RunBoundDialog<Histogram>(r, kHistogramBindings, [&](const Histogram&) { r.keepScaling = 0; });
    case kDensityItem:
        return RunBoundDialog<DensityTrace>(r, kDensityTraceBindings, [](const DensityTrace&) {});
    case kBoxItem:
        // The callback compares the dialog's direction with the word in the record, so it only
        // works while that word still holds the old choice. Both sides are reduced to zero or
        // nonzero: going from 0 to 1 clears keepScaling, going from 1 to 1 leaves it alone.
        return RunBoundDialog<BoxPlot>(r, kBoxPlotBindings, [&](const BoxPlot& d) {
            // Turning the boxes needs new axes; the other choices keep the user's scaling.
            if ((d.m_nDirection != 0) != (words[layout::kWordBoxDirection] != 0))
                r.keepScaling = 0;
        });
    default:
        return false;
    }
}

} // namespace

// Runs the dialog through RunPaneOptions, then rebuilds the pane it was opened from. Without a
// record there is nothing to rebuild, and the result of RunPaneOptions goes back unchanged.
int TwoSampleOpts(records::PaneView* view, int slot, int item)
{
    const bool offered = item == kStatisticsItem || item == kMeansItem || item == kStdDevItem ||
                         item == kHistogramItem || item == kDensityItem || item == kBoxItem;
    const auto [record, result] = RunPaneOptions(slot, offered, [&](AnalysisRecord& r) { return runOptions(r, item); });
    if (!record)
        return result;
    RebuildItemNow(view, *record, item, BuildAnalysisItem);
    // Only the pane in use has been rebuilt above, so its partner is marked instead. From item 3
    // this sets itemDirty[3], the entry of item 4; from item 4 it sets itemDirty[2]. The mark
    // comes before UpdateAllViews so that the views find it set.
    if (item == kMeansItem || item == kStdDevItem) {
        // The two panes share the confidence level.
        record->itemDirty[static_cast<std::size_t>((item == kMeansItem ? kStdDevItem : kMeansItem) - 1)] = 1;
        record->UpdateAllViews(nullptr, 0, nullptr);
    }
    return 1;
}

} // namespace orvan

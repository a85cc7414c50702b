#include "analysis/onevariable/pane_options.h"

#include "analysis/dialogs/distribution_plot_options_dialogs.h"
#include "analysis/dialogs/statistics_options_dialogs.h"
#include "analysis/framework/analysis_record.h"
#include "analysis/framework/framework_state.h"
#include "analysis/framework/warnings.h"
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
constexpr int kFrequencyTableItem = 4;
constexpr int kHistogramItem = 10;

// Fills the dialog from the record, runs it and, after OK, stores it back: true when accepted.
template <class Dialog, class Fill, class Store> bool runDialog(Fill fill, Store store)
{
    Dialog dialog;
    fill(dialog);
    if (dialog.doModal() != platform::kIdOk)
        return false;
    store(dialog);
    return true;
}

// The classes that the frequency table and the histogram share, and the hold on them.
template <class Dialog> void fillClasses(const AnalysisRecord& r, Dialog& d)
{
    d.m_nClasses = static_cast<unsigned>(r.optionBlock1[kWordClassCount]);
    d.m_dLower = r.optionValue(kValueLowerLimit);
    d.m_dUpper = r.optionValue(kValueUpperLimit);
    d.m_bHold = r.optionBlock1[kWordHoldClasses];
}

template <class Dialog> void storeClasses(AnalysisRecord& r, const Dialog& d)
{
    r.optionBlock1[kWordClassCount] = static_cast<int>(d.m_nClasses);
    r.setOptionValue(kValueLowerLimit, d.m_dLower);
    r.setOptionValue(kValueUpperLimit, d.m_dUpper);
    r.optionBlock1[kWordHoldClasses] = d.m_bHold;
}

bool runOptions(AnalysisRecord& r, OneVarPaneOptions options)
{
    auto& words = r.optionBlock1;
    switch (options) {
    case OneVarPaneOptions::SummaryStatistics:
        return runDialog<CSummaryStatsOptionsDialog>(
            [&](auto& d) {
                for (int k = 0; k < kSummaryStatisticOptions; ++k)
                    d.m_bStatistic[static_cast<std::size_t>(k)] =
                        words[static_cast<std::size_t>(kWordFirstStatistic + k)];
                d.m_bSelectAll = 0;
            },
            [&](auto& d) {
                for (int k = 0; k < kSummaryStatisticOptions; ++k)
                    words[static_cast<std::size_t>(kWordFirstStatistic + k)] =
                        d.m_bStatistic[static_cast<std::size_t>(k)];
            });
    case OneVarPaneOptions::Percentiles:
        return runDialog<CPercentilesOptionsDialog>(
            [&](auto& d) {
                for (int k = 0; k < kPercentageFields; ++k)
                    d.m_dPercent[static_cast<std::size_t>(k)] = r.optionValue(kValueFirstPercentage + k);
            },
            [&](auto& d) {
                for (int k = 0; k < kPercentageFields; ++k)
                    r.setOptionValue(kValueFirstPercentage + k, d.m_dPercent[static_cast<std::size_t>(k)]);
            });
    case OneVarPaneOptions::FrequencyTable:
        return runDialog<CFrequencyTabOptionsDialog>([&](auto& d) { fillClasses(r, d); },
                                                     [&](auto& d) { storeClasses(r, d); });
    case OneVarPaneOptions::StemAndLeaf:
        return runDialog<CStemLeafOptionsDialog>([&](auto& d) { d.m_bFlagOutside = words[kWordFlagOutside]; },
                                                 [&](auto& d) { words[kWordFlagOutside] = d.m_bFlagOutside; });
    case OneVarPaneOptions::ConfidenceIntervals:
        return runDialog<CConfidenceIntervalsOptionsDialog>(
            [&](auto& d) { d.m_dLevel = r.optionValue(kValueConfidence); },
            [&](auto& d) { r.setOptionValue(kValueConfidence, d.m_dLevel); });
    case OneVarPaneOptions::HypothesisTests:
        // The record keeps alpha as a fraction; the dialog shows percent.
        return runDialog<CHypothesisTestsOptionsDialog>(
            [&](auto& d) {
                d.m_dNullValue = r.optionValue(kValueNullValue);
                d.m_dAlpha = r.optionValue(kValueAlpha) * 100.0;
                d.m_nAlternative = words[kWordAlternative];
            },
            [&](auto& d) {
                r.setOptionValue(kValueNullValue, d.m_dNullValue);
                r.setOptionValue(kValueAlpha, d.m_dAlpha / 100.0);
                words[kWordAlternative] = d.m_nAlternative;
            });
    case OneVarPaneOptions::BoxPlot:
        return runDialog<CBoxWhiskerOptionsDialog>(
            [&](auto& d) {
                d.m_nMode = kBoxWhiskerMode;
                d.m_nDirection = words[kWordBoxDirection];
                d.m_bNotch = words[kWordBoxNotch];
                d.m_bOutliers = words[kWordBoxOutliers];
                d.m_bMean = words[kWordBoxMean];
            },
            [&](auto& d) {
                // Turning the box needs new axes; the other choices keep the user's scaling.
                if (d.m_nDirection != words[kWordBoxDirection])
                    r.keepScaling = 0;
                words[kWordBoxDirection] = d.m_nDirection;
                words[kWordBoxNotch] = d.m_bNotch;
                words[kWordBoxOutliers] = d.m_bOutliers;
                words[kWordBoxMean] = d.m_bMean;
            });
    case OneVarPaneOptions::Histogram:
        return runDialog<CFrequencyHistogramOptionsDialog>(
            [&](auto& d) {
                fillClasses(r, d);
                d.m_nType = words[kWordHistogramForm];
                d.m_bRelative = words[kWordHistogramRelative];
                d.m_bCumulative = words[kWordHistogramCumulative];
            },
            [&](auto& d) {
                // A histogram with new classes or heights needs new axes.
                r.keepScaling = 0;
                storeClasses(r, d);
                words[kWordHistogramForm] = d.m_nType;
                words[kWordHistogramRelative] = d.m_bRelative;
                words[kWordHistogramCumulative] = d.m_bCumulative;
            });
    case OneVarPaneOptions::NormalPlot:
        return runDialog<CNormalProbPlotOptionsDialog>(
            [&](auto& d) {
                d.m_nDirection = words[kWordNormalPlotDirection];
                d.m_nFitLine = words[kWordNormalPlotLine];
            },
            [&](auto& d) {
                words[kWordNormalPlotDirection] = d.m_nDirection;
                words[kWordNormalPlotLine] = d.m_nFitLine;
            });
    case OneVarPaneOptions::DensityTrace:
        return runDialog<CDensityTraceOptionsDialog>(
            [&](auto& d) {
                d.m_nMethod = words[kWordDensityMethod];
                d.m_nResolution = words[kWordDensityResolution];
                d.m_nWidth = words[kWordDensityWidth];
            },
            [&](auto& d) {
                words[kWordDensityMethod] = d.m_nMethod;
                words[kWordDensityResolution] = d.m_nResolution;
                words[kWordDensityWidth] = d.m_nWidth;
            });
    case OneVarPaneOptions::None:
        break;
    }
    return false;
}

// Builds the item again as the pane dispatcher would: a graph item on its own pane graph record.
void rebuildItem(records::PaneView* view, AnalysisRecord& r, int item, PaneBuilder rebuild)
{
    auto& state = framework();
    state.currentRecord = &r;
    if (item >= records::kFirstGraphItem && item <= records::kItemCount) {
        const auto index = static_cast<std::size_t>(item - records::kFirstGraphItem);
        if (records::PaneGraphRecord* graph = r.paneGraphRecords[index].get()) {
            state.currentGraphRecord = graph;
            graph->graphNumber = r.graphNumbers[index];
        }
    }
    rebuild(view, r.slot, item);
    if (item >= 1 && item <= records::kItemCount)
        r.itemDirty[static_cast<std::size_t>(item - 1)] = 0;
}

} // namespace

int RunOneVarPaneOptions(records::PaneView* view, int slot, int item, OneVarPaneOptions options, PaneBuilder rebuild)
{
    AnalysisRecord* record = analysisRecord(slot);
    if (!record)
        return 0;
    if (options == OneVarPaneOptions::None) {
        ShowInfoById(ids::kNoPaneOptions);
        return 1;
    }
    framework().currentRecord = record;
    if (!runOptions(*record, options))
        return 0;
    record->casebook().SetModifiedFlag(true);
    rebuildItem(view, *record, item, rebuild);
    return 1;
}

int OneVarOpts(records::PaneView* view, int slot, int item)
{
    const OneVarPaneOptions options = item >= 1 && item <= records::kItemCount
                                          ? kItemOptions[static_cast<std::size_t>(item - 1)]
                                          : OneVarPaneOptions::None;
    const int result = RunOneVarPaneOptions(view, slot, item, options, OneVarItem);
    AnalysisRecord* record = analysisRecord(slot);
    const bool sharedClasses = options == OneVarPaneOptions::FrequencyTable || options == OneVarPaneOptions::Histogram;
    if (result == 1 && sharedClasses && record) {
        // The frequency table and the histogram share their classes.
        const int other = item == kFrequencyTableItem ? kHistogramItem : kFrequencyTableItem;
        record->itemDirty[static_cast<std::size_t>(other - 1)] = 1;
        record->UpdateAllViews(nullptr, 0, nullptr);
    }
    return result;
}

} // namespace orvan

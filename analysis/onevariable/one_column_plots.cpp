#include "analysis/onevariable/one_column_plots.h"

#include "analysis/builtin/builtin_entries.h"
#include "analysis/builtin/item_entry.h"
#include "analysis/framework/analysis_record.h"
#include "analysis/onevariable/one_variable_analysis.h"
#include "analysis/onevariable/one_variable_graphs.h"
#include "analysis/onevariable/one_variable_panes.h"
#include "analysis/onevariable/pane_options.h"

namespace orvan {
namespace {

// No text item has options; the graph item has.
constexpr int kTabularOptionsMask = 0;
constexpr int kGraphicalOptionsMask = 1;
constexpr int kGraphItem = records::kFirstGraphItem;

template <PaneBuilder Graph>
constexpr PaneBuilder kBuilders[] = {
    OneVarSummaryPane, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, Graph,
};

int beginPlot(int slot)
{
    return BeginOneColumn(slot, kTabularOptionsMask, kGraphicalOptionsMask, false);
}

int plotOptions(records::PaneView* view, int slot, int item, OneVarPaneOptions options, PaneBuilder itemEntry)
{
    return RunOneVarPaneOptions(view, slot, item, item == kGraphItem ? options : OneVarPaneOptions::None, itemEntry);
}

const BuiltInEntries kBoxPlotEntries{nullptr,     nullptr,     BoxPlotBegin, BoxPlotBeginAgain,
                                     BoxPlotItem, BoxPlotOpts, nullptr,      nullptr};
const BuiltInEntries kHistogramEntries{nullptr,       nullptr,       HistogramBegin, HistogramBeginAgain,
                                       HistogramItem, HistogramOpts, nullptr,        nullptr};
const BuiltInEntries kNormalPlotEntries{nullptr,        nullptr,        NormalPlotBegin, NormalPlotBeginAgain,
                                        NormalPlotItem, NormalPlotOpts, nullptr,         nullptr};

} // namespace

void SetOneColumnPlotDefaults(AnalysisRecord& record, int code)
{
    auto& words = record.optionBlock1;
    switch (code) {
    case kBoxPlotCode:
        words[kWordBoxDirection] = 1;
        words[kWordBoxNotch] = 0;
        words[kWordBoxOutliers] = 1;
        words[kWordBoxMean] = 1;
        break;
    case kHistogramCode:
        words[kWordClassCount] = 0;
        record.setOptionValue(kValueLowerLimit, 0.0);
        record.setOptionValue(kValueUpperLimit, 0.0);
        words[kWordHoldClasses] = 0;
        break;
    case kNormalPlotCode:
        words[kWordNormalPlotDirection] = 1;
        words[kWordNormalPlotLine] = 1;
        break;
    default:
        break;
    }
}

int BoxPlotBegin(int slot)
{
    return beginPlot(slot);
}

int BoxPlotBeginAgain(int slot)
{
    return BeginAgainOneColumn(slot, kBoxPlotCommand, BoxPlotBegin);
}

int BoxPlotItem(records::PaneView* view, int slot, int item)
{
    return BuildItem(view, slot, item, kBuilders<OneVarBoxPlotPane>, ErrorPanes::ItemShowsIt);
}

int BoxPlotOpts(records::PaneView* view, int slot, int item)
{
    return plotOptions(view, slot, item, OneVarPaneOptions::BoxPlot, BoxPlotItem);
}

int HistogramBegin(int slot)
{
    return beginPlot(slot);
}

int HistogramBeginAgain(int slot)
{
    return BeginAgainOneColumn(slot, kHistogramCommand, HistogramBegin);
}

int HistogramItem(records::PaneView* view, int slot, int item)
{
    return BuildItem(view, slot, item, kBuilders<OneVarHistogramPane>, ErrorPanes::ItemShowsIt);
}

int HistogramOpts(records::PaneView* view, int slot, int item)
{
    return plotOptions(view, slot, item, OneVarPaneOptions::Histogram, HistogramItem);
}

int NormalPlotBegin(int slot)
{
    return beginPlot(slot);
}

int NormalPlotBeginAgain(int slot)
{
    return BeginAgainOneColumn(slot, kNormalPlotCommand, NormalPlotBegin);
}

int NormalPlotItem(records::PaneView* view, int slot, int item)
{
    return BuildItem(view, slot, item, kBuilders<OneVarNormalPlotPane>, ErrorPanes::ItemShowsIt);
}

int NormalPlotOpts(records::PaneView* view, int slot, int item)
{
    return plotOptions(view, slot, item, OneVarPaneOptions::NormalPlot, NormalPlotItem);
}

const BuiltInEntries& boxPlotEntries()
{
    return kBoxPlotEntries;
}

const BuiltInEntries& histogramEntries()
{
    return kHistogramEntries;
}

const BuiltInEntries& normalPlotEntries()
{
    return kNormalPlotEntries;
}

} // namespace orvan

#include "analysis/onevariable/one_column_plots.h"

#include "analysis/builtin/builtin_entries.h"
#include "analysis/builtin/item_entry.h"
#include "analysis/framework/analysis_record.h"
#include "analysis/framework/analysis_registry.h"
#include "analysis/onevariable/one_variable_analysis.h"
#include "analysis/onevariable/one_variable_graphs.h"
#include "analysis/onevariable/one_variable_panes.h"
#include "analysis/onevariable/pane_options.h"

namespace orvan {
namespace {

constexpr int kGraphItem = records::kFirstGraphItem;

template <PaneBuilder Graph>
constexpr PaneBuilder kBuilders[] = {
    OneVarSummaryPane, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, Graph,
};

// No text item has options; the graph item has.
constexpr int kItemsWithOptions[] = {kGraphItem};

// The plots set only their graph's words; the others keep their zeros.
constexpr OptionWordDefault kBoxPlotWords[] = {
    {kWordBoxDirection, 1}, {kWordBoxNotch, 0}, {kWordBoxOutliers, 1}, {kWordBoxMean, 1}};
constexpr OptionWordDefault kHistogramWords[] = {{kWordClassCount, 0}, {kWordHoldClasses, 0}};
constexpr OptionValueDefault kHistogramValues[] = {{kValueLowerLimit, 0.0}, {kValueUpperLimit, 0.0}};
constexpr OptionWordDefault kNormalPlotWords[] = {{kWordNormalPlotDirection, 1}, {kWordNormalPlotLine, 1}};

constexpr AnalysisDescriptor plot(std::string_view name, int code, int command, std::span<const PaneBuilder> builders,
                                  std::span<const OptionWordDefault> words, std::span<const OptionValueDefault> values,
                                  int (*begin)(int), int (*beginAgain)(int), int (*opts)(records::PaneView*, int, int))
{
    return {.name = name,
            .procCode = code,
            .menuCommand = command,
            .textItems = kOneColumnPlotTextItems,
            .graphItems = kOneColumnPlotGraphItems,
            .builders = builders,
            .itemsWithOptions = kItemsWithOptions,
            .wordDefaults = words,
            .valueDefaults = values,
            .firstGraphPanes = 1,
            .begin = begin,
            .beginAgain = beginAgain,
            .opts = opts};
}

constexpr AnalysisDescriptor kBoxPlot = plot("BoxPlot", kBoxPlotCode, kBoxPlotCommand, kBuilders<OneVarBoxPlotPane>,
                                             kBoxPlotWords, {}, BoxPlotBegin, BoxPlotBeginAgain, BoxPlotOpts);
constexpr AnalysisDescriptor kHistogram =
    plot("Histogram", kHistogramCode, kHistogramCommand, kBuilders<OneVarHistogramPane>, kHistogramWords,
         kHistogramValues, HistogramBegin, HistogramBeginAgain, HistogramOpts);
constexpr AnalysisDescriptor kNormalPlot =
    plot("NormalPlot", kNormalPlotCode, kNormalPlotCommand, kBuilders<OneVarNormalPlotPane>, kNormalPlotWords, {},
         NormalPlotBegin, NormalPlotBeginAgain, NormalPlotOpts);
static_assert(tabularOptionsMask(kBoxPlot) == 0 && graphicalOptionsMask(kBoxPlot) == 1);

int beginPlot(int slot)
{
    // The three plots share their items and masks.
    return BeginOneColumn(slot, tabularOptionsMask(kBoxPlot), graphicalOptionsMask(kBoxPlot), false);
}

int plotOptions(records::PaneView* view, int slot, int item, OneVarPaneOptions options, PaneBuilder itemEntry)
{
    return RunOneVarPaneOptions(view, slot, item, item == kGraphItem ? options : OneVarPaneOptions::None, itemEntry);
}

const BuiltInEntries kBoxPlotEntries = entriesOf(kBoxPlot);
const BuiltInEntries kHistogramEntries = entriesOf(kHistogram);
const BuiltInEntries kNormalPlotEntries = entriesOf(kNormalPlot);

} // namespace

void SetOneColumnPlotDefaults(AnalysisRecord& record, int code)
{
    for (const AnalysisDescriptor* analysis : {&kBoxPlot, &kHistogram, &kNormalPlot})
        if (analysis->procCode == code)
            setOptionDefaults(*analysis, record);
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

const AnalysisDescriptor& boxPlotAnalysis()
{
    return kBoxPlot;
}

const AnalysisDescriptor& histogramAnalysis()
{
    return kHistogram;
}

const AnalysisDescriptor& normalPlotAnalysis()
{
    return kNormalPlot;
}

} // namespace orvan

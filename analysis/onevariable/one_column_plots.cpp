/*
 * Defines the box plot, the histogram and the normal plot of one column as three constant analysis
 * descriptors. Each starts as a short Plot entry holding what differs, and plot() expands it at
 * compile time with the items, input and data check they have in common. The accessors hand out
 * references to these constants, and SetOneColumnPlotDefaults looks one up by its code to fill a
 * record's options. Drawing is left to the pane builders named in the tables.
 */
#include "analysis/onevariable/one_column_plots.h"

#include "analysis/framework/record_slots.h"
#include "analysis/framework/analysis_registry.h"
#include "commentary/one_variable_text.h"
#include "analysis/onevariable/one_variable_analysis.h"
#include "analysis/onevariable/one_variable_graphs.h"
#include "analysis/onevariable/one_variable_panes.h"
#include "analysis/onevariable/pane_options.h"
#include "kit/analysis_descriptor.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;

constexpr int kGraphItem = records::kFirstGraphItem;

// The position in this table selects the builder, so the nulls must stay: they hold the places
// between the summary, first, and the graph, eighth.
template <PaneBuilder Graph>
constexpr PaneBuilder kBuilders[] = {
    OneVarSummaryPane, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, Graph,
};

// No text item has options; the graph item has.
constexpr int kItemsWithOptions[] = {kGraphItem};

// The plots set only their graph's words; the others keep their zeros.
constexpr OptionWordDefault kBoxPlotWords[] = {
    {kWordBoxDirection, 1}, {kWordBoxNotch, 0}, {kWordBoxOutliers, 1}, {kWordBoxMean, 1}};
// A class count of 0 is outside 1 to 300, so ChooseFrequencyClasses works out the count and limits
// on first use and stores them over these zeros.
constexpr OptionWordDefault kHistogramWords[] = {{kWordClassCount, 0}, {kWordHoldClasses, 0}};
constexpr OptionValueDefault kHistogramValues[] = {{kValueLowerLimit, 0.0}, {kValueUpperLimit, 0.0}};
constexpr OptionWordDefault kNormalPlotWords[] = {{kWordNormalPlotDirection, 1}, {kWordNormalPlotLine, 1}};

// The options kind is a template argument so that each plot gets a plain function pointer that
// fits the descriptor's opts. Items other than the graph are passed on with None.
template <OneVarPaneOptions Options> int plotOptions(records::PaneView* view, int slot, int item)
{
    return RunOneVarPaneOptions(view, slot, item, item == kGraphItem ? Options : OneVarPaneOptions::None,
                                BuildAnalysisItem);
}

// Filled by position below, so the order of the fields matters. The spans do not own their tables,
// which must therefore be constants that outlive the descriptors.
struct Plot {
    std::string_view name;
    int code;
    int command;
    std::span<const PaneBuilder> builders;
    std::span<const OptionWordDefault> words;
    std::span<const OptionValueDefault> values;
    int (*opts)(records::PaneView*, int, int);
    int caption;
    int inputHelp;
    AnalysisHelp help;
    records::CommentaryRoute commentary;
};

// The three plots share their items, masks, input and begin.
constexpr AnalysisDescriptor plot(const Plot& p)
{
    return {.name = p.name,
            .procCode = p.code,
            .menuCommand = p.command,
            .whileDragging = records::WhileDragging::HeldInAnalysisWindows,
            .textItems = kOneColumnPlotTextItems,
            .graphItems = kOneColumnPlotGraphItems,
            .builders = p.builders,
            .itemsWithOptions = kItemsWithOptions,
            .wordDefaults = p.words,
            .valueDefaults = p.values,
            .firstGraphPanes = 1,
            .input = OneColumnInput(p.caption, p.inputHelp),
            .steps = {.compute = CheckOneColumnData},
            .opts = p.opts,
            .help = p.help,
            .commentary = p.commentary};
}

// The empty braces after the words mean that this plot has no value defaults.
constexpr AnalysisDescriptor kBoxPlot = plot({"BoxPlot", kBoxPlotCode, kBoxPlotCommand, kBuilders<OneVarBoxPlotPane>,
                                              kBoxPlotWords, {}, plotOptions<OneVarPaneOptions::BoxPlot>,
                                              ids::kBoxPlotInputTitle, 5773, {.tabularOptions = 5691, .graphicalOptions = 5690},
                                              {notarin::BuildOneVariableText, 0, 0, {{{8, 9}, {1, 22}}}}});
constexpr AnalysisDescriptor kHistogram =
    plot({"Histogram", kHistogramCode, kHistogramCommand, kBuilders<OneVarHistogramPane>, kHistogramWords,
          kHistogramValues, plotOptions<OneVarPaneOptions::Histogram>, ids::kHistogramInputTitle, 5587,
          {.tabularOptions = 5721, .graphicalOptions = 5720},
          {notarin::BuildOneVariableText, 0, 0, {{{8, 10}, {1, 24}}}}});
constexpr AnalysisDescriptor kNormalPlot =
    plot({"NormalPlot", kNormalPlotCode, kNormalPlotCommand, kBuilders<OneVarNormalPlotPane>, kNormalPlotWords, {},
          plotOptions<OneVarPaneOptions::NormalPlot>, ids::kNormalPlotInputTitle, 6049,
          {.tabularOptions = 6217, .graphicalOptions = 6216},
          {notarin::BuildOneVariableText, 0, 0, {{{8, 12}, {1, 23}}}}});
// Stops the build if the box plot's tables stop offering exactly one graph option and no text
// option.
static_assert(tabularOptionsMask(kBoxPlot) == 0 && graphicalOptionsMask(kBoxPlot) == 1);

} // namespace

// A code that belongs to none of the three plots leaves the record as it was.
void SetOneColumnPlotDefaults(AnalysisRecord& record, int code)
{
    for (const AnalysisDescriptor* analysis : {&kBoxPlot, &kHistogram, &kNormalPlot})
        if (analysis->procCode == code)
            setOptionDefaults(*analysis, record);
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

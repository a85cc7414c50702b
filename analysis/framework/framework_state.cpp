#include "analysis/framework/framework_state.h"

#include "analysis/charts/charts_analysis.h"
#include "analysis/contingency/contingency_tables.h"
#include "analysis/contingency/tabulated_barchart.h"
#include "analysis/crosstab/crosstab_analysis.h"
#include "analysis/tabulation/tabulation_analysis.h"
#include "analysis/framework/analysis_record.h"
#include "analysis/framework/analysis_registry.h"
#include "analysis/framework/program_context.h"
#include "analysis/framework/program_graphs.h"
#include "analysis/multifactor/multifactor_analysis.h"
#include "analysis/multipleregression/multiple_regression_analysis.h"
#include "analysis/multivariable/multivariable_analysis.h"
#include "analysis/oneway/oneway_analysis.h"
#include "analysis/onevariable/one_column_plots.h"
#include "analysis/onevariable/one_column_scatter.h"
#include "analysis/onevariable/one_variable_analysis.h"
#include "analysis/paired/paired_sample.h"
#include "analysis/simpleregression/simple_regression_analysis.h"
#include "analysis/twosample/two_sample_analysis.h"
#include "analysis/scatterplots/scatterplots.h"
#include "commentary/notarin.h"
#include "records/entry_points.h"
#include "records/pane_view.h"

namespace orvan {

FrameworkState::FrameworkState()
{
    interpretBuffer.reserve(records::kTextBufferSize);
    context = makeProgramContext();
    // The program's own services; tests replace them with fakes.
    interpret = &notarin::Interpret;
    analysisClosed = [](records::CProcDoc* record) { notarin::AdvCloseProc(record); };
    graphSequence.startGraph = [](int keepScaling, int dataRows) {
        return graphBuilder().StartGraph(keepScaling, dataRows);
    };
    graphSequence.addGraphText = [](const std::string& text, int kind, double x, double y, double z) {
        graphBuilder().AddGraphText(text, kind, x, y, z);
    };
    graphSequence.finishGraph = [](records::PaneView* view, int slot) {
        graphBuilder().FinishGraph(view ? view->paneWindow() : nullptr, slot);
    };
    for (const AnalysisDescriptor* analysis :
         {&oneVariableAnalysis(), &boxPlotAnalysis(), &histogramAnalysis(), &normalPlotAnalysis()})
        builtInEntries.emplace(analysis->name, &addToRegistry(*analysis));
    // Simple Regression takes two columns through its own input dialog and has an Exclude
    // entry: its entries are installed without the registry of one-column analyses.
    builtInEntries.emplace(simpleRegressionAnalysis().name, &simpleRegressionEntries());
    // Launched by their own rows (two-column and column-list input), not by descriptor.
    builtInEntries.emplace(oneWayAnalysis().name, &oneWayEntries());
    builtInEntries.emplace(multiSampleAnalysis().name, &multiSampleEntries());
    builtInEntries.emplace(multiVariableAnalysis().name, &multiVariableEntries());
    // The scatterplots: the X-Y and X-Y-Z plots share one entry set, as do the multiple plots.
    for (const AnalysisDescriptor* analysis :
         {&xyScatterplotAnalysis(), &xyzScatterplotAnalysis(), &multiXYScatterAnalysis(), &multiXYZScatterAnalysis()})
        builtInEntries.emplace(analysis->name, &addToRegistry(*analysis));
    // Launched by its own row with its own input dialog, not by the registry's one-column launch.
    builtInEntries.emplace(multipleRegressionAnalysis().name, &multipleRegressionEntries());
    // Crosstabulation's summary pane shows its error itself, so its item entry is its own.
    addToRegistry(crosstabAnalysis());
    builtInEntries.emplace(crosstabAnalysis().name, &crosstabEntries());
    // Multifactor ANOVA: launched by its own row (response, factor and covariate lists).
    builtInEntries.emplace(multifactorAnalysis().name, &multifactorEntries());
    // The pair's differences are one variable to One-Variable Analysis; launched by its own row.
    builtInEntries.emplace(pairedSampleAnalysis().name, &pairedSampleEntries());
    builtInEntries.emplace(oneColScatterAnalysis().name, &addToRegistry(oneColScatterAnalysis()));
    // Tabulation: launched by its own row, its item entry its own like Crosstabulation's.
    addToRegistry(tabulationAnalysis());
    builtInEntries.emplace(tabulationAnalysis().name, &tabulationEntries());
    // Barchart, Piechart and Contingency Tables: launched by their own rows, item entries their own.
    for (const auto& [analysis, entries] :
         {std::pair{&barchartAnalysis(), &barchartEntries()}, std::pair{&piechartAnalysis(), &piechartEntries()},
          std::pair{&contTableAnalysis(), &contTableEntries()},
          std::pair{&tabBarchartAnalysis(), &tabBarchartEntries()}}) {
        addToRegistry(*analysis);
        builtInEntries.emplace(analysis->name, entries);
    }
    // Two-Sample Comparison and the box-and-whisker plots by level: launched by their own rows,
    // their item entries their own.
    addToRegistry(twoSampleAnalysis());
    builtInEntries.emplace(twoSampleAnalysis().name, &twoSampleEntries());
    addToRegistry(multiBoxPlotAnalysis());
    builtInEntries.emplace(multiBoxPlotAnalysis().name, &multiBoxPlotEntries());
}

FrameworkState::~FrameworkState()
{
    // Records still open at exit are not torn down: the graphics engine and the interpretive
    // text they would call may already be gone. The program closes its analyses before it ends.
    for (auto& record : analysisRecords)
        (void)record.release();
}

FrameworkState& framework()
{
    static FrameworkState state;
    return state;
}

} // namespace orvan

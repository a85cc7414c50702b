/*
 * Builds and owns the one state object that the framework's handlers share. Its constructor
 * connects the program's own services (help, interpretive text, graph building) and files the
 * entry set of each built-in analysis under its name. The object comes into being at the first
 * call of framework(), and its destructor deliberately lets go of records that are still open.
 */
#include "analysis/framework/framework_state.h"

#include "analysis/charts/charts_analysis.h"
#include "analysis/contingency/contingency_tables.h"
#include "analysis/contingency/tabulated_barchart.h"
#include "analysis/crosstab/crosstab_analysis.h"
#include "analysis/tabulation/tabulation_analysis.h"
#include "analysis/framework/record_slots.h"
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
#include "platform/help_context_sink.h"
#include "records/host_interfaces.h"
#include "records/entry_points.h"
#include "records/pane_view.h"

namespace orvan {

// The map stores addresses, so the entry sets must outlive this state. emplace keeps the first set
// filed under a name and ignores a later one with the same name.
FrameworkState::FrameworkState()
{
    // Sets aside capacity only; the buffer's length stays 0.
    interpretBuffer.reserve(records::kTextBufferSize);
    context = makeProgramContext();
    // The application is looked up at each call because it is still null now. The sink must not be
    // called before this constructor ends: framework() would then enter its own unfinished
    // initialisation.
    platform::setHelpContextSink([](int helpContext) {
        if (records::HostApplication* host = framework().application)
            host->setHelpContext(helpContext);
    });
    // The program's own services; tests replace them with fakes.
    interpret = &notarin::Interpret;
    analysisClosed = [](records::CProcDoc* record) { notarin::AdvCloseProc(record); };
    // GraphSequence holds plain function pointers, so these lambdas can capture nothing and fetch
    // the builder at each call.
    graphSequence.startGraph = [](int keepScaling, int dataRows) {
        return graphBuilder().StartGraph(keepScaling, dataRows);
    };
    graphSequence.addGraphText = [](const std::string& text, int kind, double x, double y, double z) {
        graphBuilder().AddGraphText(text, kind, x, y, z);
    };
    graphSequence.finishGraph = [](records::PaneView* view, int slot) {
        graphBuilder().FinishGraph(view ? view->paneWindow() : nullptr, slot);
    };
    // The program's own analyses, one list, in the order of their procedure codes.
    for (const AnalysisDescriptor* analysis : {
             &oneVariableAnalysis(),     &simpleRegressionAnalysis(), &oneColScatterAnalysis(),
             &boxPlotAnalysis(),         &histogramAnalysis(),        &normalPlotAnalysis(),
             &multipleRegressionAnalysis(), &xyScatterplotAnalysis(), &xyzScatterplotAnalysis(),
             &multiXYScatterAnalysis(),  &multiXYZScatterAnalysis(),  &tabulationAnalysis(),
             &barchartAnalysis(),        &piechartAnalysis(),         &multiVariableAnalysis(),
             &twoSampleAnalysis(),       &oneWayAnalysis(),           &multifactorAnalysis(),
             &crosstabAnalysis(),        &multiSampleAnalysis(),      &contTableAnalysis(),
             &pairedSampleAnalysis(),    &multiBoxPlotAnalysis(),     &tabBarchartAnalysis(),
         })
        builtInEntries.emplace(analysis->name, &addToRegistry(*analysis));
}

// After release() each table entry is null, so the array's own destruction deletes nothing and the
// records last until the process ends.
FrameworkState::~FrameworkState()
{
    // Records still open at exit are not torn down: the graphics engine and the interpretive
    // text they would call may already be gone. The program closes its analyses before it ends.
    for (auto& record : analysisRecords)
        (void)record.release();
}

FrameworkState& framework()
{
    // Constructed once, at the first call, even if several threads arrive together.
    static FrameworkState state;
    return state;
}

} // namespace orvan

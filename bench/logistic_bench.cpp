// Logistic Regression on 32767 rows: six factors (four quantitative, two categorical) in a
// second-order model, fitted by maximum likelihood and by backward selection, its text panes,
// and every pane of one fit with the Commentator's paragraphs.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/lumira.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/module_context.h"
#include "modules/regression/logistic_compute.h"
#include "modules/regression/logistic_panes.h"
#include "modules/regression/logistic_plots.h"
#include "modules/regression/logistic_interpret.h"
#include "records/casebook_record.h"
#include "records/pane_graph_record.h"
#include "records/analysis_record.h"
#include "records/logistic_layout.h"

namespace {

namespace lg = records::logistic;

// The override does nothing, so a request to refresh the views ends here and the benchmark needs
// no windows.
class Record : public records::CProcDoc {
public:
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

// Builds the data by formula, so each run fits the same numbers, and stores them with the settings
// of the analysis. The fit mode is 0 for all terms or 2 for backward selection.
void fill(Record& record, int rows, int fitMode)
{
    std::vector<std::vector<double>> columns(6);
    std::vector<double> y;
    for (int row = 0; row < rows; ++row) {
        columns[0].push_back(std::sin(row * 0.37) * 2.0);
        columns[1].push_back(std::cos(row * 0.11) + row * 1e-5);
        columns[2].push_back(std::sin(row * 0.013) * 3.0);
        columns[3].push_back((row % 17) / 8.0);
        columns[4].push_back(row % 3);
        // This factor changes every three rows while the one above changes every row, so 12 rows
        // in turn show all 3 x 4 combinations of the two.
        columns[5].push_back((row / 3) % 4);
        // Only a, b, e and the product of a and c act on the response. The factors d and f have no
        // effect, which leaves backward selection with terms to remove.
        const double eta = 0.3 * columns[0].back() - 0.5 * columns[1].back() + 0.2 * columns[4].back() +
                           0.1 * columns[0].back() * columns[2].back();
        const double u = std::fmod(std::fabs(std::sin(row * 12.9898) * 43758.5453), 1.0);
        // The response is 1 when u falls below the logistic probability. In row 0, eta is -0.5,
        // the probability about 0.38 and u is 0, so y is 1.
        y.push_back(u < 1.0 / (1.0 + std::exp(-eta)) ? 1.0 : 0.0);
    }
    record.rowsAtSetup = rows;
    // The two counts split the column table by position: the first four columns are quantitative,
    // the next two categorical. They must add up to the six columns stored below.
    record.optionBlock1[lg::kOptQuantitativeCount] = 4;
    record.optionBlock1[lg::kOptCategoricalCount] = 2;
    record.optionBlock1[lg::kOptConstant] = 1;
    record.optionBlock1[lg::kOptOrder] = 2;
    record.optionBlock1[lg::kOptFitMode] = fitMode;
    record.optionBlock1[lg::kOptShowSteps] = 1;
    record.optionBlock1[lg::kOptMaxSteps] = 50;
    record.optionBlock1[lg::kOptFitClasses] = 10;
    record.setOptionValue(lg::kValuePToEnter, 0.05);
    record.setOptionValue(lg::kValuePToRemove, 0.05);
    // The prediction level is a percentage, whereas the two P-values above and the cutoffs below
    // are fractions of 1.
    record.setOptionValue(lg::kValuePredictionLevel, 95.0);
    record.setOptionValue(lg::kValueCutoffTo, 1.0);
    record.setOptionValue(lg::kValueCutoffBy, 0.05);
    record.variableTable[lg::kADependent].expression = "y";
    record.variableTable[lg::kADependent].data = y;
    const char* names[] = {"a", "b", "c", "d", "e", "f"};
    for (std::size_t k = 0; k < 6; ++k) {
        record.columnTable[k].expression = names[k];
        record.columnTable[k].data = columns[k];
    }
}

void BM_LogisticFitAndPanes(benchmark::State& state)
{
    modframework::moduleContext().useResourceModule("PELNOR");
    Record record;
    // LogisticCompute receives numbers and no record, so the record is filed under 0, the first
    // argument of that call. Filling it afterwards works because its address was filed.
    modframework::fileRecord(0, &record, nullptr);
    fill(record, 32767, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        briskel::LogisticCompute(0, 1);
        std::string text = briskel::LogisticSummaryText(record) + briskel::LogisticGoodnessOfFitText(record) +
                           briskel::LogisticPredictionsText(record);
        benchmark::DoNotOptimize(text.data());
    }
    // The record is a local variable, so its entry is cleared before it goes out of scope.
    modframework::fileRecord(0, nullptr, nullptr);
}
// All terms, then backward selection.
BENCHMARK(BM_LogisticFitAndPanes)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

// Every pane of one fit: the intervals and correlations, the Commentator's paragraphs and the
// graph panes of the fitted model, prediction capability and prediction histograms.
void BM_LogisticEveryPane(benchmark::State& state)
{
    modframework::moduleContext().useResourceModule("PELNOR");
    lumira::startGraphicsEngine();
    lumira::SetFirstDefaults(nullptr, 0);
    lumira::SetGraphicsGlobals({0, 0, 0, 0, 0, 0, 0});
    Record record;
    records::COrvanDoc casebook;
    // The casebook is local as well; the context is given its address and has to be reset before
    // the function returns.
    modframework::moduleContext().setCasebook(&casebook);
    modframework::fileRecord(0, &record, nullptr);
    fill(record, 32767, 0);
    record.procCode = lg::kLogisticProcCode;
    record.optionBlock1[lg::kOptCurveIntervals] = 50;
    // Blanks everything from the first low value to the last hold value, including whatever lies
    // between them. A setting inside that stretch must be given its number after this loop.
    for (int k = lg::kValueLowFirst; k < lg::kValueHoldFirst + lg::kMaxPlottedFactors; ++k)
        record.setOptionValue(k, records::kMissing);
    record.setOptionValue(lg::kValueIntervalLevel, 95.0);
    // The fit is made once outside the timed loop, so the time is that of the panes alone.
    briskel::LogisticCompute(0, 1);
    // Each of the four graph panes has a record of its own, kept across the iterations.
    std::array<records::PaneGraphRecord, 4> panes;
    std::string scratch;
    for (auto _ : state) {
        std::string text = briskel::LogisticSummaryText(record) + briskel::LogisticGoodnessOfFitText(record) +
                           briskel::LogisticIntervalsText(record) + briskel::LogisticCorrelationsText(record) +
                           briskel::LogisticPredictionsText(record);
        for (int item = 1; item <= 14; ++item)
            text += briskel::LogisticInterpret(record, scratch, item);
        benchmark::DoNotOptimize(text.data());
        const int items[] = {8, 9, 12, 13};
        // The item number picks the builder: 8 and 9 are both fitted-model plots, 12 is prediction
        // capability and 13 the histograms.
        for (std::size_t k = 0; k < 4; ++k) {
            modframework::SetCurrentGraphRecord(&panes[k]);
            if (items[k] <= 9)
                briskel::BuildLogisticFittedModelPlot(nullptr, 0, items[k]);
            else if (items[k] == 12)
                briskel::BuildPredictionCapabilityPlot(nullptr, 0, items[k]);
            else
                briskel::BuildPredictionHistogramsPlot(nullptr, 0, items[k]);
        }
    }
    // The graphs are released once, after the last iteration. A number of 0 means that the entry
    // has no graph.
    for (int number : record.graphNumbers)
        if (number != 0)
            lumira::KillGraph(number);
    // The current graph record still points into the local panes array, so it is cleared along
    // with the casebook and the filed record.
    modframework::SetCurrentGraphRecord(nullptr);
    modframework::moduleContext().setCasebook(nullptr);
    modframework::fileRecord(0, nullptr, nullptr);
}
BENCHMARK(BM_LogisticEveryPane)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

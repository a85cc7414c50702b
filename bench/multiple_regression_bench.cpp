// Multiple Regression on 32767 rows and 20 columns: the fit alone over the columns, the same
// with a forward selection, and the begin (reading the 21 columns from the data sheet and
// fitting) followed by the four coefficient panes; on 10 of the columns, the three row-by-row
// tables and the values of every Save Results kind.

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/sheet_bench_main.h"
#include "analysis/builtin/entry_protocol.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/analysis_registry.h"
#include "analysis/framework/framework_state.h"
#include "analysis/multipleregression/multiple_regression_analysis.h"
#include "analysis/multipleregression/multiple_regression_save.h"
#include "analysis/multipleregression/regression_fit.h"
#include "analysis/builtin/variable_lists.h"
#include "calllayer/grid_control.h"
#include "datasheet/column_exports.h"
#include "datasheet/data_access.h"
#include "datasheet/data_sheet.h"
#include "graphics/lumira.h"
#include "records/casebook_record.h"
#include "records/pane_view.h"

namespace {

// Times the regression at two levels on one generated data set. BM_Fit hands the columns from
// memory straight to FitMultipleRegression, while the other benchmarks go through an analysis
// record that names the columns fillSheet wrote to the data sheet. Those open a record in slot 0,
// give it its variables and defaults, begin it with BeginWithNewInput and build panes by item
// number. Where the begin stands decides what is timed: before the loop it is setup, inside the
// loop it is part of the result. Each closes its record at the end, so that slot 0 can be used
// again.
constexpr int kRows = 32767;
constexpr int kColumns = 20;

class Pane : public records::PaneView {
public:
    void setPaneText(const std::string& text) override { length = text.size(); }
    platform::Window* paneWindow() override { return nullptr; }
    void invalidatePane() override {}
    std::size_t length = 0;
};

// X1 to X20 uniform, Y a linear combination of half of them plus noise; the same on every run.
std::vector<std::vector<double>> makeColumns()
{
    // Index 0 holds y and index j holds xj, hence one vector more than kColumns. The callers rely
    // on this layout.
    std::vector<std::vector<double>> columns(kColumns + 1, std::vector<double>(kRows));
    unsigned state = 12345;
    auto uniform = [&] {
        state = state * 1103515245u + 12345u;
        return ((state >> 8) & 0xFFFF) / 65536.0;
    };
    for (int r = 0; r < kRows; ++r) {
        // The first draw of a row is the noise in y, from 0 up to but not including 1, and the
        // next twenty are x1 to x20. Another order of draws would change the whole data set and
        // make earlier timings hard to compare.
        double y = uniform();
        for (int j = 1; j <= kColumns; ++j) {
            columns[static_cast<std::size_t>(j)][static_cast<std::size_t>(r)] = 10.0 * uniform();
            // The even columns enter y with the weight j / 2, so x2 counts once and x20 ten times.
            // The odd ones have no part in y, which leaves a selection of variables something to
            // reject.
            if (j % 2 == 0)
                y += 0.5 * j * columns[static_cast<std::size_t>(j)][static_cast<std::size_t>(r)];
        }
        columns[0][static_cast<std::size_t>(r)] = y;
    }
    return columns;
}

const std::vector<std::vector<double>>& columns()
{
    // Built at the first call and kept until the program ends, so the sheet and the direct fit
    // draw on the same numbers and references to the vectors stay valid.
    static const auto made = makeColumns();
    return made;
}

orvan::RegressionData regressionData()
{
    orvan::RegressionData data;
    data.y = columns()[0];
    for (int j = 1; j <= kColumns; ++j)
        data.x.emplace_back(columns()[static_cast<std::size_t>(j)]);
    return data;
}

void BM_Fit(benchmark::State& state)
{
    // Prepared outside the loop, so the time is that of the fit alone. The benchmark's argument
    // goes unchanged into options.method, and the registration below runs it with 0 and 1.
    const orvan::RegressionData data = regressionData();
    orvan::RegressionOptions options;
    options.method = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const orvan::RegressionFit fit = orvan::FitMultipleRegression(data, options);
        benchmark::DoNotOptimize(fit.residualSumOfSquares);
    }
}
BENCHMARK(BM_Fit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void fillSheet()
{
    gridell::TieFile(0);
    for (int j = 0; j <= kColumns; ++j) {
        gridell::AddColumn(j == 0 ? "y" : "x" + std::to_string(j), 'N', 13, 0);
        // A column just added is the last, and columns count from 1, so the count is also its
        // number.
        const int column = gridell::GetNcols();
        gridell::SetLength(column, kRows, 0);
        // Rows count from 0 in the vectors and from 1 on the sheet. The text carries six decimals,
        // so the sheet holds rounded values: a draw of 10 / 65536 is written as 0.000153. Results
        // from the sheet can therefore differ slightly from those of BM_Fit.
        for (int r = 0; r < kRows; ++r)
            gridell::MySSSetData(column, r + 1,
                                 std::to_string(columns()[static_cast<std::size_t>(j)][static_cast<std::size_t>(r)]));
    }
    gridell::UntieFile();
}

// Opens a record for y on x1 up to the given column, without beginning it; the caller does that
// and later closes slot 0. The casebook belongs to the caller and should outlive the record. The
// names must match those fillSheet gives the columns.
orvan::AnalysisRecord* launch(records::COrvanDoc& casebook, int columnCount)
{
    casebook.launchRows = gridell::GetNrows();
    orvan::AnalysisRecord* record = orvan::openAnalysisRecord(casebook);
    record->procCode = records::multipleregression::kProcCode;
    record->tabularItemCount = records::multipleregression::kTextItems;
    record->graphicalItemCount = records::multipleregression::kGraphItems;
    record->variableTable[0].expression = std::string("y");
    record->variableCount = 1;
    std::string list;
    // One name to a line, each ended by a carriage return and line feed, the last one too.
    for (int j = 1; j <= columnCount; ++j)
        list += "x" + std::to_string(j) + "\r\n";
    orvan::StoreColumnEntries(0, list);
    orvan::takeLaunchValues(*record);
    orvan::SetMultiRegDefaults(*record);
    return record;
}

void BM_RowTablesAndSavedValues(benchmark::State& state)
{
    records::COrvanDoc casebook;
    orvan::AnalysisRecord* record = launch(casebook, 10);
    // Every row listed by the reports table.
    record->optionBlock1[records::multipleregression::kWordFirstReportColumn] = 1;
    // Begun once before the loop, so reading the columns and fitting are left out of the time. The
    // tables and the saved values work from what this begin left in the record.
    orvan::BeginWithNewInput(0, 1);
    Pane pane;
    for (auto _ : state) {
        for (int item = 5; item <= 7; ++item)
            orvan::BuildAnalysisItem(&pane, 0, item);
        const orvan::MultiRegSavedColumns saved =
            orvan::MultiRegSavedValues(orvan::multiRegRows(*record), 95.0, record->rowsAtSetup);
        benchmark::DoNotOptimize(saved[orvan::kMultiRegSavedMahalanobis].data());
        benchmark::DoNotOptimize(pane.length);
    }
    orvan::closeAnalysisRecord(0);
}
BENCHMARK(BM_RowTablesAndSavedValues)->Unit(benchmark::kMillisecond);

// The six graphs, each on its own pane graph record as the pane dispatcher makes it current.
void BM_SixGraphs(benchmark::State& state)
{
    records::COrvanDoc casebook;
    orvan::AnalysisRecord* record = launch(casebook, 10);
    orvan::BeginWithNewInput(0, 1);
    auto& framework = orvan::framework();
    framework.currentRecord = record;
    Pane pane;
    for (auto _ : state) {
        for (int item = records::kFirstGraphItem; item <= records::kFirstGraphItem + 5; ++item) {
            // The index starts at 0 for the first graph item. The pointer is borrowed from the
            // record, which keeps ownership, and it has to be in place before the item is built.
            framework.currentGraphRecord =
                record->paneGraphRecords[static_cast<std::size_t>(item - records::kFirstGraphItem)].get();
            orvan::BuildAnalysisItem(&pane, 0, item);
        }
    }
    // Cleared before the close, because the framework's state outlives this function and would
    // keep pointing at a closed record.
    framework.currentRecord = nullptr;
    framework.currentGraphRecord = nullptr;
    orvan::closeAnalysisRecord(0);
}
BENCHMARK(BM_SixGraphs)->Unit(benchmark::kMillisecond);

void BM_BeginAndFourPanes(benchmark::State& state)
{
    records::COrvanDoc casebook;
    casebook.launchRows = gridell::GetNrows();
    orvan::AnalysisRecord* record = orvan::openAnalysisRecord(casebook);
    // The same setup as in launch, with all twenty columns; a change to the steps there is needed
    // here as well.
    record->procCode = records::multipleregression::kProcCode;
    record->tabularItemCount = records::multipleregression::kTextItems;
    record->graphicalItemCount = records::multipleregression::kGraphItems;
    record->variableTable[0].expression = std::string("y");
    record->variableCount = 1;
    std::string list;
    for (int j = 1; j <= kColumns; ++j)
        list += "x" + std::to_string(j) + "\r\n";
    orvan::StoreColumnEntries(0, list);
    orvan::takeLaunchValues(*record);
    orvan::SetMultiRegDefaults(*record);
    Pane pane;
    for (auto _ : state) {
        // Inside the loop, unlike in the two benchmarks above, so each iteration pays for the
        // begin as well as the panes.
        orvan::BeginWithNewInput(0, 1);
        for (int item = 1; item <= 4; ++item)
            orvan::BuildAnalysisItem(&pane, 0, item);
        benchmark::DoNotOptimize(pane.length);
    }
    orvan::closeAnalysisRecord(0);
}
BENCHMARK(BM_BeginAndFourPanes)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The sheet is filled by the callback, since the record benchmarks find their columns there by
    // name.
    return orvan::bench::runOnSheet(argc, argv, [] { fillSheet(); });
}

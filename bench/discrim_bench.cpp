// Discriminant Analysis of 20 variables in 5 groups on 32767 rows with forward selection: the
// computation, the texts of its seven text panes and the values Save Results writes.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "modules/framework/module_context.h"
#include "modules/multivariate/discrim_analysis.h"
#include "records/analysis_record.h"
#include "records/discrim_layout.h"

namespace {

constexpr int kRows = 32767;
constexpr int kVariables = 20;
constexpr int kGroups = 5;

// Lets the analysis run without windows, as a request to update the views ends in an empty
// function.
class Record : public records::CProcDoc {
public:
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

// Groups whose means differ on some variables, over waves that mix the variables.
void fill(Record& record)
{
    namespace dc = records::discrim;
    record.rowsAtSetup = kRows;
    record.columnCount = kVariables;
    record.optionBlock1[dc::kOptSelection] = 1;
    record.optionBlock1[dc::kOptStepDisplay] = 1;
    // The limit lies above the 20 variables, so there are enough steps for each of them to enter.
    record.optionBlock1[dc::kOptMaxSteps] = 50;
    record.setOptionValue(dc::kValueFToEnter, 4.0);
    record.setOptionValue(dc::kValueFToRemove, 4.0);
    std::vector<double> groups;
    // Codes 1 to 5 in turn. As 32767 is 5 * 6553 + 2, groups 1 and 2 have 6554 rows and the others
    // 6553.
    for (int row = 0; row < kRows; ++row)
        groups.push_back(row % kGroups + 1);
    record.variableTable[dc::kFactorEntry].expression = "group";
    record.variableTable[dc::kFactorEntry].data = std::move(groups);
    // Only x1, x5, x9, x13 and x17 (j divisible by 4) shift with the group, by 0.3 a group, so
    // group 5 lies 1.2 above group 1. The first sine depends on j % 5 and is shared by x1, x6, x11
    // and x16, which correlates them; the last has its own frequency for each variable.
    for (int j = 0; j < kVariables; ++j) {
        std::vector<double> column;
        for (int row = 0; row < kRows; ++row)
            column.push_back((j % 4 == 0 ? 0.3 * (row % kGroups) : 0.0) + std::sin(row * 0.013 * (j % 5 + 1)) +
                             0.5 * std::cos(row * 0.7 + j) + 0.2 * std::sin(row * (1.1 + j * 0.071)));
        record.columnTable[static_cast<std::size_t>(j)].expression = "x" + std::to_string(j + 1);
        record.columnTable[static_cast<std::size_t>(j)].data = std::move(column);
    }
}

void BM_DiscrimForwardSelection(benchmark::State& state)
{
    Record record;
    fill(record);
    for (auto _ : state) {
        // The same record is computed again in each iteration; its data and options are filled
        // once, before the timing.
        polmare::ComputeDiscrim(record);
        benchmark::DoNotOptimize(record.errorMessageId);
    }
}
BENCHMARK(BM_DiscrimForwardSelection)->Unit(benchmark::kMillisecond);

void BM_DiscrimPanesAndSavedValues(benchmark::State& state)
{
    modframework::moduleContext().useResourceModule("NORBEX");
    Record record;
    fill(record);
    // Computed once ahead of the loop, since the texts and saved values are taken from the record
    // and only their making is to be timed.
    polmare::ComputeDiscrim(record);
    for (auto _ : state) {
        // Joining the seven texts uses every result, and the pointer handed to DoNotOptimize keeps
        // the work from being dropped.
        std::string text = polmare::DiscrimSummaryText(record) +
                           polmare::DiscrimClassificationFunctionsText(record, 80) +
                           polmare::DiscrimFunctionsText(record, 80) +
                           polmare::DiscrimClassificationTableText(record, 80) +
                           polmare::DiscrimCentroidsText(record, 80) + polmare::DiscrimGroupStatisticsText(record, 80) +
                           polmare::DiscrimGroupCorrelationsText(record, 80);
        benchmark::DoNotOptimize(text.data());
        auto saved = polmare::DiscrimSavedValues(record);
        benchmark::DoNotOptimize(saved.data());
    }
}
BENCHMARK(BM_DiscrimPanesAndSavedValues)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

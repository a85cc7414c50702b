// Sorting a full sheet of 32767 rows and 20 columns by two keys, then taking the sort back.

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <string>

#include "calllayer/grid_control.h"
#include "datasheet/browse_window.h"
#include "datasheet/column_exports.h"
#include "datasheet/data_access.h"
#include "datasheet/data_sheet.h"
#include "datasheet/sort_rows.h"

namespace {

constexpr int kRows = 32767;
constexpr int kColumns = 20;

// A first key of few values (many ties for the second key), a second key of many, and the
// remaining columns of numbers and texts, the same on every run.
void fillSheet()
{
    unsigned state = 2024;
    const auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return (state >> 8) & 0xFFFF;
    };
    gridell::TieFile(0);
    for (int c = 1; c <= kColumns; ++c) {
        const bool text = c % 4 == 0;
        gridell::AddColumn("c" + std::to_string(c), text ? 'C' : 'N', 13, 0);
        gridell::SetLength(c, kRows, 0);
        for (int row = 1; row <= kRows; ++row) {
            const unsigned value = next();
            const std::string cell = c == 1 ? std::to_string(value % 50)
                                     : text ? "t" + std::to_string(value)
                                            : std::to_string(value / 100.0);
            gridell::MySSSetData(c, row, cell);
        }
    }
    gridell::UntieFile();
}

void BM_SortTwoKeysAndUndo(benchmark::State& state)
{
    for (auto _ : state) {
        gridell::SortData(0, 1, 0, 0);
        gridell::BrowseWndProc(nullptr, gridell::kCommandMessage, gridell::kBrowseUndoSort, 0);
    }
}
BENCHMARK(BM_SortTwoKeysAndUndo)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    tobrin::GridControl grid;
    gridell::dataSheet().attachSheetWindow(&grid, nullptr);
    gridell::dataSheet().newUntitledSheet();
    fillSheet();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gridell::dataSheet().attachSheetWindow(nullptr, nullptr);
    return 0;
}

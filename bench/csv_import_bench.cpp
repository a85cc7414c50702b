// Reading a comma-separated file of 32767 rows and 20 columns as another program writes one
// (quoted names; numbers of 15 significant digits, whole numbers and numbers of two decimals,
// with a few missing values): the fields parsed into the import's columns alone, the file opened
// into the data sheet, and the same followed by every column read as numbers, as the first
// analysis on the file reads them.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/sheet_bench_main.h"
#include "datasheet/column_exports.h"
#include "datasheet/column_numbers.h"
#include "datasheet/data_access.h"
#include "datasheet/data_file_open.h"
#include "datasheet/data_sheet.h"
#include "datasheet/delimited_import.h"

namespace {

constexpr int kRows = 32767;
constexpr int kColumns = 20;

std::filesystem::path& csvPath()
{
    static std::filesystem::path path;
    return path;
}

// The same file on every run.
std::string makeCsv()
{
    std::string text;
    for (int j = 1; j <= kColumns; ++j)
        text += (j > 1 ? ",\"x" : "\"x") + std::to_string(j) + "\"";
    text += '\n';
    unsigned state = 12345;
    auto uniform = [&] {
        state = state * 1103515245u + 12345u;
        return ((state >> 8) & 0xFFFFFF) / 16777216.0;
    };
    char buffer[64];
    for (int r = 0; r < kRows; ++r) {
        for (int j = 0; j < kColumns; ++j) {
            if (j > 0)
                text += ',';
            const double u = uniform();
            if (r % 101 == j)
                text += "NA";
            else if (j < 10)
                text.append(buffer,
                            static_cast<std::size_t>(std::snprintf(buffer, sizeof buffer, "%.15g", (u - 0.3) * 37.0)));
            else if (j < 15)
                text += std::to_string(static_cast<int>(u * 1000.0));
            else
                text.append(buffer, static_cast<std::size_t>(std::snprintf(buffer, sizeof buffer, "%.2f", u * 100.0)));
        }
        text += '\n';
    }
    return text;
}

void BM_ParseFields(benchmark::State& state)
{
    std::ifstream in(csvPath(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    gridell::ImportSettings settings;
    settings.separator = gridell::kSeparatorComma;
    for (auto _ : state) {
        const gridell::ImportedTable table = gridell::ImportTextFile(text, settings, {});
        benchmark::DoNotOptimize(table.rows);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParseFields)->Unit(benchmark::kMillisecond);

// From the file on disk to its values in the sheet's grid (the file's columns shown).
void BM_OpenIntoSheet(benchmark::State& state)
{
    const auto size = static_cast<std::int64_t>(std::filesystem::file_size(csvPath()));
    for (auto _ : state) {
        if (gridell::OpenNewFile(csvPath().string(), "") != 1 || gridell::GetNrows() != kRows) {
            state.SkipWithError("the file did not open");
            return;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * size);
}
BENCHMARK(BM_OpenIntoSheet)->Unit(benchmark::kMillisecond);

void BM_OpenAndReadColumns(benchmark::State& state)
{
    for (auto _ : state) {
        gridell::OpenNewFile(csvPath().string(), "");
        double sum = 0.0;
        for (int column = 1; column <= kColumns; ++column)
            if (const gridell::ColumnNumbers* numbers = gridell::GetColumnNumbers(column))
                sum += numbers->numbers[0];
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_OpenAndReadColumns)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    char folder[] = "/tmp/orvan-csv-bench-XXXXXX";
    if (!mkdtemp(folder))
        return 1;
    csvPath() = std::filesystem::path(folder) / "rows.csv";
    {
        std::ofstream out(csvPath(), std::ios::binary);
        out << makeCsv();
    }
    const int result = orvan::bench::runOnSheet(argc, argv, [] {});
    std::filesystem::remove_all(folder);
    return result;
}

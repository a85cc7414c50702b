// Foreign files that claim more than they hold: DIF files of one full tuple and 400,000 or
// 1,000,000 empty ones (refused at the first tuple past the sheet's rows), 32,767 empty lines read with 256
// fixed widths of 70, and 4 KB Lotus and workbook files whose ranges ask for 256 x 32767 cells
// around a row of values. Each reports the growth of the process's largest resident size.

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdint>
#include <string>
#include <vector>

#include "datasheet/data_file_reader.h"
#include "datasheet/foreign_import.h"

namespace {

using Bytes = std::vector<std::byte>;

// Writes the low byte first and drops anything above 16 bits, so 0x3FF8 is stored as F8 3F. All
// multi-byte numbers in the two binary files go through here.
void put16(Bytes& bytes, unsigned value)
{
    bytes.push_back(static_cast<std::byte>(value & 0xFF));
    bytes.push_back(static_cast<std::byte>((value >> 8) & 0xFF));
}

// A record is its type, the length of its data and the data itself. The length has 16 bits, so
// data must stay below 65536 bytes or the length would no longer match what follows it.
void record(Bytes& bytes, unsigned type, const Bytes& data)
{
    put16(bytes, type);
    put16(bytes, static_cast<unsigned>(data.size()));
    bytes.insert(bytes.end(), data.begin(), data.end());
}

Bytes words(std::initializer_list<unsigned> parts)
{
    Bytes data;
    for (unsigned part : parts)
        put16(data, part);
    return data;
}

// A cell's address, then 1.5 as a double.
Bytes number(std::initializer_list<unsigned> address)
{
    Bytes data = words(address);
    // The double 1.5 is 0x3FF8000000000000. With the lowest word first, the three zero words come
    // before 0x3FF8.
    const Bytes value = words({0, 0, 0, 0x3FF8});
    data.insert(data.end(), value.begin(), value.end());
    return data;
}

Bytes lotusFile()
{
    Bytes file;
    record(file, 0, words({1030}));
    // Both ends are inclusive here: columns 0 to 255 and rows 0 to 32766. The workbook's range
    // below gives one past the last row and column instead, and puts the rows first.
    record(file, 6, words({0, 0, 255, 32766}));
    for (unsigned column = 0; column < 256; ++column) {
        Bytes cell = number({column, 1});
        // One byte stands before the address, so the data is 1 + 4 + 8 = 13 bytes and the whole
        // record 17 with its header.
        cell.insert(cell.begin(), std::byte{0xFF});
        record(file, 14, cell);
    }
    record(file, 1, {});
    return file;
}

Bytes workbookFile()
{
    Bytes file;
    record(file, 0x409, words({0, 0x10}));
    record(file, 0x200, words({0, 32767, 0, 256}));
    // The address is row before column, the reverse of the Lotus cell, with a third word after
    // them. The data is 6 + 8 = 14 bytes.
    for (unsigned column = 0; column < 256; ++column)
        record(file, 0x203, number({1, column, 0}));
    record(file, 0x0A, {});
    return file;
}

std::string difFile(long long emptyTuples)
{
    // The text ends with the BOT of the first tuple, so the 256 values added next belong to that
    // tuple. The header still says one tuple, however many empty ones follow.
    std::string text = "TABLE\n0,1\n\"\"\nVECTORS\n0,256\n\"\"\nTUPLES\n0,1\n\"\"\nDATA\n0,0\n\"\"\n-1,0\nBOT\n";
    for (int k = 0; k < 256; ++k)
        text += "0,1\nV\n";
    for (long long r = 0; r < emptyTuples; ++r)
        text += "-1,0\nBOT\n";
    return text + "-1,0\nEOD\n";
}

long residentKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

template <class Import>
void run(benchmark::State& state, Import import)
{
    // The size read is a peak and does not fall when memory is freed. If the process has already
    // reached 300 MB, an import that stays below that adds nothing to the counter.
    const long before = residentKilobytes();
    for (auto _ : state)
        benchmark::DoNotOptimize(import());
    state.counters["resident growth MB"] = static_cast<double>(residentKilobytes() - before) / 1024.0;
}

void BM_DifPastTheRows(benchmark::State& state)
{
    // The text is built before run takes its first reading, so its own memory is not counted as
    // growth of the import.
    const std::string text = difFile(state.range(0));
    gridell::ImportSettings settings;
    settings.namesInFirstRow = false;
    run(state, [&] { return gridell::ImportDifFile(text, settings, {}); });
}

void BM_FixedWidthEmptyLines(benchmark::State& state)
{
    const std::string text(gridell::kMostFileRows, '\n');
    gridell::ImportSettings settings;
    settings.namesInFirstRow = false;
    settings.separator = gridell::kSeparatorFixed;
    // The 256 widths of 70 claim 17,920 characters a line, while the lines hold none.
    settings.fieldWidths.assign(256, 70);
    run(state, [&] { return gridell::ImportTextFile(text, settings, {}); });
}

void BM_LotusRangeOfTheWholeSheet(benchmark::State& state)
{
    const Bytes file = lotusFile();
    gridell::ImportSettings settings;
    settings.namesInFirstRow = false;
    run(state, [&] { return gridell::ImportLotusFile(file, settings, {}); });
}

void BM_WorkbookRangeOfTheWholeSheet(benchmark::State& state)
{
    const Bytes file = workbookFile();
    gridell::ImportSettings settings;
    settings.namesInFirstRow = false;
    run(state, [&] { return gridell::ImportWorkbookFile(file, settings, {}); });
}

// The argument reaches difFile as the number of empty tuples. With one iteration, time and growth
// both describe a single import.
BENCHMARK(BM_DifPastTheRows)->Arg(400000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FixedWidthEmptyLines)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LotusRangeOfTheWholeSheet)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_WorkbookRangeOfTheWholeSheet)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();

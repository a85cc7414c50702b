/*
 * Brings up the application, the graphics engine and the sheet in that order, has the callback
 * fill the sheet once, and then runs the registered benchmarks on it.
 */
#include "bench/sheet_bench_main.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>

#include "calllayer/grid_control.h"
#include "datasheet/data_sheet.h"
#include "graphics/lumira.h"

namespace orvan::bench {

int runOnSheet(int argc, char** argv, const std::function<void()>& fillSheet)
{
    // The final 0 keeps a platform already set in the environment. Qt reads it when the
    // application is constructed.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    lumira::startGraphicsEngine();
    tobrin::GridControl grid;
    gridell::dataSheet().attachSheetWindow(&grid, nullptr);
    gridell::dataSheet().newUntitledSheet();
    fillSheet();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The grid is a local, so the sheet must let go of it before returning.
    gridell::dataSheet().attachSheetWindow(nullptr, nullptr);
    return 0;
}

} // namespace orvan::bench

#pragma once
// The start of every benchmark that runs analyses on the data sheet: an offscreen application,
// the graphics engine, an untitled sheet on a grid, filled by the benchmark, then the runs.

#include <functional>

namespace orvan::bench {

int runOnSheet(int argc, char** argv, const std::function<void()>& fillSheet);

} // namespace orvan::bench

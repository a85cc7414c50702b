#pragma once

// What every design generator does once it has chosen its design: check the room the caller
// gave, answer a run-count query, lay out the run order, write the centre points and the base
// runs, and report the run count. Nothing reaches the caller's matrix before every check has
// passed and the run order has been drawn, so a failed call leaves it as it was.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace dumarel {

// The caller's matrix: rows of `stride` doubles, and the run count (capacity in, runs out).
struct DesignOutput {
    double* matrix = nullptr;
    std::uint32_t* runCount = nullptr;
    int stride = 0;
};

// The caller's low and high level of each factor.
struct FactorLevels {
    const double* low = nullptr;
    const double* high = nullptr;
};

// Checks the run count against the caller's capacity (2) and the stride against the number of
// factors (3); 0 when there is room.
int CheckRoom(std::int64_t runs, const DesignOutput& out, int factors);

// Fills the run-order marks (run_order.h); returns a status code.
using RunOrdering = std::function<int(std::vector<int>& marks)>;
// Writes base run n (from 1) into the row's factors.
using BaseRowWriter = std::function<void(int n, std::span<double> row)>;

// The frame: room, the count query of a null matrix, the run order, the rows. Centre rows get
// each factor's middle level (the alternating factor its low or high level by the mark).
// Levels with a null array return 6 once a matrix is given; the mixture designs, which have no
// centre points, pass none.
int WriteDesign(int factors, std::int64_t runs, const DesignOutput& out, const FactorLevels* levels, int alternating,
                const RunOrdering& order, const BaseRowWriter& writeRow);

// Runs a generator body, turning a failed allocation into status 12: nothing may leave an
// exported generator.
int GuardedDesign(const std::function<int()>& body);

} // namespace dumarel

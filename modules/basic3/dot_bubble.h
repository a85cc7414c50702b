#pragma once

// The computations of the dot diagram and the bubble chart as plain functions over plain values:
// the summary of one column and the stacks of its dots, and the levels of the bubble chart's
// codes and the sizes of its bubbles.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tervale {

// ---- Dot diagram ------------------------------------------------------------------------------

// The non-missing values of a column: their count, distinct values, mean and standard deviation
// (n - 1). error: 0, 3 without values, 1042 with fewer than two values or all equal.
struct DotSummary {
    int count = 0;
    int distinct = 0;
    double mean = 0.0;
    double deviation = 0.0;
    int error = 0;
};
// order: the rows in ascending order of their values, missing values last (a stable sort).
DotSummary SummarizeDotColumn(std::span<const double> values, std::span<const std::int32_t> order);

// The rows in ascending order of their values, equal values in row order, missing values last.
std::vector<std::int32_t> StableValueOrder(std::span<const double> values);

struct Dot {
    double x = 0.0;
    double y = 0.0; // the stack level + 0.5
    std::int32_t row = 0;
};
struct DotStacks {
    std::vector<Dot> dots;
    int tallest = 1; // the highest stack, at least 1
};
// Discrete data (intervals 0): equal values stack. Interval data: the axis from `start` over
// `length` is cut into that many equal intervals, interval j holding lo < v <= hi (the first
// also its lower bound), and each interval's values stack at its middle; a value outside the
// axis gets no dot.
DotStacks StackDots(std::span<const double> values, std::span<const std::int32_t> order, int intervals, double start,
                    double length);

// ---- Bubble chart ------------------------------------------------------------------------------

// The codes of the rows: numbers (missing -32768) or text of `width` characters per row.
struct BubbleCodes {
    const std::vector<double>* numbers = nullptr;
    const std::string* text = nullptr;
    int width = 0;
};
struct BubbleLevels {
    int rowsUsed = 0;
    std::vector<std::string> labels;       // per level, at most 20 characters, blank-padded to 20
    std::vector<std::int32_t> levelOfRow;  // per row its level from 0, or -32768 when not plotted
    std::vector<std::int32_t> order;       // the rows in code order (empty without codes)
};
// A row takes part when X, Y and the size are present (and its code, when there are codes);
// levels are numbered in ascending code order.
BubbleLevels ComputeBubbleLevels(std::span<const double> x, std::span<const double> y, std::span<const double> size,
                                 const BubbleCodes& codes);

// The drawn size of each row's bubble: sqrt(|size|) scaled so that the largest is `maxSize`;
// rows left out get the missing value. When every plotted size is 0, every bubble is 0.
std::vector<double> BubbleSizes(std::span<const double> x, std::span<const double> y, std::span<const double> size,
                                int maxSize);

} // namespace tervale

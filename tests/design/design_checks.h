// What a design is, checked from its runs alone: the design matrix read as coded signs, the
// rank of model columns, the words of its defining relation, the interactions its blocks
// confound. The generators' own tables play no part here.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace dumarel::test {

// Runs of k factors, row after row, and each run's block (from 0).
struct Runs {
    int k = 0;
    std::vector<double> x;
    std::vector<int> block;
    int count() const { return k ? static_cast<int>(x.size()) / k : 0; }
    double at(int run, int factor) const { return x[static_cast<std::size_t>(run * k + factor)]; }
};

// A generator called on a matrix of `capacity` rows of k columns, levels -1 and +1: its status,
// the run count it stored and its rows (the blocks left empty).
using GeneratorCall =
    std::function<int(double* matrix, std::uint32_t* runCount, int stride, const double* low, const double* high)>;
struct Generated {
    int status = 0;
    std::uint32_t runCount = 0;
    Runs runs;
};
Generated generate(int k, const GeneratorCall& call, std::uint32_t capacity = 1024);
// Each run's block when blocks of `size` runs follow one another.
void blocksOfSize(Runs& runs, int size);

// Every factor -1 for "low" and +1 for "high" (as the tests pass them).
std::vector<double> lows(int k);
std::vector<double> highs(int k);

// The product over the term's letters ("ABD") in one run.
double termValue(const Runs& runs, int run, const std::string& term);
// The rank of the columns (each a vector over the runs).
int columnRank(const std::vector<std::vector<double>>& columns);
// Block indicator columns (all but the first block) followed by the columns of the terms.
std::vector<std::vector<double>> modelColumns(const Runs& runs, const std::vector<std::string>& terms);
// Every term of up to `order` letters in increasing letter order.
std::vector<std::string> interactionTerms(int k, int order);
// The shortest word whose product is the same in every run (0: no such word).
int resolution(const Runs& runs);
// The terms of the given length whose product is constant within every block.
std::vector<std::string> confoundedWithBlocks(const Runs& runs, int length);
// The number of distinct runs (rows compared exactly).
int distinctRuns(const Runs& runs);

} // namespace dumarel::test

/*
 * Turns the output of a design generator into a plain run matrix and judges it by arithmetic on
 * that matrix. A generated Runs goes straight into the checks, but those that look at blocks need
 * the block list filled first, one entry per run. Terms are strings of capital letters, and
 * termValue turns them into numbers for the model columns, the resolution search and the
 * confounding check alike. Nothing is shared between calls except the Runs passed in.
 */
#include "tests/design/design_checks.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace dumarel::test {

Generated generate(int k, const GeneratorCall& call, std::uint32_t capacity)
{
    // The matrix starts at 99, which is neither level, so a cell the generator leaves unwritten
    // shows up in the checks. The run count goes in as the capacity and is read back as the number
    // of rows to keep. On a nonzero status no rows are copied, so count() gives 0.
    Generated result;
    result.runs.k = k;
    std::vector<double> matrix(static_cast<std::size_t>(capacity) * static_cast<std::size_t>(k), 99.0);
    result.runCount = capacity;
    const std::vector<double> low = lows(k);
    const std::vector<double> high = highs(k);
    result.status = call(matrix.data(), &result.runCount, k, low.data(), high.data());
    if (result.status == 0)
        result.runs.x.assign(matrix.begin(), matrix.begin() + result.runCount * static_cast<std::size_t>(k));
    return result;
}

void blocksOfSize(Runs& runs, int size)
{
    runs.block.clear();
    // Integer division numbers the blocks: with size 4, runs 0 to 3 get block 0 and runs 4 to 7
    // block 1. The size must not be zero.
    for (int r = 0; r < runs.count(); ++r)
        runs.block.push_back(r / size);
}

std::vector<double> lows(int k)
{
    return std::vector<double>(static_cast<std::size_t>(k), -1.0);
}

std::vector<double> highs(int k)
{
    return std::vector<double>(static_cast<std::size_t>(k), 1.0);
}

double termValue(const Runs& runs, int run, const std::string& term)
{
    double product = 1;
    for (const char c : term)
        product *= runs.at(run, c - 'A');
    return product;
}

int columnRank(const std::vector<std::vector<double>>& columns)
{
    // Gaussian elimination with partial pivoting; the entries are small integers and fractions.
    std::vector<std::vector<double>> a = columns;
    int rank = 0;
    const std::size_t rows = a.empty() ? 0 : a.front().size();
    for (std::size_t r = 0; r < rows && rank < static_cast<int>(a.size()); ++r) {
        std::size_t pivot = static_cast<std::size_t>(rank);
        for (std::size_t c = pivot; c < a.size(); ++c)
            if (std::abs(a[c][r]) > std::abs(a[pivot][r]))
                pivot = c;
        // No remaining vector has a usable entry in this row, so the row is passed over without
        // raising the rank. The tolerance keeps rounding residue from counting as a pivot.
        if (std::abs(a[pivot][r]) < 1e-9)
            continue;
        std::swap(a[pivot], a[static_cast<std::size_t>(rank)]);
        const std::vector<double>& p = a[static_cast<std::size_t>(rank)];
        for (std::size_t c = static_cast<std::size_t>(rank) + 1; c < a.size(); ++c) {
            const double f = a[c][r] / p[r];
            for (std::size_t i = r; i < rows; ++i)
                a[c][i] -= f * p[i];
        }
        ++rank;
    }
    return rank;
}

std::vector<std::vector<double>> modelColumns(const Runs& runs, const std::vector<std::string>& terms)
{
    std::vector<std::vector<double>> columns;
    const int n = runs.count();
    columns.emplace_back(static_cast<std::size_t>(n), 1.0);
    std::set<int> blocks(runs.block.begin(), runs.block.end());
    // The first block gets no column because the indicators of all blocks add up to the constant
    // column, which would make the rank fall short.
    for (auto b = std::next(blocks.begin(), blocks.empty() ? 0 : 1); b != blocks.end(); ++b) {
        std::vector<double> column;
        for (int r = 0; r < n; ++r)
            column.push_back(runs.block[static_cast<std::size_t>(r)] == *b ? 1.0 : 0.0);
        columns.push_back(column);
    }
    for (const std::string& term : terms) {
        std::vector<double> column;
        for (int r = 0; r < n; ++r)
            column.push_back(termValue(runs, r, term));
        columns.push_back(column);
    }
    return columns;
}

std::vector<std::string> interactionTerms(int k, int order)
{
    std::vector<std::string> terms;
    // Each mask picks a set of factors: 5 is binary 101 and gives "AC". Starting at 1 leaves out
    // the empty term.
    for (int mask = 1; mask < (1 << k); ++mask) {
        std::string term;
        for (int i = 0; i < k; ++i)
            if (mask >> i & 1)
                term += static_cast<char>('A' + i);
        if (static_cast<int>(term.size()) <= order)
            terms.push_back(term);
    }
    // Shorter terms must come first, since resolution returns the length of its first match.
    std::stable_sort(terms.begin(), terms.end(), [](const std::string& a, const std::string& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    return terms;
}

int resolution(const Runs& runs)
{
    for (const std::string& word : interactionTerms(runs.k, runs.k)) {
        // Run 0 is the reference, so the design needs at least one run. A constant -1 counts like
        // +1: if C = -AB in every run, ABC gives 3.
        const double first = termValue(runs, 0, word);
        bool constant = true;
        for (int r = 1; r < runs.count() && constant; ++r)
            constant = termValue(runs, r, word) == first;
        if (constant)
            return static_cast<int>(word.size());
    }
    return 0;
}

std::vector<std::string> confoundedWithBlocks(const Runs& runs, int length)
{
    std::vector<std::string> confounded;
    for (const std::string& term : interactionTerms(runs.k, length)) {
        if (static_cast<int>(term.size()) != length)
            continue;
        std::map<int, double> value;
        bool constant = true;
        for (int r = 0; r < runs.count() && constant; ++r) {
            // emplace stores the value only for a block's first run; later runs are compared with
            // it. Blocks may differ from one another: AB values 1, -1, -1, 1 in blocks 0, 1, 1, 0
            // are confounded.
            const auto [at, added] = value.emplace(runs.block[static_cast<std::size_t>(r)], termValue(runs, r, term));
            constant = added || at->second == termValue(runs, r, term);
        }
        if (constant)
            confounded.push_back(term);
    }
    return confounded;
}

int distinctRuns(const Runs& runs)
{
    std::set<std::vector<double>> rows;
    for (int r = 0; r < runs.count(); ++r)
        rows.emplace(runs.x.begin() + r * runs.k, runs.x.begin() + (r + 1) * runs.k);
    return static_cast<int>(rows.size());
}

} // namespace dumarel::test

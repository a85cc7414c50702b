#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "kit/cross_product_sweep.h"

namespace orvan {
namespace {

// Rows whose values run over many magnitudes and signs, so that a sum added in another order, or
// a product taken in another order, comes out different in its last bits.
std::vector<double> rowProductValues(std::size_t count, unsigned seed)
{
    std::vector<double> values(count);
    for (std::size_t i = 0; i < count; ++i) {
        seed = seed * 1103515245u + 12345u;
        const double unit = ((seed >> 8) & 0xFFFFFF) / 16777216.0 - 0.3;
        values[i] = unit * (i % 3 == 0 ? 1e6 : i % 3 == 1 ? 1.0 : 1e-5);
    }
    return values;
}

TEST(AddRowProducts, EverySumIsThatOfTheLoopOverTheRowsAndTheTriangle)
{
    // Odd and even widths (a pair of sums and one left over), row counts of every remainder by
    // four (four rows, a pair and one left over), no rows, one row; the plain products (left =
    // right) and the weighted ones of two different blocks; weights all 1 (left out of the
    // products), and all 1 but the last.
    enum Weights { kVarying, kOnes, kOnesButLast };
    struct Case {
        int width;
        std::size_t rows;
        bool sameBlock;
        Weights weights = kVarying;
    };
    const Case cases[] = {{1, 5, true},           {2, 4, true},           {7, 9, true},
                          {15, 64, true},         {15, 63, false},        {16, 1, false},
                          {3, 0, false},          {8, 130, false},        {5, 2, false},
                          {15, 64, true, kOnes},  {7, 11, false, kOnes},  {6, 3, true, kOnes},
                          {1, 6, true, kOnes},    {9, 13, true, kOnesButLast}};
    for (const Case& c : cases) {
        const auto w = static_cast<std::size_t>(c.width);
        const std::vector<double> left = rowProductValues(c.rows * w, 7);
        const std::vector<double> right = c.sameBlock ? left : rowProductValues(c.rows * w, 11);
        std::vector<double> weights = rowProductValues(c.rows, 13);
        for (double& weight : weights)
            weight = c.weights != kVarying ? 1.0 : weight < 0 ? -weight : weight;
        if (c.weights == kOnesButLast)
            weights.back() = 0.75;
        std::vector<double> start = rowProductValues(w * w, 17);
        std::vector<double> expected = start;
        for (std::size_t r = 0; r < c.rows; ++r)
            for (std::size_t i = 0; i < w; ++i)
                for (std::size_t j = i; j < w; ++j)
                    expected[i * w + j] += left[r * w + i] * right[r * w + j] * weights[r];
        AddRowProducts(start.data(), c.width, left.data(), right.data(), weights.data(), c.rows);
        // Bit for bit, the lower triangle untouched.
        EXPECT_EQ(std::memcmp(start.data(), expected.data(), w * w * sizeof(double)), 0)
            << "width " << c.width << ", rows " << c.rows << ", weights " << c.weights;
    }
}

} // namespace
} // namespace orvan

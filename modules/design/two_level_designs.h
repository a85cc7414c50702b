#pragma once

// The two-level design generators and the star points of composite designs, with the
// arguments and status codes of the exports in design_generators.h (the plug-in's exports
// forward to these). Generated factors follow words such as "DABC" (D = A·B·C, times the
// caller's sign); the base runs of a design are in standard order, factor A alternating fastest.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace dumarel {

inline constexpr int kMostDesignFactors = 16;

// The coded signs (-1 low, +1 high) of one run, factor A first.
using RunSigns = std::array<int, kMostDesignFactors>;

// Base run n (from 1) of the standard order over the first m factors: factor i is high where
// bit i of n - 1 is set.
RunSigns StandardSigns(int n, int m);

// The words of the 2^(k-p) fraction, of the 32-run fold-over fraction of k = 12 to 15 factors,
// and the block words of a blocked full factorial; empty where there is no such design.
std::span<const std::string_view> FractionWords(int k, int p);
std::span<const std::string_view> FoldOverWords(int k);
std::span<const std::string_view> BlockWords(int k, int blockSize);
// The fraction and block words of a blocked fraction; both empty where it is not offered.
struct BlockedFractionWords {
    std::span<const std::string_view> fraction;
    std::span<const std::string_view> blocks;
};
BlockedFractionWords BlockedFractionTable(int k, int p, int blockSize);

// The product of the coded signs (-1 or +1) of the word's letters in a run.
int WordSign(std::span<const int> signs, std::string_view letters);
// Fills the generated factors of a run from the words (generated letter first) and signs.
void ApplyWords(std::span<int> signs, std::span<const std::string_view> words, const std::int32_t* wordSigns);

std::int32_t CreateFull(std::int32_t k, double* matrix, std::uint32_t* runCount, std::int32_t stride, std::int32_t seed,
                        const double* low, const double* high, std::int32_t centerPoints, std::int32_t placement,
                        std::int32_t alternating);
std::int32_t CreateFractional(std::int32_t k, std::int32_t p, const std::int32_t* signs, double* matrix,
                              std::uint32_t* runCount, std::int32_t stride, std::int32_t seed, const double* low,
                              const double* high, std::int32_t centerPoints, std::int32_t placement,
                              std::int32_t alternating);
std::int32_t CreateBlocked(std::int32_t k, std::int32_t blockSize, double* matrix, std::uint32_t* runCount,
                           std::int32_t stride, std::int32_t seed, const double* low, const double* high,
                           std::int32_t centerPoints, std::int32_t placement, std::int32_t alternating);
std::int32_t CreateBlockedFrac(std::int32_t k, std::int32_t p, const std::int32_t* signs, std::int32_t blockSize,
                               double* matrix, std::uint32_t* runCount, std::int32_t stride, std::int32_t seed,
                               const double* low, const double* high, std::int32_t centerPoints, std::int32_t placement,
                               std::int32_t alternating);
std::int32_t CreateFoldedFrac(std::int32_t k, std::int32_t p, const std::int32_t* signs, double* matrix,
                              std::uint32_t* runCount, std::int32_t stride, std::int32_t seed, const double* low,
                              const double* high, std::int32_t centerPoints, std::int32_t placement,
                              std::int32_t alternating);
std::int32_t CreatePB(std::int32_t k, double* matrix, std::uint32_t* runCount, std::int32_t stride, std::int32_t seed,
                      const double* low, const double* high, std::int32_t centerPoints, std::int32_t placement,
                      std::int32_t alternating);
std::int32_t CreateFoldedPB(std::int32_t k, double* matrix, std::uint32_t* runCount, std::int32_t stride,
                            std::int32_t seed, const double* low, const double* high, std::int32_t centerPoints,
                            std::int32_t placement, std::int32_t alternating);
// Checks its arguments as the others do: k from 1 to 16, and where the run count is not null
// its value is the capacity.
std::int32_t CreateStarPoints(std::int32_t k, double* matrix, std::uint32_t* runCount, std::int32_t stride,
                              std::int32_t seed, const double* low, const double* high, std::int32_t centerPoints,
                              std::int32_t placement, double alpha);

} // namespace dumarel

#pragma once

// The message ids with which the multivariate computations report a failure; the panes show the
// message of the id.

namespace polmare {

// A result that could not be given memory: the panes show "Out of memory." (1004).
inline constexpr int kOutOfMemory = 2;
inline constexpr int kInvalidData = 1005;         // a constant or duplicated variable, no convergence
inline constexpr int kNotEnoughData = 1007;       // fewer rows than the computation needs
inline constexpr int kLinearlyDependent = 1008;   // a matrix that cannot be inverted
inline constexpr int kTooManyClusters = 1121;     // more clusters than items
inline constexpr int kSeedNotComplete = 1122;     // a k-means seed that names no complete row
inline constexpr int kKMeansOnDistances = 1124;   // k-means asked of a distance matrix
inline constexpr int kSecondSetLarger = 1125;     // canonical correlations: q > p1
inline constexpr int kBadCommunalities = 1126;    // the user's communality column
inline constexpr int kBadPriors = 1127;           // the prior-probability column
inline constexpr int kEqualSeeds = 1132;          // two k-means seeds naming one row

} // namespace polmare

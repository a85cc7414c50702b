#pragma once

// The message ids with which the multivariate computations report a failure; the panes show the
// message of the id.

#include "resources/NORBEX/norbex_ids.h"

namespace polmare {

// A result that could not be given memory: the panes show "Out of memory." (1004).
inline constexpr int kOutOfMemory = 2;
// A constant or duplicated variable, no convergence.
inline constexpr int kInvalidData = resource_ids::norbex::kInvalidData;
// Fewer rows than the computation needs.
inline constexpr int kNotEnoughData = resource_ids::norbex::kNotEnoughData;
// A matrix that cannot be inverted.
inline constexpr int kLinearlyDependent = resource_ids::norbex::kLinearlyDependent;
// More clusters than items.
inline constexpr int kTooManyClusters = resource_ids::norbex::kTooManyClusters;
// A k-means seed that names no complete row.
inline constexpr int kSeedNotComplete = resource_ids::norbex::kSeedNotComplete;
// A k-means analysis asked of a distance matrix.
inline constexpr int kKMeansOnDistances = resource_ids::norbex::kKMeansOnDistances;
// Canonical correlations: q > p1.
inline constexpr int kSecondSetLarger = resource_ids::norbex::kSecondSetLarger;
// The user's communality column.
inline constexpr int kBadCommunalities = resource_ids::norbex::kBadCommunalities;
// The prior-probability column.
inline constexpr int kBadPriors = resource_ids::norbex::kBadPriors;
// Two k-means seeds naming one row.
inline constexpr int kEqualSeeds = resource_ids::norbex::kEqualSeeds;

} // namespace polmare

// The design generators under their plain names, for the module's own design building and for
// any program that loads the plug-in: each forwards to the routine of the same name in
// dumarel_core. The declarations in design_generators.h check every signature.

#include "modules/design/design_generators.h"
#include "modules/design/mixture_designs.h"
#include "modules/design/surface_designs.h"
#include "modules/design/two_level_designs.h"
#include "records/export.h"

// The header declares this function extern "C", and a definition with the same parameter list
// keeps that linkage, so a changed parameter must be changed in both places. The core routine's
// status code goes back unchanged.
ORVAN_ENTRY int32_t CreateFull(int32_t k, double* matrix, uint32_t* runCount, int32_t stride, int32_t seed,
                               const double* low, const double* high, int32_t centerPoints, int32_t placement,
                               int32_t alternating)
{
    // The dumarel:: qualification is essential: the bare name would find this exported function
    // itself, which would then call itself without end.
    return dumarel::CreateFull(k, matrix, runCount, stride, seed, low, high, centerPoints, placement, alternating);
}

// signs holds p entries, one per generated factor, so p and signs must agree. A two-level fraction
// has 2^(k-p) factorial runs: k = 5 with p = 2 gives 8, before centre points.
ORVAN_ENTRY int32_t CreateFractional(int32_t k, int32_t p, const int32_t* signs, double* matrix, uint32_t* runCount,
                                     int32_t stride, int32_t seed, const double* low, const double* high,
                                     int32_t centerPoints, int32_t placement, int32_t alternating)
{
    return dumarel::CreateFractional(k, p, signs, matrix, runCount, stride, seed, low, high, centerPoints, placement,
                                     alternating);
}

// k and blockSize stand side by side with the same type, so swapped arguments would still compile.
// The same holds for stride and seed in each generator, so keep their order when editing a call.
ORVAN_ENTRY int32_t CreateBlocked(int32_t k, int32_t blockSize, double* matrix, uint32_t* runCount, int32_t stride,
                                  int32_t seed, const double* low, const double* high, int32_t centerPoints,
                                  int32_t placement, int32_t alternating)
{
    return dumarel::CreateBlocked(k, blockSize, matrix, runCount, stride, seed, low, high, centerPoints, placement,
                                  alternating);
}

// The argument list is the fractional one with blockSize put in after signs. The fraction is
// described first, then its division into blocks, and the forwarding call must keep that order.
ORVAN_ENTRY int32_t CreateBlockedFrac(int32_t k, int32_t p, const int32_t* signs, int32_t blockSize, double* matrix,
                                      uint32_t* runCount, int32_t stride, int32_t seed, const double* low,
                                      const double* high, int32_t centerPoints, int32_t placement, int32_t alternating)
{
    return dumarel::CreateBlockedFrac(k, p, signs, blockSize, matrix, runCount, stride, seed, low, high, centerPoints,
                                      placement, alternating);
}

// Folding a fraction adds its runs again with signs reversed, which doubles the factorial runs.
// The matrix must therefore have room for more rows than the plain fraction with the same k and p;
// a call with a null matrix tells how many.
ORVAN_ENTRY int32_t CreateFoldedFrac(int32_t k, int32_t p, const int32_t* signs, double* matrix, uint32_t* runCount,
                                     int32_t stride, int32_t seed, const double* low, const double* high,
                                     int32_t centerPoints, int32_t placement, int32_t alternating)
{
    return dumarel::CreateFoldedFrac(k, p, signs, matrix, runCount, stride, seed, low, high, centerPoints, placement,
                                     alternating);
}

// There is no p or signs here, because a Plackett-Burman design is chosen by the factor count
// alone. Such designs have run counts that are multiples of four, so the count is best asked for
// with a null matrix first.
ORVAN_ENTRY int32_t CreatePB(int32_t k, double* matrix, uint32_t* runCount, int32_t stride, int32_t seed,
                             const double* low, const double* high, int32_t centerPoints, int32_t placement,
                             int32_t alternating)
{
    return dumarel::CreatePB(k, matrix, runCount, stride, seed, low, high, centerPoints, placement, alternating);
}

// The arguments are those of CreatePB, so a caller can change between the two without touching the
// list, but must ask for the run count again.
ORVAN_ENTRY int32_t CreateFoldedPB(int32_t k, double* matrix, uint32_t* runCount, int32_t stride, int32_t seed,
                                   const double* low, const double* high, int32_t centerPoints, int32_t placement,
                                   int32_t alternating)
{
    return dumarel::CreateFoldedPB(k, matrix, runCount, stride, seed, low, high, centerPoints, placement, alternating);
}

// The last argument is the axial distance itself, a double, where the composite designs take an
// int32_t code for the kind of distance. An integer passed here would convert silently. With k = 3
// there are 6 axial runs besides the centre points.
ORVAN_ENTRY int32_t CreateStarPoints(int32_t k, double* matrix, uint32_t* runCount, int32_t stride, int32_t seed,
                                     const double* low, const double* high, int32_t centerPoints, int32_t placement,
                                     double alpha)
{
    return dumarel::CreateStarPoints(k, matrix, runCount, stride, seed, low, high, centerPoints, placement, alpha);
}

// From here on the surface designs take no alternating factor, so the list ends at placement
// unless a design needs an alpha type.
ORVAN_ENTRY int32_t CreateRSFull(int32_t k, double* matrix, uint32_t* runCount, int32_t stride, int32_t seed,
                                 const double* low, const double* high, int32_t centerPoints, int32_t placement)
{
    return dumarel::CreateRSFull(k, matrix, runCount, stride, seed, low, high, centerPoints, placement);
}

// blockSize is an input by value here, unlike the blockSizes array of the blocked composite
// designs, which is filled for the caller.
ORVAN_ENTRY int32_t CreateRSBlocked(int32_t k, int32_t blockSize, double* matrix, uint32_t* runCount, int32_t stride,
                                    int32_t seed, const double* low, const double* high, int32_t centerPoints,
                                    int32_t placement)
{
    return dumarel::CreateRSBlocked(k, blockSize, matrix, runCount, stride, seed, low, high, centerPoints, placement);
}

ORVAN_ENTRY int32_t CreateRSBox(int32_t k, double* matrix, uint32_t* runCount, int32_t stride, int32_t seed,
                                const double* low, const double* high, int32_t centerPoints, int32_t placement)
{
    return dumarel::CreateRSBox(k, matrix, runCount, stride, seed, low, high, centerPoints, placement);
}

// This is the list of CreateRSBox with blockSize after k, the same place it has in the other
// generators that take a block size.
ORVAN_ENTRY int32_t CreateRSBlockedBox(int32_t k, int32_t blockSize, double* matrix, uint32_t* runCount, int32_t stride,
                                       int32_t seed, const double* low, const double* high, int32_t centerPoints,
                                       int32_t placement)
{
    return dumarel::CreateRSBlockedBox(k, blockSize, matrix, runCount, stride, seed, low, high, centerPoints,
                                       placement);
}

// alphaType takes the place that alternating has in the two-level designs. Both are int32_t, so a
// call copied from one family to the other compiles with the value read in a different sense.
ORVAN_ENTRY int32_t CreateRSCC(int32_t k, double* matrix, uint32_t* runCount, int32_t stride, int32_t seed,
                               const double* low, const double* high, int32_t centerPoints, int32_t placement,
                               int32_t alphaType)
{
    return dumarel::CreateRSCC(k, matrix, runCount, stride, seed, low, high, centerPoints, placement, alphaType);
}

ORVAN_ENTRY int32_t CreateRSCCFrac(int32_t k, int32_t p, const int32_t* signs, double* matrix, uint32_t* runCount,
                                   int32_t stride, int32_t seed, const double* low, const double* high,
                                   int32_t centerPoints, int32_t placement, int32_t alphaType)
{
    return dumarel::CreateRSCCFrac(k, p, signs, matrix, runCount, stride, seed, low, high, centerPoints, placement,
                                   alphaType);
}

// blockSizes is not const because the routine writes to it. The caller provides one element per
// block, so blocks = 3 needs room for three, the last one for the star block.
ORVAN_ENTRY int32_t CreateRSBlockedCC(int32_t k, int32_t blocks, int32_t* blockSizes, double* matrix,
                                      uint32_t* runCount, int32_t stride, int32_t seed, const double* low,
                                      const double* high, int32_t centerPoints, int32_t placement)
{
    return dumarel::CreateRSBlockedCC(k, blocks, blockSizes, matrix, runCount, stride, seed, low, high, centerPoints,
                                      placement);
}

// The fraction's p and signs come before the block arguments. Of the two integer arrays signs is
// read and blockSizes is written, and only the const tells them apart.
ORVAN_ENTRY int32_t CreateRSBlockedCCFrac(int32_t k, int32_t p, const int32_t* signs, int32_t blocks,
                                          int32_t* blockSizes, double* matrix, uint32_t* runCount, int32_t stride,
                                          int32_t seed, const double* low, const double* high, int32_t centerPoints,
                                          int32_t placement)
{
    return dumarel::CreateRSBlockedCCFrac(k, p, signs, blocks, blockSizes, matrix, runCount, stride, seed, low, high,
                                          centerPoints, placement);
}

ORVAN_ENTRY int32_t CreateRSDraper(int32_t k, double* matrix, uint32_t* runCount, int32_t stride, int32_t seed,
                                   const double* low, const double* high, int32_t centerPoints, int32_t placement,
                                   int32_t alphaType)
{
    return dumarel::CreateRSDraper(k, matrix, runCount, stride, seed, low, high, centerPoints, placement, alphaType);
}

// Like CreateRSBlockedCC this takes no alphaType, while the unblocked form above does.
ORVAN_ENTRY int32_t CreateRSBlockedDraper(int32_t k, int32_t blocks, int32_t* blockSizes, double* matrix,
                                          uint32_t* runCount, int32_t stride, int32_t seed, const double* low,
                                          const double* high, int32_t centerPoints, int32_t placement)
{
    return dumarel::CreateRSBlockedDraper(k, blocks, blockSizes, matrix, runCount, stride, seed, low, high,
                                          centerPoints, placement);
}

// Mixture proportions need no low and high levels or centre points, so those arguments are absent.
// A simplex lattice with q = 3 and degree 2 has 6 blends before any augmentation.
ORVAN_ENTRY int32_t CreateSimLattice(int32_t q, int32_t degree, double* matrix, uint32_t* runCount, int32_t stride,
                                     int32_t seed, int32_t augment)
{
    return dumarel::CreateSimLattice(q, degree, matrix, runCount, stride, seed, augment);
}

ORVAN_ENTRY int32_t CreateSimCentroid(int32_t q, int32_t degree, double* matrix, uint32_t* runCount, int32_t stride,
                                      int32_t seed, int32_t augment)
{
    return dumarel::CreateSimCentroid(q, degree, matrix, runCount, stride, seed, augment);
}

// With lower limits 0.2, 0.1 and 0.1 and a total of 1, the free part is 0.6, so the pseudo blend
// 0.5, 0.25, 0.25 becomes 0.5, 0.25, 0.25. There is no stride: both arrays hold rows of exactly q
// values.
ORVAN_ENTRY int32_t ToActual(const double* pseudo, double* actual, int32_t rows, int32_t q, const double* lower,
                             double total)
{
    return dumarel::ToActual(pseudo, actual, rows, q, lower, total);
}

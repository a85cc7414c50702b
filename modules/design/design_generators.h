/* The design generators of the design module, exported from the plug-in under these plain names
 * for any program to call. Plain C. Each fills the caller's matrix of doubles, one row per run
 * in run order, `stride` doubles a row, factor A in column 0; the caller owns it.
 *
 * runCount: where not null, on entry the number of rows the matrix can take; on success the
 * number of runs made. A null matrix asks for the run count only: the arguments are checked,
 * the count is stored and nothing is written. low and high hold one level per factor.
 * seed 0 keeps the standard order; any other seed gives a random run order that the same seed
 * always gives again. Placement of the centre points: 0 first in each block, 1 last,
 * 2 randomly among the runs (needs a seed), 4 spaced evenly. alternating: 0, or the 1-based
 * number of a factor without a middle level, whose centre points alternate low and high.
 *
 * The result is a DesignStatus code, 0 on success; on failure nothing has been written. */
#ifndef DUMAREL_DESIGN_GENERATORS_H
#define DUMAREL_DESIGN_GENERATORS_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum DesignStatus {
    DesignOk = 0,
    DesignUnsupported = 1,    /* factor count or combination without a design */
    DesignTooManyRuns = 2,    /* more runs than the matrix can take */
    DesignStrideTooSmall = 3, /* stride below the number of factors (components) */
    DesignBadAlphaType = 4,
    DesignNullArray = 6, /* a needed matrix, level, sign or bound array is null */
    DesignNoMemory = 12,
    DesignNoSeed = 17,          /* random placement without a seed */
    DesignOddCenterPoints = 19, /* odd centre points with an alternating factor; spacing that cannot be kept */
    DesignTooFewCenterPoints = 21,
    DesignBadBlockSize = 22,
    DesignBadBlockCount = 23,
    DesignNullBlockSizes = 24,
    DesignBadMixtureDegree = 27,
    DesignBadMixtureTotal = 29
};

/* Two-level designs. signs: one per generated factor, +1 or -1 (negative reads as -1). */
int32_t CreateFull(int32_t k, double* matrix, uint32_t* runCount, int32_t stride, int32_t seed, const double* low,
                   const double* high, int32_t centerPoints, int32_t placement, int32_t alternating);
int32_t CreateFractional(int32_t k, int32_t p, const int32_t* signs, double* matrix, uint32_t* runCount, int32_t stride,
                         int32_t seed, const double* low, const double* high, int32_t centerPoints, int32_t placement,
                         int32_t alternating);
int32_t CreateBlocked(int32_t k, int32_t blockSize, double* matrix, uint32_t* runCount, int32_t stride, int32_t seed,
                      const double* low, const double* high, int32_t centerPoints, int32_t placement,
                      int32_t alternating);
int32_t CreateBlockedFrac(int32_t k, int32_t p, const int32_t* signs, int32_t blockSize, double* matrix,
                          uint32_t* runCount, int32_t stride, int32_t seed, const double* low, const double* high,
                          int32_t centerPoints, int32_t placement, int32_t alternating);
int32_t CreateFoldedFrac(int32_t k, int32_t p, const int32_t* signs, double* matrix, uint32_t* runCount, int32_t stride,
                         int32_t seed, const double* low, const double* high, int32_t centerPoints, int32_t placement,
                         int32_t alternating);
int32_t CreatePB(int32_t k, double* matrix, uint32_t* runCount, int32_t stride, int32_t seed, const double* low,
                 const double* high, int32_t centerPoints, int32_t placement, int32_t alternating);
int32_t CreateFoldedPB(int32_t k, double* matrix, uint32_t* runCount, int32_t stride, int32_t seed, const double* low,
                       const double* high, int32_t centerPoints, int32_t placement, int32_t alternating);
/* The 2k axial runs at the distance alpha (in half ranges) and the centre points, one block. */
int32_t CreateStarPoints(int32_t k, double* matrix, uint32_t* runCount, int32_t stride, int32_t seed, const double* low,
                         const double* high, int32_t centerPoints, int32_t placement, double alpha);

/* Response-surface designs. alphaType: 0 rotatable, 1 orthogonal, 2 rotatable and orthogonal,
 * 3 face centred. The blocked composite designs write each block's number of runs without its
 * centre points into blockSizes (one per block, the star block last). */
int32_t CreateRSFull(int32_t k, double* matrix, uint32_t* runCount, int32_t stride, int32_t seed, const double* low,
                     const double* high, int32_t centerPoints, int32_t placement);
int32_t CreateRSBlocked(int32_t k, int32_t blockSize, double* matrix, uint32_t* runCount, int32_t stride, int32_t seed,
                        const double* low, const double* high, int32_t centerPoints, int32_t placement);
int32_t CreateRSBox(int32_t k, double* matrix, uint32_t* runCount, int32_t stride, int32_t seed, const double* low,
                    const double* high, int32_t centerPoints, int32_t placement);
int32_t CreateRSBlockedBox(int32_t k, int32_t blockSize, double* matrix, uint32_t* runCount, int32_t stride,
                           int32_t seed, const double* low, const double* high, int32_t centerPoints,
                           int32_t placement);
int32_t CreateRSCC(int32_t k, double* matrix, uint32_t* runCount, int32_t stride, int32_t seed, const double* low,
                   const double* high, int32_t centerPoints, int32_t placement, int32_t alphaType);
int32_t CreateRSCCFrac(int32_t k, int32_t p, const int32_t* signs, double* matrix, uint32_t* runCount, int32_t stride,
                       int32_t seed, const double* low, const double* high, int32_t centerPoints, int32_t placement,
                       int32_t alphaType);
int32_t CreateRSBlockedCC(int32_t k, int32_t blocks, int32_t* blockSizes, double* matrix, uint32_t* runCount,
                          int32_t stride, int32_t seed, const double* low, const double* high, int32_t centerPoints,
                          int32_t placement);
int32_t CreateRSBlockedCCFrac(int32_t k, int32_t p, const int32_t* signs, int32_t blocks, int32_t* blockSizes,
                              double* matrix, uint32_t* runCount, int32_t stride, int32_t seed, const double* low,
                              const double* high, int32_t centerPoints, int32_t placement);
int32_t CreateRSDraper(int32_t k, double* matrix, uint32_t* runCount, int32_t stride, int32_t seed, const double* low,
                       const double* high, int32_t centerPoints, int32_t placement, int32_t alphaType);
int32_t CreateRSBlockedDraper(int32_t k, int32_t blocks, int32_t* blockSizes, double* matrix, uint32_t* runCount,
                              int32_t stride, int32_t seed, const double* low, const double* high, int32_t centerPoints,
                              int32_t placement);

/* Mixture designs: rows of q proportions. runCount must not be null when a matrix is given. */
int32_t CreateSimLattice(int32_t q, int32_t degree, double* matrix, uint32_t* runCount, int32_t stride, int32_t seed,
                         int32_t augment);
int32_t CreateSimCentroid(int32_t q, int32_t degree, double* matrix, uint32_t* runCount, int32_t stride, int32_t seed,
                          int32_t augment);
/* Pseudo-component proportions (rows of q) to amounts: lower_j + (total - sum of lower)·x. */
int32_t ToActual(const double* pseudo, double* actual, int32_t rows, int32_t q, const double* lower, double total);

#ifdef __cplusplus
}
#endif

#endif

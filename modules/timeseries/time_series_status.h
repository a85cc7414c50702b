/* The result codes of the time-series routines. Plain C, so that programs in C can read them. */
#ifndef SEVORN_TIME_SERIES_STATUS_H
#define SEVORN_TIME_SERIES_STATUS_H

enum TsStatus {
    TsOk = 0,
    TsBadAlpha = 1, /* a smoothing constant (alpha; for Holt's standard form also beta) */
    TsBadBeta = 2,
    TsBadGamma = 3,
    TsBadMethod = 4,    /* start method, decomposition method, mean option or smoother kind */
    TsTooFewValues = 5, /* after the leading missing values; a weighted window longer than the series */
    TsNullInput = 6,
    TsNullOutput = 7,
    TsBadLength = 8, /* a window length */
    TsNoLengths = 9, /* a compound average without lengths */
    TsNoWeights = 11,
    TsNoMemory = 12,
    TsSameVector = 13, /* output overlapping the input where the routine cannot work in place */
    TsNoState = 14,    /* a given start without the state to start from */
    TsNoSeason = 15,
    TsBadTaper = 16
};

#endif

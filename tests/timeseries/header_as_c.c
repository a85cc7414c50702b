/* The routines' header read by a C compiler, as a program in C reads it. */
#include "modules/timeseries/time_series_routines.h"

int sevornHeaderCompilesAsC(void)
{
    enum TsStatus status = TsOk;
    return (int)status;
}

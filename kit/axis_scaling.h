#pragma once

// Tidy axis ends and tick steps for a data range, the number of minor ticks between two major
// ones, and the text of a tick label. Plain computations: the graph builder applies them to
// the pane's graph record, and the frequency tables take their default class limits from
// ComputeNiceScale.

#include <string>

#include "kit/number_text.h"
#include "records/export.h"

namespace orvan {

struct NiceScale {
    double low = 0.0;
    double high = 1.0;
    // The power of ten by which the tick labels are divided; 1 when they show the values.
    double labelScale = 1.0;
    int intervals = 5;
};

// Round ends and an even step for the range min..max (-32768.0 at both ends: missing, 0 to 1);
// a range narrower than 1e-10 is widened by 10 % at each end (around zero to -0.1 .. 0.1). At
// most six intervals. Throws platform::UserError when max < min.
ORVAN_EXPORT NiceScale niceScale(double min, double max);

// The same with the results in the caller's variables; the number of intervals.
ORVAN_EXPORT int ComputeNiceScale(double min, double max, double& low, double& high, double& labelScale);

// The scale of a graph's axis over the range min..max: ends and ticks at whole multiples of a
// round step (1, 2 or 5 times a power of ten), at most six intervals; an axis whose data lie
// wholly above (below) zero and reach past four times their nearest end starts (ends) at zero.
// Labels are divided by a power of ten only where they would otherwise need more than six
// digits or start with more than two zeros. Missing and narrow ranges as niceScale. Throws
// platform::UserError when max < min.
ORVAN_EXPORT NiceScale roundAxisScale(double min, double max);

// The power of ten that the labels of ticks from low to high by step are divided by: 1 but
// where the labels would need more than six digits or start with more than two zeros.
ORVAN_EXPORT double axisLabelScale(double low, double high, double step);

// Minor divisions per major step: 7, 4, 3, 5 or 2, the first that divides the step's leading
// digits (taken from 7 up to 70), else 1; 1 for a step of zero.
ORVAN_EXPORT int MinorTickCount(double step);

} // namespace orvan

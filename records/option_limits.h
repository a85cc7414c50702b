#pragma once

// The range within which an options dialog holds an integer option word. A record's words come
// back from a Casebook file as the file held them, whatever that was, so a word that sizes a grid,
// a table or a loop is read back through the range its dialog enforces (`read`), from the same
// constant the dialog checks.

#include <algorithm>

namespace records {

struct OptionLimits {
    int low = 0;
    int high = 0;

    constexpr int read(int stored) const { return std::clamp(stored, low, high); }
};

// The grid divisions of the response plots, whichever module draws them.
inline constexpr OptionLimits kResponseDivisionLimits{5, 100};

// The classes of the Frequency Tabulation options that the distribution fits and the Weibull
// analysis share (0 in the word: classes chosen automatically).
inline constexpr OptionLimits kTabulationClassLimits{1, 300};

// Forecasting's forecasts: each forecast is a row of the columns Save Results writes, and a
// column of the data sheet holds 32,767 rows.
inline constexpr OptionLimits kForecastCountLimits{0, 32767};

// The intervals of a fitted curve that no dialog changes (the plots of fitted models of the
// nonlinear, logistic and calibration models): the program writes 50.
inline constexpr OptionLimits kFittedCurveIntervalLimits{1, 50};

// A graph's stored look is read the same way where the graphics engine draws it: the thinning of
// an axis' tick labels (every n + 1-th drawn) as the axis and label dialogs take it, and a text's
// angle in degrees, which the text dialogs set level (0) or upright (90) and the layout places as
// one of the two.
inline constexpr OptionLimits kTickThinningLimits{0, 99999};
inline constexpr OptionLimits kTextAngleLimits{0, 90};

// The distance in thousandths of the plot at which the axes stand off the plot area: none to a
// whole plot (no dialog sets it; a profile or a file may hold any word, and a gap below none turns
// the frame inside out).
inline constexpr OptionLimits kTickGapLimits{0, 1000};

// A graph's jitter in percent, as the jitter dialog keeps it: half of each trackbar's 0 to 100.
inline constexpr OptionLimits kJitterLimits{0, 50};

} // namespace records

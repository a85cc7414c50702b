/*
 * Numbers the string resources from which the text panes build their titles, labels, hypotheses
 * and result lines. The panes append the figures and names themselves, so a string often holds
 * only the part of a line before or between them. Each number has to match its entry in the
 * resource script, since a number is all that ties the two together.
 */
#pragma once

// The main program's strings of Two-Sample Comparison's panes (resources/WEXLAR/twosample.rc).

#include "records/two_sample_layout.h"

namespace orvan::twosample_strings {

inline constexpr int kItemNameBase = records::twosample::kProcCode; // + item: the pane's title
inline constexpr int kSample1Label = 3701; // the input dialog's field label, mnemonic and all
inline constexpr int kSample2Label = 3702;
inline constexpr int kSample1Range = 3703; // "%d values ranging from "
inline constexpr int kSample2Range = 3704;
inline constexpr int kLongNamesHeader = 3705;
// Covers the fixed title only; heading adds dashes for a data column's name.
inline constexpr int kMeansUnderline = 3706;
inline constexpr int kMeanInterval = 3707;
inline constexpr int kDifferenceIntervals = 3708;
inline constexpr int kEqualVariances = 3709;
inline constexpr int kUnequalVariances = 3710;
inline constexpr int kTTests = 3711;
inline constexpr int kMeansNull = 3712;
// The three alternatives are not numbered in a row, so the panes list them in an array instead of
// adding an index to the first.
inline constexpr int kMeansNotEqual = 3713;
inline constexpr int kTEqual = 3714;
// Shared by the t, F and W tests; a change of wording shows in all three panes.
inline constexpr int kPValue = 3715;
inline constexpr int kTUnequal = 3716;
inline constexpr int kMeansGreater = 3717;
inline constexpr int kMeansLess = 3718;
inline constexpr int kStdDevUnderline = 3719;
inline constexpr int kStdDevRow = 3720;
inline constexpr int kVarianceRow = 3721;
inline constexpr int kDfRow = 3722;
inline constexpr int kVarianceRatio = 3723;
inline constexpr int kStdDevIntervals = 3724;
inline constexpr int kStdDevOf = 3725;
inline constexpr int kRatioInterval = 3726;
inline constexpr int kFTest = 3727;
inline constexpr int kSigmaNull = 3728;
inline constexpr int kSigmaNotEqual = 3729;
inline constexpr int kSigmaGreater = 3730;
inline constexpr int kSigmaLess = 3731;
inline constexpr int kFStatistic = 3732;
inline constexpr int kMediansUnderline = 3733;
inline constexpr int kMedian1 = 3734;
inline constexpr int kMedian2 = 3735;
inline constexpr int kWTest = 3736;
inline constexpr int kMediansNull = 3737;
inline constexpr int kAverageRank1 = 3738;
inline constexpr int kAverageRank2 = 3739;
inline constexpr int kMediansNotEqual = 3740;
inline constexpr int kMediansGreater = 3741;
inline constexpr int kMediansLess = 3742;
inline constexpr int kWStatistic = 3743;
inline constexpr int kDistributionsUnderline = 3744;
inline constexpr int kDistanceDN = 3745;
inline constexpr int kStatisticK = 3746;
inline constexpr int kApproximateP = 3747;
inline constexpr int kDensityTitle = 3748;
inline constexpr int kQuantileTitle = 3749;
inline constexpr int kQQTitle = 3750;
// Lies outside the run of numbers above.
inline constexpr int kVariablesLegend = 3188;

} // namespace orvan::twosample_strings

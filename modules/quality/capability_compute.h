#pragma once

// The process capability computation as plain functions: the fitted distribution with the
// fractions beyond the limits and their normal-equivalent Z-scores, the capability
// indices and their confidence intervals, and the normal and distribution-free tolerance
// limits.

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "modules/framework/distribution_kinds.h"

#include "records/capability_layout.h"

namespace quental {

// The limits; a limit not given is the missing value.
struct CapabilityTargets {
    double upper;
    double nominal;
    double lower;
};

struct CapabilitySettings {
    int distribution = records::capability::kNormal;
    double param1; // the user's parameters, or the missing value to estimate them
    double param2;
    double sigmaMultiple = 6.0; // used for the normal distribution only
};

struct CapabilityOutcome {
    int error = 0; // 0, or the error id the panes show
    records::capability::Results results{};
};

// The Weibull shape and scale by maximum likelihood, iterated to full precision; the missing
// values when the values (all above 0) do not determine them.
std::array<double, 2> FitWeibull(std::span<const double> values);

// The fit, the tails, the Z-scores and the indices of the non-missing values. `ascending` may
// hold those values in ascending order, from which the median is read; otherwise (another count,
// or empty) the median is found here.
CapabilityOutcome ComputeCapabilityOutcome(std::span<const double> values, const CapabilityTargets& targets,
                                           const CapabilitySettings& settings, std::span<const double> ascending = {});

struct Interval {
    double lower;
    double upper;
};
struct IndexIntervals {
    Interval cp;
    Interval cpk;
    Interval cpm;
};
// The degrees of freedom of Cpm's interval for n values whose mean lies a standard deviations
// from the nominal: n (1 + a^2)^2 / (1 + 2 a^2), infinite where a is too large for a double.
double CpmDegreesOfFreedom(double count, double a);

// The confidence intervals of Cp, Cpk and Cpm (normal distribution, both limits) at the
// confidence in percent; an interval that cannot be formed holds missing values.
IndexIntervals ComputeIndexIntervals(const records::capability::Results& results, const CapabilityTargets& targets,
                                     double confidence);

struct ToleranceLimits {
    double factor;
    double lower; // missing without LSL
    double upper; // missing without USL
};
// Normal tolerance limits about the centre and spread for the proportion and confidence in
// percent (two-sided with both limits).
ToleranceLimits ComputeNormalTolerance(double centre, double spread, int sampleSize, double proportion,
                                       double confidence, const CapabilityTargets& targets);

struct FreeLimits {
    double lower;      // missing without LSL
    double upper;      // missing without USL
    double confidence; // percent
    double proportion; // percent
};
// Distribution-free limits at the depth from the ascending non-missing values: the depth-th
// smallest and largest; the proportion they cover with the given confidence (proportionGiven
// false) or the confidence with which they cover the given proportion, both in percent.
FreeLimits ComputeFreeLimits(std::span<const double> ascending, int depth, bool proportionGiven, double confidence,
                             double proportion, const CapabilityTargets& targets);

// ---- Tests of the fit ------------------------------------------------------------------------

// The normality tests of the non-missing values against the normal distribution with their mean
// and standard deviation. A test not run leaves its statistic and P-value missing.
struct NormalityTests {
    int classes = 0; // of the chi-square test; 0 with fewer than 30 values
    double chiSquare;
    double chiSquareP;
    bool tooManyForShapiroWilk = false; // over 2000 values
    bool shapiroWilkFailed = false;
    double w;
    double wP;
    double skewnessZ; // D'Agostino's, from 8 values
    double skewnessP;
    double kurtosisZ; // Anscombe and Glynn's, from 20 values and where the transformation exists
    double kurtosisP;
};
NormalityTests ComputeNormalityTests(std::span<const double> values, double mean, double sd);

// The histogram classes: `classes` equal classes from lower to upper.
struct HistogramLayout {
    int classes = 0;
    double lower = 0;
    double upper = 0;
};
// The automatic layout: nice limits a twentieth beyond the range, ceil(1 + 3.322 log10 n)
// classes.
HistogramLayout AutomaticHistogram(double minimum, double maximum, double count);

// One row of the goodness-of-fit table: the classes from lower to upper (missing: the open
// tail) with their observed and expected counts.
struct FitTableRow {
    double lower;
    double upper;
    int observed;
    double expected;
};
struct GoodnessOfFit {
    std::vector<FitTableRow> rows;
    int df = 0; // below 1: no chi-square test
    double chiSquare;
    double chiSquareP;
    double dPlus, dMinus, dn;
    double kolmogorovP;
};
// The chi-square test over the histogram's classes grouped to expected counts of at least 5,
// and the Kolmogorov-Smirnov statistics, of the ascending non-missing values against the
// fitted distribution (prepared parameters).
GoodnessOfFit ComputeGoodnessOfFit(std::span<const double> ascending, modframework::DistributionKind kind,
                                   const modframework::DistributionParams& params, const HistogramLayout& layout);

// The distribution of the record's fit with its prepared parameters (the Weibull threshold 0).
modframework::DistributionParams FittedParameters(int distribution, const records::capability::Results& results);

} // namespace quental

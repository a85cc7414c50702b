#include "modules/basic2/samsize.h"

#include <cmath>
#include <functional>

#include "modules/framework/distributions.h"
#include "records/missing_value.h"

namespace duvale {
namespace {

namespace mf = modframework;
using namespace records::samsize;
using records::hyptest::kDeviations;
using records::hyptest::kLessThan;
using records::hyptest::kMeans;
using records::hyptest::kNotEqual;
using records::hyptest::kProportions;

int word(const records::CProcDoc& record, int index) { return record.optionBlock1[static_cast<std::size_t>(index)]; }

// A size from a real bound: the next whole number, at least `least`; none beyond the largest.
int sizeAtLeast(double bound, int least)
{
    if (!(bound >= 0) || bound > kLargestSampleSize)
        return kNoSize;
    return std::max(least, static_cast<int>(std::ceil(bound)));
}

// The first n from `from` up to the largest size for which `enough` holds, by halving: `enough`
// must hold for every n past the first. kNoSize when even the largest does not do.
int firstSize(int from, const std::function<bool(int)>& enough)
{
    if (from == kNoSize || !enough(kLargestSampleSize))
        return kNoSize;
    int low = from, high = kLargestSampleSize;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (enough(middle))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

// The t refinement of a normal start: n grows while it is below the bound its own degrees of
// freedom give.
int refinedByT(int start, const std::function<double(int)>& bound)
{
    return firstSize(start, [&](int n) { return n >= bound(n); });
}

struct Risks {
    double alpha; // halved for a two-sided statement
    double beta;
    double za, zb;
};

Risks risksOf(const SampleSizeSettings& s)
{
    Risks r;
    r.alpha = (1 - s.confidence / 100) / (s.alternative == kNotEqual ? 2 : 1);
    r.beta = 1 - s.power / 100;
    r.za = -mf::InverseNormal(r.alpha);
    r.zb = -mf::InverseNormal(r.beta);
    return r;
}

double tUpper(double tail, int n) { return -mf::TQuantile(tail, n - 1); }

// The parameter's value and the deviation of one observation.
double nullValueOf(const SampleSizeSettings& s)
{
    switch (s.parameter) {
    case kMeans:
        return s.mean;
    case kDeviations:
        return s.sigma;
    case kProportions:
        return s.proportion;
    default:
        return s.rate;
    }
}
double spreadOf(const SampleSizeSettings& s)
{
    switch (s.parameter) {
    case kProportions:
        return std::sqrt(s.proportion * (1 - s.proportion));
    case records::hyptest::kRates:
        return std::sqrt(s.rate);
    default:
        return s.sigma;
    }
}

// The deviation's size for a relative tolerance: the first n whose sample deviation falls
// outside sigma (1 -/+ percent) with a probability of at most 1 - confidence.
int deviationSizeForPercent(const SampleSizeSettings& s, double percent)
{
    if (!(percent > 0))
        return kNoSize;
    const double lo = percent >= 100 ? 0.0 : std::pow(1 - percent / 100, 2);
    const double hi = std::pow(1 + percent / 100, 2);
    const double allowed = 1 - s.confidence / 100;
    return firstSize(2, [&](int n) {
        const double df = n - 1;
        return mf::ChiSquareCdf(df * lo, df) + mf::ChiSquareUpperTail(df * hi, df) <= allowed;
    });
}

int meanSizeForTolerance(const SampleSizeSettings& s, const Risks& r, double tolerance)
{
    if (!(tolerance > 0))
        return kNoSize;
    const double ratio = s.sigma / tolerance;
    return refinedByT(sizeAtLeast(std::pow(r.za * ratio, 2), 2),
                      [&](int n) { return std::pow(tUpper(r.alpha, n) * ratio, 2); });
}

} // namespace

HypothesisInput PowerTestOf(const SampleSizeSettings& s, int n)
{
    HypothesisInput in;
    in.kind = s.parameter;
    in.alternative = s.alternative;
    in.alpha = 1 - s.confidence / 100;
    in.nullValue = nullValueOf(s);
    in.samples[0] = {n, s.mean, s.sigma, s.proportion, s.rate};
    return in;
}

int RequiredSampleSize(const SampleSizeSettings& s)
{
    if (s.mode == kGivenSize)
        return s.givenSize;
    const Risks r = risksOf(s);
    const double v = nullValueOf(s);
    switch (s.parameter) {
    case kMeans:
        if (s.mode == kTolerance)
            return meanSizeForTolerance(s, r, s.tolerance);
        if (s.mode == kPercent)
            return s.percent > 0 && s.mean != 0 ? meanSizeForTolerance(s, r, std::fabs(s.percent * s.mean / 100))
                                                : kNoSize;
        if (!(s.difference > 0))
            return kNoSize;
        return refinedByT(sizeAtLeast(std::pow((r.za + r.zb) * s.sigma / s.difference, 2), 2), [&](int n) {
            return std::pow((tUpper(r.alpha, n) + tUpper(r.beta, n)) * s.sigma / s.difference, 2);
        });
    case kDeviations: {
        if (s.mode == kTolerance)
            return deviationSizeForPercent(s, 100 * s.tolerance / s.sigma);
        if (s.mode == kPercent)
            return deviationSizeForPercent(s, s.percent);
        // The chi-square test's own power at the alternative deviation: the smallest n that
        // reaches the target.
        const double x = s.alternative == kLessThan ? s.sigma - s.difference : s.sigma + s.difference;
        if (!(s.difference > 0) || !(x > 0))
            return kNoSize;
        const PowerSettings curve{s.sigma, s.sigma};
        return firstSize(2, [&](int n) { return RejectionProbability(PowerTestOf(s, n), curve, x) >= s.power / 100; });
    }
    default: {
        const double spread = spreadOf(s);
        if (s.mode == kTolerance || s.mode == kPercent) {
            const double tolerance = s.mode == kTolerance ? s.tolerance : s.percent * v / 100;
            if (!(tolerance > 0))
                return kNoSize;
            return sizeAtLeast(std::pow(r.za * spread / tolerance, 2), 1);
        }
        const double d = s.difference;
        if (!(d > 0))
            return kNoSize;
        if (s.parameter == kProportions) {
            if (!(v + d < 1))
                return kNoSize;
            const double h = 2 * (std::asin(std::sqrt(v + d)) - std::asin(std::sqrt(v)));
            return sizeAtLeast(std::pow((r.za + r.zb) / h, 2), 1);
        }
        return sizeAtLeast(std::pow(r.za + r.zb, 2) * std::sqrt(v * (v + d)) / (d * d), 1);
    }
    }
}

double AchievedMargin(const SampleSizeSettings& s, int n)
{
    if (s.parameter == kDeviations || n < 1 || (s.parameter == kMeans && n < 2))
        return records::kMissing;
    const Risks r = risksOf(s);
    if (s.parameter == kMeans)
        return tUpper(r.alpha, n) * s.sigma / std::sqrt(static_cast<double>(n));
    return r.za * spreadOf(s) / std::sqrt(static_cast<double>(n));
}

SampleSizeSettings SampleSizeSettingsOf(const records::CProcDoc& record)
{
    SampleSizeSettings s;
    s.parameter = word(record, kOptParameter);
    s.givenSize = word(record, kOptGivenSize);
    s.alternative = word(record, kOptAlternative);
    s.mode = word(record, kOptMode);
    s.mean = record.optionValue(kValueMean);
    s.sigma = record.optionValue(kValueSigma);
    s.proportion = record.optionValue(kValueProportion);
    s.rate = record.optionValue(kValueRate);
    s.confidence = record.optionValue(kValueConfidence);
    s.difference = record.optionValue(kValueDifference);
    s.tolerance = record.optionValue(kValueTolerance);
    s.percent = record.optionValue(kValuePercent);
    s.power = record.optionValue(kValuePower);
    return s;
}

void StoreSampleSizeSettings(records::CProcDoc& record, const SampleSizeSettings& s)
{
    record.optionBlock1[kOptParameter] = s.parameter;
    record.optionBlock1[kOptGivenSize] = s.givenSize;
    record.optionBlock1[kOptAlternative] = s.alternative;
    record.optionBlock1[kOptMode] = s.mode;
    record.setOptionValue(kValueMean, s.mean);
    record.setOptionValue(kValueSigma, s.sigma);
    record.setOptionValue(kValueProportion, s.proportion);
    record.setOptionValue(kValueRate, s.rate);
    record.setOptionValue(kValueConfidence, s.confidence);
    record.setOptionValue(kValueDifference, s.difference);
    record.setOptionValue(kValueTolerance, s.tolerance);
    record.setOptionValue(kValuePercent, s.percent);
    record.setOptionValue(kValuePower, s.power);
}

void UseParameterDefaults(SampleSizeSettings& s)
{
    const double v = s.parameter == kMeans ? s.sigma : 0.1 * (s.parameter == kDeviations ? s.sigma : nullValueOf(s));
    s.difference = v;
    s.tolerance = v;
}

void DifferenceLimits(const SampleSizeSettings& s, double& low, double& high)
{
    constexpr double kLarge = 99999999.99, kSmall = 1e-10, kBelowOne = 0.9999999999;
    low = -kLarge;
    high = kLarge;
    if (s.parameter == kDeviations || s.parameter == records::hyptest::kRates)
        low = kSmall - nullValueOf(s);
    else if (s.parameter == kProportions) {
        low = kSmall - s.proportion;
        high = kBelowOne - s.proportion;
    }
}

bool PercentAllowed(const SampleSizeSettings& s) { return !(s.parameter == kMeans && s.mean == 0); }

void ComputeSampleSize(records::CProcDoc& record)
{
    record.optionBlock1[kOptSampleSize] = RequiredSampleSize(SampleSizeSettingsOf(record));
}

} // namespace duvale

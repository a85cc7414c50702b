/*
 * Finds the sample sizes that reach a wanted tolerance or power, first for one sample and then for
 * two samples or several means. Each Compute function unpacks a record's option blocks into a
 * settings struct, solves for the size and writes the result back to the record. Normal formulas
 * give the answer directly or a start, and a search then raises the size where the bound depends
 * on the size itself. kNoSize marks a request without an answer and passes through the helpers.
 * The power curve functions at the end share the test set-up in curveParts, which the size search
 * for two deviations also uses.
 */
#include "modules/basic2/samsize.h"

#include <cmath>
#include <functional>

#include "modules/framework/module_distributions.h"
#include "records/missing_value.h"
#include "resources/KIPLAR/kiplar_ids.h"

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
    // Written as a negated comparison so that NaN is refused too. The upper test keeps infinity
    // and huge values away from the conversion to int.
    if (!(bound >= 0) || bound > kLargestSampleSize)
        return kNoSize;
    // A bound of 15.2 gives 16, and 0.3 with least 2 gives 2.
    return std::max(least, static_cast<int>(std::ceil(bound)));
}

// The first n from `from` up to the largest size for which `enough` holds, `enough` holding for
// every n past the first: steps that double from `from`, then halving between the last two.
// kNoSize when even the largest does not do.
int firstSize(int from, const std::function<bool(int)>& enough)
{
    // Lets a start that sizeAtLeast has already refused pass through as no size.
    if (from == kNoSize || from > kLargestSampleSize)
        return kNoSize;
    long low = from, high = from;
    // If 7 is the first that does, a start at 2 tries 2, 3, 5 and 9; the halving then looks
    // between 6 and 9.
    for (long step = 1; !enough(static_cast<int>(high)); step *= 2) {
        if (high >= kLargestSampleSize)
            return kNoSize;
        // high has just failed, so the answer lies above it. This keeps low at the lowest size
        // still possible.
        low = high + 1;
        high = std::min<long>(kLargestSampleSize, high + step);
    }
    while (low < high) {
        const long middle = low + (high - low) / 2;
        if (enough(static_cast<int>(middle)))
            high = middle;
        else
            low = middle + 1;
    }
    return static_cast<int>(low);
}

// The t refinement of a normal start: n grows while it is below the bound its own degrees of
// freedom give.
int refinedByT(int start, const std::function<double(int)>& bound)
{
    // For tails below one half the t quantile lies beyond the normal one, so a tolerance bound
    // only grows from its normal start and searching upward misses nothing.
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
    // A confidence of 95 gives alpha 0.025 and za 1.96 when two-sided, and 0.05 and 1.645
    // otherwise. A power of 80 gives beta 0.2 and zb 0.84.
    r.alpha = (1 - s.confidence / 100) / (s.alternative == kNotEqual ? 2 : 1);
    r.beta = 1 - s.power / 100;
    r.za = -mf::InverseNormal(r.alpha);
    r.zb = -mf::InverseNormal(r.beta);
    return r;
}

// The upper t point for n - 1 degrees of freedom. It needs n of at least 2, which is why the
// searches for means start there.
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
    // One observation's standard deviation: a proportion of 0.5 gives 0.5, a rate of 4 gives 2.
    // Means and deviations use sigma.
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
    // From 100 percent on there is no lower limit; squaring a negative 1 - percent / 100 would
    // bring one back. 20 percent gives the squared limits 0.64 and 1.44.
    const double lo = percent >= 100 ? 0.0 : std::pow(1 - percent / 100, 2);
    const double hi = std::pow(1 + percent / 100, 2);
    const double allowed = 1 - s.confidence / 100;
    // (n - 1) s^2 / sigma^2 follows chi-square with n - 1 degrees of freedom, so both limits on
    // the ratio of variances are multiplied by df.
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
    // From t sigma / sqrt(n) <= tolerance. Sigma 10, tolerance 2 and 95 percent two-sided start at
    // 97, since 9.8^2 = 96.04, and the t quantile raises that to 99.
    return refinedByT(sizeAtLeast(std::pow(r.za * ratio, 2), 2),
                      [&](int n) { return std::pow(tUpper(r.alpha, n) * ratio, 2); });
}

} // namespace

HypothesisInput PowerTestOf(const SampleSizeSettings& s, int n)
{
    HypothesisInput in;
    in.kind = s.parameter;
    in.alternative = s.alternative;
    // The whole alpha goes in beside the alternative, not the halved one that Risks holds.
    in.alpha = 1 - s.confidence / 100;
    in.nullValue = nullValueOf(s);
    in.samples[0] = {n, s.mean, s.sigma, s.proportion, s.rate};
    return in;
}

double TrueSampleValue(const SampleSizeSettings& s)
{
    // A two-sided alternative is judged on the upper side.
    return s.alternative == kLessThan ? nullValueOf(s) - s.difference : nullValueOf(s) + s.difference;
}

int RequiredSampleSize(const SampleSizeSettings& s)
{
    // A given size is returned as it stands, without a look at the other settings.
    if (s.mode == kGivenSize)
        return s.givenSize;
    const Risks r = risksOf(s);
    const double v = nullValueOf(s);
    switch (s.parameter) {
    case kMeans:
        if (s.mode == kTolerance)
            return meanSizeForTolerance(s, r, s.tolerance);
        // A percentage of a zero mean is no tolerance, and a negative mean counts by its size.
        if (s.mode == kPercent)
            return s.percent > 0 && s.mean != 0 ? meanSizeForTolerance(s, r, std::fabs(s.percent * s.mean / 100))
                                                : kNoSize;
        if (!(s.difference > 0))
            return kNoSize;
        // Both risks enter here. Sigma 1, difference 0.5, 95 percent two-sided and power 80 start
        // at 32 from 31.4, and the t quantiles lead to 34.
        return refinedByT(sizeAtLeast(std::pow((r.za + r.zb) * s.sigma / s.difference, 2), 2), [&](int n) {
            return std::pow((tUpper(r.alpha, n) + tUpper(r.beta, n)) * s.sigma / s.difference, 2);
        });
    case kDeviations: {
        // The tolerance becomes a percentage of sigma: 1 with sigma 4 is 25 percent.
        if (s.mode == kTolerance)
            return deviationSizeForPercent(s, 100 * s.tolerance / s.sigma);
        if (s.mode == kPercent)
            return deviationSizeForPercent(s, s.percent);
        // The chi-square test's own power at the alternative deviation: the smallest n that
        // reaches the target.
        const double x = TrueSampleValue(s);
        // The power is taken at x, which a less-than alternative can push to 0 or below, where no
        // deviation exists.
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
            // A proportion of 0.5 with tolerance 0.05 at 95 percent two-sided gives 384.1, hence
            // 385. There is no t step here, so 1 is the least size.
            return sizeAtLeast(std::pow(r.za * spread / tolerance, 2), 1);
        }
        // At the true value the pane states, on the alternative's side of the null value.
        const double d = s.difference;
        const double x = TrueSampleValue(s);
        if (!(d > 0) || !(x > 0))
            return kNoSize;
        if (s.parameter == kProportions) {
            if (!(x < 1))
                return kNoSize;
            // On the arcsine scale the variance hardly depends on the proportion, so one distance
            // h serves for both values. x must be below 1, and above 0 as tested before.
            const double h = 2 * std::fabs(std::asin(std::sqrt(x)) - std::asin(std::sqrt(v)));
            return sizeAtLeast(std::pow((r.za + r.zb) / h, 2), 1);
        }
        // The geometric mean of the two rates stands for the variance. Rates 4 and 5 at 95 percent
        // two-sided and power 80 give 7.849 * 4.472 = 35.1, hence 36.
        return sizeAtLeast(std::pow(r.za + r.zb, 2) * std::sqrt(v * x) / (d * d), 1);
    }
    }
}

// The way back from RequiredSampleSize: the half width that n observations reach. Deviations have
// no such margin here, and a mean needs two observations for its t quantile; both cases give the
// missing value.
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
    // Choices and the given size come from the integer block, the real values through optionValue.
    // StoreSampleSizeSettings must name the same slots, or a setting would not survive being
    // stored and read back.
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
    // The computed size has a slot of its own that is not touched here, so it keeps its old value
    // until ComputeSampleSize runs.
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
    // Means start from a whole sigma, the others from a tenth of their own value: a sigma of 5
    // gives 5 for means and 0.5 for deviations.
    const double v = s.parameter == kMeans ? s.sigma : 0.1 * (s.parameter == kDeviations ? s.sigma : nullValueOf(s));
    s.difference = v;
    s.tolerance = v;
}

void DifferenceLimits(const SampleSizeSettings& s, double& low, double& high)
{
    // The limits keep the null value plus the difference inside the parameter's range: a
    // proportion of 0.3 allows from just above -0.3 to just below 0.7.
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
    // A request without an answer is stored as kNoSize, so it replaces an earlier size.
    record.optionBlock1[kOptSampleSize] = RequiredSampleSize(SampleSizeSettingsOf(record));
}

} // namespace duvale

namespace duvale {
namespace {

namespace mf = modframework;
using records::samsize::kNoSize;

// A total split by the allocation, each sample at least 2.
TwoSampleSizes splitTotal(double total, double f)
{
    TwoSampleSizes sizes;
    // Both parts round up, so the sum can exceed the total asked for: 11 split evenly gives 6 and
    // 6, total 12. Callers go by the sizes returned.
    const double n1 = std::max(2.0, std::ceil(total * f));
    const double n2 = std::max(2.0, std::ceil(total * (1 - f)));
    if (n1 > kLargestSampleSize || n2 > kLargestSampleSize)
        return {};
    sizes.n1 = static_cast<int>(n1);
    sizes.n2 = static_cast<int>(n2);
    sizes.total = sizes.n1 + sizes.n2;
    return sizes;
}

double spreadOf(const TwoSampleSizeSettings& s)
{
    // One common spread for both samples, taken from the single proportion, rate or sigma in the
    // settings.
    return s.comparison == kTwoProportions ? std::sqrt(s.proportion * (1 - s.proportion))
           : s.comparison == kTwoRates     ? std::sqrt(s.rate)
                                           : s.sigma;
}

// The smallest total from `start` (a multiple of `step` counted from it) whose split passes.
TwoSampleSizes firstTotal(double start, double f, double step, const std::function<bool(const TwoSampleSizes&)>& enough)
{
    if (!(start >= 0) || start > 2.0 * kLargestSampleSize)
        return {};
    // The search counts in units of step: start 2 with step 2 begins at m = 1, which stands for
    // the total 2.
    const int from = static_cast<int>(start / step);
    const int found = firstSize(from, [&](int m) {
        // A total whose split is too large counts as not enough, so the search ends without a size
        // instead of returning one beyond the limit.
        const TwoSampleSizes sizes = splitTotal(m * step, f);
        return sizes.total != kNoSize && enough(sizes);
    });
    return found == kNoSize ? TwoSampleSizes{} : splitTotal(found * step, f);
}

} // namespace

double TrueTwoSampleValue(const TwoSampleSizeSettings& s)
{
    // For deviations the difference is a share of the null ratio: 0.5 on a null ratio of 2 gives
    // 3. For the others it is added or taken away as it is.
    if (s.comparison == kTwoDeviations)
        return (1 + s.difference) * s.nullValue;
    const bool below = s.alternative == records::hyptest::kLessThan && s.comparison != kSeveralMeans;
    return below ? s.nullValue - s.difference : s.nullValue + s.difference;
}

TwoSampleSizes RequiredTwoSampleSizes(const TwoSampleSizeSettings& s)
{
    using records::samsize::kGivenSize;
    using records::samsize::kPercent;
    using records::samsize::kPower;
    const int k = s.groups;
    if (s.criterion == kGivenSize) {
        if (s.givenSize < 0)
            return {};
        // The given size counts per sample. If the total would be too large, the single sizes stay
        // and only the total becomes kNoSize.
        const long total = static_cast<long>(s.givenSize) * (s.comparison == kSeveralMeans ? k : 2);
        return {s.givenSize, s.givenSize, total > kLargestSampleSize * 2L ? kNoSize : static_cast<int>(total)};
    }
    // The allocation is the first sample's percentage of the total. Both samples need a share, so
    // 0 and 100 are refused.
    const double f = s.allocation / 100;
    if (!(f > 0 && f < 1) || (s.comparison == kSeveralMeans && k < 2))
        return {};
    // Several means are compared by a one-sided F test or a studentized range, so their alpha is
    // never halved.
    const bool halved = s.alternative == records::hyptest::kNotEqual && s.comparison != kSeveralMeans;
    const double alpha = (1 - s.confidence / 100) / (halved ? 2 : 1);
    const double beta = 1 - s.power / 100;
    const double za = -mf::InverseNormal(alpha), zb = -mf::InverseNormal(beta);
    const double spread = spreadOf(s);
    // 1 / n1 + 1 / n2 equals 1 / (total * share), so dividing by share turns a one-sample formula
    // into a total. An even split has share 0.25, four times the one-sample figure.
    const double share = f * (1 - f);
    double d = s.tolerance;
    // The percentage of a deviation ratio stays a plain fraction; for the others it is taken from
    // the null value. A null value of 0 leaves d = 0, which the test below refuses.
    if (s.criterion == kPercent)
        d = s.comparison == kTwoDeviations ? s.percent / 100
            : s.nullValue != 0             ? s.percent * std::fabs(s.nullValue) / 100
                                           : 0.0;
    const double delta = s.difference;
    const bool power = s.criterion == kPower;
    // A ratio of deviations may be detected below 1 too; other differences are positive.
    const bool detectable = s.comparison == kTwoDeviations ? 1 + delta > 0 && delta != 0 : delta > 0;
    if (power ? !detectable : !(d > 0))
        return {};
    switch (s.comparison) {
    case kTwoMeans: {
        const double target = power ? delta : d;
        const double z = power ? za + zb : za;
        const auto t = [&](int total) {
            return -mf::TQuantile(alpha, total - 2) + (power ? -mf::TQuantile(beta, total - 2) : 0.0);
        };
        // A deviation that is no positive number (the dialog refuses it; a Casebook file may hold
        // it) meets no t quantile: the search would step through every total.
        if (!(spread > 0 && std::isfinite(spread)))
            return {};
        // From the normal start, each split's total plus 2 until the t quantiles are met.
        double total = std::max(4.0, std::ceil(std::pow(z * spread / target, 2) / share));
        // Sigma 1, difference 1, an even split, 95 percent two-sided and power 80 start at 32. The
        // t quantiles for 30 degrees of freedom ask for 33.5, so 34 is tried next and passes as 17
        // and 17.
        while (total <= 2.0 * kLargestSampleSize) {
            const TwoSampleSizes n = splitTotal(total, f);
            if (n.total == kNoSize)
                break;
            if (n.total >= std::pow(t(n.total) * spread / target, 2) / share)
                return n;
            // Goes on from the total really reached, which rounding may have raised, so the same
            // split is not tested twice.
            total = n.total + 2;
        }
        return {};
    }
    case kTwoDeviations: {
        if (!power) {
            // A tolerance of the ratio relative to the null ratio.
            const double r = s.criterion == kPercent ? d : (s.nullValue != 0 ? d / std::fabs(s.nullValue) : 0.0);
            if (!(r > 0))
                return {};
            // F compares variances, so the limits are squared. A tolerance of 1 or more leaves no
            // lower limit.
            const double lo = r >= 1 ? 0.0 : (1 - r) * (1 - r), hi = (1 + r) * (1 + r);
            const double allowed = 1 - s.confidence / 100;
            return firstTotal(2, f, 2.0, [&](const TwoSampleSizes& n) {
                const double df1 = n.n1 - 1, df2 = n.n2 - 1;
                // The second term is the upper tail beyond hi: the reciprocal of an F value
                // follows F with its degrees of freedom exchanged.
                return mf::FDistCdf(lo, df1, df2) + mf::FDistCdf(1 / hi, df2, df1) <= allowed;
            });
        }
        // The F test's own power at the true ratio, as the power curve beside it draws it: the
        // smallest total whose split reaches the target.
        const double x = TrueTwoSampleValue(s);
        // n runs through the totals one by one. splitTotal keeps each sample at 2 or more, so both
        // degrees of freedom are at least 1.
        return firstTotal(2, f, 1.0,
                          [&](const TwoSampleSizes& n) { return TwoSampleSizePower(s, n, x) >= s.power / 100; });
    }
    case kTwoProportions:
    case kTwoRates: {
        // Valid for a tolerance or percentage. With power it is replaced below, so a zero d, which
        // makes it no finite number, does no harm there.
        double m = std::pow(za * spread / d, 2);
        if (power) {
            if (s.comparison == kTwoProportions) {
                // The two proportions lie evenly around the stated one: 0.5 with difference 0.2
                // compares 0.6 and 0.4. At 95 percent two-sided and power 80, m is 48.4 and an
                // even split needs 194, 97 in each sample.
                const double high = s.proportion + delta / 2, low = s.proportion - delta / 2;
                if (!(low >= 0 && high <= 1))
                    return {};
                m = std::pow((za + zb) / (2 * std::asin(std::sqrt(high)) - 2 * std::asin(std::sqrt(low))), 2);
            } else {
                // Keeps rate - delta above 0, as its square root is taken next.
                if (!(delta < s.rate))
                    return {};
                m = std::pow(za + zb, 2) * std::sqrt(s.rate + delta) * std::sqrt(s.rate - delta) / (delta * delta);
            }
        }
        // The division can give any size, so it is checked before splitTotal converts to int.
        const double total = std::max(2.0, std::ceil(m / share));
        return total > 2.0 * kLargestSampleSize ? TwoSampleSizes{} : splitTotal(total, f);
    }
    default: {
        // k means: each group's size, the total n k.
        const auto groups = [&](int n) {
            const long total = static_cast<long>(n) * k;
            return total > 2L * kLargestSampleSize ? TwoSampleSizes{} : TwoSampleSizes{n, n, static_cast<int>(total)};
        };
        int n = kNoSize;
        if (!power) {
            // Totals from the normal start in steps of k; each group gets the whole part of total / k.
            const double start = std::max(2.0 * k, std::ceil(2 * k * std::pow(za * spread / d, 2)));
            if (start > 2.0 * kLargestSampleSize)
                return {};
            // j counts steps of k added to the start. The start is at least 2 k, which leaves k or
            // more degrees of freedom for the studentized range.
            const int step = firstSize(0, [&](int j) {
                const double total = start + static_cast<double>(j) * k;
                const double q = mf::StudentizedRangeQuantile(total - k, k, 1 - alpha);
                return total >= 2 * k * std::pow(q * spread / (std::sqrt(2.0) * d), 2);
            });
            // The step is turned back into a total before it is divided among the groups: a total
            // of 16 for 3 groups gives 5 each.
            if (step != kNoSize)
                n = static_cast<int>(std::floor((start + static_cast<double>(step) * k) / k));
        } else {
            const double c = mf::ChiSquareUpperQuantile(alpha, k - 1);
            // An approximate size per group from the chi-square point. The max with 0 keeps a
            // small c from asking for the root of a negative number.
            const double start = std::ceil(2 * spread * spread * std::pow(zb + std::sqrt(std::max(0.0, c - k + 2)), 2) /
                                           (delta * delta));
            // The start is brought between 2 and the largest size before it becomes an int. The
            // search only looks upward from there.
            n = firstSize(static_cast<int>(std::max(2.0, std::min(start, 1.0 * kLargestSampleSize))), [&](int perGroup) {
                const double df2 = static_cast<double>(perGroup) * k - k;
                const double fc = mf::FQuantile(1 - alpha, k - 1, df2);
                // phi squared times k is the noncentrality that TwoSampleSizePower works with: 8
                // per group, k = 4 and delta equal to sigma give phi 1 and noncentrality 4.
                const double phi = std::sqrt(perGroup / (2.0 * k)) * std::fabs(delta) / spread;
                // The chance of staying below the critical value is the risk of missing the
                // difference, so it must not exceed beta.
                return mf::NoncentralFCdf(fc, k - 1, df2, phi) <= beta;
            });
        }
        return n == kNoSize ? TwoSampleSizes{} : groups(n);
    }
    }
}

double AchievedTwoSampleTolerance(const TwoSampleSizeSettings& s, const TwoSampleSizes& n)
{
    if (s.comparison == kTwoDeviations || n.n1 < 1 || n.n2 < 1)
        return records::kMissing;
    const bool halved = s.alternative == records::hyptest::kNotEqual && s.comparison != kSeveralMeans;
    const double alpha = (1 - s.confidence / 100) / (halved ? 2 : 1);
    // The standard error in units of the spread: two samples of 8 give 0.5.
    const double both = std::sqrt(1.0 / n.n1 + 1.0 / n.n2);
    switch (s.comparison) {
    case kTwoMeans:
        return n.total > 2 ? -mf::TQuantile(alpha, n.total - 2) * s.sigma * both : records::kMissing;
    case kSeveralMeans:
        // The half width for all pairs of means at once. The groups are taken as equal, so n1
        // stands for each of them.
        return n.total > s.groups && n.n1 >= 1
                   ? mf::StudentizedRangeQuantile(n.total - s.groups, s.groups, 1 - alpha) / std::sqrt(2.0) * s.sigma *
                         std::sqrt(2.0 / n.n1)
                   : records::kMissing;
    default:
        return -mf::InverseNormal(alpha) * spreadOf(s) * both;
    }
}

} // namespace duvale

namespace duvale {

namespace {

namespace mf = modframework;
namespace ss = records::samsize;

// What a test needs for its power curve. The critical values are on the test's own scale, t, F or
// normal. lower is set for deviations only, and se stays 0 for them.
struct CurveParts {
    double df1 = 0, df2 = 0;
    double upper = 0, lower = 0; // critical values
    double se = 0;
};

// Fills c for one comparison, and returns false if there are too few observations or the
// confidence leaves no tail. c may then be half filled and must not be used.
bool curveParts(const TwoSampleSizeSettings& s, const TwoSampleSizes& n, CurveParts& c)
{
    if (n.n1 == ss::kNoSize || n.n1 < 1 || n.n2 < 1)
        return false;
    const double a = 1 - s.confidence / 100;
    const double tail = s.alternative == records::hyptest::kNotEqual ? a / 2 : a;
    if (!(tail > 0 && tail < 1))
        return false;
    const double both = std::sqrt(1.0 / n.n1 + 1.0 / n.n2);
    switch (s.comparison) {
    case kTwoMeans:
        // The pooled degrees of freedom of the t test; df2 stays unused.
        c.df1 = n.n1 + n.n2 - 2;
        if (c.df1 < 1)
            return false;
        c.upper = -mf::TQuantile(tail, c.df1);
        c.se = s.sigma * both;
        return true;
    case kTwoDeviations:
        c.df1 = n.n1 - 1;
        c.df2 = n.n2 - 1;
        if (c.df1 < 1 || c.df2 < 1 || !(s.nullValue > 0))
            return false;
        // The upper F point taken as the reciprocal of the lower one with exchanged degrees of
        // freedom, so the small tail is used directly and not as 1 - tail.
        c.upper = 1 / mf::FQuantile(tail, c.df2, c.df1);
        c.lower = mf::FQuantile(tail, c.df1, c.df2);
        return true;
    case kSeveralMeans:
        c.df1 = s.groups - 1;
        c.df2 = n.total - s.groups;
        if (c.df1 < 1 || c.df2 < 1)
            return false;
        // The whole risk a sits in the upper tail, whatever the alternative says.
        c.upper = 1 / mf::FQuantile(a, c.df2, c.df1);
        c.se = s.sigma * both;
        return true;
    default:
        c.upper = -mf::InverseNormal(tail);
        c.se = (s.comparison == kTwoProportions ? std::sqrt(s.proportion * (1 - s.proportion)) : std::sqrt(s.rate)) * both;
        return true;
    }
}

double byAlternative(int alternative, double below, double above)
{
    // Both rejection areas are added unless the alternative names one side, so an unknown value
    // counts as two-sided.
    return alternative == records::hyptest::kLessThan ? below
           : alternative == records::hyptest::kGreaterThan ? above
                                                            : below + above;
}

} // namespace

bool TwoSampleSizeCurveRange(const TwoSampleSizeSettings& s, const TwoSampleSizes& n, PowerRange& range)
{
    CurveParts c;
    if (!curveParts(s, n, c))
        return false;
    if (s.comparison == kTwoDeviations) {
        // The true ratio of the deviations around the null ratio, as far as F's extremes reach.
        range = {s.nullValue * std::sqrt(mf::FQuantile(0.0001, c.df1, c.df2)),
                 s.nullValue / std::sqrt(mf::FQuantile(0.0001, c.df2, c.df1))};
    } else {
        range = {s.nullValue - 4 * c.se, s.nullValue + 4 * c.se};
    }
    // A zero standard error would give a range without width, and a quantile without a value would
    // give ends that are not finite; neither can be drawn.
    return std::isfinite(range.lower) && std::isfinite(range.upper) && range.lower < range.upper;
}

double TwoSampleSizePower(const TwoSampleSizeSettings& s, const TwoSampleSizes& n, double x)
{
    CurveParts c;
    if (!curveParts(s, n, c))
        return records::kMissing;
    switch (s.comparison) {
    case kTwoMeans: {
        // The distance from the null value in standard errors shifts the central t curve. At x
        // equal to the null value u is 0, and 95 percent two-sided gives 0.025 + 0.025 = 0.05, the
        // test's own risk.
        const double u = (x - s.nullValue) / c.se;
        return byAlternative(s.alternative, mf::TDistCdf(-(u + c.upper), c.df1), mf::TDistCdf(u - c.upper, c.df1));
    }
    case kTwoDeviations: {
        if (!(x > 0))
            return records::kMissing;
        // The observed F is the central one times rho2, so the lower critical value is divided by
        // rho2. The upper tail is again a lower tail with exchanged degrees of freedom.
        const double rho2 = std::pow(x / s.nullValue, 2);
        return byAlternative(s.alternative, mf::FDistCdf(c.lower / rho2, c.df1, c.df2),
                             mf::FDistCdf(rho2 / c.upper, c.df2, c.df1));
    }
    case kSeveralMeans: {
        // Two means lying x - nullValue apart and the others midway between them give this
        // noncentrality.
        const double ncp = n.n1 * std::pow(x - s.nullValue, 2) / (2 * s.sigma * s.sigma);
        return mf::NoncentralFUpperTail(c.upper, c.df1, c.df2, ncp);
    }
    default: {
        const double u = (x - s.nullValue) / c.se;
        return byAlternative(s.alternative, mf::NormalCdf(-(u + c.upper)), mf::NormalCdf(u - c.upper));
    }
    }
}

TwoSampleSizeSettings TwoSampleSizeSettingsOf(const records::CProcDoc& record)
{
    TwoSampleSizeSettings s;
    // The criterion sits in the slot that the one-sample settings call mode.
    // StoreTwoSampleSizeSettings must use the same slots for every field.
    s.comparison = record.optionBlock1[ss::kOptComparison];
    s.givenSize = record.optionBlock1[ss::kOptGivenSize];
    s.alternative = record.optionBlock1[ss::kOptAlternative];
    s.criterion = record.optionBlock1[ss::kOptMode];
    s.groups = record.optionBlock1[ss::kOptGroups];
    s.allocation = record.optionValue(ss::kValueAllocation);
    s.sigma = record.optionValue(ss::kValueSigma);
    s.proportion = record.optionValue(ss::kValueProportion);
    s.rate = record.optionValue(ss::kValueRate);
    s.confidence = record.optionValue(ss::kValueConfidence);
    s.difference = record.optionValue(ss::kValueDifference);
    s.tolerance = record.optionValue(ss::kValueTolerance);
    s.percent = record.optionValue(ss::kValuePercent);
    s.power = record.optionValue(ss::kValuePower);
    s.nullValue = record.optionValue(ss::kValueNull);
    return s;
}

void StoreTwoSampleSizeSettings(records::CProcDoc& record, const TwoSampleSizeSettings& s)
{
    // Only the settings are stored. The three computed sizes are left as they are until
    // ComputeTwoSampleSizes writes them.
    record.optionBlock1[ss::kOptComparison] = s.comparison;
    record.optionBlock1[ss::kOptGivenSize] = s.givenSize;
    record.optionBlock1[ss::kOptAlternative] = s.alternative;
    record.optionBlock1[ss::kOptMode] = s.criterion;
    record.optionBlock1[ss::kOptGroups] = s.groups;
    record.setOptionValue(ss::kValueAllocation, s.allocation);
    record.setOptionValue(ss::kValueSigma, s.sigma);
    record.setOptionValue(ss::kValueProportion, s.proportion);
    record.setOptionValue(ss::kValueRate, s.rate);
    record.setOptionValue(ss::kValueConfidence, s.confidence);
    record.setOptionValue(ss::kValueDifference, s.difference);
    record.setOptionValue(ss::kValueTolerance, s.tolerance);
    record.setOptionValue(ss::kValuePercent, s.percent);
    record.setOptionValue(ss::kValuePower, s.power);
    record.setOptionValue(ss::kValueNull, s.nullValue);
}

TwoSampleSizes TwoSampleSizesOf(const records::CProcDoc& record)
{
    // The values go in by position: first size, second size, total.
    return {record.optionBlock1[ss::kOptFirstSize], record.optionBlock1[ss::kOptSecondSize],
            record.optionBlock1[ss::kOptTotalSize]};
}

void UseComparisonDefaults(TwoSampleSizeSettings& s)
{
    // A sigma of 5 gives 0.5 for deviations and 5 for means; a proportion of 0.5 gives 0.1. The
    // percentage and the null value are left alone.
    const double v = s.comparison == kTwoDeviations   ? 0.1 * s.sigma
                     : s.comparison == kTwoProportions ? 0.2 * s.proportion
                     : s.comparison == kTwoRates       ? 0.1 * s.rate
                                                       : s.sigma;
    s.difference = v;
    s.tolerance = v;
}

void ComparisonDifferenceLimits(const TwoSampleSizeSettings& s, double& low, double& high)
{
    constexpr double kLarge = 99999999.99, kSmall = 1e-10, kBelowOne = 0.9999999999;
    low = -kLarge;
    high = kLarge;
    if (s.comparison == kTwoDeviations)
        low = kSmall - 1; // the alternative ratio 1 + difference stays positive
    else if (s.comparison == kTwoProportions) {
        // Keeps proportion plus difference strictly between 0 and 1, as the rate's limit below
        // keeps its sum above 0.
        low = kSmall - s.proportion;
        high = kBelowOne - s.proportion;
    } else if (s.comparison == kTwoRates)
        low = kSmall - s.rate;
}

void ComputeTwoSampleSizes(records::CProcDoc& record)
{
    const TwoSampleSizeSettings s = TwoSampleSizeSettingsOf(record);
    // Every size is written, so none stays from an earlier computation; a ratio of deviations is
    // positive.
    TwoSampleSizes n;
    // The negated test also catches NaN. n then keeps its default values, which are stored below
    // along with the error.
    if (s.comparison == kTwoDeviations && !(s.nullValue > 0))
        record.errorMessageId = resource_ids::kiplar::kInvalidData;
    else
        n = RequiredTwoSampleSizes(s);
    record.optionBlock1[ss::kOptTotalSize] = n.total;
    record.optionBlock1[ss::kOptFirstSize] = n.n1;
    record.optionBlock1[ss::kOptSecondSize] = n.n2;
}

} // namespace duvale

/*
 * Runs hypothesis tests for one or two samples from summary figures (size, mean, deviation,
 * proportion, rate) and computes the power curves that go with them. RunHypothesisTest sends the
 * input to the one- or two-sample routine, which returns estimate, P-value and interval.
 * PowerCurveRange and RejectionProbability each work out the critical values under the null value
 * first, then the x scale or the chance of rejecting at one true value. The last part keeps the
 * input in the record's options; storing it comes before the steps that set defaults from it.
 */
#include "modules/basic2/hyptest.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "modules/framework/module_distributions.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "records/missing_value.h"

namespace duvale {
namespace {

namespace mf = modframework;
using namespace records::hyptest;

constexpr double kMissing = records::kMissing;

// NaN and infinity count as missing too, so a division by zero or an overflow is caught wherever a
// figure is tested with this.
bool missing(double value) { return records::isMissing(value) || !std::isfinite(value); }

// A probability limited to 0 to 1; the missing value stays.
double limited(double p) { return missing(p) ? kMissing : std::clamp(p, 0.0, 1.0); }

// The P-value of the alternative from the two tails at the statistic; the two-sided one is twice
// the smaller tail.
double pValueOf(int alternative, double lower, double upper)
{
    // Both tails must be known, even for a one-sided alternative that uses just one. Two-sided,
    // tails of 0.03 and 0.97 give 0.06; the overlapping tails of a count, say 0.60 and 0.55, would
    // give 1.10 and are limited to 1.
    if (missing(lower) || missing(upper))
        return kMissing;
    switch (alternative) {
    case kLessThan:
        return limited(lower);
    case kGreaterThan:
        return limited(upper);
    default:
        return limited(2 * std::min(lower, upper));
    }
}

// The tail probability the interval leaves on each side it has.
double tailOf(const HypothesisInput& input) { return input.alternative == kNotEqual ? input.alpha / 2 : input.alpha; }

// t's quantile leaving `tail` above; the missing value outside 0 < tail < 1.
double tUpperQuantile(double tail, double df)
{
    // By the symmetry of t the upper quantile is the lower one with its sign changed, which spares
    // forming 1 - tail for a small tail. The normal quantile below does the same.
    return tail > 0 && tail < 1 ? -mf::TQuantile(tail, df) : kMissing;
}
double zUpperQuantile(double tail) { return tail > 0 && tail < 1 ? -mf::InverseNormal(tail) : kMissing; }

// The F quantile leaving `tail` below, and the one leaving it above (the lower of F(df2, df1)
// inverted, which keeps its digits); missing outside 0 < tail < 1.
double fLowerQuantile(double tail, double df1, double df2)
{
    return tail > 0 && tail < 1 ? mf::FQuantile(tail, df1, df2) : kMissing;
}
double fUpperQuantile(double tail, double df1, double df2)
{
    const double q = fLowerQuantile(tail, df2, df1);
    return missing(q) || q <= 0 ? kMissing : 1 / q;
}

// The chi-square quantiles leaving `tail` below and above.
double chiLowerQuantile(double tail, double df) { return tail > 0 && tail < 1 ? mf::ChiSquareQuantile(tail, df) : kMissing; }
double chiUpperQuantile(double tail, double df)
{
    return tail > 0 && tail < 1 ? mf::ChiSquareUpperQuantile(tail, df) : kMissing;
}

double ratio(double numerator, double denominator)
{
    // A denominator of zero or less gives the missing value, so a quantile of 0 leaves a bound
    // missing instead of infinite.
    return missing(numerator) || missing(denominator) || denominator <= 0 ? kMissing : numerator / denominator;
}

// An interval d -/+ h; the missing value where h is.
void symmetricInterval(HypothesisResult& result, double h)
{
    result.halfWidth = h;
    result.lowerBound = missing(h) ? kMissing : result.estimate - h;
    result.upperBound = missing(h) ? kMissing : result.estimate + h;
}

// The one-sided interval of a deviation or a variance ratio keeps only the bound it shows.
void keepShownBound(HypothesisResult& result, int alternative)
{
    // The alternative "less than" keeps the upper bound, "greater than" the lower one, and a
    // two-sided test both. The intervals for means, proportions and rates do not pass through here
    // and keep both bounds.
    if (alternative == kLessThan)
        result.lowerBound = kMissing;
    else if (alternative == kGreaterThan)
        result.upperBound = kMissing;
}

HypothesisResult oneSampleTest(const HypothesisInput& input)
{
    HypothesisResult result;
    const Sample& s = input.samples[0];
    const double n = s.n;
    const double tail = tailOf(input);
    switch (input.kind) {
    case kMeans: {
        result.estimate = s.mean;
        // The estimate is already set and is still reported; a deviation from fewer than two
        // values has no degrees of freedom to test with.
        if (s.n < 2) {
            result.tooSmall = true;
            break;
        }
        result.df = n - 1;
        const double se = s.sigma / std::sqrt(n);
        // Mean 5.2 against 5 with deviation 1 and n = 25 gives an error of 0.2, so t = 1 with 24
        // degrees of freedom. At alpha 0.05 two-sided the quantile is about 2.064 and the half
        // width about 0.413.
        result.statistic = (s.mean - input.nullValue) / se;
        result.pValue = pValueOf(input.alternative, mf::TDistCdf(result.statistic, result.df),
                                 mf::TDistCdf(-result.statistic, result.df));
        const double t = tUpperQuantile(tail, result.df);
        symmetricInterval(result, missing(t) ? kMissing : t * se);
        break;
    }
    case kDeviations: {
        result.estimate = s.sigma;
        if (s.n < 2) {
            result.tooSmall = true;
            break;
        }
        result.df = n - 1;
        const double variance = s.sigma * s.sigma;
        // Deviation 2 against 1.5 with n = 10 gives 4 / 2.25 * 9 = 16, compared with chi-square on
        // 9 degrees of freedom.
        result.statistic = variance / (input.nullValue * input.nullValue) * result.df;
        result.pValue = pValueOf(input.alternative, mf::ChiSquareCdf(result.statistic, result.df),
                                 mf::ChiSquareUpperTail(result.statistic, result.df));
        const auto limit = [&](double q) {
            const double v = ratio(variance * result.df, q);
            return missing(v) ? kMissing : std::sqrt(v);
        };
        // The quantile is the divisor, so the upper quantile yields the lower bound and the lower
        // quantile the upper bound. The limits are formed for the variance and their square root
        // is taken for the deviation.
        result.lowerBound = limit(chiUpperQuantile(tail, result.df));
        result.upperBound = limit(chiLowerQuantile(tail, result.df));
        keepShownBound(result, input.alternative);
        break;
    }
    case kProportions: {
        result.estimate = s.proportion;
        const double x = n * s.proportion;
        // The P-value needs a whole count while the limits below use x as it is: n = 30 with
        // proportion 0.25 gives x = 7.5 and k = 8. The statistic is not set here, since the tails
        // are exact.
        const double k = std::floor(x + 0.5);
        const double p0 = input.nullValue;
        result.pValue =
            pValueOf(input.alternative, mf::BinomialLowerTail(k, n, p0), mf::BinomialUpperTail(k, n, p0));
        // The exact (beta) limits of x successes in n, x a real number; none below 0 or above n.
        const bool inside = tail > 0 && tail < 1;
        // The ends x = 0 and x = n are answered directly, because one parameter of the beta
        // distribution would be 0 there.
        result.lowerBound = !inside ? kMissing : x <= 0 ? 0.0 : mf::InverseIncompleteBeta(tail, x, n - x + 1);
        result.upperBound = !inside ? kMissing : x >= n ? 1.0 : 1 - mf::InverseIncompleteBeta(tail, n - x, x + 1);
        break;
    }
    case kRates: {
        result.estimate = s.rate;
        const double x = n * s.rate;
        const double k = std::floor(x + 0.5);
        const double mean = n * input.nullValue;
        result.pValue = pValueOf(input.alternative, mf::PoissonLowerTail(k, mean), mf::PoissonUpperTail(k, mean));
        const bool inside = tail > 0 && tail < 1;
        // Exact Poisson limits through chi-square. With n = 10 and rate 0.5, x is 5, so the lower
        // limit uses 10 degrees of freedom and the upper 12, both divided by 20: about 0.162 and
        // 1.167 at a tail of 0.025. With x = 0 the lower quantile would have no degrees of
        // freedom, hence the direct 0.
        result.lowerBound = !inside ? kMissing : x <= 0 ? 0.0 : chiLowerQuantile(tail, 2 * x) / (2 * n);
        result.upperBound = !inside ? kMissing : chiUpperQuantile(tail, 2 * (x + 1)) / (2 * n);
        break;
    }
    default:
        break;
    }
    return result;
}

// The means test's standard error and degrees of freedom from two deviations: pooled, or
// Welch's, kept fractional. No test (df 0) from a sample of one.
std::pair<double, double> meansError(double sigma1, double sigma2, double n1, double n2, bool pooled)
{
    if (pooled) {
        // Pooling needs three values in all, so sizes 1 and 2 pass with 1 degree of freedom; the
        // unpooled form below needs two in each sample. Deviations 2 and 3 with 10 values each
        // pool to a variance of 6.5.
        const double df = n1 + n2 - 2;
        if (df < 1)
            return {kMissing, 0};
        const double pooledVariance = ((n1 - 1) * sigma1 * sigma1 + (n2 - 1) * sigma2 * sigma2) / df;
        return {std::sqrt(pooledVariance * (1 / n1 + 1 / n2)), df};
    }
    if (n1 < 2 || n2 < 2)
        return {kMissing, 0};
    const double a = sigma1 * sigma1 / n1;
    const double b = sigma2 * sigma2 / n2;
    // The first sample's share of the squared error weights the degrees of freedom. Deviations 2
    // and 3 with 10 values each give a = 0.4, b = 0.9 and c = 0.308, hence about 15.7 degrees of
    // freedom where pooling has 18.
    const double c = a / (a + b);
    return {std::sqrt(a + b), 1 / (c * c / (n1 - 1) + (1 - c) * (1 - c) / (n2 - 1))};
}

HypothesisResult twoSampleTest(const HypothesisInput& input)
{
    HypothesisResult result;
    const Sample& one = input.samples[0];
    const Sample& two = input.samples[1];
    const double n1 = one.n, n2 = two.n;
    const double tail = tailOf(input);
    const double h0 = input.nullValue;
    switch (input.kind) {
    case kMeans: {
        result.estimate = one.mean - two.mean;
        const auto [se, df] = meansError(one.sigma, two.sigma, n1, n2, input.equalVariances);
        // A missing error is how meansError reports samples too small for the chosen form.
        if (missing(se)) {
            result.tooSmall = true;
            break;
        }
        result.df = df;
        result.statistic = (result.estimate - h0) / se;
        result.pValue =
            pValueOf(input.alternative, mf::TDistCdf(result.statistic, df), mf::TDistCdf(-result.statistic, df));
        const double t = tUpperQuantile(tail, df);
        symmetricInterval(result, missing(t) ? kMissing : t * se);
        break;
    }
    case kDeviations: {
        if (n1 < 2 || n2 < 2) {
            result.tooSmall = true;
            break;
        }
        result.df = n1 - 1;
        result.df2 = n2 - 1;
        const double observed = one.sigma * one.sigma / (two.sigma * two.sigma);
        result.estimate = observed;
        result.statistic = ratio(observed, h0);
        // A null ratio of 0 or less leaves no statistic and no P-value, but the interval below
        // does not depend on it and is still computed.
        if (missing(result.statistic)) {
            result.pValue = kMissing;
        } else {
            const double f = result.statistic;
            // The upper tail of F is the lower tail of 1 / f with the degrees of freedom
            // exchanged, which keeps the digits of a small tail. At f = 0 the whole distribution
            // lies above, so the tail is 1.
            result.pValue = pValueOf(input.alternative, mf::FDistCdf(f, result.df, result.df2),
                                     f > 0 ? mf::FDistCdf(1 / f, result.df2, result.df) : 1.0);
        }
        result.lowerBound = ratio(observed, fUpperQuantile(tail, result.df, result.df2));
        result.upperBound = ratio(observed, fLowerQuantile(tail, result.df, result.df2));
        keepShownBound(result, input.alternative);
        break;
    }
    case kProportions:
    case kRates: {
        const bool proportions = input.kind == kProportions;
        const double a = proportions ? one.proportion : one.rate;
        const double b = proportions ? two.proportion : two.rate;
        result.estimate = a - b;
        const double pooled = (a * n1 + b * n2) / (n1 + n2);
        // The interval uses the separate error whatever the null value is. Proportions 0.5 and 0.3
        // from 100 values each give se = 0.0678, while the pooled 0.4 gives se0 = 0.0693 and a
        // statistic of about 2.89.
        const double se = proportions ? std::sqrt(a * (1 - a) / n1 + b * (1 - b) / n2) : std::sqrt(a / n1 + b / n2);
        const double se0 = std::sqrt((proportions ? pooled * (1 - pooled) : pooled) * (1 / n1 + 1 / n2));
        // Under a null difference of 0 the samples share one figure: the pooled error.
        result.statistic = (result.estimate - h0) / (h0 == 0 ? se0 : se);
        result.pValue =
            pValueOf(input.alternative, mf::NormalUpperTail(-result.statistic), mf::NormalUpperTail(result.statistic));
        const double z = zUpperQuantile(tail);
        symmetricInterval(result, missing(z) ? kMissing : z * se);
        // The normal approximation is flagged, not refused: the results stay. Proportion 0.5 with
        // n = 100 gives exactly 25 and is still flagged; a rate is judged by its count n * f
        // alone.
        const auto small = [&](double n, double f) { return (proportions ? n * f * (1 - f) : n * f) <= 25; };
        result.approximationWarning = small(n1, a) || small(n2, b);
        break;
    }
    default:
        break;
    }
    return result;
}

// The power curve's ingredients: the error at the null value and the degrees of freedom, and
// the critical values of the alternative (both sides for a two-sided test).
struct Critical {
    // Stays missing where the samples are too small for means, which is how criticalValues knows
    // to refuse.
    double se = kMissing;
    double df = 0, df2 = 0;
    double upper = kMissing; // t or z; F and chi-square above
    double lower = kMissing; // F and chi-square below; the count's lower critical count
    double upperCount = kMissing;
};

bool criticalValues(const HypothesisInput& input, const PowerSettings& settings, Critical& c)
{
    const Sample& one = input.samples[0];
    const Sample& two = input.samples[1];
    const double n1 = one.n, n2 = two.n;
    const double tail = tailOf(input);
    switch (input.kind) {
    case kMeans: {
        // The deviations come from the plot settings and not from the samples, so the curve can be
        // drawn for assumed values; only the sizes are the samples'. With equal variances the one
        // plot parameter serves both samples.
        if (input.twoSamples) {
            const auto [se, df] =
                meansError(settings.plotParameter, input.equalVariances ? settings.plotParameter : settings.plotSigma2,
                           n1, n2, input.equalVariances);
            c.se = se;
            c.df = df;
        } else if (one.n >= 2) {
            c.se = settings.plotParameter / std::sqrt(n1);
            c.df = n1 - 1;
        }
        if (missing(c.se))
            return false;
        // Success here does not promise a critical value: a tail outside 0 to 1 leaves it missing.
        // The range needs only the error, and RejectionProbability tests the critical value
        // itself.
        c.upper = tUpperQuantile(tail, c.df);
        return true;
    }
    case kDeviations:
        if (one.n < 2 || (input.twoSamples && two.n < 2))
            return false;
        c.df = n1 - 1;
        c.df2 = n2 - 1;
        if (input.twoSamples) {
            c.upper = fUpperQuantile(tail, c.df, c.df2);
            c.lower = fLowerQuantile(tail, c.df, c.df2);
        } else {
            c.upper = chiUpperQuantile(tail, c.df);
            c.lower = chiLowerQuantile(tail, c.df);
        }
        return true;
    default:
        if (input.twoSamples) {
            const double p = settings.plotParameter;
            // The plot parameter stands for the common proportion or rate of both samples. This
            // error sets the width of the x scale; the curve works out its own at each x.
            c.se = std::sqrt((input.kind == kProportions ? p * (1 - p) : p) * (1 / n1 + 1 / n2));
            c.upper = zUpperQuantile(tail);
        } else {
            // Counts are whole numbers, so each tail holds at most the wanted probability. For a
            // null proportion of 0.5, n = 100 and tail 0.025, the lower count is 39 (lower tail
            // 0.018, while 40 has 0.028) and the upper count is 59.
            const double q = input.kind == kProportions ? BinomialQuantile(tail, input.nullValue, n1)
                                                        : PoissonQuantile(tail, input.nullValue, n1);
            c.lower = q;
            c.upperCount = input.kind == kProportions ? BinomialQuantile(1 - tail, input.nullValue, n1)
                                                      : PoissonQuantile(1 - tail, input.nullValue, n1);
        }
        return true;
    }
}

// The rejection probability from the probabilities below the lower and above the upper
// critical value, by the alternative.
double rejection(int alternative, double below, double above)
{
    if (missing(below) || missing(above))
        return kMissing;
    return alternative == kLessThan ? below : alternative == kGreaterThan ? above : below + above;
}

} // namespace

HypothesisResult RunHypothesisTest(const HypothesisInput& input)
{
    // Samples too small keep their estimate, if one was set, and have every figure of the test and
    // interval blanked, so that no default number is shown as a result.
    HypothesisResult result = input.twoSamples ? twoSampleTest(input) : oneSampleTest(input);
    if (result.tooSmall)
        result.statistic = result.pValue = result.lowerBound = result.upperBound = result.halfWidth = kMissing;
    return result;
}

double BinomialQuantile(double q, double p, double n)
{
    const double k = mf::BinomialInverse(std::min(q, 1.0), n, p);
    // Gives the last count whose lower tail does not exceed q, stepping back one when the inverse
    // overshoots. With n = 2 and p = 0.5 the lower tails are 0.25, 0.75 and 1, so q = 0.5 gives 0,
    // and q = 0.05 gives -1, meaning no count qualifies.
    return missing(k) || q < 0 ? kMissing : q >= 1 ? n : mf::BinomialLowerTail(k, n, p) <= q ? k : k - 1;
}

double PoissonQuantile(double q, double rate, double n)
{
    const double k = mf::PoissonInverse(q, n * rate);
    // As for the binomial, except that q = 1 has no answer, because a Poisson count has no largest
    // value.
    return missing(k) || q >= 1 ? kMissing : mf::PoissonLowerTail(k, n * rate) <= q ? k : k - 1;
}

} // namespace duvale

namespace duvale {

bool PowerCurveRange(const HypothesisInput& input, const PowerSettings& settings, PowerRange& range)
{
    Critical c;
    if (!criticalValues(input, settings, c))
        return false;
    const double h0 = input.nullValue;
    const double n = input.samples[0].n;
    if (input.kind == kMeans || (input.twoSamples && input.kind != kDeviations)) {
        // Four standard errors on each side of the null value take in the part where the curve
        // rises.
        range = {h0 - 4 * c.se, h0 + 4 * c.se};
    } else if (input.kind == kDeviations) {
        // A variance ratio runs from 0 to ten times the null ratio. A single deviation runs
        // between the values whose squared ratio to the null value, times the degrees of freedom,
        // leaves 0.0001 in either tail.
        if (input.twoSamples)
            range = {0, 10 * h0};
        else
            range = {h0 * std::sqrt(mf::ChiSquareQuantile(0.0001, c.df) / c.df),
                     h0 * std::sqrt(mf::ChiSquareUpperQuantile(0.0001, c.df) / c.df)};
    } else {
        if (missing(c.lower) || missing(c.upperCount))
            return false;
        // Three times the distance from the null value to each rejection region. With null
        // proportion 0.5, n = 100 and counts 39 and 59, the ends are 0.5 - 3 * 0.11 = 0.17 and 0.5
        // + 3 * 0.11 = 0.83. Neither a proportion nor a rate may go below 0.
        range = {std::max(0.0, h0 - 3 * (h0 - c.lower / n)), h0 + 3 * ((c.upperCount + 2) / n - h0)};
        if (input.kind == kProportions)
            range.upper = std::min(range.upper, 1.0);
    }
    return std::isfinite(range.lower) && std::isfinite(range.upper);
}

double RejectionProbability(const HypothesisInput& input, const PowerSettings& settings, double x)
{
    Critical c;
    if (!criticalValues(input, settings, c))
        return kMissing;
    const double h0 = input.nullValue;
    const int alternative = input.alternative;
    const Sample& one = input.samples[0];
    const Sample& two = input.samples[1];
    switch (input.kind) {
    case kMeans: {
        if (missing(c.upper))
            return kMissing;
        // The true value's distance from the null in standard errors shifts the t distribution. At
        // x = h0 the shift is 0 and each side gives its own tail, so a two-sided test at alpha
        // 0.05 returns 0.05.
        const double d = (x - h0) / c.se;
        return rejection(alternative, mf::TDistCdf(-c.upper - d, c.df), mf::TDistCdf(d - c.upper, c.df));
    }
    case kDeviations: {
        if (missing(c.upper) || missing(c.lower))
            return kMissing;
        if (input.twoSamples) {
            if (h0 <= 0 || x < 0)
                return kMissing;
            // At a true ratio of 0 every sample falls below the lower critical value.
            if (x == 0)
                return rejection(alternative, 1.0, 0.0);
            // The observed ratio divided by the true one follows F, so the critical values are
            // rescaled by rho. The upper side uses the reciprocal with exchanged degrees of
            // freedom, as the test does.
            const double rho = x / h0;
            return rejection(alternative, mf::FDistCdf(c.lower / rho, c.df, c.df2),
                             mf::FDistCdf(rho / c.upper, c.df2, c.df));
        }
        if (x <= 0)
            return kMissing;
        // Here x is a true deviation, not a variance, hence the squares. With a null of 1 and x =
        // 2, r is 0.25: the critical values shrink to a quarter and rejecting upwards becomes more
        // likely.
        const double r = h0 * h0 / (x * x);
        return rejection(alternative, mf::ChiSquareCdf(r * c.lower, c.df), mf::ChiSquareUpperTail(r * c.upper, c.df));
    }
    default: {
        if (input.twoSamples) {
            if (missing(c.upper))
                return kMissing;
            const double n1 = one.n, n2 = two.n;
            // Splits the difference x around the plot parameter so that the average weighted by
            // size stays equal to it. With 0.4, x = 0.2 and 100 values each, a is 0.5 and b is
            // 0.3.
            const double a = (settings.plotParameter * (n1 + n2) + x * n2) / (n1 + n2);
            const double b = a - x;
            const double v = input.kind == kProportions ? a * (1 - a) / n1 + b * (1 - b) / n2 : a / n1 + b / n2;
            // Written as a negation so that NaN is refused along with zero and negative variances,
            // which arise when x pushes a or b out of range.
            if (!(v > 0))
                return kMissing;
            const double d = (x - h0) / std::sqrt(v);
            return rejection(alternative, mf::NormalCdf(-c.upper - d), mf::NormalCdf(d - c.upper));
        }
        if (x < 0 || missing(c.lower) || missing(c.upperCount))
            return kMissing;
        const double n = one.n;
        // The upper count is the last with a lower tail of at most 1 - tail, so the count after it
        // still has an upper tail of at least `tail`; rejection starts at the second count above.
        // In the example of 39 and 59 that is 61, the mirror image of 39.
        if (input.kind == kProportions)
            return rejection(alternative, mf::BinomialLowerTail(c.lower, n, x),
                             mf::BinomialUpperTail(c.upperCount + 2, n, x));
        return rejection(alternative, mf::PoissonLowerTail(c.lower, n * x), mf::PoissonUpperTail(c.upperCount + 2, n * x));
    }
    }
}

} // namespace duvale

namespace duvale {
namespace {

int word(const records::CProcDoc& record, int index) { return record.optionBlock1[static_cast<std::size_t>(index)]; }
void setWord(records::CProcDoc& record, int index, int value) { record.optionBlock1[static_cast<std::size_t>(index)] = value; }

// The procedure code alone decides between one and two samples, so it must be in the record before
// any function below is used.
bool twoSampleRecord(const records::CProcDoc& record) { return record.procCode == kTwoSampleCode; }

} // namespace

HypothesisInput DefaultHypothesisInput(bool twoSamples)
{
    HypothesisInput input;
    input.twoSamples = twoSamples;
    input.nullValue = twoSamples ? 0.0 : 0.5;
    return input;
}

HypothesisInput HypothesisInputOf(const records::CProcDoc& record)
{
    HypothesisInput input;
    input.twoSamples = twoSampleRecord(record);
    input.kind = word(record, kOptTestKind);
    input.alternative = word(record, kOptAlternative);
    // A one-sample record never has its word for equal variances read; it counts as equal.
    input.equalVariances = !input.twoSamples || word(record, kOptEqualVariances) != 0;
    input.nullValue = record.optionValue(kValueNull);
    input.alpha = record.optionValue(kValueAlpha);
    for (int k = 0; k < (input.twoSamples ? 2 : 1); ++k) {
        Sample& s = input.samples[static_cast<std::size_t>(k)];
        // The second sample's values lie kSecondSample places after the first's in the option
        // values, while the two sizes are separate option words.
        const int at = k * kSecondSample;
        s.n = word(record, k == 0 ? kOptSampleSize : kOptSecondSampleSize);
        s.mean = record.optionValue(at + kValueMean);
        s.sigma = record.optionValue(at + kValueSigma);
        s.proportion = record.optionValue(at + kValueProportion);
        s.rate = record.optionValue(at + kValueRate);
    }
    return input;
}

void StoreHypothesisInput(records::CProcDoc& record, const HypothesisInput& input)
{
    // Alternative, alpha and the choice of equal variances are not written here: they are options
    // of their own, and storing new samples leaves them as they were.
    setWord(record, kOptTestKind, input.kind);
    record.setOptionValue(kValueNull, input.nullValue);
    for (int k = 0; k < (input.twoSamples ? 2 : 1); ++k) {
        const Sample& s = input.samples[static_cast<std::size_t>(k)];
        const int at = k * kSecondSample;
        setWord(record, k == 0 ? kOptSampleSize : kOptSecondSampleSize, s.n);
        record.setOptionValue(at + kValueMean, s.mean);
        record.setOptionValue(at + kValueSigma, s.sigma);
        record.setOptionValue(at + kValueProportion, s.proportion);
        record.setOptionValue(at + kValueRate, s.rate);
    }
}

void SetHypothesisDefaults(records::CProcDoc& record)
{
    setWord(record, kOptAlternative, kNotEqual);
    record.setOptionValue(kValueAlpha, 0.05);
    // A single sample's power curve starts from its own deviation; the plot settings of two
    // samples come from ResetPowerSettings.
    if (twoSampleRecord(record))
        setWord(record, kOptEqualVariances, 1);
    else
        record.setOptionValue(kValuePlotParameter, record.optionValue(kValueSigma));
}

PowerSettings PowerSettingsOf(const records::CProcDoc& record)
{
    return {record.optionValue(kValuePlotParameter), record.optionValue(kValuePlotSigma2)};
}

void ResetPowerSettings(records::CProcDoc& record)
{
    const HypothesisInput input = HypothesisInputOf(record);
    if (!input.twoSamples)
        return;
    const Sample& one = input.samples[0];
    const Sample& two = input.samples[1];
    const double n1 = one.n, n2 = two.n;
    switch (input.kind) {
    case kMeans:
        // The curve starts from the pooled deviation, for example 2.55 from deviations 2 and 3
        // with 10 values each. Two samples of one value have nothing to pool, so the first
        // deviation is taken instead of dividing by zero.
        if (input.equalVariances) {
            const double df = n1 + n2 - 2;
            const double pooled =
                df > 0 ? std::sqrt(((n1 - 1) * one.sigma * one.sigma + (n2 - 1) * two.sigma * two.sigma) / df)
                       : one.sigma;
            record.setOptionValue(kValuePlotParameter, pooled);
            record.setOptionValue(kValuePlotSigma2, pooled);
        } else {
            record.setOptionValue(kValuePlotParameter, one.sigma);
            record.setOptionValue(kValuePlotSigma2, two.sigma);
        }
        break;
    case kProportions:
        // The average weighted by size, which the power curve then holds fixed: 0.5 and 0.3 from
        // 100 values each give 0.4.
        record.setOptionValue(kValuePlotParameter, (one.proportion * n1 + two.proportion * n2) / (n1 + n2));
        break;
    case kRates:
        record.setOptionValue(kValuePlotParameter, (one.rate * n1 + two.rate * n2) / (n1 + n2));
        break;
    // Deviations need no plot setting, because their curve depends only on the sizes, the null
    // ratio and alpha.
    default:
        break;
    }
}

} // namespace duvale

/*
 * Fits a distribution to a sample and turns its fractions beyond the limits into Z-scores and
 * capability indices, then supplies intervals, tolerance limits and tests of the fit.
 * ComputeCapabilityOutcome runs first: the results it fills are what ComputeIndexIntervals and
 * FittedParameters read, and the prepared parameters then serve ComputeGoodnessOfFit. Functions
 * that take plain values drop the missing and infinite ones themselves, while those that take
 * ascending values count on the caller to have dropped and sorted them. What cannot be computed is
 * left as the missing value. The one state kept between calls is the last normal tolerance factor,
 * held per thread.
 */
#include "modules/quality/capability_compute.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <optional>
#include <vector>

#include "kit/sample_statistics.h"
#include "modules/framework/distribution_kinds.h"
#include "modules/framework/module_distributions.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/shapiro_wilk.h"
#include "modules/framework/tolerance_limits.h"
#include "records/missing_value.h"

namespace quental {
namespace {

namespace cap = records::capability;
namespace mf = modframework;
using records::isMissing;
using records::kMissing;

// The distance from the location of the smallest extreme value distribution down to its mean, in
// units of the scale. The fit adds it and the fitted mean subtracts it, so both must use the same
// digits for the sample mean to come back.
constexpr double kEulerGamma = 0.57721;

// An infinite number counts as absent too, so a limit of infinity is handled as a limit not given.
bool present(double value)
{
    return !isMissing(value) && std::isfinite(value);
}

// The values that are neither missing nor infinite: the values themselves where all of them are
// (no copy of a long column), else those of them copied into `own`.
std::span<const double> nonMissing(std::span<const double> values, std::vector<double>& own)
{
    // The result may point into `own`, so the caller's vector has to outlive the span and stay
    // unchanged while the span is in use.
    if (std::all_of(values.begin(), values.end(), present))
        return values;
    own.clear();
    own.reserve(values.size());
    for (const double v : values)
        if (present(v))
            own.push_back(v);
    return own;
}

// A plain cast: the distribution numbers of the record and the enumerators of DistributionKind
// have to keep the same order.
mf::DistributionKind kindOf(int distribution)
{
    return static_cast<mf::DistributionKind>(distribution);
}

// The normal score of a tail: the upper tail's from above, the lower tail's from below, so that
// a small tail keeps its digits; missing for a tail of 0 or 1, which has no finite score.
double scoreOfTail(double tail, bool upper)
{
    // Written as a negation so that a NaN tail is caught here as well.
    if (!(tail > 0.0 && tail < 1.0))
        return kMissing;
    // An upper tail of 0.00135 has the inverse normal -3 and is returned as 3; the same fraction
    // as a lower tail stays -3.
    const double z = mf::InverseNormal(tail);
    return upper ? -z : z;
}

// Needs the fitted parameters, the sample mean and both Z-scores in `r` beforehand. `multiple` is
// the full width in standard deviations and each one-sided index takes half of it. With limits 4
// and 16, a normal mean of 11, a standard deviation of 1 and a multiple of 6, Cp is 12 / 6 = 2,
// the upper index 5 / 3 = 1.67, the lower 7 / 3 = 2.33, and Cpk the smaller, 1.67.
void computeIndices(cap::Results& r, const CapabilityTargets& targets, int distribution, double multiple,
                    std::span<const double> values)
{
    r.indices.fill(kMissing);
    const bool upper = present(targets.upper);
    const bool lower = present(targets.lower);
    const bool normal = distribution == cap::kNormal;
    const double mean = r.fitParams[0];
    const double sd = r.fitParams[1];
    // A quotient that overflows or is undefined is stored as missing, so later tests with
    // isMissing alone are enough.
    const auto finite = [](double v) { return std::isfinite(v) ? v : kMissing; };
    if (normal) {
        if (upper && lower)
            r.indices[cap::kCp] = finite((targets.upper - targets.lower) / (multiple * sd));
        if (upper)
            r.indices[cap::kCpkUpper] = finite((targets.upper - mean) / (multiple * sd / 2));
        if (lower)
            r.indices[cap::kCpkLower] = finite((mean - targets.lower) / (multiple * sd / 2));
    } else {
        // A limit not given has a score of 0, not a missing one: the index needs the limit.
        const bool scoredUpper = upper && present(r.zUpper);
        // A limit that is given can still lack a score, when its tail came out as exactly 0 or 1;
        // its index and Cp then stay missing.
        const bool scoredLower = lower && present(r.zLower);
        if (scoredUpper && scoredLower)
            r.indices[cap::kCp] = (r.zUpper - r.zLower) / multiple;
        if (scoredUpper)
            r.indices[cap::kCpkUpper] = r.zUpper / (multiple / 2);
        // The lower score is below 0 while less than half of the distribution lies under the
        // limit, hence the change of sign: a score of -3 with a multiple of 6 gives 1.
        if (scoredLower)
            r.indices[cap::kCpkLower] = -r.zLower / (multiple / 2);
    }
    const double cpu = r.indices[cap::kCpkUpper];
    const double cpl = r.indices[cap::kCpkLower];
    // With both limits given but only one index computed, none of the branches applies and Cpk
    // stays missing, as the smaller of the two is not known.
    if (!isMissing(cpu) && !isMissing(cpl))
        r.indices[cap::kCpk] = std::min(cpu, cpl);
    else if (upper && !lower)
        r.indices[cap::kCpk] = cpu;
    else if (lower && !upper)
        r.indices[cap::kCpk] = cpl;
    if (!isMissing(r.indices[cap::kCp]) && r.indices[cap::kCp] != 0.0)
        r.indices[cap::kCr] = 1.0 / r.indices[cap::kCp];
    if (normal && upper && lower && values.size() > 1) {
        double sum = 0.0;
        for (const double v : values)
            sum += (v - targets.nominal) * (v - targets.nominal);
        // The spread about the nominal instead of the mean, so Cpm falls as the process drifts off
        // the nominal even when its standard deviation stays the same.
        const double tau = std::sqrt(sum / static_cast<double>(values.size() - 1));
        r.indices[cap::kCpm] = finite((targets.upper - targets.lower) / (multiple * tau));
    }
    if (upper && lower) {
        // K keeps its sign: above 0 when the centre lies over the nominal. With limits 4 and 16,
        // nominal 10 and centre 11 it is 1 / 6 = 0.17. The normal case takes the fitted mean,
        // which may be the user's own, the others the sample mean.
        const double centre = normal ? mean : r.sampleMean;
        r.indices[cap::kK] = finite((centre - targets.nominal) / ((targets.upper - targets.lower) / 2));
    }
}

// The normal tolerance factor, kept with its arguments and given again for the same ones. The
// two-sided factor's search integrates over the sample's chi-square at every factor it tries
// (milliseconds for a large sample), yet the factor depends on the proportion, the confidence,
// the sample size and the sides alone: a recomputation of changed values of the same count
// needs no new search.
std::optional<double> keptToleranceFactor(double proportion, double confidence, int sampleSize, int sides)
{
    struct Kept {
        std::uint64_t proportion = 0;
        std::uint64_t confidence = 0;
        int sampleSize = 0;
        int sides = 0;
        bool held = false;
        std::optional<double> factor;
    };
    // One entry for each thread, so no lock is needed; a call with other arguments replaces it.
    static thread_local Kept last;
    // Arguments are compared by their bits, so that even a NaN matches itself and does not start
    // the search again on each call.
    const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
    if (!last.held || last.proportion != bits(proportion) || last.confidence != bits(confidence) ||
        last.sampleSize != sampleSize || last.sides != sides) {
        // Cleared before the search and set last, so that an exception in between leaves no entry
        // that looks complete. A search without a result is kept like any other and not repeated.
        last.held = false;
        last.factor = mf::NormalToleranceFactor(proportion, confidence, sampleSize, sides);
        last.proportion = bits(proportion);
        last.confidence = bits(confidence);
        last.sampleSize = sampleSize;
        last.sides = sides;
        last.held = true;
    }
    return last.factor;
}

} // namespace

// Finds the shape alone by iteration, since the scale follows from the shape in closed form.
std::array<double, 2> FitWeibull(std::span<const double> values)
{
    std::vector<double> own;
    const std::span<const double> x = nonMissing(values, own);
    const auto n = static_cast<double>(x.size());
    // Tested before any logarithm is taken; two values are the least for the division by n - 1
    // below.
    if (x.size() < 2 || *std::min_element(x.begin(), x.end()) <= 0.0)
        return {kMissing, kMissing};
    // Powers of the values over their largest, so that x^k neither overflows nor underflows
    // all at once; the scale is put back at the end.
    const double top = *std::max_element(x.begin(), x.end());
    // Logs of the values over the largest, so none is above 0 and the largest value gives 0. Each
    // sum s0 then holds a term of 1 and can be divided by.
    std::vector<double> logs(x.size());
    double meanLog = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        logs[i] = std::log(x[i] / top);
        meanLog += logs[i];
    }
    meanLog /= n;
    double variance = 0.0;
    for (const double l : logs)
        variance += (l - meanLog) * (l - meanLog);
    variance /= n - 1;
    // Equal values have no spread in their logs and leave the shape undetermined; the negated test
    // also turns away NaN.
    if (!(variance > 0.0))
        return {kMissing, kMissing};
    // The moment start of the extreme-value form, then Newton's steps on the profile equation
    // 1/k - S1/S0 + mean log x = 0, whose left side falls with k; a step that would leave k
    // not above 0 is halved toward 0 instead.
    double k = 1.0 / std::sqrt(variance * 0.6079271018540267);
    double s0 = 0.0;
    for (int pass = 0; pass < 200; ++pass) {
        s0 = 0.0;
        double s1 = 0.0, s2 = 0.0;
        for (const double l : logs) {
            const double p = std::exp(k * l);
            s0 += p;
            s1 += p * l;
            s2 += p * l * l;
        }
        const double ratio = s1 / s0;
        // The weighted variance of the logs plus 1/k^2, which is minus the derivative of the
        // equation's left side. It is above 0, so the quotient below is added to k, not
        // subtracted.
        const double slope = s2 / s0 - ratio * ratio + 1.0 / (k * k);
        const double step = (1.0 / k - ratio + meanLog) / slope;
        if (!std::isfinite(step))
            return {kMissing, kMissing};
        const double next = k + step > 0.0 ? k + step : k / 2;
        // The tolerance is relative to k, near the last digits of a double. If 200 passes do not
        // reach it, the last k goes on to the checks at the end.
        const bool done = std::fabs(next - k) <= 1e-14 * k;
        k = next;
        if (done)
            break;
    }
    // Summed again because k moved after the last sum in the loop; the scale is the largest value
    // times (s0 / n)^(1/k).
    s0 = 0.0;
    for (const double l : logs)
        s0 += std::exp(k * l);
    const double scale = top * std::exp(std::log(s0 / n) / k);
    if (!std::isfinite(k) || !std::isfinite(scale) || !(scale > 0.0))
        return {kMissing, kMissing};
    return {k, scale};
}

// Checks the limits and the data, stores the sample statistics, settles the parameters, then
// derives the tails, scores and indices, in that order because each step reads the one before. An
// error returns at once with what was stored so far, the rest missing. Only the count of
// `ascending` is compared, so the caller must pass the same values, sorted.
CapabilityOutcome ComputeCapabilityOutcome(std::span<const double> values, const CapabilityTargets& targets,
                                           const CapabilitySettings& settings, std::span<const double> ascending)
{
    CapabilityOutcome out;
    cap::Results& r = out.results;
    // The fill writes the results as a row of doubles, so the fields of Results need to be
    // doubles; the assertion checks the total size only.
    static_assert(sizeof r % sizeof(double) == 0);
    std::fill_n(reinterpret_cast<double*>(&r), sizeof r / sizeof(double), kMissing);
    std::vector<double> own;
    const std::span<const double> x = nonMissing(values, own);
    if (x.empty()) {
        out.error = cap::kErrNoData;
        return out;
    }
    const bool upper = present(targets.upper);
    const bool lower = present(targets.lower);
    // One limit is enough, but the nominal is required and must lie strictly inside the limits
    // given.
    if (!present(targets.nominal) || (!upper && !lower) || (upper && !(targets.upper > targets.nominal)) ||
        (lower && !(targets.nominal > targets.lower)) || (upper && lower && !(targets.upper > targets.lower))) {
        out.error = cap::kErrTargets;
        return out;
    }
    // A number outside the known distributions is moved to the nearest one: -1 becomes 0.
    const int distribution = std::clamp(settings.distribution, 0, cap::kDistributionCount - 1);
    const auto [low, high] = std::minmax_element(x.begin(), x.end());
    // The order decides which error is shown: five equal values report too few values, and six
    // zeros under the Weibull report values not above 0, not equal ones.
    if (x.size() < 6)
        out.error = cap::kErrNotEnough;
    else if (distribution == cap::kExponential && *low < 0.0)
        out.error = cap::kErrNegative;
    else if ((distribution == cap::kLognormal || distribution == cap::kWeibull) && *low <= 0.0)
        out.error = cap::kErrNotPositive;
    else if (*low == *high)
        out.error = cap::kErrAllEqual;
    if (out.error != 0)
        return out;

    // The median from the values in order where the caller has them, else by selection here.
    const bool ordered = ascending.size() == x.size();
    orvan::StatisticRequests requests{};
    for (const int s : {orvan::kStatCount, orvan::kStatAverage, orvan::kStatStandardDeviation, orvan::kStatSkewness,
                        orvan::kStatKurtosis})
        requests[static_cast<std::size_t>(s)] = 1;
    // The median is not requested when the ordered values can supply it, which spares the
    // selection; SetQuartiles then puts it into `stats` before it is read.
    requests[orvan::kStatMedian] = ordered ? 0 : 1;
    orvan::StatisticResults stats = orvan::ComputeSummaryStatistics(x, requests);
    if (ordered) {
        const auto m = static_cast<int>(x.size());
        // The ranks count from 1, hence the subtraction when they index `ascending`.
        const std::array<int, 6> ranks = orvan::QuartileRanks(m);
        std::array<double, 6> orderStatistics{};
        for (std::size_t i = 0; i < ranks.size(); ++i)
            orderStatistics[i] = ascending[static_cast<std::size_t>(ranks[i] - 1)];
        orvan::SetQuartiles(m, orderStatistics, stats);
    }
    const auto n = static_cast<double>(x.size());
    r.sampleCount = n;
    r.sampleMean = stats[orvan::kStatAverage];
    r.sampleSd = stats[orvan::kStatStandardDeviation];
    r.sampleMedian = stats[orvan::kStatMedian];
    r.sampleSkewness = stats[orvan::kStatSkewness];
    r.sampleKurtosis = stats[orvan::kStatKurtosis];
    r.minimum = *low;
    r.maximum = *high;
    // Values that differ by very little can still have squared deviations that underflow to 0. A
    // standard deviation of 0 would divide the normal scores, so this ends like a sample of equal
    // values.
    if (!present(r.sampleSd) || !(r.sampleSd > 0.0)) {
        out.error = cap::kErrAllEqual;
        return out;
    }

    double p1 = settings.param1;
    double p2 = settings.param2;
    // A missing first parameter means that both are estimated, and a second one given alone is
    // overwritten. With the first given, both are taken as they stand.
    if (isMissing(p1)) {
        switch (distribution) {
        case cap::kExponential:
            p1 = r.sampleMean;
            p2 = kMissing;
            break;
        case cap::kExtremeValue:
            // By moments: the standard deviation of this distribution is pi / sqrt(6) times its
            // scale. A mean of 10 and a standard deviation of 1.2825 give a scale of about 1 and a
            // location of about 10.577.
            p2 = std::sqrt(6.0) * r.sampleSd / std::numbers::pi;
            p1 = r.sampleMean + kEulerGamma * p2;
            break;
        case cap::kLognormal: {
            // Fitted on the logs, then turned into the mean and standard deviation of the values
            // themselves, which is how the lognormal's parameters are held. A log mean of 0 and
            // log variance of 1 give 1.649 and 2.161; expm1 keeps the digits when the log variance
            // is small.
            double m = 0.0, v = 0.0;
            for (const double v0 : x)
                m += std::log(v0);
            m /= n;
            for (const double v0 : x)
                v += (std::log(v0) - m) * (std::log(v0) - m);
            v /= n - 1;
            p1 = std::exp(m + v / 2);
            p2 = std::sqrt(std::expm1(v) * std::exp(2 * m + v));
            break;
        }
        case cap::kWeibull: {
            const std::array<double, 2> fit = FitWeibull(x);
            p1 = fit[0];
            p2 = fit[1];
            break;
        }
        default:
            p1 = r.sampleMean;
            p2 = r.sampleSd;
        }
    }
    // Stored ahead of the checks because FittedParameters reads them from the results; a fit that
    // is then refused still carries them.
    r.fitParams = {p1, p2};
    const mf::DistributionParams params = FittedParameters(distribution, r);
    // The exponential has one parameter, so a missing second one is an error only for the others.
    if (!present(p1) || (distribution != cap::kExponential && !present(p2)) ||
        !mf::ValidDistributionParameters(kindOf(distribution), params)) {
        out.error = cap::kErrCannotFit;
        return out;
    }
    if (distribution == cap::kLognormal)
        r.logParams = {params[2], params[3]};
    switch (distribution) {
    case cap::kExtremeValue:
        r.fittedMean = p1 - kEulerGamma * p2;
        break;
    case cap::kWeibull:
        // The scale times Gamma(1 + 1/k), written as Gamma(1/k) / k. For a shape of 2 that is
        // 0.886 times the scale.
        r.fittedMean = std::exp(std::lgamma(1.0 / p1)) * p2 / p1;
        break;
    default:
        r.fittedMean = p1;
    }

    // A value exactly on a limit counts as within it. Two of 50 values above the upper limit give
    // 4 percent.
    double above = 0.0, below = 0.0;
    for (const double v : x) {
        above += upper && v > targets.upper ? 1.0 : 0.0;
        below += lower && v < targets.lower ? 1.0 : 0.0;
    }
    r.observedAbove = 100.0 * above / n;
    r.observedBelow = 100.0 * below / n;
    const mf::DistributionKind kind = kindOf(distribution);
    // The upper tail is asked for directly, as 1 minus the distribution function would lose the
    // digits of a tiny fraction. A limit not given has a tail of 0.
    const double tailAbove = upper ? mf::DistributionUpperTail(kind, params, targets.upper) : 0.0;
    const double tailBelow = lower ? mf::DistributionCdf(kind, params, targets.lower) : 0.0;
    // The normal scores come straight from the distances, so they stay finite where the tail
    // itself underflows to 0; the other distributions have only the tail to go by.
    if (distribution == cap::kNormal) {
        r.zUpper = upper ? (targets.upper - p1) / p2 : 0.0;
        r.zLower = lower ? (targets.lower - p1) / p2 : 0.0;
    } else {
        r.zUpper = upper ? scoreOfTail(tailAbove, true) : 0.0;
        r.zLower = lower ? scoreOfTail(tailBelow, false) : 0.0;
    }
    r.estimatedAbove = 100.0 * tailAbove;
    r.estimatedBelow = 100.0 * tailBelow;
    // The user's multiple applies to the normal distribution alone; the others use 6.
    const double multiple = distribution == cap::kNormal ? settings.sigmaMultiple : 6.0;
    computeIndices(r, targets, distribution, multiple, x);
    // After the indices, the 0 that stood for a limit not given becomes missing, while the
    // percentages on that side stay 0.
    if (!upper)
        r.zUpper = kMissing;
    if (!lower)
        r.zLower = kMissing;
    return out;
}

double CpmDegreesOfFreedom(double count, double a)
{
    // n (1 + a^2)^2 / (1 + 2 a^2) with the ratio taken first, so that a spread tiny beside the
    // distance to the nominal gives a large or endless count (about n a^2 / 2), never inf / inf.
    const double b = a * a;
    // Both forms are the same fraction, the first divided through by b, and it tends to 1/2 as b
    // grows without end. For 50 values and a = 1 the result is 50 * 2 * 2/3 = 66.7.
    const double ratio = b > 1 ? (1 + 1 / b) / (2 + 1 / b) : (1 + b) / (1 + 2 * b);
    return count * (1 + b) * ratio;
}

// Cp and Cpm get intervals from chi-square quantiles, Cpk from a normal approximation. An index
// that is missing in the results keeps a missing interval.
IndexIntervals ComputeIndexIntervals(const cap::Results& r, const CapabilityTargets& targets, double confidence)
{
    IndexIntervals out{{kMissing, kMissing}, {kMissing, kMissing}, {kMissing, kMissing}};
    const double alpha = 1.0 - confidence / 100.0;
    const double count = std::round(r.sampleCount);
    // Refuses confidences of 0 and 100 percent or beyond, and counts for which n - 1 would not be
    // above 0.
    if (!(alpha > 0.0 && alpha < 1.0) || !(count > 1.0))
        return out;
    const double z = -mf::InverseNormal(alpha / 2);
    // Beyond kNearEndlessDf a chi-square quantile over its degrees of freedom is 1 to the last
    // bit (it differs by about z sqrt(2 / df)); the quantile itself no longer has a double there.
    constexpr double kNearEndlessDf = 1e34;
    const auto chiRoot = [&](double p, double df) {
        return df > kNearEndlessDf ? 1.0 : std::sqrt(mf::ChiSquareQuantile(p, df) / df);
    };
    const auto chiUpperRoot = [&](double p, double df) {
        return df > kNearEndlessDf ? 1.0 : std::sqrt(mf::ChiSquareUpperQuantile(p, df) / df);
    };
    const double cp = r.indices[cap::kCp];
    // At 95 percent with 50 values, a Cp of 1.5 has the interval of about 1.20 to 1.80.
    if (!isMissing(cp))
        out.cp = {std::max(0.0, cp * chiRoot(alpha / 2, count - 1)), cp * chiUpperRoot(alpha / 2, count - 1)};
    const double cpk = r.indices[cap::kCpk];
    if (!isMissing(cpk)) {
        // The lower end is not cut off at 0 as for Cp, because Cpk is itself below 0 when the mean
        // lies beyond a limit. A Cpk of 1.2 from 50 values gives about 0.95 to 1.45 at 95 percent.
        const double half = z * std::sqrt(cpk * cpk / (2 * count - 2) + 1.0 / (9 * count));
        out.cpk = {cpk - half, cpk + half};
    }
    const double cpm = r.indices[cap::kCpm];
    if (!isMissing(cpm)) {
        // Reads the parameters as a mean and a standard deviation, which holds because
        // computeIndices forms Cpm for the normal distribution only.
        const double a = (r.fitParams[0] - targets.nominal) / r.fitParams[1];
        const double nu = CpmDegreesOfFreedom(count, a);
        out.cpm = {std::max(0.0, cpm * chiRoot(alpha / 2, nu)), cpm * chiUpperRoot(alpha / 2, nu)};
    }
    return out;
}

// The targets only choose the sides: both limits ask for a two-sided factor, one for a one-sided
// factor, and their values do not enter. A factor of 2.5 about a centre of 10 with a spread of 2
// gives 5 and 15.
ToleranceLimits ComputeNormalTolerance(double centre, double spread, int sampleSize, double proportion,
                                       double confidence, const CapabilityTargets& targets)
{
    ToleranceLimits out{kMissing, kMissing, kMissing};
    const bool upper = present(targets.upper);
    const bool lower = present(targets.lower);
    const std::optional<double> k =
        keptToleranceFactor(proportion / 100.0, confidence / 100.0, sampleSize, upper && lower ? 2 : 1);
    // No factor, or an endless one, leaves the factor and both limits missing.
    if (!k || !std::isfinite(*k))
        return out;
    out.factor = *k;
    if (upper)
        out.upper = centre + *k * spread;
    if (lower)
        out.lower = centre - *k * spread;
    return out;
}

FreeLimits ComputeFreeLimits(std::span<const double> ascending, int depth, bool proportionGiven, double confidence,
                             double proportion, const CapabilityTargets& targets)
{
    FreeLimits out{kMissing, kMissing, kMissing, kMissing};
    const auto n = static_cast<int>(ascending.size());
    const bool upper = present(targets.upper);
    const bool lower = present(targets.lower);
    // Covers the empty sample too, as no depth from 1 up fits into 0 values.
    if (depth < 1 || depth > n)
        return out;
    // With 100 values and a depth of 2 these are the second smallest (index 1) and the second
    // largest (index 98).
    double low = ascending[static_cast<std::size_t>(depth - 1)];
    double high = ascending[static_cast<std::size_t>(n - depth)];
    // A depth past the middle crosses the two: of 10 values at depth 8, `low` starts at index 7
    // and `high` at index 2.
    if (high < low)
        std::swap(low, high);
    if (upper)
        out.upper = high;
    if (lower)
        out.lower = low;
    // Both sides cut off from the same sample, so a depth of 2 counts as 4 with two limits and as
    // 2 with one.
    const int cut = upper && lower ? 2 * depth : depth;
    if (proportionGiven) {
        out.proportion = proportion;
        const std::optional<double> g = mf::OrderStatisticConfidence(n, cut, proportion / 100.0);
        out.confidence = g ? 100.0 * *g : kMissing;
    } else {
        out.confidence = confidence;
        const std::optional<double> p = mf::OrderStatisticCoverage(n, cut, confidence / 100.0);
        out.proportion = p ? 100.0 * *p : kMissing;
    }
    return out;
}

// The exponential's second parameter may be the missing value, so 0 is passed in its place.
mf::DistributionParams FittedParameters(int distribution, const cap::Results& results)
{
    // Only the lognormal has log parameters; no other kind may take them for its own (the
    // Weibull's threshold sits where the lognormal's location does).
    const mf::DistributionParams params{results.fitParams[0],
                                        distribution == cap::kExponential ? 0.0 : results.fitParams[1], 0.0, 0.0};
    return mf::PrepareDistributionParameters(kindOf(distribution), params);
}

// Each test has its own least sample size and is skipped below it. The given mean and standard
// deviation serve the chi-square test only; the skewness and kurtosis tests work from moments
// taken here.
NormalityTests ComputeNormalityTests(std::span<const double> values, double mean, double sd)
{
    NormalityTests t{};
    t.chiSquare = t.chiSquareP = t.w = t.wP = kMissing;
    t.skewnessZ = t.skewnessP = t.kurtosisZ = t.kurtosisP = kMissing;
    std::vector<double> own;
    const std::span<const double> x = nonMissing(values, own);
    const auto n = static_cast<double>(x.size());
    if (x.size() >= 30) {
        // The classes have equal probability under the normal distribution, so their bounds are
        // its quantiles at i / k. A sample of 100 gets ceil(23.66) = 24 classes with 4.17 expected
        // in each.
        const int k = std::min(100, static_cast<int>(std::ceil(3.7653 * std::pow(n - 1, 0.4))));
        std::vector<double> bounds;
        for (int i = 1; i < k; ++i)
            bounds.push_back(mean + sd * mf::InverseNormal(static_cast<double>(i) / k));
        std::vector<int> counts(static_cast<std::size_t>(k), 0);
        for (const double v : x) {
            // Finds the first bound not below the value, so a value equal to a bound falls in the
            // class under it, and one above all bounds in the last class.
            const auto at = std::lower_bound(bounds.begin(), bounds.end(), v);
            ++counts[static_cast<std::size_t>(at - bounds.begin())];
        }
        const double expected = n / k;
        double chi = 0.0;
        for (const int o : counts)
            chi += (o - expected) * (o - expected) / expected;
        t.classes = k;
        t.chiSquare = chi;
        // One degree of freedom goes to the fixed total and two to the mean and standard
        // deviation.
        t.chiSquareP = mf::ChiSquareUpperTail(chi, k - 3);
    }
    if (x.size() > 2000) {
        t.tooManyForShapiroWilk = true;
    } else if (const std::optional<mf::TestResult> sw = mf::ShapiroWilkTest(x)) {
        t.w = sw->statistic;
        t.wP = sw->pValue;
    } else {
        t.shapiroWilkFailed = true;
    }
    // Central moments with divisor n, about the mean of these values. An empty sample makes them
    // NaN, which the size tests below keep out of use.
    double m2 = 0.0, m3 = 0.0, m4 = 0.0, centre = 0.0;
    for (const double v : x)
        centre += v;
    centre /= n;
    for (const double v : x) {
        const double d = v - centre;
        m2 += d * d;
        m3 += d * d * d;
        m4 += d * d * d * d;
    }
    m2 /= n;
    m3 /= n;
    m4 /= n;
    const auto twoSided = [](double z) { return 2.0 * mf::NormalUpperTail(std::fabs(z)); };
    if (x.size() >= 8 && m2 > 0.0) {
        // D'Agostino's transformation of sqrt(b1), taken as its size.
        const double root = std::fabs(m3) / std::pow(m2, 1.5);
        // Carries no sign, so the resulting Z is not below 0 and does not tell which way the
        // sample leans; the two-sided P-value does not depend on it.
        const double y = root * std::sqrt((n + 1) * (n + 3) / (6 * (n - 2)));
        const double b = 3 * (n * n + 27 * n - 70) * (n + 1) * (n + 3) / ((n - 2) * (n + 5) * (n + 7) * (n + 9));
        const double w2 = std::sqrt(2 * (b - 1)) - 1;
        const double delta = 1 / std::sqrt(std::log(std::sqrt(w2)));
        const double alpha = std::sqrt(2 / (w2 - 1));
        const double z = delta * std::asinh(y / alpha);
        if (std::isfinite(z)) {
            t.skewnessZ = z;
            t.skewnessP = twoSided(z);
        }
    }
    if (x.size() >= 20 && m2 > 0.0) {
        // Anscombe and Glynn's transformation of b2; it does not exist where 1 + x sqrt(2 / (A - 4))
        // is not above 0 (a sample far flatter than normal).
        const double b2 = m4 / (m2 * m2);
        // The mean, and next the variance, that the kurtosis has in normal samples of this size;
        // for 20 values the mean is 2.714, not 3. They standardize b2 into xs.
        const double e = 3 * (n - 1) / (n + 1);
        const double v = 24 * n * (n - 2) * (n - 3) / ((n + 1) * (n + 1) * (n + 3) * (n + 5));
        const double xs = (b2 - e) / std::sqrt(v);
        const double s =
            6 * (n * n - 5 * n + 2) / ((n + 7) * (n + 9)) * std::sqrt(6 * (n + 3) * (n + 5) / (n * (n - 2) * (n - 3)));
        const double a = 6 + 8 / s * (2 / s + std::sqrt(1 + 4 / (s * s)));
        const double denominator = 1 + xs * std::sqrt(2 / (a - 4));
        if (denominator > 0.0) {
            const double q = (1 - 2 / a) / denominator;
            // Unlike the skewness score this one keeps its sign: a sample flatter than normal has
            // a smaller denominator, a larger q and so a Z below 0.
            const double z = ((1 - 2 / (9 * a)) - std::cbrt(q)) / std::sqrt(2 / (9 * a));
            if (std::isfinite(z)) {
                t.kurtosisZ = z;
                t.kurtosisP = twoSided(z);
            }
        }
    }
    return t;
}

HistogramLayout AutomaticHistogram(double minimum, double maximum, double count)
{
    const double margin = 0.05 * (maximum - minimum);
    double low = 0.0, high = 0.0, factor = 0.0;
    mf::ComputeNiceScale(minimum - margin, maximum + margin, low, high, factor);
    // 100 values give ceil(7.644) = 8 classes; a count below 1 is taken as 1, which gives a single
    // class.
    const int classes = std::max(1, static_cast<int>(std::ceil(1 + 3.322 * std::log10(std::max(count, 1.0)))));
    return {classes, low, high};
}

// Counts the values by class, merges the classes into rows for the chi-square test, and takes the
// Kolmogorov-Smirnov distances from the values themselves, so only the first test depends on the
// layout.
GoodnessOfFit ComputeGoodnessOfFit(std::span<const double> ascending, mf::DistributionKind kind,
                                   const mf::DistributionParams& params, const HistogramLayout& layout)
{
    GoodnessOfFit out;
    out.chiSquare = out.chiSquareP = kMissing;
    const auto c = static_cast<double>(ascending.size());
    const int k = std::max(layout.classes, 1);
    const double width = (layout.upper - layout.lower) / k;
    // The last edge is the upper limit itself, as the sum with k widths could miss it by rounding.
    const auto edge = [&](int i) { return i == k ? layout.upper : layout.lower + i * width; };
    // Observed and expected counts: below L, the classes, above U.
    int below = 0, above = 0;
    std::vector<int> observed(static_cast<std::size_t>(k), 0);
    for (const double v : ascending) {
        // Classes are open below and closed above, as the distribution function counts, so a value
        // on the lower limit belongs to the lower tail.
        if (v <= layout.lower) {
            ++below;
        } else if (v > layout.upper) {
            ++above;
        } else {
            // With limits 0 and 10 and 5 classes, the value 4 gives ceil(2) - 1 = 1, the class
            // from 2 to 4, and 4.1 gives class 2.
            int i = std::clamp(static_cast<int>(std::ceil((v - layout.lower) / width)) - 1, 0, k - 1);
            // Rounding may put a value one class off its edges.
            while (i > 0 && v <= edge(i))
                --i;
            while (i < k - 1 && v > edge(i + 1))
                ++i;
            ++observed[static_cast<std::size_t>(i)];
        }
    }
    std::vector<double> expected(static_cast<std::size_t>(k));
    for (int i = 0; i < k; ++i) {
        // The probability of a class from the tail it lies in, so that far classes keep digits.
        const double a = edge(i), b = edge(i + 1);
        const double lowerPart = mf::DistributionCdf(kind, params, b) - mf::DistributionCdf(kind, params, a);
        const double upperPart =
            mf::DistributionUpperTail(kind, params, a) - mf::DistributionUpperTail(kind, params, b);
        expected[static_cast<std::size_t>(i)] =
            c * (mf::DistributionCdf(kind, params, a) < 0.5 ? lowerPart : upperPart);
    }
    const double expectedBelow = c * mf::DistributionCdf(kind, params, layout.lower);
    const double expectedAbove = c * mf::DistributionUpperTail(kind, params, layout.upper);

    // Rows of expected counts of at least 5: the lower tail with the first classes it needs,
    // groups of classes, and the last classes with the upper tail.
    int next = 0;
    FitTableRow row{kMissing, layout.lower, below, expectedBelow};
    // Stops short of the last class, which is left for the upper tail's row; this first row can
    // therefore end with fewer than 5 expected.
    while (row.expected < 5.0 && next < k - 1) {
        row.observed += observed[static_cast<std::size_t>(next)];
        row.expected += expected[static_cast<std::size_t>(next)];
        row.upper = edge(next + 1);
        ++next;
    }
    out.rows.push_back(row);
    double used = row.expected;
    FitTableRow group{row.upper, row.upper, 0, 0.0};
    for (; next < k; ++next) {
        group.observed += observed[static_cast<std::size_t>(next)];
        group.expected += expected[static_cast<std::size_t>(next)];
        used += expected[static_cast<std::size_t>(next)];
        // `used` covers everything up to this class. With 100 values and 96 used, only 4 would
        // remain for the last row, so the open group is not closed but runs on through the
        // remaining classes into the upper tail.
        if (c - used < 5.0 || next == k - 1) {
            ++next;
            break;
        }
        if (group.expected >= 5.0) {
            group.upper = edge(next + 1);
            out.rows.push_back(group);
            group = FitTableRow{group.upper, group.upper, 0, 0.0};
        }
    }
    // Classes left after the early stop are added to the same open group before the tail joins it.
    for (; next < k; ++next) {
        group.observed += observed[static_cast<std::size_t>(next)];
        group.expected += expected[static_cast<std::size_t>(next)];
    }
    group.observed += above;
    group.expected += expectedAbove;
    group.upper = kMissing;
    out.rows.push_back(group);

    // One is taken off for the total and one for each fitted parameter: 8 rows give 5 for a
    // two-parameter distribution and 6 for the exponential.
    out.df = static_cast<int>(out.rows.size()) - (kind == mf::DistributionKind::Exponential ? 2 : 3);
    if (out.df >= 1) {
        double chi = 0.0;
        // A row with nothing expected is passed over, as it would divide by 0.
        for (const FitTableRow& r : out.rows)
            if (r.expected > 0.0)
                chi += (r.observed - r.expected) * (r.observed - r.expected) / r.expected;
        out.chiSquare = chi;
        out.chiSquareP = mf::ChiSquareUpperTail(chi, out.df);
    }

    out.dPlus = out.dMinus = 0.0;
    double f = 0.0;
    for (std::size_t j = 0; j < ascending.size(); ++j) {
        // Equal values (measurements to a few places have many) share their distribution
        // function's value.
        if (j == 0 || std::bit_cast<std::uint64_t>(ascending[j]) != std::bit_cast<std::uint64_t>(ascending[j - 1]))
            f = mf::DistributionCdf(kind, params, ascending[j]);
        // The sample's step function is j / c just before this value and (j + 1) / c at it, and
        // the largest gap can lie on either side of the jump. Among equal values the first decides
        // dMinus and the last dPlus.
        out.dMinus = std::max(out.dMinus, f - static_cast<double>(j) / c);
        out.dPlus = std::max(out.dPlus, static_cast<double>(j + 1) / c - f);
    }
    out.dn = std::max(out.dPlus, out.dMinus);
    // Kolmogorov's limiting distribution: the lower tail's series below 0.8, the upper tail's
    // above (taken directly, not as 1 minus the lower).
    const double sq = std::sqrt(c) * out.dn;
    // At 0.22 the series already lies within about 1e-10 of 1, and at 0 it would divide by 0. Past
    // 3.15 the further terms are too small to change a double, so one is enough.
    if (sq < 0.22)
        out.kolmogorovP = 1.0;
    else if (sq <= 0.8)
        out.kolmogorovP =
            1.0 - std::sqrt(2 * std::numbers::pi) / sq * std::exp(-std::numbers::pi * std::numbers::pi / (8 * sq * sq));
    else if (sq <= 3.15)
        out.kolmogorovP = 2 * (std::exp(-2 * sq * sq) - std::exp(-8 * sq * sq) + std::exp(-18 * sq * sq));
    else
        out.kolmogorovP = 2 * std::exp(-2 * sq * sq);
    return out;
}

} // namespace quental

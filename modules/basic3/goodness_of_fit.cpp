/*
 * Tests how well a fitted distribution describes a sample. ChooseFitClasses turns the kind and the
 * range of the data into classes of equal width, TabulateClasses counts the values into such
 * classes, and GoodnessOfFitChiSquare sets the counts against the expected ones. The classes are
 * an argument of the test, so a caller can also pass limits of its own. Counting and testing both
 * compute a class limit as lower + j * width, which keeps observed and expected counts on the same
 * boundaries.
 */
#include "modules/basic3/goodness_of_fit.h"

#include <algorithm>
#include <cmath>

#include "kit/axis_scaling.h"
#include "modules/framework/module_distributions.h"

namespace tervale {

// Values must hold at least one element, since the smallest and largest are dereferenced at once.
// The kind then replaces the ends that the data alone would put in the wrong place, such as 0 for
// counts.
FitClasses ChooseFitClasses(FitKind kind, std::span<const double> values, const FitParameters& params)
{
    const auto [minimum, maximum] = std::minmax_element(values.begin(), values.end());
    double lo = *minimum, hi = *maximum;
    switch (kind) {
    case FitKind::Poisson:
    case FitKind::Binomial:
    case FitKind::Geometric:
    case FitKind::NegativeBinomial:
        lo = 0;
        break;
    case FitKind::Bernoulli:
        lo = 0;
        hi = 1;
        break;
    case FitKind::DiscreteUniform:
        lo = params[0];
        hi = params[1];
        break;
    default:
        break;
    }
    FitClasses classes;
    if (IsDiscreteKind(kind)) {
        // The added 0.5 rounds the difference before the cast. A Poisson sample whose largest
        // value is 7 has lo 0 and hi 7, so 8 classes from -0.5 to 7.5, each of width 1 with its
        // whole number in the middle.
        classes.count = static_cast<int>(hi - lo + 0.5) + 1;
        classes.lower = lo - 0.5;
        classes.upper = hi + 0.5;
    } else {
        double factor = 0;
        orvan::ComputeNiceScale(lo - 0.05 * (hi - lo), hi + 0.05 * (hi - lo), classes.lower, classes.upper, factor);
        // For 100 values this is ceil(3.322 * 2 + 1) = 8 classes.
        classes.count = static_cast<int>(std::ceil(3.322 * std::log10(std::ceil(static_cast<double>(values.size()))) + 1));
    }
    return classes;
}

ClassCounts TabulateClasses(std::span<const double> values, double lower, double upper, int k)
{
    ClassCounts result;
    result.counts.assign(std::max(k, 0), 0);
    if (k < 1)
        return result;
    const double width = (upper - lower) / k;
    const auto limit = [&](int j) { return lower + j * width; };
    for (double x : values) {
        if (x <= lower) {
            ++result.below;
        } else if (x > upper) {
            ++result.above;
        } else {
            // The ceil closes a class on the right: with lower 0 and width 10, a value of 10 gives
            // class 0 and 10.1 gives class 1.
            int j = std::clamp(static_cast<int>(std::ceil((x - lower) / width)) - 1, 0, k - 1);
            // The division can round a value across a limit, so both loops shift j until limit(j)
            // < x <= limit(j + 1) holds for the limits as computed. The first and last class are
            // never left.
            while (j > 0 && limit(j) >= x)
                --j;
            while (j < k - 1 && limit(j + 1) < x)
                ++j;
            ++result.counts[j];
        }
    }
    return result;
}

GoodnessOfFitTest GoodnessOfFitChiSquare(FitKind kind, const FitParameters& params, std::span<const double> values,
    std::span<const double> codes, const FitClasses& classes)
{
    GoodnessOfFitTest test;
    const std::size_t n = values.size();
    test.enoughValues = n >= 30;
    const int k = classes.count;
    // Written as a negation so that limits that are NaN are refused too. The caller gets no rows,
    // and enoughValues tells a small sample from unusable classes.
    if (!test.enoughValues || k < 1 || !(classes.upper > classes.lower))
        return test;
    const double width = (classes.upper - classes.lower) / k;
    const auto limit = [&](int j) { return classes.lower + j * width; };

    const ClassCounts counted = TabulateClasses(values, classes.lower, classes.upper, k);
    const std::vector<int>& observed = counted.counts;
    const int below = counted.below, above = counted.above;
    // Expected counts: a class's probability from whichever tail is the smaller one there.
    const double count = static_cast<double>(n);
    const auto cdf = [&](double x) { return FitDistributionCdf(kind, params, x); };
    const auto upperTail = [&](double x) { return FitDistributionUpperTail(kind, params, x); };
    const auto probability = [&](double a, double b) {
        const double fa = cdf(a);
        // Far to the right both cdf values lie close to 1 and their difference would lose its
        // digits; the upper tails are small there and subtract accurately.
        return fa < 0.5 ? cdf(b) - fa : upperTail(a) - upperTail(b);
    };
    std::vector<double> expected(k);
    for (int j = 0; j < k; ++j)
        expected[j] = count * probability(limit(j), limit(j + 1));
    const double belowExpected = count * cdf(classes.lower);
    const double aboveExpected = count * upperTail(classes.upper);

    // The largest left-censored and the smallest right-censored value.
    std::optional<double> leftmost, rightmost;
    // A negative code marks a left-censored value, a positive one a right-censored value. Codes
    // may be fewer than the values; the rest count as exact.
    for (std::size_t i = 0; i < codes.size() && i < n; ++i) {
        if (codes[i] < 0 && (!leftmost || values[i] > *leftmost))
            leftmost = values[i];
        if (codes[i] > 0 && (!rightmost || values[i] < *rightmost))
            rightmost = values[i];
    }

    // First row: classes join it until it expects 5 and reaches every left-censored value.
    GoodnessOfFitRow first{std::nullopt, classes.lower, below, belowExpected, 0};
    int next = 0;
    // If 1.2 is expected below the classes and the first classes expect 2.5 and 3.0, the sum goes
    // 1.2, 3.7, 6.7 and the row ends after two classes. The upper limit can be dereferenced
    // because it starts as classes.lower.
    while (next < k && (first.expected < 5 || (leftmost && *leftmost > *first.upper))) {
        first.observed += observed[next];
        first.expected += expected[next];
        first.upper = limit(next + 1);
        ++next;
    }
    // Classes from the smallest right-censored value on go to the last row; classes already in
    // the first row stay there, so that every value is counted once.
    int end = k;
    GoodnessOfFitRow last{std::nullopt, std::nullopt, above, aboveExpected, 0};
    if (rightmost) {
        int moved = k;
        // Comparing the class's upper limit moves the class that contains the value as well, not
        // just those beyond it.
        for (int j = k - 1; j >= next && limit(j + 1) >= *rightmost; --j)
            moved = j;
        for (int j = moved; j < k; ++j) {
            last.observed += observed[j];
            last.expected += expected[j];
        }
        end = moved;
    }
    if (next >= k)
        return test;  // no class remains

    test.rows.push_back(first);
    // What is expected beyond the first row, including the classes already moved to the last row
    // and the part above the classes.
    double remaining = count - first.expected;
    double previousUpper = *first.upper;
    GoodnessOfFitRow group{previousUpper, std::nullopt, 0, 0, 0};
    for (int j = next; j < end; ++j) {
        group.observed += observed[j];
        group.expected += expected[j];
        remaining -= expected[j];
        // With 20 remaining and classes of 6, the first two make rows and leave 14 and then 8. The
        // third would leave 2, so it joins the last row, which then expects 8.
        if (remaining < 5) {
            // The rest is too thin for rows of its own: it all joins the last row.
            for (int i = j + 1; i < end; ++i) {
                group.observed += observed[i];
                group.expected += expected[i];
            }
            break;
        }
        if (group.expected >= 5) {
            group.upper = limit(j + 1);
            test.rows.push_back(group);
            previousUpper = limit(j + 1);
            group = GoodnessOfFitRow{previousUpper, std::nullopt, 0, 0, 0};
        }
    }
    // The last row starts where the last finished row ended, and takes over a group still open
    // when the loop stopped, so no class is lost between rows.
    last.lower = previousUpper;
    last.observed += group.observed;
    last.expected += group.expected;
    test.rows.push_back(last);

    double chi = 0;
    for (auto& row : test.rows) {
        row.chiSquare = row.expected > 0 ? (row.observed - row.expected) * (row.observed - row.expected) / row.expected : 0;
        chi += row.chiSquare;
    }
    // Six rows and two estimated parameters leave 6 - 1 - 2 = 3 degrees of freedom. At zero or
    // less, chiSquare and pValue stay empty while the rows are still returned.
    test.degreesOfFreedom = static_cast<int>(test.rows.size()) - 1 - EstimatedParameterCount(kind);
    if (test.degreesOfFreedom > 0) {
        test.chiSquare = chi;
        test.pValue = modframework::ChiSquareUpperTail(chi, test.degreesOfFreedom);
    }
    return test;
}

} // namespace tervale

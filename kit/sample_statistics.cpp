#include "kit/sample_statistics.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <string>
#include <unordered_map>
#include <utility>

#include "kit/guarded_math.h"
#include "kit/number_text.h"
#include "kit/string_helpers.h"
#include "records/missing_value.h"

namespace orvan {

namespace {

using records::isMissing;
using records::kMissing;

// The classic heap sort on 1-based positions. The order it leaves equal keys in is its own, so
// every sort that must give the same order runs this one. less(a, b) compares two items.
template <class Item, class Less> void heapSort(std::vector<Item>& items, Less less)
{
    const int n = static_cast<int>(items.size());
    if (n < 2)
        return;
    // 1-based, as the algorithm reads.
    auto at = [&](int j) -> Item& { return items[static_cast<std::size_t>(j - 1)]; };
    int l = n / 2 + 1;
    int ir = n;
    for (;;) {
        Item moving{};
        if (l > 1) {
            moving = at(--l);
        } else {
            moving = at(ir);
            at(ir) = at(1);
            if (--ir == 1) {
                at(1) = moving;
                break;
            }
        }
        int i = l;
        int j = l + l;
        while (j <= ir) {
            if (j < ir && less(at(j), at(j + 1)))
                ++j;
            if (less(moving, at(j))) {
                at(i) = at(j);
                i = j;
                j += j;
            } else {
                j = ir + 1;
            }
        }
        at(i) = moving;
    }
}

// Puts the positions of each run of equal entries in ascending order.
template <class Equal> void orderTies(std::vector<int>& index, Equal equal)
{
    for (auto run = index.begin(); run != index.end();) {
        auto end = run + 1;
        while (end != index.end() && equal(*end, *run))
            ++end;
        std::sort(run, end);
        run = end;
    }
}

// The present values in ascending order, read through the order index (missing values last).
struct OrderedValues {
    std::span<const double> values;
    const std::vector<int>& index;
    int present;
    // x(k), the k-th smallest present value; k below 1 counts as 1, above m as m.
    double operator()(int k) const
    {
        k = std::clamp(k, 1, present);
        return values[static_cast<std::size_t>(index[static_cast<std::size_t>(k) - 1])];
    }
};

int presentCount(std::span<const double> values)
{
    return static_cast<int>(std::count_if(values.begin(), values.end(), [](double v) { return !isMissing(v); }));
}

const std::vector<int>& ensureSorted(std::span<const double> values, std::vector<int>& sortIndex)
{
    if (sortIndex.size() != values.size())
        sortIndex = SortValues(values, false);
    return sortIndex;
}

// A result past the largest double is missing rather than an infinity.
double representable(double v)
{
    return std::isfinite(v) ? v : kMissing;
}

// The middle of two values, also where their sum would overflow.
double middle(double a, double b)
{
    return std::midpoint(a, b);
}

} // namespace

namespace {

// The ordering of SortValues by comparisons of the values themselves: the way for values that
// have no order key (NaN).
std::vector<int> sortValuesByComparison(std::span<const double> values, bool tieOrder)
{
    // The keys travel with their positions, so that the sort compares values side by side rather
    // than through the index; the comparisons, and so the order, are those of the index sort.
    struct Keyed {
        double value;
        int position;
        bool missing;
    };
    std::vector<Keyed> items;
    items.reserve(values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        items.push_back({values[i], static_cast<int>(i), isMissing(values[i])});
    // Missing values come after every present value. (A key of "largest + 1" would not do: from
    // about 1e16 on, adding one changes nothing and missing values would mix with the largest.)
    const auto before = [](const Keyed& a, const Keyed& b) {
        if (a.missing || b.missing)
            return !a.missing && b.missing;
        return a.value < b.value;
    };
    // With the tie rule, equal values (and the missing ones) stand in position order: the order a
    // stable sort gives.
    if (tieOrder)
        std::stable_sort(items.begin(), items.end(), before);
    else
        heapSort(items, before);
    std::vector<int> index;
    index.reserve(items.size());
    for (const Keyed& item : items)
        index.push_back(item.position);
    return index;
}

// A value as an unsigned integer in the same order: keys compare as the values do (-0 equal to
// 0), every missing value has the largest key. False for NaN, which has no place in the order.
bool orderKey(double v, std::uint64_t& key)
{
    if (isMissing(v)) {
        key = UINT64_MAX;
        return true;
    }
    if (std::isnan(v))
        return false;
    const auto bits = std::bit_cast<std::uint64_t>(v == 0.0 ? 0.0 : v);
    key = (bits >> 63) != 0 ? ~bits : bits | (std::uint64_t{1} << 63);
    return true;
}

struct KeyedPosition {
    std::uint64_t key;
    int position;
};

// Least significant digit first, each pass stable: equal keys keep the order they came in. A
// digit that every key shares is skipped.
// `other` is room of the same size; keyOf(item) gives an item's 64-bit key.
template <class Item, class KeyOf> void radixSort(std::vector<Item>& items, std::vector<Item>& other, KeyOf keyOf)
{
    constexpr int kDigitBits = 11;
    constexpr int kDigits = (64 + kDigitBits - 1) / kDigitBits;
    constexpr std::size_t kBuckets = std::size_t{1} << kDigitBits;
    const auto digit = [&](const Item& item, int d) { return (keyOf(item) >> (d * kDigitBits)) & (kBuckets - 1); };
    // Every digit's counts in one reading of the items.
    std::vector<std::array<std::uint32_t, kBuckets>> counts(kDigits);
    for (const Item& item : items)
        for (int d = 0; d < kDigits; ++d)
            ++counts[static_cast<std::size_t>(d)][digit(item, d)];
    for (int d = 0; d < kDigits; ++d) {
        std::array<std::uint32_t, kBuckets>& starts = counts[static_cast<std::size_t>(d)];
        if (starts[digit(items.front(), d)] == items.size())
            continue;
        std::uint32_t start = 0;
        for (std::uint32_t& count : starts)
            start += std::exchange(count, start);
        for (const Item& item : items)
            other[starts[digit(item, d)]++] = item;
        items.swap(other);
    }
}

void radixSort(std::vector<KeyedPosition>& items, std::vector<KeyedPosition>& other)
{
    radixSort(items, other, [](const KeyedPosition& item) { return item.key; });
}

// A double's bits as an unsigned integer in the order of the values, -0 before 0; NaN has no
// place in that order.
std::uint64_t bitsKey(double v)
{
    const auto bits = std::bit_cast<std::uint64_t>(v);
    return (bits >> 63) != 0 ? ~bits : bits | (std::uint64_t{1} << 63);
}

// Whether keys spread over the column already hold two equal ones: then the column has ties for
// certain, and a radix sort would only come before the heap sort that orders them.
bool sampleHasTies(const std::vector<KeyedPosition>& items)
{
    constexpr std::size_t kSample = 256;
    const std::size_t n = items.size();
    if (n < 2 * kSample)
        return false;
    std::array<std::uint64_t, kSample> keys;
    const std::size_t bucket = n / kSample;
    for (std::size_t i = 0; i < kSample; ++i)
        keys[i] = items[i * bucket + (i * 97) % bucket].key;
    std::sort(keys.begin(), keys.end());
    return std::adjacent_find(keys.begin(), keys.end()) != keys.end();
}

} // namespace

std::vector<int> SortValues(std::span<const double> values, bool tieOrder)
{
    // The values by their order keys: a radix sort, stable, so with the tie rule the order is
    // the stable sort's. Without it, the heap sort decides the order of equal values, so it runs
    // whenever there are any; without them every sort gives the one order.
    std::vector<KeyedPosition> items(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (!orderKey(values[i], items[i].key))
            return sortValuesByComparison(values, tieOrder);
        items[i].position = static_cast<int>(i);
    }
    std::vector<int> index(values.size());
    if (items.empty())
        return index;
    const auto byKey = [](const KeyedPosition& a, const KeyedPosition& b) { return a.key < b.key; };
    if (!tieOrder && sampleHasTies(items)) {
        heapSort(items, byKey);
    } else {
        std::vector<KeyedPosition> other(items.size());
        radixSort(items, other);
        const bool ties =
            std::adjacent_find(items.begin(), items.end(), [](const KeyedPosition& a, const KeyedPosition& b) {
                return a.key == b.key;
            }) != items.end();
        if (!tieOrder && ties) {
            // Back in position order for the heap sort.
            for (const KeyedPosition& item : items)
                other[static_cast<std::size_t>(item.position)] = item;
            heapSort(other, byKey);
            items.swap(other);
        }
    }
    for (std::size_t i = 0; i < items.size(); ++i)
        index[i] = items[i].position;
    return index;
}

std::vector<double> SortPresentValues(std::span<const double> values)
{
    // Zeros of both signs are equal but not alike, and NaN has no order: std::sort leaves those
    // where its own steps put them, so such a vector goes its way, as does a short one. Any other
    // has one ascending order, and the values' bits give it.
    constexpr std::size_t kByBitsFrom = 1024;
    std::vector<double> sorted;
    sorted.reserve(values.size());
    bool negativeZero = false, positiveZero = false, nan = false;
    for (const double v : values)
        if (!isMissing(v)) {
            sorted.push_back(v);
            nan = nan || std::isnan(v);
            negativeZero = negativeZero || (v == 0.0 && std::signbit(v));
            positiveZero = positiveZero || (v == 0.0 && !std::signbit(v));
        }
    if (nan || (negativeZero && positiveZero) || sorted.size() < kByBitsFrom) {
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    }
    std::vector<double> other(sorted.size());
    radixSort(sorted, other, [](double v) { return bitsKey(v); });
    return sorted;
}

int CompareLevelCodes(std::string_view a, std::string_view b)
{
    const bool blankA = IsEmptyOrBlank(a);
    const bool blankB = IsEmptyOrBlank(b);
    if (blankA || blankB)
        return blankA == blankB ? 0 : blankA ? 1 : -1;
    const int c = a.compare(b);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

std::vector<int> SortLevelCodes(std::string_view packed, int n, int width, bool tieOrder)
{
    // Each text stands for its place among the distinct texts, so that the heap sort compares
    // numbers: every comparison comes out as comparing the texts would, and so does the order.
    // A column holds few distinct codes however many rows it has.
    auto text = [&](int i) { return GetFixedString(packed, width, i); };
    std::unordered_map<std::string_view, int> distinct;
    std::vector<int> codeOf(static_cast<std::size_t>(std::max(n, 0)));
    std::vector<std::string_view> codes;
    int blank = -1;
    for (int i = 0; i < n; ++i) {
        const std::string_view t = text(i);
        int& code = IsEmptyOrBlank(t) ? blank : distinct.try_emplace(t, -1).first->second;
        if (code < 0) {
            code = static_cast<int>(codes.size());
            codes.push_back(t);
        }
        codeOf[static_cast<std::size_t>(i)] = code;
    }
    std::vector<int> byText(codes.size());
    std::iota(byText.begin(), byText.end(), 0);
    std::sort(byText.begin(), byText.end(), [&](int a, int b) {
        return CompareLevelCodes(codes[static_cast<std::size_t>(a)], codes[static_cast<std::size_t>(b)]) == -1;
    });
    std::vector<std::uint64_t> place(codes.size());
    for (std::size_t k = 0; k < byText.size(); ++k)
        place[static_cast<std::size_t>(byText[k])] = k;
    std::vector<KeyedPosition> items(codeOf.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i] = {place[static_cast<std::size_t>(codeOf[i])], static_cast<int>(i)};
    heapSort(items, [](const KeyedPosition& a, const KeyedPosition& b) { return a.key < b.key; });
    std::vector<int> index(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        index[i] = items[i].position;
    if (tieOrder)
        orderTies(index, [&](int a, int b) {
            return codeOf[static_cast<std::size_t>(a)] == codeOf[static_cast<std::size_t>(b)];
        });
    return index;
}

bool SquaresOverflow(std::span<const double> values)
{
    return SquaresOverflow(std::span<const std::span<const double>>(&values, 1));
}

bool SquaresOverflow(std::span<const std::span<const double>> parts)
{
    // Values this small have squared deviations far from the largest double, however many:
    // one look at their sizes tells.
    constexpr double kSmallValue = 1e100;
    bool small = true;
    for (const std::span<const double> values : parts)
        for (const double x : values)
            small &= std::fabs(x) < kSmallValue;
    if (small)
        return false;
    // A running mean, which no sum of large values can carry past the largest double.
    double mean = 0.0;
    double count = 0.0;
    for (const std::span<const double> values : parts)
        for (const double x : values)
            if (!records::isMissing(x)) {
                count += 1.0;
                mean += (x - mean) / count;
            }
    double squares = 0.0;
    for (const std::span<const double> values : parts)
        for (const double x : values)
            if (!records::isMissing(x))
                squares += (x - mean) * (x - mean);
    return !std::isfinite(squares) || !std::isfinite(mean);
}

namespace {

// Up to 16 values in ascending order as std::sort orders so few, step for step, so that equal
// values that differ (-0 and 0) and NaN end where it leaves them: each value goes to the front
// when it is less than the first, else back past every greater one before it.
void sortFew(std::span<double> values)
{
    for (std::size_t i = 1; i < values.size(); ++i) {
        const double v = values[i];
        std::size_t j = i;
        if (v < values[0]) {
            for (; j > 0; --j)
                values[j] = values[j - 1];
        } else {
            for (; v < values[j - 1]; --j)
                values[j] = values[j - 1];
        }
        values[j] = v;
    }
}

// v > 0 as its mantissa in [1, 2), with its power of two in e: std::ldexp(v, -std::ilogb(v)),
// read from the bits of a normal double.
double mantissa(double v, int& e)
{
    const auto bits = std::bit_cast<std::uint64_t>(v);
    const int exponent = static_cast<int>(bits >> 52) & 0x7ff;
    if (exponent == 0 || exponent == 0x7ff) {
        e = std::ilogb(v);
        return std::ldexp(v, -e);
    }
    e = exponent - 1023;
    return std::bit_cast<double>((bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1023} << 52));
}

// The median, the quartiles and their range from x(k), the k-th smallest of the m present values.
template <class Ordered> void setQuartiles(int m, const Ordered& x, StatisticResults& result)
{
    const int h = m / 2;
    result[kStatMedian] = m % 2 == 1 ? x(h + 1) : middle(x(h), x(h + 1));
    const int q = m / 4;
    const int t = 3 * m / 4;
    result[kStatLowerQuartile] = m % 4 == 0 ? middle(x(q), x(q + 1)) : x(q + 1);
    result[kStatUpperQuartile] = m % 4 == 0 ? middle(x(t), x(t + 1)) : x(t + 1);
    result[kStatInterquartileRange] = representable(result[kStatUpperQuartile] - result[kStatLowerQuartile]);
}

// Order statistics read either through the caller's order index or, without one, from the
// present values with each wanted one put in its place by selection (all of them sorted when
// the mode wants every run of equal values).
StatisticResults summaryStatistics(std::span<const double> values, const StatisticRequests& requests,
                                   std::vector<int>* sortIndex, std::span<const double> magnitudes)
{
    StatisticResults result;
    result.fill(kMissing);
    auto requested = [&](std::initializer_list<int> which) {
        return std::any_of(which.begin(), which.end(),
                           [&](int k) { return requests[static_cast<std::size_t>(k)] != 0; });
    };
    const bool wantSkewness = requested({kStatSkewness, kStatStandardizedSkewness});
    const bool wantKurtosis = requested({kStatKurtosis, kStatStandardizedKurtosis});
    const bool wantVariance =
        wantSkewness || wantKurtosis ||
        requested({kStatVariance, kStatStandardDeviation, kStatStandardError, kStatCoefficientOfVariation});
    const bool wantAverage = wantVariance || requested({kStatAverage, kStatSum});
    const bool wantRange = requested({kStatMinimum, kStatMaximum, kStatRange});
    const bool wantOrder =
        requested({kStatMedian, kStatMode, kStatLowerQuartile, kStatUpperQuartile, kStatInterquartileRange});
    const bool wantGeometric = requested({kStatGeometricMean});

    int m = 0;
    CompensatedSum sum;
    double logSum = 0.0;
    bool geometricPossible = true;
    double minimum = 0.0;
    double maximum = 0.0;
    for (double v : values) {
        if (isMissing(v))
            continue;
        if (m == 0 || v < minimum)
            minimum = v;
        if (m == 0 || v > maximum)
            maximum = v;
        ++m;
        if (wantGeometric && v <= 0.0)
            geometricPossible = false;
    }
    result[kStatCount] = m;
    // The sums run on the values scaled by a power of two near the largest magnitude: exact
    // wherever the plain sums are, and free of overflow where the plain sums of values near the
    // largest double would overflow although their mean, standard deviation and shape do not.
    const int scale = m > 0 && std::max(std::fabs(minimum), std::fabs(maximum)) > 0.0
                          ? std::ilogb(std::max(std::fabs(minimum), std::fabs(maximum)))
                          : 0;
    const PowerOfTwoScale scaled(scale);
    const PowerOfTwoScale unscaled(-scale);
    for (double v : values)
        if (!isMissing(v))
            sum.add(scaled(v));
    if (wantAverage)
        result[kStatSum] = representable(unscaled(sum.value()));
    if (m > 0) {
        // Equal values are their own average, so that their deviations are exactly 0.
        const double scaledAverage = minimum == maximum ? scaled(minimum) : sum.value() / m;
        const double average = minimum == maximum ? minimum : unscaled(scaledAverage);
        if (wantAverage)
            result[kStatAverage] = average;
        if (wantGeometric && geometricPossible) {
            // Each value's logarithm in two parts: of its mantissa (in [1, 2)) and its power of
            // two, summed exactly. The mean's whole powers of two go back exactly, so that the
            // result keeps its digits and is a double whatever the size of the values.
            long long exponents = 0;
            for (double v : values)
                if (!isMissing(v)) {
                    int e = 0;
                    logSum += std::log(mantissa(v, e));
                    exponents += e;
                }
            long long whole = exponents / m;
            if (exponents % m < 0)
                --whole;
            const double part = static_cast<double>(exponents - whole * m) / m;
            result[kStatGeometricMean] =
                std::ldexp(std::exp(logSum / m + part * 0.69314718055994530942), static_cast<int>(whole));
        }
        if (wantRange) {
            result[kStatMinimum] = minimum;
            result[kStatMaximum] = maximum;
            result[kStatRange] = representable(maximum - minimum);
        }
        if (wantVariance) {
            // Two passes: deviations from the mean, so that a large common part cancels exactly.
            double s2 = 0.0;
            double s3 = 0.0;
            double s4 = 0.0;
            for (double v : values) {
                if (isMissing(v))
                    continue;
                const double d = scaled(v) - scaledAverage;
                s2 += d * d;
                s3 += d * d * d;
                s4 += d * d * d * d;
            }
            // The variance and standard deviation in scaled units; the standard deviation of values
            // near the largest double is a double even where the variance is not.
            const double variance = m > 1 ? s2 / (m - 1) : 0.0;
            const double sd = SafeSqrt(variance);
            result[kStatVariance] = representable(PowerOfTwoScale(-2 * scale)(variance));
            result[kStatStandardDeviation] = unscaled(sd);
            result[kStatStandardError] = unscaled(sd / SafeSqrt(m));
            if (average != 0.0)
                result[kStatCoefficientOfVariation] = representable(100.0 * sd / scaledAverage);
            const double md = m;
            if (wantSkewness && m >= 3 && sd > 0.0) {
                const double skewness = md * s3 / ((md - 1) * (md - 2) * variance * sd);
                result[kStatSkewness] = skewness;
                result[kStatStandardizedSkewness] = skewness * SafeSqrt(md / 6.0);
            }
            if (wantKurtosis && m >= 4 && sd > 0.0) {
                const double kurtosis =
                    (md * (md + 1) * s4 / ((md - 1) * (variance * variance)) - 3 * (md - 1) * (md - 1)) /
                    ((md - 2) * (md - 3));
                result[kStatKurtosis] = kurtosis;
                result[kStatStandardizedKurtosis] = kurtosis * SafeSqrt(md / 24.0);
            }
        }
        if (wantOrder) {
            // The present values: a few in room on the stack (a row's statistics are asked for
            // row after row), more in a vector.
            std::array<double, 16> few;
            std::vector<double> many;
            std::span<double> placed;
            if (!sortIndex) {
                const auto count = static_cast<std::size_t>(m);
                if (count > few.size() && requests[kStatMode] != 0) {
                    many = SortPresentValues(values);
                } else {
                    if (count > few.size())
                        many.resize(count);
                    double* next = count > few.size() ? many.data() : few.data();
                    for (double v : values)
                        if (!isMissing(v))
                            *next++ = v;
                }
                placed = count > few.size() ? std::span<double>(many) : std::span<double>(few.data(), count);
                if (requests[kStatMode] != 0) {
                    if (count <= few.size())
                        sortFew(placed);
                } else {
                    // The k-th smallest at k - 1 for every k read below, in ascending order of k.
                    const int h = m / 2, q = m / 4, t = 3 * m / 4;
                    std::array<int, 6> wanted = {h, h + 1, q, q + 1, t, t + 1};
                    std::sort(wanted.begin(), wanted.end());
                    auto from = placed.begin();
                    for (const int k : wanted) {
                        const auto at = placed.begin() + (std::clamp(k, 1, m) - 1);
                        if (at < from)
                            continue;
                        std::nth_element(from, at, placed.end());
                        from = at + 1;
                    }
                }
            }
            const std::vector<int>* index = sortIndex ? &ensureSorted(values, *sortIndex) : nullptr;
            const auto x = [&](int k) {
                return index ? OrderedValues{values, *index, m}(k)
                             : placed[static_cast<std::size_t>(std::clamp(k, 1, m) - 1)];
            };
            setQuartiles(m, x, result);

            // The mode is the value of the longest run of tied values; a tie for the longest
            // run leaves it undecided until a strictly longer run follows. (Values placed by
            // selection alone have no runs to read.)
            if (!index && requests[kStatMode] == 0)
                return result;
            const auto magnitude = [&](int k) {
                return index && !magnitudes.empty()
                           ? magnitudes[static_cast<std::size_t>((*index)[static_cast<std::size_t>(k) - 1])]
                           : 0.0;
            };
            int longest = 0;
            bool undecided = false;
            double mode = kMissing;
            for (int k = 1; k <= m;) {
                const int run = TiedRunLength(x, magnitude, k, m + 1);
                if (run > longest) {
                    longest = run;
                    mode = x(k);
                    undecided = false;
                } else if (run == longest) {
                    undecided = true;
                }
                k += run;
            }
            result[kStatMode] = undecided ? kMissing : mode;
        }
    }
    return result;
}

} // namespace

StatisticResults ComputeSummaryStatistics(std::span<const double> values, const StatisticRequests& requests,
                                          std::vector<int>& sortIndex, std::span<const double> magnitudes)
{
    return summaryStatistics(values, requests, &sortIndex,
                             magnitudes.size() == values.size() ? magnitudes : std::span<const double>());
}

StatisticResults ComputeSummaryStatistics(std::span<const double> values, const StatisticRequests& requests)
{
    return summaryStatistics(values, requests, nullptr, {});
}

std::vector<double> ComputePercentiles(std::span<const double> values, std::span<const double> percentages,
                                       std::vector<int>& sortIndex)
{
    std::vector<double> result(percentages.size(), kMissing);
    const int m = presentCount(values);
    if (m == 0)
        return result;
    const OrderedValues x{values, ensureSorted(values, sortIndex), m};
    for (std::size_t i = 0; i < percentages.size(); ++i) {
        const double p = percentages[i];
        if (p == 0.0)
            continue;
        // The P-th percentile falls between two order statistics exactly when m P / 100 is whole.
        // Tested with a tolerance: in floating point, 100 x 11 / 100 is not exactly 11.
        const double r = m / (100.0 / p);
        const double nearest = std::round(r);
        const bool whole = std::fabs(r - nearest) <= 1e-9 * std::max(1.0, std::fabs(r));
        if (whole) {
            const int k = static_cast<int>(nearest);
            result[i] = middle(x(k), x(k + 1));
        } else {
            result[i] = x(static_cast<int>(std::trunc(r)) + 1);
        }
    }
    return result;
}

std::array<int, 6> QuartileRanks(int m)
{
    const int h = m / 2, q = m / 4, t = 3 * m / 4;
    std::array<int, 6> ranks = {h, h + 1, q, q + 1, t, t + 1};
    for (int& k : ranks)
        k = std::clamp(k, 1, std::max(m, 1));
    return ranks;
}

void SetQuartiles(int m, const std::array<double, 6>& orderStatistics, StatisticResults& result)
{
    if (m <= 0)
        return;
    const std::array<int, 6> ranks = QuartileRanks(m);
    const auto x = [&](int k) {
        k = std::clamp(k, 1, m);
        return orderStatistics[static_cast<std::size_t>(std::find(ranks.begin(), ranks.end(), k) - ranks.begin())];
    };
    setQuartiles(m, x, result);
}

double RankValues(std::span<double> values, std::vector<int>& sortIndex)
{
    // Equal values share their mean rank, so their order does not matter.
    sortIndex = SortValues(values, true);
    return RankValuesInOrder(values, sortIndex);
}

double RankValuesInOrder(std::span<double> values, std::span<const int> sortIndex)
{
    const int n = static_cast<int>(values.size());
    std::vector<double> ranks(values.size());
    double tieSum = 0.0;
    for (int k = 0; k < n;) {
        int run = 1;
        while (k + run < n &&
               values[static_cast<std::size_t>(sortIndex[k + run])] == values[static_cast<std::size_t>(sortIndex[k])])
            ++run;
        // Positions k+1 .. k+run share their mean.
        const double rank = k + (run + 1) / 2.0;
        for (int j = k; j < k + run; ++j)
            ranks[static_cast<std::size_t>(sortIndex[j])] = rank;
        const double t = run;
        tieSum += t * (t * t - 1);
        k += run;
    }
    std::copy(ranks.begin(), ranks.end(), values.begin());
    return tieSum;
}

FrequencyCounts TabulateFrequencies(std::span<const double> values, double lower, double upper, int classCount)
{
    FrequencyCounts counts;
    counts.classes.assign(static_cast<std::size_t>(std::max(classCount, 0)), 0);
    // Limits that are no numbers (a Casebook file may hold anything) have no classes to count in.
    if (classCount <= 0 || !std::isfinite(lower) || !std::isfinite(upper))
        return counts;
    // Limits further apart than the largest double: the same comparisons on halved values.
    if (!std::isfinite(upper - lower)) {
        std::vector<double> halves(values.begin(), values.end());
        for (double& v : halves)
            if (!isMissing(v))
                v /= 2;
        return TabulateFrequencies(halves, lower / 2, upper / 2, classCount);
    }
    // Class limits are computed in binary, but a value that equals a limit as the pane prints it
    // belongs to the class that ends there: 3.6 with limits 0, 1.2, 2.4, 3.6 is compared against
    // 0.6 x 6 = 3.5999999999999996, so every comparison allows a millionth of a millionth of a
    // class width.
    const double tolerance = 1e-9 * std::fabs(upper - lower) / classCount;
    for (double v : values) {
        if (isMissing(v))
            continue;
        if (v <= lower + tolerance) {
            ++counts.below;
        } else if (v > upper + tolerance) {
            ++counts.above;
        } else {
            int j = 0;
            while (j < classCount - 1 &&
                   !(v <= lower + (static_cast<double>(j + 1) / classCount) * (upper - lower) + tolerance))
                ++j;
            ++counts.classes[static_cast<std::size_t>(j)];
        }
    }
    return counts;
}

std::vector<double> HistogramHeights(std::span<const int> counts, double valueCount, bool relative, bool cumulative)
{
    std::vector<double> heights;
    heights.reserve(counts.size());
    double running = 0.0;
    for (const int count : counts) {
        running = cumulative ? running + count : count;
        heights.push_back(relative ? running / valueCount * 100.0 : running);
    }
    return heights;
}

std::string WithStatisticUnit(std::string number, int statistic)
{
    if (statistic == kStatCoefficientOfVariation && !number.empty())
        number += '%';
    return number;
}

std::string StatisticCellText(double value, int statistic, int width, const NumericProfile* profile)
{
    const int unit = statistic == kStatCoefficientOfVariation ? 1 : 0;
    const int room = std::max(width - 1 - unit, 1);
    std::string cell = WithStatisticUnit(profile ? FormatNumberFitted(value, room, *profile)
                                                 : FormatNumberFitted(value, room, intlSettings()),
                                         statistic);
    if (cell.size() < static_cast<std::size_t>(width))
        cell.resize(static_cast<std::size_t>(width), ' ');
    return cell;
}

} // namespace orvan

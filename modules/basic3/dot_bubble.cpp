/*
 * Computes the geometry of dot diagrams and bubble charts: sorted row orders, summary figures,
 * stacked dots, code levels and bubble sizes. For a dot diagram, StableValueOrder runs first and
 * its order is passed to SummarizeDotColumn and StackDots, which rely on equal values being
 * neighbours. The bubble functions work on rows instead and require x, y and size to be present
 * together, so levels and sizes agree on which rows are plotted. Missing and non-finite values are
 * filtered by one shared test throughout.
 */
#include "modules/basic3/dot_bubble.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string_view>

#include "kit/sample_statistics.h"
#include "modules/framework/messages.h"
#include "modules/framework/number_format.h"
#include "records/missing_value.h"
#include "records/dot_bubble_layout.h"

namespace tervale {
namespace {

namespace mf = modframework;

bool present(double v) { return !records::isMissing(v) && std::isfinite(v); }

// Sums carried with their rounding error, so that a long column's mean keeps its digits.
using orvan::CompensatedSum;

// Resizing cuts a longer text as well as filling a shorter one, so the result has exactly the
// given width.
std::string padded(std::string text, std::size_t width)
{
    text.resize(width, ' ');
    return text;
}

// A numeric code's label: whole numbers without decimals.
std::string numericLabel(double code)
{
    // The magnitude limit keeps the conversion to an integer in range; larger whole numbers take
    // the general format. So 3.0 becomes "3", while 2.5 goes to FormatNumber.
    if (code == std::trunc(code) && std::fabs(code) < 2147483647.0)
        return std::to_string(static_cast<long long>(code));
    return mf::FormatNumber(code, 16);
}

} // namespace

std::vector<std::int32_t> StableValueOrder(std::span<const double> values)
{
    std::vector<std::int32_t> order(values.size());
    std::iota(order.begin(), order.end(), 0);
    // Present values ascend, the others go last, and ties keep row order: 3, missing, 1, 3 gives
    // rows 2, 0, 3, 1. Two absent values count as equivalent; comparing a NaN directly would break
    // the ordering that the sort depends on.
    std::stable_sort(order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) {
        const double va = values[static_cast<std::size_t>(a)];
        const double vb = values[static_cast<std::size_t>(b)];
        if (!present(vb))
            return present(va);
        return present(va) && va < vb;
    });
    return order;
}

DotSummary SummarizeDotColumn(std::span<const double> values, std::span<const std::int32_t> order)
{
    DotSummary s;
    CompensatedSum sum;
    double previous = 0.0;
    for (std::int32_t row : order) {
        const double v = values[static_cast<std::size_t>(row)];
        if (!present(v))
            continue;
        // Counts a value as new when it differs from its predecessor, which is right only in
        // sorted order. The count test lets a first value of 0 register despite the initial
        // previous.
        if (s.count == 0 || v != previous)
            ++s.distinct;
        previous = v;
        ++s.count;
        sum.add(v);
    }
    if (s.count == 0) {
        s.error = records::dotdiagram::kErrNoValues;
        return s;
    }
    // The mean and deviation keep their defaults on this return, so the error has to be checked
    // before they are used.
    if (s.count < 2 || s.distinct < 2) {
        s.error = records::dotdiagram::kErrAllEqual;
        return s;
    }
    s.mean = sum.value() / s.count;
    CompensatedSum squares;
    for (double v : values)
        if (present(v))
            squares.add((v - s.mean) * (v - s.mean));
    s.deviation = std::sqrt(std::max(squares.value(), 0.0) / (s.count - 1));
    return s;
}

// Returns one dot per drawn row, with its height at the middle of its level: the first dot of a
// stack sits at 0.5, the next at 1.5. Without intervals, 1, 1, 2 gives heights 0.5, 1.5, 0.5 and a
// tallest stack of 2.
DotStacks StackDots(std::span<const double> values, std::span<const std::int32_t> order, int intervals, double start,
                    double length)
{
    DotStacks stacks;
    int level = 0;
    if (intervals <= 0) {
        double previous = 0.0;
        bool first = true;
        for (std::int32_t row : order) {
            const double v = values[static_cast<std::size_t>(row)];
            if (!present(v))
                continue;
            level = !first && v == previous ? level + 1 : 0;
            first = false;
            previous = v;
            stacks.dots.push_back({v, level + 0.5, row});
            stacks.tallest = std::max(stacks.tallest, level + 1);
        }
        return stacks;
    }
    const auto bound = [&](int j) { return start + j * length / intervals; };
    // The values come in ascending order, so the intervals are met in order too: one pass.
    int current = -1;
    for (std::int32_t row : order) {
        const double v = values[static_cast<std::size_t>(row)];
        if (!present(v))
            continue;
        // Values outside the range are dropped rather than moved to an end interval, and a length
        // that is not positive drops them all.
        if (!(length > 0.0) || v < start || v > bound(intervals))
            continue;
        // A first guess by division, with intervals closed on the right. For start 0, length 10
        // and 5 intervals, a value of 4 gives ceil(2) - 1 = 1, the interval from 2 to 4, drawn at
        // 3. The start itself gives -1, which the clamp turns into 0.
        int j = static_cast<int>(std::ceil((v - start) * intervals / length)) - 1;
        j = std::clamp(j, 0, intervals - 1);
        // The bounds as they are computed decide: lo(j) < v <= hi(j), and v = lo(0) in the first.
        while (j > 0 && v <= bound(j))
            --j;
        while (j < intervals - 1 && v > bound(j + 1))
            ++j;
        if (v > bound(j + 1) || (j > 0 && v <= bound(j)))
            continue;
        level = j == current ? level + 1 : 0;
        current = j;
        stacks.dots.push_back({(bound(j) + bound(j + 1)) / 2.0, level + 0.5, row});
        stacks.tallest = std::max(stacks.tallest, level + 1);
    }
    return stacks;
}

BubbleLevels ComputeBubbleLevels(std::span<const double> x, std::span<const double> y, std::span<const double> size,
                                 const BubbleCodes& codes)
{
    using namespace records::bubblechart;
    const std::size_t n = std::min({x.size(), y.size(), size.size()});
    BubbleLevels result;
    // Rows stay marked as left out unless a loop below assigns them a level.
    result.levelOfRow.assign(n, kRowLeftOut);
    const auto plotted = [&](std::size_t i) { return present(x[i]) && present(y[i]) && present(size[i]); };
    const bool text = codes.text != nullptr && codes.width > 0;
    // Without codes all plotted rows share level 0, and the order and labels stay empty. Text
    // codes take precedence when both sorts are given.
    if (!text && codes.numbers == nullptr) {
        for (std::size_t i = 0; i < n; ++i)
            if (plotted(i)) {
                ++result.rowsUsed;
                result.levelOfRow[i] = 0;
            }
        return result;
    }
    const auto width = static_cast<std::size_t>(std::max(codes.width, 0));
    const auto codeText = [&](std::size_t i) -> std::string_view {
        // Codes lie end to end, width characters per row: with width 8, row 2 takes characters 16
        // to 23. A row the text does not fully cover gets an empty view.
        if ((i + 1) * width > codes.text->size())
            return {};
        return std::string_view(*codes.text).substr(i * width, width);
    };
    const auto codeNumber = [&](std::size_t i) {
        return i < codes.numbers->size() ? (*codes.numbers)[i] : records::kMissing;
    };
    const auto hasCode = [&](std::size_t i) {
        return text ? !mf::IsBlankString(codeText(i)) : present(codeNumber(i));
    };
    result.order.resize(n);
    std::iota(result.order.begin(), result.order.end(), 0);
    // Orders all rows, plotted or not, by code, with uncoded ones last, so rows of one level come
    // together in the loop below.
    std::stable_sort(result.order.begin(), result.order.end(), [&](std::int32_t a, std::int32_t b) {
        const auto ia = static_cast<std::size_t>(a);
        const auto ib = static_cast<std::size_t>(b);
        if (!hasCode(ib))
            return hasCode(ia);
        if (!hasCode(ia))
            return false;
        return text ? codeText(ia) < codeText(ib) : codeNumber(ia) < codeNumber(ib);
    });
    std::string_view previousText;
    double previousNumber = 0.0;
    for (std::int32_t row : result.order) {
        const auto i = static_cast<std::size_t>(row);
        if (!plotted(i) || !hasCode(i))
            continue;
        ++result.rowsUsed;
        // Only plotted rows reach this test, so a code without any plotted row opens no level and
        // gets no label.
        const bool fresh = result.labels.empty() ||
                           (text ? codeText(i) != previousText : codeNumber(i) != previousNumber);
        if (fresh) {
            previousText = text ? codeText(i) : std::string_view();
            previousNumber = text ? 0.0 : codeNumber(i);
            const std::string label = text ? std::string(codeText(i)) : numericLabel(codeNumber(i));
            // Levels are told apart by the full code, so two long codes with the same beginning
            // keep separate levels under identical labels.
            result.labels.push_back(padded(label.substr(0, kLabelWidth), kLabelWidth));
        }
        result.levelOfRow[i] = static_cast<std::int32_t>(result.labels.size()) - 1;
    }
    return result;
}

std::vector<double> BubbleSizes(std::span<const double> x, std::span<const double> y, std::span<const double> size,
                                int maxSize)
{
    const std::size_t n = std::min({x.size(), y.size(), size.size()});
    std::vector<double> drawn(n, records::kMissing);
    double largest = 0.0;
    // Only plotted rows compete for the largest size, so a big value in a row without x or y does
    // not shrink the others.
    for (std::size_t i = 0; i < n; ++i)
        if (present(x[i]) && present(y[i]) && present(size[i]))
            largest = std::max(largest, std::sqrt(std::fabs(size[i])));
    for (std::size_t i = 0; i < n; ++i)
        if (present(x[i]) && present(y[i]) && present(size[i]))
            drawn[i] = largest > 0.0 ? std::sqrt(std::fabs(size[i])) * maxSize / largest : 0.0;
    return drawn;
}

} // namespace tervale

/*
 * Turns a chosen design into rows of the caller's matrix. WriteDesign runs CheckRoom first, so a
 * count query with a null matrix must also bring enough capacity and stride; then the order
 * callback fills the marks, and each mark yields one row. GuardedDesign wraps a generator body
 * from outside.
 */
#include "modules/design/design_frame.h"

#include <limits>
#include <new>
#include <stdexcept>

#include "modules/design/design_generators.h"
#include "modules/design/run_order.h"

namespace dumarel {

int CheckRoom(std::int64_t runs, const DesignOutput& out, int factors)
{
    if (out.runCount && *out.runCount < runs)
        return DesignTooManyRuns;
    if (out.stride < factors)
        return DesignStrideTooSmall;
    // No matrix the caller can hold has more rows than a 32-bit count.
    if (runs > std::numeric_limits<std::int32_t>::max())
        return DesignNoMemory;
    return DesignOk;
}

int WriteDesign(int factors, std::int64_t runs, const DesignOutput& out, const FactorLevels* levels, int alternating,
                const RunOrdering& order, const BaseRowWriter& writeRow)
{
    if (const int status = CheckRoom(runs, out, factors))
        return status;
    if (!out.matrix) {
        if (out.runCount)
            *out.runCount = static_cast<std::uint32_t>(runs);
        return DesignOk;
    }
    if (levels && (!levels->low || !levels->high))
        return DesignNullArray;
    std::vector<int> marks;
    if (const int status = order(marks))
        return status;
    // Rows follow the number of marks, not `runs`, so the ordering must give no more marks than
    // the capacity checked above.
    for (std::size_t r = 0; r < marks.size(); ++r) {
        // Columns from `factors` up to the stride are left untouched.
        const std::span<double> row(out.matrix + r * static_cast<std::size_t>(out.stride),
                                    static_cast<std::size_t>(factors));
        if (marks[r] > 0) {
            writeRow(marks[r], row);
            continue;
        }
        for (int j = 0; j < factors && levels; ++j) {
            const double low = levels->low[j];
            const double high = levels->high[j];
            row[j] = low + (high - low) * 0.5;
            // `alternating` counts from 1, so 0 picks no factor. With 2 and levels 10 and 30, the
            // second factor gets 10 for kCenterLowMark, 20 for kCenterMark and 30 for another
            // centre mark.
            if (j + 1 == alternating && marks[r] != kCenterMark)
                row[j] = marks[r] == kCenterLowMark ? low : high;
        }
    }
    if (out.runCount)
        *out.runCount = static_cast<std::uint32_t>(runs);
    return DesignOk;
}

int GuardedDesign(const std::function<int()>& body)
{
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return DesignNoMemory;
    } catch (const std::length_error&) {
        // A vector asked to grow past its maximum size throws this instead of bad_alloc.
        return DesignNoMemory;
    }
}

} // namespace dumarel

/*
 * Finds the distinct values of one column by sorting row numbers and walking them in that order:
 * equal values are then neighbours, so a value unlike the previous one opens a class and an equal
 * one raises the last count. Rows without a value enter neither a class nor the total. Text and
 * number columns take separate branches, but both append to counts and labels in step, so class j
 * owns counts[j] and the 20 characters from 20 * j.
 */
#include "analysis/tabulation/tabulation_classes.h"

#include <cstdint>

#include "kit/number_text.h"
#include "kit/sample_statistics.h"
#include "kit/string_helpers.h"
#include "records/missing_value.h"
#include "records/tabulation_layout.h"

namespace orvan {
namespace {

using records::tabulation::kLabelWidth;

std::string padded(std::string_view text)
{
    std::string label(text.substr(0, kLabelWidth));
    label.resize(kLabelWidth, ' ');
    return label;
}

} // namespace

std::string TabulationClassLabel(double value, char type)
{
    if (type == 'D' || type == 'M')
        return padded(FormatDateLabel(value, type));
    constexpr double kLow = -2147483648.0;
    constexpr double kHigh = 2147483647.0;
    // The range test has to come first, since casting a double outside the 32-bit range is
    // undefined. 3.0 becomes "3", while 2.5 fails the equality and goes to FormatNumber.
    if (value >= kLow && value <= kHigh && value == static_cast<double>(static_cast<std::int32_t>(value)))
        return padded(std::to_string(static_cast<std::int32_t>(value)));
    return padded(FormatNumber(value, 16));
}

TabulationClasses ComputeTabulationClasses(const TabulationColumn& column, int n)
{
    TabulationClasses classes;
    if (n <= 0)
        return classes;
    const auto rows = static_cast<std::size_t>(n);
    if (column.isText()) {
        const std::vector<int> order = SortLevelCodes(column.texts, n, column.width, false);
        std::string_view previous;
        for (const int row : order) {
            const std::string_view v = GetFixedString(column.texts, column.width, row);
            if (IsEmptyOrBlank(v))
                continue;
            if (classes.counts.empty() || v != previous) {
                classes.counts.push_back(0);
                classes.labels += padded(v);
                previous = v;
            }
            ++classes.counts.back();
            ++classes.total;
        }
        return classes;
    }
    // first() needs a length within the span, hence the smaller of n and the values present.
    const std::span<const double> values = column.numbers.first(std::min(rows, column.numbers.size()));
    const std::vector<int> order = SortValues(values, false);
    double previous = 0.0;
    for (const int row : order) {
        const double v = values[static_cast<std::size_t>(row)];
        if (records::isMissing(v))
            continue;
        // Without the empty test a first value of 0.0 would match the initial `previous`, and
        // counts.back() would run on an empty vector.
        if (classes.counts.empty() || v != previous) {
            classes.counts.push_back(0);
            classes.labels += TabulationClassLabel(v, column.type);
            previous = v;
        }
        ++classes.counts.back();
        ++classes.total;
    }
    return classes;
}

} // namespace orvan

/*
 * Decides which data rows a chart shows and writes their labels. CollectChartRows makes one pass
 * over the column and, for each row it keeps, appends the value, the label and the row index
 * together, so the three stay parallel. ChartLabel picks the text by the column's type letter, and
 * each label has the same fixed width, so that label k can be cut out of the joined string by
 * position.
 */
#include "analysis/charts/chart_values.h"

#include <cmath>
#include <cstdio>

#include "kit/number_text.h"
#include "kit/string_helpers.h"
#include "platform/message_format.h"
#include "records/chart_layout.h"
#include "records/missing_value.h"

namespace orvan {
namespace {

using records::charts::kLabelWidth;

std::string padded(std::string text)
{
    text.resize(kLabelWidth, ' ');
    return text;
}

bool isDateType(char type)
{
    return type == 'D' || type == 'M' || type == 'Q' || type == 'S' || type == 'T';
}

} // namespace

std::string WholeOrNumberText(double value, int maxLength)
{
    if (records::isMissing(value) || !std::isfinite(value))
        return {};
    // Whole values print all their digits; beyond 2^53 a double holds no more of them.
    if (value == std::trunc(value) && std::fabs(value) < 9007199254740992.0)
        return WholeNumberText(value);
    return FormatNumber(value, maxLength);
}

std::string RowNumberLabel(std::string_view format, int row)
{
    return padded(platform::formatMessage(format, {row + 1}).substr(0, kLabelWidth));
}

std::string ChartLabel(const ChartLabelColumn& labels, int row)
{
    const auto r = static_cast<std::size_t>(row);
    if (labels.type == 'C')
        return padded(std::string(GetFixedString(labels.texts, labels.width, row).substr(0, kLabelWidth)));
    // A row past the end of the numbers counts as missing rather than being read out of bounds.
    const double value = r < labels.numbers.size() ? labels.numbers[r] : records::kMissing;
    if (isDateType(labels.type))
        return padded(FormatDateLabel(value, labels.type).substr(0, kLabelWidth));
    return padded(WholeOrNumberText(value, 16).substr(0, kLabelWidth));
}

ChartValues CollectChartRows(std::span<const double> values, const ChartLabelColumn& labels,
                             std::span<const double> errors, int n)
{
    ChartValues out;
    const bool withErrors = !errors.empty();
    for (int i = 0; i < n && static_cast<std::size_t>(i) < values.size(); ++i) {
        const double v = values[static_cast<std::size_t>(i)];
        // The missing value is negative too.
        if (!(v >= 0.0))
            continue;
        if (withErrors) {
            // A missing amount (-32768) counts as below zero: every bar needs its error line.
            const double e =
                static_cast<std::size_t>(i) < errors.size() ? errors[static_cast<std::size_t>(i)] : records::kMissing;
            // Set once and not cleared by later rows; collecting goes on.
            if (e < 0.0)
                out.error = records::charts::kErrorNegativeErrorAmount;
        }
        out.values.push_back(v);
        out.total += v;
        out.labels += ChartLabel(labels, i);
        // Values 5, -1, 7 keep rows 0 and 2, by which the error amounts are looked up later.
        out.rows.push_back(i);
    }
    return out;
}

} // namespace orvan

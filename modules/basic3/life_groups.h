// The groups of life data: which rows take part, which group each row belongs to, and the
// groups' labels in the order of their values.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace tervale {

inline constexpr double kMissingValue = -32768.0;

struct RowGroups {
    std::vector<int> groupOf;  // per row: 0-based group, or -1 for a row left out
    std::vector<std::string> labels;  // at most 20 characters each
};

// Every row with a time (not missing, and with a censoring value where codes are given) in one
// group labelled "1".
RowGroups SingleGroup(std::span<const double> times, std::span<const double> codes);

// Groups by a numeric column in increasing order of its values; a whole number is labelled
// without decimals ("1", "2"), any other as the module writes numbers ("1.5"). A row with a
// missing group value is left out.
RowGroups GroupByNumber(std::span<const double> times, std::span<const double> codes, std::span<const double> groups);

// Groups by a text column in the order of its texts; a row with a blank group text is left out.
RowGroups GroupByText(std::span<const double> times, std::span<const double> codes,
    const std::vector<std::string>& groups);

} // namespace tervale

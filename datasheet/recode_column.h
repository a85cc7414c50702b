#pragma once

// Recoding a column by ranges: up to seven rules, each turning the values from a low to a high
// value into a new value, with a regular series of numeric ranges continued on request.

#include <array>
#include <string>
#include <string_view>

#include "records/export.h"
#include "records/missing_value.h"

namespace gridell {

inline constexpr int kRecodeRules = 7;

struct RecodeRules {
    bool numeric = true;
    bool extendPattern = false;
    bool unmatchedToMissing = false;
    // Which range ends belong to a range: 0 both, 1 the low only, 2 the high only, 3 neither.
    int closure = 0;
    // A numeric rule takes part when none of its values is missing.
    std::array<double, kRecodeRules> from{}, to{}, newValue{};
    // A character rule takes part when none of its texts is blank.
    std::array<std::string, kRecodeRules> fromText, toText, newText;

    RecodeRules()
    {
        from.fill(records::kMissing);
        to.fill(records::kMissing);
        newValue.fill(records::kMissing);
    }
};

// Whether the first numeric rules form a regular series the recode may continue: rules 1 and 2
// complete, of equal width, a step other than 0 between them, and every later complete rule
// one more step on.
ORVAN_EXPORT bool recodePatternHolds(const RecodeRules& rules);

// Texts compared as the C library does without regard to case (both folded to small letters).
ORVAN_EXPORT int compareTextsIgnoringCase(std::string_view a, std::string_view b);

// Recodes the sheet column (from 1) row by row; missing and empty cells stay as they are. Only
// numeric rows whose value changes are written: numbers at full precision, dates and times as
// their texts; every text cell goes back trimmed of its outer blanks. The column is kept for undo first; 0 when the user declines to go on without undo,
// and nothing changes.
ORVAN_EXPORT int RecodeColumn(int column, const RecodeRules& rules);

} // namespace gridell

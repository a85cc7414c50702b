#pragma once

// Save Results: the rows of the Save Results Options dialog, and the one preparation of the data
// sheet's columns behind it. Every chosen result is given its columns (an existing column by
// name, asking once before any is replaced, or new ones at the end), and nothing is made before
// every check has passed; a result may fill several numbered columns.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kit/analysis_context.h"
#include "records/export.h"

namespace platform {
class DataExchange;
class Dialog;
} // namespace platform

namespace orvan {

// The rows of a Save Results Options template, each a check box and its target field: the
// program's dialog has the first twelve, the modules' all fourteen.
inline constexpr std::array<int, 14> kSavedResultBoxes = {107, 108, 109, 110, 111, 112, 113,
                                                          128, 129, 130, 131, 132, 133, 134};
inline constexpr std::array<int, 14> kSavedResultFields = {141, 142, 143, 144, 145, 146, 147,
                                                           148, 149, 150, 253, 313, 378, 379};
// The sheet holds at most this many columns.
inline constexpr int kMaxSheetColumns = 256;

// Exchanges the rows, one per entry of `selected` and `targets`.
ORVAN_EXPORT void ExchangeSavedResultRows(platform::DataExchange& dx, std::span<int> selected,
                                          std::span<std::string> targets);
// Labels the first `offered` rows and hides the others.
ORVAN_EXPORT void LabelSavedResultRows(platform::Dialog& dialog, std::span<const std::string> labels, int offered);

// The column names of a result: the trimmed target itself for a count of 0; otherwise the
// target (cut to its first 8 characters for up to 8 columns, to 6 for more) followed by _1 to
// _count.
ORVAN_EXPORT std::vector<std::string> NumberedColumnNames(std::string_view target, int count);

// One chosen result: its target name (trimmed here) and its number of numbered columns (0: one
// column named by the target).
struct ChosenResult {
    std::string target;
    int columnCount = 0;
};

// The columns of the chosen results, in order: for each result its columns from 1. Refused,
// with nothing made and the message shown, when two columns would have one name (1041), the
// sheet would pass kMaxSheetColumns (1129), the user does not want existing columns replaced
// (902), a new column's name is not valid (1017) or the sheet refuses a column (1017, or 1057
// when an existing column cannot take numbers); columns made before a refusal are taken back
// with the sheet's changed flag.
ORVAN_EXPORT std::optional<std::vector<std::vector<int>>> PrepareSavedColumns(AnalysisContext& context,
                                                                              std::span<ChosenResult> chosen);

// The cell text of a saved number: the shortest digits that read back as the very double, with
// the profile's decimal character; empty for the missing value and what is not finite.
ORVAN_EXPORT std::string SavedValueText(double value, const NumericProfile& profile);

} // namespace orvan

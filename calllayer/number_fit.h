#pragma once

// A number that does not fit its cell is shown rounded to the room there is, as spreadsheets do:
// as many decimals as fit, then the exponent form with as many digits as fit, and "#" signs when
// not even that fits. The cell keeps its full text.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "records/export.h"

namespace tobrin {

// The text to show of a cell text in `room` (in the units of `widthOf`): the text itself when it
// fits or is no plain number (with `decimal` as its decimal character), else the fitted number.
ORVAN_EXPORT std::string fittedNumberText(std::string_view text, char decimal, int room,
                                          const std::function<int(std::string_view)>& widthOf);

}  // namespace tobrin

#pragma once

// One value read from the data sheet: a number for every column type but character columns,
// whose text (blank-padded to the column's value length) comes in text.

#include <string>

#include "records/missing_value.h"

namespace records {

struct SheetValue {
    double number = kMissing;
    std::string text;
};

}  // namespace records

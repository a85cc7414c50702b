#pragma once

// The data sheet compares column and function names by the platform's letter case of
// Windows-1252 names.

#include "platform/name_case.h"

namespace gridell {

using platform::foldNameCase;
using platform::sameNameIgnoringCase;

}  // namespace gridell

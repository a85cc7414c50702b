#pragma once

// The note of the last fit that failed, shared by the model-fitting analyses: why the model
// could not be fitted, in the user's words.

#include <string>

#include "records/export.h"

namespace orvan {

ORVAN_EXPORT std::string& analysisNoteText();

} // namespace orvan

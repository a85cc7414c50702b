#pragma once

// Ids of the module framework's own dialogs and captions, the same in every analysis module:
// kept apart from analysis_ids.h, which the built-in analyses read too.

#include "resources/common/analysis_ids.h"

namespace resource_ids::framework {

using namespace resource_ids::analysis;

// The caption Transform Data takes unless its caller keeps the template's.
inline constexpr platform::StringId kGenerateDataCaption{3422};

// Help contexts.
inline constexpr int kSaveResultsHelp = 11259;

}  // namespace resource_ids::framework

#pragma once

// Ids of the module framework's own dialogs and captions, the same in every analysis module:
// kept apart from analysis_ids.h, which the built-in analyses read too.

#include "resources/common/analysis_ids.h"
#include "resources/common/module_layout_ids.h"

namespace resource_ids::framework {

using namespace resource_ids::analysis;
using namespace resource_ids::layout;

// The caption Transform Data takes unless its caller keeps the template's.
inline constexpr platform::StringId kGenerateDataCaption{3422};

// The column-input dialogs' own controls: the column list, its Sort box, Delete and Transform.
inline constexpr int kColumnList = 114;
inline constexpr int kSortBox = 115;
inline constexpr int kTransformButton = 118;
inline constexpr int kDeleteButton = 298;

// Help contexts.
inline constexpr int kSaveResultsHelp = 11259;

// Dialog templates and help contexts of the module's dialogs.
inline constexpr int kRandomNumbersTemplate = 704;
inline constexpr int kTailAreasTemplate = 133;
inline constexpr int kCriticalValuesTemplate = 131;

}  // namespace resource_ids::framework

#pragma once

// General Linear Models' input dialog as its descriptor declares it: the dependent variables,
// the categorical and the quantitative factors (one list after the other in the column table),
// the weight and the selection, each with its edit control. The fit reports a column of text
// where it needs numbers.

#include "kit/analysis_descriptor.h"
#include "records/glm_layout.h"

namespace briskel {

inline constexpr orvan::AnalysisField kGlmFields[] = {
    {.table = orvan::InputTable::Variables,
     .list = true,
     .values = orvan::InputValues::NumbersInPanes,
     .countWord = records::glm::kOptDependentCount,
     .control = 116},
    {.table = orvan::InputTable::Columns,
     .list = true,
     .values = orvan::InputValues::Text,
     .countWord = records::glm::kOptCategoricalCount,
     .control = 122},
    {.table = orvan::InputTable::Columns,
     .list = true,
     .values = orvan::InputValues::Text,
     .countWord = records::glm::kOptQuantitativeCount,
     .control = 783},
    {.table = orvan::InputTable::Variables,
     .entry = records::glm::kAWeight,
     .values = orvan::InputValues::NumbersInPanes,
     .optional = true,
     .control = 141},
    {.table = orvan::InputTable::Selection, .control = 117},
};

inline constexpr orvan::AnalysisInput kGlmInput{.dialog = 788, .help = 40001, .fields = kGlmFields};

} // namespace briskel

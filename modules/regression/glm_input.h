#pragma once

// General Linear Models' input dialog as its descriptor declares it: the dependent variables,
// the categorical and the quantitative factors (one list after the other in the column table),
// the weight and the selection, each with its edit control. The fit reports a column of text
// where it needs numbers.

#include "kit/analysis_descriptor.h"
#include "records/glm_layout.h"
#include "resources/PELNOR/pelnor_ids.h"

namespace briskel {

inline constexpr orvan::AnalysisField kGlmFields[] = {
    {.table = orvan::InputTable::Variables,
     .list = true,
     .values = orvan::InputValues::NumbersInPanes,
     .countWord = records::glm::kOptDependentCount,
     .control = resource_ids::pelnor::kEntryField1},
    {.table = orvan::InputTable::Columns,
     .list = true,
     .values = orvan::InputValues::Text,
     .countWord = records::glm::kOptCategoricalCount,
     .control = resource_ids::pelnor::kEntryField2},
    {.table = orvan::InputTable::Columns,
     .list = true,
     .values = orvan::InputValues::Text,
     .countWord = records::glm::kOptQuantitativeCount,
     .control = resource_ids::pelnor::kEntryField8},
    {.table = orvan::InputTable::Variables,
     .entry = records::glm::kAWeight,
     .values = orvan::InputValues::NumbersInPanes,
     .optional = true,
     .control = resource_ids::pelnor::kEdit1},
    {.table = orvan::InputTable::Selection, .control = resource_ids::pelnor::kSelectField},
};

inline constexpr orvan::AnalysisInput kGlmInput{.dialog = resource_ids::pelnor::kGlmInputTemplate,
                                                .help = resource_ids::pelnor::kGlmInputHelp,
                                                .fields = kGlmFields};

} // namespace briskel

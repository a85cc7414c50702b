#pragma once

// Nonlinear Regression's input dialog as its descriptor declares it: the dependent variable,
// the function, the weights and the selection, each with its edit control. The function is
// typed text whose first piece is entry 7; the set-up hands it whole for the program to cut into
// entries 7 and 22 to 25, and the independent variables it names go to table B.

#include <array>
#include <cstddef>

#include "kit/analysis_descriptor.h"
#include "records/nonlin_layout.h"
#include "resources/PELNOR/pelnor_ids.h"

namespace briskel {

inline constexpr orvan::AnalysisField kNonlinFields[] = {
    {.table = orvan::InputTable::Variables,
     .entry = records::nonlin::kADependent,
     .control = resource_ids::pelnor::kEntryField1},
    {.table = orvan::InputTable::Variables,
     .entry = records::nonlin::kAFunctionFirst,
     .values = orvan::InputValues::Text,
     .control = resource_ids::pelnor::kEntryField3},
    {.table = orvan::InputTable::Variables,
     .entry = records::nonlin::kAWeight,
     .optional = true,
     .control = resource_ids::pelnor::kEntryField7},
    {.table = orvan::InputTable::Selection, .control = resource_ids::pelnor::kSelectField},
};

inline constexpr orvan::AnalysisInput kNonlinInput{.dialog = resource_ids::pelnor::kNonlinInputTemplate,
                                                   .help = resource_ids::pelnor::kNonlinInputHelp,
                                                   .fields = kNonlinFields};

// The dialog's edit controls, field 1 first.
inline constexpr auto kNonlinInputControls = [] {
    std::array<int, std::size(kNonlinFields)> controls{};
    for (std::size_t k = 0; k < controls.size(); ++k)
        controls[k] = kNonlinFields[k].control;
    return controls;
}();

} // namespace briskel

#pragma once

// The input of an experiment's analysis (screening, response surface or mixture, which share the
// launch): the response, a column after the design's factors, into table A's entry 0, and the
// selection, each with its edit control. The tables keep the analysis' results after them.

#include "kit/analysis_descriptor.h"
#include "records/experiment_layout.h"

namespace dumarel {

inline constexpr orvan::AnalysisField kExperimentFields[] = {
    {.table = orvan::InputTable::Variables, .entry = 0, .control = records::experiment::kDataEdit},
    {.table = orvan::InputTable::Selection, .control = records::experiment::kSelectEdit},
};

inline constexpr orvan::AnalysisInput kExperimentInput{.dialog = records::experiment::kInputDialog,
                                                       .help = records::experiment::kInputHelp,
                                                       .fields = kExperimentFields,
                                                       .variableCount = records::experiment::kFirstTableEntries,
                                                       .columnCount = records::experiment::kSecondTableEntries};

} // namespace dumarel

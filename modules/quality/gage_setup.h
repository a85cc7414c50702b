#pragma once

// The gage study's data setup in its record: the run sheet generated from the sizes and names
// the record keeps, its pane, and Save Results, which writes the sheet's four columns.

#include <string>

#include "modules/framework/runtime_random.h"
#include "records/analysis_record.h"

namespace quental {

// The module's run-time generator of the run orders: seeded once from the clock when the module
// first draws, so that a run with the clock stopped repeats its run sheets.
modframework::RuntimeRandom& GageRunRandom();

// Generates the run sheet into the record (its parts in run order).
void GenerateRecordRunSheet(records::CProcDoc& record);

// Item 1: the sizes, the choices and the runs.
std::string RunSheetText(records::CProcDoc& record);

// Save Results: OPERATOR, PART, TRIAL and an empty MEASURE.
void SaveRunSheet(records::CProcDoc& record);

} // namespace quental

#pragma once

// The steps that every built-in analysis' Start, Begin, RedoInput and BeginAgain share; the
// analysis' own entries call them in the order the entry protocol gives.

#include "records/export.h"

namespace orvan {

class AnalysisRecord;

// Rows and length-changed flag of the launch (the Casebook's) become the record's.
ORVAN_EXPORT void takeLaunchValues(AnalysisRecord& record);

// The first step of a begin: no error, the options masks of the analysis, nothing sorted.
ORVAN_EXPORT void startBegin(AnalysisRecord& record, int tabularOptionsMask, int graphicalOptionsMask);

// After the variables are loaded: every pane is to be rebuilt, and the window is counted once
// among the open ones however often it begins.
ORVAN_EXPORT void markBegun(AnalysisRecord& record);

// The first step of a begin-again: the slot's launching command, and a launch in the slot with
// the data sheet's current row count and no length change.
ORVAN_EXPORT void startBeginAgain(AnalysisRecord& record, int menuCommand);

// The point marks cover the old rows; when a variable's length changed they go.
ORVAN_EXPORT void releaseMarksIfLengthChanged(AnalysisRecord& record);

}  // namespace orvan

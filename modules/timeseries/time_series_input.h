#pragma once

// The input of the time-series procedures as their descriptors declare it: the series, a
// trading-days variable and the selection, each with its edit control in the shared input
// dialog. The sampling interval, start and seasonality are no record entries: the dialog hands
// them to the set-up's own step.

#include "kit/analysis_descriptor.h"
#include "records/timeseries_layout.h"
#include "resources/RASKEN/rasken_ids.h"

namespace sevorn {

using resource_ids::rasken::kInputDialog;

inline constexpr orvan::AnalysisField kTimeSeriesFields[] = {
    {.table = orvan::InputTable::Variables,
     .entry = records::timeseries::kADataVariable,
     .values = orvan::InputValues::NumbersInPanes,
     .control = resource_ids::rasken::kEntryField1},
    {.table = orvan::InputTable::Variables,
     .entry = records::timeseries::kATradingDays,
     .values = orvan::InputValues::NumbersInPanes,
     .optional = true,
     .control = resource_ids::rasken::kEntryField2},
    {.table = orvan::InputTable::Selection, .control = resource_ids::rasken::kSelectField},
};

// Set by the set-up with the dialog's sampling interval, start and seasonality.
void TakeTimeSeriesInput(records::CProcDoc& record, orvan::InputStep step);

inline constexpr orvan::AnalysisInput kTimeSeriesInput{.dialog = kInputDialog,
                                                       .fields = kTimeSeriesFields,
                                                       .variableCount = records::timeseries::kAEntryCount,
                                                       .columnCount = records::timeseries::kBEntryCount,
                                                       .takeInput = TakeTimeSeriesInput};

} // namespace sevorn

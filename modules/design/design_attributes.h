#pragma once

// The design-attributes procedure: its code by design class, its option defaults, the binding
// of an analysis to the current experiment, and its panes.

#include "records/analysis_record.h"

namespace records {
class PaneView;
}

namespace dumarel {

// 2378 screening, 2394 response surface, 2410 mixture.
int AttributesCodeOf(int designClass);
void SetAttributesDefaults(records::CProcDoc& record);
// Attaches the analysis of the slot to the current experiment: its catalogue design, its
// columns in the sheet and its counts; 0 with the record's error 1191 when it cannot be used.
int BindExperiment(int slot);
// Builds the pane of the item (the alias item already mapped to the correlation matrix for a
// response-surface experiment).
int BuildAttributesPane(records::PaneView* view, int slot, int item);

} // namespace dumarel

#pragma once

// The frame of a built-in analysis' text pane that reads the data: when loading the data failed
// the pane shows why, otherwise its body builds the text from the slot's record.

#include "analysis/framework/program_context.h"
#include "kit/pane_text.h"

namespace orvan {

// 1 after the data's error text, 0 without a record in the slot, else what the body returns;
// the body is called as body(AnalysisContext&, AnalysisRecord&).
template <class Body> int DataTextPane(records::PaneView* view, int slot, int item, Body&& body)
{
    AnalysisContext& context = programContext();
    if (StoreDataErrorText(context, view, slot, item))
        return 1;
    AnalysisRecord* record = frameworkRecord(context, slot);
    return record ? body(context, *record) : 0;
}

} // namespace orvan

#pragma once

// The frame of a built-in analysis' text pane that reads the data: when loading the data failed
// the pane shows why, otherwise its body builds the text from the slot's record.

#include "analysis/framework/program_context.h"
#include "kit/pane_text.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {

// How a pane shows the data error: its message alone, or as a line of the pane's text.
enum class DataErrorText { Alone, Line };

// 1 after the data's error text (as a line: whether it was stored), 0 without a record in the
// slot, else what the body returns; the body is called as body(AnalysisContext&, AnalysisRecord&).
template <class Body>
int DataTextPane(records::PaneView* view, int slot, int item, Body&& body, DataErrorText error = DataErrorText::Alone)
{
    AnalysisContext& context = programContext();
    if (error == DataErrorText::Alone && StoreDataErrorText(context, view, slot, item))
        return 1;
    AnalysisRecord* record = frameworkRecord(context, slot);
    if (!record)
        return 0;
    if (error == DataErrorText::Line && record->errorMessageId != 0) {
        PaneTextBuilder text(context);
        text.appendString(resource_ids::wexlar::kNoOutputDataError).endLine();
        return StorePaneText(view, slot, item, text.text());
    }
    return body(context, *record);
}

} // namespace orvan

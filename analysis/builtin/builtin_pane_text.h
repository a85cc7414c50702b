#pragma once

// The text panes of the program's own analyses: the kit's pane text with the program's
// context (its strings, its slot table and the Commentator's paragraphs).

#include <string>

#include "kit/pane_text.h"
#include "records/export.h"

namespace records {
class PaneView;
}

namespace orvan {

class ORVAN_EXPORT PaneText : public PaneTextBuilder {
public:
    PaneText();
};

// Appends the item's interpretive paragraphs when the Commentator-append flag is set, then stores
// the text in the pane. Returns 1, or 0 when it could not be stored.
ORVAN_EXPORT int FinishTextPane(records::PaneView* view, int slot, int item, const PaneTextBuilder& text);

} // namespace orvan

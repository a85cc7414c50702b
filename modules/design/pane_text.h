#pragma once

// A text pane of the design module as its builder leaves it. A pane that shows a message in
// place of its output (a data error, a refusal) says so, and is stored without the
// Commentator's paragraph, which would describe output the pane does not show.

#include <string>
#include <utility>

namespace records {
class CProcDoc;
class PaneView;
} // namespace records

namespace dumarel {

struct PaneText {
    std::string text;
    bool message = false;
};

// The pane's text, when the whole of it (after its heading) is a message.
inline PaneText PaneMessage(std::string text)
{
    return {std::move(text), true};
}

// Stores the pane's text, followed by the Commentator's paragraph unless it is a message; 1.
int StoreTextPane(records::PaneView* view, int slot, int item, records::CProcDoc& record, PaneText pane);

} // namespace dumarel

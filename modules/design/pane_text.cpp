/*
 * Puts the last touches to a pane: its text arrives by value, grows in place when a paragraph
 * applies, and is then moved into storage.
 */
#include "modules/design/pane_text.h"

#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "records/analysis_record.h"

namespace dumarel {

int StoreTextPane(records::PaneView* view, int slot, int item, records::CProcDoc& record, PaneText pane)
{
    if (!pane.message)
        pane.text += modframework::moduleContext().paragraphs(record, item);
    modframework::StorePaneText(view, slot, item, std::move(pane.text));
    return 1;
}

} // namespace dumarel

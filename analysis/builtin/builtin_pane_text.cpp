/*
 * Supplies the program's context to the kit's text builder and pane finisher, so callers need not
 * pass it.
 */
#include "analysis/builtin/builtin_pane_text.h"

#include "analysis/framework/program_context.h"

namespace orvan {

PaneText::PaneText() : PaneTextBuilder(programContext()) {}

int FinishTextPane(records::PaneView* view, int slot, int item, const PaneTextBuilder& text)
{
    return FinishTextPane(programContext(), view, slot, item, text);
}

} // namespace orvan

#include "shell/style_commands.h"
#include "shell/graph_interaction.h"
#include "shell/proc_frame.h"
#include "shell/proc_view_graph.h"
#include "shell/shell_state.h"

namespace orvan {

void CProcFrame::OnAddedText()
{
    if (graphHoldsMouse() || !record())
        return;
    CProcViewg* view = enlargedGraphRow() >= 0 ? graphView(enlargedGraphRow()) : nullptr;
    if (!view)
        return;
    StylePane pane = view->stylePane();
    runAddedText(pane, &m_hModule, shell().installedModules);
}

} // namespace orvan

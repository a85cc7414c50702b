/*
 * Fills the table of mouse operations that graph panes call with the graphics engine's functions,
 * and empties it again. The test for a running drag is kept in the shell state instead, where
 * graphHoldsMouse asks it.
 */
#include "shell/graph_interaction.h"

#include "graphics/lumira.h"
#include "graphics/lumira_tools.h"
#include "shell/shell_state.h"

namespace orvan {

GraphInteraction& graphInteraction()
{
    static GraphInteraction hooks;
    return hooks;
}

void connectGraphInteraction()
{
    auto& hooks = graphInteraction();
    hooks.mouseDown = &lumira::MouseDown;
    hooks.mouseMove = &lumira::MouseMove;
    hooks.mouseUp = &lumira::MouseUp;
    hooks.clearMark = &lumira::ClearMark;
    hooks.releaseHighlight = &lumira::ReleaseHighlight;
    hooks.resetCursor = &lumira::ResetHCursor;
    hooks.markOverlay = &lumira::MarkOverlay;
    hooks.passViewpoint = [](int graphNumber, const std::array<int, 2>& angles) {
        lumira::PassInfo(graphNumber, 0, angles);
    };
    shell().graphHoldsMouse = [] { return lumira::IsCaptured() != 0; };
}

void disconnectGraphInteraction()
{
    // A fresh value empties every hook at once.
    graphInteraction() = GraphInteraction{};
    shell().graphHoldsMouse = nullptr;
}

bool graphHoldsMouse()
{
    // While nothing is connected, no drag holds the mouse.
    const auto& holds = shell().graphHoldsMouse;
    return holds && holds();
}

} // namespace orvan

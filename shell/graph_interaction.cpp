#include "shell/graph_interaction.h"

#include "shell/shell_state.h"

namespace orvan {

GraphInteraction& graphInteraction()
{
    static GraphInteraction hooks;
    return hooks;
}

bool graphHoldsMouse()
{
    const auto& holds = shell().graphHoldsMouse;
    return holds && holds();
}

}  // namespace orvan

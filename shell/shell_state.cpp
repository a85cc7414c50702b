#include "shell/shell_state.h"

namespace orvan {

ShellState& shell()
{
    static ShellState state;
    return state;
}

bool moduleInstalled(int bit)
{
    return (shell().installedModules & bit) != 0;
}

}  // namespace orvan

/*
 * Holds the module's binding state in one object, built on first use.
 */
#include "modules/framework/module_state.h"

namespace modframework {

ModuleState& moduleState()
{
    static ModuleState state;
    return state;
}

} // namespace modframework

// Until the Hold At dialog joins the module, its button says so and changes nothing.

#include "modules/regression/glm_hold_at.h"

#include "modules/framework/messages.h"

namespace briskel {

bool RunHoldAtFromMeansPlot(const std::vector<std::string>& /*names*/, std::vector<double>& /*values*/)
{
    modframework::ShowWarning("The Hold At dialog is not available.");
    return false;
}

} // namespace briskel

/*
 * Writes the regression dialog precision into the module context's profile at start-up.
 */
#include "modules/regression/regression_framework.h"

#include "modules/framework/module_context.h"

namespace briskel {

void UseRegressionConventions()
{
    modframework::moduleContext().profile().dialogDigits = kDialogDigits;
}

} // namespace briskel

/*
 * Forwards requests for resources, the help context and help display to the object
 * programContext() returns, so callers need not pass that context along.
 */
#include "analysis/dialogs/program_dialog_support.h"

#include "analysis/framework/program_context.h"

namespace orvan {

const platform::ResourceModule& programDialogResources()
{
    return programContext().dialogResources();
}

void SetApplicationHelpContext(int context)
{
    programContext().setHelpContext(context);
}

int ApplicationHelpContext()
{
    return programContext().helpContext();
}

void ShowDialogHelp(int context)
{
    ShowDialogHelp(programContext(), context);
}

} // namespace orvan

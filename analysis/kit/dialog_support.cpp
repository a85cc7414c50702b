/*
 * Opens a dialog's help from the context's own dialog resources, or shows a warning when the help
 * context is 0.
 */
#include "analysis/kit/dialog_support.h"

#include "platform/dialog.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {

void ShowDialogHelp(AnalysisContext& context, int helpContext)
{
    if (helpContext == 0)
        context.showWarning(resource_ids::wexlar::kNoHelpForDialog);
    else
        platform::showHelp(helpContext, &context.dialogResources());
}

} // namespace orvan

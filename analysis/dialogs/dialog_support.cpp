/*
 * Connects dialogs to the WEXLAR resource module and to the help context held by the framework's
 * application object, which each call looks up again rather than keeping a pointer.
 */
#include "analysis/dialogs/dialog_support.h"

#include "analysis/framework/framework_state.h"
#include "analysis/framework/warnings.h"
#include "platform/dialog.h"
#include "records/host_interfaces.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {

namespace ids = resource_ids::wexlar;


const platform::ResourceModule& programDialogResources()
{
    return platform::loadResourceModule("WEXLAR");
}

void SetApplicationHelpContext(int context)
{
    if (records::HostApplication* application = framework().application)
        application->setHelpContext(context);
}

int ApplicationHelpContext()
{
    const records::HostApplication* application = framework().application;
    return application ? application->helpContext() : 0;
}

void ShowDialogHelp(int context)
{
    // ApplicationHelpContext returns 0 without an application object, so passing its result on to
    // this function ends in the warning.
    if (context == 0)
        ShowWarningById(ids::kNoHelpForDialog);
    else
        platform::showHelp(context, &programDialogResources());
}

}  // namespace orvan

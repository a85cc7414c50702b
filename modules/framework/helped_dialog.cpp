/*
 * Ties the program's help context to an open dialog: set at its start, back to 0 on OK or Cancel.
 */
#include "modules/framework/helped_dialog.h"

#include "modules/framework/module_context.h"

namespace modframework {

HelpedDialog::HelpedDialog(int templateId, int helpContext) : platform::Dialog(moduleResources(), templateId)
{
    setHelpContext(helpContext);
}

bool HelpedDialog::onInitDialog()
{
    moduleContext().setHelpContext(helpContext());
    return platform::Dialog::onInitDialog();
}

void HelpedDialog::onOK()
{
    // When the controls cannot be read back, the dialog stays open with its help context still
    // set.
    if (updateData(true))
        accept();
}

void HelpedDialog::onCancel()
{
    moduleContext().setHelpContext(0);
    platform::Dialog::onCancel();
}

void HelpedDialog::accept()
{
    moduleContext().setHelpContext(0);
    endDialog(platform::kIdOk);
}

} // namespace modframework

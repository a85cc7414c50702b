#pragma once

// The base of the modules' dialogs: while one is open its help context is the program's, so
// that the program's Help names the dialog's topic; closing it either way clears that again.

#include "platform/dialog.h"

namespace modframework {

class HelpedDialog : public platform::Dialog {
public:
    // A dialog from the module's own resources; Help shows the context's topic.
    HelpedDialog(int templateId, int helpContext);

protected:
    bool onInitDialog() override;
    // Reads the controls back and closes.
    void onOK() override;
    void onCancel() override;
    // Closes with OK and clears the help context, for an OK with checks of its own.
    void accept();
};

} // namespace modframework

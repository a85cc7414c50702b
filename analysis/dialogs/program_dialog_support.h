#pragma once

// What the program's dialogs share: the kit's dialog support with the program's context (its
// resource module and its application's help context), and the Yes/No question.

#include "analysis/framework/program_messages.h" // the Yes/No question
#include "kit/dialog_support.h"
#include "platform/resource_module.h"
#include "records/export.h"

namespace orvan {

// The program's resource module, which holds every dialog template of the program.
ORVAN_EXPORT const platform::ResourceModule& programDialogResources();

// The application's current help context (0: no dialog context). Without an application
// object nothing is recorded.
ORVAN_EXPORT void SetApplicationHelpContext(int context);
ORVAN_EXPORT int ApplicationHelpContext();

// Opens help at the context, or, for 0, warns that the dialog has no help (message 1003).
ORVAN_EXPORT void ShowDialogHelp(int context);

} // namespace orvan

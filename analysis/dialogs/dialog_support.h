#pragma once

// What the program's dialogs share: their resource module, the application's current help
// context, the help-context tables keyed by procedure code, and the Yes/No question.

#include <span>

#include "analysis/framework/program_messages.h"  // the Yes/No question
#include "platform/resource_module.h"
#include "records/export.h"

namespace orvan {

// The program's resource module, which holds every dialog template of the program.
ORVAN_EXPORT const platform::ResourceModule& programDialogResources();

// The application's current help context (0: no dialog context). Without an application
// object nothing is recorded.
ORVAN_EXPORT void SetApplicationHelpContext(int context);
ORVAN_EXPORT int ApplicationHelpContext();

// A help context by procedure code.
struct CodeHelpContext {
    int code;
    int context;  // 0: none
};

// The context of the code, 0 when the table has none.
inline int findHelpContext(std::span<const CodeHelpContext> table, int code)
{
    for (const auto& entry : table)
        if (entry.code == code)
            return entry.context;
    return 0;
}

// Opens help at the context, or, for 0, warns that the dialog has no help (message 1003).
ORVAN_EXPORT void ShowDialogHelp(int context);

}  // namespace orvan

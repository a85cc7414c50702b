#pragma once

// What the dialogs of an analysis share: the resource module of their templates, the
// application's current help context and a dialog's help, reached through the context, and
// the help-context tables keyed by procedure code.

#include <span>

#include "analysis/kit/analysis_context.h"
#include "records/export.h"

namespace platform {
class ResourceModule;
}

namespace orvan {

// A help context by procedure code.
struct CodeHelpContext {
    int code;
    int context; // 0: none
};

// The context of the code, 0 when the table has none.
inline int findHelpContext(std::span<const CodeHelpContext> table, int code)
{
    for (const auto& entry : table)
        if (entry.code == code)
            return entry.context;
    return 0;
}

// Opens help at the help context in the context's dialog resources, or, for 0, warns that the
// dialog has no help (message 1003).
ORVAN_EXPORT void ShowDialogHelp(AnalysisContext& context, int helpContext);

} // namespace orvan

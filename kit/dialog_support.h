#pragma once

// What the dialogs of an analysis share: the resource module of their templates, the
// application's current help context and a dialog's help, and the checks of the input fields,
// reached through the context, and the help-context tables keyed by procedure code.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kit/analysis_context.h"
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

// The check of an input field through the context's own check: 1 accepted, 0 refused after its
// message. Without such a check only a required blank field is refused (message 1019).
ORVAN_EXPORT int CheckInputField(AnalysisContext& context, int field, const std::string& text, bool blankAllowed,
                                 bool charactersAllowed);

// The lines of a variable list that hold at least one character: a carriage return ends a
// line, line feeds are skipped.
ORVAN_EXPORT std::vector<std::string> VariableListLines(std::string_view list);

// Checks each line that is not empty as input field `field` through the context's own check.
// 0 after the message when a line is refused, when the list is empty and may not be (1019),
// or when it has more than `maxLines` lines (1128); otherwise 1.
ORVAN_EXPORT int ValidateVariableList(AnalysisContext& context, int field, std::string_view list, bool emptyAllowed,
                                      bool charactersAllowed, int maxLines);

} // namespace orvan

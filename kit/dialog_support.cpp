/*
 * Shows a dialog's help and checks its input fields, with the context giving verdicts and showing
 * warnings. A field check asks the context first and applies the blank rule only without a
 * verdict. A list check splits the text into lines, has each checked, then judges emptiness and
 * length, so a refused line comes before a too-long list.
 */
#include "kit/dialog_support.h"

#include "platform/dialog.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {

namespace ids = resource_ids::wexlar;

void ShowDialogHelp(AnalysisContext& context, int helpContext)
{
    if (helpContext == 0)
        context.showWarning(ids::kNoHelpForDialog);
    else
        platform::showHelp(helpContext, &context.dialogResources());
}

int CheckInputField(AnalysisContext& context, int field, const std::string& text, bool blankAllowed,
                    bool charactersAllowed)
{
    if (const std::optional<int> checked = context.checkInputField(field, text, blankAllowed, charactersAllowed))
        return *checked;
    if (text.empty() && !blankAllowed) {
        context.showWarningFormatted(ids::kFieldBlank, {field});
        return 0;
    }
    return 1;
}

std::vector<std::string> VariableListLines(std::string_view list)
{
    std::vector<std::string> lines;
    std::string line;
    for (char c : list) {
        // Dropping line feeds makes CR LF one break, but "A\nB" becomes the single line "AB".
        if (c == '\n')
            continue;
        if (c == '\r') {
            if (!line.empty())
                lines.push_back(std::move(line));
            line.clear();
            continue;
        }
        line.push_back(c);
    }
    if (!line.empty())
        lines.push_back(std::move(line));
    return lines;
}

int ValidateVariableList(AnalysisContext& context, int field, std::string_view list, bool emptyAllowed,
                         bool charactersAllowed, int maxLines)
{
    const std::vector<std::string> lines = VariableListLines(list);
    // No verdict counts as accepted here, leaving only the emptiness and length tests to refuse.
    for (const std::string& line : lines)
        if (context.checkInputField(field, line, emptyAllowed, charactersAllowed).value_or(1) == 0)
            return 0;
    if (lines.empty() && !emptyAllowed) {
        context.showWarningFormatted(ids::kFieldBlank, {field});
        return 0;
    }
    // A negative limit acts as 0; cast directly to size_t it would become huge and admit any list.
    if (lines.size() > static_cast<std::size_t>(maxLines < 0 ? 0 : maxLines)) {
        context.showWarningFormatted(ids::kTooManyVariablesInField, {field, maxLines});
        return 0;
    }
    return 1;
}

} // namespace orvan

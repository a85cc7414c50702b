/*
 * Passes the module's variable requests to the kit's loading routines, handing them the module
 * context or its data sheet, which those routines work on. The functions keep no state of their
 * own: what changes is the record of the slot, the entry or data passed in, or a dialog's list.
 * Column lists are filled from names read from the sheet on each call.
 */
#include "modules/framework/variables.h"

#include <algorithm>

#include "kit/dialog_support.h"
#include "kit/string_helpers.h"
#include "kit/variable_loading.h"
#include "modules/framework/module_context.h"
#include "platform/dialog.h"
#include "records/casebook_record.h"

namespace modframework {

int FindColumnIndex(std::string_view name)
{
    return orvan::FindColumnIndex(moduleContext().sheet(), name);
}

int FetchVariableData(const std::string& text, records::VariableData* data, int slot, char& type, int& width, int& rows)
{
    return orvan::FetchVariableData(moduleContext(), text, data, slot, type, width, rows);
}

int LoadVariable(int slot, records::VariableEntry& entry)
{
    return orvan::LoadVariable(moduleContext(), slot, entry);
}

int CheckVariableField(int field, const std::string& text, int optional, int characterAllowed)
{
    ModuleContext& context = moduleContext();
    // Without a Casebook the recorded row count has nowhere to go.
    records::COrvanDoc unrecorded;
    records::COrvanDoc* casebook = context.currentCasebook();
    return orvan::CheckVariableField(context, casebook ? *casebook : unrecorded, field, text, optional,
                                     characterAllowed);
}

int ValidateVariableList(int field, const std::string& text, int optional, int characterAllowed, int maximum)
{
    return orvan::ValidateVariableList(moduleContext(), field, text, optional != 0, characterAllowed != 0, maximum);
}

void CountListLines(int slot, const std::string& text)
{
    // A slot without a record is passed over, and its text is then not split at all.
    if (records::CProcDoc* record = recordOf(slot))
        record->variableCount = static_cast<std::int32_t>(orvan::VariableListLines(text).size());
}

int ReloadAuxVariables(int slot)
{
    return orvan::ReloadAuxVariables(moduleContext(), slot);
}

std::vector<std::string> SheetColumnNames()
{
    std::vector<std::string> names = moduleContext().sheet().columnNames();
    for (std::string& name : names)
        name = orvan::TrimBlanks(name);
    return names;
}

void FillColumnList(platform::DialogItem* list, bool sorted, int skipped)
{
    if (!list)
        return;
    list->resetContent();
    const std::vector<std::string> names = SheetColumnNames();
    // A negative skip counts as 0, and one at or past the number of names leaves the list empty.
    // With 5 names and 2 skipped, names 2, 3 and 4 (from 0) are listed.
    for (std::size_t c = static_cast<std::size_t>(std::max(skipped, 0)); c < names.size(); ++c) {
        const std::string& name = names[c];
        // By the list box convention, addString lets a sorting list place the item, while
        // insertString at -1 appends it and so keeps sheet order.
        if (sorted)
            list->addString(name);
        else
            list->insertString(-1, name);
    }
}

} // namespace modframework

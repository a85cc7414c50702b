/*
 * Picks the slot for a new analysis and lets shell code work with variables without passing the
 * program's state along. The short forms add programContext(), its sheet or the current Casebook
 * and hand over to the overload of the same name that takes it, whose result they return
 * unchanged.
 */
#include "shell/variable_services.h"

#include "analysis/framework/program_context.h"
#include "analysis/framework/warnings.h"
#include "kit/variable_loading.h"
#include "records/casebook_record.h"
#include "resources/WEXLAR/wexlar_ids.h"
#include "shell/application_services.h"
#include "shell/casebook_document.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;

constexpr int kMostOpenWindows = 5;

}  // namespace

// Gives the lowest free slot, or -1 after a warning. The slot is not marked as used here, so a
// second call before the caller does so gives the same one.
int FindFreeSlot(records::COrvanDoc& casebook)
{
    int slot = -1;
    for (int k = 0; k < records::kCasebookSlotCount; ++k)
        if (!casebook.slotInUse[static_cast<std::size_t>(k)]) {
            slot = k;
            break;
        }
    if (slot < 0)
        ShowWarningById(ids::kTooManyProcedures);
    // This limit holds even with a slot free: with slot 2 free and five windows open the result is
    // -1. It is also tested when no slot was found, so both warnings can appear.
    if (casebook.openAnalysisCount >= kMostOpenWindows) {
        ShowWarningById(ids::kFiveWindowsOpen);
        return -1;
    }
    return slot;
}

int CheckVariableField(records::COrvanDoc& casebook, int field, const std::string& text, int blankAllowed,
                       int textAllowed)
{
    return CheckVariableField(programContext(), casebook, field, text, blankAllowed, textAllowed);
}

int CheckVariableField(int field, const std::string& text, int blankAllowed, int textAllowed)
{
    records::COrvanDoc* casebook = GetCasebookDocument();
    if (!casebook) {
        // No Casebook to record a launch in: the check alone.
        records::COrvanDoc none;
        return CheckVariableField(none, field, text, blankAllowed, textAllowed);
    }
    return CheckVariableField(*casebook, field, text, blankAllowed, textAllowed);
}

int FetchVariableData(const std::string& expression, records::VariableData* data, int slot, char& type, int& width,
                      int& count)
{
    return FetchVariableData(programContext(), expression, data, slot, type, width, count);
}

int LoadVariable(int slot, records::VariableEntry& entry)
{
    return LoadVariable(programContext(), slot, entry);
}

int ReloadAuxVariables(int slot)
{
    return ReloadAuxVariables(programContext(), slot);
}

int FindColumnIndex(std::string_view name)
{
    return FindColumnIndex(programContext().sheet(), name);
}

}  // namespace orvan

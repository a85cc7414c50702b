#include "modules/regression/regression_entries.h"

#include <algorithm>
#include <cstdint>

#include "modules/framework/module_context.h"

namespace briskel {

namespace mf = modframework;

void MarkItemsDirty(records::CProcDoc& record, int first, int last)
{
    for (int item = first; item <= last; ++item)
        record.itemDirty[static_cast<std::size_t>(item - 1)] = 1;
}

void MarkCasebookModified()
{
    if (records::COrvanDoc* casebook = mf::moduleContext().currentCasebook())
        casebook->SetModifiedFlag(true);
}

bool FileSetupRecord(int slot, records::CProcDoc* record, records::AnalysisFrame* frame, int procCode, int command,
                     int redo)
{
    if (!record || slot < 0 || slot >= records::kAnalysisSlotCount)
        return false;
    mf::fileRecord(slot, record, frame);
    records::COrvanDoc* casebook = mf::moduleContext().currentCasebook();
    if (casebook) {
        record->rowsAtSetup = casebook->launchRows;
        record->lengthChangedAtSetup = casebook->launchLengthChanged;
        casebook->launchCommand[static_cast<std::size_t>(slot)] = command;
    }
    record->slot = slot;
    record->procCode = procCode;
    if (!redo && casebook) {
        record->tabularItemCount = casebook->defaultTabularItems;
        record->graphicalItemCount = casebook->defaultGraphicalItems;
        if (casebook->slotHighWater == slot)
            ++casebook->slotHighWater;
    }
    MarkCasebookModified();
    return true;
}

std::string JoinSetupStrings(const std::vector<std::string>& strings)
{
    std::string buffer;
    for (std::size_t k = 0; k < strings.size(); ++k) {
        if (k > 0)
            buffer.push_back('\0');
        buffer += strings[k];
    }
    return buffer;
}

std::vector<double> TakeSelectionAsRowUse(records::CProcDoc& record)
{
    const auto rows = static_cast<std::size_t>(std::max(record.rowsAtSetup, 0));
    std::vector<double> use(rows, 1.0);
    if (std::vector<double>* selection = record.selectionEntry.numbers()) {
        for (std::size_t row = 0; row < rows && row < selection->size(); ++row) {
            use[row] = (*selection)[row];
            (*selection)[row] = 1.0;
        }
    }
    return use;
}

void CountOpenWindow(records::CProcDoc& record)
{
    if (record.countedOpen)
        return;
    if (records::COrvanDoc* casebook = mf::moduleContext().currentCasebook())
        ++casebook->openAnalysisCount;
    record.countedOpen = 1;
}

bool RefileRecord(int slot, records::CProcDoc* record, records::AnalysisFrame* frame, records::COrvanDoc* casebook,
                  int command)
{
    if (!record || slot < 0 || slot >= records::kAnalysisSlotCount)
        return false;
    mf::fileRecord(slot, record, frame);
    mf::moduleContext().setCasebook(casebook);
    if (casebook) {
        casebook->launchCommand[static_cast<std::size_t>(slot)] = command;
        casebook->launchSlot = slot;
        casebook->launchRows = mf::moduleContext().sheet().rowCount();
        casebook->launchLengthChanged = 0;
    }
    return true;
}

void TakeLaunchRows(records::CProcDoc& record, const records::COrvanDoc* casebook)
{
    if (!casebook)
        return;
    record.rowsAtSetup = casebook->launchRows;
    record.lengthChangedAtSetup = casebook->launchLengthChanged;
}

void ToggleExcludedRow(records::CProcDoc& record, int row, int countWord)
{
    std::vector<std::int32_t>* flags = record.exclusionEntry.flags();
    if (!flags || row < 1 || row > record.rowsAtSetup || static_cast<std::size_t>(row) > flags->size())
        return;
    std::int32_t& flag = (*flags)[static_cast<std::size_t>(row - 1)];
    flag = flag ? 0 : 1;
    record.optionBlock1[static_cast<std::size_t>(countWord)] += flag ? 1 : -1;
}

} // namespace briskel

#include "analysis/builtin/entry_protocol.h"

#include "analysis/framework/analysis_record.h"
#include "datasheet/data_access.h"
#include "records/casebook_record.h"

namespace orvan {

void takeLaunchValues(AnalysisRecord& record)
{
    record.rowsAtSetup = record.casebook().launchRows;
    record.lengthChangedAtSetup = record.casebook().launchLengthChanged;
}

void startBegin(AnalysisRecord& record, int tabularOptionsMask, int graphicalOptionsMask)
{
    record.errorMessageId = 0;
    record.tabularOptionsMask = tabularOptionsMask;
    record.graphicalOptionsMask = graphicalOptionsMask;
    record.sortedFlag = 0;
}

void markBegun(AnalysisRecord& record)
{
    record.rebuildAll = 1;
    record.itemDirty.fill(1);
    if (!record.countedOpen)
        ++record.casebook().openAnalysisCount;
    record.countedOpen = 1;
}

void startBeginAgain(AnalysisRecord& record, int menuCommand)
{
    records::COrvanDoc& casebook = record.casebook();
    casebook.launchCommand[static_cast<std::size_t>(record.slot)] = menuCommand;
    casebook.launchSlot = record.slot;
    casebook.launchRows = gridell::GetNrows();
    casebook.launchLengthChanged = 0;
}

void releaseMarksIfLengthChanged(AnalysisRecord& record)
{
    if (!record.lengthChangedAtSetup)
        return;
    record.resultBlock = {};
    record.pointMarkFlag = 0;
    record.pointMarkCount = 0;
}

}  // namespace orvan

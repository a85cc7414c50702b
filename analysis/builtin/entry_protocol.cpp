/*
 * Forwards the shared begin steps to the kit, adding what it needs besides the record: the
 * record's casebook, or the sheet's row count. The steps pass data through the record and keep
 * nothing here.
 */
#include "analysis/builtin/entry_protocol.h"

#include "analysis/framework/record_slots.h"
#include "datasheet/data_access.h"
#include "kit/analysis_begin.h"
#include "records/casebook_record.h"

namespace orvan {

void takeLaunchValues(AnalysisRecord& record)
{
    TakeLaunchValues(record, record.casebook());
}

void startBegin(AnalysisRecord& record, int tabularOptionsMask, int graphicalOptionsMask)
{
    StartBegin(record, tabularOptionsMask, graphicalOptionsMask);
}

void markBegun(AnalysisRecord& record)
{
    MarkBegun(record, record.casebook());
}

void startBeginAgain(AnalysisRecord& record, int menuCommand)
{
    StartBeginAgain(record, record.casebook(), menuCommand, gridell::GetNrows());
}

void releaseMarksIfLengthChanged(AnalysisRecord& record)
{
    ReleaseMarksIfLengthChanged(record);
}

}  // namespace orvan

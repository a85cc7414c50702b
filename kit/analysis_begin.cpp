/*
 * Starts an analysis in its slot: the record is reset, its input columns are loaded and checked
 * for text, and the analysis is marked as begun and computed. A repeated start first checks the
 * input as it now stands, then goes through the same begin with newInput 0. Its launch values pass
 * through the casebook, which is filled before the check and copied to the record after it. An
 * analysis can supply its own steps in its descriptor; where it has no load or repeat check, the
 * general column routines here serve.
 */
#include "kit/analysis_begin.h"

#include "kit/analysis_context.h"
#include "kit/analysis_input.h"
#include "kit/variable_loading.h"
#include "platform/cursor.h"
#include "records/analysis_record.h"
#include "records/casebook_record.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;

constexpr char kTextType = 'C';

// The span views the record's own table, so loading or freeing an entry through it changes the
// record. Selection has no table here and would fall through to the columns, which is why callers
// skip it first.
std::span<records::VariableEntry> tableOf(records::CProcDoc& record, InputTable table)
{
    if (table == InputTable::Variables)
        return record.variableTable;
    return record.columnTable;
}

// Whether the field takes a text column at the begin, and in the recomputation's check.
bool textAtBegin(InputValues values)
{
    return values == InputValues::Text || values == InputValues::NumbersInPanes;
}

// The two rules differ on purpose-bound values: text in a NumbersInPanes field passes the load but
// not this check, and in a NumbersAtBegin field it passes this check but is refused at the load.
bool textInCheck(InputValues values)
{
    return values == InputValues::Text || values == InputValues::NumbersAtBegin;
}

} // namespace

// Clears what an earlier run left, so an error number found afterwards belongs to this begin.
void StartBegin(records::CProcDoc& record, int tabularOptionsMask, int graphicalOptionsMask)
{
    record.errorMessageId = 0;
    record.tabularOptionsMask = tabularOptionsMask;
    record.graphicalOptionsMask = graphicalOptionsMask;
    record.sortedFlag = 0;
}

// Marks the whole record for rebuilding, but counts it as open once only: a second begin finds
// countedOpen set and leaves the casebook's count alone.
void MarkBegun(records::CProcDoc& record, records::COrvanDoc& casebook)
{
    record.rebuildAll = 1;
    record.itemDirty.fill(1);
    if (!record.countedOpen)
        ++casebook.openAnalysisCount;
    record.countedOpen = 1;
}

// Resets the length-changed flag, so it must run before the check and before TakeLaunchValues
// copies that flag.
void StartBeginAgain(records::CProcDoc& record, records::COrvanDoc& casebook, int menuCommand, int rows)
{
    casebook.launchCommand[static_cast<std::size_t>(record.slot)] = menuCommand;
    casebook.launchSlot = record.slot;
    casebook.launchRows = rows;
    casebook.launchLengthChanged = 0;
}

void TakeLaunchValues(records::CProcDoc& record, const records::COrvanDoc& casebook)
{
    record.rowsAtSetup = casebook.launchRows;
    record.lengthChangedAtSetup = casebook.launchLengthChanged;
}

// With an unchanged length the results and point marks stay as they are.
void ReleaseMarksIfLengthChanged(records::CProcDoc& record)
{
    if (!record.lengthChangedAtSetup)
        return;
    record.resultBlock = {};
    record.pointMarkFlag = 0;
    record.pointMarkCount = 0;
}

// Returns 1 when every entry is loaded or skipped, and 0 at the first failure; entries loaded
// before that keep their data.
int LoadInputColumns(AnalysisContext& context, records::CProcDoc& record, const AnalysisInput& input, int slot)
{
    for (std::size_t k = 0; k < input.fields.size(); ++k) {
        const AnalysisField& field = input.fields[k];
        const InputEntries entries = inputEntries(record, input, k);
        if (entries.table == InputTable::Selection)
            continue;
        std::span<records::VariableEntry> table = tableOf(record, entries.table);
        for (int e = entries.first; e < entries.first + entries.count; ++e) {
            records::VariableEntry& entry = table[static_cast<std::size_t>(e)];
            // A blank optional field is valid, but its data is freed so that a column from an
            // earlier begin does not linger. Blank entries of a list go on to the load.
            if (field.optional && !field.list && entry.expression.empty()) {
                entry.freeData();
                continue;
            }
            if (!LoadVariable(context, slot, entry))
                return 0;
            // The type is read after the load. Refused text is freed at once, and the warning
            // counts fields from 1, so the first field (k = 0) is reported as 1.
            if (entry.type == kTextType && !textAtBegin(field.values)) {
                entry.freeData();
                context.showWarningFormatted(ids::kFieldNotNumeric, {static_cast<int>(k) + 1});
                return 0;
            }
        }
    }
    return 1;
}

// Checks expressions without loading any data here, and stops at the first that fails; the caller
// turns the 0 into an error number.
int CheckInputColumns(AnalysisContext& context, records::CProcDoc& record, records::COrvanDoc& casebook,
                      const AnalysisInput& input)
{
    for (std::size_t k = 0; k < input.fields.size(); ++k) {
        const AnalysisField& field = input.fields[k];
        const InputEntries entries = inputEntries(record, input, k);
        if (entries.table == InputTable::Selection)
            continue;
        // A list needing two entries fails here with one; single fields are left to the check of
        // each expression.
        if (field.list && entries.count < field.minEntries)
            return 0;
        std::span<records::VariableEntry> table = tableOf(record, entries.table);
        for (int e = entries.first; e < entries.first + entries.count; ++e)
            if (!CheckVariableField(context, casebook, 0, table[static_cast<std::size_t>(e)].expression,
                                    field.optional ? 1 : 0, textInCheck(field.values) ? 1 : 0))
                return 0;
    }
    return 1;
}

// Returns 0 as soon as a step refuses, which is before MarkBegun, so a failed begin is not counted
// as open.
int BeginAnalysis(AnalysisContext& context, const AnalysisDescriptor& analysis, int slot, int newInput)
{
    records::CProcDoc* record = context.record(slot);
    records::COrvanDoc* casebook = context.casebook(slot);
    if (!record || !casebook)
        return 0;
    const BeginSteps& steps = analysis.steps;
    StartBegin(*record, tabularOptionsMask(analysis), graphicalOptionsMask(analysis));
    KeepInputCountsInTables(*record, inputOf(analysis));
    record->sortIndex.clear();
    if (steps.check && !steps.check(context, *record))
        return 0;
    ReloadAuxVariables(context, slot);
    // An analysis's own load replaces the general one entirely, including its refusal of text
    // columns.
    const bool loaded = steps.load ? steps.load(context, *record, slot)
                                   : LoadInputColumns(context, *record, inputOf(analysis), slot) != 0;
    if (!loaded || (steps.loaded && !steps.loaded(context, *record, newInput)))
        return 0;
    MarkBegun(*record, *casebook);
    platform::WaitCursor wait;
    if (steps.compute)
        steps.compute(slot, newInput);
    return 1;
}

// Returns 1 once the input check has passed; the result of the begin itself is not passed on.
int BeginAnalysisAgain(AnalysisContext& context, const AnalysisDescriptor& analysis, int slot)
{
    records::CProcDoc* record = context.record(slot);
    records::COrvanDoc* casebook = context.casebook(slot);
    if (!record || !casebook)
        return 0;
    StartBeginAgain(*record, *casebook, analysis.menuCommand, context.sheet().rowCount());
    const bool valid = analysis.steps.checkAgain
                           ? analysis.steps.checkAgain(context, *record)
                           : CheckInputColumns(context, *record, *casebook, inputOf(analysis)) != 0;
    if (!valid) {
        // Set after the check, on a path that never reaches StartBegin, which would clear it.
        record->errorMessageId = ids::kInputNotInFile;
        return 0;
    }
    // Copied before the begin so its steps can read the new row count; the length flag is needed
    // again below.
    TakeLaunchValues(*record, *casebook);
    BeginAnalysis(context, analysis, slot, 0);
    // Analyses that keep point marks lose just the result block when the length changed; the
    // others lose the marks too.
    if (analysis.steps.keepsPointMarks) {
        if (record->lengthChangedAtSetup)
            record->resultBlock = {};
    } else {
        ReleaseMarksIfLengthChanged(*record);
    }
    return 1;
}

} // namespace orvan

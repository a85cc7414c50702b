#include "analysis/paired/paired_sample.h"

#include "analysis/builtin/builtin_entries.h"
#include "analysis/builtin/entry_protocol.h"
#include "analysis/framework/analysis_record.h"
#include "analysis/framework/analysis_registry.h"
#include "analysis/framework/program_context.h"
#include "analysis/framework/warnings.h"
#include "kit/variable_loading.h"
#include "analysis/onevariable/one_variable_analysis.h"
#include "platform/cursor.h"
#include "records/missing_value.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;

constexpr int kCharacterType = 'C';
constexpr std::size_t kDifference = 0;
constexpr std::size_t kFirst = 1;
constexpr std::size_t kSecond = 2;

// One-Variable Analysis' panes, options and Save Results; only the loading is the pair's.
const AnalysisDescriptor& descriptor()
{
    static const AnalysisDescriptor analysis = [] {
        AnalysisDescriptor d = oneVariableAnalysis();
        d.name = "PairedSample";
        d.procCode = kPairedCode;
        d.menuCommand = kPairedCommand;
        d.begin = PairedSampleBegin;
        d.beginAgain = PairedSampleBeginAgain;
        return d;
    }();
    return analysis;
}

} // namespace

void SetPairedSampleInput(AnalysisRecord& record, const std::string& first, const std::string& second,
                          const std::string& selection)
{
    record.variableTable[kFirst].expression = first;
    record.variableTable[kSecond].expression = second;
    record.selectionEntry.expression = selection;
    record.variableCount = kPairedVariableCount;
    record.columnCount = 0;
    SetOneVarDefaults(record);
}

int PairedSampleBegin(int slot)
{
    AnalysisContext& context = programContext();
    AnalysisRecord* record = frameworkRecord(context, slot);
    if (!record)
        return 0;
    const AnalysisDescriptor& analysis = descriptor();
    startBegin(*record, tabularOptionsMask(analysis), graphicalOptionsMask(analysis));
    record->sortIndex.clear();
    ReloadAuxVariables(context, slot);
    const std::string& first = record->variableTable[kFirst].expression;
    const std::string& second = record->variableTable[kSecond].expression;
    records::VariableEntry& difference = record->variableTable[kDifference];
    // Each text in its own parentheses: LOG(A) as a whole minus the whole second expression.
    difference.expression = "(" + first + ")-(" + second + ")";
    if (!LoadVariable(context, slot, difference))
        return 0;
    if (difference.type == kCharacterType) {
        difference.freeData();
        context.showWarningFormatted(ids::kFieldNotNumeric, {1});
        return 0;
    }
    // The panes name the variable as the user would write the difference.
    difference.expression = first + "-" + second;
    // The ranges of the two columns: the sign and signed-rank tests compare the differences to
    // within a few units of the columns' last digit.
    for (std::size_t entry : {kFirst, kSecond}) {
        records::VariableEntry& kept = record->variableTable[entry];
        records::VariableEntry column;
        column.expression = kept.expression;
        const bool loaded = LoadVariable(context, slot, column) != 0;
        kept.minimum = loaded ? column.minimum : records::kMissing;
        kept.maximum = loaded ? column.maximum : records::kMissing;
    }
    markBegun(*record);
    platform::WaitCursor wait;
    CheckOneColumnData(slot);
    return 1;
}

int PairedSampleBeginAgain(int slot)
{
    AnalysisContext& context = programContext();
    AnalysisRecord* record = frameworkRecord(context, slot);
    if (!record)
        return 0;
    startBeginAgain(*record, kPairedCommand);
    for (std::size_t entry : {kFirst, kSecond})
        if (!CheckVariableField(context, record->casebook(), 0, record->variableTable[entry].expression, 0, 0)) {
            record->errorMessageId = ids::kInputNotInFile;
            return 0;
        }
    takeLaunchValues(*record);
    PairedSampleBegin(slot);
    releaseMarksIfLengthChanged(*record);
    return 1;
}

int PairedSampleItem(records::PaneView* view, int slot, int item)
{
    return OneVarItem(view, slot, item);
}

int PairedSampleOpts(records::PaneView* view, int slot, int item)
{
    return OneVarOpts(view, slot, item);
}

void PairedSampleVsave(int slot)
{
    OneVarVsave(slot);
}

const BuiltInEntries& pairedSampleEntries()
{
    static const BuiltInEntries entries = [] {
        BuiltInEntries e = entriesOf(descriptor());
        e.item = PairedSampleItem;
        e.opts = PairedSampleOpts;
        e.vsave = PairedSampleVsave;
        return e;
    }();
    return entries;
}

const AnalysisDescriptor& pairedSampleAnalysis()
{
    return descriptor();
}

} // namespace orvan

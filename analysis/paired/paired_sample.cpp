#include "analysis/paired/paired_sample.h"

#include <utility>

#include "analysis/framework/record_slots.h"
#include "kit/analysis_context.h"
#include "kit/variable_loading.h"
#include "analysis/onevariable/one_variable_analysis.h"
#include "records/missing_value.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;

constexpr int kCharacterType = 'C';
constexpr std::size_t kDifference = 0;
constexpr std::size_t kFirst = 1;
constexpr std::size_t kSecond = 2;

// The first and second columns' texts as typed, then the selection.
constexpr AnalysisField kFields[] = {
    {InputTable::Variables, kFirst}, {InputTable::Variables, kSecond}, {InputTable::Selection}};

void takeInput(records::CProcDoc& record, InputStep step)
{
    if (step == InputStep::Launch)
        SetOneVarDefaults(record);
    ChooseClassesAnew(record, step);
}

// The pair's differences are the one variable: "(first)-(second)" row by row, each text in its
// own parentheses so that LOG(A) is taken whole, named "first-second" afterwards.
bool loadDifferences(AnalysisContext& context, records::CProcDoc& record, int slot)
{
    const std::string& first = record.variableTable[kFirst].expression;
    const std::string& second = record.variableTable[kSecond].expression;
    records::VariableEntry& difference = record.variableTable[kDifference];
    difference.expression = "(" + first + ")-(" + second + ")";
    if (!LoadVariable(context, slot, difference))
        return false;
    if (difference.type == kCharacterType) {
        difference.freeData();
        context.showWarningFormatted(ids::kFieldNotNumeric, {1});
        return false;
    }
    difference.expression = first + "-" + second;
    // The two columns stay beside their differences: the mode and the sign and signed-rank tests
    // tie each difference as the decimal it stands for, within a few units of its own row's last
    // digit.
    for (std::size_t entry : {kFirst, kSecond}) {
        records::VariableEntry& kept = record.variableTable[entry];
        records::VariableEntry column;
        column.expression = kept.expression;
        const bool loaded = LoadVariable(context, slot, column) != 0 && column.numbers();
        kept.minimum = loaded ? column.minimum : records::kMissing;
        kept.maximum = loaded ? column.maximum : records::kMissing;
        if (loaded)
            kept.data = std::move(column.data);
        else
            kept.freeData();
    }
    return true;
}

// One-Variable Analysis' panes, options and Save Results; only the input and its loading are
// the pair's.
AnalysisDescriptor makeDescriptor()
{
    AnalysisDescriptor d = oneVariableAnalysis();
    d.name = "PairedSample";
    d.procCode = kPairedCode;
    d.menuCommand = kPairedCommand;
    d.whileDragging = records::WhileDragging::SentOn;
    d.input = {.dialog = ids::kPairedInputDialog,
               .fields = kFields,
               .variableCount = kPairedVariableCount,
               .columnCount = 0,
               .titleFields = {1, 2, 0},
               .titleJoin = ids::kJoinAmpersand,
               .takeInput = takeInput};
    d.steps = {.compute = CheckOneColumnData, .load = loadDifferences};
    d.help = {.tabularOptions = 13051, .graphicalOptions = 13059, .saveResults = 13060};
    d.commentary.remapped = {{{1, 25}, {0, 0}}};
    return d;
}

} // namespace

const AnalysisDescriptor& pairedSampleAnalysis()
{
    static const AnalysisDescriptor analysis = makeDescriptor();
    return analysis;
}

} // namespace orvan

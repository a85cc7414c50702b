// The multiple X-Y and X-Y-Z scatterplots: several variables against one X (and Y), the
// second list against a right-hand axis.

#include <cstddef>
#include <vector>

#include "analysis/builtin/entry_protocol.h"
#include "analysis/builtin/item_entry.h"
#include "analysis/framework/analysis_record.h"
#include "analysis/framework/analysis_registry.h"
#include "analysis/framework/program_context.h"
#include "kit/pane_text.h"
#include "kit/variable_loading.h"
#include "analysis/scatterplots/scatterplots.h"
#include "platform/cursor.h"
#include "records/scatterplot_layout.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;
namespace layout = records::scatterplot;

constexpr int kCharacterType = 'C';
constexpr int kCountLine = 9477;
constexpr int kVariableIndent = 5;

constexpr PaneBuilder kBuilders[] = {
    MultiScatterSummaryPane, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, MultiScatterGraphPane,
};
constexpr int kItemsWithOptions[] = {layout::kPlotItem};
constexpr OptionWordDefault kXYWords[] = {
    {layout::kWordMultiPoints, 1}, {layout::kWordMultiLines, 0}, {layout::kWordThreeD, 0}};
constexpr OptionWordDefault kXYZWords[] = {
    {layout::kWordMultiPoints, 1}, {layout::kWordMultiLines, 0}, {layout::kWordThreeD, 1}};

constexpr AnalysisDescriptor multi(int code, int command, std::span<const OptionWordDefault> words)
{
    return {.name = "MultiScatter",
            .procCode = code,
            .menuCommand = command,
            .textItems = 1,
            .graphItems = 1,
            .builders = kBuilders,
            .itemsWithOptions = kItemsWithOptions,
            .wordDefaults = words,
            .firstGraphPanes = 1,
            .begin = MultiScatterBegin,
            .beginAgain = MultiScatterBeginAgain,
            .opts = MultiScatterOpts};
}
constexpr AnalysisDescriptor kMultiXY = multi(layout::kMultiXYCode, layout::kMultiXYCommand, kXYWords);
constexpr AnalysisDescriptor kMultiXYZ = multi(layout::kMultiXYZCode, layout::kMultiXYZCommand, kXYZWords);

bool threeD(const AnalysisRecord& record)
{
    return record.optionBlock1[layout::kWordThreeD] != 0;
}

int plottedCount(const AnalysisRecord& record)
{
    return record.optionBlock1[layout::kWordFirstListCount] + record.optionBlock1[layout::kWordSecondListCount];
}

// The variables in loading order with the input-dialog field of each: X, list 1, list 2 and
// in 3-D Y.
struct DataField {
    records::VariableEntry* entry;
    int field;
};
std::vector<DataField> dataFields(AnalysisRecord& record)
{
    const int first = record.optionBlock1[layout::kWordFirstListCount];
    std::vector<DataField> fields{{&record.columnTable[0], 3}};
    for (int i = 0; i < plottedCount(record); ++i)
        fields.push_back({&record.variableTable[static_cast<std::size_t>(i)], i < first ? 1 : 2});
    if (threeD(record))
        fields.push_back({&record.columnTable[1], 4});
    return fields;
}

} // namespace

int MultiScatterBegin(int slot)
{
    AnalysisContext& context = programContext();
    AnalysisRecord* record = frameworkRecord(context, slot);
    if (!record)
        return 0;
    startBegin(*record, tabularOptionsMask(kMultiXY), graphicalOptionsMask(kMultiXY));
    ReloadAuxVariables(context, slot);
    for (const DataField& data : dataFields(*record)) {
        if (!LoadVariable(context, slot, *data.entry))
            return 0;
        if (data.entry->type == kCharacterType) {
            data.entry->freeData();
            context.showWarningFormatted(ids::kFieldNotNumeric, {data.field});
            return 0;
        }
    }
    markBegun(*record);
    platform::WaitCursor wait;
    CheckMultiScatterData(slot);
    return 1;
}

void CheckMultiScatterData(int slot)
{
    AnalysisRecord* record = frameworkRecord(programContext(), slot);
    if (!record)
        return;
    auto& results = record->results<layout::Results>();
    results.count = 0.0;
    if (record->errorMessageId != 0)
        return;
    std::size_t points = 0;
    for (int i = 0; i < plottedCount(*record); ++i) {
        std::vector<const std::vector<double>*> columns{record->columnTable[0].numbers(),
                                                        record->variableTable[static_cast<std::size_t>(i)].numbers()};
        if (threeD(*record))
            columns.push_back(record->columnTable[1].numbers());
        points += CompleteRows(columns, record->rowsAtSetup).size();
    }
    results.count = static_cast<double>(points);
    if (points < 2)
        record->errorMessageId = ids::kNotEnoughData;
}

int MultiScatterBeginAgain(int slot)
{
    AnalysisContext& context = programContext();
    AnalysisRecord* record = frameworkRecord(context, slot);
    if (!record)
        return 0;
    startBeginAgain(*record, threeD(*record) ? layout::kMultiXYZCommand : layout::kMultiXYCommand);
    for (const DataField& data : dataFields(*record))
        if (!CheckVariableField(context, record->casebook(), 0, data.entry->expression, 0, 0)) {
            record->errorMessageId = ids::kInputNotInFile;
            return 0;
        }
    takeLaunchValues(*record);
    MultiScatterBegin(slot);
    releaseMarksIfLengthChanged(*record);
    return 1;
}

int MultiScatterItem(records::PaneView* view, int slot, int item)
{
    return BuildItem(view, slot, item, kBuilders, ErrorPanes::ItemShowsIt);
}

int MultiScatterSummaryPane(records::PaneView* view, int slot, int item)
{
    AnalysisContext& context = programContext();
    AnalysisRecord* record = frameworkRecord(context, slot);
    if (!record)
        return 0;
    PaneTextBuilder text(context);
    // The heading is the scatterplots' summary heading.
    text.appendString(layout::kXYCode + item).endLine().endLine();
    text.appendString(ids::kLabelXVariable).append(record->columnTable[0].expression).endLine();
    if (threeD(*record)) {
        text.appendString(ids::kLabelYVariable).append(record->columnTable[1].expression).endLine();
        text.appendString(ids::kLabelZVariables).endLine();
    } else {
        text.appendString(ids::kLabelYVariables).endLine();
    }
    for (int i = 0; i < plottedCount(*record); ++i)
        text.append(std::string(kVariableIndent, ' '))
            .append(record->variableTable[static_cast<std::size_t>(i)].expression)
            .endLine();
    if (!record->selectionEntry.expression.empty())
        text.appendString(ids::kLabelSelectionVariable).append(record->selectionEntry.expression).endLine();
    text.endLine();
    text.appendFormatted(kCountLine, {countOf(record->results<layout::Results>().count)}).endLine();
    return FinishTextPane(context, view, slot, item, text);
}

const AnalysisDescriptor& multiXYScatterAnalysis()
{
    return kMultiXY;
}

const AnalysisDescriptor& multiXYZScatterAnalysis()
{
    return kMultiXYZ;
}

} // namespace orvan

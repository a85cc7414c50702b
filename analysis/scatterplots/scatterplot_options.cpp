// The options of the scatterplots' graph panes: the X-Y and X-Y-Z plots' further columns,
// points, lines and drop lines, and the multiple plots' points and lines.

#include <cstddef>
#include <string>

#include "analysis/framework/record_slots.h"
#include "analysis/framework/program_context.h"
#include "analysis/framework/program_messages.h"
#include "kit/string_helpers.h"
#include "kit/variable_loading.h"
#include "analysis/scatterplots/scatterplot_options_dialogs.h"
#include "analysis/scatterplots/scatterplots.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "records/casebook_record.h"
#include "records/scatterplot_layout.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;
namespace layout = records::scatterplot;

std::size_t word(int w)
{
    return static_cast<std::size_t>(w);
}

// Fills the column fields from the columns in use, runs the dialog and after OK stores the
// fields and the choices back: true when accepted.
bool runColumnOptions(AnalysisRecord& record, CXYPlotOptionsDialog& dialog, int* dropLines)
{
    auto& words = record.optionBlock1;
    for (int k = 1; k <= dialog.fieldCount(); ++k)
        dialog.field(k) = words[word(layout::kWordLabelsInUse + k - 1)] != 0
                              ? record.columnTable[static_cast<std::size_t>(k)].expression
                              : std::string();
    dialog.m_bPoints = words[layout::kWordPoints];
    dialog.m_bLines = words[layout::kWordLines];
    if (dialog.doModal() != platform::kIdOk)
        return false;
    for (int k = 1; k <= dialog.fieldCount(); ++k)
        record.columnTable[static_cast<std::size_t>(k)].expression = dialog.field(k);
    words[layout::kWordPoints] = dialog.m_bPoints;
    words[layout::kWordLines] = dialog.m_bLines;
    if (dropLines)
        words[layout::kWordDropLines] = *dropLines;
    return true;
}

} // namespace

int ScatterplotOpts(records::PaneView*, int slot, int item)
{
    AnalysisContext& context = programContext();
    AnalysisRecord* record = frameworkRecord(context, slot);
    if (!record)
        return 0;
    if (item != layout::kPlotItem) {
        ShowInfoById(ids::kNoPaneOptions);
        return 1;
    }
    auto& words = record->optionBlock1;
    const bool threeD = words[layout::kWordThreeD] != 0;
    int columns = 0;
    if (threeD) {
        CXYZPlotOptionsDialog dialog;
        dialog.m_nDropLines = words[layout::kWordDropLines];
        if (!runColumnOptions(*record, dialog, &dialog.m_nDropLines))
            return 0;
        columns = dialog.fieldCount();
    } else {
        CXYPlotOptionsDialog dialog;
        if (!runColumnOptions(*record, dialog, nullptr))
            return 0;
        columns = dialog.fieldCount();
    }
    // The axes are scaled again for the new columns, and the labels sorted again.
    record->keepScaling = 0;
    record->casebook().SetModifiedFlag(true);
    record->sortIndex.clear();
    record->sortedFlag = 0;
    for (int k = 1; k <= columns; ++k) {
        records::VariableEntry& column = record->columnTable[static_cast<std::size_t>(k)];
        column.freeData();
        column.expression = TrimBlanks(column.expression);
        int& inUse = words[word(layout::kWordLabelsInUse + k - 1)];
        inUse = column.expression.empty() ? 0 : LoadVariable(context, slot, column);
    }
    record->rebuildAll = 1;
    record->itemDirty[layout::kSummaryItem - 1] = 1;
    record->itemDirty[layout::kPlotItem - 1] = 1;
    record->UpdateAllViews(nullptr, 0, nullptr);
    return 1;
}

int MultiScatterOpts(records::PaneView*, int slot, int item)
{
    AnalysisRecord* record = frameworkRecord(programContext(), slot);
    if (!record)
        return 0;
    if (item != layout::kPlotItem) {
        ShowInfoById(ids::kNoPaneOptions);
        return 1;
    }
    auto& words = record->optionBlock1;
    CPlotOptionsDialog dialog;
    dialog.m_bPoints = words[layout::kWordMultiPoints];
    dialog.m_bLines = words[layout::kWordMultiLines];
    if (dialog.doModal() != platform::kIdOk)
        return 0;
    // Points and lines change nothing of the axes: they keep their scaling.
    record->keepScaling = 1;
    record->casebook().SetModifiedFlag(true);
    words[layout::kWordMultiPoints] = dialog.m_bPoints;
    words[layout::kWordMultiLines] = dialog.m_bLines;
    record->itemDirty[layout::kPlotItem - 1] = 1;
    record->UpdateAllViews(nullptr, 0, nullptr);
    return 1;
}

} // namespace orvan

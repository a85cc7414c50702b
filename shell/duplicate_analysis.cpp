/*
 * Carries the settings of an analysis, and of its panes' graphs, over to a duplicate.
 * CopyAnalysisSettings names each field it takes, so whatever it does not name keeps the target's
 * value. CopyPaneGraphRecord works the other way round: it assigns the whole record and then
 * resets what belongs to the original pane.
 */
#include "shell/duplicate_analysis.h"

#include <algorithm>
#include <new>

#include "analysis/framework/record_slots.h"

namespace orvan {
namespace {

// Limits a stored count to what the block holds: for a block of 5, a count of 8 gives 5 and -1
// gives 0. A missing block gives 0.
template <class Block> std::int32_t countWithin(const Block& block, std::int32_t count)
{
    if (!block)
        return 0;
    return std::clamp<std::int32_t>(count, 0, static_cast<std::int32_t>(block->size()));
}

} // namespace

bool CopyAnalysisSettings(const AnalysisRecord& from, AnalysisRecord& to)
{
    to.userTitle = from.userTitle;
    to.procCode = from.procCode;
    to.tabularItemCount = from.tabularItemCount;
    to.graphicalItemCount = from.graphicalItemCount;
    to.columnCount = from.columnCount;
    to.variableCount = from.variableCount;
    to.viewsCreated = from.viewsCreated;
    to.rowsAtSetup = from.rowsAtSetup;
    to.toolMode = from.toolMode;
    to.locatedRow = from.locatedRow;
    to.locatedLabel = from.locatedLabel;
    to.brushPosition = from.brushPosition;
    to.pointMarkFlag = from.pointMarkFlag;
    to.pointMarkCount = from.pointMarkCount;
    to.textPaneItem = from.textPaneItem;
    to.graphPaneItem = from.graphPaneItem;
    to.optionBlock1 = from.optionBlock1;
    to.optionBlock2 = from.optionBlock2;
    to.resultsArea = from.resultsArea;
    // Only the expressions are taken; any other content of the target's entries is left untouched.
    for (std::size_t k = 0; k < from.variableTable.size(); ++k)
        to.variableTable[k].expression = from.variableTable[k].expression;
    for (std::size_t k = 0; k < from.columnTable.size(); ++k)
        to.columnTable[k].expression = from.columnTable[k].expression;
    to.selectionEntry.expression = from.selectionEntry.expression;
    to.labelEntry.expression = from.labelEntry.expression;
    to.brushEntry.expression = from.brushEntry.expression;
    // Cleared first, so the early return below leaves the target without excluded rows instead of
    // with its former ones.
    to.exclusionEntry.freeData();
    to.exclusionEntry.count = 0;
    if (!from.exclusionEntry.hasData())
        return true;
    try {
        to.exclusionEntry.data = from.exclusionEntry.data;
        to.exclusionEntry.count = from.exclusionEntry.count;
    } catch (const std::bad_alloc&) {
        // The count is still 0 here because it is assigned after the data, so count and data agree
        // after a failure.
        to.exclusionEntry.freeData();
        return false;
    }
    return true;
}

void CopyPaneGraphRecord(const records::PaneGraphRecord& from, records::PaneGraphRecord& to)
{
    to = from;
    to.graphNumber = 0;
    to.paneWindow = nullptr;
    to.elementHeaderCount = countWithin(to.elementHeaders, to.elementHeaderCount);
    // Texts and coordinates belong to the element headers: without headers there are none.
    to.elementTextCount = to.elementHeaders ? countWithin(to.elementTexts, to.elementTextCount) : 0;
    to.elementCoordinateCount = to.elementHeaders ? countWithin(to.elementCoordinates, to.elementCoordinateCount) : 0;
}

} // namespace orvan

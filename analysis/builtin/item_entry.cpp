/*
 * Turns an item number into a pane: BuildItem either shows an error or runs the builder at
 * position item - 1. The Refuse functions must run before it, since they set the error id in the
 * record that BuildItem reads to choose between the two.
 */
#include "analysis/builtin/item_entry.h"

#include "analysis/builtin/builtin_pane_text.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/program_context.h"
#include "analysis/framework/warnings.h"
#include "kit/sample_statistics.h"
#include "platform/cursor.h"
#include "records/pane_view.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;

constexpr int kOutOfMemoryKind = 2;

} // namespace

std::string errorText(int errorMessageId)
{
    return errorText(programContext(), errorMessageId);
}

std::string errorText(AnalysisContext& context, int errorMessageId)
{
    // Only kind 2 is translated; other values are used as string ids directly.
    return context.loadString(errorMessageId == kOutOfMemoryKind ? ids::kOutOfMemory : errorMessageId);
}

void RefuseValuesTooLarge(records::CProcDoc& record, std::span<const records::VariableEntry> entries)
{
    // The error is tested at each entry, so the first refusal stands and later columns are not
    // examined. Entries without numbers are passed over.
    for (const records::VariableEntry& entry : entries)
        if (record.errorMessageId == 0 && entry.numbers() && SquaresOverflow(*entry.numbers()))
            record.errorMessageId = ids::kValuesTooLarge;
}

void RefusePooledValuesTooLarge(records::CProcDoc& record, std::span<const std::span<const double>> parts)
{
    if (record.errorMessageId == 0 && SquaresOverflow(parts))
        record.errorMessageId = ids::kValuesTooLarge;
}

int BuildItem(records::PaneView* view, int slot, int item, std::span<const PaneBuilder> builders, ErrorPanes errorPanes)
{
    const AnalysisRecord* record = analysisRecord(slot);
    if (!record)
        return 0;
    const int error = record->errorMessageId;
    // With an error and SummaryBuilderShowsIt, item 1 still goes to its builder while item 2
    // counts as showing the error; with ItemShowsIt, both do.
    const bool showsError = error != 0 && (item != 1 || errorPanes == ErrorPanes::ItemShowsIt);
    if (showsError) {
        if (item >= 1 && item < records::kFirstGraphItem)
            StorePaneText(view, slot, item, item == 1 ? errorText(error) : LoadResString(ids::kNoOutputDataError));
        if (view)
            view->invalidatePane();
        return 1;
    }
    int result = 0;
    {
        // The inner block limits the life of the wait object to the builder and the repaint
        // request.
        platform::WaitCursor wait;
        const std::size_t index = static_cast<std::size_t>(item - 1);
        // An item past the end of the list or with an empty builder leaves the result at 0.
        if (item >= 1 && index < builders.size() && builders[index])
            result = builders[index](view, slot, item);
        if (view)
            view->invalidatePane();
    }
    return result;
}

} // namespace orvan

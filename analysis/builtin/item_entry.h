#pragma once

// The Item entry of a built-in analysis: the pane of an item is built by the analysis' builder
// of that item, or shows the analysis' data error.

#include <span>
#include <string>

#include "kit/analysis_descriptor.h" // the pane builders
#include "records/export.h"

namespace records {
class CProcDoc;
class PaneView;
struct VariableEntry;
}

namespace orvan {

class AnalysisContext;

// How an analysis shows a data error (the record's error id set) in item 1.
enum class ErrorPanes {
    SummaryBuilderShowsIt, // item 1's builder runs and shows the error itself
    ItemShowsIt,           // item 1 shows the text of the error id
};

// The text that item 1 shows for an error id. Kind 2, a work block that could not be
// allocated, shows message 1004.
ORVAN_EXPORT std::string errorText(int errorMessageId);
ORVAN_EXPORT std::string errorText(AnalysisContext& context, int errorMessageId);

// Sets the record's error to message 1105 (the values are too large for the computation) when
// it has none yet and the numbers of one of the entries square past the largest double, so
// that the analysis says so once instead of showing blank statistics.
ORVAN_EXPORT void RefuseValuesTooLarge(records::CProcDoc& record, std::span<const records::VariableEntry> entries);
// The same for the values of all the parts taken together, as one column.
ORVAN_EXPORT void RefusePooledValuesTooLarge(records::CProcDoc& record, std::span<const std::span<const double>> parts);

// Runs the builder of the item (builders[item - 1]; a missing or null builder builds nothing)
// with the wait cursor and repaints the pane; returns the builder's result. With a data error
// the text items other than 1 show message 1101, the graph items are left as they are, and
// the result is 1.
ORVAN_EXPORT int BuildItem(records::PaneView* view, int slot, int item, std::span<const PaneBuilder> builders,
                           ErrorPanes errorPanes);

} // namespace orvan

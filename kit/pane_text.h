#pragma once

// The text panes of the analyses: a pane's text is built as lines of fixed-width pieces ended
// by CR LF, followed by the interpretive paragraphs, and stored in the pane. Strings and the
// interpretive text come through the context.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "kit/analysis_context.h"
#include "platform/message_format.h"
#include "records/export.h"

namespace records {
class PaneView;
}

namespace orvan {

// Puts the finished text into the pane: 1, or 0 when there is no pane.
ORVAN_EXPORT int StorePaneText(records::PaneView* view, int slot, int item, const std::string& text);
// The same, the text handed over to the pane.
ORVAN_EXPORT int StorePaneText(records::PaneView* view, int slot, int item, std::string&& text);

// A count held as a double: 0.5 added, then truncated.
inline int countOf(double value)
{
    return static_cast<int>(value + 0.5);
}

class ORVAN_EXPORT PaneTextBuilder {
public:
    // Reserved so that building a common pane does not reallocate.
    static constexpr std::size_t kReserved = 10240;

    explicit PaneTextBuilder(AnalysisContext& context);

    PaneTextBuilder& append(std::string_view piece);
    // A string of the context's resource module as it stands (its own spacing included).
    PaneTextBuilder& appendString(int stringId);
    // A resource string used as a format ("%d", "%s" holes).
    PaneTextBuilder& appendFormatted(int stringId, std::initializer_list<platform::MessageArg> args);
    // Padded with blanks to the width; a longer text is appended whole.
    PaneTextBuilder& appendPadded(std::string_view piece, int width);
    // Six significant digits right-aligned in the width; blanks for a missing value. A number
    // keeps a blank before it unless the text so far ends with one (OpenSideAfter).
    PaneTextBuilder& appendNumberRight(double value, int width);
    // Six significant digits left-aligned, with a blank of its own after it (FormatNumberLeft).
    PaneTextBuilder& appendNumberLeft(double value, int width);
    // Fixed decimals right-aligned as appendNumberRight; blanks when missing, exponent form when
    // too wide.
    PaneTextBuilder& appendFixed(double value, int width, int decimals);
    // An integer right-aligned in the width ("%7d"), or left-aligned for a negative width
    // ("%-10d").
    PaneTextBuilder& appendInteger(int value, int width);
    // Ends the line with CR LF.
    PaneTextBuilder& endLine();
    // A rule of '-' as wide as the table, ending the line.
    PaneTextBuilder& rule(int width);

    const std::string& text() const { return text_; }

private:
    AnalysisContext* context_;
    std::string text_;
};

// A pane of an analysis with a data error shows message 1101 alone: true when it was stored.
ORVAN_EXPORT bool StoreDataErrorText(AnalysisContext& context, records::PaneView* view, int slot, int item);

// Appends the item's interpretive paragraphs when the context has them appended, then stores
// the text in the pane. Returns 1, or 0 when it could not be stored.
ORVAN_EXPORT int FinishTextPane(AnalysisContext& context, records::PaneView* view, int slot, int item,
                                const PaneTextBuilder& text);

} // namespace orvan

/*
 * Assembles pane text piece by piece and stores it in a pane view. The append methods return the
 * builder, so calls chain into a line that endLine or rule closes, and roomForRow keeps a table
 * from growing without limit. FinishTextPane adds the interpreter's paragraphs when the flag asks
 * for them and passes the whole to StorePaneText, through which all text here reaches the view.
 */
#include "analysis/builtin/pane_text.h"

#include "analysis/framework/analysis_record.h"
#include "analysis/framework/framework_state.h"
#include "analysis/framework/warnings.h"
#include "analysis/kit/number_text.h"
#include "records/entry_points.h"
#include "records/pane_view.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;

constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

int StorePaneText(records::PaneView* view, int /*slot*/, int /*item*/, const std::string& text)
{
    if (!view)
        return 0;
    view->setPaneText(text);
    return 1;
}

PaneText::PaneText()
{
    text_.reserve(kReserved);
}

PaneText& PaneText::append(std::string_view piece)
{
    text_.append(piece);
    return *this;
}

PaneText& PaneText::appendString(int stringId)
{
    return append(LoadResString(stringId));
}

PaneText& PaneText::appendFormatted(int stringId, std::initializer_list<platform::MessageArg> args)
{
    return append(platform::formatMessage(LoadResString(stringId), args));
}

PaneText& PaneText::appendPadded(std::string_view piece, int width)
{
    append(piece);
    // "Mean" with width 10 gets six blanks after it. A piece longer than the width is kept whole
    // and shifts what follows.
    if (width > 0 && piece.size() < static_cast<std::size_t>(width))
        text_.append(static_cast<std::size_t>(width) - piece.size(), ' ');
    return *this;
}

PaneText& PaneText::appendNumberRight(double value, int width)
{
    return append(FormatNumberRight(value, width));
}

PaneText& PaneText::appendNumberLeft(double value, int width)
{
    return appendPadded(FormatNumber(value, width), width);
}

PaneText& PaneText::appendFixed(double value, int width, int decimals)
{
    return append(FormatFixed(value, width, decimals));
}

PaneText& PaneText::appendInteger(int value, int width)
{
    // The sign of the width picks the side: 42 with width 5 gives three blanks and then 42, with
    // -5 it gives 42 and then three blanks. A number wider than its field is not cut.
    const std::string digits = std::to_string(value);
    const bool left = width < 0;
    const std::size_t field = static_cast<std::size_t>(left ? -static_cast<long>(width) : width);
    const std::size_t fill = digits.size() < field ? field - digits.size() : 0;
    if (!left)
        text_.append(fill, ' ');
    text_.append(digits);
    if (left)
        text_.append(fill, ' ');
    return *this;
}

PaneText& PaneText::endLine()
{
    return append(kLineEnd);
}

PaneText& PaneText::rule(int width)
{
    if (width > 0)
        text_.append(static_cast<std::size_t>(width), '-');
    return endLine();
}

// To be asked before each table row, which is written only on true.
bool PaneText::roomForRow()
{
    if (tableCut_)
        return false;
    // Measures the text already there, so the row allowed last may run past the limit.
    if (text_.size() <= kRowLimit)
        return true;
    append("...").endLine();
    // Remembered so that later calls refuse at once and the dots appear a single time.
    tableCut_ = true;
    return false;
}

bool StoreDataErrorText(records::PaneView* view, int slot, int item)
{
    const AnalysisRecord* record = analysisRecord(slot);
    if (!record || record->errorMessageId == 0)
        return false;
    // The store result is dropped: true means that the record has a data error, not that the view
    // took the text.
    StorePaneText(view, slot, item, LoadResString(ids::kNoOutputDataError));
    return true;
}

int FinishTextPane(records::PaneView* view, int slot, int item, const PaneText& text)
{
    auto& state = framework();
    AnalysisRecord* record = analysisRecord(slot);
    if (!record || !state.interpret)
        return StorePaneText(view, slot, item, text.text());
    state.interpretBuffer.clear();
    state.interpret(record, item, state.interpretBuffer, static_cast<int>(records::kTextBufferSize), 0, 0);
    // The interpreter has run by now whatever the flag says; the flag only decides whether its
    // text joins the pane.
    if (state.appendFlag == 0)
        return StorePaneText(view, slot, item, text.text());
    return StorePaneText(view, slot, item, text.text() + state.interpretBuffer);
}

}  // namespace orvan

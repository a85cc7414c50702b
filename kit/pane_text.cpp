/*
 * Builds a pane's text piece by piece and stores it in the pane. The append methods add to one
 * string and return the builder, so calls chain in the order the text reads. Right-aligned and
 * fixed numbers also depend on what was appended before them, so their order matters beyond
 * position. FinishTextPane adds the interpretation and passes the result to StorePaneText, while
 * StoreDataErrorText stores a message without using a builder.
 */
#include "kit/pane_text.h"

#include <utility>

#include "kit/number_text.h"
#include "records/analysis_record.h"
#include "records/pane_view.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;

constexpr std::string_view kLineEnd = "\r\n";

} // namespace

int StorePaneText(records::PaneView* view, int /*slot*/, int /*item*/, const std::string& text)
{
    if (!view)
        return 0;
    view->setPaneText(text);
    return 1;
}

int StorePaneText(records::PaneView* view, int /*slot*/, int /*item*/, std::string&& text)
{
    if (!view)
        return 0;
    view->takePaneText(std::move(text));
    return 1;
}

PaneTextBuilder::PaneTextBuilder(AnalysisContext& context) : context_(&context)
{
    text_.reserve(kReserved);
}

PaneTextBuilder& PaneTextBuilder::append(std::string_view piece)
{
    text_.append(piece);
    return *this;
}

PaneTextBuilder& PaneTextBuilder::appendString(int stringId)
{
    return append(context_->loadString(stringId));
}

PaneTextBuilder& PaneTextBuilder::appendFormatted(int stringId, std::initializer_list<platform::MessageArg> args)
{
    return append(platform::formatMessage(context_->loadString(stringId), args));
}

PaneTextBuilder& PaneTextBuilder::appendPadded(std::string_view piece, int width)
{
    append(piece);
    // The sign is tested before the cast, which would turn a negative width into a huge length.
    if (width > 0 && piece.size() < static_cast<std::size_t>(width))
        text_.append(static_cast<std::size_t>(width) - piece.size(), ' ');
    return *this;
}

PaneTextBuilder& PaneTextBuilder::appendNumberRight(double value, int width)
{
    // The end of the text so far decides whether the number needs its own leading blank, so any
    // separator must be appended first.
    return append(FormatNumberRight(value, width, intlSettings(), OpenSideAfter(text_)));
}

PaneTextBuilder& PaneTextBuilder::appendNumberLeft(double value, int width)
{
    return append(FormatNumberLeft(value, width));
}

PaneTextBuilder& PaneTextBuilder::appendFixed(double value, int width, int decimals)
{
    return append(FormatFixed(value, width, decimals, intlSettings(), OpenSideAfter(text_)));
}

PaneTextBuilder& PaneTextBuilder::appendInteger(int value, int width)
{
    const std::string digits = std::to_string(value);
    // The sign of the width picks the side of the blanks: 42 in width 7 gets five before it, in
    // width -10 eight after it. Digits longer than the field are written whole.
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

PaneTextBuilder& PaneTextBuilder::endLine()
{
    return append(kLineEnd);
}

PaneTextBuilder& PaneTextBuilder::rule(int width)
{
    if (width > 0)
        text_.append(static_cast<std::size_t>(width), '-');
    return endLine();
}

bool StoreDataErrorText(AnalysisContext& context, records::PaneView* view, int slot, int item)
{
    const records::CProcDoc* record = context.record(slot);
    // No record counts as no error, as does message id 0; the pane is then left untouched.
    if (!record || record->errorMessageId == 0)
        return false;
    StorePaneText(view, slot, item, context.loadString(ids::kNoOutputDataError));
    return true;
}

int FinishTextPane(AnalysisContext& context, records::PaneView* view, int slot, int item, const PaneTextBuilder& text)
{
    const std::string paragraphs = context.interpretation(slot, item);
    if (paragraphs.empty())
        return StorePaneText(view, slot, item, text.text());
    // The joined text is a temporary, so the overload that hands it over to the pane is chosen;
    // the builder's own text above goes by const reference and stays intact.
    return StorePaneText(view, slot, item, text.text() + paragraphs);
}

} // namespace orvan

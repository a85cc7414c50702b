/*
 * Implements the two text panes of an analysis window: one an edit control, the other a scroll
 * area that paints its lines itself. TextPaneView holds what they share (clicks, drags, focus,
 * commands, context menu) and gets at the text through calls each pane answers in its own way,
 * such as paneText and rangeLines. place() ties a pane to its window, record, row and item, and is
 * asked afresh by each action that needs them. The edit pane keeps short text in the control and
 * long text in a listing view laid over it; the drawn pane reads and writes the record's text
 * blocks. A left press is interpreted first and may then arm a drag, which a release or a double
 * click disarms.
 */
#include "shell/proc_view_text.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextCursor>

#include <algorithm>
#include <utility>

#include "analysis/framework/record_slots.h"
#include "analysis/framework/framework_state.h"
#include "analysis/framework/options_dispatch.h"
#include "analysis/framework/pane_dispatch.h"
#include "graphics/lumira_tools.h"
#include "platform/mdi_frames.h"
#include "records/program_commands.h"
#include "resources/WEXLAR/wexlar_ids.h"
#include "shell/pane_printing.h"
#include "shell/pinboard_window.h"
#include "shell/shell_fonts.h"
#include "shell/shell_state.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;

// The scroll sizes of a pane with nothing to show.
constexpr int kEmptyScrollSize = 10;
// Used in both directions: a horizontal page is this many character widths.
constexpr int kScrollPageLines = 10;

// The range check comes first because shifting a 32-bit value by a negative count, or by 32 or
// more, is undefined; such a bit reads as clear. That lets callers pass item - 1 for item 0.
bool isBitSet(std::int32_t mask, int bit)
{
    return bit >= 0 && bit < 32 && ((static_cast<std::uint32_t>(mask) >> bit) & 1u) != 0;
}

// Items count from 1 and the record's text arrays from 0, so a caller that passes this test may
// index with item - 1.
bool isTextItem(int item)
{
    return item >= 1 && item < records::kFirstGraphItem;
}

// The selection the user left in a text pane with the last release of the left button, one for
// every text pane; (0, 0) none. A later press inside it drags the pane out.
struct SavedSelection {
    int start = 0;
    int end = 0;
};

// Handed out by reference so that callers can store a new selection or assign {} to forget it.
SavedSelection& savedSelection()
{
    static SavedSelection selection;
    return selection;
}

}  // namespace

// ---- What both text panes do ----------------------------------------------------------------

TextPaneView::TextPaneView() = default;

TextPaneView::~TextPaneView() = default;

// A result that is not empty has a frame, a record and a row within kPaneCount. The item is passed
// on as the record holds it, without a range check, so callers test it themselves; 0 stands for a
// row without an item.
TextPanePlace TextPaneView::place()
{
    TextPanePlace found;
    found.frame = dynamic_cast<CProcFrame*>(paneView().parentFrame());
    found.record = found.frame ? found.frame->record() : nullptr;
    found.row = found.record ? found.frame->textRowOf(*this) : -1;
    // The row is also -1 when the frame or the record is missing, so this one test covers all
    // three cases and guards the index below.
    if (found.row < 0 || found.row >= records::kPaneCount)
        return {};
    found.item = found.record->textPaneItem[static_cast<std::size_t>(found.row)];
    return found;
}

// Does nothing while the record's procCode is not positive; otherwise the dispatcher is given this
// pane and the window's slot to make the text again.
void TextPaneView::OnRebuildPane()
{
    const TextPanePlace here = place();
    if (here.found() && here.record->procCode > 0)
        DispatchTextItem(*this, here.frame->slot());
}

// False tells the edit and drawn panes to swallow the press. With a tabularItemCount of 4, items 1
// to 4 are shown, while 0 and 5 give false.
bool TextPaneView::interpretClick()
{
    const TextPanePlace here = place();
    if (!here.found() || here.item < 1 || here.item > here.record->tabularItemCount)
        return false;
    showPaneInterpretation(*here.record, here.item);
    return true;
}

void TextPaneView::toggleEnlarged(bool resetControl)
{
    // The first press of the double click may have armed a drag, which must not start once the
    // pane changes size.
    drag_.disarm();
    const TextPanePlace here = place();
    if (!here.found())
        return;
    here.frame->toggleTextPane(here.row);
    // Without this, a press after the toggle could fall inside the old positions and start a drag
    // instead of placing the caret.
    savedSelection() = {};
    if (resetControl) {
        clearSelection();
        scrollToStart();
    }
}

// The dragged item is named by its record's creation time and its number. Arming alone moves
// nothing: the drag goes on in drag_.pointerMoved, from the mouse moves that follow.
void TextPaneView::armDrag()
{
    const TextPanePlace here = place();
    if (here.found() && isTextItem(here.item))
        drag_.arm(*paneWidget(), 'T', here.record->creationTime, here.item);
}

void TextPaneView::focusReceived()
{
    showWindowPrompt(kAnalysisWindowPromptIndex);
    const TextPanePlace here = place();
    if (!here.found())
        return;
    // Set before the frame is told, so that the record already names this pane's item when the
    // activation is handled.
    here.record->activeItem = here.item;
    here.frame->paneActivated(paneView());
}

void TextPaneView::focusLost()
{
    showWindowPrompt(kIdlePromptIndex);
    // Linked Pinboard copies of the pane take its text as it now stands.
    const TextPanePlace here = place();
    CVxgalFrame* pinboard = shell().pinboardFrame;
    // The linked item is looked for before the text is put together, so that leaving an unlinked
    // pane costs no copy.
    if (here.found() && pinboard && here.item >= 1 && here.item <= records::kItemCount &&
        pinboard->HasLinkedItem(here.frame->slot(), here.record->creationTime, here.item)) {
        // The panes may end lines with a carriage return and line feed; the Pinboard gets line
        // feeds only, and one after the last line as well. "a\r\nb" becomes "a\nb\n", and empty
        // text stays empty.
        std::string text;
        for (const char c : paneText())
            if (c != '\r')
                text.push_back(c);
        if (!text.empty() && text.back() != '\n')
            text.push_back('\n');
        pinboard->UpdateLinkedText(here.frame->slot(), here.record->creationTime, here.item, text);
    }
}

void TextPaneView::OnCopyToPinboard()
{
    const TextPanePlace here = place();
    CVxgalFrame* pinboard = shell().pinboardFrame;
    if (!here.found() || !pinboard || here.item < 1 || here.item > records::kItemCount)
        return;
    int first = 1;
    const std::vector<std::string> lines = rangeLines(&first);
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    // The text has to be pending before it can be placed in a cell.
    pinboard->SetPendingText(here.frame->slot(), here.record->creationTime, here.item, first,
                             first + static_cast<int>(lines.size()) - 1, std::move(text));
    pinboard->PlacePendingInFreeCell();
}

// With a ui the caller only asks about the command, so nothing is run, yet true is still returned
// for the commands known here. Casebook forwarding and printing are tried first. False leaves the
// command to the pane's own onCmdMsg.
bool TextPaneView::sharedCommand(int id, platform::CommandUi* ui)
{
    if (forwardToCasebook(id, ui) || textPanePrintCommand(*this, id, ui))
        return true;
    switch (id) {
    case commands::text_pane::kPaneOptions:
    case commands::text_pane::kAnalysisOptions:
        if (!ui) {
            const TextPanePlace here = place();
            // The analysis options always go out as item 1, whatever item the pane shows; the pane
            // options go out as the pane's own item and are skipped when the row has none.
            if (here.found() && (id == commands::text_pane::kAnalysisOptions || here.item != 0))
                DispatchTextOpts(*this, here.frame->slot(),
                                 id == commands::text_pane::kAnalysisOptions ? 1 : here.item);
        }
        return true;
    case commands::text_pane::kCopyToPinboard:
        if (!ui)
            OnCopyToPinboard();
        return true;
    case commands::kCopy:
        if (!ui) {
            if (const TextPanePlace here = place(); here.found())
                here.frame->OnCopyPane();
        }
        return true;
    default:
        return false;
    }
}

// Bit n - 1 of the mask tells whether item n has options. For item 3 and mask 5, bits 0 and 2 are
// set, so both options commands are enabled. Item 1 is left to the analysis options command, which
// tests the same bit 0. Without a place the mask is 0 and both are disabled.
void TextPaneView::contextMenuState(platform::CommandUi& ui)
{
    const TextPanePlace here = place();
    const std::int32_t mask = here.found() ? here.record->tabularOptionsMask : 0;
    switch (ui.id()) {
    case commands::text_pane::kPaneOptions:
        ui.enable(here.item != 1 && isBitSet(mask, here.item - 1));
        break;
    case commands::text_pane::kAnalysisOptions:
        ui.enable(isBitSet(mask, 0));
        break;
    case commands::kUndo:
        ui.enable(canUndo());
        break;
    case commands::kCut:
        ui.enable(hasSelection());
        break;
    case commands::kPaste:
        ui.enable(false);
        break;
    default:
        break;
    }
}

void TextPaneView::showContextMenu(const QPoint& globalPosition)
{
    // A graph element that an earlier right click marked is let go.
    lumira::ElementAttributes attributes{};
    // These structures are here because the call takes them; what it may put in them is not read.
    lumira::ElementTextBuffer texts{};
    lumira::AxisDoubles axis{};
    lumira::MarkCopy mark{};
    lumira::RightClick(-1, attributes, texts, axis, mark);
    const platform::MdiMainFrame* main = platform::MdiMainFrame::instance();
    const platform::Menu* menu = main ? main->resources().findMenu(ids::kTextPaneContextMenu) : nullptr;
    if (!menu || menu->items.empty())
        return;
    // Only the menu's first entry is used, as the popup. The chosen command goes through the
    // pane's onCmdMsg with no ui, which means run it, so it takes the same path as any other
    // command.
    auto popup =
        platform::buildPopupMenu(menu->items.front(), [this](platform::CommandUi& ui) { contextMenuState(ui); });
    platform::trackPopupMenu(*popup, globalPosition, [this](int id) { paneView().onCmdMsg(id, nullptr); });
}

// ---- The edit pane --------------------------------------------------------------------------

CProcViewt::CProcViewt()
{
    setFont(fontObject(shell().dataSheetFont));
}

CProcViewt::~CProcViewt() = default;

// The listing must go first: while it holds lines, paneText() and rangeLines() answer from it and
// not from the control.
void CProcViewt::setPaneText(const std::string& text)
{
    dropListing();
    setWindowText(text);
}

void CProcViewt::takePaneText(std::string&& text)
{
    dropListing();
    takeWindowText(std::move(text));
}

// Text of up to kListingShown goes into the edit control, and no lines at all count as empty text.
// Anything longer is shown by the listing view, which shares the lines instead of having them
// joined into one string.
void CProcViewt::takePaneLines(std::shared_ptr<const records::PaneLines> lines)
{
    if (!lines || lines->textSize() <= kListingShown) {
        takePaneText(lines ? lines->text() : std::string());
        return;
    }
    // The control is emptied because the listing now stands for the pane's text.
    setWindowText({});
    // The view is made once, on the first long text, and reused. Its handlers lead to the same
    // methods as the control's own events, but a press there is only interpreted and arms no drag.
    if (!listing_) {
        ListingLinesView::Handlers handlers;
        handlers.press = [this] { return interpretClick(); };
        handlers.doubleClick = [this] { toggleEnlarged(); };
        handlers.contextMenu = [this](const QPoint& at) { showContextMenu(at); };
        handlers.focusIn = [this] { focusReceived(); };
        handlers.focusOut = [this] { focusLost(); };
        listing_ = new ListingLinesView(this, std::move(handlers));
    }
    listing_->setGeometry(rect());
    listing_->setLines(std::move(lines));
    listing_->scrollToStart();
    listing_->show();
    listing_->raise();
}

// Null means that the edit control holds the text; the methods below use this to choose between
// the two.
std::shared_ptr<const records::PaneLines> CProcViewt::paneLines() const
{
    return listing_ ? listing_->lines() : nullptr;
}

// The lines may be the code of the module that made them: they go with the pane's text.
void CProcViewt::dropListing()
{
    if (!listing_)
        return;
    // The view is kept for the next long text. Taking its lines away, and not just hiding it, is
    // what makes paneLines() null again.
    listing_->setLines(nullptr);
    listing_->hide();
}

// The listing lies over the control and paints in a viewport of its own, so both are asked to
// repaint.
void CProcViewt::invalidatePane()
{
    viewport()->update();
    if (listing_)
        listing_->viewport()->update();
}

void CProcViewt::emptyPane()
{
    dropListing();
    setWindowText({});
}

void CProcViewt::scrollToStart()
{
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    if (listing_)
        listing_->scrollToStart();
}

std::string CProcViewt::paneText() const
{
    if (const auto lines = paneLines())
        return lines->text();
    return windowText();
}

// Any selection in the control is ignored while the listing is shown.
bool CProcViewt::hasTextSelection() const
{
    return !paneLines() && EditView::hasSelection();
}

void CProcViewt::resizeEvent(QResizeEvent* event)
{
    EditView::resizeEvent(event);
    if (listing_)
        listing_->setGeometry(rect());
}

// textCursor() returns a copy, so the change takes effect only through setTextCursor. The caret
// goes to the start of the text as well.
void CProcViewt::clearSelection()
{
    QTextCursor cursor = textCursor();
    cursor.clearSelection();
    cursor.movePosition(QTextCursor::Start);
    setTextCursor(cursor);
}

// Lines are cut to kPaneLineLimit from either source. The first line's number counts from 1, and
// firstLine may be null.
std::vector<std::string> CProcViewt::rangeLines(int* firstLine) const
{
    if (const auto listed = paneLines()) {
        // Every line: a listing has no selection.
        std::vector<std::string> lines(listed->lineCount());
        for (std::size_t k = 0; k < lines.size(); ++k) {
            listed->appendLine(k, lines[k]);
            if (lines[k].size() > kPaneLineLimit)
                lines[k].resize(kPaneLineLimit);
        }
        if (firstLine)
            *firstLine = 1;
        return lines;
    }
    // Both ends are included and count from 0: first 2 and last 4 give three lines and a first
    // line number of 3.
    const auto [first, last] = selectedLines();
    std::vector<std::string> lines;
    for (int line = first; line <= last; ++line)
        lines.push_back(lineText(line, kPaneLineLimit));
    if (firstLine)
        *firstLine = first + 1;
    return lines;
}

void CProcViewt::onUpdate(platform::View* /*sender*/, long /*hint*/)
{
    OnRebuildPane();
}

// The shared commands come before the edit control's, so Copy copies the pane through its window
// and not through the control.
bool CProcViewt::onCmdMsg(int id, platform::CommandUi* ui)
{
    if (sharedCommand(id, ui))
        return true;
    if (id == commands::kUndo) {
        if (ui)
            ui->enable(EditView::canUndo());
        else
            undo();
        return true;
    }
    return EditView::onCmdMsg(id, ui);
}

void CProcViewt::onContextMenu(const QPoint& globalPosition)
{
    showContextMenu(globalPosition);
}

void CProcViewt::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        EditView::mousePressEvent(event);
        return;
    }
    // A press in a row without an item does nothing at all, not even place the caret.
    if (!interpretClick()) {
        event->accept();
        return;
    }
    // A press inside the text selected before keeps that selection and drags the pane out.
    const SavedSelection saved = savedSelection();
    const int at = cursorForPosition(event->position().toPoint()).position();
    // Qt counts the closing paragraph separator as a character: "abc" has a count of 4 and a last
    // cursor position of 3.
    const int length = textDocument()->characterCount() - 1;
    // The start belongs to the selection and the end does not: with 5 to 9 saved, positions 5 to 8
    // start a drag and 9 places the caret. A bare caret, saved as 7 to 7, matches no position. The
    // length test drops a selection that reaches past the end of text that has since become
    // shorter.
    if ((saved.start != 0 || saved.end != 0) && saved.start <= at && at < saved.end && saved.end <= length) {
        QTextCursor cursor = textCursor();
        // The first call moves anchor and caret together; the second moves the caret alone, which
        // selects the range between them.
        cursor.setPosition(saved.start);
        cursor.setPosition(saved.end, QTextCursor::KeepAnchor);
        setTextCursor(cursor);
        ensureCursorVisible();
        armDrag();
        event->accept();
        return;
    }
    EditView::mousePressEvent(event);
}

// A move the drag has used is kept from the edit control, which would otherwise handle it as an
// ordinary mouse move.
void CProcViewt::mouseMoveEvent(QMouseEvent* event)
{
    if (!drag_.pointerMoved(*event))
        EditView::mouseMoveEvent(event);
}

void CProcViewt::mouseReleaseEvent(QMouseEvent* event)
{
    // The control never saw the press that armed the drag, so it does not get the release either.
    // The saved selection stays, and another press inside it can start a drag again.
    if (event->button() == Qt::LeftButton && drag_.armed()) {
        // Released inside the pane: no drag, the selection stays.
        drag_.disarm();
        event->accept();
        return;
    }
    EditView::mouseReleaseEvent(event);
    // Read after the control has handled the release, when the selection is final.
    if (event->button() == Qt::LeftButton)
        savedSelection() = {textCursor().selectionStart(), textCursor().selectionEnd()};
}

// The left double click is not passed to the control, which would take it as selecting a word.
void CProcViewt::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        EditView::mouseDoubleClickEvent(event);
        return;
    }
    event->accept();
    toggleEnlarged();
}

void CProcViewt::focusInEvent(QFocusEvent* event)
{
    EditView::focusInEvent(event);
    focusReceived();
}

void CProcViewt::focusOutEvent(QFocusEvent* event)
{
    EditView::focusOutEvent(event);
    focusLost();
}

// ---- The drawn pane -------------------------------------------------------------------------

CProcViewt2::CProcViewt2()
{
    setFont(fontObject(shell().dataSheetFont));
    // Painting draws only the text, so the viewport has to fill its own background or old text
    // would show through.
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    setFocusPolicy(Qt::ClickFocus);
}

CProcViewt2::~CProcViewt2() = default;

// Every line feed ends a line and carriage returns go; a last line without a line feed counts
// when it has characters.
void CProcViewt2::setPaneText(const std::string& text)
{
    // takePaneText rewrites its text in place, so it is given a copy.
    takePaneText(std::string(text));
}

// The text goes into the record, not the widget; if the pane has no place or its item is not a
// text item, the text is dropped.
void CProcViewt2::takePaneText(std::string&& text)
{
    const TextPanePlace here = place();
    if (!here.found() || !isTextItem(here.item))
        return;
    // The lines are made in place, each ended by a NUL.
    int lines = 0;
    std::size_t longest = 0;
    std::size_t length = 0;
    std::size_t kept = 0;
    // kept never passes i, so no character is overwritten before it is read. "ab\r\nc" becomes
    // "ab", NUL, "c", NUL: two lines, the longest 2.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r')
            continue;
        if (c == '\n') {
            text[kept++] = '\0';
            ++lines;
            longest = std::max(longest, length);
            length = 0;
            continue;
        }
        text[kept++] = c;
        ++length;
    }
    // Cuts off what the removed carriage returns left at the end, so that the closing NUL comes
    // right after the last line.
    text.resize(kept);
    if (length > 0) {
        text.push_back('\0');
        ++lines;
        longest = std::max(longest, length);
    }
    const auto index = static_cast<std::size_t>(here.item - 1);
    // The block and its line count belong together: itemLines() reads no more lines than the count
    // says.
    here.record->textBlocks[index] = std::move(text);
    here.record->lineCounts[index] = lines;
    here.record->longestLineLengths[index] = static_cast<std::int32_t>(longest);
    viewport()->update();
}

// The cast is needed because place() is not const; nothing is changed through it.
std::vector<std::string> CProcViewt2::itemLines() const
{
    auto* self = const_cast<CProcViewt2*>(this);
    const TextPanePlace here = self->place();
    if (!here.found() || !isTextItem(here.item))
        return {};
    const auto index = static_cast<std::size_t>(here.item - 1);
    const std::string& block = here.record->textBlocks[index];
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (static_cast<int>(lines.size()) < here.record->lineCounts[index] && start < block.size()) {
        // Without a further NUL, find gives npos and the minimum makes it the block's size, so the
        // remaining text becomes the last line.
        const std::size_t end = std::min(block.find('\0', start), block.size());
        lines.push_back(block.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// A scroll range is the part that does not fit: 500 pixels of text in a viewport of 300 give 0 to
// 200, and text that fits gives 0. Steps are kept at 1 or more.
void CProcViewt2::setScrollSizes(int width, int height, int lineWidth, int lineHeight)
{
    horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
    horizontalScrollBar()->setSingleStep(std::max(1, lineWidth));
    horizontalScrollBar()->setPageStep(std::max(1, kScrollPageLines * lineWidth));
    verticalScrollBar()->setRange(0, std::max(0, height - viewport()->height()));
    verticalScrollBar()->setSingleStep(std::max(1, lineHeight));
    verticalScrollBar()->setPageStep(std::max(1, kScrollPageLines * lineHeight));
}

// Only the scroll ranges are reset; the text stays in the record and is painted until it is
// replaced.
void CProcViewt2::emptyPane()
{
    setScrollSizes(kEmptyScrollSize, kEmptyScrollSize, 1, 1);
}

void CProcViewt2::scrollToStart()
{
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
}

// Every line, whole: the lines come from the record, not through an edit control's line fetch.
std::vector<std::string> CProcViewt2::rangeLines(int* firstLine) const
{
    if (firstLine)
        *firstLine = 1;
    return itemLines();
}

// The last line gets its line end too; focusLost() takes the carriage returns out again.
std::string CProcViewt2::paneText() const
{
    std::string text;
    for (const std::string& line : itemLines())
        text += line + "\r\n";
    return text;
}

void CProcViewt2::paintEvent(QPaintEvent* /*event*/)
{
    const std::vector<std::string> lines = itemLines();
    if (lines.empty())
        return;
    const QFontMetrics metrics(font());
    const int lineHeight = metrics.height() + metrics.leading();
    const int charWidth = metrics.averageCharWidth();
    std::size_t longest = 0;
    for (const std::string& line : lines)
        longest = std::max(longest, line.size());
    // The ranges are set before the scroll positions are read below, because Qt moves a position
    // that is out of range back into it. The width is an estimate from the average character: 80
    // characters of 7 pixels give 560.
    setScrollSizes(static_cast<int>(longest) * charWidth, static_cast<int>(lines.size()) * lineHeight, charWidth,
                   lineHeight);
    QPainter painter(viewport());
    painter.setFont(font());
    painter.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    // drawText takes the baseline, hence the ascent: with a line height of 15 and an ascent of 12,
    // the line at index 2 is drawn at 42.
    for (std::size_t k = 0; k < lines.size(); ++k)
        if (!lines[k].empty())
            painter.drawText(0, static_cast<int>(k) * lineHeight + metrics.ascent(), platform::toQString(lines[k]));
}

void CProcViewt2::onUpdate(platform::View* /*sender*/, long /*hint*/)
{
    // Shrinking the ranges first also brings the scroll positions back to the start, unless the
    // viewport is smaller than the empty size.
    emptyPane();
    OnRebuildPane();
}

bool CProcViewt2::onCmdMsg(int id, platform::CommandUi* ui)
{
    if (sharedCommand(id, ui))
        return true;
    // The drawn pane cannot be edited, so these commands are disabled and claimed, which keeps
    // them from going further.
    if (id == commands::kCut || id == commands::kPaste || id == commands::kUndo) {
        if (ui)
            ui->enable(false);
        return true;
    }
    return false;
}

void CProcViewt2::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    if (!interpretClick()) {
        event->accept();
        return;
    }
    // There is no selection to keep: every press on the pane may drag it out whole.
    QAbstractScrollArea::mousePressEvent(event);
    armDrag();
}

void CProcViewt2::mouseMoveEvent(QMouseEvent* event)
{
    if (!drag_.pointerMoved(*event))
        QAbstractScrollArea::mouseMoveEvent(event);
}

// The scroll area was given the press, so it gets the release as well, drag or not.
void CProcViewt2::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        drag_.disarm();
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void CProcViewt2::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseDoubleClickEvent(event);
        return;
    }
    event->accept();
    // False leaves out clearSelection and scrollToStart, so the toggle itself does not scroll the
    // pane back.
    toggleEnlarged(false);
}

void CProcViewt2::contextMenuEvent(QContextMenuEvent* event)
{
    showContextMenu(event->globalPos());
    event->accept();
}

void CProcViewt2::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    focusReceived();
}

void CProcViewt2::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    focusLost();
}

}  // namespace orvan

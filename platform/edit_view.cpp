/*
 * Wraps a plain text widget as a view whose text goes in and out as CR LF byte strings while the
 * widget holds single newlines. Both setters end in the same in-place conversion, and the getter
 * reverses it. Line queries map text positions to the document's blocks, one block to a line
 * because wrapping is off. Commands arrive through one handler that either sets a command's state
 * or carries it out. The two free functions build a popup from a menu description and run the
 * command chosen in it.
 */
#include "platform/edit_view.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <utility>

#include "platform/clipboard.h"
#include "platform/exceptions.h"
#include "platform/mdi_frames.h"

namespace platform {

EditView::EditView(QWidget* parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
}

EditView::~EditView() = default;

// Each newline of the widget's text becomes two characters, so "a\nb" comes back as "a\r\nb", and
// offsets into this string run ahead of the widget's positions from the second line on.
std::string EditView::windowText() const
{
    const std::string text = fromQString(toPlainText());
    std::string result;
    result.reserve(text.size());
    for (const char c : text) {
        if (c == '\n')
            result += "\r\n";
        else
            result.push_back(c);
    }
    return result;
}

void EditView::setWindowText(std::string_view text)
{
    takeWindowText(std::string(text));
}

void EditView::takeWindowText(std::string&& text)
{
    // CR LF becomes LF; a CR alone stays.
    std::size_t kept = 0;
    // Compacts the string within itself: kept never passes i, so no character is overwritten
    // before it is read. "a\r\nb" shrinks from 4 characters to 3.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        text[kept++] = text[i];
    }
    text.resize(kept);
    setPlainText(toQString(text));
}

int EditView::lineCount() const
{
    return textDocument()->blockCount();
}

int EditView::lineFromChar(int position) const
{
    const QTextBlock block = textDocument()->findBlock(position);
    // A position that lies in no block counts as the last line.
    return block.isValid() ? block.blockNumber() : lineCount() - 1;
}

std::string EditView::lineText(int line, std::size_t limit) const
{
    const QTextBlock block = textDocument()->findBlockByNumber(line);
    if (!block.isValid())
        return {};
    std::string text = fromQString(block.text());
    if (text.size() > limit)
        text.resize(limit);
    return text;
}

std::pair<int, int> EditView::selectedLines() const
{
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return {0, lineCount() - 1};
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    return {lineFromChar(start), lineFromChar(end > start ? end - 1 : start)};
}

bool EditView::canUndo() const
{
    return textDocument()->isUndoAvailable() && !isReadOnly();
}

bool EditView::hasSelection() const
{
    return textCursor().hasSelection();
}

// With a ui the call only reports whether the command is available; without one it performs it.
// True means the id was handled here in either case, false leaves it to the caller.
bool EditView::onCmdMsg(int id, CommandUi* ui)
{
    switch (id) {
    case kIdEditUndo:
        if (ui)
            ui->enable(canUndo());
        else
            undo();
        return true;
    case kIdEditCut:
    case kIdEditClear:
        if (ui)
            ui->enable(hasSelection() && !isReadOnly());
        else if (id == kIdEditCut)
            cut();
        else
            textCursor().removeSelectedText();
        return true;
    case kIdEditCopy:
        if (ui)
            ui->enable(hasSelection());
        else
            copy();
        return true;
    case kIdEditPaste:
        if (ui)
            ui->enable(clipboardHasText() && !isReadOnly());
        else
            paste();
        return true;
    case kIdEditSelectAll:
        if (ui)
            ui->enable(!textDocument()->isEmpty());
        else
            selectAll();
        return true;
    default:
        return false;
    }
}

// Takes the place of the text widget's standard context menu, since the base class is not called.
void EditView::contextMenuEvent(QContextMenuEvent* event)
{
    onContextMenu(event->globalPos());
    event->accept();
}

std::unique_ptr<QMenu> buildPopupMenu(const MenuItem& popup, const std::function<void(CommandUi&)>& state)
{
    auto menu = std::make_unique<QMenu>();
    for (const MenuItem& item : popup.items) {
        if (item.separator) {
            menu->addSeparator();
            continue;
        }
        // Nested popups are left out: the result has one level.
        if (item.isPopup())
            continue;
        QAction* action = menu->addAction(toQString(item.text));
        action->setData(item.id);
        CommandUi ui(item.id);
        // The item's own grayed flag is applied first, so that state, called next, can override
        // it.
        ui.enable(!(item.flags & kMenuGrayed));
        if (state)
            state(ui);
        applyCommandUi(*action, ui);
    }
    return menu;
}

void trackPopupMenu(QMenu& menu, const QPoint& globalPosition, const std::function<void(int)>& route)
{
    // Blocks until the menu closes and gives null when it was dismissed without a choice. The id
    // read back is the one buildPopupMenu stored in the action.
    QAction* chosen = menu.exec(globalPosition);
    if (chosen && route)
        runUserAction([&] { route(chosen->data().toInt()); });
}

}  // namespace platform

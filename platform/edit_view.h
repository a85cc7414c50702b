#pragma once

// A view whose window is a multi-line edit control, with the edit commands (undo, cut, copy,
// paste, clear, select all) and their enabling. Texts are Windows-1252 with CR LF line ends;
// lines do not wrap and count from 0.

#include <QPlainTextEdit>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/document_view.h"
#include "platform/resource_module.h"
#include "records/export.h"

class QMenu;

namespace platform {

// The edit commands' ids.
inline constexpr int kIdEditClear = 57632;
inline constexpr int kIdEditCopy = 57634;
inline constexpr int kIdEditCut = 57635;
inline constexpr int kIdEditPaste = 57637;
inline constexpr int kIdEditSelectAll = 57642;
inline constexpr int kIdEditUndo = 57643;

class ORVAN_EXPORT EditView : public QPlainTextEdit, public View {
public:
    explicit EditView(QWidget* parent = nullptr);
    ~EditView() override;

    QWidget* widget() override { return this; }
    // The view's document; the control's own text is textDocument().
    using View::document;
    QTextDocument* textDocument() const { return QPlainTextEdit::document(); }

    std::string windowText() const;
    void setWindowText(std::string_view text);
    // The same, the text handed over: its line ends are turned to the control's in place.
    void takeWindowText(std::string&& text);

    int lineCount() const;
    // The line that holds the character at that position of the text.
    int lineFromChar(int position) const;
    // At most limit characters of the line.
    std::string lineText(int line, std::size_t limit) const;
    // The first and last line that the selection touches: from the line of its start to the
    // line of the character before its end; every line when nothing is selected.
    std::pair<int, int> selectedLines() const;

    bool canUndo() const;
    bool hasSelection() const;

    bool onCmdMsg(int id, CommandUi* ui) override;

protected:
    // The right mouse button was released over the view (screen position).
    virtual void onContextMenu(const QPoint& /*globalPosition*/) {}
    void contextMenuEvent(QContextMenuEvent* event) override;
};

// A popup menu of the items, each item's state set by `state`; each item carries its command
// id as its data.
ORVAN_EXPORT std::unique_ptr<QMenu> buildPopupMenu(const MenuItem& popup,
                                                   const std::function<void(CommandUi&)>& state);
// Shows the popup at the screen position and hands the chosen command to `route`.
ORVAN_EXPORT void trackPopupMenu(QMenu& menu, const QPoint& globalPosition, const std::function<void(int)>& route);

}  // namespace platform

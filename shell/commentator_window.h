#pragma once

// The interpretive-text (Commentator) window's document and view. The interpretive-text
// library writes the view's text: a welcome at start-up, then the interpretation of the pane
// the user clicked. The view adds the Commentator font, copying to the Pinboard, help, the
// Commentator switch, and the forwarding of the main menu's commands to the windows that carry
// them out, so that the whole menu works while the Commentator window is active.

#include <cstdint>
#include <string>

#include "commentary/commentator_host.h"
#include "platform/command_target.h"
#include "platform/document_view.h"
#include "platform/edit_view.h"
#include "records/export.h"
#include "records/logical_font.h"

namespace orvan {

// The document holds nothing: the text lives in the view and is never stored.
class ORVAN_EXPORT CNotarinDoc : public platform::Document, public notarin::CommentatorDocument {
public:
    void setTitle(const std::string& title) override { platform::Document::setTitle(title); }
};

class ORVAN_EXPORT CNotarinView : public platform::EditView, public notarin::CommentatorView {
public:
    CNotarinView();
    ~CNotarinView() override;

    void setWindowText(const std::string& text) override { platform::EditView::setWindowText(text); }

    void onInitialUpdate() override;
    void onDestroy() override;
    bool onCmdMsg(int id, platform::CommandUi* ui) override;

    // The font command: a dialog of fixed-pitch screen fonts starting from the Commentator font.
    virtual void ChangeCommentatorFont();
    // What the font command does with the font chosen: keeps it with the colour, stores both in
    // "CommentatorFont", tells the interpretive text and shows the text in it.
    void applyCommentatorFont(const records::LogicalFont& font, std::int32_t colour);

protected:
    // The Commentator shows again the interpretation of the pane it showed last.
    void focusInEvent(QFocusEvent* event) override;
    void onContextMenu(const QPoint& globalPosition) override;

private:
    static platform::CommandMap<CNotarinView>& commands();
    void OnHelp();
    void OnCopyToPinboard();
    // Print and Print Preview of the text: all of it or the selected lines.
    void OnPrint(bool preview);
    void OnUndo();
    void OnUpdateUndo(platform::CommandUi& ui);
    void OnToggleCommentator();
    void OnUpdateToggleCommentator(platform::CommandUi& ui);
};

}  // namespace orvan

#pragma once

// What the interpretive-text library needs of the Commentator window, which the program's shell
// owns: its frame (shown normally or minimised, its rectangle, its size), its view (the text
// it shows) and its document (the title). The shell hands them over with SetAdvApp and keeps
// them alive for the rest of the run.

#include <string>

#include "platform/canvas.h"
#include "records/export.h"

namespace notarin {

class ORVAN_EXPORT CommentatorFrame {
public:
    virtual ~CommentatorFrame();
    virtual void showNormal() = 0;
    virtual void showMinimized() = 0;
    // The frame's rectangle on the screen (or in its parent), in pixels.
    virtual platform::Rect windowRect() const = 0;
    // Gives the frame this size without moving it or changing its stacking order.
    virtual void resize(int width, int height) = 0;
};

class ORVAN_EXPORT CommentatorView {
public:
    virtual ~CommentatorView();
    // Replaces the whole text; lines end with CR LF, Windows-1252.
    virtual void setWindowText(const std::string& text) = 0;
};

class ORVAN_EXPORT CommentatorDocument {
public:
    virtual ~CommentatorDocument();
    virtual void setTitle(const std::string& title) = 0;
};

inline CommentatorFrame::~CommentatorFrame() = default;
inline CommentatorView::~CommentatorView() = default;
inline CommentatorDocument::~CommentatorDocument() = default;

}  // namespace notarin

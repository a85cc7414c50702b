#pragma once

// A pane dragged out of its analysis window as a linked item: a press arms the drag, which
// begins once the pointer leaves the pane's window with the button held; a release inside the
// window begins nothing. The drag carries what a copy of the pane puts on the clipboard, with
// the link.

#include <cstdint>
#include <string>

class QMouseEvent;
class QWidget;

namespace orvan {

class PaneDrag {
public:
    // Arms the drag of the pane of that kind ('T' text, 'H' graph), analysis and item.
    void arm(QWidget& pane, char kind, std::uint32_t creationTime, int item);
    void disarm();
    bool armed() const { return pane_ != nullptr; }

    // A move of the pointer: with the left button held and the drag armed, the move is the
    // drag's (accepted, true), and the drag begins once the pointer is outside the pane's window.
    bool pointerMoved(QMouseEvent& event);

private:
    QWidget* pane_ = nullptr;
    std::string itemName_;
};

} // namespace orvan

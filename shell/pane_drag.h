#pragma once

// A pane dragged out of its analysis window as a linked item: a press arms the drag, which
// begins once the pointer leaves the pane's window with the button held; a release inside the
// window begins nothing. The drag carries what a copy of the pane puts on the clipboard, with
// the link.

#include <cstdint>
#include <string>

class QPoint;
class QWidget;

namespace orvan {

class PaneDrag {
public:
    // Arms the drag of the pane of that kind ('T' text, 'H' graph), analysis and item.
    void arm(QWidget& pane, char kind, std::uint32_t creationTime, int item);
    void disarm();
    bool armed() const { return pane_ != nullptr; }

    // The pointer moved with the button held (screen position): the drag begins once it is
    // outside the pane's window. True while the drag is armed, the move being the drag's.
    bool pointerMoved(const QPoint& globalPosition);

private:
    QWidget* pane_ = nullptr;
    std::string itemName_;
};

} // namespace orvan

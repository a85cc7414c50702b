/*
 * Turns pointer moves over an armed pane into at most one drag, naming the pane by the text that
 * arm builds from its kind, analysis and item.
 */
#include "shell/pane_drag.h"

#include <QMouseEvent>
#include <QRect>
#include <QWidget>

#include <utility>

#include "shell/casebook_document.h"
#include "shell/server_item.h"
#include "shell/shell_state.h"

namespace orvan {

void PaneDrag::arm(QWidget& pane, char kind, std::uint32_t creationTime, int item)
{
    pane_ = &pane;
    itemName_ = CServerItem::itemNameOf(kind, creationTime, static_cast<std::uint32_t>(item));
}

void PaneDrag::disarm()
{
    pane_ = nullptr;
    itemName_.clear();
}

bool PaneDrag::pointerMoved(QMouseEvent& event)
{
    if (!pane_ || !(event.buttons() & Qt::LeftButton))
        return false;
    event.accept();
    if (QRect(pane_->mapToGlobal(QPoint(0, 0)), pane_->size()).contains(event.globalPosition().toPoint()))
        return true;
    QWidget& source = *pane_;
    // Name and pane are taken out before the drag starts, so armed() is already false while
    // DoDragDrop runs and a further move cannot begin a second drag.
    const std::string name = std::exchange(itemName_, {});
    pane_ = nullptr;
    // The Casebook finds the pane by its name; a pane it cannot supply is not dragged.
    COrvanDoc* casebook = shell().casebookDocument;
    if (casebook && casebook->OnGetLinkedItem(name))
        CServerItem(*casebook, name).DoDragDrop(source);
    return true;
}

} // namespace orvan

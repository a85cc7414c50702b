#include "platform/drag_drop.h"

#include <QDrag>
#include <QMimeData>
#include <QWidget>

#include <utility>

namespace platform {
namespace {

DragHook& installedDragHook()
{
    static DragHook hook;
    return hook;
}

} // namespace

void startDrag(QWidget& source, std::unique_ptr<QMimeData> data, Qt::DropActions actions)
{
    if (!data)
        return;
    if (const DragHook& hook = installedDragHook()) {
        hook(source, *data, actions);
        return;
    }
    // The drag owns its data and is deleted once it has ended.
    auto* drag = new QDrag(&source);
    drag->setMimeData(data.release());
    drag->exec(actions, Qt::CopyAction);
    drag->deleteLater();
}

DragHook setDragHook(DragHook hook)
{
    return std::exchange(installedDragHook(), std::move(hook));
}

} // namespace platform

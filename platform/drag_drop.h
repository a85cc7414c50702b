#pragma once

// Dragging data out of a window with the system's drag and drop, which stands in for dragging
// an OLE item. A test installs a hook that takes the drag in its place: an offscreen run has no
// drop targets, and the drag's own loop would wait for a pointer that never moves.

#include <functional>
#include <memory>

#include <Qt>

#include "records/export.h"

class QMimeData;
class QWidget;

namespace platform {

using DragHook = std::function<void(QWidget& source, const QMimeData& data, Qt::DropActions actions)>;

// Runs the drag of the data from the source until it is dropped or given up.
ORVAN_EXPORT void startDrag(QWidget& source, std::unique_ptr<QMimeData> data, Qt::DropActions actions);

// Installs the hook (none: the system's drag again) and returns the one it replaces.
ORVAN_EXPORT DragHook setDragHook(DragHook hook);

} // namespace platform

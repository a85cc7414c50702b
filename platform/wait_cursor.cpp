/*
 * Pairs a nesting count with Qt's stack of override cursors; without a GUI application only the
 * count moves.
 */
#include "platform/wait_cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace platform {
namespace {

int depth = 0;

bool haveGui()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

}  // namespace

void showWaitCursor()
{
    ++depth;
    if (haveGui())
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void restoreCursor()
{
    // Keeps an unmatched restore from popping a cursor that other code pushed.
    if (depth == 0)
        return;
    --depth;
    if (haveGui())
        QGuiApplication::restoreOverrideCursor();
}

int waitCursorDepth()
{
    return depth;
}

}  // namespace platform

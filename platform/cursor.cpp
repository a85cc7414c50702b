/*
 * Turns the program's pointer shapes into Qt cursors and keeps them on Qt's stack of override
 * cursors. Without a GUI application object both calls do nothing, so code that shows a wait
 * cursor also runs in a process without a display.
 */
#include "platform/cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace platform {
namespace {

bool haveGui()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

}  // namespace

void showOverrideCursor(CursorShape shape)
{
    if (!haveGui())
        return;
    Qt::CursorShape qtShape = Qt::SizeAllCursor;
    switch (shape) {
    case CursorShape::Move:
        qtShape = Qt::SizeAllCursor;
        break;
    case CursorShape::ResizeTopLeftBottomRight:
        qtShape = Qt::SizeFDiagCursor;
        break;
    case CursorShape::ResizeTopRightBottomLeft:
        qtShape = Qt::SizeBDiagCursor;
        break;
    case CursorShape::ResizeHorizontal:
        qtShape = Qt::SizeHorCursor;
        break;
    case CursorShape::ResizeVertical:
        qtShape = Qt::SizeVerCursor;
        break;
    case CursorShape::Wait:
        qtShape = Qt::WaitCursor;
        break;
    }
    QGuiApplication::setOverrideCursor(QCursor(qtShape));
}

void restoreOverrideCursor()
{
    // The stack can be empty here, for instance when the matching show came before the application
    // object existed.
    if (haveGui() && QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

}  // namespace platform

/*
 * Asks Qt for the screen height afresh on each call.
 */
#include "platform/screen_metrics.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform {

int screenHeightPixels()
{
    // The cast gives null without a GUI application, so a console run gets 768.
    const QScreen* screen =
        qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
    if (!screen || screen->size().height() <= 0)
        return 768;
    return screen->size().height();
}

}  // namespace platform

#include "platform/backing_store_watch.h"

#include <QApplication>
#include <QBackingStore>
#include <QEvent>
#include <QImage>
#include <QMetaObject>
#include <QWidget>

#include "platform/memory_exhaustion.h"

namespace platform {
namespace {

// True when a shown window has been given a size but its image is empty.
bool aWindowCannotPaint()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        QBackingStore* store = window->backingStore();
        // A store not yet sized has no image yet.
        if (!store || store->size().isEmpty())
            continue;
        QPaintDevice* device = store->paintDevice();
        if (device && device->devType() == QInternal::Image && static_cast<QImage*>(device)->isNull())
            return true;
    }
    return false;
}

// Looks once the exposure or update has been painted, and once for all those of one turn of the
// event loop.
class BackingStoreWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::Expose || type == QEvent::UpdateRequest) && !pending_) {
            pending_ = true;
            QMetaObject::invokeMethod(
                this, [this] { look(); }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void look()
    {
        pending_ = false;
        if (aWindowCannotPaint())
            endForLackOfMemory();
    }

    bool pending_ = false;
};

} // namespace

void endWhenAWindowCannotPaint()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return;
    application->installEventFilter(new BackingStoreWatch(application));
}

} // namespace platform

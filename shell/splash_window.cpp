/*
 * Shows the start-up picture, one window at a time, and takes it down again. ShowSplashScreen()
 * does nothing unless EnableSplashScreen(true) came before it; with the window it installs an
 * event filter on the whole application. The window's timer and that filter both end in
 * HideSplashScreen(), whichever comes first.
 */
#include "shell/splash_window.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QTimer>

#include <memory>

#include "platform/mdi_frames.h"
#include "shell/shell_state.h"

namespace orvan {
namespace {

constexpr int kPictureId = 794;
constexpr int kShowMilliseconds = 750;

CSplashWnd*& currentSplash()
{
    static CSplashWnd* splash = nullptr;
    return splash;
}

// A key press or a mouse-button press anywhere ends the picture; the event goes on as usual.
class SplashFilter : public QObject {
public:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::NonClientAreaMouseButtonPress:
            CSplashWnd::HideSplashScreen();
            break;
        default:
            break;
        }
        return false;
    }
};

std::unique_ptr<SplashFilter>& splashFilter()
{
    static std::unique_ptr<SplashFilter> filter;
    return filter;
}

}  // namespace

CSplashWnd::CSplashWnd(QWidget* parent, QPixmap picture)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), picture_(std::move(picture)), timer_(new QTimer(this))
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFixedSize(picture_.size());
    if (parent) {
        const QRect owner = parent->frameGeometry();
        move(owner.center() - QPoint(width() / 2, height() / 2));
    }
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, [] { HideSplashScreen(); });
    timer_->start(kShowMilliseconds);
}

CSplashWnd::~CSplashWnd()
{
    // A window destroyed by its parent while shown still finds itself here; after
    // HideSplashScreen() the pointer is null or names a newer window, which must stay.
    if (currentSplash() == this)
        currentSplash() = nullptr;
}

void CSplashWnd::EnableSplashScreen(bool enable)
{
    shell().splashEnabled = enable;
}

void CSplashWnd::ShowSplashScreen(QWidget* parent)
{
    if (!shell().splashEnabled || currentSplash())
        return;
    const platform::MdiMainFrame* main = platform::MdiMainFrame::instance();
    const platform::PictureResource* resource = main ? main->resources().findPicture(kPictureId) : nullptr;
    QPixmap picture;
    if (!resource || !picture.load(QString::fromStdString(resource->file.string())))
        return;
    auto* splash = new CSplashWnd(parent, std::move(picture));
    currentSplash() = splash;
    if (!splashFilter()) {
        splashFilter() = std::make_unique<SplashFilter>();
        qApp->installEventFilter(splashFilter().get());
    }
    splash->show();
    // Paints at once, since a busy start-up may not return to the event loop for a while.
    splash->repaint();
}

void CSplashWnd::HideSplashScreen()
{
    CSplashWnd* splash = currentSplash();
    if (!splash)
        return;
    // Cleared first, so a further call from the timer or an event finds nothing to do.
    currentSplash() = nullptr;
    if (splashFilter()) {
        // This may run inside the filter itself.
        qApp->removeEventFilter(splashFilter().get());
        // The filter outlives the event it is handling, while the emptied pointer lets the next
        // ShowSplashScreen() install a new one.
        splashFilter().release()->deleteLater();
    }
    QWidget* owner = splash->parentWidget();
    splash->hide();
    splash->deleteLater();
    // Redraws what the picture covered without waiting for the event loop.
    if (owner)
        owner->repaint();
}

CSplashWnd* CSplashWnd::current()
{
    return currentSplash();
}

void CSplashWnd::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
}

}  // namespace orvan

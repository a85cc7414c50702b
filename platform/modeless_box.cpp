/*
 * Shows a dialog template in a host window that does not block its caller. The constructors make
 * the dialog, then show builds its child inside the host, notes where the focus was and, if asked,
 * disables the owner. Presses go through the dialog to the handler as events are processed.
 * release enables the owner, hides the host and gives the focus back; the destructor calls it too.
 */
#include "platform/modeless_box.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include "platform/dialog.h"
#include "platform/text_encoding.h"

namespace platform {

// Its buttons report to the box's handler.
class ModelessBoxDialog : public Dialog {
public:
    ModelessBoxDialog(const ResourceModule& module, std::string_view templateName, ModelessBox::CommandHandler handler)
        : Dialog(module, templateName), handler_(std::move(handler))
    {
    }
    ModelessBoxDialog(const ResourceModule& module, int templateId, ModelessBox::CommandHandler handler)
        : Dialog(module, templateId), handler_(std::move(handler))
    {
    }

protected:
    // OK and Cancel reach the handler as ids 1 and 2, like any clicked control; nothing here hides
    // the box.
    void onOK() override { press(1); }
    void onCancel() override { press(2); }
    void onCommand(int id, Notification code) override
    {
        if (code == Notification::Clicked)
            press(id);
    }

private:
    void press(int id)
    {
        // A box may have no handler, and calling an empty std::function would throw.
        if (handler_)
            handler_(id);
    }

    ModelessBox::CommandHandler handler_;
};

struct ModelessBox::Impl {
    std::unique_ptr<QWidget> host;
    std::unique_ptr<ModelessBoxDialog> dialog;
    QPointer<QWidget> owner;
    // Where the focus was, given back when the box goes.
    QPointer<QWidget> previousWindow;
    QPointer<QWidget> previousFocus;
};

ModelessBox::ModelessBox(const ResourceModule& module, std::string_view templateName, Options options)
    : impl_(std::make_unique<Impl>())
{
    impl_->dialog = std::make_unique<ModelessBoxDialog>(module, templateName, options.onCommand);
    show(std::move(options));
}

ModelessBox::ModelessBox(const ResourceModule& module, int templateId, Options options)
    : impl_(std::make_unique<Impl>())
{
    impl_->dialog = std::make_unique<ModelessBoxDialog>(module, templateId, options.onCommand);
    show(std::move(options));
}

void ModelessBox::show(Options options)
{
    Qt::WindowFlags flags = Qt::Dialog;
    if (options.topmost)
        flags |= Qt::WindowStaysOnTopHint;
    impl_->host = std::make_unique<QWidget>(options.owner, flags);
    impl_->dialog->createChild(*impl_->host);
    setCaption(impl_->dialog->dialogTemplate().caption);
    if (QWidget* child = impl_->dialog->childWindow())
        impl_->host->setFixedSize(child->size());
    // On a 1920 by 1080 screen at the origin, a 400 by 200 box goes to 959 - 199 = 760 across and
    // 539 - 99 = 440 down.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        impl_->host->move(screen->geometry().center() - impl_->host->rect().center());
    // Read before the box is shown and the owner disabled, since both can move the focus.
    impl_->previousWindow = QApplication::activeWindow();
    impl_->previousFocus = QApplication::focusWidget();
    impl_->host->setAttribute(Qt::WA_ShowWithoutActivating, !options.activate);
    impl_->host->show();
    if (options.owner && options.disableOwner) {
        impl_->owner = options.owner;
        options.owner->setEnabled(false);
        // Disabling the owner disables its children, the host among them; as a window, the host
        // can be enabled again on its own.
        impl_->host->setEnabled(true);
    }
}

ModelessBox::~ModelessBox()
{
    release();
}

void ModelessBox::setCaption(const std::string& caption)
{
    impl_->host->setWindowTitle(QString::fromStdString(cp1252ToUtf8(caption)));
}

void ModelessBox::release()
{
    // Comes before the focus is given back, because a disabled widget cannot take it. The pointer
    // is null when no owner was disabled or the owner is gone.
    if (impl_->owner)
        impl_->owner->setEnabled(true);
    impl_->owner = nullptr;
    const bool wasShown = impl_->host->isVisible();
    impl_->host->hide();
    // A second call, such as the destructor's after an explicit release, leaves the focus alone.
    if (!wasShown)
        return;
    if (impl_->previousWindow)
        QApplication::setActiveWindow(impl_->previousWindow);
    if (impl_->previousFocus)
        impl_->previousFocus->setFocus(Qt::OtherFocusReason);
}

QWidget* ModelessBox::window() const
{
    return impl_->host->isVisible() ? impl_->host.get() : nullptr;
}

bool ModelessBox::canShow()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

void ModelessBox::pumpEvents()
{
    QCoreApplication::processEvents();
}

} // namespace platform

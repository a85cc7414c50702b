/*
 * Puts a dialog built from a template inside a plain host window and passes its button presses on
 * as control ids. The owner stays disabled from construction until release(), which the destructor
 * calls as well. Presses arrive only while events are processed, so a job that keeps the thread
 * busy has to call pumpEvents() between its steps.
 */
#include "platform/print_cancel_box.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include "platform/dialog.h"
#include "platform/text_encoding.h"

namespace platform {

// Its buttons report to the box's handler.
class PrintCancelBoxDialog : public Dialog {
public:
    PrintCancelBoxDialog(const ResourceModule& module, std::string_view templateName,
                         PrintCancelBox::CommandHandler handler)
        : Dialog(module, templateName), handler_(std::move(handler))
    {
    }

protected:
    // OK and Cancel reach the handler as ids 1 and 2; neither override calls the base class.
    void onOK() override { handler_(1); }
    void onCancel() override { handler_(2); }
    void onCommand(int id, Notification code) override
    {
        if (code == Notification::Clicked)
            handler_(id);
    }

private:
    PrintCancelBox::CommandHandler handler_;
};

struct PrintCancelBox::Impl {
    // Declared before the dialog, so it is destroyed after the dialog whose child window it holds.
    std::unique_ptr<QWidget> host;
    std::unique_ptr<PrintCancelBoxDialog> dialog;
    QPointer<QWidget> owner;
};

PrintCancelBox::PrintCancelBox(const ResourceModule& module, std::string_view templateName, QWidget* owner,
                               CommandHandler onCommand)
    : impl_(std::make_unique<Impl>())
{
    impl_->host = std::make_unique<QWidget>(owner, Qt::Dialog);
    impl_->dialog = std::make_unique<PrintCancelBoxDialog>(module, templateName, std::move(onCommand));
    impl_->dialog->createChild(*impl_->host);
    if (QWidget* child = impl_->dialog->childWindow())
        impl_->host->setFixedSize(child->size());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        impl_->host->move(screen->geometry().center() - impl_->host->rect().center());
    impl_->host->show();
    if (owner) {
        impl_->owner = owner;
        owner->setEnabled(false);
        // Disabling the owner disables its child windows too; without this line the box's own
        // buttons would be dead.
        impl_->host->setEnabled(true);
    }
}

PrintCancelBox::~PrintCancelBox()
{
    release();
}

void PrintCancelBox::setCaption(const std::string& caption)
{
    impl_->host->setWindowTitle(QString::fromStdString(cp1252ToUtf8(caption)));
}

void PrintCancelBox::release()
{
    if (impl_->owner)
        impl_->owner->setEnabled(true);
    // Forgetting the owner makes a second call, such as the destructor's, leave its enabled state
    // alone.
    impl_->owner = nullptr;
    impl_->host->hide();
}

QWidget* PrintCancelBox::window() const
{
    return impl_->host->isVisible() ? impl_->host.get() : nullptr;
}

bool PrintCancelBox::canShow()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

void PrintCancelBox::pumpEvents()
{
    QCoreApplication::processEvents();
}

} // namespace platform

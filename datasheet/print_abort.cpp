#include "datasheet/print_abort.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <memory>

#include "datasheet/sheet_messages.h"
#include "platform/dialog.h"
#include "platform/resource_module.h"

namespace gridell {
namespace {

constexpr int kCaption = 1306;

class PrintAbortBox : public platform::Dialog {
public:
    PrintAbortBox() : platform::Dialog(platform::loadResourceModule("ADELMO"), "PrintDlgBox") {}

protected:
    // Any button ends the printing.
    void onOK() override { cancelPrintAbort(); }
    void onCancel() override { cancelPrintAbort(); }
    void onCommand(int, platform::Notification code) override
    {
        if (code == platform::Notification::Clicked)
            cancelPrintAbort();
    }
};

struct AbortState {
    std::unique_ptr<QWidget> host;
    std::unique_ptr<PrintAbortBox> box;
    QWidget* owner = nullptr;
    bool aborted = false;
    int calls = 0;
};

AbortState& state()
{
    static AbortState s;
    return s;
}

// Gives the owner back; the box goes once the job has ended (it may be handling its button).
void releaseOwner()
{
    AbortState& s = state();
    if (s.owner)
        s.owner->setEnabled(true);
    s.owner = nullptr;
    if (s.host)
        s.host->hide();
}

void openBox(QWidget* owner)
{
    AbortState& s = state();
    s.host = std::make_unique<QWidget>(owner, Qt::Dialog);
    s.host->setWindowTitle(QString::fromStdString(sheetString(kCaption)));
    s.box = std::make_unique<PrintAbortBox>();
    s.box->createChild(*s.host);
    if (QWidget* child = s.box->childWindow())
        s.host->setFixedSize(child->size());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        s.host->move(screen->geometry().center() - s.host->rect().center());
    s.host->show();
    if (owner) {
        // The window printing waits for the job, as the box says.
        s.owner = owner;
        owner->setEnabled(false);
        s.host->setEnabled(true);
    }
}

} // namespace

bool SSAbortProc(QWidget* owner)
{
    AbortState& s = state();
    if (s.calls < 2)
        ++s.calls;
    if (s.calls == 2 && !s.host && !s.aborted && qobject_cast<QApplication*>(QCoreApplication::instance()))
        openBox(owner);
    if (!s.aborted)
        QCoreApplication::processEvents();
    return !s.aborted;
}

void EndPrintAbort()
{
    releaseOwner();
    AbortState& s = state();
    s.box.reset();
    s.host.reset();
    s.aborted = false;
    s.calls = 0;
}

QWidget* printAbortBox()
{
    const AbortState& s = state();
    return s.host && s.host->isVisible() ? s.host.get() : nullptr;
}

void cancelPrintAbort()
{
    state().aborted = true;
    releaseOwner();
}

} // namespace gridell

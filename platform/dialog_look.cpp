#include "platform/dialog_look.h"

#include <QDialog>
#include <QFont>
#include <QGroupBox>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <vector>

#include "platform/dialog.h"
#include "platform/resource_module.h"

namespace platform {
namespace {

int bottomOf(const QWidget* widget)
{
    return widget->geometry().y() + widget->geometry().height();
}

// The dialog's window, found through its controls (it keeps them as its direct children).
QDialog* windowOf(Dialog& dialog)
{
    for (const DialogControl& control : dialog.dialogTemplate().controls)
        if (DialogItem* item = dialog.getDlgItem(control.id))
            return qobject_cast<QDialog*>(item->widget()->parentWidget());
    return nullptr;
}

}  // namespace

void fitDialogToShownControls(Dialog& dialog)
{
    QDialog* window = windowOf(dialog);
    if (!window)
        return;
    std::vector<QWidget*> controls;
    std::vector<QGroupBox*> boxes;
    for (QWidget* widget : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!widget->property("orvanControlId").isValid())
            continue;
        if (auto* box = qobject_cast<QGroupBox*>(widget))
            boxes.push_back(box);
        else
            controls.push_back(widget);
    }
    int lowest = 0;
    int lowestShown = 0;
    for (const QWidget* control : controls) {
        lowest = std::max(lowest, bottomOf(control));
        if (!control->isHidden())
            lowestShown = std::max(lowestShown, bottomOf(control));
    }
    if (lowestShown == 0 || lowestShown >= lowest)
        return;
    int foot = lowest;
    for (const QGroupBox* box : boxes)
        foot = std::max(foot, bottomOf(box));
    const int margin = std::max(window->height() - foot, 0);
    int newFoot = lowestShown;
    for (QGroupBox* box : boxes) {
        if (box->isHidden())
            continue;
        // A box that frames the lowest rows keeps the same room below the last row it shows.
        if (bottomOf(box) >= lowest) {
            const QRect place = box->geometry();
            box->setGeometry(place.x(), place.y(), place.width(),
                             std::max(lowestShown + (bottomOf(box) - lowest) - place.y(), 1));
        }
        newFoot = std::max(newFoot, bottomOf(box));
    }
    if (newFoot + margin < window->height())
        window->setFixedSize(window->width(), newFoot + margin);
}

void useFixedPitchFont(DialogItem& item, int pointSize)
{
    // As the canvas asks for a fixed-pitch face: the generic monospace family, whichever
    // face the system has for it.
    QFont font(QStringLiteral("monospace"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSize(pointSize);
    item.widget()->setFont(font);
}

}  // namespace platform

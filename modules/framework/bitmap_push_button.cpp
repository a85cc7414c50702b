#include "modules/framework/bitmap_push_button.h"

#include "platform/dialog.h"

namespace modframework {

CBitmapPushButton::~CBitmapPushButton()
{
    // The button may outlive the dialog's controls; only an open dialog has them.
    if (dialog_ && dialog_->isOpen())
        if (platform::DialogItem* item = dialog_->getDlgItem(control_))
            item->setSystemColourHandler({});
}

void CBitmapPushButton::attach(platform::Dialog& dialog, int control)
{
    dialog_ = &dialog;
    control_ = control;
    if (platform::DialogItem* item = dialog.getDlgItem(control))
        item->setSystemColourHandler([this] {
            if (!names_[0].empty())
                ReloadButtonBitmaps();
        });
}

bool CBitmapPushButton::LoadButtonBitmap(const std::string& normal, const std::string& selected,
                                         const std::string& focused, const std::string& disabled)
{
    names_ = {};
    platform::DialogItem* item = dialog_ ? dialog_->getDlgItem(control_) : nullptr;
    if (!item)
        return false;
    // Each picture is tried on its own, so that only the names of those that load are kept;
    // without its normal picture the button keeps none.
    const std::array<std::string, 4> wanted = {normal, selected, focused, disabled};
    bool result = true;
    for (std::size_t k = 0; k < wanted.size(); ++k) {
        if (wanted[k].empty())
            continue;
        if (item->loadBitmaps(wanted[k], {}, {}, {}, true)) {
            names_[k] = wanted[k];
        } else {
            result = false;
            if (k == 0 || k == 3)
                break;
        }
    }
    item->loadBitmaps(names_[0], names_[1], names_[2], names_[3], true);
    return result;
}

void CBitmapPushButton::ReloadButtonBitmaps()
{
    if (platform::DialogItem* item = dialog_ ? dialog_->getDlgItem(control_) : nullptr)
        item->loadBitmaps(names_[0], names_[1], names_[2], names_[3], true);
}

} // namespace modframework

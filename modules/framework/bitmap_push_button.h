#pragma once

// The arrow and symbol buttons of the modules' input dialogs: a bitmap button of an open
// dialog whose pictures, from the module's resource module, are drawn in the system's button
// colours and loaded again when those colours change.

#include <array>
#include <string>

namespace platform {
class Dialog;
}

namespace modframework {

class CBitmapPushButton {
public:
    CBitmapPushButton() = default;
    ~CBitmapPushButton();
    CBitmapPushButton(const CBitmapPushButton&) = delete;
    CBitmapPushButton& operator=(const CBitmapPushButton&) = delete;

    // The button control of the open dialog the pictures go to.
    void attach(platform::Dialog& dialog, int control);

    // Pictures by resource name for the normal, selected, focused and disabled states; all
    // but the first may be empty. True when every named picture loaded; the names of the
    // loaded ones are kept for reloading.
    bool LoadButtonBitmap(const std::string& normal, const std::string& selected = {}, const std::string& focused = {},
                          const std::string& disabled = {});
    // Loads the kept pictures again (a failed one leaves its state without a picture).
    void ReloadButtonBitmaps();

    const std::array<std::string, 4>& names() const { return names_; }

private:
    platform::Dialog* dialog_ = nullptr;
    int control_ = 0;
    std::array<std::string, 4> names_;
};

} // namespace modframework

#pragma once

// The frames of the Casebook window and of the interpretive-text (Commentator) window. Neither
// comes up in the normal state by itself: the Casebook window always activates minimised, at
// a fixed placement it takes when restored, and the Commentator window activates hidden until
// it is shown explicitly.

#include <QRect>

#include "commentary/commentator_host.h"
#include "platform/command_target.h"
#include "platform/mdi_frames.h"
#include "records/export.h"

namespace orvan {

// Where a standing window goes in a main window whose client area is width by height pixels:
// 0.1 and 0.15 of the client area from its top left corner, 0.8 of its width and 0.7 of its
// height, the height counted without the 45 pixels of the toolbar and status bar.
ORVAN_EXPORT QRect standingWindowPlacement(int width, int height);
// The same for the program's main window as it stands.
ORVAN_EXPORT QRect standingWindowPlacement();

class ORVAN_EXPORT COrvanFrame : public platform::MdiChildFrame {
public:
    COrvanFrame();

    // Minimised and not activated, whatever was asked.
    void activateFrame(platform::ShowState state) override;
    bool onCmdMsg(int id, platform::CommandUi* ui) override;

protected:
    bool onCreateFrame() override;

private:
    static platform::CommandMap<COrvanFrame>& commands();
};

class ORVAN_EXPORT CNotarinFrame : public platform::MdiChildFrame, public notarin::CommentatorFrame {
public:
    CNotarinFrame();

    // Hidden, whatever was asked.
    void activateFrame(platform::ShowState state) override;

    void showNormal() override;
    void showMinimized() override;
    platform::Rect windowRect() const override;
    void resize(int width, int height) override;
};

// The commands that offer a standing window's system menu as commands of the window: restore,
// move and size with the keyboard, minimise, maximise. False for any other command.
ORVAN_EXPORT bool windowMenuCommand(platform::MdiChildFrame& frame, int id, platform::CommandUi* ui);

}  // namespace orvan

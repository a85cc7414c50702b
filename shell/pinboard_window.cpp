#include "shell/pinboard_window.h"

#include <QPalette>

#include "shell/casebook_frames.h"
#include "shell/command_forwarding.h"
#include "shell/shell_state.h"

namespace orvan {
namespace {

// The toolbar picture the Pinboard window shows.
constexpr int kPastePicture = 57637;

}  // namespace
CVxgalFrame::CVxgalFrame() = default;

CVxgalFrame::~CVxgalFrame()
{
    if (shell().pinboardFrame == this)
        shell().pinboardFrame = nullptr;
}

void CVxgalFrame::SetPendingText(int slot, std::uint32_t creationTime, int item, int firstLine, int lastLine,
                                 std::string text)
{
    pendingText_ = PendingText{slot, creationTime, item, firstLine, lastLine, std::move(text)};
}

void CVxgalFrame::activateFrame(platform::ShowState /*state*/)
{
    showWindow(platform::ShowState::Hide);
}

bool CVxgalFrame::onCmdMsg(int id, platform::CommandUi* ui)
{
    return windowMenuCommand(*this, id, ui) || forwardCommand(id, ui, CommandHome::PinboardFrame);
}

bool CVxgalFrame::onCreateFrame()
{
    shell().pinboardFrame = this;
    showCommandIcon(*this, kPastePicture);
    hide();
    setGeometry(standingWindowPlacement());
    disableCloseItem();
    return true;
}

CGalleryView::CGalleryView()
{
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
}

}  // namespace orvan

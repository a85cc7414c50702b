/*
 * Serves edit views with a copy to the Pinboard and a context menu. Both do nothing visible when
 * the frame or menu they need is absent.
 */
#include "shell/view_commands.h"

#include <QMenu>

#include <cstdint>
#include <string>

#include "platform/edit_view.h"
#include "platform/mdi_frames.h"
#include "records/program_commands.h"
#include "shell/pinboard_window.h"
#include "shell/shell_state.h"

namespace orvan {
namespace {

constexpr int kTextCopySlot = 1;
constexpr std::uint32_t kTextCopyTime = 1000;
constexpr std::size_t kCopiedLineLimit = 160;
// The views' own undo command, besides the edit control's.

}  // namespace

void copyTextToPinboard(const platform::EditView& view)
{
    const auto [first, last] = view.selectedLines();
    std::string text;
    for (int line = first; line <= last; ++line)
        text += view.lineText(line, kCopiedLineLimit) + '\n';
    if (CVxgalFrame* pinboard = shell().pinboardFrame) {
        pinboard->SetPendingText(kTextCopySlot, kTextCopyTime, 0, first + 1, last + 1, std::move(text));
        pinboard->PlacePendingInFreeCell();
    }
}

void showEditContextMenu(platform::EditView& view, int menuId, const QPoint& globalPosition)
{
    const platform::MdiMainFrame* main = platform::MdiMainFrame::instance();
    const platform::Menu* menu = main ? main->resources().findMenu(menuId) : nullptr;
    if (!menu || menu->items.empty())
        return;
    // Undo asks the view itself; the other items take their state from EditView's own handler,
    // past an override in the view. The chosen command, in contrast, does reach such an override.
    auto popup = platform::buildPopupMenu(menu->items.front(), [&view](platform::CommandUi& ui) {
        if (ui.id() == commands::kUndo)
            ui.enable(view.canUndo());
        else
            view.platform::EditView::onCmdMsg(ui.id(), &ui);
    });
    platform::trackPopupMenu(*popup, globalPosition, [&view](int id) { view.onCmdMsg(id, nullptr); });
}

}  // namespace orvan

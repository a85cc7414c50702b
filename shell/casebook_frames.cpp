/*
 * Places the Casebook and Commentator windows, keeps both out of the normal state when they are
 * activated, and answers the window menu commands. A new Casebook frame takes its restored
 * rectangle while hidden, and activation then minimises it. The Commentator frame reports and
 * changes its restored rectangle, so it can be measured and resized while minimised.
 */
#include "shell/casebook_frames.h"

#include <QMdiArea>
#include <QMenuBar>

#include "records/program_commands.h"
#include "shell/main_frame.h"
#include "shell/shell_state.h"

namespace orvan {
namespace {

// The toolbar and status bar of the main window take this many pixels of its client area.
constexpr int kBarsHeight = 45;

}  // namespace

QRect standingWindowPlacement(int width, int height)
{
    // The products are cut to whole pixels: a client area of 1005 by 650 leaves 605 in height,
    // which gives left 100 (from 100.5), top 90 (from 90.75), width 804 and height 423 (from
    // 423.5).
    const double h = height - kBarsHeight;
    return QRect(static_cast<int>(0.1 * width), static_cast<int>(0.15 * h), static_cast<int>(0.8 * width),
                 static_cast<int>(0.7 * h));
}

QRect standingWindowPlacement()
{
    const CMainFrame* main = shell().mainFrame;
    // Without a main window the height passed equals that of the bars, so the result is an empty
    // rectangle at the origin and not one with a negative height.
    if (!main)
        return standingWindowPlacement(0, kBarsHeight);
    const int menuHeight = main->menuBar() ? main->menuBar()->height() : 0;
    return standingWindowPlacement(main->width(), main->height() - menuHeight);
}

bool windowMenuCommand(platform::MdiChildFrame& frame, int id, platform::CommandUi* ui)
{
    if (id < commands::kRestoreWindow || id > commands::kMaximiseWindow)
        return false;
    // A state query only claims the command: the ui is left as it is and the window does not
    // change.
    if (ui)
        return true;
    switch (id) {
    case commands::kRestoreWindow:
        frame.showWindow(platform::ShowState::Restore);
        break;
    case commands::kMoveWindow:
        frame.startKeyboardMove();
        break;
    case commands::kSizeWindow:
        frame.startKeyboardSize();
        break;
    case commands::kMinimiseWindow:
        frame.showWindow(platform::ShowState::ShowMinimized);
        break;
    case commands::kMaximiseWindow:
        frame.showWindow(platform::ShowState::ShowMaximized);
        break;
    default:
        break;
    }
    return true;
}

// ---- COrvanFrame --------------------------------------------------------------------------

COrvanFrame::COrvanFrame() = default;

platform::CommandMap<COrvanFrame>& COrvanFrame::commands()
{
    static platform::CommandMap<COrvanFrame> map;
    return map;
}

void COrvanFrame::activateFrame(platform::ShowState /*state*/)
{
    showWindow(platform::ShowState::ShowMinNoActive);
}

bool COrvanFrame::onCmdMsg(int id, platform::CommandUi* ui)
{
    return windowMenuCommand(*this, id, ui) || commands().route(*this, id, ui);
}

bool COrvanFrame::onCreateFrame()
{
    hide();
    setGeometry(standingWindowPlacement());
    return true;
}

// ---- CNotarinFrame ------------------------------------------------------------------------

CNotarinFrame::CNotarinFrame() = default;

void CNotarinFrame::activateFrame(platform::ShowState /*state*/)
{
    showWindow(platform::ShowState::Hide);
}

void CNotarinFrame::showNormal()
{
    showWindow(platform::ShowState::ShowNormal);
}

void CNotarinFrame::showMinimized()
{
    showWindow(platform::ShowState::ShowMinimized);
}

// The rectangle and size of the window as it is when restored: the Commentator window is
// minimised while the interpretive text sizes it.
platform::Rect CNotarinFrame::windowRect() const
{
    const QRect r = normalRect();
    // QRect::right() is left + width - 1, so the edges are summed here: left 10 and width 200 give
    // 210, not 209.
    return platform::Rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

void CNotarinFrame::resize(int width, int height)
{
    QRect r = normalRect();
    r.setSize(QSize(width, height));
    setNormalRect(r);
}

}  // namespace orvan

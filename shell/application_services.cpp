#include "shell/application_services.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <string>

#include "analysis/framework/framework_state.h"
#include "platform/mail_program.h"
#include "resources/WEXLAR/wexlar_ids.h"
#include "shell/main_frame.h"
#include "shell/shell_state.h"

namespace orvan {
namespace {

// Around every message box of the program: a question brings the main window to the front
// first, and the focus goes back to where it was when the box came up.
int aroundMessageBox(const std::function<int()>& showBox, bool question)
{
    if (question)
        if (CMainFrame* frame = shell().mainFrame) {
            frame->raise();
            frame->activateWindow();
        }
    QWidget* focused = QApplication::focusWidget();
    const int answer = showBox();
    if (focused && QApplication::focusWidget() != focused)
        focused->setFocus();
    return answer;
}

// Installed when the program's library is loaded, before any box can be shown.
[[maybe_unused]] const bool kMessageFrameInstalled = [] {
    framework().aroundMessageBox = aroundMessageBox;
    return true;
}();

}  // namespace

COrvanDoc* GetCasebookDocument()
{
    return shell().casebookDocument;
}

void SendFileByMail(const std::string& path)
{
    namespace ids = resource_ids::wexlar;
    if (!platform::sendFileByMail(path, [path] { ShowWarningFormatted(ids::kMailNotSent, {path}); }))
        ShowWarningFormatted(ids::kNoMailProgram, {path});
}

bool sameIgnoringCase(std::string_view a, std::string_view b)
{
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return upper(x) == upper(y); });
}

}  // namespace orvan

#include "shell/application_services.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <string>

#include "platform/exceptions.h"
#include "platform/message_box.h"
#include "platform/resource_module.h"
#include "resources/WEXLAR/wexlar_ids.h"
#include "shell/main_frame.h"
#include "shell/shell_state.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;

constexpr unsigned kWarningStyle = platform::kMbOk | platform::kMbIconExclamation | platform::kMbTaskModal;
constexpr unsigned kInfoStyle = platform::kMbOk | platform::kMbIconInformation | platform::kMbTaskModal;
constexpr unsigned kQuestionStyle = platform::kMbIconQuestion | platform::kMbTaskModal;

const platform::ResourceModule* programResources()
{
    try {
        return &platform::loadResourceModule("wexlar.dll");
    } catch (const platform::ResourceError&) {
        return nullptr;
    }
}

int show(int stringId, std::string text, unsigned style)
{
    const platform::ResourceModule* resources = programResources();
    std::string caption = resources ? resources->loadString(ids::kApplicationTitle) : std::string();
    QWidget* focused = QApplication::focusWidget();
    const int answer = platform::showMessageBox(std::move(text), std::move(caption), style, stringId);
    // The focus goes back to where it was when the box came up.
    if (focused && QApplication::focusWidget() != focused)
        focused->setFocus();
    return answer;
}

std::string messageText(int stringId)
{
    if (!programResources())
        return "Message " + std::to_string(stringId);  // the box still tells which message it is
    return LoadResString(stringId);
}

int ask(int stringId, std::string text, unsigned buttons)
{
    if (CMainFrame* frame = shell().mainFrame) {
        frame->raise();
        frame->activateWindow();
    }
    return show(stringId, std::move(text), kQuestionStyle | buttons);
}

}  // namespace

std::string LoadResString(int stringId)
{
    const platform::ResourceModule* resources = programResources();
    return resources ? resources->loadString(stringId) : std::string();
}

void ShowWarningById(int stringId)
{
    show(stringId, messageText(stringId), kWarningStyle);
}

void ShowWarningFormatted(int stringId, std::initializer_list<platform::MessageArg> values)
{
    show(stringId, platform::formatMessage(messageText(stringId), values), kWarningStyle);
}

void ShowWarning(const std::string& text)
{
    show(0, text, kWarningStyle);
}

void ShowInfoById(int stringId)
{
    show(stringId, messageText(stringId), kInfoStyle);
}

int AskYesNoById(int stringId)
{
    return ask(stringId, messageText(stringId), platform::kMbYesNo);
}

int AskYesNo(const std::string& text)
{
    return ask(0, text, platform::kMbYesNo);
}

int AskYesNoCancelById(int stringId)
{
    return ask(stringId, messageText(stringId), platform::kMbYesNoCancel);
}

COrvanDoc* GetCasebookDocument()
{
    return shell().casebookDocument;
}

bool sameIgnoringCase(std::string_view a, std::string_view b)
{
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return upper(x) == upper(y); });
}

}  // namespace orvan

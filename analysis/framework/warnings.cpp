#include "analysis/framework/warnings.h"

#include <string>

#include "platform/exceptions.h"
#include "platform/message_box.h"
#include "platform/message_format.h"
#include "platform/resource_module.h"

namespace orvan {
namespace {

constexpr int kApplicationTitleString = 57344;
constexpr unsigned kWarningStyle = platform::kMbOk | platform::kMbIconExclamation | platform::kMbTaskModal;
constexpr unsigned kInfoStyle = platform::kMbOk | platform::kMbIconInformation | platform::kMbTaskModal;

const platform::ResourceModule* programResources()
{
    try {
        return &platform::loadResourceModule("wexlar.dll");
    } catch (const platform::ResourceError&) {
        return nullptr;
    }
}

void show(int stringId, std::string text, unsigned style)
{
    const platform::ResourceModule* resources = programResources();
    std::string caption = resources ? resources->loadString(kApplicationTitleString) : std::string();
    platform::showMessageBox(std::move(text), std::move(caption), style, stringId);
}

std::string messageText(int stringId)
{
    if (!programResources())
        return "Message " + std::to_string(stringId);  // the box still tells which message it is
    return LoadResString(stringId);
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

void ShowExceptionMessage(std::exception_ptr error)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const platform::FileError& e) {
        if (e.cause() < 1 || e.cause() > 14)
            return;
    } catch (...) {
    }
    ShowWarningById(platform::messageIdFor(error));
}

}  // namespace orvan

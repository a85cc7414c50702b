#include "analysis/framework/warnings.h"

#include <string>

#include "platform/exceptions.h"
#include "platform/message_box.h"
#include "platform/resource_module.h"

namespace orvan {
namespace {

constexpr int kApplicationTitleString = 57344;

}  // namespace

void ShowWarningById(int stringId)
{
    std::string text;
    std::string caption;
    try {
        const auto& resources = platform::loadResourceModule("wexlar.dll");
        text = resources.loadString(stringId);
        caption = resources.loadString(kApplicationTitleString);
    } catch (const platform::ResourceError&) {
        // Without the resource module the box still tells which message it is.
        text = "Message " + std::to_string(stringId);
    }
    platform::showMessageBox(std::move(text), std::move(caption),
                             platform::kMbOk | platform::kMbIconExclamation | platform::kMbTaskModal, stringId);
}

}  // namespace orvan

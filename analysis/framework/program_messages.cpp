/*
 * Loads the program's texts and shows its message boxes. The public box functions differ in text
 * source and style and meet in show, which adds the caption and lets a hook from the framework
 * state wrap the display. A resource module that can't be loaded is tolerated throughout, so a
 * failure can still be reported.
 */
#include "analysis/framework/program_messages.h"

#include <string>

#include "analysis/framework/framework_state.h"
#include "kit/memory_texts.h"
#include "platform/exceptions.h"
#include "platform/message_box.h"
#include "platform/resource_module.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;

constexpr unsigned kWarningStyle = platform::kMbOk | platform::kMbIconExclamation | platform::kMbTaskModal;
constexpr unsigned kInfoStyle = platform::kMbOk | platform::kMbIconInformation | platform::kMbTaskModal;
constexpr unsigned kQuestionStyle = platform::kMbIconQuestion | platform::kMbTaskModal;

// Null when the module can't be loaded; exceptions of other types pass through.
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
    // The box moves the text and caption out of this call, so it can be run once at most; a second
    // run would find them moved from.
    const auto box = [&] { return platform::showMessageBox(std::move(text), std::move(caption), style, stringId); };
    const bool question = (style & platform::kMbIconMask) == platform::kMbIconQuestion;
    // The hook decides when the box runs, and its return value becomes the answer.
    if (const auto& around = framework().aroundMessageBox)
        return around(box, question);
    return box();
}

std::string messageText(int stringId)
{
    if (!programResources())
        return "Message " + std::to_string(stringId); // the box still tells which message it is
    return LoadResString(stringId);
}

} // namespace

std::string LoadResString(int stringId)
{
    // Noted before the module is looked up, so the id is registered even when no text can be
    // loaded.
    noteIfMemoryText(stringId);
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
    // Text without a resource id passes 0 as its id.
    show(0, text, kWarningStyle);
}

void ShowInfoById(int stringId)
{
    show(stringId, messageText(stringId), kInfoStyle);
}

int AskYesNoById(int stringId)
{
    return show(stringId, messageText(stringId), kQuestionStyle | platform::kMbYesNo);
}

int AskYesNo(const std::string& text)
{
    return show(0, text, kQuestionStyle | platform::kMbYesNo);
}

int AskYesNoCancelById(int stringId)
{
    return show(stringId, messageText(stringId), kQuestionStyle | platform::kMbYesNoCancel);
}

} // namespace orvan

/*
 * Shows the modules' message boxes and hands their text routines on to the kit. The boxes all pass
 * through showBox, which adds the caption and the task-modal style. Number parsing takes its
 * decimal character from the module context's profile, so the international settings should be
 * read before it.
 */
#include "modules/framework/messages.h"

#include <utility>

#include "kit/memory_texts.h"
#include "kit/number_text.h"
#include "kit/string_helpers.h"
#include "modules/framework/module_context.h"
#include "platform/message_box.h"
#include "platform/resource_module.h"
#include "records/pane_view.h"

namespace modframework {

namespace {

// The id goes along with the finished text; ShowWarning passes 0, having no string id.
int showBox(std::string text, unsigned style, int id)
{
    return platform::showMessageBox(std::move(text), std::string(kMessageCaption), platform::kMbTaskModal | style, id);
}

} // namespace

std::string LoadResString(int id)
{
    // Noted before the load, so it happens even if the string comes back empty.
    orvan::noteIfMemoryText(id);
    return moduleResources().loadString(id);
}

void ShowWarningById(int id)
{
    showBox(LoadResString(id), platform::kMbIconExclamation, id);
}

void ShowWarning(const std::string& text)
{
    showBox(text, platform::kMbIconExclamation, 0);
}

void ShowWarningFormatted(int id, std::initializer_list<platform::MessageArg> values)
{
    showBox(platform::formatMessage(LoadResString(id), values), platform::kMbIconExclamation, id);
}

void ShowInfoById(int id)
{
    showBox(LoadResString(id), platform::kMbIconInformation, id);
}

int AskYesNoById(int id)
{
    return showBox(LoadResString(id), platform::kMbIconQuestion | platform::kMbYesNo, id);
}

double ParseLocaleNumber(std::string& text)
{
    return orvan::ParseLocaleNumber(text, moduleContext().numericProfile().intl);
}

std::string TrimBlanks(std::string_view text)
{
    return orvan::TrimBlanks(text);
}

void TrimBlanksInPlace(std::string& text)
{
    orvan::TrimBlanksInPlace(text);
}

std::string RemoveBlanksOutsideQuotes(std::string_view text)
{
    return orvan::RemoveBlanksOutsideQuotes(text);
}

int RemoveBlanksOutsideQuotesInPlace(std::string& text)
{
    // Measured first because the removal shortens the text: " a b " returns 3 and becomes "ab".
    const int length = static_cast<int>(orvan::TrimBlanks(text).size());
    orvan::RemoveBlanksOutsideQuotesInPlace(text);
    return length;
}

bool IsBlankString(std::string_view text)
{
    return orvan::IsEmptyOrBlank(text);
}

std::string GetFixedString(std::string_view packed, int width, int i)
{
    return std::string(orvan::GetFixedString(packed, width, i));
}

int IsBitSet(std::uint32_t word, int n)
{
    return orvan::IsBitSet(word, n) ? 1 : 0;
}

bool ValidateColumnName(std::string_view name)
{
    return orvan::CheckColumnName(name);
}

bool StorePaneText(records::PaneView* view, int /*slot*/, int /*item*/, const std::string& text)
{
    // Without a view the text is dropped, and the result is still true.
    if (view)
        view->setPaneText(text);
    return true;
}

bool StorePaneText(records::PaneView* view, int /*slot*/, int /*item*/, std::string&& text)
{
    // The text is moved from only when there is a view; otherwise the caller's string keeps its
    // contents.
    if (view)
        view->takePaneText(std::move(text));
    return true;
}

} // namespace modframework

#include "modules/framework/messages.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "modules/framework/module_state.h"
#include "platform/message_box.h"
#include "platform/resource_module.h"
#include "records/pane_view.h"

namespace modframework {

namespace {

int showBox(std::string text, unsigned style, int id)
{
    return platform::showMessageBox(std::move(text), std::string(kMessageCaption), platform::kMbTaskModal | style, id);
}

} // namespace

std::string LoadResString(int id)
{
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
    const char decimal = moduleState().intl.decimal;
    if (decimal != '.')
        std::replace(text.begin(), text.end(), decimal, '.');
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin != end && std::isspace(static_cast<unsigned char>(*begin)))
        ++begin;
    bool negative = false;
    if (begin != end && (*begin == '+' || *begin == '-')) {
        negative = *begin == '-';
        ++begin;
    }
    double value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || stop == begin)
        return 0;
    return negative ? -value : value;
}

std::string TrimBlanks(std::string_view text)
{
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    return std::string(text);
}

void TrimBlanksInPlace(std::string& text)
{
    text = TrimBlanks(text);
}

std::string RemoveBlanksOutsideQuotes(std::string_view text)
{
    std::string result;
    bool inDouble = false;
    bool inSingle = false;
    for (const char c : TrimBlanks(text)) {
        if (c == '"')
            inDouble = !inDouble;
        else if (c == '\'')
            inSingle = !inSingle;
        else if (c != ' ' || inDouble || inSingle)
            result.push_back(c);
    }
    return result;
}

int RemoveBlanksOutsideQuotesInPlace(std::string& text)
{
    const int length = static_cast<int>(TrimBlanks(text).size());
    text = RemoveBlanksOutsideQuotes(text);
    return length;
}

bool IsBlankString(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

std::string GetFixedString(std::string_view packed, int width, int i)
{
    if (width <= 0 || i < 0)
        return {};
    const std::size_t start = static_cast<std::size_t>(i) * static_cast<std::size_t>(width);
    if (start >= packed.size())
        return {};
    std::string_view field = packed.substr(start, static_cast<std::size_t>(width));
    return std::string(field.substr(0, field.find('\0')));
}

int IsBitSet(std::uint32_t word, int n)
{
    return static_cast<int>((word >> (static_cast<unsigned>(n) & 31u)) & 1u);
}

bool ValidateColumnName(std::string_view name)
{
    // A blank or a 33rd character would be kept in the column that the name creates, so both
    // are refused rather than judged by the first word or the first 32 characters.
    if (name.empty() || name.size() > 32)
        return false;
    const auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
    if (!letter(name.front()) && name.front() != '_' && name.front() != '#')
        return false;
    return std::all_of(name.begin() + 1, name.end(), [&](char c) {
        return letter(c) || std::isdigit(static_cast<unsigned char>(c)) ||
               std::string_view("_#$%.?@").find(c) != std::string_view::npos;
    });
}

bool StorePaneText(records::PaneView* view, int /*slot*/, int /*item*/, const std::string& text)
{
    if (view)
        view->setPaneText(text);
    return true;
}

} // namespace modframework

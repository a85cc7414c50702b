#include "kit/multiline_variable_field.h"

#include <algorithm>

#include "kit/string_helpers.h"
#include "platform/dialog.h"

namespace orvan {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
// The last lines of a list that stay in view after the dialog sets its whole text.
constexpr int kLinesInView = 5;

template <class Counts> int countLines(std::string_view text, Counts counts)
{
    int lines = 0;
    bool holds = false;
    for (const char c : text) {
        if (c == '\r') {
            lines += holds ? 1 : 0;
            holds = false;
        } else if (c != '\n' && counts(c)) {
            holds = true;
        }
    }
    return lines + (holds ? 1 : 0);
}

// Where the line that holds the position starts, and where the next line starts (npos: none).
struct LineBounds {
    std::size_t start;
    std::size_t end;  // the line end, or the end of the text
    std::size_t next; // npos when the line is the last
};

LineBounds lineBounds(std::string_view text, std::size_t position)
{
    position = std::min(position, text.size());
    const std::size_t previous = text.substr(0, position).rfind('\r');
    std::size_t start = 0;
    if (previous != std::string_view::npos)
        start = previous + (previous + 1 < text.size() && text[previous + 1] == '\n' ? 2 : 1);
    const std::size_t end = text.find('\r', start);
    if (end == std::string_view::npos)
        return {start, text.size(), std::string_view::npos};
    return {start, end, end + (end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1)};
}

// After the whole text is set the field shows its first line; the end of a long list is
// brought into view.
void setWholeText(platform::DialogItem& field, const std::string& text)
{
    field.setText(text);
    const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\r'));
    if (lines > kLinesInView)
        field.lineScroll(lines - kLinesInView);
}

} // namespace

int countNonBlankLines(std::string_view text)
{
    return countLines(text, [](char c) { return c != ' '; });
}

int countListEntries(std::string_view text)
{
    return countLines(text, [](char) { return true; });
}

std::string lineAt(std::string_view text, std::size_t position)
{
    const LineBounds line = lineBounds(text, position);
    return std::string(text.substr(line.start, line.end - line.start));
}

std::string replaceLineAt(std::string_view text, std::size_t position, std::string_view line)
{
    const LineBounds bounds = lineBounds(text, position);
    std::string result(text.substr(0, bounds.start));
    result += line;
    result += kLineEnd;
    if (bounds.next != std::string_view::npos)
        result += text.substr(bounds.next);
    return result;
}

void insertNamesAtCaret(platform::DialogItem& field, std::span<const std::string> names)
{
    for (const std::string& name : names)
        field.replaceSelection(TrimBlanks(name) + std::string(kLineEnd));
}

void appendName(platform::DialogItem& field, std::string_view name)
{
    setWholeText(field, field.text() + TrimBlanks(name) + std::string(kLineEnd));
}

std::string caretLine(const platform::DialogItem& field)
{
    return lineAt(field.text(), static_cast<std::size_t>(field.editSelection().first));
}

void replaceCaretLine(platform::DialogItem& field, std::string_view line)
{
    const auto caret = static_cast<std::size_t>(field.editSelection().first);
    setWholeText(field, replaceLineAt(field.text(), caret, line));
}

} // namespace orvan

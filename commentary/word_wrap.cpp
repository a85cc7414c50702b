#include "commentary/word_wrap.h"

#include <algorithm>

#include "commentary/notarin.h"

namespace notarin {

std::string WrapText(std::string_view text, int width)
{
    if (width == 0)
        width = GetPageWidth();
    // A page too narrow for one character still takes one a line.
    width = std::clamp(width, 1, kMaximumWrapWidth);

    const auto n = static_cast<std::ptrdiff_t>(text.size());
    const auto copy = [&](std::string& out, std::ptrdiff_t from, std::ptrdiff_t to) {
        out.append(text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)));
    };
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    std::ptrdiff_t start = 0;       // first character not yet copied
    std::ptrdiff_t lastBlank = -1;  // the latest blank of the current line, -1 for none
    for (std::ptrdiff_t i = 0; i < n; ++i) {
        if (text[static_cast<std::size_t>(i)] == '\r') {
            // The line ends as the text ends it, with the character after the CR.
            const std::ptrdiff_t next = std::min(i + 2, n);
            copy(out, start, next);
            start = next;
            lastBlank = -1;
            ++i;
            continue;
        }
        if (i - start > width) {
            if (lastBlank > start) {
                copy(out, start, lastBlank);
                start = lastBlank + 1;
                while (start < n && text[static_cast<std::size_t>(start)] == ' ')
                    ++start;
            } else {
                // No blank to break at: the word is cut.
                copy(out, start, start + width);
                start += width;
            }
            lastBlank = -1;
            out += "\r\n";
        }
        if (text[static_cast<std::size_t>(i)] == ' ')
            lastBlank = i;
    }
    if (start < n)
        copy(out, start, n);
    return out;
}

}  // namespace notarin

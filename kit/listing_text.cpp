/*
 * Joins three sections into one numbered run of lines: stored head text, listing lines produced on
 * demand by a subclass, and stored tail text. The head and tail are indexed by line start whenever
 * their text is set or extended, so a line is found by subtracting section counts. Rendering the
 * whole text bypasses that numbering and concatenates the sections.
 */
#include "kit/listing_text.h"

#include <algorithm>
#include <utility>

#include "kit/large_block.h"
#include "records/pane_view.h"

namespace orvan {

ListingText::ListingText(std::string head, std::size_t listed, std::size_t longestListed)
    : head_(std::move(head)), listed_(listed), longestListed_(longestListed)
{
    split(head_, headLines_);
}

ListingText::~ListingText() = default;

// A line ends at CR LF; the text's last piece is a line when it has characters.
void ListingText::split(const std::string& text, Lines& lines)
{
    lines.starts.clear();
    lines.longest = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find(kLineEnd, start);
        const std::size_t stop = end == std::string::npos ? text.size() : end;
        lines.starts.push_back(start);
        lines.longest = std::max(lines.longest, stop - start);
        // "a\r\nb\r\n" gives starts 0 and 3, then start reaches 6 and the loop ends, so a final CR
        // LF adds no empty line.
        start = end == std::string::npos ? text.size() : end + kLineEnd.size();
    }
}

void ListingText::appendTail(std::string_view tail)
{
    tail_.append(tail);
    // The whole tail is indexed again because new text may continue an unfinished last line: "ab"
    // followed by "c\r\n" is one line.
    split(tail_, tailLines_);
}

std::size_t ListingText::lineCount() const
{
    return headLines_.starts.size() + listed_ + tailLines_.starts.size();
}

void ListingText::appendLine(std::size_t k, std::string& out) const
{
    const auto piece = [&](const std::string& text, const Lines& lines, std::size_t i) {
        const std::size_t start = lines.starts[i];
        const std::size_t end = std::min(text.find(kLineEnd, start), text.size());
        out.append(text, start, end - start);
    };
    if (k < headLines_.starts.size())
        return piece(head_, headLines_, k);
    k -= headLines_.starts.size();
    if (k < listed_)
        return appendListed(k, out);
    k -= listed_;
    if (k < tailLines_.starts.size())
        piece(tail_, tailLines_, k);
}

std::size_t ListingText::appendListedRun(std::size_t, std::string&) const
{
    return 0;
}

std::size_t ListingText::longestLine() const
{
    return std::max({headLines_.longest, listed_ > 0 ? longestListed_ : 0, tailLines_.longest});
}

std::size_t ListingText::textSize() const
{
    return head_.size() + listed_ * (longestListed_ + kLineEnd.size()) + tail_.size();
}

std::string ListingText::text() const
{
    std::string text;
    // Room for what callers add after a pane (the next pane's few lines): growing a text of tens
    // of megabytes would copy it all.
    ReserveLarge(text, textSize() + 1024);
    text.append(head_);
    // The loop resumes at the count the run returned, so an override must have written exactly
    // that many lines, line ends included.
    for (std::size_t k = std::min(appendListedRun(listed_, text), listed_); k < listed_; ++k) {
        appendListed(k, text);
        text.append(kLineEnd);
    }
    text.append(tail_);
    return text;
}

int StorePaneLines(records::PaneView* view, std::shared_ptr<const records::PaneLines> lines)
{
    if (!view || !lines)
        return 0;
    view->takePaneLines(std::move(lines));
    return 1;
}

} // namespace orvan

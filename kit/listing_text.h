#pragma once

// A pane text of a head, a listing and a tail: the head and tail held as text, the listing's
// lines written when asked for. A window shows such a pane by formatting the lines on screen;
// `text()` is the whole text, byte for byte as if it had been written out at once.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "records/export.h"
#include "records/pane_lines.h"

namespace records {
class PaneView;
}

namespace orvan {

class ORVAN_EXPORT ListingText : public records::PaneLines {
public:
    // head: whole lines, each ended by CR LF; listed: the number of the listing's lines, of at
    // most `longestListed` characters each.
    ListingText(std::string head, std::size_t listed, std::size_t longestListed);
    ~ListingText() override;

    // Text after the listing (its last line may lack the line end).
    void appendTail(std::string_view tail);
    const std::string& head() const { return head_; }
    const std::string& tail() const { return tail_; }

    std::size_t lineCount() const override;
    void appendLine(std::size_t k, std::string& out) const override;
    std::size_t longestLine() const override;
    std::size_t textSize() const override;
    std::string text() const override;

protected:
    static constexpr std::string_view kLineEnd = "\r\n";

    // Line k of the listing (from 0), without its line end.
    virtual void appendListed(std::size_t k, std::string& out) const = 0;
    // For the whole text: the listing's first lines, each with its line end, written at once
    // where that is cheaper than line by line; how many were written. `text()` writes the rest.
    virtual std::size_t appendListedRun(std::size_t listed, std::string& out) const;

private:
    struct Lines {
        std::vector<std::size_t> starts;  // each line's first character
        std::size_t longest = 0;
    };
    static void split(const std::string& text, Lines& lines);

    std::string head_;
    std::string tail_;
    Lines headLines_;
    Lines tailLines_;
    std::size_t listed_;
    std::size_t longestListed_;
};

// Hands the lines to the pane: 1, or 0 when there is no pane.
ORVAN_EXPORT int StorePaneLines(records::PaneView* view, std::shared_ptr<const records::PaneLines> lines);

} // namespace orvan

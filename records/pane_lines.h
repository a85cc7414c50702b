#pragma once

// A text pane's lines made when they are shown. A listing of millions of lines (every model of
// a search, an icicle plot of thousands of items) is kept as the values it is written from, and
// a window formats only the lines on screen; printing, copying and saving take the whole text.

#include <cstddef>
#include <string>

#include "records/export.h"

namespace records {

class ORVAN_EXPORT PaneLines {
public:
    virtual ~PaneLines();

    virtual std::size_t lineCount() const = 0;
    // Line k (from 0) appended to `out`, without its line end.
    virtual void appendLine(std::size_t k, std::string& out) const = 0;
    // The longest line's length in characters.
    virtual std::size_t longestLine() const = 0;
    // About how many characters the whole text holds.
    virtual std::size_t textSize() const = 0;
    // The whole text, byte for byte the pane's text: lines ended by CR LF.
    virtual std::string text() const = 0;

    std::string line(std::size_t k) const
    {
        std::string out;
        appendLine(k, out);
        return out;
    }
};

inline PaneLines::~PaneLines() = default;

}  // namespace records

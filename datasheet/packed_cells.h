#pragma once

// A column's cell texts packed into one text, as a reader makes them for a column of many short
// cells: no text of its own per cell.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gridell {

// Row r's text (from 0) is text[ends[r - 1], ends[r]), the first from 0: an empty cell ends
// where the one before it does. The column has ends.size() rows.
struct PackedCells {
    std::string text;
    std::vector<std::uint32_t> ends;

    std::size_t size() const { return ends.size(); }
    std::string_view operator[](std::size_t row) const
    {
        const std::uint32_t begin = row == 0 ? 0 : ends[row - 1];
        return std::string_view(text).substr(begin, ends[row] - begin);
    }
    // The texts one by one.
    std::vector<std::string> unpacked() const
    {
        std::vector<std::string> cells(size());
        for (std::size_t row = 0; row < size(); ++row)
            cells[row] = std::string((*this)[row]);
        return cells;
    }
};

}  // namespace gridell

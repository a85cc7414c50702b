#pragma once

// Values attached to runs of rows of one grid column (cell colours, locks). A run costs the
// same whether it covers one cell or a whole column, so colouring or locking whole columns of
// a 32767-row sheet stays cheap, and row insertion and deletion shift runs, not cells.

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace tobrin {

template <class Value>
class RowIntervalMap {
public:
    // Gives rows first..last the value, or removes any value there.
    void assign(int first, int last, const std::optional<Value>& value)
    {
        if (first > last)
            return;
        std::vector<std::pair<int, Run>> kept;
        auto it = runs_.upper_bound(first);
        if (it != runs_.begin())
            --it;
        while (it != runs_.end() && it->first <= last) {
            const int start = it->first;
            const Run run = it->second;
            if (run.last < first) {
                ++it;
                continue;
            }
            if (start < first)
                kept.push_back({start, Run{first - 1, run.value}});
            if (run.last > last)
                kept.push_back({last + 1, Run{run.last, run.value}});
            it = runs_.erase(it);
        }
        for (auto& [start, run] : kept)
            runs_.emplace(start, run);
        if (value)
            runs_.emplace(first, Run{last, *value});
    }

    std::optional<Value> find(int row) const
    {
        auto it = runs_.upper_bound(row);
        if (it == runs_.begin())
            return std::nullopt;
        --it;
        if (it->second.last < row)
            return std::nullopt;
        return it->second.value;
    }

    // Opens count empty rows before row: runs from row on move down; a run across row splits.
    void insertRows(int row, int count)
    {
        std::map<int, Run> moved;
        for (const auto& [start, run] : runs_) {
            if (run.last < row) {
                moved.emplace(start, run);
            } else if (start >= row) {
                moved.emplace(start + count, Run{run.last + count, run.value});
            } else {
                moved.emplace(start, Run{row - 1, run.value});
                moved.emplace(row + count, Run{run.last + count, run.value});
            }
        }
        runs_ = std::move(moved);
    }

    // Removes rows row..row+count-1; the runs below move up.
    void removeRows(int row, int count)
    {
        const int end = row + count;  // first row after the removed ones
        std::map<int, Run> moved;
        for (const auto& [start, run] : runs_) {
            if (start < row)
                moved.emplace(start, Run{std::min(run.last, row - 1), run.value});
            if (run.last >= end)
                moved.emplace(std::max(start, end) - count, Run{run.last - count, run.value});
        }
        runs_ = std::move(moved);
    }

    void clear() { runs_.clear(); }
    bool empty() const { return runs_.empty(); }

private:
    struct Run {
        int last;
        Value value;
    };
    std::map<int, Run> runs_;  // by first row; runs never overlap
};

}  // namespace tobrin

#pragma once

// The texts of one grid column, packed: one 8-byte slot per row up to the last row ever
// written, and all texts in one character pool. A full 32767-row column of short numbers
// costs well under half a megabyte, and rows move by moving slots, not texts. Space left
// behind by overwritten texts is reclaimed once it makes up half of the pool.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tobrin {

class CellTexts {
public:
    CellTexts() = default;
    // A copy holds the same texts, so it keeps the stamp; texts moved away take a new one.
    CellTexts(const CellTexts&) = default;
    CellTexts& operator=(const CellTexts&) = default;
    CellTexts(CellTexts&& other) noexcept
        : slots_(std::move(other.slots_)), pool_(std::move(other.pool_)), garbage_(other.garbage_),
          stamp_(other.stamp_)
    {
        other.clear();
    }
    CellTexts& operator=(CellTexts&& other) noexcept
    {
        slots_ = std::move(other.slots_);
        pool_ = std::move(other.pool_);
        garbage_ = other.garbage_;
        stamp_ = other.stamp_;
        other.clear();
        return *this;
    }

    // A number that changes whenever the texts do and is never given to other texts: what was
    // worked out from the texts still holds while the stamp is the same.
    std::uint64_t stamp() const { return stamp_; }

    // Rows count from 0 here.
    std::string_view text(std::size_t row) const
    {
        if (row >= slots_.size())
            return {};
        const Slot& slot = slots_[row];
        return std::string_view(pool_).substr(slot.offset, slot.length);
    }

    void setText(std::size_t row, std::string_view text)
    {
        stamp_ = freshStamp();
        if (!text.empty() && text.data() >= pool_.data() && text.data() < pool_.data() + pool_.size()) {
            const std::string copy(text);  // the pool may move while the text is written
            setText(row, copy);
            return;
        }
        if (row >= slots_.size()) {
            if (text.empty())
                return;
            slots_.resize(row + 1);
        }
        place(row, text);
        compactIfWasteful();
    }

    // Texts for rows first, first + 1, ... at once (none of them held here): an empty text leaves
    // its row as it is.
    void setTexts(std::size_t first, std::span<const std::string> texts)
    {
        std::size_t count = 0, length = 0;
        for (std::size_t i = 0; i < texts.size(); ++i)
            if (!texts[i].empty()) {
                count = i + 1;
                length += texts[i].size();
            }
        if (count == 0)
            return;
        stamp_ = freshStamp();
        if (slots_.size() < first + count)
            slots_.resize(first + count);
        pool_.reserve(pool_.size() + length);
        for (std::size_t i = 0; i < count; ++i)
            if (!texts[i].empty())
                place(first + i, texts[i]);
        compactIfWasteful();
    }

    // The same for texts packed into one (none of it held here): text i is texts[ends[i - 1],
    // ends[i]), the first from 0. Rows that held nothing take their texts as they stand in the
    // packed one, in one copy.
    void setPackedTexts(std::size_t first, std::string_view texts, std::span<const std::uint32_t> ends)
    {
        std::size_t count = 0;
        for (std::size_t i = 0; i < ends.size(); ++i)
            if (ends[i] > (i == 0 ? 0 : ends[i - 1]))
                count = i + 1;
        if (count == 0)
            return;
        stamp_ = freshStamp();
        if (slots_.size() < first + count)
            slots_.resize(first + count);
        const bool fresh = std::all_of(slots_.begin() + static_cast<std::ptrdiff_t>(first),
                                       slots_.begin() + static_cast<std::ptrdiff_t>(first + count),
                                       [](const Slot& slot) { return slot.length == 0; });
        if (fresh) {
            const auto base = static_cast<std::uint32_t>(pool_.size());
            pool_.append(texts.substr(0, ends[count - 1]));
            std::uint32_t begin = 0;
            for (std::size_t i = 0; i < count; ++i) {
                if (ends[i] > begin)
                    slots_[first + i] = Slot{base + begin, ends[i] - begin};
                begin = ends[i];
            }
        } else {
            std::uint32_t begin = 0;
            for (std::size_t i = 0; i < count; ++i) {
                if (ends[i] > begin)
                    place(first + i, texts.substr(begin, ends[i] - begin));
                begin = ends[i];
            }
        }
        compactIfWasteful();
    }

    // Opens count empty rows before row.
    void insertRows(std::size_t row, std::size_t count)
    {
        stamp_ = freshStamp();
        if (row < slots_.size())
            slots_.insert(slots_.begin() + static_cast<std::ptrdiff_t>(row), count, Slot{});
    }

    // Removes rows row .. row + count - 1; the rows below move up.
    void removeRows(std::size_t row, std::size_t count)
    {
        stamp_ = freshStamp();
        if (row >= slots_.size())
            return;
        const std::size_t end = std::min(slots_.size(), row + count);
        for (std::size_t i = row; i < end; ++i)
            garbage_ += slots_[i].length;
        slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(row), slots_.begin() + static_cast<std::ptrdiff_t>(end));
        compactIfWasteful();
    }

    // Forgets every row from row on.
    void truncate(std::size_t row)
    {
        if (row < slots_.size())
            removeRows(row, slots_.size() - row);
    }

    void clear()
    {
        stamp_ = freshStamp();
        slots_.clear();
        pool_.clear();
        garbage_ = 0;
    }

    // One more than the last row that may hold text.
    std::size_t extent() const { return slots_.size(); }

private:
    struct Slot {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
    };

    // The text into its row's slot, which exists.
    void place(std::size_t row, std::string_view text)
    {
        Slot& slot = slots_[row];
        if (text.size() <= slot.length) {
            pool_.replace(slot.offset, text.size(), text);
            garbage_ += slot.length - text.size();
            slot.length = static_cast<std::uint32_t>(text.size());
        } else {
            garbage_ += slot.length;
            slot.offset = static_cast<std::uint32_t>(pool_.size());
            slot.length = static_cast<std::uint32_t>(text.size());
            pool_.append(text);
        }
    }

    void compactIfWasteful()
    {
        if (garbage_ < 4096 || garbage_ * 2 < pool_.size())
            return;
        std::string packed;
        packed.reserve(pool_.size() - garbage_);
        for (Slot& slot : slots_) {
            const std::uint32_t offset = static_cast<std::uint32_t>(packed.size());
            packed.append(pool_, slot.offset, slot.length);
            slot.offset = offset;
        }
        pool_ = std::move(packed);
        garbage_ = 0;
    }

    static std::uint64_t freshStamp()
    {
        static std::atomic<std::uint64_t> last{0};
        return ++last;
    }

    std::vector<Slot> slots_;
    std::string pool_;
    std::size_t garbage_ = 0;
    std::uint64_t stamp_ = freshStamp();
};

}  // namespace tobrin

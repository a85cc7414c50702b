/*
 * Finds which of the given glyphs a GSUB or GPOS table may act on, without shaping a text. The
 * reader collects the lookups of the features that count, walks each lookup's subtables to their
 * coverage tables, and sets a flag for every given glyph found there. Any read past the end or
 * unknown format sets a flag that stops the loops and turns the whole answer to true, so a
 * doubtful table never yields a false "untouched".
 */
#include "platform/opentype_layout.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <set>

namespace platform {
namespace {

// Packs four characters with the first in the highest byte, as u32 reads a tag from the table:
// "kern" is 0x6B65726E. The array size of 5 counts the literal's terminator.
constexpr std::uint32_t tagOf(const char (&name)[5])
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(name[0])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(name[1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(name[2])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(name[3]));
}

// Features a shaper applies only when a text asks for them (or, for kerning, when the font's
// kerning is on: the painter canvas turns it off). Any other tag counts as applied.
constexpr std::array kAskedFor = {
    tagOf("kern"), tagOf("aalt"), tagOf("afrc"), tagOf("c2pc"), tagOf("c2sc"), tagOf("case"), tagOf("cpct"),
    tagOf("cpsp"), tagOf("dlig"), tagOf("dnom"), tagOf("expt"), tagOf("falt"), tagOf("frac"), tagOf("fwid"),
    tagOf("halt"), tagOf("hist"), tagOf("hkna"), tagOf("hlig"), tagOf("hngl"), tagOf("hojo"), tagOf("hwid"),
    tagOf("ital"), tagOf("jalt"), tagOf("jp78"), tagOf("jp83"), tagOf("jp90"), tagOf("jp04"), tagOf("lnum"),
    tagOf("mgrk"), tagOf("nalt"), tagOf("nlck"), tagOf("numr"), tagOf("onum"), tagOf("ordn"), tagOf("ornm"),
    tagOf("palt"), tagOf("pcap"), tagOf("pkna"), tagOf("pnum"), tagOf("pwid"), tagOf("qwid"), tagOf("rand"),
    tagOf("ruby"), tagOf("salt"), tagOf("sinf"), tagOf("size"), tagOf("smcp"), tagOf("smpl"), tagOf("subs"),
    tagOf("sups"), tagOf("swsh"), tagOf("titl"), tagOf("tnum"), tagOf("trad"), tagOf("twid"), tagOf("unic"),
    tagOf("valt"), tagOf("vert"), tagOf("vhal"), tagOf("vkna"), tagOf("vkrn"), tagOf("vpal"), tagOf("vrt2"),
    tagOf("vrtr"), tagOf("zero"),
};

bool askedFor(std::uint32_t tag)
{
    if (std::find(kAskedFor.begin(), kAskedFor.end(), tag) != kAskedFor.end())
        return true;
    // Stylistic sets ss01 to ss20 and character variants cv01 to cv99.
    const auto digit = [](std::uint32_t c) { return c >= '0' && c <= '9'; };
    // The upper half holds the first two letters and the lower half the two digits: "ss07" matches
    // on "ss", then on '0' and '7'.
    const std::uint32_t head = tag >> 16;
    return (head == (tagOf("ss00") >> 16) || head == (tagOf("cv00") >> 16)) && digit((tag >> 8) & 0xFF) &&
           digit(tag & 0xFF);
}

class LayoutReader {
public:
    LayoutReader(std::string_view table, bool positioning, std::span<const std::uint32_t> glyphs)
        : table_(table), positioning_(positioning), marks_(glyphs.size(), false)
    {
        // Each glyph keeps its place in the caller's list, so duplicates are all marked: glyphs 7,
        // 3, 7 sort to (3,1), (7,0), (7,2).
        for (std::size_t i = 0; i < glyphs.size(); ++i)
            sorted_.push_back({glyphs[i], i});
        std::sort(sorted_.begin(), sorted_.end());
    }

    std::vector<bool> read()
    {
        // Must come before the first read, which would fail on an empty table and mark everything.
        if (table_.empty())
            return marks_;
        if (u16(0) != 1)
            return everything();
        const std::size_t scripts = u16(4);
        const std::size_t features = u16(6);
        const std::size_t lookups = u16(8);
        // Feature variations may put other lookups in place of a feature's.
        if (u16(2) >= 1 && u32(10) != 0)
            return everything();
        const std::set<std::size_t> required = requiredFeatures(scripts);
        // A set, so that a lookup shared by several features is walked once.
        std::set<std::size_t> active;
        // Offset 0 means there is no list; reading a count there would take the table's version
        // for it.
        const std::size_t featureCount = features ? u16(features) : 0;
        for (std::size_t i = 0; i < featureCount && !bad_; ++i) {
            // After the two-byte count come records of six bytes, a four-byte tag and a two-byte
            // offset from the feature list; record 2 starts 14 bytes into the list.
            const std::size_t record = features + 2 + 6 * i;
            if (askedFor(u32(record)) && !required.contains(i))
                continue;
            const std::size_t feature = features + u16(record + 4);
            const std::size_t count = u16(feature + 2);
            for (std::size_t k = 0; k < count && !bad_; ++k)
                active.insert(u16(feature + 4 + 2 * k));
        }
        const std::size_t lookupCount = lookups ? u16(lookups) : 0;
        for (const std::size_t index : active) {
            if (bad_)
                break;
            // A feature naming a lookup that is not in the list makes the table unreadable.
            if (index >= lookupCount) {
                bad_ = true;
                break;
            }
            // The lookup's offset counts from the lookup list, its subtables' offsets from the
            // lookup itself.
            const std::size_t lookup = lookups + u16(lookups + 2 + 2 * index);
            const int type = u16(lookup);
            const std::size_t subtables = u16(lookup + 4);
            for (std::size_t k = 0; k < subtables && !bad_; ++k)
                subtable(lookup + u16(lookup + 6 + 2 * k), type, true);
        }
        return bad_ ? everything() : marks_;
    }

private:
    // Reads a big-endian number. Past the end it records the failure and returns 0, so callers may
    // carry on with the value, and their loops stop on bad_.
    std::uint32_t u16(std::size_t at)
    {
        if (at + 2 > table_.size()) {
            bad_ = true;
            return 0;
        }
        return static_cast<std::uint32_t>(static_cast<unsigned char>(table_[at])) << 8 |
               static_cast<unsigned char>(table_[at + 1]);
    }
    std::uint32_t u32(std::size_t at) { return u16(at) << 16 | u16(at + 2); }

    std::vector<bool> everything() const { return std::vector<bool>(marks_.size(), true); }

    // The features that a script's language system requires, whatever their tags.
    std::set<std::size_t> requiredFeatures(std::size_t scripts)
    {
        std::set<std::size_t> required;
        const auto langSys = [&](std::size_t at) {
            // The value 0xFFFF says that the language system requires no feature.
            if (const std::uint32_t index = u16(at + 2); index != 0xFFFF)
                required.insert(index);
        };
        const std::size_t count = scripts ? u16(scripts) : 0;
        for (std::size_t i = 0; i < count && !bad_; ++i) {
            const std::size_t script = scripts + u16(scripts + 2 + 6 * i + 4);
            // A script may lack a default language system, which offset 0 shows.
            if (const std::size_t defaultLangSys = u16(script))
                langSys(script + defaultLangSys);
            const std::size_t languages = u16(script + 2);
            for (std::size_t k = 0; k < languages && !bad_; ++k)
                langSys(script + u16(script + 4 + 6 * k + 4));
        }
        return required;
    }

    void coverage(std::size_t at)
    {
        const std::uint32_t format = u16(at);
        const std::size_t count = u16(at + 2);
        if (format == 1) {
            for (std::size_t i = 0; i < count && !bad_; ++i)
                markRange(u16(at + 4 + 2 * i), u16(at + 4 + 2 * i));
        } else if (format == 2) {
            // Each six-byte record gives the first and last glyph, both included; its third number
            // is not needed here. A record with 20 and 25 covers six glyphs.
            for (std::size_t i = 0; i < count && !bad_; ++i)
                markRange(u16(at + 4 + 6 * i), u16(at + 6 + 6 * i));
        } else {
            bad_ = true;
        }
    }

    void markRange(std::uint32_t first, std::uint32_t last)
    {
        // Index 0 sorts before any other entry of the same glyph, so the search lands on the first
        // duplicate. With (3,1), (7,0), (7,2), the range 5 to 7 marks places 0 and 2; a range with
        // last below first marks nothing.
        for (auto it = std::lower_bound(sorted_.begin(), sorted_.end(), std::pair<std::uint32_t, std::size_t>{first, 0});
             it != sorted_.end() && it->first <= last; ++it)
            marks_[it->second] = true;
    }

    // Coverage tables listed as a count and offsets from `table`, the list at `at`; where the
    // list ends.
    std::size_t coverages(std::size_t table, std::size_t at)
    {
        const std::size_t count = u16(at);
        for (std::size_t i = 0; i < count && !bad_; ++i)
            coverage(table + u16(at + 2 + 2 * i));
        // The end is where a following list begins: a list at 102 with two offsets ends at 108.
        return at + 2 + 2 * count;
    }

    void subtable(std::size_t at, int type, bool extensionAllowed)
    {
        // The two tables number the same kinds of lookup differently.
        const int context = positioning_ ? 7 : 5;
        const int chained = positioning_ ? 8 : 6;
        const int extension = positioning_ ? 9 : 7;
        const std::uint32_t format = u16(at);
        if (type == extension) {
            // An extension only points to a subtable of another type. One inside another is
            // refused, which also bounds the recursion.
            if (!extensionAllowed || format != 1) {
                bad_ = true;
                return;
            }
            subtable(at + u32(at + 4), static_cast<int>(u16(at + 2)), false);
        } else if (type == context || type == chained) {
            if (format == 1 || format == 2) {
                // This coverage holds the glyphs a context can start at; the rules behind it are
                // not read.
                coverage(at + u16(at + 2));
            } else if (format == 3 && type == context) {
                // A count of lookup records stands between the glyph count and the offsets, so
                // they start at 6 and coverages cannot read this list.
                const std::size_t count = u16(at + 2);
                for (std::size_t i = 0; i < count && !bad_; ++i)
                    coverage(at + u16(at + 6 + 2 * i));
            } else if (format == 3) {
                // The innermost call runs first, and each list's end tells the next where to
                // start.
                coverages(at, coverages(at, coverages(at, at + 2))); // backtrack, input, lookahead
            } else {
                bad_ = true;
            }
        } else if (!positioning_ && type == 8) {
            // Reverse chaining: its coverage, then backtrack and lookahead.
            coverage(at + u16(at + 2));
            coverages(at, coverages(at, at + 4));
        } else if (positioning_ && type >= 4 && type <= 6) {
            // Marks attached to bases, ligatures or marks: only the mark moves, and the lookup
            // acts where a glyph of its first coverage stands; the second is the glyph before.
            coverage(at + u16(at + 2));
        } else if (type >= 1 && type <= (positioning_ ? 3 : 4)) {
            // These types all keep their coverage offset at 2; for a pair it lists the first
            // glyph.
            coverage(at + u16(at + 2));
        } else {
            bad_ = true;
        }
    }

    std::string_view table_;
    bool positioning_;
    std::vector<bool> marks_;
    std::vector<std::pair<std::uint32_t, std::size_t>> sorted_;
    // Once set it stays set, so a reader serves for one read.
    bool bad_ = false;
};

} // namespace

std::vector<bool> layoutMayActOn(std::string_view table, bool positioning, std::span<const std::uint32_t> glyphs)
{
    return LayoutReader(table, positioning, glyphs).read();
}

} // namespace platform

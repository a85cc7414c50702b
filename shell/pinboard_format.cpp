/*
 * Turns a Pinboard between its in-memory contents and one flat byte sequence, in both directions.
 * Writer appends values to a growing buffer and Reader walks a span with a position and a failure
 * flag; the visit functions and the matching section order in writeGraph and readGraph keep the
 * two directions aligned. Reading goes from path to pages to items, and a graph's counts and
 * settings come before its sections because they decide how long those are. Sizes are compared
 * with the bytes left before memory is set aside, and the contents are returned only once the last
 * byte is used up.
 */
#include "shell/pinboard_format.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "records/stored_lengths.h"

namespace orvan {
namespace {

// Numbers are copied as raw memory with no byte swapping, so a build for a big-endian machine
// would write and read them reversed.
static_assert(std::endian::native == std::endian::little, "the file's numbers are little-endian");

// Entries of the record's sections go to the file as their bytes; none has padding.
template <class T> constexpr bool kPlain = std::is_trivially_copyable_v<T>;

// Every field of a graph's settings in the file's order; the same walk writes and reads them.
template <class Settings, class Visit> void visitSettings(Settings& s, Visit&& visit)
{
    // The order of these calls is the file layout: moving, adding or retyping a field shifts
    // everything after it, and files already written no longer read correctly. Settings is
    // deduced, so the writer can walk a const object and the reader a mutable one.
    visit(s.backColor);
    visit(s.backColor2);
    visit(s.windowWidth);
    visit(s.windowHeight);
    visit(s.frameOn);
    visit(s.gridType);
    visit(s.gridColor);
    visit(s.flagChars);
    // This flag also decides whether a z array is stored among the sections, so it has to be read
    // before the graph's size can be worked out.
    visit(s.threeD);
    visit(s.ticGap);
    visit(s.ticLength);
    visit(s.gridWidth);
    visit(s.axisTypes);
    visit(s.axisColors);
    visit(s.axisStyles);
    visit(s.axisMinor);
    visit(s.axisWidth);
    visit(s.rotation);
    visit(s.viewAngles);
    visit(s.passInfoWords);
    visit(s.thinning);
    // Offset and factor alternate pair by pair; the file does not hold all offsets followed by all
    // factors.
    for (auto& pair : s.scales) {
        visit(pair.offset);
        visit(pair.factor);
    }
    // Twelve scaling doubles and the eight spare words after them.
    visit(s.axisScaling);
    visit(s.port.left);
    visit(s.port.width);
    visit(s.port.bottom);
    visit(s.port.height);
    visit(s.fillTypes);
    visit(s.fillColors);
    visit(s.outlineColors);
    visit(s.outlineWidths);
    visit(s.lineTypes);
    visit(s.lineWidths);
    visit(s.lineColors);
    visit(s.pointTypes);
    visit(s.pointSizes);
    visit(s.pointColors);
    visit(s.textSizes);
    visit(s.textColors);
    visit(s.textStyles);
    visit(s.textAngles);
    visit(s.extraTextAngle);
    visit(s.refPositions);
    for (auto& face : s.faceNames)
        visit(face);
    visit(s.axisWords);
    visit(s.callerDoubles);
    visit(s.jitter);
    visit(s.legendPosition);
    visit(s.callerWord);
    visit(s.secondAxis.flag);
    visit(s.secondAxis.firstRow);
    visit(s.secondAxis.lastRow);
    visit(s.secondAxis.equalScale);
    visit(s.spareWord);
    visit(s.ownerIndex);
    visit(s.layoutNeeded);
}

// Collects the output in memory. It has no failure state; keeping the counts consistent with the
// sections is up to the caller.
class Writer {
public:
    template <class T> void plain(const T& value)
    {
        static_assert(kPlain<T>);
        const auto* at = reinterpret_cast<const std::byte*>(&value);
        bytes_.insert(bytes_.end(), at, at + sizeof(T));
    }
    // Writes exactly count entries whatever the vector holds: a longer vector is cut, a shorter
    // one is filled up with zero bytes. With count 5 and three doubles given, 24 bytes of values
    // are followed by 16 zero bytes, so the section keeps the length its count announces.
    template <class T> void entries(const std::vector<T>& values, std::size_t count)
    {
        static_assert(kPlain<T>);
        const std::size_t given = std::min(count, values.size());
        if (given != 0) {
            const auto* at = reinterpret_cast<const std::byte*>(values.data());
            bytes_.insert(bytes_.end(), at, at + given * sizeof(T));
        }
        bytes_.insert(bytes_.end(), (count - given) * sizeof(T), std::byte{0});
    }
    void word(std::uint32_t value) { plain(value); }
    void text(const std::string& value)
    {
        word(static_cast<std::uint32_t>(value.size()));
        const auto* at = reinterpret_cast<const std::byte*>(value.data());
        bytes_.insert(bytes_.end(), at, at + value.size());
    }
    // Moves the buffer out, so this is the last call on a Writer.
    std::vector<std::byte> take() { return std::move(bytes_); }

private:
    std::vector<std::byte> bytes_;
};

// Reads from a span it does not own, so the bytes must outlive it. The position never passes the
// end, which keeps left() from wrapping around. Once set, the failure flag stays set, so a caller
// may read a run of fields and test failed() once afterwards.
class Reader {
public:
    explicit Reader(std::span<const std::byte> bytes) : bytes_(bytes) {}
    std::size_t left() const { return bytes_.size() - at_; }
    bool failed() const { return failed_; }

    template <class T> void plain(T& value)
    {
        static_assert(kPlain<T>);
        if (!take(sizeof(T)))
            return;
        // take() has already moved the position past the value, hence the step back by its size.
        // On failure the target keeps its old value.
        std::memcpy(&value, bytes_.data() + at_ - sizeof(T), sizeof(T));
    }
    template <class T> void entries(std::vector<T>& values, std::size_t count)
    {
        static_assert(kPlain<T>);
        // Dividing the bytes left, instead of multiplying count, cannot overflow, and the test
        // comes before resize so that an oversized count allocates nothing.
        if (count > left() / sizeof(T)) {
            failed_ = true;
            return;
        }
        values.resize(count);
        if (count != 0)
            std::memcpy(values.data(), bytes_.data() + at_, count * sizeof(T));
        at_ += count * sizeof(T);
    }
    void skip(std::size_t count)
    {
        if (count > left())
            failed_ = true;
        else
            at_ += count;
    }
    // Gives 0 when the bytes run out, which looks the same as a stored 0; callers have to check
    // failed() before relying on it.
    std::uint32_t word()
    {
        std::uint32_t value = 0;
        plain(value);
        return value;
    }

    bool text(std::string& value, std::uint32_t limit)
    {
        const std::uint32_t length = word();
        // The failure flag is tested first because a failed word() leaves length at 0, which would
        // otherwise pass as an empty text.
        if (failed_ || length > limit || length > left())
            return failed_ = true, false;
        value.assign(reinterpret_cast<const char*>(bytes_.data() + at_), length);
        at_ += length;
        return true;
    }

private:
    bool take(std::size_t count)
    {
        if (failed_ || count > left())
            return failed_ = true, false;
        at_ += count;
        return true;
    }

    std::span<const std::byte> bytes_;
    std::size_t at_ = 0;
    bool failed_ = false;
};

// Io is either Writer or Reader, both of which offer plain(), so one field order serves both
// directions.
template <class Io, class Page> void visitPage(Io& io, Page& page)
{
    io.plain(page.layoutCode);
    io.plain(page.outerRowFraction);
    io.plain(page.outerColumnFraction);
    io.plain(page.columnFractions);
    io.plain(page.rowFractions);
    io.plain(page.cellWidthFractions);
    io.plain(page.cellWidthInRowFractions);
    io.plain(page.cellHeightFractions);
    io.plain(page.cellHeightInRowFractions);
    io.plain(page.cellsPerColumn);
    io.plain(page.cellsPerRow);
}

// Leaves out the item's text: what follows the header depends on the graph flag, and the callers
// handle that.
template <class Io, class Item> void visitItemHeader(Io& io, Item& item)
{
    io.plain(item.page);
    io.plain(item.cell);
    io.plain(item.sourceSlot);
    io.plain(item.sourceTime);
    io.plain(item.sourceItem);
    io.plain(item.linked);
    io.plain(item.graph);
    io.plain(item.firstLine);
    io.plain(item.lastLine);
}

// The positions in this array are used as bare indexes by storedGraphBytes and readGraph, for
// instance 5 for the points and 9 and 10 for the text line capacity and count. A negative count
// such as -1 becomes 4294967295 here, which storedGraphBytes rejects as above the int32 range.
std::array<std::uint32_t, 11> countWords(const records::SectionCounts& c)
{
    const auto u = [](std::int32_t v) { return static_cast<std::uint32_t>(v); };
    return {u(c.rectangles), u(c.barSeries),   u(c.matrixRows),   u(c.rowWidth),         u(c.pointSeries),  u(c.points),
            u(c.facets),     u(c.facetSeries), u(c.textElements), u(c.textLineCapacity), u(c.textLineCount)};
}

void writeGraph(Writer& out, const PinboardGraphData& graph)
{
    const records::GraphRecord& r = graph.record;
    const records::SectionCounts c = r.counts();
    for (const std::uint32_t word : countWords(c))
        out.word(word);
    visitSettings(graph.settings, [&](const auto& field) { out.plain(field); });
    out.plain(r.header);
    const auto n = static_cast<std::size_t>(c.points);
    // Sections written at their vector's own size must agree with the count words already written,
    // since the reader sizes them from those words alone.
    out.entries(r.rectangles, r.rectangles.size());
    out.entries(r.barSeries, r.barSeries.size());
    out.entries(r.matrix, static_cast<std::size_t>(c.matrixRows) * static_cast<std::size_t>(c.rowWidth));
    out.entries(r.pointSeries, r.pointSeries.size());
    if (n != 0) {
        out.entries(r.x, n);
        out.entries(r.y, n);
        // The settings flag alone decides this, not whether the record has z values; if r.z is
        // shorter than n, zeros fill the gap and the reader still finds 8 bytes per point.
        if (graph.settings.threeD != 0)
            out.entries(r.z, n);
        out.entries(r.labels, n);
    }
    out.entries(r.facets, r.facets.size());
    out.entries(r.facetSeries, r.facetSeries.size());
    out.entries(r.textElements, r.textElements.size());
    // Only the lines in use are stored here, whereas the display lines and templates go out in
    // full; the reader restores the placements to full capacity.
    out.entries(r.placements, static_cast<std::size_t>(c.textLineCount));
    out.plain(r.substitutionLengths);
    out.plain(r.substitutions);
    out.entries(r.displayLines, r.displayLines.size());
    out.entries(r.lineTemplates, r.lineTemplates.size());
}

// The bytes the sections of a graph of these counts take in the file; none when a count cannot
// be one (each is an int32 of the record, the width 3 or 4, no more lines than the capacity).
std::optional<std::uint64_t> storedGraphBytes(const std::array<std::uint32_t, 11>& w, bool threeD)
{
    constexpr std::uint32_t kLargestCount = 0x7FFFFFFF;
    // With every count held to the int32 range and the row width to 3 or 4, the 64-bit sum below
    // cannot overflow.
    if (std::any_of(w.begin(), w.end(), [](std::uint32_t v) { return v > kLargestCount; }))
        return std::nullopt;
    if ((w[3] != 3 && w[3] != 4) || w[10] > w[9])
        return std::nullopt;
    const std::uint64_t n = w[5];
    // Each point takes 20 bytes for x, y and label, or 28 with z. One rectangle, no bars or matrix
    // rows, one point series, 10 points, one facet, one facet series, one text element, capacity 2
    // and one line in use give 100 + 32 + 12 + 200 + 96 + 8 + 44 + 64 + 256 + 5120 + 320 = 6252
    // bytes, or 6332 in three dimensions. A change to any section in writeGraph must be matched
    // here.
    return 100 + 32ull * w[0] + 8ull * w[1] + 8ull * w[2] * w[3] + 12ull * w[4] + n * (threeD ? 28 : 20) +
           96ull * w[6] + 8ull * w[7] + 44ull * w[8] + 64ull * w[10] + 256 + 5120 + 160ull * w[9];
}

// Returns false with error untouched when the bytes run out, and with error set when the content
// itself is wrong; the caller supplies the message for the first case.
bool readGraph(Reader& in, PinboardGraphData& graph, std::string& error)
{
    std::array<std::uint32_t, 11> w{};
    for (std::uint32_t& word : w)
        word = in.word();
    if (in.failed())
        return false;
    visitSettings(graph.settings, [&](auto& field) { in.plain(field); });
    if (in.failed())
        return false;
    const auto needed = storedGraphBytes(w, graph.settings.threeD != 0);
    if (!needed) {
        error = "a graph's counts are not those of a graph";
        return false;
    }
    // Comes before layOut, so counts that promise more data than the file has left are refused
    // before the record is sized for them.
    if (*needed > in.left())
        return false;
    const auto count = [&](int k) { return static_cast<std::int32_t>(w[static_cast<std::size_t>(k)]); };
    records::SectionCounts c{count(0), count(1), count(2), count(3), count(4), count(5),
                             count(6), count(7), count(8), count(9), count(10)};
    records::GraphRecord& r = graph.record;
    // From here on the vectors have the sizes the counts call for, and the reads below take their
    // lengths from them.
    if (!r.layOut(c)) {
        error = "a graph's counts are not those of a graph";
        return false;
    }
    const auto n = static_cast<std::size_t>(c.points);
    in.plain(r.header);
    in.entries(r.rectangles, r.rectangles.size());
    in.entries(r.barSeries, r.barSeries.size());
    in.entries(r.matrix, r.matrix.size());
    in.entries(r.pointSeries, r.pointSeries.size());
    if (n != 0) {
        in.entries(r.x, n);
        in.entries(r.y, n);
        if (graph.settings.threeD != 0) {
            // A z array the record's width has no room for is read past.
            if (r.threeDimensional())
                in.entries(r.z, n);
            else
                in.skip(8 * n);
        }
        in.entries(r.labels, n);
    }
    in.entries(r.facets, r.facets.size());
    in.entries(r.facetSeries, r.facetSeries.size());
    in.entries(r.textElements, r.textElements.size());
    // Reading the placements shrinks the vector to the lines in use, so its capacity is noted
    // first and restored afterwards; the added entries are value-initialised.
    const std::size_t capacity = r.placements.size();
    in.entries(r.placements, static_cast<std::size_t>(c.textLineCount));
    r.placements.resize(capacity);
    if (!records::finiteLengths(r.placements)) {
        error = "a graph's text lengths are not numbers";
        return false;
    }
    in.plain(r.substitutionLengths);
    in.plain(r.substitutions);
    in.entries(r.displayLines, r.displayLines.size());
    in.entries(r.lineTemplates, r.lineTemplates.size());
    return !in.failed();
}

// A page has three columns and three rows at most, and each count may run from 0 to 3.
bool validPage(const PinboardPage& page)
{
    const auto counted = [](const std::array<std::int32_t, 3>& counts) {
        return std::all_of(counts.begin(), counts.end(), [](std::int32_t v) { return v >= 0 && v <= 3; });
    };
    return counted(page.cellsPerColumn) && counted(page.cellsPerRow);
}

// The fractions size the page's cells: each must be a number.
bool finiteFractions(const PinboardPage& page)
{
    const auto finite = [](const auto& values) {
        return std::all_of(std::begin(values), std::end(values), [](double v) { return std::isfinite(v); });
    };
    return std::isfinite(page.outerRowFraction) && std::isfinite(page.outerColumnFraction) &&
           finite(page.columnFractions) && finite(page.rowFractions) && finite(page.cellWidthFractions) &&
           finite(page.cellWidthInRowFractions) && finite(page.cellHeightFractions) &&
           finite(page.cellHeightInRowFractions);
}

} // namespace

std::vector<std::byte> writePinboardBytes(const PinboardFileContents& contents)
{
    Writer out;
    out.text(contents.casebookPath);
    out.word(static_cast<std::uint32_t>(contents.pages.size()));
    for (const PinboardPage& page : contents.pages)
        visitPage(out, page);
    out.word(static_cast<std::uint32_t>(contents.items.size()));
    for (const PinboardFileItem& stored : contents.items) {
        PinboardItem header = stored.item;
        // Done on a copy so the caller's item stays as it is; any nonzero flag is stored as 1.
        header.graph = header.graph != 0 ? 1 : 0;
        visitItemHeader(out, header);
        if (!header.graph) {
            out.text(stored.item.text);
        } else if (!stored.graph) {
            // A single 0 word marks a graph item without data; a 1 announces that the counts,
            // settings and sections follow.
            out.word(0);
        } else {
            out.word(1);
            writeGraph(out, *stored.graph);
        }
    }
    return out.take();
}

std::optional<PinboardFileContents> readPinboardBytes(std::span<const std::byte> bytes, std::string& error)
{
    // Has to be cleared first, because refuse keeps a reason that is already there: a specific
    // message from readGraph wins over the general one passed here.
    error.clear();
    const auto refuse = [&](const char* reason) -> std::optional<PinboardFileContents> {
        if (error.empty())
            error = reason;
        return std::nullopt;
    };
    if (bytes.size() > kLargestPinboardFile)
        return refuse("the file is too large to be a Pinboard");
    Reader in(bytes);
    PinboardFileContents contents;
    if (!in.text(contents.casebookPath, kLongestPinboardPath))
        return refuse("the file ends early or its Casebook path is too long");
    const std::uint32_t pages = in.word();
    // Bounds the page count by what the remaining bytes could hold, so the resize below cannot be
    // driven by an arbitrary number.
    if (in.failed() || pages > in.left() / kPinboardPageBytes)
        return refuse("the file ends before its pages");
    contents.pages.resize(pages);
    for (PinboardPage& page : contents.pages) {
        visitPage(in, page);
        if (!validPage(page))
            return refuse("a page's cell counts are out of range");
        if (!finiteFractions(page))
            return refuse("a page's cell sizes are not numbers");
    }
    const std::uint32_t items = in.word();
    // Every item takes its header and at least one word after it.
    if (in.failed() || items > in.left() / (kPinboardItemHeaderBytes + 4))
        return refuse("the file ends before its items");
    contents.items.reserve(items);
    for (std::uint32_t k = 0; k < items; ++k) {
        PinboardFileItem stored;
        PinboardItem& item = stored.item;
        visitItemHeader(in, item);
        if (in.failed())
            return refuse("the file ends within an item");
        // Pages count from 1 and cells from 0. Testing for less than 1 first makes the unsigned
        // cast sound, and a file with no pages can hold no items.
        if (item.page < 1 || static_cast<std::uint32_t>(item.page) > pages || item.cell < 0 ||
            item.cell >= kPinboardCells)
            return refuse("an item lies outside the Pinboard's pages and cells");
        item.graph = item.graph != 0 ? 1 : 0;
        if (!item.graph) {
            // The limit is taken before the length word is read, so it is never tighter than the
            // test against the remaining bytes inside text(); item texts have no length cap of
            // their own, unlike the path.
            if (!in.text(item.text, static_cast<std::uint32_t>(std::min<std::size_t>(in.left(), 0xFFFFFFFFu))))
                return refuse("the file ends within a text item");
        } else {
            const std::uint32_t present = in.word();
            if (in.failed())
                return refuse("the file ends within a graph item");
            // Any nonzero word counts as present. When it is 0, stored.graph stays empty and the
            // item is still kept.
            if (present != 0) {
                stored.graph.emplace();
                if (!readGraph(in, *stored.graph, error))
                    return refuse("the file ends within a graph");
            }
        }
        contents.items.push_back(std::move(stored));
    }
    // Leftover bytes mean the counts did not describe this file, so even contents that parsed
    // completely are refused.
    if (in.left() != 0)
        return refuse("the file has bytes after its last item");
    return contents;
}

} // namespace orvan

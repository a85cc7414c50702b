/*
 * Converts between the bytes of a Casebook file and CasebookContents, in memory. The visit
 * templates list the pane and analysis fields once, in file order, and run with a Writer, a Reader
 * or a PaneNumbers, so both directions share one layout and the version decides which fields take
 * part. Writing uses the current version, gathers one payload per section (header, text, item
 * counts, then each analysis) and places them behind a fixed header with a directory. Reading goes
 * through the directory, takes the version from the tag first and gives nothing when a check
 * fails.
 */
#include "shell/casebook_format.h"

#include <algorithm>
#include <cmath>
#include <bit>
#include <cstring>
#include <string_view>
#include <utility>

#include "datasheet/block_file.h"
#include "records/crosstab_layout.h"
#include "records/stored_lengths.h"
#include "records/multivariable_layout.h"
#include "records/oneway_layout.h"

namespace orvan {
namespace {

// The directory has to fit in here: three fixed sections and 64 analyses make 67, whose last entry
// ends at 80 + 8 * 67 + 8 = 624.
constexpr std::int64_t kHeaderSize = 1056;
constexpr std::int64_t kSectionHeaderSize = 20;
constexpr std::int64_t kDirectoryStart = 80; // the entry of section k lies at 80 + 8k
constexpr int kFixedSections = 3;
constexpr std::size_t kTagLength = 8;
// Stem and one version digit make the 8 characters of the tag, as in ORVAN007, so a version above
// 9 would not fit.
constexpr std::string_view kTagStem = "ORVAN00";
constexpr int kTitleLength = records::kUserTitleLength;
constexpr std::size_t kFaceNameLength = 16;

// Version differences of the layout.
int dataPathWidth(int version)
{
    // A width that holds for a version may not change any more, since all fields behind it in the
    // section would move. The same goes for the counts below.
    return version >= 7 ? kCasebookPathLength : 81;
}
int storedVariables(int version)
{
    // Of a version 5 file the first 32 expressions are read and the further entries stay as a new
    // SavedAnalysis has them.
    return version >= 6 ? records::kVariableTableSize : 32;
}
int storedColumns(int version)
{
    return version >= 6 ? records::kColumnTableSize : 64;
}
int storedOptionWords(int version)
{
    return version >= 4 ? records::kOptionBlock1Size : 40;
}
int storedItemOptionWords(int version)
{
    return version >= 4 ? records::kOptionBlock2Size : 60;
}
int storedTicks(int version)
{
    return version >= 5 ? records::kTickTableSize : records::kTickTableSize - 1;
}
bool hasSmoothing(int version)
{
    return version >= 8;
}
bool hasTitle(int version)
{
    return version >= 6;
}
bool hasCreationTime(int version)
{
    return version >= 7;
}

// ---- Writing -------------------------------------------------------------------------------

class Writer {
public:
    explicit Writer(std::vector<std::byte>& out) : out_(out) {}

    template <class T> void int32(const T& value)
    {
        static_assert(sizeof(T) == 4);
        putBytes(static_cast<std::uint32_t>(value), 4);
    }
    void real(const double& value) { putBytes(std::bit_cast<std::uint64_t>(value), 8); }
    template <std::size_t N> void chars(const std::array<char, N>& field) { raw(field.data(), N); }
    // A string field: the text and a terminator, or its first `width` characters alone.
    void text(const std::string& value, std::size_t width)
    {
        // In a field of 5, "abc" is followed by two zeros, while "abcdef" becomes "abcde" with no
        // terminator, which Reader::text accepts.
        const std::size_t used = std::min(value.size(), width);
        raw(value.data(), used);
        out_.insert(out_.end(), width - used, std::byte{0});
    }
    void raw(const char* data, std::size_t size)
    {
        const auto* first = reinterpret_cast<const std::byte*>(data);
        out_.insert(out_.end(), first, first + size);
    }

private:
    void putBytes(std::uint64_t value, int width)
    {
        // Low byte first whatever the machine's own order: 1025 goes out as 01 04 00 00.
        for (int i = 0; i < width; ++i, value >>= 8)
            out_.push_back(static_cast<std::byte>(value & 0xFF));
    }

    std::vector<std::byte>& out_;
};

// ---- Reading -------------------------------------------------------------------------------

// Reads forward inside [position, end); past the end every read gives zeros and the reader
// stays failed.
class Reader {
public:
    // Position and end are offsets into bytes. Reads are held to end alone, so it has to lie
    // within bytes.
    Reader(std::span<const std::byte> bytes, std::int64_t position, std::int64_t end)
        : bytes_(bytes), position_(position), end_(end)
    {
    }

    bool ok() const { return ok_; }
    std::int64_t remaining() const { return ok_ ? end_ - position_ : 0; }
    void fail() { ok_ = false; }

    template <class T> void int32(T& value)
    {
        static_assert(sizeof(T) == 4);
        value = static_cast<T>(static_cast<std::uint32_t>(take(4)));
    }
    std::int32_t int32()
    {
        std::int32_t value = 0;
        int32(value);
        return value;
    }
    void real(double& value) { value = std::bit_cast<double>(take(8)); }
    template <std::size_t N> void chars(std::array<char, N>& field) { raw(field.data(), N); }
    // Up to the first NUL, at most `width` characters.
    void text(std::string& value, std::size_t width)
    {
        value.clear();
        const std::byte* start = span(width);
        if (!start)
            return;
        const char* first = reinterpret_cast<const char*>(start);
        value.assign(first, strnlen(first, width));
    }
    void raw(char* out, std::size_t size)
    {
        if (const std::byte* start = span(size))
            std::memcpy(out, start, size);
        else
            std::memset(out, 0, size);
    }
    void skip(std::size_t size) { (void)span(size); }

private:
    std::uint64_t take(int width)
    {
        const std::byte* start = span(static_cast<std::size_t>(width));
        std::uint64_t value = 0;
        if (start)
            for (int i = width; i-- > 0;)
                value = value << 8 | static_cast<std::uint64_t>(start[i]);
        return value;
    }
    const std::byte* span(std::size_t size)
    {
        // Compares with the room left and does not add to the position first, so a huge size
        // cannot overflow it. A failed read moves nothing and every later one fails too.
        if (!ok_ || static_cast<std::int64_t>(size) > end_ - position_) {
            ok_ = false;
            return nullptr;
        }
        const std::byte* start = bytes_.data() + position_;
        position_ += static_cast<std::int64_t>(size);
        return start;
    }

    std::span<const std::byte> bytes_;
    std::int64_t position_;
    std::int64_t end_;
    bool ok_ = true;
};

// ---- The fields, in file order, for both directions ----------------------------------------

// The fixed part of a pane block, up to and without the three element counts.
template <class Io, class Pane> void visitPaneFields(Io& io, Pane& p, int version)
{
    // The order of the calls is the file's layout for reading, writing and forEachStoredPaneNumber
    // alike. A field added, dropped or moved displaces all behind it, so a new one needs a version
    // test like the one for smoothing.
    io.int32(p.graphNumber);
    io.int32(p.Backcolor);
    io.int32(p.Backcolor2);
    io.int32(p.Wwidth);
    io.int32(p.Wheight);
    for (auto& axis : p.gridAndAxes.axes) {
        io.int32(axis.kind);
        io.int32(axis.ticksOn);
        io.int32(axis.majorIntervals);
        io.int32(axis.minorPerMajor);
        io.int32(axis.tickThinning);
    }
    io.int32(p.Frameon);
    io.int32(p.Gridtype);
    io.chars(p.axisTypeLetters);
    io.int32(p.Gridcolor);
    io.int32(p.threeDimensional);
    io.int32(p.Ticgap);
    io.int32(p.Ticlgth);
    io.int32(p.Gridwidth);
    for (auto& v : p.logarithmic)
        io.int32(v);
    for (auto* words : {&p.AXColor, &p.AXStyle, &p.AXMinor})
        for (auto& v : *words)
            io.int32(v);
    for (auto& v : p.freeStep)
        io.int32(v);
    io.int32(p.Axiswidth);
    for (auto& v : p.viewpointCoefficients)
        io.real(v);
    io.int32(p.Hviewpt);
    io.int32(p.Vviewpt);
    // For an older file these members are not touched at all; restoreAnalysis then takes them from
    // the live pane.
    if (hasSmoothing(version)) {
        io.int32(p.smoothingMethod);
        io.int32(p.smoothingSpan);
        for (auto& v : p.axisLabelWords)
            io.int32(v);
    }
    for (auto& scale : p.axisScales) {
        io.real(scale.offset);
        io.real(scale.factor);
    }
    for (auto& setting : p.userAxisSettings)
        for (auto& v : setting)
            io.real(v);
    for (auto& v : p.PORT)
        io.real(v);
    // The braced list needs one pointer type, so a table of another length cannot join it and
    // needs a loop of its own. The tables go one after another, not interleaved by index.
    for (auto* table : {&p.BFilltype, &p.BFillcolor, &p.BOutcolor, &p.BOutwidth, &p.LType, &p.LWidth, &p.LColor,
                        &p.PType, &p.PSize, &p.PColor, &p.TXSize, &p.TXColor, &p.TXFont, &p.TXAngle})
        for (auto& v : *table)
            io.int32(v);
    io.int32(p.TXExtraAngle);
    for (auto& v : p.TXRefpos)
        io.int32(v);
    for (auto& name : p.faceNames)
        io.chars(name);
    for (auto& v : p.fixedScale)
        io.int32(v);
    for (auto& range : p.dataRanges) {
        io.real(range.minimum);
        io.real(range.maximum);
    }
    io.int32(p.Hjitter);
    io.int32(p.Vjitter);
    io.int32(p.thirdJitter);
    for (auto& v : p.Legpos)
        io.real(v);
    io.int32(p.legendFlag);
    for (auto& v : p.scaled)
        io.int32(v);
    for (auto& table : p.tickTables)
        for (int i = 0; i < storedTicks(version); ++i)
            io.real(table[static_cast<std::size_t>(i)]);
    for (auto& v : p.tickSteps)
        io.real(v);
}

// Seven words and a face name of 16 characters, 44 bytes in the file. readPane multiplies by that
// number, so a field added here has to be counted there.
template <class Io, class Element> void visitElement(Io& io, Element& e)
{
    io.int32(e.lineCount);
    io.int32(e.kind);
    io.int32(e.size);
    io.int32(e.color);
    io.int32(e.fontStyle);
    io.int32(e.angle);
    io.int32(e.refPosition);
    io.chars(e.faceName);
}

// Eight doubles, the 64 bytes that readPane reckons for a placement.
template <class Io, class Placement> void visitPlacement(Io& io, Placement& p)
{
    for (auto* v : {&p.x, &p.y, &p.z, &p.length, &p.xOffset, &p.yOffset, &p.width, &p.height})
        io.real(*v);
}

// The analysis section up to its pane blocks.
template <class Io, class Analysis> void visitAnalysisFields(Io& io, Analysis& a, int version)
{
    io.int32(a.variableCount);
    io.int32(a.columnCount);
    // The table's whole stored size goes through, not variableCount entries, so what follows lies
    // at a fixed distance.
    for (int i = 0; i < storedVariables(version); ++i)
        io.text(a.variables[static_cast<std::size_t>(i)], kCasebookExpressionLength);
    for (int i = 0; i < storedColumns(version); ++i)
        io.text(a.columns[static_cast<std::size_t>(i)], kCasebookExpressionLength);
    io.text(a.selection, kCasebookExpressionLength);
    io.text(a.label, kCasebookExpressionLength);
    io.text(a.brush, kCasebookExpressionLength);
    io.int32(a.viewsCreated);
    for (auto& item : a.textPaneItem)
        io.int32(item);
    for (auto& item : a.graphPaneItem)
        io.int32(item);
    io.int32(a.procCode);
    io.int32(a.tabularItemCount);
    io.int32(a.graphicalItemCount);
    io.int32(a.activeItem);
    for (int i = 0; i < storedOptionWords(version); ++i)
        io.int32(a.optionBlock1[static_cast<std::size_t>(i)]);
    for (int i = 0; i < storedItemOptionWords(version); ++i)
        io.int32(a.optionBlock2[static_cast<std::size_t>(i)]);
}

// ---- Writing the sections ------------------------------------------------------------------

template <class T> std::size_t present(const records::MemoryBlock<T>& block, std::int32_t count)
{
    // A block of 5 with a count of 7 gives 5, a negative count or an absent block gives 0, so the
    // loops in writePane stay inside the blocks.
    return block ? std::min(block->size(), static_cast<std::size_t>(std::max(count, 0))) : 0;
}

void writePane(Writer& w, const records::PaneGraphRecord& p)
{
    visitPaneFields(w, p, kCasebookVersion);
    // Counts never claim more than the blocks hold; without headers nothing else follows.
    const std::size_t headers = present(p.elementHeaders, p.elementHeaderCount);
    const std::size_t texts = headers ? present(p.elementTexts, p.elementTextCount) : 0;
    const std::size_t coordinates = headers ? present(p.elementCoordinates, p.elementCoordinateCount) : 0;
    w.int32(static_cast<std::int32_t>(headers));
    w.int32(static_cast<std::int32_t>(texts));
    w.int32(static_cast<std::int32_t>(coordinates));
    for (std::size_t i = 0; i < headers; ++i)
        visitElement(w, (*p.elementHeaders)[i]);
    for (std::size_t i = 0; i < texts; ++i)
        w.chars((*p.elementTexts)[i]);
    for (std::size_t i = 0; i < coordinates; ++i)
        visitPlacement(w, (*p.elementCoordinates)[i]);
}

std::vector<std::byte> analysisPayload(const SavedAnalysis& a)
{
    std::vector<std::byte> out;
    Writer w(out);
    visitAnalysisFields(w, a, kCasebookVersion);
    for (const auto& pane : a.panes)
        writePane(w, pane);
    // Cut or padded with blanks to kTitleLength, without a terminator. readAnalysis trims blanks
    // at both ends, so blanks the user put around a title do not come back.
    std::string title = a.title.substr(0, std::min<std::size_t>(a.title.size(), kTitleLength));
    title.resize(kTitleLength, ' ');
    w.raw(title.data(), title.size());
    w.int32(a.creationTime);
    // The count goes ahead of the flags so that the reader can test it against the bytes left
    // before it makes room.
    w.int32(static_cast<std::int32_t>(a.excludedRows.size()));
    for (std::int32_t flag : a.excludedRows)
        w.int32(flag);
    return out;
}

void putWord(std::vector<std::byte>& bytes, std::size_t offset, std::int64_t value)
{
    // Overwrites four bytes that must already exist and keeps only the low 32 bits of the value.
    auto word = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i, word >>= 8)
        bytes[offset + static_cast<std::size_t>(i)] = static_cast<std::byte>(word & 0xFF);
}

// ---- Reading the sections ------------------------------------------------------------------

struct Section {
    std::int64_t header = 0;
    std::int64_t end = 0; // just past the payload, as the directory gives its size
};

std::optional<Section> sectionAt(gridell::BlockFileReader& file, int number)
{
    std::int64_t size = 0;
    const auto offset = file.FindObjectOffset(number, &size);
    // The directory's size includes the 20-byte section header, so a smaller one cannot be a
    // section, and the payload of an accepted one has no negative length.
    if (!offset || size < kSectionHeaderSize)
        return std::nullopt;
    return Section{*offset, *offset + size};
}

std::optional<int> versionOfTag(std::span<const std::byte> tag)
{
    if (tag.size() < kTagLength || std::memcmp(tag.data(), kTagStem.data(), kTagStem.size()) != 0)
        return std::nullopt;
    // ORVAN007 gives 7. A character that is no digit lands outside the range and is refused by the
    // next test: 'A' gives 17.
    const int digit = static_cast<int>(tag[kTagStem.size()]) - '0';
    if (digit < kOldestCasebookVersion || digit > kCasebookVersion)
        return std::nullopt;
    return digit;
}

bool within(std::int32_t value, std::int32_t low, std::int32_t high)
{
    return value >= low && value <= high;
}

// The user's axis settings (from, to, by, ...) become the axes' tick counts.
bool finiteAxisSettings(const records::PaneGraphRecord& p)
{
    // Converting a NaN or an infinity to an integer is undefined in C++, so such a pane is refused
    // while these are still doubles.
    for (const auto& setting : p.userAxisSettings)
        for (double v : setting)
            if (!std::isfinite(v))
                return false;
    return true;
}

// Returns nothing: failure is left in the reader, and readAnalysis asks ok() after each pane.
void readPane(Reader& r, records::PaneGraphRecord& p, int version)
{
    visitPaneFields(r, p, version);
    if (!finiteAxisSettings(p)) {
        r.fail();
        return;
    }
    const std::int32_t headers = r.int32();
    std::int32_t texts = r.int32();
    std::int32_t coordinates = r.int32();
    if (!r.ok() || headers < 0 || texts < 0 || coordinates < 0) {
        r.fail();
        return;
    }
    p.elementHeaders.reset();
    p.elementTexts.reset();
    p.elementCoordinates.reset();
    if (headers == 0) {
        // No blocks follow, whatever the other counts say; counts without blocks are not kept.
        texts = coordinates = 0;
    } else {
        // Reckoned in 64 bits and before any allocation, so damaged counts cannot ask for more
        // elements than the section has bytes for. Two headers and one placement without texts
        // need 88 + 64 = 152 bytes.
        const std::int64_t needed = std::int64_t{44} * headers + std::int64_t{records::kTextLineLength} * texts +
                                    std::int64_t{64} * coordinates;
        if (needed > r.remaining()) {
            r.fail();
            return;
        }
        p.elementHeaders.emplace(static_cast<std::size_t>(headers));
        p.elementTexts.emplace(static_cast<std::size_t>(texts));
        p.elementCoordinates.emplace(static_cast<std::size_t>(coordinates));
        for (auto& element : *p.elementHeaders)
            visitElement(r, element);
        for (auto& line : *p.elementTexts)
            r.chars(line);
        for (auto& placement : *p.elementCoordinates)
            visitPlacement(r, placement);
        // A stored text's length becomes a count of its characters.
        if (!records::finiteLengths(*p.elementCoordinates)) {
            r.fail();
            return;
        }
    }
    // From here the counts equal the sizes of the blocks just read, and are all 0 when there are
    // none.
    p.elementHeaderCount = headers;
    p.elementTextCount = texts;
    p.elementCoordinateCount = coordinates;
}

// Older files kept the expressions of these analyses in the other table.
void convertOldLayout(SavedAnalysis& a)
{
    const int v = a.variableCount;
    switch (a.procCode) {
    case records::multivariable::kProcCode: { // Multiple-Variable Analysis
        // Kept aside because the loop overwrites columns[0]. With variables A, B, C and column X
        // the result is columns A, B, C and X as the only variable.
        const std::string first = a.columns[0];
        for (int i = 0; i < v; ++i)
            a.columns[static_cast<std::size_t>(i)] = a.variables[static_cast<std::size_t>(i)];
        a.variables[0] = first;
        for (int i = 1; i < v; ++i)
            a.variables[static_cast<std::size_t>(i)].clear();
        break;
    }
    case records::oneway::kMultiSampleCode: // Multiple-Sample Comparison
        for (int i = 0; i < v; ++i)
            a.columns[static_cast<std::size_t>(i)] = std::exchange(a.variables[static_cast<std::size_t>(i)], {});
        break;
    case records::oneway::kOneWayCode: // One-Way ANOVA
    case records::crosstab::kProcCode: // Crosstabulation
        // Both places move whatever the count is; exchange leaves the old ones empty.
        for (std::size_t i = 0; i < 2; ++i)
            a.columns[i] = std::exchange(a.variables[i], {});
        break;
    // Other procedures return before the swap below, as their tables did not change places.
    default:
        return;
    }
    std::swap(a.variableCount, a.columnCount);
}

// The pane fields' numbers handed to two callbacks; characters passed by.
struct PaneNumbers {
    const std::function<void(std::int32_t&)>& word;
    const std::function<void(double&)>& number;
    void int32(std::int32_t& v) { word(v); }
    void real(double& v) { number(v); }
    template <class Characters> void chars(Characters&) {}
};

bool readAnalysis(Reader& r, SavedAnalysis& a, int version)
{
    visitAnalysisFields(r, a, version);
    // The ranges are tested before convertOldLayout runs, which indexes the tables up to
    // variableCount.
    if (!r.ok() || !within(a.variableCount, 0, records::kVariableTableSize) ||
        !within(a.columnCount, 0, records::kColumnTableSize) || !within(a.viewsCreated, 0, records::kItemCount) ||
        !within(a.tabularItemCount, 0, records::kPaneCount) || !within(a.graphicalItemCount, 0, records::kPaneCount) ||
        !within(a.activeItem, 0, records::kItemCount))
        return false;
    // 0 is allowed in each place; other text pane items must lie below kFirstGraphItem and graph
    // pane items from it upwards.
    for (std::int32_t item : a.textPaneItem)
        if (item != 0 && !within(item, 1, records::kFirstGraphItem - 1))
            return false;
    for (std::int32_t item : a.graphPaneItem)
        if (item != 0 && !within(item, records::kFirstGraphItem, records::kItemCount))
            return false;
    for (auto& pane : a.panes) {
        readPane(r, pane, version);
        if (!r.ok())
            return false;
    }
    a.title.clear();
    if (hasTitle(version)) {
        std::string title;
        r.text(title, kTitleLength);
        const auto first = title.find_first_not_of(' ');
        if (first != std::string::npos)
            a.title = title.substr(first, title.find_last_not_of(' ') - first + 1);
    }
    if (hasCreationTime(version))
        r.int32(a.creationTime);
    const std::int32_t excluded = r.int32();
    // The product is taken in 64 bits, so a damaged count cannot wrap around and pass the test
    // that guards the resize.
    if (!r.ok() || excluded < 0 || std::int64_t{4} * excluded > r.remaining())
        return false;
    a.excludedRows.resize(static_cast<std::size_t>(excluded));
    for (auto& flag : a.excludedRows)
        r.int32(flag);
    if (!r.ok())
        return false;
    if (version <= 6) {
        convertOldLayout(a);
        // After a swap variableCount holds the former column count, which was tested only against
        // the column table's size.
        if (a.variableCount > records::kVariableTableSize)
            return false;
    }
    return true;
}

} // namespace

std::vector<std::byte> writeCasebookBytes(const CasebookContents& contents)
{
    // Analyses past the slot count are left out, in the header's count, the item counts and the
    // sections alike.
    const auto n = std::min<std::size_t>(contents.analyses.size(), records::kAnalysisSlotCount);
    std::vector<std::vector<std::byte>> payloads;

    std::vector<std::byte> header;
    Writer h(header);
    std::string tag(kTagStem);
    tag += static_cast<char>('0' + kCasebookVersion);
    h.raw(tag.data(), tag.size());
    h.text(contents.dataFilePath, kCasebookPathLength);
    h.int32(static_cast<std::int32_t>(n));
    // All commands are written, not just the first n, because the Pinboard path behind them needs
    // a fixed place.
    for (std::int32_t command : contents.launchCommands)
        h.int32(command);
    h.text(contents.pinboardPath, kCasebookPathLength);
    payloads.push_back(std::move(header));

    const auto* text = reinterpret_cast<const std::byte*>(contents.text.data());
    payloads.emplace_back(text, text + contents.text.size());

    std::vector<std::byte> counts;
    Writer c(counts);
    for (std::size_t k = 0; k < n; ++k) {
        c.int32(contents.analyses[k].tabularItemCount);
        c.int32(contents.analyses[k].graphicalItemCount);
    }
    payloads.push_back(std::move(counts));

    for (std::size_t k = 0; k < n; ++k)
        payloads.push_back(analysisPayload(contents.analyses[k]));

    std::size_t total = kHeaderSize;
    for (const auto& payload : payloads)
        total += kSectionHeaderSize + payload.size();
    // The header starts as zeros, so the words not set below, directory entry 0 among them, stay
    // 0.
    std::vector<std::byte> bytes(kHeaderSize, std::byte{0});
    bytes.reserve(total);
    const std::pair<std::size_t, std::int64_t> constants[] = {{0, 1},  {8, 1},     {16, 1}, {36, 1025},
                                                              {44, 1}, {64, 1024}, {72, 1}};
    for (const auto& [offset, value] : constants)
        putWord(bytes, offset, value);
    for (std::size_t s = 0; s < payloads.size(); ++s) {
        const std::size_t at = bytes.size();
        const auto length = static_cast<std::int64_t>(payloads[s].size());
        // Section numbers start at 1. The first payload's section lies at 1056, so its entry at 88
        // holds 1056 and the word at 92 its length plus 20; the next section starts where that
        // ends.
        putWord(bytes, static_cast<std::size_t>(kDirectoryStart) + 8 * (s + 1), static_cast<std::int64_t>(at));
        putWord(bytes, static_cast<std::size_t>(kDirectoryStart) + 8 * (s + 1) + 4, length + kSectionHeaderSize);
        bytes.resize(at + kSectionHeaderSize, std::byte{0});
        bytes[at + 11] = std::byte{1}; // one dimension of characters
        putWord(bytes, at + 12, length);
        putWord(bytes, at + 16, length);
        bytes.insert(bytes.end(), payloads[s].begin(), payloads[s].end());
    }
    // Set last, when the number of sections and the final size are known. The count is one above
    // the sections: two analyses make five payloads and the word 6.
    putWord(bytes, 4, static_cast<std::int64_t>(payloads.size()) + 1);
    putWord(bytes, 24, static_cast<std::int64_t>(bytes.size()));
    return bytes;
}

std::optional<std::int64_t> findCasebookSection(std::span<const std::byte> bytes, int section)
{
    gridell::MemoryBytes source(bytes);
    gridell::BlockFileReader file(source);
    if (!file.readHeader() || file.levels() != gridell::kFlatTable)
        return std::nullopt;
    // The offset is that of the section's 20-byte header, so callers add kSectionHeaderSize to
    // reach the payload.
    const auto found = sectionAt(file, section);
    return found ? std::optional<std::int64_t>(found->header) : std::nullopt;
}

std::optional<int> casebookVersion(std::span<const std::byte> bytes)
{
    // Looks at the tag alone, so a version returned here says nothing about the rest of the file.
    // The length is tested first because subspan must not reach past the bytes.
    const auto section = findCasebookSection(bytes, 1);
    if (!section ||
        *section + kSectionHeaderSize + static_cast<std::int64_t>(kTagLength) > static_cast<std::int64_t>(bytes.size()))
        return std::nullopt;
    return versionOfTag(bytes.subspan(static_cast<std::size_t>(*section + kSectionHeaderSize), kTagLength));
}

std::optional<CasebookContents> readCasebookBytes(std::span<const std::byte> bytes)
{
    gridell::MemoryBytes source(bytes);
    gridell::BlockFileReader file(source);
    // This system writes a flat directory only; at most the three fixed sections and 64 analyses.
    if (!file.readHeader() || file.levels() != gridell::kFlatTable || file.objectCount() < kFixedSections ||
        file.objectCount() > kFixedSections + records::kAnalysisSlotCount)
        return std::nullopt;
    // Gives a reader over the payload alone, from behind the section header to the section's end,
    // so a section that is too short cannot draw on the next one.
    const auto payloadOf = [&](int number) -> std::optional<Reader> {
        const auto section = sectionAt(file, number);
        if (!section)
            return std::nullopt;
        return Reader(bytes, section->header + kSectionHeaderSize, section->end);
    };

    CasebookContents contents;
    auto first = payloadOf(1);
    if (!first)
        return std::nullopt;
    std::array<char, kTagLength> tag{};
    first->chars(tag);
    const auto version = versionOfTag(std::as_bytes(std::span(tag)));
    if (!first->ok() || !version)
        return std::nullopt;
    contents.version = *version;
    // The path's width differs by version; reading the wrong one would misplace the analysis count
    // and all behind it.
    first->text(contents.dataFilePath, static_cast<std::size_t>(dataPathWidth(*version)));
    const std::int32_t n = first->int32();
    for (auto& command : contents.launchCommands)
        first->int32(command);
    if (*version >= 8)
        first->text(contents.pinboardPath, kCasebookPathLength);
    // The count in the header must agree with the directory: n = 2 calls for five sections. It is
    // held to its range first, which keeps the sum from overflowing.
    if (!first->ok() || !within(n, 0, records::kAnalysisSlotCount) || file.objectCount() != n + kFixedSections)
        return std::nullopt;

    const auto second = sectionAt(file, 2);
    if (!second)
        return std::nullopt;
    // The text's length comes from the last word of the section header, not from the section's
    // size, so bytes behind the text are allowed and ignored.
    Reader dimension(bytes, second->header + 16, second->header + kSectionHeaderSize);
    const std::int32_t length = dimension.int32();
    Reader text(bytes, second->header + kSectionHeaderSize, second->end);
    if (length < 0 || length > text.remaining())
        return std::nullopt;
    contents.text.resize(static_cast<std::size_t>(length));
    text.raw(contents.text.data(), contents.text.size());

    // The analysis sections carry the item counts again, and theirs are the ones used.
    auto counts = payloadOf(3);
    if (!counts)
        return std::nullopt;
    // Two words for each analysis, only checked to be there.
    counts->skip(8 * static_cast<std::size_t>(n));
    if (!counts->ok())
        return std::nullopt;

    contents.analyses.resize(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        // Analysis 0 is section 4. One bad analysis gives up the whole file, so no caller gets a
        // part of a Casebook.
        auto section = payloadOf(k + 1 + kFixedSections);
        if (!section || !readAnalysis(*section, contents.analyses[static_cast<std::size_t>(k)], *version))
            return std::nullopt;
    }
    return contents;
}

void forEachStoredPaneNumber(records::PaneGraphRecord& pane, int version,
                             const std::function<void(std::int32_t&)>& word,
                             const std::function<void(double&)>& real)
{
    // Visits the words and doubles in file order by reference, so the callbacks may change the
    // pane. Names and element texts are passed over and the three element counts are not handed
    // out.
    PaneNumbers numbers{word, real};
    visitPaneFields(numbers, pane, version);
    if (!pane.elementHeaders)
        return;
    for (auto& element : *pane.elementHeaders)
        visitElement(numbers, element);
    if (pane.elementCoordinates)
        for (auto& placement : *pane.elementCoordinates)
            visitPlacement(numbers, placement);
}

} // namespace orvan

/*
 * Turns canvas drawing calls into metafile records appended to records_, while played_ mirrors
 * what a player would hold after them. A drawing first runs the sync methods, which record only
 * the differences between the canvas state and that mirror, and then appends its own record.
 * objects_ mirrors the player's object table, so creation and deletion must follow the same slot
 * order as the player. Saves and restores push and pop copies of the mirror, and objects that a
 * saved copy still selects are deleted later. bytes wraps the records in a header and an end
 * record, and the placeable functions put a further header before that.
 */
#include "platform/metafile_writer.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "platform/canvas_file.h"

namespace platform {
namespace {

// Record functions of the metafile format.
enum : std::uint16_t {
    kEof = 0x0000,
    kSaveDc = 0x001E,
    kSetBkMode = 0x0102,
    kSetMapMode = 0x0103,
    kSetRop2 = 0x0104,
    kRestoreDc = 0x0127,
    kSelectObject = 0x012D,
    kSetTextAlign = 0x012E,
    kDeleteObject = 0x01F0,
    kSetBkColor = 0x0201,
    kSetTextColor = 0x0209,
    kSetWindowOrg = 0x020B,
    kSetWindowExt = 0x020C,
    kSetViewportOrg = 0x020D,
    kSetViewportExt = 0x020E,
    kCreatePenIndirect = 0x02FA,
    kCreateFontIndirect = 0x02FB,
    kCreateBrushIndirect = 0x02FC,
    kPolygon = 0x0324,
    kPolyline = 0x0325,
    kPolyPolygon = 0x0538,
    kIntersectClipRect = 0x0416,
    kEllipse = 0x0418,
    kRectangle = 0x041B,
    kTextOut = 0x0521,
    kArc = 0x0817,
    kPie = 0x081A,
    kChord = 0x0830,
};

constexpr std::size_t kMaxPoints = 32767;  // a point count is a 16-bit word
constexpr std::size_t kMaxText = 32767;
constexpr std::size_t kFaceBytes = 32;

// Coordinates and sizes are 16-bit words.
std::uint16_t word(int v) { return static_cast<std::uint16_t>(static_cast<std::int16_t>(std::clamp(v, -32768, 32767))); }

void put16(std::vector<std::uint8_t>& out, std::uint16_t v)
{
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// The low word goes first, so the whole value is little-endian.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

std::uint16_t loWord(Colour c) { return static_cast<std::uint16_t>(c & 0xFFFF); }
std::uint16_t hiWord(Colour c) { return static_cast<std::uint16_t>(c >> 16); }

// Left and top are the zero codes. Horizontal and vertical codes use separate bits and can be
// combined: centred on the baseline is 6 | 24 = 30.
std::uint16_t textAlignFlags(TextAlign a)
{
    std::uint16_t flags = 0;
    if (a.horizontal == HAlign::Right)
        flags |= 2;
    else if (a.horizontal == HAlign::Centre)
        flags |= 6;
    if (a.vertical == VAlign::Bottom)
        flags |= 8;
    else if (a.vertical == VAlign::Baseline)
        flags |= 24;
    return flags;
}

// Codes this system does not know are written as what the screen backends draw for them: a
// solid pen, a solid brush.
std::uint16_t penStyleCode(PenStyle style)
{
    // The enumerator's own number goes into the record, so the numbering of PenStyle is part of
    // the file format.
    const auto code = static_cast<int>(style);
    return code >= 0 && code <= static_cast<int>(PenStyle::Null) ? static_cast<std::uint16_t>(code) : 0;
}

struct BrushCodes {
    std::uint16_t style;
    std::uint16_t hatch;
};

BrushCodes brushCodes(const Brush& brush)
{
    // Checked before use: a hatched brush with an unknown hatch falls through to solid.
    const auto hatch = static_cast<int>(brush.hatch);
    if (brush.style == BrushStyle::Hollow)
        return {static_cast<std::uint16_t>(BrushStyle::Hollow), 0};
    if (brush.style == BrushStyle::Hatched && hatch >= 0 && hatch <= static_cast<int>(Hatch::DiagonalCross))
        return {static_cast<std::uint16_t>(BrushStyle::Hatched), static_cast<std::uint16_t>(hatch)};
    return {static_cast<std::uint16_t>(BrushStyle::Solid), 0};
}

void appendPoints(std::vector<std::uint16_t>& words, std::span<const Point> points)
{
    for (const Point& p : points) {
        // word clamps instead of wrapping: a corner at 40000 lands at 32767, not at -25536 on the
        // other side of the picture.
        words.push_back(word(p.x));
        words.push_back(word(p.y));
    }
}

// Packs two bytes to a word, first byte low, with zeros past the end of the text. This pads an odd
// length to a whole word and fills a fixed-size field such as the font face.
void appendBytes(std::vector<std::uint16_t>& words, std::string_view bytes, std::size_t size)
{
    for (std::size_t i = 0; i < size; i += 2) {
        const auto lo = static_cast<std::uint8_t>(i < bytes.size() ? bytes[i] : 0);
        const auto hi = static_cast<std::uint8_t>(i + 1 < bytes.size() ? bytes[i + 1] : 0);
        words.push_back(static_cast<std::uint16_t>(lo | (hi << 8)));
    }
}

}  // namespace

MetafileCanvas::MetafileCanvas(Size extent, int dpi)
    : Canvas(DeviceCaps::forSize(std::max(1, extent.width), std::max(1, extent.height), dpi, dpi))
{
    // The base class was given its own clamped copy; the parameter is clamped again so that the
    // mapping and the records use the same extent, at least 1 by 1.
    extent = {std::max(1, extent.width), std::max(1, extent.height)};
    setMapMode(MapMode::Anisotropic);
    setWindowExt(extent);
    setViewportExt(extent);
    record(kSetMapMode, {static_cast<int>(MapMode::Anisotropic)});
    record(kSetWindowOrg, {0, 0});
    // Metafile parameters run in reverse order, so y and height come before x and width, here and
    // in the other records.
    record(kSetWindowExt, {extent.height, extent.width});
    // The viewport belongs to whoever plays the metafile; it is recorded only when changed.
    played_.attributes.mapMode = MapMode::Anisotropic;
    // The mirror takes the values set above, so the first drawing does not record them again.
    played_.attributes.windowExt = extent;
    played_.attributes.viewportExt = extent;
}

MetafileCanvas::~MetafileCanvas() = default;

void MetafileCanvas::record(std::uint16_t function, const std::vector<std::uint16_t>& params)
{
    // Sizes count 16-bit words and include the record's own head: two words of size and one of
    // function. A record with one parameter has size 4.
    const auto size = static_cast<std::uint32_t>(3 + params.size());
    put32(records_, size);
    put16(records_, function);
    for (std::uint16_t p : params)
        put16(records_, p);
    largestRecord_ = std::max(largestRecord_, size);
}

void MetafileCanvas::record(std::uint16_t function, std::initializer_list<int> params)
{
    std::vector<std::uint16_t> words;
    for (int p : params)
        words.push_back(word(p));
    record(function, words);
}

// Adds the end record to the copy only, so the canvas can go on drawing after a call and be asked
// again. The total size is in words: 10 bytes of records give 9 + 5 + 3 = 17.
std::vector<std::uint8_t> MetafileCanvas::bytes() const
{
    constexpr std::uint32_t kHeaderWords = 9;
    constexpr std::uint32_t kEofWords = 3;
    std::vector<std::uint8_t> out;
    put16(out, 1);       // kept in memory
    put16(out, kHeaderWords);
    put16(out, 0x0300);  // format version
    put32(out, kHeaderWords + static_cast<std::uint32_t>(records_.size() / 2) + kEofWords);
    // Slots are reused and objects_ never shrinks, so its size is the largest number of objects
    // that exist at once, which is what a player must allocate.
    put16(out, static_cast<std::uint16_t>(objects_.size()));
    put32(out, std::max(largestRecord_, kEofWords));
    put16(out, 0);
    out.insert(out.end(), records_.begin(), records_.end());
    put32(out, kEofWords);
    put16(out, kEof);
    return out;
}

void MetafileCanvas::syncMapping()
{
    const CanvasState& s = state();
    CanvasState& p = played_.attributes;
    // The mode goes first because a player heeds extents only in the scalable modes.
    if (s.mapMode != p.mapMode) {
        record(kSetMapMode, {static_cast<int>(s.mapMode)});
        p.mapMode = s.mapMode;
        // A player entering text mode sets both extents to 1, 1 without a record. The mirror must
        // follow, or the comparisons below would be made against values the player no longer has.
        if (s.mapMode == MapMode::Text)
            p.windowExt = p.viewportExt = {1, 1};
    }
    if (s.windowOrg != p.windowOrg)
        record(kSetWindowOrg, {s.windowOrg.y, s.windowOrg.x});
    if (s.windowExt != p.windowExt)
        record(kSetWindowExt, {s.windowExt.height, s.windowExt.width});
    if (s.viewportOrg != p.viewportOrg)
        record(kSetViewportOrg, {s.viewportOrg.y, s.viewportOrg.x});
    if (s.viewportExt != p.viewportExt)
        record(kSetViewportExt, {s.viewportExt.height, s.viewportExt.width});
    p.windowOrg = s.windowOrg;
    p.windowExt = s.windowExt;
    p.viewportOrg = s.viewportOrg;
    p.viewportExt = s.viewportExt;
}

void MetafileCanvas::syncAttributes(bool forText)
{
    const CanvasState& s = state();
    CanvasState& p = played_.attributes;
    syncMapping();
    if (s.backgroundColour != p.backgroundColour)
        record(kSetBkColor, {loWord(s.backgroundColour), hiWord(s.backgroundColour)});
    if (s.backgroundMode != p.backgroundMode)
        record(kSetBkMode, {static_cast<int>(s.backgroundMode)});
    if (s.rasterOp != p.rasterOp)
        record(kSetRop2, {static_cast<int>(s.rasterOp)});
    p.backgroundColour = s.backgroundColour;
    p.backgroundMode = s.backgroundMode;
    p.rasterOp = s.rasterOp;
    // Text attributes stay untouched in the mirror, so a pending change is still seen as a
    // difference by the next drawText.
    if (!forText)
        return;
    if (s.textColour != p.textColour)
        record(kSetTextColor, {loWord(s.textColour), hiWord(s.textColour)});
    if (s.textAlign != p.textAlign)
        record(kSetTextAlign, {textAlignFlags(s.textAlign)});
    p.textColour = s.textColour;
    p.textAlign = s.textAlign;
}

// Returns the index the player will give the object. Every creation must pass through here and
// every deletion through deleteObject, or later selections would name the wrong slot. With slots
// 0, 1 and 2 in use and 1 deleted, the next object gets 1.
int MetafileCanvas::createObject(std::uint16_t function, const std::vector<std::uint16_t>& params)
{
    // A player puts a new object into the lowest free slot of its table.
    const auto free = std::find(objects_.begin(), objects_.end(), false);
    // Taken before push_back, which may invalidate the iterator. With no free slot it equals the
    // old size, the index of the slot about to be added.
    const int index = static_cast<int>(free - objects_.begin());
    if (free == objects_.end())
        objects_.push_back(true);
    else
        *free = true;
    record(function, params);
    return index;
}

bool MetafileCanvas::referencedBySaved(int object) const
{
    return std::any_of(playedSaved_.begin(), playedSaved_.end(), [object](const Played& p) {
        return p.pen == object || p.brush == object || p.font == object;
    });
}

// The object must be selected neither now nor in a saved state; its slot is free for the next
// createObject.
void MetafileCanvas::deleteObject(int object)
{
    record(kDeleteObject, {object});
    objects_[static_cast<std::size_t>(object)] = false;
}

void MetafileCanvas::replaceObject(int& selected, int created)
{
    // The new object is selected before the old one is deleted, since a player must not delete an
    // object that is still selected.
    record(kSelectObject, {created});
    // selected is a field of played_, so the mirror is updated here. A previous value of -1 means
    // that no recorded object was selected and there is nothing to delete.
    const int previous = std::exchange(selected, created);
    if (previous < 0)
        return;
    // A saved state still selects it; it goes once no saved state does.
    if (referencedBySaved(previous))
        deferred_.push_back(previous);
    else
        deleteObject(previous);
}

void MetafileCanvas::releaseUnused(std::vector<int> candidates)
{
    // Duplicates go, so that no index is deleted twice; -1 can occur up to three times when
    // nothing was selected.
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    for (int object : candidates) {
        // A selected object may leave the deferred list here: replaceObject or the next restore
        // will consider it again.
        if (object < 0 || object == played_.pen || object == played_.brush || object == played_.font)
            continue;
        if (referencedBySaved(object))
            deferred_.push_back(object);
        else
            deleteObject(object);
    }
}

void MetafileCanvas::syncPen()
{
    syncPen(state().pen);
}

void MetafileCanvas::syncPen(const Pen& pen)
{
    // The index test matters for the first drawing: the mirror's default pen may equal the wanted
    // one although no pen has been recorded yet.
    if (played_.pen >= 0 && played_.attributes.pen == pen)
        return;
    // The pen width is stored as a point of which only x counts, hence the 0 after it.
    const int index = createObject(
        kCreatePenIndirect, {penStyleCode(pen.style), word(pen.width), 0, loWord(pen.colour), hiWord(pen.colour)});
    replaceObject(played_.pen, index);
    played_.attributes.pen = pen;
}

void MetafileCanvas::syncBrush()
{
    const Brush& brush = state().brush;
    if (played_.brush >= 0 && played_.attributes.brush == brush)
        return;
    const BrushCodes codes = brushCodes(brush);
    const int index =
        createObject(kCreateBrushIndirect, {codes.style, loWord(brush.colour), hiWord(brush.colour), codes.hatch});
    replaceObject(played_.brush, index);
    played_.attributes.brush = brush;
}

void MetafileCanvas::syncFont()
{
    const Font& font = state().font;
    if (played_.font >= 0 && played_.attributes.font == font)
        return;
    const auto bytePair = [](int lo, int hi) { return static_cast<std::uint16_t>((lo & 0xFF) | ((hi & 0xFF) << 8)); };
    // A width of 0 lets the player choose one to suit the height. The escapement is written twice,
    // the second time as the orientation, so the characters turn with their line.
    std::vector<std::uint16_t> params = {
        word(font.height), 0, word(font.escapement), word(font.escapement), word(font.weight),
        bytePair(font.italic, font.underline), bytePair(font.strikeOut, font.charSet),
        0,  // output and clipping precision
        bytePair(0, font.pitchAndFamily)};
    // At most 31 bytes are kept, so the 32-byte field ends in at least one zero.
    const std::string_view face = std::string_view(font.face).substr(0, kFaceBytes - 1);
    appendBytes(params, face, kFaceBytes);
    const int index = createObject(kCreateFontIndirect, params);
    replaceObject(played_.font, index);
    played_.attributes.font = font;
}

void MetafileCanvas::recordPolylines(std::span<const Point> points)
{
    // Longer lines go in pieces that share their end points.
    for (std::size_t first = 0; first + 1 < points.size(); first += kMaxPoints - 1) {
        // A line of 40000 points gives pieces of 32767 and 7234 points, both containing point
        // 32766. Fewer than two points record nothing.
        const std::size_t count = std::min(kMaxPoints, points.size() - first);
        std::vector<std::uint16_t> params = {static_cast<std::uint16_t>(count)};
        appendPoints(params, points.subspan(first, count));
        record(kPolyline, params);
    }
}

void MetafileCanvas::drawPolyline(std::span<const Point> points)
{
    syncAttributes(false);
    syncPen();
    recordPolylines(points);
}

void MetafileCanvas::drawPolygon(std::span<const Point> points)
{
    syncAttributes(false);
    if (points.size() <= kMaxPoints) {
        syncPen();
        syncBrush();
        std::vector<std::uint16_t> params = {static_cast<std::uint16_t>(points.size())};
        appendPoints(params, points);
        record(kPolygon, params);
        return;
    }
    // A point count is a 16-bit word. A longer polygon is filled as a polypolygon of fans
    // from its first corner, v0 v1..vm, v0 vm..vk, ...: the joining edges v0-vm run once each
    // way, so the rings cross every ray as often as the polygon does and the players' even-odd
    // (and winding) fill of the rings is the polygon's own. Those joining edges must not show,
    // so the fill is drawn without a pen and the outline is drawn after it as closed polylines.
    syncPen(Pen{PenStyle::Null, 0, kBlack});
    syncBrush();
    // The record holds all counts before all corners, so the two are gathered apart and joined
    // below.
    std::vector<std::uint16_t> counts;
    std::vector<std::uint16_t> corners;
    for (std::size_t first = 1; first + 1 < points.size(); first += kMaxPoints - 2) {
        // One place is left for the first corner, which starts each ring. With 40000 corners the
        // rings take v1 to v32766 and v32766 to v39999, giving counts of 32767 and 7235.
        const std::size_t count = std::min(kMaxPoints - 1, points.size() - first);
        counts.push_back(static_cast<std::uint16_t>(count + 1));
        appendPoints(corners, points.first(1));
        appendPoints(corners, points.subspan(first, count));
    }
    std::vector<std::uint16_t> params = {static_cast<std::uint16_t>(counts.size())};
    params.insert(params.end(), counts.begin(), counts.end());
    params.insert(params.end(), corners.begin(), corners.end());
    record(kPolyPolygon, params);
    // The null pen already selected is the one wanted, so there is no outline to draw.
    if (state().pen.style == PenStyle::Null)
        return;
    syncPen();
    // A polyline does not close itself, so the first corner is repeated at the end.
    std::vector<Point> outline(points.begin(), points.end());
    outline.push_back(points.front());
    recordPolylines(outline);
}

void MetafileCanvas::drawShape(ShapeKind kind, const Rect& r, Point start, Point end)
{
    syncAttributes(false);
    syncPen();
    // An arc is an open line with nothing to fill, so a pending brush change waits for a shape
    // that needs it.
    if (kind != ShapeKind::Arc)
        syncBrush();
    switch (kind) {
    case ShapeKind::Rectangle: record(kRectangle, {r.bottom, r.right, r.top, r.left}); break;
    case ShapeKind::Ellipse: record(kEllipse, {r.bottom, r.right, r.top, r.left}); break;
    // The reversed order applies to the whole list: end point, start point, then the rectangle
    // from bottom to left.
    case ShapeKind::Arc: record(kArc, {end.y, end.x, start.y, start.x, r.bottom, r.right, r.top, r.left}); break;
    case ShapeKind::Chord: record(kChord, {end.y, end.x, start.y, start.x, r.bottom, r.right, r.top, r.left}); break;
    case ShapeKind::Pie: record(kPie, {end.y, end.x, start.y, start.x, r.bottom, r.right, r.top, r.left}); break;
    }
}

void MetafileCanvas::drawText(Point p, std::string_view text)
{
    syncAttributes(true);
    syncFont();
    // The length is a signed 16-bit word, so longer text is cut.
    text = text.substr(0, kMaxText);
    std::vector<std::uint16_t> params = {static_cast<std::uint16_t>(text.size())};
    // The count before it is the true length, without the padding byte. For abc the parameters are
    // the count 3, two words of text, y and x, making a record of 8 words.
    appendBytes(params, text, text.size());
    params.push_back(word(p.y));
    params.push_back(word(p.x));
    record(kTextOut, params);
}

void MetafileCanvas::stateSaved()
{
    record(kSaveDc, std::vector<std::uint16_t>{});
    // The player saves what it holds, not what the canvas has set. Copying played_ instead of
    // state() keeps changes that were not yet recorded visible as differences after the restore.
    playedSaved_.push_back(played_);
}

void MetafileCanvas::stateRestored()
{
    // A restore without a matching save writes nothing, so the player's stack and playedSaved_
    // stay equally deep.
    if (playedSaved_.empty())
        return;
    // -1 stands for the most recently saved state.
    record(kRestoreDc, {-1});
    std::vector<int> candidates;
    // The swap empties deferred_ so that releaseUnused can refill it with what outer saved states
    // still select.
    candidates.swap(deferred_);
    // The objects in use before the restore are collected before played_ is overwritten, since
    // they may now be unused.
    candidates.insert(candidates.end(), {played_.pen, played_.brush, played_.font});
    played_ = playedSaved_.back();
    playedSaved_.pop_back();
    // Deletion follows the restore record, because until then the player still has these objects
    // selected. If pen 0 was saved and pen 1 replaced it, the candidates are 0 and 1: 0 is
    // selected again and stays, 1 is deleted.
    releaseUnused(std::move(candidates));
}

void MetafileCanvas::clipIntersected(const Rect& r)
{
    // A player converts the rectangle with the mapping in force at this record, so the mapping
    // must be up to date; pens and colours do not affect clipping.
    syncMapping();
    record(kIntersectClipRect, {r.bottom, r.right, r.top, r.left});
}

std::array<std::uint8_t, 22> placeableHeader(const Rect& bounds, int unitsPerInch)
{
    std::vector<std::uint8_t> out;
    put32(out, kPlaceableKey);
    put16(out, 0);  // handle
    for (int v : {bounds.left, bounds.top, bounds.right, bounds.bottom})
        put16(out, word(v));
    // This word is unsigned, so it has its own range instead of going through word, which would
    // stop at 32767.
    put16(out, static_cast<std::uint16_t>(std::clamp(unitsPerInch, 1, 65535)));
    put32(out, 0);  // reserved
    // Runs over the ten words written so far, low byte first. With zero bounds and 1440 units per
    // inch, the key gives 0xCDD7 ^ 0x9AC6 = 0x5711, and with 0x05A0 the result is 0x52B1.
    std::uint16_t checksum = 0;
    for (std::size_t i = 0; i < out.size(); i += 2)
        checksum ^= static_cast<std::uint16_t>(out[i] | (out[i + 1] << 8));
    put16(out, checksum);
    std::array<std::uint8_t, 22> header{};
    std::copy(out.begin(), out.end(), header.begin());
    return header;
}

void writePlaceableMetafile(const std::filesystem::path& file, const MetafileCanvas& metafile, const Rect& bounds,
                            int unitsPerInch)
{
    const std::array<std::uint8_t, 22> header = placeableHeader(bounds, unitsPerInch);
    // Header and body are joined in memory first, so the file is written by a single call.
    std::vector<std::uint8_t> bytes(header.begin(), header.end());
    const std::vector<std::uint8_t> body = metafile.bytes();
    bytes.insert(bytes.end(), body.begin(), body.end());
    writeDrawingFile(file, bytes);
}

}  // namespace platform

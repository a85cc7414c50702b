#pragma once

// A canvas that records a Windows metafile (the standard 16-bit record format), the form in
// which graphs and Pinboard pages leave the program as files and on the clipboard. Records are
// kept in logical units as drawn; pens, brushes and fonts become object records only when a
// drawing needs a different one, and attributes only when they change.
//
// The picture's extent (logical units) opens the metafile as the anisotropic mode with window
// origin 0, 0 and that window extent, which is how playing programs learn to scale it. Text
// is measured with Canvas's fixed-pitch model: a metafile has no device of its own.

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/canvas.h"

namespace platform {

class ORVAN_EXPORT MetafileCanvas : public Canvas {
public:
    explicit MetafileCanvas(Size extent, int dpi = 96);
    ~MetafileCanvas() override;

    // The metafile as it stands: header, records and the end record.
    std::vector<std::uint8_t> bytes() const;

protected:
    void drawPolyline(std::span<const Point> points) override;
    void drawPolygon(std::span<const Point> points) override;
    void drawShape(ShapeKind kind, const Rect& bounds, Point start, Point end) override;
    void drawText(Point p, std::string_view text) override;
    void stateSaved() override;
    void stateRestored() override;
    void clipIntersected(const Rect& logical) override;

private:
    // What a player's device context holds after the records so far: the objects selected
    // (object table indexes, -1 for none) and the attributes (position and clip unused).
    struct Played {
        int pen = -1;
        int brush = -1;
        int font = -1;
        CanvasState attributes;
    };

    void record(std::uint16_t function, std::initializer_list<int> params);
    void record(std::uint16_t function, const std::vector<std::uint16_t>& params);
    void syncMapping();
    void syncAttributes(bool forText);
    void syncPen();
    void syncPen(const Pen& pen);
    void syncBrush();
    void syncFont();
    void recordPolylines(std::span<const Point> points);
    int createObject(std::uint16_t function, const std::vector<std::uint16_t>& params);
    void replaceObject(int& selected, int created);
    void deleteObject(int object);
    bool referencedBySaved(int object) const;
    // Deletes the candidates that neither the current nor a saved state selects.
    void releaseUnused(std::vector<int> candidates);

    std::vector<std::uint8_t> records_;
    std::uint32_t largestRecord_ = 0;
    std::vector<bool> objects_;  // the player's object table: slot in use
    std::vector<int> deferred_;  // replaced objects that a saved state still selects
    Played played_;
    std::vector<Played> playedSaved_;
};

inline constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;

// The 22-byte header that makes a metafile placeable: key, bounding box (in units of
// unitsPerInch), units per inch, and the exclusive or of the ten words before the checksum.
ORVAN_EXPORT std::array<std::uint8_t, 22> placeableHeader(const Rect& bounds, int unitsPerInch);

// Writes the placeable header and the metafile to the file, whole or not at all; throws
// FileError.
ORVAN_EXPORT void writePlaceableMetafile(const std::filesystem::path& file, const MetafileCanvas& metafile,
                                         const Rect& bounds, int unitsPerInch);

}  // namespace platform

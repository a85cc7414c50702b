#pragma once

// Where the points of the scatterplot matrix and the glyphs of the star and sunray plots lie in
// the unit square: plain values in, positions out, apart from the graph that draws them.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "records/export.h"

namespace orvan {

struct ValueRange {
    double minimum;
    double maximum;
};

// A value's position across cell `index` of p: the range times 1.2, starting 0.1 in.
ORVAN_EXPORT double MatrixCellPosition(double value, ValueRange range, int index, int p);

// The cell of column a from the left and b from the top: column b over column a, one point per
// row where both are present.
struct MatrixCell {
    std::vector<double> x;
    std::vector<double> y;
    std::vector<std::int32_t> rows;
};
ORVAN_EXPORT MatrixCell ScatterMatrixCell(std::span<const double> a, std::span<const double> b, int columnA,
                                          int columnB, int p, ValueRange rangeA, ValueRange rangeB);

// The direction of variable v of p: variable 0 up, the others clockwise.
ORVAN_EXPORT double GlyphAngle(int v, int p);

// The placeholder of title line v + 1 that the key glyph writes beside direction v.
ORVAN_EXPORT std::string KeyGlyphPlaceholder(int v);

enum class GlyphKind { Star, Sunray };

struct GlyphScale {
    double minimum;
    double maximum;
    double mean;
    double stdDev;
};

struct GlyphRay {
    double x0, y0, x1, y1;
};

struct Glyph {
    int row;                                // 0-based data row
    std::vector<GlyphRay> rays;             // sunray only
    std::vector<double> outlineX, outlineY; // p + 1 points, closed
    double labelX, labelY;
};

struct GlyphLayout {
    int gridSize = 1; // k x k cells
    std::vector<Glyph> glyphs;
};

// At most 25 glyphs of the complete rows from firstRow (1-based) on. With no such row the
// grid stays empty.
ORVAN_EXPORT GlyphLayout LayOutGlyphs(std::span<const std::span<const double>> columns,
                                      std::span<const GlyphScale> scales, int firstRow, GlyphKind kind);

} // namespace orvan

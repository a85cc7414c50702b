/*
 * Maps data values to positions in the unit square, for the cells of a scatterplot matrix and for
 * star and sunray glyphs on a square grid. The functions keep no state between calls.
 * MatrixCellPosition is the one mapping behind both coordinates of ScatterMatrixCell. LayOutGlyphs
 * first gathers the complete rows, then sizes the grid from their number, and last turns the
 * values of each chosen row into radii along the directions of GlyphAngle.
 */
#include "analysis/multivariable/multivariable_glyphs.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "records/missing_value.h"

namespace orvan {
namespace {

using records::isMissing;

constexpr int kMostGlyphs = 25;
constexpr int kLargestGrid = 5;
constexpr double kInnerRadius = 0.1;
constexpr double kOuterRadius = 0.7;

// A column that ends before row r counts as missing there, so columns of unequal length can be
// tested without reading past an end.
bool completeRow(std::span<const std::span<const double>> columns, std::size_t r)
{
    for (const std::span<const double> column : columns)
        if (r >= column.size() || isMissing(column[r]))
            return false;
    return true;
}

} // namespace

double MatrixCellPosition(double value, ValueRange range, int index, int p)
{
    // The minimum lands 0.1 into the cell and the maximum at 1/1.2 + 0.1, about 0.933. With range
    // 10 to 20, value 15, index 1 and p = 4 this gives (5/12 + 0.1)/4 + 0.25, about 0.379. The
    // range is a divisor and must not have zero width.
    return ((value - range.minimum) / (1.2 * (range.maximum - range.minimum)) + 0.1) / p + double(index) / p;
}

MatrixCell ScatterMatrixCell(std::span<const double> a, std::span<const double> b, int columnA, int columnB, int p,
                             ValueRange rangeA, ValueRange rangeB)
{
    MatrixCell cell;
    const std::size_t rows = std::min(a.size(), b.size());
    cell.x.reserve(rows);
    cell.y.reserve(rows);
    cell.rows.reserve(rows);
    for (std::size_t r = 0; r < rows; ++r) {
        if (isMissing(a[r]) || isMissing(b[r]))
            continue;
        cell.x.push_back(MatrixCellPosition(a[r], rangeA, columnA, p));
        // Positions grow upwards while columnB counts from the top, so the index is turned round:
        // with p = 4, column 0 gets index 3, the top quarter.
        cell.y.push_back(MatrixCellPosition(b[r], rangeB, p - 1 - columnB, p));
        cell.rows.push_back(static_cast<std::int32_t>(r));
    }
    return cell;
}

double GlyphAngle(int v, int p)
{
    // Subtracting from a quarter turn starts at the top and goes clockwise: with p = 4, v = 1
    // gives angle 0, pointing right.
    return std::numbers::pi / 2 - 2 * std::numbers::pi * v / p;
}

std::string KeyGlyphPlaceholder(int v)
{
    // Indexes 0 to 8 give digits 1 to 9, 9 to 34 capitals, 35 to 60 small letters, then two signs;
    // from 63 on the dollar sign stays. Index 9 gives {A}.
    char c = '$';
    if (v < 9)
        c = static_cast<char>('1' + v);
    else if (v < 35)
        c = static_cast<char>('A' + v - 9);
    else if (v < 61)
        c = static_cast<char>('a' + v - 35);
    else if (v == 61)
        c = '&';
    else if (v == 62)
        c = '@';
    return std::string("{") + c + "}";
}

GlyphLayout LayOutGlyphs(std::span<const std::span<const double>> columns, std::span<const GlyphScale> scales,
                         int firstRow, GlyphKind kind)
{
    GlyphLayout layout;
    const int p = static_cast<int>(columns.size());
    std::size_t rows = 0;
    for (const std::span<const double> column : columns)
        rows = std::max(rows, column.size());
    int complete = 0;
    std::vector<std::size_t> shown;
    for (std::size_t r = 0; r < rows; ++r)
        if (completeRow(columns, r)) {
            ++complete;
            // firstRow is 1-based and r is 0-based. The count of complete rows above also takes in
            // rows before firstRow, and the grid size depends on that.
            if (static_cast<long>(r) + 1 >= firstRow && shown.size() < kMostGlyphs)
                shown.push_back(r);
        }
    const int g = static_cast<int>(shown.size());
    if (p == 0 || g == 0)
        return layout; // no glyph row: an empty grid rather than a failed square root
    // Below 25 complete rows this is the smallest k with k * k >= g: 4 glyphs give 2, 5 give 3.
    // From 25 on the grid stays 5 x 5, even when a late firstRow leaves few glyphs.
    const int k = complete < kMostGlyphs ? static_cast<int>(std::sqrt(g - 0.5)) + 1 : kLargestGrid;
    layout.gridSize = k;
    for (int i = 0; i < g; ++i) {
        const std::size_t r = shown[static_cast<std::size_t>(i)];
        Glyph glyph;
        glyph.row = static_cast<int>(r);
        // Glyphs fill the grid from the top row down and from left to right; y grows upwards, so
        // the first k glyphs get row k - 1.
        const int cellRow = k - 1 - i / k;
        const double cx = ((i % k) + 0.5) / k, cy = (cellRow + 0.5) / k;
        auto at = [&](double rho, double phi, double& x, double& y) {
            // Dividing by 2k makes radius 1 half a cell, so the outer radius of 0.7 stays inside
            // the cell.
            x = cx + rho * std::cos(phi) / (2 * k);
            y = cy + rho * std::sin(phi) / (2 * k);
        };
        if (kind == GlyphKind::Sunray)
            for (int v = 0; v < p; ++v) {
                GlyphRay ray{cx, cy, 0, 0};
                at(kOuterRadius, GlyphAngle(v, p), ray.x1, ray.y1);
                glyph.rays.push_back(ray);
            }
        // The extra turn with v = p comes back to column 0 and closes the outline.
        for (int v = 0; v <= p; ++v) {
            const int column = v % p;
            const GlyphScale& s = scales[static_cast<std::size_t>(column)];
            const double value = columns[static_cast<std::size_t>(column)][r];
            double rho = 0.0;
            // A star puts the column's minimum at radius 0.1 and its maximum at 0.7; a value
            // halfway between lies at 0.4.
            if (kind == GlyphKind::Star)
                rho = kInnerRadius + 0.6 * (value - s.minimum) / (s.maximum - s.minimum);
            else
                rho = std::clamp(kInnerRadius + 0.6 * (value - s.mean) / (3 * s.stdDev), kInnerRadius, kOuterRadius);
            double x = 0, y = 0;
            at(rho, GlyphAngle(column, p), x, y);
            glyph.outlineX.push_back(x);
            glyph.outlineY.push_back(y);
        }
        glyph.labelX = cx;
        // The label sits at the bottom edge of the cell, half a cell below the glyph's centre.
        glyph.labelY = double(cellRow) / k;
        layout.glyphs.push_back(std::move(glyph));
    }
    return layout;
}

} // namespace orvan

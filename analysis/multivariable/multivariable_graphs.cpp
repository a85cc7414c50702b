// The graph panes of Multiple-Variable Analysis: the scatterplot matrix, the star and sunray
// glyphs of the rows, and the key glyph that names their directions. Everything is drawn in
// the unit square.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "analysis/builtin/graph_pane.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/program_context.h"
#include "kit/graph_builder.h"
#include "kit/number_text.h"
#include "kit/smoothing.h"
#include "kit/string_helpers.h"
#include "kit/variable_loading.h"
#include "analysis/multivariable/multivariable_analysis.h"
#include "analysis/multivariable/multivariable_glyphs.h"
#include "records/missing_value.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;
namespace layout = records::multivariable;
using records::isMissing;

constexpr std::uint32_t kMatrixTools = 0x970017;
constexpr std::uint32_t kGlyphTools = 0x170000;
constexpr int kPolyline = 1;
constexpr int kRay = 6;
constexpr int kCurveLine = 6;
constexpr int kDataMarker = 1;
constexpr int kNameText = 18;
constexpr int kRightHalfText = 16;
constexpr int kLeftHalfText = 17;

// Fixes both axes to 0 to 1, since the positions drawn by these panes are already worked out in
// the unit square.
void unitAxes(PaneGraphBuilder& g)
{
    g.SetAxisScale(1, 0.0, 1.0, 'N');
    g.SetAxisScale(2, 0.0, 1.0, 'N');
}

// Adds a connected construction line. xs and ys must have the same length, as the row list is
// sized from xs alone.
void polyline(PaneGraphBuilder& g, const std::vector<double>& xs, const std::vector<double>& ys, int style)
{
    // These points carry kConstructionRow in place of a data row, unlike the scatter points, which
    // pass their own row index.
    const std::vector<std::int32_t> rows(xs.size(), kConstructionRow);
    g.addPoints(xs, ys, rows, style, 0);
}

} // namespace

// Draws the frame and cell borders, then the points, the names on the diagonal and last the
// optional smoothed curves. The whole drawing runs inside the callback given to BuildGraphPane.
int MultiVarScatterMatrixPane(records::PaneView* view, int slot, int item)
{
    return BuildGraphPane(view, slot, item, kMatrixTools, [&](AnalysisRecord& record) {
        PaneGraphBuilder& g = programContext().graphBuilder();
        if (!g.building())
            return;
        unitAxes(g);
        const int p = multiVarColumnCount(record);
        const std::vector<std::span<const double>> columns = multiVarColumns(record);
        // Five corners, the last equal to the first, so the frame closes.
        polyline(g, {0, 1, 1, 0, 0}, {0, 0, 1, 1, 0}, kPolyline);
        // The outer frame is already drawn, so p - 1 inner lines in each direction are enough:
        // with p = 4 they lie at 0.25, 0.5 and 0.75.
        for (int k = 1; k < p; ++k)
            polyline(g, {0, 1}, {double(k) / p, double(k) / p}, kPolyline);
        for (int k = 1; k < p; ++k)
            polyline(g, {double(k) / p, double(k) / p}, {0, 1}, kPolyline);
        // Room for the p * (p - 1) cells off the diagonal, sized by the length of the first
        // column: 4 columns of 100 rows reserve 1200 points. The test keeps columns[0] from being
        // read when there are none.
        if (!columns.empty())
            g.reservePoints(static_cast<std::size_t>(p) * static_cast<std::size_t>(p - 1) * columns[0].size());
        // A column's value has one place across its cell column and one up its cell row, whatever
        // the other column of the cell: each worked out once, for every cell the column is in.
        std::vector<std::vector<double>> across(static_cast<std::size_t>(p)), up(static_cast<std::size_t>(p));
        for (int a = 0; a < p; ++a) {
            const auto& entry = record.columnTable[static_cast<std::size_t>(a)];
            const ValueRange range{entry.minimum, entry.maximum};
            const std::span<const double> values = columns[static_cast<std::size_t>(a)];
            across[static_cast<std::size_t>(a)].resize(values.size());
            up[static_cast<std::size_t>(a)].resize(values.size());
            for (std::size_t r = 0; r < values.size(); ++r) {
                // A missing value leaves the 0 that resize put there. That 0 is not drawn, because
                // the loop over the cells tests the same values for missing before it reads a
                // position.
                if (isMissing(values[r]))
                    continue;
                across[static_cast<std::size_t>(a)][r] = MatrixCellPosition(values[r], range, a, p);
                // Column 0 belongs in the top cell row, so the index counts down from p - 1, just
                // as in ScatterMatrixCell.
                up[static_cast<std::size_t>(a)][r] = MatrixCellPosition(values[r], range, p - 1 - a, p);
            }
        }
        // One buffer serves all the cells. It is cleared for each of them and keeps its capacity,
        // which saves allocating again for every pair.
        MatrixCell points;
        for (int a = 0; a < p; ++a)
            for (int b = 0; b < p; ++b)
                if (a != b) {
                    // The cell of column b over column a: a point for each row where both are present.
                    const std::span<const double> xa = columns[static_cast<std::size_t>(a)];
                    const std::span<const double> yb = columns[static_cast<std::size_t>(b)];
                    // Rows past the end of the shorter column have no partner and give no point.
                    const std::size_t rows = std::min(xa.size(), yb.size());
                    points.x.clear();
                    points.y.clear();
                    points.rows.clear();
                    for (std::size_t r = 0; r < rows; ++r) {
                        if (isMissing(xa[r]) || isMissing(yb[r]))
                            continue;
                        // The same positions ScatterMatrixCell would work out, read from the two
                        // tables. The x list must be read with a and the y list with b, or the
                        // points would fall in another cell.
                        points.x.push_back(across[static_cast<std::size_t>(a)][r]);
                        points.y.push_back(up[static_cast<std::size_t>(b)][r]);
                        // The original row index goes along with the point, because skipped rows
                        // make the position in the list differ from the data row.
                        points.rows.push_back(static_cast<std::int32_t>(r));
                    }
                    g.addPoints(points.x, points.y, points.rows, 0, kDataMarker);
                }
        // The diagonal holds no points, so each name goes at the centre of its own cell: with p =
        // 4, name 0 is placed at (0.125, 0.875), top left.
        for (int k = 0; k < p; ++k)
            g.AddGraphText(record.columnTable[static_cast<std::size_t>(k)].expression, kNameText, (k + 0.5) / p,
                           (p - k - 0.5) / p, 0.0);
        // The smoothing settings come from the pane's graph record, so they may differ from pane
        // to pane. A method of 0 or less ends the drawing without curves.
        const records::PaneGraphRecord& pane = *g.record();
        if (pane.smoothingMethod <= 0)
            return;
        std::size_t cell = 0;
        for (int a = 0; a < p; ++a)
            for (int b = 0; b < p; ++b)
                if (a != b) {
                    const auto& ea = record.columnTable[static_cast<std::size_t>(a)];
                    const auto& eb = record.columnTable[static_cast<std::size_t>(b)];
                    // Smoothing works on the data values, not on positions in the cell; the result
                    // is mapped to the cell afterwards.
                    const SmoothedCurve curve =
                        SmoothCurve(columns[static_cast<std::size_t>(a)], columns[static_cast<std::size_t>(b)],
                                    pane.smoothingMethod, pane.smoothingSpan);
                    ++cell;
                    // A pair without a curve is passed over and the other cells still get theirs.
                    if (curve.x.empty())
                        continue;
                    std::vector<double> xs, ys;
                    for (std::size_t i = 0; i < curve.x.size(); ++i) {
                        // The curve goes through the same mapping and ranges as the points; with
                        // any other range it would no longer lie over them.
                        xs.push_back(MatrixCellPosition(curve.x[i], {ea.minimum, ea.maximum}, a, p));
                        ys.push_back(MatrixCellPosition(curve.y[i], {eb.minimum, eb.maximum}, p - 1 - b, p));
                    }
                    polyline(g, xs, ys, kCurveLine);
                }
    });
}

// Draws one star or sunray for each row that LayOutGlyphs picks, with a label below it. Where the
// glyphs go and which rows get one is decided there; here the scales are gathered and the label
// texts found.
int MultiVarGlyphPane(records::PaneView* view, int slot, int item)
{
    return BuildGraphPane(view, slot, item, kGlyphTools, [&](AnalysisRecord& record) {
        AnalysisContext& context = programContext();
        PaneGraphBuilder& g = context.graphBuilder();
        if (!g.building())
            return;
        records::VariableEntry& labels = record.variableTable[layout::kTableGlyphLabels];
        const bool byColumn = record.optionBlock1[layout::kWordGlyphLabels] != 0;
        // The label column is loaded just when labels come from it. If that fails, the pane shows
        // a message and no glyphs.
        if (byColumn && !LoadVariable(context, slot, labels)) {
            g.addMessage(context.loadString(ids::kNoOutputDataError));
            return;
        }
        unitAxes(g);
        g.SetAxisTickCounts(1, 2, 0, 0);
        g.SetAxisTickCounts(2, 2, 0, 0);
        const int p = multiVarColumnCount(record);
        const layout::Results& results = multiVarResults(record);
        std::vector<GlyphScale> scales;
        for (int c = 0; c < p; ++c) {
            const auto& entry = record.columnTable[static_cast<std::size_t>(c)];
            // The order must follow the members of GlyphScale: minimum, maximum, mean, standard
            // deviation. The first two come from the column table, the others from the stored
            // results.
            scales.push_back({entry.minimum, entry.maximum, results.columns[c].mean, results.columns[c].stdDev});
        }
        const GlyphLayout glyphs =
            LayOutGlyphs(multiVarColumns(record), scales, record.optionBlock1[layout::kWordFirstGlyphRow],
                         item == layout::kItemSunrayPlot ? GlyphKind::Sunray : GlyphKind::Star);
        for (const Glyph& glyph : glyphs.glyphs) {
            // A star has no rays, so this loop draws nothing for it and the outline stands alone.
            for (const auto& ray : glyph.rays)
                polyline(g, {ray.x0, ray.x1}, {ray.y0, ray.y1}, kRay);
            polyline(g, glyph.outlineX, glyph.outlineY, kPolyline);
            std::string label;
            if (!byColumn) {
                // glyph.row is 0-based; the label shows the row as counted from 1.
                label = std::to_string(glyph.row + 1);
            } else if (const std::string* text = labels.characters(); text && labels.width > 0) {
                // Character data is one long string of fixed-width fields: with width 8, row 4
                // starts at position 32. A row past the end of the text keeps an empty label.
                const std::size_t at = static_cast<std::size_t>(glyph.row) * static_cast<std::size_t>(labels.width);
                if (at < text->size())
                    label = TrimBlanks(text->substr(at, static_cast<std::size_t>(labels.width)));
            } else if (const std::vector<double>* numbers = labels.numbers();
                       numbers && static_cast<std::size_t>(glyph.row) < numbers->size()) {
                // A number serves as label when the column holds no character data. The size test
                // before it leaves the label empty for rows beyond the column.
                label = FormatNumber((*numbers)[static_cast<std::size_t>(glyph.row)], 16);
            }
            g.AddGraphText(label, kNameText, glyph.labelX, glyph.labelY, 0.0);
        }
    });
}

// Draws one large glyph with all its rays at full length and writes beside each ray the name of
// its column. It shares GlyphAngle with the data glyphs, so the directions agree.
int MultiVarKeyGlyphPane(records::PaneView* view, int slot, int item)
{
    return BuildGraphPane(view, slot, item, kGlyphTools, [&](AnalysisRecord& record) {
        PaneGraphBuilder& g = programContext().graphBuilder();
        if (!g.building())
            return;
        unitAxes(g);
        const int p = multiVarColumnCount(record);
        std::vector<double> outlineX, outlineY;
        for (int v = 0; v <= p; ++v) {
            const double phi = GlyphAngle(v % p, p);
            // Radius 0.5 about the centre lets the glyph fill the unit square.
            const double x = 0.5 + 0.5 * std::cos(phi), y = 0.5 + 0.5 * std::sin(phi);
            // The turn with v = p only closes the outline; its ray would be a second copy of the
            // first one.
            if (v < p)
                polyline(g, {0.5, x}, {0.5, y}, kRay);
            outlineX.push_back(x);
            outlineY.push_back(y);
        }
        polyline(g, outlineX, outlineY, kPolyline);
        for (int v = 0; v < p; ++v) {
            const double phi = GlyphAngle(v, p);
            g.SetGraphTitleLine(record.columnTable[static_cast<std::size_t>(v)].expression, v + 1);
            // The directions run clockwise from the top, so the first half lies on the right: with
            // p = 4, v = 0 and 1 take the right-half style, 2 and 3 the left-half one. Radius
            // 0.525 puts the text just outside the outline.
            g.AddGraphText(KeyGlyphPlaceholder(v), double(v) / p < 0.5 ? kRightHalfText : kLeftHalfText,
                           0.5 + 0.525 * std::cos(phi), 0.5 + 0.525 * std::sin(phi), 0.0);
        }
    });
}

} // namespace orvan

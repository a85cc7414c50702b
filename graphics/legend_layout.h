#pragma once

// The legend of a graph as it is drawn: its entries, each the legend's text lines set at one
// height (or a free text set right of the plot area, as the charts label their limits) with the
// samples set beside them at that height: the points marked as legend samples and the boxes of
// the legend's bar series. An entry is one thing on the screen: when the window's size makes
// the texts move apart, its samples move with its texts, and it is drawn whole or not at all.

#include <cstddef>
#include <optional>
#include <vector>

#include "graphics/graph.h"
#include "records/missing_value.h"

namespace lumira {

// The row mark of a point drawn as a legend sample.
inline constexpr double kLegendSampleMark = -2.0;

// Bar series of these style magnitudes are the legend's boxes: drawn unclipped and moved with
// the legend.
constexpr bool isLegendBoxStyle(int style)
{
    const int magnitude = style < 0 ? -style : style;
    return (magnitude >= 100 && magnitude <= 999) || magnitude >= 1100;
}

struct LegendEntry {
    double y = 0.0;                 // the height it is set at, in plot units
    double x = 0.0;                 // where its leftmost text is set (without texts: its rightmost sample)
    std::vector<std::size_t> lines; // its text lines (none: samples the legend has no text for)
};

class Legend {
public:
    Legend() = default;
    // The legend of the graph as its texts now read (after the placeholders are filled): its
    // entries top first.
    explicit Legend(const Graph& graph);

    const std::vector<LegendEntry>& entries() const { return entries_; }
    // The entry of a sample set at (x, y) in plot units: the entry at that height whose texts
    // stand right of it; none for a point that is no part of the legend.
    std::optional<std::size_t> entryOf(double x, double y) const;

private:
    std::vector<LegendEntry> entries_;
    double reach_ = 0.0; // how far from an entry's height its samples may stand
};

// Where the last drawing on the screen put the legend's entries, for drawing their samples.
struct LegendDrawing {
    Legend legend;
    std::vector<TextShift> shifts; // per entry: how far it was moved, or left out

    // How far a sample set at (x, y) is drawn from its place: nothing for a sample of an entry
    // left out, no move for a point that is no part of the legend.
    std::optional<TextShift> shiftOf(double x, double y) const;
};

// Calls visit(x, y) for every legend sample of the record, in plot units: each marked point of
// the matrix and of the point arrays, and the middle of each legend box (those with a missing
// coordinate are not drawn and left out).
template <class Visit> void forEachLegendSample(const records::GraphRecord& record, Visit&& sample)
{
    const auto visit = [&](double x, double y) {
        if (!records::isMissing(x) && !records::isMissing(y))
            sample(x, y);
    };
    const auto width = static_cast<std::size_t>(record.rowWidth);
    if (width >= 3)
        for (std::size_t r = 0; r + width <= record.matrix.size(); r += width)
            if (record.matrix[r + width - 1] == kLegendSampleMark)
                visit(record.matrix[r], record.matrix[r + 1]);
    for (std::size_t i = 0; i < record.labels.size() && i < record.x.size() && i < record.y.size(); ++i)
        if (record.labels[i] == kLegendSampleMark)
            visit(record.x[i], record.y[i]);
    std::size_t start = 0;
    for (const records::SeriesEntry& series : record.barSeries) {
        const std::size_t count = static_cast<std::size_t>(series.count < 0 ? -series.count : series.count);
        if (series.style > 0 && isLegendBoxStyle(series.style))
            for (std::size_t i = start; i < start + count && i < record.rectangles.size(); ++i) {
                const records::RectangleEntry& r = record.rectangles[i];
                visit((r.x1 + r.x2) / 2.0, (r.y1 + r.y2) / 2.0);
            }
        start += count;
    }
}

} // namespace lumira

#pragma once

// What the tests read of a built graph: its point series (count, line style and marker of
// each), where a value falls on an axis of its pane, and the texts of one kind it places.

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "records/graph_record.h"
#include "records/pane_graph_record.h"

namespace orvan::test {

struct Series {
    int count, line, marker;
    bool operator==(const Series&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Series& s)
{
    return out << "{" << s.count << "," << s.line << "," << s.marker << "}";
}

inline std::vector<Series> seriesOf(const records::GraphRecord& g)
{
    std::vector<Series> series;
    for (const auto& s : g.pointSeries)
        series.push_back({s.count, s.lineStyle, s.pointStyle});
    return series;
}

// The position of a value on an axis (1 x, 2 y) of the pane's graph, as a fraction of the plot.
inline double along(const records::PaneGraphRecord& g, int axis, double v)
{
    const auto& scale = g.axisScales[static_cast<std::size_t>(axis - 1)];
    return (v - scale.offset) / scale.factor;
}

struct PlacedText {
    std::string text;
    double x = 0, y = 0, z = 0;
};

// The texts of one kind as the pane's record hands them to the engine, with their places.
inline std::vector<PlacedText> textsOfKind(const records::PaneGraphRecord& r, int kind)
{
    std::vector<PlacedText> found;
    std::size_t position = 0;
    for (int h = 0; h < r.elementHeaderCount; ++h) {
        const auto& element = (*r.elementHeaders)[static_cast<std::size_t>(h)];
        for (int i = 0; i < element.lineCount; ++i, ++position) {
            if (element.kind != kind)
                continue;
            const auto& p = (*r.elementCoordinates)[position];
            const auto& line = (*r.elementTexts)[position];
            found.push_back({std::string(line.data(), static_cast<std::size_t>(p.length)), p.x, p.y, p.z});
        }
    }
    return found;
}

} // namespace orvan::test

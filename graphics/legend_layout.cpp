#include "graphics/legend_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>

#include "graphics/text_layout.h"
#include "records/option_limits.h"

namespace lumira {
namespace {

constexpr int kLegendKind = 12;
constexpr int kFreeTextKind = 0;
// Texts set closer in height than this stand on one line (their places are kept to 1e-5).
constexpr double kSameHeight = 1e-4;
// A sample stands just left of its entry's text (its middle within this much of where the text
// starts), where nothing of the plot stands.
constexpr double kSampleReach = 0.12;
// A sample's middle may stand this far right of where its text starts.
constexpr double kSampleOverlap = 0.01;
// Samples whose middles lie this close across stand in one column.
constexpr double kSameColumn = 1e-3;
// How far from its entry's height a sample may stand when the legend has a single line.
constexpr double kSingleLineReach = 0.05;

bool blank(const std::string& text)
{
    return text.find_first_not_of(' ') == std::string::npos;
}

} // namespace

Legend::Legend(const Graph& graph)
{
    const records::GraphRecord& record = graph.record;
    // A graph that shows a marker text draws neither the legend's texts nor its samples.
    if (hasMarkerText(record))
        return;
    const bool flat = !record.threeDimensional();
    const double rightOfPlot = 1.0 + records::kTickGapLimits.read(graph.settings.ticGap) / 1000.0;
    const auto lines = elementLines(record);
    for (std::size_t e = 0; e < lines.size(); ++e) {
        const records::TextElement& element = record.textElements[e];
        const bool freeText = flat && element.kind == kFreeTextKind;
        if (lines[e].hidden || (element.kind != kLegendKind && !freeText))
            continue;
        for (std::size_t line = lines[e].first; line < lines[e].first + lines[e].count; ++line) {
            const records::TextPlacement& p = record.placements[line];
            if ((freeText && !(p.x > rightOfPlot)) || blank(lineTextOf(record, line)) || isMarkerLine(record, line))
                continue;
            const auto same = std::find_if(entries_.begin(), entries_.end(),
                                           [&](const LegendEntry& entry) { return std::abs(entry.y - p.y) < kSameHeight; });
            if (same == entries_.end()) {
                entries_.push_back({p.y, p.x, {line}});
            } else {
                same->lines.push_back(line);
                same->x = std::min(same->x, p.x);
            }
        }
    }
    const auto topFirst = [](const LegendEntry& a, const LegendEntry& b) { return a.y > b.y; };
    std::stable_sort(entries_.begin(), entries_.end(), topFirst);
    double pitch = std::numeric_limits<double>::infinity();
    for (std::size_t k = 1; k < entries_.size(); ++k)
        pitch = std::min(pitch, entries_[k - 1].y - entries_[k].y);
    reach_ = std::isfinite(pitch) ? 0.45 * pitch : kSingleLineReach;

    // Samples beyond the legend's lines (more series than it names) that stand in the column of
    // its samples are entries of their own: they keep their place in the column.
    std::vector<double> columns;
    std::vector<std::pair<double, double>> strays;
    forEachLegendSample(record, [&](double x, double y) {
        if (entryOf(x, y))
            columns.push_back(x);
        else
            strays.emplace_back(x, y);
    });
    bool added = false;
    for (const auto& [x, y] : strays) {
        if (std::none_of(columns.begin(), columns.end(), [&](double c) { return std::abs(c - x) < kSameColumn; }))
            continue;
        const auto same = std::find_if(entries_.begin(), entries_.end(), [&](const LegendEntry& entry) {
            return entry.lines.empty() && std::abs(entry.y - y) < kSameHeight;
        });
        if (same == entries_.end()) {
            entries_.push_back({y, x, {}});
            added = true;
        } else {
            same->x = std::max(same->x, x);
        }
    }
    if (added)
        std::stable_sort(entries_.begin(), entries_.end(), topFirst);
}

std::optional<std::size_t> Legend::entryOf(double x, double y) const
{
    std::optional<std::size_t> nearest;
    double distance = reach_;
    for (std::size_t k = 0; k < entries_.size(); ++k) {
        const LegendEntry& entry = entries_[k];
        const double off = std::abs(y - entry.y);
        if (off > distance || x > entry.x + kSampleOverlap || x < entry.x - kSampleReach)
            continue;
        // A sample-only entry takes only the samples at its own height.
        if (entry.lines.empty() && off >= kSameHeight)
            continue;
        nearest = k;
        distance = off;
    }
    return nearest;
}

std::optional<TextShift> LegendDrawing::shiftOf(double x, double y) const
{
    const std::optional<std::size_t> entry = legend.entryOf(x, y);
    if (!entry || *entry >= shifts.size())
        return TextShift{};
    if (shifts[*entry].leftOut)
        return std::nullopt;
    return shifts[*entry];
}

} // namespace lumira

#include "tests/graphics/graph_layout_check.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "graphics/graph.h"
#include "graphics/lumira.h"
#include "platform/canvas_recording.h"

namespace orvan::test {
namespace {

// The text of a line of the graph as the engine draws it.
std::string lineText(const records::GraphRecord& record, std::size_t line)
{
    const auto& text = record.displayLines[line];
    const double length = record.placements[line].length;
    std::string shown(text.data(), text.size());
    if (length > 0.0)
        shown.resize(static_cast<std::size_t>(std::min<double>(length, text.size())));
    shown.erase(shown.find_last_not_of(' ') + 1);
    return shown;
}

// The kind of element each text line belongs to.
std::vector<std::pair<int, std::string>> linesByKind(const records::GraphRecord& record)
{
    std::vector<std::pair<int, std::string>> lines;
    const std::size_t filled = std::min({static_cast<std::size_t>(std::max(record.textLineCount, 0)),
                                         record.displayLines.size(), record.placements.size()});
    std::size_t line = 0;
    for (const auto& element : record.textElements)
        for (int k = 0; k < std::abs(element.lineCount) && line < filled; ++k, ++line)
            lines.emplace_back(element.kind, lineText(record, line));
    return lines;
}

// A drawn title may have been cut and ended with "...".
bool drawnAs(std::string_view drawn, std::string_view line)
{
    const auto trimmed = [](std::string_view s) {
        const auto first = s.find_first_not_of(' ');
        return first == std::string_view::npos ? std::string_view{}
                                               : s.substr(first, s.find_last_not_of(' ') - first + 1);
    };
    drawn = trimmed(drawn);
    line = trimmed(line);
    if (drawn == line)
        return true;
    return drawn.size() > 3 && drawn.ends_with("...") && line.starts_with(drawn.substr(0, drawn.size() - 3));
}

// The box of a drawn text: its extent as the canvas measured it for the engine's layout.
platform::Rect boxOf(const platform::Primitive& p, platform::Canvas& measuring)
{
    platform::Font upright = p.font;
    upright.escapement = 0;
    measuring.selectFont(upright);
    const platform::Size extent = measuring.textExtent(p.text);
    const int w = extent.width;
    const int h = extent.height;
    const platform::Point at = p.points.empty() ? platform::Point{} : p.points.front();
    if (p.font.escapement != 0) {
        // Turned a quarter counterclockwise and hung from its top left: it runs upwards.
        return {at.x, at.y - w, at.x + h, at.y};
    }
    platform::Rect box;
    box.left = p.textAlign.horizontal == platform::HAlign::Left     ? at.x
               : p.textAlign.horizontal == platform::HAlign::Centre ? at.x - w / 2
                                                                    : at.x - w;
    box.right = box.left + w;
    box.top = p.textAlign.vertical == platform::VAlign::Top ? at.y : at.y - h;
    box.bottom = box.top + h;
    return box;
}

bool overlap(const platform::Rect& a, const platform::Rect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::string describe(const DrawnText& t)
{
    return "\"" + t.text + "\" (kind " + std::to_string(t.kind) + ", " + std::to_string(t.box.left) + "," +
           std::to_string(t.box.top) + " to " + std::to_string(t.box.right) + "," + std::to_string(t.box.bottom) + ")";
}

} // namespace

std::vector<DrawnText> drawnTexts(int graphNumber, platform::Size size)
{
    platform::RecordingCanvas canvas(platform::DeviceCaps::forSize(size.width, size.height));
    lumira::Redraw(graphNumber, nullptr, canvas, 1.0, 0, nullptr, 0);
    const lumira::Graph* graph = lumira::GetGraphPointer(graphNumber);
    const auto lines = graph ? linesByKind(graph->record) : std::vector<std::pair<int, std::string>>{};
    std::vector<DrawnText> texts;
    std::size_t next = 0;
    for (const platform::Primitive& p : canvas.primitives()) {
        if (p.kind != platform::PrimitiveKind::Text || p.text.find_first_not_of(' ') == std::string::npos)
            continue;
        DrawnText t{p.text, 0, boxOf(p, canvas)};
        for (std::size_t k = next; k < lines.size(); ++k)
            if (drawnAs(p.text, lines[k].second)) {
                t.kind = lines[k].first;
                next = k + 1;
                break;
            }
        texts.push_back(t);
    }
    return texts;
}

std::vector<std::string> layoutFaults(int graphNumber, platform::Size size)
{
    std::vector<std::string> faults;
    const std::vector<DrawnText> texts = drawnTexts(graphNumber, size);
    const lumira::Graph* graph = lumira::GetGraphPointer(graphNumber);
    if (!graph)
        return {"no graph"};
    // A message drawn in place of the graph is all there is.
    if (std::any_of(graph->record.textElements.begin(), graph->record.textElements.end(),
                    [](const records::TextElement& e) { return e.kind == 20; }))
        return {};

    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            if (overlap(texts[i].box, texts[j].box))
                faults.push_back(describe(texts[i]) + " overlaps " + describe(texts[j]));

    const platform::Rect pane{0, 0, size.width, size.height};
    for (const DrawnText& t : texts)
        if (t.box.left < pane.left || t.box.top < pane.top || t.box.right > pane.right || t.box.bottom > pane.bottom)
            faults.push_back(describe(t) + " leaves the pane");

    // The plot area of a flat graph, with the gap around it.
    const auto& s = graph->settings;
    if (!graph->record.threeDimensional() && s.secondAxis.equalScale == 0 && s.port.width != 0.0 &&
        s.port.height != 0.0) {
        const double g = 0.001 * s.ticGap;
        const auto x = [&](double v) {
            return static_cast<int>(std::lround((v - s.port.left) / s.port.width * size.width));
        };
        const auto y = [&](double v) {
            return static_cast<int>(std::lround((1.0 - (v - s.port.bottom) / s.port.height) * size.height));
        };
        const platform::Rect plot{x(-g), y(1.0 + g), x(1.0 + g), y(-g)};
        for (const DrawnText& t : texts)
            if ((t.kind == 1 || t.kind == 2) && overlap(t.box, plot))
                faults.push_back(describe(t) + " lies on the plot");
    }
    return faults;
}

} // namespace orvan::test

#include "graphics/text_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "graphics/plot_elements.h"

namespace lumira {
namespace {

// The code characters of placeholders {1} to {$}: character k stands for string k.
constexpr std::string_view kPlaceholderCodes = "123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz&@$";

// Metafiles have no device to measure with: a character counts 8 units each way.
constexpr int kEstimatedCharacter = 8;

std::string faceOf(const char* name, std::size_t size)
{
    return std::string(name, std::find(name, name + size, '\0'));
}

bool allBlank(std::string_view text)
{
    return text.find_first_not_of(' ') == std::string_view::npos;
}

int lengthOf(double length)
{
    if (!(length > 0.0))
        return 0;
    return static_cast<int>(std::min<double>(length, records::kTextLineLength));
}

platform::TextAlign alignmentOf(int refPosition, bool rotated)
{
    using platform::HAlign;
    using platform::VAlign;
    if (rotated)
        return {HAlign::Left, VAlign::Top};
    switch (refPosition) {
    case 0:
    case 3:
        return {HAlign::Left, VAlign::Bottom};
    case 2:
    case 5:
        return {HAlign::Right, VAlign::Bottom};
    case 6:
        return {HAlign::Left, VAlign::Top};
    case 7:
        return {HAlign::Centre, VAlign::Top};
    case 8:
        return {HAlign::Right, VAlign::Top};
    default:
        return {HAlign::Centre, VAlign::Bottom};
    }
}

// Sizes and offsets of one line, from the extent of its text.
void placeLine(Graph& graph, std::size_t line, int kind, const TextLook& look, double width, double height,
               bool oemFont, const LayoutConditions& conditions)
{
    const RenderState& render = conditions.render;
    const auto& s = graph.settings;
    auto& p = graph.record.placements[line];
    double dx = 0.0;
    double dy = 0.0;
    if (look.font.angle != 0) {
        if (oemFont)
            std::swap(width, height);
        if (render.textScaleRatio != 1.0) {
            width *= render.textScaleRatio;
            height /= render.textScaleRatio;
        }
        p.width = height;
        p.height = -width;
        const int e = 8 - look.refPosition;
        dx = -0.5 * height * (e / 3);
        dy = (e % 3) * 0.5 * width;
        if (kind == 6 && (s.frameOn == 2 || s.frameOn == 3)) {
            dx += -0.5 * height;
            dy += 0.5 * width;
            if (render.printing())
                dx += render.outputMode == 1 ? -0.25 * height : 0.25 * height;
        }
    } else {
        p.width = width;
        p.height = height;
        if (look.refPosition >= 3 && look.refPosition <= 5)
            dy = height / 2;
    }
    if (render.printing() && (kind == 4 || (kind == 15 && p.x > 1.0))) {
        if (render.outputMode == 1) {
            dx *= 2;
        } else {
            dx /= render.textScaleRatio;
            if (render.hPageScale < render.vPageScale)
                dx *= render.hPageScale;
        }
    }
    p.xOffset = dx;
    p.yOffset = dy;
}

// Measures the lines of one element or a single line of it (only set).
void measureElement(Graph& graph, const records::TextElement& element, const ElementLines& lines,
                    platform::Canvas& measuring, const LayoutConditions& conditions, std::size_t only = SIZE_MAX)
{
    const auto& s = graph.settings;
    const TextLook look = textLookOf(element, s, graph.record.threeDimensional());
    const platform::Font font = fontOfLook(look, s.windowHeight, s.port.height, conditions.render);
    if (measuring.state().font != font)
        measuring.selectFont(font);
    const bool oemFont = font.charSet == platform::kOemCharSet;
    for (std::size_t line = lines.first; line < lines.first + lines.count; ++line) {
        if (only != SIZE_MAX && line != only)
            continue;
        const std::string text = lineTextOf(graph.record, line);
        double width = 0.0;
        double height = 0.0;
        if (conditions.metafileMode) {
            width = kEstimatedCharacter * static_cast<double>(text.size());
            height = kEstimatedCharacter;
        } else {
            const platform::Size extent = measuring.textExtent(text);
            width = extent.width;
            height = extent.height;
        }
        placeLine(graph, line, element.kind, look, width, height, oemFont, conditions);
    }
}

// The template with every placeholder replaced by its string (an empty one by a blank), cut to
// the length of a line; an empty optional when it holds no opening brace.
std::optional<std::string> expandTemplate(const records::GraphRecord& record, std::size_t line)
{
    // The template's own length: the placement's length is the shown line's, which the first
    // substitution has already changed.
    const auto& tmpl = record.lineTemplates[line];
    const std::string_view whole(tmpl.data(), tmpl.size());
    const std::size_t used = whole.find_last_not_of(' ') + 1;
    const std::string_view text(tmpl.data(), used);
    if (text.find('{') == std::string_view::npos)
        return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t code = i + 2 < text.size() && text[i] == '{' && text[i + 2] == '}'
                                     ? kPlaceholderCodes.find(text[i + 1])
                                     : std::string_view::npos;
        if (code == std::string_view::npos) {
            out += text[i];
            continue;
        }
        const int length = std::clamp(record.substitutionLengths[code], 0, records::kTextLineLength);
        if (length == 0)
            out += ' ';
        else
            out.append(record.substitutions[code].data(), static_cast<std::size_t>(length));
        i += 2;
    }
    if (out.size() > static_cast<std::size_t>(records::kTextLineLength))
        out.resize(records::kTextLineLength);
    return out;
}

}  // namespace

TextLook textLookOf(const records::TextElement& element, const records::GraphSettings& s, bool threeD)
{
    TextLook look;
    const int kind = element.kind;
    if (kind <= 0) {
        look.font = {element.fontStyle, element.size, element.angle,
                     faceOf(element.faceName.data(), element.faceName.size())};
        look.colour = element.color;
        look.refPosition = element.refPosition;
        return look;
    }
    const auto k = static_cast<std::size_t>(std::min(kind, 20) - 1);
    look.font = {s.textStyles[k], s.textSizes[k], s.textAngles[k],
                 faceOf(s.faceNames[k].data(), s.faceNames[k].size())};
    look.colour = s.textColors[k];
    look.refPosition = s.refPositions[k];
    if (kind == 6 && (s.frameOn == 2 || s.frameOn == 3))
        look.font.angle = 90;
    if (kind == 4 && threeD)
        look.font.angle = s.extraTextAngle;
    if (threeD && (kind == 4 || kind == 7 || kind == 10))
        look.refPosition = 3;
    if (!threeD && (kind == 5 || kind == 8 || kind == 11))
        look.refPosition = 1;
    return look;
}

platform::Font fontOfLook(const TextLook& look, int windowHeight, double portHeight, const RenderState& render)
{
    return makeFont(look.font, windowHeight, portHeight, render.printing(), render.vPageScale);
}

std::vector<ElementLines> elementLines(const records::GraphRecord& record)
{
    std::vector<ElementLines> lines;
    const auto filled =
        static_cast<std::size_t>(std::clamp<std::int32_t>(record.textLineCount, 0, record.textLineCapacity()));
    const std::size_t limit = std::min({filled, record.placements.size(), record.lineTemplates.size()});
    std::size_t first = 0;
    for (const auto& element : record.textElements) {
        const std::size_t wanted = static_cast<std::size_t>(std::abs(static_cast<std::int64_t>(element.lineCount)));
        const std::size_t count = std::min(wanted, limit - first);
        lines.push_back({first, count, element.lineCount < 0});
        first += count;
    }
    return lines;
}

std::string lineTextOf(const records::GraphRecord& record, std::size_t line)
{
    const auto& text = record.displayLines[line];
    const int length = lengthOf(record.placements[line].length);
    if (length > 0)
        return std::string(text.data(), static_cast<std::size_t>(length));
    std::string whole(text.data(), text.size());
    whole.erase(whole.find_last_not_of(' ') + 1);
    return whole;
}

bool isMarkerLine(const records::GraphRecord& record, std::size_t line)
{
    if (record.placements[line].length != 2.0)
        return false;
    const auto& text = record.displayLines[line];
    return text[0] == '~' && text[1] == '~' && allBlank(std::string_view(text.data() + 2, text.size() - 2));
}

bool hasMarkerText(const records::GraphRecord& record)
{
    const auto lines = elementLines(record);
    for (std::size_t e = 0; e < lines.size(); ++e) {
        if (record.textElements[e].kind != 12)
            continue;
        for (std::size_t line = lines[e].first; line < lines[e].first + lines[e].count; ++line)
            if (isMarkerLine(record, line))
                return true;
    }
    return false;
}

void measureTexts(Graph& graph, platform::Canvas& measuring, const LayoutConditions& conditions)
{
    graph.settings.layoutNeeded = 0;
    const auto lines = elementLines(graph.record);
    const platform::Font previous = measuring.state().font;
    for (std::size_t e = 0; e < lines.size(); ++e)
        measureElement(graph, graph.record.textElements[e], lines[e], measuring, conditions);
    measuring.selectFont(previous);
}

void substituteTexts(Graph& graph, platform::Canvas& measuring, const LayoutConditions& conditions)
{
    auto& record = graph.record;
    const auto lines = elementLines(record);
    const platform::Font previous = measuring.state().font;
    for (std::size_t e = 0; e < lines.size(); ++e) {
        for (std::size_t line = lines[e].first; line < lines[e].first + lines[e].count; ++line) {
            const auto expanded = expandTemplate(record, line);
            if (!expanded)
                continue;
            auto& shown = record.displayLines[line];
            shown.fill(' ');
            std::copy(expanded->begin(), expanded->end(), shown.begin());
            record.placements[line].length = static_cast<double>(expanded->size());
            measureElement(graph, record.textElements[e], lines[e], measuring, conditions, line);
        }
    }
    measuring.selectFont(previous);
}

void drawTexts(PlotContext& ctx, bool measuringFlag)
{
    const auto& record = ctx.record();
    const auto& s = ctx.settings();
    const RenderState& render = ctx.render;
    const auto lines = elementLines(record);
    for (std::size_t e = 0; e < lines.size(); ++e) {
        const auto& element = record.textElements[e];
        if (lines[e].hidden || (element.kind == 12 && ctx.markerText))
            continue;
        const TextLook look = textLookOf(element, s, ctx.threeD());
        const bool rotated = look.font.angle != 0;
        ctx.objects.font(fontOfLook(look, s.windowHeight, s.port.height, render));
        ctx.objects.textColour(look.colour);
        ctx.canvas().setTextAlign(alignmentOf(look.refPosition, rotated));
        const int thinning =
            element.kind >= 6 && element.kind <= 8 ? s.thinning[static_cast<std::size_t>(element.kind - 6)] : 0;
        for (std::size_t line = lines[e].first; line < lines[e].first + lines[e].count; ++line) {
            const std::string text = lineTextOf(record, line);
            if (allBlank(text) || isMarkerLine(record, line))
                continue;
            if (thinning > 0 && (line - lines[e].first) % static_cast<std::size_t>(thinning + 1) != 0)
                continue;
            const auto& p = record.placements[line];
            const platform::Point anchor = ctx.threeD() && element.kind != 12 ? ctx.projector.project({p.x, p.y, p.z})
                                                                              : ctx.projector.projectFlat(p.x, p.y);
            double dy = p.yOffset;
            if (rotated && render.printing()) {
                if (render.mapping.xFactor != 0.0)
                    dy = dy / render.mapping.xFactor * render.mapping.yFactor;
                if (measuringFlag)
                    dy *= 0.6;
            }
            ctx.canvas().textOut({anchor.x + deviceCoordinate(p.xOffset), anchor.y + deviceCoordinate(dy)}, text);
        }
    }
}

}  // namespace lumira

#include "graphics/text_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <functional>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

#include "graphics/engine.h"
#include "graphics/plot_elements.h"
#include "graphics/plot_room.h"
#include "graphics/text_arrangement.h"
#include "platform/resource_module.h"
#include "records/option_limits.h"

namespace lumira {
namespace {

// The code characters of placeholders {1} to {$}: character k stands for string k.
constexpr std::string_view kPlaceholderCodes = "123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz&@$";

// "Legend: no room": said where a legend had to be left out.
constexpr int kLegendLeftOutString = 3456;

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

// Window pixels per plot unit that texts are sized by: the smaller of the two scales.
double textUnit(const records::GraphSettings& s)
{
    const double vertical = s.port.height != 0.0 ? s.windowHeight / s.port.height : 0.0;
    const double horizontal = s.port.width != 0.0 ? s.windowWidth / s.port.width : 0.0;
    if (vertical <= 0.0 || horizontal <= 0.0)
        return std::max(vertical, horizontal);
    return std::min(vertical, horizontal);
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

platform::Rect windowRect(const records::GraphSettings& s, const RenderState& render)
{
    const DeviceMapping& m = render.mapping;
    return {deviceCoordinate(m.xOffset), deviceCoordinate(m.yOffset),
            deviceCoordinate(m.xOffset + s.windowWidth * m.xFactor),
            deviceCoordinate(m.yOffset + s.windowHeight * m.yFactor)};
}

struct FittedTitle {
    std::string text;
    int height = 0;
    int shift = 0; // to the right
    int drop = 0;  // downwards
};

// A title too wide for its window: the font goes down as far as a readable size, then the text
// is cut, marked with "...", and the whole title is moved inside the window, as is a title that a
// low window would clip at its top or bottom. widthOf measures a text at a font height.
FittedTitle fitTitle(const std::string& text, const platform::Rect& box, int height, platform::TextAlign align,
                     const platform::Rect& window, const std::function<int(const std::string&, int)>& widthOf)
{
    constexpr int kMargin = 2;
    constexpr std::string_view kCut = "...";
    FittedTitle fitted{text, height, 0};
    const int room = window.width() - 2 * kMargin;
    int width = widthOf(text, height);
    if (room <= 0 || width <= 0 || height <= 0)
        return fitted;
    const int readable = std::min(readableTextHeight(), height);
    if (width > room) {
        fitted.height = std::max(readable, static_cast<int>(static_cast<double>(height) * room / width));
        width = widthOf(text, fitted.height);
        while (width > room && fitted.height > readable)
            width = widthOf(text, --fitted.height);
    }
    if (width > room) {
        std::string kept = text;
        while (!kept.empty() && widthOf(kept + std::string(kCut), fitted.height) > room)
            kept.pop_back();
        fitted.text = kept + std::string(kCut);
        width = widthOf(fitted.text, fitted.height);
    }
    // The box of the fitted title about the point the title was placed at.
    const int left = align.horizontal == platform::HAlign::Left     ? box.left
                     : align.horizontal == platform::HAlign::Centre ? (box.left + box.right) / 2 - width / 2
                                                                    : box.right - width;
    if (left < window.left + kMargin)
        fitted.shift = window.left + kMargin - left;
    else if (left + width > window.right - kMargin)
        fitted.shift = window.right - kMargin - (left + width);
    // The box's height at the fitted font, from the edge the title hangs from or stands on.
    const int tall = (box.bottom - box.top) * fitted.height / height;
    const int top = align.vertical == platform::VAlign::Top ? box.top : box.bottom - tall;
    if (top < window.top)
        fitted.drop = window.top - top;
    else if (top + tall > window.bottom)
        fitted.drop = std::max(window.bottom - (top + tall), window.top - top);
    return fitted;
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
        // Counted wide: a stored anchor code may be any word.
        const std::int64_t e = 8 - std::int64_t{look.refPosition};
        dx = -0.5 * height * static_cast<double>(e / 3);
        dy = static_cast<double>(e % 3) * 0.5 * width;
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
    const platform::Font font = fontOfLook(look, s, conditions.render);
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

// The text with every placeholder replaced by its string (an empty one by a blank). A string
// that itself holds placeholders (a title line "Residual Plot for {4}") has them replaced too, a
// few levels deep, so that a line that names itself cannot go on for ever.
std::string expandPlaceholders(const records::GraphRecord& record, std::string_view text, int depth)
{
    constexpr int kDeepest = 3;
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
        const std::string_view substitution(record.substitutions[code].data(), static_cast<std::size_t>(length));
        if (length == 0)
            out += ' ';
        else if (depth < kDeepest && substitution.find('{') != std::string_view::npos)
            out += expandPlaceholders(record, substitution, depth + 1);
        else
            out += substitution;
        i += 2;
    }
    return out;
}

// The template with its placeholders replaced, cut to the length of a line; an empty optional
// when it holds no opening brace.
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
    std::string out = expandPlaceholders(record, text, 0);
    if (out.size() > static_cast<std::size_t>(records::kTextLineLength))
        out.resize(records::kTextLineLength);
    return out;
}

} // namespace

TextLook textLookOf(const records::TextElement& element, const records::GraphSettings& s, bool threeD)
{
    TextLook look;
    const int kind = element.kind;
    if (kind <= 0) {
        look.font = {element.fontStyle, element.size, records::kTextAngleLimits.read(element.angle),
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
    look.font.angle = records::kTextAngleLimits.read(look.font.angle);
    if (threeD && (kind == 4 || kind == 7 || kind == 10))
        look.refPosition = 3;
    if (!threeD && (kind == 5 || kind == 8 || kind == 11))
        look.refPosition = 1;
    return look;
}

platform::Font fontOfLook(const TextLook& look, const records::GraphSettings& s, const RenderState& render)
{
    platform::Font font = makeFont(look.font, s.windowHeight, s.port.height, render.printing(), render.vPageScale);
    if (render.printing())
        return font;
    const double height = look.font.size * textUnit(s) / 100.0;
    font.height = std::max(static_cast<int>(std::clamp(height, 0.0, 32767.0)), readableTextHeight());
    return font;
}

int readableTextHeight()
{
    const records::GraphSettings& profile = engine().firstBlock;
    int smallest = 0;
    for (const std::int32_t size : profile.textSizes)
        if (size > 0 && (smallest == 0 || size < smallest))
            smallest = size;
    return static_cast<int>(std::lround(smallest * textUnit(profile) / 100.0));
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

struct FittedAside {
    int height = 0;
    int shift = 0; // to the right
};

// A left-aligned text beside the plot that would run past the window's right edge: the font goes
// down as far as a readable size so that the text ends inside the window; what still does not fit
// is moved left.
FittedAside fitAside(int left, int height, const platform::Rect& window, const std::function<int(int)>& widthOf)
{
    constexpr int kMargin = 2;
    FittedAside fitted{height, 0};
    const int room = window.right - kMargin - left;
    int width = widthOf(height);
    if (width <= 0 || height <= 0 || width <= room)
        return fitted;
    const int readable = std::min(readableTextHeight(), height);
    if (room > 0) {
        fitted.height = std::max(readable, static_cast<int>(static_cast<double>(height) * room / width));
        width = widthOf(fitted.height);
        while (width > room && fitted.height > readable)
            width = widthOf(--fitted.height);
    } else {
        fitted.height = readable;
        width = widthOf(readable);
    }
    if (width > room)
        fitted.shift = std::max(window.right - kMargin - (left + width), window.left + kMargin - left);
    return fitted;
}

namespace {

// The legend's entries as the arrangement takes them, those with anything to draw: their texts
// among those placed and the boxes their samples take where they are set. placeOf gives each
// entry of the legend its place among them (SIZE_MAX: none).
std::vector<LegendPlace> legendPlaces(const PlotContext& ctx, const Legend& legend,
                                      const std::vector<PlacedText>& placed, std::vector<std::size_t>& placeOf)
{
    const auto& entries = legend.entries();
    std::vector<std::size_t> placedLine(ctx.record().placements.size(), SIZE_MAX);
    for (std::size_t i = 0; i < placed.size(); ++i)
        if (placed[i].line < placedLine.size())
            placedLine[placed[i].line] = i;
    std::vector<LegendPlace> candidates(entries.size());
    for (std::size_t k = 0; k < entries.size(); ++k) {
        candidates[k].y = entries[k].y;
        for (const std::size_t line : entries[k].lines)
            if (line < placedLine.size() && placedLine[line] != SIZE_MAX)
                candidates[k].texts.push_back(placedLine[line]);
    }
    for (const SampleSite& site : legendSampleSites(ctx))
        if (const auto k = legend.entryOf(site.x, site.y))
            candidates[*k].samples.push_back(site.box);
    std::vector<LegendPlace> places;
    placeOf.assign(entries.size(), SIZE_MAX);
    for (std::size_t k = 0; k < entries.size(); ++k)
        if (!candidates[k].texts.empty() || !candidates[k].samples.empty()) {
            placeOf[k] = places.size();
            places.push_back(std::move(candidates[k]));
        }
    return places;
}

// Labels a pane sets under the plot in two rows, every second one lower so that long names keep
// apart: where the window's text is taller than the step between the rows, the lower row stands
// a line under the upper one, or the two would cross and every label of one row be thinned out.
void keepStaggeredRowsApart(std::vector<platform::Point>& spots, const std::vector<char>& blank, int line)
{
    constexpr int kSameRow = 2; // pixels within which labels count as set at one height
    std::optional<int> rows[2];
    for (std::size_t k = 0; k < spots.size(); ++k) {
        if (blank[k])
            continue;
        std::optional<int>& row = rows[k % 2];
        if (row && std::abs(*row - spots[k].y) > kSameRow)
            return; // not two rows of alternate labels
        row = row.value_or(spots[k].y);
    }
    if (!rows[0] || !rows[1] || std::abs(*rows[0] - *rows[1]) <= kSameRow)
        return;
    const std::size_t lower = *rows[1] > *rows[0] ? 1 : 0;
    const int step = std::abs(*rows[1] - *rows[0]);
    if (step > line)
        return;
    for (std::size_t k = lower; k < spots.size(); k += 2)
        spots[k].y += line + 1 - step;
}

} // namespace

TextPlan planTexts(PlotContext& ctx, bool measuringFlag)
{
    TextPlan plan;
    const auto& record = ctx.record();
    const auto& s = ctx.settings();
    const RenderState& render = ctx.render;
    const auto lines = elementLines(record);
    const bool screen = !render.printing();
    const platform::Rect window = windowRect(s, render);
    const TextMeasure measure = [&](const std::string& text, const platform::Font& font) {
        ctx.objects.font(font);
        return ctx.canvas().textExtent(text);
    };

    // Every line to be drawn, where its element's look and its place put it.
    std::vector<PlacedText>& placed = plan.placed;
    std::vector<records::ColorRef>& colours = plan.colours;
    std::vector<platform::Point> laid;
    // The legend's texts and samples move as one: a legend text too long for the window is made
    // smaller here, moved with its entry below.
    if (screen)
        plan.legend.legend = Legend(ctx.graph);
    std::vector<bool> legendLine(record.placements.size(), false);
    for (const LegendEntry& entry : plan.legend.legend.entries())
        for (const std::size_t line : entry.lines)
            if (line < legendLine.size())
                legendLine[line] = true;
    for (std::size_t e = 0; e < lines.size(); ++e) {
        const auto& element = record.textElements[e];
        if (lines[e].hidden || (element.kind == 12 && ctx.markerText))
            continue;
        const TextLook look = textLookOf(element, s, ctx.threeD());
        const bool tickLabels = element.kind >= 6 && element.kind <= 8;
        const bool rotated = look.font.angle != 0;
        platform::Font font = fontOfLook(look, s, render);
        const platform::TextAlign align = alignmentOf(look.refPosition, rotated);
        const bool centred = !rotated && look.refPosition >= 3 && look.refPosition <= 5;
        // Where each line stands and whether it shows anything. The texts themselves are made when
        // first needed: tick labels on the screen only when the search for their step below
        // compares them or they are drawn (of the thousands under a dendrogram's leaves, a small
        // part); every other line at once and in order, measured as it is made.
        const std::size_t count = lines[e].count;
        std::vector<platform::Point> spots(count);
        std::vector<platform::Point> places(count);
        std::vector<char> blank(count, 0);
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t line = lines[e].first + k;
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
            spots[k] = {anchor.x + deviceCoordinate(p.xOffset), anchor.y + deviceCoordinate(dy)};
            places[k] = anchor;
            blank[k] = allBlank(lineTextOf(record, line)) || isMarkerLine(record, line);
        }
        // Names beside a vertical axis (the effects of a Pareto chart, one beside each bar) that
        // stand closer than their line become smaller, to three quarters of the readable size,
        // before any is left out: each names its own bar, which a thinned axis of numbers does not.
        if (screen && !rotated && (element.kind == 7 || element.kind == 14) && count > 1) {
            int pitch = std::numeric_limits<int>::max();
            bool names = false;
            std::optional<int> previous;
            for (std::size_t k = 0; k < count; ++k) {
                if (blank[k])
                    continue;
                names = names || wordyText(lineTextOf(record, lines[e].first + k));
                if (previous)
                    pitch = std::min(pitch, std::abs(spots[k].y - *previous));
                previous = spots[k].y;
            }
            const int readable = std::min(readableTextHeight() * 3 / 4, font.height);
            if (names && pitch < std::numeric_limits<int>::max())
                while (font.height > readable && measure(std::string(), font).height >= pitch)
                    --font.height;
        }
        if (screen && element.kind == 6 && !rotated && !ctx.threeD() && count > 2)
            keepStaggeredRowsApart(spots, blank, measure(std::string(), font).height);
        constexpr std::size_t kNotMade = SIZE_MAX;
        std::deque<PlacedText> texts; // a text made later leaves the others where they are
        std::vector<std::size_t> madeAt(count, kNotMade);
        const auto textAt = [&](std::size_t k) -> PlacedText& {
            if (madeAt[k] != kNotMade)
                return texts[madeAt[k]];
            madeAt[k] = texts.size();
            const std::size_t line = lines[e].first + k;
            const auto& p = record.placements[line];
            PlacedText& t = texts.emplace_back();
            t.kind = element.kind;
            t.line = line;
            t.font = font;
            t.lookHeight = font.height;
            t.align = align;
            t.centred = centred;
            t.rotated = rotated;
            t.at = spots[k];
            t.anchor = places[k];
            // What is placed on the plot area (not what the window's size lays over it). A slice's
            // share set in a corner of the frame, outside its pie, stands beside the pie as those
            // set beyond the frame do: moved in, it would lie on the slices.
            const double g = 0.001 * records::kTickGapLimits.read(s.ticGap);
            t.setOnPlot = !ctx.threeD() && p.x > -g && p.x < 1.0 + g && p.y > -g && p.y < 1.0 + g &&
                          !(isItemLabel(element.kind) && besideThePie(record, p.x, p.y));
            if (blank[k])
                return t;
            t.text = lineTextOf(record, line);
            // Blanks after a text set by its left end show nothing, and would make it seem wider
            // than it is (a legend's labels are kept blank-padded).
            if (screen && align.horizontal == platform::HAlign::Left && !rotated)
                t.text.erase(t.text.find_last_not_of(' ') + 1);
            if (screen && !tickLabels) // tick labels are measured when their thinning needs them
                t.extent = measure(t.text, font);
            else if (!screen)
                t.extent = rotated ? platform::Size{static_cast<int>(std::lround(std::fabs(p.height))),
                                                    static_cast<int>(std::lround(std::fabs(p.width)))}
                                   : platform::Size{static_cast<int>(std::lround(std::fabs(p.width))),
                                                    static_cast<int>(std::lround(std::fabs(p.height)))};
            return t;
        };
        if (!screen || !tickLabels)
            for (std::size_t k = 0; k < count; ++k)
                textAt(k);

        // Names under a flat plot set in two rows, every second one lower (a control chart's
        // subgroups): each row is thinned on its own, so that a row keeps every label it has room
        // for whatever the other holds.
        std::size_t rows = 1;
        if (screen && tickLabels && element.kind == 6 && !rotated && !ctx.threeD() && count > 2 && s.thinning[0] <= 0) {
            std::optional<int> at[2];
            bool two = true;
            for (std::size_t k = 0; k < count && two; ++k) {
                if (blank[k])
                    continue;
                std::optional<int>& y = at[k % 2];
                two = !y || std::abs(*y - spots[k].y) <= 2;
                y = y.value_or(spots[k].y);
            }
            if (two && at[0] && at[1] && std::abs(*at[0] - *at[1]) > 2)
                rows = 2;
        }
        // Names under the axis (a chart's subgroups, a bar's category) that run into each other
        // become smaller together, to three quarters of the readable size, before any is left out:
        // each names its own item, which a thinned axis of numbers does not.
        constexpr std::size_t kMostNamesMadeSmaller = 200;
        if (screen && tickLabels && element.kind == 6 && !rotated && count > 1 && count <= kMostNamesMadeSmaller) {
            bool names = false;
            for (std::size_t k = 0; k < count && !names; ++k)
                names = !blank[k] && wordyText(lineTextOf(record, lines[e].first + k));
            const int least = std::min(readableTextHeight() * 3 / 4, font.height);
            // The boxes of a row's labels at a font height.
            const auto rowBoxes = [&](std::size_t row, int height) {
                platform::Font sized = font;
                sized.height = height;
                std::vector<platform::Rect> boxes;
                for (std::size_t k = row; k < count; k += rows)
                    if (!blank[k]) {
                        PlacedText t;
                        t.align = align;
                        t.at = spots[k];
                        t.extent = measure(lineTextOf(record, lines[e].first + k), sized);
                        boxes.push_back(boxOf(t));
                    }
                return boxes;
            };
            const auto allStand = [&](int height) {
                for (std::size_t row = 0; row < rows; ++row)
                    if (clearStep(rowBoxes(row, height), 1) != 1)
                        return false;
                return true;
            };
            if (names && !allStand(font.height)) {
                int height = font.height;
                while (height > least && !allStand(height))
                    --height;
                font.height = height;
            }
        }
        const std::int32_t thinning = tickLabels ? s.thinning[static_cast<std::size_t>(element.kind - 6)] : 0;
        int step = 1 + records::kTickThinningLimits.read(thinning);
        std::vector<bool> kept(rows == 2 ? count : 0, false);
        // Labels of the ticks that would run into each other: every second one, third, ...
        // A label is measured only when the search for the step compares its box or it is
        // drawn: of the thousands under a dendrogram's leaves, a small part.
        std::vector<bool> measured(count, false);
        int upright = font.height;
        const auto measureLabel = [&](std::size_t k) {
            if (measured[k])
                return;
            measured[k] = true;
            PlacedText& t = textAt(k);
            t.extent = measure(t.text, font);
            if (upright < font.height) {
                // Still hung from the end at the axis, about the same middle.
                const platform::Rect old = boxOf(t);
                t.font.height = upright;
                t.extent = measure(t.text, t.font);
                t.at = {(old.left + old.right) / 2 - t.extent.height / 2, old.top + t.extent.width};
            }
        };
        if (screen && tickLabels) {
            // Upright labels (names under a dendrogram's leaves) that stand closer than their line
            // first become smaller, as far as a readable size.
            if (rotated && count > 1) {
                int pitch = std::numeric_limits<int>::max();
                for (std::size_t k = 1; k < count; ++k)
                    pitch = std::min(pitch, std::abs(spots[k].x - spots[k - 1].x));
                upright = std::max(std::min(readableTextHeight(), font.height), pitch * 4 / 5);
            }
            std::vector<std::size_t> shown;
            for (std::size_t k = 0; k < count; k += static_cast<std::size_t>(step))
                if (!blank[k])
                    shown.push_back(k);
            if (rows == 2) {
                // Each row keeps every label clear of the last one it keeps (a quarter of a line
                // apart side by side), from the left; but where the window's foot will press the
                // lower row up onto the upper one, the rows are thinned as one, every so many labels
                // taking turns between them.
                std::optional<platform::Rect> rowBox[2];
                for (std::size_t k = 0; k < count; ++k)
                    if (!blank[k] && !rowBox[k % 2]) {
                        measureLabel(k);
                        rowBox[k % 2] = boxOf(textAt(k));
                    }
                bool pressed = false;
                int pushed = 0;
                std::size_t lowerRow = 1;
                if (rowBox[0] && rowBox[1]) {
                    lowerRow = rowBox[0]->top <= rowBox[1]->top ? 1 : 0;
                    const platform::Rect& upper = *rowBox[1 - lowerRow];
                    const platform::Rect& lower = *rowBox[lowerRow];
                    pushed = std::max(0, lower.bottom - (window.bottom - kTextMargin));
                    pressed = lower.top - pushed < upper.bottom + 1;
                }
                if (pressed) {
                    std::vector<std::size_t> ks;
                    std::vector<platform::Rect> boxes;
                    for (std::size_t k = 0; k < count; ++k)
                        if (!blank[k]) {
                            measureLabel(k);
                            platform::Rect box = boxOf(textAt(k));
                            if (k % 2 == lowerRow) {
                                box.top -= pushed;
                                box.bottom -= pushed;
                            }
                            ks.push_back(k);
                            boxes.push_back(box);
                        }
                    // Every so many labels, an odd step so that both rows keep some; then each other
                    // label that stands clear of those kept.
                    int every = clearStep(boxes, 1);
                    while (every % 2 == 0 && static_cast<std::size_t>(every) < boxes.size())
                        every = clearStep(boxes, every + 1);
                    std::vector<platform::Rect> keptBoxes;
                    for (std::size_t i = 0; i < ks.size(); i += static_cast<std::size_t>(every)) {
                        kept[ks[i]] = true;
                        keptBoxes.push_back(boxes[i]);
                    }
                    for (std::size_t i = 0; i < ks.size(); ++i) {
                        if (kept[ks[i]])
                            continue;
                        std::vector<platform::Rect> with = keptBoxes;
                        with.push_back(boxes[i]);
                        // Clear of every kept one: the last alone needs no step.
                        std::rotate(with.begin(), with.end() - 1, with.end());
                        bool clear = true;
                        for (std::size_t j = 1; j < with.size() && clear; ++j)
                            clear = clearStep({with[0], with[j]}, 1) == 1;
                        if (clear) {
                            kept[ks[i]] = true;
                            keptBoxes.push_back(boxes[i]);
                        }
                    }
                    shown.clear();
                } else {
                    // The labels take turns down `rowCount` rows: the pane's two, or more, each a
                    // line under the one before. Each row keeps every label clear of the last one
                    // it keeps, from the left; with `apply` those kept are marked and moved. How
                    // many it keeps.
                    const int line = measure(std::string(), font).height;
                    const int top = rowBox[0] && rowBox[1] ? std::min(rowBox[0]->top, rowBox[1]->top) : 0;
                    const auto thinRows = [&](std::size_t rowCount, bool apply) {
                        std::size_t keptCount = 0;
                        for (std::size_t row = 0; row < rowCount; ++row) {
                            std::optional<platform::Rect> last;
                            for (std::size_t k = row; k < count; k += rowCount) {
                                if (blank[k])
                                    continue;
                                measureLabel(k);
                                PlacedText& t = textAt(k);
                                platform::Rect box = boxOf(t);
                                const int drop = rowCount > 2 ? top + static_cast<int>(row) * (line + 1) - box.top : 0;
                                box.top += drop;
                                box.bottom += drop;
                                const int apart = last ? std::max(2, std::min(last->height(), last->width()) / 4) : 0;
                                // A label a little short of room slides right, less than half the
                                // way to the next tick of any row, so that it stays nearest its
                                // own, and not past the window's edge.
                                int slide = 0;
                                if (last && box.left < last->right + apart && box.right + apart > last->left) {
                                    int pitch = std::numeric_limits<int>::max();
                                    for (const std::size_t n : {k - 1, k + 1})
                                        if (n < count && spots[n].x != spots[k].x)
                                            pitch = std::min(pitch, std::abs(spots[n].x - spots[k].x));
                                    const int need = last->right + apart - box.left;
                                    if (pitch < std::numeric_limits<int>::max() && 2 * need < pitch &&
                                        box.right + need <= window.right - kTextMargin)
                                        slide = need;
                                }
                                box.left += slide;
                                box.right += slide;
                                if (!last || box.left >= last->right + apart || box.right + apart <= last->left) {
                                    ++keptCount;
                                    if (apply) {
                                        t.at.x += slide;
                                        t.at.y += drop;
                                        kept[k] = true;
                                    }
                                    last = box;
                                }
                            }
                        }
                        return keptCount;
                    };
                    // Where two rows cannot hold every name, as few more rows as hold them all, while
                    // the plot keeps half the height the stored port gives it to make room for them
                    // and a line of the axis title under them.
                    constexpr std::size_t kMostRows = 4;
                    const auto named = static_cast<std::size_t>(std::count(blank.begin(), blank.end(), 0));
                    std::size_t rowCount = 2;
                    if (rowBox[0] && rowBox[1] && thinRows(2, false) < named) {
                        const platform::Rect plot = plotFrame(ctx.projector, 0.001 * s.ticGap);
                        const double stored =
                            s.port.height != 0.0 ? plot.height() * ctx.projector.port().height / s.port.height : 0.0;
                        const int half = std::isfinite(stored) ? static_cast<int>(std::min(std::fabs(stored), 1e9) / 2)
                                                               : plot.height();
                        const int keep = std::max(kPlotLines * readableTextHeight(), half);
                        platform::Font title = font;
                        title.height = readableTextHeight();
                        const int titleLine = kTextGap + measure(std::string(), title).height;
                        for (std::size_t more = 3; more <= kMostRows; ++more) {
                            const int bottom = top + static_cast<int>(more - 1) * (line + 1) + line + titleLine;
                            if (bottom - (window.bottom - kTextMargin) > plot.height() - keep)
                                break;
                            if (thinRows(more, false) == named) {
                                rowCount = more;
                                break;
                            }
                        }
                    }
                    thinRows(rowCount, true);
                    plan.namesInMoreRows = plan.namesInMoreRows || rowCount > 2;
                    shown.clear();
                }
            }
            // An upright label's place across the axis follows from where it is hung and the
            // height of its line, the same for every text of a font (Canvas::textExtent): labels
            // that stand apart there need not be measured to be told apart.
            std::function<platform::Rect(std::size_t)> reachOf;
            if (rotated && !shown.empty()) {
                const int line = measure(std::string(), font).height;
                platform::Font smaller = font;
                smaller.height = upright;
                const int uprightLine = upright < font.height ? measure(std::string(), smaller).height : line;
                std::vector<int> lefts;
                for (const std::size_t k : shown) {
                    const int left = spots[k].x;
                    lefts.push_back(upright < font.height ? (left + left + line) / 2 - uprightLine / 2 : left);
                }
                constexpr int kFar = std::numeric_limits<int>::max() / 4;
                reachOf = [lefts = std::move(lefts), uprightLine](std::size_t i) {
                    return platform::Rect{lefts[i], -kFar, lefts[i] + uprightLine, kFar};
                };
            }
            step *= clearStep(
                shown.size(),
                [&](std::size_t i) {
                    measureLabel(shown[i]);
                    return boxOf(textAt(shown[i]));
                },
                1, reachOf);
        }
        const bool title = screen && !rotated && (element.kind == 1 || element.kind == 2);
        // A legend or free text set right of the plot that runs past the window's right edge.
        const bool aside = screen && !rotated && (element.kind <= 0 || element.kind == 12) &&
                           align.horizontal == platform::HAlign::Left;
        for (std::size_t k = 0; k < count; ++k) {
            if (blank[k] || (rows == 2 ? !kept[k] : k % static_cast<std::size_t>(step) != 0))
                continue;
            PlacedText& t = textAt(k);
            if (screen && tickLabels)
                measureLabel(k);
            if (title) {
                // A title wider than its window is drawn smaller, then cut, and kept inside.
                const auto widthOf = [&](const std::string& shown, int height) {
                    platform::Font sized = font;
                    sized.height = height;
                    return measure(shown, sized).width;
                };
                const FittedTitle fitted = fitTitle(t.text, boxOf(t), font.height, align, window, widthOf);
                t.font.height = fitted.height;
                t.text = fitted.text;
                t.extent = measure(t.text, t.font);
                t.at.x += fitted.shift;
                t.at.y += fitted.drop;
            }
            if (aside) {
                const auto widthOf = [&](int height) {
                    platform::Font sized = font;
                    sized.height = height;
                    return measure(t.text, sized).width;
                };
                const FittedAside fitted = fitAside(t.at.x, font.height, window, widthOf);
                if (fitted.height != t.font.height) {
                    const int bottom = t.at.y;
                    t.font.height = fitted.height;
                    t.extent = measure(t.text, t.font);
                    // A text set about its middle keeps its middle.
                    if (centred)
                        t.at.y = bottom - (font.height - fitted.height) / 2;
                }
                if (!legendLine[t.line])
                    t.at.x += fitted.shift;
            }
            laid.push_back(t.at);
            colours.push_back(look.colour);
            placed.push_back(std::move(t));
        }
    }

    // On the screen, texts that the window's size would lay over one another are moved apart.
    const auto& entries = plan.legend.legend.entries();
    plan.legend.shifts.assign(entries.size(), {});
    if (screen && !placed.empty()) {
        TextFrame frame;
        frame.window = window;
        frame.readable = readableTextHeight();
        if (!ctx.threeD())
            frame.plot = plotFrame(ctx.projector, 0.001 * records::kTickGapLimits.read(s.ticGap));
        else if (s.secondAxis.equalScale == 0) {
            frame.box = boxOutline(ctx.projector, 0.001 * records::kTickGapLimits.read(s.ticGap));
            frame.edges = drawnBoxEdges(ctx);
        }
        // The labels of the data stand off the lines and the markers drawn: found only where there
        // are any.
        if ((frame.plot || !frame.box.empty()) && std::any_of(placed.begin(), placed.end(), [](const PlacedText& t) {
                return t.kind <= 0 || isItemLabel(t.kind);
            })) {
            frame.lines = drawnLines(ctx);
            frame.markers = drawnMarkers(ctx);
        }
        if (engine().resources)
            frame.legendNote = engine().resources->loadString(kLegendLeftOutString);
        frame.legendGivenUp = ctx.legendGivenUp;
        frame.roundPlot = drawsAPie(record);
        std::vector<std::size_t> placeOf;
        std::vector<LegendPlace> places = legendPlaces(ctx, plan.legend.legend, placed, placeOf);
        const std::size_t arranged = placed.size();
        plan.room = arrangeTexts(placed, frame, measure, places);
        // A note the arrangement added (the legend left out) is drawn in the legend's colour.
        for (std::size_t i = arranged; i < placed.size(); ++i) {
            colours.push_back(s.textColors[11]);
            laid.push_back(placed[i].at);
        }
        for (std::size_t k = 0; k < entries.size(); ++k)
            if (placeOf[k] != SIZE_MAX) {
                const LegendPlace& entry = places[placeOf[k]];
                plan.legend.shifts[k] = {entry.dx, entry.dy, entry.leftOut};
            }
    }
    auto& shifts = ctx.graph.textShifts;
    shifts.assign(record.placements.size(), {});
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const PlacedText& t = placed[i];
        if (t.line < shifts.size())
            shifts[t.line] = {t.at.x - laid[i].x, t.at.y - laid[i].y, t.leftOut};
    }
    return plan;
}

void drawTexts(PlotContext& ctx, const TextPlan& plan)
{
    // The canvas goes on to draw what its owner draws after the graph (a printed page's header and
    // text cells, the next page): it gets back the alignment it came with.
    const platform::TextAlign before = ctx.canvas().state().textAlign;
    for (std::size_t i = 0; i < plan.placed.size(); ++i) {
        const PlacedText& t = plan.placed[i];
        ctx.objects.textColour(plan.colours[i]);
        ctx.canvas().setTextAlign(t.align);
        ctx.objects.font(t.font);
        ctx.canvas().textOut(t.at, t.text);
    }
    ctx.canvas().setTextAlign(before);
}

} // namespace lumira

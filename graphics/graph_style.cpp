// Reading and changing the look of the marked element of a graph, and free texts added to a
// copied graph. Elements carry a style index, so a change reaches every element drawn with the
// same style in that graph; free texts carry their own look.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/engine.h"
#include "graphics/graph_tools.h"
#include "graphics/lumira_tools.h"
#include "graphics/text_layout.h"
#include "platform/window_metrics.h"
#include "records/option_limits.h"

namespace lumira {
namespace {

// This is an index into the style tables, where the look of kind n sits at n - 1. It is therefore
// not the entry of kind 18, whose look is at index 17.
constexpr int kDefaultsEntry = 18; // the look offered to added texts
constexpr int kLegendKind = 12;
constexpr int kCellLabelKind = 18;
constexpr int kSecondYTickKind = 14;
constexpr int kSecondYScaleKind = 15;
// One less than the 80 characters of a stored line, so that a full line and its closing NUL still
// fit into 80 bytes.
constexpr std::size_t kStoredLineLength = 79; // a text handed out keeps room for its end
constexpr int kSpareTextElements = 25;

// Kinds 6, 7 and 8 label axes 1 to 3, and kind 14 labels axis 4. readText and changeText both
// branch on this test, and they must agree, because it decides how the text buffer is laid out.
bool isTickLabelKind(int kind)
{
    return (kind >= 6 && kind <= 8) || kind == kSecondYTickKind;
}

// Expects a kind that passes isTickLabelKind: 6 gives axis 1, 8 gives axis 3 and 14 gives axis 4.
// The result counts from one, so callers subtract one before they index the axis tables.
int axisOfTickKind(int kind)
{
    return kind == kSecondYTickKind ? 4 : kind - 5;
}

// The section-10 entry of a user shape: the one its series owns after the entries of every
// series before it. Null when the series holds none.
records::FacetEntry* shapeEntry(records::GraphRecord& record, int series)
{
    if (series < 0 || static_cast<std::size_t>(series) >= record.facetSeries.size())
        return nullptr;
    std::size_t start = 0;
    // Counts are added by magnitude, because a series with a negative count still owns its
    // entries. With counts 3, -2 and 1, the entry of series 2 is at index 5.
    for (int n = 0; n < series; ++n)
        start += static_cast<std::size_t>(std::abs(record.facetSeries[static_cast<std::size_t>(n)].count));
    if (record.facetSeries[static_cast<std::size_t>(series)].count == 0 || start >= record.facets.size())
        return nullptr;
    return &record.facets[start];
}

bool validStyle(int s)
{
    return s >= 0 && s < records::kStyleCount;
}

// Style index of the series of a mark, or -1 when the series is gone or its style is outside the
// tables.
int seriesStyle(const records::GraphRecord& record, int markKind, int element)
{
    if (element < 0)
        return -1;
    const auto e = static_cast<std::size_t>(element);
    int s = -1;
    switch (markKind) {
    case 2:
        // Styles a hundred apart share one look, and the sign does not matter: 3, 203 and -203 all
        // give index 2. A style of 0 gives -1, which validStyle turns down.
        if (e < record.barSeries.size())
            s = (std::abs(record.barSeries[e].style) - 1) % 100;
        break;
    case 7:
        // Facets wrap at a thousand instead: 1003 gives (1003 - 1) % 1000 = 2. The magnitude is
        // used because a negative style marks a marker series and still has a look.
        if (e < record.facetSeries.size())
            s = (std::abs(record.facetSeries[e].style) - 1) % 1000;
        break;
    case 3:
        // No wrapping here: a point style of 0 or less, which the hit test passes over as not
        // drawn, becomes negative and ends as -1.
        if (e < record.pointSeries.size())
            s = record.pointSeries[e].pointStyle - 1;
        break;
    case 4:
        if (e < record.pointSeries.size())
            s = record.pointSeries[e].lineStyle - 1;
        break;
    default:
        break;
    }
    return validStyle(s) ? s : -1;
}

std::string trimmedLine(const records::TextLine& line)
{
    std::string text(line.data(), line.size());
    // For a line of blanks find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole
    // text is erased and an empty string results.
    text.erase(text.find_last_not_of(' ') + 1);
    if (text.size() > kStoredLineLength)
        text.resize(kStoredLineLength);
    return text;
}

// Appends NUL-ended texts from byte 16 on; a text that does not fit is cut at the buffer's end.
class TextWriter {
public:
    explicit TextWriter(ElementTextBuffer& buffer) : buffer_(buffer) {}
    void add(std::string_view text)
    {
        if (at_ >= buffer_.size())
            return;
        // One byte is held back for the closing NUL. With a single byte left the room is 0 and
        // just the NUL is written; after that at_ equals the size and further texts are dropped.
        const std::size_t room = buffer_.size() - at_ - 1;
        const std::size_t n = std::min(room, text.size());
        std::memcpy(buffer_.data() + at_, text.data(), n);
        at_ += n;
        buffer_[at_++] = '\0';
    }

private:
    ElementTextBuffer& buffer_;
    std::size_t at_ = kElementTextStart;
};

// Reads the NUL-ended texts from byte 16 on; a text has at most 80 characters, the rest of an
// over-long one is skipped up to its end.
class TextReader {
public:
    explicit TextReader(const ElementTextBuffer& buffer) : buffer_(buffer) {}
    // Once the buffer is used up, each further call returns an empty string, so a caller that asks
    // for more texts than were written gets blanks instead of reading past the end.
    std::string next()
    {
        std::string text;
        while (at_ < buffer_.size() && buffer_[at_] != '\0') {
            if (text.size() < records::kTextLineLength)
                text.push_back(buffer_[at_]);
            ++at_;
        }
        // Steps over the NUL so that the next call starts at the following text. A text that runs
        // up to the buffer's end has none to step over.
        if (at_ < buffer_.size())
            ++at_;
        return text;
    }

private:
    const ElementTextBuffer& buffer_;
    std::size_t at_ = kElementTextStart;
};

// The face name lies in the bytes before the texts. The result starts out zeroed and its last byte
// is not written, so it is NUL-ended even when the buffer holds no NUL there.
records::FaceName faceOf(const ElementTextBuffer& buffer)
{
    records::FaceName face{};
    for (std::size_t i = 0; i + 1 < face.size() && buffer[i] != '\0'; ++i)
        face[i] = buffer[i];
    return face;
}

void putFace(ElementTextBuffer& buffer, const records::FaceName& face)
{
    // The whole face area is cleared first, or the tail of a longer earlier name would stay behind
    // a shorter new one.
    std::fill_n(buffer.begin(), kElementTextStart, '\0');
    for (std::size_t i = 0; i + 1 < face.size() && face[i] != '\0'; ++i)
        buffer[i] = face[i];
}

// A line into its template (blank-padded to 80), its displayed copy and its placement's length.
void storeLine(records::GraphRecord& record, std::size_t line, const std::string& text)
{
    // The three arrays are indexed by the same line number, so the line must exist in each of
    // them; otherwise nothing is written and they stay in step.
    if (line >= record.lineTemplates.size() || line >= record.displayLines.size() || line >= record.placements.size())
        return;
    records::TextLine padded;
    padded.fill(' ');
    std::copy_n(text.begin(), std::min(text.size(), padded.size()), padded.begin());
    record.lineTemplates[line] = padded;
    record.displayLines[line] = padded;
    // The length counts the text as given, up to 80, and not the padding: "Time" is stored as 80
    // characters with length 4.
    record.placements[line].length = static_cast<double>(std::min(text.size(), padded.size()));
}

void readText(const Graph& graph, const GraphMark& mark, ElementAttributes& a, ElementTextBuffer& text,
              AxisDoubles& axis)
{
    const auto& record = graph.record;
    const auto& s = graph.settings;
    // An element that is gone leaves attributes[0] at the -1 that RightClick put there, which
    // tells the caller that nothing was read.
    if (mark.element < 0 || static_cast<std::size_t>(mark.element) >= record.textElements.size())
        return;
    const auto lines = elementLines(record);
    const auto& element = record.textElements[static_cast<std::size_t>(mark.element)];
    const auto& span = lines[static_cast<std::size_t>(mark.element)];
    const int styleIndex = element.kind - 1;
    records::FaceName face{};
    int angle = 0;
    // A free text, of kind 0 or less, has its look in the element itself. Without a face of its
    // own it shows the one in the defaults entry.
    if (element.kind <= 0) {
        a[1] = element.color;
        a[2] = element.fontStyle;
        a[3] = element.size;
        angle = element.angle;
        face = element.faceName[0] != '\0' ? element.faceName : s.faceNames[kDefaultsEntry];
    } else {
        // Kinds count from one and table entries from zero. Kinds beyond the tables share the last
        // entry, which keeps the index in range.
        const auto k = static_cast<std::size_t>(std::min(styleIndex, records::kStyleCount - 1));
        a[1] = s.textColors[k];
        a[2] = s.textStyles[k];
        a[3] = s.textSizes[k];
        // In three dimensions kind 4 has its angle in a separate setting. changeText makes the
        // same choice, so an angle read here is written back to where it came from.
        angle = element.kind == 4 && record.threeDimensional() ? s.extraTextAngle : s.textAngles[k];
        face = s.faceNames[k];
    }
    putFace(text, face);
    a[8] = styleIndex;
    // The dialogs are shown the angle and thinning the graph is drawn with.
    a[9] = records::kTextAngleLimits.read(angle);
    TextWriter out(text);
    // Tick labels fill the buffer in a fixed order: two displayed lines, the label scale, then
    // each template line. With five labels that makes 2 + 1 + 5 = 8 texts, and changeText counts
    // on this order.
    if (isTickLabelKind(element.kind)) {
        const int axisNumber = axisOfTickKind(element.kind);
        const auto h = static_cast<std::size_t>(axisNumber - 1);
        a[0] = 6;
        a[4] = s.axisTypes[h];
        a[5] = static_cast<std::int32_t>(span.count);
        a[6] = axisNumber;
        a[7] = s.axisWords[h];
        a[10] = s.frameOn;
        a[11] = records::kTickThinningLimits.read(s.thinning[h]);
        a[12] = static_cast<std::int32_t>(span.count);
        // Each axis owns four neighbouring doubles, so axis 2 (h = 1) takes entries 4 to 7.
        std::copy_n(s.axisScaling.begin() + static_cast<std::ptrdiff_t>(h * 4), 4, axis.begin());
        // An empty text stands in for a missing line, so that the scale is the third text even on
        // an axis with one label or none.
        for (std::size_t i = 0; i < 2; ++i)
            out.add(i < span.count ? lineTextOf(record, span.first + i) : std::string());
        // The label scale of the axis, "(X 1000)", when it has one.
        const int scaleKind = element.kind == kSecondYTickKind ? kSecondYScaleKind : element.kind + 3;
        // Tick kinds 6 to 8 have their scale in kinds 9 to 11, and kind 14 has it in 15. The first
        // element of that kind decides; if there is none or it has no lines, an empty text keeps
        // the place.
        std::string scale;
        for (std::size_t e = 0; e < record.textElements.size(); ++e)
            if (record.textElements[e].kind == scaleKind) {
                if (lines[e].count > 0)
                    scale = lineTextOf(record, lines[e].first);
                break;
            }
        out.add(scale);
        for (std::size_t i = 0; i < span.count; ++i)
            out.add(trimmedLine(record.lineTemplates[span.first + i]));
        return;
    }
    a[0] = 5;
    a[4] = static_cast<std::int32_t>(span.first);
    a[5] = mark.element;
    // Legends and cell labels hand out all their lines as templates, with the count in a[6]. Other
    // texts hand out just their first line.
    if (element.kind == kLegendKind || element.kind == kCellLabelKind) {
        a[6] = static_cast<std::int32_t>(span.count);
        for (std::size_t i = 0; i < span.count; ++i)
            out.add(trimmedLine(record.lineTemplates[span.first + i]));
    } else {
        out.add(span.count > 0 ? lineTextOf(record, span.first) : std::string());
    }
}

// Writes back what readText handed out. The look goes into the style tables or, for a free text,
// into the element; then the lines are read in the order readText wrote them. mark[1] is the
// element and mark[4] its first line, as RightClick copied them.
void changeText(Graph& graph, const ElementAttributes& a, const ElementTextBuffer& text, const AxisDoubles& axis,
                const MarkCopy& mark)
{
    auto& record = graph.record;
    auto& s = graph.settings;
    const records::FaceName face = faceOf(text);
    const auto setDefaults = [&] {
        s.textColors[kDefaultsEntry] = a[1];
        s.textStyles[kDefaultsEntry] = a[2];
        s.textSizes[kDefaultsEntry] = a[3];
        s.faceNames[kDefaultsEntry] = face;
        s.layoutNeeded = 1;
    };
    // With the defaults entry as style index no element is touched: just the look offered to later
    // texts changes.
    if (a[8] == kDefaultsEntry) {
        setDefaults();
        return;
    }
    const int elementIndex = mark[1];
    if (elementIndex < 0 || static_cast<std::size_t>(elementIndex) >= record.textElements.size())
        return;
    auto& element = record.textElements[static_cast<std::size_t>(elementIndex)];
    // A changed free text also sets the defaults, so the next added text is offered the same look.
    if (element.kind <= 0) {
        setDefaults();
        element.color = a[1];
        element.fontStyle = a[2];
        element.size = a[3];
        element.angle = a[9];
        element.faceName = face;
    } else if (element.kind <= records::kStyleCount) {
        const auto k = static_cast<std::size_t>(element.kind - 1);
        s.textColors[k] = a[1];
        s.textStyles[k] = a[2];
        s.textSizes[k] = a[3];
        if (element.kind == 4 && record.threeDimensional())
            s.extraTextAngle = a[9];
        else
            s.textAngles[k] = a[9];
        s.faceNames[k] = face;
    }
    const auto lines = elementLines(record);
    const auto& span = lines[static_cast<std::size_t>(elementIndex)];
    const auto first = static_cast<std::size_t>(std::max(0, mark[4]));
    TextReader in(text);
    // Each of the count texts is read, even those beyond the element's lines, but only lines the
    // element owns are stored. A larger count can therefore not run into the lines of the next
    // element.
    const auto takeLines = [&](int count) {
        for (int i = 0; i < count; ++i) {
            const std::string line = in.next();
            if (static_cast<std::size_t>(i) < span.count)
                storeLine(record, first + static_cast<std::size_t>(i), line);
        }
    };
    if (isTickLabelKind(element.kind)) {
        const auto h = static_cast<std::size_t>(axisOfTickKind(element.kind) - 1);
        std::copy(axis.begin(), axis.end(), s.axisScaling.begin() + static_cast<std::ptrdiff_t>(h * 4));
        s.axisTypes[h] = a[4];
        s.axisWords[h] = a[7];
        // Skips the two displayed lines and the scale, which are there for showing; the templates
        // to store begin at the fourth text.
        for (int i = 0; i < 3; ++i)
            in.next();
        takeLines(a[12]);
        s.frameOn = a[10];
        s.thinning[h] = a[11];
    } else if (element.kind == kLegendKind) {
        takeLines(a[6]);
    } else if (element.kind < 16 || element.kind > 18) {
        if (span.count > 0)
            storeLine(record, first, in.next());
    }
    s.layoutNeeded = 1;
}

} // namespace

void RightClick(int graphNumber, ElementAttributes& attributes, ElementTextBuffer& text, AxisDoubles& axis,
                MarkCopy& markCopy)
{
    auto& e = engine();
    auto& mark = toolState().mark;
    // A mark on another graph is dropped first. With graph number -1 this is all the call does: it
    // returns before the attributes are touched.
    if (mark.kind != 0 && e.store.markedGraph != 0 && e.store.markedGraph != graphNumber)
        ClearMark();
    if (graphNumber == -1)
        return;
    attributes.fill(0);
    // Stays -1 unless one of the cases below finds its element, so callers can tell an empty
    // answer by this slot.
    attributes[0] = -1;
    Graph* graph = e.store.find(graphNumber);
    if (!graph || mark.kind == 0 || e.store.markedGraph != graphNumber)
        return;
    // The caller hands this copy back to RightChange, which finds the element by it and not by the
    // current mark. RightChange uses slot 1, the element, and slot 4, its first entry, so this
    // order is fixed.
    markCopy = {mark.kind, mark.element, mark.graph, mark.handle, mark.first, mark.detail, mark.line};
    const auto& s = graph->settings;
    const auto& record = graph->record;
    switch (mark.kind) {
    case -1:
        attributes[0] = 1;
        attributes[1] = s.axisColors[0];
        attributes[2] = s.axisStyles[0];
        attributes[3] = s.axisStyles[1];
        attributes[4] = s.axisStyles[2];
        // frameOn holds two choices in the values 0 to 3, and just the odd or even part is shown
        // here. RightChange puts the other part back.
        attributes[5] = s.frameOn == 1 || s.frameOn == 3 ? 1 : 0;
        attributes[6] = s.backColor2;
        attributes[7] = s.gridColor;
        attributes[8] = s.gridType;
        attributes[9] = s.axisColors[1];
        attributes[10] = s.axisColors[2];
        attributes[11] = record.threeDimensional() ? 1 : 0;
        attributes[12] = s.backColor;
        break;
    case 1:
        readText(*graph, mark, attributes, text, axis);
        break;
    case 2:
    case 3:
    case 4:
    case 7: {
        const int st = seriesStyle(record, mark.kind, mark.element);
        if (st < 0)
            break;
        const auto k = static_cast<std::size_t>(st);
        attributes[0] = mark.kind;
        if (mark.kind == 3) {
            attributes[1] = s.pointColors[k], attributes[2] = s.pointTypes[k], attributes[3] = s.pointSizes[k];
        } else if (mark.kind == 4) {
            attributes[1] = s.lineColors[k], attributes[2] = s.lineTypes[k], attributes[3] = s.lineWidths[k];
        } else {
            attributes[1] = s.fillColors[k], attributes[2] = s.fillTypes[k], attributes[3] = s.outlineColors[k];
        }
        attributes[4] = s.backColor2;
        attributes[5] = st;
        break;
    }
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
        if (const records::FacetEntry* entry = shapeEntry(graph->record, mark.element)) {
            attributes[0] = mark.kind;
            // Values 8 to 10 are the shape's look as EndLine stores it: colour, then line type and
            // width for a line, or fill and outline colour for the others.
            for (std::size_t k = 0; k < 3; ++k)
                attributes[1 + k] = static_cast<std::int32_t>(entry->values[8 + k]);
            attributes[5] = -1;
        }
        break;
    default:
        break;
    }
}

// Returns 0 only when the graph is not found; an element that is gone or an unknown a[0] still
// gives 1. Series, frame and shape changes leave layoutNeeded alone, while changeText sets it.
int RightChange(int graphNumber, const ElementAttributes& a, const ElementTextBuffer& text, const AxisDoubles& axis,
                const MarkCopy& mark)
{
    Graph* graph = engine().store.find(graphNumber);
    if (!graph)
        return 0;
    auto& s = graph->settings;
    switch (a[0]) {
    case 1:
        s.axisColors[0] = a[1];
        s.axisStyles = {a[2], a[3], a[4]};
        // Keeps the half of frameOn that the caller did not see: with a[5] = 0 a value of 1
        // becomes 0, but a value of 3 becomes 2.
        if (s.frameOn == 0 || s.frameOn == 1)
            s.frameOn = a[5];
        else if (s.frameOn == 2 || s.frameOn == 3)
            s.frameOn = a[5] + 2;
        s.backColor2 = a[6];
        s.gridColor = a[7];
        s.gridType = a[8];
        s.axisColors[1] = a[9];
        s.axisColors[2] = a[10];
        s.backColor = a[12];
        break;
    case 2:
    case 3:
    case 4:
    case 7: {
        const int st = seriesStyle(graph->record, a[0], mark[1]);
        if (st < 0)
            break;
        const auto k = static_cast<std::size_t>(st);
        if (a[0] == 3) {
            s.pointColors[k] = a[1], s.pointTypes[k] = a[2], s.pointSizes[k] = a[3];
        } else if (a[0] == 4) {
            s.lineColors[k] = a[1], s.lineTypes[k] = a[2], s.lineWidths[k] = a[3];
        } else {
            s.fillColors[k] = a[1], s.fillTypes[k] = a[2], s.outlineColors[k] = a[3];
        }
        break;
    }
    // readText answers 5 for plain texts and 6 for tick labels. Both come here, since changeText
    // tells them apart by the element's kind.
    case 5:
    case 6:
        changeText(*graph, a, text, axis, mark);
        break;
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
        if (records::FacetEntry* entry = shapeEntry(graph->record, mark[1]))
            for (std::size_t k = 0; k < 3; ++k)
                entry->values[8 + k] = a[1 + k];
        break;
    default:
        break;
    }
    return 1;
}

void AddNewText(int graphNumber, std::string text, int colour, int size, int fontWord, int angle,
                const std::array<char, 16>& face, double x, double y, platform::CanvasWidget* window)
{
    Graph* graph = engine().store.find(graphNumber);
    if (!graph)
        return;
    auto& record = graph->record;
    // The last 25 elements are the spare ones, so a graph with fewer elements has no room for
    // added texts. When all spare ones are in use, the call ends without adding anything.
    const std::size_t count = record.textElements.size();
    if (count < static_cast<std::size_t>(kSpareTextElements))
        return;
    // Counts the lines of the elements passed so far, which is the index of the next element's
    // first line: after counts of 2, -1 and 3 it is 6.
    std::size_t line = 0;
    for (std::size_t e = 0; e < count; ++e) {
        auto& element = record.textElements[e];
        if (e >= count - kSpareTextElements && element.lineCount == 0) {
            if (line >= record.lineTemplates.size())
                return;
            element.lineCount = 1;
            // A kind of 0 or less is what makes readText and changeText use the look stored in the
            // element.
            element.kind = -1;
            element.size = size;
            element.color = colour;
            element.fontStyle = fontWord;
            element.angle = angle;
            element.refPosition = 4;
            element.faceName = face;
            element.faceName.back() = '\0';
            storeLine(record, line, text);
            auto& p = record.placements[line];
            p.x = x;
            p.y = y;
            p.z = 0.0;
            p.xOffset = p.yOffset = p.width = p.height = 0.0;
            // The line count only grows here, so a text put into an earlier free line does not
            // hide later ones.
            record.textLineCount = std::max<std::int32_t>(record.textLineCount, static_cast<std::int32_t>(line + 1));
            graph->settings.layoutNeeded = 1;
            if (window)
                platform::invalidateWindow(*window);
            return;
        }
        // The value is widened before abs, because the magnitude of the smallest 32-bit number
        // does not fit into 32 bits.
        line += static_cast<std::size_t>(std::abs(std::int64_t{element.lineCount}));
    }
}

// Two NULs in a row give an empty text, and so does each unused NUL up to the buffer's end.
// Callers must therefore know how many texts they expect; the size of the result does not tell
// them.
std::vector<std::string> ElementTexts(const ElementTextBuffer& buffer)
{
    std::vector<std::string> texts;
    std::size_t i = kElementTextStart;
    while (i < buffer.size()) {
        const std::size_t start = i;
        while (i < buffer.size() && buffer[i] != '\0')
            ++i;
        texts.emplace_back(buffer.data() + start, i - start);
        ++i;
    }
    return texts;
}

// Replaces the texts and leaves the face name before them as it is. Returns false when a text was
// cut or found no room; what did fit stays written.
bool WriteElementTexts(ElementTextBuffer& buffer, const std::vector<std::string>& texts)
{
    std::fill(buffer.begin() + kElementTextStart, buffer.end(), '\0');
    std::size_t i = kElementTextStart;
    bool whole = true;
    for (const std::string& text : texts) {
        if (i >= buffer.size())
            return false;
        const std::size_t n = std::min(text.size(), buffer.size() - i - 1);
        whole = whole && n == text.size();
        std::memcpy(buffer.data() + i, text.data(), n);
        // The extra byte is the NUL that the fill above left in place.
        i += n + 1;
    }
    return whole;
}

} // namespace lumira

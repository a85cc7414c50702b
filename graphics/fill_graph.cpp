/*
 * Files graphs in the store, either from a caller's record or from plain text. A filed record has
 * its scale block and settings words unpacked into the graph's settings first, because the scaling
 * reads axis types, scales, jitter and the second-axis range from there. Its coordinates are then
 * changed in place into plot units, where 0 to 1 spans the plot. Text graphs skip the scaling and
 * get one element whose lines are placed down the port.
 */
#include "graphics/fill_graph.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>
#include <span>
#include <string>
#include <vector>

#include "records/missing_value.h"

namespace lumira {
namespace {

using records::GraphSettings;

// Jitter draws r in [-1, 1) around the value: the generator's midpoint, so that jittered
// points stay centred on their data.
constexpr double kJitterMidpoint = 16384.0;

struct CoordinateScaler {
    const GraphSettings& settings;
    platform::RuntimeRandom& random;
    bool threeD;

    // Axis 0 x, 1 y, 2 z. The second y axis takes the place of y in two dimensions and of z in
    // three, for the rows in its range.
    void scale(double& v, int axis, bool onSecondAxis, bool jitter) const
    {
        if (records::isMissing(v))
            return;
        // The logarithm comes before offset and factor, so those two are in powers of ten on such
        // an axis. With offset 1 and factor 4, a value of 1000 becomes 3 and then (3 - 1) / 4 =
        // 0.5.
        if (settings.axisTypes[static_cast<std::size_t>(axis)] == 1) {
            // No logarithm for a value at or below zero: it becomes missing, as a failed math
            // function gives, and is not drawn.
            if (!(v > 0.0)) {
                v = records::kMissing;
                return;
            }
            v = std::log10(v);
        }
        const bool second = onSecondAxis && axis == (threeD ? records::kAxisZ : records::kAxisY);
        const auto& pair = settings.scales[static_cast<std::size_t>(second ? int{records::kAxisY2} : axis)];
        v = (v - pair.offset) / pair.factor;
        if (!jitter)
            return;
        // The first percentage serves x, and y too in three dimensions; the second serves the
        // vertical axis.
        const bool horizontal = axis == 0 || (threeD && axis == 1);
        const int percent = settings.jitter[horizontal ? 0 : 1];
        // Leaving before the draw means that an axis without jitter uses up no random number.
        if (percent == 0)
            return;
        // Noted before the shift, so that a point already outside the plot is never folded into
        // it.
        const bool onThePlot = v >= 0.0 && v <= 1.0;
        // With 10 percent and a draw of 24576 the shift is 8192 / 16384 * 0.1 = 0.05. A value of
        // 0.98 becomes 1.03 and is folded back to 0.97. The max and min below matter for large
        // percentages, where a folded point could pass the opposite edge.
        v += (random.next() - kJitterMidpoint) / kJitterMidpoint * (percent / 100.0);
        // A point of the plot that the jitter carries past an edge is folded back from it: off the
        // plot it would not be drawn at all.
        if (onThePlot && v > 1.0)
            v = std::max(0.0, 2.0 - v);
        else if (onThePlot && v < 0.0)
            v = std::min(1.0, -v);
    }
};

// Walks the point series over `total` points: coordinate(i, axis) gives a point's coordinate,
// mark(i) its row mark or label word, which at a series' first point can turn jitter off.
template <class Coordinate, class Mark>
void scaleSeries(std::span<const records::PointSeries> series, std::int64_t total, const CoordinateScaler& scaler,
                 Coordinate coordinate, Mark mark)
{
    const auto& second = scaler.settings.secondAxis;
    const int axes = scaler.threeD ? 3 : 2;
    std::int64_t start = 0;
    for (const auto& entry : series) {
        if (start >= total)
            break;
        // Series follow one another without gaps, and the sign of a count plays no part in its
        // length. Counts of 3, -2 and 4 over 7 points cover 0 to 2, 3 to 4 and 5 to 6, the last
        // one cut short. Points after the last series are left unscaled.
        const std::int64_t count = std::min<std::int64_t>(std::llabs(entry.count), total - start);
        // Only series with line style 0 are jittered, and a mark below -1 at the first point turns
        // that off for the whole series. The check on start above keeps this read inside the data.
        const bool jitter = entry.lineStyle == 0 && !(mark(start) < -1);
        for (std::int64_t i = start; i < start + count; ++i) {
            // Both ends of the range belong to it, and the rows are counted from 0 like i.
            const bool onSecondAxis = second.flag != 0 && i >= second.firstRow && i <= second.lastRow;
            for (int axis = 0; axis < axes; ++axis)
                scaler.scale(coordinate(i, axis), axis, onSecondAxis, jitter);
        }
        start += count;
    }
}

void copyIntoLine(records::TextLine& line, std::string_view text)
{
    // Filling first pads short texts with blanks and clears what the line held. Longer texts are
    // cut, and no terminator is written.
    line.fill(' ');
    std::copy_n(text.begin(), std::min<std::size_t>(text.size(), line.size()), line.begin());
}

}  // namespace

void applyGraphWords(GraphSettings& s, const ScaleBlock& scales, const GraphWords& words)
{
    std::copy_n(scales.begin(), 8, s.callerDoubles.begin());
    // The pairs lie one after another from position 8, offset first: axis 1 takes scales 10 and
    // 11. The twelve values after them start at 16, so the block needs at least 28 in all.
    for (std::size_t axis = 0; axis < s.scales.size(); ++axis)
        s.scales[axis] = {scales[8 + 2 * axis], scales[9 + 2 * axis]};
    std::copy_n(scales.begin() + 16, 12, s.axisScaling.begin());

    // The positions form a fixed layout shared with whoever fills the words; inserting one would
    // shift everything behind it. The last one read is 25.
    std::copy_n(words.begin(), 4, s.axisTypes.begin());
    std::copy_n(words.begin() + 4, 4, s.axisWords.begin());
    s.jitter[0] = words[8];
    s.jitter[1] = words[9];
    s.secondAxis = {words[10], words[11], words[12], words[13]};
    s.callerWord = words[14];
    // Each flag character is the low byte of its own word; higher bits are dropped.
    for (std::size_t k = 0; k < s.flagChars.size(); ++k)
        s.flagChars[k] = static_cast<char>(words[15 + k] & 0xFF);
    s.frameOn = words[19];
    s.passInfoWords = {words[20], words[21]};
    std::copy_n(words.begin() + 22, 4, s.thinning.begin());
}

void scaleIntoPlotUnits(records::GraphRecord& record, const GraphSettings& settings, platform::RuntimeRandom& random)
{
    const CoordinateScaler scaler{settings, random, record.threeDimensional()};
    const auto width = static_cast<std::size_t>(record.rowWidth);
    // The lambda returns a reference, so scale() writes straight into the matrix. In a matrix of
    // width 4, row 2 has its y at 2 * 4 + 1 = 9 and its mark at 11, which is never scaled.
    scaleSeries(
        record.pointSeries, record.matrixRows(), scaler,
        [&](std::int64_t row, int axis) -> double& {
            return record.matrix[static_cast<std::size_t>(row) * width + axis];
        },
        [&](std::int64_t row) { return record.matrix[static_cast<std::size_t>(row) * width + width - 1]; });
    // The same series are walked again over the separate arrays, with their own random draws. z is
    // reached only in three dimensions, which matters because it is empty otherwise.
    scaleSeries(
        record.pointSeries, record.pointCount(), scaler,
        [&](std::int64_t i, int axis) -> double& {
            auto& array = axis == 0 ? record.x : axis == 1 ? record.y : record.z;
            return array[static_cast<std::size_t>(i)];
        },
        [&](std::int64_t i) { return record.labels[static_cast<std::size_t>(i)]; });
}

int fileGraph(GraphStore& store, const GraphSettings& staged, int number, records::GraphRecord content,
              const ScaleBlock& scales, const GraphWords& words, int ownerIndex, records::CProcDoc* owner,
              platform::RuntimeRandom& random)
{
    // This must be asked before the claim, after which the number exists in either case. A
    // refilled graph keeps its own settings; only a new one takes the staged look.
    const bool refill = store.lookup(number) != nullptr;
    Graph* graph = store.claim(number, GraphStore::Range::Caller);
    if (!graph)
        return 0;
    auto& settings = graph->settings;
    if (!refill)
        settings = staged;
    settings.layoutNeeded = 1;
    // Read from content before it is moved into the graph below.
    settings.threeD = content.threeDimensional() ? 1 : 0;
    applyGraphWords(settings, scales, words);
    settings.ownerIndex = ownerIndex;
    store.setOwner(ownerIndex, owner);
    graph->record = std::move(content);
    // Runs once per filing, on fresh data: a second run would scale values that are already in
    // plot units.
    scaleIntoPlotUnits(graph->record, settings, random);
    return 1;
}

int makeTextGraph(GraphStore& store, const GraphSettings& defaults, std::string_view text,
                  const records::LogicalFont& font, int screenHeight)
{
    // The number is taken first but claimed only at the end, once the record is complete, so a
    // failed layout leaves no half-built graph behind.
    const int number = store.takeNumber();

    std::vector<std::string> lines;
    std::string line;
    for (const char c : text) {
        if (c == '\n') {
            lines.push_back(line);
            // Carriage returns are dropped, so a CR LF pair ends just one line. Characters beyond
            // the line length are cut, not wrapped.
            line.clear();
        } else if (c != '\r' && line.size() < records::kTextLineLength) {
            line += c;
        }
    }

    records::GraphRecord record;
    records::SectionCounts counts;
    counts.textElements = 1;
    counts.textLineCapacity = static_cast<std::int32_t>(lines.size());
    counts.textLineCount = counts.textLineCapacity;
    try {
        record.layOut(counts);
    } catch (const std::bad_alloc&) {
        return 0;
    }

    GraphSettings settings = defaults;
    settings.backColor2 = settings.backColor;
    settings.gridType = 0;
    settings.frameOn = 0;
    settings.threeD = 0;
    settings.ownerIndex = -1;
    settings.layoutNeeded = 1;

    auto& element = record.textElements[0];
    element.lineCount = counts.textLineCount;
    element.kind = -1;
    // Half the font's height, with its sign; the line spacing below uses the absolute value, as a
    // logical font's height may be negative.
    element.size = font.height / 2;
    element.color = settings.textColors[18];
    // Bold needs a weight above 400. A weight of 700 with italic gives 1 | 2 = 3, the same bits
    // that makeFont reads.
    element.fontStyle =
        (font.weight > 400 ? 1 : 0) | (font.italic ? 2 : 0) | (font.strikeOut ? 4 : 0) | (font.underline ? 8 : 0);
    element.angle = 0;
    element.refPosition = 6;
    const auto faceEnd = std::find(font.faceName.begin(), font.faceName.end(), '\0');
    // Copies at most one character less than the field holds, so the last place is never
    // overwritten.
    std::copy(font.faceName.begin(), std::min(faceEnd, font.faceName.begin() + element.faceName.size() - 1),
              element.faceName.begin());

    const double lineHeight = std::abs(font.height / 2);
    // Keeps the division below defined when no screen height is known.
    const double screen = screenHeight > 0 ? screenHeight : 1;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        copyIntoLine(record.lineTemplates[i], lines[i]);
        record.displayLines[i] = record.lineTemplates[i];
        auto& placement = record.placements[i];
        placement.x = settings.port.left;
        placement.y =
            settings.port.bottom + settings.port.height * (1 - 2.5 * static_cast<double>(i) * lineHeight / screen);
        // The stored line is padded with blanks, so its true length has to be kept here.
        placement.length = static_cast<double>(lines[i].size());
    }

    Graph* graph = store.claim(number, GraphStore::Range::Engine);
    if (!graph)
        return 0;
    graph->settings = settings;
    graph->record = std::move(record);
    return number;
}

}  // namespace lumira

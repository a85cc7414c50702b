#include "kit/graph_builder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <optional>

#include "kit/analysis_context.h"
#include "kit/graphics_engine.h"
#include "kit/large_block.h"
#include "records/casebook_record.h"
#include "records/missing_value.h"
#include "resources/common/analysis_ids.h"
#include "records/option_limits.h"

namespace orvan {
namespace {

using records::PaneGraphRecord;
using records::TextElement;

// Kinds whose texts the user may have edited: they come back from the pane's previous graph.
bool isKeptKind(int kind)
{
    return kind <= kZAxisTitleText || kind == kLegendText || kind == kSpareKeptText || kind == kAddedTextKind;
}

// An axis scaled to values whose range passes the largest double, or to an end past it: no scale
// of the engine's holds it, and the marks would fall far outside the plot.
bool rangePastDoubles(const PaneGraphRecord& r)
{
    for (std::size_t i = 0; i < r.dataRanges.size(); ++i) {
        const records::DataRange& range = r.dataRanges[i];
        const auto past = [](double end) { return !records::isMissing(end) && !std::isfinite(end); };
        if (r.scaled[i] != 0 &&
            (past(range.minimum) || past(range.maximum) ||
             (!records::isMissing(range.minimum) && !records::isMissing(range.maximum) &&
              !std::isfinite(range.maximum - range.minimum))))
            return true;
    }
    return false;
}

// A stored kind word against a kind asked for, as 16-bit values.
bool sameKind(std::int32_t stored, int kind)
{
    return stored == static_cast<std::int16_t>(kind);
}

// The largest and smallest coordinates the fixed-point form holds.
constexpr double kLowestCoordinate = -5.0;
constexpr double kHighestCoordinate = 42944.0;

template <class T> const T* dataOf(const std::vector<T>& v)
{
    return v.empty() ? nullptr : v.data();
}

template <class T> int countOf(const std::vector<T>& v)
{
    return static_cast<int>(v.size());
}

// A block of the previous graph replaces the builder's own when it has more room; either way the
// builder's block comes out empty.
template <class T> void takeRoom(std::vector<T>& own, std::vector<T>& given)
{
    if (given.capacity() > own.capacity())
        own.swap(given);
    own.clear();
    given = std::vector<T>{};
}

// A record block of `count` entries, each as a new one: the block in place when it has the room
// and is not more than twice as large as needed, else a new one.
template <class T> void layOutBlock(std::optional<std::vector<T>>& block, std::size_t count)
{
    if (block && block->capacity() / 2 <= count) {
        block->assign(count, T{});
        return;
    }
    block.reset();
    block.emplace(count);
}

} // namespace

std::uint32_t toFixedPoint(double v)
{
    // Truncated toward zero; a coordinate outside the form's range is held at its end.
    if (!(v == v))
        v = 0.0;
    v = std::clamp(v, kLowestCoordinate, kHighestCoordinate);
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(std::trunc(v * 100000.0 + 500000.0)));
}

double fromFixedPoint(std::uint32_t n)
{
    return (static_cast<double>(n) - 500000.0) * 0.00001;
}

// ---- The graph's life ----------------------------------------------------------------------

int PaneGraphBuilder::StartGraph(PaneGraphRecord& record, records::COrvanDoc& casebook, int keepScaling, int dataRows)
{
    record_ = &record;
    building_ = false;

    // The axes keep their scaling when the user just changed this graph's axis options, while
    // the window's resizing rebuilds its panes, and while an added text waits to be placed.
    if (record.graphNumber == casebook.keptGraphNumber)
        keepScaling = 1;
    casebook.keptGraphNumber = -1;
    if (casebook.keptGraphBuildCount > 0) {
        keepScaling = 1;
        --casebook.keptGraphBuildCount;
    }
    if (!pendingText.empty())
        keepScaling = 1;

    GraphicsEngine& engine = context_->graphics();
    if (record.graphNumber != 0) {
        // The graph this one replaces gives its blocks back: the new graph is written into them
        // (the point block and the shapes) or copied into them (the other sections) when filed.
        engine.killGraphKeepingRoom(record.graphNumber, room_);
        takeRoom(pointBlock, room_.matrix);
        takeRoom(shapes, room_.facets);
    }
    record.graphNumber = records::takePaneGraphNumber(casebook, [&](int number) { return engine.hasGraph(number); });
    record.rowCount = dataRows;

    if (!record.elementHeaders)
        PullGraphSettings();
    PushGraphSettings();

    elements_.clear();
    texts_.clear();
    coordinates_.clear();

    record.lineBlock.reset();
    record.lineLengths.reset();
    try {
        records::TextLine blank;
        blank.fill(' ');
        record.lineBlock.emplace(records::kPaneGraphLineCount, blank);
        record.lineLengths.emplace(records::kPaneGraphLineCount, 0);
    } catch (const std::bad_alloc&) {
        record.lineBlock.reset();
        record.lineLengths.reset();
        context_->showWarning(resource_ids::analysis::kInsufficientMemory);
        record_ = nullptr;
        return 0;
    }
    if (record.graphNumber == 0) {
        record_ = nullptr;
        return 0;
    }
    building_ = true;

    reloadedCount_ = 0;
    reloaded_ = record.elementHeaders.has_value();
    if (reloaded_)
        ReloadKeptGraphTexts();
    ResetGraphRecord(keepScaling);
    return record.graphNumber;
}

void PaneGraphBuilder::ResetGraphRecord(int keepScaling)
{
    if (!record_)
        return;
    // The fixed-aspect flag starts cleared in every graph; pane builders that need it set it.
    records::resetForNewGraph(*record_, reloaded_, keepScaling != 0, 0);
    valuesPerPoint = 3;
    clearPointData();
    if (!reloaded_)
        pendingText.clear();
    for (auto* title : {&graphTitle, &subtitle, &xAxisTitle, &yAxisTitle, &zAxisTitle, &legendTitle})
        title->clear();
}

int PaneGraphBuilder::ReloadKeptGraphTexts()
{
    if (!record_ || !record_->elementHeaders)
        return 1;
    const auto& r = *record_;
    const auto& headers = *r.elementHeaders;
    const std::size_t coordinateCount = r.elementCoordinates ? r.elementCoordinates->size() : 0;
    const std::size_t textCount = r.elementTexts ? r.elementTexts->size() : 0;
    const std::size_t available = std::min(coordinateCount, textCount);
    const auto headerCount =
        std::min<std::size_t>(headers.size(), static_cast<std::size_t>(std::max(0, r.elementHeaderCount)));

    std::size_t position = 0;
    for (std::size_t h = 0; h < headerCount && position < available; ++h) {
        const TextElement& stored = headers[h];
        const auto count =
            std::min<std::size_t>(static_cast<std::size_t>(std::max(0, stored.lineCount)), available - position);
        if (isKeptKind(stored.kind)) {
            TextElement copy = stored;
            copy.lineCount = static_cast<std::int32_t>(count);
            elements_.push_back(copy);
            for (std::size_t i = position; i < position + count; ++i) {
                const records::TextPlacement& p = (*r.elementCoordinates)[i];
                FixedPointRecord fixed;
                fixed.x = toFixedPoint(p.x);
                fixed.y = toFixedPoint(p.y);
                fixed.z = toFixedPoint(p.z);
                // A length that is no number (a damaged record) counts no characters.
                const double stored = std::isfinite(p.length) ? p.length : 0.0;
                fixed.length = static_cast<std::int32_t>(std::clamp(stored, 0.0, 1e9));
                // The last four values are the engine's layout of its last drawing, which it
                // makes again for the next graph.
                coordinates_.push_back(fixed);
                // The text block holds 80 characters a text, whatever the length word says.
                const auto length = static_cast<std::size_t>(
                    std::clamp(std::round(stored), 0.0, static_cast<double>(records::kTextLineLength)));
                const records::TextLine& line = (*r.elementTexts)[i];
                texts_.emplace_back(line.data(), length);
            }
        }
        position += count;
    }
    reloadedCount_ = static_cast<int>(elements_.size());
    return 1;
}

bool PaneGraphBuilder::isReloadedKind(int kind) const
{
    return std::any_of(elements_.begin(), elements_.begin() + reloadedCount_,
                       [&](const TextElement& e) { return sameKind(e.kind, kind); });
}

void PaneGraphBuilder::appendText(std::string_view text, double px, double py, double pz, std::size_t at)
{
    FixedPointRecord fixed;
    fixed.x = toFixedPoint(px);
    fixed.y = toFixedPoint(py);
    fixed.z = toFixedPoint(pz);
    fixed.length = static_cast<std::int32_t>(std::min<std::size_t>(text.size(), 1u << 30));
    texts_.insert(texts_.begin() + static_cast<std::ptrdiff_t>(at), std::string(text));
    coordinates_.insert(coordinates_.begin() + static_cast<std::ptrdiff_t>(at), fixed);
}

void PaneGraphBuilder::AddGraphText(std::string_view text, int kind, double px, double py, double pz)
{
    if (!building_ || text.empty())
        return;
    if (reloaded_ && isKeptKind(kind) && isReloadedKind(kind))
        return;
    // Texts of one kind share one descriptor, and the engine gives a descriptor the texts that
    // follow in order: a text joins the end of its descriptor's run.
    std::size_t end = 0;
    for (auto& element : elements_) {
        end += static_cast<std::size_t>(element.lineCount);
        if (sameKind(element.kind, kind)) {
            ++element.lineCount;
            appendText(text, px, py, pz, end);
            return;
        }
    }
    TextElement element;
    element.lineCount = 1;
    element.kind = kind;
    elements_.push_back(element);
    appendText(text, px, py, pz, texts_.size());
}

void PaneGraphBuilder::AddStyledGraphText(std::string_view text, double px, double py, double pz, int size, int colour,
                                          int fontStyle, int angle, int refPosition)
{
    // On a rebuild the user's free texts came back with the kept texts; only the added text is new.
    if (!building_ || text.empty() || (reloaded_ && angle != -999))
        return;
    TextElement element;
    element.lineCount = 1;
    element.kind = kFreeText;
    element.size = size;
    element.color = colour;
    element.fontStyle = fontStyle;
    element.angle = angle == -999 ? pendingAngle : angle;
    element.refPosition = refPosition;
    element.faceName = record_->faceNames[kAddedTextKind - 1];
    elements_.push_back(element);
    appendText(text, px, py, pz, texts_.size());
}

void PaneGraphBuilder::StoreGraphItemText(std::string_view text, int key, double px, double py, double pz, int size,
                                          int colour, int fontStyle, int angle, int refPosition, int positionFlag,
                                          int textFlag)
{
    if (!building_)
        return;
    const int kind = -1 - key;
    std::size_t first = 0;
    for (TextElement& element : elements_) {
        if (element.kind == kind && element.lineCount > 0 && first < texts_.size()) {
            if (textFlag != 0) {
                if (text.empty())
                    return;
                texts_[first] = std::string(text);
                coordinates_[first].length = static_cast<std::int32_t>(std::min<std::size_t>(text.size(), 1u << 30));
            }
            if (positionFlag != 0) {
                coordinates_[first].x = toFixedPoint(px);
                coordinates_[first].y = toFixedPoint(py);
                coordinates_[first].z = toFixedPoint(pz);
                element.refPosition = refPosition;
            }
            return;
        }
        first += static_cast<std::size_t>(std::max(0, element.lineCount));
    }
    if (text.empty())
        return;
    TextElement element;
    element.lineCount = 1;
    element.kind = kind;
    element.size = size;
    element.color = colour;
    element.fontStyle = fontStyle;
    element.angle = angle;
    element.refPosition = refPosition;
    element.faceName = record_->faceNames[kAddedTextKind - 1];
    elements_.push_back(element);
    appendText(text, px, py, pz, texts_.size());
}

void PaneGraphBuilder::DropReloadedTexts(int kind)
{
    std::size_t first = 0;
    for (int e = 0; e < reloadedCount_;) {
        auto& element = elements_[static_cast<std::size_t>(e)];
        const auto count = std::min(static_cast<std::size_t>(std::max(0, element.lineCount)), texts_.size() - first);
        if (!sameKind(element.kind, kind)) {
            first += count;
            ++e;
            continue;
        }
        const auto from = static_cast<std::ptrdiff_t>(first);
        const auto to = static_cast<std::ptrdiff_t>(first + count);
        texts_.erase(texts_.begin() + from, texts_.begin() + to);
        coordinates_.erase(coordinates_.begin() + from, coordinates_.begin() + to);
        elements_.erase(elements_.begin() + e);
        --reloadedCount_;
    }
}

void PaneGraphBuilder::ResetGraphItemPositions()
{
    std::size_t first = 0;
    for (const TextElement& element : elements_) {
        if (element.kind < 0 && element.lineCount > 0 && first < coordinates_.size()) {
            FixedPointRecord& at = coordinates_[first];
            at.x = at.y = at.z = 0; // -5.0, outside the plot
        }
        first += static_cast<std::size_t>(std::max(0, element.lineCount));
    }
}

void PaneGraphBuilder::AddGraphTitles()
{
    if (!building_ || (graphTitle.empty() && subtitle.empty()))
        return;
    const auto& r = *record_;
    double base = 0.001 * records::kTickGapLimits.read(r.Ticgap);
    if (r.AXStyle[0] == -1)
        base += 0.001 * r.Ticlgth;
    const double h = r.TXSize[kSubtitleText - 1] * 0.0025974025974025974;
    const double raise = subtitle.empty() ? 0.0 : 1.5 * h;
    if (r.threeDimensional == 0) {
        const double titleY = base + 1.1 + raise;
        AddGraphText(graphTitle, kTitleText, 0.5, titleY, 0.0);
        AddGraphText(subtitle, kSubtitleText, 0.5, titleY - 1.5 * h, 0.0);
    } else {
        const double titleZ = base + 1.15 + raise;
        AddGraphText(graphTitle, kTitleText, 0.5, 1.0 + base, titleZ);
        AddGraphText(subtitle, kSubtitleText, 0.5, 1.0 + base, titleZ - 1.5 * h);
    }
}

void PaneGraphBuilder::SetGraphTitleLine(std::string_view text, int line)
{
    if (!record_ || !record_->lineBlock || !record_->lineLengths || line < 1 || line > records::kPaneGraphLineCount)
        return;
    const auto index = static_cast<std::size_t>(line - 1);
    const std::size_t length = std::min<std::size_t>(text.size(), records::kTextLineLength);
    auto& target = (*record_->lineBlock)[index];
    std::copy_n(text.begin(), length, target.begin());
    (*record_->lineLengths)[index] = static_cast<std::int32_t>(length);
}

void PaneGraphBuilder::FinishGraph(platform::Window* pane, int slot)
{
    if (!building_)
        return;
    // Values too large to scale: the graph gives way to the message that says so.
    if (record_ && rangePastDoubles(*record_)) {
        clearPointData();
        addMessage(context_->loadString(resource_ids::analysis::kValuesTooLarge));
    }
    if (!pendingText.empty()) {
        const auto kind = static_cast<std::size_t>(kAddedTextKind - 1);
        const auto& r = *record_;
        AddStyledGraphText(pendingText, 0.5, 1.05, 1.05, r.TXSize[kind], r.TXColor[kind], r.TXFont[kind], -999, 4);
    }
    pendingText.clear();
    TransferGraphElements(pane, slot);
    elements_.clear();
    texts_.clear();
    coordinates_.clear();
    clearPointData();
    building_ = false;
    record_ = nullptr;
}

void PaneGraphBuilder::packPointArrays()
{
    // Written in one pass into reserved space after the block's own points: the block of a
    // scatterplot matrix runs to many megabytes, and zeroing it first would cost as much again.
    const std::size_t count = x.size();
    const bool withZ = valuesPerPoint == 4;
    std::vector<double>& packed = pointBlock;
    ReserveLarge(packed, pointBlock.size() + count * static_cast<std::size_t>(valuesPerPoint));
    // A chunk of points at a time through a buffer that stays in the cache: each chunk goes to
    // the block in one copy rather than a value at a time.
    constexpr std::size_t kChunk = 256;
    std::array<double, kChunk * 4> buffer;
    for (std::size_t first = 0; first < count; first += kChunk) {
        const std::size_t last = std::min(count, first + kChunk);
        double* out = buffer.data();
        for (std::size_t i = first; i < last; ++i) {
            *out++ = x[i];
            *out++ = i < y.size() ? y[i] : records::kMissing;
            if (withZ)
                *out++ = i < z.size() ? z[i] : records::kMissing;
            *out++ = i < rows.size() ? rows[i] : kConstructionRow;
        }
        packed.insert(packed.end(), buffer.data(), out);
    }
}

void PaneGraphBuilder::TransferGraphElements(platform::Window* pane, int slot)
{
    if (!building_ || !record_)
        return;
    auto& r = *record_;
    r.elementHeaderCount = countOf(elements_);
    r.elementCoordinateCount = countOf(coordinates_);
    r.elementTextCount = countOf(texts_);
    if (!AllocGraphBlocks(0))
        return;

    std::copy(elements_.begin(), elements_.end(), r.elementHeaders->begin());
    for (std::size_t i = 0; i < coordinates_.size(); ++i) {
        const FixedPointRecord& c = coordinates_[i];
        records::TextPlacement& p = (*r.elementCoordinates)[i];
        p.x = fromFixedPoint(c.x);
        p.y = fromFixedPoint(c.y);
        p.z = fromFixedPoint(c.z);
        p.length = static_cast<double>(static_cast<std::uint32_t>(c.length));
        p.xOffset = p.yOffset = p.width = p.height = 0.0;
    }
    for (std::size_t i = 0; i < texts_.size(); ++i) {
        records::TextLine& line = (*r.elementTexts)[i];
        line.fill(' ');
        std::copy_n(texts_[i].begin(), std::min<std::size_t>(texts_[i].size(), line.size()), line.begin());
    }

    // The graph as the engine keeps it, handed over whole so that the points and shapes are not
    // copied: the point block and the shapes go as they are (emptied when the graph is finished
    // all the same), the point arrays after the block's points; should memory fail, the arrays
    // go as they are. The other sections are copied into the room of the graph this one
    // replaced; the builder's own lists keep their space for the next graph.
    records::GraphRecord content = std::move(room_);
    room_ = records::GraphRecord{};
    content.layOut({});
    content.header = r.gridAndAxes;
    content.rowWidth = valuesPerPoint;
    content.substitutions.fill({});
    content.substitutionLengths.fill(0);
    bool arrays = false;
    if (!x.empty()) {
        try {
            packPointArrays();
        } catch (const std::bad_alloc&) {
            context_->showWarning(resource_ids::analysis::kInsufficientMemory);
            arrays = true;
        }
    }
    content.matrix = std::move(pointBlock);
    content.pointSeries = series;
    content.barSeries = regionGroups;
    content.rectangles = regions;
    content.facetSeries = shapeGroups;
    content.facets = std::move(shapes);
    content.textElements = *r.elementHeaders;
    const auto lines = static_cast<std::size_t>(r.elementTextCount);
    content.displayLines = *r.elementTexts;
    content.placements.assign(r.elementCoordinates->begin(),
                              r.elementCoordinates->begin() +
                                  static_cast<std::ptrdiff_t>(std::min(lines, r.elementCoordinates->size())));
    content.placements.resize(lines);
    content.lineTemplates = content.displayLines;
    content.textLineCount = r.elementTextCount;
    if (r.lineBlock)
        std::copy_n(r.lineBlock->begin(), std::min(r.lineBlock->size(), content.substitutions.size()),
                    content.substitutions.begin());
    if (r.lineLengths)
        std::copy_n(r.lineLengths->begin(), std::min(r.lineLengths->size(), content.substitutionLengths.size()),
                    content.substitutionLengths.begin());
    if (arrays) {
        const std::size_t count = x.size();
        content.x = std::move(x);
        content.y = std::move(y);
        content.y.resize(count, records::kMissing);
        content.labels = std::move(rows);
        content.labels.resize(count, kConstructionRow);
        if (valuesPerPoint == 4) {
            content.z = std::move(z);
            content.z.resize(count, records::kMissing);
        }
    }

    std::array<double, 28> scales{};
    for (std::size_t axis = 0; axis < records::kPaneAxisCount; ++axis) {
        scales[2 * axis] = r.dataRanges[axis].minimum;
        scales[2 * axis + 1] = r.dataRanges[axis].maximum;
        scales[8 + 2 * axis] = r.axisScales[axis].offset;
        scales[9 + 2 * axis] = r.axisScales[axis].factor;
    }
    for (std::size_t axis = 0; axis < 3; ++axis)
        std::copy_n(r.userAxisSettings[axis].begin(), 4, scales.begin() + 16 + 4 * static_cast<std::ptrdiff_t>(axis));

    std::array<std::int32_t, 26> words{};
    std::copy_n(r.logarithmic.begin(), 4, words.begin());
    std::copy_n(r.fixedScale.begin(), 4, words.begin() + 4);
    words[8] = r.Hjitter;
    words[9] = r.Vjitter;
    // Second-axis flag, its first and last point, the fixed-aspect flag.
    std::copy_n(r.engineWords.begin(), 4, words.begin() + 10);
    words[14] = r.legendFlag;
    for (std::size_t axis = 0; axis < 4; ++axis)
        words[15 + axis] = r.axisTypeLetters[axis];
    words[19] = r.Frameon;
    words[20] = r.smoothingMethod;
    words[21] = r.smoothingSpan;
    std::copy_n(r.axisLabelWords.begin(), 4, words.begin() + 22);

    r.paneWindow = pane;
    context_->graphics().fileGraph(pane, r.graphNumber, std::move(content), scales.data(), words.data(), r.rowCount,
                                   slot, context_->record(slot));
}

int PaneGraphBuilder::AllocGraphBlocks(int fromRecordCounts)
{
    if (!record_)
        return 0;
    auto& r = *record_;
    const auto sizeOf = [](std::int32_t count) { return static_cast<std::size_t>(std::max(0, count)); };
    const std::size_t elementCount = fromRecordCounts ? sizeOf(r.elementHeaderCount) : elements_.size();
    const std::size_t coordinateCount = fromRecordCounts ? sizeOf(r.elementCoordinateCount) : coordinates_.size();
    const std::size_t textCount = fromRecordCounts ? sizeOf(r.elementTextCount) : texts_.size();
    try {
        layOutBlock(r.elementHeaders, elementCount);
        layOutBlock(r.elementCoordinates, coordinateCount);
        layOutBlock(r.elementTexts, textCount);
    } catch (const std::bad_alloc&) {
        r.elementHeaders.reset();
        r.elementCoordinates.reset();
        r.elementTexts.reset();
        context_->showWarning(resource_ids::analysis::kInsufficientMemory);
        return 0;
    }
    return 1;
}

void PaneGraphBuilder::PushGraphSettings()
{
    if (!record_)
        return;
    records::SettingsWords words{};
    records::SettingsDoubles doubles{};
    records::pushSettings(*record_, words, doubles);
    context_->graphics().setSettings(words, doubles, 1);
}

void PaneGraphBuilder::PullGraphSettings()
{
    if (!record_)
        return;
    records::SettingsWords words{};
    records::SettingsDoubles doubles{};
    context_->graphics().getSettings(words, doubles);
    records::fillFromEngineSettings(*record_, words, doubles);
    record_->scaled.fill(0);
}

// ---- Conveniences ------------------------------------------------------------------------

void PaneGraphBuilder::clearPointData()
{
    series.clear();
    pointBlock.clear();
    x.clear();
    y.clear();
    z.clear();
    rows.clear();
    regionGroups.clear();
    regions.clear();
    shapeGroups.clear();
    shapes.clear();
}

void PaneGraphBuilder::reservePoints(std::size_t more)
{
    x.reserve(x.size() + more);
    y.reserve(y.size() + more);
    rows.reserve(rows.size() + more);
    if (valuesPerPoint == 4)
        z.reserve(z.size() + more);
}

void PaneGraphBuilder::addPoints(std::span<const double> xs, std::span<const double> ys,
                                 std::span<const std::int32_t> rowMarks, int lineStyle, int markerStyle)
{
    addPoints(xs, ys, {}, rowMarks, lineStyle, markerStyle);
}

void PaneGraphBuilder::addPoints(std::span<const double> xs, std::span<const double> ys, std::span<const double> zs,
                                 std::span<const std::int32_t> rowMarks, int lineStyle, int markerStyle)
{
    const std::size_t n = std::min({xs.size(), ys.size(), rowMarks.size()});
    series.push_back({static_cast<std::int32_t>(n), lineStyle, markerStyle});
    x.insert(x.end(), xs.begin(), xs.begin() + static_cast<std::ptrdiff_t>(n));
    y.insert(y.end(), ys.begin(), ys.begin() + static_cast<std::ptrdiff_t>(n));
    rows.insert(rows.end(), rowMarks.begin(), rowMarks.begin() + static_cast<std::ptrdiff_t>(n));
    if (valuesPerPoint == 4)
        for (std::size_t i = 0; i < n; ++i)
            z.push_back(i < zs.size() ? zs[i] : 0.0);
}

void PaneGraphBuilder::reserveBlockPoints(std::size_t points)
{
    if (valuesPerPoint == 3 && x.empty())
        ReserveLarge(pointBlock, pointBlock.size() + 3 * points);
}

void PaneGraphBuilder::addBlockPoints(std::span<const double> xs, std::span<const double> ys,
                                      std::span<const std::int32_t> rowMarks, int lineStyle, int markerStyle)
{
    // The block's points come before the arrays' in the graph: a series after one on the arrays
    // goes there too.
    if (valuesPerPoint != 3 || !x.empty()) {
        addPoints(xs, ys, rowMarks, lineStyle, markerStyle);
        return;
    }
    const std::size_t n = std::min({xs.size(), ys.size(), rowMarks.size()});
    series.push_back({static_cast<std::int32_t>(n), lineStyle, markerStyle});
    const std::size_t at = pointBlock.size();
    pointBlock.resize(at + 3 * n);
    double* out = pointBlock.data() + at;
    for (std::size_t i = 0; i < n; ++i, out += 3) {
        out[0] = xs[i];
        out[1] = ys[i];
        out[2] = static_cast<double>(rowMarks[i]);
    }
}

void PaneGraphBuilder::addPackedBlockPoints(std::span<const double> packed, int lineStyle, int markerStyle)
{
    const std::size_t n = packed.size() / 3;
    if (valuesPerPoint != 3 || !x.empty()) {
        std::vector<double> xs(n);
        std::vector<double> ys(n);
        std::vector<std::int32_t> marks(n);
        for (std::size_t i = 0; i < n; ++i) {
            xs[i] = packed[3 * i];
            ys[i] = packed[3 * i + 1];
            marks[i] = static_cast<std::int32_t>(packed[3 * i + 2]);
        }
        addPoints(xs, ys, marks, lineStyle, markerStyle);
        return;
    }
    series.push_back({static_cast<std::int32_t>(n), lineStyle, markerStyle});
    pointBlock.insert(pointBlock.end(), packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(3 * n));
}

void PaneGraphBuilder::reserveTexts(std::size_t more)
{
    texts_.reserve(texts_.size() + more);
    coordinates_.reserve(coordinates_.size() + more);
}

void PaneGraphBuilder::addLine(std::span<const double> xs, std::span<const double> ys, int lineStyle)
{
    const std::vector<std::int32_t> marks(std::min(xs.size(), ys.size()), kConstructionRow);
    addPoints(xs, ys, marks, lineStyle, 0);
}

void PaneGraphBuilder::addRegions(int style, std::span<const records::RectangleEntry> rectangles)
{
    regionGroups.push_back({static_cast<std::int32_t>(rectangles.size()), style});
    regions.insert(regions.end(), rectangles.begin(), rectangles.end());
}

void PaneGraphBuilder::addShapes(int style, std::span<const records::FacetEntry> parts)
{
    shapeGroups.push_back({static_cast<std::int32_t>(parts.size()), style});
    shapes.insert(shapes.end(), parts.begin(), parts.end());
}

void PaneGraphBuilder::setThreeDimensional(bool on)
{
    valuesPerPoint = on ? 4 : 3;
    if (record_)
        record_->threeDimensional = on ? 1 : 0;
}

} // namespace orvan

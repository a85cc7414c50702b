#pragma once

// The graph record of one graph pane: what its graph looks like and the graph elements the user
// edited, kept between builds so that settings, scales and moved texts survive a rebuild, a
// recompute and a Casebook save. The analysis record holds one per graph item (8 to 14); the
// graph layers of the program and of the modules fill it and hand its contents to the graphics
// engine. Names in the engine's own spelling (Backcolor, TXSize, ...) are the keys under which
// graphics profiles keep the same settings.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <vector>

#include "records/graph_record.h"
#include "records/graph_settings.h"

namespace platform {
class Window;
}

namespace records {

// A block that may be absent (never allocated) or present with any number of entries, even none.
template <class T> using MemoryBlock = std::optional<std::vector<T>>;

// One value of the per-axis words: x, y, z and the fourth axis.
inline constexpr int kPaneAxisCount = 4;
inline constexpr int kTickTableSize = 42;  // entry 0 the number of ticks, 1 to 41 their values
inline constexpr int kPaneGraphLineCount = 64;
inline constexpr int kDefaultSmoothingSpan = 50;

struct DataRange {
    double minimum = 0.0;
    double maximum = 0.0;
};

// From, to, step and a flag, as the graph's axis dialog edits them.
using UserAxisSetting = std::array<double, 4>;

struct PaneGraphRecord {
    platform::Window* paneWindow = nullptr;  // the pane the graph was last handed over for
    std::int32_t graphNumber = 0;           // the engine's number of the pane's graph, 0 none
    std::int32_t Backcolor = 0;
    std::int32_t Backcolor2 = 0;
    std::int32_t Wwidth = 0;
    std::int32_t Wheight = 0;
    // Descriptor 0 the grid, 1 to 4 the axes; the engine takes them as the graph's header.
    GraphHeader gridAndAxes{};
    std::int32_t Frameon = 0;
    std::int32_t Gridtype = 0;
    std::int32_t Gridcolor = 0;
    std::int32_t threeDimensional = 0;
    std::int32_t Ticgap = 0;
    std::int32_t Ticlgth = 0;
    std::int32_t Gridwidth = 0;
    std::array<std::int32_t, kPaneAxisCount> logarithmic{};
    std::array<std::int32_t, 3> AXColor{};
    std::array<std::int32_t, 3> AXStyle{};
    std::array<std::int32_t, 3> AXMinor{};
    // 1: the tick step follows from the range; 0: step 1.
    std::array<std::int32_t, kPaneAxisCount> freeStep{};
    std::int32_t Axiswidth = 0;
    std::array<double, 7> viewpointCoefficients{};
    std::int32_t Hviewpt = 0;
    std::int32_t Vviewpt = 0;
    std::array<ScalePair, kPaneAxisCount> axisScales{};  // start (offset) and span (factor)
    std::array<double, 4> PORT{};
    StyleTable BFilltype{};
    StyleTable BFillcolor{};
    StyleTable BOutcolor{};
    StyleTable BOutwidth{};
    StyleTable LType{};
    StyleTable LWidth{};
    StyleTable LColor{};
    StyleTable PType{};
    StyleTable PSize{};
    StyleTable PColor{};
    StyleTable TXSize{};
    StyleTable TXColor{};
    StyleTable TXFont{};  // bit 0 bold, 1 italic, 2 strike-out, 3 underline
    StyleTable TXAngle{};
    std::int32_t TXExtraAngle = 0;
    StyleTable TXRefpos{};
    std::array<FaceName, kStyleCount> faceNames{};
    // 1: the user fixed the axis; it keeps its scale and range through resets and rescaling.
    std::array<std::int32_t, kPaneAxisCount> fixedScale{};
    std::array<DataRange, kPaneAxisCount> dataRanges{};
    std::array<std::int32_t, kPaneAxisCount> scaled{};  // the axis was scaled in the current build
    std::array<std::array<double, kTickTableSize>, kPaneAxisCount> tickTables{};
    std::array<double, kPaneAxisCount> tickSteps{};
    // The five blocks. The graph layers replace them (freeing the old one first); whatever is
    // left goes with the analysis record.
    MemoryBlock<TextElement> elementHeaders;
    MemoryBlock<TextLine> elementTexts;
    MemoryBlock<TextPlacement> elementCoordinates;
    MemoryBlock<TextLine> lineBlock;       // the graph's text lines
    MemoryBlock<std::int32_t> lineLengths;  // one per line of the line block
    std::int32_t elementHeaderCount = 0;
    std::int32_t elementTextCount = 0;
    std::int32_t elementCoordinateCount = 0;
    std::int32_t Hjitter = 0;
    std::int32_t Vjitter = 0;
    std::int32_t thirdJitter = 0;
    std::int32_t legendFlag = 0;
    std::array<double, 4> Legpos{};
    std::array<std::int32_t, 4> engineWords{};  // set by the graph builders, handed on unchanged
    std::int32_t rowCount = 0;
    std::array<UserAxisSetting, kPaneAxisCount> userAxisSettings{};
    std::array<char, kPaneAxisCount> axisTypeLetters{};  // 'N' numeric; 'D', 'M', 'Q', 'S', 'T'
    std::int32_t smoothingMethod = 0;
    std::int32_t smoothingSpan = 0;  // percent
    std::array<std::int32_t, kPaneAxisCount> axisLabelWords{};

    void freeBlocks()
    {
        elementHeaders.reset();
        elementTexts.reset();
        elementCoordinates.reset();
        lineBlock.reset();
        lineLengths.reset();
    }
};

// Visits the record's settings in the order of the engine's exchange blocks (660 words and 15
// doubles), so that pulling and pushing cannot disagree about a position. Characters travel
// one to a word.
template <class Record, class VisitWord, class VisitDouble>
void forEachExchangedSetting(Record& r, VisitWord&& word, VisitDouble&& number)
{
    word(r.Backcolor);
    word(r.Wwidth);
    word(r.Wheight);
    word(r.Frameon);
    word(r.Gridtype);
    word(r.Gridcolor);
    for (auto* axisWords : {&r.AXColor, &r.AXStyle, &r.AXMinor})
        for (auto& v : *axisWords)
            word(v);
    word(r.Ticgap);
    word(r.Ticlgth);
    word(r.Gridwidth);
    word(r.Axiswidth);
    for (auto* table : {&r.LType, &r.LWidth, &r.LColor, &r.PType, &r.PSize, &r.PColor, &r.BFilltype, &r.BFillcolor,
                        &r.BOutcolor, &r.BOutwidth, &r.TXSize, &r.TXColor, &r.TXFont, &r.TXAngle, &r.TXRefpos})
        for (auto& v : *table)
            word(v);
    for (auto& name : r.faceNames)
        for (auto& c : name)
            word(c);
    word(r.legendFlag);
    word(r.Hjitter);
    word(r.Vjitter);
    for (auto& v : r.fixedScale)
        word(v);
    word(r.Hviewpt);
    word(r.Vviewpt);
    word(r.Backcolor2);
    for (auto& c : r.axisTypeLetters)
        word(c);
    word(r.TXExtraAngle);
    word(r.smoothingMethod);
    word(r.smoothingSpan);
    for (auto& v : r.axisLabelWords)
        word(v);

    for (auto& v : r.PORT)
        number(v);
    for (auto& v : r.viewpointCoefficients)
        number(v);
    for (auto& v : r.Legpos)
        number(v);
}

// The record's settings into the exchange blocks, for SetGlobals.
inline void pushSettings(const PaneGraphRecord& record, SettingsWords& words, SettingsDoubles& doubles)
{
    std::size_t w = 0;
    std::size_t d = 0;
    forEachExchangedSetting(
        record,
        [&](const auto& value) {
            // A character is sign-extended into its word, as the engine reads it back.
            words[w++] = static_cast<std::int32_t>(value);
        },
        [&](const double& value) { doubles[d++] = value; });
}

// The exchange blocks of GetGlobals into the record's settings.
inline void pullSettings(PaneGraphRecord& record, const SettingsWords& words, const SettingsDoubles& doubles)
{
    std::size_t w = 0;
    std::size_t d = 0;
    forEachExchangedSetting(
        record,
        [&](auto& value) {
            using Field = std::remove_reference_t<decltype(value)>;
            value = static_cast<Field>(words[w++]);
        },
        [&](double& value) { value = doubles[d++]; });
}

// A record with no elements yet takes the engine's current settings (GetGlobals' blocks):
// unit scales, two dimensions, linear axes with a free step, no elements, no data ranges.
inline void fillFromEngineSettings(PaneGraphRecord& record, const SettingsWords& words, const SettingsDoubles& doubles)
{
    for (auto& scale : record.axisScales)
        scale = ScalePair{};
    record.threeDimensional = 0;
    record.logarithmic.fill(0);
    record.elementHeaderCount = 0;
    record.elementTextCount = 0;
    record.elementCoordinateCount = 0;
    record.dataRanges.fill(DataRange{});
    record.freeStep.fill(1);
    pullSettings(record, words, doubles);
}

// Prepares the record for a new graph. `reloadingElements`: the stored graph elements are being
// taken over, so the user's jitter, fixed scales, axis labels and smoothing stay. `keep`: every
// axis keeps its scale. `fourthEngineWord`: the graph layer's current value of that word.
inline void resetForNewGraph(PaneGraphRecord& record, bool reloadingElements, bool keep, std::int32_t fourthEngineWord)
{
    for (int axis = 0; axis < 3; ++axis)
        record.dataRanges[static_cast<std::size_t>(axis)] = DataRange{0.1, 0.1};
    for (int k = 0; k < 4; ++k)
        record.gridAndAxes.axes[static_cast<std::size_t>(k)] = AxisDescriptor{};
    record.gridAndAxes.axes[1].kind = 1;
    record.gridAndAxes.axes[2].kind = 2;
    record.gridAndAxes.axes[3].kind = 3;
    record.gridAndAxes.axes[4].kind = 0;
    if (record.lineBlock) {
        TextLine blank;
        blank.fill(' ');
        record.lineBlock->assign(record.lineBlock->size(), blank);
    }
    if (record.lineLengths)
        record.lineLengths->assign(record.lineLengths->size(), 0);
    record.engineWords[0] = 0;
    record.engineWords[1] = 0;
    record.engineWords[2] = 0;

    if (!reloadingElements) {
        record.Hjitter = 0;
        record.Vjitter = 0;
        record.thirdJitter = 0;
        record.fixedScale.fill(0);
        record.axisLabelWords.fill(0);
        record.smoothingMethod = 0;
        record.smoothingSpan = kDefaultSmoothingSpan;
    }

    if (!keep) {
        for (std::size_t axis = 0; axis < kPaneAxisCount; ++axis) {
            if (record.fixedScale[axis] != 0)
                continue;
            record.scaled[axis] = 0;
            record.logarithmic[axis] = 0;
            record.freeStep[axis] = 1;
            record.axisScales[axis] = ScalePair{};
        }
    }

    record.elementHeaderCount = 0;
    record.elementTextCount = 0;
    record.elementCoordinateCount = 0;
    record.legendFlag = 0;
    record.engineWords[3] = fourthEngineWord;
}

}  // namespace records

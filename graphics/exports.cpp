// The exports: they check and translate their arguments and call the engine.

#include <algorithm>
#include <new>
#include <stdexcept>

#include "graphics/engine.h"
#include "graphics/fill_graph.h"
#include "graphics/lumira.h"
#include "graphics/viewpoint.h"
#include "platform/screen_metrics.h"
#include "records/host_interfaces.h"

namespace lumira {
namespace {

// A null pointer is accepted only with a count of zero; a negative count is refused even when
// there is data. It cannot tell whether the array really holds count elements, which stays the
// caller's duty.
template <class T> bool validSection(const T* data, int count)
{
    return count >= 0 && (count == 0 || data != nullptr);
}

// The result owns a copy, so the caller's array need not outlive the call. The count is 64 bits
// wide because the matrix passes a product of rows and row width.
template <class T> std::vector<T> sectionOf(const T* data, std::int64_t count)
{
    return count > 0 ? std::vector<T>(data, data + count) : std::vector<T>{};
}

// Zero picks the current defaults; every other selector, negative ones included, picks the staged
// block.
records::GraphSettings& blockOf(int selector)
{
    return selector == 0 ? engine().firstBlock : engine().secondBlock;
}

}  // namespace

bool startGraphicsEngine()
{
    return startEngine();
}

void endGraphicsEngine()
{
    endEngine();
}

void setRowLightHook(RowLightHook hook)
{
    engine().lightRow = hook;
}

int MakeNewGraph(int /*recordSize*/, int pointCount, int rowWidth)
{
    return engine().store.makeNewGraph(pointCount, rowWidth);
}

int LockGraph(int /*unused*/)
{
    return engine().store.lock();
}

int UnlockGraph(int /*unused*/)
{
    return engine().store.unlock();
}

int KillGraph(int number)
{
    return engine().store.kill(number);
}

int KillGraphKeepingRoom(int number, records::GraphRecord& room)
{
    return engine().store.kill(number, &room);
}

int CopyGraph(int number)
{
    return engine().store.copy(number);
}

int OverlayGraph(int base, int overlay)
{
    return engine().store.overlay(base, overlay);
}

Graph* GetGraphPointer(int number)
{
    return engine().store.find(number);
}

records::ColorRef GetBackgroundColor(int number)
{
    const Graph* graph = engine().store.find(number);
    // A number without a graph answers with the default background, so the caller cannot tell the
    // two cases apart from the colour.
    return graph ? graph->settings.backColor : engine().firstBlock.backColor;
}

records::ColorRef SetBackgroundColor(int number, records::ColorRef color)
{
    // Both branches name a settings object itself and not a copy, so the assignment below writes
    // into the graph, or into the first block when there is no such graph. In the second case the
    // colour becomes part of the current defaults.
    Graph* graph = engine().store.lookup(number);
    (graph ? graph->settings : engine().firstBlock).backColor = color;
    return color;
}

// Takes a graph as raw arrays with counts, checks them, copies them into a record and hands that
// to FileGraph. It returns 1 when the graph is filed and 0 when an argument is refused or memory
// runs out. The checks come first, so a refused call leaves the store as it was.
int FillGraph(platform::Window* /*pane*/, int graphNumber, const records::GraphHeader* header,
              const records::PointSeries* pointSeries, int pointSeriesCount, const double* matrix, int matrixRows,
              int rowWidth, const records::SeriesEntry* barSeries, int barSeriesCount,
              const records::RectangleEntry* rectangles, int rectangleCount, const records::SeriesEntry* facetSeries,
              int facetSeriesCount, const records::FacetEntry* facets, int facetCount,
              const records::TextElement* textElements, int textElementCount, const records::TextPlacement* placements,
              const records::TextLine* textLines, int textLineCount, const records::TextLine* substitutions,
              const std::int32_t* substitutionLengths, const double* scaleBlock, const std::int32_t* settingsWords,
              const double* x, const double* y, const double* z, const std::int32_t* labels, int pointCount,
              int /*spare*/, int ownerIndex, records::CProcDoc* owner)
{
    // Engine numbers are refused: filing one would overwrite a Pinboard graph.
    if (graphNumber <= 0 || graphNumber >= kFirstEngineNumber)
        return 0;
    // A matrix row holds the coordinates and then a mark, so a width of 3 means two dimensions and
    // 4 means three.
    const bool threeD = rowWidth == 4;
    // Placements and text lines share one count, so both arrays must be that long. z is checked
    // only in three dimensions and may be null otherwise. Header, substitutions and their lengths
    // are left out here because each may be null.
    if ((rowWidth != 3 && !threeD) || !scaleBlock || !settingsWords || matrixRows < 0 || (matrixRows > 0 && !matrix) ||
        !validSection(pointSeries, pointSeriesCount) || !validSection(barSeries, barSeriesCount) ||
        !validSection(rectangles, rectangleCount) || !validSection(facetSeries, facetSeriesCount) ||
        !validSection(facets, facetCount) || !validSection(textElements, textElementCount) ||
        !validSection(placements, textLineCount) || !validSection(textLines, textLineCount) ||
        !validSection(x, pointCount) || !validSection(y, pointCount) || !validSection(labels, pointCount) ||
        (threeD && !validSection(z, pointCount)))
        return 0;

    try {
        records::GraphRecord content;
        if (header)
            content.header = *header;
        content.rectangles = sectionOf(rectangles, rectangleCount);
        content.barSeries = sectionOf(barSeries, barSeriesCount);
        content.rowWidth = rowWidth;
        // Widening before the multiplication keeps it from overflowing int: 600 million rows of 4
        // make 2.4 billion values, more than an int can hold.
        content.matrix = sectionOf(matrix, std::int64_t{matrixRows} * rowWidth);
        content.pointSeries = sectionOf(pointSeries, pointSeriesCount);
        content.textElements = sectionOf(textElements, textElementCount);
        content.displayLines = sectionOf(textLines, textLineCount);
        content.placements = sectionOf(placements, textLineCount);
        // The templates start out equal to the displayed lines, which also gives both the same
        // length, as FileGraph demands.
        content.lineTemplates = content.displayLines;
        content.textLineCount = textLineCount;
        // No count comes with this array or the lengths below: when given, each must be as long as
        // the record's fixed array.
        if (substitutions)
            std::copy_n(substitutions, content.substitutions.size(), content.substitutions.begin());
        if (substitutionLengths)
            std::copy_n(substitutionLengths, content.substitutionLengths.size(), content.substitutionLengths.begin());
        content.facets = sectionOf(facets, facetCount);
        content.facetSeries = sectionOf(facetSeries, facetSeriesCount);
        content.x = sectionOf(x, pointCount);
        content.y = sectionOf(y, pointCount);
        // In two dimensions z stays empty even if the caller passed one, because FileGraph refuses
        // a flat graph that has z values.
        if (threeD)
            content.z = sectionOf(z, pointCount);
        content.labels = sectionOf(labels, pointCount);
        return FileGraph(graphNumber, std::move(content), scaleBlock, settingsWords, ownerIndex, owner);
    } catch (const std::bad_alloc&) {
        // Exceptions stop here and become the same 0 as a refused argument. A length_error comes
        // from a count larger than a vector can ever hold.
        return 0;
    } catch (const std::length_error&) {
        return 0;
    }
}

// Takes the record by value, so a caller can move a large one in. Since it may be called without
// going through FillGraph, it repeats the number and pointer checks and compares the sizes of the
// sections with each other.
int FileGraph(int graphNumber, records::GraphRecord content, const double* scaleBlock,
              const std::int32_t* settingsWords, int ownerIndex, records::CProcDoc* owner)
{
    if (graphNumber <= 0 || graphNumber >= kFirstEngineNumber || !scaleBlock || !settingsWords)
        return 0;
    const bool threeD = content.rowWidth == 4;
    const std::size_t points = content.x.size();
    const std::size_t lines = content.displayLines.size();
    // The order matters: the row width is proved to be 3 or 4 before it divides the matrix size,
    // and the line count is proved not negative before the cast to an unsigned type. The line
    // count may be smaller than the number of lines held, but not larger.
    if ((content.rowWidth != 3 && !threeD) || content.matrix.size() % static_cast<std::size_t>(content.rowWidth) != 0 ||
        content.placements.size() != lines || content.lineTemplates.size() != lines || content.textLineCount < 0 ||
        static_cast<std::size_t>(content.textLineCount) > lines || content.y.size() != points ||
        content.labels.size() != points || content.z.size() != (threeD ? points : 0))
        return 0;

    auto& e = engine();
    try {
        ScaleBlock scales;
        // The block's size is fixed by its type and not passed along, so the caller's array must
        // hold that many values; the same goes for the words below.
        std::copy_n(scaleBlock, scales.size(), scales.begin());
        GraphWords words;
        std::copy_n(settingsWords, words.size(), words.begin());
        // New graphs take their look from the second block, while makeTextGraph below is given the
        // first.
        return fileGraph(e.store, e.secondBlock, graphNumber, std::move(content), scales, words, ownerIndex, owner,
                         e.random);
    } catch (const std::bad_alloc&) {
        return 0;
    } catch (const std::length_error&) {
        return 0;
    }
}

int MakeTextGraph(platform::Window* /*window*/, const std::string& text, const records::LogicalFont& font)
{
    auto& e = engine();
    return makeTextGraph(e.store, e.firstBlock, text, font, platform::screenHeightPixels());
}

void SetGlobals(const records::SettingsWords& words, const records::SettingsDoubles& doubles, int selector)
{
    unpackSettings(words, doubles, blockOf(selector));
}

void GetGlobals(records::SettingsWords& words, records::SettingsDoubles& doubles)
{
    packSettings(engine().firstBlock, words, doubles);
}

void SetFirstDefaults(records::HostApplication* application, int profileType)
{
    auto& e = engine();
    // Without an application, or with a type outside 1 to 10, both blocks fall back to the
    // built-in settings. Otherwise both are read from the same profile section, so they pick up
    // the same stored values.
    if (application && profileType >= 1 && profileType <= 10) {
        const std::string section = graphicsProfileSectionOf(profileType);
        readGraphicsProfile(*application, section, e.intl.decimal, e.firstBlock);
        readGraphicsProfile(*application, section, e.intl.decimal, e.secondBlock);
        return;
    }
    e.firstBlock = builtInSettings();
    e.secondBlock = e.firstBlock;
    e.metafileMode = false;
}

int SaveDefaults(records::HostApplication* application, int graphNumber, int profileType)
{
    auto& e = engine();
    // Number -1 stands for the current defaults: graph stays null and the first block is written.
    // Any other number must name an existing graph, or nothing is saved.
    const Graph* graph = graphNumber == -1 ? nullptr : e.store.find(graphNumber);
    if (!application || (graphNumber != -1 && !graph))
        return 0;
    const std::string section = graphicsProfileSectionOf(profileType);
    writeGraphicsProfile(*application, section, graph ? graph->settings : e.firstBlock, e.intl.leadingZero);
    // The section is read back after writing, so both blocks follow what the profile now holds.
    // When a graph was saved, this makes its stored look the default. Reading before writing would
    // bring back the old values.
    readGraphicsProfile(*application, section, e.intl.decimal, e.firstBlock);
    readGraphicsProfile(*application, section, e.intl.decimal, e.secondBlock);
    return 1;
}

void SetGraphicsGlobals(const std::array<std::int32_t, 7>& switches)
{
    auto& d = engine().display;
    // The values are matched by position, from wideLines at 0 to holdAspect at 6, so reordering
    // the fields of DisplaySwitches would silently mix up the switches.
    d = {switches[0], switches[1], switches[2], switches[3], switches[4], switches[5], switches[6]};
}

void FillColors(const std::array<records::ColorRef, 16>& colors)
{
    engine().colorTable = colors;
}

void viewpoint(std::array<double, 7>& coefficients, const std::array<std::int32_t, 2>& angles)
{
    const auto view = computeViewpoint(angles[0], angles[1]);
    coefficients = view.rotation;
    // The caller gets only the rotation; the matching depth column stays in the engine and is
    // replaced by each further call.
    engine().depth = view.depth;
}

}  // namespace lumira

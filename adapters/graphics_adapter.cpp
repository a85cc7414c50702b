/*
 * Forwards the calls of the kit's graphics interface to the exported functions of the lumira
 * namespace and keeps no state of its own; a graph is addressed by its number alone. fillGraph
 * passes a graph as loose arrays with their counts, while fileGraph hands over one complete graph
 * record. Results come back as the engine gives them, apart from hasGraph, which turns a pointer
 * into a yes or no.
 */
#include "adapters/graphics_adapter.h"

#include <utility>

#include "graphics/lumira.h"

namespace orvan {

void EngineGraphics::killGraph(int number)
{
    lumira::KillGraph(number);
}

void EngineGraphics::killGraphKeepingRoom(int number, records::GraphRecord& room)
{
    lumira::KillGraphKeepingRoom(number, room);
}

bool EngineGraphics::hasGraph(int number)
{
    // The pointer is only compared with null and is not handed out, so callers gain no reference
    // into the engine here.
    return lumira::GetGraphPointer(number) != nullptr;
}

int EngineGraphics::fillGraph(
    platform::Window* pane, int graphNumber, const records::GraphHeader* header,
    const records::PointSeries* pointSeries, int pointSeriesCount, const double* matrix, int matrixRows, int rowWidth,
    const records::SeriesEntry* barSeries, int barSeriesCount, const records::RectangleEntry* rectangles,
    int rectangleCount, const records::SeriesEntry* facetSeries, int facetSeriesCount,
    const records::FacetEntry* facets, int facetCount, const records::TextElement* textElements, int textElementCount,
    const records::TextPlacement* placements, const records::TextLine* textLines, int textLineCount,
    const records::TextLine* substitutions, const std::int32_t* substitutionLengths, const double* scaleBlock,
    const std::int32_t* settingsWords, const double* x, const double* y, const double* z, const std::int32_t* labels,
    int pointCount, int spare, int ownerIndex, records::CProcDoc* owner)
{
    // The arguments go on in the order in which they came. Many neighbours share a type (x, y and
    // z, or the row and width counts), so a swapped pair would still compile.
    return lumira::FillGraph(pane, graphNumber, header, pointSeries, pointSeriesCount, matrix, matrixRows, rowWidth,
                             barSeries, barSeriesCount, rectangles, rectangleCount, facetSeries, facetSeriesCount,
                             facets, facetCount, textElements, textElementCount, placements, textLines, textLineCount,
                             substitutions, substitutionLengths, scaleBlock, settingsWords, x, y, z, labels, pointCount,
                             spare, ownerIndex, owner);
}

// The record is taken by value and moved on, so the caller's own record stays intact unless it was
// moved in.
int EngineGraphics::fileGraph(platform::Window* /*pane*/, int graphNumber, records::GraphRecord content,
                              const double* scaleBlock, const std::int32_t* settingsWords, int /*dataRows*/,
                              int ownerIndex, records::CProcDoc* owner)
{
    // The engine's spare word: not used.
    return lumira::FileGraph(graphNumber, std::move(content), scaleBlock, settingsWords, ownerIndex, owner);
}

void EngineGraphics::setSettings(const records::SettingsWords& words, const records::SettingsDoubles& doubles,
                                 int selector)
{
    lumira::SetGlobals(words, doubles, selector);
}

void EngineGraphics::getSettings(records::SettingsWords& words, records::SettingsDoubles& doubles)
{
    lumira::GetGlobals(words, doubles);
}

} // namespace orvan

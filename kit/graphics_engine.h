#pragma once

// The graphics engine as the graph builder reaches it: the graph store, filing a built graph,
// and the settings block that gives a new graph its look. The kit's user implements it over its
// engine (the main program over its own), so the kit links no graphics library.

#include <cstdint>

#include "records/export.h"
#include "records/graph_record.h"
#include "records/graph_settings.h"

namespace platform {
class Window;
}

namespace records {
class CProcDoc;
}

namespace orvan {

class ORVAN_EXPORT GraphicsEngine {
public:
    virtual ~GraphicsEngine();

    // Frees the graph of that number (0 frees nothing).
    virtual void killGraph(int number) = 0;
    // Frees it as killGraph does and gives its record to `room` (replacing what room held), for
    // the next graph to be written into: a block of many megabytes freed and taken again may go
    // back to the system and be touched afresh. By default the graph is freed and room emptied.
    virtual void killGraphKeepingRoom(int number, records::GraphRecord& room)
    {
        room = records::GraphRecord{};
        killGraph(number);
    }
    // Whether the store holds a graph of that number.
    virtual bool hasGraph(int number) = 0;

    // Files a built graph under the caller's number: its header, point series and matrix (or
    // the point arrays), bars, shapes, texts, title lines, scale block (28 doubles) and
    // settings words (26). 1, or 0 when the engine refused it.
    virtual int fillGraph(platform::Window* pane, int graphNumber, const records::GraphHeader* header,
                          const records::PointSeries* pointSeries, int pointSeriesCount, const double* matrix,
                          int matrixRows, int rowWidth, const records::SeriesEntry* barSeries, int barSeriesCount,
                          const records::RectangleEntry* rectangles, int rectangleCount,
                          const records::SeriesEntry* facetSeries, int facetSeriesCount,
                          const records::FacetEntry* facets, int facetCount, const records::TextElement* textElements,
                          int textElementCount, const records::TextPlacement* placements,
                          const records::TextLine* textLines, int textLineCount, const records::TextLine* substitutions,
                          const std::int32_t* substitutionLengths, const double* scaleBlock,
                          const std::int32_t* settingsWords, const double* x, const double* y, const double* z,
                          const std::int32_t* labels, int pointCount, int spare, int ownerIndex,
                          records::CProcDoc* owner) = 0;

    // The same for a graph laid out whole, whose sections the engine may take over instead of
    // copying them; dataRows, the pane's data row count, goes as fillGraph's spare word. By
    // default it goes through fillGraph.
    virtual int fileGraph(platform::Window* pane, int graphNumber, records::GraphRecord content,
                          const double* scaleBlock, const std::int32_t* settingsWords, int dataRows, int ownerIndex,
                          records::CProcDoc* owner);

    // Selector 0: the defaults; any other: the look of the next graph filed.
    virtual void setSettings(const records::SettingsWords& words, const records::SettingsDoubles& doubles,
                             int selector) = 0;
    // The defaults.
    virtual void getSettings(records::SettingsWords& words, records::SettingsDoubles& doubles) = 0;
};

} // namespace orvan

/*
 * Declares the class that ties the abstract graphics interface to the engine, so that code holding
 * a GraphicsEngine reference needs no engine header. It has no data members: whatever lasts from
 * one call to the next lasts outside the object.
 */
#pragma once

// The graphics engine as the kit's graph builder reaches it, over the engine's exports: the one
// graphics adapter of the main program's context and of every module's.

#include "kit/graphics_engine.h"

namespace orvan {

class EngineGraphics final : public GraphicsEngine {
public:
    void killGraph(int number) override;
    void killGraphKeepingRoom(int number, records::GraphRecord& room) override;
    bool hasGraph(int number) override;
    // Arrays come as raw pointers with separate counts, and nothing in the signature checks that
    // they agree; the caller must keep each count in step with its array.
    int fillGraph(platform::Window* pane, int graphNumber, const records::GraphHeader* header,
                  const records::PointSeries* pointSeries, int pointSeriesCount, const double* matrix, int matrixRows,
                  int rowWidth, const records::SeriesEntry* barSeries, int barSeriesCount,
                  const records::RectangleEntry* rectangles, int rectangleCount,
                  const records::SeriesEntry* facetSeries, int facetSeriesCount, const records::FacetEntry* facets,
                  int facetCount, const records::TextElement* textElements, int textElementCount,
                  const records::TextPlacement* placements, const records::TextLine* textLines, int textLineCount,
                  const records::TextLine* substitutions, const std::int32_t* substitutionLengths,
                  const double* scaleBlock, const std::int32_t* settingsWords, const double* x, const double* y,
                  const double* z, const std::int32_t* labels, int pointCount, int spare, int ownerIndex,
                  records::CProcDoc* owner) override;
    // A caller that has finished with its record should pass it with std::move, since an lvalue is
    // copied whole at the call.
    int fileGraph(platform::Window* pane, int graphNumber, records::GraphRecord content, const double* scaleBlock,
                  const std::int32_t* settingsWords, int dataRows, int ownerIndex, records::CProcDoc* owner) override;
    void setSettings(const records::SettingsWords& words, const records::SettingsDoubles& doubles,
                     int selector) override;
    void getSettings(records::SettingsWords& words, records::SettingsDoubles& doubles) override;
};

} // namespace orvan

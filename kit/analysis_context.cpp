/*
 * Gives the kit's interfaces their out-of-line destructors and a default for bulk number reading,
 * and turns a filed graph's record into the flat pointer-and-count argument list of fillGraph.
 */
#include "kit/analysis_context.h"

#include "kit/graphics_engine.h"

namespace orvan {

// The key functions, so that the interfaces' type information is one across libraries.
SheetAccess::~SheetAccess() = default;

// The default delivers no numbers: it leaves the span untouched and answers false.
bool SheetAccess::readNumbers(int, std::span<double>)
{
    return false;
}
AnalysisContext::~AnalysisContext() = default;
GraphicsEngine::~GraphicsEngine() = default;

int GraphicsEngine::fileGraph(platform::Window* pane, int graphNumber, records::GraphRecord content,
                              const double* scaleBlock, const std::int32_t* settingsWords, int dataRows,
                              int ownerIndex, records::CProcDoc* owner)
{
    // An empty section goes as null, because data() of an empty standard container need not be
    // null.
    const auto dataOf = [](const auto& section) { return section.empty() ? nullptr : section.data(); };
    const auto countOf = [](const auto& section) { return static_cast<int>(section.size()); };
    const bool threeD = content.threeDimensional();
    // The header pointer leads into content, this call's own by-value copy, so it is valid only
    // until fillGraph returns. Without a third dimension z goes as null even when the record holds
    // values for it.
    return fillGraph(pane, graphNumber, &content.header, dataOf(content.pointSeries), countOf(content.pointSeries),
                     dataOf(content.matrix), content.matrixRows(), content.rowWidth, dataOf(content.barSeries),
                     countOf(content.barSeries), dataOf(content.rectangles), countOf(content.rectangles),
                     dataOf(content.facetSeries), countOf(content.facetSeries), dataOf(content.facets),
                     countOf(content.facets), dataOf(content.textElements), countOf(content.textElements),
                     dataOf(content.placements), dataOf(content.displayLines), content.textLineCount,
                     content.substitutions.data(), content.substitutionLengths.data(), scaleBlock, settingsWords,
                     dataOf(content.x), dataOf(content.y), threeD ? dataOf(content.z) : nullptr,
                     dataOf(content.labels), content.pointCount(), dataRows, ownerIndex, owner);
}

} // namespace orvan
